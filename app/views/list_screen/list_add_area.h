#pragma once
// The bottom of the checklist page: a row of the import menu ("Scan text from image"), the
// AI chip, the insights chip (a dot while the list has insights) and the microphone, above
// the "Add item" field and its add button.

#include "themes/theme_tokens.h"

#include <QToolButton>
#include <QWidget>

#include <functional>

class QLineEdit;
class QMenu;

namespace brevola {

class MicrophoneWidget;

// The insights chip: an icon, the word when there is room, and the dot of stored insights.
class InsightsChip : public QToolButton {
    Q_OBJECT
public:
    explicit InsightsChip(QWidget* parent = nullptr);
    void setHasInsights(bool has);
    bool hasInsights() const { return _has; }
    void setShowsWord(bool shows);
    bool showsWord() const { return _word; }
    void relabel();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _has = false;
    bool _word = true;
};

class ListAddArea : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> scanText;
        std::function<void()> ai;
        std::function<void()> insights;
        std::function<void(const QString&)> speech;
        std::function<void()> add;
    };

    explicit ListAddArea(Actions actions, QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    QToolButton* importButton() const { return _import; }
    QMenu* importMenu() const { return _menu; }
    QToolButton* aiChip() const { return _ai; }
    InsightsChip* insightsChip() const { return _insights; }
    MicrophoneWidget* microphone() const { return _mic; }
    QToolButton* addButton() const { return _addButton; }
    void toggleImportMenu();

    void applyTheme(const ThemeTokens& tokens);
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    Actions _actions;
    QToolButton* _import;
    QMenu* _menu;
    QToolButton* _ai;
    InsightsChip* _insights;
    MicrophoneWidget* _mic;
    QLineEdit* _field;
    QToolButton* _addButton;
};

}  // namespace brevola
