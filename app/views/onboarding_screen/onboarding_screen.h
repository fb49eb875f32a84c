#pragma once
// The first-run pager: language, overview, notifications and sign-in, side by side (the
// buttons, the arrows or a swipe move between them). "first_time_open" becomes false as soon
// as it opens. "Skip" or "Continue" on the last page, or a sign-in from there, put a new home
// frame in its place. It stays while the app is rebuilt for a new language.

#include "shell/page.h"

#include <QList>

class QPushButton;
class QStackedWidget;

namespace brevola {

class AppScope;
class PageIndicator;
class ScheduledAnimation;

class OnboardingScreen : public Page {
    Q_OBJECT
public:
    static constexpr int kPages = 4;

    explicit OnboardingScreen(AppScope* scope, QWidget* parent = nullptr);

    int currentPage() const { return _current; }
    bool isLastPage() const { return _current + 1 == kPages; }
    void goToPage(int index);
    QWidget* page(int index) const;
    QPushButton* skipButton() const { return _skip; }
    QPushButton* nextButton() const { return _next; }
    QPushButton* continueButton() const { return _continue; }
    // Ends the onboarding ("skip", "continue" or "sign_in").
    void _navigateToHome(const QString& via);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateBars();

    AppScope* _scope;
    int _current = 0;
    QStackedWidget* _pages;
    QWidget* _pagerBar;
    QPushButton* _skip;
    PageIndicator* _dots;
    QPushButton* _next;
    QWidget* _continueBar;
    QPushButton* _continue;
    ScheduledAnimation* _move;
    int _moveFrom = 0;
    QPoint _pressAt;
};

}  // namespace brevola
