// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window on its screen: a window larger than its screen's free area is made as
// large as that area and moved into it (its page then scrolls), when it first shows and
// again once the window manager's frame is known; a window the lists want wider grows
// as far as its screen lets it.

#include <QObject>

class QWidget;

namespace tessivo {

class CWindowFit : public QObject {
    Q_OBJECT
public:
    /// Fits `window`, following its events.
    explicit CWindowFit(QWidget *window);
    /// The window is at least `wanted` wide, as far as its screen lets it.
    void growFor(int wanted);
    /// The window has first been shown (after its own placement): it fits now, and
    /// again once it is framed.
    void firstShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToScreen();
    /// The fit again once the window manager's frame is known.
    void fitWhenFramed();

    QWidget *window_;
    bool pending_ = false;  // the frame is not known yet: fit again when it is
};

} // namespace tessivo
