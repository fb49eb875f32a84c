// The AI sheets driven by keys and clicks through their accessible controls: the create
// sheet of each kind, the how-to and the list insights requests, and the insights view.

#include "ai_fixture.h"

#include "tests/support/wait_for.h"
#include "views/ai/ai_how_to_modal.h"
#include "views/ai/ai_list_insights.h"
#include "views/ai/ai_modal.h"
#include "views/ai/ai_sheet_parts.h"
#include "widgets/generic_dialog.h"
#include "widgets/microphone_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Shared by the test and the coroutine that waits for the sheet. For a sheet with an optional
// result, done with an empty value means it closed without one, while done still false means it is
// open.
template <class T>
struct Pending {
    bool done = false;
    T value{};
};
template <class T>
QCoro::Task<void> collect(QCoro::Task<T> task, std::shared_ptr<Pending<T>> into) {
    // The value is stored before done is set, so a test that sees done can read the value.
    into->value = co_await std::move(task);
    into->done = true;
}

// A void task has nothing to store: value stays false and only done carries meaning.
QCoro::Task<void> collectVoid(QCoro::Task<void> task, std::shared_ptr<Pending<bool>> into) {
    co_await std::move(task);
    into->done = true;
}

// A click on a control found by its accessible name.
void press(QWidget* control) {
    // A control that was not found fails the test here instead of crashing it, but only this
    // helper returns; the test goes on.
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isEnabled());
    // Only delivers the click. The caller runs settle() before checking what came of it.
    QTest::mouseClick(control, Qt::LeftButton);
}

class AiModalTest : public AiSheetsTest {
protected:
    // Starts the sheet and returns with it on screen, or already finished if it refused to open.
    // The result appears in the returned object later, when the sheet closes.
    template <class T>
    std::shared_ptr<Pending<T>> open(QCoro::Task<T> task) {
        auto pending = std::make_shared<Pending<T>>();
        _running.push_back(collect(std::move(task), pending));
        settle();
        return pending;
    }
    // A separate overload because the template cannot hold a value of type void; the compiler
    // prefers this one for void tasks.
    std::shared_ptr<Pending<bool>> open(QCoro::Task<void> task) {
        auto pending = std::make_shared<Pending<bool>>();
        _running.push_back(collectVoid(std::move(task), pending));
        settle();
        return pending;
    }
    // Null when no sheet is on top or when its content is of another type.
    AiRequestSheet* request() const { return qobject_cast<AiRequestSheet*>(sheet()); }
    // The hint text serves as the accessible name of the field, and that is what the lookup goes
    // by.
    QPlainTextEdit* field(const QString& hint) const {
        return qobject_cast<QPlainTextEdit*>(control(hint, QAccessible::EditableText));
    }
    // A push button, or a choice chip (a radio button to a screen reader).
    QWidget* button(const QString& name) const {
        if (QWidget* b = control(name, QAccessible::Button))
            return b;
        return control(name, QAccessible::RadioButton);
    }
    // Compares the whole text of a label, so a part of a longer text is not found.
    bool shows(const QString& text) const {
        return control(text, QAccessible::StaticText) != nullptr;
    }
    // Sends the key where a user's key would go. With nothing focused it goes to the sheet's
    // parent, so a sheet must be open in that case.
    void escape() {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : sheet()->parentWidget(), Qt::Key_Escape);
        settle();
    }

    // Holds the waiting coroutines for as long as the fixture lives.
    std::vector<QCoro::Task<void>> _running;
};

TEST_F(AiModalTest, WithoutASignedInUserNoSheetOpens) {
    signedIn = false;
    auto draft = open(AiModal::show(base, AiType::task));
    auto plan = open(AiHowToModal::show(base, TaskModel{.title = QStringLiteral("t")}));
    auto insights =
        open(AiListInsightsModal::show(base, ListModel{.title = QStringLiteral("l")}, {}));
    // Finished and empty: the call returned at once instead of leaving a sheet waiting for input.
    EXPECT_TRUE(draft->done && !draft->value);
    EXPECT_TRUE(plan->done && !plan->value);
    EXPECT_TRUE(insights->done && !insights->value);
    EXPECT_EQ(nav->count(), 1);
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Sign in to use AI on this PC"));
    EXPECT_TRUE(ai->calls.isEmpty());
}

TEST_F(AiModalTest, ATaskDraftFromASuggestion) {
    // The answer is ready from the start but held back, so the generating state can be examined
    // before it arrives.
    ai->task = AiTaskProposal{QStringLiteral("Agenda"), QStringLiteral("Three points")};
    ai->hold = true;
    auto pending = open(AiModal::show(base, AiType::task));
    ASSERT_NE(request(), nullptr);
    EXPECT_TRUE(shows(QStringLiteral("AI Task")));
    EXPECT_TRUE(shows(QStringLiteral("Powered by AI")));
    EXPECT_TRUE(shows(QStringLiteral("Suggestions")));
    QPlainTextEdit* prompt = field(QStringLiteral("Describe your task"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->hasFocus());
    // Tab stays inside the sheet and comes back round to the prompt.
    for (int i = 0; i < 12 && QApplication::focusWidget() != nullptr; ++i) {
        // The focused widget is asked for again on every turn, because each Tab moves the focus
        // on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(sheet()->isAncestorOf(QApplication::focusWidget()));
    }

    press(button(QStringLiteral("Prepare for a meeting")));
    EXPECT_EQ(prompt->toPlainText(), QStringLiteral("Prepare for a meeting"));
    // Typing continues behind the suggestion, giving "Prepare for a meeting at 9 ". The blank at
    // the end is deliberate: the check on the arguments below shows that the prompt is sent as
    // typed.
    QTest::keyClicks(prompt, QStringLiteral(" at 9 "));
    ASSERT_NE(button(QStringLiteral("Clear")), nullptr);
    // Enter is "done": on to the next control, nothing sent yet.
    QTest::keyClick(prompt, Qt::Key_Return);
    EXPECT_TRUE(ai->calls.isEmpty());
    press(button(QStringLiteral("Generate")));
    settle();

    ASSERT_EQ(ai->calls.size(), 1);
    EXPECT_EQ(ai->calls[0].args, QStringList{QStringLiteral("Prepare for a meeting at 9 ")});
    EXPECT_EQ(request()->state(), AiRequestSheet::State::generating);
    EXPECT_TRUE(shows(QStringLiteral("Generating...")));
    // The lookup skips hidden widgets, so null means the user can no longer press Generate a
    // second time.
    EXPECT_EQ(button(QStringLiteral("Generate")), nullptr);
    EXPECT_FALSE(request()->microphone()->isVisibleTo(request()));
    time.advance(std::chrono::milliseconds(600));
    // The opacity is 0.7 after 600 ms and again after 600 + 1200 = 1800 ms. The two moments lie
    // evenly around 1200 ms, where the pulse turns back.
    EXPECT_NEAR(request()->pulse()->opacity(), 0.7, 0.05);
    time.advance(std::chrono::milliseconds(1200));  // on the way back
    EXPECT_NEAR(request()->pulse()->opacity(), 0.7, 0.05);

    ai->release();
    settle();
    ASSERT_TRUE(pending->done);
    ASSERT_TRUE(pending->value.has_value());
    // The proposal's two fields come back as a map under the keys "title" and "description".
    EXPECT_EQ(*pending->value,
              (AiResult{{QStringLiteral("title"), QStringLiteral("Agenda")},
                        {QStringLiteral("description"), QStringLiteral("Three points")}}));
    EXPECT_EQ(nav->count(), 1);
}

TEST_F(AiModalTest, BlankPromptsFailuresAndTryAgain) {
    auto pending = open(AiModal::show(base, AiType::note));
    QPlainTextEdit* prompt = field(QStringLiteral("Describe your note"));
    ASSERT_NE(prompt, nullptr);
    // Blanks alone count as an empty prompt: the sheet asks for a description and the service is
    // not called.
    QTest::keyClicks(prompt, QStringLiteral("   "));
    press(button(QStringLiteral("Generate")));
    settle();
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Please describe what you'd like to create"));
    EXPECT_TRUE(ai->calls.isEmpty());

    QTest::keyClicks(prompt, QStringLiteral("journal"));
    press(button(QStringLiteral("Generate")));  // the service gives none
    settle();
    ASSERT_EQ(ai->calls.size(), 1);
    EXPECT_EQ(request()->state(), AiRequestSheet::State::error);
    EXPECT_TRUE(shows(QStringLiteral("Something went wrong. Please try again.")));
    press(button(QStringLiteral("Try Again")));
    settle();
    EXPECT_EQ(request()->state(), AiRequestSheet::State::idle);
    // The prompt survives the error, including the three blanks typed first, so the user need not
    // write it again. The field is looked up afresh after the change of state.
    EXPECT_EQ(field(QStringLiteral("Describe your note"))->toPlainText(),
              QStringLiteral("   journal"));

    // The same sheet now succeeds. The earlier failure had not ended it, so the first pending
    // result is the one that gets filled.
    ai->note = AiNoteProposal{QStringLiteral("Day"), QStringLiteral("Good")};
    press(button(QStringLiteral("Generate")));
    settle();
    ASSERT_TRUE(pending->done && pending->value);
    EXPECT_EQ(pending->value->value(QStringLiteral("description")), QStringLiteral("Good"));
}

TEST_F(AiModalTest, ClosingWhileGeneratingGivesNoneAndDropsTheAnswer) {
    // A usable answer is set on purpose, so that an empty result can only come from closing the
    // sheet.
    ai->list = AiListProposal{QStringLiteral("Trip"), QStringLiteral("a, b")};
    ai->hold = true;
    auto pending = open(AiModal::show(base, AiType::list));
    EXPECT_TRUE(shows(QStringLiteral("AI List")));
    QTest::keyClicks(field(QStringLiteral("Describe your list content")), QStringLiteral("trip"));
    press(button(QStringLiteral("Generate")));
    settle();
    escape();
    ASSERT_TRUE(pending->done);
    EXPECT_FALSE(pending->value.has_value());
    EXPECT_EQ(nav->count(), 1);
    // The answer now reaches a request whose sheet is gone. It must not close another route, so
    // the count has to stay at 1 with the base page in place.
    ai->release();
    settle();
    EXPECT_EQ(nav->count(), 1);

    // Once more to the end: the items come back joined by commas.
    ai->hold = false;
    auto second = open(AiModal::show(base, AiType::list));
    press(button(QStringLiteral("Travel packing essentials")));
    press(button(QStringLiteral("Generate")));
    settle();
    ASSERT_TRUE(second->done && second->value);
    EXPECT_EQ(second->value->value(QStringLiteral("content")), QStringLiteral("a, b"))
        << "the items as the service wrote them";
}

TEST_F(AiModalTest, HowToAchieveAsksInTheChosenStyle) {
    // The blanks and the line break around the text are there to show trimming: the result is "1.
    // Scrape\n2. Paint", with the inner line break kept.
    ai->text = QStringLiteral("  1. Scrape\n2. Paint \n");
    auto pending =
        open(AiHowToModal::show(base, TaskModel{.title = QStringLiteral(" Paint the fence "),
                                                .text = QStringLiteral("white")}));
    EXPECT_TRUE(shows(QStringLiteral("How to achieve")));
    EXPECT_TRUE(shows(QStringLiteral("Task")));
    // The title is shown trimmed, yet the request further down carries it with its blanks, as the
    // task has it.
    EXPECT_TRUE(shows(QStringLiteral("Paint the fence")));
    auto* quick = qobject_cast<AiChoiceChip*>(button(QStringLiteral("Quick tips")));
    ASSERT_NE(quick, nullptr);
    // Step by step is the choice before the user touches anything.
    EXPECT_TRUE(qobject_cast<AiChoiceChip*>(button(QStringLiteral("Step by step")))->isChecked());
    // From the keyboard: focus the chip and press Space; the fill fades in over 180 ms.
    quick->setFocus(Qt::TabFocusReason);
    QTest::keyClick(quick, Qt::Key_Space);
    EXPECT_TRUE(quick->isChecked());
    // Half of the 180 ms fade. The wide bounds around 0.5 leave room for an easing curve.
    time.advance(std::chrono::milliseconds(90));
    EXPECT_GT(quick->selection(), 0.3);
    EXPECT_LT(quick->selection(), 0.7);
    // The total is now 290 ms, past the end of the fade, so the value must have stopped at exactly
    // 1.
    time.advance(std::chrono::milliseconds(200));
    EXPECT_DOUBLE_EQ(quick->selection(), 1.0);
    QTest::keyClicks(field(QStringLiteral("Any extra context? (optional)")),
                     QStringLiteral("two coats"));
    press(button(QStringLiteral("Generate")));
    settle();

    ASSERT_EQ(ai->calls.size(), 1);
    // In order: the task's text, the extra context, the style and the title. The chip labelled
    // "Quick tips" is sent as "quick_tips".
    EXPECT_EQ(ai->calls[0].args,
              (QStringList{QStringLiteral("white"), QStringLiteral("two coats"),
                           QStringLiteral("quick_tips"), QStringLiteral(" Paint the fence ")}));
    ASSERT_TRUE(pending->done);
    EXPECT_EQ(pending->value, QStringLiteral("1. Scrape\n2. Paint"));
}

TEST_F(AiModalTest, AnUntitledTaskOrListCannotBeAsked) {
    auto plan = open(AiHowToModal::show(base, TaskModel{.title = QStringLiteral("  ")}));
    // A title made of blanks is displayed as an ellipsis, so the line is not left empty.
    EXPECT_TRUE(shows(QStringLiteral("\u2026")));
    press(button(QStringLiteral("Generate")));
    settle();
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Please describe what you'd like to create"));
    escape();
    // The refusal leaves the sheet open; it is Escape that ends it, without a result.
    EXPECT_TRUE(plan->done && !plan->value);

    auto insights = open(AiListInsightsModal::show(base, ListModel{.title = QString()}, {}));
    // An empty list gets this text in place of a count such as "3 items".
    EXPECT_TRUE(shows(QStringLiteral("No items yet")));
    press(button(QStringLiteral("Generate")));
    settle();
    // Covers both halves of the test, as neither the task nor the list may have reached the
    // service.
    EXPECT_TRUE(ai->calls.isEmpty());
    escape();
    EXPECT_TRUE(insights->done && !insights->value);
}

TEST_F(AiModalTest, ListInsightsInTheChosenMode) {
    ai->text = QStringLiteral(" \u2022 milk \u2014 Lidl \n");
    ai->hold = true;
    auto pending = open(AiListInsightsModal::show(
        base, ListModel{.title = QStringLiteral("Groceries")},
        {QStringLiteral("milk"), QStringLiteral("eggs"), QStringLiteral("bread")}));
    EXPECT_TRUE(shows(QStringLiteral("AI Insights")));
    EXPECT_TRUE(shows(QStringLiteral("List")));
    EXPECT_TRUE(shows(QStringLiteral("3 items")));
    // Moves away from the preselected mode, so the argument checked below proves that the choice
    // is passed on.
    press(button(QStringLiteral("Where to find")));
    press(button(QStringLiteral("Generate")));
    settle();
    EXPECT_TRUE(shows(QStringLiteral("Analyzing your list...")));
    ASSERT_EQ(ai->calls.size(), 1);
    // No app scope here: no locale.
    EXPECT_EQ(ai->calls[0].args,
              (QStringList{QString(), QStringLiteral("milk|eggs|bread"), QString(),
                           QStringLiteral("where_to_find"), QStringLiteral("Groceries")}));
    ai->release();
    settle();
    ASSERT_TRUE(pending->done);
    // Trimmed at both ends, while the bullet that belongs to the text stays.
    EXPECT_EQ(pending->value, QStringLiteral("\u2022 milk \u2014 Lidl"));
}

// Needs no fixture: both functions under test are called without a window, a sheet or a service.
TEST(AiListInsightsTextTest, LocaleTextsAndLines) {
    const std::pair<const char*, const char*> locales[] = {
        {"pt_BR", "pt_BR"}, {"de", "de"},       {"en-us", "en_US"}, {"iw", "he"},
        {"iw_IL", "he_IL"}, {"my_BU", "my_MM"}, {"", ""},
    };
    // The table covers a hyphen and a lower-case region ("en-us" becomes "en_US"), replaced
    // language and region codes ("iw" becomes "he", "BU" becomes "MM"), and an empty name that
    // stays empty.
    for (const auto& [in, out] : locales)
        EXPECT_EQ(AiListInsightsModal::localeText(QString::fromUtf8(in)), QString::fromUtf8(out))
            << in;

    // Each line is split into a badge and its text. Of the seven lines here the blank one is
    // dropped, leaving six pairs. Dashes, stars and bullets all become the same bullet, and a line
    // without a marker gets one as well. A number ends at a bracket or a dot even with no blank
    // after it, so "3.5 kg" gives "3" and "5 kg".
    const auto lines = AiListInsightsViewModal::lines(
        QStringLiteral("12) Buy milk\n  - eggs \n\n*  jam\n\u2022 tea\nTotal: 40 \u20ac\n3.5 kg"));
    const QString dot = QStringLiteral("\u2022");
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("12"), QStringLiteral("Buy milk")},
        {dot, QStringLiteral("eggs")},
        {dot, QStringLiteral("jam")},
        {dot, QStringLiteral("tea")},
        {dot, QStringLiteral("Total: 40 \u20ac")},
        {QStringLiteral("3"), QStringLiteral("5 kg")},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(AiModalTest, TheInsightsViewCopiesDeletesAndRegenerates) {
    const QString text = QStringLiteral("1. Milk\n- eggs\nTotal: 40 \u20ac");
    // The callbacks capture these locals by reference, so each view has to be closed before the
    // test returns.
    int deleted = 0;
    int regenerated = 0;
    // No route count can be -1, so any other value shows that the callback ran.
    int routesAtRegenerate = -1;
    auto viewing = open(AiListInsightsViewModal::show(
        base, text, [&] { ++deleted; },
        [&] {
            ++regenerated;
            routesAtRegenerate = nav->count();
        }));
    ASSERT_NE(sheet(), nullptr);
    QStringList badges;
    // The badges are found by object name. Three lines give three of them: the number 1, then a
    // bullet for the dash and one for the plain line.
    for (QLabel* badge : sheet()->findChildren<QLabel*>(QStringLiteral("aiInsightBadge")))
        badges << badge->text();
    EXPECT_EQ(badges, (QStringList{QStringLiteral("1"), QStringLiteral("\u2022"),
                                   QStringLiteral("\u2022")}));
    EXPECT_TRUE(shows(QStringLiteral("Milk")));

    press(button(QStringLiteral("Copy")));
    settle();
    // The clipboard gets the text as it was passed in, with its markers, not the split lines on
    // display.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Instructions copied"));

    press(button(QStringLiteral("Delete instructions")));
    settle();
    // The dialog is looked up from the window, because the lookups of the fixture search only the
    // sheet.
    GenericDialog* dialog = GenericDialog::openOver(window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete instructions"));
    EXPECT_NE(
        findAccessible(dialog, QStringLiteral("Delete AI instructions? This can't be undone."),
                       QAccessible::StaticText),
        nullptr);
    press(findAccessible(dialog, QStringLiteral("Cancel"), QAccessible::Button));
    settle();
    // Cancelling must neither run the callback nor close the view; the next step deletes from that
    // same view.
    EXPECT_EQ(deleted, 0);
    ASSERT_NE(sheet(), nullptr);
    press(button(QStringLiteral("Delete instructions")));
    settle();
    // Fetched again, since the first dialog was closed by Cancel and its pointer is no longer good
    // to use.
    dialog = GenericDialog::openOver(window.get());
    ASSERT_NE(dialog, nullptr);
    press(findAccessible(dialog, QStringLiteral("Delete"), QAccessible::Button));
    settle();
    // Confirming runs the callback once and closes the view as well, which leaves only the base
    // page.
    EXPECT_TRUE(viewing->done);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(nav->count(), 1);

    // Deleting closed the first view, so regenerating needs a new one. The counters carry on from
    // before.
    auto again = open(AiListInsightsViewModal::show(
        base, text, [&] { ++deleted; },
        [&] {
            ++regenerated;
            routesAtRegenerate = nav->count();
        }));
    // Unlike deleting, this acts at once, with no dialog in between.
    press(button(QStringLiteral("Regenerate")));
    settle();
    EXPECT_TRUE(again->done);
    EXPECT_EQ(regenerated, 1);
    EXPECT_EQ(routesAtRegenerate, 1);  // the sheet was closed first
    // Still the one deletion from the first view: regenerating does not run the delete callback.
    EXPECT_EQ(deleted, 1);
}

}  // namespace
}  // namespace brevola::test
