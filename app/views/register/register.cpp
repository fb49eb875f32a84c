#include "views/register/register.h"

#include "generated/current_texts.h"
#include "views/common/later_page.h"

namespace brevola {

QWidget* makeRegisterPage(bool popOnSuccess) {
    auto* page =
        new LaterPage(QStringLiteral("register"), [] { return currentTexts().registerOrLogin(); });
    page->setProperty("popOnSuccess", popOnSuccess);
    return page;
}

}  // namespace brevola
