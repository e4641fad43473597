// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The longest animations a message makes, written by the program as a script runs it:
// twelve 16-LED rows that turn round (some 3,300 frames). Its figures are the wall time
// and the peak memory of the whole process, which must stay flat however long the
// animation is.

#include "ProgramRun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

void BM_AnimationGifOfTwelveTurningRows(benchmark::State &state)
{
    const ProgramCopy copy("tessivo-animation-bench");
    std::string command = "QT_QPA_PLATFORM=offscreen " + copy.program() + " --led 16 --middle 1";
    for (int row = 1; row <= 12; ++row)
        command += " --text 'Row " + std::to_string(row) + " turns round'";
    command += " --animation " + (copy.folder / "long.gif").string() + " >/dev/null 2>&1";
    std::vector<double> ms, kb;
    for (auto _ : state) {
        const Run run = runOnce(command);
        if (!run.ok) {
            state.SkipWithError("the program did not write the animation");
            return;
        }
        ms.push_back(run.ms);
        kb.push_back(double(run.peakKb));
    }
    state.counters["wall_ms"] = median(ms);
    state.counters["peak_MB"] = median(kb) / 1024;
    state.counters["gif_kB"] = double(fs::file_size(copy.folder / "long.gif")) / 1024;
}
BENCHMARK(BM_AnimationGifOfTwelveTurningRows)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
