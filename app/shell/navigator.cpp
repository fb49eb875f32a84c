#include "shell/navigator.h"

#include <QTimer>

namespace brevola {

NavigatorKey& navigatorKey() {
    static NavigatorKey key;
    return key;
}

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("navigator"));
}

void Navigator::push(QWidget* page) {
    addWidget(page);
    setCurrentWidget(page);
}

void Navigator::pushNamed(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("unknownRoute:") + name);
    push(page);
    QPointer<QWidget> guard = page;
    QTimer::singleShot(0, this, [this, guard] {
        if (guard && currentWidget() == guard)
            maybePop();
    });
}

bool Navigator::maybePop() {
    if (!canPop())
        return false;
    QWidget* page = currentWidget();
    removeWidget(page);
    page->deleteLater();
    setCurrentIndex(count() - 1);
    Q_EMIT popped();
    return true;
}

}  // namespace brevola
