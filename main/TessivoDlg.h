// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's main window: a view of the message document. Its parts are classes of
// their own: the page of controls at the template's places (CMainPage) with the rows
// (CRowsPanel) and the capacity gauge (CCapacityGauge), the commands as actions
// (CMainActions), projects (CProjectController) and Send (CSendController). The window
// wires them together, mirrors the document's title, LED type and middle option, runs
// the settings' commands (LED type, colour, glyph source, font, language), opens the
// glyph editor beside a row, and fits itself to its screen.

#include "document/LedColours.h"
#include "main/CapacityGauge.h"
#include "main/MainPage.h"
#include "main/ProjectController.h"
#include "main/RowLayout.h"
#include "main/RowsPanel.h"
#include "main/SendController.h"
#include "main/WindowFit.h"
#include "rows/ChrRecord.h"
#include "ui/DialogUnits.h"

#include <QDialog>

class QMenu;
class QScrollArea;

namespace tessivo {

class CMainActions;
class CMakeChrWnd;
class LinkDrivers;
class MessageDocument;
class Settings;

namespace dlg {
constexpr int kExit = 1;
constexpr int kToolBar = 1027, kLogo = 1025, kOpen = 1028, kSave = 1029, kClear = 1032,
              kLedType = 1030, kSourceFrame = 1031, kUserFont = 1034, kSysFont = 1035,
              kFontList = 1039, kLanguageLabel = 1040, kLanguageList = 1033, kLinkFrame = 1041,
              kLinkPicture = 1026;
constexpr int kHeaderText = 1056, kHeaderOpening = 1057, kHeaderMiddle = 1058,
              kHeaderClosing = 1059, kMiddleOption = 1047;
constexpr int kRowFrame = 2000, kRowNumber = 2001, kRowInput = 3001, kEditorButton = 3212,
              kOpeningList = 4001, kMiddleList = 4101, kClosingList = 5001, kScrollBar = 1999;
constexpr int kDemoPlace = 1006, kKeyboardPlace = 1005;
constexpr int kColour = 1013, kStart = 1010, kStop = 1011, kSend = 1012;
constexpr int kNote = 1046, kNoteBox = 1043, kProgress = 1044, kCapacity = 1045, kCancelSend = 1061;
// Commands of menus.
constexpr int kLedType7 = 8010, kLedType11 = 8011, kLedType16 = 8012;
constexpr int kRed = 8014, kGreen = 8015, kBlue = 8016, kYellow = 8017;
constexpr int kAbout = 16, kLastAbout = 31;
/// The LED colours of the colour menu's items 8014-8017, 0x00BBGGRR.
constexpr uint32_t kLedColours[] = {kLedColourNames[0].value, kLedColourNames[1].value, kLedColourNames[2].value,
                                    kLedColourNames[3].value};
}

class CTessivoDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *kCaption = "USB DATA DOWNLOAD SYSTEM ";
    using SaveOutcome = CProjectController::SaveOutcome;

    /// A view of `document`; languages and the editor's window size come from
    /// `settings`; the display is reached through `drivers`.
    CTessivoDlg(MessageDocument &document, Settings &settings, LinkDrivers &drivers, QWidget *parent = nullptr);
    ~CTessivoDlg() override;

    /// Makes screen readers see the program's controls through the program's own
    /// interfaces; start-up calls it before the first widget is made.
    static void installAccessibility();

    MessageDocument &document() { return document_; }
    CInputChrWnd *rowWindow(int k) const { return page_->rows().input(k); }
    CDemoWnd *demoWindow() const { return page_->demo; }
    CKeyWnd *keyWindow() const { return page_->keys; }
    CMakeChrWnd *editorWindow() const { return editor_; }
    int firstRow() const { return page_->rows().firstRow(); }
    int rowsPerPage() const { return page_->rows().rowsPerPage(); }
    DeviceLink &deviceLink() { return sends_->link(); }
    const DeviceImage &deviceImage() const { return sends_->image(); }
    void LayoutRows() { page_->rows().layout(); }
    void ApplyLanguage(bool full);
    /// The capacity gauge, for the rows as they are now.
    void showCapacity() { gauge_->renew(); }

    // Projects (CProjectController).
    bool ConfirmSave() { return projects_->ConfirmSave(); }
    void OnOpen() { projects_->OnOpen(); }
    bool OpenProjectFile(const QString &path) { return projects_->OpenProjectFile(path); }
    void OpenAfterAsking(const QString &path) { projects_->OpenAfterAsking(path); }
    void fillRecentMenu(QMenu &menu) { projects_->fillRecentMenu(menu); }
    SaveOutcome OnSave() { return projects_->OnSave(); }
    void saveInPlace() { projects_->saveInPlace(); }
    void OnClear() { projects_->OnClear(); }
    int OnInsertPicture(int k, const QString &path) { return projects_->OnInsertPicture(k, path); }
    bool OnSaveAnimation() { return projects_->OnSaveAnimation(); }

    // Send (CSendController).
    bool OnSend() { return sends_->OnSend(); }
    void OnCancelSend() { sends_->OnCancelSend(); }
    void askStopSending() { sends_->askStopSending(); }
    bool sending() const { return sends_->sending(); }

    // The window's own commands.
    void OnStart();
    void OnStop();
    /// A command of the LED type and colour menus, or the About box's.
    void OnCommand(int command);
    void OnLanguageChanged(int index);
    /// Either glyph-source radio button was clicked.
    void OnGlyphSource();
    /// The user picked another face in the font list.
    void OnSysFontChanged();
    void OnMiddleOption(bool checked);
    void OnEditorButton(int k);
    void OnCurrentRow(int controlId);
    void OnScroll(int action) { page_->rows().scroll(action); }
    void OnExit();
    void OnAbout();
    /// A glyph picked on the character keyboard: goes into the current row.
    void InsertKeyboardGlyph(const ChrRecord *record);

signals:
    /// The user leaves: the question is answered, the window is about to close.
    void exiting();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The commands a Send disables while it runs.
    void setCommandsEnabled(bool enabled);
    void followDocument();
    void showLedType(int type);
    void showUseMiddle(bool useMiddle);

    MessageDocument &document_;
    Settings &settings_;
    QFont font_;
    DialogUnits du_;
    QScrollArea *area_ = nullptr;  // the window's client area, scrolling the page
    CMainPage *page_ = nullptr;
    CCapacityGauge *gauge_ = nullptr;
    CMainActions *actions_ = nullptr;
    CProjectController *projects_ = nullptr;
    CSendController *sends_ = nullptr;
    CMakeChrWnd *editor_ = nullptr;
    CWindowFit *fit_ = nullptr;
    bool inExit_ = false;
    bool shownOnce_ = false;
};

} // namespace tessivo
