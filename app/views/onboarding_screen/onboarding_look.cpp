/*
 * Derives the onboarding colours from the platform palette, and builds and styles the header its
 * pages share. Creation and styling are separate steps: a page adds the labels once, fills in the
 * title and body text itself, and calls the styling again whenever the theme is applied. The look
 * is a plain value computed afresh on each call, so callers need not keep it.
 */
#include "views/onboarding_screen/onboarding_look.h"

#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>

namespace brevola {

OnboardingLook OnboardingLook::current() {
    OnboardingLook look;
    // The system's brightness: a dark window colour in the platform's palette.
    look.dark = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
    if (look.dark) {
        look.page = QColor::fromRgba(0xFF12172A);
        look.title = Qt::white;
        look.body = QColor::fromRgba(0xFF8A93B0);
        look.card = QColor::fromRgba(0xFF1C2340);
        look.faintBorder = QColor(255, 255, 255, 20);
    } else {
        // Only the light look takes its page colour from the app's theme; the dark one is fixed.
        look.page = Themes::tokens().background;
        look.title = QColor::fromRgba(0xFF1A1F3A);
        look.body = QColor::fromRgba(0xFF6B7280);
        look.card = Qt::white;
        look.faintBorder = QColor(0, 0, 0, 20);
    }
    return look;
}

OnboardingHeader addOnboardingHeader(QVBoxLayout* column, const QString& iconName,
                                     QWidget* parent) {
    // The struct only points at the labels. Their parent owns them, so the pointers are good for
    // as long as that widget lives.
    OnboardingHeader h{new QLabel(glyph(iconName), parent), new QLabel(parent), new QLabel(parent)};
    h.badge->setFixedSize(80, 80);
    h.badge->setAlignment(Qt::AlignCenter);
    h.title->setAlignment(Qt::AlignCenter);
    h.title->setWordWrap(true);
    h.text->setAlignment(Qt::AlignCenter);
    h.text->setWordWrap(true);
    column->addWidget(h.badge, 0, Qt::AlignHCenter);
    column->addWidget(h.title);
    column->addWidget(h.text);
    return h;
}

void styleOnboardingHeader(const OnboardingHeader& h, const OnboardingLook& look, double textPx) {
    const ThemeTokens& t = Themes::tokens();
    h.badge->setFont(t.iconFont(38));
    // A radius of 40 makes a circle only for the 80 x 80 badge; a page that resizes the badge has
    // to set its own style after this call.
    h.badge->setStyleSheet(
        QStringLiteral("QLabel{color:%1;border-radius:40px;background:qlineargradient("
                       "x1:0,y1:0,x2:1,y2:1,stop:0 %2,stop:1 %3);}")
            .arg(cssColour(t.primary), cssColour(t.primaryAt(0.22)), cssColour(t.primaryAt(0.08))));
    h.title->setFont(t.text(32, 700));
    h.text->setFont(t.text(textPx));
    for (auto [label, colour] : {std::pair{h.title, look.title}, std::pair{h.text, look.body}}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
}

}  // namespace brevola
