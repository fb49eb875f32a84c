// The Linux recogniser on recorded speech: Debian's pocketsphinx test recording ("go forward ten
// meters", 16 kHz mono 16-bit) goes through the same recogniser as the microphone's sound.

#include "support/wait_for.h"
#include "support/wait_until.h"

#include "platform/services/platform_exception.h"
#include "plugins/speech/linux_speech_recognizer.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QTemporaryDir>

using namespace brevola;
using brevola::host::AudioInput;
using brevola::host::AudioSource;
using brevola::host::LinuxSpeechRecognizer;

namespace {

// A raw recording has no header, so its bytes can be fed on as samples from the first one.
const QString kRecording = QStringLiteral("/usr/share/pocketsphinx/test/data/goforward.raw");

// Plays a recording in chunks from the event loop, then (optionally) ends like a file.
class RecordedSource : public AudioSource {
public:
    // `_ends` decides what happens once the bytes run out: either finished() is emitted, or the
    // source goes quiet and the session has to end some other way.
    RecordedSource(QByteArray pcm, bool endsByItself) : _pcm(std::move(pcm)), _ends(endsByItself) {}

    bool start(QString*) override {
        _running = true;
        next();
        return true;
    }
    void stop() override { _running = false; }

private:
    // Queues one step on the event loop; the step sends one chunk and queues its successor.
    // start() therefore returns before the first chunk goes out, and nothing plays unless the test
    // keeps the loop running. No timer is involved, so playback is not held to real time. With
    // this as the context object, a queued step is dropped when the source is destroyed.
    void next() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // stop() cannot take back a step that is already queued, so the step checks the
                // flag itself before it emits.
                if (!_running)
                    return;
                // At the end no further step is queued, whichever way `_ends` is set.
                if (_at >= _pcm.size()) {
                    if (_ends)
                        Q_EMIT finished();
                    return;
                }
                // mid() shortens the last chunk to what is left: 7000 bytes go out as 3200, 3200
                // and 600.
                Q_EMIT samplesReady(_pcm.mid(_at, kChunk));
                _at += kChunk;
                next();
            },
            Qt::QueuedConnection);
    }

    // 16,000 samples of 2 bytes make 32,000 bytes a second, a tenth of which is 3200. The size
    // must stay even, or a sample would be split between two chunks.
    static constexpr qsizetype kChunk = 3200;  // 100 ms
    QByteArray _pcm;
    bool _ends;
    // Never set back, so a source plays its recording once; hearing it again takes a new source
    // from create().
    qsizetype _at = 0;
    bool _running = false;
};

// Hands out a fresh source per create() call, built from the fields as they are at that moment.
// Tests must therefore set pcm and endsByItself before they listen; later changes do not reach a
// source already made.
class RecordedInput : public AudioInput {
public:
    QByteArray pcm;
    bool endsByItself = true;
    // Empty stands for a usable input; a text makes initialisation report it as the reason for
    // being unavailable.
    QString reason;

    QString unavailableReason() const override { return reason; }
    std::unique_ptr<AudioSource> create() override {
        return std::make_unique<RecordedSource>(pcm, endsByItself);
    }
};

QByteArray recording() {
    QFile file(kRecording);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Zero bytes are silent 16-bit samples. At 16 kHz, 3000 ms give 16000 * 2 * 3000 / 1000 = 96,000
// bytes, and 0 ms give an empty array, which leaves a recording unchanged when appended. The
// division comes last so that no fraction is lost early.
QByteArray silence(int milliseconds) {
    return QByteArray(qsizetype(host::kSpeechSampleRate) * 2 * milliseconds / 1000, '\0');
}

// Collects what a recogniser signals, in order of arrival. The lambdas keep a plain pointer to
// this object while the connections belong to the recogniser, so a Heard must stay where it was
// built as long as signals can come. Connect it before listen(), or the first status may be
// missed.
struct Heard {
    QList<SpeechRecognitionResult> results;
    QStringList statuses;
    QList<SpeechRecognitionError> errors;

    explicit Heard(SpeechRecognizer& recognizer) {
        QObject::connect(&recognizer, &SpeechRecognizer::resultReceived, &recognizer,
                         [this](SpeechRecognitionResult r) { results.append(r); });
        QObject::connect(&recognizer, &SpeechRecognizer::statusChanged, &recognizer,
                         [this](QString s) { statuses.append(s); });
        QObject::connect(&recognizer, &SpeechRecognizer::errorOccurred, &recognizer,
                         [this](SpeechRecognitionError e) { errors.append(e); });
    }
    // Searches everything gathered so far, so a Heard used for a second session must have its
    // statuses cleared before this can tell that session's end.
    bool done() const { return statuses.contains(QStringLiteral("done")); }
    QList<SpeechRecognitionResult> finals() const {
        QList<SpeechRecognitionResult> out;
        for (const auto& r : results) {
            if (r.finalResult)
                out.append(r);
        }
        return out;
    }
};

class SpeechRecognizerTest : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so machines without the recording
    // report skipped tests instead of failures.
    void SetUp() override {
        if (!QFile::exists(kRecording))
            GTEST_SKIP() << "pocketsphinx-testdata is not installed";
        input->pcm = recording();
    }

    // The recogniser shares the fixture's input object, so the test can still change that object's
    // fields after this call.
    std::unique_ptr<LinuxSpeechRecognizer> make(QString modelFolder = {}) {
        return std::make_unique<LinuxSpeechRecognizer>(
            LinuxSpeechRecognizer::Options{input, std::move(modelFolder)});
    }

    SpeechAvailability initialize(LinuxSpeechRecognizer& recognizer) {
        auto task = recognizer.initialize();
        return test::waitFor(std::move(task), std::chrono::seconds(60));
    }

    // Waits for the session to begin, not for its words: isListening() is expected to be true
    // right afterwards. Results need a separate waitUntil.
    void listen(LinuxSpeechRecognizer& recognizer) {
        auto task = recognizer.listen({});
        test::waitFor(std::move(task), std::chrono::seconds(30));
    }

    std::shared_ptr<RecordedInput> input = std::make_shared<RecordedInput>();
};

}  // namespace

TEST_F(SpeechRecognizerTest, RecordedSpeechGivesPartialsThenTheFinalWords) {
    // The utterance ends when the recording ends, or when the speaker pauses afterwards.
    struct Case {
        const char* name;
        bool endsByItself;
        int trailingSilenceMs;
    };
    // In the second case the source never reports its end, so the three seconds of silence are
    // what must close the utterance.
    for (const Case& c : {Case{"recording ends", true, 0}, Case{"speaker pauses", false, 3000}}) {
        SCOPED_TRACE(c.name);
        input->pcm = recording() + silence(c.trailingSilenceMs);
        input->endsByItself = c.endsByItself;
        auto recognizer = make();
        const SpeechAvailability availability = initialize(*recognizer);
        ASSERT_TRUE(availability.available) << availability.reason.toStdString();
        // Connected after initialisation and before listening, so the exact status list compared
        // below covers just this session.
        Heard heard(*recognizer);
        listen(*recognizer);
        EXPECT_TRUE(recognizer->isListening());
        ASSERT_TRUE(test::waitUntil([&] { return heard.done(); }, 120000));

        const auto finals = heard.finals();
        // Has to stop the test on a mismatch, because front() below needs an element.
        ASSERT_EQ(finals.size(), 1);
        EXPECT_EQ(finals.front().recognizedWords, QStringLiteral("go forward ten meters"));
        // Nothing may follow the final result.
        EXPECT_TRUE(heard.results.last().finalResult);
        ASSERT_GE(heard.results.size(), 2);  // partial results came first
        // Takes all results but the last, which was just shown to be the final one.
        for (const auto& partial : heard.results.mid(0, heard.results.size() - 1)) {
            EXPECT_FALSE(partial.finalResult);
            EXPECT_FALSE(partial.recognizedWords.isEmpty());
        }
        EXPECT_EQ(heard.statuses,
                  (QStringList{QStringLiteral("listening"), QStringLiteral("notListening"),
                               QStringLiteral("done")}));
        EXPECT_TRUE(heard.errors.isEmpty());
        EXPECT_FALSE(recognizer->isListening());
    }
}

TEST_F(SpeechRecognizerTest, CancelEndsWithoutAResultAndTheRecogniserListensAgain) {
    input->endsByItself = false;
    input->pcm = recording();
    auto recognizer = make();
    ASSERT_TRUE(initialize(*recognizer).available);
    Heard heard(*recognizer);
    listen(*recognizer);
    // Cancelling waits for a first partial, so there is recognised text that the cancel has to
    // discard.
    ASSERT_TRUE(test::waitUntil([&] { return !heard.results.isEmpty(); }, 60000));
    auto cancelling = recognizer->cancel();
    test::waitFor(std::move(cancelling), std::chrono::seconds(30));
    test::spinFor(std::chrono::milliseconds(100));  // late steps of the recording would land now
    EXPECT_TRUE(heard.finals().isEmpty());
    EXPECT_TRUE(heard.done());
    // Heard keeps the cancelled session's partials; this count marks where the second session's
    // results begin.
    const qsizetype resultsAfterCancel = heard.results.size();

    // A second session recognises the recording from its start, by stop().
    heard.statuses.clear();
    listen(*recognizer);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The size check keeps an old partial from satisfying the wait. "meters" is the last
            // word spoken, so stop() comes only once the whole phrase has been heard.
            return heard.results.size() > resultsAfterCancel &&
                   heard.results.last().recognizedWords.contains(QStringLiteral("meters"));
        },
        60000));
    auto stopping = recognizer->stop();
    test::waitFor(std::move(stopping), std::chrono::seconds(30));
    // The cancelled session left no final result, so the single one here belongs to the second
    // session. It is checked without another wait: it must have arrived by the time the task of
    // stop() completes.
    ASSERT_EQ(heard.finals().size(), 1);
    EXPECT_EQ(heard.finals().front().recognizedWords, QStringLiteral("go forward ten meters"));
}

TEST_F(SpeechRecognizerTest, UnavailableWithTheReason) {
    // An existing but empty folder, so the search for a model there finds nothing.
    QTemporaryDir noModel;
    struct Case {
        const char* name;
        QString inputReason;
        QString modelFolder;
        QString reasonContains;
    };
    // Each case spoils one thing and leaves the other field empty, so the expected text shows
    // which check gave the reason.
    for (const Case& c : {Case{"no input device",
                               QStringLiteral("no sound input device"),
                               {},
                               QStringLiteral("no sound input device")},
                          Case{"no model",
                               {},
                               noModel.path(),
                               QStringLiteral("no speech model: no acoustic model")}}) {
        SCOPED_TRACE(c.name);
        input->reason = c.inputReason;
        auto recognizer = make(c.modelFolder);
        EXPECT_FALSE(recognizer->availability().available);  // before initialising
        const SpeechAvailability availability = initialize(*recognizer);
        EXPECT_FALSE(availability.available);
        EXPECT_TRUE(availability.reason.contains(c.reasonContains))
            << availability.reason.toStdString();
        // The outcome of initialize() is kept and can be asked for again.
        EXPECT_EQ(recognizer->availability(), availability);
        // The call itself must not throw; the failure travels in the task and comes out when
        // waitFor takes its result.
        auto listening = recognizer->listen({});
        EXPECT_THROW(test::waitFor(std::move(listening)), PlatformException);
        auto locales = recognizer->locales();
        EXPECT_TRUE(test::waitFor(std::move(locales)).isEmpty());
    }
}

TEST_F(SpeechRecognizerTest, GoingAwayWhileListeningTouchesNothingLater) {
    input->endsByItself = false;
    auto recognizer = make();
    ASSERT_TRUE(initialize(*recognizer).available);
    Heard heard(*recognizer);
    listen(*recognizer);
    // A first result proves that recognition is under way when the object is destroyed.
    ASSERT_TRUE(test::waitUntil([&] { return !heard.results.isEmpty(); }, 60000));
    recognizer.reset();  // steps still on the worker are dropped
    test::spinFor(std::chrono::milliseconds(200));
    // There is no value to compare: the test passes by getting here without a crash. Heard is
    // still alive at this point, and its connections ended with the recogniser.
    SUCCEED();
}
