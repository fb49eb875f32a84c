/*
 * Shows one row at a time and replaces the whole row on refresh. The old row is deleted later, so
 * a refresh begun from its own handler does not destroy it midway.
 */
#include "views/settings/components/live_tile.h"

#include "widgets/material_icons.h"

#include <QBoxLayout>

namespace brevola {

LiveTile::LiveTile(Builder build, QWidget* parent)
    : QWidget(parent), _build(std::move(build)), _column(new QVBoxLayout(this)) {
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LiveTile::refresh() {
    SettingsTile* next = _build();
    next->setParent(this);
    // Read before the old row is hidden, since hiding takes its focus away.
    const bool focused = _tile && _tile->hasFocus();
    if (_tile) {
        // replaceWidget hands back the old layout item, which the caller must delete.
        delete _column->replaceWidget(_tile, next);
        _tile->hide();
        _tile->deleteLater();
    } else {
        _column->addWidget(next);
    }
    _tile = next;
    _tile->show();
    if (focused)
        _tile->setFocus(Qt::OtherFocusReason);
}

char16_t settingsIcon(QStringView name) {
    const std::optional<char32_t> code = materialIconCodePoint(name);
    return code && *code <= 0xFFFF ? static_cast<char16_t>(*code) : char16_t(0);
}

}  // namespace brevola
