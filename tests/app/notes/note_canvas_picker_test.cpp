// The note colour picker: the swatches of a theme, what each choice reports, and when the
// wheel starts again.
#include "views/notes/note_canvas_picker.h"
#include "helpers/color_extensions.h"
#include "tests/app/notes/notes_fixture.h"
#include "widgets/my_color_picker.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cmath>

namespace brevola::test {
namespace {

using NoteCanvasPickerTest = NotesTest;

// Builds theme tokens from the two colours the tests vary. The font colour stays black.
ThemeTokens tokensWith(QColor primary, QColor background) {
    ThemeInputs in;
    in.primary = primary;
    in.fontColor = QColor(Qt::black);
    in.background = background;
    return ThemeTokens::build(in, 1);
}

TEST_F(NoteCanvasPickerTest, SwatchesFollowThePrimaryHueAndTheBackground) {
    const QList<QColor> light = NoteCanvasPicker::swatches(
        tokensWith(QColor::fromHslF(300.0f / 360.0f, 0.5f, 0.5f), QColor(Qt::white)));
    ASSERT_EQ(light.size(), 9);
    // The primary hue 300 comes first. The others lie 35, 70, 105, 140, 180, 215, 260 and 310
    // degrees further on and wrap at 360, so 300 + 70 gives 10.
    const int hues[] = {300, 335, 10, 45, 80, 120, 155, 200, 250};
    for (int i = 0; i < 9; ++i) {
        const QColor hsl = light[i].toHsl();
        EXPECT_NEAR(hsl.hslHueF() * 360.0, hues[i], 1.0) << i;
        EXPECT_NEAR(hsl.hslSaturationF(), 0.6, 0.01);
        EXPECT_NEAR(hsl.lightnessF(), 0.88, 0.01);
    }
    // Grey 148 has a relative luminance of about 0.29: a dark background.
    const QList<QColor> dark =
        NoteCanvasPicker::swatches(tokensWith(QColor(Qt::red), QColor(148, 148, 148)));
    // On a dark background the saturation falls from 0.6 to 0.3 and the lightness from 0.88 to
    // 0.24.
    for (const QColor& c : dark) {
        EXPECT_NEAR(c.toHsl().hslSaturationF(), 0.3, 0.01);
        EXPECT_NEAR(c.toHsl().lightnessF(), 0.24, 0.01);
    }
}

TEST_F(NoteCanvasPickerTest, ChoicesAreReportedOnceAndRestartTheWheelUnlessFromIt) {
    QList<std::optional<QString>> reports;
    // The callback collects every report in order. An empty optional in the list means that no
    // colour was chosen.
    NoteCanvasPicker chooser(QString(), [&](std::optional<QString> t) { reports << t; });
    EXPECT_FALSE(chooser.selected().has_value()) << "an empty text counts as no colour";
    EXPECT_TRUE(chooser.chips().at(0)->isChecked());
    EXPECT_EQ(chooser.wheelStart(), Themes::tokens().background);

    chooser.chips().at(0)->click();
    EXPECT_TRUE(reports.isEmpty()) << "no colour again reports nothing";

    // Chip 0 stands for no colour, so the chips are one ahead of the swatches: chip 4 is swatch 3.
    chooser.chips().at(4)->click();
    const QString swatch = colorToHex(NoteCanvasPicker::swatches(Themes::tokens()).at(3));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.last(), swatch);
    EXPECT_EQ(colorToHex(chooser.wheelStart()), swatch);
    EXPECT_TRUE(chooser.chips().at(4)->isChecked());

    const QColor before = chooser.wheelStart();
    // The second argument marks a choice made on the wheel. It is still reported, which is why the
    // count below is three: the swatch, this colour and no colour.
    chooser.select(QStringLiteral("FF102030"), true);
    EXPECT_EQ(chooser.wheelStart(), before) << "the wheel's own choice does not restart it";
    // The colour is not among the swatches, so no chip matches it. Chip 0 is off too, because a
    // colour is set.
    for (QAbstractButton* chip : chooser.chips()) EXPECT_FALSE(chip->isChecked());

    chooser.chips().at(0)->click();
    ASSERT_EQ(reports.size(), 3);
    EXPECT_FALSE(reports.last().has_value());
}

}  // namespace
}  // namespace brevola::test
