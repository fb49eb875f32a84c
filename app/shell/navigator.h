#pragma once
// The one navigator: a stack of pages, the top one shown. Services without a widget of their
// own reach it through navigatorKey().

#include <QPointer>
#include <QStackedWidget>

namespace brevola {

class Navigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    void push(QWidget* page);
    // A route by name; no name resolves yet: an empty page that removes itself right away.
    void pushNamed(const QString& name);
    bool canPop() const { return count() > 1; }
    // Pops the top page when it may be popped; false on the bottom page.
    bool maybePop();
    QWidget* top() const { return currentWidget(); }
    QWidget* currentContext() const { return currentWidget(); }

Q_SIGNALS:
    void popped();
};

// The key of the one navigator (null while none is mounted).
class NavigatorKey {
public:
    Navigator* currentState() const { return _navigator.data(); }
    QWidget* currentContext() const { return _navigator ? _navigator->currentContext() : nullptr; }
    void attach(Navigator* navigator) { _navigator = navigator; }

private:
    QPointer<Navigator> _navigator;
};

NavigatorKey& navigatorKey();

}  // namespace brevola
