#pragma once
// A modal route drawn over a window without a nested event loop: a scrim over the whole
// window and one card placed by the subclass. A press on the scrim or Escape dismisses it,
// Tab stays among the card's controls, and it closes once, reporting how through closed().

#include <QPointer>
#include <QWidget>

namespace brevola {

class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Placement { centre, bottom };

    ModalOverlay(QWidget* window, Placement placement);
    ~ModalOverlay() override;

    QWidget* card() const { return _card; }
    // Shows the overlay over its window and gives the card the focus.
    void open();
    // Closes it (once) and deletes it later; dismissed: by the scrim or Escape.
    void close(bool dismissed);

    // The overlay of a kind open over a window, if any.
    template <class T>
    static T* openOver(QWidget* window) {
        if (!window)
            return nullptr;
        const auto all = window->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            if ((*it)->isVisible())
                return *it;
        }
        return nullptr;
    }

Q_SIGNALS:
    void closed(bool dismissed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // Places the card in the window's rect; by default centred at its size hint or the
    // full width at the bottom.
    virtual void placeCard();

private:
    QWidget* _card = nullptr;
    Placement _placement;
    bool _closed = false;
};

}  // namespace brevola
