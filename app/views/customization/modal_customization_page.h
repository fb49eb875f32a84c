#pragma once
// The editor-form customisation page: one tab per editor sheet (task, note, list, event)
// chosen with four chips or a horizontal swipe over the body; each tab lists the sheet's
// sections with a switch that shows or hides it, and the app bar's reset puts the current
// tab's sections back to their defaults after a question. Every change goes through the
// modal customisation notifier and is stored at once.

#include "models/modal_section_state.h"
#include "shell/page.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>

class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace brevola {

class AppScope;
class AppSwitch;
class ScheduledAnimation;
class CustomizationAppBar;
class IconBox;

// One chip of the tab selector: icon and label, filled with the primary colour when selected.
class ModalChipTab : public QAbstractButton {
    Q_OBJECT
public:
    ModalChipTab(QString iconName, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return _selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _glyph;
    bool _selected = false;
    bool _placed = false;  // the first state is shown at once, later ones animate
    ScheduledAnimation* _change;
};

// One section's row: icon box, label and switch; dimmed while the section is hidden.
class ModalSectionTile : public QWidget {
    Q_OBJECT
public:
    ModalSectionTile(SectionKey key, std::function<void(bool)> onChanged,
                     QWidget* parent = nullptr);
    SectionKey key() const { return _key; }
    void setShown(bool visible);
    bool shown() const { return _visible; }
    AppSwitch* switchControl() const { return _switch; }
    QLabel* label() const { return _label; }
    void retranslate();
    // A press that turned into a swipe does not toggle the row.
    void cancelTap() { _tapCancelled = true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void restyle();

    SectionKey _key;
    std::function<void(bool)> _onChanged;
    bool _visible = true;
    bool _placed = false;
    bool _tapCancelled = false;
    IconBox* _icon;
    QLabel* _label;
    AppSwitch* _switch;
    ScheduledAnimation* _change;
};

// The sections of one entity: the summary header and one row per section.
class ModalEntityTab : public QWidget {
    Q_OBJECT
public:
    // swipeWatcher: the event filter that every row's widgets get (the page's swipe).
    ModalEntityTab(AppScope* scope, ModalEntity entity, QObject* swipeWatcher,
                   QWidget* parent = nullptr);
    ModalEntity entity() const { return _entity; }
    QLabel* countLine() const { return _count; }
    QList<ModalSectionTile*> tiles() const;  // in the shown order
    void refresh();
    void retranslate();

private:
    QPointer<AppScope> _scope;
    ModalEntity _entity;
    QLabel* _name;
    QLabel* _count;
    QVBoxLayout* _rows;
    QHash<int, ModalSectionTile*> _tiles;  // by SectionKey
    QList<SectionKey> _order;
    QObject* _swipeWatcher;
};

class ModalCustomizationPage : public Page {
    Q_OBJECT
public:
    explicit ModalCustomizationPage(AppScope* scope, QWidget* parent = nullptr);

    // Pushes the page on the context's navigator; completes when it is closed.
    static QCoro::Task<void> show(QPointer<QWidget> context);

    int currentTab() const { return _current; }
    void setCurrentTab(int index);
    ModalChipTab* chip(int index) const { return _chips.at(index); }
    ModalEntityTab* entityTab(int index) const { return _entityTabs.at(index); }
    QToolButton* resetButton() const { return _reset; }
    CustomizationAppBar* appBar() const { return _bar; }
    AppScope* scope() const;

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchForSwipes(QWidget* widget);

    QPointer<AppScope> _scope;
    CustomizationAppBar* _bar;
    QToolButton* _reset;
    QWidget* _selector;
    QList<ModalChipTab*> _chips;
    QStackedWidget* _stack;
    QList<ModalEntityTab*> _entityTabs;
    int _current = 0;
    QPoint _pressAt;
    bool _pressed = false;
    bool _swiped = false;
};

// Asks, then puts the sections of the page's current tab back to their defaults.
QCoro::Task<void> resetCurrentModalTab(QPointer<ModalCustomizationPage> page);

}  // namespace brevola
