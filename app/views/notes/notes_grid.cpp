/*
 * Turns the mouse and key events of a list view into four callbacks, and fills that view from the
 * notes notifier. NotesGridView deals in row numbers only; Notes supplies the callbacks and looks
 * each row up in its model. A notifier change runs refresh(), which derives the list, replaces the
 * model's records and picks the grid or the empty state. Deletes and moves are sent to the
 * notifier, not to the model, so the cards follow once it reports a change. A press is tracked in
 * three row fields, where -1 means none: where it began, which card is lifted and where it would
 * land.
 */
#include "views/notes/notes_grid.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "view_models/notifiers/notes_notifier.h"
#include "views/notes/note_bottomsheet.h"
#include "views/notes/note_item_delegate.h"
#include "views/notes/note_screen.h"
#include "widgets/pencil_empty_state.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>

#include <algorithm>

namespace brevola {
namespace {

constexpr double kAspect = 0.7;  // width : height
constexpr std::chrono::milliseconds kLongPress{500};

}  // namespace

// ---- view

NotesGridView::NotesGridView(Actions actions, QWidget* parent)
    : QListView(parent), _actions(std::move(actions)), _press(new Timer(this)) {
    setObjectName(QStringLiteral("notesGrid"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Static turns off the list view's own item dragging; lifting and dropping are done by the
    // mouse handlers below.
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setSpacing(0);
    _press->setSingleShot(true);
    _press->setInterval(kLongPress);
    // The timer is started only by a left press on a card, so _pressRow is a valid row here.
    // Setting _dragRow is what starts the drag: the move, release, key and paint handlers all test
    // it. The target begins as the card's own row, so letting go without moving changes nothing.
    connect(_press, &Timer::timeout, this, [this] {
        _dragRow = _pressRow;
        _overRow = _pressRow;
        viewport()->update();
    });
}

void NotesGridView::layoutCards() {
    // The bar's room is left whether it shows or not, so that two cells always fit.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // One pixel is held back so that two cells stay narrower than the row and do not wrap to one
    // column. For a width of 417, no frame and a 16 pixel bar, 400 is left: cells are 200 wide and
    // int(200 / 0.7) = 285 high.
    const int width = this->width() - 2 * frameWidth() - bar - 1;
    // At least 1, so that a view with no width yet never gets an empty or negative grid size.
    const int cell = std::max(1, width / 2);
    const QSize size(cell, int(cell / kAspect));
    setGridSize(size);
    // The delegate must be told the same size as the grid, or the painted cards would not match
    // their cells. With another delegate, or none of this type, only the grid size is set.
    if (auto* cards = qobject_cast<NoteItemDelegate*>(itemDelegate()))
        cards->setCellSize(size);
    doItemsLayout();
}

void NotesGridView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    layoutCards();
}

void NotesGridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Kept for any button, since the release compares its row with this one; -1 marks a press
    // beside the cards.
    _pressRow = index.isValid() ? index.row() : -1;
    if (index.isValid() && event->button() == Qt::LeftButton)
        _press->start();
    QListView::mousePressEvent(event);
}

void NotesGridView::mouseMoveEvent(QMouseEvent* event) {
    if (_dragRow >= 0) {
        // While a card is lifted the base class gets no moves, so it neither selects nor scrolls
        // by them. Over a gap the last valid target stays, and a release there still drops on that
        // marked row.
        const QModelIndex over = indexAt(event->position().toPoint());
        if (over.isValid() && over.row() != _overRow) {
            _overRow = over.row();
            viewport()->update();
        }
        return;
    }
    if (_press->isActive())
        _press->stop();  // moving first is a scroll or a click, not a lift
    QListView::mouseMoveEvent(event);
}

void NotesGridView::mouseReleaseEvent(QMouseEvent* event) {
    // Stopped first, so that a short press cannot turn into a lift after the button is up.
    _press->stop();
    if (_dragRow >= 0) {
        const int from = _dragRow;
        const int to = _overRow;
        // Both rows are copied and cleared before the callback runs, so the view is already out of
        // the drag if move changes the list or asks dragging().
        _dragRow = _overRow = -1;
        viewport()->update();
        if (to >= 0 && to != from && _actions.move)
            _actions.move(from, to);
        // A drop ends here; falling through would treat the same release as a click and could open
        // the card.
        return;
    }
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click counts only when it ends on the row where it began, so sliding from one card to
    // another does nothing.
    if (event->button() != Qt::LeftButton || !index.isValid() || index.row() != _pressRow)
        return;
    const int row = index.row();
    // The card is painted, not built from widgets, so the button under the pointer is found by
    // comparing the position with the cell's rectangle.
    switch (NoteItemDelegate::partAt(visualRect(index), event->position().toPoint())) {
        case NoteItemDelegate::Part::remove:
            if (_actions.remove)
                _actions.remove(row);
            break;
        case NoteItemDelegate::Part::edit:
            if (_actions.edit)
                _actions.edit(row);
            break;
        case NoteItemDelegate::Part::card:
            if (_actions.open)
                _actions.open(row);
            break;
    }
}

void NotesGridView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    const int rows = model() ? model()->rowCount() : 0;
    // Escape drops the lift without calling move, so the order stays as it was.
    if (_dragRow >= 0 && event->key() == Qt::Key_Escape) {
        _dragRow = _overRow = -1;
        viewport()->update();
        return;
    }
    // Ctrl or Alt turns the arrows into moves of the card itself. Left and right step one row, up
    // and down step two, because the grid has two columns. With 5 cards, Down on row 1 moves it to
    // row 3, while Down on row 3 asks for row 5, which is out of range.
    const bool moveKey = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (moveKey && row >= 0) {
        int to = -1;
        switch (event->key()) {
            case Qt::Key_Left:
                to = row - 1;
                break;
            case Qt::Key_Right:
                to = row + 1;
                break;
            case Qt::Key_Up:
                to = row - 2;
                break;
            case Qt::Key_Down:
                to = row + 2;
                break;
            default:
                break;
        }
        if (to >= 0 && to < rows && _actions.move) {
            _actions.move(row, to);
            setCurrentIndex(model()->index(to, 0));
            return;
        }
        // An arrow that has nowhere to move the card is still used up, since the base class would
        // otherwise take it as plain navigation.
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
            event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
            return;
    }
    // Only keys without a modifier act on the card; the rest go on to the base class.
    if (row >= 0 && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                if (_actions.open)
                    _actions.open(row);
                return;
            case Qt::Key_F2:
                if (_actions.edit)
                    _actions.edit(row);
                return;
            case Qt::Key_Delete:
                if (_actions.remove)
                    _actions.remove(row);
                return;
            default:
                break;
        }
    }
    QListView::keyPressEvent(event);
}

qint64 NotesGridView::rowKey(int row) const {
    return recordKeyAt(model(), row);
}

int NotesGridView::rowOfKey(qint64 key) const {
    return recordRowOf(model(), key);
}

// The order is a contract with runRowPart: 0 is edit and 1 is delete. The rectangles come from the
// delegate, so they agree with what partAt tests for the mouse. A row outside the model has no
// parts.
QList<PaintedRows::Part> NotesGridView::rowParts(int row) const {
    if (!model() || row < 0 || row >= model()->rowCount())
        return {};
    const QRect cell = visualRect(model()->index(row, 0));
    return {
        Part{currentTexts().editNote(), QAccessible::Button, NoteItemDelegate::editRect(cell)},
        Part{currentTexts().delete_(), QAccessible::Button, NoteItemDelegate::removeRect(cell)}};
}

void NotesGridView::runRowPart(int row, int part) {
    // The same as F2 and Delete on the card.
    const auto& action = part == 0 ? _actions.edit : _actions.remove;
    // Any part other than 0 selects remove above, so this range check is what keeps a part such as
    // 2 or -1 from deleting the note.
    if (action && part >= 0 && part < 2)
        action(row);
}

QStringList NotesGridView::rowActions(int) const {
    return {QAccessibleActionInterface::pressAction()};
}

void NotesGridView::runRowAction(int row, const QString& action) {
    if (action == QAccessibleActionInterface::pressAction() && _actions.open)
        _actions.open(row);  // as Enter or a press on the card
}

void NotesGridView::paintEvent(QPaintEvent* event) {
    // The base paints the cards first, so the rings lie on top of them. The painter has to work on
    // the viewport, where the list view draws its items.
    QListView::paintEvent(event);
    if (_dragRow < 0 || !model())
        return;
    // The lifted card is ringed; the place it would take is marked.
    const ThemeTokens& t = Themes::tokens();
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.shadow, 3));
    p.drawRoundedRect(NoteItemDelegate::cardRect(visualRect(model()->index(_dragRow, 0))), 20, 20);
    if (_overRow >= 0 && _overRow != _dragRow) {
        p.setPen(QPen(t.primary, 2, Qt::DashLine));
        p.drawRoundedRect(NoteItemDelegate::cardRect(visualRect(model()->index(_overRow, 0))), 20,
                          20);
    }
}

// ---- grid

QList<NoteModel> Notes::derive(const QList<NoteModel>& notes, const QString& search, int tab,
                               const std::optional<QString>& category) {
    // Trimmed and lower-cased once, so " Milk " finds "Buy milk"; a search of spaces alone filters
    // nothing out.
    const QString needle = search.trimmed().toLower();
    QList<NoteModel> out;
    for (const NoteModel& note : notes) {
        if (!needle.isEmpty() && !note.title.toLower().contains(needle))
            continue;
        if (tab == 1 && note.favorite != 1)
            continue;
        if (category && note.category != category)
            continue;
        out.append(note);
    }
    const bool favourites = tab == 1;
    // Orders rise, and notes with the same order put the later date first. Orders 2, 1, 1 dated
    // the 5th, 5th and 6th come out as 1 (6th), 1 (5th), 2 (5th). Being stable, the sort leaves
    // notes equal in both fields in the order they came.
    std::stable_sort(out.begin(), out.end(), [favourites](const NoteModel& a, const NoteModel& b) {
        const qint64 x = favourites ? a.favoriteOrder : a.order;
        const qint64 y = favourites ? b.favoriteOrder : b.order;
        if (x != y)
            return x < y;
        return b.date < a.date;  // the newer first
    });
    return out;
}

Notes::Notes(AppScope* scope, Options options, QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _options(std::move(options)),
      _model(new RecordListModel<NoteModel>(
          [](const NoteModel& note, int role) -> QVariant {
              if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                  return note.title;
              if (role == Qt::AccessibleDescriptionRole)
                  return QStringLiteral("Enter opens the note, F2 edits it, Delete deletes it");
              return {};
          },
          this)),
      _view(nullptr),
      _delegate(nullptr),
      _stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("notes"));
    NotesGridView::Actions actions;
    actions.open = [this](int row) {
        openNote(_model->recordAt(row));
    };
    actions.edit = [this](int row) {
        NoteBottomsheet::Options sheet;
        sheet.scope = _scope;
        sheet.note = _model->recordAt(row);
        async::fireAndForget(NoteBottomsheet::showAndWait(this, std::move(sheet)),
                             QStringLiteral("note sheet"));
    };
    // The row is resolved to its note when the action runs, not when it is set up, so it fits the
    // records shown at that moment.
    actions.remove = [this](int row) {
        if (_scope)
            _scope->notes().deleteNote(_model->recordAt(row));
    };
    actions.move = [this](int from, int to) {
        reorder(from, to);
    };
    _view = new NotesGridView(std::move(actions), this);
    _view->setModel(_model);
    _delegate = new NoteItemDelegate(_model, _view);
    _view->setItemDelegate(_delegate);
    // Comes after setItemDelegate, because layoutCards reaches the delegate through the view to
    // give it the cell size.
    _view->layoutCards();
    _view->setAccessibleName(_options.heading ? _options.heading() : QString());
    _stack->addWidget(_view);
    // The favourites text is for the favourites tab alone; with a category set the general text is
    // used on either tab. retranslate() repeats this condition and has to stay in step.
    const bool favouriteEmpty = _options.tab != 0 && !_options.category;
    _empty = new PencilEmptyState(
        favouriteEmpty ? currentTexts().youDontHaveAnyFavoriteNotes()
                       : currentTexts().youDontHaveAnyNotes(),
        std::nullopt, _options.tab == 1 ? PencilAnimation::favorite : PencilAnimation::writing, 180,
        this);
    _stack->addWidget(_empty);
    if (_scope)
        connect(&_scope->notes(), &Notifier::changed, this, [this] { refresh(); });
    // Shows what the notifier already holds before the load is started. The connection above is
    // made first, so changes reported by the load reach refresh().
    refresh();
    if (_scope && !_loaded) {
        _loaded = true;
        async::fireAndForget(_scope->notes().loadNotes(), QStringLiteral("notes load"));
    }
}

void Notes::retranslate() {
    const bool favouriteEmpty = _options.tab != 0 && !_options.category;
    _empty->titleLabel()->setText(favouriteEmpty ? currentTexts().youDontHaveAnyFavoriteNotes()
                                                 : currentTexts().youDontHaveAnyNotes());
    _view->setAccessibleName(_options.heading ? _options.heading() : QString());
    _view->viewport()->update();
}

void Notes::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool Notes::showsEmptyState() const {
    return _stack->currentWidget() == _empty;
}

void Notes::refresh() {
    if (!_scope)
        return;
    const QString search = _options.search ? _options.search() : QString();
    const std::optional<QString> category =
        _options.category ? std::optional<QString>(_options.category->categoryID) : std::nullopt;
    // Records go in before the row count is read, so the choice between grid and empty state rests
    // on the new list. The cast gives both branches one pointer type.
    _model->setRecords(derive(_scope->notes().state(), search, _options.tab, category));
    _stack->setCurrentWidget(_model->rowCount() == 0 ? static_cast<QWidget*>(_empty) : _view);
}

void Notes::reorder(int from, int to) {
    if (!_scope || from == to || from < 0 || to < 0 || from >= _model->rowCount() ||
        to >= _model->rowCount())
        return;
    // Works on a copy: the row is taken out, then put in at its new place. With A B C D, a move
    // from 0 to 2 gives B C A D. The list holds just the notes that passed the filters, and the
    // key tells the notifier which order field to write.
    QList<NoteModel> shown = _model->records();
    shown.move(from, to);
    const QString key =
        _options.tab != 0 ? QStringLiteral("favoriteOrder") : QStringLiteral("notesOrder");
    async::fireAndForget(_scope->notes().reorderNotes(shown, key), QStringLiteral("notes order"));
}

void Notes::openNote(const NoteModel& note) {
    // Without a navigator above this widget the press does nothing.
    if (Navigator* nav = Navigator::of(this))
        nav->open(new NoteScreen(_scope, note),
                  RouteSettings{.name = QStringLiteral("noteScreen"), .popDisabled = true});
}

}  // namespace brevola
