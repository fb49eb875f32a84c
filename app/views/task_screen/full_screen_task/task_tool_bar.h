#pragma once
// The tool row under the task page: bold, underline, alignment, text size, the Import and
// Share menus and the reminder bell.

#include <QWidget>

#include <functional>

class QMenu;
class QToolButton;

namespace brevola {

struct ThemeTokens;

class TaskToolBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> bold{}, underline{}, align{}, textSize{};
        std::function<void()> scanText{}, importPdf{}, gallery{}, draw{};
        std::function<void()> shareLink{}, shareStory{}, exportPdf{};
        std::function<void()> reminder{};
    };

    explicit TaskToolBar(Actions actions, QWidget* parent = nullptr);

    // What the toggles show: centred text (the alignment button offers left), a reminder.
    void setLook(bool bold, bool underline, bool centred, bool hasReminder);

    QToolButton* boldButton() const { return _bold; }
    QToolButton* underlineButton() const { return _underline; }
    QToolButton* alignButton() const { return _align; }
    QToolButton* sizeButton() const { return _size; }
    QToolButton* importButton() const { return _import; }
    QToolButton* shareButton() const { return _share; }
    QToolButton* bellButton() const { return _bell; }
    QMenu* importMenu() const { return _importMenu; }
    QMenu* shareMenu() const { return _shareMenu; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyTheme(const ThemeTokens& t);
    void toggleMenu(QMenu* menu, QToolButton* anchor);

    Actions _actions;
    bool _centred = false;
    bool _hasReminder = false;
    QToolButton* _bold;
    QToolButton* _underline;
    QToolButton* _align;
    QToolButton* _size;
    QToolButton* _import;
    QToolButton* _share;
    QToolButton* _bell;
    QMenu* _importMenu;
    QMenu* _shareMenu;
};

}  // namespace brevola
