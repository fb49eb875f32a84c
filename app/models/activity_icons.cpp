/*
 * Keeps one fixed table of icon keys and names, built on first use and shared by reference for the
 * rest of the run. The lookup and the default key both read this list, so a change to a row
 * reaches both.
 */
#include "models/activity_icons.h"

namespace brevola {

const QList<QPair<QString, QString>>& activityIcons() {
    static const QList<QPair<QString, QString>> icons = [] {
        // Row order matters: the first row supplies the default key. Keys must stay unique, since
        // a lookup stops at the first match, but icon names may repeat: "roadtrip" and "car" both
        // give "directions_car", so an icon name does not lead back to one key.
        const char* table[][2] = {
            {"default", "apps"},
            {"movie", "movie"},
            {"cinema", "theaters"},
            {"music", "music_note"},
            {"concert", "queue_music"},
            {"gaming", "sports_esports"},
            {"reading", "menu_book"},
            {"podcast", "mic"},
            {"fitness", "fitness_center"},
            {"running", "directions_run"},
            {"walking", "directions_walk"},
            {"cycling", "directions_bike"},
            {"swimming", "pool"},
            {"football", "sports_soccer"},
            {"basketball", "sports_basketball"},
            {"tennis", "sports_tennis"},
            {"gym", "sports_gymnastics"},
            {"yoga", "self_improvement"},
            {"hiking", "terrain"},
            {"art", "palette"},
            {"painting", "brush"},
            {"photography", "camera_alt"},
            {"writing", "edit"},
            {"design", "design_services"},
            {"study", "school"},
            {"learning", "auto_stories"},
            {"coding", "code"},
            {"language", "translate"},
            {"science", "science"},
            {"finance", "wallet"},
            {"travel", "flight"},
            {"beach", "beach_access"},
            {"camping", "forest"},
            {"roadtrip", "directions_car"},
            {"explore", "explore"},
            {"adventure", "map"},
            {"cooking", "restaurant"},
            {"coffee", "local_cafe"},
            {"restaurant", "lunch_dining"},
            {"drink", "local_bar"},
            {"shopping", "shopping_bag"},
            {"gift", "card_giftcard"},
            {"party", "celebration"},
            {"friends", "groups"},
            {"family", "family_restroom"},
            {"date", "favorite"},
            {"pets", "pets"},
            {"gardening", "grass"},
            {"car", "directions_car"},
            {"motorcycle", "two_wheeler"},
        };
        QList<QPair<QString, QString>> list;
        for (const auto& row : table) {
            list.append({QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
        }
        return list;
    }();
    return icons;
}

// Walks the list from the top and compares exactly, case included: "gym" gives
// "sports_gymnastics", "Gym" gives none.
std::optional<QString> activityIcon(const QString& key) {
    for (const auto& [k, icon] : activityIcons()) {
        if (k == key)
            return icon;
    }
    return std::nullopt;
}

// Relies on the table having at least one row, as first() must not be called on an empty list.
QString defaultActivityIconKey() {
    return activityIcons().first().first;
}

}  // namespace brevola
