#pragma once
// The host's answer to the app's text-recognition channel: "recognize" with {"path": text}
// reads the image on a worker thread and answers on the UI thread.

#include "tesseract_recognizer.h"

#include "brevola/engine/method_channel.h"
#include "brevola/engine/plugin_registrar.h"

#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace brevola::host {

// Runs on a worker thread; must be safe to call from several at once.
using OcrRecognizer = std::function<OcrOutcome(const std::string& path)>;

class OcrChannel {
public:
    static constexpr const char* kChannelName = "brevola/windows_ocr";

    explicit OcrChannel(engine::BinaryMessenger* messenger, OcrRecognizer recognizer = nullptr);
    explicit OcrChannel(engine::PluginRegistrar* registrar, OcrRecognizer recognizer = nullptr)
        : OcrChannel(registrar->messenger(), std::move(recognizer)) {}
    // Removes the channel. Workers still running finish on their own; their results are
    // dropped without touching anything of this channel.
    ~OcrChannel();
    OcrChannel(const OcrChannel&) = delete;
    OcrChannel& operator=(const OcrChannel&) = delete;

    struct Mailbox;

    // Where recognitions run: a pool of their own, not the global one, whose threads the
    // database's mapped reads use (a long recognition must not hold those up, nor they a
    // recognition). Shared by every channel and kept for the process, so that a channel that
    // goes never waits for its workers.
    static QThreadPool& recognitionPool();

private:
    void handleCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);
    void complete(uint64_t id, OcrOutcome outcome);

    engine::MethodChannel _channel;
    OcrRecognizer _recognizer;
    std::map<uint64_t, std::unique_ptr<engine::MethodResult>> _pending;
    uint64_t _nextId = 0;
    QObject _receiver;  // finished requests are queued to it on the UI thread
    std::shared_ptr<Mailbox> _mailbox;
};

}  // namespace brevola::host
