#pragma once
// The animated empty state of the lists: a pencil animation above a title and an optional
// subtitle. It sizes itself to the space it is given: below a height of 300 it is compact,
// the animation takes what the texts leave (at least 56, at most the size limit), and
// content that still does not fit is scaled down, never up.

#include "widgets/pencil_animation.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace brevola {

class PencilLottie;

class PencilEmptyState : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinAnimation = 56;

    // What the layout works out for a space (a height of nullopt is unbounded).
    struct Layout {
        bool compact = false;
        double animationHeight = 0;
        double width = 0;
        double scale = 1;  // <= 1
    };
    static Layout layoutFor(std::optional<double> width, std::optional<double> height,
                            bool hasSubtitle, double sizeLimit, double textHeight);

    PencilEmptyState(QString title, std::optional<QString> subtitle, PencilAnimation animation,
                     double sizeLimit, QWidget* parent = nullptr);

    const Layout& currentLayout() const { return _layout; }
    PencilLottie* lottie() const { return _lottie; }
    QLabel* titleLabel() const { return _title; }
    QLabel* subtitleLabel() const { return _subtitle; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    double textHeight(double scale) const;

    double _sizeLimit;
    PencilLottie* _lottie;
    QLabel* _title;
    QLabel* _subtitle = nullptr;
    Layout _layout;
};

}  // namespace brevola
