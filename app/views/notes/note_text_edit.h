#pragma once
// The body editor of the note page: a rich-text edit whose paste takes formatted text (HTML,
// else Markdown), else a picture (stored in the image folder and embedded by its bare name),
// else plain text; a click on a link opens it in another program.

#include <QTextEdit>

#include <functional>

namespace brevola {

class NoteTextEdit : public QTextEdit {
    Q_OBJECT
public:
    using ImagePaste = std::function<void(QImage image)>;
    using LinkOpen = std::function<void(const QString& href)>;

    explicit NoteTextEdit(QWidget* parent = nullptr);

    void setImagePaste(ImagePaste paste) { _imagePaste = std::move(paste); }
    void setLinkOpen(LinkOpen open) { _linkOpen = std::move(open); }

    // "image-file-" + epoch milliseconds + ".png": the name of a pasted picture.
    static QString pastedImageName(qint64 epochMs);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ImagePaste _imagePaste;
    LinkOpen _linkOpen;
};

}  // namespace brevola
