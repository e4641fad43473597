// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A row input window as screen readers see it: a one-line text field whose text, caret,
// selection and characters' places they read, and the changes it tells them.

#include "rows/InputChrWnd.h"

#include "rows/OwnAccessible.h"
#include "rows/SpokenRow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tessivo {

namespace {

/// Screen readers read a row like a one-line text field holding its characters: its
/// text, caret and selection, each character's place on the screen.
class RowAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The role of editable text makes screen readers treat the row as a text field.
    explicit RowAccessible(CInputChrWnd *row) : QAccessibleWidget(row, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override
    {
        // The value is the spoken form of the row; every other text, such as the name, comes from
        // the widget's own.
        if (t == QAccessible::Value)
            return spoken().text;
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Handing out this object for the text interface is what lets screen readers reach the
        // text methods below.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Both flags are added to the widget's own state.
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const RowModel &model = row()->row();
        // A row has at most one selection, number 0; without a selection both offsets stay 0.
        if (selectionIndex != 0 || !model.hasSelection())
            return;
        const SpokenRow words = spoken();
        // The model's anchor and end are character indices, turned into offsets in the spoken
        // text. The anchor can lie after the end, so min and max put them in order.
        const int a = words.offsetOf(model.anchor()), b = words.offsetOf(model.selectionEnd());
        *startOffset = std::min(a, b);
        *endOffset = std::max(a, b);
    }
    int selectionCount() const override { return row()->row().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            row()->selectText(-1, -1);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const SpokenRow words = spoken();
        // Offsets go back to character indices before the window selects them.
        row()->selectText(words.indexAt(startOffset), words.indexAt(endOffset));
    }
    int cursorPosition() const override { return spoken().offsetOf(row()->row().caretIndex()); }
    void setCursorPosition(int position) override { row()->placeCaretAt(spoken().indexAt(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        return accessibleTextRange(spoken().text, startOffset, endOffset);
    }
    int characterCount() const override { return int(spoken().text.size()); }
    QRect characterRect(int offset) const override
    {
        const QRect local = row()->characterRect(spoken().indexAt(offset));
        return local.isEmpty() ? QRect() : QRect(row()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = row()->mapFromGlobal(point);
        if (!row()->rect().contains(local))
            return -1;
        return spoken().offsetOf(row()->characterAt(local.x()));
    }
    // Scrolling only moves the caret to the substring's start; the row needs no scrolling of its
    // own.
    void scrollToSubstring(int startIndex, int) override { setCursorPosition(startIndex); }
    // The row reports no text attributes; the range is collapsed onto the offset.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // The factory makes this interface only for a CInputChrWnd, so the cast holds.
    CInputChrWnd *row() const { return static_cast<CInputChrWnd *>(widget()); }
    SpokenRow spoken() const { return spokenRow(row()->row()); }
};

QAccessibleInterface *rowAccessibleFactory(const QString &, QObject *object)
{
    // Any other object gets no interface from this factory.
    if (auto *row = qobject_cast<CInputChrWnd *>(object))
        return new RowAccessible(row);
    return nullptr;
}

} // namespace

void CInputChrWnd::installAccessibility()
{
    installAccessibleFactory(&rowAccessibleFactory);
}

QString CInputChrWnd::rowText() const
{
    return spokenRow(row_).text;
}

void CInputChrWnd::announceTextChange()
{
    // Without a screen reader a keystroke costs nothing here; what it was last told is
    // forgotten, and the first change it hears is the whole text.
    if (!QAccessible::isActive()) {
        spokenText_.reset();
        return;
    }
    const QString now = rowText();
    // The new text is stored and the old one returned. After a forget, or the first time, the old
    // text counts as empty, so the whole text is announced as inserted.
    const QString before = std::exchange(spokenText_, now).value_or(QString());
    if (before == now)
        return;
    // Only what changed is told, as a text field tells what was typed or deleted.
    int head = 0;
    // head is the common prefix and tail the common suffix. tail is bounded by shorter - head, so
    // the two never overlap. Before "abc" and now "abXc": head 2, tail 1, nothing removed, "X"
    // inserted at 2. Before "aa" and now "aaa": head 2, tail 0, "a" inserted at 2.
    const int shorter = int(std::min(before.size(), now.size()));
    while (head < shorter && before[head] == now[head])
        ++head;
    int tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const QString removed = before.mid(head, before.size() - head - tail);
    const QString inserted = now.mid(head, now.size() - head - tail);
    // A replacement is one update event. The removal branch is the only one left, since the texts
    // differ.
    if (!removed.isEmpty() && !inserted.isEmpty()) {
        QAccessibleTextUpdateEvent update(this, head, removed, inserted);
        QAccessible::updateAccessibility(&update);
    } else if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent insert(this, head, inserted);
        QAccessible::updateAccessibility(&insert);
    } else {
        QAccessibleTextRemoveEvent remove(this, head, removed);
        QAccessible::updateAccessibility(&remove);
    }
    // The caret's new offset is told after the text change.
    announceCaret();
}

void CInputChrWnd::announceCaret()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent caret(this, spokenRow(row_).offsetOf(row_.caretIndex()));
    QAccessible::updateAccessibility(&caret);
}

void CInputChrWnd::selectText(int from, int to)
{
    // -1, or an empty range, clears the selection.
    if (from < 0 || from == to) {
        row_.clearSelection();
    } else {
        // MoveCaret takes a step relative to the caret, so the caret is moved to the clamped `to`
        // first; the selection then runs from the clamped `from` to where the caret now stands.
        row_.MoveCaret(std::clamp(to, 0, row_.n()) - row_.caretIndex(), false);
        row_.setSelection(std::clamp(from, 0, row_.n()), row_.caretIndex());
    }
    update();
    announceCaret();
}

void CInputChrWnd::placeCaretAt(int index)
{
    row_.clearSelection();
    // Any selection is cleared first, and the index is clamped to 0 to n() before it becomes a
    // step from the current caret.
    row_.MoveCaret(std::clamp(index, 0, row_.n()) - row_.caretIndex(), true);
    update();
    announceCaret();
}

} // namespace tessivo
