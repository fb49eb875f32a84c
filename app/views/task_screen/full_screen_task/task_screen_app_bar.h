#pragma once
// The bar at the top of the task page: back, the call button when the selected text looks
// like a telephone number, speech into the description, a web search of the selection, the
// AI chip and Save.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace brevola {

class MicrophoneWidget;
struct ThemeTokens;

class TaskScreenAppBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onBack{};
        std::function<void(QString words)> onSpeech{};
        std::function<void()> onAi{};
        std::function<void()> onSave{};
        std::function<void(qint64 number)> onCall{};
        std::function<void(QString text)> onSearch{};
    };

    explicit TaskScreenAppBar(Actions actions, QWidget* parent = nullptr);

    // The selected text of the page; the call button follows it.
    void setSelectedText(const QString& text);
    // The number the call button would dial: 10 to 12 characters trimmed, a whole number
    // once blanks are removed.
    static std::optional<qint64> phoneNumberOf(const QString& selected);

    QToolButton* backButton() const { return _back; }
    QToolButton* callButton() const { return _call; }
    MicrophoneWidget* microphone() const { return _mic; }
    QToolButton* searchButton() const { return _search; }
    QToolButton* aiChip() const { return _ai; }
    QToolButton* saveButton() const { return _save; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    void applyTheme(const ThemeTokens& t);

    Actions _actions;
    QString _selected;
    QToolButton* _back;
    QToolButton* _call;
    MicrophoneWidget* _mic;
    QToolButton* _search;
    QToolButton* _ai;
    QToolButton* _save;
};

}  // namespace brevola
