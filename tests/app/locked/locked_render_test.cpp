// Draws the locked tasks page (an opened card, a done favourite), the favourites tab and the
// editor sheet offscreen in the standard and an alternative look at the smallest and the
// largest text scale, into BREVOLA_RENDER_DIR (else the test's temporary folder). The checks
// hold for every combination: the body keeps to 550 and the card's parts stay inside it.

#include "tests/app/locked/locked_fixture.h"

#include <QDir>
#include <QImage>
#include <QStackedWidget>

namespace brevola::test {
namespace {

// Runs one drawing test once for each Look. Set-up lays the look's text scale and, for the
// alternative looks, its colours over the LockedTest fixture. The test then fills the store, opens
// the page and saves three pictures along the way. The colours and the app bar switch are globals
// that outlive a test, so tear-down puts them back for the next one.
struct Look {
    const char* name;
    bool alternative;
    double textScale;
};

class LockedRender : public LockedTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        LockedTest::SetUp();
        const Look look = GetParam();
        test::waitFor(prefs->setA11yFontScale(look.textScale));
        if (look.alternative) {
            Themes::primary = QColor::fromRgba(0xFF2E4A3F);
            Themes::fontColor = QColor::fromRgba(0xFFF3EBD3);
            Themes::backGroundprimary = QColor::fromRgba(0xFFE9F0EA);
            useAltAppbar = true;
        }
        // Published only once the scale is stored and the colours are set, because the theme is
        // built from both.
        Themes::tokensNotifier().publish(Themes::theme(*prefs));
        // At 720 the window is wider than the body's limit, so the width check in the test has
        // something to catch.
        window->resize(720, 820);
        nav->setGeometry(window->rect());
    }
    void TearDown() override {
        Themes::resetForTests();
        useAltAppbar.reset();
        LockedTest::TearDown();
        // Built without this test's preferences, so the look's text scale does not carry over.
        Themes::tokensNotifier().publish(Themes::theme());
    }
    // The look's name keeps the runs apart in a shared folder: "all" under light_small becomes
    // locked_light_small_all.png.
    void save(const QString& name) {
        const QImage picture = window->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        const QString dir = qEnvironmentVariableIsSet("BREVOLA_RENDER_DIR")
                                ? qEnvironmentVariable("BREVOLA_RENDER_DIR")
                                : folders.temporary();
        QDir().mkpath(dir);
        picture.save(QDir(dir).filePath(QStringLiteral("locked_") +
                                        QString::fromLatin1(GetParam().name) + QStringLiteral("_") +
                                        name + QStringLiteral(".png")));
    }
};

TEST_P(LockedRender, PageTabsAndSheet) {
    const qint64 open = create(QStringLiteral("Bank PIN reminder"),
                               QStringLiteral("Ask the branch about the new card before Friday; "
                                              "the old one runs out at the end of the month."));
    create(QStringLiteral("A rather long title for a private task that will not fit on one line"));
    const qint64 done = create(QStringLiteral("Gift for Sam"));
    // Done before the page opens, so its first load already sees the final states.
    test::waitFor(ToDoBuilder::addFavorite(done, 1));
    test::waitFor(ToDoBuilder::updateState(done, QStringLiteral("true")));
    LockedNotes* page = showPage();
    LockedListView* all = page->list(0);
    // Three tasks were created, but the done one is not listed in tab 0.
    ASSERT_EQ(all->rowsModel()->rowCount(), 2);
    clickPart(all, 0, LockedPart::expand);
    ASSERT_TRUE(all->delegate()->isExpanded(open));
    save(QStringLiteral("all"));
    EXPECT_LE(page->tabs()->width(), LockedNotes::kMaxWidth);
    // Measured after the card has opened, since the closed row has a different rectangle.
    const QRect rect = all->visualRect(all->rowsModel()->index(0));
    const LockedRowGeometry g = all->delegate()->geometry(rect, all->rowsModel()->recordAt(0));
    EXPECT_TRUE(g.card.contains(g.createdLine));
    EXPECT_TRUE(g.card.contains(g.slots[2]));
    EXPECT_LE(g.card.right(), all->viewport()->width());

    click(page->bottomBar()->item(1));
    // Runs past the 300 ms cross-fade; a picture taken earlier would mix two tabs.
    advance(320);
    save(QStringLiteral("favorites"));

    page->_showToDos(done);
    settle();
    ASSERT_TRUE(openSheet());
    save(QStringLiteral("sheet"));
}

// The names also become test name suffixes, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Looks, LockedRender,
    ::testing::Values(Look{"light_small", false, 0.85}, Look{"light_large", false, 1.5},
                      Look{"alternative_small", true, 0.85}, Look{"alternative_large", true, 1.5}),
    [](const ::testing::TestParamInfo<Look>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace brevola::test
