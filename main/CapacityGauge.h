// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The capacity gauge beside the progress bar: the bytes the rows take against what a
// display holds, red beyond it. It follows every change that can change the device
// image's length, once for all the changes of one turn of the event loop.

#include <QObject>
#include <QTimer>

class QLabel;

namespace tessivo {

class MessageDocument;

class CCapacityGauge : public QObject {
    Q_OBJECT
public:
    /// The gauge in `label`, for the rows of `document`.
    CCapacityGauge(MessageDocument &document, QLabel *label);
    QLabel *label() const { return label_; }
    /// Shows the count for the rows as they are now.
    void renew();
    /// The gauge's words in Chinese or in English, as the window's language speaks.
    void setChinese(bool chinese);

private:
    /// The count shown and its tool tip, in the gauge's language.
    void showTexts();

    MessageDocument &document_;
    QLabel *label_;
    QTimer timer_;     // renews the gauge after the changes of one event-loop turn
    int shown_ = -1;   // the byte count the gauge shows, -1 before the first
    bool chinese_ = false;
};

} // namespace tessivo
