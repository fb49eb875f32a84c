/*
 * Sends calls over the host's OCR channel through a real host window and checks how they are
 * answered, mostly with a fake recogniser in place of Windows OCR. A call goes from invoke() to
 * the channel; a valid one runs recognize() on a worker, whose outcome is posted back as a window
 * message and ends up in the shared reply list. Posted results arrive while the test pumps
 * messages, so tests pump before they look for a late answer. LiveOcrRequestCount() is the leak
 * check: it must be back at zero once a request is answered or its window is gone.
 */
#include "ocr_channel.h"
#include "host_test_support.h"
#include "portable/ocr_errors.h"
#include "test_runner.h"
#include "text_recognizer.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

using namespace brevola;
using namespace brevola::wintests;
using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;
using engine::MethodResponse;

namespace {

// Answers by path; "C:\block-2.png" waits until releaseSecond, other paths starting with
// "C:\block" until release.
class FakeRecognizer : public host::TextRecognizer {
public:
    // Both events are manual-reset and start unset: once set they stay set, so one release lets
    // through the calls already waiting and any later ones.
    FakeRecognizer()
        : _release(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          _releaseSecond(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~FakeRecognizer() override {
        CloseHandle(_release);
        CloseHandle(_releaseSecond);
    }

    // Runs on a worker while the test thread watches paths(). The path is recorded before any
    // wait, so a test that sees it knows the worker has entered this call.
    std::string recognize(const std::wstring& path) override {
        {
            // The lock ends with this block. Held through a wait below, it would stall a second
            // recognition and the test's own paths() calls.
            std::lock_guard lock(_mutex);
            _paths.push_back(path);
        }
        // Must come before the prefix test: this path also starts with "C:\block" and would
        // otherwise wait for the other event.
        if (path == L"C:\\block-2.png") {
            // The wait result is ignored, so after 10 s the call carries on even if nothing
            // released it.
            WaitForSingleObject(_releaseSecond, 10000);
            return "two";
        }
        // rfind from position 0 matches at the start alone. After the wait, "C:\block-1.png" gives
        // "one", while "C:\block.png" falls through to the two-line text.
        if (path.rfind(L"C:\\block", 0) == 0)
            WaitForSingleObject(_release, 10000);
        if (path == L"C:\\block-1.png")
            return "one";
        if (path == L"C:\\nolang.png")
            throw host::NoOcrLanguage();
        // Carries a code but no text; the results test still expects a non-empty message in the
        // reply.
        if (path == L"C:\\missing.png")
            throw host::HResultError(int32_t(0x80070002));
        if (path == L"C:\\described.png") {
            throw host::HResultError(int32_t(0x80004005), u"Bitmap could not be decoded.\r\n");
        }
        if (path == L"C:\\std.png")
            throw std::runtime_error("decoder broke");
        if (path == L"C:\\blank.png")
            return "";
        return "first line\nsecond line";
    }

    void release() {
        SetEvent(_release);
        SetEvent(_releaseSecond);
    }
    void releaseFirst() { SetEvent(_release); }
    void releaseSecond() { SetEvent(_releaseSecond); }
    // Returns a copy made under the lock, so callers can compare it while workers go on recording.
    std::vector<std::wstring> paths() {
        std::lock_guard lock(_mutex);
        return _paths;
    }

private:
    HANDLE _release;
    HANDLE _releaseSecond;
    std::mutex _mutex;
    std::vector<std::wstring> _paths;
};

// A host window with the fake recogniser in place, torn down in order.
struct OcrFixture {
    // Declared first, so it is set up before the window and destroyed after the other members.
    ScopedEngineSettings settings;
    std::shared_ptr<FakeRecognizer> recognizer = std::make_shared<FakeRecognizer>();
    std::unique_ptr<host::HostWindow> window;
    // Shared with the reply handles of pending calls, so a use_count() of 1 shows that no handle
    // is left.
    std::shared_ptr<std::vector<ReceivedReply>> replies =
        std::make_shared<std::vector<ReceivedReply>>();
    bool created = false;

    OcrFixture() {
        host::SetTextRecognizer(recognizer);
        window = makeHostWindow(&created);
    }
    // The order matters. Blocked workers are released first, as they could otherwise sit in their
    // wait for up to 10 s; then the window goes, the live requests drain, and the recogniser is
    // taken out last. This also runs when a REQUIRE leaves the test early.
    ~OcrFixture() {
        recognizer->release();
        window.reset();
        pumpUntil([] { return host::LiveOcrRequestCount() == 0; });
        host::SetTextRecognizer(nullptr);
    }
    void recognize(const EncodableValue& arguments, const std::string& method = "recognize") {
        invoke(host::kOcrChannelName, method, arguments, replies);
    }
    static EncodableValue pathArgument(const std::string& path) {
        return EncodableMap{{EncodableValue("path"), EncodableValue(path)}};
    }
};

}  // namespace

TEST_CASE("ocr: wrong arguments are answered at once with bad_args and no details") {
    OcrFixture f;
    REQUIRE(f.created);
    // In turn: no value, an empty path, a path that is a number, a map without "path", a list, and
    // a bare string.
    const EncodableValue cases[] = {
        EncodableValue(),
        OcrFixture::pathArgument(""),
        EncodableMap{{EncodableValue("path"), EncodableValue(int32_t{5})}},
        EncodableMap{{EncodableValue("file"), EncodableValue("C:\\a.png")}},
        EncodableList{EncodableValue("C:\\a.png")},
        EncodableValue("C:\\a.png"),
    };
    for (const auto& arguments : cases) f.recognize(arguments);
    // Nothing is pumped before this check, so all six answers must have been given inside the
    // invoke calls.
    REQUIRE(f.replies->size() == std::size(cases));
    for (const auto& reply : *f.replies) {
        CHECK(reply.response.kind == MethodResponse::Kind::error);
        CHECK_EQ(reply.response.errorCode, std::string("bad_args"));
        CHECK_EQ(reply.response.errorMessage, std::string("Expected {path: String}."));
        CHECK(reply.response.errorDetails.isNull());
    }
    CHECK_EQ(host::LiveOcrRequestCount(), size_t{0});
    CHECK(f.recognizer->paths().empty());
}

TEST_CASE("ocr: other method names are not implemented") {
    OcrFixture f;
    REQUIRE(f.created);
    // Names must match exactly: these differ in case, spelling, a trailing space or everything.
    // The path is a valid one, so the name alone decides the answer.
    for (const char* method : {"Recognize", "recognise", "recognize ", "", "scan"}) {
        f.recognize(OcrFixture::pathArgument("C:\\a.png"), method);
    }
    REQUIRE(f.replies->size() == 5);
    for (const auto& reply : *f.replies) {
        CHECK(reply.response.kind == MethodResponse::Kind::notImplemented);
    }
    CHECK(f.recognizer->paths().empty());
}

TEST_CASE("ocr: results and failures are answered once each, on the window's thread") {
    struct Case {
        std::string path;
        std::wstring seenPath;
        MethodResponse::Kind kind;
        // The recognised text for a success, the error code for an error.
        std::string valueOrCode;
        std::string message;  // "*": any non-empty system text
    };
    const Case cases[] = {
        {"C:/scans/page.png", L"C:\\scans\\page.png", MethodResponse::Kind::success,
         "first line\nsecond line", ""},
        {"C:\\blank.png", L"C:\\blank.png", MethodResponse::Kind::success, "", ""},
        {"C:/\xC3\xBC/\xE6\x97\xA5.png", L"C:\\\u00FC\\\u65E5.png", MethodResponse::Kind::success,
         "first line\nsecond line", ""},
        {"C:/\xFF.png", L"C:\\\uFFFD.png", MethodResponse::Kind::success, "first line\nsecond line",
         ""},
        {"C:\\nolang.png", L"C:\\nolang.png", MethodResponse::Kind::error, "no_ocr_language",
         "No OCR language is installed in Windows."},
        {"C:\\missing.png", L"C:\\missing.png", MethodResponse::Kind::error, "ocr_failed", "*"},
        {"C:\\described.png", L"C:\\described.png", MethodResponse::Kind::error, "ocr_failed",
         "Bitmap could not be decoded."},
        {"C:\\std.png", L"C:\\std.png", MethodResponse::Kind::error, "ocr_failed", "decoder broke"},
    };
    for (const auto& c : cases) {
        OcrFixture f;
        REQUIRE(f.created);
        f.recognize(OcrFixture::pathArgument(c.path));
        // Not a race: even if the worker has already finished, its result waits in the message
        // queue until the test pumps.
        CHECK(f.replies->empty());  // answered later, from the window's message
        CHECK(pumpUntil([&] { return !f.replies->empty(); }));
        // Pumps a little longer so that a second answer to the same request would show up in the
        // count below.
        pumpFor(30);
        REQUIRE(f.replies->size() == 1);
        const auto& reply = f.replies->front();
        CHECK_EQ(reply.threadId, GetCurrentThreadId());
        CHECK(f.recognizer->paths() == std::vector<std::wstring>{c.seenPath});
        CHECK(reply.response.kind == c.kind);
        if (c.kind == MethodResponse::Kind::success) {
            CHECK_EQ(reply.response.value.get<std::string>(), c.valueOrCode);
        } else {
            CHECK_EQ(reply.response.errorCode, c.valueOrCode);
            CHECK(reply.response.errorDetails.isNull());
            if (c.message == "*") {
                const auto& text = reply.response.errorMessage;
                CHECK(!text.empty());
                // CHECK does not stop the test, so the empty case is tested again here to keep
                // back() off an empty string.
                CHECK(text.empty() || (text.back() != '\n' && text.back() != ' '));
            } else {
                CHECK_EQ(reply.response.errorMessage, c.message);
            }
        }
        CHECK_EQ(host::LiveOcrRequestCount(), size_t{0});
    }
}

TEST_CASE("ocr: overlapping requests are each answered once, in the order they finish") {
    OcrFixture f;
    REQUIRE(f.created);
    f.recognize(OcrFixture::pathArgument("C:\\block-1.png"));
    f.recognize(OcrFixture::pathArgument("C:\\block-2.png"));
    // Wait until both workers are inside recognize(); from here on the events alone decide which
    // one finishes first.
    CHECK(pumpUntil([&] { return f.recognizer->paths().size() == 2; }));
    CHECK_EQ(host::LiveOcrRequestCount(), size_t{2});
    CHECK(f.replies->empty());
    // The later request is let go first, so the replies must read "two", "one", the reverse of the
    // order they were sent in.
    f.recognizer->releaseSecond();
    CHECK(pumpUntil([&] { return f.replies->size() == 1; }));
    f.recognizer->releaseFirst();
    CHECK(pumpUntil([&] { return f.replies->size() == 2; }));
    pumpFor(50);
    REQUIRE(f.replies->size() == 2);
    CHECK_EQ((*f.replies)[0].response.value.get<std::string>(), std::string("two"));
    CHECK_EQ((*f.replies)[1].response.value.get<std::string>(), std::string("one"));
    for (const auto& reply : *f.replies) {
        CHECK(reply.response.kind == MethodResponse::Kind::success);
        CHECK_EQ(reply.threadId, GetCurrentThreadId());
    }
    CHECK_EQ(host::LiveOcrRequestCount(), size_t{0});
}

TEST_CASE("ocr: a request whose window is gone is freed by its worker, unanswered") {
    OcrFixture f;
    REQUIRE(f.created);
    f.recognize(OcrFixture::pathArgument("C:\\block.png"));
    CHECK(pumpUntil([&] { return f.recognizer->paths().size() == 1; }));
    // SendMessageW returns after the close has been handled, so the window is gone while the
    // worker is still blocked in recognize().
    SendMessageW(f.window->WindowHandle(), WM_CLOSE, 0, 0);
    CHECK(wintest::currentEngine() == nullptr);
    f.recognizer->release();
    CHECK(pumpUntil([] { return host::LiveOcrRequestCount() == 0; }));
    pumpFor(50);
    CHECK(f.replies->empty());
    // Its reply handle is gone too: nothing but the fixture holds the list it would fill.
    CHECK_EQ(f.replies.use_count(), 1L);
}

TEST_CASE("ocr: a forged result message is ignored and the real one still answers") {
    OcrFixture f;
    REQUIRE(f.created);
    HWND window = f.window->WindowHandle();
    // A request-shaped object this program never started, and a plain number.
    int forgedAnswers = 0;
    // Lives on the test's stack, so a host that took the pointer for its own request and freed it
    // would corrupt memory.
    host::OcrRequest forged;
    forged.result = std::make_unique<engine::MethodResult>(
        [&forgedAnswers](const uint8_t*, size_t) { ++forgedAnswers; });
    forged.succeeded = true;
    PostMessageW(window, host::kOcrResultMessage, 0, reinterpret_cast<LPARAM>(&forged));
    PostMessageW(window, host::kOcrResultMessage, 0, 0x1234);
    PostMessageW(window, host::kOcrResultMessage, 0, 0);

    f.recognize(OcrFixture::pathArgument("C:\\block.png"));
    CHECK(pumpUntil([&] { return f.recognizer->paths().size() == 1; }));
    // Delivers the three forged messages while the real request is still blocked; they must
    // neither answer it nor use it up.
    pumpFor(50);
    CHECK(f.replies->empty());
    CHECK_EQ(forgedAnswers, 0);
    f.recognizer->release();
    CHECK(pumpUntil([&] { return f.replies->size() == 1; }));
    pumpFor(30);
    CHECK_EQ(f.replies->size(), size_t{1});
    CHECK_EQ(forgedAnswers, 0);
    forged.result->notImplemented();  // its own handle, answered by its owner
    CHECK_EQ(forgedAnswers, 1);
}

TEST_CASE("ocr: the Windows Runtime pipeline answers ocr_failed where its classes are missing") {
    // wine has no Windows.Storage, imaging or OCR classes: the real pipeline must fail
    // cleanly through the channel, never crash or hang.
    ScopedEngineSettings settings;
    host::SetTextRecognizer(nullptr);
    bool created = false;
    auto window = makeHostWindow(&created);
    REQUIRE(created);
    auto replies = std::make_shared<std::vector<ReceivedReply>>();
    invoke(host::kOcrChannelName, "recognize",
           EncodableMap{{EncodableValue("path"), EncodableValue("C:/no/such/image.png")}}, replies);
    CHECK(pumpUntil([&] { return !replies->empty(); }, 15000));
    REQUIRE(replies->size() == 1);
    const auto& response = replies->front().response;
    // Either of two codes passes below, so the log shows which one came.
    std::printf("    (pipeline answered: %s \"%s\")\n", response.errorCode.c_str(),
                response.errorMessage.c_str());
    CHECK(response.kind == MethodResponse::Kind::error);
    CHECK(response.errorCode == "ocr_failed" || response.errorCode == "no_ocr_language");
}

namespace {

// Counts calls of the poster, accepted ones included. Atomic because the worker raises it while
// the test thread sets and reads it.
std::atomic<int> refusedPosts{0};

// Refuses the first five posts, as a full message queue would.
BOOL WINAPI refusingPoster(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // fetch_add gives the value before the increment: calls that see 0 to 4 are refused, and the
    // sixth, seeing 5, is really posted.
    if (refusedPosts.fetch_add(1) < 5)
        return FALSE;
    return PostMessageW(window, message, wparam, lparam);
}

}  // namespace

TEST_CASE("ocr: a result that cannot be posted is posted again until the window takes it") {
    OcrFixture f;
    REQUIRE(f.created);
    refusedPosts = 0;
    host::SetOcrMessagePoster(refusingPoster);
    f.recognize(OcrFixture::pathArgument("C:\\a.png"));
    CHECK(pumpUntil([&] { return f.replies->size() == 1; }, 15000));
    pumpFor(30);
    // Five refusals and one accepted post make at least six calls.
    CHECK(refusedPosts.load() >= 6);
    CHECK_EQ(f.replies->size(), size_t{1});
    CHECK(!f.replies->empty() && f.replies->front().response.kind == MethodResponse::Kind::success);
    CHECK_EQ(host::LiveOcrRequestCount(), size_t{0});

    // Refused until the window goes: the worker then frees the request, unanswered.
    refusedPosts = -1000000;
    f.replies->clear();
    f.recognize(OcrFixture::pathArgument("C:\\a.png"));
    pumpFor(100);
    // The request is still live after 100 ms of refusals: it was neither dropped nor answered.
    CHECK_EQ(host::LiveOcrRequestCount(), size_t{1});
    SendMessageW(f.window->WindowHandle(), WM_CLOSE, 0, 0);
    CHECK(pumpUntil([] { return host::LiveOcrRequestCount() == 0; }, 5000));
    CHECK(f.replies->empty());
    CHECK_EQ(f.replies.use_count(), 1L);
    host::SetOcrMessagePoster(nullptr);
}
