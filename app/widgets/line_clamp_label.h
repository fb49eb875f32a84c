#pragma once
// A word-wrapped text cut after a number of lines, the last one with an ellipsis.

#include <QWidget>

namespace brevola {

class LineClampLabel : public QWidget {
    Q_OBJECT
public:
    explicit LineClampLabel(QString text, int maxLines, QWidget* parent = nullptr);

    QString text() const { return _text; }
    void setText(QString text);
    int maxLines() const { return _maxLines; }
    // The lines drawn at the current width (the last one elided when the text is cut).
    QStringList shownLines() const { return layoutLines(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList layoutLines(int width) const;

    QString _text;
    int _maxLines;
};

}  // namespace brevola
