/*
 * Turns a colour and a thickness into a scroll bar style sheet, and wraps a scroll area whose
 * vertical bar wears it.
 */
#include "widgets/vs_scrollbar.h"

#include "widgets/themed.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brevola {

// The thickness is that of the thumb, so the bar adds its two margins: 5 gives a bar of 5 + 4 = 9
// and a radius of 5 / 2 + 1 = 3. The first arg call fills both places marked %1.
QString VsScrollbar::styleFor(const QColor& colour, int thickness) {
    // Margins of 2 across and along the bar; the track (the colour at 20 %) is not shown.
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: %1px; margin: 2px; }"
               "QScrollBar:horizontal { background: transparent; height: %1px; margin: 2px; }"
               "QScrollBar::handle { background: %2; border-radius: %3px; }"
               "QScrollBar::handle:vertical { min-height: 24px; }"
               "QScrollBar::handle:horizontal { min-width: 24px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(thickness + 4)
        .arg(cssColour(colour))
        .arg(std::min(32, thickness / 2 + 1));
}

QString VsScrollbar::appStyle(const ThemeTokens& tokens) {
    return styleFor(tokens.primaryAt(0.6), 5);
}

VsScrollbar::VsScrollbar(QAbstractScrollArea* child, QColor colour, std::optional<int> thickness,
                         QWidget* parent)
    : QWidget(parent), _child(child), _thickness(thickness.value_or(5)) {
    setObjectName(QStringLiteral("vsScrollbar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (_child) {
        // The layout makes the child a part of this widget, which then deletes it. A null child
        // leaves an empty wrapper.
        layout->addWidget(_child);
        _child->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // With a style sheet of its own the bar is passed over by ThemedScrollBars and keeps the
        // colour given here.
        _child->verticalScrollBar()->setStyleSheet(styleFor(colour, _thickness));
    }
}

}  // namespace brevola
