#pragma once
// The settings page's theme sheets and the background fit dialog. They keep no state of their
// own beyond which saved theme is open: the saved-themes sheet follows the themes notifier,
// the fit dialog shows the fit it was given; what a button does is the page's.

#include "models/theme_model.h"

#include <QAbstractButton>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace brevola {

class ThemeNotifier;
class ThemeRowDrag;

class SavedThemesSheet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool reorderDragging READ reorderDragging)  // see reorder_drag.h
public:
    using Action = std::function<void(QWidget* sheet, const ThemeModel& theme)>;
    struct Actions {
        Action apply, edit, shareLink, sharePicture, remove;
        // The list as shown, the old position and the new one counted before the move.
        std::function<void(QList<ThemeModel>, int, int)> reorder;
    };
    SavedThemesSheet(ThemeNotifier* themes, Actions actions, QWidget* parent = nullptr);

    // The themes as shown: the notifier's list sorted by order.
    const QList<ThemeModel>& shown() const { return _shown; }
    // The long-press drag of the rows.
    const ThemeRowDrag* drag() const { return _drag; }
    bool reorderDragging() const;
    void toggle(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    // The row of a theme; its header (the press target of the drag) in `header`.
    QWidget* card(const ThemeModel& theme, int index, QWidget** header);

    ThemeNotifier* _themes;
    Actions _actions;
    QList<ThemeModel> _shown;
    QSet<QString> _open;
    QVBoxLayout* _rows;
    ThemeRowDrag* _drag;
};

class DefaultThemesSheet : public QWidget {
    Q_OBJECT
public:
    DefaultThemesSheet(QList<ThemeModel> themes, SavedThemesSheet::Action apply,
                       QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One option of the fit dialog: a radio mark, the label and a picture at its end.
class FitOption : public QAbstractButton {
    Q_OBJECT
public:
    FitOption(QString label, char16_t picture, bool selected, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t _picture;
    bool _selected;
};

class ImageFitDialog : public QWidget {
    Q_OBJECT
public:
    ImageFitDialog(qint64 current, std::function<void(QWidget* dialog, int fit)> choose,
                   QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The key of a theme's row: its row id as text, else its key.
QString themeRowKey(const ThemeModel& theme);

}  // namespace brevola
