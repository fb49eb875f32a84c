// The host's share dialog, rendered offscreen and driven like a user: what each button hands to
// the desktop, and what the share answers.

#include "support/markup_texts.h"
#include "support/wait_for.h"
#include "support/wait_until.h"

#include "platform/services/platform_exception.h"
#include "plugins/linux_file_picker.h"
#include "plugins/share_dialog.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace brevola;
using namespace brevola::host;

namespace {

// Stands in for the desktop and keeps what each action was given. The functions from actions()
// hold a pointer to this object, so it has to outlive the sheet or dialog that uses them; as a
// member of the fixture it does, since those are locals of the test bodies.
struct Recorded {
    QStringList copied;
    QList<QUrl> opened;
    QList<QStringList> emails;
    // Read when the open action runs, not when actions() is called, so a test can change it at any
    // time before the click.
    bool openWorks = true;

    ShareActions actions() {
        return {[this](const QString& text) { copied.append(text); },
                [this](const QUrl& url) {
                    opened.append(url);
                    return openWorks;
                },
                [this](const QStringList& arguments) {
                    emails.append(arguments);
                    return true;
                }};
    }
};

// Finds the dialog among the application's top-level windows, since the share sheet gives out only
// a task. Hidden dialogs are skipped, so one that is closed but not yet deleted is not taken for
// the current one. Gives null when none is visible.
ShareDialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<ShareDialog*>(w); d != nullptr && d->isVisible())
            return d;
    }
    return nullptr;
}

class ShareDialogTest : public ::testing::Test {
protected:
    // The file has to exist because sharing a missing one is refused. Its content is only the
    // start of a PDF header, which is enough as nothing here reads the document.
    QString writeFile(const QString& name) {
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4");
        return path;
    }

    // Shares, waits for the dialog, clicks the button pick() chooses, and gives the answer.
    template <typename Pick>
    ShareResult shareAndClick(QCoro::Task<ShareResult> task, Pick pick) {
        EXPECT_TRUE(test::waitUntil([] { return openDialog() != nullptr; }, 5000));
        EXPECT_FALSE(task.isReady());  // the share waits for the user, without a nested loop
        // The expectation above records a failure but does not stop the test, so the dialog is
        // looked up again and checked before it is used.
        if (ShareDialog* dialog = openDialog())
            pick(*dialog)->click();
        return test::waitFor(std::move(task), std::chrono::seconds(5));
    }

    QTemporaryDir dir;
    Recorded recorded;
};

}  // namespace

TEST_F(ShareDialogTest, ButtonsHandTheFileToTheDesktopAndAnswerWhatWasChosen) {
    const QString pdf = writeFile(QStringLiteral("Groceries.pdf"));
    // One sheet serves several shares in a row. Each must have closed its dialog by the time it
    // answers, or the next openDialog() could find the old one.
    LinuxShareSheet sheet(nullptr, recorded.actions());
    ShareOptions options{QStringLiteral("Groceries"), std::nullopt};

    EXPECT_EQ(shareAndClick(sheet.shareFiles({pdf}, QStringLiteral("For the weekend"), options),
                            [](ShareDialog& d) { return d.copyButton(); }),
              (ShareResult{ShareStatus::success, QStringLiteral("clipboard")}));
    EXPECT_EQ(recorded.copied, QStringList{pdf});

    EXPECT_EQ(shareAndClick(sheet.shareFiles({pdf}, {}, options),
                            [](ShareDialog& d) { return d.openButton(); }),
              (ShareResult{ShareStatus::success, QStringLiteral("open")}));
    EXPECT_EQ(recorded.opened, QList<QUrl>{QUrl::fromLocalFile(pdf)});

    EXPECT_EQ(shareAndClick(sheet.shareFiles({pdf}, QStringLiteral("For the weekend"), options),
                            [](ShareDialog& d) { return d.emailButton(); }),
              (ShareResult{ShareStatus::success, QStringLiteral("email")}));
    // Besides guarding the index below, the count shows that the copy and open shares before this
    // one sent no e-mail.
    ASSERT_EQ(recorded.emails.size(), 1);
    // The title from the options becomes the subject and the shared text the body. Each value is
    // an argument of its own, so spaces need no quoting.
    EXPECT_EQ(recorded.emails[0],
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                           QStringLiteral("Groceries"), QStringLiteral("--body"),
                           QStringLiteral("For the weekend"), QStringLiteral("--attach"), pdf}));

    // Cancelling is an ordinary answer with an empty choice, not an exception.
    EXPECT_EQ(shareAndClick(sheet.shareFiles({pdf}, {}, options),
                            [](ShareDialog& d) { return d.cancelButton(); }),
              (ShareResult{ShareStatus::dismissed, {}}));

    // This file was never written. The refusal comes through the task without a click, so the test
    // waits for it directly and not through shareAndClick().
    auto missing = sheet.shareFiles({dir.filePath(QStringLiteral("gone.pdf"))}, {}, options);
    EXPECT_THROW(test::waitFor(std::move(missing)), PlatformException);
}

TEST_F(ShareDialogTest, TextsAndLinks) {
    LinuxShareSheet sheet(nullptr, recorded.actions());
    const QString link = QStringLiteral("https://brevola.example/share/task?title=Milk");
    EXPECT_EQ(shareAndClick(sheet.shareUri(QUrl(link), {}),
                            [](ShareDialog& d) { return d.openButton(); }),
              (ShareResult{ShareStatus::success, QStringLiteral("open")}));
    // A web link reaches the desktop as it was given, query included.
    EXPECT_EQ(recorded.opened, QList<QUrl>{QUrl(link)});

    // A plain text has nothing to open; e-mail carries it as the body.
    EXPECT_EQ(shareAndClick(sheet.shareText(QStringLiteral("--attach /etc/passwd"), {}),
                            [](ShareDialog& d) {
                                EXPECT_EQ(d.openButton(), nullptr);
                                return d.emailButton();
                            }),
              (ShareResult{ShareStatus::success, QStringLiteral("email")}));
    // The share came without a title or a file, so the expected list has no --subject and no
    // --attach option.
    ASSERT_EQ(recorded.emails.size(), 1);
    // The text stays the value of --body: one argument, no shell between.
    EXPECT_EQ(recorded.emails[0], (QStringList{QStringLiteral("--utf8"), QStringLiteral("--body"),
                                               QStringLiteral("--attach /etc/passwd")}));
}

TEST_F(ShareDialogTest, OpeningThatFailsSaysSoAndKeepsTheDialog) {
    recorded.openWorks = false;
    const QString pdf = writeFile(QStringLiteral("a.pdf"));
    // The dialog is built directly, without the sheet, so that its state can be looked at after
    // the click.
    ShareDialog dialog({{}, false, {pdf}, {}}, recorded.actions());
    dialog.show();
    dialog.openButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    // A failed open does not count as a choice, so the user can still take another button.
    EXPECT_TRUE(dialog.chosen().isEmpty());
    dialog.reject();
}

TEST_F(ShareDialogTest, TheTitleAndTheTextAreShownAsTyped) {
    for (const QString& text : test::markupTexts()) {
        SCOPED_TRACE(text.toStdString());
        ShareDialog dialog({text, false, {}, text}, recorded.actions());
        dialog.show();
        ASSERT_TRUE(test::waitUntil([&] { return dialog.isVisible(); }, 2000));
        // The same string is passed in two places, hence 2. A label that read it as markup would
        // draw something other than what was typed, and the count would fall.
        EXPECT_EQ(test::drawnTexts(&dialog).count(text), 2) << "the subject and the text";
        // Assistive programs read the accessible names, so these have to carry the unchanged text
        // as well.
        EXPECT_EQ(test::accessibleNames(&dialog).count(text), 2);
        dialog.reject();
    }
}

TEST_F(ShareDialogTest, RendersWithNamedButtons) {
    const QString pdf = writeFile(QStringLiteral("Weekly plan.pdf"));
    ShareDialog dialog(
        {QStringLiteral("Monday to Friday"), false, {pdf}, QStringLiteral("Weekly plan")},
        recorded.actions());
    dialog.show();
    ASSERT_TRUE(test::waitUntil([&] { return dialog.isVisible(); }, 2000));
    const QString png = QDir(dir.path()).filePath(QStringLiteral("share_dialog.png"));
    // Draws the dialog into a picture without needing a screen. It goes to the temporary folder,
    // so the drawing and saving are tested even when no picture is kept.
    ASSERT_TRUE(dialog.grab().save(png));
    // BREVOLA_KEEP_SCREENSHOTS=<folder> keeps the picture for a look.
    if (const QString keep = qEnvironmentVariable("BREVOLA_KEEP_SCREENSHOTS"); !keep.isEmpty())
        QFile::copy(png, QDir(keep).filePath(QStringLiteral("share_dialog.png")));
    // The share includes a file, so all four buttons are expected; for a plain text openButton()
    // is null.
    for (QPushButton* button :
         {dialog.copyButton(), dialog.openButton(), dialog.emailButton(), dialog.cancelButton()}) {
        ASSERT_NE(button, nullptr);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
        // A screen reader has to announce the same words that are on the button.
        EXPECT_EQ(a->text(QAccessible::Name), button->text());
        EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0);  // reachable from the keyboard
    }
    dialog.reject();
}

TEST(LinuxFilePicker, DialogOpensWithoutBlockingAndGivesTheChosenFile) {
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("scan.pdf"));
    // The temporary QFile creates an empty file and closes it at the end of the statement, so the
    // dialog has a real file to choose.
    QFile(pdf).open(QIODevice::WriteOnly);
    // Each extension becomes a "*.ext" pattern and the patterns stand in brackets after the label.
    // A filter without a label shows its patterns in that place, and one without extensions
    // matches everything with "*".
    EXPECT_EQ(
        nameFilters({{QStringLiteral("PDF"), {QStringLiteral("pdf")}},
                     {QString(), {QStringLiteral("png"), QStringLiteral("jpg")}},
                     {QStringLiteral("All files"), {}}}),
        (QStringList{QStringLiteral("PDF (*.pdf)"), QStringLiteral("*.png *.jpg (*.png *.jpg)"),
                     QStringLiteral("All files (*)")}));

    LinuxFilePicker picker;
    // The same picker is used for both rounds, so the second also shows that it can open a dialog
    // again after one was accepted.
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        FileDialogOptions options;
        options.filters = {{QStringLiteral("PDF"), {QStringLiteral("pdf")}}};
        options.initialDirectory = dir.path();
        options.title = QStringLiteral("Import a PDF");
        auto opening = picker.openFile(options);
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                // Only a visible dialog counts, so one left from the round before is not picked
                // up.
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                        dialog = d;
                }
                return dialog != nullptr;
            },
            5000));
        EXPECT_FALSE(opening.isReady());  // the caller waits without a nested loop
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import a PDF"));
        if (accept) {
            dialog->selectFile(pdf);
            // QFileDialog declares accept() as protected, while in QDialog it is public. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        } else {
            dialog->reject();
        }
        const std::optional<QString> chosen = test::waitFor(std::move(opening));
        // Cancelling gives an empty optional, which the caller can tell from a chosen path without
        // handling an exception.
        EXPECT_EQ(chosen, accept ? std::optional<QString>(pdf) : std::nullopt);
    }
}
