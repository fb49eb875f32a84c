/*
 * Lays out the page that explains quick add and switches it on or off: a header card, a switch
 * card and the numbered steps. The constructor only arranges widgets; retranslate() then fills in
 * the texts and applyTheme() the fonts and colours. Turning the switch writes to the
 * quickAddEnabled notifier, and each change of that notifier comes back through refresh(), so the
 * switch also follows changes made elsewhere. The small widgets read the theme tokens whenever
 * they paint.
 */
#include "views/quick_add/quick_add_setup_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "view_models/notifiers/quick_add_enabled_notifier.h"
#include "views/common/view_icons.h"
#include "views/customization/customization_app_bar.h"
#include "widgets/app_switch.h"
#include "widgets/app_switch_list_tile.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>

namespace brevola {
namespace {

void colourLabel(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Plain text format keeps QLabel from reading markup characters in a text as rich text, and word
// wrap lets long translations grow downwards.
QLabel* plainLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// The header: a diagonal gradient from the primary colour to the primary colour at 75 %.
class HeaderCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient is built from the current rectangle on each paint, so it runs from corner
        // to corner at any size.
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, t.primary);
        g.setColorAt(1, t.primaryAt(0.75));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(rect(), 18, 18);
    }
};

// The switch card: the background with a thin border in the primary colour at 18 %.
class SwitchCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.primaryAt(0.18), 1));
        p.setBrush(t.background);
        // A pen 1 wide is centred on its path, so the path is moved in by half a pixel: in a card
        // 100 wide it runs from 0.5 to 99.5 and the border fills 0 to 100 without being cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

// The 56 × 56 circle of the header with the lightning icon, in the font colour.
class Badge : public QLabel {
public:
    explicit Badge(QWidget* parent) : QLabel(glyph(u"bolt"), parent) {
        setFixedSize(56, 56);
        setAlignment(Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const ThemeTokens& t = Themes::tokens();
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(t.fontColorAt(0.2));
            p.drawEllipse(rect());
        }
        QLabel::paintEvent(event);
    }
};

// One numbered step: the number in a 28 × 28 circle and, for all but the last step, a line
// down to the next one; beside it the step's icon and text.
class Step : public QWidget {
public:
    static constexpr int kCircle = 28;

    static constexpr int kIcon = 18;
    // The icon starts at 28 + 12 = 40. The constructor of the page uses the same constants for the
    // left margin of the text, so both move together.
    static constexpr int kIconLeft = kCircle + 12;

    Step(int number, bool last, QString icon, QWidget* parent)
        : QWidget(parent), _number(number), _last(last), _icon(std::move(icon)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect circle(0, 0, kCircle, kCircle);
        if (!_last) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.primaryAt(0.18));
            // The line is 2 wide and centred under the circle, at x 13 and 14 of 28. It runs to
            // the bottom edge of the widget and meets the next circle only because the steps are
            // stacked without spacing.
            p.drawRect(QRect(kCircle / 2 - 1, kCircle, 2, height() - kCircle));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(t.primaryAt(0.12));
        p.drawEllipse(circle);
        p.setPen(t.primary);
        p.setFont(t.text(12, 700));
        p.drawText(circle, Qt::AlignCenter, QString::number(_number));
        // The icon is drawn, not a label: a screen reader reads the step's text only.
        p.setPen(t.primaryAt(0.7));
        p.setFont(t.iconFont(kIcon));
        // The top offset of 4 equals the top margin of the step's text row, which lines the icon
        // up with the first line of text.
        p.drawText(QRect(kIconLeft, 4, kIcon, kIcon), Qt::AlignCenter, _icon);
    }

private:
    int _number;
    bool _last;
    QString _icon;
};

// The length of this array sets how many steps the page builds. A further icon also needs its own
// case in stepText(), which otherwise gives the fourth text again.
constexpr const char16_t* kStepIcons[] = {u"toggle_on", u"touch_app", u"keyboard", u"task_alt"};

QString stepText(const S& s, qsizetype index) {
    switch (index) {
        case 0:
            return s.quickAddStep1();
        case 1:
            return s.quickAddStep2();
        case 2:
            return s.quickAddStep3();
        default:
            return s.quickAddStep4();
    }
}

}  // namespace

QuickAddSetupPage::QuickAddSetupPage(AppScope* scope, QWidget* parent)
    : Page(parent), _scope(scope), _bar(new CustomizationAppBar(this)) {
    setObjectName(QStringLiteral("quickAddSetupPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_bar);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll, 1);
    auto* body = new QWidget;
    auto* cards = new QVBoxLayout(body);
    cards->setContentsMargins(16, 8, 16, 24);
    cards->setSpacing(16);
    // The scroll area takes ownership of the body, which was created without a parent.
    scroll->setWidget(body);

    auto* header = new HeaderCard(body);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 16, 16, 16);
    headerRow->setSpacing(14);
    _badge = new Badge(header);
    headerRow->addWidget(_badge);
    auto* headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(2);
    _title = plainLabel(header);
    _subtitle = plainLabel(header);
    headerTexts->addWidget(_title);
    headerTexts->addWidget(_subtitle);
    headerRow->addLayout(headerTexts, 1);
    cards->addWidget(header);

    auto* switchCard = new SwitchCard(body);
    auto* switchColumn = new QVBoxLayout(switchCard);
    switchColumn->setContentsMargins(4, 8, 4, 8);
    _enableTitle = plainLabel(switchCard);
    _enableSubtitle = plainLabel(switchCard);
    QPointer<QuickAddSetupPage> self(this);
    _enable = new AppSwitchListTile(
        {.value = _scope ? _scope->quickAddEnabled().state() : true,
         .onChanged =
             [self](bool on) {
                 // The callback runs on later user action, so both the page and its scope are
                 // tested first.
                 if (self && self->_scope)
                     async::fireAndForget(self->_scope->quickAddEnabled().set(on));
             },
         .title = _enableTitle,
         .subtitle = _enableSubtitle,
         .leading = new IconBox(QStringLiteral("add_circle"), 40, switchCard)},
        switchCard);
    _enable->setObjectName(QStringLiteral("quickAddEnableRow"));
    switchColumn->addWidget(_enable);
    cards->addWidget(switchCard);

    _howItWorks = plainLabel(body);
    cards->addWidget(_howItWorks);
    auto* steps = new QVBoxLayout;
    steps->setSpacing(0);
    const int count = static_cast<int>(std::size(kStepIcons));
    for (int i = 0; i < count; ++i) {
        auto* step = new Step(i + 1, i == count - 1, glyph(kStepIcons[i]), body);
        step->setObjectName(QStringLiteral("quickAddStep%1").arg(i + 1));
        auto* row = new QHBoxLayout(step);
        // The text begins at 40 + 18 + 10 = 68, clear of the drawn circle and icon. The bottom
        // margin of 16 makes the gap between steps; it lies inside the widget so that the
        // connecting line can cross it.
        row->setContentsMargins(Step::kIconLeft + Step::kIcon + 10, 4, 0, 16);
        row->setSpacing(10);
        auto* text = plainLabel(step);
        row->addWidget(text, 1);
        // Kept in step order, since retranslate() picks each text by its position in this list.
        _stepTexts.append(text);
        steps->addWidget(step);
    }
    cards->addLayout(steps);
    cards->addStretch();

    if (_scope)
        connect(&_scope->quickAddEnabled(), &Notifier::changed, this, [this] { refresh(); });
    // Both calls come last because they reach into widgets made above, including the whole list of
    // step texts.
    retranslate();
    applyTheme(Themes::tokens());
}

void QuickAddSetupPage::show(QWidget* context) {
    // The page is created only once a navigator is found; for a context without one nothing
    // happens.
    if (Navigator* nav = Navigator::of(context))
        nav->open(new QuickAddSetupPage(AppScope::current()));
}

void QuickAddSetupPage::refresh() {
    if (_scope)
        _enable->setValue(_scope->quickAddEnabled().state());
}

// Each label gets its colour in its own palette, because the page's palette cannot give the header
// and the cards different ones. The header labels use the font colour, as they stand on the
// primary gradient.
void QuickAddSetupPage::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    p.setColor(QPalette::WindowText, t.primary);
    setPalette(p);
    for (QLabel* l : {_title, _subtitle, _badge}) colourLabel(l, t.fontColor);
    _title->setFont(t.text(17, 700));
    _subtitle->setFont(t.text(12, 400));
    _badge->setFont(t.iconFont(28));
    colourLabel(_enableTitle, t.primary);
    _enableTitle->setFont(t.text(14, 600));
    colourLabel(_enableSubtitle, t.primaryAt(0.6));
    _enableSubtitle->setFont(t.text(12, 400));
    colourLabel(_howItWorks, t.primaryAt(0.65));
    QFont caption = t.text(11, 600);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    _howItWorks->setFont(caption);
    for (QLabel* text : _stepTexts) {
        colourLabel(text, t.primary);
        text->setFont(t.text(13, 400));
    }
    refresh();
    update();
}

void QuickAddSetupPage::retranslate() {
    const S& s = currentTexts();
    _bar->setTitle(s.quickAdd());
    _title->setText(s.quickAdd());
    _subtitle->setText(s.quickAddSubtitle());
    _badge->setAccessibleName(s.quickAdd());
    _enableTitle->setText(s.quickAddEnable());
    _enableSubtitle->setText(s.quickAddTapToStart());
    // The title and subtitle are separate labels, so the switch control is given the same texts as
    // its accessible name and description.
    _enable->switchControl()->setAccessibleName(s.quickAddEnable());
    _enable->switchControl()->setAccessibleDescription(s.quickAddTapToStart());
    _howItWorks->setText(s.howItWorks());
    for (qsizetype i = 0; i < _stepTexts.size(); ++i) {
        _stepTexts[i]->setText(stepText(s, i));
    }
}

}  // namespace brevola
