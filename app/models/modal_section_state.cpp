/*
 * Converts editor kinds, section keys and section states to and from their stored form. Keys
 * travel as names, so saved settings do not depend on enum numbers.
 */
#include "models/modal_section_state.h"

#include "models/document_fields.h"

namespace brevola {

namespace {
// Indexed by the value of SectionKey, so both must list the sections in the same order: index 8 is
// "noteFavorite" in each. Renaming an entry makes states saved under the old name unreadable.
const char* const kSectionNames[] = {
    "taskAi",        "taskFavorite",   "taskRepeat",   "taskDate",       "taskDatetime",
    "taskCamera",    "taskGallery",    "taskCategory", "noteFavorite",   "noteDatetime",
    "noteCategory",  "listAi",         "listAddItems", "listDatetime",   "listFavorite",
    "listCategory",  "eventStartDate", "eventEndDate", "eventStartTime", "eventEndTime",
    "eventDatetime", "eventAllDay",    "eventType"};
constexpr int kSectionCount = int(sizeof(kSectionNames) / sizeof(kSectionNames[0]));
}  // namespace

QString modalEntityName(ModalEntity entity) {
    switch (entity) {
        case ModalEntity::task:
            return QStringLiteral("task");
        case ModalEntity::note:
            return QStringLiteral("note");
        case ModalEntity::list:
            return QStringLiteral("list");
        case ModalEntity::event:
            return QStringLiteral("event");
    }
    return {};
}

const QList<ModalEntity>& modalEntities() {
    static const QList<ModalEntity> all{ModalEntity::task, ModalEntity::note, ModalEntity::list,
                                        ModalEntity::event};
    return all;
}

QString sectionKeyName(SectionKey key) {
    return QString::fromLatin1(kSectionNames[int(key)]);
}

// The match is exact, including case; anything else gives none.
std::optional<SectionKey> sectionKeyFromName(const QString& name) {
    for (int i = 0; i < kSectionCount; ++i) {
        if (name == QLatin1String(kSectionNames[i]))
            return static_cast<SectionKey>(i);
    }
    return std::nullopt;
}

QVariantMap ModalSectionState::toMap() const {
    return {{QStringLiteral("key"), sectionKeyName(key)},
            {QStringLiteral("visible"), visible},
            {QStringLiteral("order"), order}};
}

std::optional<ModalSectionState> ModalSectionState::fromMap(const QVariantMap& map) {
    // A missing key takes the text form "null", which names no section, so it ends as none like
    // any unknown name. This comes before the other fields, whose types then go unchecked.
    const auto key = sectionKeyFromName(fields::textForm(map.value(QStringLiteral("key"))));
    if (!key)
        return std::nullopt;
    ModalSectionState s;
    s.key = *key;
    s.visible = fields::truthOr(map, QStringLiteral("visible"), true);
    // A fraction is dropped, so 2.7 is read as 2.
    s.order = int(fields::wholeNumber(map, QStringLiteral("order")).value_or(0));
    return s;
}

}  // namespace brevola
