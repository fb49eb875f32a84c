/*
 * Holds, for each kind of editor, a list of sections with their visibility and order, and merges
 * saved settings with built-in defaults. The lists in defaultSections drive the rest:
 * entityForSection searches them, defaults numbers them, and fromMap uses them to drop misplaced
 * sections and add absent ones. Lists are stored in the order they arrive and sorted only when
 * sectionsFor hands one out.
 */
#include "models/modal_customization_config.h"

#include <algorithm>

namespace brevola {

const QList<SectionKey>& ModalCustomizationConfig::defaultSections(ModalEntity entity) {
    using K = SectionKey;
    // A position here becomes the default order. Each key belongs in one list only, because
    // entityForSection stops at the first match.
    static const QMap<ModalEntity, QList<SectionKey>> lists{
        {ModalEntity::task,
         {K::taskAi, K::taskFavorite, K::taskRepeat, K::taskDate, K::taskDatetime, K::taskCamera,
          K::taskGallery, K::taskCategory}},
        {ModalEntity::note, {K::noteFavorite, K::noteDatetime, K::noteCategory}},
        {ModalEntity::list,
         {K::listAi, K::listAddItems, K::listDatetime, K::listFavorite, K::listCategory}},
        {ModalEntity::event,
         {K::eventType, K::eventStartDate, K::eventEndDate, K::eventStartTime, K::eventEndTime,
          K::eventDatetime, K::eventAllDay}},
    };
    // Gives the function something lasting to return by reference when the entity has no list.
    static const QList<SectionKey> none;
    const auto it = lists.constFind(entity);
    return it == lists.constEnd() ? none : *it;
}

std::optional<ModalEntity> entityForSection(SectionKey key) {
    for (ModalEntity e : modalEntities()) {
        if (ModalCustomizationConfig::defaultSections(e).contains(key))
            return e;
    }
    return std::nullopt;
}

ModalCustomizationConfig ModalCustomizationConfig::defaults() {
    QMap<ModalEntity, QList<ModalSectionState>> sections;
    for (ModalEntity e : modalEntities()) {
        QList<ModalSectionState> list;
        int order = 0;
        for (SectionKey k : defaultSections(e)) list.append({k, true, order++});
        sections.insert(e, list);
    }
    return ModalCustomizationConfig(sections);
}

ModalCustomizationConfig ModalCustomizationConfig::fromMap(const QVariantMap& map) {
    ModalCustomizationConfig config = defaults();
    for (ModalEntity e : modalEntities()) {
        const QVariant saved = map.value(modalEntityName(e));
        // An entity that is missing from the saved map, or is not a list, keeps its defaults.
        if (saved.typeId() != QMetaType::QVariantList)
            continue;
        QList<ModalSectionState> kept;
        for (const QVariant& element : saved.toList()) {
            if (element.typeId() != QMetaType::QVariantMap)
                continue;
            const auto state = ModalSectionState::fromMap(element.toMap());
            // Unknown keys and sections of another entity are skipped quietly, but a mistyped
            // "visible" or "order" throws and ends the whole merge.
            if (!state || entityForSection(state->key) != e)
                continue;
            kept.append(*state);
        }
        int next = 0;
        // Sections absent from the saved list go after the saved ones: kept orders 0 and 4 make
        // the next one 5. With nothing kept, counting starts at 0 and the defaults come back.
        for (const ModalSectionState& s : kept) next = std::max(next, s.order + 1);
        for (SectionKey k : defaultSections(e)) {
            const bool present = std::any_of(
                kept.cbegin(), kept.cend(), [k](const ModalSectionState& s) { return s.key == k; });
            if (!present)
                kept.append({k, true, next++});
        }
        config._sections.insert(e, kept);
    }
    return config;
}

QVariantMap ModalCustomizationConfig::toMap() const {
    QVariantMap map;
    for (auto it = _sections.constBegin(); it != _sections.constEnd(); ++it) {
        QVariantList list;
        for (const ModalSectionState& s : it.value()) list.append(s.toMap());
        map.insert(modalEntityName(it.key()), list);
    }
    return map;
}

ModalCustomizationConfig ModalCustomizationConfig::copyWithEntity(
    ModalEntity entity, QList<ModalSectionState> list) const {
    ModalCustomizationConfig copy = *this;
    copy._sections.insert(entity, std::move(list));
    return copy;
}

QList<ModalSectionState> ModalCustomizationConfig::sectionsFor(ModalEntity entity) const {
    QList<ModalSectionState> list = _sections.value(entity);
    // Stable, so sections that share an order keep their stored sequence.
    std::stable_sort(
        list.begin(), list.end(),
        [](const ModalSectionState& a, const ModalSectionState& b) { return a.order < b.order; });
    return list;
}

// A section without a stored state counts as visible, so a default-constructed configuration hides
// nothing. If a key is stored twice, the first entry decides.
bool ModalCustomizationConfig::isVisible(SectionKey key) const {
    const auto entity = entityForSection(key);
    if (!entity)
        return true;
    for (const ModalSectionState& s : _sections.value(*entity)) {
        if (s.key == key)
            return s.visible;
    }
    return true;
}

}  // namespace brevola
