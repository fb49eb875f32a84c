/*
 * Copies a step with a few fields changed and reads one from a document of the older backup
 * layout.
 */
#include "models/task_step_model.h"

#include "models/document_fields.h"

namespace brevola {

TaskStepModel TaskStepModel::copyWith() const {
    return copyWith(Changes{});
}

TaskStepModel TaskStepModel::copyWith(const Changes& c) const {
    TaskStepModel s = *this;
    if (c.id)
        s.id = *c.id;
    if (c.isdone)
        s.isdone = *c.isdone;
    // The change called order lands in stepsOrder.
    if (c.order)
        s.stepsOrder = *c.order;
    if (c.taskID)
        s.taskID = *c.taskID;
    if (c.text)
        s.text = *c.text;
    return s;
}

TaskStepModel TaskStepModel::fromFirestore(const QVariantMap& map) {
    TaskStepModel s;
    // When no key is found, the step keeps the one its initializer made with Uuid::v1.
    if (auto key = fields::optionalText(map, QStringLiteral("id")))
        s.firestoreID = *key;
    s.text = fields::text(map, QStringLiteral("text"));
    s.time = fields::timestampOr(map, QStringLiteral("time"), DateTime::now());
    s.isdone = fields::truth(map, QStringLiteral("isdone"));
    s.stepsOrder = fields::integerOr(map, QStringLiteral("order"), 0);
    return s;
}

}  // namespace brevola
