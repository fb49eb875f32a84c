#pragma once
// The app-wide list of the user's saved themes and every write the settings screens make to
// them. A theme is deleted after the delete confirmation, without undo.

#include "models/theme_model.h"
#include "view_models/notifiers/record_list_notifier.h"

namespace brevola {

class ThemeNotifier : public RecordListNotifier<ThemeModel> {
    Q_OBJECT
public:
    explicit ThemeNotifier(std::shared_ptr<NotifierContext> context, QObject* parent = nullptr);

    QCoro::Task<void> loadthemes();
    // Stores the theme as a new row (never by its row id) and appends it; gives the row id.
    QCoro::Task<qint64> addTheme(ThemeModel theme);
    // Writes the row first (also for a theme not in the state), then replaces it when present.
    QCoro::Task<void> updateTheme(ThemeModel theme);
    // After "Yes": leaves the state and its row delete starts; gives whether it was deleted.
    QCoro::Task<bool> deleteTheme(ThemeModel theme);

private:
    QCoro::Task<void> loadOnce() override;
};

}  // namespace brevola
