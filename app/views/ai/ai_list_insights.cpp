#include "views/ai/ai_list_insights.h"

namespace brevola {

// The sheets are not built yet: the request gives no insights and nothing is shown.
QCoro::Task<std::optional<QString>> AiListInsightsModal::show(QPointer<QWidget> context,
                                                              ListModel list, QStringList items) {
    Q_UNUSED(context);
    Q_UNUSED(list);
    Q_UNUSED(items);
    co_return std::nullopt;
}

QCoro::Task<void> AiListInsightsViewModal::show(QPointer<QWidget> context, QString insights,
                                                std::function<void()> onDelete,
                                                std::function<void()> onRegenerate) {
    Q_UNUSED(context);
    Q_UNUSED(insights);
    Q_UNUSED(onDelete);
    Q_UNUSED(onRegenerate);
    co_return;
}

}  // namespace brevola
