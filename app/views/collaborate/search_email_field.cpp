/*
 * An address field with an add button and a list of suggestions below it. Each change of the text
 * asks the suggestions callback again and refills, sizes and shows or hides the list. The field
 * stores no receivers: adding and choosing are passed to the owner's callbacks, which may be empty
 * and are tested before each call. An event filter on the line edit links typing to the list by
 * keyboard.
 */
#include "views/collaborate/search_email_field.h"

#include "themes/themes.h"
#include "views/collaborate/collaborate_common.h"
#include "views/common/view_icons.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace brevola {

SearchEmailField::SearchEmailField(QString label, std::function<QStringList(QString)> suggestions,
                                   std::function<void()> onAdd,
                                   std::function<void(QString)> onSelected, QWidget* parent)
    : QWidget(parent),
      _suggestions(std::move(suggestions)),
      _onAdd(std::move(onAdd)),
      _onSelected(std::move(onSelected)) {
    setObjectName(QStringLiteral("searchEmailField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    _icon = new QLabel(glyph(u"mail"), this);
    _icon->setAccessibleName(QString());
    line->addWidget(_icon);
    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("receiverField"));
    _field->setPlaceholderText(label);
    _field->setAccessibleName(label);
    // Lets eventFilter() see the keys before the line edit handles them.
    _field->installEventFilter(this);
    line->addWidget(_field, 1);
    _add = collaborateIconButton(this, u"add", collaborateNames::addReceiver());
    connect(_add, &QToolButton::clicked, this, [this] {
        if (_onAdd)
            _onAdd();
    });
    line->addWidget(_add);
    column->addLayout(line);
    _panel = new QListWidget(this);
    _panel->setObjectName(QStringLiteral("receiverSuggestions"));
    _panel->setAccessibleName(label);
    _panel->setFixedWidth(kPanelWidth);
    _panel->hide();
    column->addWidget(_panel);
    connect(_field, &QLineEdit::textChanged, this, [this] { updatePanel(); });
    // Covers choosing a row with Enter, the click handler below the mouse. The row's text is
    // handed to the callback as a copy, which matters because a callback that calls setText()
    // refills the panel and so deletes the item. The field itself is not changed here.
    connect(_panel, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item && _onSelected)
            _onSelected(item->text());
    });
    connect(_panel, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item && _onSelected)
            _onSelected(item->text());
    });
    bindTheme(this, [this](const ThemeTokens& t) {
        _icon->setFont(t.iconFont(t.icon.standard));
        _icon->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.fontColor)));
        _field->setFont(t.font(TextRole::bodyLarge));
        _field->setMinimumHeight(t.tap.button);
        _field->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;"
                                             "border-radius:%4px;padding:0 %5px;}"
                                             "QLineEdit:focus{border:2px solid %2;}")
                                  .arg(cssColour(ThemeTokens::withAlpha(t.fontColor, 0.06)),
                                       cssColour(t.fontColor),
                                       cssColour(ThemeTokens::withAlpha(t.fontColor, 0.3)))
                                  .arg(t.radius.medium)
                                  .arg(t.space.s));
        styleCollaborateIconButton(_add, t, t.fontColor);
        _panel->setFont(t.font(TextRole::bodyMedium));
        _panel->setStyleSheet(
            QStringLiteral("QListWidget{background:%1;color:%2;border-radius:%3px;"
                           "border:1px solid %4;}")
                .arg(cssColour(t.background), cssColour(t.primary))
                .arg(t.radius.card)
                .arg(cssColour(t.primaryAt(0.3))));
    });
}

QString SearchEmailField::text() const {
    return _field->text();
}

void SearchEmailField::setText(const QString& text) {
    _field->setText(text);
}

void SearchEmailField::updatePanel() {
    // Trimmed for the length only: a field of blanks counts as empty and asks for no suggestions,
    // while the callback receives the text as typed.
    _length = int(_field->text().trimmed().size());
    const QStringList found =
        _length > 0 && _suggestions ? _suggestions(_field->text()) : QStringList();
    _panel->clear();
    _panel->addItems(found);
    const int rows = int(found.size());
    if (rows > 0)
        _panel->setFixedHeight(std::min(rows, 5) * (_panel->sizeHintForRow(0) + 2) + 4);
    _panel->setVisible(rows > 0);
}

bool SearchEmailField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true stops the key here, so neither the line edit nor a surrounding dialog
        // gets to act on it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;  // Enter adds nothing
        // Down moves into the list and marks its first row. The panel is visible only when it has
        // rows, so row 0 exists; while it is hidden the key goes on to the line edit.
        if (key->key() == Qt::Key_Down && _panel->isVisible()) {
            _panel->setFocus();
            _panel->setCurrentRow(0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brevola
