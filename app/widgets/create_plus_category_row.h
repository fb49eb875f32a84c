#pragma once
// The last row of the editor sheets: the category choice (when shown) over the full-width
// create or update button. The choice reports the chosen entry's key; the button calls the
// submit callback and is disabled without one.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace brevola {

struct CategoryChoice {
    QString key;
    QString label;
};

class CreatePlusCategoryRow : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> selectedKey;
        QColor rowColour;       // the hosts pass the font colour
        QColor contrastColour;  // the hosts pass the primary colour
        QString hint;           // "Select Category" or "No Categories"
        std::function<void(const QString&)> onCategory;
        std::function<void()> onSubmit;  // none: the button is disabled
        QString label;                   // "Create" or "Update"
        QList<CategoryChoice> entries;
        bool showCategory = true;
    };

    explicit CreatePlusCategoryRow(Options options, QWidget* parent = nullptr);

    QComboBox* choice() const { return _choice; }  // null when hidden
    QPushButton* button() const { return _button; }

private:
    void restyle();

    Options _options;
    QComboBox* _choice = nullptr;
    QPushButton* _button = nullptr;
};

}  // namespace brevola
