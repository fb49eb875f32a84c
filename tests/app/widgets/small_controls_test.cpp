/*
 * Checks a set of small widgets, mostly without showing them, by reading their colours, sizes and
 * accessible names and by sending clicks and keys. Several leave their state to the host: they
 * report a tap or a wanted value through a callback and change when the host sets the new state.
 * The pencil tests call layout and colour functions directly and inspect one rendered frame. Time
 * matters in the keyboard padding test, which uses a fake clock, and the hue ring is checked
 * against its own drawing.
 */
#include "control_test_support.h"
#include "widgets/app_switch.h"
#include "widgets/app_switch_list_tile.h"
#include "widgets/c_button.h"
#include "widgets/empty_state.h"
#include "widgets/hue_ring_picker.h"
#include "widgets/keyboard_inset_padding.h"
#include "widgets/my_color_picker.h"
#include "widgets/pencil_button_loader.h"
#include "widgets/pencil_empty_state.h"
#include "widgets/pencil_lottie.h"
#include "widgets/select_type.h"
#include "widgets/selectable_chip.h"
#include "widgets/settings_tile.h"

#include "support/fake_scheduler_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <numbers>

using namespace brevola;
using namespace brevola::test;
using namespace std::chrono_literals;

namespace {

class SmallControlsTest : public ::testing::Test {
protected:
    void SetUp() override { publishTheme(lightTheme()); }
};

TEST_F(SmallControlsTest, PencilEmptyStateLayout) {
    struct Case {
        const char* name;
        std::optional<double> width, height;
        bool subtitle;
        double limit;
        bool compact;
        double animation;
        double shownWidth;
        bool scaledDown;
    };
    // The limit caps the animation height and 56 is its floor: a limit of 20 still gives 56. In
    // between, the available height can reduce it, as with 200 giving 140 under a limit of 180.
    // When even the floor does not fit, as at height 100, the content is scaled down. A missing
    // height counts as roomy, and a missing width becomes 360.
    const Case cases[] = {
        {"compact with a subtitle", 400, 280, true, 180, true, 180, 400, false},
        {"compact without one", 400, 200, false, 180, true, 140, 400, false},
        {"roomy", 400, 600, true, 120, false, 120, 400, false},
        {"tiny", 400, 100, true, 180, true, 56, 400, true},
        {"unbounded", std::nullopt, std::nullopt, true, 180, false, 180, 360, false},
        {"a limit below the least", 400, 600, false, 20, false, 56, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto l = PencilEmptyState::layoutFor(c.width, c.height, c.subtitle, c.limit, 40);
        EXPECT_EQ(l.compact, c.compact);
        EXPECT_DOUBLE_EQ(l.animationHeight, c.animation);
        EXPECT_DOUBLE_EQ(l.width, c.shownWidth);
        EXPECT_EQ(l.scale < 1, c.scaledDown);
    }
}

TEST_F(SmallControlsTest, ButtonLoaderWidthFollowsTheDotsRatio) {
    PencilButtonLoader loader(20);
    EXPECT_EQ(loader.sizeHint(), QSize(30, 20));  // 29.09... rounded up to whole pixels
    EXPECT_TRUE(loader.isLoaded());
    EXPECT_GT(loader.frameCount(), 1);
}

TEST_F(SmallControlsTest, ShadesAndOverridesOfThePencil) {
    const QColor dark = QColor::fromHslF(0.6f, 0.5f, 0.1f);
    // The shade is subtracted from the lightness and stops at zero: 0.1 - 0.14 would be negative
    // and gives 0, while 0.5 - 0.28 gives 0.22.
    EXPECT_DOUBLE_EQ(PencilLottie::_shade(dark, 0.14).lightnessF(), 0.0);
    EXPECT_NEAR(PencilLottie::_shade(QColor::fromHslF(0.6f, 0.5f, 0.5f), 0.28).lightnessF(), 0.22,
                0.01);
    const auto overrides = PencilLottie::delegatesFor(Qt::red, Qt::white);
    QStringList layers;
    for (const auto& o : overrides) layers << o.layer;
    // The order is part of the check, because the lines below pick overrides by position: 3 is the
    // wood and 7 is the ink, which is coloured through its stroke.
    EXPECT_EQ(layers.join(u','), QStringLiteral("body,band,eraser,wood,lead,dot,paper,ink,faint"));
    EXPECT_EQ(overrides[7].property, LottieColourOverride::Property::strokeColour);
    // The wood is the colour 0.72 of the way toward the background.
    EXPECT_NEAR(overrides[3].value.greenF(), 0.72, 0.01);
}

TEST_F(SmallControlsTest, ThePencilIsDrawnInTheGivenColour) {
    PencilLottie lottie(PencilAnimation::writing, 170, QColor(Qt::red), QColor(Qt::white));
    const QImage frame = lottie.renderFrame(10, QSize(280, 170));
    int red = 0, other = 0;
    // Every second pixel in each direction is enough for a count and keeps the loop short.
    for (int y = 0; y < frame.height(); y += 2) {
        for (int x = 0; x < frame.width(); x += 2) {
            const QColor c = frame.pixelColor(x, y);
            // Skips the empty background and the blended edges, whose colours are not those of the
            // pencil's shapes.
            if (c.alpha() < 250)
                continue;
            (c.red() > 200 && c.green() < 60 && c.blue() < 60 ? red : other)++;
        }
    }
    EXPECT_GT(red, 50);  // the body
}

TEST_F(SmallControlsTest, CButtonColoursAndPress) {
    int presses = 0;
    CButton secondary(
        nullptr, QStringLiteral("Export"), [&] { ++presses; }, ButtonStatus::secondary);
    // The secondary style uses the light colour behind and the primary colour in front; the
    // primary style below has the primary colour as its background.
    EXPECT_EQ(secondary.background(), Themes::backGroundprimary);
    EXPECT_EQ(secondary.foreground(), Themes::primary);
    QTest::keyClick(&secondary, Qt::Key_Space);
    EXPECT_EQ(presses, 1);
    CButton primary(CButton::glyph(0xe161), QStringLiteral("Save"), {}, ButtonStatus::primary,
                    true);
    EXPECT_EQ(primary.background(), Themes::primary);
    EXPECT_FALSE(primary.isEnabled());
    EXPECT_GE(primary.sizeHint().height(), 50);
}

TEST_F(SmallControlsTest, SwitchReportsFlipsAndShowsTheHostsValue) {
    QList<bool> asked;
    AppSwitch sw(false, [&](bool v) { asked << v; });
    EXPECT_EQ(sw.thumbColour(), Themes::tokens().primaryAt(0.4));
    EXPECT_EQ(sw.trackColour(), Themes::tokens().primaryAt(0.12));
    QTest::keyClick(&sw, Qt::Key_Space);
    EXPECT_EQ(asked, QList<bool>{true});
    // Pressing the switch asks for true but leaves its value alone until setValue() is called.
    EXPECT_FALSE(sw.value()) << "the host sets the value";
    sw.setValue(true);
    EXPECT_EQ(sw.thumbColour(), Themes::primary);
    EXPECT_EQ(sw.outlineColour(), Themes::tokens().primaryAt(0.4));

    auto* title = new QLabel(QStringLiteral("Bold text"));
    AppSwitchListTile tile(
        {.value = true, .onChanged = [&](bool v) { asked << v; }, .title = title});
    // The tile names its switch after the title label, so a screen reader can tell what the bare
    // switch is for.
    EXPECT_EQ(tile.switchControl()->accessibleName(), QStringLiteral("Bold text"));
    // A press near the tile's corner flips the setting as well. The tile's value is true, so it
    // asks for false.
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(asked.last(), false);
}

TEST_F(SmallControlsTest, SelectedChipSwapsItsColours) {
    int taps = 0;
    SelectableChip chip({.selected = false,
                         .label = QStringLiteral("Work"),
                         .icon = 0xe8f9,
                         .iconBuilder = {},
                         .strong = Themes::primary,
                         .light = Themes::backGroundprimary,
                         .onTap = [&] {
                             ++taps;
                         }});
    EXPECT_EQ(chip.fillColour(), Themes::backGroundprimary);
    EXPECT_EQ(chip.contentColour(), Themes::primary);
    QTest::keyClick(&chip, Qt::Key_Space);
    EXPECT_EQ(taps, 1);
    // The tap above was reported without selecting the chip; the host does that here, and the fill
    // and content colours change places.
    chip.setSelected(true);
    EXPECT_EQ(chip.fillColour(), Themes::primary);
    EXPECT_EQ(chip.contentColour(), Themes::backGroundprimary);
}

TEST_F(SmallControlsTest, SwitcherArrowsKeysAndDrag) {
    int previous = 0, next = 0;
    QPoint dragged;
    SelectType select([&] { ++previous; }, [&] { ++next; },
                      [&](const SelectType::DragDetails& d) { dragged += d.delta; },
                      Themes::primary, QStringLiteral("May 2024"));
    select.resize(300, 48);
    select.show();
    select.previousButton()->click();
    QTest::keyClick(select.nextButton(), Qt::Key_Right);
    QTest::keyClick(select.nextButton(), Qt::Key_Left);
    // One from the button click and one from the Left key, which goes to the previous period even
    // though the next button received it.
    EXPECT_EQ(previous, 2);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(select.previousButton()->accessibleName(), QStringLiteral("Previous"));
    QTest::mousePress(&select, Qt::LeftButton, {}, QPoint(150, 24));
    // Built by hand so that it carries the held left button. From x = 150 to x = 180 the reported
    // deltas must add up to 30, however many reports there are.
    QMouseEvent move(QEvent::MouseMove, QPointF(180, 24), select.mapToGlobal(QPointF(180, 24)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&select, &move);
    EXPECT_EQ(dragged, QPoint(30, 0));
}

TEST_F(SmallControlsTest, EmptyStateWithoutIconShowsOnlyText) {
    EmptyState plain(QStringLiteral("Nothing yet"));
    // Without an icon no circle is created, so circle() has to be checked for null.
    EXPECT_EQ(plain.circle(), nullptr);
    EmptyState withIcon(QStringLiteral("No tasks"), char16_t(0xe2e6));
    EXPECT_NE(withIcon.circle(), nullptr);
    EXPECT_EQ(withIcon.circle()->size(), QSize(88, 88));
}

TEST_F(SmallControlsTest, SettingsTileIsOneNamedButton) {
    int taps = 0;
    SettingsTile tile(
        std::nullopt, 0xe8b8, [&] { ++taps; }, QStringLiteral("Language"),
        QStringLiteral("English"));
    QTest::keyClick(&tile, Qt::Key_Space);
    EXPECT_EQ(taps, 1);
    auto* iface = QAccessible::queryAccessibleInterface(&tile);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    // Assistive tools see a single button named by its title; the current value, "English", is not
    // part of that name.
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Language"));
}

TEST_F(SmallControlsTest, KeyboardInsetPadding) {
    ScopedFakeScheduler time;
    // Without a duration a new inset applies at once. The second padding has 220 ms: after 100 ms
    // it is somewhere between 0 and 200, and after 300 ms it must be exactly 200.
    KeyboardInsetPadding still(new QWidget);
    EXPECT_EQ(still.bottomSpace(), 0);
    still.setInset(240);
    EXPECT_EQ(still.bottomSpace(), 240);
    KeyboardInsetPadding animated(new QWidget, 220ms, QEasingCurve::OutCubic);
    animated.setInset(200);
    time.advance(100ms);
    EXPECT_GT(animated.bottomSpace(), 0);
    EXPECT_LT(animated.bottomSpace(), 200);
    time.advance(200ms);
    EXPECT_EQ(animated.bottomSpace(), 200);
}

TEST_F(SmallControlsTest, ColourPickerReportsEveryChange) {
    QList<QColor> seen;
    MyColorPicker picker(QColor(0x4E5F8C), [&](QColor c) { seen << c; });
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    EXPECT_EQ(picker.hexField()->text(), QStringLiteral("#4E5F8C"));
    picker.hexField()->setFocus();
    picker.hexField()->selectAll();
    // Keys arrive one at a time and may cause reports on the way, so only the last colour is
    // compared. Hex ff, 88 and 00 are 255, 136 and 0.
    QTest::keyClicks(picker.hexField(), QStringLiteral("#ff8800"));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), QColor(0xFF8800));
    EXPECT_TRUE(picker.valuesLabel()->text().startsWith(QStringLiteral("R 255  G 136  B 0")));
    // The palette from the keyboard: the hue ring first, then Tab to the square.
    HueRingPicker* palette = picker.palettePicker();
    palette->setFocus();
    const double hue = palette->hue();
    QTest::keyClick(palette, Qt::Key_Right, Qt::ShiftModifier);
    // Shift makes the arrow step 10 degrees. The tolerance leaves room for rounding in colour
    // conversion.
    EXPECT_NEAR(palette->hue(), hue + 10, 0.5);
    QTest::keyClick(palette, Qt::Key_Tab);
    EXPECT_EQ(palette->focusedPart(), HueRingPicker::Part::square);
    QTest::keyClick(palette, Qt::Key_Down);
    // The typed colour has a channel at 255, so its value starts at 1.0 and one Down step lowers
    // it to about 0.99.
    EXPECT_NEAR(palette->value(), 0.99, 0.01);
    EXPECT_EQ(picker.hexField()->text(), seen.last().name().toUpper());
}

}  // namespace

namespace {

TEST(HueRing, APressOnTheRingPicksTheHueDrawnThere) {
    publishTheme(lightTheme());
    HueRingPicker ring(QColor(Qt::red));
    ring.resize(300, 300);
    QImage img(ring.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // Draws the ring into a transparent image without the window background, so that sampled
    // pixels hold just what the ring paints.
    ring.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int degrees : {30, 100, 200, 290}) {
        SCOPED_TRACE(degrees);
        const double a = degrees * std::numbers::pi / 180.0;
        // Aims at the middle of the ring's band. For a side of 300 the band is max(12, 24) = 24
        // wide, so the radius is 150 - 2 - 12 = 136.
        const double r = 150 - 2 - std::max(12.0, 300 * 0.08) / 2;
        const QPoint at(static_cast<int>(150 + r * std::cos(a)),
                        static_cast<int>(150 + r * std::sin(a)));
        QTest::mouseClick(&ring, Qt::LeftButton, {}, at);
        // The expected hue is read from the drawn pixel, not from the angle, so the test holds
        // whichever way the hues run. What matters is that painting and hit testing agree, within
        // 8 degrees.
        const double drawn = img.pixelColor(at).hsvHueF() * 360.0;
        EXPECT_NEAR(ring.hue(), drawn, 8.0);
    }
}

}  // namespace
