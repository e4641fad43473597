// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The eraser: a square of the background colour shown over the board while the pointer
// rests on it, and every square the pointer visits with a button held erased. Only
// what it really erased reaches the row.

#include "editor/EditorTool.h"
#include "rows/MonoImage.h"

namespace tessivo {

class EraserTool : public EditorTool {
public:
    explicit EraserTool(ToolContext &context) : EditorTool(context), saved_(4, 4) {}
    editor::Cursor cursor() const override { return editor::Cursor::Blank; }
    std::unique_ptr<EditorGesture> press(QPoint point, editor::Button button) override;
    void hover(QPoint point) override;

    /// The board rectangle of the square while it is shown.
    std::optional<QRect> square() const;
    bool shown() const { return shown_; }
    QRect rect() const { return rect_; }
    /// The square a pointer at this content point covers.
    QRect rectAt(QPoint point) const;
    /// Puts the square over the board; `erasing` erases what it covers for good.
    void place(const QRect &square, bool erasing);
    /// The board takes back what the square covered.
    void lift();
    /// The square is lifted and forgotten.
    void drop();
    /// The tool is picked anew: no square is shown yet.
    void reset() { shown_ = false; }
    /// The square's size changed.
    void resize(int size) { saved_ = MonoImage(size, size); }

private:
    bool shown_ = false;
    QRect rect_;
    MonoImage saved_;
};

} // namespace tessivo
