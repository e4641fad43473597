// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/TessivoDlg.h"

#include "document/MessageDocument.h"
#include "editor/EditChrView.h"
#include "editor/MakeChrWnd.h"
#include "glyphs/FontComboBox.h"
#include "main/AboutBox.h"
#include "main/DialogTexts.h"
#include "main/MainActions.h"
#include "preview/DemoWnd.h"
#include "preview/KeyWnd.h"
#include "rows/InputChrWnd.h"
#include "settings/Settings.h"
#include "ui/Accessibility.h"
#include "ui/MessageBox.h"
#include "ui/PictureLabel.h"
#include "ui/Pictures.h"
#include "ui/ShadeButton.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>

namespace tessivo {

namespace {

/// The dialog's font: SimSun 10 point where it is installed, else DejaVu Sans 9 point,
/// whose dialog units (7 x 14 pixels) are those of SimSun 10 point.
QFont dialogFont()
{
    // The installed families only: asking whether a family exists resolves fontconfig's
    // aliases over every installed font, which costs more than building the window.
    static const bool simSun = QFontDatabase::families().contains(QStringLiteral("SimSun"), Qt::CaseInsensitive);
    QFont font(simSun ? QStringLiteral("SimSun") : QStringLiteral("DejaVu Sans"));
    font.setPointSize(simSun ? 10 : 9);
    return font;
}

/// The smallest the window is made: a part of the page, scrolled.
constexpr QSize kSmallestWindow(320, 240);

} // namespace

void CTessivoDlg::installAccessibility()
{
    tessivo::installAccessibility();
    CInputChrWnd::installAccessibility();
    CKeyWnd::installAccessibility();
}

CTessivoDlg::CTessivoDlg(MessageDocument &document, Settings &settings, LinkDrivers &drivers, QWidget *parent)
    : QDialog(parent), document_(document), settings_(settings), font_(dialogFont()), du_(font_)
{
    installAccessibility();
    setObjectName(QStringLiteral("id102"));
    setWindowTitle(windowTitleFor(QString::fromLatin1(kCaption), document_.projectPath()));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(pictures::programIcon());
    setFont(font_);
    // The controls stand on a page at the template's places. The page is at least the
    // template's size; wider, the rows and lists take the width, higher, the rows take
    // the height. A window smaller than the page (a small screen, a large scale)
    // scrolls it.
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("pageArea"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    area_->setAccessibleName(QStringLiteral("Main window"));
    area_->viewport()->setAccessibleName(QStringLiteral("Main window"));
    // The area scrolls to the control that takes the focus; it takes none itself.
    area_->setFocusPolicy(Qt::NoFocus);
    // A new window shows a message without middle effects.
    document_.setUseMiddle(false);
    page_ = new CMainPage(document_, settings_, du_, area_->viewport());
    area_->setWidget(page_);
    setMinimumSize(kSmallestWindow);
    resize(page_->baseSize());
    fit_ = new CWindowFit(this);
    // The glyph editor: a hidden tool window of this one, as large as it was last time.
    editor_ = new CMakeChrWnd(document_, settings_.languages, QSize(settings_.MakeChrWndCx, settings_.MakeChrWndCy),
                              this);
    page_->orderTabStops();
    gauge_ = new CCapacityGauge(document_, page_->capacity);
    projects_ = new CProjectController(document_, settings_, this);
    projects_->attach(page_->open);
    connect(projects_, &CProjectController::opened, this, &CTessivoDlg::LayoutRows);
    connect(projects_, &CProjectController::pictureInserted, this,
            [this](int k) { rowWindow(k)->setFocus(Qt::OtherFocusReason); });
    actions_ = new CMainActions(this);
    actions_->connectTo(*this, *page_);
    // The settings' controls, the rows' requests, the simulation and the keyboard.
    connect(page_->userFont, &QRadioButton::clicked, this, &CTessivoDlg::OnGlyphSource);
    connect(page_->sysFont, &QRadioButton::clicked, this, &CTessivoDlg::OnGlyphSource);
    connect(page_->fontList, &QComboBox::activated, this, &CTessivoDlg::OnSysFontChanged);
    connect(page_->middleOption, &QCheckBox::clicked, this, &CTessivoDlg::OnMiddleOption);
    CRowsPanel &rows = page_->rows();
    connect(&rows, &CRowsPanel::currentRowChanged, this, &CTessivoDlg::OnCurrentRow);
    connect(&rows, &CRowsPanel::editorAsked, this, &CTessivoDlg::OnEditorButton);
    connect(&rows, &CRowsPanel::pictureAsked, this, [this](int k, const QString &path) { OnInsertPicture(k, path); });
    connect(page_->demo, &CDemoWnd::saveAnimationAsked, this, &CTessivoDlg::OnSaveAnimation);
    connect(page_->keys, &CKeyWnd::keyPicked, this, [this](const ChrRecord &record) { InsertKeyboardGlyph(&record); });
    page_->logo->installEventFilter(this);

    // Languages.
    const LanguageTable &languages = settings_.languages;
    for (int i = 0; i < languages.count(); ++i)
        page_->languageList->addItem(languages.name(i));
    page_->languageList->setCurrentIndex(std::max(0, languages.currentIndex()));
    connect(page_->languageList, &QComboBox::currentIndexChanged, this, &CTessivoDlg::OnLanguageChanged);
    connect(&settings_, &Settings::languageChanged, this, [this](int index) {
        const QSignalBlocker blocker(page_->languageList);
        page_->languageList->setCurrentIndex(index);
        ApplyLanguage(true);
    });
    page_->middleOption->setChecked(document_.useMiddle());
    ApplyLanguage(true);

    followDocument();
    document_.ChangeLedType(document_.ledType(), true);
    fit_->growFor(page_->anchorControls());

    page_->progress->setRange(1, 100);
    // Idle, the bar is empty and says so: its value is its minimum, not below it.
    page_->progress->setValue(page_->progress->minimum());
    sends_ = new CSendController(document_, settings_.languages, drivers, this,
                                 {page_->linkPicture, page_->progress, actions_->action(dlg::kSend), page_->cancel, gauge_});
    connect(sends_, &CSendController::commandsEnabled, this, &CTessivoDlg::setCommandsEnabled);
    connect(sends_, &CSendController::leaveAsked, this, &CTessivoDlg::OnExit);
}

CTessivoDlg::~CTessivoDlg()
{
    // The rows belong to the document, which outlives this window.
    document_.disconnect(this);
    settings_.disconnect(this);
}

void CTessivoDlg::setCommandsEnabled(bool enabled)
{
    actions_->idleCommands()->setEnabled(enabled);
    for (QWidget *control : {static_cast<QWidget *>(page_->userFont), static_cast<QWidget *>(page_->sysFont),
                             static_cast<QWidget *>(page_->languageList)})
        control->setEnabled(enabled);
    actions_->action(dlg::kKeyCancelSend)->setEnabled(!enabled);
    actions_->action(dlg::kSend)->setEnabled(enabled && sends_->link().connected());
    page_->fontList->setEnabled(enabled && !document_.glyphSource().userFont);
}

// ---- mirroring the document ----

void CTessivoDlg::followDocument()
{
    // The title names the project and shows whether it has unsaved changes.
    connect(&document_, &MessageDocument::projectPathChanged, this, [this](const QString &path) {
        setWindowTitle(windowTitleFor(QString::fromLatin1(kCaption), path));
    });
    // The mark shows when there is something to save, as the save question asks then.
    const auto showModified = [this] { setWindowModified(document_.needsSaving()); };
    connect(&document_, &MessageDocument::modifiedChanged, this, showModified);
    connect(&document_, &MessageDocument::rowChanged, this, showModified);
    connect(&document_, &MessageDocument::enabledRowsChanged, this, showModified);
    showModified();
    connect(&document_, &MessageDocument::ledTypeChanged, this, &CTessivoDlg::showLedType);
    connect(&document_, &MessageDocument::useMiddleChanged, this, &CTessivoDlg::showUseMiddle);
    gauge_->renew();
    page_->rows().showDocument();
}

void CTessivoDlg::showLedType(int)
{
    editor_->hide();
    page_->showLedType(document_.ledTypeInfo(), document_.glyphSource().face, settings_.languages.current());
}

void CTessivoDlg::showUseMiddle(bool useMiddle)
{
    page_->middleOption->setChecked(useMiddle);
    ApplyLanguage(false);
    LayoutRows();
}

void CTessivoDlg::ApplyLanguage(bool full)
{
    const LanguageRecord &language = settings_.languages.current();
    if (full) {
        page_->applyLanguage(language, document_.ledTypeInfo());
        if (editor_)
            editor_->RetranslateToolBar();
    }
    page_->rows().applyLanguage(language, full);
    gauge_->setChinese(speaksChinese(language));
    if (full)
        for (int i = 0; i < 4; ++i)
            actions_->action(dlg::kRed + i)->setText(fieldText(language.M[17 + i]));
    // Other texts may need wider lists (opening effects are refilled for the middle
    // option, which changes how many lists share a row).
    fit_->growFor(page_->fitListsToTheirTexts());
}

// ---- the window's own commands ----

void CTessivoDlg::OnStart()
{
    if (!document_.hasContent()) {
        ShowWarning("   No - data!");
        return;
    }
    page_->demo->Start(BuildPlayList(document_));
    actions_->action(dlg::kStop)->setEnabled(true);
}

void CTessivoDlg::OnStop()
{
    page_->demo->Stop();
    actions_->action(dlg::kStop)->setEnabled(false);
}

void CTessivoDlg::OnCommand(int command)
{
    if (command >= dlg::kLedType7 && command <= dlg::kLedType16) {
        if (projects_->startNewMessage(command - dlg::kLedType7))
            LayoutRows();
    } else if (command >= dlg::kRed && command <= dlg::kYellow) {
        document_.setLedColor(dlg::kLedColours[command - dlg::kRed]);
    } else if (command >= dlg::kAbout && command <= dlg::kLastAbout) {
        OnAbout();
    }
}

void CTessivoDlg::OnLanguageChanged(int index)
{
    if (index >= 0)
        settings_.setLanguage(index);
}

void CTessivoDlg::OnGlyphSource()
{
    // Rows keep the glyphs they hold; only what is typed from now on comes from the
    // other source.
    GlyphSource source = document_.glyphSource();
    source.userFont = page_->userFont->isChecked();
    document_.setGlyphSource(source);
    page_->fontList->setEnabled(!source.userFont);
}

void CTessivoDlg::OnSysFontChanged()
{
    if (page_->fontList->currentIndex() < 0)
        return;
    GlyphSource source = document_.glyphSource();
    source.face = page_->fontList->currentText();
    document_.setGlyphSource(source);
}

void CTessivoDlg::OnMiddleOption(bool checked)
{
    document_.setUseMiddle(checked);
}

void CTessivoDlg::OnEditorButton(int k)
{
    if (k < 0 || k >= kMessageRows)
        return;
    if (editor_->isHidden())
        editor_->placeBeside(page_->rows().editorButton(k), mapToGlobal(QPoint(0, 0)).y());
    const LedTypeInfo &type = document_.row(k).typeInfo();
    editor_->editor().setRequestedCharSize(type.glyphWidth + type.gap, type.ledCount);
    editor_->LoadRow(k);
    document_.TouchRow(k);
    if (editor_->isHidden())
        editor_->show();
    editor_->activateWindow();
    // The board takes the focus itself, so that screen readers hear it last, not the
    // window on its way there.
    editor_->canvas()->setFocus(Qt::ActiveWindowFocusReason);
}

void CTessivoDlg::OnCurrentRow(int controlId)
{
    const int k = controlId - dlg::kRowInput;
    if (k >= 0 && k < kMessageRows)
        document_.setCurrentRow(k);
}

void CTessivoDlg::InsertKeyboardGlyph(const ChrRecord *record)
{
    if (!record)
        return;
    const ChrRecord copy = *record;
    const int k = document_.currentRow();
    rowWindow(k)->setFocus(Qt::OtherFocusReason);
    document_.row(k).InsertRecords(&copy, 1);
}

void CTessivoDlg::OnAbout()
{
    ShowAboutBox(this);
}

// ---- leaving ----

void CTessivoDlg::OnExit()
{
    if (inExit_)
        return;
    // While Send runs the question is whether to stop it; the exit follows its end.
    if (sends_->sending()) {
        if (!sends_->leaving()) {
            inExit_ = true;
            sends_->askStopSending();
            inExit_ = false;
        }
        return;
    }
    inExit_ = true;
    const bool leave = ConfirmSave();
    inExit_ = false;
    if (!leave)
        return;
    // The editor opens as large as it was at the next start.
    settings_.MakeChrWndCx = editor_->frameGeometry().width();
    settings_.MakeChrWndCy = editor_->frameGeometry().height();
    sends_->stopTimers();
    emit exiting();
    QDialog::done(QDialog::Accepted);
}

void CTessivoDlg::reject()
{
    // Escape while Send runs stops the download; the window stays.
    if (sends_->sending()) {
        OnCancelSend();
        return;
    }
    OnExit();
}

void CTessivoDlg::closeEvent(QCloseEvent *event)
{
    event->ignore();
    OnExit();
}

bool CTessivoDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == page_->logo && event->type() == QEvent::MouseButtonRelease) {
        OnAbout();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the window on its screen ----

void CTessivoDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    area_->setGeometry(rect());
}

void CTessivoDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first key a user types goes into row 1, never to a button.
    if (!event->spontaneous() && !shownOnce_) {
        shownOnce_ = true;
        rowWindow(0)->setFocus(Qt::ActiveWindowFocusReason);
        fit_->firstShown();
    }
    // For measuring start-up: the window closes itself as soon as it is up.
    if (qEnvironmentVariableIsSet("TESSIVO_EXIT_WHEN_SHOWN"))
        QTimer::singleShot(0, this, [this] { QDialog::done(QDialog::Accepted); });
}

} // namespace tessivo
