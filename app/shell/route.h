#pragma once
// One entry of the navigator's stack: a full page, a modal bottom sheet or a dialog. It ends
// once, with the value it was closed with (none when it was dismissed or removed), and hands
// that value to whoever awaits it on the next turn of the event loop, never from inside the
// navigator's own change.

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace brevola {

enum class RouteKind { page, sheet, dialog };

struct RouteSettings {
    QString name = {};
    RouteKind kind = RouteKind::page;
    bool barrierDismissible = true;  // a press on the scrim closes a sheet or dialog
    bool popDisabled = false;        // Escape and maybePop leave it (an onboarding step)
};

class Route : public QObject {
    Q_OBJECT
public:
    Route(QWidget* content, RouteSettings settings);
    ~Route() override;

    const RouteSettings& settings() const { return _settings; }
    // A page holds its route while it must not be left (Escape and maybePop leave it).
    void setPopDisabled(bool disabled) { _settings.popDisabled = disabled; }
    const QString& name() const { return _settings.name; }
    RouteKind kind() const { return _settings.kind; }
    bool isModal() const { return _settings.kind != RouteKind::page; }
    // What the route shows: the page, or the sheet's or dialog's own widget.
    QWidget* content() const { return _content.data(); }
    // The widget the navigator places: the page itself, or the modal surface around it.
    QWidget* surface() const { return _surface.data(); }
    void setSurface(QWidget* surface) { _surface = surface; }

    bool isFinished() const { return _finished; }
    bool isDelivered() const { return _delivered; }
    const std::optional<QVariant>& result() const { return _result; }

    // Ends the route (first call only); the navigator calls it when the route leaves.
    void finish(std::optional<QVariant> result);

Q_SIGNALS:
    void finished(const std::optional<QVariant>& result);

private:
    RouteSettings _settings;
    QPointer<QWidget> _content;
    QPointer<QWidget> _surface;
    bool _finished = false;
    bool _delivered = false;
    std::optional<QVariant> _result;
};

// The value the route is closed with; none when it is already gone.
QCoro::Task<std::optional<QVariant>> awaitRoute(QPointer<Route> route);

}  // namespace brevola
