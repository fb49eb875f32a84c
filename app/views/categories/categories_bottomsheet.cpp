/*
 * Builds the category editor, puts it on a navigator as a route and writes its result after it has
 * closed. show starts showAndWait, which makes the sheet and waits for the route to end. The parts
 * share _iconKey: chooseIcon sets it, the icon button, the menu's cells and the accessible names
 * read it, and save stores it. save takes the name from the field, closes the route and passes
 * copies to store, a free coroutine that must not touch the sheet, since the write may outlast it.
 * A failed write ends in a snackbar and a crash report.
 */
#include "views/categories/categories_bottomsheet.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "models/activity_icons.h"
#include "services/crash_reporter.h"
#include "services/review_service.h"
#include "shell/navigator.h"
#include "view_models/notifiers/categories_notifier.h"
#include "views/categories/category_names.h"
#include "views/common/view_icons.h"
#include "views/task_screen/close_own_route.h"
#include "widgets/app_snackbar.h"
#include "widgets/c_button.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace brevola {
namespace {

constexpr int kIconButton = 48;
// Room for six cells and no seventh: 6 * 36 = 216 fits into 230, 7 * 36 = 252 does not.
constexpr int kMenuWidth = 230;
constexpr int kMenuCell = 36;

// The frame of the name field (the sheets' field look).
class FieldFrame : public QWidget {
public:
    using QWidget::QWidget;
    // The line edit is a child of this frame, set by the sheet's constructor. While it is null the
    // frame paints as unfocused.
    QLineEdit* field = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The focus is read at paint time, and a focus change of the child does not repaint this
        // widget. The sheet's constructor therefore connects focusChanged to update().
        paintSheetFieldFrame(p, rect(), Themes::tokens().fontColor, field && field->hasFocus());
    }
};

// Paints a cell from the key list, not from the model's text. Row r of the view must be entry r of
// the keys, so both have to keep one order.
class IconCellDelegate : public QStyledItemDelegate {
public:
    // chosen points at the sheet's _iconKey instead of copying it: a new choice needs a repaint of
    // the view and no call here. It must not be null and must stay valid as long as the view
    // paints.
    IconCellDelegate(QStringList keys, const QString* chosen, QObject* parent)
        : QStyledItemDelegate(parent), _keys(std::move(keys)), _chosen(chosen) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ThemeTokens& t = Themes::tokens();
        // A row outside the list gives an empty key here, not an assertion as at() would.
        const QString key = _keys.value(index.row());
        // 2 off each side of the 36 box leaves a 32 square, so neighbouring cells stand 4 apart.
        const QRect cell = option.rect.adjusted(2, 2, -2, -2);
        const bool chosen = key == *_chosen;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(option.state & QStyle::State_HasFocus ? QPen(t.fontColor, 1.5) : QPen(Qt::NoPen));
        // The chosen cell is inverted: filled with the font colour and its glyph in the primary
        // one. The others get the font colour at 8 percent.
        p->setBrush(chosen ? t.fontColor : t.fontColorAt(0.08));
        p->drawRoundedRect(cell, t.radius.small, t.radius.small);
        // The outline's pen is replaced because text is drawn with the pen too: under NoPen, the
        // pen of a cell without focus, the glyph would not appear.
        p->setPen(chosen ? t.primary : t.fontColor);
        p->setFont(t.iconFont(t.icon.medium));
        p->drawText(cell, Qt::AlignCenter, glyph(activityIcon(key).value_or(QString())));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {kMenuCell, kMenuCell};
    }

private:
    QStringList _keys;
    const QString* _chosen;
};

// Hands the current row to onChoose on Return, Enter or Space. Mouse clicks take the view's
// clicked signal instead, and both ways end in chooseIcon.
class IconMenuView : public QListView {
public:
    using QListView::QListView;
    // Must be set before a key reaches the view: calling an empty std::function throws.
    std::function<void(int)> onChoose;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Without a current row, or with a modifier held, the press goes on to QListView like the
        // arrow keys, which move the current cell there.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
             event->key() == Qt::Key_Space) &&
            event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
            onChoose(currentIndex().row());
            return;
        }
        QListView::keyPressEvent(event);
    }
};

// An icon's name for a screen reader: its key with blanks ("home_garden" -> "home garden").
QString spokenKey(QString key) {
    // key is taken by value, so replace() changes the copy and not the caller's string.
    return key.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Runs after the sheet has closed: it needs no screen.
QCoro::Task<void> store(QPointer<AppScope> scope, std::optional<CategoriesModel> edited,
                        CategoriesModel created) {
    // The QPointer is null once the scope has been destroyed, and then nothing is written or
    // reported.
    if (!scope)
        co_return;
    // Carries an exception out of the catch block, so the report below runs outside the handler.
    // Null means that the write went through.
    std::exception_ptr failure;
    try {
        // edited decides which write runs. With it set, created is a default value that is not
        // looked at.
        if (edited) {
            auto updating = scope->categories().updateCategory(*edited);
            co_await std::move(updating);
            // Reached after the update has finished without throwing, so a failed edit is not
            // counted. It is not awaited: store does not wait for it.
            async::fireAndForget(ReviewService::instance().onSaved(), QStringLiteral("review"));
        } else {
            auto adding = scope->categories().addCategory(created);
            co_await std::move(adding);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The sheet has closed already: say that nothing was stored.
        const QString name = edited ? edited->name : created.name;
        AppSnackbar::show(currentTexts().somethingWentWrong(),
                          SnackOptions{.message = name, .type = SnackType::error});
        async::fireAndForget(CrashReporter::recordError(failure, std::nullopt,
                                                        QStringLiteral("category save failed")),
                             QStringLiteral("crash reporter"));
    }
}

}  // namespace

// Returns without waiting for the sheet to close. The task holds context as a QPointer, not as a
// bare pointer.
void CategoriesBottomsheet::show(QWidget* context, std::optional<CategoriesModel> category) {
    async::fireAndForget(showAndWait(QPointer<QWidget>(context), std::move(category)),
                         QStringLiteral("category sheet"));
}

QCoro::Task<std::optional<QVariant>> CategoriesBottomsheet::showAndWait(
    QPointer<QWidget> context, std::optional<CategoriesModel> category) {
    // Checked before the sheet is made, so without a navigator no widget is left without an owner.
    // An empty result can therefore also mean that no sheet was shown.
    Navigator* navigator = Navigator::of(context.data());
    if (!navigator)
        co_return std::nullopt;
    auto* sheet = new CategoriesBottomsheet(AppScope::current(), std::move(category));
    auto showing =
        navigator->showSheet(sheet, RouteSettings{.name = QStringLiteral("categoriesBottomsheet")});
    std::optional<QVariant> result = co_await std::move(showing);
    co_return result;
}

// Makes all widgets before it binds the theme and sets the texts, as applyTheme and retranslate
// use them without null checks. The icon starts as the first of activityIcons(), or the default
// key if that list is empty; an edited category's own key then replaces it.
CategoriesBottomsheet::CategoriesBottomsheet(AppScope* scope,
                                             std::optional<CategoriesModel> category,
                                             QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _category(std::move(category)),
      _iconKey(activityIcons().isEmpty() ? defaultActivityIconKey()
                                         : activityIcons().first().first) {
    setObjectName(QStringLiteral("categoriesBottomsheet"));
    if (_category)
        _iconKey = _category->iconKey;
    const ThemeTokens& t = Themes::tokens();

    _heading = new QLabel;
    _heading->setObjectName(QStringLiteral("categorySheetHeading"));

    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(t.space.m);
    _iconButton = new QToolButton(row);
    _iconButton->setObjectName(QStringLiteral("categoryIconButton"));
    _iconButton->setFocusPolicy(Qt::StrongFocus);
    _iconButton->setCheckable(false);
    connect(_iconButton, &QToolButton::clicked, this, [this] { toggleIconMenu(); });
    rowLayout->addWidget(_iconButton, 0, Qt::AlignVCenter);
    auto* frame = new FieldFrame(row);
    _nameFrame = frame;
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(t.space.m, t.space.xs, t.space.m, t.space.xs);
    _name = new QLineEdit(frame);
    _name->setObjectName(QStringLiteral("categoryNameField"));
    _name->setFrame(false);
    if (_category)
        _name->setText(_category->name);
    frame->field = _name;
    frameLayout->addWidget(_name);
    connect(_name, &QLineEdit::returnPressed, this, [this] { save(); });
    // The frame shows the field's focus.
    connect(qApp, &QApplication::focusChanged, frame, [frame] { frame->update(); });
    rowLayout->addWidget(frame, 1);

    auto* icons = new QStringListModel(this);
    QStringList keys;
    for (const auto& [key, name] : activityIcons()) keys.append(key);
    icons->setStringList(keys);
    auto* menu = new IconMenuView;
    _menu = menu;
    _menu->setObjectName(QStringLiteral("categoryIconMenu"));
    // The model's display text is the key: the delegate paints, a reader says the key.
    auto* spoken = new QStringListModel(this);
    // Row r of names is keys[r] with blanks, so a row number is enough to find the key again. The
    // two handlers below keep their own copies of keys for that.
    QStringList names;
    for (const QString& key : keys) names.append(spokenKey(key));
    spoken->setStringList(names);
    _menu->setModel(spoken);
    _menu->setItemDelegate(new IconCellDelegate(keys, &_iconKey, _menu));
    _menu->setViewMode(QListView::IconMode);
    _menu->setFlow(QListView::LeftToRight);
    _menu->setWrapping(true);
    _menu->setMovement(QListView::Static);
    _menu->setResizeMode(QListView::Adjust);
    _menu->setGridSize(QSize(kMenuCell, kMenuCell));
    _menu->setSpacing(0);
    _menu->setUniformItemSizes(true);
    _menu->setFrameShape(QFrame::NoFrame);
    // Six columns in the 230: the rows scroll by wheel and keys, without a bar.
    _menu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _menu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _menu->setFixedWidth(kMenuWidth);
    // Five whole rows and 4 to spare: 5 * 36 + 4 = 184. With six columns that is 30 icons at a
    // time.
    _menu->setFixedHeight(kMenuCell * 5 + 4);
    _menu->setFocusPolicy(Qt::StrongFocus);
    // Hidden explicitly, the state that iconMenuOpen asks for.
    _menu->hide();
    menu->onChoose = [this, keys](int r) {
        chooseIcon(keys.value(r));
    };
    connect(_menu, &QListView::clicked, this,
            [this, keys](const QModelIndex& i) { chooseIcon(keys.value(i.row())); });

    _save = new CButton(
        nullptr, QString(), [this] { save(); }, ButtonStatus::secondary, true);
    _save->setObjectName(QStringLiteral("categorySaveButton"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A hidden widget takes no room in a layout, so the sheet starts without the menu's height and
    // has to be sized again when the menu opens; see relayout.
    _container = new TasksBottomSheetContainer(t.primary, {_heading, row, _menu, _save}, {}, this);
    _container->column()->setAlignment(_menu, Qt::AlignLeft);
    column->addWidget(_container);
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
}

// The name field takes the keyboard at the first showing; a later one leaves the focus alone. The
// queued call runs from the event loop, and its QPointer covers a field that is gone by then.
void CategoriesBottomsheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_focusedOnce) {
        _focusedOnce = true;
        // After the route has placed its own focus.
        QPointer<QLineEdit> name = _name;
        QMetaObject::invokeMethod(
            this,
            [name] {
                if (name)
                    name->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

bool CategoriesBottomsheet::iconMenuOpen() const {
    // isHidden() tells whether the menu itself was hidden. isVisible() would also be false for an
    // opened menu while the sheet is not on screen.
    return !_menu->isHidden();
}

void CategoriesBottomsheet::toggleIconMenu() {
    const bool open = !iconMenuOpen();
    _menu->setVisible(open);
    if (open) {
        // The position of the chosen key is its row. An unknown key gives the size of the list:
        // with 40 icons that is 40, which fails the check against rowCount(), and the current cell
        // stays as it was.
        const int row = static_cast<int>(std::distance(
            activityIcons().begin(),
            std::find_if(activityIcons().begin(), activityIcons().end(),
                         [this](const auto& pair) { return pair.first == _iconKey; })));
        if (row < _menu->model()->rowCount()) {
            _menu->setCurrentIndex(_menu->model()->index(row, 0));
            _menu->scrollTo(_menu->currentIndex());
        }
        // Gives the menu the keyboard, so that the arrows and Enter work on it at once.
        _menu->setFocus(Qt::OtherFocusReason);
    }
    retranslate();
    relayout();
}

// Has to follow each change of the menu's visibility, or the route keeps the old height.
void CategoriesBottomsheet::relayout() {
    // The route sizes the sheet from its layout: tell it that the height changed.
    _container->column()->invalidate();
    _container->updateGeometry();
    // Posted, so it is handled after the caller has returned to the event loop. The queue owns and
    // deletes the event.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void CategoriesBottomsheet::chooseIcon(const QString& key) {
    // keys.value() gives an empty key for a row outside the list; the old choice then stays and
    // the menu remains open.
    if (key.isEmpty())
        return;
    // Set before applyTheme and retranslate, which read it for the button's glyph and name.
    _iconKey = key;
    _menu->hide();
    applyTheme();
    retranslate();
    relayout();
    // The menu had the keyboard and is hidden now, so the focus returns to the button that opened
    // it.
    _iconButton->setFocus(Qt::OtherFocusReason);
}

void CategoriesBottomsheet::save() {
    // Enter in the field and a click on the button both end here. The flag lets the first through,
    // so one sheet cannot store two categories, and it is not reset.
    if (_saved)
        return;
    _saved = true;
    // Read while the field surely exists, before the route is closed.
    const QString name = _name->text();
    // The sheet closes first, in every case.
    closeOwnRoute(this);
    if (_category) {
        // _category and _iconKey are still read after closeOwnRoute, which therefore must not
        // delete the sheet before it returns. store gets copies.
        CategoriesModel edited = _category->copyWith({.name = name, .iconKey = _iconKey});
        async::fireAndForget(store(_scope, edited, {}), QStringLiteral("category save"));
        return;
    }
    // Tested after closing, so an empty new name still shuts the sheet. The text is not trimmed: a
    // single blank counts as a name.
    if (name.isEmpty())
        return;  // nothing is created and nothing is shown
    CategoriesModel created;
    created.date = DateTime::now();
    created.iconKey = _iconKey;
    created.name = name;
    created.order = 0;
    async::fireAndForget(store(_scope, std::nullopt, created), QStringLiteral("category save"));
}

// Serves a change of choice as well as a change of theme: chooseIcon calls it to renew the
// button's glyph.
void CategoriesBottomsheet::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    _container->setSheetColour(t.primary);
    _heading->setFont(t.text(18, 700));
    QPalette p = _heading->palette();
    p.setColor(QPalette::WindowText, t.fontColor);
    _heading->setPalette(p);
    _iconButton->setFixedSize(kIconButton, kIconButton);
    _iconButton->setFont(t.iconFont(t.icon.standard));
    _iconButton->setText(glyph(activityIcon(_iconKey).value_or(QString())));
    _iconButton->setStyleSheet(
        QStringLiteral("QToolButton{background:%1;color:%2;border:none;border-radius:%3px;}"
                       "QToolButton:focus{border:2px solid %2;}")
            .arg(cssColour(t.fontColorAt(0.1)), cssColour(t.fontColor))
            .arg(t.radius.medium));
    _name->setFont(t.text(15));
    styleSheetTextWidget(_name, t.fontColor, 0.5);
    // At least as high as the icon button beside it; it grows once the scaled 44 exceeds 48.
    _nameFrame->setMinimumHeight(std::max(kIconButton, t.scaled(44)));
    _menu->setStyleSheet(QStringLiteral("QListView{background:%1;border-radius:%2px;}")
                             .arg(cssColour(t.fontColorAt(0.05)))
                             .arg(t.radius.medium));
    _menu->viewport()->setAutoFillBackground(false);
    // Repaints the cells, whose delegate then reads the new _iconKey and marks another one.
    _menu->viewport()->update();
}

void CategoriesBottomsheet::retranslate() {
    const S s = currentTexts();
    _heading->setText(_category ? s.update() : s.newCategory());
    _heading->setAccessibleName(_heading->text());
    _name->setPlaceholderText(s.newCategory());
    _name->setAccessibleName(s.newCategory());
    // The button shows a bare glyph, so its name and tooltip carry the chosen icon. chooseIcon
    // calls retranslate to keep them true.
    const QString icon = categoryNames::chooseIcon() + QStringLiteral(": ") + spokenKey(_iconKey);
    _iconButton->setAccessibleName(icon);
    _iconButton->setToolTip(icon);
    _menu->setAccessibleName(categoryNames::icons());
    _save->labelWidget()->setText(_category ? s.update() : s.create());
    _save->setAccessibleName(_save->labelWidget()->text());
    // The new text may need another width, so the layout is told to ask for the size hint again.
    _save->updateGeometry();
}

}  // namespace brevola
