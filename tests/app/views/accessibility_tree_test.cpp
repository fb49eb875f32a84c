// Every screen as a screen reader reads it: the home frame's tabs with an open row, the
// drawer, each section and its tabs (switched through the chips' own action), the settings
// page, the editor sheets and the first-run pages. Nowhere is an icon glyph a name, and no
// focusable control is without one.

#include "tests/app/task_screen/sheet_fixture.h"

#include "tests/support/accessibility_tree.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "view_models/notifiers/notes_notifier.h"
#include "view_models/notifiers/steps_notifier.h"
#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"
#include "views/events/events_bottomsheet.h"
#include "views/home_pages/home/home.h"
#include "views/home_pages/sections.h"
#include "views/lists/list_bottomsheet.h"
#include "views/notes/note_bottomsheet.h"
#include "views/onboarding_screen/onboarding_screen.h"
#include "views/settings/settings_page.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/task_rows_model.h"
#include "views/task_list/tasks_stream_builder.h"
#include "widgets/selectable_chip.h"

namespace brevola::test {
namespace {

class AccessibilityTree : public SheetTest {
protected:
    void advance(int ms) {
        time.advance(std::chrono::milliseconds(ms));
        settle();
    }
    // The faults of what the window shows now, each with where it is.
    void expectClean(const QString& where) {
        // Lets pending work finish first, then reads the whole window and not only the top page,
        // so that a drawer or sheet is covered as well. All faults are reported together, one per
        // line.
        settle();
        const QStringList faults = accessibilityFaults(window.get());
        EXPECT_TRUE(faults.isEmpty()) << where.toStdString() << ":\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }
    // Every chip of the top page, switched through its Toggle, each tab checked.
    void walkChips(const QString& where) {
        // The chips are collected once, before the first switch, and include those nested at any
        // depth. Whether a chip is visible is asked when its turn comes, and hidden ones are
        // passed over.
        const QList<SelectableChip*> chips = nav->top()->findChildren<SelectableChip*>();
        for (SelectableChip* chip : chips) {
            if (!chip->isVisible())
                continue;
            // A failed assertion here ends this walk, not the test that called it.
            ASSERT_TRUE(runAction(QAccessible::queryAccessibleInterface(chip),
                                  QAccessibleActionInterface::toggleAction()));
            advance(400);
            expectClean(where + QStringLiteral(" / ") + chip->text());
        }
    }
    // Gives the screens real rows to read: a task with a step, a note and a list. The task is
    // added first because the step is attached to the first task in the state.
    void seed() {
        TaskModel t;
        t.title = QStringLiteral("Write the report");
        t.text = QStringLiteral("With the figures");
        t.date = DateTime(2024, 1, 1);
        test::waitFor(scope->tasks().addTask(t));
        TaskStepModel step;
        step.text = QStringLiteral("Collect the figures");
        test::waitFor(scope->steps().createStep(step, scope->tasks().state().first()));
        NoteModel note;
        note.title = QStringLiteral("Ideas");
        note.date = DateTime(2024, 1, 1);
        test::waitFor(scope->notes().addNote(note));
        ListModel list;
        list.title = QStringLiteral("Shopping");
        list.date = DateTime(2024, 1, 1);
        test::waitFor(scope->lists().addList(list));
        settle();
    }
};

TEST_F(AccessibilityTree, EveryScreenNamesItsControlsAndNoIconGlyph) {
    seed();
    auto* home = new Home(scope.get());
    nav->replace(home, {.name = QStringLiteral("/")});
    settle();
    TasksStreamBuilder* all = home->tab(0);
    // The two activations below address row 0, so without a row there would be nothing to open.
    ASSERT_TRUE(all->rowsModel()->rowCount() > 0);
    // The row is opened before its add-step part is used, since that part belongs to an open row.
    all->listView()->activate(0, {RowPart::expand});
    all->listView()->activate(0, {RowPart::addStep});
    expectClean(QStringLiteral("home with an open row and its step editor"));
    walkChips(QStringLiteral("home"));
    home->openDrawer();
    advance(300);
    expectClean(QStringLiteral("drawer"));
    // Closed, with time to finish, before the loop below replaces the page under it.
    home->drawer()->close();
    advance(300);

    // Each section takes the place of the root page instead of being stacked on it, so the walk
    // finds the chips of one section at a time.
    for (int section = 1; section <= 4; ++section) {
        nav->replace(makeSectionScreen(section, scope.get()), {.name = QStringLiteral("/")});
        advance(400);
        expectClean(QStringLiteral("section %1").arg(section));
        walkChips(QStringLiteral("section %1").arg(section));
    }

    // A bare widget becomes the root and the new base, as the former pages have been replaced. The
    // sheets are shown over it, and with no controls of its own it adds no names to theirs.
    nav->replace(new QWidget, {.name = QStringLiteral("/")});
    base = nav->top();
    nav->open(new SettingsPage(scope.get()));
    advance(400);
    expectClean(QStringLiteral("settings"));
    // Brings the bare page back to the top before the sheets are opened.
    nav->pop();
    advance(400);

    // The entries only hold how to open each sheet; nothing is shown until the loop calls them,
    // one after the other.
    const std::vector<std::pair<QString, std::function<void()>>> sheets = {
        {QStringLiteral("task sheet"),
         [&] {
             TaskBottomsheet::show(base, std::nullopt, std::nullopt, std::nullopt);
         }},
        {QStringLiteral("note sheet"),
         [&] {
             NoteBottomsheet::show(base);
         }},
        {QStringLiteral("list sheet"),
         [&] {
             ListBottomsheet::show(base);
         }},
        {QStringLiteral("event sheet"),
         [&] {
             EventsBottomsheet::open(base);
         }},
    };
    for (const auto& [name, open] : sheets) {
        open();
        advance(600);
        // If a sheet failed to open, the bare page would still be on top and the fault check would
        // pass with nothing to look at.
        EXPECT_NE(nav->top(), base) << name.toStdString();
        expectClean(name);
        // Each sheet is closed, and given time to go, before the next opens, so faults are
        // reported under the right name.
        nav->maybePop();
        advance(600);
    }

    auto* onboarding = new OnboardingScreen(scope.get());
    nav->replace(onboarding, {.name = QStringLiteral("/")});
    settle();
    // Pages are reached by number rather than through the Next button, so this check does not
    // depend on that button working.
    for (int page = 0; page < OnboardingScreen::kPages; ++page) {
        onboarding->goToPage(page);
        // Time for the page change comes before the check, so that the page being read is the one
        // named in the message.
        advance(600);
        expectClean(QStringLiteral("first run page %1").arg(page));
    }
}

}  // namespace
}  // namespace brevola::test
