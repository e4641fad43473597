// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/ProjectFile.h"

#include "document/MessageDocument.h"
#include "io/RegularFile.h"
#include "io/SafeWrite.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace tessivo {

// With the middle effect, opening takes the low nibble and middle the high nibble, so only four
// bits of each survive; without it, opening takes the whole low byte. Closing always takes the
// high byte. Example: opening 3, middle 5, closing 2 packs to 0x0253.
uint16_t packEffects(RowEffects effects, bool useMiddle)
{
    const unsigned low = useMiddle ? unsigned((effects.opening & 0x0F) | (effects.middle & 0x0F) << 4)
                                   : unsigned(effects.opening & 0xFF);
    return uint16_t(low | unsigned(effects.closing & 0xFF) << 8);
}

// The inverse of packEffects: 0x0253 with the middle effect gives opening 3, middle 5, closing 2.
// Without it, opening is 0x53 and middle is 0.
RowEffects unpackEffects(uint16_t word, bool useMiddle)
{
    RowEffects effects;
    const int low = word & 0xFF;
    effects.opening = useMiddle ? (low & 0x0F) : low;
    effects.middle = useMiddle ? (low >> 4) : 0;
    effects.closing = word >> 8;
    return effects;
}

std::optional<Project> ParseProject(const QByteArray &bytes)
{
    Project project;
    // Too few bytes for a header refuses the file before anything is copied out of it.
    if (bytes.size() < qsizetype(sizeof(ProjectHeader)))
        return std::nullopt;
    std::memcpy(&project.header, bytes.constData(), sizeof(ProjectHeader));
    const ProjectHeader &h = project.header;
    // The magic also tells whether effects are packed with a middle nibble, so any other value is
    // refused.
    if (h.magic != project::kMagic && h.magic != project::kMagicMiddle)
        return std::nullopt;

    // A negative rowCount reads as no rows, and one above the header's slots is cut to
    // kHeaderRows.
    const int rows = std::clamp<int>(h.rowCount, 0, project::kHeaderRows);
    int64_t total = 0;
    for (int i = 0; i < rows; ++i) {
        // firstRecord keeps each row's starting index into records: counts 3, 5, 2 give 0, 3, 8
        // and a total of 10.
        if (h.counts[i] < 0)
            return std::nullopt;
        project.firstRecord.push_back(int(total));
        total += h.counts[i];
    }
    // Only whole records after the header count. Bytes beyond the total are ignored rather than
    // refused.
    const int64_t available = (bytes.size() - qsizetype(sizeof(ProjectHeader))) / qsizetype(sizeof(ChrRecord));
    if (total > available)
        return std::nullopt;
    // A record that no glyph source gives (a damaged width or height) refuses the file.
    std::optional<std::vector<ChrRecord>> records =
        readRecords(bytes.constData() + sizeof(ProjectHeader), size_t(total) * sizeof(ChrRecord));
    if (!records)
        return std::nullopt;
    project.records = std::move(*records);
    return project;
}

// The largest file ReadProject will ask for, so a larger file is never read whole.
qint64 longestProject()
{
    // At most 32 rows of 32,767 records.
    return qint64(sizeof(ProjectHeader)) + qint64(project::kHeaderRows) * 32767 * qint64(sizeof(ChrRecord));
}

std::optional<Project> ReadProject(const QString &path, ProjectReadError &error)
{
    // No more is asked for than the file holds; a pipe or device is refused unread.
    const FileBytes file = readRegularFile(path, longestProject());
    switch (file.status) {
    case ReadStatus::Read: break;
    case ReadStatus::Missing: error = ProjectReadError::Missing; return std::nullopt;
    case ReadStatus::NotRegular:
        // A folder gets its own words, and other non-regular files (pipes, sockets, devices) share
        // one reason.
        error = QFileInfo(path).isDir() ? ProjectReadError::Folder : ProjectReadError::NotRegular;
        return std::nullopt;
    default: error = ProjectReadError::Unreadable; return std::nullopt;
    }
    std::optional<Project> project = ParseProject(file.bytes);
    // Any refusal by ParseProject, whether a bad magic, a short file or a bad record, reads as
    // Damaged.
    error = project ? ProjectReadError::None : ProjectReadError::Damaged;
    return project;
}

std::optional<Project> ReadProject(const QString &path)
{
    ProjectReadError error = ProjectReadError::None;
    return ReadProject(path, error);
}

QString projectReadErrorText(ProjectReadError error)
{
    switch (error) {
    case ProjectReadError::Missing: return QStringLiteral("no such file");
    case ProjectReadError::Folder: return QStringLiteral("is a folder, not a project");
    case ProjectReadError::NotRegular: return QStringLiteral("not a regular file (a pipe, socket or device)");
    case ProjectReadError::Unreadable: return QStringLiteral("cannot be read (permission denied or an I/O error)");
    case ProjectReadError::Damaged: return QStringLiteral("not a Tessivo project, or damaged");
    default: return {};
    }
}

QByteArray SerializeProject(const MessageDocument &document)
{
    ProjectHeader header{};
    const LedTypeInfo &info = document.ledTypeInfo();
    const bool useMiddle = document.useMiddle();
    header.magic = useMiddle ? project::kMagicMiddle : project::kMagic;
    header.ledType = uint16_t(info.id);
    header.rowWidth = uint16_t(info.rowWidth);
    header.ledCount = uint16_t(info.ledCount);
    int stored = 0;
    // Stops at the first disabled row, so a row after a gap is not stored: with rows 0, 1 and 3
    // enabled, rowCount is 2.
    for (int k = 0; k < MessageDocument::kRows && document.isRowEnabled(k); ++k) {
        header.counts[k] = int16_t(document.row(k).n());
        header.effects[k] = packEffects(document.effects(k), useMiddle);
        ++stored;
    }
    header.rowCount = int16_t(stored);

    QByteArray bytes(reinterpret_cast<const char *>(&header), sizeof header);
    // A single buffer reused for every row; the record counts come from the header's int16 counts.
    ChrRecord buffer[kMaxRowChars] = {};
    for (int k = 0; k < stored; ++k) {
        const int count = document.row(k).ExtractRecords(header.counts[k], 0, buffer);
        for (int i = 0; i < count; ++i)
            buffer[i].kind = 0;
        bytes.append(reinterpret_cast<const char *>(buffer), qsizetype(count) * qsizetype(sizeof(ChrRecord)));
    }
    return bytes;
}

bool WriteProject(const QString &path, const MessageDocument &document)
{
    // The whole serialized file is handed to the atomic writer in one call.
    return writeFileAtomically(path, SerializeProject(document));
}

} // namespace tessivo
