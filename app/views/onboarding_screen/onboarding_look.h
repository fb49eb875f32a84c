#pragma once
// The onboarding's own light or dark look, from the system's brightness (not from the app's
// theme): page, title, body and card colours, and the header every page opens with.

#include <QColor>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace brevola {

struct OnboardingLook {
    bool dark = false;
    QColor page;
    QColor title;
    QColor body;
    QColor card;
    QColor faintBorder;

    static OnboardingLook current();
};

// The header of a page: the icon in an 80 round badge of the primary colour's gradient, the
// title (32, bold) and the centred body text (15). Returns the title and text labels.
struct OnboardingHeader {
    QLabel* badge;
    QLabel* title;
    QLabel* text;
};
OnboardingHeader addOnboardingHeader(QVBoxLayout* column, const QString& iconName, QWidget* parent);
void styleOnboardingHeader(const OnboardingHeader& header, const OnboardingLook& look,
                           double textPx = 15);

}  // namespace brevola
