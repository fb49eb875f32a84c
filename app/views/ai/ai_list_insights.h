#pragma once
// The AI insights of a checklist: the request sheet that asks the assistant for a budget,
// places to find the items, tips or a summary, and the sheet that shows stored insights.

#include "models/list_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace brevola {

class AiListInsightsModal {
public:
    // The trimmed insights written for the list and its items' texts; none when the sheet is
    // closed without a result or no user is signed in.
    static QCoro::Task<std::optional<QString>> show(QPointer<QWidget> context, ListModel list,
                                                    QStringList items);
};

class AiListInsightsViewModal {
public:
    // Shows stored insights; the two actions delete them or ask for new ones.
    static QCoro::Task<void> show(QPointer<QWidget> context, QString insights,
                                  std::function<void()> onDelete,
                                  std::function<void()> onRegenerate);
};

}  // namespace brevola
