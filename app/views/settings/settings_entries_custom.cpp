/*
 * Opens the customization pages and sheets for the settings page. Four of the functions start the
 * target's own show and return without waiting for it, passing the context as a QPointer, which
 * turns null if the widget is destroyed meanwhile.
 */
#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "shell/navigator.h"
#include "views/customization/accessibility_page.h"
#include "views/customization/category_defaults_page.h"
#include "views/customization/modal_customization_page.h"
#include "views/customization/start_screen_sheet.h"
#include "views/settings/settings_entries.h"

#include <QPointer>

namespace brevola {

void showModalCustomizationPage(QWidget* context) {
    async::fireAndForget(ModalCustomizationPage::show(QPointer<QWidget>(context)));
}

void showCategoryDefaultsPage(QWidget* context) {
    async::fireAndForget(CategoryDefaultsPage::show(QPointer<QWidget>(context)));
}

void showDefaultCategorySheet(QWidget* context) {
    async::fireAndForget(DefaultCategorySheet::show(QPointer<QWidget>(context)));
}

void showStartScreenSheet(QWidget* context) {
    async::fireAndForget(StartScreenSheet::show(QPointer<QWidget>(context)));
}

// The navigator is looked up before the page is created, so with a null context or no navigator
// nothing is built and the call does nothing.
void showAccessibilityPage(QWidget* context) {
    if (Navigator* nav = context ? Navigator::of(context) : nullptr)
        nav->open(new AccessibilityPage(AppScope::current()));
}

// The label of the start tab's row; StartScreenSheet::describe also gives its icon.
QString describeStartScreen(int value) {
    return StartScreenSheet::describe(value).label;
}

}  // namespace brevola
