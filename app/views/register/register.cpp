#include "views/register/register.h"

#include "app_scope.h"
#include "generated/current_texts.h"
#include "views/common/later_page.h"
#include "views/register/register_page.h"

namespace brevola {

QWidget* makeRegisterPage(bool popOnSuccess) {
    if (AppScope* scope = AppScope::current())
        return new Register(scope, popOnSuccess);
    // Only a program without its scope (a test of the shell alone) gets here.
    auto* page =
        new LaterPage(QStringLiteral("register"), [] { return currentTexts().registerOrLogin(); });
    page->setProperty("popOnSuccess", popOnSuccess);
    return page;
}

}  // namespace brevola
