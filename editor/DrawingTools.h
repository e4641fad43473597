// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The tools that draw: the pencil's connected strokes, the shapes (line, rectangles,
// ellipses) previewed while dragged and drawn at the release, and the fill at the press.

#include "editor/EditorTool.h"

namespace tessivo {

class PencilTool : public EditorTool {
public:
    using EditorTool::EditorTool;
    editor::Cursor cursor() const override { return editor::Cursor::Pencil; }
    std::unique_ptr<EditorGesture> press(QPoint point, editor::Button button) override;
};

class ShapeTool : public EditorTool {
public:
    /// `shape` is the tool's number: kLine, kRectangle, kFilledRectangle, kEllipse or
    /// kFilledEllipse.
    ShapeTool(ToolContext &context, int shape) : EditorTool(context), shape_(shape) {}
    editor::Cursor cursor() const override;
    std::unique_ptr<EditorGesture> press(QPoint point, editor::Button button) override;

private:
    int shape_;
};

class FillTool : public EditorTool {
public:
    using EditorTool::EditorTool;
    editor::Cursor cursor() const override { return editor::Cursor::Bucket; }
    std::unique_ptr<EditorGesture> press(QPoint point, editor::Button button) override;
};

} // namespace tessivo
