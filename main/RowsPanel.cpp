// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/RowsPanel.h"

#include "document/MessageDocument.h"
#include "main/DialogTexts.h"
#include "main/TessivoDlg.h"
#include "rows/InputChrWnd.h"
#include "settings/LanguageTable.h"
#include "ui/MessageBox.h"
#include "ui/Outline.h"
#include "ui/Pictures.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace tessivo {

namespace {

// Widths in dialog units; du_.x turns them into pixels, so the number and editor columns follow
// the dialog's units.
constexpr int kNumberWidthUnits = 10, kEditorWidthUnits = 18;
/// Room an item of a drop-down list needs beside its text (its padding on both sides).
constexpr int kListTextMargin = 16;

/// Screen readers name a row's controls after the row.
QString rowName(int k)
{
    // Rows are counted from one for people: index 0 is "Row 1".
    return QStringLiteral("Row %1").arg(k + 1);
}

/// An effect list whose drop-down shows every text whole. The drop-down is sized when
/// it opens: making it for each of the 36 lists at start-up would cost more than the
/// rest of the window.
class CEffectList : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        const QFontMetrics metrics(view()->font());
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
        // Example: item texts 120 and 90 pixels wide with a 1-pixel frame give a minimum of 120 +
        // 2 + 16 = 138 pixels; the closed list keeps its own width.
        view()->setMinimumWidth(widest + 2 * view()->frameWidth() + kListTextMargin);
        QComboBox::showPopup();
    }
};

// Refills a list with new texts and keeps the chosen index, bounded by the new count.
void fillList(QComboBox *list, const char16_t (*texts)[80], int count)
{
    // A list with no selection (-1) comes back at index 0.
    const int selected = std::max(0, list->currentIndex());
    list->setUpdatesEnabled(false);
    // Signals are blocked, so clearing and refilling never reach takeEffects and never write
    // effects into the document.
    const QSignalBlocker blocker(list);
    list->clear();
    for (int i = 0; i < count; ++i)
        list->addItem(fieldText(texts[i]));
    // Example: index 7 in a list refilled with 5 texts becomes 4.
    list->setCurrentIndex(std::min(selected, count - 1));
    list->setUpdatesEnabled(true);
}

} // namespace

// The page owns the panel through QObject; create must run before the other methods, since they
// use the row controls it makes.
CRowsPanel::CRowsPanel(MessageDocument &document, const LanguageTable &languages, const DialogUnits &du, QWidget *page)
    : QObject(page), document_(document), languages_(languages), du_(du), page_(page)
{
}

void CRowsPanel::create(QWidget *frame, const std::array<QLabel *, 4> &headers)
{
    frame_ = frame;
    headers_ = headers;
    // Each control's object name is "id" followed by its template number, and its place is given
    // in dialog units.
    const auto place = [this](QWidget *w, int id, int x, int y, int width, int height) {
        w->setObjectName(QStringLiteral("id%1").arg(id));
        w->setGeometry(du_.rect(x, y, width, height));
    };
    const QIcon txt = editorIcon();
    const QSize txtSize(du_.x(kEditorWidthUnits) - 6, 12);  // logical pixels at any scale
    for (int k = 0; k < kMessageRows; ++k) {
        RowControls &row = rows_[size_t(k)];
        row.number = new QLabel(page_);
        // All twelve rows start at the same template place; layout moves them later.
        place(row.number, dlg::kRowNumber + k, 9, 60, kNumberWidthUnits, 12);
        row.number->setText(QString::number(k + 1));
        row.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.number->setAccessibleName(rowName(k));

        row.input = new CInputChrWnd(dlg::kRowInput + k, document_.row(k), languages_, page_);
        // The input is placed in pixels; its height of 26 is what layoutInput hands to the row
        // layout, while layout takes its width from the row's LED type.
        row.input->setGeometry(du_.x(20), du_.y(60), 156, 26);
        row.input->setAccessibleName(rowName(k));
        connect(row.input, &CInputChrWnd::focused, this, &CRowsPanel::currentRowChanged);
        // A context request and a dropped picture both end in pictureAsked; the request carries an
        // empty path.
        connect(row.input, &CInputChrWnd::insertPictureAsked, this, [this, k] { emit pictureAsked(k, QString()); });
        connect(row.input, &CInputChrWnd::pictureDropped, this,
                [this, k](int, const QString &path) { emit pictureAsked(k, path); });

        row.editor = new QPushButton(page_);
        place(row.editor, dlg::kEditorButton + k, 108, 60, kEditorWidthUnits, 12);
        row.editor->setIcon(txt);
        row.editor->setIconSize(txtSize);
        row.editor->setAutoDefault(false);
        connect(row.editor, &QPushButton::clicked, this, [this, k] { emit editorAsked(k); });

        // The three lists of a row are made alike; any change of index writes all three effects of
        // the row back to the document.
        const auto list = [&](int id, const QString &what) {
            auto *box = new CEffectList(page_);
            place(box, id, 150, 60, 60, 89);
            box->setAccessibleName(rowName(k) + what);
            connect(box, &QComboBox::currentIndexChanged, this, [this, k] { takeEffects(k); });
            return box;
        };
        row.opening = list(dlg::kOpeningList + k, QStringLiteral(" opening effect"));
        row.middle = list(dlg::kMiddleList + k, QStringLiteral(" middle effect"));
        row.closing = list(dlg::kClosingList + k, QStringLiteral(" closing effect"));
    }
    // One scroll bar serves all rows; its value is the first row shown, not a pixel offset.
    scrollBar_ = new QScrollBar(Qt::Vertical, page_);
    place(scrollBar_, dlg::kScrollBar, 290, 61, 11, 96);
    scrollBar_->setAccessibleName(QStringLiteral("Rows"));
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &CRowsPanel::scroll);

    // Changes made to the document elsewhere come back through these signals to the controls.
    connect(&document_, &MessageDocument::enabledRowsChanged, this, &CRowsPanel::showEnabledRows);
    connect(&document_, &MessageDocument::effectsChanged, this, &CRowsPanel::showEffects);
}

QComboBox *CRowsPanel::firstList(int kind) const
{
    const RowControls &row = rows_[0];
    // Kind 0 is the opening list, 1 the middle list, and any other value the closing list.
    return kind == 0 ? row.opening : kind == 1 ? row.middle : row.closing;
}

std::vector<QWidget *> CRowsPanel::tabStops() const
{
    std::vector<QWidget *> order;
    // Tab goes through each row as input, editor, opening, middle, closing, row after row; the
    // number label takes no stop.
    for (const RowControls &row : rows_)
        order.insert(order.end(), {row.input, row.editor, row.opening, row.middle, row.closing});
    return order;
}

QIcon CRowsPanel::editorIcon() const
{
    const QPixmap txt = pictures::picture(pictures::kTxt, QSize(du_.x(kEditorWidthUnits) - 6, 12));
    QIcon icon(txt);
    // A dark palette's disabled buttons show the picture in its disabled text's colour;
    // Qt's own greying would leave it dark on dark.
    const QPalette palette = page_->palette();
    if (isDarkPalette(palette))
        icon.addPixmap(pictures::tinted(txt, palette.color(QPalette::Disabled, QPalette::ButtonText)), QIcon::Disabled);
    return icon;
}

void CRowsPanel::renewEditorIcons()
{
    // Before create the editors do not exist, so a renewal at that time does nothing.
    if (!rows_[0].editor)
        return;
    const QIcon txt = editorIcon();
    for (const RowControls &row : rows_)
        row.editor->setIcon(txt);
}

QRect CRowsPanel::frame() const
{
    // The frame's one-pixel border comes off, then four pixels at top and bottom, as rowsPerPage
    // expects.
    QRect f = frame_->geometry().adjusted(1, 1, -1, -1);
    return f.adjusted(0, 4, 0, -4);
}

void CRowsPanel::setupFrame()
{
    const QRect inner = frame_->geometry().adjusted(1, 1, -1, -1);
    // The scroll bar fills the inner right edge of the frame from top to bottom.
    scrollBar_->setGeometry(inner.right() + 1 - scrollBar_->width(), inner.top(), scrollBar_->width(),
                            inner.height());
    // A row is as high as an effect list wants to be, so a larger font gives taller rows and fewer
    // of them per page.
    rowHeight_ = rows_[0].opening->sizeHint().height();
    rowsPerPage_ = tessivo::rowsPerPage(frame().height(), rowHeight_);
    // A taller frame shows more rows; the first row shown stays where it can.
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, kMessageRows - rowsPerPage_));
    // Example: a frame that fits 5 rows gives a range of 0 to 7 and a page step of 5; one that
    // fits all 12 gives a range of 0.
    scrollBar_->setRange(0, std::max(0, kMessageRows - rowsPerPage_));
    // The step stays at least 1 even when no row fits.
    scrollBar_->setPageStep(std::max(1, rowsPerPage_));
    scrollBar_->setSingleStep(1);
    scrollBar_->setValue(firstRow_);
}

RowLayoutInput CRowsPanel::layoutInput() const
{
    RowLayoutInput in;
    in.frame = frame();
    in.rowHeight = rowHeight_;
    in.scrollBarLeft = scrollBar_->x();
    in.useMiddle = document_.useMiddle();
    in.numberWidth = rows_[0].number->width();
    in.editorWidth = rows_[0].editor->width();
    in.firstRow = firstRow_;
    in.rowsPerPage = rowsPerPage_;
    for (int k = 0; k < kMessageRows; ++k) {
        // Each row's input width comes from its own LED type, so rows of different types get
        // different widths.
        in.inputWidth[size_t(k)] = rowInputWidth(document_.row(k).typeInfo());
        in.inputHeight[size_t(k)] = rows_[size_t(k)].input->height();
    }
    return in;
}

void CRowsPanel::layout()
{
    // Nothing is placed until setupFrame has found room for at least one row.
    if (rowsPerPage_ <= 0)
        return;
    const bool useMiddle = document_.useMiddle();
    const RowLayoutResult out = tessivo::LayoutRows(layoutInput());
    for (int k = 0; k < kMessageRows; ++k) {
        RowControls &row = rows_[size_t(k)];
        const RowPlacement &place = out.rows[size_t(k)];
        QWidget *all[] = {row.number, row.input, row.editor, row.opening, row.middle, row.closing};
        // A row out of view hides all six of its controls at once.
        if (!place.visible) {
            for (QWidget *w : all)
                w->hide();
            continue;
        }
        row.number->setGeometry(place.number);
        row.input->setGeometry(place.input);
        row.input->syncLayout();
        row.editor->setGeometry(place.editor);
        row.opening->setGeometry(place.opening);
        row.closing->setGeometry(place.closing);
        // The middle list is moved only when middle effects are used; otherwise it stays hidden at
        // its old place.
        if (useMiddle)
            row.middle->setGeometry(place.middle);
        for (QWidget *w : all)
            w->setVisible(w != row.middle || useMiddle);
    }
    // The headers stay where they are when no row was placed.
    if (!out.placed)
        return;
    const auto header = [](QLabel *label, int left, int right) {
        // A header is reset only when its left edge or its end (the pixel past its right edge)
        // differs from the wanted span.
        if (label->x() != left || label->geometry().right() + 1 != right)
            label->setGeometry(left, label->y(), right - left, label->height());
    };
    header(headers_[0], out.textLeft, out.textRight);
    header(headers_[1], out.textRight, out.openingRight);
    if (useMiddle)
        header(headers_[2], out.openingRight, out.middleRight);
    // Without the middle column, the closing header starts where the opening one ends.
    header(headers_[3], useMiddle ? out.middleRight : out.openingRight, out.closingRight);
    headers_[2]->setVisible(useMiddle);
}

void CRowsPanel::scroll(int action)
{
    using rowlayout::Scroll;
    Scroll what = Scroll::Other;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: what = Scroll::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: what = Scroll::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: what = Scroll::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: what = Scroll::PageDown; break;
    case QAbstractSlider::SliderMove: what = Scroll::ThumbTrack; break;
    default: break;
    }
    // For ThumbTrack the slider position is the thumb; the answer is written back so the thumb
    // shows the row actually chosen.
    const int first = scrolledFirstRow(what, firstRow_, rowsPerPage_, scrollBar_->sliderPosition());
    scrollBar_->setSliderPosition(first);
    // An unchanged first row skips the layout.
    if (first == firstRow_)
        return;
    firstRow_ = first;
    layout();
}

void CRowsPanel::showDocument()
{
    showEnabledRows();
    for (int k = 0; k < kMessageRows; ++k)
        showEffects(k);
}

void CRowsPanel::showEnabledRows()
{
    for (int k = 0; k < kMessageRows; ++k) {
        // A row's six controls, always switched together.
        const int ids[6] = {dlg::kRowNumber + k,   dlg::kRowInput + k,    dlg::kEditorButton + k,
                            dlg::kOpeningList + k, dlg::kClosingList + k, dlg::kMiddleList + k};
        // A disabled row keeps its controls in view, only greyed.
        EnableControls(page_, ids, document_.isRowEnabled(k));
    }
}

void CRowsPanel::showEffects(int k)
{
    const RowEffects effects = document_.effects(k);
    RowControls &row = rows_[size_t(k)];
    const std::pair<QComboBox *, int> lists[] = {
        {row.opening, effects.opening}, {row.middle, effects.middle}, {row.closing, effects.closing}};
    for (const auto &[list, index] : lists) {
        // Blocking keeps showing the document's effects from calling takeEffects and writing them
        // back.
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(index);
    }
}

void CRowsPanel::takeEffects(int k)
{
    const RowControls &row = rows_[size_t(k)];
    // A list with no selection (-1) is stored as effect 0.
    document_.setEffects(k, {std::max(0, row.opening->currentIndex()), std::max(0, row.middle->currentIndex()),
                             std::max(0, row.closing->currentIndex())});
}

void CRowsPanel::applyLanguage(const LanguageRecord &language, bool full)
{
    // A full change also renames the editors and refills the middle and closing lists; otherwise
    // only the opening lists are refilled.
    if (full) {
        // Twelve buttons that all read "TXT" are told apart by their rows.
        for (int k = 0; k < kMessageRows; ++k) {
            QPushButton *editor = rows_[size_t(k)].editor;
            editor->setAccessibleName(ownText(language, "Edit row %1", u"编辑第 %1 行").arg(k + 1));
            editor->setAccessibleDescription(
                ownText(language, "Glyph editor for row %1", u"第 %1 行的字模编辑器").arg(k + 1));
            editor->setToolTip(editor->accessibleDescription());
        }
    }
    for (RowControls &row : rows_) {
        fillList(row.opening, language.B, effect::kOpenings);
        if (full) {
            // When middle effects are off, the middle lists are hidden but still refilled, so they
            // hold the language's texts when shown again.
            if (!document_.useMiddle())
                row.middle->hide();
            fillList(row.middle, language.D, effect::kMiddles);
            fillList(row.closing, language.E, effect::kClosings);
        }
    }
}

} // namespace tessivo
