// Texts from records and the cloud on labels, tool tips, buttons, the dialog, the snackbar and
// the link text: shown and named exactly as stored, never read as markup.
#include "widgets/plain_text.h"
#include "control_test_support.h"
#include "support/markup_texts.h"
#include "widgets/generic_dialog.h"
#include "widgets/line_clamp_label.h"
#include "widgets/parsed_text.h"
#include "widgets/snackbar_card.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;

namespace {

// Asks the accessibility interface, as a screen reader would. The widget's own accessibleName
// property may be empty while the interface still falls back to the shown text.
QString accessibleName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

class PlainTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to run before the tests create their labels and tool tips, whose plain reading is
        // what is checked.
        installPlainTextLabels();  // as the program's start does
        publishTheme(lightTheme());
        window = std::make_unique<QWidget>();
        window->resize(480, 640);
        new QVBoxLayout(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        // A tool tip is a top-level window of its own and may stay on screen after the test if it
        // is not hidden here.
        QToolTip::hideText();
        window.reset();
    }
    // Adds a control to the shown window and lets its layout show it.
    template <class W>
    W* add(W* w) {
        // The layout gives the control to the window, which deletes it at the end unless a test
        // deletes it earlier.
        window->layout()->addWidget(w);
        QCoreApplication::processEvents();
        return w;
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(PlainTextTest, LabelsAndToolTipsShowOutsideTextAsTyped) {
    for (const QString& text : markupTexts()) {
        SCOPED_TRACE(text.toStdString());
        auto* before = add(new QLabel(text));  // text given before it is shown
        auto* after = add(new QLabel);         // and after
        after->setText(text);
        // Both must draw the text unchanged and also announce it unchanged, since the two are read
        // in different ways.
        for (QLabel* label : {before, after}) {
            EXPECT_EQ(drawnText(label), text);
            EXPECT_EQ(accessibleName(label), text);
        }

        QToolTip::showText(window->mapToGlobal(QPoint(10, 10)), text, window.get());
        QLabel* tip = nullptr;
        // QToolTip does not hand out its label, so it is searched for among the top-level windows
        // by its visible text.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* l = qobject_cast<QLabel*>(top); l && l->isVisible() && l->text() == text)
                tip = l;
        }
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(drawnText(tip), text);
        // Hidden before the next text, so that the search cannot find an old tip.
        QToolTip::hideText();
        delete before;
        delete after;
    }
}

TEST_F(PlainTextTest, TheProgramsOwnRichTextStaysRichAndEscapesWhatItEmbeds) {
    auto* own = new QLabel;
    // The format is chosen before the label is shown; the plain-text rule must leave such an
    // explicit choice alone.
    own->setTextFormat(Qt::RichText);
    own->setText(QStringLiteral("<b>bold</b>"));
    add(own);
    EXPECT_EQ(drawnText(own), QStringLiteral("bold"));

    // The link text: the typed text around a found address, the address a link.
    for (const QString& text : markupTexts()) {
        SCOPED_TRACE(text.toStdString());
        const QString typed = text + QStringLiteral(" mail ann@example.com");
        auto* parsed = add(new ParsedText(typed, {}, {MatchText{ParsedType::email, {}, {}}}));
        // This label holds markup because of the link, so the drawn text equals the typed text
        // only if the surrounding part was escaped.
        EXPECT_EQ(drawnText(parsed->label()), typed);
        delete parsed;
    }
}

TEST_F(PlainTextTest, DialogSnackbarAndButtonsShowOutsideTextAsTyped) {
    for (const QString& text : markupTexts()) {
        SCOPED_TRACE(text.toStdString());
        // The same text serves as title and content, which explains the counts below: drawn twice,
        // and announced once more as the name of the dialog.
        auto* dialog = add(new GenericDialog(text, text, MaterialIcon::deleteForever,
                                             {QStringLiteral("Yes"), QStringLiteral("Cancel")}));
        EXPECT_EQ(drawnText(dialog->titleLabel()), text);
        EXPECT_EQ(drawnTexts(dialog).count(text), 2) << "title and content";
        EXPECT_EQ(accessibleNames(dialog).count(text), 3) << "the dialog, title and content";
        delete dialog;

        auto* snack = add(new SnackbarCard(text, {.message = text}));
        QStringList shown;
        // A clamped label breaks its text into lines; joining them with a space undoes the
        // wrapping before the comparison.
        for (LineClampLabel* line : snack->findChildren<LineClampLabel*>())
            shown << line->shownLines().join(QLatin1Char(' '));
        EXPECT_EQ(shown, QStringList({text, text}));
        delete snack;

        // Qt buttons take a single & as the mark of a shortcut key and do not draw it, so the text
        // passes through plainButtonText first.
        auto* push = add(new QPushButton(plainButtonText(text)));
        auto* box = add(new QCheckBox(plainButtonText(text)));
        // The two pointers have different types, so the list needs their common base class spelled
        // out.
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{push, box}) {
            EXPECT_EQ(drawnText(b), text);
            EXPECT_EQ(accessibleName(b), text);
        }
        delete push;
        delete box;
    }
}

}  // namespace
