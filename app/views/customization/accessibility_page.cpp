/*
 * Shows the text size slider, the bold and tap target switches and a live preview. A slider move
 * is snapped and kept in _dragScale, which overrides the stored scale on screen until the store
 * has taken the new value. Switches write straight to the scope's accessibility notifier, whose
 * change signal brings the page back to refresh(), the one place that copies state into the
 * controls. Storing and resetting are free coroutines that hold guarded pointers, since page or
 * scope may go while they wait. Without a scope the page still shows, at 100 percent.
 */
#include "views/customization/accessibility_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "view_models/notifiers/accessibility_notifier.h"
#include "views/common/view_icons.h"
#include "views/customization/customization_app_bar.h"
#include "widgets/app_switch.h"
#include "widgets/app_switch_list_tile.h"
#include "widgets/generic_dialog.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace brevola {
namespace {

// The scale in whole percent, as the slider counts it: 85, 90 and so on to 150. The step must
// divide the range of 65 evenly, or the snapping would not land on the upper end by itself.
constexpr int kMinPercent = 85;
constexpr int kMaxPercent = 150;
constexpr int kStepPercent = 5;

// Changes one palette role and keeps the label's other colours, so it can be repeated at each
// change of theme.
void colourLabel(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Plain text shows any markup characters in a translation as they are, and wrapping lets long or
// enlarged words take more lines and not widen the page.
QLabel* plainLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// A settings card: rounded, on the background with a faint border.
class Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The tokens are read at each paint, so a repaint is enough to follow the theme. The
    // half-pixel inset centres the 1 px border on whole pixels; on the bare rectangle half of it
    // would be cut off.
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.primaryAt(0.12), 1));
        p.setBrush(t.background);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius.large,
                          t.radius.large);
    }
};

// The preview: a soft gradient of the primary colour behind the caption and the text.
class PreviewCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient runs from the top left corner to the bottom right, fading from 0.14 to 0.04 of
    // the primary colour; border and inset match those of the settings cards.
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, t.primaryAt(0.14));
        g.setColorAt(1, t.primaryAt(0.04));
        p.setPen(QPen(t.primaryAt(0.12), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius.large,
                          t.radius.large);
    }
};

// The card's header: icon box, title with the optional subtitle, optional badge.
QWidget* cardWith(QWidget* parent, const QString& icon, QLabel* title, QLabel* subtitle,
                  QWidget* badge, QWidget* control) {
    // The labels and the control come in as children of the page body; placing them in the card's
    // layouts makes them children of the card. Subtitle and badge may be null, title and control
    // may not.
    auto* card = new Card(parent);
    auto* column = new QVBoxLayout(card);
    auto* header = new QHBoxLayout;
    header->addWidget(new IconBox(icon, 40, card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    if (subtitle)
        texts->addWidget(subtitle);
    header->addLayout(texts, 1);
    if (badge)
        header->addWidget(badge, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addWidget(control);
    // Bound to the card, whose own layouts the callback changes, so the spacing follows the theme
    // without the page having to keep pointers to them.
    bindTheme(card, [column, header](const ThemeTokens& t) {
        column->setContentsMargins(t.space.l, t.space.l, t.space.l, t.space.m);
        column->setSpacing(t.space.m);
        header->setSpacing(t.space.m);
    });
    return card;
}

}  // namespace

AccessibilityPage::AccessibilityPage(AppScope* scope, QWidget* parent)
    : Page(parent), _scope(scope), _bar(new CustomizationAppBar(this)) {
    setObjectName(QStringLiteral("accessibilityPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_bar);
    // The callbacks below capture this guarded pointer and test it, so one that runs after the
    // page has gone does nothing.
    QPointer<AccessibilityPage> self(this);
    _reset = _bar->addIconAction(QStringLiteral("refresh"), [self] {
        if (self)
            async::fireAndForget(confirmAccessibilityReset(self));
    });
    _reset->setObjectName(QStringLiteral("resetAccessibility"));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area itself takes no focus, so the Tab key goes from control to control without
    // an extra stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll, 1);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("accessibilityBody"));
    auto* cards = new QVBoxLayout(body);
    // The body gets its layout before it is handed over, as QScrollArea expects; from here the
    // scroll area owns it.
    scroll->setWidget(body);

    // Preview.
    auto* preview = new PreviewCard(body);
    preview->setObjectName(QStringLiteral("previewCard"));
    auto* previewColumn = new QVBoxLayout(preview);
    auto* captionRow = new QHBoxLayout;
    auto* eye = new QLabel(glyph(u"visibility"), preview);
    eye->setObjectName(QStringLiteral("previewEye"));
    _previewCaption = plainLabel(preview);
    captionRow->addWidget(eye);
    captionRow->addWidget(_previewCaption, 1);
    previewColumn->addLayout(captionRow);
    _previewText = plainLabel(preview);
    _previewText->setObjectName(QStringLiteral("previewText"));
    previewColumn->addWidget(_previewText);
    cards->addWidget(preview);

    // Text size.
    _sizeTitle = plainLabel(body);
    _badge = new QLabel(body);
    _badge->setObjectName(QStringLiteral("percentBadge"));
    _badge->setAlignment(Qt::AlignCenter);
    auto* sizeControl = new QWidget(body);
    auto* sizeColumn = new QVBoxLayout(sizeControl);
    sizeColumn->setContentsMargins(0, 0, 0, 0);
    _slider = new QSlider(Qt::Horizontal, sizeControl);
    _slider->setObjectName(QStringLiteral("fontScaleSlider"));
    // Raising the minimum moves the slider from its initial 0 to 85 and emits valueChanged. The
    // handlers are connected further down, so this is not taken for the user's choice and stored.
    _slider->setRange(kMinPercent, kMaxPercent);
    // Arrow keys and page keys both move by one step of 5, so keyboard input lands on valid
    // values.
    _slider->setSingleStep(kStepPercent);
    _slider->setPageStep(kStepPercent);
    _slider->setTickInterval(kStepPercent);
    _slider->setFocusPolicy(Qt::StrongFocus);
    sizeColumn->addWidget(_slider);
    auto* ends = new QHBoxLayout;
    _smallA = new QLabel(QStringLiteral("A"), sizeControl);
    _largeA = new QLabel(QStringLiteral("A"), sizeControl);
    ends->addWidget(_smallA, 0, Qt::AlignLeft | Qt::AlignBottom);
    ends->addStretch();
    ends->addWidget(_largeA, 0, Qt::AlignRight | Qt::AlignBottom);
    sizeColumn->addLayout(ends);
    cards->addWidget(
        cardWith(body, QStringLiteral("format_size"), _sizeTitle, nullptr, _badge, sizeControl));
    // valueChanged updates the preview during a drag, while sliderReleased stores the result once
    // at its end.
    connect(_slider, &QSlider::valueChanged, this, [this](int v) { onSliderValue(v); });
    connect(_slider, &QSlider::sliderReleased, this, [this] { commitSlider(); });

    // Bold text and larger tap targets.
    _boldTitle = plainLabel(body);
    _boldSubtitle = plainLabel(body);
    _boldRowTitle = plainLabel(body);
    // The false here is only a starting value; the refresh() at the end of construction sets the
    // stored one.
    _boldRow = new AppSwitchListTile(
        {.value = false,
         .onChanged =
             [self](bool v) {
                 // Only the store is told. The page follows through the notifier's change signal,
                 // which leads to refresh(). The scope is tested at each switch because it can be
                 // missing.
                 if (self && self->scope())
                     async::fireAndForget(self->scope()->accessibility().setBoldText(v));
             },
         .title = _boldRowTitle,
         .padding = {0, 0, 0, 0},
         .dense = true},
        body);
    _boldRow->setObjectName(QStringLiteral("boldTextRow"));
    cards->addWidget(cardWith(body, QStringLiteral("format_bold"), _boldTitle, _boldSubtitle,
                              nullptr, _boldRow));
    _tapTitle = plainLabel(body);
    _tapSubtitle = plainLabel(body);
    _tapRowTitle = plainLabel(body);
    _tapRow = new AppSwitchListTile(
        {.value = false,
         .onChanged =
             [self](bool v) {
                 // Takes the same path as the bold switch: write to the store and let refresh()
                 // show the outcome.
                 if (self && self->scope())
                     async::fireAndForget(self->scope()->accessibility().setLargerTapTargets(v));
             },
         .title = _tapRowTitle,
         .padding = {0, 0, 0, 0},
         .dense = true},
        body);
    _tapRow->setObjectName(QStringLiteral("largerTapsRow"));
    cards->addWidget(
        cardWith(body, QStringLiteral("touch_app"), _tapTitle, _tapSubtitle, nullptr, _tapRow));
    cards->addStretch();

    bindTheme(body, [cards, previewColumn, captionRow](const ThemeTokens& t) {
        cards->setContentsMargins(t.space.l, t.space.s, t.space.l, t.space.xl);
        cards->setSpacing(t.space.m);
        previewColumn->setContentsMargins(t.space.l, t.space.m, t.space.l, t.space.l);
        previewColumn->setSpacing(t.space.s);
        captionRow->setSpacing(t.space.xs);
    });
    // Changes made elsewhere, such as a reset, also arrive here. With the page as context object,
    // the connection ends when the page is destroyed.
    if (_scope)
        connect(&_scope->accessibility(), &Notifier::changed, this, [this] { refresh(); });
    // Both calls end in refresh() and use nearly all the widgets made above, so they must stay at
    // the end of the constructor.
    retranslate();
    applyTheme(Themes::tokens());
}

int AccessibilityPage::percentOf(double scale) {
    // Rounding is needed because 1.15 * 100 comes out just under 115 in binary floating point, and
    // a plain cast would give 114.
    return static_cast<int>(std::round(scale * 100));  // halves away from zero
}

// The scale to show: the dragged value while there is one, else the stored value brought into its
// range, else 1.0 when there is no scope.
double AccessibilityPage::displayedScale() const {
    if (_dragScale)
        return *_dragScale;
    return _scope ? _scope->accessibility().state().clampedFontScale() : 1.0;
}

// Hands the display back to the stored scale. The coroutines below call it after the store has
// finished.
void AccessibilityPage::clearDrag() {
    _dragScale.reset();
    refresh();
}

// Handles a change by the user; those made by refresh() are turned away by _syncing. Adding half a
// step before the integer division rounds to the nearest step: 97 gives (12 + 2) / 5 = 2, so 85 +
// 10 = 95, while 98 gives 15 / 5 = 3, so 100.
void AccessibilityPage::onSliderValue(int percent) {
    if (_syncing)
        return;
    // Snap to the fourteen steps.
    const int snapped = std::clamp(
        kMinPercent + (percent - kMinPercent + kStepPercent / 2) / kStepPercent * kStepPercent,
        kMinPercent, kMaxPercent);
    // Kept as a scale, so 115 becomes 1.15; the refresh then moves the handle from the raw
    // position to the snapped one.
    _dragScale = snapped / 100.0;
    refresh();
    // A tap on the track or a key ends the change at once; a drag ends when let go.
    if (!_slider->isSliderDown())
        commitSlider();
}

// Stores what is on screen. If the handle was pressed and let go without a move, there is no
// dragged value and the current scale is simply written again.
void AccessibilityPage::commitSlider() {
    const double scale = displayedScale();
    async::fireAndForget(commitAccessibilityScale(QPointer<AccessibilityPage>(this), scale));
}

// Copies the state into preview, badge, slider and switches. It only reads the state, so it can be
// called at any time after construction and as often as needed.
void AccessibilityPage::refresh() {
    const ThemeTokens& t = Themes::tokens();
    const double scale = displayedScale();
    const int percent = percentOf(scale);
    const bool bold = _scope && _scope->accessibility().state().boldText;
    // The preview follows the dragged scale before anything is stored: at 1.2 it asks for size 18.
    // The weight comes from the stored bold setting.
    QFont previewFont = t.text(15 * scale, bold ? 700 : 500);
    _previewText->setFont(previewFont);
    _badge->setText(QString::number(percent) + QStringLiteral("%"));
    _badge->setAccessibleName(_badge->text());
    // setValue() emits valueChanged before it returns. Without the flag, a value that came from
    // the store would pass through onSliderValue() as user input and be stored again.
    _syncing = true;
    _slider->setValue(percent);
    _syncing = false;
    _slider->setAccessibleDescription(_badge->text());
    if (_scope) {
        // One copy of the preferences feeds both switches, so they show the same state.
        const AccessibilityPrefs prefs = _scope->accessibility().state();
        _boldRow->setValue(prefs.boldText);
        _tapRow->setValue(prefs.largerTapTargets);
    }
}

// Sets every colour and font that does not depend on the scale; the preview's font is left to the
// refresh() at the end, which combines the tokens with the scale.
void AccessibilityPage::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    p.setColor(QPalette::WindowText, t.primary);
    setPalette(p);
    for (QLabel* l : {_previewText, _sizeTitle, _boldTitle, _tapTitle, _boldRowTitle, _tapRowTitle,
                      _smallA, _largeA})
        colourLabel(l, t.primary);
    for (QLabel* l : {_boldSubtitle, _tapSubtitle}) {
        colourLabel(l, t.primaryAt(0.6));
        l->setFont(t.text(12, 400));
    }
    for (QLabel* l : {_sizeTitle, _boldTitle, _tapTitle}) l->setFont(t.text(15, 600));
    for (QLabel* l : {_boldRowTitle, _tapRowTitle}) l->setFont(t.text(14, 500));
    colourLabel(_previewCaption, t.primaryAt(0.7));
    QFont caption = t.text(11, 700);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    _previewCaption->setFont(caption);
    // The eye label is not kept as a member but found by its object name, so that name must match
    // the one given in the constructor; otherwise the icon silently keeps its old font and colour.
    if (auto* eye = findChild<QLabel*>(QStringLiteral("previewEye"))) {
        eye->setFont(t.iconFont(t.icon.small - 2));
        colourLabel(eye, t.primaryAt(0.7));
    }
    _smallA->setFont(t.text(12, 400));
    _largeA->setFont(t.text(22, 600));
    _badge->setFont(t.text(13, 700));
    _badge->setContentsMargins(t.space.s, t.space.xxs, t.space.s, t.space.xxs);
    // The radius is half the badge's height, which gives round ends: a text height of 16 with 2
    // above and below makes 20 / 2 = 10. The font measured here must be the one set on the badge.
    _badge->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border-radius:%3px;}")
                              .arg(cssColour(t.primary), cssColour(t.fontColor))
                              .arg((QFontMetrics(t.text(13, 700)).height() + 2 * t.space.xxs) / 2));
    _slider->setMinimumHeight(t.tap.minimum);
    // The numbers belong together: a handle of 18 on a groove of 4 overhangs by (18 - 4) / 2 = 7
    // on each side, hence the margin of -7, and a radius of 9 makes it a circle.
    _slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal{height:4px;background:%1;border-radius:2px;}"
                       "QSlider::sub-page:horizontal{background:%2;border-radius:2px;}"
                       "QSlider::handle:horizontal{background:%2;width:18px;height:18px;"
                       "margin:-7px 0;border-radius:9px;}"
                       "QSlider::handle:horizontal:focus{border:2px solid %3;}")
            .arg(cssColour(t.primaryAt(0.15)), cssColour(t.primary), cssColour(t.fontColor)));
    refresh();
}

// Sets every text again, so it serves both construction and a change of language.
void AccessibilityPage::retranslate() {
    const S s = currentTexts();
    _bar->setTitle(s.accessibility());
    _reset->setToolTip(s.resetToDefaults());
    _reset->setAccessibleName(_reset->toolTip());
    _previewCaption->setText(s.preview());
    // Rich text only for the line height of 1.3; the words are escaped.
    _previewText->setTextFormat(Qt::RichText);
    _previewText->setText(QStringLiteral("<p style=\"line-height:130%\">") +
                          s.fontScalePreview().toHtmlEscaped() + QStringLiteral("</p>"));
    // Screen readers get the plain sentence, without the markup used for display.
    _previewText->setAccessibleName(s.fontScalePreview());
    _sizeTitle->setText(s.fontScale());
    _slider->setAccessibleName(s.fontScale());
    _boldTitle->setText(s.boldText());
    _boldSubtitle->setText(s.boldTextSubtitle());
    _boldRowTitle->setText(s.boldText());
    // Name and description go on the switch inside the row, the control that is operated; the
    // visible subtitle stands elsewhere in the card, so it is repeated as the description.
    _boldRow->switchControl()->setAccessibleName(s.boldText());
    _boldRow->switchControl()->setAccessibleDescription(s.boldTextSubtitle());
    _tapTitle->setText(s.largerTapTargets());
    _tapSubtitle->setText(s.largerTapTargetsSubtitle());
    _tapRowTitle->setText(s.largerTapTargets());
    _tapRow->switchControl()->setAccessibleName(s.largerTapTargets());
    _tapRow->switchControl()->setAccessibleDescription(s.largerTapTargetsSubtitle());
    refresh();
}

// Stores the scale, then drops the dragged value. The order matters: displayedScale() falls back
// to the stored value, so clearing first would make the slider jump to the old scale until the
// store was done.
QCoro::Task<void> commitAccessibilityScale(QPointer<AccessibilityPage> page, double scale) {
    QPointer<AppScope> scope = page ? page->scope() : nullptr;
    // A missing page leads to a null scope, so this one test covers both.
    if (!scope)
        co_return;
    auto storing = scope->accessibility().setFontScale(scale);
    co_await std::move(storing);
    // A failed store leaves the dragged value shown (the error went on to the hooks).
    if (page)
        page->clearDrag();
}

// Asks first and resets only on a clear yes. Page and scope are tested again after each wait in
// which they are needed.
QCoro::Task<void> confirmAccessibilityReset(QPointer<AccessibilityPage> page) {
    QPointer<AppScope> scope = page ? page->scope() : nullptr;
    if (!scope)
        co_return;
    const S s = currentTexts();
    // Pairs each button text with the answer it gives. The texts are captured by value, so the
    // function does not depend on this coroutine's local copy.
    std::function<DialogOptions<bool>()> options = [s] {
        return DialogOptions<bool>{{s.cancel(), false}, {s.resetToDefaults(), true}};
    };
    // If the name has no code point, the dialog shows the info icon.
    const std::optional<char32_t> icon = materialIconCodePoint(u"refresh");
    auto asking = showGenericDialog<bool>(
        QPointer<QWidget>(page.data()), s.resetToDefaults(), s.resetAccessibilityConfirm(),
        icon ? static_cast<MaterialIcon>(*icon) : MaterialIcon::info, std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // Closing the dialog without a choice gives no value and counts as cancel. The page is not
    // tested here: a confirmed reset goes ahead even if the page has closed meanwhile.
    if (!scope || !answer || !*answer)
        co_return;
    auto resetting = scope->accessibility().resetToDefaults();
    co_await std::move(resetting);
    // Any dragged value is dropped too; otherwise it would go on hiding the default scale that was
    // just restored.
    if (page)
        page->clearDrag();
}

// Can be null, so callers test the result before they use it.
AppScope* AccessibilityPage::scope() const {
    return _scope.data();
}

}  // namespace brevola
