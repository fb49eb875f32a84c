#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "views/common/later_page.h"
#include "views/settings/settings_entries.h"

namespace brevola {

namespace {

void openLater(QWidget* context, const char* name, QString (S::*title)() const) {
    if (Navigator* nav = Navigator::of(context))
        nav->open(new LaterPage(QString::fromLatin1(name),
                                [title] { return (currentTexts().*title)(); }));
}

}  // namespace

void showModalCustomizationPage(QWidget* context) {
    openLater(context, "modalCustomizationPage", &S::customizeCreationForms);
}

void showCategoryDefaultsPage(QWidget* context) {
    openLater(context, "categoryDefaultsPage", &S::perCategoryDefaults);
}

void showDefaultCategorySheet(QWidget* context) {
    openLater(context, "defaultCategorySheet", &S::defaultCategory);
}

void showStartScreenSheet(QWidget* context) {
    openLater(context, "startScreenSheet", &S::startScreen);
}

void showAccessibilityPage(QWidget* context) {
    openLater(context, "accessibilityPage", &S::accessibility);
}

QString describeStartScreen(int value) {
    switch (value) {
        case 1:
            return currentTexts().favorites();
        case 2:
            return currentTexts().completed();
        case 3:
            return currentTexts().calendar();
        default:
            return currentTexts().allTasks();
    }
}

}  // namespace brevola
