#pragma once
// The notifications page: "Stay Notified", a timeline of three items, and the button that
// asks for the notification permission (disabled with a check once granted, and while the
// request is out).

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace brevola {

class AppScope;
struct OnboardingHeader;

class NotificationsPage : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsPage(AppScope* scope, QWidget* parent = nullptr);
    ~NotificationsPage() override;

    QPushButton* button() const { return _button; }
    bool granted() const { return _granted; }
    bool busy() const { return _busy; }

    QCoro::Task<void> _refreshStatus();
    QCoro::Task<void> _enableNotifications();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyTheme();

    AppScope* _scope;
    bool _busy = false;
    bool _granted = false;
    std::unique_ptr<OnboardingHeader> _header;
    QList<QLabel*> _titles;
    QList<QLabel*> _subtitles;
    QList<QLabel*> _badges;
    QPushButton* _button;
};

}  // namespace brevola
