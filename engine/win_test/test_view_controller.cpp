// ViewController::create of the engine's test build: the view is a child window that paints a
// plain frame; each redraw request counts as one drawn frame.

#include "brevola/engine/win_test/test_engine.h"

#include <windows.h>

#include <fstream>

namespace brevola::engine::wintest {

namespace {

constexpr wchar_t kViewClass[] = L"BrevolaTestEngineView";
constexpr wchar_t kParkingClass[] = L"BrevolaTestEngineParking";
constexpr UINT kFrameMessage = WM_APP + 1;

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until the TestView constructor has stored the engine, so messages sent during window
    // creation count no frame.
    auto* engine = reinterpret_cast<TestEngine*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case kFrameMessage:
            if (engine)
                engine->frameDrawn();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT area;
            GetClientRect(window, &area);
            FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            DrawTextW(dc, L"Brevola", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            EndPaint(window, &paint);
            // A paint counts as a frame as well as kFrameMessage does, so framesDrawn can exceed
            // the number of redraw requests.
            if (engine)
                engine->frameDrawn();
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

void registerClasses() {
    // Window classes last for the whole process, and registering the same name again would fail,
    // so later views skip this.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSW view{};
    view.lpfnWndProc = viewProc;
    view.hInstance = GetModuleHandleW(nullptr);
    view.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    view.lpszClassName = kViewClass;
    RegisterClassW(&view);
    WNDCLASSW parking{};
    parking.lpfnWndProc = DefWindowProcW;
    parking.hInstance = GetModuleHandleW(nullptr);
    parking.lpszClassName = kParkingClass;
    RegisterClassW(&parking);
    registered = true;
}

class TestView : public View {
public:
    TestView(int width, int height, TestEngine* engine) {
        registerClasses();
        // The view starts as the child of a hidden window of its own until the host embeds it.
        _parking = CreateWindowExW(0, kParkingClass, L"", WS_OVERLAPPED, 0, 0, width, height,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        _window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                  _parking, nullptr, GetModuleHandleW(nullptr), nullptr);
        // The window holds a bare pointer to the engine, so it must be destroyed before the engine
        // is.
        SetWindowLongPtrW(_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(engine));
    }
    // A view that the host has moved to another parent would not go down with _parking, so each
    // window is destroyed by itself.
    ~TestView() override {
        if (_window)
            DestroyWindow(_window);
        if (_parking)
            DestroyWindow(_parking);
    }
    NativeWindow nativeWindow() const override { return reinterpret_cast<NativeWindow>(_window); }
    // Posted, so the frame is counted in a later turn of the message loop, after the caller has
    // finished its own setup.
    void requestFrame() { PostMessageW(_window, kFrameMessage, 0, 0); }

private:
    HWND _parking = nullptr;
    HWND _window = nullptr;
};

// The built-in fake app: it reports its arguments and, when asked, closes the window once its
// first frame is on screen, as a user would.
void fakeApp(Engine& engine, const Project& project) {
    const auto& s = settings();
    if (!s.argumentsFile.empty()) {
        std::ofstream out(s.argumentsFile, std::ios::binary | std::ios::trunc);
        for (const auto& argument : project.entrypointArguments) out << argument << '\n';
    }
    if (s.closeAfterFirstFrame) {
        auto* testEngine = static_cast<TestEngine*>(&engine);
        engine.setNextFrameCallback([testEngine] {
            // The addresses are compared before testEngine is used, so a callback run after this
            // engine stopped being the live one does not touch it. The view is null in noView
            // mode.
            if (currentEngine() != testEngine || !testEngine->view())
                return;
            const auto view = reinterpret_cast<HWND>(testEngine->view()->nativeWindow());
            // Posted, so that the host's own first-frame work runs first.
            PostMessageW(GetAncestor(view, GA_ROOT), WM_CLOSE, 0, 0);
        });
    }
}

// Owns the engine and its view. In noEngine mode both stay null and in noView mode only the view
// does; HostWindow::OnCreated returns false in either case.
class TestViewController : public ViewController {
public:
    TestViewController(int width, int height, const Project& project) {
        const auto& s = settings();
        if (s.mode == StartMode::noEngine)
            return;
        // Engine and view need each other: the engine is made first without a view, the view gets
        // its pointer, and setView closes the circle.
        _engine = std::make_unique<TestEngine>(nullptr);
        detail::setCurrentEngine(_engine.get());
        if (s.mode != StartMode::noView) {
            _view = std::make_unique<TestView>(width, height, _engine.get());
            _engine->setView(_view.get());
        }
        // The app runs last, when currentEngine and the view are already in place. It still runs
        // before create returns, so its frame callbacks come ahead of the one HostWindow adds: on
        // the first frame the fake app posts WM_CLOSE, then ShowNormal runs, and only then is the
        // close handled.
        if (s.app) {
            s.app(*_engine, project);
        } else {
            fakeApp(*_engine, project);
        }
    }
    // The order matters: onEngineEnd still sees a live engine and view, then the window goes while
    // the engine it points to exists, and the engine goes last.
    ~TestViewController() override {
        if (_engine && settings().onEngineEnd)
            settings().onEngineEnd(*_engine);
        _view.reset();
        // If another controller has made its engine the current one meanwhile, that pointer is
        // left alone.
        if (currentEngine() == _engine.get())
            detail::setCurrentEngine(nullptr);
        _engine.reset();
    }

    Engine* engine() override { return _engine.get(); }
    View* view() override { return _view.get(); }

    std::optional<intptr_t> handleTopLevelWindowProc(NativeWindow, unsigned message, uintptr_t,
                                                     intptr_t) override {
        if (!_engine)
            return std::nullopt;
        // Counted before the answer is chosen, so messages the hook answers itself are included.
        ++_engine->hookMessages[message];
        const auto& s = settings();
        // An answer of 0 is still an answer: HostWindow::HandleMessage returns it at once, while
        // nullopt lets the host go on with the message.
        if (s.handledMessage && *s.handledMessage == message)
            return s.handledAnswer;
        return std::nullopt;
    }

    void forceRedraw() override {
        if (_view)
            _view->requestFrame();
    }

private:
    std::unique_ptr<TestEngine> _engine;
    std::unique_ptr<TestView> _view;
};

}  // namespace

}  // namespace brevola::engine::wintest

namespace brevola::engine {

// Never returns null; a missing engine or view shows only in engine() and view(), which the host
// has to check.
std::unique_ptr<ViewController> ViewController::create(int width, int height,
                                                       const Project& project) {
    return std::make_unique<wintest::TestViewController>(width, height, project);
}

}  // namespace brevola::engine
