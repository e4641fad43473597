// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window's page: every control at its place in the dialog template (the tool
// bar, the rows in their frame, the simulation and the character keyboard, the command
// buttons, the note, the progress bar and the gauge). A page wider than the template
// gives the rows and lists the width; a higher one gives the rows the height.

#include "ui/DialogUnits.h"

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tessivo {

class CDemoWnd;
class CFontComboBox;
class CKeyWnd;
class CPictureLabel;
class CRowsPanel;
class CShadeButtonST;
class MessageDocument;
class Settings;
struct LanguageRecord;
struct LedTypeInfo;

class CMainPage : public QWidget {
    Q_OBJECT
public:
    /// The template's controls for `document`, in dialog units of `du`.
    CMainPage(MessageDocument &document, Settings &settings, const DialogUnits &du, QWidget *parent = nullptr);

    /// A control of the template by its number.
    QWidget *control(int id) const;
    CRowsPanel &rows() const { return *rows_; }
    /// The template's size, the smallest the page gets.
    QSize baseSize() const { return baseSize_; }
    /// Records what takes a larger page's room, fits the lists to their texts and lays
    /// the page out; answers the width the lists want.
    int anchorControls();
    /// The page is at least as wide as the effect lists need for their longest texts;
    /// answers that width (0 before the controls are anchored).
    int fitListsToTheirTexts();
    /// The texts of a language: the captions (and the names screen readers use), the
    /// note for the LED type, the tool tips.
    void applyLanguage(const LanguageRecord &language, const LedTypeInfo &type);
    /// The controls that follow the LED type: the font list's face, the note, the LED
    /// type button's caption, the rows' height.
    void showLedType(const LedTypeInfo &type, const QString &face, const LanguageRecord &language);
    /// Tab walks the window as it reads.
    void orderTabStops() const;

    // The controls the window works with.
    CPictureLabel *logo = nullptr, *linkPicture = nullptr;
    CShadeButtonST *open = nullptr, *save = nullptr, *clear = nullptr, *ledType = nullptr;
    CShadeButtonST *colour = nullptr, *start = nullptr, *stop = nullptr, *send = nullptr, *exit = nullptr;
    QMenu *ledTypeMenu = nullptr, *colourMenu = nullptr;
    QRadioButton *userFont = nullptr, *sysFont = nullptr;
    CFontComboBox *fontList = nullptr;
    QComboBox *languageList = nullptr;
    QLabel *note = nullptr;
    QCheckBox *middleOption = nullptr;
    QProgressBar *progress = nullptr;
    QLabel *capacity = nullptr;
    QPushButton *cancel = nullptr;
    CDemoWnd *demo = nullptr;
    CKeyWnd *keys = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createControls(MessageDocument &document, Settings &settings);
    void applyCaptions(const LanguageRecord &language);
    /// The LED type button's caption (and accessible name) for the current type.
    void renewLedTypeCaption(int ledCount);
    void arrangeToolBar();
    void recordAnchors();
    /// Places the controls for the page's size: the template's places, stretched and
    /// moved by what the page has beyond the template.
    void layoutPage();

    const DialogUnits &du_;
    QSize baseSize_;
    CRowsPanel *rows_ = nullptr;
    enum Anchor : unsigned { kStretchWide = 1, kMoveRight = 2, kStretchTall = 4, kMoveDown = 8 };
    struct Anchored {
        QWidget *widget;
        QRect base;  // at the template's size
        unsigned how;
    };
    std::vector<Anchored> anchored_;
};

} // namespace tessivo
