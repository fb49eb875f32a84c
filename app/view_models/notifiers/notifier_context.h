#pragma once
// What every record notifier works with besides the database: the preferences (reminder ids
// under record keys), the services around it and the undo prompt that the user interface
// installs once it runs.

#include "view_models/notifiers/notifier_services.h"
#include "view_models/notifiers/undo_prompt.h"

#include <memory>

namespace brevola {

class SharedPreferencesService;

struct NotifierContext {
    std::shared_ptr<SharedPreferencesService> prefs;
    std::shared_ptr<NotifierServices> services;  // always given
    std::shared_ptr<UndoPrompt> undoPrompt;      // none: nothing is shown, the timer commits
};

}  // namespace brevola
