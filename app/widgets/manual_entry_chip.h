#pragma once
// The chip that leaves the AI prompt for manual entry: a back arrow and the label on a
// faint pill, aligned to the left. A press anywhere on it calls the callback.

#include <QAbstractButton>

#include <functional>

namespace brevola {

class ManualEntryChip : public QAbstractButton {
    Q_OBJECT
public:
    ManualEntryChip(QString label, std::function<void()> onTap, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> _onTap;
};

}  // namespace brevola
