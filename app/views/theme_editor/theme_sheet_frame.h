#pragma once
// The frame of the theme screens' bottom sheets: the theme's background colour with top
// corners rounded by 20, a drag handle, and the content in a column that scrolls when it is
// taller than the room. Its height stays between two fractions of the navigator's height, and
// the content is lifted above the on-screen keyboard by its height plus a gap.

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace brevola {

class ThemeSheetFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 20;

    struct Options {
        double minHeightFraction = 0.0;
        double maxHeightFraction = 0.9;
        int keyboardGap = 16;  // added to the keyboard's height below the content
    };

    explicit ThemeSheetFrame(Options options, QWidget* parent = nullptr);

    // The column the sheet's controls go into.
    QVBoxLayout* column() const { return _column; }
    QScrollArea* scrollArea() const { return _scroll; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int roomHeight() const;
    void applyInset();

    Options _options;
    QScrollArea* _scroll;
    QWidget* _content;
    QVBoxLayout* _column;
};

}  // namespace brevola
