/*
 * Checks the image folder and the code around it: saving under bare names, turning stored
 * references back into paths, decoding pictures and picking one. resolve() gives paths inside the
 * folder: an absolute path from elsewhere is reduced to its last component, and relative names
 * with separators are refused. ImageStorage keeps static state, so the fixture resets it before
 * and after each test; tests that look up references call init() first, while a save waits for the
 * folder by itself. The fake picker can be held open, which lets a test act while a dialog is
 * still showing.
 */
#include "services/images/image_storage.h"
#include "services/images/image_decoding.h"
#include "services/images/note_embed_image_provider.h"
#include "services/images/pick_and_crop_image.h"

#include "media_test_support.h"
#include "platform/services/platform_exception.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace brevola {
namespace {

class ImageStorageTest : public test::MediaServicesTest {
protected:
    ImageStorageTest() { ImageStorage::resetForTests(); }
    ~ImageStorageTest() override { ImageStorage::resetForTests(); }

    QString folder() const { return folders.documents(); }
    void init() { test::waitFor(ImageStorage::init()); }
    // Plants a file without going through ImageStorage, for instance one that an earlier run could
    // have left.
    static void write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes a small real PNG outside the image folder, to serve as a picked or copied source.
    QString pngFile(const QString& name, QSize size = QSize(4, 3)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = outside.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    QTemporaryDir outside;  // a folder that is not the image folder
};

TEST_F(ImageStorageTest, BeforeInitBareNamesComeBackAndPathsResolveToNothing) {
    EXPECT_EQ(ImageStorage::resolve(QString()), std::nullopt);
    // Before init() there is no folder to join with, so a bare name comes back as it is, while an
    // absolute path, which would need a lookup, gives nothing.
    EXPECT_EQ(ImageStorage::resolve(QStringLiteral("a.png")), QStringLiteral("a.png"));
    EXPECT_EQ(ImageStorage::resolve(QStringLiteral("/etc/passwd")), std::nullopt);
    init();
    EXPECT_EQ(ImageStorage::folder(), folder());
}

TEST_F(ImageStorageTest, ResolvesReferencesInsideTheFolderOnly) {
    init();
    write(folder() + QStringLiteral("/present.png"), "p");
    write(folder() + QStringLiteral("/moved.png"), "m");
    // This file really exists, so its row below shows that existing on disk does not entitle an
    // outside path to be returned.
    const QString elsewhere = outside.filePath(QStringLiteral("elsewhere.png"));
    write(elsewhere, "secret");
    const QString inFolder = folder() + QStringLiteral("/");
    struct Case {
        QString reference;
        std::optional<QString> resolved;
    };
    // resolve() does not require the file to exist, so missing.png still gets its path.
    // Backslashes count as separators on every platform, which is why the C: path is reduced to
    // moved.png and "..\\..\\x.png" is refused. "/old/.." and "/old/" have no usable last
    // component. A name with a null character is refused because C file functions would stop
    // reading it there.
    const QList<Case> cases = {
        {QStringLiteral("present.png"), inFolder + QStringLiteral("present.png")},
        {QStringLiteral("missing.png"), inFolder + QStringLiteral("missing.png")},
        // Older absolute references: a file of that name in the folder first.
        {QStringLiteral("/old/device/Documents/moved.png"), inFolder + QStringLiteral("moved.png")},
        {QStringLiteral("C:\\Users\\me\\Documents\\moved.png"),
         inFolder + QStringLiteral("moved.png")},
        {QStringLiteral("/old/device/gone.png"), inFolder + QStringLiteral("gone.png")},
        // An existing file outside the folder is never handed out.
        {elsewhere, inFolder + QStringLiteral("elsewhere.png")},
        {QStringLiteral("/etc/passwd"), inFolder + QStringLiteral("passwd")},
        // Forms no version stored: nothing.
        {QStringLiteral("../elsewhere.png"), std::nullopt},
        {QStringLiteral("..\\..\\x.png"), std::nullopt},
        {QStringLiteral("sub/x.png"), std::nullopt},
        {QStringLiteral(".."), std::nullopt},
        {QStringLiteral("/old/.."), std::nullopt},
        {QStringLiteral("/old/"), std::nullopt},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b.png"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageStorage::resolve(c.reference), c.resolved) << c.reference.toStdString();
    }
    // file() adds the check that resolve() leaves out: the file has to be there. The outside path
    // becomes elsewhere.png in the folder, where no such file exists.
    EXPECT_EQ(ImageStorage::file(QStringLiteral("missing.png")), std::nullopt);
    EXPECT_EQ(ImageStorage::file(elsewhere), std::nullopt);
    EXPECT_EQ(ImageStorage::file(QStringLiteral("present.png")),
              inFolder + QStringLiteral("present.png"));
}

TEST_F(ImageStorageTest, AnOldPathInsideTheFolderResolvesToItself) {
    init();
    // Reducing this path to its last component would give pic.png directly in the folder, which
    // does not exist, so a path already below the folder has to be kept whole.
    const QString nested = folder() + QStringLiteral("/older/pic.png");
    write(nested, "x");
    EXPECT_EQ(ImageStorage::resolve(nested), nested);
}

TEST_F(ImageStorageTest, SavesReplaceFilesAndAreSeenAtOnce) {
    init();
    // Asking before the save means that a remembered "missing" answer would make the check after
    // it fail.
    EXPECT_EQ(ImageStorage::file(QStringLiteral("n.png")), std::nullopt);
    EXPECT_EQ(test::waitFor(ImageStorage::saveBytes("one", QStringLiteral("n.png"))),
              QStringLiteral("n.png"));
    const auto path = ImageStorage::file(QStringLiteral("n.png"));
    ASSERT_TRUE(path);
    // Saving under a name in use replaces the content, so the next read has to give "two".
    test::waitFor(ImageStorage::saveBytes("two", QStringLiteral("n.png")));
    EXPECT_EQ(read(*ImageStorage::file(QStringLiteral("n.png"))), QByteArray("two"));

    const QString source = pngFile(QStringLiteral("pick.png"));
    EXPECT_EQ(test::waitFor(ImageStorage::save(source, QStringLiteral("n.png"))),
              QStringLiteral("n.png"));
    // The path obtained before is still valid, because a save under the same name writes to the
    // same place.
    EXPECT_EQ(read(*path), read(source));
    EXPECT_TRUE(QFile::exists(source));  // copied, not moved
}

TEST_F(ImageStorageTest, SaveWaitsForTheFolderWithoutInit) {
    // No init() comes before this: the save has to find out the folder itself instead of failing
    // or writing elsewhere.
    EXPECT_EQ(test::waitFor(ImageStorage::saveBytes("x", QStringLiteral("early.png"))),
              QStringLiteral("early.png"));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/early.png")));
}

TEST_F(ImageStorageTest, UnsafeNamesAndMissingSourcesAreRefusedAndWriteNothing) {
    init();
    // Saving is stricter than resolving: an absolute path is refused outright here, not reduced to
    // its last component.
    for (const QString& name :
         QStringList{QStringLiteral("../evil.png"), QStringLiteral("/tmp/evil.png"),
                     QStringLiteral("a\\b.png"), QStringLiteral(".."), QString(),
                     QString(QStringLiteral("x") + QChar(0))}) {
        EXPECT_THROW(test::waitFor(ImageStorage::saveBytes("x", name)), ImageStorageError)
            << name.toStdString();
    }
    // The target name is fine here; the source is what is missing.
    EXPECT_THROW(test::waitFor(ImageStorage::save(outside.filePath(QStringLiteral("none.png")),
                                                  QStringLiteral("ok.png"))),
                 ImageStorageError);
    // A refusal must come before anything is created, so not even an empty or partial file may be
    // left.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImageStorageTest, RemoveDeletesOnlyInsideTheFolderAndIgnoresMissingFiles) {
    init();
    test::waitFor(ImageStorage::saveBytes("x", QStringLiteral("del.png")));
    const QString victim = outside.filePath(QStringLiteral("keep.png"));
    write(victim, "keep");
    test::waitFor(ImageStorage::remove(QStringLiteral("del.png")));
    test::waitFor(ImageStorage::remove(QStringLiteral("del.png")));  // already gone
    // remove() goes by the name inside the image folder, so a full path to an existing file
    // elsewhere leaves that file alone. These calls also have to finish without throwing.
    test::waitFor(ImageStorage::remove(victim));
    test::waitFor(ImageStorage::remove(QStringLiteral("../keep.png")));
    test::waitFor(ImageStorage::remove(QString()));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/del.png")));
    EXPECT_TRUE(QFile::exists(victim));
}

TEST_F(ImageStorageTest, NoteEmbedsGiveAssetsFilesOrATransparentPixel) {
    init();
    test::waitFor(ImageStorage::saveBytes("img", QStringLiteral("image-file-1.png")));
    // Web addresses and data URIs give no source, which leaves them to the caller.
    EXPECT_EQ(noteEmbedImageProvider(QStringLiteral("https://example.com/a.png")), std::nullopt);
    EXPECT_EQ(noteEmbedImageProvider(QStringLiteral("http://x")), std::nullopt);
    EXPECT_EQ(noteEmbedImageProvider(QStringLiteral("data:image/png;base64,AA")), std::nullopt);
    // The assets/ prefix marks a picture shipped with the app, so it is not looked up in the image
    // folder.
    const auto asset = noteEmbedImageProvider(QStringLiteral("assets/icons/ai.png"));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->kind, EmbedImageSource::Kind::asset);
    const auto stored = noteEmbedImageProvider(QStringLiteral("image-file-1.png"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, EmbedImageSource::Kind::file);
    // A stored picture that has gone gives a real source with an in-memory PNG, so callers can
    // tell it from the addresses above, which give none.
    const auto missing = noteEmbedImageProvider(QStringLiteral("image-file-2.png"));
    ASSERT_TRUE(missing);
    ASSERT_EQ(missing->kind, EmbedImageSource::Kind::memory);
    EXPECT_EQ(missing->bytes.size(), 67);
    const QImage pixel = QImage::fromData(missing->bytes, "PNG");
    ASSERT_EQ(pixel.size(), QSize(1, 1));
    // Alpha 0 makes the single pixel fully transparent.
    EXPECT_EQ(qAlpha(pixel.pixel(0, 0)), 0);
}

// Computes the CRC-32 that PNG chunks use, one bit at a time. It starts from all ones and ends
// with a complement, so empty input gives 0 and "123456789" gives 0xCBF43926.
quint32 crc32Of(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        // The cast matters where char is signed: the byte 0x89 would otherwise widen to 0xFFFFFF89
        // and disturb the upper 24 bits.
        crc ^= quint8(ch);
        // Subtracting the lowest bit from 0 gives a mask of all ones or all zeros, so the
        // polynomial is applied exactly when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid 1-bit greyscale PNG of the given size whose rows are all zero: small on disk,
// 1.6 GB once decoded to 32-bit pixels.
QByteArray hugePng(quint32 width, quint32 height) {
    // Lays out one chunk: a big-endian length, the four-letter type, the data and the checksum.
    // The length counts the data alone, while the checksum covers type and data.
    auto chunk = [](const char* type, const QByteArray& data) -> QByteArray {
        QByteArray length(4, 0);
        qToBigEndian(quint32(data.size()), length.data());
        QByteArray body(type, 4);
        body += data;
        QByteArray crc(4, 0);
        qToBigEndian(crc32Of(body), crc.data());
        return length + body + crc;  // a QByteArray by the return type
    };
    // The 13 bytes are width, height and five single-byte settings; those left at zero select the
    // standard compression and filtering without interlacing.
    QByteArray ihdr(13, 0);
    qToBigEndian(width, ihdr.data());
    qToBigEndian(height, ihdr.data() + 4);
    ihdr[8] = 1;  // bit depth 1, colour type 0 (grey)
    // Each row takes one filter byte plus its pixels at 8 to a byte, rounded up. For 20000 by
    // 20000 that is 2501 bytes a row and 50,020,000 in all, which shrink to very little because
    // they are all zero.
    const QByteArray raw(qsizetype(height) * ((width + 7) / 8 + 1), 0);
    const QByteArray zlibStream = qCompress(raw, 9).mid(4);  // drop Qt's length prefix
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    png += chunk("IHDR", ihdr);
    png += chunk("IDAT", zlibStream);
    png += chunk("IEND", {});
    return png;
}

TEST_F(ImageStorageTest, DecodingRefusesNonImagesAndCopesWithHugeOnes) {
    const QString text = outside.filePath(QStringLiteral("notes.png"));
    write(text, "this is not a picture");
    const QString empty = outside.filePath(QStringLiteral("empty.jpg"));
    write(empty, "");
    // Wrong content under a picture's name, an empty file and a missing one all have to end in the
    // same error type, from probing as well as from decoding.
    for (const QString& path : {text, empty, outside.filePath(QStringLiteral("absent.png"))}) {
        EXPECT_THROW(imageDecoding::probe(path), ImageDecodeError) << path.toStdString();
        EXPECT_THROW(imageDecoding::decodeFitting(path, QSize(100, 100)), ImageDecodeError);
    }

    const QString huge = outside.filePath(QStringLiteral("huge.png"));
    write(huge, hugePng(20000, 20000));
    // The size has to be available even for a picture that the decoder may refuse to load.
    EXPECT_EQ(imageDecoding::probe(huge), QSize(20000, 20000));
    // Either a small picture or a clear error: never the full 20,000 × 20,000 in memory.
    try {
        const QImage preview = imageDecoding::decodeFitting(huge, QSize(1024, 1024));
        EXPECT_LE(preview.width(), 1024);
        EXPECT_LE(preview.height(), 1024);
    } catch (const ImageDecodeError& error) {
        // If decoding is refused, the message has to name the file, so that a report tells which
        // picture was meant.
        EXPECT_NE(std::string(error.what()).find("huge.png"), std::string::npos);
    }
    try {
        // A part of 500 by 400 is still larger than the requested 256 by 256, so it has to be
        // scaled down too.
        const QImage part =
            imageDecoding::decodeRegion(huge, QRect(100, 100, 500, 400), QSize(256, 256));
        EXPECT_LE(part.width(), 256);
    } catch (const ImageDecodeError& error) {
        EXPECT_NE(std::string(error.what()).find("huge.png"), std::string::npos);
    }
}

TEST_F(ImageStorageTest, DecodesARegionAtTheRequestedSize) {
    QImage image(200, 100, QImage::Format_RGB32);
    // The left half stays blue and the right half turns red, so the colour of the result tells
    // which part was decoded.
    image.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = outside.filePath(QStringLiteral("halves.png"));
    ASSERT_TRUE(image.save(path));
    // The region is the red half, scaled from 100 by 100 to 50 by 50. If the region started at 0
    // instead of 100, the middle pixel would be blue, with a red value of 0.
    const QImage right = imageDecoding::decodeRegion(path, QRect(100, 0, 100, 100), QSize(50, 50));
    EXPECT_EQ(right.size(), QSize(50, 50));
    EXPECT_EQ(qRed(right.pixel(25, 25)), 255);
    // A region wholly outside the 200 by 100 picture is an error, not an empty image.
    EXPECT_THROW(imageDecoding::decodeRegion(path, QRect(500, 500, 10, 10), QSize(50, 50)),
                 ImageDecodeError);
}

TEST_F(ImageStorageTest, PickingOpensOneDialogAtATime) {
    const QString chosen = pngFile(QStringLiteral("chosen.png"));
    imagePicker->answers = {chosen, chosen};
    // Holds the picker's answer back, so the first pick stays open until release() is called.
    imagePicker->gate.holding = true;
    QObject screen;
    auto first = pickAndCropImage(&screen, ImageSource::gallery);
    // A second request while a dialog is open ends at once with no result, as a cancelled one
    // would, and does not reach the picker: the call count stays at 1.
    EXPECT_EQ(test::waitFor(pickAndCropImage(&screen, ImageSource::gallery)), std::nullopt);
    EXPECT_EQ(imagePicker->calls.size(), 1);
    imagePicker->gate.release();
    EXPECT_EQ(test::waitFor(std::move(first)), chosen);
    // Closed again: the next pick opens the dialog.
    imagePicker->gate.holding = false;
    EXPECT_EQ(test::waitFor(pickAndCropImage(&screen, ImageSource::gallery)), chosen);
    EXPECT_EQ(imagePicker->calls.size(), 2);
}

TEST_F(ImageStorageTest, PickingOutcomes) {
    QObject screen;
    const QString image = pngFile(QStringLiteral("ok.png"));
    const QString notImage = outside.filePath(QStringLiteral("fake.png"));
    write(notImage, "text");

    imagePicker->answers = {std::nullopt};  // cancelled
    EXPECT_EQ(test::waitFor(pickAndCropImage(&screen, ImageSource::gallery)), std::nullopt);

    // The platform's "already_active" code is treated like a cancelled dialog, whereas other codes
    // such as "io_error" are passed on as exceptions.
    imagePicker->failNext = {QStringLiteral("already_active"), QStringLiteral("open")};
    EXPECT_EQ(test::waitFor(pickAndCropImage(&screen, ImageSource::gallery)), std::nullopt);
    imagePicker->failNext = {QStringLiteral("io_error"), QStringLiteral("broken")};
    EXPECT_THROW(test::waitFor(pickAndCropImage(&screen, ImageSource::gallery)), PlatformException);

    imagePicker->answers = {notImage};
    // The picked file is decoded before its path is returned, so a text file named .png fails here
    // and not later on.
    EXPECT_THROW(test::waitFor(pickAndCropImage(&screen, ImageSource::gallery)), ImageDecodeError);

    // The screen went away while the dialog was open.
    imagePicker->answers = {image, image};
    imagePicker->gate.holding = true;
    // Held by pointer so that the screen can be destroyed in the middle of the pick.
    auto gone = std::make_unique<QObject>();
    auto pick = pickAndCropImage(gone.get(), ImageSource::gallery);
    // This has to happen after the pick has started and before the gate opens. When the answer
    // arrives, the code must notice that the screen is gone and drop the chosen image without
    // touching it.
    gone.reset();
    imagePicker->gate.release();
    EXPECT_EQ(test::waitFor(std::move(pick)), std::nullopt);

    // A failure leaves no dialog marked open.
    imagePicker->gate.holding = false;
    // Uses the second of the two answers set above; the abandoned pick consumed the first.
    EXPECT_EQ(test::waitFor(pickAndCropImage(&screen, ImageSource::gallery)), image);

    mediaPlatform().imagePicker.reset();
    // With no picker installed at all, a pick throws. The second attempt has to throw as well: had
    // the first left its dialog marked as open, the second would quietly give no result.
    EXPECT_THROW(test::waitFor(pickAndCropImage(&screen, ImageSource::gallery)), PlatformException);
    EXPECT_THROW(test::waitFor(pickAndCropImage(&screen, ImageSource::gallery)), PlatformException)
        << "still failing, not stuck as open";
}

}  // namespace
}  // namespace brevola
