// The snackbar and the dialog follow the text scale and bold text of the tokens, in the
// light and an alternative theme. With BREVOLA_SCREENSHOT_DIR set, the renders are saved
// there as PNGs to look at.
#include "app/services/shell_test_support.h"
#include "shell/navigator.h"
#include "support/accessibility_tree.h"
#include "themes/icon_font.h"
#include "themes/themes.h"
#include "widgets/accessibility/accessible_controls.h"
#include "widgets/app_snackbar.h"
#include "widgets/delete_dialog.h"
#include "widgets/generic_dialog.h"
#include "widgets/line_clamp_label.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>

using namespace brevola;

namespace {

// The colours of one theme, given both to the static fields of Themes and to the tokens built from
// them.
struct Look {
    const char* name;
    QColor primary, fontColor, background;
};

const Look kLooks[] = {
    {"light", Themes::kDefaultPrimary, Themes::kDefaultFontColor, Themes::kDefaultBackground},
    {"forest", QColor(0xFF1E4D3A), QColor(0xFFF2F7E8), QColor(0xFFE8F0E4)},
};

class FeedbackScalingTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadIconFont(QStringLiteral(BREVOLA_TEST_DATA_DIR));
        installAccessibleControls();
    }
    // The window goes first, so that no widget of this test is left when the themes are reset. The
    // test also resets the window in its loop; this covers a round that a failed assertion cut
    // short.
    void TearDown() override {
        window.reset();
        QCoreApplication::processEvents();
        Themes::resetForTests();
    }
    // Sets the static colours and publishes tokens built from the same look, so that code reading
    // either of them sees one theme. To be called before mount(), which takes the window's palette
    // from the published tokens.
    void publish(const Look& look, double scale, bool bold) {
        Themes::primary = look.primary;
        Themes::fontColor = look.fontColor;
        Themes::backGroundprimary = look.background;
        ThemeInputs in;
        in.primary = look.primary;
        in.fontColor = look.fontColor;
        in.background = look.background;
        in.family = getFontFamily();
        in.accessibility = {.fontScale = scale, .boldText = bold};
        Themes::tokensNotifier().publish(ThemeTokens::build(in, 1));
    }
    // Builds a fresh window with a page and a snackbar host, and attaches the host to the
    // messenger key so that AppSnackbar::show() finds it. The pointers nav and host are set anew
    // here and are of no use once the window has been reset.
    void mount() {
        window = std::make_unique<QWidget>();
        window->resize(420, 720);
        window->setPalette(Themes::tokens().palette);
        window->setAutoFillBackground(true);
        nav = new Navigator(window.get());
        nav->resize(window->size());
        nav->open(new QWidget);
        host = new SnackbarHost(window.get());
        AppSnackbar::messengerKey().attach(host);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void save(const QString& name) {
        const QByteArray dir = qgetenv("BREVOLA_SCREENSHOT_DIR");
        // Without the environment variable the name is empty and nothing is written, so ordinary
        // runs leave no pictures.
        if (!dir.isEmpty())
            window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }
    std::unique_ptr<QWidget> window;
    Navigator* nav = nullptr;
    SnackbarHost* host = nullptr;
};

// Runs two looks, two scales and both bold settings, eight rounds in all, each with its own
// window.
TEST_F(FeedbackScalingTest, SnackbarAndDialogTextsFollowScaleAndBoldText) {
    const bool bridgeOn = test::accessibilityBridgeOn();
    for (const Look& look : kLooks) {
        for (const double scale : {0.85, 1.5}) {
            for (const bool bold : {false, true}) {
                // Names the combination in the message of a failed check, which would otherwise
                // not tell the eight rounds apart.
                SCOPED_TRACE(testing::Message()
                             << look.name << " scale " << scale << " bold " << bold);
                publish(look, scale, bold);
                mount();
                // Starts listening before the snackbar is shown, since its alert comes as it
                // appears.
                test::HeardAlerts heard;
                AppSnackbar::show(QStringLiteral("Task deleted"),
                                  {.message = QStringLiteral("Buy milk and bread"),
                                   .type = SnackType::success,
                                   .actionLabel = QStringLiteral("Undo"),
                                   .onTap = [] {
                                   }});
                SnackbarCard* card = host->current();
                ASSERT_NE(card, nullptr);
                // The size grows in proportion to the scale: at 1.5 the title has 13.5 * 0.75 *
                // 1.5 = 15.1875 points, at 0.85 about 8.61. The tolerance takes up rounding in the
                // font.
                EXPECT_NEAR(card->titleLabel()->font().pointSizeF(), 13.5 * 0.75 * scale, 0.01);
                EXPECT_NEAR(card->messageLabel()->font().pointSizeF(), 11.5 * 0.75 * scale, 0.01);
                EXPECT_NEAR(card->actionButton()->font().pointSizeF(), 12.5 * 0.75 * scale, 0.01);
                // Bold text raises both labels to Bold, from DemiBold for the title and from
                // Normal for the message, so the difference between them disappears.
                EXPECT_EQ(card->titleLabel()->font().weight(),
                          bold ? QFont::Bold : QFont::DemiBold);
                EXPECT_EQ(card->messageLabel()->font().weight(),
                          bold ? QFont::Bold : QFont::Normal);
                // The cast gives null when the card has no effect or one of another kind, and the
                // assertion below covers both.
                auto* shade = qobject_cast<QGraphicsDropShadowEffect*>(card->graphicsEffect());
                ASSERT_NE(shade, nullptr);
                EXPECT_EQ(shade->offset(), QPointF(0, 8));
                EXPECT_EQ(shade->blurRadius(), 20);
                // rgb() leaves the alpha out, so the colour is compared here and its strength on
                // the next line.
                EXPECT_EQ(shade->color().rgb(), look.primary.rgb());
                EXPECT_NEAR(shade->color().alphaF(), 0.4, 0.01);

                auto asking = std::make_shared<shelltest::detail::Slot<bool>>();
                // The question is opened while the snackbar is still up, so that the checks and
                // the picture cover both together.
                shelltest::detail::fill(showDeleteDialog(nav->top()), asking);
                GenericDialog* dialog = GenericDialog::openOver(window.get());
                ASSERT_NE(dialog, nullptr);
                const QFont title = dialog->titleLabel()->font();
                EXPECT_NEAR(title.pointSizeF(), 15 * 0.75 * scale, 0.01);
                // The dialog's title is Bold with either setting; the content below is what shows
                // whether the setting is followed.
                EXPECT_EQ(title.weight(), QFont::Bold);
                auto* content = dialog->findChild<QLabel*>(QStringLiteral("dialogContent"));
                EXPECT_EQ(content->font().weight(), bold ? QFont::Bold : QFont::Normal);
                // Even with the texts at 1.5 the card must end inside the 720 pixel high window.
                EXPECT_LE(dialog->geometry().bottom(), window->height());
                // Both are read out as they appear (with a bridge): the message, then the
                // question; both are in the tree, without their icons.
                if (bridgeOn) {
                    // Fatal, because the entries are read by index below.
                    ASSERT_EQ(heard.alerts().size(), 2u);
                    EXPECT_EQ(heard.alerts()[0].description, QStringLiteral("Buy milk and bread"));
                    EXPECT_EQ(heard.alerts()[1].role, QAccessible::Dialog);
                    EXPECT_EQ(heard.alerts()[1].name, dialog->titleLabel()->text());
                    EXPECT_EQ(heard.alerts()[1].description, content->text());
                }
                // Compared with an empty list rather than by its size, so that a failure prints
                // the faults found.
                EXPECT_EQ(test::accessibilityFaults(window.get()), QStringList());
                QCoreApplication::processEvents();
                // The light look at 1.5 with bold text gives feedback_light_1.5_bold.png; without
                // bold text the last part is empty.
                save(QStringLiteral("feedback_%1_%2%3.png")
                         .arg(QLatin1String(look.name))
                         .arg(scale)
                         .arg(bold ? QStringLiteral("_bold") : QString()));
                // Popping has to end the open question as well. Waiting for the slot here keeps
                // the task from running on into the next round.
                nav->pop();
                ASSERT_TRUE(QTest::qWaitFor([&] { return asking->done; }, 1000));
                // The next round publishes other tokens, so this window and its pending events are
                // cleared away first.
                window.reset();
                QCoreApplication::processEvents();
            }
        }
    }
}

}  // namespace
