/*
 * Drives the OCR channel as the app would, by method calls over a queued messenger, and checks the
 * responses. The first tests replace the recognition with small functions, which fixes the outcome
 * and, through promises, the moment at which a worker finishes. The Tesseract tests draw their own
 * images and run the real recognition on them. Work runs on a pool shared by the whole process, so
 * the fixture drains it after each test, and answers arrive only while the test runs its event
 * loop.
 */
#include "support/wait_for.h"
#include "support/wait_until.h"
#include "text_image.h"

#include "ocr_channel.h"

#include "brevola/engine/qt/queued_messenger.h"

#include <gtest/gtest.h>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>
#include <future>

using namespace brevola::engine;
using brevola::host::OcrChannel;
using brevola::host::OcrOutcome;
using brevola::host::recognizeWithTesseract;
using brevola::test::waitUntil;

namespace {

// Takes an arbitrary value as the path, so that tests can also send one of the wrong type.
EncodableValue pathArgs(const EncodableValue& path) {
    EncodableMap map;
    map.emplace(EncodableValue("path"), path);
    return map;
}

class OcrChannelTest : public ::testing::Test {
protected:
    // Workers may outlive the channel that started them, so they are waited for here, while the
    // messenger still exists.
    ~OcrChannelTest() override { brevola::host::OcrChannel::recognitionPool().waitForDone(30000); }

    // Every response the call gets (there must be exactly one).
    std::vector<MethodResponse> call(const std::string& method, const EncodableValue& args) {
        // Waits up to 60 seconds for a first answer and returns an empty list if none comes;
        // callers check the size.
        std::vector<MethodResponse> responses;
        MethodChannel app(&messenger, OcrChannel::kChannelName);
        app.invokeMethod(method, args, [&](const MethodResponse& r) { responses.push_back(r); });
        waitUntil([&] { return !responses.empty(); }, 60000);
        brevola::test::spinFor(std::chrono::milliseconds(20));  // a second answer would arrive now
        return responses;
    }

    MethodResponse recognize(const std::string& path) {
        auto responses = call("recognize", pathArgs(path));
        EXPECT_EQ(responses.size(), 1u);
        // With no answer it returns a default response, so the caller's own checks can still run.
        return responses.empty() ? MethodResponse{} : responses.front();
    }

    QueuedMessenger messenger;
};

}  // namespace

TEST_F(OcrChannelTest, BadArgumentsAndOtherMethods) {
    // Atomic because the recognition function runs on pool threads.
    std::atomic<int> recognitions{0};
    OcrChannel channel(&messenger, [&](const std::string&) {
        ++recognitions;
        return OcrOutcome{true, "x", {}, {}};
    });
    EncodableMap wrongKey;
    wrongKey.emplace(EncodableValue("file"), EncodableValue("/tmp/a.png"));
    // Besides a missing or wrongly typed path, an empty one is refused too, and a bare string does
    // not stand in for the map.
    const std::vector<std::pair<const char*, EncodableValue>> badArgs = {
        {"empty path", pathArgs("")},
        {"number as path", pathArgs(int32_t{3})},
        {"map without path", wrongKey},
        {"no arguments", EncodableValue()},
        {"a bare text", EncodableValue("/tmp/a.png")},
    };
    for (const auto& [name, args] : badArgs) {
        SCOPED_TRACE(name);
        auto responses = call("recognize", args);
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0].kind, MethodResponse::Kind::error);
        EXPECT_EQ(responses[0].errorCode, "bad_args");
        EXPECT_EQ(responses[0].errorMessage, "Expected {path: String}.");
        EXPECT_TRUE(responses[0].errorDetails.isNull());
    }
    // Names must match exactly: case, spelling and a trailing space all count, even when the
    // arguments are valid.
    for (const char* method : {"Recognize", "recognise", "recognize ", "ocr"}) {
        SCOPED_TRACE(method);
        auto responses = call(method, pathArgs("/tmp/a.png"));
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0].kind, MethodResponse::Kind::notImplemented);
    }
    // None of these calls may get as far as the recognition.
    EXPECT_EQ(recognitions, 0);
}

TEST_F(OcrChannelTest, OutcomesOfTheWorkerAreTheAnswers) {
    OcrChannel channel(&messenger, [](const std::string& path) -> OcrOutcome {
        if (path == "/fail")
            return {false, {}, "ocr_failed", "File not found"};
        // An exception on the worker must not escape the pool thread; it becomes "ocr_failed" with
        // the exception's text as the message.
        if (path == "/throw")
            throw std::runtime_error("decoder broke");
        return {true, "line one\nline two", {}, {}};
    });
    const MethodResponse ok = recognize("/fine");
    EXPECT_EQ(ok.kind, MethodResponse::Kind::success);
    EXPECT_EQ(ok.value, EncodableValue("line one\nline two"));

    for (const auto& [path, message] : std::vector<std::pair<std::string, std::string>>{
             {"/fail", "File not found"}, {"/throw", "decoder broke"}}) {
        const MethodResponse failed = recognize(path);
        EXPECT_EQ(failed.kind, MethodResponse::Kind::error);
        EXPECT_EQ(failed.errorCode, "ocr_failed");
        EXPECT_EQ(failed.errorMessage, message);
        EXPECT_TRUE(failed.errorDetails.isNull());
    }
}

// Two promises hold the workers, so the test decides the order of finishing: the request sent
// first is released last.
TEST_F(OcrChannelTest, OverlappingRequestsAreAnsweredOnceInTheOrderTheyFinish) {
    std::promise<void> releaseA, releaseB;
    std::shared_future<void> gateA = releaseA.get_future().share();
    std::shared_future<void> gateB = releaseB.get_future().share();
    std::atomic<int> started{0};
    // The shared futures are captured by value, so each worker waits on a copy of its own.
    OcrChannel channel(&messenger, [&started, gateA, gateB](const std::string& path) {
        ++started;
        (path == "/a" ? gateA : gateB).wait();
        return OcrOutcome{true, path, {}, {}};
    });
    MethodChannel app(&messenger, OcrChannel::kChannelName);
    std::vector<std::string> answers;
    for (const char* path : {"/a", "/b"}) {
        app.invokeMethod("recognize", pathArgs(path), [&](const MethodResponse& r) {
            answers.push_back(r.value.get<std::string>());
        });
    }
    // Both are still held at their gates, so a count of two proves that they overlap. With a
    // single worker the count would stay at one.
    ASSERT_TRUE(waitUntil([&] { return started == 2; }));  // both run at once
    releaseB.set_value();
    // The answer to /b must be in before /a is released, or the order would be left to chance.
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    releaseA.set_value();
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    // Leaves time for a surplus answer to show up before the list is compared.
    brevola::test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(answers, (std::vector<std::string>{"/b", "/a"}));
}

TEST_F(OcrChannelTest, WorkerFinishingAfterTheChannelIsGoneTouchesNothing) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> started{0};
    auto channel = std::make_unique<OcrChannel>(&messenger, [&started, gate](const std::string&) {
        ++started;
        gate.wait();
        return OcrOutcome{true, "too late", {}, {}};
    });
    MethodChannel app(&messenger, OcrChannel::kChannelName);
    std::vector<MethodResponse> responses;
    app.invokeMethod("recognize", pathArgs("/slow"),
                     [&](const MethodResponse& r) { responses.push_back(r); });
    // The worker must already be inside the recognition; a request still in the queue would test
    // something else.
    ASSERT_TRUE(waitUntil([&] { return started == 1; }));
    // The destructor has to return while the worker is blocked: the gate opens on the next line,
    // so waiting for the worker here would never end.
    channel.reset();
    release.set_value();
    // First lets the worker finish, then runs the event loop, so that a wrongly sent late result
    // would be delivered before the checks.
    brevola::host::OcrChannel::recognitionPool().waitForDone(10000);
    brevola::test::spinFor(std::chrono::milliseconds(50));
    // The channel's removal released the call (nobody waits for ever); the late result is
    // dropped.
    for (const auto& r : responses) EXPECT_NE(r.kind, MethodResponse::Kind::success);
    // Either no answer or a single one that is not a success is accepted.
    EXPECT_LE(responses.size(), 1u);
}

// Adds a directory for images to the channel fixture, whose tests here run the real recognition.
class TesseractChannelTest : public OcrChannelTest {
protected:
    QTemporaryDir dir;
};

TEST_F(TesseractChannelTest, RecognisesPrintedLines) {
    OcrChannel channel(&messenger);
    const QString three = brevola::test::writeTextImage(
        dir.path(), QStringLiteral("three.png"),
        {QStringLiteral("Buy fresh milk"), QStringLiteral("Call the dentist"),
         QStringLiteral("Water the plants")});
    const MethodResponse lines = recognize(three.toStdString());
    ASSERT_EQ(lines.kind, MethodResponse::Kind::success) << lines.errorMessage;
    EXPECT_EQ(lines.value, EncodableValue("Buy fresh milk\nCall the dentist\nWater the plants"));

    const QString blank =
        brevola::test::writeTextImage(dir.path(), QStringLiteral("blank.png"), {});
    // An image without text is a success with an empty string, not an error.
    const MethodResponse none = recognize(blank.toStdString());
    ASSERT_EQ(none.kind, MethodResponse::Kind::success);
    EXPECT_EQ(none.value, EncodableValue(""));
}

TEST_F(TesseractChannelTest, ExifOrientationIsAppliedBeforeRecognition) {
    OcrChannel channel(&messenger);
    const QString jpeg = brevola::test::writeSidewaysTextJpeg(
        dir.path(), QStringLiteral("turned.jpg"), {QStringLiteral("Renew the passport")});
    // QImage loads the pixels without applying the orientation tag, so this confirms that the text
    // really lies on its side in the file.
    ASSERT_EQ(QImage(jpeg).width(), 140);  // stored sideways
    const MethodResponse text = recognize(jpeg.toStdString());
    ASSERT_EQ(text.kind, MethodResponse::Kind::success) << text.errorMessage;
    EXPECT_EQ(text.value, EncodableValue("Renew the passport"));
}

// Tesseract takes sides of up to 32767 pixels, and both images have one of 40000.
TEST_F(TesseractChannelTest, ImagesLongerThanTesseractTakesAreScaledDown) {
    OcrChannel channel(&messenger);
    struct Case {
        const char* name;
        QSize size;
        QString text;
    };
    // The strip shrinks by about 0.82, which leaves its 40 pixel letters near 33 pixels and still
    // readable. The narrow image must keep a width of one instead of rounding down to nothing.
    for (const Case& c : {Case{"wide strip", {40000, 120}, QStringLiteral("Long receipt strip")},
                          Case{"one pixel wide", {1, 40000}, QString()}}) {
        SCOPED_TRACE(c.name);
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(Qt::white);
        if (!c.text.isEmpty()) {
            // The painter lives in this block so that it has finished with the image before save
            // is called.
            QPainter painter(&image);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(40);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(40, 80, c.text);
        }
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".png"));
        ASSERT_TRUE(image.save(path, "PNG"));
        const MethodResponse response = recognize(path.toStdString());
        ASSERT_EQ(response.kind, MethodResponse::Kind::success) << response.errorMessage;
        EXPECT_EQ(response.value, EncodableValue(c.text.toStdString()));
    }
}

TEST_F(TesseractChannelTest, UnreadableFilesFailWithTheReason) {
    OcrChannel channel(&messenger);
    QFile notImage(dir.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(notImage.open(QIODevice::WriteOnly));
    notImage.write("just some text, not a picture");
    notImage.close();
    // One path has no file and the other holds plain text under an image's name. The wording of
    // the reason is left open; it just must not be empty.
    for (const QString& path : {dir.filePath(QStringLiteral("missing.png")), notImage.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        const MethodResponse failed = recognize(path.toStdString());
        EXPECT_EQ(failed.kind, MethodResponse::Kind::error);
        EXPECT_EQ(failed.errorCode, "ocr_failed");
        EXPECT_FALSE(failed.errorMessage.empty());
    }
}

TEST_F(TesseractChannelTest, NoEnglishDataIsNoOcrLanguage) {
    QTemporaryDir emptyData;
    const std::string dataPath = emptyData.path().toStdString();
    // Captures the path by value, because the function runs on another thread.
    OcrChannel channel(&messenger, [dataPath](const std::string& path) {
        return recognizeWithTesseract(path, dataPath);
    });
    const QString image = brevola::test::writeTextImage(dir.path(), QStringLiteral("a.png"),
                                                        {QStringLiteral("Hello")});
    const MethodResponse failed = recognize(image.toStdString());
    EXPECT_EQ(failed.kind, MethodResponse::Kind::error);
    // Missing language data has a code of its own, apart from the "ocr_failed" of an unreadable
    // image.
    EXPECT_EQ(failed.errorCode, "no_ocr_language");
    EXPECT_EQ(failed.errorMessage, "No OCR language is installed in Windows.");
}

TEST_F(TesseractChannelTest, LargePhotosAreReadPastQtsDefaultDecodeLimit) {
    // An 8000 x 6000 colour photo decodes to 192 MB, over Qt's default allocation limit.
    QImage photo(8000, 6000, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QPainter painter(&photo);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(160);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(300, 1000, QStringLiteral("Pick up the parcel"));
    // Ends painting before the image is saved and later replaced.
    painter.end();
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(path, "JPG", 90));
    // Frees the 192 MB of pixels before the file is decoded again.
    photo = QImage();
    // The limit belongs to the whole process and may already have been changed by an earlier
    // recognition, so this check runs only while it still has the default of 128 MB.
    if (QImageReader::allocationLimit() == 128) {  // Qt's default, before any recognition
        EXPECT_TRUE(QImageReader(path).read().isNull()) << "the default no longer refuses it";
    }

    QString error;
    const QImage read = brevola::host::readImageForRecognition(path, &error);
    ASSERT_FALSE(read.isNull()) << error.toStdString();
    // Both sides are below 32767, so the photo keeps its full size.
    EXPECT_EQ(read.size(), QSize(8000, 6000));

    OcrChannel channel(&messenger);
    const MethodResponse text = recognize(path.toStdString());
    ASSERT_EQ(text.kind, MethodResponse::Kind::success) << text.errorMessage;
    EXPECT_EQ(text.value, EncodableValue("Pick up the parcel"));
}

// Sizes within the limit stay as they are; larger ones shrink by one factor for both sides. For
// 40000 x 120 the factor is 32767/40000, and 120 becomes 98.3, so 98; 65534 is exactly twice the
// limit and is halved.
TEST(RecognitionSize, KeepsTesseractsSidesAndTheAspect) {
    struct Case {
        QSize in, out;
    };
    for (const Case& c : {Case{{8000, 6000}, {8000, 6000}}, Case{{32767, 32767}, {32767, 32767}},
                          Case{{40000, 120}, {32767, 98}}, Case{{1, 40000}, {1, 32767}},
                          Case{{65534, 65534}, {32767, 32767}}}) {
        EXPECT_EQ(brevola::host::recognitionSize(c.in), c.out)
            << c.in.width() << "x" << c.in.height();
    }
}

TEST_F(OcrChannelTest, RecognitionsDoNotWaitForTheGlobalPool) {
    // Every global worker is busy (as with a long mapped database read): a request still runs.
    QThreadPool* global = QThreadPool::globalInstance();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> blocked{0};
    // One blocking task for each thread the global pool may have, so none is left over.
    for (int i = 0; i < global->maxThreadCount(); ++i) {
        global->start([gate, &blocked] {
            ++blocked;
            gate.wait();
        });
    }
    // Waits until the tasks are really running; until then a free thread could still pick up the
    // request and hide the fault.
    ASSERT_TRUE(waitUntil([&] { return blocked == global->maxThreadCount(); }));
    OcrChannel channel(&messenger, [](const std::string& path) {
        return OcrOutcome{true, "read " + path, {}, {}};
    });
    std::vector<MethodResponse> responses;
    MethodChannel app(&messenger, OcrChannel::kChannelName);
    app.invokeMethod("recognize", pathArgs("/a.png"),
                     [&](const MethodResponse& r) { responses.push_back(r); });
    // The result is kept and asserted only after the workers are released, so a failure does not
    // leave the global pool blocked. The tasks also refer to the local counter, hence the wait for
    // them to finish.
    const bool answered = waitUntil([&] { return !responses.empty(); }, 10000);
    release.set_value();
    global->waitForDone(10000);
    ASSERT_TRUE(answered);
    EXPECT_EQ(responses.front().value, EncodableValue("read /a.png"));
}
