// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window's twelve rows: for each its number, its row window, its TXT button and
// its three effect lists, laid out in the rows' frame with the column headers above and
// the scroll bar beside them. It mirrors the document's enabled rows and effects, and
// hands the rows' requests (the editor, a picture, the focus) to the window.

#include "main/RowLayout.h"
#include "rows/ChrRecord.h"
#include "ui/DialogUnits.h"

#include <QIcon>
#include <QObject>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace tessivo {

class CInputChrWnd;
class LanguageTable;
class MessageDocument;
struct LanguageRecord;

class CRowsPanel : public QObject {
    Q_OBJECT
public:
    /// Rows of `document` on `page`, placed in dialog units of `du`.
    CRowsPanel(MessageDocument &document, const LanguageTable &languages, const DialogUnits &du, QWidget *page);

    /// Makes the rows' controls (then the scroll bar) over the frame, under `headers`
    /// (text, opening, middle, closing).
    void create(QWidget *frame, const std::array<QLabel *, 4> &headers);

    CInputChrWnd *input(int k) const { return k >= 0 && k < kMessageRows ? rows_[size_t(k)].input : nullptr; }
    QPushButton *editorButton(int k) const { return rows_[size_t(k)].editor; }
    QComboBox *firstList(int kind) const;
    QScrollBar *scrollBar() const { return scrollBar_; }
    int firstRow() const { return firstRow_; }
    int rowsPerPage() const { return rowsPerPage_; }
    /// The controls in the order Tab walks them: each row left to right from the top.
    std::vector<QWidget *> tabStops() const;

    /// The frame's size changed: the scroll bar, the rows a page shows, the first row.
    void setupFrame();
    void layout();
    /// The scroll bar was moved (a QAbstractSlider action).
    void scroll(int action);
    RowLayoutInput layoutInput() const;

    /// The effect lists' texts in `language` (all three with `full`, else the openings
    /// alone), and the TXT buttons' names.
    void applyLanguage(const LanguageRecord &language, bool full);
    /// The TXT buttons' picture for the palette now.
    void renewEditorIcons();
    /// Shows which rows are enabled and each row's effects as the document has them.
    void showDocument();

signals:
    void currentRowChanged(int controlId);
    void editorAsked(int k);
    /// A picture for row k: from `path`, or (empty) one the user picks.
    void pictureAsked(int k, const QString &path);

private:
    struct RowControls {
        QLabel *number = nullptr;
        CInputChrWnd *input = nullptr;
        QPushButton *editor = nullptr;
        QComboBox *opening = nullptr;
        QComboBox *middle = nullptr;
        QComboBox *closing = nullptr;
    };
    QRect frame() const;
    QIcon editorIcon() const;
    void showEnabledRows();
    void showEffects(int k);
    void takeEffects(int k);

    MessageDocument &document_;
    const LanguageTable &languages_;
    const DialogUnits &du_;
    QWidget *page_;
    QWidget *frame_ = nullptr;
    std::array<RowControls, kMessageRows> rows_{};
    std::array<QLabel *, 4> headers_{};
    QScrollBar *scrollBar_ = nullptr;
    int firstRow_ = 0;
    int rowsPerPage_ = 0;
    int rowHeight_ = 0;  // h, the height of an effect list
};

} // namespace tessivo
