// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Numbers for tests of many random cases: the same seed gives the same cases on every
// machine, so a failing round can be run again.

#include <cstdint>

namespace tessivo::test {

class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed) : seed_(seed) {}
    /// A number from 0 to below - 1.
    int below(int below)
    {
        seed_ = seed_ * 1103515245u + 12345u;
        return int((seed_ >> 8) % uint32_t(below));
    }

private:
    uint32_t seed_;
};

} // namespace tessivo::test
