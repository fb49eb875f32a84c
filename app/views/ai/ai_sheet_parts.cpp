/*
 * Provides the building blocks of the AI sheets: a frame that scrolls, limits its height and
 * closes its route with a value, a pulsing icon, a growing text field, choice chips and the
 * request form made of them. The form moves between idle, generating and error through setState,
 * which decides what is shown and focused. A press on Generate checks the text, switches to
 * generating and starts a coroutine; a value closes the sheet through its route, and anything else
 * leads to the error panel. That route is set by showAiSheet right after opening, and closing does
 * nothing before then. Colours, fonts and margins are set in theme callbacks, so they follow a
 * theme change.
 */
#include "views/ai/ai_sheet_parts.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "widgets/app_snackbar.h"
#include "widgets/control_palette.h"
#include "widgets/flow_layout.h"
#include "widgets/microphone_widget.h"
#include "widgets/scheduled_animation.h"
#include "widgets/tap_outside_unfocus.h"
#include "widgets/themed.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace brevola {
namespace {

constexpr char16_t kClear = 0xe14c;         // clear
constexpr char16_t kErrorOutline = 0xe001;  // error_outline
constexpr std::chrono::milliseconds kPulse{1200};
constexpr std::chrono::milliseconds kChipChange{180};

// The drag handle: 36 by 4, radius 2, the font colour at 30 %, 8 above and 12 below.
class DragHandle : public QWidget {
public:
    DragHandle() {
        setFixedHeight(8 + 4 + 12);
        // Presses on the handle go to the widget beneath it instead of stopping here.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(inkAt(Themes::tokens(), 0.3));
        // Centred on the current width: at 400 the bar starts at x = (400 - 36) / 2 = 182.
        p.drawRoundedRect(QRectF((width() - 36) / 2.0, 8, 36, 4), 2, 2);
    }
};

// Blends each channel, alpha included, in a straight line: t = 0 gives a, t = 1 gives b. A red of
// 0.2 going to 0.8 is 0.35 at t = 0.25.
QColor mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](float x, float y) {
        return x + (y - x) * static_cast<float>(t);
    };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

// Tells the modal surface that the sheet's height may have changed.
void askForPlace(QWidget* sheet) {
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(sheet, &request);
}

}  // namespace

// ---- frame

AiSheetFrame::AiSheetFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("aiSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _scroll = new QScrollArea(this);
    _scroll->setAttribute(Qt::WA_TranslucentBackground);  // the sheet paints its surface
    _scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so texts wrap instead of running off sideways,
    // where no scroll bar is offered. Once the height is capped, the rest is reached by vertical
    // scrolling.
    _scroll->setWidgetResizable(true);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _content = new QWidget;
    _content->setAutoFillBackground(false);
    _column = new QVBoxLayout(_content);
    _column->setSpacing(0);
    _column->addWidget(new DragHandle);
    _scroll->setWidget(_content);
    _content->setAutoFillBackground(false);  // setWidget turned it on
    outer->addWidget(_scroll, 1);
    _footer = new QWidget;
    _footer->setLayout(new QVBoxLayout);
    // The footer takes no room until footer() is called; the size methods and the theme callback
    // test this hidden flag.
    _footer->hide();
    outer->addWidget(_footer);
    bindTheme(this, [this](const ThemeTokens& t) {
        const int side = t.space.l + t.space.xs;
        // Without a footer the column ends with the full side margin. With one the gap is smaller,
        // because the footer brings its own margins.
        _column->setContentsMargins(side, 0, side, _footer->isHidden() ? side : t.space.s);
        _footer->layout()->setContentsMargins(side, t.space.s, side, side);
        _footer->layout()->setSpacing(t.space.m);
        update();
    });
}

// Calling this is what turns the footer on. The column's bottom margin is reduced here as well,
// since the theme callback would otherwise correct it only at the next theme change.
QVBoxLayout* AiSheetFrame::footer() {
    _footer->show();
    const QMargins m = _column->contentsMargins();
    _column->setContentsMargins(m.left(), m.top(), m.right(), Themes::tokens().space.s);
    // The cast holds because the constructor gave the footer a QVBoxLayout; replacing that layout
    // with another type would break it.
    return static_cast<QVBoxLayout*>(_footer->layout());
}

// Limits a height to a fraction of the parent's height. With a fraction of 0.5 and a parent 800
// high, 900 becomes 400 and 300 stays 300. A fraction of zero or less, or no parent, means no
// limit.
int AiSheetFrame::capped(int height) const {
    if (_maxFraction > 0 && parentWidget())
        return std::min(height, static_cast<int>(parentWidget()->height() * _maxFraction));
    return height;
}

QSize AiSheetFrame::sizeHint() const {
    QSize hint = _content->sizeHint();
    // isHidden tells whether the footer itself was hidden, so the sum is right even before the
    // sheet is on screen; isVisible would still be false then.
    if (!_footer->isHidden())
        hint.rheight() += _footer->sizeHint().height();
    hint.setHeight(capped(hint.height()));
    return hint;
}

// The column's height at the sheet's width (wrapped texts grow it), and the footer's.
int AiSheetFrame::heightForWidth(int width) const {
    int natural = _column->hasHeightForWidth() ? _column->totalHeightForWidth(width)
                                               : _content->sizeHint().height();
    if (!_footer->isHidden())
        natural += _footer->hasHeightForWidth() ? _footer->heightForWidth(width)
                                                : _footer->sizeHint().height();
    return capped(natural);
}

// Pops this sheet's own route with the value, which showAiSheet then returns to its caller.
// Without a route or a navigator nothing happens and the value is dropped.
void AiSheetFrame::closeWith(std::optional<QVariant> value) {
    if (!_route)
        return;
    if (Navigator* nav = Navigator::of(this))
        nav->popRoute(_route, std::move(value));
}

void AiSheetFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath shape;
    // The shape reaches one corner radius below the widget and the clip cuts that part off, so
    // only the top corners look round and the bottom edge stays straight.
    shape.addRoundedRect(r.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
    p.setClipRect(r);
    p.fillPath(shape, Themes::tokens().background);
}

QCoro::Task<std::optional<QVariant>> showAiSheet(QPointer<QWidget> context, AiSheetFrame* sheet,
                                                 QString routeName) {
    // A context that is null or already destroyed falls back to the navigator behind the global
    // key.
    Navigator* nav = context ? Navigator::of(context) : navigatorKey().currentState();
    if (!nav) {
        // This function owns the sheet until a route takes it, so it must free it when nothing can
        // be opened.
        delete sheet;
        co_return std::nullopt;
    }
    Route* route = nav->open(sheet, {.name = routeName, .kind = RouteKind::sheet});
    // The route has to be known before the user can act, because closeWith ignores calls until it
    // is set.
    sheet->setRoute(route);
    sheet->focusFirst();
    // Suspends until the route ends. The caller gets the value passed to closeWith, or none if the
    // route ended without one.
    auto waiting = awaitRoute(route);
    const std::optional<QVariant> value = co_await std::move(waiting);
    co_return value;
}

// ---- pulsing icon

AiPulseIcon::AiPulseIcon(int size, QWidget* parent)
    : QWidget(parent),
      _size(size),
      _pulse(new ScheduledAnimation(kPulse, QEasingCurve::Linear, this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(_pulse, &ScheduledAnimation::valueChanged, this, [this] { update(); });
    connect(_pulse, &ScheduledAnimation::statusChanged, this,
            [this](ScheduledAnimation::Status status) {
                // Ends the back and forth: once pulsing is off, a status change no longer starts
                // another sweep.
                if (!_pulsing)
                    return;
                // Each end of the animation starts the opposite sweep, so the icon fades in and
                // out without a timer of its own. One full cycle is two sweeps of 1200 ms, 2400 ms
                // in all.
                if (status == ScheduledAnimation::Status::completed)
                    _pulse->reverse();
                else if (status == ScheduledAnimation::Status::dismissed)
                    _pulse->forward();
            });
    bindTheme(this, [this](const ThemeTokens&) { update(); });
}

void AiPulseIcon::setPulsing(bool pulsing) {
    // A repeated call with the same value must not restart the sweep, which would make the icon
    // jump back to its faintest.
    if (_pulsing == pulsing)
        return;
    // Changed before the animation is touched, so that the status handler already sees the new
    // value if stopping or starting reports a status.
    _pulsing = pulsing;
    if (pulsing) {
        _pulse->setValue(0);
        _pulse->forward();
    } else {
        _pulse->stop();
    }
    update();
}

double AiPulseIcon::opacity() const {
    // Runs from 0.4 to 1.0 so that the icon never vanishes: halfway through a sweep it is 0.4 +
    // 0.6 * 0.5 = 0.7. At rest it is fully opaque.
    return _pulsing ? 0.4 + 0.6 * _pulse->value() : 1.0;
}

QSize AiPulseIcon::sizeHint() const {
    return {_size, _size};
}

void AiPulseIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ThemeTokens& t = Themes::tokens();
    p.setOpacity(opacity());
    p.setFont(t.iconFont(_size));
    p.setPen(ink(t));
    p.drawText(rect(), Qt::AlignCenter, QString(QChar(kAiIcon)));
}

// ---- text field

AiTextField::AiTextField(QString hint, int minLines, int maxLines, QWidget* parent)
    : QWidget(parent), _minLines(minLines), _maxLines(maxLines) {
    auto* row = new QHBoxLayout(this);
    row->setSpacing(4);
    _edit = new QPlainTextEdit;
    _edit->setObjectName(QStringLiteral("aiField"));
    _edit->setFrameShape(QFrame::NoFrame);
    _edit->setPlaceholderText(hint);
    _edit->setAccessibleName(hint);
    // Tab leaves the field instead of typing a tab character. The Enter handling in eventFilter
    // relies on this.
    _edit->setTabChangesFocus(true);
    _edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _edit->viewport()->setAutoFillBackground(false);
    _edit->installEventFilter(this);
    row->addWidget(_edit, 1);
    _clear = new QToolButton;
    _clear->setText(QString(QChar(kClear)));
    _clear->setAutoRaise(true);
    _clear->setToolTip(currentTexts().clear());
    _clear->setAccessibleName(currentTexts().clear());
    _clear->setCursor(Qt::PointingHandCursor);
    _clear->hide();
    connect(_clear, &QToolButton::clicked, this, [this] {
        _edit->clear();
        // Emptying the text hides this button through textChanged, so the focus goes back to the
        // field and typing can go on.
        _edit->setFocus(Qt::OtherFocusReason);
    });
    row->addWidget(_clear, 0, Qt::AlignTop);
    new TapOutsideUnfocus(_edit);
    connect(_edit, &QPlainTextEdit::textChanged, this,
            [this] { _clear->setVisible(!_edit->toPlainText().isEmpty()); });
    // The document's size also changes when a long line wraps or the width changes, so the height
    // follows more than typed line breaks.
    connect(_edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, [this] { fit(); });
    bindTheme(this, [this](const ThemeTokens& t) {
        layout()->setContentsMargins(t.space.m, t.space.s, t.space.s, t.space.s);
        _edit->setFont(t.text(14));
        QPalette pal = _edit->palette();
        pal.setColor(QPalette::Text, ink(t));
        pal.setColor(QPalette::PlaceholderText, inkAt(t, 0.5));
        pal.setColor(QPalette::Base, Qt::transparent);
        _edit->setPalette(pal);
        _clear->setFont(t.iconFont(t.icon.small));
        _clear->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }"
                                             "QToolButton:focus { color: %2; }")
                                  .arg(cssColour(inkAt(t, 0.6)), cssColour(ink(t))));
        // The height depends on the font's line spacing, so it is worked out again after the font
        // is set.
        fit();
        update();
    });
}

QString AiTextField::text() const {
    return _edit->toPlainText();
}

void AiTextField::setText(const QString& text) {
    _edit->setPlainText(text);
    // The cursor goes to the end, so further typing continues the inserted text.
    _edit->moveCursor(QTextCursor::End);
}

void AiTextField::fit() {
    // The document layout of a QPlainTextEdit gives its height in lines, not pixels, so the number
    // can be used as a line count.
    const int lines =
        static_cast<int>(_edit->document()->documentLayout()->documentSize().height());
    // With limits of 2 and 4, an empty field still shows 2 lines, 3 lines show as 3, and 9 show as
    // 4 with the rest scrolled.
    const int shown = std::clamp(lines, _minLines, _maxLines);
    const QFontMetrics fm(_edit->font());
    _edit->setFixedHeight(shown * fm.lineSpacing() +
                          static_cast<int>(2 * _edit->document()->documentMargin()) + 4);
}

bool AiTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _edit) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // The numeric keypad's Enter carries the keypad modifier, which is masked out so that
            // both keys act alike. With Shift or another modifier the key goes on to the editor.
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // "Done": on to the next control, as Tab does.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // The Tab passes through this filter too, but it does not match the Enter test, so
                // there is no loop. Returning true afterwards keeps the Enter from adding a line.
                QCoreApplication::sendEvent(_edit, &tab);
                return true;
            }
        }
        // This widget paints the outline while the editor inside holds the focus, so it has to be
        // told to repaint.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

void AiTextField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeTokens& t = Themes::tokens();
    const bool focused = _edit->hasFocus();
    p.setPen(focused ? QPen(ink(t), 1.5) : QPen(inkAt(t, 0.2), 1));
    p.setBrush(inkAt(t, 0.06));
    // The inset of 0.75 is half of the 1.5 wide focus pen, which is centred on the path, so the
    // outline is not cut at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), t.radius.card,
                      t.radius.card);
}

// ---- choice chip

AiChoiceChip::AiChoiceChip(QString label, QWidget* parent)
    : QAbstractButton(parent),
      _fade(new ScheduledAnimation(kChipChange, QEasingCurve::Linear, this)) {
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    // Exclusive among buttons with the same parent, so the chips of one group must share a parent
    // widget, as the request sheet does with its box.
    setAutoExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (!isVisible())
            _fade->setValue(on ? 1 : 0);  // the choice a sheet opens with is not animated
        else if (on)
            _fade->forward();
        else
            _fade->reverse();
    });
    connect(_fade, &ScheduledAnimation::valueChanged, this, [this] { update(); });
    bindTheme(this, [this](const ThemeTokens& t) {
        setFont(t.text(13, 600));
        setMinimumHeight(t.tap.minimum);
        updateGeometry();
        update();
    });
}

double AiChoiceChip::selection() const {
    return _fade->value();
}

QSize AiChoiceChip::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    const QFontMetrics fm(font());
    // The text's width plus padding on both sides and 2 for the 1 pixel inset used when painting.
    // The height never falls below the minimum tap size.
    return {fm.horizontalAdvance(text()) + 2 * t.space.m + 2,
            std::max(t.tap.minimum, fm.height() + 2 * t.space.s)};
}

void AiChoiceChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeTokens& t = Themes::tokens();
    const double s = _fade->value();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = r.height() / 2;
    p.setPen(hasFocus() ? QPen(ink(t), 2) : QPen(inkAt(t, 0.2), 1));
    // Fill and text fade in opposite directions: the fill goes from a faint tint to the ink colour
    // while the text goes from ink to the background colour, so a selected chip ends up inverted.
    p.setBrush(mix(inkAt(t, 0.06), ink(t), s));
    p.drawRoundedRect(r, radius, radius);
    p.setPen(mix(ink(t), t.background, s));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, text());
}

// ---- request sheet

AiRequestSheet::AiRequestSheet(Options options, QWidget* parent)
    : AiSheetFrame(parent), _options(std::move(options)) {
    const S s = currentTexts();
    QVBoxLayout* col = column();

    // Header: the AI icon, the title over "Powered by AI", the microphone while not busy.
    auto* header = new QHBoxLayout;
    _icon = new QLabel(QString(QChar(kAiIcon)));
    _icon->setAlignment(Qt::AlignCenter);
    header->addWidget(_icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    _title = new QLabel(_options.title);
    _title->setObjectName(QStringLiteral("aiSheetTitle"));
    titles->addWidget(_title);
    _powered = new QLabel(s.aiPoweredBy());
    titles->addWidget(_powered);
    header->addLayout(titles, 1);
    _mic = new MicrophoneWidget(ink(Themes::tokens()), {},
                                [this](const QString& words) { appendWords(words); });
    header->addWidget(_mic, 0, Qt::AlignVCenter);
    col->addLayout(header);

    // The record the request is about.
    if (_options.pill) {
        _pillBox = new QWidget;
        _pillBox->setObjectName(QStringLiteral("aiPill"));
        _pillBox->setAttribute(Qt::WA_StyledBackground);
        auto* pillColumn = new QVBoxLayout(_pillBox);
        pillColumn->setSpacing(2);
        for (const QString& line :
             {_options.pill->label, _options.pill->value, _options.pill->detail}) {
            // An empty part gets no label and leaves no gap in the pill.
            if (line.isEmpty())
                continue;
            auto* label = new QLabel(line);
            label->setWordWrap(true);
            _pillTexts << label;
            pillColumn->addWidget(label);
        }
        _pillBox->setAccessibleName(_options.pill->label + QLatin1Char(' ') + _options.pill->value);
        col->addWidget(_pillBox);
    }

    // Idle: the choices, the field, the suggestions and Generate.
    _idle = new QWidget;
    auto* idle = new QVBoxLayout(_idle);
    idle->setContentsMargins(0, 0, 0, 0);
    if (!_options.choices.isEmpty()) {
        auto* box = new QWidget;
        auto* flow = new FlowLayout(8, box);
        for (int i = 0; i < _options.choices.size(); ++i) {
            auto* chip = new AiChoiceChip(_options.choices[i]);
            // Connected to clicked, which setChecked does not emit, so the setChecked call inside
            // select cannot call it again.
            connect(chip, &QAbstractButton::clicked, this, [this, i] { select(i); });
            flow->addWidget(chip);
            _choices << chip;
        }
        _choices.first()->setChecked(true);
        idle->addWidget(box);
    }
    _field = new AiTextField(_options.hint, _options.minLines, _options.maxLines);
    idle->addWidget(_field);
    if (!_options.suggestions.isEmpty()) {
        _suggestionsLabel = new QLabel(s.aiSuggestions());
        idle->addWidget(_suggestionsLabel);
        auto* box = new QWidget;
        auto* flow = new FlowLayout(6, box);
        for (const QString& suggestion : _options.suggestions) {
            // A suggestion replaces whatever is in the field and sends nothing; the user can still
            // edit it before generating.
            auto* chip = new QPushButton(suggestion);
            chip->setObjectName(QStringLiteral("aiSuggestion"));
            chip->setAccessibleName(suggestion);
            chip->setCursor(Qt::PointingHandCursor);
            connect(chip, &QPushButton::clicked, this,
                    [this, suggestion] { _field->setText(suggestion); });
            flow->addWidget(chip);
            _suggestions << chip;
        }
        idle->addWidget(box);
    }
    _generate = new QPushButton(s.generate());
    _generate->setObjectName(QStringLiteral("aiGenerate"));
    _generate->setAccessibleName(s.generate());
    _generate->setCursor(Qt::PointingHandCursor);
    connect(_generate, &QPushButton::clicked, this, &AiRequestSheet::generate);
    idle->addWidget(_generate);
    col->addWidget(_idle);

    // Generating: the pulsing icon over its line.
    _busy = new QWidget;
    auto* busy = new QVBoxLayout(_busy);
    _pulse = new AiPulseIcon(40);
    busy->addWidget(_pulse, 0, Qt::AlignHCenter);
    _busyText = new QLabel(_options.generatingText);
    _busyText->setAlignment(Qt::AlignCenter);
    _busyText->setAccessibleName(_options.generatingText);
    busy->addWidget(_busyText);
    col->addWidget(_busy);

    // Error: the message and Try Again, back to the form with the text kept.
    _error = new QWidget;
    auto* errorColumn = new QVBoxLayout(_error);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    auto* errorBox = new QWidget;
    errorBox->setObjectName(QStringLiteral("aiErrorBox"));
    errorBox->setAttribute(Qt::WA_StyledBackground);
    auto* errorRow = new QHBoxLayout(errorBox);
    _errorIcon = new QLabel(QString(QChar(kErrorOutline)));
    errorRow->addWidget(_errorIcon, 0, Qt::AlignTop);
    _errorText = new QLabel(s.aiErrorFailed());
    _errorText->setWordWrap(true);
    errorRow->addWidget(_errorText, 1);
    errorBox->setAccessibleName(s.aiErrorFailed());
    errorColumn->addWidget(errorBox);
    _tryAgain = new QPushButton(s.aiTryAgain());
    _tryAgain->setAccessibleName(s.aiTryAgain());
    _tryAgain->setCursor(Qt::PointingHandCursor);
    // Only returns to the form. The request is sent again when the user presses Generate.
    connect(_tryAgain, &QPushButton::clicked, this, [this] { setState(State::idle); });
    errorColumn->addWidget(_tryAgain);
    col->addWidget(_error);
    // Takes up any spare height, so the panels stay at the top instead of spreading out.
    col->addStretch(1);

    // Bound after all the widgets exist, because the callback uses nearly every one of them. The
    // pill and the suggestions label are optional and therefore tested first.
    bindTheme(this, [this](const ThemeTokens& t) {
        const QColor fc = ink(t);
        const QString text = QStringLiteral("color: %1;").arg(cssColour(fc));
        column()->setSpacing(t.space.m);
        _icon->setFont(t.iconFont(t.icon.small));
        _icon->setFixedSize(t.tap.minimum - t.space.xs, t.tap.minimum - t.space.xs);
        _icon->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px;")
                                 .arg(cssColour(fc), cssColour(inkAt(t, 0.12)))
                                 .arg(t.radius.medium));
        _title->setFont(t.text(18, 700));
        _title->setStyleSheet(text);
        _powered->setFont(t.text(12));
        _powered->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(inkAt(t, 0.6))));
        _mic->setIconColour(fc);
        if (_pillBox) {
            _pillBox->setStyleSheet(
                QStringLiteral("#aiPill { background: %1; border-radius: %2px; }")
                    .arg(cssColour(inkAt(t, 0.08)))
                    .arg(t.radius.card));
            _pillBox->layout()->setContentsMargins(t.space.m, t.space.s, t.space.m, t.space.s);
            for (int i = 0; i < _pillTexts.size(); ++i) {
                const bool value = i == 1;
                _pillTexts[i]->setFont(value ? t.text(14, 600) : t.text(11));
                _pillTexts[i]->setStyleSheet(
                    QStringLiteral("color: %1;").arg(cssColour(value ? fc : inkAt(t, 0.6))));
            }
            // The title at most two lines.
            if (_pillTexts.size() > 1)
                _pillTexts[1]->setMaximumHeight(2 * QFontMetrics(t.text(14, 600)).lineSpacing());
        }
        _idle->layout()->setSpacing(t.space.m);
        if (_suggestionsLabel) {
            _suggestionsLabel->setFont(t.text(12, 600));
            _suggestionsLabel->setStyleSheet(
                QStringLiteral("color: %1;").arg(cssColour(inkAt(t, 0.7))));
        }
        for (QPushButton* chip : _suggestions) {
            chip->setFont(t.text(12));
            // Half the chip's height, counting 5 pixels of padding above and below, but at most
            // 16. A font height of 14 gives (14 + 10) / 2 = 12. Qt style sheets drop the rounding
            // when a radius exceeds half the size, hence the limit by height.
            const int radius = std::min(16, (QFontMetrics(chip->font()).height() + 10) / 2);
            // The call with four strings fills %1 to %4 and the next one fills the lowest marker
            // left, %5. The numbers follow the order of the arguments, not their place in the
            // text.
            chip->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                               " border-radius: %5px; padding: 5px 10px; }"
                               "QPushButton:focus { border: 2px solid %4; }")
                    .arg(cssColour(inkAt(t, 0.8)), cssColour(inkAt(t, 0.08)),
                         cssColour(inkAt(t, 0.15)), cssColour(fc))
                    .arg(radius));
        }
        // The border is always 2 pixels wide and normally has the fill's colour, so focus changes
        // only its colour and the button does not shift.
        const QString button =
            QStringLiteral(
                "QPushButton { color: %1; background: %2; border: 2px solid %2;"
                " border-radius: %4px; padding: 0 %5px; }"
                "QPushButton:focus { border-color: %3; }")
                .arg(cssColour(t.background), cssColour(fc), cssColour(inkAt(t, 0.5)))
                .arg(t.radius.card)
                .arg(t.space.l);
        for (QPushButton* b : {_generate, _tryAgain}) {
            b->setFont(t.text(15, 600));
            b->setMinimumHeight(t.tap.button);
            b->setStyleSheet(button);
        }
        _busy->layout()->setContentsMargins(0, t.space.xl, 0, t.space.xl);
        _busyText->setFont(t.text(14, 500));
        _busyText->setStyleSheet(text);
        _error->layout()->setSpacing(t.space.m);
        // The error box is not kept in a member, so it is found by its object name. The name here,
        // in the style selector and in the constructor must stay the same.
        _error->findChild<QWidget*>(QStringLiteral("aiErrorBox"))
            ->setStyleSheet(QStringLiteral("#aiErrorBox { background: %1; border-radius: %2px; }")
                                .arg(cssColour(controlPalette::errorFill()))
                                .arg(t.radius.card));
        const QString red =
            QStringLiteral("color: %1;").arg(cssColour(controlPalette::errorText()));
        _errorIcon->setFont(t.iconFont(t.icon.medium));
        _errorIcon->setStyleSheet(red);
        _errorText->setFont(t.text(13));
        _errorText->setStyleSheet(red);
        // New fonts and margins can change the wrapped height, so the surface is asked to place
        // the sheet again.
        askForPlace(this);
    });
    // Comes last because it touches all three panels, the microphone and the pulse. The sheet is
    // not visible yet, so no focus is moved here; showAiSheet does that through focusFirst.
    setState(State::idle);
}

void AiRequestSheet::focusFirst() {
    _field->edit()->setFocus(Qt::OtherFocusReason);
}

void AiRequestSheet::select(int index) {
    // The index is passed to the request with the text. It is stored even when no chip has that
    // index; the range test only protects the access to the chips.
    _choice = index;
    if (index >= 0 && index < _choices.size())
        _choices[index]->setChecked(true);
}

void AiRequestSheet::appendWords(const QString& words) {
    const QString now = _field->text();
    // Spoken words are added after a space: "buy" and then "milk" gives "buy milk". An empty field
    // takes the words alone, without a leading space.
    _field->setText(now.isEmpty() ? words : now + QLatin1Char(' ') + words);
}

// The one place that switches panels, so exactly one of them is shown. The text field is only
// hidden, never cleared, which keeps the prompt for another try.
void AiRequestSheet::setState(State state) {
    _state = state;
    _idle->setVisible(state == State::idle);
    _busy->setVisible(state == State::generating);
    _error->setVisible(state == State::error);
    _mic->setVisible(state != State::generating);
    _pulse->setPulsing(state == State::generating);
    // Focus follows the panel that has just appeared, because the control that had it may now be
    // hidden. This is skipped while the sheet is not on screen.
    if (state == State::idle && isVisible())
        _field->edit()->setFocus(Qt::OtherFocusReason);
    if (state == State::error && isVisible())
        _tryAgain->setFocus(Qt::OtherFocusReason);
    askForPlace(this);
}

void AiRequestSheet::generate() {
    // Accepts a request only from the form, so a second press while one is running does not send
    // another.
    if (_state != State::idle)
        return;
    const QString text = _field->text();
    // The text is tested as typed and any trimming is left to the callback. A refused text shows a
    // snackbar and leaves the form as it is.
    if (_options.canGenerate && !_options.canGenerate(text)) {
        AppSnackbar::show(currentTexts().aiErrorEmpty(), {.type = SnackType::error});
        return;
    }
    // Must come before run starts: a QCoro task begins at once and may reach its end without
    // suspending, and its error state would then be overwritten by generating.
    setState(State::generating);
    async::fireAndForget(run(text, _choice), QStringLiteral("AI request"));
}

QCoro::Task<void> AiRequestSheet::run(QString text, int choice) {
    // The sheet can be destroyed while the request is suspended, so after the await it is reached
    // through this guarded pointer and not through its members.
    QPointer<AiRequestSheet> self(this);
    // A copy held by the coroutine keeps the callback and its captures alive even if the sheet and
    // its options are gone before the answer arrives.
    const Request request = _options.request;
    std::optional<QVariant> value;
    // Without a callback the value stays empty and the sheet ends in the error state.
    if (request) {
        try {
            auto asking = request(std::move(text), choice);
            value = co_await std::move(asking);
        } catch (const std::exception&) {
            value.reset();  // shown as the error state like any other failure
        }
    }
    if (!self)
        co_return;  // closed meanwhile: the late answer is dropped
    if (value)
        self->closeWith(value);
    else
        self->setState(State::error);
}

}  // namespace brevola
