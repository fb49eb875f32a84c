// The home frame and the first run driven only through the accessibility actions a screen
// reader calls: the tab chips, the language choice, a row's done box, open state and parts,
// and the snackbar's Undo.

#include "tests/app/views/home_fixture.h"

#include "shell/my_app.h"
#include "tests/support/accessibility_tree.h"
#include "view_models/notifiers/steps_notifier.h"
#include "views/common/frame_names.h"
#include "views/home_pages/home/home_app_bar.h"
#include "views/onboarding_screen/onboarding_screen.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/task_row_states.h"
#include "views/task_list/task_rows_model.h"
#include "views/task_list/tasks_stream_builder.h"
#include "widgets/line_clamp_label.h"
#include "widgets/selectable_chip.h"
#include "widgets/snackbar_host.h"
#include "widgets/snackbar_undo_prompt.h"

#include <QLineEdit>

namespace brevola::test {
namespace {

using ScreenReader = HomeFrameTest;

// Toggle is used on what has a checked state (chips, done boxes, steps, the heart), press on what
// opens or runs something.
const QString kPress = QAccessibleActionInterface::pressAction();
const QString kToggle = QAccessibleActionInterface::toggleAction();

// The row of a record in a task list, as a screen reader reaches it.
QAccessibleInterface* rowOf(TasksStreamBuilder* list, qint64 id) {
    // The row number in the model serves as the child index in the view. Null comes back when the
    // view has no accessible interface or the id is not in the list, where rowOfId gives -1.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list->listView());
    const int row = list->rowsModel()->rowOfId(id);
    return view && row >= 0 ? view->child(row) : nullptr;
}

// Finds a part by its spoken name, so callers pass the text of the current language. A null row
// gives null, which lets calls be nested around rowOf.
QAccessibleInterface* partOf(QAccessibleInterface* row, const QString& name) {
    for (int i = 0; row && i < row->childCount(); ++i) {
        if (row->child(i)->text(QAccessible::Name) == name)
            return row->child(i);
    }
    return nullptr;
}

TEST_F(ScreenReader, SwitchesEveryTabOfTheHomeFrame) {
    Home* home = showHome();
    // Tab 0 comes last, when tab 3 is open, so its chip too has a real switch to make.
    for (int tab : {1, 2, 3, 0}) {
        const QString label = home->appBar()->chip(tab)->text();
        QAccessibleInterface* chip = findAccessible(home, QAccessible::CheckBox, label);
        ASSERT_TRUE(chip) << label.toStdString();
        ASSERT_TRUE(runAction(chip, kToggle)) << label.toStdString();
        settle();
        EXPECT_EQ(home->currentTab(), tab) << label.toStdString();
        EXPECT_TRUE(chip->state().checked);
    }
}

TEST_F(ScreenReader, TicksOpensAndRunsEveryPartOfARowThenUndoesTheDeletion) {
    // The undo offer needs a host to appear in and a prompt that puts it there, so both are in
    // place before anything is deleted.
    auto* snackbars = new SnackbarHost(window.get());
    AppSnackbar::messengerKey().attach(snackbars);
    scope->setUndoPrompt(std::make_shared<SnackbarUndoPrompt>());
    const qint64 first = addTask(task(QStringLiteral("First"), 0));
    const qint64 second = addTask(task(QStringLiteral("Second"), 1));
    TaskModel parent = scope->tasks().state().first();
    TaskStepModel step;
    step.text = QStringLiteral("Call the bank");
    // The step goes to the first task in the state, and the list of part names below relies on
    // that being First.
    test::waitFor(scope->steps().createStep(step, parent));
    Home* home = showHome();
    TasksStreamBuilder* all = home->tab(0);
    ASSERT_TRUE(waitUntil([&] { return all->rowsModel()->rowCount() == 2; }));
    const S s = currentTexts();

    // Toggle on the row ticks its done box; the ticked task leaves the tab.
    ASSERT_TRUE(runAction(rowOf(all, second), kToggle));
    // Read before time moves on, while the ticked row is still in the list; after the 700 ms it
    // has left and could not be asked.
    EXPECT_TRUE(rowOf(all, second)->state().checked);
    advance(700);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return all->rowsModel()->rowOfId(second) < 0;
    }));

    // Press opens the row; its parts are there in the keyboard's order.
    QAccessibleInterface* row = rowOf(all, first);
    // This row was fetched after Second had gone, because a row's child index depends on the rows
    // present at that moment.
    ASSERT_TRUE(row->state().expandable);
    EXPECT_FALSE(row->state().expanded);
    ASSERT_TRUE(runAction(row, kPress));
    settle();
    EXPECT_TRUE(row->state().expanded);
    // The whole list is compared, so a missing, extra or misplaced part fails. An open row offers
    // collapse, and its step stands between that and the buttons.
    QStringList names;
    for (int i = 0; i < row->childCount(); ++i) names << row->child(i)->text(QAccessible::Name);
    EXPECT_EQ(names, (QStringList{frameNames::done(), frameNames::collapseRow(),
                                  QStringLiteral("Call the bank"), s.open(), s.tooltipAddStep(),
                                  s.tooltipFavorite(), s.tooltipEdit(), s.delete_()}));

    // The step ticks; the heart favours; add step opens the field; edit opens the sheet.
    QAccessibleInterface* stepPart = partOf(row, QStringLiteral("Call the bank"));
    ASSERT_TRUE(runAction(stepPart, kToggle));
    EXPECT_TRUE(stepPart->state().checked);
    ASSERT_TRUE(runAction(partOf(row, s.tooltipFavorite()), kToggle));
    advance(700);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return scope->tasks().state().first().favorite == 1;
    }));
    // The row is looked up afresh after the change to the task, instead of relying on the
    // interface fetched earlier.
    EXPECT_TRUE(partOf(rowOf(all, first), s.tooltipFavorite())->state().checked);
    ASSERT_TRUE(runAction(partOf(rowOf(all, first), s.tooltipAddStep()), kPress));
    ASSERT_TRUE(all->listView()->stepEditor() && all->listView()->stepEditor()->isVisible());
    // With the field open the row gains one more child after the delete button. Comparing the
    // object proves it is the list view's own editor and not another part in last place.
    QAccessibleInterface* open = rowOf(all, first);
    EXPECT_EQ(open->child(open->childCount() - 1)->object(), all->listView()->stepEditor())
        << "the step editor is the open row's last child";
    ASSERT_TRUE(runAction(partOf(rowOf(all, first), s.tooltipEdit()), kPress));
    // Edit is seen as a recorded request carrying the task; the size is asserted first because the
    // next line reads element 0.
    ASSERT_EQ(sheetRequests.size(), 1u);
    EXPECT_EQ(sheetRequests[0].task->id, first);

    // Open pushes the task's page.
    const qsizetype routes = nav->routes().size();
    ASSERT_TRUE(runAction(partOf(rowOf(all, first), s.open()), kPress));
    settle();
    EXPECT_EQ(nav->routes().size(), routes + 1);
    nav->pop();
    settle();

    // Delete removes the row, and the undo offer is heard; the snackbar's Undo, pressed by
    // its action, brings the row back.
    {
        // Whether the bridge is on is noted before the listener exists. The spoken alert is
        // demanded only where it was on, while the checks on the row and the snackbar hold either
        // way.
        const bool bridgeOn = accessibilityBridgeOn();
        // Must exist before the delete action runs, or the alert raised by it would go unheard.
        HeardAlerts heard;
        ASSERT_TRUE(runAction(partOf(rowOf(all, first), s.delete_()), kPress));
        settle();
        EXPECT_EQ(all->rowsModel()->rowOfId(first), -1);
        ASSERT_TRUE(snackbars->current());
        if (bridgeOn) {
            ASSERT_EQ(heard.alerts().size(), 1u);
            EXPECT_EQ(heard.alerts()[0].role, QAccessible::AlertMessage);
            EXPECT_EQ(heard.alerts()[0].name, snackbars->current()->titleLabel()->text());
        }
    }
    // Searched from the window, since the snackbar host is a child of the window and not of the
    // home page.
    QAccessibleInterface* undo = findAccessible(window.get(), QAccessible::Button, s.undo());
    ASSERT_TRUE(runAction(undo, kPress));
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return all->rowsModel()->rowOfId(first) >= 0;
    }));
    // Time runs on after the Undo so that a deletion still waiting to happen would show in the
    // table. Both tasks count: First was brought back, and Second was ticked, not deleted.
    advance(6000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 2);
}

TEST_F(ScreenReader, ChoosesTheLanguageOfTheFirstRun) {
    auto* onboarding = new OnboardingScreen(scope.get());
    nav->open(onboarding, {.name = QStringLiteral("/")});
    window->show();
    settle();
    const LanguageChoice& german =
        *std::find_if(supportedLocales().begin(), supportedLocales().end(),
                      [](const LanguageChoice& c) { return c.locale == QStringLiteral("de"); });
    // The row is found by the language's own label and the check box role, as the tab chips are.
    QAccessibleInterface* row = findAccessible(onboarding, QAccessible::CheckBox, german.label);
    ASSERT_TRUE(row);
    ASSERT_TRUE(runAction(row, kToggle));
    // The saved preference is waited for, so the choice has to reach the stored settings and not
    // just the row's look.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return prefs->locale() == QStringLiteral("de");
    }));
    EXPECT_TRUE(row->state().checked);
    // The pager's Next is a plain press.
    ASSERT_TRUE(
        runAction(findAccessible(onboarding, QAccessible::Button, currentTexts().next()), kPress));
    // Next was looked up with the texts in force after the choice, not with ones taken before it.
    // The page number is read once time for the page change has passed.
    advance(600);
    EXPECT_EQ(onboarding->currentPage(), 1);
}

}  // namespace
}  // namespace brevola::test
