// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/MainPage.h"

#include "document/MessageDocument.h"
#include "glyphs/FontComboBox.h"
#include "main/DialogTexts.h"
#include "main/RowsPanel.h"
#include "main/TessivoDlg.h"
#include "preview/DemoWnd.h"
#include "preview/KeyWnd.h"
#include "rows/InputChrWnd.h"
#include "settings/Settings.h"
#include "ui/Accessibility.h"
#include "ui/Outline.h"
#include "ui/PictureLabel.h"
#include "ui/Pictures.h"
#include "ui/ShadeButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>

namespace tessivo {

namespace {

// The page template's size in dialog units. Its pixel size is baseSize_, the size every later
// layout grows from.
constexpr int kTemplateWidth = 467, kTemplateHeight = 353;

} // namespace

CMainPage::CMainPage(MessageDocument &document, Settings &settings, const DialogUnits &du, QWidget *parent)
    : QWidget(parent), du_(du), baseSize_(du.x(kTemplateWidth), du.y(kTemplateHeight))
{
    setObjectName(QStringLiteral("page"));
    setAccessibleName(QStringLiteral("Controls"));
    // The page is never smaller than the template, so layout only has to handle extra space.
    setMinimumSize(baseSize_);
    resize(baseSize_);
    // arrangeToolBar finds the frames by name, so the controls must exist first; the rows' frame
    // is set up last, once the frames are placed.
    createControls(document, settings);
    arrangeToolBar();
    rows_->setupFrame();
}

QWidget *CMainPage::control(int id) const
{
    // This finds a widget named "id<N>" among the page's direct children and returns null when
    // there is none. Widgets nested in a frame are not found.
    return findChild<QWidget *>(QStringLiteral("id%1").arg(id), Qt::FindDirectChildrenOnly);
}

void CMainPage::createControls(MessageDocument &document, Settings &settings)
{
    const auto place = [this](QWidget *w, int id, int x, int y, int width, int height) {
        // Each control's name is "id" plus its control number, which is how control() finds it
        // again.
        w->setObjectName(QStringLiteral("id%1").arg(id));
        w->setGeometry(du_.rect(x, y, width, height));
    };
    const auto frame = [&](int id, int x, int y, int w, int h, QFrame::Shape shape, const char *name) {
        auto *f = new QFrame(this);
        f->setAccessibleName(QString::fromLatin1(name));
        f->setFrameShape(shape);
        // Box frames are sunken; the other shapes are plain.
        f->setFrameShadow(shape == QFrame::Box ? QFrame::Sunken : QFrame::Plain);
        place(f, id, x, y, w, h);
        return f;
    };
    const auto button = [&](int id, int x, int y, int w, int h, int shade, int pictureId) {
        auto *b = new CShadeButtonST(this);
        place(b, id, x, y, w, h);
        b->SetShade(shade);
        b->SetPicture(pictureId);
        // Buttons never become the default when they take focus. Exit is made the default further
        // down, so Enter presses it.
        b->setAutoDefault(false);
        return b;
    };
    const auto label = [&](int id, int x, int y, int w, int h) {
        auto *l = new QLabel(this);
        place(l, id, x, y, w, h);
        return l;
    };

    // Tool bar.
    frame(dlg::kToolBar, 0, 0, 466, 35, QFrame::Box, "Tool bar");
    logo = new CPictureLabel(this);
    place(logo, dlg::kLogo, 1, 1, 29, 33);
    logo->setPicture(pictures::kLogo);
    logo->setAccessibleName(QStringLiteral("Tessivo"));
    logo->setCursor(Qt::PointingHandCursor);
    open = button(dlg::kOpen, 38, 7, 40, 21, CShadeButtonST::kSoftBump, pictures::kOpen);
    save = button(dlg::kSave, 80, 7, 40, 21, CShadeButtonST::kSoftBump, pictures::kSave);
    clear = button(dlg::kClear, 122, 7, 40, 21, CShadeButtonST::kSoftBump, pictures::kClear);
    ledType = button(dlg::kLedType, 173, 7, 50, 21, CShadeButtonST::kSoftBump, pictures::kLedType);
    ledTypeMenu = new QMenu(ledType);
    ledTypeMenu->setObjectName(QStringLiteral("ledTypeMenu"));
    ledTypeMenu->setAccessibleName(QStringLiteral("LED type"));
    ledType->setMenu(ledTypeMenu);
    frame(dlg::kSourceFrame, 225, 0, 105, 35, QFrame::Box, "Glyph source");
    userFont = new QRadioButton(this);
    place(userFont, dlg::kUserFont, 227, 2, 53, 12);
    sysFont = new QRadioButton(this);
    place(sysFont, dlg::kSysFont, 278, 2, 51, 12);
    (document.glyphSource().userFont ? userFont : sysFont)->setChecked(true);
    fontList = new CFontComboBox(this);
    place(fontList, dlg::kFontList, 227, 17, 102, 89);
    fontList->setAccessibleName(QStringLiteral("Installed font"));
    fontList->setEnabled(!document.glyphSource().userFont);
    QLabel *languageLabel = label(dlg::kLanguageLabel, 330, 5, 54, 10);
    languageList = new QComboBox(this);
    place(languageList, dlg::kLanguageList, 330, 17, 54, 89);
    // Screen readers hear the list by its caption (its name, and the label's relation).
    languageList->setAccessibleName(QStringLiteral("Language"));
    // The label's mnemonic moves the focus to the list.
    languageLabel->setBuddy(languageList);
    frame(dlg::kLinkFrame, 388, 0, 72, 35, QFrame::Box, "Display link");
    linkPicture = new CPictureLabel(this);
    place(linkPicture, dlg::kLinkPicture, 413, 11, 53, 33);

    // Column headers and the middle-effect option.
    std::array<QLabel *, 4> headers = {label(dlg::kHeaderText, 6, 44, 60, 10), label(dlg::kHeaderOpening, 100, 44, 60, 10),
                                       label(dlg::kHeaderMiddle, 170, 44, 60, 10),
                                       label(dlg::kHeaderClosing, 240, 44, 60, 10)};
    for (QLabel *header : headers) {
        header->setAlignment(Qt::AlignCenter);
        QFont bold = font();
        bold.setBold(true);
        header->setFont(bold);
    }
    middleOption = new QCheckBox(this);
    place(middleOption, dlg::kMiddleOption, 343, 42, 94, 13);
    // The middle-effect option starts hidden.
    middleOption->setVisible(false);

    // The rows' frame is black in any palette.
    auto *rowFrame = new COutlineFrame(this);
    rowFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(rowFrame, dlg::kRowFrame, 6, 57, 326, 157);
    rowFrame->setAccessibleName(QStringLiteral("Message rows"));
    rows_ = new CRowsPanel(document, settings.languages, du_, this);
    // The rows panel gets the four headers so it can place them over its columns.
    rows_->create(rowFrame, headers);

    // The places of the simulation and of the character keyboard, and the windows on them.
    QFrame *demoPlace = frame(dlg::kDemoPlace, 6, 215, 113, 114, QFrame::NoFrame, "");
    QFrame *keyPlace = frame(dlg::kKeyboardPlace, 170, 215, 296, 114, QFrame::NoFrame, "");
    // The two frames are never shown. Their geometry only positions the simulation, which keeps
    // its own size, and the keyboard, which takes the frame's whole rectangle.
    demoPlace->hide();
    keyPlace->hide();
    demo = new CDemoWnd(document, this);
    demo->move(demoPlace->pos());
    keys = new CKeyWnd(document, this);
    keys->setGeometry(keyPlace->geometry());

    colour = button(dlg::kColour, 122, 220, 48, 19, CShadeButtonST::kHardBump, pictures::kColour);
    start = button(dlg::kStart, 122, 242, 48, 19, CShadeButtonST::kHardBump, pictures::kStart);
    stop = button(dlg::kStop, 122, 262, 48, 19, CShadeButtonST::kHardBump, pictures::kStop);
    // Stop starts disabled.
    stop->setEnabled(false);
    send = button(dlg::kSend, 122, 285, 48, 19, CShadeButtonST::kHardBump, pictures::kSend);
    exit = button(dlg::kExit, 122, 306, 48, 19, CShadeButtonST::kHardBump, pictures::kExit);
    exit->setDefault(true);
    colourMenu = new QMenu(colour);
    colourMenu->setObjectName(QStringLiteral("menu160"));
    colourMenu->setAccessibleName(QStringLiteral("LED colour"));
    colour->setMenu(colourMenu);

    note = new CNoteLabel(this);
    place(note, dlg::kNote, 340, 57, 118, 152);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setMargin(6);

    auto *noteBox = new QGroupBox(this);
    place(noteBox, dlg::kNoteBox, 458, 344, 8, 9);
    progress = new QProgressBar(this);
    place(progress, dlg::kProgress, 0, 335, 386, 16);
    progress->setTextVisible(false);
    progress->setAccessibleName(QStringLiteral("Download progress"));
    // How much of the display's memory the rows take, beside the progress bar.
    capacity = label(dlg::kCapacity, 388, 335, 76, 16);
    capacity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    capacity->setTextFormat(Qt::PlainText);
    markAsGauge(capacity);  // before anything asks how screen readers see it
    cancel = new QPushButton(this);
    // Cancel takes the gauge's exact rectangle, and recordAnchors moves both the same way, so they
    // stay on top of each other.
    place(cancel, dlg::kCancelSend, 388, 335, 76, 16);
    cancel->setAutoDefault(false);
    cancel->hide();
    capacity->setAccessibleName(QStringLiteral("Display memory used"));
    // The note box goes beneath its siblings.
    noteBox->lower();
    // The note box sits under the progress bar's corner; it only carries its caption.
    noteBox->hide();
}

void CMainPage::orderTabStops() const
{
    // Tab walks the window as it reads: the tool bar left to right, each row left to
    // right from the top, then the simulation's buttons and the character keyboard
    // beside them, and Cancel where the gauge is.
    std::vector<QWidget *> order = {open, save, clear, ledType, userFont, sysFont, fontList, languageList, middleOption};
    // The rows' controls go between the tool bar's controls and the simulation buttons.
    for (QWidget *rowControl : rows_->tabStops())
        order.push_back(rowControl);
    order.insert(order.end(), {colour, start, stop, send, exit, keys, cancel});
    // Any null control is dropped, so each setTabOrder call links two real widgets.
    std::erase(order, nullptr);
    for (size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void CMainPage::arrangeToolBar()
{
    QWidget *bar = control(dlg::kToolBar);
    QWidget *source = control(dlg::kSourceFrame);
    QWidget *linkFrame = control(dlg::kLinkFrame);
    // The bar is 2 px of margin above and below the logo; a 33 px logo gives a 37 px bar.
    const int barHeight = logo->height() + 4;
    bar->setGeometry(0, 0, width(), barHeight);
    logo->setGeometry(2, 2, logo->width(), barHeight - 4);
    source->setGeometry(source->x(), 0, source->width(), barHeight);
    // The link picture sits 2 px from the page's right edge. Its frame runs from 2 px left of the
    // picture to the right edge.
    linkPicture->setGeometry(width() - 2 - linkPicture->width(), 2, linkPicture->width(), barHeight - 4);
    linkFrame->setGeometry(linkPicture->x() - 2, 0, width() - (linkPicture->x() - 2), barHeight);
    // The language label and list fill the gap between the source frame and the link frame, with 8
    // px to spare on each side.
    const int left = source->geometry().right() + 1 + 8;
    const int right = linkFrame->x() - 8;
    for (QWidget *w : {control(dlg::kLanguageLabel), static_cast<QWidget *>(languageList)})
        w->setGeometry(left, w->y(), right - left, w->height());
    // Lists are as high as their text needs; the template's height is the drop-down's.
    for (QComboBox *box : {static_cast<QComboBox *>(fontList), languageList})
        box->resize(box->width(), box->sizeHint().height());
}

void CMainPage::recordAnchors()
{
    // What takes the extra width of a wider page and what moves right with it; what
    // takes the extra height (the rows and the note beside them) and what moves down.
    const auto anchor = [this](QWidget *widget, unsigned how) { anchored_.push_back({widget, widget->geometry(), how}); };
    anchor(control(dlg::kToolBar), kStretchWide);
    anchor(control(dlg::kRowFrame), kStretchWide | kStretchTall);
    anchor(control(dlg::kProgress), kStretchWide | kMoveDown);
    anchor(control(dlg::kKeyboardPlace), kStretchWide | kMoveDown);
    anchor(keys, kStretchWide | kMoveDown);
    for (const int id : {dlg::kLinkFrame, dlg::kLinkPicture, dlg::kMiddleOption})
        anchor(control(id), kMoveRight);
    anchor(control(dlg::kScrollBar), kMoveRight | kStretchTall);
    anchor(control(dlg::kNote), kMoveRight | kStretchTall);
    for (const int id : {dlg::kCapacity, dlg::kCancelSend})
        anchor(control(id), kMoveRight | kMoveDown);
    for (QWidget *widget : {static_cast<QWidget *>(demo), control(dlg::kDemoPlace), static_cast<QWidget *>(colour),
                            static_cast<QWidget *>(start), static_cast<QWidget *>(stop), static_cast<QWidget *>(send),
                            static_cast<QWidget *>(exit)})
        anchor(widget, kMoveDown);
}

int CMainPage::anchorControls()
{
    // The anchors must be recorded before the lists are fitted, because fitting returns 0 while
    // none are recorded.
    recordAnchors();
    const int wanted = fitListsToTheirTexts();
    layoutPage();
    return wanted;
}

int CMainPage::fitListsToTheirTexts()
{
    // With nothing anchored yet, no width is asked for.
    if (anchored_.empty())
        return 0;
    // The longest text of each kind of list, whole, with the list's frame and arrow
    // (measured anew: a list's own size hint keeps the texts it was first shown with).
    const auto widthFor = [](const QComboBox *list) {
        const QFontMetrics metrics(list->font());
        int text = 0;
        for (int i = 0; i < list->count(); ++i)
            text = std::max(text, metrics.horizontalAdvance(list->itemText(i)));
        QStyleOptionComboBox option;
        option.initFrom(list);
        // The style adds the frame and the arrow to the widest text's size.
        return list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), list).width();
    };
    // The first and third kinds of list are always measured; the middle kind only when the middle
    // effect is in use.
    int needed = std::max(widthFor(rows_->firstList(0)), widthFor(rows_->firstList(2)));
    RowLayoutInput in = rows_->layoutInput();
    if (in.useMiddle)
        needed = std::max(needed, widthFor(rows_->firstList(1)));
    // Measured at the template's width: what the page needs beyond it.
    in.scrollBarLeft -= width() - baseSize_.width();
    const int wanted = baseSize_.width() + extraWidthForLists(in, needed);
    // The result becomes the page's minimum width, so it can't be shrunk below what the lists
    // need.
    setMinimumWidth(wanted);
    return wanted;
}

void CMainPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPage();
}

void CMainPage::layoutPage()
{
    // Both clamp at zero, so a page at its minimum puts every widget at its recorded place.
    const int wider = std::max(0, width() - baseSize_.width());
    const int higher = std::max(0, height() - baseSize_.height());
    for (const auto &[widget, base, how] : anchored_) {
        QRect place = base;
        if (how & kStretchWide)
            place.setRight(place.right() + wider);
        if (how & kMoveRight)
            place.translate(wider, 0);
        if (how & kStretchTall)
            place.setBottom(place.bottom() + higher);
        if (how & kMoveDown)
            place.translate(0, higher);
        // Example: with 50 px of extra width, the tool bar's right edge moves 50 px right. The
        // link frame keeps its width and moves 50 px right.
        widget->setGeometry(place);
    }
    rows_->setupFrame();
    // The rows' frame may have changed size, so the panel sets up its frame again and lays out the
    // rows.
    rows_->layout();
}

void CMainPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The check skips palette changes that arrive before the rows panel exists.
    if (event->type() == QEvent::PaletteChange && rows_)
        rows_->renewEditorIcons();
}

void CMainPage::applyLanguage(const LanguageRecord &language, const LedTypeInfo &type)
{
    applyCaptions(language);
    note->setText(noteText(language, type.id));
    // The LED type caption is rebuilt from the button's current text, so the new language's
    // captions must be set before it.
    renewLedTypeCaption(type.ledCount);
    logo->setToolTip(ownText(language, "About Tessivo", u"关于 Tessivo"));
    open->setToolTip(ownText(language, "Open a project; the right button offers the recent ones",
                             u"打开项目；右键单击可选最近的项目"));
    cancel->setText(ownText(language, "Cancel", u"取消"));
    demo->setProperty("chinese", speaksChinese(language));
    cancel->setToolTip(ownText(language, "Stop sending after the packet in flight (Esc)",
                               u"发完当前数据包后停止发送（Esc）"));
}

void CMainPage::showLedType(const LedTypeInfo &type, const QString &face, const LanguageRecord &language)
{
    {
        // The blocker keeps this selection, made from code, from sending the list's change
        // signals.
        const QSignalBlocker blocker(fontList);
        // A face that is not installed is named in grey; the system substitutes another.
        if (!fontList->SelectFont(face)) {
            // With no current item, the list shows the face's name as its grey placeholder.
            fontList->setCurrentIndex(-1);
            fontList->setPlaceholderText(face);
        }
    }
    note->setText(noteText(language, type.id));
    renewLedTypeCaption(type.ledCount);
    // Every row takes the height for the new type, keeps its width, and then lays itself out
    // again.
    const int height = rowWindowHeight(type);
    for (int k = 0; k < kMessageRows; ++k) {
        CInputChrWnd *row = rows_->input(k);
        row->resize(row->width(), height);
        row->syncLayout();
    }
}

void CMainPage::renewLedTypeCaption(int ledCount)
{
    const QString caption = ledTypeCaption(ledType->text(), ledCount);
    ledType->setText(caption);
    // The accessible name is one line, as in "LedType (16Led)".
    ledType->setAccessibleName(QString(caption).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void CMainPage::applyCaptions(const LanguageRecord &language)
{
    // Caption C(i+1) goes to control kCaptionControls[i], through the setter its class has. A
    // control that isn't found is skipped.
    for (int i = 0; i < 18; ++i) {
        QWidget *w = control(kCaptionControls[i]);
        const QString text = fieldText(language.C[i]);
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(text);
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            box->setTitle(text);
        if (w)
            w->setAccessibleName(text);
    }
    // This replaces the list's fixed name from construction with the seventh caption of the chosen
    // language.
    languageList->setAccessibleName(fieldText(language.C[6]));
}

} // namespace tessivo
