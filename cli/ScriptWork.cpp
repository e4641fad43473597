// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/ScriptWork.h"

#include "cli/Arguments.h"
#include "cli/Preview.h"
#include "document/DeviceImageBuilder.h"
#include "document/DocumentTexts.h"
#include "document/MessageCompose.h"
#include "document/MessageDocument.h"
#include "document/MessageFile.h"
#include "document/OpenFile.h"
#include "document/ProjectFile.h"
#include "document/SendCommand.h"
#include "link/DeviceImage.h"
#include "link/DevicePresence.h"
#include "rows/PictureRecords.h"
#include "rows/RowModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>

namespace tessivo {

namespace {

/// An error line: the program's name, what went wrong in words, then the message the
/// window would show.
QString errorLine(const QString &what, const QString &message)
{
    // For example, errorLine("no display answers", "X") gives "tessivo: no display answers: X" and
    // a newline.
    return QStringLiteral("tessivo: %1: %2\n").arg(what, message);
}

/// What a failed Send's first message says went wrong, in words.
QString sendFailureWords(SendFailure failure)
{
    // NoData, TooLarge and any other kind fall through to "sending failed".
    switch (failure) {
    case SendFailure::ConnectFailure: return QStringLiteral("the display cannot be opened");
    case SendFailure::WriteError: return QStringLiteral("a write to the display failed");
    case SendFailure::ReadError: return QStringLiteral("a read from the display failed");
    case SendFailure::DeviceStatus: return QStringLiteral("the display answered with an error status");
    case SendFailure::WriteFailure: return QStringLiteral("the display did not take the image");
    default: return QStringLiteral("sending failed");
    }
}

// Each failure kind has its own exit status, and any kind not listed gives kFailed.
cli::Status statusOf(SendFailure failure)
{
    switch (failure) {
    case SendFailure::NoData: return cli::kNoData;
    case SendFailure::TooLarge: return cli::kTooLarge;
    case SendFailure::ConnectFailure: return cli::kConnectFailure;
    case SendFailure::WriteError: return cli::kWriteError;
    case SendFailure::ReadError: return cli::kReadError;
    case SendFailure::DeviceStatus: return cli::kDeviceStatus;
    case SendFailure::WriteFailure: return cli::kWriteFailure;
    default: return cli::kFailed;
    }
}

/// What detection and download show on the command line: progress lines (none when
/// quiet; a terminal redraws one in place, a log gets one every tenth), and error
/// lines that name the program and what went wrong, each once.
class ScriptView : public LinkView {
public:
    ScriptView(QTextStream &out, bool interactive, bool quiet) : out_(out), interactive_(interactive), quiet_(quiet) {}
    // Every distinct error text, in the order shown; sendOn takes the first one to pick the exit
    // status.
    QStringList errors;
    // The last tooltip that detection reported. It is printed after a successful detection and is
    // the reason given when no display answers.
    QString linkState;

    // A new range resets the tenths counter, so each transfer logs its own progress from the
    // start.
    void setProgressRange(int minimum, int maximum) override
    {
        minimum_ = minimum;
        maximum_ = maximum;
        shown_ = -1;
    }
    void setProgressPosition(int position) override
    {
        // For example, a range of 0..49 gives 50 steps, and position 24 means 25 done, which is
        // 50%. Before any range is set, maximum_ is -1, so steps is 0 and nothing prints.
        const int steps = maximum_ - minimum_ + 1;
        if (quiet_ || steps <= 0 || position < minimum_)
            return;
        const int done = position - minimum_ + 1;
        // The product is taken in 64 bits, so done*100 cannot overflow int for large packet
        // counts.
        const int percent = int(int64_t(done) * 100 / steps);
        // On a terminal, \r rewrites one line per packet, and a newline ends it at the last
        // packet. In a log, a line is printed only when the percentage enters a new tenth.
        if (interactive_) {
            out_ << QStringLiteral("\rSending: %1% (%2 of %3 packets)").arg(percent).arg(done).arg(steps);
            if (done == steps)
                out_ << '\n';
            out_.flush();
        } else if (percent / 10 != shown_) {
            shown_ = percent / 10;
            out_ << QStringLiteral("Sending: %1% (%2 of %3 packets)\n").arg(percent).arg(done).arg(steps);
            out_.flush();
        }
    }
    // Only the tooltip is kept; the flag is ignored. The overrides below do nothing, since there
    // is no window to update.
    void showLinkState(bool, const QString &toolTip) override { linkState = toolTip; }
    void setSendEnabled(bool) override {}
    void startProgressReset() override {}
    void stopProgressReset() override {}
    void showError(const QString &text) override
    {
        // A retried command that fails alike says so once.
        if (errors.contains(text))
            return;
        // An error does not go on the line a terminal's progress is redrawn on.
        if (interactive_ && !quiet_ && minimum_ <= maximum_)
            out_ << '\n';
        errors << text;
        // The cause in words comes from sendFailureOf applied to the error text itself.
        out_ << errorLine(sendFailureWords(sendFailureOf(text)), text);
        out_.flush();
    }

private:
    QTextStream &out_;
    bool interactive_;
    bool quiet_;
    // A maximum below the minimum means "no range yet", and both setProgressPosition and showError
    // test for it.
    int minimum_ = 0, maximum_ = -1;
    int shown_ = -1;
};

} // namespace

// `input`, when given, replaces standard input, which is otherwise opened through QFile. At most
// `longest` bytes are read; when neither source can be had, the answer is empty.
QByteArray readStandardInput(QIODevice *input, qint64 longest)
{
    QFile standardInput;
    QIODevice *from = input;
    if (!from && standardInput.open(stdin, QIODevice::ReadOnly))
        from = &standardInput;
    return from ? from->read(longest) : QByteArray();
}

int OpenProjectArgument(const QString &path, MessageDocument &document, QTextStream &messages, QIODevice *input)
{
    // "-" reads standard input once, capped at longestProject(), and passes the bytes to
    // openIntoDocument. Any other path is opened by openIntoDocument itself.
    const QByteArray standardInput = path == QStringLiteral("-") ? readStandardInput(input, longestProject()) : QByteArray();
    const OpenOutcome opened =
        openIntoDocument(document, path, OpenAs::Project, path == QStringLiteral("-") ? &standardInput : nullptr);
    // A failure prints one line naming the file (or "standard input") with the reason, then
    // answers -1. Callers test for < 0.
    if (opened.failure != OpenFailure::None) {
        const QString name = path == QStringLiteral("-") ? QStringLiteral("standard input") : path;
        messages << errorLine(name + QStringLiteral(": ") + opened.reason, QStringLiteral("Open file error!"));
        return -1;
    }
    // Rows from a project of another width can lose characters. The open still succeeds, and the
    // rows that were cut are listed.
    if (!opened.cut.empty())
        messages << QStringLiteral("tessivo: rows of another width: Characters that did not fit were left out: %1\n")
                        .arg(cutRowsList(opened.cut));
    // On success, this is the number of rows the project stored; DumpProjectFile uses it to bound
    // the rows it lists.
    return opened.storedRows;
}

int SendProjectFile(const QString &path, MessageDocument &document, LinkDrivers &drivers, QTextStream &messages,
                    bool interactive, bool quiet, QIODevice *input, const SendChoice &choice)
{
    // An open failure gives kOpenError, and nothing is sent.
    if (OpenProjectArgument(path, document, messages, input) < 0)
        return cli::kOpenError;
    return SendDocumentFromScript(document, drivers, messages, interactive, quiet, choice);
}

// An empty image (0 bytes) is checked first, then an image over the display's capacity. Each
// prints its own line and has its own status.
int CheckMessageSize(const MessageDocument &document, QTextStream &messages)
{
    const int bytes = DeviceImageLength(document);
    if (bytes == 0) {
        messages << errorLine(QStringLiteral("no row of the message holds a character"),
                              QLatin1StringView(linktext::kNoData));
        return cli::kNoData;
    }
    if (overCapacity(bytes)) {
        messages << errorLine(QStringLiteral("the image takes %1, more than a display holds").arg(capacityText(bytes)),
                              QLatin1StringView(linktext::kTooLarge));
        return cli::kTooLarge;
    }
    return cli::kOk;
}

namespace {

/// Send over one link (or the first that answers), with its progress and messages.
int sendOn(std::optional<uint8_t> which, MessageDocument &document, LinkDrivers &drivers, QTextStream &messages,
           bool interactive, bool quiet)
{
    // The view and the link live only for this one send, and the link reports through the view.
    ScriptView view(messages, interactive, quiet);
    DeviceLink link(drivers, view);
    // With a link given, detection asks that link only; otherwise DetectDevice searches.
    if (which)
        link.DetectOn(*which);
    else
        link.DetectDevice();
    if (!link.connected()) {
        messages << errorLine(QStringLiteral("no display answers"), view.linkState);
        // When the drivers know why a device could not be opened, that reason follows as a second
        // line.
        if (const QString problem = drivers.accessProblem(); !problem.isEmpty())
            messages << QStringLiteral("tessivo: %1\n").arg(problem);
        return cli::kNoDisplay;
    }
    if (!quiet) {
        messages << view.linkState << '\n';
        messages.flush();
    }
    DeviceImage image;
    // SendDocument fills `image`, and its length is the byte count reported on success.
    if (SendDocument(document, image, link, view)) {
        if (!quiet)
            messages << QStringLiteral("Sent %1 bytes to the display.\n").arg(byteCount(image.length));
        messages.flush();
        return cli::kOk;
    }
    // The first message names the cause; those after it only follow from it.
    return view.errors.isEmpty() ? cli::kFailed : statusOf(sendFailureOf(view.errors.first()));
}

} // namespace

int SendDocumentFromScript(MessageDocument &document, LinkDrivers &drivers, QTextStream &messages, bool interactive,
                           bool quiet, const SendChoice &choice)
{
    // What the message holds is told before any display is asked.
    if (const int status = CheckMessageSize(document, messages); status != cli::kOk)
        return status;
    // Sizes were already checked above, so with --all no display is asked when the message is
    // empty or too large.
    if (choice.all) {
        // Each display that answers, one after the other; the first failure's status.
        const std::vector<DisplayEntry> entries = displayEntries(drivers);
        // `status` keeps the first failure and `sent` counts successes. `number` counts every
        // entry, silent ones included, so the printed number matches --list.
        int status = cli::kOk, sent = 0, number = 0;
        for (const DisplayEntry &entry : entries) {
            ++number;
            if (!entry.answers)
                continue;
            messages << QStringLiteral("Display %1 (%2):\n").arg(number).arg(linkName(entry.link));
            const int one = sendOn(entry.link, document, drivers, messages, interactive, quiet);
            sent += one == cli::kOk;
            if (one != cli::kOk && status == cli::kOk)
                status = one;
        }
        // This is kNoDisplay only when no entry answered, so no send was tried. When sends were
        // tried and all failed, `status` already holds the first failure.
        if (sent == 0 && status == cli::kOk) {
            messages << errorLine(QStringLiteral("no display answers"), QLatin1StringView(linktext::kNoDisplay));
            return cli::kNoDisplay;
        }
        // The total counts the entries that answer; for example, "Sent to 1 of 2 displays."
        messages << QStringLiteral("Sent to %1 of %2 displays.\n").arg(sent).arg(
            std::count_if(entries.begin(), entries.end(), [](const DisplayEntry &e) { return e.answers; }));
        messages.flush();
        return status;
    }
    if (!choice.device.isEmpty()) {
        // A number of --list, or the display's device node.
        const std::vector<DisplayEntry> entries = displayEntries(drivers);
        // A value that toInt reads as a number picks entry n of the list, counting from 1. Any
        // other value is compared with each entry's device node, and the last match wins.
        bool number = false;
        const int n = choice.device.toInt(&number);
        const DisplayEntry *chosen = nullptr;
        if (number && n >= 1 && n <= int(entries.size()))
            chosen = &entries[size_t(n - 1)];
        for (const DisplayEntry &entry : entries)
            if (!number && !entry.node.isEmpty() && entry.node == choice.device)
                chosen = &entry;
        // A number out of range or an unknown node says "no such display". A listed display that
        // does not answer gives its state, such as "does not answer".
        if (!chosen || !chosen->answers) {
            messages << QStringLiteral("tessivo: --device %1: %2 (tessivo --list numbers the displays)\n")
                            .arg(choice.device, chosen ? chosen->state : QStringLiteral("no such display"));
            return cli::kNoDisplay;
        }
        return sendOn(chosen->link, document, drivers, messages, interactive, quiet);
    }
    // With several displays plugged in, the one chosen is named; --device chooses
    // another. With one, nothing is asked twice.
    if (drivers.pluggedDisplays().size() > 1) {
        // The answering links are asked for only when more than one display is plugged in. With
        // one display, the only probe is the detection in sendOn.
        const std::vector<uint8_t> answering = AnsweringLinks(drivers);
        if (answering.size() > 1) {
            const std::vector<DisplayEntry> entries = displayEntries(drivers, answering);
            // The first answering link is the one used; it is located in the list by its link, so
            // the number printed matches --list.
            const auto chosen = std::find_if(entries.begin(), entries.end(), [&](const DisplayEntry &entry) {
                return entry.answers && entry.link == answering.front();
            });
            messages << QStringLiteral("%1 displays answer; sending to display %2 (%3). --device N chooses another.\n")
                            .arg(answering.size())
                            .arg(chosen - entries.begin() + 1)
                            .arg(linkName(answering.front()));
            return sendOn(answering.front(), document, drivers, messages, interactive, quiet);
        }
    }
    // With one display plugged in, none, or only one that answers, detection inside sendOn picks
    // the link.
    return sendOn(std::nullopt, document, drivers, messages, interactive, quiet);
}

std::vector<DisplayEntry> displayEntries(LinkDrivers &drivers)
{
    return displayEntries(drivers, AnsweringLinks(drivers));
}

// There is one entry per plugged display in the drivers' order, then one for each answering link
// that no plugged display was listed on.
std::vector<DisplayEntry> displayEntries(LinkDrivers &drivers, const std::vector<uint8_t> &answering)
{
    const auto answers = [&](uint8_t which) {
        return std::find(answering.begin(), answering.end(), which) != answering.end();
    };
    std::vector<DisplayEntry> entries;
    // One flag for each link value 0, 1 and 2, set once a display on that link has been listed.
    std::vector<bool> listed(3, false);
    for (const PluggedDisplay &display : drivers.pluggedDisplays()) {
        // The identity is vendor:product in four hex digits each; for example, vendor 0x1234 and
        // product 0x5 give "1234:0005". The node is the last of the display's nodes.
        DisplayEntry entry{display.link,
                           QStringLiteral("%1:%2")
                               .arg(display.vendor, 4, 16, QLatin1Char('0'))
                               .arg(display.product, 4, 16, QLatin1Char('0')),
                           display.nodes.isEmpty() ? QString() : display.nodes.constLast(),
                           {},
                           answers(display.link),
                           display.inaccessibleNode.isEmpty()};
        // The state is chosen in this order: answers, then not accessible, then the report link
        // without its library loaded, then simply does not answer.
        if (entry.answers)
            entry.state = QStringLiteral("answers");
        else if (!entry.accessible)
            entry.state =
                QStringLiteral("cannot be opened: %1 is not accessible. %2").arg(display.inaccessibleNode, accessHint());
        else if (display.link == link::kReport && !drivers.reportBound())
            entry.state = QStringLiteral("does not answer (the report library is not loaded)");
        else
            entry.state = QStringLiteral("does not answer");
        // Only the first display listed on a link can answer. A later one on the same link is
        // marked as not answering, and its state names the earlier entry's number: two answering
        // displays on one link make entry 2 point at display 1.
        if (listed[display.link] && entry.answers) {
            const auto first = std::find_if(entries.begin(), entries.end(),
                                            [&](const DisplayEntry &e) { return e.link == display.link; });
            entry.answers = false;
            entry.state = QStringLiteral("cannot be reached: display %1 is on the same link, and a link reaches one display")
                              .arg(first - entries.begin() + 1);
        }
        listed[display.link] = true;
        entries.push_back(entry);
    }
    // A display that answers where nothing is listed (a link without sysfs behind it).
    for (const uint8_t which : answering)
        if (!listed[which])
            entries.push_back({which, QString(), QString(), QStringLiteral("answers"), true, true});
    return entries;
}

// The list is printed in full either way. The status is kOk when any entry answers and kNoDisplay
// otherwise, including when nothing is plugged in.
int ListLinks(LinkDrivers &drivers, QTextStream &out, bool json)
{
    const std::vector<DisplayEntry> entries = displayEntries(drivers);
    if (json) {
        QJsonArray array;
        int number = 0;
        for (const DisplayEntry &entry : entries) {
            QJsonObject object;
            object[QStringLiteral("number")] = ++number;
            object[QStringLiteral("link")] = int(entry.link);
            object[QStringLiteral("linkName")] = linkName(entry.link);
            object[QStringLiteral("id")] = entry.identity;
            object[QStringLiteral("path")] = entry.node;
            object[QStringLiteral("answers")] = entry.answers;
            object[QStringLiteral("accessible")] = entry.accessible;
            object[QStringLiteral("state")] = entry.state;
            array.append(object);
        }
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
    } else if (entries.empty()) {
        out << QStringLiteral("No display is plugged in.\n");
    } else {
        int number = 0;
        // Each line reads, for example, "1: NAME (link 0): USB 1234:0005 at NODE: answers", with "
        // at NODE" left out when the entry has no node.
        for (const DisplayEntry &entry : entries)
            out << QStringLiteral("%1: %2 (link %3): %4%5: %6\n")
                       .arg(++number)
                       .arg(linkName(entry.link))
                       .arg(entry.link)
                       .arg(entry.identity.isEmpty() ? QStringLiteral("a display")
                                                     : QStringLiteral("USB ") + entry.identity)
                       .arg(entry.node.isEmpty() ? QString() : QStringLiteral(" at ") + entry.node)
                       .arg(entry.state);
    }
    out.flush();
    const bool anyAnswers = std::any_of(entries.begin(), entries.end(), [](const DisplayEntry &e) { return e.answers; });
    return anyAnswers ? cli::kOk : cli::kNoDisplay;
}

// --preview wins over --json, which wins over the plain summary.
int DumpProjectFile(const QString &path, MessageDocument &document, QTextStream &out, QTextStream &errors, bool json,
                    QIODevice *input, bool preview, const PreviewStyle &style)
{
    const int stored = OpenProjectArgument(path, document, errors, input);
    if (stored < 0) {
        errors.flush();
        return cli::kOpenError;
    }
    if (preview) {
        PrintPreview(document, out, style);
    } else if (json) {
        out << QString::fromUtf8(messageFileOf(document));
    } else {
        const QStringList openings = effectNames(0), middles = effectNames(1), closings = effectNames(2);
        const bool middle = document.useMiddle();
        out << QStringLiteral("LED type: %1 LEDs\nMiddle effects: %2\n")
                   .arg(document.ledTypeInfo().ledCount)
                   .arg(middle ? QStringLiteral("yes") : QStringLiteral("no"));
        // Rows are listed up to the stored count, at most kRows, and the list stops at the first
        // disabled row.
        for (int k = 0; k < std::min(stored, int(MessageDocument::kRows)) && document.isRowEnabled(k); ++k) {
            const RowModel &row = document.row(k);
            const RowEffects effects = document.effects(k);
            out << QStringLiteral("Row %1: \"%2\", %3 columns; opening %4%5, closing %6\n")
                       .arg(k + 1)
                       .arg(rowText(document, k, true))
                       .arg(row.n() > 0 ? row.usedWidth() : 0)
                       .arg(openings[std::clamp(effects.opening, 0, int(openings.size()) - 1)],
                            middle ? QStringLiteral(", middle ") + middles[std::clamp(effects.middle, 0, int(middles.size()) - 1)]
                                   : QString(),
                            closings[std::clamp(effects.closing, 0, int(closings.size()) - 1)]);
        }
    }
    out.flush();
    errors.flush();
    return cli::kOk;
}

} // namespace tessivo
