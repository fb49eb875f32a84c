/*
 * Checks how stored preferences become the theme: the tests write a preference file, open it
 * through the real service, run the loaders and compare the static colours of Themes with the
 * expected values. Further tests set those colours directly to check the choice of a readable
 * colour and the tokens built for widgets. Since the theme state is shared by the whole process,
 * the fixture resets it around each test, and loops over several cases reset it again for each
 * case. The last test is separate and compares the icon constants with the loaded icon font.
 */
#include "themes/themes.h"
#include "app/services/shell_test_support.h"
#include "services/shared_preferences_service.h"
#include "themes/icon_font.h"
#include "themes/theme_loading.h"
#include "widgets/material_icons.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>

using namespace brevola;
using brevola::shelltest::await;

namespace {

class ThemesTest : public ::testing::Test {
protected:
    // One folder per test. Repeated calls of opened() overwrite the same file in it, so each case
    // sees its own values and none of the earlier ones.
    QTemporaryDir dir;
    void SetUp() override { Themes::resetForTests(); }
    void TearDown() override { Themes::resetForTests(); }

    // Writes the given object as the preference file and returns a service that has read it. It
    // uses EXPECT because the fatal ASSERT macros need a function returning void.
    std::shared_ptr<SharedPreferencesService> opened(const QJsonObject& stored) {
        QFile f(dir.filePath(QLatin1String(SharedPreferencesService::kFileName)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(stored).toJson());
        // The content must be on disk before init() reads it.
        f.close();
        SharedPreferencesService::Seams seams;
        seams.folder = [this] {
            return dir.path();
        };
        auto p = std::make_shared<SharedPreferencesService>(seams);
        await(p->init());
        return p;
    }
};

TEST_F(ThemesTest, AFreshInstallationKeepsTheBuiltInThemeAndStoresOnlyTheVersion) {
    auto p = opened({});
    await(loadThemeState(p));
    EXPECT_EQ(Themes::primary.rgba(), 0xFF4E5F8Cu);
    EXPECT_EQ(Themes::fontColor.rgba(), 0xFFFFF9F1u);
    EXPECT_EQ(Themes::backGroundprimary.rgba(), 0xFFFAF6F0u);
    EXPECT_EQ(p->themeDefaultsVersion(), 2);
    // The stored value stays absent while the loaded state becomes false: the loader settles a
    // default without writing it.
    EXPECT_EQ(p->getBool(QStringLiteral("alt_app_bar")), std::nullopt);
    EXPECT_EQ(useAltAppbar, false);
    // Built-in defaults must not be written back, otherwise they would later look like a choice of
    // the user.
    for (const char* key : {"primaryColor", "fontColor", "backgroundColor", "fontFamily"}) {
        EXPECT_FALSE(p->containsKey(QLatin1String(key))) << key;
    }
    EXPECT_EQ(getFontFamily(*p).family(), QStringLiteral("Manrope"));
    // One bump per colour loader.
    EXPECT_EQ(Themes::versionNotifier().value(), 3);
}

TEST_F(ThemesTest, AnOlderInstallationGetsTheOlderDefaultsWhereNothingIsStored) {
    struct Case {
        QJsonObject stored;
        QRgb primary;
    };
    // A stored first_time_open of false marks the older installation. A missing colour gets the
    // older default, while a stored one is kept. The qint64 is needed because 0xFF112233 is
    // 4279312947, beyond a signed 32-bit int.
    const std::vector<Case> cases = {
        {{{"first_time_open", false}}, 0xFF4B73C3},
        {{{"first_time_open", false}, {"primaryColor", qint64(0xFF112233)}}, 0xFF112233},
    };
    for (const Case& c : cases) {
        Themes::resetForTests();
        auto p = opened(c.stored);
        await(loadThemeState(p));
        EXPECT_EQ(Themes::primary.rgba(), c.primary);
        EXPECT_EQ(Themes::fontColor.rgba(), 0xFFFFFFFFu);
        EXPECT_EQ(Themes::backGroundprimary.rgba(), 0xFFFFFFFFu);
        // Here the older defaults are also written to the store, unlike on a fresh installation,
        // so they survive the next start.
        EXPECT_EQ(p->primaryColor(), qint64(c.primary));
        EXPECT_EQ(p->fontFamily(), QStringLiteral("Roboto"));
        EXPECT_EQ(getFontFamily(*p).family(), QStringLiteral("Roboto"));
        EXPECT_EQ(p->themeDefaultsVersion(), 2);
    }
    // Once the version is stored nothing is converted any more.
    Themes::resetForTests();
    // Same older installation, but with the version already stored: the missing primary colour
    // stays missing and the built-in one is used.
    auto p =
        opened({{"first_time_open", false}, {"theme_defaults_version", 2}, {"alt_app_bar", true}});
    await(loadThemeState(p));
    EXPECT_FALSE(p->primaryColor());
    EXPECT_EQ(Themes::primary.rgba(), 0xFF4E5F8Cu);
    EXPECT_EQ(useAltAppbar, true);
}

TEST_F(ThemesTest, StoredValuesOfTheWrongKindReadAsAbsent) {
    struct Case {
        QJsonObject stored;
        QRgb primary, font, background;
        bool altAppbar;
    };
    // Storing the version rules out the conversion of older installations, so the cases test
    // nothing but the reading of values.
    const QJsonObject migrated{{"theme_defaults_version", 2}};
    auto with = [&](std::initializer_list<std::pair<QString, QJsonValue>> extra) {
        QJsonObject o = migrated;
        for (const auto& [k, v] : extra) o.insert(k, v);
        return o;
    };
    // Text, a fraction and a boolean do not count as colours, nor text as a switch, so the
    // defaults apply. In the second case the low 32 bits decide: -11640948 + 4294967296 =
    // 4283326348, which is 0xFF4E5F8C, and 0x1FF112233 loses its top bit and becomes 0xFF112233.
    const std::vector<Case> cases = {
        {with({{"primaryColor", "FF112233"},
               {"fontColor", 1.5},
               {"backgroundColor", true},
               {"alt_app_bar", "yes"}}),
         0xFF4E5F8C, 0xFFFFF9F1, 0xFFFAF6F0, false},
        // A colour stored as a signed 32-bit value and one with bits above 32 keep their ARGB.
        {with({{"primaryColor", qint64(-11640948)},
               {"fontColor", qint64(0x1FF112233)},
               {"alt_app_bar", true}}),
         0xFF4E5F8C, 0xFF112233, 0xFFFAF6F0, true},
    };
    for (const Case& c : cases) {
        Themes::resetForTests();
        auto p = opened(c.stored);
        await(loadThemeState(p));
        EXPECT_EQ(Themes::primary.rgba(), c.primary);
        EXPECT_EQ(Themes::fontColor.rgba(), c.font);
        EXPECT_EQ(Themes::backGroundprimary.rgba(), c.background);
        EXPECT_EQ(useAltAppbar, c.altAppbar);
    }
}

TEST_F(ThemesTest, AClosedPreferenceStoreFailsTheStepAndKeepsTheDefaults) {
    // init() is not called, so the store stays closed.
    auto closed = std::make_shared<SharedPreferencesService>();
    EXPECT_THROW(await(loadThemeState(closed)), PreferencesError);
    EXPECT_EQ(Themes::primary, Themes::kDefaultPrimary);
    // Empty rather than false: the failure came before the app bar type was settled, and no colour
    // loader raised the version.
    EXPECT_FALSE(useAltAppbar.has_value());
    EXPECT_EQ(Themes::versionNotifier().value(), 0);
    // The font function never fails: a plain style without the family.
    EXPECT_NE(getFontFamily(*closed).family(), QStringLiteral("Manrope"));
    // Building the tokens must work with a closed store too, since the UI is shown even after a
    // failed theme step.
    EXPECT_NO_THROW(Themes::theme(*closed));
}

TEST_F(ThemesTest, ReadableOnPrefersThePrimaryThenTheBestContrast) {
    // Sets the colours explicitly, so the expected choices do not depend on the built-in defaults.
    Themes::primary = QColor(0x4E, 0x5F, 0x8C);
    Themes::fontColor = QColor(0xFF, 0xF9, 0xF1);
    Themes::backGroundprimary = QColor(0xFA, 0xF6, 0xF0);
    // Dark primary on white: readable.
    EXPECT_EQ(Themes::readableOn(Qt::white), Themes::primary);
    // On the primary itself the light font colour wins.
    EXPECT_EQ(Themes::readableOn(Themes::primary), Themes::fontColor);

    // Equal contrast: the font colour comes first.
    Themes::primary = QColor(0x80, 0x80, 0x80);
    Themes::fontColor = QColor::fromRgba(0xFFFFFFFF);
    Themes::backGroundprimary = QColor::fromRgba(0x80FFFFFF);  // same colour, other alpha
    // The grey primary is too close to this background, and the two whites have equal contrast on
    // it. QColor's comparison includes alpha, so the result shows which of the two was returned.
    EXPECT_EQ(Themes::readableOn(QColor(0x70, 0x70, 0x70)), Themes::fontColor);

    // The 4.5 threshold: just above keeps the primary, just below does not.
    Themes::primary = QColor(0x76, 0x76, 0x76);  // 4.54 on white
    EXPECT_GE(Themes::contrast(Themes::primary, Qt::white), 4.5);
    EXPECT_EQ(Themes::readableOn(Qt::white), Themes::primary);
    Themes::primary = QColor(0x78, 0x78, 0x78);  // 4.42 on white
    Themes::fontColor = Qt::black;
    EXPECT_LT(Themes::contrast(Themes::primary, Qt::white), 4.5);
    // With the primary below the threshold the remaining colours compete: black on white has a
    // contrast of 21, the white background colour a contrast of 1.
    EXPECT_EQ(Themes::readableOn(Qt::white), Themes::fontColor);
}

TEST_F(ThemesTest, TheTokensFollowTheState) {
    auto p = opened({{"a11y_larger_taps", true}, {"alt_app_bar", true}});
    // Sets useAltAppbar from the store. It has to run before theme(), because the app bar colours
    // checked below follow that state.
    loadAppBarType(*p);
    Themes::primary = QColor(0x10, 0x20, 0x30);
    const ThemeTokens t = Themes::theme(*p);
    EXPECT_EQ(t.palette.color(QPalette::WindowText), Themes::primary);
    EXPECT_EQ(t.palette.color(QPalette::Window), Themes::backGroundprimary);
    EXPECT_NEAR(t.selection.alphaF(), 0.5, 0.01);
    EXPECT_NEAR(t.shadow.alphaF(), 0.4, 0.01);
    // The alternative app bar fills itself with the primary colour and writes on it in the
    // background colour.
    EXPECT_EQ(t.appBarBackground, Themes::primary);
    EXPECT_EQ(t.appBarForeground, Themes::backGroundprimary);
    EXPECT_TRUE(t.largerTaps);
    // Compared with default-built tokens, so the test holds for whatever sizes are chosen as long
    // as the larger ones are larger.
    EXPECT_GT(t.tap.minimum, ThemeTokens{}.tap.minimum);
    EXPECT_GT(t.tap.button, ThemeTokens{}.tap.button);
}

// Every text size follows the clamped scale and bold text makes every weight at least bold;
// icons keep their size.
TEST_F(ThemesTest, TextTokensScaleAndEmbolden) {
    struct Case {
        double storedScale;
        bool bold;
        double expectedScale;
    };
    // The scale is limited to 0.85 to 1.5: 0.5 is raised to 0.85 and 2.0 lowered to 1.5, while 1.2
    // passes unchanged.
    const Case cases[] = {
        {1.0, false, 1.0}, {0.5, false, 0.85}, {0.85, true, 0.85},
        {2.0, true, 1.5},  {1.2, false, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.storedScale << " bold " << c.bold);
        // The inputs are filled by hand, so no preference store takes part and the limits are
        // applied by build() itself.
        ThemeInputs in;
        in.primary = Themes::primary;
        in.fontColor = Themes::fontColor;
        in.background = Themes::backGroundprimary;
        in.accessibility = {.fontScale = c.storedScale, .boldText = c.bold};
        const ThemeTokens t = ThemeTokens::build(in, 7);
        EXPECT_EQ(t.version, 7);
        EXPECT_DOUBLE_EQ(t.textScale, c.expectedScale);
        // At a stored scale of 2.0 this is 57 × 0.75 × 1.5 = 64.125 points.
        EXPECT_NEAR(t.font(TextRole::displayLarge).pointSizeF(), 57 * 0.75 * c.expectedScale, 0.01);
        EXPECT_NEAR(t.font(TextRole::labelSmall).pointSizeF(), 11 * 0.75 * c.expectedScale, 0.01);
        EXPECT_NEAR(t.font(TextRole::bodyLarge).pointSizeF(), 14 * 0.75 * c.expectedScale, 0.01);
        EXPECT_NEAR(t.text(13.5, 600).pointSizeF(), 13.5 * 0.75 * c.expectedScale, 0.01);
        EXPECT_NEAR(t.baseFont.pointSizeF(), 14 * 0.75 * c.expectedScale, 0.01);
        EXPECT_EQ(t.font(TextRole::bodyMedium).weight(), c.bold ? QFont::Bold : QFont::Normal);
        EXPECT_EQ(t.text(11.5, 300).weight(), c.bold ? QFont::Bold : QFont::Light);
        // Bold text sets a lower limit and not a fixed weight: 300 is raised to bold, but 800 is
        // already heavier and stays.
        EXPECT_EQ(t.text(12.5, 800).weight(), QFont::ExtraBold);
        EXPECT_EQ(t.iconFont(20).pixelSize(), 20);
    }
}

}  // namespace

namespace {

// The icons the shell names are the rounded font's glyphs with those Material names.
TEST(IconFontTest, TheShellIconsAreGlyphsOfTheRoundedFont) {
    // Fatal on failure, because the glyph checks below mean nothing without the font.
    ASSERT_TRUE(loadIconFont(QStringLiteral(BREVOLA_TEST_DATA_DIR)));
    const QRawFont raw = QRawFont::fromFont(ThemeTokens{}.iconFont(24));
    // Qt silently substitutes another font for an unknown family, so the family actually in use is
    // checked first.
    EXPECT_EQ(raw.familyName(), QStringLiteral("Material Icons Round"));
    const std::pair<MaterialIcon, const char*> named[] = {
        {MaterialIcon::info, "info"},
        {MaterialIcon::checkCircle, "check_circle"},
        {MaterialIcon::error, "error"},
        {MaterialIcon::sync, "sync"},
        {MaterialIcon::syncProblem, "sync_problem"},
        {MaterialIcon::deleteForever, "delete"},
        {MaterialIcon::chevronRight, "chevron_right"},
        {MaterialIcon::arrowBack, "arrow_back"},
        {MaterialIcon::close, "close"},
    };
    for (const auto& [icon, name] : named) {
        SCOPED_TRACE(name);
        // The value of each constant is the glyph's code point. The constant and the font's name
        // can differ: deleteForever stands for "delete".
        EXPECT_EQ(materialIconCodePoint(QString::fromLatin1(name)), static_cast<char32_t>(icon));
        EXPECT_TRUE(raw.supportsCharacter(QChar(static_cast<char16_t>(icon))));
    }
    // An unknown name gives no value instead of a default glyph.
    EXPECT_EQ(materialIconCodePoint(u"no_such_icon"), std::nullopt);
    EXPECT_EQ(materialIconCodePoint(u"123"), 0xeb8d);  // the first name of the table
    EXPECT_EQ(materialIconCodePoint(u"zoom_out_map"), 0xe56b);
}

}  // namespace
