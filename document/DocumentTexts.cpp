// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/DocumentTexts.h"

#include "document/MessageDocument.h"
#include "link/Protocol.h"

#include <QLocale>
#include <QStringList>

namespace tessivo {

// A fixed English locale rather than the user's, so 2047 always reads "2,047" and the command line
// and the window print the same number.
QString byteCount(int bytes) { return QLocale(QLocale::English).toString(bytes); }

// An empty list gives an empty string. Each entry counts from 1 and shows stored minus kept: an
// entry with row 1, stored 5 and kept 2 reads "row 2 (3)".
QString cutRowsList(const std::vector<CutRow> &cut, bool chinese)
{
    QStringList rows;
    for (const CutRow &row : cut)
        rows << (chinese ? QStringLiteral("第 %1 行（%2 个）") : QStringLiteral("row %1 (%2)"))
                    .arg(row.row + 1)
                    .arg(row.stored - row.kept);
    return rows.join(chinese ? QStringLiteral("，") : QStringLiteral(", "));
}

QString capacityText(int bytes, bool chinese)
{
    return (chinese ? QStringLiteral("%1 / %2 字节") : QStringLiteral("%1 / %2 bytes"))
        .arg(byteCount(bytes), byteCount(protocol::kLargestImage));
}

// Both the gauge's colour and the tool tip go by protocol::fitsDisplay, so the limit is decided in
// one place.
bool overCapacity(int bytes) { return !protocol::fitsDisplay(bytes); }

QString capacityToolTip(int bytes, bool chinese)
{
    if (!overCapacity(bytes))
        return chinese ? QStringLiteral("各行占用显示屏存储的字节数") : QStringLiteral("What the rows take of the display's memory");
    // Past capacity the tip gives the excess over protocol::kLargestImage and that limit, both
    // grouped by byteCount.
    return (chinese ? QStringLiteral("多出 %1 字节：显示屏只能容纳 %2 字节。发送前请缩短或关闭一些行。")
                    : QStringLiteral("%1 bytes too many: the display holds %2. Shorten or switch off rows before Send."))
        .arg(byteCount(bytes - protocol::kLargestImage), byteCount(protocol::kLargestImage));
}

} // namespace tessivo
