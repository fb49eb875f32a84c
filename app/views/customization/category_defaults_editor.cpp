/*
 * Edits one category's default reminder, priority, notifications and repeat rule on working copies
 * that reach the store only through Save. The constructor reads the stored entry into optional
 * members, builds a card for each control and ends with retranslate and applyTheme, so the
 * controls and _labels must exist by then. A pick in a control replaces its working value, and
 * fillChoices rebuilds the controls from those values. saveCategoryDefaults packs them with
 * working(), waits for the store and then pops the page.
 */
#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "views/customization/category_defaults_page.h"
#include "views/customization/category_defaults_rules.h"
#include "views/customization/customization_app_bar.h"
#include "widgets/app_switch.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace brevola {
namespace {

// A card of the editor: the label in the primary colour above its control.
class EditorCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The half-pixel inset centres the 1 px outline on pixel centres: a card 100 wide is stroked
    // from 0.5 to 99.5, so the line stays sharp and inside the widget.
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.primaryAt(0.12), 1));
        p.setBrush(t.primaryAt(0.03));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius.card,
                          t.radius.card);
    }
};

// The choices' values: none is an invalid QVariant.
QVariant valueOf(const std::optional<int>& v) {
    // A stored 0 gives a valid QVariant holding 0, so a reminder at the time itself stays distinct
    // from none.
    return v ? QVariant(*v) : QVariant();
}
QVariant valueOf(const std::optional<QString>& v) {
    return v ? QVariant(*v) : QVariant();
}

// Selects the item holding the value, adding one (with the given label) when none does, so
// that a stored value that is none of the choices is shown and kept as it is.
void selectValue(QComboBox* box, const QVariant& value, const QString& labelIfMissing) {
    // Two invalid QVariants compare equal, so an unset value finds the "none" item here and never
    // reaches the fallback below.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i) == value) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // Added items do not pile up, because fillChoices clears the box before each call.
    box->addItem(labelIfMissing, value);
    box->setCurrentIndex(box->count() - 1);
}

}  // namespace

CategoryDefaultsEditor::CategoryDefaultsEditor(AppScope* scope, CategoriesModel category,
                                               QWidget* parent)
    : Page(parent),
      _scope(scope),
      _category(std::move(category)),
      _bar(new CustomizationAppBar(this)),
      _reminder(new QComboBox),
      _priority(new QComboBox),
      _notifications(new AppSwitch(false,
                                   [this](bool on) {
                                       // Off is kept as no value, never as false.
                                       _notificationsOn =
                                           on ? std::optional<bool>(true) : std::nullopt;
                                       _notifications->setValue(on);
                                   })),
      _repeat(new QComboBox) {
    setObjectName(QStringLiteral("categoryDefaultsEditor"));
    setAutoFillBackground(true);
    // The working values are read once, when the editor opens.
    if (_scope) {
        // Without a stored entry the working values stay as constructed. This must run before
        // retranslate, whose fillChoices selects the items from them.
        if (const std::optional<CategoryDefaultsModel> entry =
                _scope->categoryDefaults().getFor(_category.categoryID)) {
            _reminderMinutes = entry->defaultReminderMinutes;
            _priorityValue = entry->defaultPriority;
            _notificationsOn = entry->notificationsOn;
            // The pattern is normalised first because selectValue later compares it as text with
            // the rule strings offered in fillChoices.
            _repeatText = normalizeRepeat(entry->defaultRepeatPattern);
        }
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_bar);
    // The button's callback holds a QPointer, and the same guarded pointer goes into the
    // coroutine, which can still be waiting when the editor is destroyed.
    QPointer<CategoryDefaultsEditor> self(this);
    _save = _bar->addTextAction([self] {
        if (self)
            async::fireAndForget(saveCategoryDefaults(self));
    });
    _save->setObjectName(QStringLiteral("saveDefaults"));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll, 1);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("editorBody"));
    auto* cards = new QVBoxLayout(body);
    scroll->setWidget(body);
    // Builds one card: label above, control below. The order of the calls to row fixes the order
    // of _labels, which retranslate fills by index, so a new row needs its text at the same place
    // there. The outer lambda captures locals by reference and may run only inside the
    // constructor; the theme callback keeps its own copy of the layout pointer.
    const auto row = [&](QWidget* control, const char* name) {
        auto* card = new EditorCard(body);
        auto* v = new QVBoxLayout(card);
        auto* label = new QLabel(card);
        label->setTextFormat(Qt::PlainText);
        v->addWidget(label);
        v->addWidget(control);
        control->setParent(card);
        control->setObjectName(QLatin1String(name));
        control->setFocusPolicy(Qt::StrongFocus);
        _labels << label;
        cards->addWidget(card);
        bindTheme(card, [v](const ThemeTokens& t) {
            v->setContentsMargins(t.space.l, t.space.m, t.space.l, t.space.m);
            v->setSpacing(t.space.s);
        });
    };
    row(_reminder, "defaultReminder");
    row(_priority, "defaultPriority");
    auto* switchHolder = new QWidget;
    auto* switchRow = new QHBoxLayout(switchHolder);
    switchRow->setContentsMargins(0, 0, 0, 0);
    _notifications->setParent(switchHolder);
    switchRow->addWidget(_notifications);
    // The stretch takes the spare width, so the switch keeps its own size at the start of the row.
    switchRow->addStretch();
    row(switchHolder, "defaultNotificationsRow");
    // row gave the holder strong focus as if it were the control. It is only a container, so that
    // is undone to avoid an extra tab stop before the switch.
    switchHolder->setFocusPolicy(Qt::NoFocus);
    _notifications->setObjectName(QStringLiteral("defaultNotifications"));
    row(_repeat, "defaultRepeat");
    cards->addStretch();
    bindTheme(body, [cards](const ThemeTokens& t) {
        cards->setContentsMargins(t.space.l, t.space.m, t.space.l, t.space.xl);
        cards->setSpacing(t.space.m);
    });

    // Each change only replaces the working value; nothing is stored before Save.
    connect(_reminder, &QComboBox::activated, this, [this](int i) {
        // QComboBox emits activated only for a user's choice, so the clear and setCurrentIndex
        // calls of a refill do not overwrite the working value. An invalid QVariant means none;
        // testing isValid keeps it apart from 0, which toInt would return for both.
        const QVariant v = _reminder->itemData(i);
        _reminderMinutes = v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    });
    connect(_priority, &QComboBox::activated, this, [this](int i) {
        const QVariant v = _priority->itemData(i);
        _priorityValue = v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    });
    connect(_repeat, &QComboBox::activated, this, [this](int i) {
        const QVariant v = _repeat->itemData(i);
        _repeatText = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    });
    retranslate();
    applyTheme(Themes::tokens());
}

// Gathers the working values under the category's id. Unset optionals are passed on as unset, so
// "none" is stored as no value and not as a zero or an empty text.
CategoryDefaultsModel CategoryDefaultsEditor::working() const {
    return {.categoryId = _category.categoryID,
            .defaultReminderMinutes = _reminderMinutes,
            .defaultPriority = _priorityValue,
            .notificationsOn = _notificationsOn,
            .defaultRepeatPattern = _repeatText};
}

// Rebuilds the items in the current language and selects by value, not by index, so unsaved picks
// survive a change of language.
void CategoryDefaultsEditor::fillChoices() {
    const S s = currentTexts();
    _reminder->clear();
    _reminder->addItem(s.reminderNone(), QVariant());
    _reminder->addItem(s.reminderAtTime(), 0);
    _reminder->addItem(s.reminder15min(), 15);
    _reminder->addItem(s.reminder1hour(), 60);
    _reminder->addItem(s.reminder1day(), 1440);
    // A stored reminder outside the list is labelled with its bare number: 30 matches none of 0,
    // 15, 60 and 1440, so an item "30" holding 30 is added and selected.
    selectValue(_reminder, valueOf(_reminderMinutes),
                _reminderMinutes ? QString::number(*_reminderMinutes) : QString());
    _priority->clear();
    _priority->addItem(s.reminderNone(), QVariant());
    _priority->addItem(s.sectionFavorite(), 1);
    // A stored priority other than 1 gets an item of its own with the same label, which keeps its
    // number through a save.
    selectValue(_priority, valueOf(_priorityValue), s.sectionFavorite());
    _repeat->clear();
    _repeat->addItem(repeatLabel(std::nullopt), QVariant());
    // Each rule text is both the item's data and the source of its label, so a pick puts exactly
    // this text into _repeatText.
    for (const char* rule : {"R1;f=D", "R1;f=W", "R1;f=M"})
        _repeat->addItem(repeatLabel(QString::fromLatin1(rule)), QString::fromLatin1(rule));
    selectValue(_repeat, valueOf(_repeatText), repeatLabel(_repeatText));
    _notifications->setValue(_notificationsOn.value_or(false));
}

void CategoryDefaultsEditor::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    p.setColor(QPalette::WindowText, t.primary);
    setPalette(p);
    // as_const keeps the range loop from detaching the shared list.
    for (QLabel* l : std::as_const(_labels)) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, t.primary);
        l->setPalette(lp);
        l->setFont(t.text(13, 600));
    }
    // Full width, no underline: a flat box on the background with a faint outline.
    const QString style =
        QStringLiteral(
            "QComboBox{background:%1;color:%2;border:1px solid %3;border-radius:%4px;"
            "padding:0 %5px;}"
            "QComboBox:focus{border:2px solid %2;}"
            "QComboBox QAbstractItemView{background:%1;color:%2;"
            "selection-background-color:%6;}")
            .arg(cssColour(t.background), cssColour(t.primary), cssColour(t.primaryAt(0.2)))
            .arg(t.radius.medium)
            .arg(t.space.m)
            .arg(cssColour(t.primaryAt(0.15)))
            .arg(t.icon.standard + t.space.s);
    for (QComboBox* box : {_reminder, _priority, _repeat}) {
        box->setFont(t.text(14, 500));
        box->setMinimumHeight(t.tap.button);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setStyleSheet(style);
    }
}

// Also does the first fill, called from the constructor. The title is the category's own name and
// is not translated; fillChoices comes last because the item labels depend on the language too.
void CategoryDefaultsEditor::retranslate() {
    const S s = currentTexts();
    _bar->setTitle(_category.name);
    _save->setText(s.save());
    _save->setAccessibleName(s.save());
    const QStringList labels{s.defaultReminder(), s.defaultPriority(), s.defaultNotifications(),
                             s.defaultRepeat()};
    for (int i = 0; i < _labels.size() && i < labels.size(); ++i)
        _labels.at(i)->setText(labels.at(i));
    _reminder->setAccessibleName(s.defaultReminder());
    _priority->setAccessibleName(s.defaultPriority());
    _notifications->setAccessibleName(s.defaultNotifications());
    _repeat->setAccessibleName(s.defaultRepeat());
    fillChoices();
}

// Stores the working values and closes the editor. A missing editor, an empty category id or a
// missing scope ends it early, with nothing stored and the page left as it is.
QCoro::Task<void> saveCategoryDefaults(QPointer<CategoryDefaultsEditor> editor) {
    if (!editor || editor->category().categoryID.isEmpty())
        co_return;
    QPointer<AppScope> scope = editor->scope();
    if (!scope)
        co_return;
    // Key and model are copied into the coroutine's frame before the wait, so the store does not
    // depend on the editor living until it finishes. Picks made during the wait are not part of
    // this save.
    const QString key = editor->category().categoryID;
    const CategoryDefaultsModel model = editor->working();
    auto storing = scope->categoryDefaults().setFor(key, model);
    co_await std::move(storing);
    // The user may have left while the store was running; without this check there would be no
    // editor to find the navigator from. If the store throws, the exception leaves at co_await and
    // the page is not popped.
    if (!editor)
        co_return;
    if (Navigator* nav = Navigator::of(editor))
        nav->pop();
}

}  // namespace brevola
