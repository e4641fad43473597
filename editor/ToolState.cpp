// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/ToolState.h"

#include <utility>

namespace tessivo {

using namespace editor;

// Searches the nine tool-bar pairs in turn. The result is 0 when nothing matches, and no tool uses
// that number because tools start at 1, so callers can treat it as a yes-or-no answer. For
// example, kCmdSelect (7779) gives kSelect (8), while kCmdOpaque gives 0.
int editor::toolOfCommand(int command)
{
    static constexpr std::pair<int, int> kToolOf[] = {
        {kCmdPencil, kPencil},       {kCmdLine, kLine},     {kCmdRectangle, kRectangle},
        {kCmdFilledRectangle, kFilledRectangle}, {kCmdEllipse, kEllipse},
        {kCmdFilledEllipse, kFilledEllipse},     {kCmdSelect, kSelect}, {kCmdEraser, kEraser},
        {kCmdFill, kFill}};
    for (const auto &[cmd, tool] : kToolOf)
        if (cmd == command)
            return tool;
    return 0;
}

bool ToolState::isChecked(int command) const
{
    // A tool command is checked only while its tool is the current one. Commands that pick no tool
    // fall through to the switch.
    if (const int picked = toolOfCommand(command))
        return tool == picked;
    switch (command) {
    // An eraser size other than 2 or 4 leaves both size items unchecked.
    case kCmdEraser2: return eraserSize == 2;
    case kCmdEraser4: return eraserSize == 4;
    case kCmdOpaque: return pasteMode == kOpaque;
    case kCmdTransparent: return pasteMode == kTransparent;
    case kCmdPenInk: return penInk;
    case kCmdPenPaper: return !penInk;
    case kCmdBackgroundInk: return backgroundInk;
    case kCmdBackgroundPaper: return !backgroundInk;
    default: return false;
    }
}

// The eraser sizes can be chosen only while the eraser is the tool, and the paste modes only while
// select is. Every other command is always enabled.
bool ToolState::isEnabled(int command) const
{
    switch (command) {
    case kCmdEraser2:
    case kCmdEraser4: return tool == kEraser;
    case kCmdOpaque:
    case kCmdTransparent: return tool == kSelect;
    default: return true;
    }
}

} // namespace tessivo
