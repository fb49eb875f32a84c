#pragma once
// The favourite toggle of the editor sheets: a heart (filled while favourite) over the label
// "Favorite". It tells the host its value at once when it is made and again after every
// press; a change of the heart cross-fades over 400 ms.

#include "widgets/icon_label_button.h"

#include <functional>

namespace brevola {

class ScheduledAnimation;

class BottomSheetAddFavorite : public IconLabelButton {
    Q_OBJECT
public:
    static constexpr char16_t kFilled = 0xe87d;    // favorite
    static constexpr char16_t kOutlined = 0xe87e;  // favorite_border

    // start: 0 not favourite, any other value favourite.
    BottomSheetAddFavorite(QColor colour, std::function<void(int)> onChanged, int start,
                           QWidget* parent = nullptr);

    int value() const { return _value; }

protected:
    void paintIcon(QPainter& painter, const QRect& square) override;

private:
    void press();

    std::function<void(int)> _onChanged;
    int _value;
    char16_t _previousIcon;
    ScheduledAnimation* _fade;
};

}  // namespace brevola
