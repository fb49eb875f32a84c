#pragma once
// The title pill above a list: the text in the text colour on the background colour at 50 %
// with corners of radius 20.

#include <QColor>
#include <QLabel>

namespace brevola {

class MainBodyTitle : public QLabel {
    Q_OBJECT
public:
    explicit MainBodyTitle(QWidget* parent = nullptr);
    void setColours(QColor background, QColor text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _background;
};

}  // namespace brevola
