// The share preview as a user meets it: a card or the page's screenshot captured after its
// wait, the dark page with Save and Share, the gallery and the share sheet behind them.

#include "tests/app/notifiers/recording_services.h"
#include "tests/app/task_screen/sheet_fixture.h"

#include "platform/fakes/fake_gallery_saver.h"
#include "platform/fakes/fake_share_sheet.h"
#include "services/media_platform.h"
#include "tests/support/picture_folder.h"
#include "views/quick_add/quick_add_setup_page.h"
#include "views/share_preview/share_preview_modal.h"
#include "widgets/scheduled_animation.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QToolButton>

namespace brevola::test {
namespace {

using namespace std::chrono_literals;

// Whether a part of a picture holds a clearly coloured (not grey) pixel.
bool hasColourIn(const QImage& picture, const QRect& part) {
    // QRect's bottom and right are the last row and column inside it, hence <=. The part has to
    // lie within the picture.
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            // Saturation alone would let near-black through: red 10 with no green or blue is fully
            // saturated, but its value is only 10.
            if (picture.pixelColor(x, y).hsvSaturation() > 100 &&
                picture.pixelColor(x, y).value() > 80)
                return true;
        }
    }
    return false;
}

// Replaces the base fixture's scope with one whose gallery and share sheet are fakes, which the
// tests then read.
class SharePreviewTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        // The old scope has to go first. A scope puts back earlier process-wide values when it is
        // destroyed, so destroying it after the new one was built would undo the new one's
        // installs.
        scope.reset();
        AppScope::Options options;
        options.notifierServices = std::make_shared<::brevola::test::RecordingServices>();
        options.prefs = prefs;
        options.platform.gallery = gallery;
        options.platform.shareSheet = share;
        scope = std::make_unique<AppScope>(std::move(options));
    }

    // A page the user stands on.
    Page* standingPage() {
        auto* page = new Page;
        page->setObjectName(QStringLiteral("standing"));
        page->setAutoFillBackground(true);
        nav->open(page);
        settle();
        return page;
    }

    // Moves the test's clock instead of waiting. It returns null when the top page is not a
    // preview, so it serves both to fetch one and to show that there is none.
    SharePreviewPage* previewAfter(std::chrono::milliseconds wait) {
        time.advance(wait);
        settle();
        return qobject_cast<SharePreviewPage*>(nav->top());
    }

    // Shared with the scope: what a press stores there is read here through the same object.
    std::shared_ptr<fakes::FakeGallerySaver> gallery = std::make_shared<fakes::FakeGallerySaver>();
    std::shared_ptr<fakes::FakeShareSheet> share = std::make_shared<fakes::FakeShareSheet>();
};

TEST_F(SharePreviewTest, ACardIsCapturedAtThreeTimesItsSizeAfter300ms) {
    Page* page = standingPage();
    auto showing = SharePreviewModal::show(page, [] {
        auto* card = new QWidget;
        card->setFixedSize(40, 20);
        return card;
    });
    // One millisecond short of the wait, so nothing may be on top yet.
    EXPECT_FALSE(previewAfter(299ms));
    SharePreviewPage* preview = previewAfter(1ms);
    ASSERT_TRUE(preview);
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(preview->png(), "PNG"));
    // 40 by 20 at three times the size gives 120 by 60.
    EXPECT_EQ(picture.size(), QSize(120, 60));
    // The preview fades in over 250 ms, easing out.
    EXPECT_LT(preview->shownOpacity(), 0.1);
    ASSERT_EQ(previewAfter(125ms), preview);
    // Half of the 250 ms has passed, yet easing out has already brought the opacity beyond the
    // half.
    EXPECT_GT(preview->shownOpacity(), 0.6);
    EXPECT_LT(preview->shownOpacity(), 1.0);
    // The end value is set by a frame, so one frame more than the remaining 125 ms is allowed.
    previewAfter(125ms + ScheduledAnimation::kFrame);  // the last frame
    EXPECT_DOUBLE_EQ(preview->shownOpacity(), 1.0);
    // The effect is dropped once the preview is fully opaque.
    EXPECT_EQ(preview->graphicsEffect(), nullptr);
    // The brand line beside the close button starts with the program's icon.
    const QImage shown = preview->grab().toImage();
    EXPECT_TRUE(hasColourIn(shown, QRect(56, 12, 30, 44)));
    EXPECT_TRUE(shown.save(picturePath(QStringLiteral("share_preview_page.png"))));
    EXPECT_TRUE(unnamedControlsIn(preview).isEmpty())
        << unnamedControlsIn(preview).join(u' ').toStdString();
    EXPECT_EQ(preview->closeButton()->accessibleName(), QStringLiteral("Close"));
    click(preview->closeButton());
    EXPECT_EQ(nav->top(), page);
}

TEST_F(SharePreviewTest, AScreenshotIsFramedAndAContextWithoutAPageGetsNoPreview) {
    Page* page = standingPage();
    auto shot = SharePreviewModal::showScreenshot(page);
    // A screenshot is given 400 ms here, 100 more than a card.
    SharePreviewPage* preview = previewAfter(400ms);
    ASSERT_TRUE(preview);
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(preview->png(), "PNG"));
    EXPECT_EQ(picture.size(),
              QSize(BrandedScreenshotCard::kWidth * 3, BrandedScreenshotCard::kHeight * 3));
    // The brand line starts with the program's icon, a coloured tile on the near-black frame.
    EXPECT_TRUE(hasColourIn(picture, QRect(20 * 3, 14 * 3, 22 * 3, 30 * 3)));
    // The strip left of the icon, 16 units or 48 pixels wide, must be free of colour, so the
    // colour found above belongs to the icon and not to the frame.
    EXPECT_FALSE(hasColourIn(picture, QRect(0, 0, 16 * 3, 50 * 3)));
    EXPECT_TRUE(picture.save(picturePath(QStringLiteral("share_screenshot_card.png"))));
    // Pictures for looking at by eye are written only when the variable names a folder; no
    // expectation depends on them.
    if (qEnvironmentVariableIsSet("BREVOLA_RENDER_DIR"))
        window->grab().save(qEnvironmentVariable("BREVOLA_RENDER_DIR") +
                            QStringLiteral("/share_preview.png"));
    nav->pop();
    settle();

    QWidget loose;
    auto none = SharePreviewModal::showScreenshot(&loose);
    // 1000 ms is well beyond the wait used above, so a late preview would have appeared. The loose
    // widget belongs to no page.
    EXPECT_EQ(previewAfter(1000ms), nullptr);
    EXPECT_EQ(nav->top(), page);
}

TEST_F(SharePreviewTest, SaveStoresInTheAlbumAndSharingTwiceReplacesTheSameFile) {
    Page* page = standingPage();
    // Builds a new card at each call, as every show needs one of its own.
    auto makeCard = [] {
        auto* card = new QWidget;
        card->setFixedSize(10, 10);
        return card;
    };
    auto first = SharePreviewModal::show(page, makeCard);
    SharePreviewPage* preview = previewAfter(300ms);
    ASSERT_TRUE(preview);
    click(preview->saveButton());
    // Saving also closes the preview, which leaves the user on the page underneath.
    EXPECT_EQ(nav->top(), page);
    ASSERT_EQ(gallery->saved.size(), 1);
    EXPECT_EQ(gallery->saved[0].album, QStringLiteral("Brevola"));
    EXPECT_TRUE(gallery->saved[0].name.startsWith(QStringLiteral("brevola_")));
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Saved"));

    // From here on the gallery refuses, and the same press has to end in the error text.
    gallery->failSaves = true;
    auto failing = SharePreviewModal::show(page, makeCard);
    click(previewAfter(300ms)->saveButton());
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Something went wrong"));

    for (int i = 0; i < 2; ++i) {
        auto again = SharePreviewModal::show(page, makeCard);
        click(previewAfter(300ms)->shareButton());
        EXPECT_EQ(nav->top(), page);
    }
    ASSERT_EQ(share->shares.size(), 2);
    // shareFile() is one fixed path, so the second share writes over the first and both list the
    // same path.
    EXPECT_EQ(share->shares[0].paths, QStringList{SharePreviewPage::shareFile()});
    EXPECT_EQ(share->shares[1].paths, share->shares[0].paths);
    EXPECT_TRUE(QFile::exists(SharePreviewPage::shareFile()));
}

TEST_F(SharePreviewTest, ThePreviewAndTheQuickAddPageDrawInTheDarkLookAtBothTextScales) {
    for (const double scale : {0.85, 1.5}) {
        publishDarkTheme(scale);
        Page* page = standingPage();
        auto showing = SharePreviewModal::show(page, [] {
            auto* card = new QWidget;
            card->setFixedSize(100, 180);
            return card;
        });
        SharePreviewPage* preview = previewAfter(300ms);
        ASSERT_TRUE(preview);
        auto* quickAdd = new QuickAddSetupPage(scope.get());
        // Opened on top of the preview, so both pages exist at once and can be drawn in the same
        // round.
        nav->open(quickAdd);
        settle();
        for (QWidget* shown : {static_cast<QWidget*>(preview), static_cast<QWidget*>(quickAdd)}) {
            EXPECT_TRUE(unnamedControlsIn(shown).isEmpty());
            // Grabbing makes the widget paint itself, so the drawing code runs at this text scale.
            EXPECT_FALSE(shown->grab().isNull());
        }
        if (qEnvironmentVariableIsSet("BREVOLA_RENDER_DIR")) {
            const QString dir = qEnvironmentVariable("BREVOLA_RENDER_DIR");
            preview->grab().save(dir + QStringLiteral("/share_preview_%1.png").arg(scale));
            quickAdd->grab().save(dir + QStringLiteral("/quick_add_dark_%1.png").arg(scale));
        }
        // Takes off the quick add page and the preview; the pop after it removes the standing page
        // too, so the second scale starts from the same stack.
        nav->popUntil([page](const Route& r) { return r.content() == page; });
        nav->pop();
        settle();
    }
}

}  // namespace
}  // namespace brevola::test
