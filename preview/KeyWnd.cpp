// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "preview/KeyWnd.h"

#include "document/MessageDocument.h"
#include "glyphs/SysFontGlyph.h"
#include "rows/Columns.h"
#include "rows/OwnAccessible.h"
#include "ui/Pictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace tessivo {

namespace {

// Lit dots of a normal key are drawn in this colour, those of the lit (hot) key in kHotInk.
constexpr QRgb kInk = qRgb(0, 0, 0);
constexpr QRgb kHotInk = qRgb(250, 50, 250);
const QColor kBackground(255, 255, 255);

/// A record's LEDs as a picture: lit pixels in the ink, unlit ones see-through; the
/// 7-LED type's glyphs twice as large.
QImage glyphPicture(const ChrRecord &record, QRgb ink, int scale)
{
    // The record's sizes are clamped to what its column bytes and the glyph height limit allow.
    // The dot image is at least 1×1, so a record of zero width or height still draws into a valid
    // image.
    const int width = std::clamp(int(record.width), 0, kColumnBytes);
    const int height = std::clamp(int(record.height), 0, glyphlimit::kMaxHeight);
    MonoImage dots(std::max(width, 1), std::max(height, 1));
    DrawColumns(dots, 0, 0, width, height, width, height, record.columns);
    QImage picture(width * scale, height * scale, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Each lit dot becomes a scale×scale block, e.g. at scale 2 a 5×7 glyph gives a 10×14 picture.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dots.pixel(x, y))
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        picture.setPixel(x * scale + dx, y * scale + dy, ink);
    return picture;
}

/// One key as a screen reader sees it: a button named after its glyph, which can take
/// the focus and be pressed.
class KeyAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // One key, named by its index into the keyboard; the widget is held through a QPointer, so the
    // interface turns invalid when the widget is deleted.
    KeyAccessible(CKeyWnd *keys, int k) : keys_(keys), k_(k) {}
    // Invalid also once the keys are filled anew with fewer of them than this index.
    bool isValid() const override { return keys_ && k_ < keys_->keyboard().keyCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return keys_ ? keys_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return keys_ ? QAccessible::queryAccessibleInterface(keys_) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? keys_->keyName(k_) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return isValid() ? keys_->keyScreenRect(k_) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    // A key is always focusable. It is invisible and off-screen while it is scrolled out of view,
    // and focused only when the widget has the focus and this is its focus key.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        if (!isValid())
            return state;
        state.invisible = keys_->keyScreenRect(k_).isEmpty();
        state.offscreen = state.invisible;
        state.focused = keys_->hasFocus() && keys_->keyboard().focusKey() == k_;
        return state;
    }
    // Only the action interface is offered, through which a screen reader presses or focuses the
    // key.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    // Does nothing for an invalid key; unknown action names are ignored.
    void doAction(const QString &name) override
    {
        if (!isValid())
            return;
        if (name == pressAction())
            keys_->pressKey(k_);
        else if (name == setFocusAction())
            keys_->focusKey(k_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<CKeyWnd> keys_;
    int k_;
};

/// The keyboard: a grid of keys (its children), then its scroll bar.
class KeyboardAccessible : public QAccessibleWidget {
public:
    explicit KeyboardAccessible(CKeyWnd *keys) : QAccessibleWidget(keys, QAccessible::Grouping) {}
    ~KeyboardAccessible() override { clearKeys(); }
    // The key children come first, then the widget's own children (the scroll bar). E.g. with 96
    // keys, index 96 is the widget's child 0.
    int childCount() const override { return keyCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index >= keyCount())
            return QAccessibleWidget::child(index - keyCount());
        // One interface a key, made when first asked for and kept until the keys change.
        if (ids_.size() != size_t(keyCount()))
            clearKeys(), ids_.assign(size_t(keyCount()), 0);
        QAccessible::Id &id = ids_[size_t(index)];
        // Registering hands the interface to Qt's registry; clearKeys deletes it through its id.
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new KeyAccessible(keys(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only keys whose interfaces have been made can match; any other child is searched among
        // the widget's children and shifted past the keys.
        for (size_t k = 0; k < ids_.size(); ++k)
            if (ids_[k] != 0 && QAccessible::accessibleInterface(ids_[k]) == child)
                return int(k);
        const int other = QAccessibleWidget::indexOfChild(child);
        return other < 0 ? -1 : other + keyCount();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The global point is taken to widget and then to contents coordinates, which HitTest
        // works in; -1 there means no key, so the widget's children are asked.
        const int k = keys()->keyboard().HitTest(keys()->mapFromGlobal(QPoint(x, y)) - keys()->contentsRect().topLeft());
        return k >= 0 ? child(k) : QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface *focusChild() const override
    {
        const int k = keys()->keyboard().focusKey();
        return keys()->hasFocus() && k >= 0 && k < keyCount() ? child(k) : nullptr;
    }
    /// The keys were filled anew: the interfaces of the old ones go.
    void clearKeys() const
    {
        for (const QAccessible::Id id : ids_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

private:
    CKeyWnd *keys() const { return static_cast<CKeyWnd *>(widget()); }
    int keyCount() const { return keys()->keyboard().keyCount(); }
    mutable std::vector<QAccessible::Id> ids_;
};

// Serves only CKeyWnd objects; any other object is left to other factories.
QAccessibleInterface *keyboardAccessibleFactory(const QString &, QObject *object)
{
    if (auto *keys = qobject_cast<CKeyWnd *>(object))
        return new KeyboardAccessible(keys);
    return nullptr;
}

} // namespace

CKeyWnd::CKeyWnd(const MessageDocument &document, QWidget *parent)
    : QFrame(parent), document_(document), scrollBar_(new QScrollBar(Qt::Vertical, this))
{
    // The factory is installed before the widget is set up, so its accessible interface can be the
    // keyboard grid.
    installAccessibility();
    setObjectName(QStringLiteral("id%1").arg(kControlId));
    setAccessibleName(QStringLiteral("Character keyboard"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab reaches the keys; the arrows move among them, Enter or Space picks one.
    setFocusPolicy(Qt::StrongFocus);
    scrollBar_->setObjectName(QStringLiteral("id%1").arg(kScrollBarId));
    scrollBar_->setAccessibleName(QStringLiteral("Keys"));
    // The keys take the focus; the bar is for the mouse (the arrows and Page keys scroll).
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &CKeyWnd::onScroll);

    // A change of LED type or glyph source refills the keys, always up to code 255.
    connect(&document_, &MessageDocument::ledTypeChanged, this,
            [this](int type) { FillKeys(255, type); });
    connect(&document_, &MessageDocument::glyphSourceChanged, this,
            [this] { FillKeys(255, document_.ledType()); });
    // The first filling, once the signals are connected.
    FillKeys(255, document_.ledType());
}

void CKeyWnd::installAccessibility()
{
    installAccessibleFactory(&keyboardAccessibleFactory);
}

void CKeyWnd::FillKeys(int maxCode, int ledType)
{
    const GlyphSource source = document_.glyphSource();
    // The same keys again (a new LED type that is the old one) need no new lookups.
    if (filled_ && filledSource_ == source && filledType_ == ledType && filledMaxCode_ == maxCode)
        return;
    filled_ = true;
    filledSource_ = source;
    filledType_ = ledType;
    filledMaxCode_ = maxCode;
    const LedTypeInfo type = document_.ledTypes()[ledType];
    // Glyphs are looked up through the source and the LED type's info; the second lambda tells
    // whether the face has its own glyph for a code.
    const KeyLookup lookup = keyLookupFor(
        [&](uint16_t code, ChrRecord &record) { return GetGlyph(source, code, type, record); }, !source.userFont,
        [&](uint16_t code) { return faceHasOwnGlyph(source.face, ledType, code); });
    keyboard_.Fill(tessivo::FillKeys(maxCode, lookup), ledType);
    // Key indices now mean other keys, so the screen reader's key interfaces are dropped.
    if (KeyboardAccessible *grid = ownAccessible<KeyboardAccessible>(this))
        grid->clearKeys();
    renderGlyphs();
    // As a new size does: the grid, the lines that fit, the scroll bar, the first line.
    keyboard_.Resize(contentsRect().width(), contentsRect().height());
    // The scroll bar follows the range and top line the keyboard just worked out.
    syncScrollBar();
    update();
}

// glyphs_ holds one list per look (normal and hot); each gets one null picture per key, which
// glyphOf fills when needed.
void CKeyWnd::renderGlyphs()
{
    // Each key's pictures are drawn when the key is first painted.
    for (auto &pictures : glyphs_)
        pictures.assign(size_t(keyboard_.keyCount()), QImage());
}

// Look 0 is the normal face, any other the hot one; each is drawn once at the key size and kept.
const QPixmap &CKeyWnd::faceOf(int look)
{
    if (faces_[look].isNull())
        faces_[look] = pictures::picture(look == 0 ? pictures::kKeyNormal : pictures::kKeyHot,
                                         QSize(keys::kSize, keys::kSize));
    return faces_[look];
}

// Made on first use and kept until the keys are filled anew. Look 1 draws in the hot ink, and
// glyphs of the 7-LED type are doubled.
const QImage &CKeyWnd::glyphOf(int k, int look)
{
    QImage &picture = glyphs_[look][size_t(k)];
    if (picture.isNull()) {
        const int scale = keyboard_.ledType() == ledtype::k7 ? 2 : 1;
        picture = glyphPicture(keyboard_.keys()[size_t(k)], look == 0 ? kInk : kHotInk, scale);
    }
    return picture;
}

void CKeyWnd::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const QRect client = contentsRect();
    // The bar takes the right strip of the contents over their whole height. The keyboard is still
    // told the full contents width.
    scrollBar_->setGeometry(client.right() + 1 - keys::kScrollBarWidth, client.top(), keys::kScrollBarWidth,
                            client.height());
    keyboard_.Resize(client.width(), client.height());
    syncScrollBar();
}

void CKeyWnd::syncScrollBar()
{
    // Blocked so that setting range and value sends no signals back while the bar is brought in
    // line.
    const QSignalBlocker blocker(scrollBar_);
    // The thumb at the bottom shows the last line at the bottom, as the wheel and the
    // arrows do.
    scrollBar_->setRange(0, keyboard_.lastTopLine());
    // A page is the lines that fit, but at least 1, so page clicks always move.
    scrollBar_->setPageStep(std::max(1, keyboard_.visibleLines()));
    scrollBar_->setSingleStep(1);
    scrollBar_->setValue(keyboard_.topLine());
    scrollBar_->setEnabled(keyboard_.scrollBarEnabled());
}

void CKeyWnd::onScroll(int action)
{
    // Bar actions with no keyboard counterpart (such as jumps to the ends) go as Other, with the
    // slider position.
    keys::Scroll what = keys::Scroll::Other;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: what = keys::Scroll::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: what = keys::Scroll::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: what = keys::Scroll::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: what = keys::Scroll::PageDown; break;
    case QAbstractSlider::SliderMove: what = keys::Scroll::ThumbTrack; break;
    default: break;
    }
    const bool moved = keyboard_.Scroll(what, scrollBar_->sliderPosition());
    // The keyboard decides the top line, so the slider is set back to it, e.g. when the keyboard
    // keeps it within range.
    scrollBar_->setSliderPosition(keyboard_.topLine());
    if (moved)
        update();
}

// Event positions are in widget coordinates; the keyboard works in contents coordinates, inside
// the frame.
QPoint CKeyWnd::clientPoint(const QPointF &position) const
{
    return position.toPoint() - contentsRect().topLeft();
}

QPoint CKeyWnd::keyCentre(int k) const
{
    const QRect cell = keyboard_.cellRect(k);
    // (-1, -1) when the key is not in view; otherwise the centre in widget coordinates.
    return cell.isEmpty() ? QPoint(-1, -1) : cell.center() + contentsRect().topLeft();
}

// Repaints just the cells of the listed keys that are in view; the keyboard's calls answer the
// keys whose look changed.
void CKeyWnd::redraw(const std::vector<int> &keys)
{
    for (int k : keys) {
        const QRect cell = keyboard_.cellRect(k);
        if (!cell.isEmpty())
            update(cell.translated(contentsRect().topLeft()));
    }
}

void CKeyWnd::mouseMoveEvent(QMouseEvent *event)
{
    redraw(keyboard_.MouseMove(clientPoint(event->position())));
}

void CKeyWnd::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        redraw(keyboard_.MousePress(clientPoint(event->position())));
}

void CKeyWnd::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    std::vector<int> changed;
    // The keys that changed look are repainted before the pick is emitted. A release off any key
    // answers a negative index, which pick ignores.
    const int picked = keyboard_.MouseRelease(clientPoint(event->position()), changed);
    redraw(changed);
    pick(picked);
}

void CKeyWnd::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    redraw(keyboard_.MouseLeave());
}

// Symbols and control codes are read as "Symbol" and their code, e.g. "Symbol 7"; a space as
// "Space"; any other key as its character, e.g. code 65 as "A". An index out of range gives an
// empty name.
QString CKeyWnd::keyName(int k) const
{
    if (k < 0 || k >= keyboard_.keyCount())
        return {};
    const ChrRecord &key = keyboard_.keys()[size_t(k)];
    if (key.kind == glyphkind::kSymbol || key.code < 32)
        return QStringLiteral("Symbol %1").arg(key.code);
    if (key.code == ' ')
        return QStringLiteral("Space");
    return QString(QChar(key.code));
}

// Screen coordinates, for screen readers; empty while the key is out of view.
QRect CKeyWnd::keyScreenRect(int k) const
{
    const QRect cell = keyboard_.cellRect(k);
    if (cell.isEmpty())
        return {};
    return QRect(mapToGlobal(cell.topLeft() + contentsRect().topLeft()), cell.size());
}

void CKeyWnd::pick(int k)
{
    // Indices out of range, such as -1 for no key, emit nothing.
    if (k >= 0 && k < keyboard_.keyCount())
        emit keyPicked(keyboard_.keys()[size_t(k)]);
}

void CKeyWnd::pressKey(int k)
{
    pick(k);
}

void CKeyWnd::showFocusMove(int topBefore, const std::vector<int> &changed)
{
    redraw(changed);
    // When moving the focus scrolled the keyboard, every line moved, so the bar is synced and the
    // whole widget repainted.
    if (keyboard_.topLine() != topBefore) {
        syncScrollBar();
        update();
    }
}

// Reached through a screen reader's set-focus action. The focus is announced here only when the
// widget already has it; otherwise focusInEvent does it after focusing.
void CKeyWnd::focusKey(int k)
{
    const int top = keyboard_.topLine();
    showFocusMove(top, keyboard_.SetFocusKey(k));
    if (hasFocus())
        announceFocus();
    else
        setFocus(Qt::OtherFocusReason);  // focusInEvent announces it
}

void CKeyWnd::announceFocus()
{
    const int k = keyboard_.focusKey();
    // Nothing is sent unless accessibility is active, a key has the focus and the widget holds it.
    if (!QAccessible::isActive() || k < 0 || !hasFocus())
        return;
    if (KeyboardAccessible *grid = ownAccessible<KeyboardAccessible>(this))
        if (QAccessibleInterface *key = grid->child(k)) {
            QAccessibleEvent focus(key, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
}

void CKeyWnd::keyPressEvent(QKeyEvent *event)
{
    int dx = 0, dy = 0;
    // The arrows move the focus one key across or one line up or down; keys that are not handled
    // here go to the base class, so Tab and others keep working.
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With no focus key the index is negative and pick does nothing.
        pick(keyboard_.focusKey());
        return;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    const int top = keyboard_.topLine();
    showFocusMove(top, keyboard_.MoveFocus(dx, dy));
    announceFocus();
}

void CKeyWnd::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    // With no focus key yet, a zero move lets the keyboard choose one; otherwise the focus key is
    // redrawn so its frame shows.
    if (keyboard_.focusKey() < 0)
        redraw(keyboard_.MoveFocus(0, 0));
    else
        redraw({keyboard_.focusKey()});
    // Qt announces the keyboard itself once this returns; the key follows it, so that
    // a screen reader ends on the key.
    QMetaObject::invokeMethod(this, &CKeyWnd::announceFocus, Qt::QueuedConnection);
}

void CKeyWnd::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    // The focus frame is drawn only while the widget has the focus, so the key is redrawn without
    // it.
    redraw({keyboard_.focusKey()});
}

void CKeyWnd::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect client = contentsRect();
    // The strip under the scroll bar is left to the bar.
    painter.fillRect(client.adjusted(0, 0, -keys::kScrollBarWidth, 0), kBackground);
    painter.translate(client.topLeft());
    const int count = keyboard_.keyCount();
    // Only the lines in view are drawn, and never past the last line.
    const int lastLine = std::min(keyboard_.topLine() + keyboard_.visibleLines(), keyboard_.lineCount());
    for (int line = keyboard_.topLine(); line < lastLine; ++line) {
        for (int column = 0; column < keys::kPerLine; ++column) {
            // Keys fill the lines row by row, kPerLine a line; the last line may be short.
            const int k = line * keys::kPerLine + column;
            if (k >= count)
                break;
            const QRect cell = keyboard_.cellRect(k);
            const int look = k == keyboard_.litKey() ? 1 : 0;
            painter.drawPixmap(cell.topLeft(), faceOf(look));
            const QImage &glyph = glyphOf(k, look);
            // The glyph is centred on its face, e.g. a 10-pixel glyph on a 24-pixel key would
            // start 7 pixels in.
            painter.drawImage(cell.topLeft() + QPoint((keys::kSize - glyph.width()) / 2,
                                                      (keys::kSize - glyph.height()) / 2),
                              glyph);
            if (k == keyboard_.focusKey() && hasFocus()) {
                // The keyboard's focus: a dotted frame just inside the key's face.
                painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
                painter.setBrush(Qt::NoBrush);
                // Two pixels inside on each side; the far edges are taken in one more because a
                // drawn rectangle reaches one pixel past its right and bottom.
                painter.drawRect(cell.adjusted(2, 2, -3, -3));
            }
        }
    }
}

} // namespace tessivo
