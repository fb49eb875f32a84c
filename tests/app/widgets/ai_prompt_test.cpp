/*
 * Drives the AI prompt field as a user would and checks what it asks of a fake AI service and what
 * it hands back to its host. Text travels from the shared controller, by Enter or the generate
 * button, to the fake, and a proposal comes back through a callback that appends to results.
 * Setting hold before submitting parks the request in the fake, so that the busy state can be
 * examined; release() then lets it go on. Outcomes are awaited with waitUntil, not read straight
 * after submitting.
 */
#include "control_test_support.h"
#include "widgets/microphone_widget.h"
#include "widgets/tasks_bottom_sheet_ai_text.h"
#include "widgets/text_controller.h"

#include "support/wait_until.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;

namespace {

class AiPromptTest : public ::testing::Test {
protected:
    void SetUp() override { publishTheme(lightTheme()); }

    // The field gets a pointer to the fixture's prompt and a callback that captures the fixture.
    // Both stay valid because the returned field is a local of the test body and goes first.
    std::unique_ptr<TasksBottomSheetAiText> make(AiType type) {
        auto field = std::make_unique<TasksBottomSheetAiText>(&prompt, type,
                                                              [this](AiResult r) { results << r; });
        field->resize(380, 400);
        field->show();
        return field;
    }
    void pressEnter(TasksBottomSheetAiText& field) {
        field.prompt()->setFocus();
        QTest::keyClick(field.prompt(), Qt::Key_Return);
    }

    ScopedControlServices services;
    TextController prompt;
    QList<AiResult> results;
};

TEST_F(AiPromptTest, APromptOfSpacesDoesNothing) {
    auto field = make(AiType::task);
    prompt.setText(QStringLiteral("   "));
    EXPECT_FALSE(field->clearButton()->isHidden()) << "a space alone shows the clear button";
    // Enter and the button are both tried. The fake logs a prompt before it waits or answers, so
    // an empty log means that no request was started.
    pressEnter(*field);
    field->generateButton()->click();
    EXPECT_TRUE(services.ai->prompts.isEmpty());
    EXPECT_FALSE(field->busy());
}

TEST_F(AiPromptTest, ATaskProposalReachesTheHostWhileTheFieldStaysBusy) {
    services.ai->task = AiTaskProposal{QStringLiteral("Morning"), QStringLiteral("Stretch")};
    // Has to be set before Enter, or the fake would answer without waiting and the second Enter
    // would meet no running request.
    services.ai->hold = true;
    auto field = make(AiType::task);
    prompt.setText(QStringLiteral("plan my morning"));
    pressEnter(*field);
    ASSERT_TRUE(field->busy());
    EXPECT_TRUE(field->microphone()->isHidden());
    EXPECT_FALSE(field->generateButton()->isEnabled());
    EXPECT_EQ(field->generateButton()->accessibleName(), QStringLiteral("Generating..."));
    pressEnter(*field);  // a second Enter while the request runs
    EXPECT_EQ(services.ai->prompts, QStringList{QStringLiteral("plan my morning")});
    services.ai->release();
    ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
    EXPECT_EQ(results.first(),
              (AiResult{{QStringLiteral("title"), QStringLiteral("Morning")},
                        {QStringLiteral("description"), QStringLiteral("Stretch")}}));
    // A delivered proposal does not end the busy state; a failed request does, as
    // AFailureShowsTheErrorUntilTheNextTry checks.
    EXPECT_TRUE(field->busy());
}

TEST_F(AiPromptTest, AListProposalComesAsOneCommaSeparatedText) {
    // The uneven spaces round the commas would expose any splitting, trimming or rejoining on the
    // way to the host.
    services.ai->list =
        AiListProposal{QStringLiteral("Trip"), QStringLiteral("socks,  passport, charger , cable")};
    auto field = make(AiType::list);
    prompt.setText(QStringLiteral("packing"));
    field->generateButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
    EXPECT_EQ(results.first().value(QStringLiteral("content")),
              QStringLiteral("socks,  passport, charger , cable"))
        << "passed on as the service wrote it";
    EXPECT_FALSE(results.first().contains(QStringLiteral("description")));
}

TEST_F(AiPromptTest, AFailureShowsTheErrorUntilTheNextTry) {
    auto field = make(AiType::note);  // the fake has no note: the request fails
    prompt.setText(QStringLiteral("ideas"));
    pressEnter(*field);
    ASSERT_TRUE(waitUntil([&] { return field->failed(); }));
    EXPECT_FALSE(field->busy());
    EXPECT_FALSE(field->errorLine()->isHidden());
    EXPECT_FALSE(field->microphone()->isHidden());
    EXPECT_EQ(field->generateButton()->accessibleName(), QStringLiteral("Generate"));
    prompt.setText(QStringLiteral("more ideas"));  // editing keeps the error
    EXPECT_FALSE(field->errorLine()->isHidden());
    // Held so that the retry cannot fail, and show the error again, before the line is found
    // hidden.
    services.ai->hold = true;
    pressEnter(*field);
    EXPECT_TRUE(field->errorLine()->isHidden());
    services.ai->release();
}

TEST_F(AiPromptTest, ASuggestionReplacesThePromptWithoutGenerating) {
    auto field = make(AiType::list);
    prompt.setText(QStringLiteral("typed"));
    // An ASSERT, because at(1) below needs at least two chips.
    ASSERT_EQ(field->suggestionChips().size(), 3);
    QPushButton* chip = field->suggestionChips().at(1);
    EXPECT_EQ(chip->text(), QStringLiteral("Home cleaning checklist"));
    // Space presses the chip from the keyboard. Its text has to replace "typed" in the controller
    // and show up in the editor too, with no request sent.
    QTest::keyClick(chip, Qt::Key_Space);
    EXPECT_EQ(prompt.text(), QStringLiteral("Home cleaning checklist"));
    EXPECT_EQ(field->prompt()->toPlainText(), prompt.text());
    EXPECT_TRUE(services.ai->prompts.isEmpty());
    field->clearButton()->click();
    EXPECT_TRUE(prompt.text().isEmpty());
    EXPECT_TRUE(field->clearButton()->isHidden());
}

TEST_F(AiPromptTest, EachKindShowsItsTexts) {
    struct Case {
        AiType type;
        QString hint;
        QString firstSuggestion;
    };
    for (const Case& c : {Case{AiType::task, QStringLiteral("Describe your task"),
                               QStringLiteral("Plan my morning routine")},
                          Case{AiType::note, QStringLiteral("Describe your note"),
                               QStringLiteral("Meeting notes template")},
                          Case{AiType::list, QStringLiteral("Describe your list content"),
                               QStringLiteral("Travel packing essentials")}}) {
        auto field = make(c.type);
        EXPECT_EQ(field->prompt()->placeholderText(), c.hint);
        EXPECT_EQ(field->suggestionChips().first()->text(), c.firstSuggestion);
    }
}

}  // namespace
