#pragma once

#include "models/modal_section_state.h"

#include <QList>
#include <QMap>
#include <QVariantMap>

#include <optional>

namespace brevola {

// Which sections each editor sheet shows and in which order ("modal_customization_v1").
class ModalCustomizationConfig {
public:
    ModalCustomizationConfig() = default;
    explicit ModalCustomizationConfig(QMap<ModalEntity, QList<ModalSectionState>> sections)
        : _sections(std::move(sections)) {}

    // Every section visible, order = its position.
    static ModalCustomizationConfig defaults();
    static const QList<SectionKey>& defaultSections(ModalEntity entity);
    // Merges a saved map into the defaults; fails with RecordFormatError on a bad value.
    static ModalCustomizationConfig fromMap(const QVariantMap& map);
    QVariantMap toMap() const;

    ModalCustomizationConfig copyWithEntity(ModalEntity entity,
                                            QList<ModalSectionState> list) const;
    // A copy of the entity's list sorted by order (stable); empty for an entity without one.
    QList<ModalSectionState> sectionsFor(ModalEntity entity) const;
    bool isVisible(SectionKey key) const;

    const QMap<ModalEntity, QList<ModalSectionState>>& sections() const { return _sections; }

    friend bool operator==(const ModalCustomizationConfig&,
                           const ModalCustomizationConfig&) = default;

private:
    QMap<ModalEntity, QList<ModalSectionState>> _sections{};
};

// The entity whose default list holds the key.
std::optional<ModalEntity> entityForSection(SectionKey key);

}  // namespace brevola
