// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/SendController.h"

#include "document/MessageDocument.h"
#include "document/SendCommand.h"
#include "main/CapacityGauge.h"
#include "main/DialogTexts.h"
#include "settings/LanguageTable.h"
#include "ui/MessageBox.h"
#include "ui/PictureLabel.h"
#include "ui/Pictures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

namespace tessivo {

namespace {

/// Runs `work` on the window's thread: at once there, else queued to it (and waited
/// for when `wait`). What the download shows comes from its own thread.
template <class Work>
bool onWindowThread(QObject *window, bool wait, Work work)
{
    if (QThread::currentThread() == window->thread())
        return false;
    QMetaObject::invokeMethod(window, work, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
    return true;
}

} // namespace

CSendController::CSendController(MessageDocument &document, const LanguageTable &languages, LinkDrivers &drivers,
                                 QWidget *window, const Controls &controls)
    : QObject(window), document_(document), languages_(languages), window_(window), controls_(controls)
{
    link_ = std::make_unique<DeviceLink>(drivers, static_cast<LinkView &>(*this));
    showLinkState(false, QString());

    detectTimer_.setInterval(link::kDetectPeriodMs);
    connect(&detectTimer_, &QTimer::timeout, this, [this] { link_->OnTimer(link::kDetectTimer); });
    resetTimer_.setInterval(link::kResetPeriodMs);
    connect(&resetTimer_, &QTimer::timeout, this, [this] { link_->OnTimer(link::kResetTimer); });
    detectTimer_.start();
    connect(controls_.cancel, &QPushButton::clicked, this, &CSendController::OnCancelSend);
}

void CSendController::stopTimers()
{
    detectTimer_.stop();
    resetTimer_.stop();
}

bool CSendController::OnSend()
{
    if (sending_)
        return false;
    // The image is taken from the rows here; what is typed while it goes out is not in it.
    if (!PrepareSend(document_, image_, *link_, *this))
        return false;
    const int ledType = document_.ledType();
    sending_ = true;
    leaveAfterSend_ = false;
    // Disabling the commands moves the focus; it comes back where it was.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // The poll waits while the download holds the link, and the window's other
    // commands wait with it; the window keeps painting and answering, and Cancel
    // stops the download.
    detectTimer_.stop();
    emit commandsEnabled(false);
    QPushButton *cancel = controls_.cancel;
    cancel->setEnabled(true);
    cancel->show();
    cancel->raise();
    controls_.gauge->label()->hide();

    bool sent = false;
    QEventLoop loop;
    QThread *worker = QThread::create([&] { sent = SendPrepared(image_, ledType, *link_, *this); });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;

    cancel->hide();
    controls_.gauge->label()->show();
    sending_ = false;
    emit commandsEnabled(true);
    if (focus && focus->isEnabled() && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
    detectTimer_.start();
    const LanguageRecord &language = languages_.current();
    const bool cancelled = link_->cancelled();
    announceSendOutcome(sent ? ownText(language, "Sent to the display.", u"已发送到显示屏。")
                        : cancelled ? ownText(language, "Send was stopped.", u"发送已停止。")
                                    : ownText(language, "Send failed.", u"发送失败。"));
    if (std::exchange(leaveAfterSend_, false)) {
        // Asked to leave while it ran: the save question and the exit, as when idle.
        emit leaveAsked();
        return sent;
    }
    if (cancelled)
        ShowMessage(ownText(language, "Send was stopped: the display now holds an incomplete message.",
                            u"发送已停止：显示屏现在保存的是不完整的信息。"),
                    window_, mb::kOk | mb::kIconExclamation);
    return sent;
}

void CSendController::askStopSending()
{
    const int answer =
        ShowMessage(ownText(languages_.current(), "Stop sending and leave? The display would keep an incomplete message.",
                            u"停止发送并退出吗？显示屏将保留不完整的信息。"),
                    window_, mb::kYesNoCancel | mb::kIconQuestion);
    // The download may have ended while the question was open; the exit follows all the same.
    if (answer != mb::kIdYes || !sending_)
        return;
    leaveAfterSend_ = true;
    OnCancelSend();
}

void CSendController::announceSendOutcome(const QString &outcome)
{
    controls_.progress->setAccessibleDescription(outcome);
    if (QAccessible::isActive()) {
        QAccessibleEvent alert(controls_.progress, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void CSendController::OnCancelSend()
{
    if (!sending_)
        return;
    controls_.cancel->setEnabled(false);  // once: the packet in flight ends first
    link_->RequestCancel();
}

void CSendController::setProgressRange(int minimum, int maximum)
{
    if (onWindowThread(this, false, [=, this] { setProgressRange(minimum, maximum); }))
        return;
    controls_.progress->setRange(minimum, maximum);
}

void CSendController::setProgressPosition(int position)
{
    if (onWindowThread(this, false, [=, this] { setProgressPosition(position); }))
        return;
    // A position outside the range (the reset to 0 of a range from 1) empties the bar
    // rather than being ignored.
    QProgressBar *progress = controls_.progress;
    progress->setValue(std::clamp(position, progress->minimum(), progress->maximum()));
}

void CSendController::showLinkState(bool connected, const QString &toolTip)
{
    if (onWindowThread(this, false, [=, this] { showLinkState(connected, toolTip); }))
        return;
    CPictureLabel *picture = controls_.linkPicture;
    picture->setPicture(connected ? pictures::kConnected : pictures::kNotConnected);
    const QString state = connected ? QStringLiteral("Display connected") : QStringLiteral("No display connected");
    picture->setAccessibleName(state);
    picture->setToolTip(toolTip.isEmpty() ? state : toolTip);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(picture, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void CSendController::setSendEnabled(bool enabled)
{
    if (onWindowThread(this, false, [=, this] { setSendEnabled(enabled); }))
        return;
    controls_.send->setEnabled(enabled && !sending_);
}

void CSendController::startProgressReset()
{
    if (onWindowThread(this, false, [this] { startProgressReset(); }))
        return;
    resetTimer_.start();
}

void CSendController::stopProgressReset()
{
    if (onWindowThread(this, false, [this] { stopProgressReset(); }))
        return;
    resetTimer_.stop();
}

void CSendController::showError(const QString &text)
{
    // The download waits for the answer, as it always did.
    if (onWindowThread(this, true, [=, this] { showError(text); }))
        return;
    ShowMessage(text, window_, mb::kOk | mb::kIconStop);
}

} // namespace tessivo
