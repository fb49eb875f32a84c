#pragma once
// The language page: a globe in three circles, "Select language", then one row per language
// choice (each in its own name). The marked row is the stored language, else the device's.
// A tap marks the row and stores the language, which rebuilds the app in it at once.

#include <QList>
#include <QWidget>

class QAbstractButton;

namespace brevola {

class AppScope;
struct OnboardingHeader;

class SelectLanguageScreen : public QWidget {
    Q_OBJECT
public:
    explicit SelectLanguageScreen(AppScope* scope, QWidget* parent = nullptr);
    ~SelectLanguageScreen() override;

    QString selectedCode() const { return _selectedCode; }
    QList<QAbstractButton*> rows() const { return _rows; }
    void choose(const QString& code);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyTheme();

    AppScope* _scope;
    QString _selectedCode;
    std::unique_ptr<OnboardingHeader> _header;
    QList<QAbstractButton*> _rows;
};

}  // namespace brevola
