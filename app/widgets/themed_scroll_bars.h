#pragma once
// Every scroll bar of the program in the theme's look (VsScrollbar::appStyle): while it lives,
// each scroll bar that has no style of its own takes the themed one as it is first polished
// and follows the tokens from then on. The root owns one.

#include <QObject>

namespace brevola {

class ThemedScrollBars : public QObject {
    Q_OBJECT
public:
    explicit ThemedScrollBars(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace brevola
