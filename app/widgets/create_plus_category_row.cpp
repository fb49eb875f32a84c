/*
 * Builds an optional category combo box over a submit button from an Options value that the widget
 * keeps. The signal handlers look up the callbacks and the entries in that stored copy, so combo
 * index and entry index must stay the same. Colours come from the options, while fonts and heights
 * come from the theme through restyle.
 */
#include "widgets/create_plus_category_row.h"

#include "widgets/themed.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevola {

CreatePlusCategoryRow::CreatePlusCategoryRow(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("createPlusCategoryRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);  // 16 below the row
    column->setSpacing(0);

    if (_options.showCategory) {
        _choice = new QComboBox;
        _choice->setObjectName(QStringLiteral("categoryChoice"));
        _choice->setPlaceholderText(_options.hint);
        _choice->setAccessibleName(_options.hint);
        // The width follows the minimum of 8 characters set below, not the longest entry, so a
        // long category name does not widen the row.
        _choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        _choice->setMinimumContentsLength(8);
        for (const CategoryChoice& entry : _options.entries)
            _choice->addItem(entry.label, entry.key);
        // Index -1 selects nothing and lets the placeholder show; it stays when no key is given or
        // the key is not in the list. With the keys a, b and the selected key b the result is 1,
        // with c it is -1. If a key occurs twice, the last one wins.
        int selected = -1;
        if (_options.selectedKey) {
            for (int i = 0; i < _options.entries.size(); ++i) {
                if (_options.entries[i].key == *_options.selectedKey)
                    selected = i;
            }
        }
        _choice->setCurrentIndex(selected);
        // The activated signal comes from the user's choice only, so setting the index above does
        // not call onCategory. Choosing the current entry again does report it.
        connect(_choice, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && index < _options.entries.size() && _options.onCategory)
                _options.onCategory(_options.entries[index].key);
        });
        column->addWidget(_choice);
        column->addSpacing(16);
    }

    _button = new QPushButton(_options.label);
    _button->setObjectName(QStringLiteral("createButton"));
    _button->setAccessibleName(_options.label);
    _button->setEnabled(static_cast<bool>(_options.onSubmit));
    _button->setCursor(Qt::PointingHandCursor);
    connect(_button, &QPushButton::clicked, this, [this] {
        if (_options.onSubmit)
            _options.onSubmit();
    });
    column->addWidget(_button);
    bindTheme(this, [this](const ThemeTokens&) { restyle(); });
}

void CreatePlusCategoryRow::restyle() {
    const ThemeTokens& t = Themes::tokens();
    // The two colours swap roles: the button is filled with the row colour and lettered in the
    // contrast colour, while the combo box writes in the row colour and its popup list is filled
    // with the contrast colour.
    const QColor row = _options.rowColour;
    const QColor contrast = _options.contrastColour;
    _button->setFont(t.text(15, 600));
    _button->setMinimumHeight(t.tap.button);
    _button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                       " border-radius: 14px; padding: 0 16px; }"
                       "QPushButton:focus { border: 2px solid %3; }")
            .arg(cssColour(row), cssColour(contrast), cssColour(faded(contrast, 0.6))));
    // The button is already styled at this point, so a row without a category choice skips only
    // the combo box part.
    if (!_choice)
        return;
    _choice->setFont(t.text(14));
    _choice->setMinimumHeight(t.tap.button);
    QPalette pal = _choice->palette();
    pal.setColor(QPalette::PlaceholderText, faded(row, 0.5));
    pal.setColor(QPalette::Text, row);
    pal.setColor(QPalette::ButtonText, row);
    _choice->setPalette(pal);
    _choice->setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %2; border: none;"
                                          " border-radius: 14px; padding: 0 14px; }"
                                          "QComboBox:focus { border: 1px solid %3; }"
                                          "QComboBox::drop-down { border: none; width: 28px; }"
                                          "QComboBox QAbstractItemView { background: %4; color: %2;"
                                          " selection-background-color: %1; outline: none; }")
                               .arg(cssColour(faded(row, 0.06)), cssColour(row),
                                    cssColour(faded(row, 0.3)), cssColour(contrast)));
    _choice->view()->setTextElideMode(Qt::ElideRight);
}

}  // namespace brevola
