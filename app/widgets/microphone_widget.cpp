/*
 * Turns presses on one button into start and stop calls on the shared speech recogniser and passes
 * the recognised words to the host. toggle() launches the coroutine _toggle(), which asks for the
 * permission, initialises the recogniser if this widget hasn't yet done so, and listens; the
 * recogniser's signals come back through onResult() and setListening(). Those signals reach each
 * widget connected to the recogniser, so _listening decides whether this one acts on them. The
 * widget may be destroyed while the coroutine waits, so the coroutine goes through a QPointer
 * afterwards.
 */
#include "widgets/microphone_widget.h"

#include "base/async/fire_and_forget.h"
#include "platform/services/permission_service.h"
#include "platform/services/speech_recognizer.h"
#include "widgets/app_snackbar.h"
#include "widgets/avatar_glow.h"
#include "widgets/control_names.h"
#include "widgets/control_services.h"
#include "widgets/material_icons.h"
#include "widgets/shell_texts.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>

namespace brevola {
namespace {

constexpr char16_t kMic = 0xe029;      // mic
constexpr char16_t kMicNone = 0xe02a;  // mic_none
constexpr int kIconSize = 24;

void showPermissionSnack(bool openSettingsOnTap) {
    SnackOptions options;
    options.type = SnackType::error;
    if (openSettingsOnTap) {
        // The handler looks the services up when it runs and captures nothing, so it doesn't
        // depend on the button that showed the snack.
        options.onTap = [] {
            if (auto permissions = controlServices().permissions) {
                auto opening = permissions->openAppSettings();
                async::fireAndForget(std::move(opening));
            }
        };
    }
    AppSnackbar::show(shellTexts().microphonePermissionRequired(), std::move(options));
}

}  // namespace

MicrophoneWidget::MicrophoneWidget(QColor iconColour, WordsCallback words, WordsCallback finalWords,
                                   QWidget* parent)
    : QWidget(parent),
      _colour(std::move(iconColour)),
      _words(std::move(words)),
      _finalWords(std::move(finalWords)) {
    _button = new QToolButton;
    _button->setObjectName(QStringLiteral("microphoneButton"));
    _button->setAutoRaise(true);
    _button->setCursor(Qt::PointingHandCursor);
    _button->setFocusPolicy(Qt::StrongFocus);
    _glow = new AvatarGlow(_button, Themes::tokens().primary, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_glow);
    connect(_button, &QToolButton::clicked, this, &MicrophoneWidget::toggle);
    // The callback uses _button and _glow, so both must exist before it is bound.
    bindTheme(this, [this](const ThemeTokens& t) {
        _button->setFont(t.iconFont(kIconSize));
        _glow->setGlowColour(t.primary);
        updateIcon();
    });

    // The signals are connected only here, so the recogniser has to be in controlServices() before
    // the widget is built. With this as the context object, Qt drops the connections when the
    // widget goes.
    if (auto recognizer = controlServices().speech) {
        connect(recognizer.get(), &SpeechRecognizer::resultReceived, this,
                [this](const SpeechRecognitionResult& result) { onResult(result); });
        connect(recognizer.get(), &SpeechRecognizer::statusChanged, this,
                [this](const QString& status) {
                    if (status == QLatin1String(SpeechRecognizer::kStatusDone) && _listening)
                        setListening(false);
                });
        connect(recognizer.get(), &SpeechRecognizer::errorOccurred, this,
                [this] { setListening(false); });
    }
}

MicrophoneWidget::~MicrophoneWidget() {
    // Set before cancel(), so that a signal raised while it runs finds onResult() and
    // setListening() doing nothing.
    _disposed = true;
    // Whichever button started it, the shared recogniser stops with a disposed button.
    if (auto recognizer = controlServices().speech) {
        auto cancelling = recognizer->cancel();
        async::fireAndForget(std::move(cancelling));
    }
}

void MicrophoneWidget::setIconColour(const QColor& colour) {
    _colour = colour;
    updateIcon();
}

void MicrophoneWidget::updateIcon() {
    _button->setText(QString(QChar(_listening ? kMic : kMicNone)));
    _button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none;"
                                          " background: transparent; }")
                               .arg(cssColour(_colour)));
    const QString name = _listening ? controlNames::stopListening() : controlNames::microphone();
    _button->setToolTip(name);
    _button->setAccessibleName(name);
}

void MicrophoneWidget::toggle() {
    // A press while a start or stop is under way is dropped, not queued; otherwise two coroutines
    // could drive the recogniser at once.
    if (_busy)
        return;
    auto run = _toggle();
    async::fireAndForget(std::move(run));
}

// After construction _listening changes only here, which keeps the glow and the icon in step with
// it. Repeated values return early, so several signals may report the same end.
void MicrophoneWidget::setListening(bool listening) {
    if (_disposed || listening == _listening)
        return;
    _listening = listening;
    _glow->setAnimate(listening);
    updateIcon();
}

void MicrophoneWidget::onResult(const SpeechRecognitionResult& result) {
    if (_disposed || !_listening)
        return;
    // An empty result isn't passed on, but an empty final one still ends the listening below.
    if (!result.recognizedWords.isEmpty()) {
        // A final result goes to both callbacks: after a partial "hel" and a final "hello", _words
        // has had both and _finalWords only "hello".
        if (_words)
            _words(result.recognizedWords);
        if (result.finalResult && _finalWords)
            _finalWords(result.recognizedWords);
    }
    if (result.finalResult)
        setListening(false);
}

QCoro::Task<void> MicrophoneWidget::_toggle() {
    QPointer<MicrophoneWidget> self(this);
    // A local copy, so that the steps after a wait use the same services the run began with.
    const ControlServices services = controlServices();
    _busy = true;
    // Clears _busy on every way out of the coroutine, early returns and exceptions included. A
    // path that left it set would make the button deaf to further presses.
    struct Idle {
        QPointer<MicrophoneWidget> w;
        ~Idle() {
            if (w)
                w->_busy = false;
        }
    } idle{self};

    if (_listening) {
        if (services.speech) {
            auto stopping = services.speech->stop();
            co_await std::move(stopping);
        }
        if (self)
            self->setListening(false);
        co_return;
    }
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();

    PermissionStatus status = PermissionStatus::denied;
    try {
        // Without a permission service the press ends here, with no snack.
        if (!services.permissions)
            co_return;
        auto asking = services.permissions->request(Permission::microphone);
        status = co_await std::move(asking);
    } catch (...) {
        co_return;  // a failed request stops silently
    }
    // The pointer is null once the widget is gone; _disposed covers the time while its destructor
    // is still running.
    if (!self || self->_disposed)
        co_return;
    // This test must come before the next one, which a permanent denial would also meet, losing
    // the tap that opens the settings.
    if (status == PermissionStatus::permanentlyDenied) {
        showPermissionSnack(true);
        co_return;
    }
    if (status != PermissionStatus::granted) {
        showPermissionSnack(false);
        co_return;
    }
    // Only success is remembered: if initialize() fails or throws, _initialised stays false and
    // the next press tries again.
    if (!self->_initialised) {
        bool available = false;
        try {
            if (services.speech) {
                auto initialising = services.speech->initialize();
                const SpeechAvailability answer = co_await std::move(initialising);
                available = answer.available;
            }
        } catch (...) {
            available = false;
        }
        if (!self || self->_disposed)
            co_return;
        self->_initialised = available;
    }
    if (!self->_initialised) {
        showPermissionSnack(false);
        co_return;
    }
    // Set before listen(), because onResult() drops whatever arrives while _listening is false.
    // The catch below takes it back if the start fails.
    self->setListening(true);
    try {
        SpeechListenOptions options;
        options.partialResults = true;
        options.listenMode = SpeechListenMode::confirmation;
        auto listening = services.speech->listen(options);
        co_await std::move(listening);
    } catch (...) {
        if (self)
            self->setListening(false);
    }
}

}  // namespace brevola
