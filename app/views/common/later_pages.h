#pragma once
// The entry points of the screens that the frame opens and that are built elsewhere: each
// gives the page to push (or put in place of a section), today a page that says what it is.

#include "models/categories_model.h"
#include "models/list_model.h"
#include "models/task_model.h"

class QWidget;

namespace brevola {

QWidget* makeSettingsPage();
QWidget* makeLockedNotes();
QWidget* makeCollaboratePage();
QWidget* makeCategoryPage(const CategoriesModel& category);
QWidget* makeFullScreenTask(const TaskModel& task);
// The checklist page of one list, pushed from a list card.
QWidget* makeListScreen(const ListModel& list);

}  // namespace brevola
