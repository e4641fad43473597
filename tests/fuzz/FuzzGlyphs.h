// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The glyph files of the build, loaded once for the targets whose readers look glyphs
// up. The user libraries are held in memory: the targets test their own readers, not
// the disk, which the program reads at each library look-up.

#include "glyphs/GlyphFiles.h"
#include "io/RegularFile.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace tessivo::fuzz {

inline std::vector<uint8_t> fileBytes(const std::filesystem::path &path)
{
    const QByteArray bytes = readRegularFile(path, qint64(64) << 20).bytes;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline void loadShippedGlyphs()
{
    static const bool loaded = [] {
        const std::filesystem::path folder(TESSIVO_LIB_DIR);
        GlyphData data;
        for (int file = 0; file < 5; ++file)
            data.builtin[size_t(file)] = fileBytes(folder / glyphfile::kBuiltinNames[file]);
        for (int library = 0; library < 2; ++library)
            data.libraries[size_t(library)] =
                std::make_shared<LibraryBytes>(fileBytes(folder / glyphfile::kUserNames[library]));
        LoadGlyphData(std::move(data));
        return true;
    }();
    (void)loaded;
}

} // namespace tessivo::fuzz
