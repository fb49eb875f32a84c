/*
 * Lays out the task page's top bar and turns its clicks and spoken words into calls of the
 * handlers in Actions, skipping those left empty. The page feeds in its selection through
 * setSelectedText; that stored text decides whether the call button shows and is what both call
 * and search work on. Colours come from applyTheme through the theme binding, and translated names
 * from retranslate, which runs once at construction and again on a language change.
 */
#include "views/task_screen/full_screen_task/task_screen_app_bar.h"

#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/tool_buttons.h"
#include "widgets/microphone_widget.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace brevola {

namespace {
constexpr int kBarHeight = 56;
}

TaskScreenAppBar::TaskScreenAppBar(Actions actions, QWidget* parent)
    : QWidget(parent),
      _actions(std::move(actions)),
      _back(makeIconButton(this, u"arrow_back", QString())),
      _call(makeIconButton(this, u"call", QStringLiteral("Call"))),
      _mic(new MicrophoneWidget(
          Themes::tokens().primary, {},
          [this](const QString& words) {
              // The handler is looked up when words arrive, in the bar's own copy of the actions,
              // since the constructor's argument has been moved from.
              if (_actions.onSpeech)
                  _actions.onSpeech(words);
          },
          this)),
      _search(makeIconButton(this, u"travel_explore", QString())),
      _ai(makePillButton(this, u"auto_awesome", QStringLiteral("AI"))),
      _save(makePillButton(this, u"save", QString())) {
    setObjectName(QStringLiteral("taskScreenAppBar"));
    setFixedHeight(kBarHeight);
    auto* line = new QHBoxLayout(this);
    line->addWidget(_back);
    line->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{_call, _mic, _search, _ai, _save})
        line->addWidget(w);
    // Nothing is selected yet, so there is no number to dial; setSelectedText shows the button
    // later.
    _call->setVisible(false);
    connect(_back, &QToolButton::clicked, this, [this] {
        if (_actions.onBack)
            _actions.onBack();
    });
    connect(_call, &QToolButton::clicked, this, [this] {
        // The number is worked out again from the current selection at the click, so it cannot lag
        // behind the text.
        if (const auto number = phoneNumberOf(_selected); number && _actions.onCall)
            _actions.onCall(*number);
    });
    connect(_search, &QToolButton::clicked, this, [this] {
        if (_actions.onSearch)
            _actions.onSearch(_selected);
    });
    connect(_ai, &QToolButton::clicked, this, [this] {
        if (_actions.onAi)
            _actions.onAi();
    });
    connect(_save, &QToolButton::clicked, this, [this] {
        if (_actions.onSave)
            _actions.onSave();
    });
    retranslate();
    // Bound last, because applyTheme styles buttons that must exist by then.
    bindTheme(this, [this](const ThemeTokens& t) { applyTheme(t); });
}

std::optional<qint64> TaskScreenAppBar::phoneNumberOf(const QString& selected) {
    // The length counts blanks inside the text but not around it. " 123 456 7890 " has 12
    // characters trimmed and gives 1234567890, while "123 456 78 90" has 13 and is refused despite
    // its ten digits.
    const qsizetype length = selected.trimmed().size();
    if (length < 10 || length > 12)
        return std::nullopt;
    QString digits = selected;
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    // Letters, hyphens or brackets make the conversion fail, so "123-456-7890" is no number here.
    // Twelve digits at most fit easily into 64 bits.
    const qint64 number = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

void TaskScreenAppBar::setSelectedText(const QString& text) {
    // Kept untrimmed, as the search handler receives this very text.
    _selected = text;
    _call->setVisible(phoneNumberOf(text).has_value());
}

void TaskScreenAppBar::retranslate() {
    const S s = currentTexts();
    nameButton(_back, s.back());
    nameButton(_search, s.searchOnGoogle());
    nameButton(_save, s.save());
    _ai->setAccessibleName(QStringLiteral("AI"));
}

void TaskScreenAppBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TaskScreenAppBar::paintEvent(QPaintEvent*) {
    const ThemeTokens t = Themes::tokens();
    QPainter(this).fillRect(rect(), t.altAppbar ? t.primary : t.background);
}

void TaskScreenAppBar::applyTheme(const ThemeTokens& t) {
    // The alternative style swaps the bar's background and its icons' colour.
    const QColor ink = t.altAppbar ? t.background : t.primary;
    for (QToolButton* b : {_back, _search})
        styleButton(b, QColor(Qt::transparent), ink, t.radius.full, t.iconFont(t.icon.standard));
    styleButton(_call, QColor(Qt::transparent), t.fontColor, t.radius.full,
                t.iconFont(t.icon.standard));
    _mic->setIconColour(ink);
    const QFont label = t.text(13, 600);
    // In the alternative style the bar itself is filled with the primary colour, so a chip of that
    // colour would vanish; it gets a faint tint of the background colour instead.
    if (t.altAppbar)
        styleButton(_ai, t.backgroundAt(0.2), t.background, t.radius.full, label);
    else
        styleButton(_ai, t.primary, t.fontColor, t.radius.full, label);
    _save->setFont(label);
    // The first arg fills both places of %1, text and border, so they share one colour; the second
    // sets the radius.
    _save->setStyleSheet(
        QStringLiteral("QToolButton{background:transparent;color:%1;border:1px solid "
                       "%1;border-radius:%2px;padding:4px 12px;}")
            .arg(cssColour(ink))
            .arg(t.radius.full));
    // The bar's own background is painted in paintEvent, not by a style sheet, so a theme change
    // needs this repaint.
    update();
}

}  // namespace brevola
