// The quick add bar and the first-run pager as a user drives them: typing and Enter, the
// day and category chips with the category's defaults, the burst reset when the field is
// left; the pager's first-run flag, the language row, Skip and Continue.

#include "tests/app/views/home_fixture.h"
#include "tests/support/markup_texts.h"

#include "models/categories_model.h"
#include "models/category_defaults_model.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "views/onboarding_screen/components/select_language_screen.h"
#include "views/onboarding_screen/onboarding_screen.h"
#include "views/quick_add/quick_add_bar.h"
#include "views/quick_add/quick_add_setup_page.h"
#include "widgets/app_switch.h"
#include "widgets/app_switch_list_tile.h"
#include "widgets/plain_text.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace brevola::test {
namespace {

using QuickAdd = HomeFrameTest;
using Onboarding = HomeFrameTest;

QString stored(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

TEST_F(QuickAdd, EnterAddsForTheChosenDayWithTheCategoryDefaults) {
    CategoriesModel work;
    work.name = QStringLiteral("Work");
    test::waitFor(scope->categories().addCategory(work));
    const QString key = scope->categories().state().first().categoryID;
    CategoryDefaultsModel defaults;
    defaults.categoryId = key;
    defaults.defaultPriority = 1;
    defaults.defaultRepeatPattern = QStringLiteral("R1;f=W;d=MO");
    test::waitFor(scope->categoryDefaults().setFor(key, defaults));
    Home* home = showHome();
    QuickAddBar* bar = home->quickAdd();

    // Blank text: the button is off and Enter adds nothing.
    bar->field()->setFocus();
    QTest::keyClicks(bar->field(), QStringLiteral("   "));
    EXPECT_FALSE(bar->addButton()->isEnabled());
    QTest::keyClick(bar->field(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(scope->tasks().state().isEmpty());
    bar->field()->clear();

    // Today, no category: a plain task due today; the field is cleared for the next one.
    EXPECT_TRUE(bar->optionsRow()->isVisible());
    QTest::keyClicks(bar->field(), QStringLiteral("  Buy milk "));
    EXPECT_TRUE(bar->addButton()->isEnabled());
    QTest::keyClick(bar->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return scope->tasks().state().size() == 1;
    }));
    TaskModel first = scope->tasks().state().first();
    EXPECT_EQ(first.title, QStringLiteral("Buy milk"));
    EXPECT_EQ(first.tobedone, stored(QDate::currentDate()));
    EXPECT_TRUE(first.category.isEmpty());
    EXPECT_TRUE(bar->field()->text().isEmpty());

    // Tomorrow in the chosen category: its favourite and repeat defaults come with it, and
    // the day and category stay for the next task.
    bar->setDate(QDate::currentDate().addDays(1));
    bar->pickCategory(key);
    QTest::keyClicks(bar->field(), QStringLiteral("Standup"));
    QTest::mouseClick(bar->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return scope->tasks().state().size() == 2;
    }));
    const TaskModel second = scope->tasks().state().last();
    EXPECT_EQ(second.tobedone, stored(QDate::currentDate().addDays(1)));
    EXPECT_EQ(second.category, key);
    EXPECT_EQ(second.favorite, 1);
    EXPECT_EQ(second.repeatPattern, QStringLiteral("R1;f=W;d=MO"));
    EXPECT_EQ(bar->chosenDate(), QDate::currentDate().addDays(1));
    EXPECT_EQ(bar->currentCategoryId(), key);

    // Leaving the empty field resets the day and the category.
    home->newTaskButton()->setFocus();
    settle();
    EXPECT_EQ(bar->chosenDate(), QDate::currentDate());
    EXPECT_FALSE(bar->currentCategoryId());
}

TEST_F(QuickAdd, TheDefaultCategoryUnlessNoCategoryIsPicked) {
    CategoriesModel home;
    home.name = QStringLiteral("Home");
    test::waitFor(scope->categories().addCategory(home));
    const QString key = scope->categories().state().first().categoryID;
    test::waitFor(scope->defaultCategory().set(key));
    Home* frame = showHome();
    QuickAddBar* bar = frame->quickAdd();
    EXPECT_EQ(bar->currentCategoryId(), key);
    bar->pickCategory(std::nullopt);  // "No category" overrides the default
    EXPECT_FALSE(bar->currentCategoryId());
}

TEST_F(QuickAdd, TheSetupSwitchHidesTheBarAtOnceAndForTheNextStart) {
    Home* home = showHome();
    EXPECT_TRUE(home->quickAdd()->isVisibleTo(home));
    auto* page = new QuickAddSetupPage(scope.get());
    nav->open(page);
    settle();
    AppSwitch* toggle = page->enableRow()->switchControl();
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Show quick add bar on Home"));
    EXPECT_TRUE(toggle->isChecked());
    for (const bool on : {false, true}) {
        toggle->setFocus();
        QTest::keyClick(toggle, Qt::Key_Space);
        EXPECT_TRUE(waitUntil([&] {
            settle();
            return toggle->isChecked() == on;
        }));
        EXPECT_EQ(home->quickAdd()->isVisibleTo(home), on);
        // What the next start reads.
        SharedPreferencesService::Seams seams;
        const QString support = folders.applicationSupport();
        seams.folder = [support] {
            return support;
        };
        SharedPreferencesService next(std::move(seams));
        test::waitFor(next.init());
        EXPECT_EQ(next.quickAddEnabled(), on);
    }
    // A screen reader meets names, never an icon glyph, and every focusable control is named.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString name = iface ? iface->text(QAccessible::Name) : QString();
        const bool glyph = std::any_of(name.begin(), name.end(), [](QChar c) {
            return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF;
        });
        EXPECT_FALSE(glyph) << w->metaObject()->className() << " " << w->objectName().toStdString();
        if ((w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractScrollArea*>(w)) {
            EXPECT_FALSE(name.trimmed().isEmpty()) << w->metaObject()->className();
        }
    }
    window->resize(420, 800);
    settle();
    const QImage picture = page->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    if (qEnvironmentVariableIsSet("BREVOLA_RENDER_DIR"))
        picture.save(qEnvironmentVariable("BREVOLA_RENDER_DIR") +
                     QStringLiteral("/quick_add_setup.png"));
}

TEST_F(Onboarding, FirstRunFlagLanguageSkipAndContinue) {
    installPlainTextLabels();  // as the program's start does
    test::waitFor(prefs->remove(QStringLiteral("first_time_open")));
    test::waitFor(prefs->remove(QStringLiteral("language")));
    auto* pager = new OnboardingScreen(scope.get());
    nav->open(pager, {.name = QStringLiteral("/")});
    window->show();
    settle();
    // Shown once: the flag is false as soon as the pager opens.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return !prefs->firstTimeOpenTheApp();
    }));

    // The language rows: a tap on another one stores its code and rebuilds the app; the
    // pager stays on the language page.
    auto* languages = qobject_cast<SelectLanguageScreen*>(pager->page(0));
    ASSERT_TRUE(languages);
    QAbstractButton* deutsch = nullptr;
    for (QAbstractButton* row : languages->rows()) {
        if (row->accessibleName().contains(QStringLiteral("Deutsch")))
            deutsch = row;
    }
    ASSERT_TRUE(deutsch);
    const int before = Themes::versionNotifier().value();
    deutsch->click();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return prefs->locale() == QStringLiteral("de");
    }));
    EXPECT_EQ(languages->selectedCode(), QStringLiteral("de"));
    EXPECT_GT(Themes::versionNotifier().value(), before);
    EXPECT_EQ(pager->currentPage(), 0);

    // Next walks on; the last page trades the Skip/Next bar for Continue.
    for (int i = 0; i < 3; ++i) {
        pager->nextButton()->click();
        advance(600);
    }
    EXPECT_TRUE(pager->isLastPage());
    EXPECT_FALSE(pager->skipButton()->isVisible());
    EXPECT_TRUE(pager->continueButton()->isVisible());
    // The pages' own rich lines (a glyph before a label) are drawn as rich text.
    for (QLabel* label : pager->findChildren<QLabel*>()) {
        EXPECT_FALSE(drawnText(label).contains(QLatin1Char('<'))) << label->text().toStdString();
    }
    pager->continueButton()->click();
    settle();
    EXPECT_TRUE(qobject_cast<Home*>(nav->top()));
}

TEST_F(Onboarding, SkipPutsTheHomeFrameInItsPlace) {
    auto* pager = new OnboardingScreen(scope.get());
    nav->open(pager, {.name = QStringLiteral("/")});
    window->show();
    settle();
    pager->goToPage(1);
    advance(600);
    pager->skipButton()->click();
    settle();
    EXPECT_EQ(nav->count(), 1);
    EXPECT_TRUE(qobject_cast<Home*>(nav->top()));
}

}  // namespace
}  // namespace brevola::test
