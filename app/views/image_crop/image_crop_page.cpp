/*
 * Shows a scaled-down preview of one picture, lets the user place a frame on it and crops the
 * source file to that frame. The constructor decodes the preview once; when that fails, the
 * message is shown and Save stays disabled. Saving runs as a coroutine that hands over the source
 * path and the frame in fractions, so the preview's size does not matter to the crop. Both ways
 * out emit finished, with a file or with nullopt, and _busy blocks both while a crop runs.
 */
#include "views/image_crop/image_crop_page.h"

#include "base/async/fire_and_forget.h"
#include "services/images/image_decoding.h"
#include "views/image_crop/image_crop_area.h"
#include "widgets/shell_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace brevola {

namespace {
// The shown picture: enough for a sharp frame on a large window, small for a huge file.
constexpr int kPreviewSide = 1600;
}  // namespace

ImageCropPage::ImageCropPage(QString source, ImageCropOptions options, QWidget* parent)
    : QWidget(parent),
      _source(std::move(source)),
      _options(options),
      _area(new ImageCropArea(this)),
      _message(new QLabel(this)),
      _cancel(new QPushButton(shellTexts().cancel(), this)),
      _save(new QPushButton(shellTexts().save(), this)) {
    setAccessibleName(QStringLiteral("Crop picture"));
    _cancel->setAccessibleName(_cancel->text());
    _save->setAccessibleName(_save->text());
    _message->setWordWrap(true);
    _message->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(_cancel);
    buttons->addWidget(_save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_area, 1);
    layout->addWidget(_message);
    layout->addLayout(buttons);

    connect(_cancel, &QPushButton::clicked, this, &ImageCropPage::cancel);
    connect(_save, &QPushButton::clicked, this, &ImageCropPage::save);

    // Only ImageDecodeError becomes a message; another exception would leave the constructor.
    try {
        _area->setPicture(imageDecoding::decodeFitting(_source, QSize(kPreviewSide, kPreviewSide)),
                          _options.aspect);
        _hasPicture = true;
    } catch (const ImageDecodeError& error) {
        _message->setText(QString::fromUtf8(error.what()));
        _message->setVisible(true);
    }
    _save->setEnabled(_hasPicture);
    _save->setDefault(_hasPicture);
    setTabOrder(_area, _cancel);
    setTabOrder(_cancel, _save);
    (_hasPicture ? static_cast<QWidget*>(_area) : _cancel)->setFocus();
}

void ImageCropPage::cancel() {
    if (!_busy) {
        Q_EMIT finished(std::nullopt);
    }
}

// The Return key gets here without passing the button, so the button's disabled state is not
// enough and both conditions are tested.
void ImageCropPage::save() {
    if (_hasPicture && !_busy) {
        async::fireAndForget(saveCropped(), QStringLiteral("image crop failed"));
    }
}

QCoro::Task<void> ImageCropPage::saveCropped() {
    QPointer<ImageCropPage> self(this);
    _busy = true;
    _save->setEnabled(false);
    std::optional<QString> file;
    QString failure;
    try {
        auto cropping = cropImageToFile(_source, _area->frame(), _options);
        file = co_await std::move(cropping);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // The page may have been deleted while the crop was awaited, so no member may be touched
    // before this test.
    if (!self) {
        co_return;
    }
    _busy = false;
    // The file stays empty when the crop threw. The page then remains open with _busy cleared, so
    // the user can try again or cancel.
    if (!file) {
        _message->setText(failure);
        _message->setVisible(true);
        _save->setEnabled(true);
        co_return;
    }
    Q_EMIT finished(file);
}

void ImageCropPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        save();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace brevola
