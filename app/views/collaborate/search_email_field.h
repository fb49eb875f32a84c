#pragma once
// The receiver field of the send sheet: an e-mail icon, the address, a "+" button that adds
// (onAdd); while the trimmed text is not empty, the remembered addresses that contain it are
// offered in a panel under the field, and choosing one puts it into the field (onSelected).
// Enter in the field does nothing.

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace brevola {

class SearchEmailField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 350;

    SearchEmailField(QString label, std::function<QStringList(QString)> suggestions,
                     std::function<void()> onAdd, std::function<void(QString)> onSelected,
                     QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    QToolButton* addButton() const { return _add; }
    QListWidget* panel() const { return _panel; }
    QString text() const;
    void setText(const QString& text);
    int trimmedLength() const { return _length; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updatePanel();

    std::function<QStringList(QString)> _suggestions;
    std::function<void()> _onAdd;
    std::function<void(QString)> _onSelected;
    QLabel* _icon = nullptr;
    QLineEdit* _field = nullptr;
    QToolButton* _add = nullptr;
    QListWidget* _panel = nullptr;
    int _length = 0;
};

}  // namespace brevola
