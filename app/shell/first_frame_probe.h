#pragma once
// Notices the first frame the root draws. When the environment asks for it
// (BREVOLA_QUIT_AFTER_FIRST_FRAME=1, used by the start-up benchmark) it prints
// "[startup] first frame" and ends the program right after.

#include <QObject>

namespace brevola {

class FirstFrameProbe : public QObject {
    Q_OBJECT
public:
    static void watch(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool _seen = false;
};

}  // namespace brevola
