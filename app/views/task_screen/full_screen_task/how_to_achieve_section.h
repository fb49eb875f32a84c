#pragma once
// The card of a task's how-to-achieve plan: an invitation to ask for one, or the plan's lines
// with "Add as steps", "Regenerate", "Copy" and "Delete instructions". The card only shows
// and confirms; the task page makes every change through the actions it passes.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace brevola {

struct ThemeTokens;

class HowToAchieveSection : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onAsk{}, onRegenerate{}, onClear{}, onAddAsSteps{};
    };
    static constexpr int kCollapsedLines = 6;

    explicit HowToAchieveSection(Actions actions, QWidget* parent = nullptr);

    // The plan split at line feeds, each piece trimmed, empty pieces dropped.
    static QStringList parseLines(const QString& text);
    // The line without its number or bullet marker, trimmed (may be empty).
    static QString stripMarker(const QString& line);
    // The badge and the text an item shows.
    static std::pair<QString, QString> itemOf(const QString& line);

    void setPlan(std::optional<QString> plan);
    bool showsFilledCard() const { return !_filled->isHidden(); }
    bool expanded() const { return _expanded; }
    QWidget* emptyCard() const { return _empty; }
    QWidget* filledCard() const { return _filled; }
    QToolButton* askButton() const { return _ask; }
    QToolButton* toggleButton() const { return _toggle; }
    QToolButton* addAsStepsButton() const { return _addAsSteps; }
    QToolButton* regenerateButton() const { return _regenerate; }
    QToolButton* copyButton() const { return _copy; }
    QToolButton* deleteButton() const { return _delete; }
    // The item texts shown now (badge and text).
    QList<std::pair<QString, QString>> shownItems() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void retranslate();
    void applyTheme(const ThemeTokens& t);
    void confirmAddAsSteps();
    void confirmDelete();
    void copy();

    Actions _actions;
    std::optional<QString> _plan;
    bool _expanded = false;
    QWidget* _empty;
    QLabel* _emptyIcon;
    QLabel* _emptyTitle;
    QLabel* _emptySubtitle;
    QToolButton* _ask;
    QWidget* _filled;
    QLabel* _header;
    QLabel* _headerIcon;
    QVBoxLayout* _items;
    QToolButton* _toggle;
    QToolButton* _addAsSteps;
    QToolButton* _regenerate;
    QToolButton* _copy;
    QToolButton* _delete;
};

}  // namespace brevola
