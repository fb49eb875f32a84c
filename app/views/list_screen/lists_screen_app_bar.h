#pragma once
// The checklist page's bar, 56 high: the back arrow, the "Share" menu (share link, share to
// story, export as PDF) and either "Select items" or, while selecting, Delete and Back.

#include "themes/theme_tokens.h"

#include <QWidget>

#include <functional>

class QMenu;
class QPushButton;
class QToolButton;

namespace brevola {

class ListsScreenAppBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> back;
        std::function<void()> share;
        std::function<void()> shareToStory;
        std::function<void()> exportPdf;
        std::function<void()> selectItems;
        std::function<void()> deleteItems;
        std::function<void()> closeSelection;
    };

    explicit ListsScreenAppBar(Actions actions, QWidget* parent = nullptr);

    void setSelecting(bool selecting);
    // Opens the share menu when closed, closes it when open.
    void toggleShareMenu();

    QToolButton* backButton() const { return _back; }
    QToolButton* shareButton() const { return _share; }
    QMenu* shareMenu() const { return _menu; }
    QPushButton* selectButton() const { return _select; }
    QToolButton* deleteButton() const { return _delete; }
    QToolButton* closeButton() const { return _close; }

    void applyTheme(const ThemeTokens& tokens);
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Actions _actions;
    QToolButton* _back;
    QToolButton* _share;
    QMenu* _menu;
    QPushButton* _select;
    QToolButton* _delete;
    QToolButton* _close;
};

}  // namespace brevola
