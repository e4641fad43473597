// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EditorTool.h"

namespace tessivo {

void EditorTool::hover(QPoint point)
{
    if (board().layout().onBoard(point))
        context_.showToolCursor();
    else
        context_.setCursor(editor::Cursor::Arrow);
}

} // namespace tessivo
