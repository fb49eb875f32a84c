#include "shell/route.h"

#include <QCoro/QCoroSignal>

namespace brevola {

Route::Route(QWidget* content, RouteSettings settings)
    : _settings(std::move(settings)), _content(content), _surface(content) {}

Route::~Route() = default;

void Route::finish(std::optional<QVariant> result) {
    if (_finished)
        return;
    _finished = true;
    _result = std::move(result);
    _delivered = true;
    // Awaiters (qCoro) resume on a later turn of the loop; the route stays until then and
    // goes one turn after.
    Q_EMIT finished(_result);
    QMetaObject::invokeMethod(
        this, [this] { deleteLater(); }, Qt::QueuedConnection);
}

QCoro::Task<std::optional<QVariant>> awaitRoute(QPointer<Route> route) {
    if (!route)
        co_return std::nullopt;
    if (route->isDelivered())
        co_return route->result();
    auto waiting = qCoro(route.data(), &Route::finished);
    std::optional<QVariant> result = co_await std::move(waiting);
    co_return result;
}

}  // namespace brevola
