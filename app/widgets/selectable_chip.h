#pragma once
// A chip that is either selected (filled with the strong colour, content in the light one)
// or not (the other way round), with an icon and a label; a press calls the callback.

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace brevola {

class SelectableChip : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        bool selected = false;
        QString label;
        char16_t icon = 0;
        // Draws the icon in a content colour instead of the glyph (optional).
        std::function<void(QPainter&, const QRect&, const QColor&)> iconBuilder;
        QColor strong;  // the screens pass the primary colour
        QColor light;   // and the background colour
        std::function<void()> onTap;
    };

    explicit SelectableChip(Options options, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool selected() const { return _options.selected; }
    QColor fillColour() const { return _options.selected ? _options.strong : _options.light; }
    QColor contentColour() const { return _options.selected ? _options.light : _options.strong; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options _options;
};

}  // namespace brevola
