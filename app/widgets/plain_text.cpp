/*
 * Applies the label rule through one event filter on the application, and escapes button texts
 * separately.
 */
#include "widgets/plain_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace brevola {
namespace {

const char* const kRuleName = "plainTextLabels";

class PlainTextLabels final : public QObject {
public:
    explicit PlainTextLabels(QObject* parent) : QObject(parent) {
        setObjectName(QLatin1String(kRuleName));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            auto* label = qobject_cast<QLabel*>(watched);
            if (label != nullptr && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        }
        // The event is only observed; returning true would stop the label from being polished.
        return false;
    }
};

}  // namespace

void installPlainTextLabels() {
    QCoreApplication* app = QCoreApplication::instance();
    // The filter is a direct child of the application, so its name reveals an earlier
    // installation.
    if (app == nullptr ||
        app->findChild<QObject*>(QLatin1String(kRuleName), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    app->installEventFilter(new PlainTextLabels(app));
}

// "Save & Close" becomes "Save && Close", which a button draws with one ampersand.
QString plainButtonText(QString text) {
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace brevola
