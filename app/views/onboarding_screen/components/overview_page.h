#pragma once
// The overview page: "Make It Truly Yours" over four cards of what can be customised.

#include <QWidget>

#include <memory>

class QGridLayout;
class QLabel;

namespace brevola {

struct OnboardingHeader;

class OverviewPage : public QWidget {
    Q_OBJECT
public:
    explicit OverviewPage(QWidget* parent = nullptr);
    ~OverviewPage() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyTheme();

    std::unique_ptr<OnboardingHeader> _header;
    QList<QWidget*> _cards;
};

}  // namespace brevola
