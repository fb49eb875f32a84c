#pragma once
// The side drawer of the five sections: who is signed in and today's date, the locked tasks
// and shared items entries, the categories grid, and a footer with the share action, five
// social buttons and the version line. Its width is the window's divided by 1.25, at most 470.
// It is made each time it opens, so the header and the version are read again.

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace brevola {

class AppScope;
class DrawerCategoryGrid;
class LineClampLabel;

class HomeDrawer : public QWidget {
    Q_OBJECT
public:
    static int widthFor(int windowWidth);

    explicit HomeDrawer(AppScope* scope, QWidget* parent = nullptr);

    LineClampLabel* emailLabel() const { return _email; }
    QLabel* dateLabel() const { return _date; }
    QLabel* versionLabel() const { return _version; }
    QPushButton* lockedTasksEntry() const { return _locked; }
    QPushButton* collaborateEntry() const { return _collaborate; }
    QPushButton* shareAction() const { return _share; }
    DrawerCategoryGrid* categoryGrid() const { return _grid; }
    QList<QToolButton*> socialButtons() const { return _social; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyTheme();

    AppScope* _scope;
    QWidget* _header;
    QLabel* _avatar;
    LineClampLabel* _email;
    QLabel* _date;
    QPushButton* _locked;
    QPushButton* _collaborate;
    QLabel* _heading;
    DrawerCategoryGrid* _grid;
    QPushButton* _share;
    QList<QToolButton*> _social;
    QLabel* _version;
};

}  // namespace brevola
