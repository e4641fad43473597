// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The simulation as an animated GIF to share: every row played once through, a frame a
// 100 ms tick (the pauses between rows included), each frame composed as the simulation
// window composes it, looping for ever. One palette serves the whole animation: the
// LED colours exact, the fan quantised once, and see-through for the see-through pixels.
// Frames are encoded as they are made, so memory stays the same however long a pass is.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace tessivo {

class MessageDocument;

/// Plays the message's rows once through on `background` (the fan, see-through where
/// it is white), handing each frame to `frame` as it is composed: the first picture,
/// then one a tick until the last row's pause is over. Answers the number of frames,
/// 0 when no row holds characters. `ledColor` is 0x00BBGGRR.
int playOnce(const MessageDocument &document, const QImage &background, uint32_t ledColor,
             const std::function<void(const QImage &)> &frame);

/// Encodes frames of one size into an animated GIF, one at a time: only the frame
/// before and the frame waiting for its successor are kept.
class AnimationGifEncoder {
public:
    /// `background` gives the size and the colours the palette quantises: the picture
    /// every frame mostly shows.
    explicit AnimationGifEncoder(const QImage &background);
    ~AnimationGifEncoder();
    AnimationGifEncoder(const AnimationGifEncoder &) = delete;
    AnimationGifEncoder &operator=(const AnimationGifEncoder &) = delete;

    /// Takes the next frame (of the background's size); false once the encoder failed.
    bool add(const QImage &frame);
    /// The whole GIF; empty without frames or after a failure.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> d_;
};

/// The message's animation as GIF bytes; empty when no row holds characters.
QByteArray animationGif(const MessageDocument &document, const QImage &background, uint32_t ledColor);

/// Writes the message's animation to `path` (atomically); false when there is nothing
/// to play or the file cannot be written.
bool WriteAnimationGif(const QString &path, const MessageDocument &document, const QImage &background,
                       uint32_t ledColor);

} // namespace tessivo
