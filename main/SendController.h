// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Send in the main window, and what detection and download show there: the link's poll
// (timer 1) and the progress bar's reset (timer 2), the link picture, the Send action,
// the progress bar, and errors as messages. A download runs on a thread of its own while
// the window stays alive; Cancel (the button in the gauge's place, or Escape) stops it
// after the packet in flight.

#include "link/DeviceImage.h"
#include "link/DeviceLink.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QAction;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tessivo {

class CCapacityGauge;
class CPictureLabel;
class LanguageTable;
class MessageDocument;

class CSendController : public QObject, private LinkView {
    Q_OBJECT
public:
    /// What Send shows itself in.
    struct Controls {
        CPictureLabel *linkPicture;
        QProgressBar *progress;
        QAction *send;
        QPushButton *cancel;  // in the gauge's place while Send runs
        CCapacityGauge *gauge;
    };
    CSendController(MessageDocument &document, const LanguageTable &languages, LinkDrivers &drivers, QWidget *window,
                    const Controls &controls);

    /// Send: answers whether the image reached the display.
    bool OnSend();
    /// Stops a running Send after the packet in flight.
    void OnCancelSend();
    /// While Send runs, leaving asks whether to stop it; on Yes it stops after the packet
    /// in flight and the window then leaves as it would when idle (`leaveAsked`).
    void askStopSending();
    /// Tells screen readers how a Send ended (success shows no message of its own).
    void announceSendOutcome(const QString &outcome);
    bool sending() const { return sending_; }
    /// The user chose to leave while Send ran.
    bool leaving() const { return leaveAfterSend_; }
    DeviceLink &link() { return *link_; }
    const DeviceImage &image() const { return image_; }
    /// The poll and the reset stop for good (the window leaves).
    void stopTimers();

signals:
    /// Send starts (false) or has ended (true): the window's other commands follow.
    void commandsEnabled(bool enabled);
    /// The user chose to leave while Send ran, and it has ended.
    void leaveAsked();

private:
    // LinkView: what detection and download show.
    void setProgressRange(int minimum, int maximum) override;
    void setProgressPosition(int position) override;
    void showLinkState(bool connected, const QString &toolTip) override;
    void setSendEnabled(bool enabled) override;
    void startProgressReset() override;
    void stopProgressReset() override;
    void showError(const QString &text) override;

    MessageDocument &document_;
    const LanguageTable &languages_;
    QWidget *window_;
    Controls controls_;
    std::unique_ptr<DeviceLink> link_;
    DeviceImage image_;
    QTimer detectTimer_;
    QTimer resetTimer_;
    bool sending_ = false;
    bool leaveAfterSend_ = false;  // the user chose to leave while Send ran
};

} // namespace tessivo
