// The how-to-achieve plan: reading its lines and markers, and the two cards.

#include "task_page_fixture.h"

#include "views/task_screen/full_screen_task/how_to_achieve_section.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Splitting comes first and markers second: `parseLines` trims lines and drops blank ones, while
// `stripMarker` and `itemOf` work on one line each.
TEST(HowToAchieveParsingTest, LinesAndMarkers) {
    EXPECT_EQ(HowToAchieveSection::parseLines(QStringLiteral("  a \r\n\n\t\nb\r\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(HowToAchieveSection::parseLines(QStringLiteral(" \n \n")).isEmpty());
    // A marker is a number with a point or bracket, or a bullet, dash or star. No space is needed
    // after it, so "1.5 kg flour" gives badge 1 and "5 kg flour". One marker at most is taken off:
    // "-1. Start" keeps "1. Start". A line without a number gets the bullet as its badge.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        // line, stripped, badge, item text
        {"1) Buy milk", "Buy milk", "1", "Buy milk"},
        {"12. Pay", "Pay", "12", "Pay"},
        {"\u2022 Call the bank", "Call the bank", "\u2022", "Call the bank"},
        {"- Call the bank", "Call the bank", "\u2022", "Call the bank"},
        {"* Call the bank", "Call the bank", "\u2022", "Call the bank"},
        {"Call the bank", "Call the bank", "\u2022", "Call the bank"},
        {"1.5 kg flour", "5 kg flour", "1", "5 kg flour"},
        {"-1. Start", "1. Start", "\u2022", "1. Start"},
        {"12.", "", "12", ""},
    };
    for (const auto& [line, stripped, badge, text] : cases) {
        const QString l = QString::fromUtf8(line);
        EXPECT_EQ(HowToAchieveSection::stripMarker(l), QString::fromUtf8(stripped)) << line;
        const auto item = HowToAchieveSection::itemOf(l);
        EXPECT_EQ(item.first, QString::fromUtf8(badge)) << line;
        EXPECT_EQ(item.second, QString::fromUtf8(text)) << line;
    }
}

class HowToAchieveSectionTest : public TaskPageTest {};

TEST_F(HowToAchieveSectionTest, CardsAndTheLongPlanToggle) {
    int asked = 0;
    HowToAchieveSection section({.onAsk = [&] {
        ++asked;
    }});
    // A plan of blanks and line breaks has no lines left after parsing and counts as no plan, so
    // the card with the ask button shows.
    section.setPlan(QStringLiteral("  \n "));
    EXPECT_FALSE(section.showsFilledCard());
    section.askButton()->click();
    EXPECT_EQ(asked, 1);
    QStringList seven;
    // `arg` replaces both places of %1 at once, giving "1. Step 1".
    for (int i = 1; i <= 7; ++i) seven << QStringLiteral("%1. Step %1").arg(i);
    section.setPlan(seven.join(QLatin1Char('\n')));
    EXPECT_TRUE(section.showsFilledCard());
    // Seven lines are one more than the folded card shows, which is what brings up the toggle.
    EXPECT_EQ(section.shownItems().size(), 6);
    EXPECT_FALSE(section.toggleButton()->isHidden());
    EXPECT_EQ(section.toggleButton()->accessibleName(), QStringLiteral("Show more"));
    section.toggleButton()->click();
    EXPECT_EQ(section.shownItems().size(), 7);
    EXPECT_EQ(section.toggleButton()->accessibleName(), QStringLiteral("Show less"));
    // Six lines just fit. The plan was unfolded before, so this also shows that a new plan hides
    // the toggle again.
    section.setPlan(seven.mid(0, 6).join(QLatin1Char('\n')));
    EXPECT_EQ(section.shownItems().size(), 6);
    EXPECT_TRUE(section.toggleButton()->isHidden());
    EXPECT_EQ(section.shownItems().first(),
              std::make_pair(QStringLiteral("1"), QStringLiteral("Step 1")));
}

}  // namespace
}  // namespace brevola::test
