// Sends seeded random input to one X11 window through the XTEST extension, as a user at the
// keyboard and mouse would: navigation and editing keys, the program's shortcuts, letters, and
// clicks, double clicks and wheel turns inside the window. The same seed gives the same inputs
// in the same order. Every input is appended to the log file before it is sent, so the last
// lines of the log are the inputs that led to a failure.
// Usage: x11_monkey WINDOW_ID SEED SECONDS LOG_FILE
//        x11_monkey WINDOW_ID --key KEYSYM_NAME   (one key to the focused window)
// Exit code 0 when the time ran out (or the key was sent), 3 when the window went away first.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

bool windowGone = false;

int onError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        error->error_code == BadMatch)
        windowGone = true;
    return 0;
}

// A small generator of its own, so that a seed means the same inputs with every library.
struct Random {
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

enum Modifier : unsigned { none = 0, shift = 1, ctrl = 2, alt = 4 };

struct Key {
    const char* name;
    KeySym sym;
    unsigned modifiers;
    int weight;
};

// Escape and Enter are rarer than moving around, so that the run goes deep into pages and
// sheets and does not only open and close the first one.
const std::vector<Key>& keys() {
    static const std::vector<Key> table = {
        {"Tab", XK_Tab, none, 12},
        {"Shift+Tab", XK_Tab, shift, 5},
        {"Up", XK_Up, none, 5},
        {"Down", XK_Down, none, 7},
        {"Left", XK_Left, none, 4},
        {"Right", XK_Right, none, 4},
        {"Enter", XK_Return, none, 6},
        {"Space", XK_space, none, 6},
        {"Escape", XK_Escape, none, 3},
        {"PageUp", XK_Prior, none, 2},
        {"PageDown", XK_Next, none, 2},
        {"Home", XK_Home, none, 1},
        {"End", XK_End, none, 1},
        {"Delete", XK_Delete, none, 2},
        {"BackSpace", XK_BackSpace, none, 1},
        {"Ctrl+N", XK_n, ctrl, 2},
        {"Ctrl+S", XK_s, ctrl, 1},
        {"Ctrl+Up", XK_Up, ctrl, 1},
        {"Ctrl+Down", XK_Down, ctrl, 1},
        {"Alt+Up", XK_Up, alt, 1},
        {"Alt+Down", XK_Down, alt, 1},
        {"letter", 0, none, 4},
    };
    return table;
}

const Key& pickKey(Random& random) {
    int total = 0;
    for (const Key& k : keys()) total += k.weight;
    int roll = random.below(total);
    for (const Key& k : keys()) {
        if (roll < k.weight)
            return k;
        roll -= k.weight;
    }
    return keys().front();
}

void pressModifiers(Display* d, unsigned modifiers, Bool down) {
    if (modifiers & shift)
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Shift_L), down, CurrentTime);
    if (modifiers & ctrl)
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Control_L), down, CurrentTime);
    if (modifiers & alt)
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Alt_L), down, CurrentTime);
}

void sendKey(Display* d, KeySym sym, unsigned modifiers) {
    const KeyCode code = XKeysymToKeycode(d, sym);
    if (code == 0)
        return;
    pressModifiers(d, modifiers, True);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    pressModifiers(d, modifiers, False);
}

void sendButton(Display* d, unsigned button, int times) {
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(d, button, True, CurrentTime);
        XTestFakeButtonEvent(d, button, False, CurrentTime);
    }
}

// The window's place on the screen; false when it is gone.
bool placeOf(Display* d, Window w, int& x, int& y, int& width, int& height) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || windowGone)
        return false;
    Window child;
    if (!XTranslateCoordinates(d, w, a.root, 0, 0, &x, &y, &child) || windowGone)
        return false;
    width = a.width;
    height = a.height;
    return width > 0 && height > 0;
}

// Sends one key to the focused window (a dialog of the program's, say), or to the given window
// when the focus is nowhere.
int sendOneKey(Window window, const char* name) {
    Display* d = XOpenDisplay(nullptr);
    const KeySym sym = XStringToKeysym(name);
    if (!d || sym == NoSymbol) {
        std::fprintf(stderr, "cannot open the display or no key named %s\n", name);
        return 2;
    }
    XSetErrorHandler(onError);
    Window focus;
    int revert;
    XGetInputFocus(d, &focus, &revert);
    if (focus == None || focus == PointerRoot)
        XSetInputFocus(d, window, RevertToParent, CurrentTime);
    sendKey(d, sym, none);
    XSync(d, False);
    XCloseDisplay(d);
    return windowGone ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[2]) == "--key")
        return sendOneKey(std::strtoul(argv[1], nullptr, 0), argv[3]);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s WINDOW_ID SEED SECONDS LOG_FILE\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    Random random{std::strtoull(argv[2], nullptr, 0) * 2654435761ULL + 1};
    const auto limit = std::chrono::seconds(std::strtol(argv[3], nullptr, 0));
    std::FILE* log = std::fopen(argv[4], "w");
    Display* d = XOpenDisplay(nullptr);
    if (!d || !log) {
        std::fprintf(stderr, "cannot open the display or the log\n");
        return 2;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "the X server has no XTEST extension\n");
        return 2;
    }
    XSetErrorHandler(onError);

    const auto start = std::chrono::steady_clock::now();
    for (long n = 1; std::chrono::steady_clock::now() - start < limit; ++n) {
        int x, y, width, height;
        if (!placeOf(d, window, x, y, width, height))
            return 3;
        // Keys go to the focused window: a run whose focus fell to the root gets it back.
        Window focus;
        int revert;
        XGetInputFocus(d, &focus, &revert);
        if (focus == None || focus == PointerRoot)
            XSetInputFocus(d, window, RevertToParent, CurrentTime);

        std::string what;
        int pause = 40;
        const int roll = random.below(100);
        if (roll < 72) {
            const Key& k = pickKey(random);
            KeySym sym = k.sym;
            what = k.name;
            if (sym == 0) {
                const char letter = static_cast<char>('a' + random.below(26));
                sym = XK_a + (letter - 'a');
                what = std::string("letter ") + letter;
            }
            std::fprintf(log, "#%ld key %s\n", n, what.c_str());
            std::fflush(log);
            sendKey(d, sym, k.modifiers);
        } else {
            const int px = x + random.below(width);
            const int py = y + random.below(height);
            const int kind = random.below(10);
            const unsigned button = kind <= 7 ? 1 : kind == 8 ? 4 : 5;
            const int times = kind == 7 ? 2 : 1;
            const char* name = kind < 7    ? "click"
                               : kind == 7 ? "double-click"
                               : kind == 8 ? "wheel-up"
                                           : "wheel-down";
            std::fprintf(log, "#%ld %s %d,%d\n", n, name, px - x, py - y);
            std::fflush(log);
            XTestFakeMotionEvent(d, -1, px, py, CurrentTime);
            sendButton(d, button, times);
            pause = 90;
        }
        XSync(d, False);
        if (windowGone)
            return 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
    std::fclose(log);
    XCloseDisplay(d);
    return 0;
}
