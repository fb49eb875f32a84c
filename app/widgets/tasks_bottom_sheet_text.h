#pragma once
// The description field of the editor sheets: the hint "Description" with the notes icon,
// one line at first, growing with its text up to 10 lines and scrolling after that.

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace brevola {

class TextController;

class TasksBottomSheetText : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 10;

    TasksBottomSheetText(QColor colour, TextController* controller, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return _field; }
    // The lines the field shows now (1 to 10).
    int shownLines() const { return _shownLines; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitHeight();

    QColor _colour;
    QPointer<TextController> _controller;
    QLabel* _icon = nullptr;
    QPlainTextEdit* _field = nullptr;
    int _shownLines = 1;
};

}  // namespace brevola
