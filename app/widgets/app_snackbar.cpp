/*
 * Turns a title and options into a card on the host found through one shared key, so a host must
 * be attached before a snackbar can appear. The key holds the host weakly: once that host is
 * destroyed it reads as null, and show() returns before it makes a card.
 */
#include "widgets/app_snackbar.h"

#include "themes/themes.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

namespace brevola {

SnackbarHost* MessengerKey::currentState() const {
    return static_cast<SnackbarHost*>(_host.data());
}

void MessengerKey::attach(SnackbarHost* host) {
    _host = host;
}

MessengerKey& AppSnackbar::messengerKey() {
    static MessengerKey key;
    return key;
}

SnackStyle AppSnackbar::configFor(SnackType type) {
    switch (type) {
        case SnackType::success:
            return {Themes::primary, Themes::fontColor, 0.6, MaterialIcon::checkCircle};
        case SnackType::error:
            return {Themes::primary, Themes::fontColor, 0.9, MaterialIcon::error};
        case SnackType::info:
            break;
    }
    return {Themes::primary, Themes::fontColor, 0.3, MaterialIcon::info};
}

void AppSnackbar::show(const QString& title, SnackOptions options) {
    SnackbarHost* host = messengerKey().currentState();
    if (!host)
        return;
    host->clearSnackBars();
    // Read before the options are moved into the card, since they belong to the card from then on.
    const auto duration = options.duration.value_or(kDefaultDuration);
    auto* card = new SnackbarCard(title, std::move(options));
    host->showSnackBar(card, duration);
}

}  // namespace brevola
