#include "ocr_channel.h"

#include <QMetaObject>
#include <QThreadPool>

#include <exception>
#include <mutex>

namespace brevola::host {

using engine::EncodableMap;
using engine::EncodableValue;

// Where workers hand their results back. Closed when the channel goes: the check and the post
// happen under one lock, so no worker posts to a receiver that is being destroyed.
struct OcrChannel::Mailbox {
    std::mutex mutex;
    QObject* receiver = nullptr;

    void post(std::function<void()> task) {
        std::lock_guard lock(mutex);
        if (receiver != nullptr) {
            QMetaObject::invokeMethod(receiver, std::move(task), Qt::QueuedConnection);
        }
    }
    void close() {
        std::lock_guard lock(mutex);
        receiver = nullptr;
    }
};

namespace {

// The path of a well-formed request, or null.
const std::string* requestPath(const EncodableValue& arguments) {
    const auto* map = arguments.getIf<EncodableMap>();
    if (map == nullptr)
        return nullptr;
    auto it = map->find(EncodableValue("path"));
    if (it == map->end())
        return nullptr;
    const auto* path = it->second.getIf<std::string>();
    return path != nullptr && !path->empty() ? path : nullptr;
}

}  // namespace

OcrChannel::OcrChannel(engine::BinaryMessenger* messenger, OcrRecognizer recognizer)
    : _channel(messenger, kChannelName),
      _recognizer(recognizer
                      ? std::move(recognizer)
                      : [](const std::string& path) { return recognizeWithTesseract(path); }),
      _mailbox(std::make_shared<Mailbox>()) {
    _mailbox->receiver = &_receiver;
    _channel.setMethodCallHandler(
        [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
            handleCall(call, std::move(result));
        });
}

OcrChannel::~OcrChannel() {
    _mailbox->close();
    _channel.setMethodCallHandler(nullptr);
}

QThreadPool& OcrChannel::recognitionPool() {
    static QThreadPool pool;
    return pool;
}

void OcrChannel::handleCall(const engine::MethodCall& call,
                            std::unique_ptr<engine::MethodResult> result) {
    if (call.method != "recognize") {
        result->notImplemented();
        return;
    }
    const std::string* path = requestPath(call.arguments);
    if (path == nullptr) {
        result->error("bad_args", std::string("Expected {path: String}."));
        return;
    }
    const uint64_t id = ++_nextId;
    _pending.emplace(id, std::move(result));
    // The posted completion runs on the UI thread, and only while the receiver, a member of
    // this channel, exists: capturing this is safe there.
    auto job = [this, id, path = *path, recognizer = _recognizer, mailbox = _mailbox] {
        OcrOutcome outcome;
        try {
            outcome = recognizer(path);
        } catch (const std::exception& e) {
            outcome = OcrOutcome{false, {}, "ocr_failed", e.what()};
        } catch (...) {
            outcome = OcrOutcome{false, {}, "ocr_failed", "Unknown failure."};
        }
        mailbox->post([this, id, outcome = std::move(outcome)]() mutable {
            complete(id, std::move(outcome));
        });
    };
    recognitionPool().start(std::move(job));
}

void OcrChannel::complete(uint64_t id, OcrOutcome outcome) {
    auto it = _pending.find(id);
    if (it == _pending.end())
        return;
    std::unique_ptr<engine::MethodResult> result = std::move(it->second);
    _pending.erase(it);
    if (outcome.succeeded) {
        result->success(EncodableValue(std::move(outcome.text)));
    } else {
        result->error(outcome.errorCode, outcome.errorMessage);
    }
}

}  // namespace brevola::host
