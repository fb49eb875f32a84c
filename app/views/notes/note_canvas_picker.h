#pragma once
// The colour choice of the note page's colour sheet: a chip for no colour, nine swatches
// made from the theme when the picker is made, and the colour wheel. Every new choice is
// reported at once as 8 hexadecimal ARGB digits, no colour as none.

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace brevola {

class MyColorPicker;
struct ThemeTokens;

class NoteCanvasPicker : public QWidget {
    Q_OBJECT
public:
    using Selected = std::function<void(std::optional<QString>)>;

    NoteCanvasPicker(std::optional<QString> current, Selected onSelected,
                     QWidget* parent = nullptr);

    // The nine swatches of a theme: hues from the primary's, light or dark by the background.
    static QList<QColor> swatches(const ThemeTokens& tokens);

    const std::optional<QString>& selected() const { return _selected; }
    QColor wheelStart() const { return _wheelStart; }
    // The no-colour chip, then the swatches in order.
    QList<QAbstractButton*> chips() const { return _chips; }
    MyColorPicker* wheel() const { return _wheel; }

    void select(std::optional<QString> text, bool fromWheel = false);

private:
    void restyleChips();
    void makeWheel();

    Selected _onSelected;
    QList<QColor> _swatches;
    std::optional<QString> _selected;
    QColor _wheelStart;
    QList<QAbstractButton*> _chips;
    QWidget* _wheelSlot;
    MyColorPicker* _wheel = nullptr;
};

}  // namespace brevola
