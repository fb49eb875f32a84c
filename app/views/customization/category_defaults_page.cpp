/*
 * Lists the categories with their defaults as chips and opens an editor for the chosen one. A
 * change in either notifier runs refresh, which joins the categories with their defaults into rows
 * for the model. The delegate sizes and paints those rows from the same rowGeometry, so the chips
 * must be measured and drawn with the same fonts and width. A click or key press in the list emits
 * opened, and openRow pushes the editor on the navigator.
 */
#include "views/customization/category_defaults_page.h"

#include "app_scope.h"
#include "generated/current_texts.h"
#include "models/activity_icons.h"
#include "shell/navigator.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "views/common/view_icons.h"
#include "views/customization/category_defaults_rules.h"
#include "views/customization/customization_app_bar.h"
#include "widgets/empty_state.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace brevola {
namespace {

// The cast is unchecked, so the index must come straight from a CategoryDefaultsRowsModel. A proxy
// model between it and the view would make this undefined behaviour.
const CategoryDefaultsRow& rowAt(const QModelIndex& index) {
    return static_cast<const CategoryDefaultsRowsModel*>(index.model())->recordAt(index.row());
}

// Rectangles are relative to the row's top left corner. The entries of chips match the list passed
// in by index, and there is at least one even without defaults. height includes the gap above and
// below the card.
struct RowGeometry {
    QRect card;
    QRect icon;
    QRect name;
    QRect chevron;
    QList<QRect> chips;  // or the one "No defaults set" line
    int height = 0;
};

// Measuring and painting both take their fonts from these two helpers; a font changed in one place
// only would make labels elide or overlap.
QFont nameFont(const ThemeTokens& t) {
    return t.text(15, 600);
}
QFont chipFont(const ThemeTokens& t) {
    return t.text(12, 500);
}

constexpr int kChipIcon = 14;

// One geometry for painting and sizing: the chips wrap inside the text column.
RowGeometry rowGeometry(const ThemeTokens& t, int width, const QList<DefaultChip>& chips,
                        int top = 0) {
    RowGeometry g;
    const int pad = t.space.m;
    const int iconSide = 40;
    const QFontMetrics nameFm(nameFont(t));
    const QFontMetrics chipFm(chipFont(t));
    const int left = pad;
    const int textLeft = left + iconSide + pad;
    const int chevronSide = t.icon.standard;
    const int textRight = width - pad - chevronSide - t.space.s;
    // The text column lies between the icon box and the chevron. If space.m were 12, space.s 8 and
    // the chevron 24, a width of 360 would give a left edge of 12 + 40 + 12 = 64, a right edge of
    // 360 - 12 - 24 - 8 = 316 and 252 for text. The floor of 40 keeps the width positive in a very
    // narrow view.
    const int textWidth = std::max(40, textRight - textLeft);
    // From here y counts from the top of the card, not of the row; the name and chips are moved
    // down by cardTop at the end.
    int y = pad + t.space.xs;
    g.name = QRect(textLeft, y, textWidth, nameFm.height());
    y += nameFm.height() + t.space.xs;
    const int chipHeight = chipFm.height() + 2 * t.space.xs;
    if (chips.isEmpty()) {
        g.chips << QRect(textLeft, y, textWidth, chipFm.height());
        y += chipFm.height();
    } else {
        int x = textLeft;
        for (const DefaultChip& c : chips) {
            // A little slack: the painted text must not elide a label that fits.
            const int w = std::min(textWidth, t.space.s * 2 + kChipIcon + t.space.xs +
                                                  chipFm.horizontalAdvance(c.label) + 4);
            // The first chip of a line never wraps, and its width is capped at the column, so a
            // very long label takes one line and is elided. In a column of 200 with space.xs at 4,
            // a chip of 90 puts the next at 96; one of 110 would end at 206 and so starts a new
            // line.
            if (x > textLeft && x + w > textLeft + textWidth) {
                x = textLeft;
                y += chipHeight + t.space.xs;
            }
            g.chips << QRect(x, y, w, chipHeight);
            x += w + t.space.xs + 2;
        }
        // After the loop y is still the top of the last line of chips, so that line's height is
        // added here.
        y += chipHeight;
    }
    const int contentHeight = std::max(y + pad + t.space.xs, iconSide + 2 * pad);
    // The card is at least tap.row high, and the outer gaps come on top. With content of 70,
    // tap.row of 56 and space.xs of 4, the row is 78 high and its card runs 70 from y = 4.
    g.height = std::max(contentHeight, t.tap.row) + 2 * t.space.xs;
    g.card = QRect(0, top + t.space.xs, width, g.height - 2 * t.space.xs);
    const int cardTop = g.card.top();
    g.icon = QRect(left, cardTop + (g.card.height() - iconSide) / 2, iconSide, iconSide);
    g.name.translate(0, cardTop);
    for (QRect& r : g.chips) r.translate(0, cardTop);
    g.chevron = QRect(width - pad - chevronSide, cardTop + (g.card.height() - chevronSide) / 2,
                      chevronSide, chevronSide);
    return g;
}

// Used by sizeHint, where option.rect need not hold the final row width yet; the viewport's width
// is what the chips will wrap in.
int viewWidth(const QStyleOptionViewItem& option) {
    if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

// Supplies the model's data by role. The delegate reads the record directly, so these texts serve
// the view itself and assistive tools, and other roles get an invalid QVariant.
QVariant rowData(const CategoryDefaultsRow& row, int role) {
    switch (role) {
        case Qt::DisplayRole:
            return row.category.name;
        // Reads out what the row paints: the name, then each chip's label or the "no defaults"
        // text, joined with commas.
        case Qt::AccessibleTextRole: {
            QStringList parts{row.category.name};
            const QList<DefaultChip> chips = defaultChips(row.defaults);
            if (chips.isEmpty())
                parts << currentTexts().noDefaultsSet();
            for (const DefaultChip& c : chips) parts << c.label;
            return parts.join(QStringLiteral(", "));
        }
        default:
            return {};
    }
}

// The hint above the rows: a faint box in the primary colour.
class HintBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.primaryAt(0.15), 1));
        p.setBrush(t.primaryAt(0.06));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius.card,
                          t.radius.card);
    }
};

void colourLabel(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

}  // namespace

// ---- delegate

void CategoryDefaultsDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const ThemeTokens& t = Themes::tokens();
    const CategoryDefaultsRow& row = rowAt(index);
    const QList<DefaultChip> chips = defaultChips(row.defaults);
    // Geometry is computed at the row's origin and the painter is moved there afterwards, so the
    // rectangles need no offset of their own.
    const RowGeometry g = rowGeometry(t, option.rect.width(), chips);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->translate(option.rect.topLeft());
    const QRectF card = QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool configured = !chips.isEmpty();
    // A configured category gets a soft shadow: the card's shape 2 px lower, drawn first so that
    // the card's opaque fill leaves only its lower edge showing.
    if (configured) {
        p->setPen(Qt::NoPen);
        p->setBrush(t.primaryAt(0.08));
        p->drawRoundedRect(card.translated(0, 2), t.radius.large, t.radius.large);
    }
    const bool focused = option.state & QStyle::State_HasFocus;
    // Focus wins over the configured state: 0.6 at 2 px when focused, else 0.35 with defaults or
    // 0.12 without, both at 1 px. Selection is switched off in the list, so this outline is what
    // marks the current row.
    p->setPen(QPen(t.primaryAt(focused ? 0.6 : configured ? 0.35 : 0.12), focused ? 2 : 1));
    p->setBrush(t.background);
    p->drawRoundedRect(card, t.radius.large, t.radius.large);
    // Icon box.
    p->setPen(Qt::NoPen);
    p->setBrush(t.primaryAt(0.1));
    p->drawRoundedRect(g.icon, t.radius.medium, t.radius.medium);
    p->setPen(t.primary);
    p->setFont(t.iconFont(22));
    // An icon key that activityIcon does not know falls back to the grid_view glyph.
    p->drawText(g.icon, Qt::AlignCenter,
                glyph(activityIcon(row.category.iconKey).value_or(QStringLiteral("grid_view"))));
    // Name.
    p->setFont(nameFont(t));
    p->drawText(
        g.name, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont(t)).elidedText(row.category.name, Qt::ElideRight, g.name.width()));
    // Chips, or the faded line.
    const QFont cf = chipFont(t);
    const QFontMetrics cfm(cf);
    if (chips.isEmpty()) {
        p->setFont(cf);
        p->setPen(t.primaryAt(0.5));
        // first() is valid here because rowGeometry adds one rectangle when there are no chips.
        p->drawText(g.chips.first(), Qt::AlignLeft | Qt::AlignVCenter,
                    cfm.elidedText(currentTexts().noDefaultsSet(), Qt::ElideRight,
                                   g.chips.first().width()));
    } else {
        for (int i = 0; i < chips.size(); ++i) {
            const QRect r = g.chips.at(i);
            p->setPen(Qt::NoPen);
            p->setBrush(t.primaryAt(0.1));
            p->drawRoundedRect(r, r.height() / 2.0, r.height() / 2.0);
            p->setPen(t.primary);
            p->setFont(t.iconFont(kChipIcon));
            const QRect icon(r.left() + t.space.s, r.top(), kChipIcon, r.height());
            p->drawText(icon, Qt::AlignCenter, glyph(chips.at(i).icon));
            p->setFont(cf);
            // QRect::right() is left + width - 1, hence the + 1. With space.s 8, space.xs 4 and a
            // label 60 wide, the chip is 16 + 14 + 4 + 60 + 4 = 98 wide; the text starts at 26 and
            // gets 97 - 21 - 4 - 8 + 4 = 68, so the label is not elided.
            const QRect text(icon.right() + 1 + t.space.xs, r.top(),
                             r.right() - icon.right() - t.space.xs - t.space.s + 4, r.height());
            p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                        cfm.elidedText(chips.at(i).label, Qt::ElideRight, text.width()));
        }
    }
    p->setPen(t.primaryAt(0.4));
    p->setFont(t.iconFont(t.icon.standard));
    p->drawText(g.chevron, Qt::AlignCenter, glyph(u"chevron_right"));
    p->restore();
}

// Height depends on how the chips wrap, so it is worked out for the view's current width. The
// floor of 200 avoids very tall rows while the view has no real size yet.
QSize CategoryDefaultsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const CategoryDefaultsRow& row = rowAt(index);
    const int width = std::max(200, viewWidth(option));
    return {width, rowGeometry(Themes::tokens(), width, defaultChips(row.defaults)).height};
}

// ---- list

CategoryDefaultsList::CategoryDefaultsList(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("categoryDefaultsList"));
    setFrameShape(QFrame::NoFrame);
    setResizeMode(QListView::Adjust);
    // Rows differ in height with their number of chip lines, so the view must ask for each size
    // instead of reusing the first.
    setUniformItemSizes(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    setItemDelegate(new CategoryDefaultsDelegate(this));
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT opened(i.row()); });
}

// Enter, Return and Space open the current row as a click does. They are not passed on, so the
// base class does not act on them as well; without a current row they go to it as usual.
void CategoryDefaultsList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space) &&
        currentIndex().isValid()) {
        Q_EMIT opened(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

void CategoryDefaultsList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    scheduleDelayedItemsLayout();  // the chips wrap anew at the new width
}

// ---- page

CategoryDefaultsPage::CategoryDefaultsPage(AppScope* scope, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _bar(new CustomizationAppBar(this)),
      _empty(new EmptyState(QString(),
                            static_cast<char16_t>(materialIconCodePoint(u"category").value_or(0)))),
      _hintBox(new HintBox(this)),
      _hintIcon(new QLabel(glyph(u"lightbulb"), _hintBox)),
      _hint(new QLabel(_hintBox)),
      _list(new CategoryDefaultsList(this)),
      _model(new CategoryDefaultsRowsModel(&rowData, this)) {
    setObjectName(QStringLiteral("categoryDefaultsPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_bar);
    column->addWidget(_empty, 1);
    _empty->setParent(this);
    auto* hintRow = new QHBoxLayout(_hintBox);
    hintRow->addWidget(_hintIcon, 0, Qt::AlignVCenter);
    hintRow->addWidget(_hint, 1);
    _hint->setWordWrap(true);
    _hint->setTextFormat(Qt::PlainText);
    _hintBox->setObjectName(QStringLiteral("defaultsHint"));
    // The holder carries the outer margins, so hiding it removes the hint together with the space
    // around it.
    _hintHolder = new QWidget(this);
    auto* holder = new QVBoxLayout(_hintHolder);
    holder->addWidget(_hintBox);
    column->addWidget(_hintHolder);
    column->addWidget(_list, 1);
    _list->setModel(_model);
    connect(_list, &CategoryDefaultsList::opened, this, [this](int row) { openRow(row); });
    // With this page as context, the connections end when it is destroyed. Without a scope the
    // page still builds but stays without rows.
    if (_scope) {
        connect(&_scope->categories(), &Notifier::changed, this, [this] { refresh(); });
        connect(&_scope->categoryDefaults(), &Notifier::changed, this, [this] { refresh(); });
    }
    // retranslate ends in refresh, which makes the first fill, so the model must already be set on
    // the list.
    retranslate();
    applyTheme(Themes::tokens());
}

// Pushes a new page on the navigator found from context and finishes when the push's task does. If
// context is gone or has no navigator, nothing is created.
QCoro::Task<void> CategoryDefaultsPage::show(QPointer<QWidget> context) {
    Navigator* nav = context ? Navigator::of(context) : nullptr;
    if (!nav)
        co_return;
    auto pushing = nav->push(new CategoryDefaultsPage(AppScope::current()));
    co_await std::move(pushing);
}

// isHidden reports the explicit setVisible(false) from refresh, so the answer also holds while the
// page itself is not on screen; isVisible would then be false in both cases.
bool CategoryDefaultsPage::showsEmptyState() const {
    return !_empty->isHidden();
}

// Rebuilds all rows from both notifiers. Rows are identified by id, but defaults are looked up by
// categoryID; a category without an entry carries none and shows the faded line.
void CategoryDefaultsPage::refresh() {
    if (!_scope)
        return;
    const QList<CategoriesModel> categories = _scope->categories().state();
    const CategoryDefaultsNotifier& defaults = _scope->categoryDefaults();
    QList<CategoryDefaultsRow> rows;
    rows.reserve(categories.size());
    for (const CategoriesModel& c : categories)
        rows.append({c.id, c, defaults.getFor(c.categoryID)});
    _model->setRecords(rows);
    const bool none = categories.isEmpty();
    _empty->setVisible(none);
    _hintHolder->setVisible(!none);
    _list->setVisible(!none);
    // New defaults can change how many lines the chips take, so the row heights are worked out
    // again.
    _list->relayout();
}

void CategoryDefaultsPage::openRow(int row) {
    if (row < 0 || row >= _model->rowCount())
        return;
    // The category is copied, since a later refresh replaces the model's records. One with an
    // empty categoryID is not opened, as saveCategoryDefaults would refuse to store it.
    const CategoriesModel category = _model->recordAt(row).category;
    if (category.categoryID.isEmpty())
        return;
    if (Navigator* nav = Navigator::of(this))
        nav->open(new CategoryDefaultsEditor(_scope, category));
}

void CategoryDefaultsPage::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    p.setColor(QPalette::WindowText, t.primary);
    p.setColor(QPalette::Base, t.background);
    setPalette(p);
    _list->setPalette(p);
    // No spacing is set because rowGeometry already includes the gaps between cards.
    _list->setSpacing(0);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSideMargins(t.space.l, t.space.l);
    static_cast<QVBoxLayout*>(layout())->setContentsMargins(0, 0, 0, 0);
    _hintBox->layout()->setContentsMargins(t.space.m, t.space.m, t.space.m, t.space.m);
    _hintHolder->layout()->setContentsMargins(t.space.l, t.space.s, t.space.l, t.space.xs);
    static_cast<QHBoxLayout*>(_hintBox->layout())->setSpacing(t.space.s);
    _hintIcon->setFont(t.iconFont(t.icon.medium));
    colourLabel(_hintIcon, t.primary);
    _hint->setFont(t.text(13, 500));
    colourLabel(_hint, t.primaryAt(0.8));
    // New fonts and spacings alter the row heights; the update below also repaints when only
    // colours changed.
    _list->relayout();
    _list->viewport()->update();
}

void CategoryDefaultsPage::retranslate() {
    const S s = currentTexts();
    _bar->setTitle(s.perCategoryDefaults());
    _empty->textLabel()->setText(s.selectCategoryToConfigure());
    _hint->setText(s.perCategoryDefaultsSubtitle());
    _hint->setAccessibleName(_hint->text());
    _list->setAccessibleName(s.perCategoryDefaults());
    // Chip labels depend on the language and so do their widths, hence the full refresh and not
    // just a repaint.
    refresh();
    _list->viewport()->update();
}

// Null once the scope is destroyed, so callers must check it.
AppScope* CategoryDefaultsPage::scope() const {
    return _scope.data();
}

AppScope* CategoryDefaultsEditor::scope() const {
    return _scope.data();
}

}  // namespace brevola
