#pragma once
// The banner that offers AI creation in the task and list sheets: a sparkle icon, the title
// with a small "AI" badge beside it, the subtitle and a chevron at the right end, on a faint
// fill. The whole banner is one button.

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace brevola {

class AiCreateBanner : public QAbstractButton {
    Q_OBJECT
public:
    AiCreateBanner(QColor colour, QString title, QString subtitle, std::function<void()> onTap,
                   QWidget* parent = nullptr);

    QString subtitle() const { return _subtitle; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _colour;
    QString _subtitle;
};

}  // namespace brevola
