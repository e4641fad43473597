// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/Columns.h"
#include "rows/RowModel.h"

#include <QString>
#include <cstring>
#include <gtest/gtest.h>

using namespace tessivo;

namespace {

// A glyph source with known pictures: 6 columns wide ('W' 12), as high as the built-in
// glyphs of the type (16 rows for 11 LEDs); code 0x7F is not found.
bool fakeGlyph(uint16_t code, int ledType, ChrRecord &record)
{
    // Code 0x7F reports no glyph, so every test that needs a refused character uses it.
    if (code == 0x7F)
        return false;
    record.width = code == 'W' ? 12 : 6;
    record.height = ledType == ledtype::k7 ? 7 : 16;
    record.kind = glyphkind::kAscii;
    record.byteCount = uint8_t(record.width * bytesPerColumn(record.height));
    // OR-ing in 0x81 sets two bits of every byte, so no column byte is zero and each column of a
    // glyph lights at least one LED. The deleted-last-character test relies on this.
    for (int i = 0; i < record.byteCount; ++i)
        record.columns[i] = uint8_t((code * 37 + i * 11) | 0x81);
    return true;
}

// Each test gets a fresh row of the 16-LED type whose glyphs come from fakeGlyph, and a count of
// its changed signals.
class RowModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        row = std::make_unique<RowModel>(&fakeGlyph);
        QObject::connect(row.get(), &RowModel::changed, [this] { ++changes; });
        // The damaged-records test expects changes to still be 0 after this call, so switching an
        // empty row to its own type must emit no changed signal.
        row->SetLedType(ledtype::k16, false);
    }
    void type(const char *text)
    {
        // The caret moves only past characters that AddChar accepted, so a refused code leaves it
        // where it was.
        for (const char *c = text; *c; ++c)
            if (row->AddChar(uint16_t(*c), false))
                row->MoveCaret(1, false);
    }
    QString text() const
    {
        QString s;
        for (int i = 0; i < row->n(); ++i)
            s += QChar(row->entry(i).code);
        return s;
    }
    // The row's LEDs of character i as a record, the way every reader sees them.
    ChrRecord read(int i) const
    {
        ChrRecord record = emptyRecord();
        // ExtractRecords takes the end index first, then the start, so (i + 1, i) reads exactly
        // character i.
        row->ExtractRecords(i + 1, i, &record);
        return record;
    }
    static ChrRecord glyph(uint16_t code, int type)
    {
        ChrRecord record = emptyRecord();
        fakeGlyph(code, type, record);
        // fakeGlyph leaves the code unset, so it is filled in here to match records read back from
        // the row.
        record.code = code;
        return record;
    }
    // The rows of the glyph that lie inside a row of `height`, as that row reads them.
    static bool sameLeds(const ChrRecord &a, const ChrRecord &b, int height)
    {
        // Only a.width columns are compared. Row index height-1-r is paired in each record, which
        // aligns records of different heights at their highest index: an 11-high read against a
        // 16-high glyph compares indices 10..0 with 15..5.
        for (int c = 0; c < a.width; ++c)
            for (int r = 0; r < height; ++r)
                if (columnBit(a.columns, a.height, c, a.height - 1 - r) !=
                    columnBit(b.columns, b.height, c, b.height - 1 - r))
                    return false;
        return true;
    }

    std::unique_ptr<RowModel> row;
    // Counts RowModel::changed emissions; tests reset it to 0 before the step they measure.
    int changes = 0;
};

} // namespace

TEST_F(RowModelTest, NewRowIsAnEmptySixteenLedRow)
{
    RowModel fresh(&fakeGlyph);
    EXPECT_EQ(fresh.ledType(), ledtype::k16);
    EXPECT_EQ(fresh.n(), 0);
    EXPECT_EQ(fresh.rowWidth(), 144);
    EXPECT_EQ(fresh.rowImage().width(), 160);
    EXPECT_EQ(fresh.rowImage().height(), 16);
    EXPECT_EQ(fresh.TakeSnapshot().image.width(), 32 * 7);
}

TEST_F(RowModelTest, RowWindowHeightsAndMarginsPerType)
{
    const LedTypeTable types;
    EXPECT_EQ(rowWindowHeight(types[ledtype::k7]), 26);
    EXPECT_EQ(rowWindowHeight(types[ledtype::k11]), 23);
    EXPECT_EQ(rowWindowHeight(types[ledtype::k16]), 26);
    row->SetLedType(ledtype::k7, false);
    EXPECT_EQ(row->marginX(), 1);
    EXPECT_EQ(row->marginY(), 1);
    row->SetLedType(ledtype::k11, false);
    EXPECT_EQ(row->marginX(), 3);
    EXPECT_EQ(row->marginY(), 2);
    // A type number the table does not know leaves the row as the 7-LED type.
    row->SetLedType(9, false);
    EXPECT_EQ(row->ledType(), ledtype::k7);
}

TEST_F(RowModelTest, SevenLedRowHoldsTwentyCharacters)
{
    row->SetLedType(ledtype::k7, false);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(row->AddChar('A', false)) << i;
        row->MoveCaret(1, false);
    }
    // 20 characters of 6 columns use 120 columns, and a 21st is refused whatever the second
    // argument is.
    EXPECT_EQ(row->usedWidth(), 120);
    EXPECT_FALSE(row->AddChar('A', true));
    EXPECT_FALSE(row->AddChar('A', false));
    EXPECT_EQ(row->n(), 20);
}

TEST_F(RowModelTest, FiftyCharactersAtMostAndZeroOrUnknownCodesAreRefused)
{
    row->SetLedType(ledtype::k11, false);
    EXPECT_FALSE(row->AddChar(0, false));
    EXPECT_FALSE(row->AddChar(0x7F, false));
    EXPECT_FALSE(row->AddChar(0x7F, true));
    ChrRecord narrow = glyph('i', ledtype::k11);
    // A width of 1 makes 60 characters take only 60 columns, so the 50-character limit, not the
    // row width, stops the insert, and the caret ends after the 50th.
    narrow.width = 1;
    std::vector<ChrRecord> many(60, narrow);
    row->InsertRecords(many.data(), 60);
    EXPECT_EQ(row->n(), 50);
    EXPECT_EQ(row->caretIndex(), 50);
    EXPECT_FALSE(row->AddChar('A', false));
}

TEST_F(RowModelTest, InsertingMovesTheRightHandLedsAndDeletingMovesThemBack)
{
    type("AB");
    const ChrRecord b = read(1);
    row->MoveCaret(-1, false);
    // The caret sits between A and B, so the 12-column W goes at x 6 and pushes B from x 6 to x
    // 18.
    ASSERT_TRUE(row->AddChar('W', false));
    EXPECT_EQ(text(), "AWB");
    EXPECT_EQ(row->entry(1).x, 6);
    EXPECT_EQ(row->entry(2).x, 18);
    EXPECT_TRUE(sameLeds(read(2), b, 16));
    EXPECT_TRUE(sameLeds(read(1), glyph('W', ledtype::k16), 16));

    // DeleteRange, like ExtractRecords, takes the end first. DeleteRange(1, 2) in the next test
    // removes the same single character, so either order selects the range.
    row->DeleteRange(2, 1, false);
    EXPECT_EQ(text(), "AB");
    EXPECT_EQ(row->entry(1).x, 6);
    EXPECT_TRUE(sameLeds(read(1), b, 16));
    // After B moves back to x 6..11, the columns it and W left behind, 12 up to 24, must be blank.
    for (int x = 12; x < 24; ++x)
        for (int y = 0; y < 16; ++y)
            ASSERT_FALSE(row->rowImage().pixel(x, y)) << "freed columns are white";
    // The caret lands at the start of the deleted range.
    EXPECT_EQ(row->caretIndex(), 1);
}

TEST_F(RowModelTest, DeletingAtTheEndLeavesStalePixelsThatTheNextCharacterCovers)
{
    type("AB");
    // Removing the last character does not repaint its columns. Since every fakeGlyph byte is
    // nonzero, column 6 still shows B until C is written over it.
    row->DeleteRange(1, 2, false);
    bool stale = false;
    for (int y = 0; y < 16; ++y)
        stale |= row->rowImage().pixel(6, y);
    EXPECT_TRUE(stale);
    type("C");
    EXPECT_TRUE(sameLeds(read(1), glyph('C', ledtype::k16), 16));
}

TEST_F(RowModelTest, ElevenLedCharactersReadBackElevenRowsHigh)
{
    row->SetLedType(ledtype::k11, false);
    type("A");
    const ChrRecord a = read(0);
    EXPECT_EQ(int(a.height), 11);
    EXPECT_EQ(int(a.width), 6);
    // 12 bytes are 6 columns of 2 bytes each, for an 11-row character.
    EXPECT_EQ(a.byteCount, 12);
    EXPECT_EQ(a.kind, 0);
    EXPECT_EQ(a.code, 'A');
    // The top eleven of the glyph's sixteen rows are the row.
    EXPECT_TRUE(sameLeds(a, glyph('A', ledtype::k11), 11));
}

TEST_F(RowModelTest, ExtractRecordsCountsAndClamps)
{
    type("ABC");
    ChrRecord records[3];
    EXPECT_EQ(row->ExtractRecords(3, 0, records), 3);
    EXPECT_EQ(records[2].code, 'C');
    EXPECT_EQ(row->ExtractRecords(1, 1, records), 0);
    EXPECT_EQ(row->ExtractRecords(0, 2, records), 0);
    // Out-of-range bounds are clamped to 0..n: (99, -5) reads all three characters.
    EXPECT_EQ(row->ExtractRecords(99, -5, records), 3);
    EXPECT_EQ(row->ExtractRecords(3, 1).size(), 2u);
}

TEST_F(RowModelTest, DamagedRecordsAreRefused)
{
    ChrRecord bad = glyph('A', ledtype::k16);
    for (auto [width, height] : std::initializer_list<std::pair<int, int>>{
             {0, 16}, {-6, 16}, {6, 0}, {6, -16}, {37, 16}, {2000000000, 16}, {1, 1000}, {-2147483647 - 1, 16}}) {
        bad.width = width;
        bad.height = height;
        EXPECT_FALSE(row->InsertGlyph(bad)) << width << "x" << height;
    }
    EXPECT_EQ(row->n(), 0);
    // Refused inserts change nothing and emit no changed signal.
    EXPECT_EQ(changes, 0);
    // Wide but legal: 36 columns of 2 bytes fill the 72 column bytes exactly.
    bad.width = 36;
    bad.height = 16;
    EXPECT_TRUE(row->InsertGlyph(bad));
    // A short glyph leaves no stale pixels below it.
    ChrRecord shortGlyph = glyph('A', ledtype::k7);
    // The caret moves back before the 36-column glyph, so the 7-high glyph goes at x 0..5, over
    // columns that were lit.
    row->MoveCaret(-1, false);
    ASSERT_TRUE(row->InsertGlyph(shortGlyph));
    for (int x = 0; x < 6; ++x)
        for (int y = 7; y < 16; ++y)
            ASSERT_FALSE(row->rowImage().pixel(x, y));
}

TEST_F(RowModelTest, InsertRecordsReplacesTheSelectionAndNotifiesOnce)
{
    type("ABCD");
    changes = 0;
    // The selection runs from index 1 to 3 (B and C), given end first. X replaces both, leaving
    // "AXD" with the caret after X at 2.
    row->setSelection(3, 1);
    const ChrRecord x = glyph('X', ledtype::k16);
    row->InsertRecords(&x, 1);
    EXPECT_EQ(text(), "AXD");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(row->hasSelection());
    EXPECT_EQ(row->caretIndex(), 2);
    // Inserting zero records emits nothing.
    row->InsertRecords(&x, 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(RowModelTest, ClearRowEmptiesAndNotifies)
{
    type("AB");
    changes = 0;
    row->ClearRow();
    EXPECT_EQ(row->n(), 0);
    EXPECT_EQ(changes, 1);
    // Clearing a row that is already empty emits no second changed signal.
    row->ClearRow();
    EXPECT_EQ(changes, 1);
}

TEST_F(RowModelTest, SnapshotReportsUsedWidthAndRows)
{
    auto empty = row->TakeSnapshot();
    EXPECT_EQ(empty.W, 0);
    EXPECT_EQ(empty.N, 0);
    type("AW");
    auto shot = row->TakeSnapshot();
    // W is the used width, 6 for A plus 12 for W. N is the row's 16 LEDs.
    EXPECT_EQ(shot.W, 18);
    EXPECT_EQ(shot.N, 16);
    for (int x = 0; x < 18; ++x)
        for (int y = 0; y < 16; ++y)
            ASSERT_EQ(shot.image.pixel(x, y), row->rowImage().pixel(x, y));
}

TEST_F(RowModelTest, EditorWritesChangeWhatReadersSee)
{
    type("A");
    int repaints = 0, pixelChanges = 0;
    // Each editor write emits one repaint of the InvalidateNoErase kind and one pixelsChanged. The
    // test counts two of each for PutPixel plus PutImage.
    QObject::connect(row.get(), &RowModel::repaintRequested, [&](RowModel::Repaint how) {
        EXPECT_EQ(how, RowModel::Repaint::InvalidateNoErase);
        ++repaints;
    });
    QObject::connect(row.get(), &RowModel::pixelsChanged, [&] { ++pixelChanges; });
    const bool before = row->rowImage().pixel(0, 0);
    row->PutPixel(0, 0, !before);
    // Records are read from the row image, so a pixel the editor wrote shows up in character 0's
    // columns.
    EXPECT_EQ(columnBit(read(0).columns, 16, 5, 15), !before);
    MonoImage blank(160, 16);
    row->PutImage(blank);
    EXPECT_EQ(read(0).columns[0], 0);
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(pixelChanges, 2);
    EXPECT_EQ(changes, 0);  // writes of the editor are no edits of the characters
    row->PutPixel(-1, 500, true);  // outside: ignored
    EXPECT_EQ(row->n(), 1);
}

TEST_F(RowModelTest, UndoGoesBackFiveStepsAndNoFurther)
{
    // Six pushes keep only five steps: the empty state saved by the first push is dropped, so
    // undoing stops at "A".
    for (const char *c : {"A", "B", "C", "D", "E", "F"}) {
        row->PushUndo();
        type(c);
    }
    EXPECT_EQ(row->undoDepth(), 5);
    const QString states[] = {"ABCDE", "ABCD", "ABC", "AB", "A"};
    for (const QString &expected : states) {
        ASSERT_TRUE(row->Undo());
        EXPECT_EQ(text(), expected);
    }
    EXPECT_FALSE(row->Undo());
    EXPECT_EQ(text(), "A");
    // Each Undo kept the state it left, so five Redo calls walk back to "ABCDEF".
    for (const char *expected : {"AB", "ABC", "ABCD", "ABCDE", "ABCDEF"}) {
        ASSERT_TRUE(row->Redo());
        EXPECT_EQ(text(), expected);
    }
    EXPECT_FALSE(row->Redo());
}

TEST_F(RowModelTest, PushUndoOnAnUnchangedRowAddsNoStep)
{
    row->PushUndo();
    type("A");
    // A push after a change returns 2 here, equal to the depth after it. A push with nothing
    // changed since returns 0 and adds no step.
    EXPECT_EQ(row->PushUndo(), 2);
    EXPECT_EQ(row->PushUndo(), 0);
    EXPECT_EQ(row->undoDepth(), 2);
}

TEST_F(RowModelTest, UndoThenANewEditEmptiesRedo)
{
    row->PushUndo();
    type("A");
    row->PushUndo();
    type("B");
    ASSERT_TRUE(row->Undo());
    EXPECT_EQ(row->redoDepth(), 1);
    // A new step after an undo empties the redo list, so "B" cannot come back.
    row->PushUndo();
    type("C");
    EXPECT_EQ(row->redoDepth(), 0);
    EXPECT_FALSE(row->Redo());
    EXPECT_EQ(text(), "AC");
}

TEST_F(RowModelTest, UndoRestoresTheLedsNotJustTheCodes)
{
    type("AB");
    row->PushUndo();
    row->PutPixel(0, 0, true);
    row->PutPixel(1, 1, true);
    const ChrRecord edited = read(0);
    row->PushUndo();
    row->DeleteRange(0, 2, false);
    ASSERT_TRUE(row->Undo());
    // 12 bytes are the 6 two-byte columns of A, which the two PutPixel calls changed. The caret
    // returns to 2, where it stood when the step was saved.
    EXPECT_EQ(std::memcmp(read(0).columns, edited.columns, 12), 0);
    EXPECT_EQ(row->caretIndex(), 2);
}

TEST_F(RowModelTest, SetLedTypeClearsRowAndHistory)
{
    row->PushUndo();
    type("AB");
    row->setSelection(0, 1);
    row->SetLedType(ledtype::k11, false);
    EXPECT_EQ(row->n(), 0);
    EXPECT_EQ(row->undoDepth(), 0);
    EXPECT_FALSE(row->hasSelection());
    // The 11-LED row is 160 columns wide, against 144 for the 16-LED row.
    EXPECT_EQ(row->rowWidth(), 160);
    EXPECT_EQ(row->height(), 11);
    for (int x = 0; x < 160; ++x)
        ASSERT_FALSE(row->rowImage().pixel(x, 0));
}

TEST_F(RowModelTest, CaretScrollsToStayVisible)
{
    // 20 columns fit three 6-column characters (18 columns), so with the caret at 5 the first
    // visible character is C at index 2.
    row->setViewWidth(20);  // room for three 6-column characters
    type("ABCDE");
    EXPECT_EQ(row->caretIndex(), 5);
    EXPECT_EQ(row->firstVisible(), 2);
    // caretColumn counts from the first visible character: three characters of 6 columns give 18.
    EXPECT_EQ(row->caretColumn(), 18);
    row->MoveCaret(-100, false);
    EXPECT_EQ(row->caretIndex(), 0);
    EXPECT_EQ(row->firstVisible(), 0);
    row->MoveCaret(100, false);
    EXPECT_EQ(row->caretIndex(), 5);
    EXPECT_EQ(row->firstVisible(), 2);
    // Hit test from the first visible character: inside C, inside E, past the end.
    EXPECT_EQ(row->HitTest(3), 0);
    EXPECT_EQ(row->HitTest(13), 2);
    EXPECT_EQ(row->HitTest(19), 3);
    EXPECT_EQ(row->HitTest(-4), 0);
    row->DeleteRange(0, 5, false);
    EXPECT_EQ(row->firstVisible(), 0);
    EXPECT_EQ(row->caretIndex(), 0);
}

TEST_F(RowModelTest, SameRecordsAgreesWithTheRecordsRead)
{
    RowModel other(&fakeGlyph);
    other.SetLedType(ledtype::k16, false);
    const auto records = [](const RowModel &model) {
        const std::vector<ChrRecord> made = model.ExtractRecords(model.n(), 0);
        // The extracted records are compared as whole structs, byte for byte, and sameRecords must
        // give the same answer.
        return std::string(reinterpret_cast<const char *>(made.data()), made.size() * sizeof(ChrRecord));
    };
    type("AWB");
    for (const char *text : {"AWB", "AW", "AWC", "AWB"}) {
        other.ClearRow();
        for (const char *c = text; *c; ++c)
            if (other.AddChar(uint16_t(*c), false))
                other.MoveCaret(1, false);
        EXPECT_EQ(row->sameRecords(other), records(*row) == records(other)) << text;
    }
    EXPECT_TRUE(row->sameRecords(other));
    // A pixel inside a character, and one beside the characters.
    other.PutPixel(7, 3, !other.rowImage().pixel(7, 3));
    EXPECT_FALSE(row->sameRecords(other));
    other.PutPixel(7, 3, !other.rowImage().pixel(7, 3));
    EXPECT_TRUE(row->sameRecords(other));
    // The pixel lies two columns past the characters. The test fixes no answer, only that
    // sameRecords agrees with the records read.
    other.PutPixel(row->usedWidth() + 2, 3, true);
    EXPECT_EQ(row->sameRecords(other), records(*row) == records(other));
}
