// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The glyph files of the build, loaded once for the targets whose readers look glyphs
// up. The user libraries are held in memory: the targets test their own readers, not
// the disk, which the program reads at each library look-up.

#include "glyphs/GlyphFiles.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <memory>
#include <vector>

namespace tessivo::fuzz {

inline std::vector<uint8_t> fileBytes(const std::filesystem::path &path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::vector<uint8_t> bytes(error ? 0 : size_t(size));
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char *>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(size_t(std::max<std::streamsize>(0, file.gcount())));
    return bytes;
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
