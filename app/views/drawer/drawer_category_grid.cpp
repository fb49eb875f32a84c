/*
 * Shows the categories notifier's state as a grid of cells, or a text in its place when there are
 * none. A change of the notifier or of the language runs refresh(), which refills the list model
 * and picks the page of the stack. The delegate takes each record from that model by row, and its
 * cell width from the view's resize handler. Mouse clicks and key presses arrive by separate ways
 * and meet in open(), which looks up the navigator from this widget.
 */
#include "views/drawer/drawer_category_grid.h"

#include "app_scope.h"
#include "generated/current_texts.h"
#include "models/activity_icons.h"
#include "shell/navigator.h"
#include "view_models/notifiers/categories_notifier.h"
#include "views/common/later_pages.h"
#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>

namespace brevola {
namespace {

// Paints from the typed record, not from the index's roles, because the model gives out just the
// name through them. The index's row is used directly on _model, so a sorting or filtering proxy
// between view and model would paint the wrong records.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(const RecordListModel<CategoriesModel>* model, QObject* parent)
        : QStyledItemDelegate(parent), _model(model) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ThemeTokens& t = Themes::tokens();
        const CategoriesModel& c = _model->recordAt(index.row());
        // The hint's height is 42 + 6 = 48; taking 3 off above and below leaves the 42 high cell,
        // and 4 off each side puts neighbours 8 apart.
        const QRect cell = option.rect.adjusted(4, 3, -4, -3);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(option.state & QStyle::State_HasFocus ? QPen(t.primary, 1.5) : QPen(Qt::NoPen));
        p->setBrush(t.primaryAt(0.1));
        p->drawRoundedRect(cell, t.radius.medium, t.radius.medium);
        p->setPen(t.primary);
        const QRect icon(cell.left() + t.space.s, cell.top(), 16, cell.height());
        // A key without an icon draws nothing, but the name keeps its place, as its rectangle is
        // measured from the icon's.
        if (const std::optional<QString> name = activityIcon(c.iconKey)) {
            p->setFont(t.iconFont(16));
            p->drawText(icon, Qt::AlignCenter, glyph(*name));
        }
        p->setFont(t.text(12, 500));
        // QRect::right() is the last pixel inside, hence the + 1. With space.s 8 and a cell from 4
        // to 150, the icon covers 12 to 27 and the text 36 to 142, which leaves 8 free on the
        // right.
        const QRect text(icon.right() + 1 + t.space.s, cell.top(),
                         cell.right() - icon.right() - 2 * t.space.s, cell.height());
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(p->font()).elidedText(c.name, Qt::ElideRight, text.width()));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The floor of 40 keeps the hint valid while the view is very narrow: a viewport 0 wide
        // would give a cell of -4.
        return {std::max(40, cellWidth), DrawerCategoryGrid::kRowHeight + 6};
    }
    // Written by GridView::resizeEvent; 100 holds until the first resize.
    int cellWidth = 100;

private:
    const RecordListModel<CategoriesModel>* _model;
};

// onOpen has to be set before a key can arrive, since calling an empty std::function throws. The
// grid's constructor sets it.
class GridView : public QListView {
public:
    using QListView::QListView;
    std::function<void(int)> onOpen;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Without a current cell these keys go on to the base class like any other.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
             event->key() == Qt::Key_Space) &&
            currentIndex().isValid()) {
            onOpen(currentIndex().row());
            return;
        }
        QListView::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QListView::resizeEvent(event);
        // Two columns 8 apart.
        const int cell = (viewport()->width() - 8) / 2;
        // The delegate's width and the grid size have to change together, or hints and grid steps
        // differ. A viewport 308 wide gives cells of 150, so two columns take 300 and fit without
        // wrapping. The cast yields null while the view still has its default delegate.
        if (auto* cells = dynamic_cast<CellDelegate*>(itemDelegate()))
            cells->cellWidth = cell;
        setGridSize(QSize(cell, DrawerCategoryGrid::kRowHeight + 6));
        setViewportMargins(0, 0, 0, 20);  // 20 below the last row
    }
};

// The fade over the bottom edge, above the grid: a longer grid visibly runs on below.
class Fade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, faded(Themes::tokens().background, 0));
        fade.setColorAt(1, Themes::tokens().background);
        p.fillRect(rect(), fade);
    }
};

}  // namespace

DrawerCategoryGrid::DrawerCategoryGrid(AppScope* scope, QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _model(new RecordListModel<CategoriesModel>(
          [](const CategoriesModel& c, int role) -> QVariant {
              // The name serves screen readers and the view's type-ahead search; the delegate
              // doesn't ask for it here.
              if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                  return c.name;
              return {};
          },
          this)),
      _stack(new QStackedWidget(this)),
      _view(new GridView(this)),
      _empty(new QLabel(this)) {
    setObjectName(QStringLiteral("drawerCategoryGrid"));
    setFixedHeight(kBoxHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_stack);
    _stack->addWidget(_view);
    _stack->addWidget(_empty);
    _view->setModel(_model);
    _view->setItemDelegate(new CellDelegate(_model, _view));
    _view->setViewMode(QListView::IconMode);
    _view->setFlow(QListView::LeftToRight);
    _view->setWrapping(true);
    _view->setResizeMode(QListView::Adjust);
    _view->setMovement(QListView::Static);
    _view->setFrameShape(QFrame::NoFrame);
    _view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _view->viewport()->setAutoFillBackground(false);
    _view->setAutoFillBackground(false);
    _view->setFocusPolicy(Qt::StrongFocus);
    // The cast relies on _view being created as a GridView in the initializer list.
    static_cast<GridView*>(_view)->onOpen = [this](int row) {
        open(row);
    };
    connect(_view, &QListView::clicked, this, [this](const QModelIndex& i) { open(i.row()); });
    _empty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _empty->setWordWrap(true);
    _fade = new Fade(this);
    // Lets clicks and the wheel through to the cells that lie under the fade.
    _fade->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&_scope->categories(), &Notifier::changed, this, [this] { refresh(); });
    // The label has to be handed its font and colour, while the delegate reads the tokens at each
    // paint and needs just a repaint.
    bindTheme(this, [this](const ThemeTokens& t) {
        _empty->setFont(t.text(13));
        QPalette p = _empty->palette();
        p.setColor(QPalette::WindowText, t.primaryAt(0.5));
        _empty->setPalette(p);
        _view->viewport()->update();
    });
    // The first fill; it comes after _fade is made because refresh() uses that pointer.
    refresh();
}

void DrawerCategoryGrid::refresh() {
    _model->setRecords(_scope->categories().state());
    _empty->setText(currentTexts().youDontHaveAnyCategories());
    // The cast gives both branches a common type. The row count is that of the records set above,
    // so this order matters.
    _stack->setCurrentWidget(_model->rowCount() > 0 ? static_cast<QWidget*>(_view) : _empty);
    _fade->setVisible(_model->rowCount() > 0);
    _view->setAccessibleName(currentTexts().categories());
}

void DrawerCategoryGrid::open(int row) {
    // Callers may pass any number: a row outside the model does nothing, and neither does a grid
    // that has no navigator.
    if (row < 0 || row >= _model->rowCount())
        return;
    if (Navigator* nav = Navigator::of(this))
        nav->open(makeCategoryPage(_model->recordAt(row)));
}

void DrawerCategoryGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

void DrawerCategoryGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At the box height of 150 the fade covers y 128 to 149. Raising it keeps it above the stack,
    // its sibling.
    _fade->setGeometry(0, height() - 22, width(), 22);
    _fade->raise();
}

}  // namespace brevola
