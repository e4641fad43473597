// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/RowModel.h"

#include "rows/Columns.h"

#include <algorithm>
#include <cstring>

namespace tessivo {

// All three images are made for the widest row in the table, so SetLedType changes info_ without
// resizing them.
RowModel::RowModel(GlyphLookup lookup, const LedTypeTable &types, QObject *parent)
    : QObject(parent),
      lookup_(std::move(lookup)),
      types_(types),
      image_(types.maxRowWidth(), 16),
      snapshot_((types.maxRowWidth() + 4) / 5 * 7, 16),
      scratch_(types.maxRowWidth(), 16)
{
    image_.fill(false);
    info_ = types_[ledtype::k16];
    // Until the window calls setViewWidth, the visible width is the whole row.
    viewWidth_ = info_.rowWidth;
}

void RowModel::repaint(Repaint how)
{
    emit repaintRequested(how);
}

void RowModel::notify()
{
    emit changed();
}

void RowModel::placeCaret()
{
    emit caretMoved();
}

int RowModel::usedWidth() const
{
    // Characters are laid out one after another from column 0, so the end of the last one is the
    // used width. For example, entries at x=0 with width 5 and at x=5 with width 7 give 12.
    return n_ == 0 ? 0 : entries_[size_t(n_ - 1)].x + entries_[size_t(n_ - 1)].width;
}

void RowModel::setSelection(int anchor, int end)
{
    // Clamping to -1..n_ keeps -1 meaning "none" and lets n_ mark the position after the last
    // character.
    anchor_ = std::clamp(anchor, -1, n_);
    selEnd_ = std::clamp(end, -1, n_);
}

void RowModel::orderSelection()
{
    if (anchor_ > selEnd_)
        std::swap(anchor_, selEnd_);
}

bool RowModel::isSelected(int i) const
{
    if (!hasSelection())
        return false;
    // The range is half-open and does not depend on order: anchor 4 with end 1 selects characters
    // 1, 2 and 3.
    return i >= std::min(anchor_, selEnd_) && i < std::max(anchor_, selEnd_);
}

void RowModel::SetLedType(int type, bool repaint)
{
    // The history is dropped together with the characters, so undo cannot bring back records
    // captured for another LED type.
    history_.clear();
    info_ = types_[type];
    n_ = 0;
    firstVisible_ = caretOffset_ = 0;
    clearSelection();
    viewWidth_ = info_.rowWidth;
    emit layoutChanged();
    image_.fill(false);
    if (repaint)
        this->repaint(Repaint::Invalidate);
}

bool RowModel::GlyphFor(uint16_t code, ChrRecord &record) const
{
    // The record is reset before the lookup, so a refused code leaves the caller with an empty
    // record.
    record = emptyRecord();
    if (code == 0 || !lookup_ || !lookup_(code, info_.id, record))
        return false;
    record.code = code;
    return true;
}

bool RowModel::AddChar(uint16_t code, bool testOnly)
{
    // Refuses at once when the row is already full. With testOnly set, it checks the same height
    // and width conditions as InsertGlyph without changing the row.
    if (code == 0 || n_ >= kMaxRowChars || usedWidth() >= rowWidth())
        return false;
    ChrRecord record;
    if (!GlyphFor(code, record))
        return false;
    if (testOnly)
        return fitsRowHeight(record, height()) && usedWidth() + record.width <= rowWidth();
    return InsertGlyph(record);
}

bool RowModel::InsertGlyph(const ChrRecord &record)
{
    const int i = std::clamp(caretIndex(), 0, n_);
    const int w = record.width;
    const int used = usedWidth();
    // A record that would not fit its 72 bytes at the row's height is refused: the row
    // could then not give it back byte for byte to Save, Send or the clipboard.
    if (!fitsRowHeight(record, height()) || n_ >= kMaxRowChars || used + w > rowWidth())
        return false;

    const int rows = height();
    // Inserting mid-row moves the later entries up one slot and their pixels right by w. The
    // pixels go through scratch_ because source and target overlap. For example, with used=20, w=6
    // and from=8, columns 8..19 move to 14..25.
    if (i < n_) {
        std::copy_backward(entries_.begin() + i, entries_.begin() + n_, entries_.begin() + n_ + 1);
        const int from = entries_[size_t(i)].x;
        scratch_.copyFrom(image_, {from, 0, used - from, rows}, 0, 0);
        image_.copyFrom(scratch_, {0, 0, used - from, rows}, from + w, 0);
    }
    const int x = i == 0 ? 0 : entries_[size_t(i - 1)].x + entries_[size_t(i - 1)].width;
    entries_[size_t(i)] = RowEntry{record.code, x, w};
    // Every entry after the new one moves right by its width.
    for (int k = i + 1; k <= n_; ++k)
        entries_[size_t(k)].x += w;

    // A glyph lower than the row must not leave the pixels of the columns it displaced.
    image_.fill({x, 0, w, rows}, false);
    DrawColumns(image_, x, 0, w, record.height, w, record.height, record.columns);
    ++n_;
    return true;
}

void RowModel::InsertRecords(const ChrRecord *records, int count)
{
    insertEach(count, [&](int k) {
        // Room is checked again for each record, and the first refusal ends the run.
        return n_ < kMaxRowChars && usedWidth() < rowWidth() && InsertGlyph(records[k]);
    });
}

void RowModel::insertEach(int count, const std::function<bool(int)> &insertOne)
{
    bool changed = false;
    orderSelection();
    if (hasSelection()) {
        // After orderSelection the two ends are in order, and DeleteRange accepts either order
        // anyway. The deletion puts the caret where the selection began, so the insertions start
        // there.
        DeleteRange(selEnd_, anchor_, false);
        changed = true;
    }
    for (int k = 0; k < count; ++k) {
        if (!insertOne(k))
            break;
        // The caret moves past each inserted character, so the next one lands after it.
        MoveCaret(1, false);
        changed = true;
    }
    clearSelection();
    if (changed) {
        repaint(Repaint::Now);
        notify();
    }
    // The caret is placed even when nothing changed.
    placeCaret();
}

void RowModel::DeleteRange(int from, int to, bool repaint)
{
    // The ends may come in either order and are clipped to 0..n_. For example, DeleteRange(7, 3)
    // removes characters 3 to 6, and an empty range changes nothing.
    int a = std::max(0, std::min(from, to));
    int b = std::min(n_, std::max(0, std::max(from, to)));
    if (a >= b)
        return;
    clearSelection();

    const int rows = height();
    const int used = usedWidth();
    const int startA = entries_[size_t(a)].x;
    // Columns after the range are saved to scratch_, the area from startA to the used end is
    // cleared, and the saved columns are copied back at startA.
    if (n_ - b > 0) {
        const int startB = entries_[size_t(b)].x;
        scratch_.copyFrom(image_, {startB, 0, used - startB, rows}, 0, 0);
        image_.fill({startA, 0, used - startA, rows}, false);
        image_.copyFrom(scratch_, {0, 0, used - startB, rows}, startA, 0);
    }
    for (int k = b; k < n_; ++k) {
        RowEntry moved = entries_[size_t(k)];
        const int target = a + (k - b);
        // Each moved entry's x is recomputed from the entry before it, which keeps the layout
        // contiguous.
        moved.x = target == 0 ? 0 : entries_[size_t(target - 1)].x + entries_[size_t(target - 1)].width;
        entries_[size_t(target)] = moved;
    }
    n_ -= b - a;

    // The caret goes to the first deleted position, scrolling back when that position was left of
    // the view.
    if (a < firstVisible_) {
        firstVisible_ = a;
        caretOffset_ = 0;
    } else {
        caretOffset_ = a - firstVisible_;
    }
    if (repaint)
        this->repaint(Repaint::Invalidate);
}

// Takes the end before the start. The range is clipped to the row, and the count of records
// written is returned. byteCount is the width times the bytes one column takes at this height,
// capped at kColumnBytes, so a wide character keeps only its first columns.
int RowModel::ExtractRecords(int end, int start, ChrRecord *records) const
{
    start = std::max(0, start);
    end = std::min(n_, end);
    if (start >= end)
        return 0;
    const int rows = height();
    for (int k = start; k < end; ++k) {
        ChrRecord &record = records[k - start];
        const RowEntry &e = entries_[size_t(k)];
        record.code = e.code;
        record.width = e.width;
        record.height = rows;
        record.byteCount = uint8_t(std::min(e.width * bytesPerColumn(rows), kColumnBytes));
        ExtractColumns(image_, {e.x, 0, e.width, rows}, record.columns, record.byteCount);
    }
    return end - start;
}

std::vector<ChrRecord> RowModel::ExtractRecords(int end, int start) const
{
    // The vector is sized with the same clipping the other overload applies, and an empty range
    // gives size 0.
    std::vector<ChrRecord> records(size_t(std::max(0, std::min(end, n_) - std::max(0, start))));
    ExtractRecords(end, start, records.data());
    return records;
}

bool RowModel::sameRecords(const RowModel &other) const
{
    if (n_ != other.n_ || height() != other.height())
        return false;
    const int rows = height();
    const int perColumn = bytesPerColumn(rows);
    // A record holds a character's first columns up to its bytes; the pixels of those
    // columns are its bytes when each column takes whole bytes of them.
    bool alike = kColumnBytes % perColumn == 0;
    for (int k = 0; k < n_; ++k) {
        const RowEntry &a = entries_[size_t(k)];
        const RowEntry &b = other.entries_[size_t(k)];
        if (a.code != b.code || a.width != b.width)
            return false;
        // The pixel comparison below is possible only when every column takes whole bytes and both
        // rows place each character at the same x.
        alike = alike && a.x == b.x;
    }
    if (!alike) {
        const std::vector<ChrRecord> mine = ExtractRecords(n_, 0);
        const std::vector<ChrRecord> theirs = other.ExtractRecords(n_, 0);
        // Otherwise the made records are compared byte for byte.
        return std::memcmp(mine.data(), theirs.data(), mine.size() * sizeof(ChrRecord)) == 0;
    }
    for (int k = 0; k < n_; ++k) {
        const RowEntry &e = entries_[size_t(k)];
        // Only the columns a record can hold are compared, up to kColumnBytes / perColumn of each
        // character.
        if (!image_.sameArea(other.image_, {e.x, 0, std::min(e.width, kColumnBytes / perColumn), rows}))
            return false;
    }
    return true;
}

void RowModel::ClearRow()
{
    // An empty row returns without notifying or repainting.
    if (n_ == 0)
        return;
    clearSelection();
    // DeleteRange does not repaint here, because ClearRow redraws once at the end.
    DeleteRange(n_, 0, false);
    notify();
    placeCaret();
    repaint(Repaint::Now);
}

RowModel::Snapshot RowModel::TakeSnapshot()
{
    const int used = usedWidth();
    // For an empty row, W and N are 0 and the snapshot image is not refreshed.
    if (n_ == 0 || used == 0)
        return {snapshot_, 0, 0};
    snapshot_.copyFrom(image_, {0, 0, rowWidth(), height()}, 0, 0);
    return {snapshot_, used, height()};
}

void RowModel::PutPixel(int x, int y, bool black)
{
    image_.setPixel(x, y, black);
    repaint(Repaint::InvalidateNoErase);
    // The characters do not change, so pixelsChanged is sent rather than changed.
    emit pixelsChanged();
}

void RowModel::PutImage(const MonoImage &source)
{
    PutImage(source, {0, 0, rowWidth(), height()});
}

void RowModel::PutImage(const MonoImage &source, PixelRect area)
{
    // Only the row's own columns and LEDs take pixels.
    const int left = std::max(0, area.x), top = std::max(0, area.y);
    // The area is clipped to the row. For example, x=-3 with width 10 copies columns 0 to 6.
    const int right = std::min(area.x + area.width, rowWidth());
    const int bottom = std::min(area.y + area.height, height());
    if (right <= left || bottom <= top)
        return;
    image_.copyFrom(source, {left, top, right - left, bottom - top}, left, top);
    repaint(Repaint::InvalidateNoErase);
    emit pixelsChanged();
}

void RowModel::captureState(RowState &state) const
{
    // Zeroing the whole state first makes unused records and padding equal, which the memcmp in
    // PushUndo relies on.
    std::memset(&state, 0, sizeof state);
    state.count = std::min(n_, kMaxRowChars);
    ExtractRecords(state.count, 0, state.records);
}

RowState &RowModel::scratchState()
{
    if (!scratchState_)
        scratchState_ = std::make_unique<RowState>();
    return *scratchState_;
}

int RowModel::PushUndo()
{
    if (!keepsHistory_)
        return 0;
    RowState &now = scratchState();
    captureState(now);
    // A state identical to the latest undo step is not stored again, and 0 is returned.
    if (!history_.undo.empty() &&
        std::memcmp(&slots_[size_t(history_.undo.back())], &now, sizeof(RowState)) == 0)
        return 0;
    const size_t slot = size_t(history_.push());
    if (slot >= slots_.size()) {
        slots_.reserve(kHistoryDepth);  // never moved once made: a state may be in use
        slots_.resize(slot + 1);
    }
    slots_[slot] = now;
    // Returns the undo depth after the push.
    return int(history_.undo.size());
}

void RowModel::exchangeWithSlot(int slot)
{
    RowState &now = scratchState();
    captureState(now);
    // Selecting the whole row makes InsertRecords replace every character with the saved ones.
    // That path repaints, notifies and moves the caret as a paste does.
    setSelection(0, n_);
    repaint(Repaint::Now);
    const RowState &saved = slots_[size_t(slot)];
    InsertRecords(saved.records, std::clamp(int(saved.count), 0, kMaxRowChars));
    // The state from before the swap goes into the same slot, so the opposite step can swap it
    // back.
    slots_[size_t(slot)] = now;
}

bool RowModel::Undo()
{
    // A negative slot means there is nothing to undo.
    const int slot = history_.undoStep();
    if (slot < 0)
        return false;
    exchangeWithSlot(slot);
    return true;
}

bool RowModel::Redo()
{
    const int slot = history_.redoStep();
    if (slot < 0)
        return false;
    exchangeWithSlot(slot);
    return true;
}

void RowModel::MoveCaret(int d, bool invalidate)
{
    const int before = caretIndex();
    if (n_ == 0) {
        firstVisible_ = caretOffset_ = 0;
    } else if (d <= 0) {
        // Moving left past the first visible character scrolls back. For example, firstVisible 4,
        // offset 1 and d=-3 give firstVisible 2 and offset 0.
        caretOffset_ += d;
        if (caretOffset_ < 0) {
            firstVisible_ = std::max(0, before + d);
            caretOffset_ = 0;
        }
    } else {
        // Moving right stops at the end of the row.
        caretOffset_ = std::min(caretOffset_ + d, n_ - firstVisible_);
        const auto endBeforeCaret = [this] {
            const RowEntry &e = entries_[size_t(caretIndex() - 1)];
            return e.x + e.width;
        };
        // The view scrolls right one character at a time until the span from the first visible
        // character to the caret fits in viewWidth_.
        while (caretIndex() > 0 && firstVisible_ < caretIndex() &&
               endBeforeCaret() - entries_[size_t(firstVisible_)].x > viewWidth_) {
            ++firstVisible_;
            --caretOffset_;
        }
    }
    if (caretIndex() != before && invalidate)
        repaint(Repaint::Invalidate);
    placeCaret();
}

int RowModel::caretColumn() const
{
    const int caret = caretIndex();
    // The caret column is 0 when the caret is at or before the first visible character.
    if (caret <= 0 || caret <= firstVisible_ || n_ == 0)
        return 0;
    const RowEntry &before = entries_[size_t(caret - 1)];
    return before.x + before.width - entries_[size_t(firstVisible_)].x;
}

int RowModel::HitTest(int column) const
{
    if (column < 0 || n_ == 0)
        return 0;
    // Columns are measured from the first visible character's x.
    const int origin = entries_[size_t(std::min(firstVisible_, n_ - 1))].x;
    for (int i = firstVisible_; i < n_; ++i) {
        const int start = entries_[size_t(i)].x - origin;
        const int end = start + entries_[size_t(i)].width;
        // The answer is the offset of the first character that ends after the column or does not
        // fit the view. For example, with widths 5 and 5 and column 7, the answer is 1.
        if (end > viewWidth_ || column < end)
            return i - firstVisible_;
    }
    // A column right of every visible character puts the caret after the last one.
    return n_ - firstVisible_;
}

} // namespace tessivo
