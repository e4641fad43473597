// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's pictures at the screen's scale (this suite runs again with the scale
// factors 1.5 and 2) and in a dark palette: whole, drawn for the device pixel ratio, and
// the glyph editor's tool pictures visible on a dark tool bar.

#include "support/DialogFixture.h"

#include "editor/EditorPictures.h"
#include "editor/GlyphEditor.h"
#include "editor/MakeChrWnd.h"
#include "ui/Outline.h"

#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

namespace tessivo::test {
namespace {

class Pictures : public DialogFixture {
protected:
    double ratio() const { return qApp->devicePixelRatio(); }
    QString scaleName() const { return QString::number(ratio()).replace(QLatin1Char('.'), QLatin1Char('_')); }
    void shoot(QWidget *w, const QString &name)
    {
        if (const QByteArray out = qgetenv("TESSIVO_SCREENSHOTS"); !out.isEmpty())
            w->grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/%1-scale%2.png").arg(name, scaleName()));
    }
    /// A dark desktop theme as qt6ct's "darker" colour scheme gives it, every role of the
    /// active and the disabled group.
    static QPalette darkPalette()
    {
        const QPalette::ColorRole roles[] = {
            QPalette::WindowText, QPalette::Button,       QPalette::Light,     QPalette::Midlight,
            QPalette::Dark,       QPalette::Mid,          QPalette::Text,      QPalette::BrightText,
            QPalette::ButtonText, QPalette::Base,         QPalette::Window,    QPalette::Shadow,
            QPalette::Highlight,  QPalette::HighlightedText, QPalette::Link,   QPalette::LinkVisited,
            QPalette::AlternateBase, QPalette::NoRole,    QPalette::ToolTipBase, QPalette::ToolTipText,
            QPalette::PlaceholderText};
        const QRgb active[] = {0xffffffff, 0xff424245, 0xff979797, 0xff5e5c5b, 0xff302f2e, 0xff4a4947, 0xffffffff,
                               0xffffffff, 0xffffffff, 0xff3d3d3d, 0xff222020, 0xffe7e4e0, 0xff12608a, 0xfff9f9f9,
                               0xff0986d3, 0xffa70b06, 0xff5c5b5a, 0xffffffff, 0xff3f3f36, 0xffffffff, 0xff8a8a8a};
        const QRgb disabled[] = {0xff808080, 0xff424245, 0xff979797, 0xff5e5c5b, 0xff302f2e, 0xff4a4947, 0xff808080,
                                 0xffffffff, 0xff808080, 0xff3d3d3d, 0xff222020, 0xffe7e4e0, 0xff12608a, 0xff808080,
                                 0xff0986d3, 0xffa70b06, 0xff5c5b5a, 0xffffffff, 0xff3f3f36, 0xffffffff, 0xff8a8a8a};
        QPalette dark;
        for (size_t i = 0; i < std::size(roles); ++i) {
            if (roles[i] == QPalette::NoRole)
                continue;
            dark.setColor(QPalette::Active, roles[i], QColor::fromRgba(active[i]));
            dark.setColor(QPalette::Inactive, roles[i], QColor::fromRgba(active[i]));
            dark.setColor(QPalette::Disabled, roles[i], QColor::fromRgba(disabled[i]));
        }
        return dark;
    }
};

TEST_F(Pictures, TheTxtButtonsShowTheirWholePictureAtEveryScale)
{
    for (int k = 0; k < kMessageRows; ++k) {
        auto *txt = control<QPushButton>(dlg::kEditorButton + k);
        ASSERT_TRUE(txt);
        // The icon is as large as the button's face in logical pixels, drawn with as
        // many device pixels as the screen has.
        EXPECT_EQ(txt->iconSize().height(), 12) << k;
        EXPECT_LT(txt->iconSize().width(), txt->width()) << k;
        const QPixmap shown = txt->icon().pixmap(txt->iconSize(), ratio());
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), txt->iconSize()) << k;
        EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), ratio()) << k;
    }
    type(0, QStringLiteral("Scale"));
    shoot(dialog.get(), QStringLiteral("main-window"));
}

TEST_F(Pictures, EditorToolPicturesAreSharpAndHaveALightRimForDarkToolBars)
{
    for (const int command : toolbar::kCommands) {
        if (command == 0)
            continue;
        const QIcon icon = toolIcon(command);
        const QPixmap drawn = icon.pixmap(toolbar::kImageSize, ratio());
        EXPECT_DOUBLE_EQ(drawn.devicePixelRatio(), ratio()) << command;
        // Dark lines come with a light rim that shows on a dark tool bar.
        const QImage image = drawn.toImage().convertToFormat(QImage::Format_ARGB32);
        int light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                light += qAlpha(image.pixel(x, y)) >= 128 && qGray(image.pixel(x, y)) > 200;
        EXPECT_GT(light, 0) << command;
    }
}

TEST_F(Pictures, TheWindowsInADarkPaletteAndBothLanguages)
{
    // A desktop in a dark theme: the windows are made under its palette.
    const QPalette before = QApplication::palette();
    QStyle *const style = QApplication::style();
    const QString styleName = style->name();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    makeDialog();
    type(0, QStringLiteral("Dark"));
    QTest::mouseClick(control<QWidget>(dlg::kEditorButton), Qt::LeftButton);
    for (int language : {0, 1}) {
        settings.setLanguage(language);
        const QString suffix = language == 0 ? QStringLiteral("en") : QStringLiteral("zh");
        shoot(dialog.get(), QStringLiteral("main-window-dark-") + suffix);
        shoot(dialog->editorWindow(), QStringLiteral("editor-dark-") + suffix);
    }
    // The shaded buttons take the palette's colours: a dark face, a light caption.
    const QImage open = control<QWidget>(dlg::kOpen)->grab().toImage();
    EXPECT_LT(qGray(open.pixel(open.width() - 6, open.height() / 2)), 110);
    int lightText = 0;
    for (int y = 0; y < open.height(); ++y)
        for (int x = open.width() / 2; x < open.width() - 4; ++x)
            lightText += qGray(open.pixel(x, y)) > 200;
    EXPECT_GT(lightText, 5);
    // A disabled TXT button's picture is in the palette's disabled text colour.
    auto *txt = control<QPushButton>(dlg::kEditorButton + 11);
    ASSERT_FALSE(txt->isEnabled());
    const QImage disabled =
        txt->icon().pixmap(txt->iconSize(), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    const int dim = qGray(darkPalette().color(QPalette::Disabled, QPalette::ButtonText).rgb());
    int dimDots = 0;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x)
            dimDots += qAlpha(disabled.pixel(x, y)) > 100 && std::abs(qGray(disabled.pixel(x, y)) - dim) < 8;
    EXPECT_GT(dimDots, 10);
    // The link picture has a light rim: its dark cable shows on the dark tool bar.
    const QImage link = control<QWidget>(dlg::kLinkPicture)->grab().toImage();
    int rim = 0;
    for (int y = 0; y < link.height(); ++y)
        for (int x = 0; x < link.width(); ++x)
            rim += QColor(link.pixel(x, y)) == visibleOutline(dialog->palette());
    EXPECT_GT(rim, 20);
    // The line tool's picture on the dark tool bar has light pixels beside its dark ones.
    const QImage button = dialog->editorWindow()->toolButton(editor::kCmdLine)->grab().toImage();
    int light = 0;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x)
            light += qGray(button.pixel(x, y)) > 140;
    EXPECT_GT(light, 0);
    QApplication::setStyle(QStyleFactory::create(styleName));
    QApplication::setPalette(before);
    makeDialog();
}

} // namespace
} // namespace tessivo::test
