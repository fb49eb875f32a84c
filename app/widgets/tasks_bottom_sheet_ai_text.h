#pragma once
// The AI prompt of the task, note and list sheets: a few words in, a first version of the
// record out through the result callback ({"title", "description"} for a task or a note,
// {"title", "content"} for a list, its items joined by commas). While a request runs the
// button shows the dots loader and nothing starts a second one; a failure shows one error
// line until the next try. The prompt's text belongs to the host's controller.

#include "services/ai/ai_service.h"

#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace brevola {

class MicrophoneWidget;
class PencilButtonLoader;
class TextController;

using AiResult = QMap<QString, QString>;

class TasksBottomSheetAiText : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxPromptLines = 4;

    TasksBottomSheetAiText(TextController* controller, AiType type,
                           std::function<void(AiResult)> onGenerated, QWidget* parent = nullptr);

    bool busy() const { return _busy; }
    bool failed() const { return _failed; }

    QPlainTextEdit* prompt() const { return _prompt; }
    QPushButton* generateButton() const { return _generate; }
    QToolButton* clearButton() const { return _clear; }
    MicrophoneWidget* microphone() const { return _mic; }
    QWidget* errorLine() const { return _error; }
    QList<QPushButton*> suggestionChips() const { return _chips; }

    // What Enter in the prompt and the button do.
    void generate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> _onGenerate();
    void rebuild();
    void fitPrompt();

    QPointer<TextController> _controller;
    AiType _type;
    std::function<void(AiResult)> _onGenerated;
    bool _busy = false;
    bool _failed = false;

    QLabel* _aiIcon = nullptr;
    QLabel* _title = nullptr;
    MicrophoneWidget* _mic = nullptr;
    QWidget* _error = nullptr;
    QLabel* _errorIcon = nullptr;
    QLabel* _errorText = nullptr;
    QWidget* _promptFrame = nullptr;
    QPlainTextEdit* _prompt = nullptr;
    QToolButton* _clear = nullptr;
    QList<QPushButton*> _chips;
    QPushButton* _generate = nullptr;
    QLabel* _generateIcon = nullptr;
    QLabel* _generateText = nullptr;
    PencilButtonLoader* _loader = nullptr;
};

}  // namespace brevola
