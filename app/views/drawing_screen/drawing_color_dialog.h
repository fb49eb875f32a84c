#pragma once
// The colour dialog of a swatch: a picker starting at the swatch's colour, "Cancel" and
// "Save". It remembers the last colour picked; only "Save" hands it back.

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace brevola {

class MyColorPicker;

class DrawingColorDialog : public QWidget {
    Q_OBJECT
public:
    DrawingColorDialog(const QString& title, QColor start, QWidget* parent = nullptr);

    MyColorPicker* picker() const { return _picker; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* cancelButton() const { return _cancel; }

    // The colour saved, none when cancelled or dismissed.
    static QCoro::Task<std::optional<QColor>> pick(QPointer<QWidget> context, QString title,
                                                   QColor start);

private:
    QColor _picked;
    QLabel* _title;
    MyColorPicker* _picker;
    QPushButton* _cancel;
    QPushButton* _save;
};

}  // namespace brevola
