#pragma once
// The sign-in page of the onboarding: "Sign In to Sync Your Data", three benefits, the
// "Register or Login" button (the sign-in page, which closes with true after a sign-in) and
// "No Account Needed".

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace brevola {

struct OnboardingHeader;

class LoginRecommendedScreen : public QWidget {
    Q_OBJECT
public:
    // onSignedIn: the sign-in page closed with true while this page is shown.
    explicit LoginRecommendedScreen(std::function<void()> onSignedIn, QWidget* parent = nullptr);
    ~LoginRecommendedScreen() override;

    QPushButton* button() const { return _button; }
    void openSignIn();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyTheme();

    std::function<void()> _onSignedIn;
    std::unique_ptr<OnboardingHeader> _header;
    QList<QLabel*> _benefits;
    QPushButton* _button;
    QLabel* _note;
};

}  // namespace brevola
