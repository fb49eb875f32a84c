#pragma once
// The app's text-recognition channel "brevola/windows_ocr". Calls arrive on the platform
// thread, each request is recognised on a worker thread of its own and comes back to the
// window as kOcrResultMessage, where it is answered.

#include "brevola/engine/binary_messenger.h"
#include "brevola/engine/method_channel.h"

#include <windows.h>

#include <memory>
#include <string>

namespace brevola::host {

inline constexpr char kOcrChannelName[] = "brevola/windows_ocr";
inline constexpr UINT kOcrResultMessage = WM_APP + 0x31;

// One pending "recognize" call. Owned by its worker until posted, then by the platform thread.
struct OcrRequest {
    std::unique_ptr<engine::MethodResult> result;
    bool succeeded = false;
    std::string text;
    std::string errorCode;
    std::string errorMessage;
};

void RegisterOcrChannel(engine::BinaryMessenger* messenger, HWND window);
// Removes the channel; requests still running are then freed by their workers unanswered.
void UnregisterOcrChannel();
// Frees the reply handles taken from unfinished requests by UnregisterOcrChannel. Called once
// the engine is released, so that no reply reaches it while it goes.
void ReleaseDetachedOcrReplies();

void HandleOcrCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);
void RunOcrRequest(OcrRequest* request, std::wstring path);
// Answers and frees a finished request. A value that is not one of this program's own posted
// requests (any program can post this message number) is ignored and never dereferenced.
void CompleteOcrRequest(OcrRequest* request);

// How workers post kOcrResultMessage: PostMessageW unless a test replaces it (null restores).
using OcrMessagePoster = BOOL(WINAPI*)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void SetOcrMessagePoster(OcrMessagePoster poster);

// The number of requests that are started and not yet answered or freed.
size_t LiveOcrRequestCount();

}  // namespace brevola::host
