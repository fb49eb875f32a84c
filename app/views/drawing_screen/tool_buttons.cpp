/*
 * Makes buttons whose text is an icon-font glyph, alone or followed by a label. A pill keeps its
 * glyph in the iconGlyph property, which nameButton reads to tell the two kinds apart and to
 * rebuild the pill's text.
 */
#include "views/drawing_screen/tool_buttons.h"

#include "views/common/view_icons.h"
#include "widgets/themed.h"

namespace brevola {

QToolButton* makeIconButton(QWidget* parent, QStringView icon, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setText(glyph(icon));
    button->setFocusPolicy(Qt::StrongFocus);
    nameButton(button, name);
    return button;
}

QToolButton* makePillButton(QWidget* parent, QStringView icon, const QString& label) {
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Without this property a later rename would change the tooltip but leave the old label on the
    // pill.
    button->setProperty("iconGlyph", glyph(icon));
    button->setText(glyph(icon) + QStringLiteral("  ") + label);
    button->setFocusPolicy(Qt::StrongFocus);
    nameButton(button, label);
    return button;
}

void nameButton(QToolButton* button, const QString& name) {
    button->setToolTip(name);
    button->setAccessibleName(name);
    const QString icon = button->property("iconGlyph").toString();
    // An icon-only button lacks the property, so the string is empty and its glyph stays as the
    // text.
    if (!icon.isEmpty())
        button->setText(icon + QStringLiteral("  ") + name);
}

void styleButton(QToolButton* button, const QColor& fill, const QColor& ink, int radius,
                 const QFont& font) {
    button->setFont(font);
    button->setStyleSheet(
        QStringLiteral("QToolButton{background:%1;color:%2;border:none;border-radius:%3px;"
                       "padding:4px 8px;}QToolButton:focus{border:1px solid %2;}")
            .arg(cssColour(fill), cssColour(ink))
            .arg(radius));
}

}  // namespace brevola
