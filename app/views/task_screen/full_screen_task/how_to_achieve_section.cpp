/*
 * Shows the plan card and keeps it in step with _plan. Every change to what is seen (a new plan,
 * the expand toggle, a language or theme change) ends in rebuild(), which picks one of the two
 * cards and makes the plan's rows afresh. The rows are kept nowhere but in the layout, and
 * shownItems() reads them back from there. Buttons either call an action at once or start a
 * confirmation coroutine that calls it after a yes. No click alters _plan here: the card changes
 * when the owner calls setPlan().
 */
#include "views/task_screen/full_screen_task/how_to_achieve_section.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/tool_buttons.h"
#include "widgets/app_snackbar.h"
#include "widgets/flow_layout.h"
#include "widgets/generic_dialog.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>

namespace brevola {

namespace {

// Digits, then "." or ")", then the text: "2) Mix" gives "2" and "Mix". The space is optional but
// the mark is not, so "12 eggs" does not match. The pattern is compiled on first use and shared
// after that.
const QRegularExpression& numberMarker() {
    static const QRegularExpression re(QStringLiteral("^(\\d+)[\\.\\)]\\s*(.*)$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

const QRegularExpression& bulletMarker() {
    // DotMatchesEverythingOption lets the text group run across line feeds; without it, a text
    // with a line feed in its middle would not match at all. Lines from parseLines() hold none,
    // but stripMarker() and itemOf() are public and take whatever they are given.
    static const QRegularExpression re(QStringLiteral("^[\\x{2022}\\-\\*]\\s*(.*)$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// A name without a code point becomes icon 0 instead of an error.
MaterialIcon iconOf(QStringView name) {
    return static_cast<MaterialIcon>(materialIconCodePoint(name).value_or(0));
}

QCoro::Task<bool> confirm(QPointer<QWidget> context, QString title, QString message,
                          QStringView icon, QString yes) {
    const S s = currentTexts();
    auto asking = showGenericDialog<bool>(context, title, message, iconOf(icon), [s, yes] {
        return DialogOptions<bool>{{s.cancel(), std::nullopt}, {yes, true}};
    });
    // Cancel carries no value and the other button carries true, so an empty answer counts as a
    // no.
    const std::optional<bool> answer = co_await std::move(asking);
    co_return answer.value_or(false);
}

// Parameters are taken by value because the coroutine outlives the statement that starts it. Its
// frame keeps the strings alive while the dialog is open, including the one behind the view that
// confirm() receives for the icon.
QCoro::Task<void> confirmThen(QPointer<QWidget> context, QString title, QString message,
                              QString icon, QString yes, std::function<void()> then) {
    auto asking = confirm(context, title, message, icon, yes);
    const bool ok = co_await std::move(asking);
    // context turns null if the widget is destroyed while the dialog is open; the action is then
    // dropped even after a yes. An unset action is skipped too.
    if (ok && context && then)
        then();
}

// A card that runs its action when clicked anywhere or on Enter / Space.
class TapCard : public QWidget {
public:
    explicit TapCard(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    std::function<void()> onTap;

protected:
    // The release must be inside the card, so a press can be called off by dragging away before
    // letting go.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onTap)
            onTap();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
             event->key() == Qt::Key_Space) &&
            onTap) {
            onTap();
            return;
        }
        // Keys that run nothing go to the base class, which ignores them so that the parent can
        // have them.
        QWidget::keyPressEvent(event);
    }
};

}  // namespace

QStringList HowToAchieveSection::parseLines(const QString& text) {
    QStringList lines;
    for (const QString& piece : text.split(QLatin1Char('\n'))) {
        // Trimming comes before the empty test, so lines of spaces are dropped as well, and a
        // carriage return before the line feed goes too: "a\r\n  \n b" gives "a" and "b".
        const QString line = piece.trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Trims first because both patterns are anchored at the start, where leading spaces would hide the
// marker. "  3. Boil " gives "Boil", and "3." alone gives an empty string.
QString HowToAchieveSection::stripMarker(const QString& line) {
    const QString trimmed = line.trimmed();
    if (const auto m = numberMarker().match(trimmed); m.hasMatch())
        return m.captured(2).trimmed();
    if (const auto m = bulletMarker().match(trimmed); m.hasMatch())
        return m.captured(1).trimmed();
    return trimmed;
}

// Does not trim, so it expects a line as parseLines() returns it. A number is shown as written,
// not counted anew: "4. Rest" gives "4" and "Rest" wherever it stands. Bulleted and unmarked lines
// both get the round bullet.
std::pair<QString, QString> HowToAchieveSection::itemOf(const QString& line) {
    if (const auto m = numberMarker().match(line); m.hasMatch())
        return {m.captured(1), m.captured(2)};
    if (const auto m = bulletMarker().match(line); m.hasMatch())
        return {QStringLiteral("\u2022"), m.captured(1)};
    return {QStringLiteral("\u2022"), line};
}

HowToAchieveSection::HowToAchieveSection(Actions actions, QWidget* parent)
    : QWidget(parent), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("howToAchieveSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* empty = new TapCard(this);
    empty->setObjectName(QStringLiteral("hta-empty"));
    empty->onTap = [this] {
        if (_actions.onAsk)
            _actions.onAsk();
    };
    _empty = empty;
    auto* emptyRow = new QHBoxLayout(_empty);
    _emptyIcon = new QLabel(glyph(u"auto_awesome"), _empty);
    auto* emptyTexts = new QVBoxLayout;
    _emptyTitle = new QLabel(_empty);
    _emptySubtitle = new QLabel(_empty);
    _emptySubtitle->setWordWrap(true);
    emptyTexts->addWidget(_emptyTitle);
    emptyTexts->addWidget(_emptySubtitle);
    _ask = makePillButton(_empty, u"auto_awesome", QString());
    // The button takes its own clicks, so they do not reach the card's onTap as well; both lead to
    // the same action.
    connect(_ask, &QToolButton::clicked, this, [this] {
        if (_actions.onAsk)
            _actions.onAsk();
    });
    emptyRow->addWidget(_emptyIcon);
    emptyRow->addLayout(emptyTexts, 1);
    emptyRow->addWidget(_ask);
    column->addWidget(_empty);

    _filled = new QWidget(this);
    _filled->setObjectName(QStringLiteral("hta-filled"));
    auto* filled = new QVBoxLayout(_filled);
    auto* header = new QHBoxLayout;
    _headerIcon = new QLabel(glyph(u"auto_awesome"), _filled);
    _header = new QLabel(_filled);
    header->addWidget(_headerIcon);
    header->addWidget(_header, 1);
    filled->addLayout(header);
    // The rows have a layout of their own so that rebuild() can empty it without touching the
    // header or the buttons around it.
    _items = new QVBoxLayout;
    filled->addLayout(_items);
    _toggle = makePillButton(_filled, u"expand_more", QString());
    // _expanded belongs to the card and not to the plan: setPlan() leaves it as it is.
    connect(_toggle, &QToolButton::clicked, this, [this] {
        _expanded = !_expanded;
        rebuild();
    });
    filled->addWidget(_toggle, 0, Qt::AlignLeft);
    auto* divider = new QFrame(_filled);
    divider->setFrameShape(QFrame::HLine);
    filled->addWidget(divider);
    auto* actionsBox = new QWidget(_filled);
    auto* flow = new FlowLayout(Themes::tokens().space.s, actionsBox);
    _addAsSteps = makePillButton(actionsBox, u"add_task", QString());
    _regenerate = makePillButton(actionsBox, u"refresh", QString());
    _copy = makeIconButton(actionsBox, u"content_copy", QString());
    _delete = makeIconButton(actionsBox, u"delete", QString());
    for (QToolButton* b : {_addAsSteps, _regenerate, _copy, _delete}) flow->addWidget(b);
    filled->addWidget(actionsBox);
    column->addWidget(_filled);
    connect(_addAsSteps, &QToolButton::clicked, this, [this] { confirmAddAsSteps(); });
    connect(_regenerate, &QToolButton::clicked, this, [this] {
        if (_actions.onRegenerate)
            _actions.onRegenerate();
    });
    connect(_copy, &QToolButton::clicked, this, [this] { copy(); });
    connect(_delete, &QToolButton::clicked, this, [this] { confirmDelete(); });

    // All widgets must exist by this point, because retranslate() sets texts on them and ends in
    // rebuild(), which fills _items and updates _toggle.
    retranslate();
    bindTheme(this, [this](const ThemeTokens& t) { applyTheme(t); });
    rebuild();
}

// No plan and a plan of nothing but whitespace both bring back the empty card.
void HowToAchieveSection::setPlan(std::optional<QString> plan) {
    _plan = std::move(plan);
    rebuild();
}

void HowToAchieveSection::rebuild() {
    const bool isEmpty = !_plan || _plan->trimmed().isEmpty();
    _empty->setVisible(isEmpty);
    _filled->setVisible(!isEmpty);
    // A layout item does not own its widget, so both are deleted. The badge and the label go with
    // their row, being its children.
    while (QLayoutItem* item = _items->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The toggle keeps its old state here, which does not show because its parent _filled is
    // hidden.
    if (isEmpty)
        return;
    const QStringList lines = parseLines(_plan->trimmed());
    const bool longPlan = lines.size() > kCollapsedLines;
    // Six lines are all shown without a toggle. With seven, the collapsed card shows six and the
    // toggle appears; expanded, it shows all seven.
    const qsizetype shown = longPlan && !_expanded ? kCollapsedLines : lines.size();
    // Sizes, fonts and colours are fixed into each row as it is made, which is why applyTheme()
    // has to rebuild.
    const ThemeTokens t = Themes::tokens();
    for (qsizetype i = 0; i < shown; ++i) {
        const auto [badgeText, text] = itemOf(lines[i]);
        auto* row = new QWidget(_filled);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* badge = new QLabel(badgeText, row);
        // shownItems() finds the labels by these object names and uses the result without a null
        // check, so a rename must be made in both places.
        badge->setObjectName(QStringLiteral("htaBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(t.scaled(22), t.scaled(22));
        badge->setFont(t.text(11, 700));
        badge->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:%3px;")
                                 .arg(cssColour(t.primaryAt(0.12)), cssColour(t.primary))
                                 .arg(t.radius.small));
        auto* label = new QLabel(text, row);
        label->setObjectName(QStringLiteral("htaText"));
        label->setWordWrap(true);
        label->setFont(t.text(13));
        label->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
        line->addWidget(badge, 0, Qt::AlignTop);
        line->addWidget(label, 1);
        _items->addWidget(row);
    }
    _toggle->setVisible(longPlan);
    const S s = currentTexts();
    // Glyph and name tell what the next click does, not the present state.
    _toggle->setProperty("iconGlyph", glyph(_expanded ? u"expand_less" : u"expand_more"));
    nameButton(_toggle, _expanded ? s.howToAchieveShowLess() : s.howToAchieveShowMore());
}

QList<std::pair<QString, QString>> HowToAchieveSection::shownItems() const {
    QList<std::pair<QString, QString>> items;
    for (int i = 0; i < _items->count(); ++i) {
        QWidget* row = _items->itemAt(i)->widget();
        items.append({row->findChild<QLabel*>(QStringLiteral("htaBadge"))->text(),
                      row->findChild<QLabel*>(QStringLiteral("htaText"))->text()});
    }
    return items;
}

// With no usable line there is nothing to add, so the question is not asked. The action is copied
// into the coroutine, which runs on after this method returns.
void HowToAchieveSection::confirmAddAsSteps() {
    if (!_plan || parseLines(*_plan).isEmpty())
        return;
    const S s = currentTexts();
    async::fireAndForget(
        confirmThen(this, s.howToAchieveAddAsSteps(), s.howToAchieveAddAsStepsConfirm(),
                    QStringLiteral("add_task"), s.add(), _actions.onAddAsSteps),
        QStringLiteral("add plan as steps"));
}

// Needs no test for a plan, since its button sits in _filled, which is hidden without one.
void HowToAchieveSection::confirmDelete() {
    const S s = currentTexts();
    async::fireAndForget(confirmThen(this, s.howToAchieveDelete(), s.howToAchieveDeleteConfirm(),
                                     QStringLiteral("delete"), s.delete_(), _actions.onClear),
                         QStringLiteral("delete plan"));
}

// Copies the whole plan with its markers and line breaks, also while the card is collapsed.
void HowToAchieveSection::copy() {
    QApplication::clipboard()->setText(_plan.value_or(QString()).trimmed());
    AppSnackbar::show(currentTexts().howToAchieveCopied(), {.type = SnackType::success});
}

void HowToAchieveSection::retranslate() {
    const S s = currentTexts();
    _emptyTitle->setText(s.howToAchieveEmptyTitle());
    _emptySubtitle->setText(s.howToAchieveSubtitle());
    _empty->setAccessibleName(s.howToAchieveEmptyTitle());
    nameButton(_ask, s.howToAchieveAskAi());
    _header->setText(s.howToAchieve());
    nameButton(_addAsSteps, s.howToAchieveAddAsSteps());
    nameButton(_regenerate, s.howToAchieveRegenerate());
    nameButton(_copy, s.howToAchieveCopy());
    nameButton(_delete, s.howToAchieveDelete());
    // The toggle's name depends on _expanded as well as on the language, so it is set in
    // rebuild().
    rebuild();
}

void HowToAchieveSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void HowToAchieveSection::applyTheme(const ThemeTokens& t) {
    // Selecting by object name keeps the background and the rounded corners on the two cards; a
    // plain rule would be inherited by the labels and buttons inside.
    const QString card = QStringLiteral("#hta-empty,#hta-filled{background:%1;border-radius:%2px;}")
                             .arg(cssColour(t.primaryAt(0.06)))
                             .arg(t.radius.large);
    setStyleSheet(card);
    // Asks Qt to draw the stylesheet background on widgets that paint nothing themselves.
    for (QWidget* w : {_empty, _filled}) w->setAttribute(Qt::WA_StyledBackground, true);
    for (QLabel* icon : {_emptyIcon, _headerIcon}) {
        icon->setFont(t.iconFont(t.icon.medium));
        icon->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:%3px;padding:4px;")
                                .arg(cssColour(t.primary), cssColour(t.primaryAt(0.12)))
                                .arg(t.radius.medium));
    }
    _emptyTitle->setFont(t.text(15, 600));
    _emptySubtitle->setFont(t.text(12));
    _header->setFont(t.text(15, 600));
    for (QLabel* l : {_emptyTitle, _header})
        l->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
    _emptySubtitle->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primaryAt(0.6))));
    const QFont label = t.text(13, 500);
    styleButton(_ask, t.primary, t.fontColor, t.radius.full, label);
    styleButton(_toggle, QColor(Qt::transparent), t.primary, t.radius.full, label);
    styleButton(_addAsSteps, t.primary, t.fontColor, t.radius.full, label);
    styleButton(_regenerate, t.primaryAt(0.08), t.primary, t.radius.full, label);
    // These two show just a glyph, so they get the icon font where the other buttons get the text
    // font.
    for (QToolButton* b : {_copy, _delete})
        styleButton(b, t.primaryAt(0.08), t.primary, t.radius.full, t.iconFont(t.icon.small));
    rebuild();
}

}  // namespace brevola
