#pragma once
// The two sheets of the theme editor. The colour sheet picks one colour on the colour picker
// (with an optional quick choice above it) and hands it over on Apply; closed any other way
// it changes nothing. The font sheet lists the families for its search text and hands the
// tapped one over.

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;

namespace brevola {

class CButton;
class MyColorPicker;
class QuickColourRow;

class ThemeColorSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMaxHeightFraction = 0.75;

    struct Quick {
        QString label;
        QColor colour;
        std::function<void()> onQuick;
    };

    ThemeColorSheet(QColor start, std::function<void(QColor)> onPicked, std::optional<Quick> quick,
                    QWidget* parent = nullptr);

    // Opens the sheet over the context's navigator; returns at once.
    static void open(QWidget* context, QColor start, std::function<void(QColor)> onPicked,
                     std::optional<Quick> quick = std::nullopt);

    QColor picked() const { return _picked; }
    MyColorPicker* picker() const { return _picker; }
    QuickColourRow* quickRow() const { return _quick; }
    CButton* applyButton() const { return _apply; }

private:
    QColor _picked;
    std::function<void(QColor)> _onPicked;
    MyColorPicker* _picker = nullptr;
    QuickColourRow* _quick = nullptr;
    CButton* _apply = nullptr;
};

class ThemeFontSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinHeightFraction = 0.7;
    static constexpr int kSearchHeight = 42;

    ThemeFontSheet(std::optional<QString> selected, std::function<void(QString)> onChosen,
                   QWidget* parent = nullptr);

    static void open(QWidget* context, std::optional<QString> selected,
                     std::function<void(QString)> onChosen);

    QLineEdit* searchField() const { return _search; }
    QListWidget* list() const { return _list; }
    // The families listed now, in order.
    QStringList shown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void choose(const QString& family);

    std::optional<QString> _selected;
    std::function<void(QString)> _onChosen;
    QLineEdit* _search;
    QListWidget* _list;
};

}  // namespace brevola
