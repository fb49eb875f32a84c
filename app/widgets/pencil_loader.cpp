/*
 * Stacks a PencilLottie and, in PencilLoader, an optional label in a centred column. The animation
 * receives the optional colours untouched and resolves missing ones itself, while the label gets
 * its font and colour from the theme binding. PencilLoadingIndicator has no label and asks for a
 * square of its full size.
 */
#include "widgets/pencil_loader.h"

#include "widgets/themed.h"

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>

namespace brevola {

PencilLoader::PencilLoader(PencilAnimation animation, double height, std::optional<QString> label,
                           std::optional<QColor> colour, std::optional<QColor> background,
                           QWidget* parent)
    : QWidget(parent), _lottie(new PencilLottie(animation, height, colour, background)) {
    setObjectName(QStringLiteral("pencilLoader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addStretch(1);
    column->addWidget(_lottie, 0, Qt::AlignHCenter);
    if (label) {
        _label = new QLabel(*label);
        _label->setAlignment(Qt::AlignCenter);
        _label->setWordWrap(true);
        column->addWidget(_label);
        setAccessibleName(*label);
    }
    column->addStretch(1);
    // The colour is captured by value because the callback is kept beyond the constructor. Without
    // one, the label follows the theme's primary.
    bindTheme(this, [this, colour](const ThemeTokens& t) {
        if (!_label)
            return;
        _label->setFont(t.text(14, 500));
        _label->setStyleSheet(
            QStringLiteral("color: %1;").arg(cssColour(faded(colour.value_or(t.primary), 0.7))));
    });
}

// At size 50 the animation is 30 high inside a preferred 50 by 50 square.
PencilLoadingIndicator::PencilLoadingIndicator(double size, QWidget* parent)
    : QWidget(parent),
      _size(size),
      _lottie(new PencilLottie(PencilAnimation::writing, 0.6 * size)) {
    setObjectName(QStringLiteral("pencilLoadingIndicator"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_lottie, 0, Qt::AlignCenter);
}

QSize PencilLoadingIndicator::sizeHint() const {
    return QSize(static_cast<int>(_size), static_cast<int>(_size));
}

}  // namespace brevola
