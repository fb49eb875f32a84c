/*
 * Keeps a stack of routes in which the last entry is on top, and shows, hides and layers their
 * widgets to match. New routes enter through install and leave through takeOut, while the
 * destructor finishes whatever is left. The public methods add the rest around these two: the
 * choice of the route affected, a fresh layout, the observer calls and the signals. Observers are
 * told once the stack has changed, so topRoute already gives the new top.
 */
#include "shell/navigator.h"

#include "base/scheduler.h"
#include "shell/page.h"
#include "themes/themes.h"
#include "widgets/modal_surface.h"

#include <QEvent>

namespace brevola {

NavigatorKey& navigatorKey() {
    static NavigatorKey key;
    return key;
}

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navigator"));
}

Navigator::~Navigator() {
    // Whoever awaits a route still open hears "none" instead of waiting for ever.
    const auto routes = _routes;
    // Emptied before the routes finish, so a slot that runs during finish finds no routes here.
    _routes.clear();
    for (const QPointer<Route>& route : routes) {
        if (route)
            route->finish(std::nullopt);
    }
}

Navigator* Navigator::of(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<const Navigator*>(w))
            return const_cast<Navigator*>(nav);
    }
    return navigatorKey().currentState();
}

int Navigator::indexOf(const Route* route) const {
    for (int i = 0; i < _routes.size(); ++i) {
        if (_routes[i] == route)
            return i;
    }
    return -1;
}

Route* Navigator::below(int index) const {
    return index > 0 ? _routes[index - 1].data() : nullptr;
}

QList<Route*> Navigator::routes() const {
    QList<Route*> out;
    for (const auto& r : _routes) out << r.data();
    return out;
}

Route* Navigator::topRoute() const {
    return _routes.isEmpty() ? nullptr : _routes.last().data();
}

QWidget* Navigator::top() const {
    Route* r = topRoute();
    return r ? r->content() : nullptr;
}

QWidget* Navigator::topPage() const {
    for (auto it = _routes.crbegin(); it != _routes.crend(); ++it) {
        if (*it && !(*it)->isModal())
            return (*it)->content();
    }
    return nullptr;
}

Route* Navigator::install(QWidget* content, RouteSettings settings, int at) {
    // Both values are read here because settings is moved into the route just below.
    const RouteKind kind = settings.kind;
    const bool dismissible = settings.barrierDismissible;
    auto* route = new Route(content, std::move(settings));
    if (kind == RouteKind::page) {
        content->setParent(this);
    } else {
        auto* surface = new ModalSurface(content, kind, dismissible, this);
        // The callback holds the route weakly and reads popDisabled at the moment of the
        // dismissal, so a later setPopDisabled still counts and a route already deleted is
        // ignored.
        QPointer<Route> guard = route;
        surface->setOnDismiss([this, guard] {
            if (guard && !guard->settings().popDisabled)
                popRoute(guard, std::nullopt);
        });
        route->setSurface(surface);
    }
    _routes.insert(at, route);
    // A page styles itself when it is first shown, and at every rebuild after that.
    if (auto* page = qobject_cast<Page*>(content))
        page->applyTheme(Themes::tokens());
    relayout();
    if (auto* surface = qobject_cast<ModalSurface*>(route->surface()))
        surface->takeFocus();
    return route;
}

Route* Navigator::open(QWidget* content, RouteSettings settings) {
    Route* previous = topRoute();
    Route* route = install(content, std::move(settings), count());
    for (RouteObserver* o : _observers) o->didPush(route, previous);
    Q_EMIT routesChanged();
    return route;
}

QCoro::Task<std::optional<QVariant>> Navigator::push(QWidget* page, RouteSettings settings) {
    settings.kind = RouteKind::page;
    return awaitRoute(open(page, std::move(settings)));
}

QCoro::Task<std::optional<QVariant>> Navigator::showSheet(QWidget* sheet, RouteSettings settings) {
    settings.kind = RouteKind::sheet;
    return awaitRoute(open(sheet, std::move(settings)));
}

QCoro::Task<std::optional<QVariant>> Navigator::showDialog(QWidget* dialog,
                                                           RouteSettings settings) {
    settings.kind = RouteKind::dialog;
    return awaitRoute(open(dialog, std::move(settings)));
}

void Navigator::pushNamed(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("unknownRoute:") + name);
    QPointer<Route> route = open(page, {.name = name});
    Timer::singleShot(Scheduler::Ms(0), this, [this, route] {
        if (route && topRoute() == route)
            popRoute(route, std::nullopt);
    });
}

// Removes the route and ends it, but leaves layout, observers and signals to the caller. finish
// only queues the deletion of the route, so callers may still pass the pointer to observers
// afterwards in the same turn.
void Navigator::takeOut(Route* route, std::optional<QVariant> result) {
    const int at = indexOf(route);
    if (at < 0)
        return;
    _routes.removeAt(at);
    if (QWidget* surface = route->surface()) {
        surface->hide();
        surface->deleteLater();
    }
    route->finish(std::move(result));
}

bool Navigator::popRoute(Route* route, std::optional<QVariant> result) {
    const int at = indexOf(route);
    // The last route can't be popped. An empty stack also ends here, since pop then passes null
    // and indexOf gives -1. popDisabled isn't looked at: maybePop and the surface's callback check
    // it before they call.
    if (at < 0 || count() <= 1)
        return false;
    // Read before takeOut shifts the indexes. With home, list and note on the stack, closing list
    // gives at 1 and previous home, and observers hear didRemove, since note stays on top.
    const bool wasTop = at == count() - 1;
    Route* previous = below(at);
    takeOut(route, std::move(result));
    relayout();
    for (RouteObserver* o : _observers) {
        if (wasTop)
            o->didPop(route, previous);
        else
            o->didRemove(route, previous);
    }
    Q_EMIT routesChanged();
    Q_EMIT popped();
    return true;
}

bool Navigator::pop(std::optional<QVariant> result) {
    return popRoute(topRoute(), std::move(result));
}

bool Navigator::maybePop() {
    Route* route = topRoute();
    if (!route || route->settings().popDisabled)
        return false;
    return popRoute(route, std::nullopt);
}

void Navigator::popUntil(const RoutePredicate& predicate) {
    while (canPop() && !predicate(*topRoute())) pop();
}

// On an empty stack this is a plain push for observers; otherwise they hear one didReplace, and
// popped isn't emitted.
Route* Navigator::replace(QWidget* page, RouteSettings settings) {
    Route* old = topRoute();
    if (!old)
        return open(page, std::move(settings));
    const int at = count() - 1;
    takeOut(old, std::nullopt);
    Route* route = install(page, std::move(settings), at);
    for (RouteObserver* o : _observers) o->didReplace(route, old);
    Q_EMIT routesChanged();
    return route;
}

Route* Navigator::replaceBottom(QWidget* page, RouteSettings settings) {
    if (count() <= 1)
        return replace(page, std::move(settings));
    Route* old = _routes.first();
    takeOut(old, std::nullopt);
    // At index 0 the new page stays hidden under a page above it, and shows beneath the modals if
    // only sheets and dialogs are above.
    Route* route = install(page, std::move(settings), 0);
    for (RouteObserver* o : _observers) o->didReplace(route, old);
    Q_EMIT routesChanged();
    return route;
}

Route* Navigator::pushAndRemoveUntil(QWidget* page, const RoutePredicate& keep,
                                     RouteSettings settings) {
    Route* route = open(page, std::move(settings));
    // Starts just below the new page. With home, list and note under it and keep matching home,
    // note goes, then list, and the loop stops at home.
    for (int i = count() - 2; i >= 0; --i) {
        Route* r = _routes[i];
        if (keep(*r))
            break;
        Route* previous = below(i);
        takeOut(r, std::nullopt);
        for (RouteObserver* o : _observers) o->didRemove(r, previous);
    }
    relayout();
    Q_EMIT routesChanged();
    return route;
}

// Observers are held as plain pointers and not owned, so each must be removed before it is
// destroyed; adding one twice has no further effect.
void Navigator::addObserver(RouteObserver* observer) {
    if (observer && !_observers.contains(observer))
        _observers << observer;
}

void Navigator::removeObserver(RouteObserver* observer) {
    _observers.removeAll(observer);
}

void Navigator::resizeEvent(QResizeEvent*) {
    relayout();
}

void Navigator::relayout() {
    // The top page and the sheets and dialogs above it are shown; every page below stays
    // alive, hidden.
    int firstShown = 0;
    for (int i = count() - 1; i >= 0; --i) {
        if (_routes[i] && !_routes[i]->isModal()) {
            firstShown = i;
            break;
        }
    }
    // Raising from the bottom up makes the stacking on screen follow the order of the routes.
    // Without a page on the stack firstShown stays 0 and all are shown.
    for (int i = 0; i < count(); ++i) {
        QWidget* surface = _routes[i] ? _routes[i]->surface() : nullptr;
        if (!surface)
            continue;
        surface->setGeometry(rect());
        if (i >= firstShown) {
            surface->show();
            surface->raise();
        } else {
            surface->hide();
        }
    }
}

}  // namespace brevola
