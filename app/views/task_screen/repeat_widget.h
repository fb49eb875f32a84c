#pragma once
// The "Repeat" button among the option buttons of the task editor sheet: the repeat icon
// (highlighted while the pattern repeats) over its label. A press opens the repeat-rule
// dialog; what the dialog hands back reaches onChanged as the rule's text form (none: no
// repeat) with the start and end.

#include "base/date_time.h"
#include "widgets/icon_label_button.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace brevola {

class RepeatWidget : public IconLabelButton {
    Q_OBJECT
public:
    using OnChanged = std::function<void(std::optional<QString> pattern, DateTime from,
                                         std::optional<DateTime> until)>;

    RepeatWidget(QColor colour, std::optional<QString> pattern, std::optional<DateTime> from,
                 std::optional<DateTime> until, OnChanged onChanged, QWidget* parent = nullptr);

    // The sheet passes its values again after every change.
    void setValues(std::optional<QString> pattern, std::optional<DateTime> from,
                   std::optional<DateTime> until);
    bool highlighted() const;
    void open();

private:
    std::optional<QString> _pattern;
    std::optional<DateTime> _from;
    std::optional<DateTime> _until;
    OnChanged _onChanged;
};

}  // namespace brevola
