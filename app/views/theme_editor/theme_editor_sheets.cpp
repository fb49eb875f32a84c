/*
 * Builds two bottom sheets, one for a colour and one for a font family, and opens them as sheet
 * routes on the navigator found from a context widget. Each puts its controls into the column of a
 * ThemeSheetFrame, which governs height and scrolling. The result travels through a callback:
 * Apply or a chosen row closes the sheet's route first and then hands the value over. The font
 * list is rebuilt from the catalogue whenever the search text or the theme changes, and its rows
 * carry their font and chosen mark as item data for the delegate to paint.
 */
#include "views/theme_editor/theme_editor_sheets.h"

#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "views/common/view_icons.h"
#include "views/task_screen/close_own_route.h"
#include "views/theme_editor/font_catalogue.h"
#include "views/theme_editor/theme_editor_controls.h"
#include "views/theme_editor/theme_sheet_frame.h"
#include "widgets/c_button.h"
#include "widgets/control_names.h"
#include "widgets/my_color_picker.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

namespace brevola {
namespace {

// Holds a bool that fill() writes and the delegate reads: this row is the family in use. It is
// separate from the view's own selection, which only tints a row.
constexpr int kSelectedRole = Qt::UserRole + 1;

// A family row: its name in its own style, a tick when it is the chosen one, a thin divider.
class FontRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const ThemeTokens& t = Themes::tokens();
        // Measures with the row's own font, since families differ in height. The row is never
        // lower than the theme's button height.
        const QFontMetrics fm(index.data(Qt::FontRole).value<QFont>());
        return {200, std::max(t.tap.button, fm.height() + 2 * t.space.m)};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ThemeTokens& t = Themes::tokens();
        // The view lends the same painter to one row after another, so pen, font and hint changes
        // must be undone by the restore below.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus))
            p->fillRect(r, t.primaryAt(0.08));
        p->setPen(t.primary);
        p->setFont(index.data(Qt::FontRole).value<QFont>());
        // Keeps the tick's space free on rows without a tick too, so long names are cut at the
        // same place. In a row 300 wide with space.s 8 and an icon of 24, the text gets 300 - 8 -
        // 32 = 260.
        const QRect text = r.adjusted(t.space.s, 0, -t.space.s - t.icon.standard, 0);
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(p->font()).elidedText(index.data().toString(), Qt::ElideRight,
                                                       text.width()));
        if (index.data(kSelectedRole).toBool()) {
            p->setFont(t.iconFont(t.icon.standard));
            p->drawText(QRect(r.right() - t.space.s - t.icon.standard, r.top(), t.icon.standard,
                              r.height()),
                        Qt::AlignCenter, glyph(u"check"));
        }
        p->setPen(QPen(t.primaryAt(0.12), 1));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }
};

}  // namespace

// ---- colour sheet

ThemeColorSheet::ThemeColorSheet(QColor start, std::function<void(QColor)> onPicked,
                                 std::optional<Quick> quick, QWidget* parent)
    : QWidget(parent), _picked(start), _onPicked(std::move(onPicked)) {
    setObjectName(QStringLiteral("themeColorSheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new ThemeSheetFrame({.maxHeightFraction = kMaxHeightFraction}, this);
    outer->addWidget(frame);
    QVBoxLayout* column = frame->column();
    column->setSpacing(Themes::tokens().space.m);
    // Without a quick choice, or with one that has no callback, no row is made and quickRow()
    // stays null.
    if (quick && quick->onQuick) {
        // The callback is copied into the lambda because the quick parameter is gone once the
        // constructor returns. Unlike Apply, this row calls it before closing the route.
        _quick = new QuickColourRow(quick->label, quick->colour, [this, onQuick = quick->onQuick] {
            onQuick();
            closeOwnRoute(this);
        });
        column->addWidget(_quick);
    }
    // Each report from the picker only replaces _picked, which began as the start colour. Apply
    // with the picker untouched therefore hands over the start colour.
    _picker = new MyColorPicker(start, [this](QColor colour) { _picked = colour; });
    // Keeps the column from squeezing the picker below its preferred height; when room is short
    // the frame scrolls instead.
    _picker->setMinimumHeight(_picker->widget()->sizeHint().height());
    column->addWidget(_picker, 0, Qt::AlignHCenter);
    _apply = new CButton(
        CButton::glyph(iconCode(u"check")), currentTexts().apply(),
        [this] {
            // The colour and the callback are copied to locals before the close, so nothing of the
            // sheet is needed afterwards, even if it goes away with its route.
            const QColor chosen = _picked;
            auto handOver = _onPicked;
            closeOwnRoute(this);
            if (handOver)
                handOver(chosen);
        },
        ButtonStatus::primary, true);
    _apply->setObjectName(QStringLiteral("colourApply"));
    column->addWidget(_apply);
}

// Without a navigator above the context this returns before the sheet is built, and neither
// callback is called.
void ThemeColorSheet::open(QWidget* context, QColor start, std::function<void(QColor)> onPicked,
                           std::optional<Quick> quick) {
    Navigator* nav = Navigator::of(context);
    if (!nav)
        return;
    nav->open(new ThemeColorSheet(start, std::move(onPicked), std::move(quick)),
              {.name = QStringLiteral("themeColorSheet"), .kind = RouteKind::sheet});
}

// ---- font sheet

ThemeFontSheet::ThemeFontSheet(std::optional<QString> selected,
                               std::function<void(QString)> onChosen, QWidget* parent)
    : QWidget(parent),
      _selected(std::move(selected)),
      _onChosen(std::move(onChosen)),
      _search(new QLineEdit),
      _list(new QListWidget) {
    setObjectName(QStringLiteral("themeFontSheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new ThemeSheetFrame({.minHeightFraction = kMinHeightFraction}, this);
    outer->addWidget(frame);
    QVBoxLayout* column = frame->column();
    column->setSpacing(Themes::tokens().space.m);

    auto* bar = new QWidget;
    // The style rule set in the theme callback selects the bar by this name, so the two must
    // change together.
    bar->setObjectName(QStringLiteral("fontSearchBar"));
    bar->setFixedHeight(kSearchHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    auto* icon = new QLabel(glyph(u"search"));
    icon->setObjectName(QStringLiteral("fontSearchIcon"));
    row->addWidget(icon);
    _search->setObjectName(QStringLiteral("fontSearch"));
    _search->setPlaceholderText(currentTexts().searchFont());
    _search->setAccessibleName(currentTexts().searchFont());
    _search->setFrame(false);
    // Lets eventFilter see the field's key presses before the field handles them.
    _search->installEventFilter(this);
    row->addWidget(_search, 1);
    column->addWidget(bar);

    _list->setObjectName(QStringLiteral("fontList"));
    _list->setAccessibleName(currentTexts().chooseFont());
    _list->setFrameShape(QFrame::NoFrame);
    // The list does not take ownership of a delegate set on it; the parent passed here is what
    // deletes it.
    _list->setItemDelegate(new FontRowDelegate(_list));
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows can differ in height with their fonts, so the view must ask for each size and not reuse
    // the first.
    _list->setUniformItemSizes(false);
    column->addWidget(_list, 1);

    connect(_search, &QLineEdit::textChanged, this, [this] { fill(); });
    connect(_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(item->text()); });
    // Brings in rows activated from the keyboard; both signals end in choose().
    connect(_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(item->text()); });
    bindTheme(this, [this, bar, icon](const ThemeTokens& t) {
        bar->setStyleSheet(QStringLiteral("#fontSearchBar{background:%1;border-radius:%2px;}")
                               .arg(cssColour(t.primaryAt(0.08)))
                               .arg(t.radius.card));
        icon->setFont(t.iconFont(t.icon.medium));
        icon->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primaryAt(0.7))));
        _search->setFont(t.text(14));
        _search->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:%1;}")
                                   .arg(cssColour(t.primary)));
        _list->setStyleSheet(QStringLiteral("QListWidget{background:transparent;}"));
        // Rows store fonts made from the theme's tokens, so they are rebuilt with it. Besides this
        // call, only a change of the search text fills the list.
        fill();
    });
}

void ThemeFontSheet::open(QWidget* context, std::optional<QString> selected,
                          std::function<void(QString)> onChosen) {
    Navigator* nav = Navigator::of(context);
    if (!nav)
        return;
    nav->open(new ThemeFontSheet(std::move(selected), std::move(onChosen)),
              {.name = QStringLiteral("themeFontSheet"), .kind = RouteKind::sheet});
}

QStringList ThemeFontSheet::shown() const {
    QStringList out;
    for (int i = 0; i < _list->count(); ++i) out << _list->item(i)->text();
    return out;
}

void ThemeFontSheet::fill() {
    const ThemeTokens& t = Themes::tokens();
    _list->clear();
    for (const QString& family : FontCatalogue::search(_search->text())) {
        // Passing the list as parent appends the item and gives the list ownership, so the clear()
        // above deletes it on the next fill.
        auto* item = new QListWidgetItem(family, _list);
        QFont font = t.text(16);
        // A family the catalogue does not have keeps the theme's font, so its name still shows.
        if (FontCatalogue::has(family))
            font.setFamilies({family});
        item->setData(Qt::FontRole, font);
        item->setData(kSelectedRole, _selected && *_selected == family);
        // The tick is only painted, so the chosen state is also given as text for assistive tools.
        // With no family selected, both marks stay off.
        item->setData(Qt::AccessibleDescriptionRole,
                      _selected && *_selected == family ? QStringLiteral("selected") : QString());
    }
}

void ThemeFontSheet::choose(const QString& family) {
    // Copied before the close for the same reason as in the colour sheet. The family is a string
    // returned by item->text() and does not depend on the item staying alive.
    auto handOver = _onChosen;
    closeOwnRoute(this);
    if (handOver)
        handOver(family);
}

bool ThemeFontSheet::eventFilter(QObject* watched, QEvent* event) {
    // Down from the search field goes into the list.
    if (watched == _search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && _list->count() > 0) {
        _list->setFocus(Qt::TabFocusReason);
        // Makes the first row current, so one press lands on it and the next moves to the second.
        // Returning true keeps the key from the field; with an empty list the key passes on as
        // usual.
        _list->setCurrentRow(0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brevola
