// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The built program run as a process for a figure: a copy of its run layout in a folder
// of its own, and one run's wall time and peak memory.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

/// A copy of the program in a folder of its own, with its LIB and a stand-in report
/// library (the poll asks no real device); removed again at the end.
struct ProgramCopy {
    fs::path folder;
    explicit ProgramCopy(const std::string &name = "tessivo-startup-bench")
        : folder(fs::temp_directory_path() / name)
    {
        fs::remove_all(folder);
        fs::create_directories(folder / "LIB");
        const fs::path program = TESSIVO_PROGRAM;
        fs::copy_file(program, folder / "tessivo");
        fs::copy_file(program.parent_path() / "libFeltrix.so", folder / "libFeltrix.so");
        for (const auto &entry : fs::directory_iterator(TESSIVO_LIB_DIR))
            if (entry.path().extension() != ".ini" && entry.path().extension() != ".so")
                fs::copy_file(entry.path(), folder / "LIB" / entry.path().filename());
        fs::copy_file(FAKE_REPORT_COMPLETE, folder / "LIB" / "libMorvUSB.so");
    }
    ~ProgramCopy() { fs::remove_all(folder); }
    std::string program() const { return (folder / "tessivo").string(); }
};

/// Runs a command to its shown window and back; its wall time in milliseconds and its
/// peak memory in kilobytes.
struct Run {
    double ms = 0;
    long peakKb = 0;
    bool ok = false;
};
inline Run runOnce(const std::string &command)
{
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace bench
