#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brevola {

// The kinds of editor sheet, stored by name.
enum class ModalEntity { task, note, list, event };

// The optional sections of the editor sheets, stored by name, in declaration order.
enum class SectionKey {
    taskAi,
    taskFavorite,
    taskRepeat,
    taskDate,
    taskDatetime,
    taskCamera,
    taskGallery,
    taskCategory,
    noteFavorite,
    noteDatetime,
    noteCategory,
    listAi,
    listAddItems,
    listDatetime,
    listFavorite,
    listCategory,
    eventStartDate,
    eventEndDate,
    eventStartTime,
    eventEndTime,
    eventDatetime,
    eventAllDay,
    eventType
};

QString modalEntityName(ModalEntity entity);
const QList<ModalEntity>& modalEntities();  // task, note, list, event
QString sectionKeyName(SectionKey key);
std::optional<SectionKey> sectionKeyFromName(const QString& name);

// One section's state in an editor sheet.
struct ModalSectionState {
    SectionKey key = SectionKey::taskAi;
    bool visible = true;
    int order = 0;

    QVariantMap toMap() const;
    // None when "key" names no section; "visible" must be a truth value (true when absent),
    // "order" a number (made whole, 0 when absent), else RecordFormatError.
    static std::optional<ModalSectionState> fromMap(const QVariantMap& map);

    friend bool operator==(const ModalSectionState&, const ModalSectionState&) = default;
};

}  // namespace brevola
