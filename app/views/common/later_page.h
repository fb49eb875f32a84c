#pragma once
// A page that later work replaces with the real screen: it says what it is (its name from the
// catalogue) under an app bar with a back button, so every entry of the frame leads somewhere
// a user can recognise and leave again.

#include "shell/page.h"

#include <functional>

class QLabel;
class QToolButton;

namespace brevola {

class LaterPage : public Page {
    Q_OBJECT
public:
    // title: the screen's name from the catalogue, read again at each change of language.
    LaterPage(QString objectName, std::function<QString()> title, QWidget* parent = nullptr);

    // The bottom of the page (a section's bottom bar), below the text.
    void setFooter(QWidget* footer);
    QToolButton* backButton() const { return _back; }

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

private:
    std::function<QString()> _titleText;
    QToolButton* _back;
    QLabel* _title;
};

}  // namespace brevola
