#pragma once
// The frame of every editor sheet: a surface in the sheet colour with rounded top corners,
// a drag handle, the host's controls in a column that scrolls when it is taller than the
// space, and a bottom margin that keeps the last control above the on-screen keyboard.
// With a submit callback, Enter and keypad Enter without modifiers run it from anywhere in
// the sheet, text fields included.

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace brevola {

class ScheduledAnimation;

class TasksBottomSheetContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 24;
    static constexpr int kSideSpace = 20;
    static constexpr int kTopSpace = 8;
    static constexpr int kBottomSpace = 20;

    TasksBottomSheetContainer(QColor sheetColour, QList<QWidget*> children,
                              std::function<void()> submit = {}, QWidget* parent = nullptr);
    ~TasksBottomSheetContainer() override;

    // A new colour fades in over 200 ms.
    void setSheetColour(const QColor& colour);
    QColor sheetColour() const { return _shown; }
    void setSubmit(std::function<void()> submit) { _submit = std::move(submit); }
    bool hasSubmit() const { return static_cast<bool>(_submit); }

    // The keyboard's inset plus 20.
    int bottomSpace() const;
    void setKeyboardInset(int inset);

    QScrollArea* scrollArea() const { return _scroll; }
    QVBoxLayout* column() const { return _column; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyMargins();

    QColor _from;
    QColor _target;
    QColor _shown;
    ScheduledAnimation* _fade = nullptr;
    std::function<void()> _submit;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _column = nullptr;
    int _inset = 0;
};

}  // namespace brevola
