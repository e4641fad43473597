// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/WindowFit.h"

#include "ui/ScreenPlace.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace tessivo {

CWindowFit::CWindowFit(QWidget *window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
}

void CWindowFit::growFor(int wanted)
{
    // The window grows with the page, as far as its screen lets it; beyond, it scrolls.
    if (window_->width() < wanted) {
        const QRect available = window_->screen() ? window_->screen()->availableGeometry() : QRect();
        window_->resize(available.isEmpty() ? wanted : std::min(wanted, available.width()), window_->height());
    }
}

void CWindowFit::firstShown()
{
    fitToScreen();
    // Once the window manager has framed the window, the frame fits too.
    pending_ = true;
}

bool CWindowFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        fitWhenFramed();
    return QObject::eventFilter(watched, event);
}

void CWindowFit::fitToScreen()
{
    const QScreen *shown = window_->screen();
    if (!shown || window_->isMaximized() || window_->isFullScreen())
        return;
    const QRect place = windowOnScreen(window_->frameGeometry(), window_->geometry(), shown->availableGeometry());
    if (place.size() != window_->size())
        window_->resize(place.size());
    if (place.topLeft() != window_->pos())
        window_->move(place.topLeft() - (window_->geometry().topLeft() - window_->pos()));
}

void CWindowFit::fitWhenFramed()
{
    if (pending_ && window_->frameGeometry().size() != window_->size()) {
        pending_ = false;
        fitToScreen();
    }
}

} // namespace tessivo
