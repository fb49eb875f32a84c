#pragma once
// What the AI sheets are made of: the sheet frame (the background colour, top corners of 20,
// a drag handle, a column that scrolls), the pulsing AI icon, a text field with its clear
// button, the selectable chips of modes and styles, and the request sheet that the create,
// insights and how-to sheets share: header, optional context pill, the idle form, the
// generating and the error state, and one request at a time.

#include "shell/route.h"
#include "themes/themes.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QScrollArea;

namespace brevola {

class MicrophoneWidget;
class ScheduledAnimation;

inline constexpr char16_t kAiIcon = 0xe65f;  // auto_awesome

// The colour of texts and icons on the sheets' background.
inline QColor ink(const ThemeTokens& t) {
    return Themes::readableOn(t.background);
}
inline QColor inkAt(const ThemeTokens& t, double opacity) {
    return ThemeTokens::withAlpha(ink(t), opacity);
}

class AiSheetFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 20;

    explicit AiSheetFrame(QWidget* parent = nullptr);

    QVBoxLayout* column() const { return _column; }
    // Controls under the scrolling column that always stay in view.
    QVBoxLayout* footer();
    QScrollArea* scrollArea() const { return _scroll; }
    // The part of the navigator's height the sheet may take at most (0: no limit of its own).
    void setMaxHeightFraction(double fraction) { _maxFraction = fraction; }
    void setRoute(Route* route) { _route = route; }
    // Closes the sheet's own route with a value.
    void closeWith(std::optional<QVariant> value);
    // Where the focus goes when the sheet opens (by default the first control).
    virtual void focusFirst() {}

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int capped(int height) const;

    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _column = nullptr;
    QWidget* _footer = nullptr;
    double _maxFraction = 0;
    QPointer<Route> _route;
};

// The AI icon; while pulsing its opacity is 0.4 + 0.6 x a value that runs 0 to 1 and back
// over 1200 ms each way.
class AiPulseIcon : public QWidget {
    Q_OBJECT
public:
    explicit AiPulseIcon(int size, QWidget* parent = nullptr);
    void setPulsing(bool pulsing);
    bool pulsing() const { return _pulsing; }
    double opacity() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _size;
    bool _pulsing = false;
    ScheduledAnimation* _pulse = nullptr;
};

// A rounded field of 1 to maxLines lines (then it scrolls) with a clear button while it
// holds text. Enter leaves the field for the next control; Shift+Enter breaks the line.
class AiTextField : public QWidget {
    Q_OBJECT
public:
    AiTextField(QString hint, int minLines, int maxLines, QWidget* parent = nullptr);

    QPlainTextEdit* edit() const { return _edit; }
    QToolButton* clearButton() const { return _clear; }
    QString text() const;
    void setText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();

    int _minLines;
    int _maxLines;
    QPlainTextEdit* _edit = nullptr;
    QToolButton* _clear = nullptr;
};

// A mode or style: a checkable pill whose selected fill fades in and out over 180 ms.
class AiChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit AiChoiceChip(QString label, QWidget* parent = nullptr);
    double selection() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScheduledAnimation* _fade = nullptr;
};

class AiRequestSheet : public AiSheetFrame {
    Q_OBJECT
public:
    enum class State { idle, generating, error };

    struct Pill {
        QString label;   // "List", "Task"
        QString value;   // the trimmed title, "…" when empty
        QString detail;  // the item count line, empty for none
    };
    using Request = std::function<QCoro::Task<std::optional<QVariant>>(QString text, int choice)>;

    struct Options {
        QString title;
        QString hint;
        int minLines = 1;
        int maxLines = 3;
        QString generatingText;
        QStringList suggestions;  // under "Suggestions": a tap replaces the text
        QStringList choices;      // selectable chips, the first one selected
        std::optional<Pill> pill;
        // False: the empty-prompt snackbar and nothing is asked.
        std::function<bool(const QString& text)> canGenerate;
        // The value the sheet closes with; none: the error state.
        Request request;
    };

    explicit AiRequestSheet(Options options, QWidget* parent = nullptr);

    State state() const { return _state; }
    int choice() const { return _choice; }
    AiTextField* field() const { return _field; }
    QPushButton* generateButton() const { return _generate; }
    QPushButton* tryAgainButton() const { return _tryAgain; }
    MicrophoneWidget* microphone() const { return _mic; }
    AiPulseIcon* pulse() const { return _pulse; }
    QList<QPushButton*> suggestionChips() const { return _suggestions; }
    QList<AiChoiceChip*> choiceChips() const { return _choices; }

    // What the Generate button does.
    void generate();
    // The text field takes the focus.
    void focusFirst() override;

private:
    QCoro::Task<void> run(QString text, int choice);
    void setState(State state);
    void select(int index);
    void appendWords(const QString& words);

    Options _options;
    State _state = State::idle;
    int _choice = 0;

    QLabel* _icon = nullptr;
    QLabel* _title = nullptr;
    QLabel* _powered = nullptr;
    MicrophoneWidget* _mic = nullptr;
    QWidget* _pillBox = nullptr;
    QList<QLabel*> _pillTexts;
    QWidget* _idle = nullptr;
    QLabel* _suggestionsLabel = nullptr;
    QList<QPushButton*> _suggestions;
    QList<AiChoiceChip*> _choices;
    AiTextField* _field = nullptr;
    QPushButton* _generate = nullptr;
    QWidget* _busy = nullptr;
    AiPulseIcon* _pulse = nullptr;
    QLabel* _busyText = nullptr;
    QWidget* _error = nullptr;
    QLabel* _errorIcon = nullptr;
    QLabel* _errorText = nullptr;
    QPushButton* _tryAgain = nullptr;
};

// Opens a sheet as a sheet route over the context's navigator and gives the value it closes
// with; none when it is dismissed or there is no navigator (the sheet is then deleted).
QCoro::Task<std::optional<QVariant>> showAiSheet(QPointer<QWidget> context, AiSheetFrame* sheet,
                                                 QString routeName);

}  // namespace brevola
