// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/CapacityGauge.h"

#include "document/DeviceImageBuilder.h"
#include "document/DocumentTexts.h"
#include "document/MessageDocument.h"

#include <QLabel>

namespace tessivo {

CCapacityGauge::CCapacityGauge(MessageDocument &document, QLabel *label)
    : QObject(label), document_(document), label_(label)
{
    // A project changes twelve rows in one turn: the gauge counts once.
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &CCapacityGauge::renew);
    const auto later = [this] { timer_.start(); };
    for (const auto signal : {&MessageDocument::rowChanged, &MessageDocument::rowPixelsChanged})
        connect(&document_, signal, this, later);
    connect(&document_, &MessageDocument::enabledRowsChanged, this, later);
    connect(&document_, &MessageDocument::ledTypeChanged, this, later);
}

void CCapacityGauge::renew()
{
    // Most keys change the count; the colour changes only at the limit, and a style
    // sheet costs a new polish of the label.
    const int bytes = DeviceImageLength(document_);
    if (bytes == shown_)
        return;
    const bool wasOver = shown_ >= 0 && overCapacity(shown_);
    shown_ = bytes;
    showTexts();
    if (const bool over = overCapacity(bytes); over != wasOver)
        label_->setStyleSheet(over ? QStringLiteral("QLabel { color: #c62828; font-weight: bold; }") : QString());
}

void CCapacityGauge::setChinese(bool chinese)
{
    if (chinese == chinese_)
        return;
    chinese_ = chinese;
    if (shown_ >= 0)
        showTexts();
}

void CCapacityGauge::showTexts()
{
    label_->setText(capacityText(shown_, chinese_));
    label_->setToolTip(capacityToolTip(shown_, chinese_));
}

} // namespace tessivo
