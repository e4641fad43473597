// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/MessageDocument.h"

#include "document/ProjectFile.h"

#include <algorithm>

namespace tessivo {

// Each row looks glyphs up through this lambda, which reads glyphSource_ at the time of each call.
// A later setGlyphSource therefore affects every lookup made after it, without rebuilding the
// rows.
MessageDocument::MessageDocument(const LedTypeTable &types, QObject *parent)
    : QObject(parent), types_(types)
{
    createRows([this](uint16_t code, int ledType, ChrRecord &record) {
        return GetGlyph(glyphSource_, code, types_[ledType], record);
    });
}

// The rows use the given lookup as it is, so glyphSource_ plays no part in their lookups.
MessageDocument::MessageDocument(const LedTypeTable &types, RowModel::GlyphLookup lookup,
                                 QObject *parent)
    : QObject(parent), types_(types)
{
    createRows(lookup);
}

MessageDocument::~MessageDocument() = default;

// Each connection captures its row index k by value. A character change goes through onRowChanged,
// which also opens the next row. A pixel change only marks the message modified and re-emits, and
// opens no row. Row 0 is enabled last, so a new document starts with one enabled row.
void MessageDocument::createRows(const RowModel::GlyphLookup &lookup)
{
    for (int k = 0; k < kRows; ++k) {
        rows_[size_t(k)] = std::make_unique<RowModel>(lookup, types_);
        connect(rows_[size_t(k)].get(), &RowModel::changed, this, [this, k] { onRowChanged(k); });
        connect(rows_[size_t(k)].get(), &RowModel::pixelsChanged, this, [this, k] {
            setModified(true);
            emit rowPixelsChanged(k);
        });
    }
    enabled_[0] = true;
}

void MessageDocument::onRowChanged(int k)
{
    // Editing row 3 enables row 4, which keeps the enabled rows a prefix. For row 11, k + 1 is 12,
    // which EnableRow ignores.
    EnableRow(k + 1, true);
    setModified(true);
    emit rowChanged(k);
}

// This does the same as onRowChanged, but emits no rowChanged because no characters changed.
void MessageDocument::TouchRow(int k)
{
    if (k < 0 || k >= kRows)
        return;
    EnableRow(k + 1, true);
    setModified(true);
}

void MessageDocument::setEffects(int k, RowEffects effects)
{
    if (k < 0 || k >= kRows)
        return;
    // An opening of -3 becomes 0, and one past the list becomes its last entry. The equality test
    // comes after clamping, so a value that clamps to the current one emits nothing and does not
    // mark the message modified.
    effects.opening = std::clamp(effects.opening, 0, effect::kOpenings - 1);
    effects.middle = std::clamp(effects.middle, 0, effect::kMiddles - 1);
    effects.closing = std::clamp(effects.closing, 0, effect::kClosings - 1);
    if (effects_[size_t(k)] == effects)
        return;
    effects_[size_t(k)] = effects;
    // A saved project holds the effects: changing one is a change to guard.
    setModified(true);
    emit effectsChanged(k);
}

void MessageDocument::EnableRow(int k, bool enable)
{
    // Enabling or disabling a row does not mark the message modified here; callers that need that
    // call setModified.
    if (k < 0 || k >= kRows || enabled_[size_t(k)] == enable)
        return;
    enabled_[size_t(k)] = enable;
    // The current row must never be a disabled one, so disabling it moves the focus to row 0.
    if (!enable && k == currentRow_)
        setCurrentRow(0);
    emit enabledRowsChanged();
}

bool MessageDocument::hasContent() const
{
    return rowsToSend() > 0;
}

// Only the rows that are both enabled and non-empty are counted. They need not be adjacent.
int MessageDocument::rowsToSend() const
{
    int n = 0;
    for (int k = 0; k < kRows; ++k)
        if (enabled_[size_t(k)] && rows_[size_t(k)]->n() > 0)
            ++n;
    return n;
}

void MessageDocument::ChangeLedType(int type, bool enableRows)
{
    // The type is stored clamped, and ledTypeChanged is emitted even when the type is the same
    // one.
    ledType_ = clampLedType(type);
    for (auto &row : rows_)
        row->SetLedType(ledType_, true);
    if (enableRows) {
        // Disabling goes through EnableRow, so a current row that loses its enabling falls back to
        // row 0.
        for (int k = 0; k < kRows; ++k)
            EnableRow(k, k == 0);
    }
    setCurrentRow(0);
    emit ledTypeChanged(ledType_);
}

void MessageDocument::StartNewMessage(int ledType)
{
    ChangeLedType(ledType, true);
    setProjectPath({});
    // The flag is cleared after the type change and the path reset, so the new message ends
    // unmodified whatever those steps signal.
    setModified(false);
}

void MessageDocument::setUseMiddle(bool useMiddle)
{
    if (useMiddle_ == useMiddle)
        return;
    useMiddle_ = useMiddle;
    setModified(true);
    emit useMiddleChanged(useMiddle);
}

// Unlike setUseMiddle, a colour change does not mark the message modified.
void MessageDocument::setLedColor(uint32_t colour)
{
    if (ledColor_ == colour)
        return;
    ledColor_ = colour;
    emit ledColorChanged(colour);
}

void MessageDocument::setGlyphSource(const GlyphSource &source)
{
    if (glyphSource_ == source)
        return;
    glyphSource_ = source;
    emit glyphSourceChanged();
}

void MessageDocument::setCurrentRow(int k)
{
    // A row out of range or disabled becomes row 0. For example, asking for row 5 while row 5 is
    // disabled makes row 0 current.
    if (k < 0 || k >= kRows || !enabled_[size_t(k)])
        k = 0;
    if (currentRow_ == k)
        return;
    currentRow_ = k;
    emit currentRowChanged(k);
}

void MessageDocument::setProjectPath(const QString &path)
{
    if (path == projectPath_)
        return;
    projectPath_ = path;
    emit projectPathChanged(projectPath_);
}

void MessageDocument::setModified(bool modified)
{
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

std::vector<CutRow> MessageDocument::ApplyProject(const Project &project)
{
    // The row that had the focus keeps it when the project enables it too.
    const int focused = currentRow_;
    setUseMiddle(project.useMiddle());
    // Passing false leaves each row's enabling to the loop below, which sets it from the project.
    ChangeLedType(project.header.ledType, false);
    std::vector<CutRow> cut;
    for (int k = 0; k < kRows; ++k) {
        if (k < project.rowCount()) {
            const int count = project.count(k);
            RowModel &row = *rows_[size_t(k)];
            // A row that takes fewer records than the project stores is reported. For example, 40
            // stored and 32 kept gives {k, 40, 32}.
            if (count > 0)
                row.InsertRecords(project.records.data() + project.firstRecord[size_t(k)], count);
            if (row.n() < count)
                cut.push_back({k, count, row.n()});
            EnableRow(k, true);
            setEffects(k, project.effects(k));
        } else {
            // Rows beyond the project's rows lose their effects and are disabled.
            setEffects(k, {});
            EnableRow(k, false);
        }
    }
    // If the project left the earlier row disabled, setCurrentRow falls back to row 0.
    setCurrentRow(focused);
    return cut;
}

void MessageDocument::Clear()
{
    for (int k = 0; k < kRows; ++k) {
        // Disabled rows are skipped, so their characters and effects stay as they were.
        if (!enabled_[size_t(k)])
            continue;
        rows_[size_t(k)]->ClearRow();
        setEffects(k, {});
        // Row 0 stays enabled and every other cleared row is disabled.
        EnableRow(k, k == 0);
    }
    setCurrentRow(0);
}

} // namespace tessivo
