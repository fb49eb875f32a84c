#pragma once
// A text field of the sign-in page and the reset sheet: an icon in front, the line edit, and
// an optional button at the end (the password's eye), drawn as one rounded field. Only the
// line edit and the end button take the keyboard focus, each with its own accessible name.

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace brevola {

struct ThemeTokens;

class RegisterField : public QWidget {
    Q_OBJECT
public:
    RegisterField(QString icon, bool withEndButton, QWidget* parent = nullptr);

    QLineEdit* edit() const { return _edit; }
    QToolButton* endButton() const { return _end; }  // null without one
    // The end button's glyph (an icon name) and accessible name.
    void setEndButton(const QString& icon, const QString& name);
    void applyTheme(const ThemeTokens& t);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _iconName;
    QString _endIcon;
    QLabel* _icon;
    QLineEdit* _edit;
    QToolButton* _end = nullptr;
};

// The Google mark drawn in one colour (so the primary colour tints it) and the app's icon.
QPixmap googleMark(int px, const QColor& colour, qreal ratio);
QPixmap appIcon(int px, const ThemeTokens& t, qreal ratio);

}  // namespace brevola
