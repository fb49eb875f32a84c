#pragma once

#include <QString>
#include <QVariantMap>

namespace brevola {

// One line of a shared checklist; document form {"text", "isDone", "order"}.
struct CollaborateItemModel {
    QString text{};
    bool isDone = false;
    int order = 0;

    CollaborateItemModel copyWith(bool done) const { return {text, done, order}; }
    QVariantMap toMap() const;
    static CollaborateItemModel fromMap(const QVariantMap& map);

    friend bool operator==(const CollaborateItemModel&, const CollaborateItemModel&) = default;
};

}  // namespace brevola
