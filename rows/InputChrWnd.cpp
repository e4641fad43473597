// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/InputChrWnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTextCharFormat>

namespace tessivo {

namespace {

// Fixed colours for the enabled state only; when the widget is disabled, paintEvent takes the
// frame, background and text area colours from the palette instead and draws no marks at all.
const QColor kFrame(49, 106, 197);
const QColor kBackground(245, 245, 245);
// The marks alternate by character index, even then odd, so two neighbouring characters of the
// same width still show apart; kEmptyMark fills the strips beside the text and after its last
// character.
const QColor kEvenMark(140, 150, 200);
const QColor kOddMark(180, 200, 220);
const QColor kEmptyMark(220, 240, 240);

} // namespace

// The widget keeps references to the row model and the language table, not copies, so both must
// outlive it; every change to the row reaches the widget through the four signals connected below.
CInputChrWnd::CInputChrWnd(int controlId, RowModel &row, const LanguageTable &languages,
                           QWidget *parent)
    : QWidget(parent), controlId_(controlId), row_(row), languages_(languages)
{
    installAccessibility();
    // The object name is built from the control id, so control 1012 is named "id1012".
    setObjectName(QStringLiteral("id%1").arg(controlId));
    setAcceptDrops(true);  // picture files; a project goes on to the window
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // Without this attribute Qt sends the widget neither input method events nor inputMethodQuery
    // calls.
    setAttribute(Qt::WA_InputMethodEnabled);
    // paintEvent fills its whole rectangle with the background first, so Qt need not clear it
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Repaint::Now paints at once through repaint(); any other value queues an update(), which Qt
    // may merge with other pending updates.
    connect(&row_, &RowModel::repaintRequested, this, [this](RowModel::Repaint how) {
        if (how == RowModel::Repaint::Now)
            repaint();
        else
            update();
    });
    // The input method is told the surrounding text changed, so its queries are asked again.
    connect(&row_, &RowModel::changed, this, [this] {
        announceTextChange();
        updateInputMethod();
    });
    // Restarting the blink shows the caret at its new place at once instead of midway through an
    // off phase.
    connect(&row_, &RowModel::caretMoved, this, [this] {
        placeCaret();
        announceCaret();
        updateInputMethod();
    });
    // The composition strip is made against the row, so a new layout rebuilds it; the view width
    // is resynced first.
    connect(&row_, &RowModel::layoutChanged, this, [this] {
        syncLayout();
        if (!preedit_.isEmpty())
            preeditStrip_ = preeditStrip(row_, preedit_, font());
        updateInputMethod();
    });
}

// Returns the widget-pixel box of character `index`, clipped at the right edge of the text area.
// It is empty for indexes before the first visible one, at or past n(), or starting at or past
// text.right. Example: text.left 3, entry x 40, first visible x 30, scaleX 2 gives left 13 units,
// or 26 pixels.
QRect CInputChrWnd::characterRect(int index) const
{
    if (index < row_.firstVisible() || index >= row_.n())
        return {};
    const RowModel::TextRect text = textRect();
    const RowEntry &e = row_.entry(index);
    const int left = text.left + e.x - row_.entry(row_.firstVisible()).x;
    if (left >= text.right)
        return {};
    const int s = row_.typeInfo().scaleX;
    return QRect(left * s, text.top * s, std::min(e.width, text.right - left) * s, row_.height() * row_.typeInfo().scaleY);
}

// hitTest counts from the first visible character, so it is shifted by firstVisible; a point past
// the last character clamps to n().
int CInputChrWnd::characterAt(int xPixels) const
{
    return std::clamp(row_.firstVisible() + hitTest(xPixels), 0, row_.n());
}

RowModel::TextRect CInputChrWnd::textRect() const
{
    return row_.textRect(width(), height());
}

// Tells the row how many LED columns are visible; called on each resize and after each layout
// change.
void CInputChrWnd::syncLayout()
{
    row_.setViewWidth(textRect().width());
}

void CInputChrWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    syncLayout();
}

// Pixels become LED columns by integer division by scaleX, less the text's left edge. Example: x
// 25, scaleX 3, text.left 2 gives column 6; a point left of the text gives 0.
int CInputChrWnd::hitTest(int xPixels) const
{
    const int column = xPixels / row_.typeInfo().scaleX - textRect().left;
    return column < 0 ? 0 : row_.HitTest(column);
}

// The caret is 2 pixels wide. While composing, it moves right by the strip column of the
// composition's cursor. columnOf is indexed up to preedit_.size(), one past its last character, so
// the cursor is clamped to that range.
QRect CInputChrWnd::caretRect() const
{
    const RowModel::TextRect text = textRect();
    const int s = row_.typeInfo().scaleX;
    int column = row_.caretColumn();
    if (!preedit_.isEmpty() && preeditCursor_ >= 0)
        column += preeditStrip_.columnOf[size_t(std::clamp(preeditCursor_, 0, int(preedit_.size())))];
    return QRect((text.left + column) * s, text.top * s, 2, row_.height() * s);
}

// This is the row image column where the caret stands: the x of the character at the caret, or the
// used width when the caret is after the last character. paintEvent inserts the composition there.
int CInputChrWnd::caretImageColumn() const
{
    const int i = row_.caretIndex();
    return i < row_.n() ? row_.entry(i).x : row_.usedWidth();
}

// ImQueryInput makes the input method ask again for every input-related query; the update is sent
// only while this widget has the focus.
void CInputChrWnd::updateInputMethod()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

// Starting the running timer again restarts its period. The caret toggles every half flash time,
// and never faster than every 100 ms: a flash time of 1000 toggles every 500 ms.
void CInputChrWnd::placeCaret()
{
    if (!hasFocus())
        return;
    caretVisible_ = true;
    caretBlink_.start(std::max(100, QApplication::cursorFlashTime() / 2), this);
    update();
}

// Timers other than the blink go on to QWidget. A toggle repaints only the caret box.
void CInputChrWnd::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != caretBlink_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    caretVisible_ = !caretVisible_;
    update(caretRect());
}

// focused(controlId_) lets the owner know which row the user is in.
void CInputChrWnd::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    placeCaret();
    emit focused(controlId_);
}

void CInputChrWnd::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    caretBlink_.stop();
    caretVisible_ = false;
    // The input method commits or drops its composition as the focus leaves; none is
    // left open here.
    preedit_.clear();
    preeditStrip_ = {};
    preeditMarked_.clear();
    update();
}

// Enabled and disabled rows use different colours, so a change of state repaints the whole widget.
void CInputChrWnd::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

// The painter is scaled to LED units for the frame, marks, text area, row image and underline,
// then restored so that the caret is drawn in widget pixels. Later fills lie over earlier ones:
// the background, then the frame, the marks, the white text area, and last the image.
void CInputChrWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const LedTypeInfo &info = row_.typeInfo();
    const bool enabled = isEnabled();
    const QColor frame = enabled ? kFrame : palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor background = enabled ? kBackground : palette().color(QPalette::Button);
    const QColor textArea = enabled ? QColor(Qt::white) : palette().color(QPalette::Button);

    painter.fillRect(rect(), background);
    painter.save();
    painter.scale(info.scaleX, info.scaleY);
    // Integer division drops any pixels left over past the last whole unit; those get only the
    // background.
    const int unitsWide = width() / info.scaleX;
    const int unitsHigh = height() / info.scaleY;
    painter.fillRect(QRect(0, 0, unitsWide, 1), frame);
    painter.fillRect(QRect(0, unitsHigh - 1, unitsWide, 1), frame);
    painter.fillRect(QRect(0, 0, 1, unitsHigh), frame);
    painter.fillRect(QRect(unitsWide - 1, 0, 1, unitsHigh), frame);

    const int n = row_.n();
    // What an input method composes stands at the caret, what follows moved aside.
    const bool composing = !preedit_.isEmpty() && !preeditStrip_.isEmpty();
    // Row image columns at or after the insertion point are drawn moved right by the composition's
    // width. Example: insertAt 20 and composedWidth 12 put column 25 at 37 and leave column 15
    // where it is.
    const int composedWidth = composing ? preeditStrip_.leds.width() : 0;
    const int insertAt = composing ? caretImageColumn() : INT_MAX;
    const auto shown = [&](int column) { return column >= insertAt ? column + composedWidth : column; };
    // An empty row with no composition shows only the background and the frame.
    if (n > 0 || composing) {
        const RowModel::TextRect text = textRect();
        const int margin = row_.marginX();
        const int innerTop = 1, innerBottom = unitsHigh - 1;
        // This is the image column of the first visible character; every x below is drawn less
        // this value, so that character starts at text.left.
        const int origin = n > 0 ? row_.entry(row_.firstVisible()).x : 0;
        // Each mark is a strip margin units tall, just inside the top and the bottom frame lines,
        // cut off at the text area's right edge.
        const auto mark = [&](int left, int right, const QColor &colour) {
            right = std::min(right, text.right);
            if (right <= left)
                return;
            painter.fillRect(QRect(left, innerTop, right - left, margin), colour);
            painter.fillRect(QRect(left, innerBottom - margin, right - left, margin), colour);
        };
        if (enabled) {
            // Marks above and below the text tell the characters apart.
            int x = text.left;
            for (int i = row_.firstVisible(); i < n && x < text.right; ++i) {
                const RowEntry &e = row_.entry(i);
                x = text.left + shown(e.x) - origin;
                mark(x, x + e.width, (i % 2) == 0 ? kEvenMark : kOddMark);
                x += e.width;
            }
            // The empty mark starts after the last character drawn or after the used width,
            // whichever lies further right.
            x = std::max(x, text.left + shown(row_.usedWidth()) - origin);
            mark(x, text.right, kEmptyMark);
            // Strips that fill the space between the frame and the text area on the left and on
            // the right.
            painter.fillRect(QRect(innerTop, innerTop, text.left - 1, innerBottom - innerTop), kEmptyMark);
            painter.fillRect(QRect(text.right, innerTop, unitsWide - 1 - text.right, innerBottom - innerTop),
                             kEmptyMark);
        }
        painter.fillRect(QRect(text.left, text.top, text.width(), text.height()), textArea);

        // The row image: lit LEDs black, unlit white, selected characters inverted.
        const MonoImage composed = composing ? withPreedit(row_.rowImage(), row_.usedWidth(), insertAt,
                                                           preeditStrip_.leds)
                                             : MonoImage();
        const MonoImage &source = composing ? composed : row_.rowImage();
        // The image is as wide as the used and composed columns past origin, but no wider than the
        // text area and never negative.
        const int columns = std::max(0, std::min(text.width(), row_.usedWidth() + composedWidth - origin));
        const int rows = std::min(text.height(), row_.height());
        if (columns > 0 && rows > 0) {
            // Index 0 is white and 1 black, and fill(0) starts the image all white; Format_Mono
            // keeps the leftmost pixel in bit 7 of each byte, hence 0x80 >> (c & 7).
            QImage image(columns, rows, QImage::Format_Mono);
            image.setColor(0, qRgb(255, 255, 255));
            image.setColor(1, qRgb(0, 0, 0));
            image.fill(0);
            for (int y = 0; y < rows; ++y) {
                uchar *line = image.scanLine(y);
                for (int c = 0; c < columns; ++c) {
                    if (source.pixel(origin + c, y))
                        line[c >> 3] |= uchar(0x80 >> (c & 7));
                }
            }
            // Flips the pixels of image columns [from, to), clipped to the image, so a range
            // partly outside the view is drawn only where it shows.
            const auto invert = [&](int from, int to) {
                to = std::min(columns, to);
                for (int y = 0; y < rows; ++y) {
                    uchar *line = image.scanLine(y);
                    for (int c = std::max(0, from); c < to; ++c)
                        line[c >> 3] ^= uchar(0x80 >> (c & 7));
                }
            };
            if (row_.hasSelection()) {
                for (int i = row_.firstVisible(); i < n; ++i) {
                    if (row_.isSelected(i)) {
                        const RowEntry &e = row_.entry(i);
                        invert(shown(e.x) - origin, shown(e.x) - origin + e.width);
                    }
                }
            }
            // The clause the input method is choosing for, as it marks it.
            for (const Marked &marked : preeditMarked_) {
                const int first = std::clamp(marked.start, 0, int(preedit_.size()));
                const int last = std::clamp(marked.start + marked.length, 0, int(preedit_.size()));
                invert(insertAt - origin + preeditStrip_.columnOf[size_t(first)],
                       insertAt - origin + preeditStrip_.columnOf[size_t(last)]);
            }
            // The painter's scale turns each image pixel into a block of scaleX by scaleY widget
            // pixels.
            painter.drawImage(QRect(text.left, text.top, columns, rows), image);
        }
        // The composition is underlined, as a text field underlines it.
        if (composing) {
            // The underline spans the composition's columns, clipped to both sides of the text
            // area.
            const int left = std::max(text.left, text.left + insertAt - origin);
            const int right = std::min(text.right, text.left + insertAt - origin + composedWidth);
            if (right > left)
                painter.fillRect(QRect(left, innerBottom - margin, right - left, margin), kFrame);
        }
    }
    painter.restore();

    if (hasFocus() && caretVisible_) {
        // XOR with white flips the pixels under the caret, so it shows on black LEDs and on white
        // alike; a second paint of the same box removes it.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(caretRect(), Qt::white);
    }
}

// Keys become the control codes that typing expects: Return and Enter 13, Escape 27, Backspace 8,
// Tab 9. These are checked before Control, so Ctrl+Return still gives 13. Ctrl with A to Z gives 1
// to 26, for example Ctrl+C gives 3. Other keys give the first UTF-16 unit of their text, or 0
// when they have none.
uint16_t CInputChrWnd::charCode(const QKeyEvent &event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    if (event.modifiers() & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return uint16_t(key - Qt::Key_A + 1);
        if (key == Qt::Key_BracketLeft)
            return 27;
        if (key == Qt::Key_Backslash)
            return 28;
        if (key == Qt::Key_BracketRight)
            return 29;
    }
    const QString text = event.text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

// Input method events are handled here in full: first the replacement, then the commit, then the
// new composition and its attributes.
bool CInputChrWnd::event(QEvent *event)
{
    if (event->type() != QEvent::InputMethod)
        return QWidget::event(event);
    const auto *input = static_cast<QInputMethodEvent *>(event);
    event->accept();
    // What the commit replaces, counted in characters from the caret.
    if (input->replacementLength() > 0) {
        // Example: caret 5, replacementStart -2, length 2 gives from 3 and to 5; the caret stays
        // at 5 and 3 to 5 is selected. An empty commit deletes the selection here; otherwise
        // typing the commit replaces it.
        const int from = std::clamp(row_.caretIndex() + input->replacementStart(), 0, row_.n());
        const int to = std::clamp(from + input->replacementLength(), 0, row_.n());
        if (to > from) {
            row_.MoveCaret(to - row_.caretIndex(), false);
            row_.setSelection(from, to);
            if (input->commitString().isEmpty())
                row_.DeleteSelection();
        }
    }
    commitText(input->commitString());
    // The composition as the input method shows it now.
    preedit_ = input->preeditString();
    preeditStrip_ = preedit_.isEmpty() ? PreeditStrip{} : preeditStrip(row_, preedit_, font());
    preeditCursor_ = -1;
    preeditMarked_.clear();
    for (const QInputMethodEvent::Attribute &attribute : input->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            // A cursor attribute of length 0 hides the input method's cursor; -1 then makes
            // caretRect fall back to the row's own caret.
            preeditCursor_ = attribute.length > 0 ? std::clamp(attribute.start, 0, int(preedit_.size())) : -1;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            // A part drawn with a background of its own is the clause being chosen.
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.background().style() != Qt::NoBrush && attribute.length > 0)
                preeditMarked_.push_back({attribute.start, attribute.length});
        }
    }
    placeCaret();
    update();
    updateInputMethod();
    return true;
}

// Each code point is typed in turn. If typing neither added a character nor replaced a selection,
// a code that has a glyph means the row is full, so the rest of the text is dropped. A code
// without a glyph is skipped and the loop goes on.
void CInputChrWnd::commitText(const QString &text)
{
    for (const uint code : text.toUcs4()) {
        // The row holds characters of the basic plane only.
        if (code > 0xFFFF)
            continue;
        const int before = row_.n();
        const bool replacing = row_.hasSelection();
        row_.TypeChar(uint16_t(code));
        if (row_.n() > before || replacing)
            continue;
        ChrRecord record;
        if (row_.GlyphFor(uint16_t(code), record))
            break;  // the row is full: the rest is refused as typing refuses it
    }
}

// Each row entry becomes one QChar, and the row holds codes of the basic plane only, so positions
// in the surrounding text equal character indexes.
QVariant CInputChrWnd::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The row's characters as the input method's surrounding text, one unit each.
    const auto codes = [this](int from, int to) {
        QString text;
        for (int i = std::max(0, from); i < std::min(to, row_.n()); ++i)
            text += QChar(row_.entry(i).code);
        return text;
    };
    switch (query) {
    case Qt::ImEnabled: return true;
    // Input methods place their candidate window at the caret.
    case Qt::ImCursorRectangle: return caretRect();
    case Qt::ImFont: return font();
    case Qt::ImSurroundingText: return codes(0, row_.n());
    case Qt::ImCursorPosition: return row_.caretIndex();
    // Reporting the caret as the anchor tells the input method there is no selection.
    case Qt::ImAnchorPosition: return row_.hasSelection() ? row_.anchor() : row_.caretIndex();
    case Qt::ImCurrentSelection:
        return row_.hasSelection() ? codes(std::min(row_.anchor(), row_.selectionEnd()),
                                           std::max(row_.anchor(), row_.selectionEnd()))
                                   : QString();
    case Qt::ImMaximumTextLength: return kMaxRowChars;
    default: return QWidget::inputMethodQuery(query);
    }
}

// Up and Down move the caret like Left and Right. Home and End are sent as steps of -100 and 100.
// Backtab is ignored so that the parent can move the focus back.
void CInputChrWnd::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        row_.MoveCaretKey(-1, shift);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        row_.MoveCaretKey(1, shift);
        return;
    case Qt::Key_Home:
        row_.MoveCaretKey(-100, shift);
        return;
    case Qt::Key_End:
        row_.MoveCaretKey(100, shift);
        return;
    case Qt::Key_Delete:
        row_.DeleteKey();
        return;
    case Qt::Key_Backtab:
        event->ignore();
        return;
    default:
        break;
    }

    // Every other key stays here, so Enter and Escape never reach the dialog.
    event->accept();
    const uint16_t code = charCode(*event);
    // Keys without a character, and Tab, are accepted but type nothing.
    if (code == 0 || code == 9)
        return;
    // Control shortcuts by code: 3 is Ctrl+C, 22 Ctrl+V, 24 Ctrl+X, 25 Ctrl+Y, 26 Ctrl+Z.
    if (event->modifiers() & Qt::ControlModifier) {
        switch (code) {
        case 3:
            OnCommand(rowcmd::kCopy);
            return;
        case 22:
            OnCommand(rowcmd::kPasteGlyphs);
            return;
        case 24:
            OnCommand(rowcmd::kCut);
            return;
        case 25:
            OnCommand(rowcmd::kRedo);
            return;
        case 26:
            OnCommand(rowcmd::kUndo);
            return;
        default:
            break;
        }
    }
    if (code == 8)
        row_.Backspace();
    else
        row_.TypeChar(code);
}

// MoveCaret takes a step relative to the caret, so the target from hitTest is turned into a step.
// Example: clicking character 7 with caretOffset 3 moves the caret by 4. Shift-click selects from
// where the caret was to the click.
void CInputChrWnd::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const int x = int(event->position().x());
    if (event->modifiers() & Qt::ShiftModifier) {
        const int before = row_.caretIndex();
        row_.MoveCaret(hitTest(x) - row_.caretOffset(), false);
        row_.setSelection(before, row_.caretIndex());
        update();
        return;
    }
    row_.MoveCaret(hitTest(x) - row_.caretOffset(), true);
    // A drag starts once the mouse has moved far enough; until then a click only
    // removes the selection. While the button is held the window has the mouse.
    dragPending_ = true;
    pressCaret_ = row_.caretIndex();
    pressPos_ = event->position().toPoint();
    // An anchor of -1 means no selection.
    if (row_.anchor() != -1) {
        row_.clearSelection();
        update();
    }
}

// Once the mouse is startDragDistance (Manhattan) away from the press, an empty selection is
// anchored at the press caret. Each later move extends it to the character under the mouse, and
// the row repaints only when the selection's end changes.
void CInputChrWnd::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (dragPending_ &&
        (event->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        dragPending_ = false;
        row_.setSelection(pressCaret_, pressCaret_);
    }
    if (row_.anchor() == -1)
        return;
    const int before = row_.selectionEnd();
    row_.MoveCaret(hitTest(int(event->position().x())) - row_.caretOffset(), false);
    row_.setSelection(row_.anchor(), row_.caretIndex());
    if (row_.selectionEnd() != before)
        update();
}

void CInputChrWnd::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragPending_ = false;
    QWidget::mouseReleaseEvent(event);
}

// A double click on a row with any characters selects them all.
void CInputChrWnd::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && row_.n() > 0)
        row_.SelectAll();
}

} // namespace tessivo
