/*
 * Opens the delete question and the generic dialog over a page in a shown window, acts on them
 * with simulated mouse and key events, and checks what their awaited tasks give back. The fixture
 * builds the window, a Navigator and the page. A test then starts a dialog through Pending, which
 * runs the task into a slot, so the test can act while the dialog is open and ask for the answer
 * later. The fixture's helpers look the dialog up afresh at each call, so button() and textOf()
 * need one to be open.
 */
#include "app/services/shell_test_support.h"
#include "shell/navigator.h"
#include "widgets/delete_dialog.h"
#include "widgets/generic_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace brevola;

namespace {

// Starts a dialog task and lets the test act on the open dialog before awaiting it.
template <class T>
struct Pending {
    std::shared_ptr<shelltest::detail::Slot<T>> slot =
        std::make_shared<shelltest::detail::Slot<T>>();
    explicit Pending(QCoro::Task<T> task) { shelltest::detail::fill(std::move(task), slot); }
    // Keeps the event loop running for up to two seconds until the task has filled the slot, as
    // the press that ends a dialog may be handled after the call that sent it. An exception from
    // the task is thrown again here, so it fails the test that asked for the answer.
    T result() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return slot->done; }, 2000));
        if (slot->error)
            std::rethrow_exception(slot->error);
        return *slot->value;
    }
};

class DialogTest : public ::testing::Test {
protected:
    // Held by a unique_ptr so that a test can destroy the window in the middle of a dialog.
    std::unique_ptr<QWidget> window;
    QWidget* page = nullptr;
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(420, 720);
        auto* nav = new Navigator(window.get());
        nav->resize(window->size());
        page = new QWidget;
        nav->open(page);
        window->show();
        // A fatal failure in SetUp keeps the test body from running, so no test sends clicks to a
        // window that did not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    GenericDialog* dialog() const { return GenericDialog::openOver(window.get()); }
    // Searches by the visible text, so a changed label shows up as a null button. The dialog must
    // be open, as its pointer is used unchecked.
    QPushButton* button(const QString& label) const {
        for (auto* b : dialog()->findChildren<QPushButton*>()) {
            if (b->text() == label)
                return b;
        }
        return nullptr;
    }
    // A missing label and an empty one both give an empty string. Comparing with a non-empty text
    // therefore also proves that the label exists.
    QString textOf(const char* name) const {
        auto* l = dialog()->findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QString();
    }
};

TEST_F(DialogTest, DeleteDialogAnswers) {
    enum class Do { yes, cancel, outside, escape };
    struct Case {
        Do action;
        bool expected;
    };
    // The four ways out run one after another over the same page, so each round has to leave no
    // dialog behind for the next one.
    for (const Case& c : {Case{Do::yes, true}, Case{Do::cancel, false}, Case{Do::outside, false},
                          Case{Do::escape, false}}) {
        Pending<bool> answer(showDeleteDialog(page));
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(textOf("dialogTitle"), QStringLiteral("Are you sure you want to delete?"));
        EXPECT_EQ(textOf("dialogContent"), QStringLiteral("Task will be permantly deleted."));
        switch (c.action) {
            case Do::yes:
                QTest::mouseClick(button(QStringLiteral("Yes")), Qt::LeftButton);
                break;
            case Do::cancel:
                QTest::mouseClick(button(QStringLiteral("Cancel")), Qt::LeftButton);
                break;
            case Do::outside:
                // The surface is the area around the card. The point (5, 5) is in its top left
                // corner, away from the card, so this press counts as outside.
                QTest::mouseClick(dialog()->surface(), Qt::LeftButton, {}, QPoint(5, 5));
                break;
            case Do::escape:
                QTest::keyClick(dialog(), Qt::Key_Escape);
                break;
        }
        EXPECT_EQ(answer.result(), c.expected);
        // One turn of the event loop lets the closing finish before the lookup must find nothing.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(DialogTest, PressesOnTheCardItselfDoNotDismiss) {
    Pending<bool> answer(showDeleteDialog(page));
    ASSERT_NE(dialog(), nullptr);
    QWidget* card = dialog();
    auto* title = dialog()->findChild<QLabel*>(QStringLiteral("dialogTitle"));
    auto* content = dialog()->findChild<QLabel*>(QStringLiteral("dialogContent"));
    // Presses the two texts in their middle and then the card itself, 4 pixels above its lower
    // edge, where the press goes to the card and not to a label.
    for (auto [target, at] : {std::pair<QWidget*, QPoint>{title, title->rect().center()},
                              {content, content->rect().center()},
                              {card, QPoint(card->width() / 2, card->height() - 4)}}) {
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_NE(dialog(), nullptr) << "a press inside the card closed the dialog";
    }
    // The question must still be open for an answer after the three presses, not merely visible.
    QTest::mouseClick(button(QStringLiteral("Yes")), Qt::LeftButton);
    EXPECT_TRUE(answer.result());
}

TEST_F(DialogTest, KeyboardFocusStaysInsideTheOpenDialog) {
    auto* field = new QLineEdit(page);
    field->show();
    // The field on the page has the focus first, so the dialog has to take it away and keep it.
    field->setFocus();
    Pending<bool> answer(showDeleteDialog(page));
    ASSERT_NE(dialog(), nullptr);
    // Six tabs are more than the two buttons of the dialog, so the focus has to wrap around at
    // least once. This is where it could slip out to the page.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(dialog()->surface()->isAncestorOf(focused) || focused == dialog()->surface())
            << "Tab left the dialog";
    }
    // Typing goes to whatever has the focus. If that were still the field under the dialog, the
    // letters would end up in it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_TRUE(field->text().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(answer.result());
}

TEST_F(DialogTest, TheWarningLineCanBeHidden) {
    Pending<bool> answer(showDeleteDialog(page, true));
    // With the flag set the content label is not created at all, rather than hidden or left empty.
    EXPECT_EQ(dialog()->findChild<QLabel*>(QStringLiteral("dialogContent")), nullptr);
    const QStringList labels = [&] {
        QStringList out;
        for (auto* b : dialog()->findChildren<QPushButton*>()) out << b->text();
        return out;
    }();
    // Compares the order as well as the texts: Yes comes before Cancel among the dialog's
    // children.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Yes"), QStringLiteral("Cancel")}));
    window->grab().save(QDir::temp().filePath(QStringLiteral("brevola_delete_dialog.png")));
    QTest::mouseClick(button(QStringLiteral("Yes")), Qt::LeftButton);
    EXPECT_TRUE(answer.result());
}

TEST_F(DialogTest, GenericDialogGivesTheValueOfThePressedButton) {
    // Counts how often the dialog asks for its options, to show that the function is not run again
    // while a dialog is open.
    int optionCalls = 0;
    std::function<DialogOptions<int>()> options = [&] {
        ++optionCalls;
        // The value of a button is optional: pressing Later closes the dialog with no value, while
        // Keep and Drop give 1 and 3.
        return DialogOptions<int>{{QStringLiteral("Keep"), 1},
                                  {QStringLiteral("Later"), std::nullopt},
                                  {QStringLiteral("Drop"), 3}};
    };
    struct Case {
        QString press;
        std::optional<int> expected;
    };
    for (const Case& c :
         {Case{QStringLiteral("Drop"), 3}, Case{QStringLiteral("Later"), std::nullopt}}) {
        Pending<std::optional<int>> chosen(showGenericDialog<int>(
            page, QStringLiteral("Sync"), std::nullopt, MaterialIcon::sync, options));
        EXPECT_EQ(dialog()->findChild<QLabel*>(QStringLiteral("dialogContent")), nullptr);
        QTest::mouseClick(button(c.press), Qt::LeftButton);
        EXPECT_EQ(chosen.result(), c.expected) << c.press.toStdString();
    }
    // Two dialogs were opened, so two calls mean one for each.
    EXPECT_EQ(optionCalls, 2);
}

TEST_F(DialogTest, ADialogWhoseWindowGoesAwayEndsWithNoValue) {
    Pending<bool> answer(showDeleteDialog(page));
    ASSERT_NE(dialog(), nullptr);
    // Destroys the window with the question still open. The task has to end with false here; if it
    // were left waiting, result() would run into its time limit.
    window.reset();
    EXPECT_FALSE(answer.result());
}

}  // namespace
