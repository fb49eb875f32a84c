#pragma once
// A press anywhere outside a field takes the keyboard focus away from the field, as the
// sheets' text fields expect.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace brevola {

class TapOutsideUnfocus : public QObject {
    Q_OBJECT
public:
    // Lives as a child of field.
    explicit TapOutsideUnfocus(QWidget* field);
    ~TapOutsideUnfocus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> _field;
};

}  // namespace brevola
