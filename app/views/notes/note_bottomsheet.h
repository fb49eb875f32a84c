#pragma once
// The sheet that creates a note or changes a note's title, category, favourite flag and
// reminder (the body is the note page's). The notes section's add button and a card's edit
// button open it, the category page with its category preset.

#include "models/categories_model.h"
#include "models/note_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace brevola {

class AppScope;
class TextController;

class NoteBottomsheet : public QWidget {
    Q_OBJECT
public:
    struct Options {
        AppScope* scope = nullptr;
        std::optional<NoteModel> note;  // none: a new note
        std::optional<QString>
            initialCategory;  // a new note's; an edit's only when its own is gone
    };

    explicit NoteBottomsheet(Options options, QWidget* parent = nullptr);

    // Opens the sheet over the context's navigator with the scope of the app.
    static void show(QWidget* context, std::optional<NoteModel> note = std::nullopt,
                     std::optional<QString> initialCategory = std::nullopt);
    // The same, awaited: the saved note's key, or none.
    static QCoro::Task<std::optional<QVariant>> showAndWait(QPointer<QWidget> context,
                                                            Options options);

    int favorite() const { return _favorite; }
    int reminderOn() const { return _reminder; }
    const std::optional<DateTime>& reminderTime() const { return _defaultTime; }
    const std::optional<QString>& category() const { return _category; }

    void save();

private:
    void rebuild();
    void chooseCategory(const QString& key);
    void _applyCategoryDefaults(const std::optional<QString>& key);
    bool exists(const std::optional<QString>& key) const;

    AppScope* _scope;
    std::optional<NoteModel> _note;
    std::optional<QString> _category;
    QList<CategoriesModel> _categories;
    TextController* _title;
    int _favorite = 0;
    int _reminder = 0;
    std::optional<DateTime> _defaultTime;
    std::optional<DateTime> _pickedTime;
    bool _picked = false;
    bool _closing = false;
    QWidget* _body = nullptr;
    class TasksBottomSheetContainer* _container = nullptr;
};

}  // namespace brevola
