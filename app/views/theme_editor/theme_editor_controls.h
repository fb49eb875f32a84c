#pragma once
// The small controls of the theme editor and the AI theme generator: a section label, a
// colour tile (a disc over its label), the quick colour row of the colour sheet, the app-bar
// style chip that fades between its selected and plain looks, and a colour swatch that only
// shows.

#include <QAbstractButton>
#include <QColor>
#include <QLabel>

#include <functional>

namespace brevola {

class ScheduledAnimation;

// The code of a rounded Material icon by name, for the buttons that take one (0 when unknown).
char16_t iconCode(QStringView name);

// Whether a navigator route still shows the widget: a closed page or sheet lives on until it is
// deleted, and must not act on answers that arrive meanwhile.
bool shownByNavigator(const QWidget* content);

// A section heading in the primary colour.
QLabel* sectionLabel(QString text, QWidget* parent = nullptr);

// A disc of a colour (32 on the editor's tiles) over a label; a tap opens the colour sheet.
class ColourTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDisc = 32;

    ColourTile(QString label, QColor colour, std::function<void()> onTap,
               QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return _colour; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _colour;
};

// The colour sheet's quick choice: an 18-pixel disc of a colour and its label.
class QuickColourRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDisc = 18;

    QuickColourRow(QString label, QColor colour, std::function<void()> onTap,
                   QWidget* parent = nullptr);
    QColor colour() const { return _colour; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _colour;
};

// One of the two app-bar style chips: filled with the primary colour and labelled in the font
// colour while selected, outlined otherwise; the change fades over 200 ms.
class StyleChip : public QAbstractButton {
    Q_OBJECT
public:
    StyleChip(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool selected() const { return _selected; }
    // How far the look is toward the selected one (0..1).
    double selection() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _selected;
    ScheduledAnimation* _fade;
};

// A round swatch of a colour (40 in the generator's preview) over its label; it only shows.
class ColourSwatch : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDisc = 40;

    ColourSwatch(QString label, QColor colour, QWidget* parent = nullptr);
    QColor colour() const { return _colour; }
    QString label() const { return _label; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _label;
    QColor _colour;
};

}  // namespace brevola
