/*
 * Lays out its widgets once in the constructor and afterwards only refreshes them. User actions
 * leave through the callbacks in Actions, while new data comes in through setList, setItems and
 * setInline. The glyph, colour and size work is in restyle(), the wording in retranslate(); both
 * read _list, _inlineOpen and _editing, so a setter stores its values before it calls them. The
 * text of the inline field is kept in step with the TextController passed in. Theme changes arrive
 * through bindTheme, language changes through changeEvent.
 */
#include "views/lists/list_card_body.h"

#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "themes/themes.h"
#include "views/common/view_icons.h"
#include "views/lists/list_item_ticks.h"
#include "views/lists/list_items_view.h"
#include "widgets/tap_outside_unfocus.h"
#include "widgets/text_controller.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"
#include "widgets/vs_scrollbar.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace brevola {

// ticks and inlineText are used without a null check, so both must be given. Members are
// initialised in the order the class declares them: _inlineRow stands before _field and _send
// there because they take it as their parent.
ListCardBody::ListCardBody(ListModel list, ListItemTicks* ticks, TextController* inlineText,
                           Actions actions, QWidget* parent)
    : QWidget(parent),
      _list(std::move(list)),
      _inlineText(inlineText),
      _actions(std::move(actions)),
      _items(new RecordListModel<ListItemModel>(
          [](const ListItemModel& item, int role) -> QVariant {
              // One text serves both the painted row and screen readers. A role not handled here
              // gets an empty QVariant, which a view takes as "nothing set".
              if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                  return item.text;
              if (role == Qt::CheckStateRole)
                  return item.isdone ? Qt::Checked : Qt::Unchecked;
              return {};
          },
          this)),
      _inlineRow(new QWidget(this)),
      _field(new QLineEdit(_inlineRow)),
      _send(new QToolButton(_inlineRow)),
      _created(new QLabel(this)),
      _open(new QPushButton(this)),
      _divider(new QWidget(this)),
      _addItem(new QToolButton(this)),
      _favourite(new QToolButton(this)),
      _edit(new QToolButton(this)),
      _delete(new QToolButton(this)) {
    setObjectName(QStringLiteral("listCardBody"));
    ListItemsView::Actions rows;
    // The view speaks in row numbers, the callbacks in records. The record is looked up when the
    // action happens, so it comes from the latest setItems. A callback left unset makes the action
    // do nothing.
    rows.tick = [this](int row) {
        if (_actions.tick)
            _actions.tick(_items->recordAt(row));
    };
    rows.edit = [this](int row) {
        if (_actions.editItem)
            _actions.editItem(_items->recordAt(row));
    };
    rows.remove = [this](int row) {
        if (_actions.removeItem)
            _actions.removeItem(_items->recordAt(row));
    };
    // Reordering hands on both indices as they are; this handler does not move the record within
    // _items.
    rows.reorder = [this](int from, int to) {
        if (_actions.reorderItems)
            _actions.reorderItems(from, to);
    };
    // The handlers have to be complete by now, as rows is moved into the view.
    _itemsView = new ListItemsView(_items, ticks, std::move(rows), this);
    // A scrolling view paints its content on the viewport, so that is the widget to update. It is
    // also the context object, which ends the connection when the viewport goes.
    connect(ticks, &ListItemTicks::repaint, _itemsView->viewport(),
            [this] { _itemsView->viewport()->update(); });
    auto* scrolled = new VsScrollbar(_itemsView, Themes::tokens().fontColor, std::nullopt, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(scrolled);

    auto* inlineLayout = new QHBoxLayout(_inlineRow);
    inlineLayout->setContentsMargins(0, 0, 0, 0);
    inlineLayout->setSpacing(6);
    inlineLayout->addWidget(_field, 1);
    inlineLayout->addWidget(_send);
    _field->setObjectName(QStringLiteral("inlineItemField"));
    new TapOutsideUnfocus(_field);
    _send->setObjectName(QStringLiteral("inlineSendButton"));
    _send->setFocusPolicy(Qt::StrongFocus);
    _field->setText(_inlineText->text());
    // textEdited fires for typing only, not for setText, so a text set from the controller is not
    // sent back to it.
    connect(_field, &QLineEdit::textEdited, _inlineText, &TextController::setText);
    connect(_inlineText, &TextController::textChanged, _field, [this](const QString& text) {
        // Typed text comes back here through the controller and already matches the field. Setting
        // it again would throw the cursor to the end, for instance after typing a letter in the
        // middle of "milk".
        if (_field->text() != text)
            _field->setText(text);
    });
    connect(_field, &QLineEdit::returnPressed, this, [this] {
        if (_actions.submitInline)
            _actions.submitInline();
    });
    connect(_send, &QToolButton::clicked, this, [this] {
        if (_actions.sendInline)
            _actions.sendInline();
    });
    column->addWidget(_inlineRow);
    // Must match the initial _inlineOpen of false: setInline returns early when its values are
    // unchanged, so it would not hide the row at the start.
    _inlineRow->hide();
    column->addWidget(_created);

    auto* actionsRow = new QHBoxLayout;
    actionsRow->setContentsMargins(0, 4, 0, 0);
    actionsRow->setSpacing(4);
    // This stretch and the one after the buttons share the spare width, which centres the row.
    actionsRow->addStretch();
    actionsRow->addWidget(_open);
    actionsRow->addWidget(_divider);
    for (QToolButton* b : {_addItem, _favourite, _edit, _delete}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
        actionsRow->addWidget(b);
    }
    actionsRow->addStretch();
    column->addLayout(actionsRow);
    _open->setObjectName(QStringLiteral("openListButton"));
    _open->setFocusPolicy(Qt::StrongFocus);
    _addItem->setObjectName(QStringLiteral("addItemButton"));
    _favourite->setObjectName(QStringLiteral("favouriteListButton"));
    _edit->setObjectName(QStringLiteral("editListButton"));
    _delete->setObjectName(QStringLiteral("deleteListButton"));
    connect(_open, &QPushButton::clicked, this, [this] {
        if (_actions.open)
            _actions.open();
    });
    connect(_addItem, &QToolButton::clicked, this, [this] {
        if (_actions.toggleInline)
            _actions.toggleInline();
    });
    connect(_favourite, &QToolButton::clicked, this, [this] {
        if (_actions.favourite)
            _actions.favourite();
    });
    connect(_edit, &QToolButton::clicked, this, [this] {
        if (_actions.edit)
            _actions.edit();
    });
    connect(_delete, &QToolButton::clicked, this, [this] {
        if (_actions.remove)
            _actions.remove();
    });
    bindTheme(this, [this](const ThemeTokens&) { restyle(); });
    // The theme binding covers restyle() only, so the texts need their own first call.
    retranslate();
}

void ListCardBody::setList(const ListModel& list) {
    // Both differences are taken against the old _list, before it is replaced. The replacement
    // then comes before the refreshes, which read the stored list.
    const bool favouriteChanged = list.favorite != _list.favorite;
    const bool dateChanged = !(list.date == _list.date);
    _list = list;
    if (favouriteChanged)
        restyle();
    if (dateChanged)
        retranslate();
}

void ListCardBody::setItems(const QList<ListItemModel>& items) {
    _items->setRecords(items);
    // A different number of rows can change the height the view asks for, so the layout is told to
    // ask again.
    _itemsView->updateGeometry();
    _itemsView->viewport()->update();
}

// Repeating the current values does nothing, so the focus stays where it is.
void ListCardBody::setInline(bool open, bool editing) {
    if (open == _inlineOpen && editing == _editing)
        return;
    // Worked out before _inlineOpen is overwritten, or it could never be true.
    const bool opening = open && !_inlineOpen;
    _inlineOpen = open;
    _editing = editing;
    _inlineRow->setVisible(open);
    restyle();
    retranslate();
    // Focus moves when the row opens and when an open row switches to editing. Going from (true,
    // false) to (true, true) focuses the field; going back from editing to adding leaves the focus
    // alone. The row is shown further up, as a hidden field cannot take the focus at once.
    if (opening || (open && editing))
        _field->setFocus(Qt::OtherFocusReason);
}

void ListCardBody::restyle() {
    const ThemeTokens& t = Themes::tokens();
    const QColor ink = t.fontColor;
    // A radius of half the side makes each square button a circle: a side of 48 gives 24. The
    // marker %1 stands twice, and arg() fills in both places.
    const QString flat =
        QStringLiteral(
            "QToolButton{background:transparent;border:none;color:%1;border-radius:%2px;}"
            "QToolButton:hover{background:%3;}"
            "QToolButton:focus{border:2px solid %1;}")
            .arg(cssColour(ink))
            .arg(t.tap.minimum / 2)
            .arg(cssColour(t.fontColorAt(0.12)));
    for (QToolButton* b : {_addItem, _favourite, _edit, _delete}) {
        b->setFont(t.iconFont(t.icon.standard));
        b->setFixedSize(t.tap.minimum, t.tap.minimum);
        b->setStyleSheet(flat);
    }
    _addItem->setText(glyph(_inlineOpen ? u"close" : u"add"));
    // Only the value 1 counts as a favourite; any other number gets the outlined heart.
    _favourite->setText(glyph(_list.favorite == 1 ? u"favorite" : u"favorite_border"));
    _edit->setText(glyph(u"edit"));
    _delete->setText(glyph(u"delete"));
    _open->setFont(t.text(12.5, QFont::DemiBold));
    _open->setMinimumHeight(t.tap.minimum);
    _open->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                        "border-radius:%3px;padding:0 14px;}"
                                        "QPushButton:focus{border:2px solid %2;}")
                             .arg(cssColour(t.fontColorAt(0.12)), cssColour(ink))
                             .arg(t.tap.minimum / 2));
    _divider->setFixedSize(1, t.tap.minimum / 2);
    _divider->setStyleSheet(QStringLiteral("background:%1;").arg(cssColour(t.fontColorAt(0.3))));
    _field->setFont(t.text(12));
    _field->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:none;"
                                         "border-radius:8px;padding:4px 8px;}"
                                         "QLineEdit:focus{border:1px solid %2;}")
                              .arg(cssColour(t.fontColorAt(0.1)), cssColour(ink)));
    _send->setFont(t.iconFont(18));
    // The square measures 48 with larger taps switched on and 32 otherwise.
    _send->setFixedSize(std::max(32, t.largerTaps ? 48 : 32), std::max(32, t.largerTaps ? 48 : 32));
    _send->setText(glyph(_editing ? u"check" : u"add"));
    _send->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border:none;"
                                        "border-radius:8px;}"
                                        "QToolButton:focus{border:2px solid %2;}")
                             .arg(cssColour(t.fontColorAt(0.18)), cssColour(ink)));
    _created->setFont(t.text(11));
    _created->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(cssColour(t.fontColorAt(0.7))));
}

void ListCardBody::retranslate() {
    const S s = currentTexts();
    // The skeleton names the fields year, month and day; the locale settles their order and
    // separators.
    _created->setText(
        s.created() +
        SkeletonDateFormat(QStringLiteral("yMd"), displayDateLocale()).format(_list.date));
    _open->setText(s.open() + QStringLiteral("  ›"));
    // The name leaves out the "›" of the visible text, so a screen reader does not read the sign
    // aloud.
    _open->setAccessibleName(s.open());
    // With the row open the button shows a cross, so its spoken name says that it closes the
    // field.
    const QString addItem = _inlineOpen ? QStringLiteral("Close item field") : s.addItem();
    _addItem->setAccessibleName(addItem);
    _addItem->setToolTip(s.addItem());
    _favourite->setAccessibleName(s.tooltipFavorite());
    _favourite->setToolTip(s.tooltipFavorite());
    _favourite->setCheckable(false);
    _favourite->setAccessibleDescription(_list.favorite == 1 ? QStringLiteral("In favourites")
                                                             : QStringLiteral("Not in favourites"));
    _edit->setAccessibleName(s.tooltipEdit());
    _edit->setToolTip(s.tooltipEdit());
    _delete->setAccessibleName(s.delete_());
    _delete->setToolTip(s.delete_());
    const QString hint = _editing ? s.update() : s.addItem();
    _field->setPlaceholderText(hint);
    // The placeholder vanishes once something is typed; the accessible name keeps the field's
    // purpose known.
    _field->setAccessibleName(hint);
    _send->setAccessibleName(_editing ? s.update() : s.addItem());
    _send->setToolTip(_send->accessibleName());
}

void ListCardBody::changeEvent(QEvent* event) {
    // Qt sends this event when the application's translation changes. The base class still gets
    // every event afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

}  // namespace brevola
