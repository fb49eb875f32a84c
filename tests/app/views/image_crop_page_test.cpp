/*
 * Drives the image crop page from the keyboard and through direct calls, on pictures written to a
 * temporary folder. The page reports its end through the finished signal, which carries the path
 * of the cropped file, or no value after a cancel. The tests follow the frame's geometry into the
 * saved pixels, check the names of the focusable controls, and try a file that cannot be decoded.
 */
#include "views/image_crop/image_crop_page.h"
#include "views/image_crop/image_crop_area.h"

#include "support/app_folders_fixture.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brevola {
namespace {

class ImageCropPageTest : public test::AppFoldersTest {
protected:
    // Each call writes the same pic.png, so a second picture in one test would replace the first.
    QString picture(QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The left half gets a red value of 200 while dark cyan has none, so one pixel tells which
        // side a crop came from.
        for (int x = 0; x < size.width() / 2; ++x)
            for (int y = 0; y < size.height(); ++y) image.setPixel(x, y, qRgb(200, 40, 40));
        const QString path = dir.filePath(QStringLiteral("pic.png"));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    std::optional<QString> finish(ImageCropPage& page, std::function<void()> act) {
        // The spy is connected before act() because finished may be emitted during it. wait() only
        // sees later emissions, hence the count is tested first.
        QSignalSpy spy(&page, &ImageCropPage::finished);
        act();
        EXPECT_TRUE(spy.count() > 0 || spy.wait(10000));
        // No value comes back both for a cancel and for a missing signal; only the expectation
        // above tells them apart.
        return spy.isEmpty() ? std::nullopt : spy.first().first().value<std::optional<QString>>();
    }
    QTemporaryDir dir;
};

TEST_F(ImageCropPageTest, KeyboardMovesAndSizesTheFrameAndSaveWritesTheCrop) {
    ImageCropPage page(picture(QSize(400, 200)), ImageCropOptions{1.0, 100});
    page.resize(500, 400);
    page.show();
    ASSERT_TRUE(page.hasPicture());
    ImageCropArea* area = page.area();
    // A square frame over a 2:1 picture: half its width, its full height, centred.
    EXPECT_NEAR(area->frame().width(), 0.5, 1e-9);
    // The frame is held in fractions of the picture: a 200 px square is 200 / 400 = 0.5 wide,
    // which leaves (1 - 0.5) / 2 = 0.25 on the left.
    EXPECT_NEAR(area->frame().height(), 1.0, 1e-9);
    EXPECT_NEAR(area->frame().left(), 0.25, 1e-9);
    if (const QByteArray out = qgetenv("BREVOLA_TEST_PNG_DIR"); !out.isEmpty())
        page.grab().save(QString::fromUtf8(out) + QStringLiteral("/crop_page.png"));

    area->setFocus();
    QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier);  // stops at the edge
    EXPECT_NEAR(area->frame().left(), 0.0, 1e-9);
    QTest::keyClick(area, Qt::Key_Minus);
    EXPECT_LT(area->frame().height(), 1.0);
    // Equal fractions would not be square here, so both sides are turned into pixels first: 0.45 *
    // 400 and 0.9 * 200 are both 180.
    EXPECT_NEAR(area->frame().width() * 400, area->frame().height() * 200, 1e-6) << "keeps 1:1";

    const auto file = finish(page, [&] { QTest::keyClick(&page, Qt::Key_Return); });
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->startsWith(folders.temporary()));
    const QImage out(*file);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(out.width(), out.height());
    EXPECT_LE(out.width(), 100);
    // The frame starts at 0 and is at most half the picture wide, so the whole crop lies in the
    // red half.
    EXPECT_EQ(qRed(out.pixel(out.width() / 4, out.height() / 2)), 200) << "from the left half";
}

TEST_F(ImageCropPageTest, ControlsAreNamedAndEscapeCancels) {
    ImageCropPage page(picture(QSize(50, 50)), ImageCropOptions{});
    page.show();
    QStringList names;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        if (w->focusPolicy() != Qt::NoFocus) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
            names << a->text(QAccessible::Name);
        }
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Cancel")));
    EXPECT_TRUE(names.contains(QStringLiteral("Save")));
    EXPECT_EQ(finish(page, [&] { QTest::keyClick(&page, Qt::Key_Escape); }), std::nullopt);
}

TEST_F(ImageCropPageTest, AFileThatIsNotAPictureGivesAMessageAndOnlyCancel) {
    const QString path = dir.filePath(QStringLiteral("letter.png"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under a .png name: the suffix alone must not make it pass as a picture.
    f.write("Dear reader");
    f.close();
    ImageCropPage page(path, ImageCropOptions{});
    page.show();
    EXPECT_FALSE(page.hasPicture());
    EXPECT_TRUE(page.message().contains(QStringLiteral("not an image")));
    QSignalSpy spy(&page, &ImageCropPage::finished);
    page.save();
    EXPECT_EQ(spy.count(), 0);
    page.cancel();
    // The spy has watched since before save(), so a count of one means that only cancel() has
    // ended the page.
    ASSERT_EQ(spy.count(), 1);
}

}  // namespace
}  // namespace brevola
