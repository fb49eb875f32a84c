/*
 * Lays out the row and gives its switch and itself the same callback, so a tap on either asks the
 * host for the opposite value. The switch holds the only copy of the value: the row reads it for a
 * tap and setValue() writes through to it.
 */
#include "widgets/app_switch_list_tile.h"

#include "widgets/app_switch.h"
#include "widgets/themed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace brevola {

AppSwitchListTile::AppSwitchListTile(Options options, QWidget* parent)
    : QWidget(parent),
      _switch(new AppSwitch(options.value, options.onChanged)),
      _onChanged(options.onChanged) {
    setObjectName(QStringLiteral("appSwitchListTile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(options.padding);
    row->setSpacing(16);
    if (options.leading)
        row->addWidget(options.leading);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setContentsMargins(0, options.dense ? 4 : 8, 0, options.dense ? 4 : 8);
    if (options.title)
        texts->addWidget(options.title);
    if (options.subtitle)
        texts->addWidget(options.subtitle);
    row->addLayout(texts, 1);
    row->addWidget(_switch);
    // The switch carries the row's name, so a screen reader says what it turns on.
    if (auto* label = qobject_cast<QLabel*>(options.title))
        _switch->setAccessibleName(label->text());
    if (auto* label = qobject_cast<QLabel*>(options.subtitle))
        _switch->setAccessibleDescription(label->text());
    // Focus given to the row lands on the switch, which handles the keys.
    setFocusProxy(_switch);
    setCursor(Qt::PointingHandCursor);
    // The dense flag is captured by value because the options are gone when a later theme change
    // runs this.
    bindTheme(this, [this, dense = options.dense](const ThemeTokens& t) {
        setMinimumHeight(dense ? t.tap.button : t.tap.row);
    });
}

void AppSwitchListTile::setValue(bool value) {
    _switch->setValue(value);
}

// A release outside the row reports nothing, so a press can be cancelled by dragging away. A left
// click on the switch is consumed there and is not reported a second time here.
void AppSwitchListTile::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint()) && _onChanged)
        _onChanged(!_switch->value());
}

}  // namespace brevola
