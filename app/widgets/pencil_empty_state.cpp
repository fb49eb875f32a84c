/*
 * Fits an animation, a title and an optional subtitle into whatever size the widget has. A resize
 * and the theme binding both run relayout(), which sets unscaled fonts, measures the wrapped texts
 * and passes the numbers to layoutFor(). That function touches no widget; relayout() then applies
 * its result as fonts, margins and animation height. The result stays in _layout, whose width
 * textHeight() reads back, so the order of steps in relayout() matters.
 */
#include "widgets/pencil_empty_state.h"

#include "widgets/pencil_lottie.h"
#include "widgets/themed.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brevola {
namespace {

constexpr double kSide = 32;
constexpr double kUnboundedWidth = 360;

QFont scaledFont(QFont f, double scale) {
    // QFont takes only point sizes above zero, so a tiny scale stops at 1.
    f.setPointSizeF(std::max(1.0, f.pointSizeF() * scale));
    return f;
}

}  // namespace

PencilEmptyState::Layout PencilEmptyState::layoutFor(std::optional<double> width,
                                                     std::optional<double> height, bool hasSubtitle,
                                                     double sizeLimit, double textHeight) {
    Layout l;
    // A limit under the minimum is raised to it, which also keeps the bounds of std::clamp in
    // order.
    const double limit = std::max(kMinAnimation, sizeLimit);
    if (height) {
        l.compact = *height < 300;
        // Height 250 with a subtitle is compact: 72 + 12 = 84 is reserved and 166 remains for the
        // animation, if the limit allows. At height 120 the remaining 36 is raised to 56.
        const double reserve = (hasSubtitle ? 72 : 48) + (l.compact ? 12 : 40);
        l.animationHeight = std::clamp(*height - reserve, kMinAnimation, limit);
    } else {
        l.animationHeight = limit;
    }
    l.width = width.value_or(kUnboundedWidth);
    if (height) {
        const double gap1 = l.compact ? 2 : 8;
        const double gap2 = hasSubtitle ? (l.compact ? 2 : 6) : 0;
        const double vertical = l.compact ? 4 : 12;
        // At height 120 with a subtitle and texts 60 high, this is 56 + 2 + 2 + 60 + 8 = 128, so
        // the scale becomes 120 / 128, about 0.94.
        const double content = l.animationHeight + gap1 + gap2 + textHeight + 2 * vertical;
        if (content > *height && content > 0)
            l.scale = *height / content;
    }
    return l;
}

PencilEmptyState::PencilEmptyState(QString title, std::optional<QString> subtitle,
                                   PencilAnimation animation, double sizeLimit, QWidget* parent)
    : QWidget(parent),
      _sizeLimit(std::max(kMinAnimation, sizeLimit)),
      _lottie(new PencilLottie(animation, _sizeLimit)),
      _title(new QLabel(title)) {
    setObjectName(QStringLiteral("pencilEmptyState"));
    setAccessibleName(title);
    if (subtitle)
        setAccessibleDescription(*subtitle);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(_lottie, 0, Qt::AlignHCenter);
    _title->setObjectName(QStringLiteral("emptyTitle"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    column->addWidget(_title);
    if (subtitle) {
        _subtitle = new QLabel(*subtitle);
        _subtitle->setObjectName(QStringLiteral("emptySubtitle"));
        _subtitle->setAlignment(Qt::AlignCenter);
        _subtitle->setWordWrap(true);
        column->addWidget(_subtitle);
    }
    column->addStretch(1);
    // relayout() uses the labels and casts layout() to the column, so the binding comes after both
    // are built.
    bindTheme(this, [this](const ThemeTokens&) { relayout(); });
}

double PencilEmptyState::textHeight(double scale) const {
    // The side margins come off both edges: a width of 360 leaves 296 for wrapping. The floor of 1
    // keeps a narrow widget from asking for a negative width.
    const double width = std::max(1.0, _layout.width - 2 * kSide);
    double h = _title->heightForWidth(static_cast<int>(width / scale));
    if (_subtitle)
        h += _subtitle->heightForWidth(static_cast<int>(width / scale));
    return h;
}

void PencilEmptyState::relayout() {
    const ThemeTokens& t = Themes::tokens();
    QFont titleFont = t.font(TextRole::titleMedium);
    titleFont.setWeight(QFont::Bold);
    QFont subtitleFont = t.font(TextRole::bodyMedium);
    // The unscaled font must be back before measuring, or the scale of the previous run would
    // shrink the measured height.
    _title->setFont(titleFont);
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(t.primary)));
    if (_subtitle) {
        _subtitle->setFont(subtitleFont);
        _subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(t.primaryAt(0.55))));
    }
    const std::optional<double> w =
        width() > 0 && width() < QWIDGETSIZE_MAX ? std::optional<double>(width()) : std::nullopt;
    const std::optional<double> h =
        height() > 0 && height() < QWIDGETSIZE_MAX ? std::optional<double>(height()) : std::nullopt;
    // textHeight() reads this width while the arguments of layoutFor() are evaluated, so it is
    // stored first.
    _layout.width = w.value_or(kUnboundedWidth);
    _layout = layoutFor(w, h, _subtitle != nullptr, _sizeLimit, textHeight(1.0));
    const double s = _layout.scale;
    _title->setFont(scaledFont(titleFont, s));
    if (_subtitle)
        _subtitle->setFont(scaledFont(subtitleFont, s));
    _lottie->setAnimationHeight(_layout.animationHeight * s);
    auto* column = static_cast<QVBoxLayout*>(layout());
    const int vertical = static_cast<int>(std::lround((_layout.compact ? 4 : 12) * s));
    const int side = static_cast<int>(std::lround(kSide * s));
    column->setContentsMargins(side, vertical, side, vertical);
    // The gaps: after the animation, and between title and subtitle.
    const int gap1 = static_cast<int>(std::lround((_layout.compact ? 2 : 8) * s));
    _title->setContentsMargins(0, gap1, 0, 0);
    if (_subtitle)
        _subtitle->setContentsMargins(
            0, static_cast<int>(std::lround((_layout.compact ? 2 : 6) * s)), 0, 0);
}

void PencilEmptyState::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

QSize PencilEmptyState::sizeHint() const {
    return {static_cast<int>(kUnboundedWidth), static_cast<int>(_sizeLimit + 48 + 40 + 24)};
}

}  // namespace brevola
