/*
 * Searches the routes of the widget's own navigator for the one whose content is that very widget,
 * and returns what popping it gives.
 */
#include "views/task_screen/close_own_route.h"

#include "shell/navigator.h"

namespace brevola {

bool closeOwnRoute(QWidget* content, std::optional<QVariant> value) {
    Navigator* navigator = Navigator::of(content);
    if (!navigator)
        return false;
    for (Route* route : navigator->routes()) {
        if (route->content() == content)
            return navigator->popRoute(route, std::move(value));
    }
    return false;
}

}  // namespace brevola
