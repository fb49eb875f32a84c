#pragma once
// The one feedback snackbar. It needs no widget to open over: it always goes through the
// messenger key, whose host the application root mounts, clears what is shown first, and
// shows nothing (and runs no callback) while no host is mounted.

#include "widgets/material_icons.h"
#include "widgets/snack_type.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace brevola {

class SnackbarHost;

struct SnackOptions {
    QString message = {};  // empty: no second line
    SnackType type = SnackType::info;
    std::optional<MaterialIcon> icon = {};                   // replaces the type's icon
    std::function<QWidget*()> customIcon = {};               // a ready-made control in the icon box
    std::optional<QString> actionLabel = {};                 // none: no action button
    std::function<void()> onAction = {};                     // none: the button only closes
    std::function<void()> onTap = {};                        // given: a chevron is shown too
    std::function<void()> onClosed = {};                     // once, after closing for any reason
    std::optional<std::chrono::milliseconds> duration = {};  // none: 3 seconds
};

// The look of one type.
struct SnackStyle {
    QColor background;
    QColor foreground;
    double accentOpacity;
    MaterialIcon icon;
};

// The key of the one snackbar host.
class MessengerKey {
public:
    SnackbarHost* currentState() const;
    void attach(SnackbarHost* host);

private:
    QPointer<QObject> _host;
};

class AppSnackbar {
public:
    static constexpr std::chrono::milliseconds kDefaultDuration{3000};

    static MessengerKey& messengerKey();
    static void show(const QString& title, SnackOptions options = {});
    static SnackStyle configFor(SnackType type);
};

}  // namespace brevola
