#pragma once
// The AI insights of a checklist: the request sheet that asks the assistant for a budget,
// places to find the items, tips or a summary, and the sheet that shows stored insights.

#include "models/list_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace brevola {

class AiListInsightsModal {
public:
    // The wire words of the modes, in the order of their chips.
    static QString modeWord(int mode);
    // The locale text sent with a request: the language code, "_" and the country code when
    // one is given ("pt_BR", "de"), deprecated codes replaced by their current ones.
    static QString localeText(const QString& localeCode);

    // The trimmed insights written for the list and its items' texts; none when the sheet is
    // closed without a result or no user is signed in.
    static QCoro::Task<std::optional<QString>> show(QPointer<QWidget> context, ListModel list,
                                                    QStringList items);
};

class AiListInsightsViewModal {
public:
    // The shown lines of a text: each piece between line feeds trimmed, empty ones dropped,
    // as (badge, text): the number of a numbered line, else a bullet.
    static QList<std::pair<QString, QString>> lines(const QString& insights);

    // Shows stored insights; the two actions delete them or ask for new ones.
    static QCoro::Task<void> show(QPointer<QWidget> context, QString insights,
                                  std::function<void()> onDelete,
                                  std::function<void()> onRegenerate);
};

}  // namespace brevola
