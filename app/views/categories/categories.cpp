/*
 * Shows the category list, or an empty state in its place, and turns clicks, keys and drags on a
 * row into opening, editing, deleting or reordering. The rows mirror the categories notifier: its
 * change signal runs refresh(), which hands the notifier's state to the row model and picks the
 * page to show. Delete and reorder go to the notifier as background tasks and leave the model
 * alone, so the result comes back through that same signal. The delegate paints the rows and
 * shares its geometry helpers with the mouse handling and the menu placement.
 */
#include "views/categories/categories.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "models/activity_icons.h"
#include "services/crash_reporter.h"
#include "shell/navigator.h"
#include "view_models/notifiers/categories_notifier.h"
#include "views/categories/categories_bottomsheet.h"
#include "views/categories/category_names.h"
#include "views/categories/category_rows.h"
#include "views/common/later_pages.h"
#include "views/common/view_icons.h"
#include "views/task_list/main_body_title.h"
#include "widgets/app_reorderable_list_view.h"
#include "widgets/app_snackbar.h"
#include "widgets/pencil_empty_state.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyledItemDelegate>

namespace brevola {
namespace {

constexpr int kIconBox = 40;
constexpr int kMenuButton = 40;

// The larger of the two wins: with a scaled(56) of 70 and a tap.row of 48 the row is 70 high, and
// with a scaled value of 45 it stays at 48.
int rowHeight(const ThemeTokens& t) {
    return std::max(t.tap.row, t.scaled(56));
}

// The parts of a row in the row's rectangle.
QRect iconRect(const QRect& row, const ThemeTokens& t) {
    return {row.left() + t.space.m, row.center().y() - kIconBox / 2, kIconBox, kIconBox};
}
// The square never gets smaller than 40: a tap.minimum of 48 gives a side of 48, one of 32 gives
// 40. Painting, hit testing and menu placement all use it, and they agree only while each passes
// the row rectangle with the same insets taken off.
QRect menuRect(const QRect& row, const ThemeTokens& t) {
    const int side = std::max(kMenuButton, t.tap.minimum);
    return {row.right() - t.space.s - side, row.center().y() - side / 2, side, side};
}

// Paints a row entirely by itself, reading the category and the menu focus straight from the model
// instead of through data() roles. The tokens are fetched at each paint, so a repaint is enough to
// follow a theme change.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(const CategoryRowsModel* model, QObject* parent)
        : QStyledItemDelegate(parent), _model(model) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ThemeTokens& t = Themes::tokens();
        const CategoriesModel& c = _model->categoryAt(index.row());
        // The insets leave a gap between neighbouring rows. sizeHint() adds the vertical part
        // back, and eventFilter() and openMenu() repeat the same adjustment to find the menu
        // button.
        const QRect row = option.rect.adjusted(t.space.s, t.space.xs, -t.space.s, -t.space.xs);
        const bool focused = option.state & QStyle::State_HasFocus;
        // Within the current row the keyboard focus sits either on the row or on its menu button.
        // The frame around the row gives way to the circle around the button, so both never show
        // together.
        const bool menuFocused = focused && _model->menuFocusRow() == index.row();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(focused && !menuFocused ? QPen(t.primary, 1.5) : QPen(Qt::NoPen));
        p->setBrush(option.state & QStyle::State_MouseOver ? t.primaryAt(0.08)
                                                           : t.backgroundAt(0.7));
        p->drawRoundedRect(row, t.radius.large, t.radius.large);
        const QRect icon = iconRect(row, t);
        p->setPen(Qt::NoPen);
        p->setBrush(t.primaryAt(0.1));
        p->drawRoundedRect(icon, t.radius.medium, t.radius.medium);
        p->setPen(t.primary);
        // A key without a known icon leaves the tinted box empty.
        if (const std::optional<QString> name = activityIcon(c.iconKey)) {
            p->setFont(t.iconFont(t.icon.standard));
            p->drawText(icon, Qt::AlignCenter, glyph(*name));
        }
        const QRect menu = menuRect(row, t);
        p->setFont(t.iconFont(t.icon.standard));
        p->drawText(menu, Qt::AlignCenter, glyph(u"more_vert"));
        if (menuFocused) {
            p->setPen(QPen(t.primary, 1.5));
            p->setBrush(Qt::NoBrush);
            p->drawEllipse(menu.adjusted(2, 2, -2, -2));
        }
        p->setPen(t.primary);
        p->setFont(t.text(15, 600));
        // The text starts one space.m after the icon box and ends about one space.m before the
        // menu button; a longer name is cut with an ellipsis.
        const QRect text(icon.right() + 1 + t.space.m, row.top(),
                         menu.left() - icon.right() - 2 * t.space.m, row.height());
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(p->font()).elidedText(c.name, Qt::ElideRight, text.width()));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const ThemeTokens& t = Themes::tokens();
        return {option.rect.width(), rowHeight(t) + 2 * t.space.xs};
    }

private:
    const CategoryRowsModel* _model;
};

// A lifted row: a shade under it, corners of radius 16.
QPixmap liftedRow(const QPixmap& row) {
    const ThemeTokens& t = Themes::tokens();
    const QSizeF size = row.deviceIndependentSize();
    const int elevation = 4;
    // QPixmap::size() counts device pixels, so the extra 8 for the shade is multiplied by the
    // ratio. A row of 400 x 60 at ratio 2 is 800 x 120 pixels and becomes 800 x 136, which is 68
    // high in logical units.
    QPixmap out(row.size() + QSize(0, elevation * 2) * row.devicePixelRatio());
    out.setDevicePixelRatio(row.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(0, 0, size.width(), size.height());
    // Four faint layers, shifted down by 4, 3, 2 and 1, add up to a soft edge: just under the card
    // all four overlap, and at the far end only the one shifted by 4 is left.
    for (int i = elevation; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(faded(t.shadow, 0.08));
        p.drawRoundedRect(card.translated(0, i), 16, 16);
    }
    QPainterPath clip;
    clip.addRoundedRect(card, 16, 16);
    p.setClipPath(clip);
    // The card is filled before the row is drawn, since see-through parts of the row's pixmap
    // would otherwise let the shade show through.
    p.fillRect(card, t.background);
    p.drawPixmap(0, 0, row);
    return out;
}

// The arguments are taken by value because the coroutine can outlive the deleteRow() call that
// starts it. The scope is checked before its only use; after the await only the category's own
// copy is needed.
QCoro::Task<void> deleteCategory(QPointer<AppScope> scope, CategoriesModel category) {
    if (!scope)
        co_return;
    std::exception_ptr failure;
    try {
        auto deleting = scope->categories().deleteCategory(category);
        co_await std::move(deleting);
    } catch (...) {
        // The handler only keeps the exception; the snackbar and the report follow once the
        // handler is left, and the report gets the exception through this pointer.
        failure = std::current_exception();
    }
    if (failure) {
        // The notifier put the category back: say that it stays.
        AppSnackbar::show(currentTexts().somethingWentWrong(),
                          SnackOptions{.message = category.name, .type = SnackType::error});
        async::fireAndForget(CrashReporter::recordError(failure, std::nullopt,
                                                        QStringLiteral("category delete failed")),
                             QStringLiteral("crash reporter"));
    }
}

// Nothing in here limits the load to one run: the constructor is the one place that calls it. An
// exception is not caught here and stays in the task handed to fireAndForget.
QCoro::Task<void> loadOnce(QPointer<AppScope> scope) {
    if (!scope)
        co_return;
    auto loading = scope->categories().loadCategories();
    co_await std::move(loading);
}

}  // namespace

// The same keys in the same order mean that only contents changed, so just the differing rows are
// announced, and the current row and scroll position survive. Any added, removed or moved category
// changes the key list and resets the model.
void CategoryRowsModel::setCategories(const QList<CategoriesModel>& categories) {
    const QStringList keys = categoryRowKeys(categories);
    if (keys == _keys) {
        // The old rows are kept for the comparison, as _rows already holds the new ones when the
        // signals go out and views read the model during them.
        const QList<CategoriesModel> before = _rows;
        _rows = categories;
        for (int i = 0; i < _rows.size(); ++i) {
            if (!(before.at(i) == _rows.at(i)))
                Q_EMIT dataChanged(index(i), index(i));
        }
        return;
    }
    beginResetModel();
    _rows = categories;
    _keys = keys;
    // The menu focus is a row number, which could belong to another category after a reset.
    _menuFocus = -1;
    endResetModel();
}

// A row of -1 means that no menu button has the focus. Both the row that loses it and the row that
// gains it are repainted; the range check skips -1 and rows that are gone.
void CategoryRowsModel::setMenuFocusRow(int row) {
    const int before = _menuFocus;
    _menuFocus = row;
    for (int r : {before, row}) {
        if (r >= 0 && r < rowCount())
            Q_EMIT dataChanged(index(r), index(r));
    }
}

QVariant CategoryRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CategoriesModel& c = _rows.at(index.row());
    if (role == Qt::DisplayRole)
        return c.name;
    // The menu button is painted and is no widget of its own, so the focus on it is told to screen
    // readers through the row's text.
    if (role == Qt::AccessibleTextRole)
        return index.row() == _menuFocus ? c.name + QStringLiteral(", ") + categoryNames::rowMenu()
                                         : c.name;
    if (role == Qt::AccessibleDescriptionRole)
        return categoryNames::rowHelp();
    if (role == Qt::ToolTipRole)
        return c.name;
    return {};
}

Categories::Categories(AppScope* scope, std::function<QString()> title, QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _title(std::move(title)),
      _heading(new MainBodyTitle(this)),
      _model(new CategoryRowsModel(this)),
      _body(new QStackedWidget(this)),
      _list(nullptr) {
    setObjectName(QStringLiteral("categories"));
    AppReorderableListView::Options options;
    options.onReorder = [this](int from, int to) {
        reorder(from, to);
    };
    options.proxyDecorator = liftedRow;
    // Created here and not in the initializer list, because the options need their callbacks
    // first. It has to exist before the event filters are installed, as eventFilter() reads _list.
    _list = new AppReorderableListView(_model, std::move(options), _body);
    _list->setObjectName(QStringLiteral("categoriesList"));
    _list->setItemDelegate(new RowDelegate(_model, _list));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setMouseTracking(true);
    _list->setAutoFillBackground(false);
    _list->viewport()->setAutoFillBackground(false);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setFocusPolicy(Qt::StrongFocus);
    // Key events arrive at the list itself, mouse events at its viewport, so both need the filter.
    _list->installEventFilter(this);
    _list->viewport()->installEventFilter(this);
    // Moving to another row puts the focus back on the row as a whole, so that Enter there opens
    // the category and not its menu.
    connect(_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { _model->setMenuFocusRow(-1); });
    connect(_model, &QAbstractItemModel::modelReset, this, [this] {
        if (_list->selectionModel())
            connect(
                _list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { _model->setMenuFocusRow(-1); }, Qt::UniqueConnection);
    });
    _body->addWidget(_list);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Themes::tokens().space.s);
    column->addWidget(_heading, 0, Qt::AlignHCenter);
    column->addWidget(_body, 1);
    connect(&_scope->categories(), &Notifier::changed, this, [this] { refresh(); });
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
    // Shows what the notifier holds already; the load started next reports back through the
    // changed signal connected above.
    refresh();
    async::fireAndForget(loadOnce(_scope), QStringLiteral("categories load"));
}

// Both tests are needed: the empty state is kept after categories appear, just no longer the
// current page.
bool Categories::showsEmptyState() const {
    return _empty && _body->currentWidget() == _empty;
}

void Categories::refresh() {
    // The key is read before the model is updated, since a reset drops the current index. If the
    // current category was on row 2 and a new one is inserted above it, the key finds it again on
    // row 3.
    const QString current =
        _list->currentIndex().isValid() ? _model->keyAt(_list->currentIndex().row()) : QString();
    _model->setCategories(_scope->categories().state());
    if (!current.isEmpty() && !_list->currentIndex().isValid()) {
        const int row = _model->rowOfKey(current);
        if (row >= 0)
            _list->setCurrentIndex(_model->index(row));
    }
    if (_model->rowCount() > 0) {
        _body->setCurrentWidget(_list);
        return;
    }
    // Built on first need and then reused until a language change removes it.
    if (!_empty) {
        _empty = new PencilEmptyState(currentTexts().youDontHaveAnyCategories(), std::nullopt,
                                      PencilAnimation::empty, 180, _body);
        _body->addWidget(_empty);
    }
    _body->setCurrentWidget(_empty);
}

void Categories::openRow(int row) {
    // The row is checked again here because a click arrives through a queued call, and the list
    // may have become shorter by then.
    if (row < 0 || row >= _model->rowCount())
        return;
    if (Navigator* nav = Navigator::of(this))
        nav->open(makeCategoryPage(_model->categoryAt(row)));
}

// The menu opens without blocking, so it is returned while still on screen. It deletes itself on
// closing, and the pointer must not be kept beyond that. A row out of range gives null.
QMenu* Categories::openMenu(int row) {
    if (row < 0 || row >= _model->rowCount())
        return nullptr;
    const S s = currentTexts();
    const QString key = _model->keyAt(row);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("categoryRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(categoryNames::rowMenu());
    const ThemeTokens& t = Themes::tokens();
    menu->setFont(t.text(14));
    // The order of the arg() calls matters: the first one fills %1 and %2 together, and each later
    // one takes the lowest number left, so the radius goes to %3 and the highlight to %4.
    menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;border-radius:%3px;"
                                       "padding:4px;}"
                                       "QMenu::item{padding:8px 24px;border-radius:8px;}"
                                       "QMenu::item:selected{background:%4;}")
                            .arg(cssColour(t.background), cssColour(t.primary))
                            .arg(t.radius.medium)
                            .arg(cssColour(t.primaryAt(0.12))));
    // The entries act on the row's category by its key: the list may change meanwhile.
    auto rowNow = [this, key] {
        return _model->rowOfKey(key);
    };
    menu->addAction(s.update(), this, [this, rowNow] { editRow(rowNow()); });
    menu->addAction(s.delete_(), this, [this, rowNow] { deleteRow(rowNow()); });
    const QRect rowRect = _list->visualRect(_model->index(row));
    const ThemeTokens& tokens = Themes::tokens();
    const QRect button = menuRect(
        rowRect.adjusted(tokens.space.s, tokens.space.xs, -tokens.space.s, -tokens.space.xs),
        tokens);
    menu->popup(_list->viewport()->mapToGlobal(button.bottomLeft()));
    return menu;
}

void Categories::editRow(int row) {
    if (row < 0 || row >= _model->rowCount())
        return;
    CategoriesBottomsheet::show(this, _model->categoryAt(row));
}

void Categories::deleteRow(int row) {
    if (row < 0 || row >= _model->rowCount())
        return;
    // The category is copied out of the model into the coroutine, so a later change of the rows
    // does not touch the one being deleted.
    async::fireAndForget(deleteCategory(_scope, _model->categoryAt(row)),
                         QStringLiteral("category delete"));
}

// Works on a reordered copy of the list and hands the whole new order to the notifier.
void Categories::reorder(int from, int to) {
    const QList<CategoriesModel> moved = reorderedCategories(_model->categories(), from, to);
    async::fireAndForget(_scope->categories().reorderCategories(moved),
                         QStringLiteral("category reorder"));
}

void Categories::scrollToTop() {
    _list->scrollToTop();
}

// Clicks are only observed and still reach the list, while handled keys return true and stop here.
bool Categories::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _list->viewport() && event->type() == QEvent::MouseButtonPress)
        _pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (watched == _list->viewport() && event->type() == QEvent::MouseButtonRelease &&
        !_list->dragging()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const QModelIndex index = _list->indexAt(at);
        // A click, not the end of a scroll or a drag that went elsewhere.
        const bool click =
            _pressAt && (at - *_pressAt).manhattanLength() <= QApplication::startDragDistance();
        _pressAt.reset();
        if (mouse->button() == Qt::LeftButton && index.isValid() && click) {
            const ThemeTokens& t = Themes::tokens();
            const QRect row =
                _list->visualRect(index).adjusted(t.space.s, t.space.xs, -t.space.s, -t.space.xs);
            const int r = index.row();
            _list->setCurrentIndex(index);
            // After the release is handled: a page or menu opened from inside the list's
            // own handler would come before the list has finished with the click.
            QMetaObject::invokeMethod(
                this,
                [this, r, menu = menuRect(row, t).contains(at)] {
                    if (menu)
                        openMenu(r);
                    else
                        openRow(r);
                },
                Qt::QueuedConnection);
        }
    }
    if (watched == _list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = _list->currentIndex().isValid() ? _list->currentIndex().row() : -1;
        // Enter on the number pad carries the keypad modifier; without it masked out, that key
        // would count as a combination and be ignored here.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (row < 0 || mods != Qt::NoModifier) {
            // Shift+F10 is the usual keyboard shortcut for a context menu and the one combination
            // handled here; others go on to the list.
            if (row >= 0 && key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) {
                openMenu(row);
                return true;
            }
            return false;
        }
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                if (_model->menuFocusRow() == row)
                    openMenu(row);
                else
                    openRow(row);
                return true;
            case Qt::Key_Menu:
                openMenu(row);
                return true;
            // Right moves the focus to the row's menu button and Left takes it back. Enter or
            // Space then acts on whichever part has it.
            case Qt::Key_Right:
                _model->setMenuFocusRow(row);
                return true;
            case Qt::Key_Left:
                _model->setMenuFocusRow(-1);
                return true;
            // Up, Down and the rest are left to the list, which moves the current row itself.
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Categories::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    _heading->setColours(t.background, t.primary);
    // The delegate keeps no colours of its own, so repainting the viewport brings the rows up to
    // date.
    _list->viewport()->update();
}

void Categories::retranslate() {
    // The title is a function so that it can be asked again after a language change. An empty one
    // must not be called, as std::function would throw, and gives an empty heading.
    _heading->setText(_title ? _title() : QString());
    _heading->setAccessibleName(_heading->text());
    _list->setAccessibleName(_heading->text());
}

void Categories::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The empty state got its text when it was built, so it is thrown away. The pointer has to
        // be cleared before refresh(), which builds a new one in the new language only when it
        // finds none.
        if (_empty) {
            _body->removeWidget(_empty);
            _empty->deleteLater();
            _empty = nullptr;
        }
        refresh();
    }
    QWidget::changeEvent(event);
}

}  // namespace brevola
