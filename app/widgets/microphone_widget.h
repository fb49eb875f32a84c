#pragma once
// The one speech-input button: a press starts listening (after the microphone permission),
// recognised words go to the host, a second press stops. A glow pulses around it while it
// listens. Every button shares the program's one recogniser.

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

namespace brevola {

class AvatarGlow;
struct SpeechRecognitionResult;

class MicrophoneWidget : public QWidget {
    Q_OBJECT
public:
    using WordsCallback = std::function<void(const QString&)>;

    // words: every result, partial or final; finalWords: final results only.
    MicrophoneWidget(QColor iconColour, WordsCallback words = {}, WordsCallback finalWords = {},
                     QWidget* parent = nullptr);
    ~MicrophoneWidget() override;

    bool listening() const { return _listening; }
    bool initialised() const { return _initialised; }
    QToolButton* button() const { return _button; }
    AvatarGlow* glow() const { return _glow; }
    void setIconColour(const QColor& colour);

    // What a press does; public so keyboard and tests reach it the same way.
    void toggle();

private:
    QCoro::Task<void> _toggle();
    void setListening(bool listening);
    void onResult(const SpeechRecognitionResult& result);
    void updateIcon();

    QColor _colour;
    WordsCallback _words;
    WordsCallback _finalWords;
    QToolButton* _button = nullptr;
    AvatarGlow* _glow = nullptr;
    bool _listening = false;
    bool _initialised = false;
    bool _disposed = false;
    bool _busy = false;  // a start or stop is on its way
};

}  // namespace brevola
