// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "link/DeviceLink.h"

#include "link/DeviceImage.h"

namespace tessivo {
namespace {

// The poll's order: the feature link, the report library, the CH375 chip.
constexpr uint8_t kPollOrder[] = {link::kFeature, link::kReport, link::kCh375};

/// Asks one link whether a display answers, and leaves nothing open that the download
/// opens on its own (Feltrix keeps the device it found, as its handle must stay).
bool answersOn(LinkDrivers &drivers, uint8_t which)
{
    switch (which) {
    case link::kFeature:
        // A nonzero result means a device was found; the library keeps what it found.
        return drivers.FindUsb(protocol::kFeatureProduct) != 0;
    case link::kCh375:
        // CH375 device 0 is opened and closed at once, so the poll holds nothing open.
        if (drivers.CH375OpenDevice(0) == -1)
            return false;
        drivers.CH375CloseDevice(0);
        return true;
    default: {
        // The report handle is only a probe; the download opens its own handle.
        void *handle = drivers.OpenUSBDevice(protocol::kReportVendor, protocol::kReportProduct);
        if (handle == kInvalidReportHandle)
            return false;
        drivers.CloseUSBDevice(handle);
        return true;
    }
    }
}

} // namespace

QString linkName(uint8_t which)
{
    switch (which) {
    case link::kFeature: return QStringLiteral("feature reports");
    case link::kCh375: return QStringLiteral("CH375");
    default: return QStringLiteral("HID reports");
    }
}

// Every link is asked in turn, and the report link is skipped when its library is not bound.
// Neither activeLink_ nor the view changes.
std::vector<uint8_t> AnsweringLinks(LinkDrivers &drivers)
{
    std::vector<uint8_t> answering;
    for (const uint8_t which : kPollOrder)
        if ((which != link::kReport || drivers.reportBound()) && answersOn(drivers, which))
            answering.push_back(which);
    return answering;
}

// Exact matches against the linktext messages. A device status message is matched by its prefix,
// since statusText appends the status: statusText(0x41, marker) maps to DeviceStatus. Any other
// text maps to Other.
SendFailure sendFailureOf(const QString &message)
{
    if (message == QLatin1StringView(linktext::kNoData))
        return SendFailure::NoData;
    if (message == QLatin1StringView(linktext::kTooLarge))
        return SendFailure::TooLarge;
    if (message == QLatin1StringView(linktext::kConnectFailure))
        return SendFailure::ConnectFailure;
    if (message == QLatin1StringView(linktext::kWriteError))
        return SendFailure::WriteError;
    if (message == QLatin1StringView(linktext::kReadError))
        return SendFailure::ReadError;
    if (message == QLatin1StringView(linktext::kWriteFailure))
        return SendFailure::WriteFailure;
    if (message.startsWith(QLatin1StringView(linktext::kStatusError)))
        return SendFailure::DeviceStatus;
    return SendFailure::Other;
}

void DeviceLink::OnTimer(int timerId)
{
    // Timer 2 clears the bar and stops itself. Either timer then runs detection, unless a download
    // is in progress.
    if (timerId == link::kResetTimer) {
        view_.setProgressPosition(0);
        view_.stopProgressReset();
    }
    // Without the report library no link is asked at all.
    if (drivers_.reportBound() && !downloading_)
        DetectDevice();
}

void DeviceLink::DetectDevice()
{
    // The first link that answers is the one Send uses; the poll only asks, the
    // download opens its own handle.
    connected_ = 0;
    // When nothing answers, the active link falls back to the report link and connected_ stays 0.
    activeLink_ = link::kReport;
    // Unlike AnsweringLinks, this loop asks the report link without checking reportBound; the
    // timer path checks that before calling.
    for (const uint8_t which : kPollOrder) {
        if (answersOn(drivers_, which)) {
            connected_ = 1;
            activeLink_ = which;
            break;
        }
    }
    showDetected();
}

bool DeviceLink::DetectOn(uint8_t which)
{
    activeLink_ = which;
    // A report link without its library is not asked and counts as not connected. activeLink_ is
    // set even on failure, so the next Send tries this link.
    connected_ = (which != link::kReport || drivers_.reportBound()) && answersOn(drivers_, which) ? 1 : 0;
    showDetected();
    return connected_ != 0;
}

void DeviceLink::showDetected()
{
    QString tip;
    if (connected_) {
        tip = QStringLiteral("Display connected (%1)").arg(linkName(activeLink_));
    } else {
        tip = drivers_.accessProblem();
        if (tip.isEmpty())
            tip = QLatin1StringView(linktext::kNoDisplay);
    }
    const int state = connected_ ? 1 : 0;
    // linkState_ starts at -1, so the first detection always draws. After that, the picture is
    // redrawn only when the state or the tip changes.
    if (state != linkState_ || tip != toolTip_) {
        linkState_ = state;
        toolTip_ = tip;
        view_.showLinkState(connected_ != 0, tip);
    }
    // The Send button is set on every detection, whether or not the picture changed.
    view_.setSendEnabled(connected_ != 0);
}

std::optional<OpenLink> DeviceLink::openLink()
{
    OpenLink open{activeLink_, nullptr};
    switch (activeLink_) {
    case link::kFeature:
        if (drivers_.FindUsb(protocol::kFeatureProduct) == 0)
            return std::nullopt;
        // The library's current handle is kept so that stillOpen can later compare against it.
        open.handle = drivers_.DeviceHandle();
        return open;
    case link::kCh375:
        if (drivers_.CH375OpenDevice(0) == -1)
            return std::nullopt;
        // CH375 has no handle, so open.handle stays nullptr.
        return open;
    default:
        open.handle = drivers_.OpenUSBDevice(protocol::kReportVendor, protocol::kReportProduct);
        if (open.handle == kInvalidReportHandle)
            return std::nullopt;
        return open;
    }
}

bool DeviceLink::stillOpen(const OpenLink &open)
{
    switch (open.link) {
    case link::kFeature:
        // Feltrix owns its handle; once it let go of it (or found another device) the
        // handle is gone.
        return open.handle != nullptr && drivers_.DeviceHandle() == open.handle;
    case link::kCh375:
        // The CH375 link counts as open for the whole download.
        return true;
    default:
        // The report handle is compared only with the invalid value; the library is not asked
        // again.
        return open.handle != kInvalidReportHandle;
    }
}

// The feature link is never closed here, because its library keeps the device.
void DeviceLink::closeLink(const OpenLink &open)
{
    if (open.link == link::kCh375)
        drivers_.CH375CloseDevice(0);
    else if (open.link == link::kReport && open.handle != kInvalidReportHandle)
        drivers_.CloseUSBDevice(open.handle);
}

bool DeviceLink::DownloadImage(const DeviceImage &image, int ledType)
{
    const int length = image.length;
    // The size is checked before any flag is set, so a rejected image leaves downloading_ false.
    if (!protocol::fitsDisplay(length)) {
        view_.showError(QLatin1StringView(linktext::kTooLarge));
        return false;
    }
    // The poll waits until the download is over, so the link it opened stays its own.
    downloading_ = true;
    cancelled_ = false;
    // A cancel that comes after the last packet does not stop the next download.
    const struct Done {
        std::atomic<bool> &flag, &cancel;
        ~Done() { flag = cancel = false; }
    } done{downloading_, cancelRequested_};

    const std::optional<OpenLink> open = openLink();
    // Nothing was opened, so there is nothing to close.
    if (!open) {
        view_.showError(QLatin1StringView(linktext::kConnectFailure));
        return false;
    }

    bool announced = false;
    // The length is announced up to kLengthAttempts (3) times, each with a fresh packet. A failed
    // attempt may already have shown its own message before kWriteFailure appears.
    for (int attempt = 0; attempt < link::kLengthAttempts && !announced; ++attempt) {
        CommandPacket packet = LengthCommand(length);
        announced = ExchangePacket(packet, *open);
    }
    if (!announced) {
        view_.showError(QLatin1StringView(linktext::kWriteFailure));
        closeLink(*open);
        return false;
    }

    const int packets = length / protocol::kBytesPerData;
    // The range is 0..packets-1, so position i marks packet i.
    view_.setProgressRange(0, packets - 1);
    for (int i = 0; i < packets; ++i) {
        // A cancel stops between two packets: the display keeps what it took so far.
        if (cancelRequested_.exchange(false)) {
            closeLink(*open);
            cancelled_ = true;
            return false;
        }
        view_.setProgressPosition(i);
        // Packet i takes kBytesPerData bytes starting at byte i * kBytesPerData of the image.
        CommandPacket packet = DataCommand(&image.buffer[size_t(i * protocol::kBytesPerData)], ledType);
        if (!ExchangePacket(packet, *open)) {
            closeLink(*open);  // the chip is closed before the message
            view_.showError(QLatin1StringView(linktext::kWriteFailure));
            return false;
        }
    }
    closeLink(*open);
    return true;
}

bool DeviceLink::ExchangePacket(CommandPacket &packet, const OpenLink &open)
{
    // The packet is sealed on every call, just before it is written.
    packet.seal();
    bool sent = false;
    if (stillOpen(open)) {
        switch (open.link) {
        case link::kFeature:
            // The feature and CH375 links write from byte 1, CH375 taking 8 bytes. The report link
            // writes all 9 bytes, byte 0 included.
            sent = drivers_.Write(&packet.bytes[1]);
            break;
        case link::kCh375: {
            unsigned long size = 8;
            sent = drivers_.CH375WriteData(0, &packet.bytes[1], &size);
            break;
        }
        default: {
            unsigned written = 0;
            sent = drivers_.WriteUSB(open.handle, packet.bytes.data(), 9, &written) != 0;
            break;
        }
        }
    }
    if (!sent) {
        view_.showError(QLatin1StringView(linktext::kWriteError));
        return false;
    }

    // The answer is zeroed, so bytes a short read does not fill stay 0.
    uint8_t answer[16] = {};
    bool received = false;
    if (stillOpen(open)) {
        switch (open.link) {
        case link::kFeature:
            received = drivers_.Read(answer);
            break;
        case link::kCh375: {
            unsigned long size = 4;
            received = drivers_.CH375ReadData(0, answer, &size);
            break;
        }
        default: {
            unsigned read = 0;
            // The report link reads 3 bytes: the marker at answer[1] and the status at answer[2].
            received = drivers_.ReadUSB(open.handle, answer, 3, &read) != 0;
            break;
        }
        }
    }
    if (!received) {
        view_.showError(QLatin1StringView(linktext::kReadError));
        return false;
    }
    // Only kAccepted counts as success. Other known statuses fail without a message.
    return CheckStatus(answer[2], answer[1]) == protocol::kAccepted;
}

QString DeviceLink::statusText(uint8_t status, uint8_t marker)
{
    QString text = QLatin1StringView(linktext::kStatusError);
    // A marker other than protocol::kMarker puts "!$" before the status.
    if (marker != protocol::kMarker)
        text += QStringLiteral("!$");
    // The status byte is shown as one character with that code point, so 0x41 reads as "A".
    text += QChar(char16_t(status));
    return text;
}

uint8_t DeviceLink::CheckStatus(uint8_t status, uint8_t marker)
{
    // 0x2A returns 1 with no message, and ExchangePacket then fails because 1 is not kAccepted.
    if (status == 0x2A)
        return 1;
    // kAccepted and 0x82 through 0x8A are returned unchanged and silently. Any other status is
    // reported.
    if (status == protocol::kAccepted || (status >= 0x82 && status <= 0x8A))
        return status;
    view_.showError(statusText(status, marker));
    return 0;
}

} // namespace tessivo
