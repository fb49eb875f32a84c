#pragma once
// The editor sheet of a locked task: in the primary colour, the title field ("Enter Task")
// and the description field on the page's two controllers, and the button with a pencil,
// "Create" for a new task or "Update" for an existing one. The button (or Enter) hands over
// to the page, which closes the sheet and stores what it holds.

#include <QWidget>

#include <functional>

namespace brevola {

class CButton;
class TasksBottomSheetContainer;
class TasksBottomSheetText;
class TasksBottomSheetTitle;
class TextController;

class LockedToDoSheet : public QWidget {
    Q_OBJECT
public:
    LockedToDoSheet(TextController* title, TextController* text, bool existing,
                    std::function<void()> onPressed, QWidget* parent = nullptr);

    TasksBottomSheetTitle* titleField() const { return _title; }
    TasksBottomSheetText* textField() const { return _text; }
    CButton* button() const { return _button; }

private:
    TasksBottomSheetTitle* _title;
    TasksBottomSheetText* _text;
    CButton* _button;
    TasksBottomSheetContainer* _container;
};

}  // namespace brevola
