#pragma once
// The one navigator: a stack of routes (full pages, modal bottom sheets, dialogs), the top
// page shown with the sheets and dialogs above it. Pages below stay alive with their state;
// a rebuild of the root re-themes and retranslates them in place. Services without a widget
// of their own reach it through navigatorKey().
//
//     auto picking = Navigator::of(this)->push(new ColourPage(current));
//     std::optional<QVariant> colour = co_await std::move(picking);  // none: dismissed
//     ...and inside ColourPage: Navigator::of(this)->pop(QVariant(chosen));

#include "shell/route.h"
#include "shell/route_observer.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace brevola {

class Navigator : public QWidget {
    Q_OBJECT
public:
    using RoutePredicate = std::function<bool(const Route&)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator that holds a widget (nearest ancestor), else the one of navigatorKey().
    static Navigator* of(const QWidget* context);

    // Shows the route at once (taking ownership of content) and returns it.
    Route* open(QWidget* content, RouteSettings settings = {});
    // The same, awaited: the value the route was closed with, or none.
    QCoro::Task<std::optional<QVariant>> push(QWidget* page, RouteSettings settings = {});
    QCoro::Task<std::optional<QVariant>> showSheet(QWidget* sheet, RouteSettings settings = {});
    QCoro::Task<std::optional<QVariant>> showDialog(QWidget* dialog, RouteSettings settings = {});
    // A route by name; no name resolves yet: an empty page that removes itself right away.
    void pushNamed(const QString& name);

    // Closes the top route with a value; false (nothing happens) on the bottom route.
    bool pop(std::optional<QVariant> result = std::nullopt);
    // The dismiss intent (Escape): pops the top route when it may be popped.
    bool maybePop();
    // Closes a given route (the top one or one below), with a value.
    bool popRoute(Route* route, std::optional<QVariant> result = std::nullopt);
    // Pops until the predicate holds for the top route (or only one route is left).
    void popUntil(const RoutePredicate& predicate);
    // Puts a page in place of the top route, which ends with none.
    Route* replace(QWidget* page, RouteSettings settings = {});
    // Pushes a page and removes the routes above the first one (from the top) for which
    // keep holds; with a keep that never holds, the new page is the only one.
    Route* pushAndRemoveUntil(QWidget* page, const RoutePredicate& keep,
                              RouteSettings settings = {});
    // Puts a page in place of the bottom route (the root's home choice), others kept.
    Route* replaceBottom(QWidget* page, RouteSettings settings = {});

    QList<Route*> routes() const;
    Route* topRoute() const;
    int count() const { return static_cast<int>(_routes.size()); }
    bool canPop() const { return count() > 1; }
    // The top route's widget (page, sheet or dialog).
    QWidget* top() const;
    // The top page (what a sheet or dialog opens over).
    QWidget* topPage() const;
    QWidget* currentContext() const { return top(); }

    void addObserver(RouteObserver* observer);
    void removeObserver(RouteObserver* observer);

Q_SIGNALS:
    void routesChanged();
    void popped();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Route* install(QWidget* content, RouteSettings settings, int at);
    void takeOut(Route* route, std::optional<QVariant> result);
    void relayout();
    int indexOf(const Route* route) const;
    Route* below(int index) const;

    QList<QPointer<Route>> _routes;
    QList<RouteObserver*> _observers;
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

// push with the value taken as a T (none when it is absent or of another type).
template <class T>
QCoro::Task<std::optional<T>> pushFor(QPointer<Navigator> navigator, QWidget* page,
                                      RouteSettings settings = {}) {
    if (!navigator) {
        delete page;
        co_return std::nullopt;
    }
    auto pushing = navigator->push(page, std::move(settings));
    const std::optional<QVariant> value = co_await std::move(pushing);
    if (!value || value->metaType() != QMetaType::fromType<T>())
        co_return std::nullopt;
    co_return value->value<T>();
}

}  // namespace brevola
