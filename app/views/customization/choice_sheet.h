#pragma once
// The frame of the settings' small choice sheets: the handle bar, a title row (icon and
// title), the subtitle and a column of option rows that shrinks to its content and scrolls
// when the sheet cannot grow further. The rows are the shared option tiles.

#include <QScrollArea>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace brevola {

class OptionTile;

class ChoiceSheet : public QWidget {
    Q_OBJECT
public:
    ChoiceSheet(QString iconName, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return _title; }
    QLabel* subtitleLabel() const { return _subtitle; }
    QList<OptionTile*> rows() const { return _tiles; }
    QScrollArea* scrollArea() const { return _scroll; }
    // Replaces the rows; the focus stays on the row at the same place.
    struct Option {
        QString icon;
        QString label;
        bool selected = false;
        std::function<void()> onTap;
    };
    void setOptions(const QList<Option>& options);
    void setTexts(const QString& title, const QString& subtitle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _icon;
    QLabel* _title;
    QLabel* _subtitle;
    QScrollArea* _scroll;
    QWidget* _list;
    QVBoxLayout* _rows;
    QList<OptionTile*> _tiles;
};

}  // namespace brevola
