// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The glyph files and user libraries in LIB: files of any length and content (a user
// may replace them) are loaded without harm, and every glyph a lookup finds is a record
// that the rest of the program accepts. The files' bytes go to the readers directly,
// as reading the folder hands them on.

#include "FuzzInput.h"

#include "glyphs/GlyphFiles.h"
#include "rows/LedType.h"

using namespace tessivo;

namespace {

std::vector<uint8_t> bytesOf(std::string_view piece)
{
    return std::vector<uint8_t>(piece.begin(), piece.end());
}

} // namespace

TESSIVO_FUZZ_TARGET
{
    fuzz::Input input(data, size);
    const uint8_t present = input.byte();
    GlyphData files;
    for (int file = 0; file < 5; ++file) {
        const std::string_view piece = input.piece(4096);
        if (present & (1 << file))
            files.builtin[size_t(file)] = bytesOf(piece);
    }
    for (int library = 0; library < 2; ++library) {
        const std::string_view piece = input.piece(4096);
        if (present & (0x20 << library))
            files.libraries[size_t(library)] = std::make_shared<LibraryBytes>(bytesOf(piece));
    }
    LoadGlyphData(std::move(files));

    const LedTypeTable types(input.byte() % 8, 100 + input.byte());
    // Enough look-ups to reach every kind of slot; more would only repeat them.
    for (int lookups = 0; lookups < 128 && input.remaining() >= 3; ++lookups) {
        const uint16_t code = input.word();
        const uint8_t how = input.byte();
        const int type = how % 3;
        ChrRecord record = emptyRecord();
        if (!GetGlyph(GlyphSource{true, {}}, code, types[type], record))
            continue;
        // Code points of no size (tab, line breaks) are found as gap columns, none
        // for a gap of 0.
        if (record.width == 0) {
            fuzz::check(record.byteCount == 0, "a glyph without columns carries no bytes");
            continue;
        }
        fuzz::check(isValidRecord(record), "a glyph found is a valid record");
        fuzz::check(record.byteCount == record.width * bytesPerColumn(record.height),
                    "a glyph carries the bytes of its columns");
    }
    // The next input's data replaces this one's; the offsets computed from the built-in
    // size tables stay, as they do for the program's whole run.
    return 0;
}
