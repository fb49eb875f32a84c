#pragma once
// A round search button that opens, over 250 ms, into a rounded one-line search field and
// closes back into the button. The typed text lives in the owner's controller; the owner
// hears of a submitted search and of the closing. Inside the bar Ctrl+S opens it, Enter
// submits while it is open or opening, and Escape closes it.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace brevola {

class ScheduledAnimation;
class TextController;

class ExpandableSearchbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClosedSide = 44;
    static constexpr int kOpenHeight = 45;
    static constexpr int kSearchIcon = 28;
    static constexpr int kCloseIcon = 21;
    static constexpr std::chrono::milliseconds kDuration{250};
    static constexpr std::chrono::milliseconds kFocusDelay{100};

    struct Options {
        QColor foreground;
        QColor background;
        int expandedWidth = 300;
        TextController* controller = nullptr;
        QString hint;
        std::function<void()> onSubmit;
        std::function<void()> onClose;
    };

    explicit ExpandableSearchbar(Options options, QWidget* parent = nullptr);

    // t of the eased animation: 0 closed, 1 open.
    double t() const;
    bool expanded() const;  // running forward or open
    void _expand();
    void _collapse();

    QLineEdit* field() const { return _field; }
    QToolButton* searchButton() const { return _search; }
    QToolButton* closeButton() const { return _close; }
    ScheduledAnimation* animation() const { return _ctrl; }
    bool fieldAcceptsPointer() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTick();
    void placeChildren();

    Options _options;
    ScheduledAnimation* _ctrl;
    QToolButton* _search;
    QLineEdit* _field;
    QToolButton* _close;
    bool _forward = false;
};

}  // namespace brevola
