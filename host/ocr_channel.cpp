#include "ocr_channel.h"

#include "portable/ocr_outcome.h"
#include "portable/ocr_pipeline_rules.h"
#include "portable/utf_conversion.h"
#include "text_recognizer.h"
#include "win_error_text.h"

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace brevola::host {

namespace {

constexpr char kBadArgsMessage[] = "Expected {path: String}.";

// running: the worker owns it; posted: its message is on the way; orphaned: the channel went
// while it ran, so the worker frees it unanswered.
enum class RequestState { running, posted, orphaned };

// Every request between its start and its end, so that the window answers only requests of
// its own that are finished and posted. Never destroyed: detached workers may still use it
// while the program exits.
struct RequestRegistry {
    std::mutex mutex;
    std::unordered_map<OcrRequest*, RequestState> live;
    std::vector<std::unique_ptr<engine::MethodResult>> detachedReplies;
    std::shared_ptr<TextRecognizer> recognizer;
};

RequestRegistry& registry() {
    static auto* instance = new RequestRegistry;
    return *instance;
}

std::atomic<HWND> ocrWindow{nullptr};
std::atomic<OcrMessagePoster> messagePoster{PostMessageW};
std::unique_ptr<engine::MethodChannel> ocrChannel;

class WinRtTextRecognizer : public TextRecognizer {
public:
    std::string recognize(const std::wstring& path) override { return RecognizeTextInImage(path); }
};

std::wstring toWide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string toUtf16(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

void fillFrom(OcrRequest& request, const OcrOutcome& outcome) {
    request.succeeded = outcome.succeeded;
    request.text = outcome.text;
    request.errorCode = outcome.errorCode;
    request.errorMessage = outcome.errorMessage;
}

}  // namespace

void SetTextRecognizer(std::shared_ptr<TextRecognizer> recognizer) {
    std::lock_guard lock(registry().mutex);
    registry().recognizer = std::move(recognizer);
}

std::shared_ptr<TextRecognizer> CurrentTextRecognizer() {
    std::lock_guard lock(registry().mutex);
    if (!registry().recognizer)
        registry().recognizer = std::make_shared<WinRtTextRecognizer>();
    return registry().recognizer;
}

void SetOcrMessagePoster(OcrMessagePoster poster) {
    messagePoster.store(poster ? poster : PostMessageW);
}

size_t LiveOcrRequestCount() {
    std::lock_guard lock(registry().mutex);
    return registry().live.size();
}

void RegisterOcrChannel(engine::BinaryMessenger* messenger, HWND window) {
    ocrWindow.store(window);
    ocrChannel = std::make_unique<engine::MethodChannel>(messenger, kOcrChannelName);
    ocrChannel->setMethodCallHandler(HandleOcrCall);
}

void UnregisterOcrChannel() {
    ocrChannel.reset();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    ocrWindow.store(nullptr);
    for (auto it = r.live.begin(); it != r.live.end();) {
        OcrRequest* request = it->first;
        if (request->result)
            r.detachedReplies.push_back(std::move(request->result));
        if (it->second == RequestState::posted) {
            // Its message dies with the window or is ignored: nobody else will free it.
            delete request;
            it = r.live.erase(it);
        } else {
            it->second = RequestState::orphaned;
            ++it;
        }
    }
}

void ReleaseDetachedOcrReplies() {
    std::vector<std::unique_ptr<engine::MethodResult>> replies;
    {
        std::lock_guard lock(registry().mutex);
        replies.swap(registry().detachedReplies);
    }
}

void HandleOcrCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    if (call.method != "recognize") {
        result->notImplemented();
        return;
    }
    const std::string* path = nullptr;
    if (const auto* arguments = call.arguments.getIf<engine::EncodableMap>()) {
        const auto it = arguments->find(engine::EncodableValue(std::string("path")));
        if (it != arguments->end())
            path = it->second.getIf<std::string>();
    }
    if (!path || path->empty()) {
        result->error("bad_args", std::string(kBadArgsMessage));
        return;
    }
    auto* request = new OcrRequest;
    request->result = std::move(result);
    std::wstring widePath = toWide(Utf8ToUtf16Lossy(*path));
    {
        std::lock_guard lock(registry().mutex);
        registry().live.emplace(request, RequestState::running);
    }
    try {
        std::thread(RunOcrRequest, request, std::move(widePath)).detach();
    } catch (const std::exception& failure) {
        {
            std::lock_guard lock(registry().mutex);
            registry().live.erase(request);
        }
        request->result->error(kOcrFailedCode, std::string(failure.what()));
        delete request;
    }
}

void RunOcrRequest(OcrRequest* request, std::wstring path) {
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(apartment)) {
        request->errorCode = kOcrFailedCode;
        request->errorMessage = SystemErrorMessage(apartment, SystemMessageText);
    } else {
        try {
            // The file APIs want backslashes; the app may send forward slashes.
            const auto filePath = toWide(NormalizePathSeparators(toUtf16(path)));
            request->text = CurrentTextRecognizer()->recognize(filePath);
            request->succeeded = true;
        } catch (...) {
            fillFrom(*request, OcrOutcomeFromFailure(std::current_exception(), SystemMessageText));
        }
        CoUninitialize();
    }

    // Hand the request to the window. A full message queue is waited out: the request stays
    // ours and is posted again until the window takes it or the channel is removed, so it is
    // neither lost nor leaked and the app's call is answered.
    auto& r = registry();
    for (DWORD delay = 10;; delay = std::min<DWORD>(delay * 2, 1000)) {
        {
            std::lock_guard lock(r.mutex);
            const HWND window = ocrWindow.load();
            const auto it = r.live.find(request);
            if (!window || it->second == RequestState::orphaned) {
                r.live.erase(it);
                // The reply handle belongs to the platform thread even now.
                if (request->result)
                    r.detachedReplies.push_back(std::move(request->result));
                delete request;
                return;
            }
            it->second = RequestState::posted;
            if (messagePoster.load()(window, kOcrResultMessage, 0,
                                     reinterpret_cast<LPARAM>(request))) {
                return;
            }
            it->second = RequestState::running;
        }
        Sleep(delay);
    }
}

void CompleteOcrRequest(OcrRequest* request) {
    {
        std::lock_guard lock(registry().mutex);
        const auto it = registry().live.find(request);
        if (it == registry().live.end() || it->second != RequestState::posted)
            return;
        registry().live.erase(it);
    }
    std::unique_ptr<OcrRequest> finished(request);
    if (!finished->result)
        return;
    if (finished->succeeded) {
        finished->result->success(engine::EncodableValue(finished->text));
    } else {
        finished->result->error(finished->errorCode, finished->errorMessage);
    }
}

}  // namespace brevola::host
