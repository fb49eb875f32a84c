#pragma once
// The title field of the editor sheets: one line with a leading icon and a microphone at
// its end whose every recognised text replaces the title. It takes the focus when it is
// first shown, so typing can start as the sheet opens.

#include "widgets/material_icons.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace brevola {

class MicrophoneWidget;
class TextController;

class TasksBottomSheetTitle : public QWidget {
    Q_OBJECT
public:
    static constexpr char16_t kDefaultIcon = 0xe2e6;  // task_alt

    TasksBottomSheetTitle(QColor colour, TextController* controller, QString hint,
                          char16_t icon = kDefaultIcon, QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    MicrophoneWidget* microphone() const { return _mic; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor _colour;
    QPointer<TextController> _controller;
    QLabel* _icon = nullptr;
    QLineEdit* _field = nullptr;
    MicrophoneWidget* _mic = nullptr;
    bool _focusedOnce = false;
};

// The look both sheet fields share: filled with the colour at 6 %, corners of radius 14, a
// thin border at 20 % while focused; text in the colour, selection in the background at 50 %.
void paintSheetFieldFrame(QPainter& painter, const QRect& rect, const QColor& colour, bool focused);
void styleSheetTextWidget(QWidget* field, const QColor& colour, double hintOpacity);

}  // namespace brevola
