#pragma once
// A page that crops one picture: the picture with its frame, and Cancel and Save. It gives
// the cropped file (in the temporary folder) or none through `finished`. A file that is not
// a picture, or one too large to show, gives a clear message and only Cancel.

#include "services/images/image_crop.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace brevola {

class ImageCropArea;

class ImageCropPage : public QWidget {
    Q_OBJECT
public:
    ImageCropPage(QString source, ImageCropOptions options, QWidget* parent = nullptr);

    ImageCropArea* area() const { return _area; }
    bool hasPicture() const { return _hasPicture; }
    QString message() const { return _message->text(); }

    void cancel();
    void save();

Q_SIGNALS:
    void finished(std::optional<QString> file);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> saveCropped();

    QString _source;
    ImageCropOptions _options;
    ImageCropArea* _area;
    QLabel* _message;
    QPushButton* _cancel;
    QPushButton* _save;
    bool _hasPicture = false;
    bool _busy = false;
};

}  // namespace brevola
