#include "support/wait_for.h"
#include "support/wait_until.h"
#include "text_image.h"

#include "ocr_channel.h"
#include "process_wide.h"
#include "services/crash_reporter.h"
#include "services/error_log.h"
#include "services/image_text_recognizer.h"

#include "support/captured_errors.h"

#include "brevola/engine/qt/queued_messenger.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <QThreadPool>

using namespace brevola::engine;
using brevola::ImageTextRecognizer;
using brevola::ImageTextRecognizerError;

namespace {

class ImageTextRecognizerTest : public ::testing::Test {
protected:
    // Installs the address of messenger, which is declared before installs and is therefore
    // already constructed.
    ImageTextRecognizerTest()
        : installs(std::make_unique<brevola::ProcessWideInstalls>(
              brevola::ProcessWide{.recognizerMessenger = &messenger})) {}
    // Takes the messenger out of process-wide use first, then gives recognitions still running up
    // to 30 seconds to end before the members are destroyed.
    ~ImageTextRecognizerTest() override {
        installs.reset();
        brevola::host::OcrChannel::recognitionPool().waitForDone(30000);
    }

    QString recognize(const QString& file) {
        auto task = ImageTextRecognizer::recognize(file);
        return brevola::test::waitFor(std::move(task), std::chrono::seconds(60));
    }

    // A host stand-in that answers with the given reply and remembers the call.
    void answerWith(std::function<void(MethodResult&)> reply) {
        fake = std::make_unique<MethodChannel>(&messenger, ImageTextRecognizer::kChannelName);
        fake->setMethodCallHandler(
            [this, reply](const MethodCall& call, std::unique_ptr<MethodResult> result) {
                // Copies the call, since the reference is valid only while the handler runs.
                calls.push_back(call);
                reply(*result);
            });
    }

    QueuedMessenger messenger;
    std::unique_ptr<brevola::ProcessWideInstalls> installs;
    std::unique_ptr<MethodChannel> fake;
    std::vector<MethodCall> calls;
    brevola::test::CapturedErrors errors;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ImageTextRecognizerTest, ReadsPrintedTextThroughTheLinuxHost) {
    brevola::host::OcrChannel host(&messenger);
    const QString image = brevola::test::writeTextImage(
        dir.path(), QStringLiteral("note.png"),
        {QStringLiteral("Meeting at noon"), QStringLiteral("Bring the report")});
    // Lines are joined by a single newline, with none at the end.
    EXPECT_EQ(recognize(image), QStringLiteral("Meeting at noon\nBring the report"));
    EXPECT_TRUE(errors.reports().isEmpty());
}

TEST_F(ImageTextRecognizerTest, SendsTheAbsolutePath) {
    answerWith([](MethodResult& r) { r.success("text"); });
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString text = recognize(QStringLiteral("shots/scan.png"));
    // Restored before the first assertion, so a failing check cannot leave the whole process in a
    // directory about to be deleted.
    QDir::setCurrent(previous);
    EXPECT_EQ(text, QStringLiteral("text"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "recognize");
    EncodableMap expected;
    expected.emplace(EncodableValue("path"),
                     EncodableValue(QDir(dir.path()).filePath("shots/scan.png").toStdString()));
    EXPECT_EQ(calls[0].arguments, EncodableValue(expected));
}

TEST_F(ImageTextRecognizerTest, ErrorRepliesGiveEmptyTextAndGoToTheCrashReporter) {
    for (const char* code : {"bad_args", "no_ocr_language", "ocr_failed"}) {
        SCOPED_TRACE(code);
        // Folder, log and hook are new for each code, so the count of one entry below is not
        // disturbed by earlier rounds.
        QTemporaryDir support;
        const QString folder = support.path();
        auto log = std::make_shared<brevola::ErrorLog>(
            brevola::ErrorLog::Seams{[folder] { return folder; }, nullptr});
        brevola::ProcessWideInstalls crashLog({.crashLog = log});
        brevola::test::CapturedErrors hook;
        answerWith([code](MethodResult& r) { r.error(code, std::string("why")); });
        EXPECT_EQ(recognize(QStringLiteral("/tmp/x.png")), QString());

        // One entry under the recogniser's own context, written by the reporter itself;
        // nothing passes through the hook for uncaught errors.
        QFile file(QDir(folder).filePath(QStringLiteral("logs/errors.log")));
        QString text;
        // Reads the file again on each poll until the message appears, for up to ten seconds; a
        // file that does not exist yet just means another try.
        EXPECT_TRUE(brevola::test::waitUntil(
            [&] {
                if (!file.open(QIODevice::ReadOnly))
                    return false;
                text = QString::fromUtf8(file.readAll());
                file.close();
                return text.contains(QStringLiteral("why"));
            },
            10000));
        // Each entry is counted by its "=== " mark, so one failure must leave exactly one.
        EXPECT_EQ(text.count(QStringLiteral("=== ")), 1);
        // For "bad_args" the log must contain " windows ocr failed", a line break and "bad_args:
        // why".
        EXPECT_TRUE(text.contains(QStringLiteral(" windows ocr failed\n") + QLatin1String(code) +
                                  QStringLiteral(": why")))
            << text.toStdString();
        EXPECT_TRUE(hook.reports().isEmpty()) << hook.reports().join(u'|').toStdString();
    }
}

TEST_F(ImageTextRecognizerTest, EmptySuccessIsEmptyTextAndChannelFailuresArePassedOn) {
    answerWith([](MethodResult& r) { r.success(); });
    EXPECT_EQ(recognize(QStringLiteral("/tmp/x.png")), QString());

    // A success of the wrong type is not turned into text: it throws, unlike the success without a
    // value above.
    answerWith([](MethodResult& r) { r.success(int32_t{4}); });
    EXPECT_THROW(recognize(QStringLiteral("/tmp/x.png")), ImageTextRecognizerError);

    fake.reset();  // no host answers the channel
    EXPECT_THROW(recognize(QStringLiteral("/tmp/x.png")), ImageTextRecognizerError);
    // The two exceptions reached the caller and were not reported a second time.
    EXPECT_TRUE(errors.reports().isEmpty());
}
