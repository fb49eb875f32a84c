#pragma once
// The page of one shared task or list: title and description (editable with the right),
// the items (anyone ticks; the sender removes; editors add once there is a first item), the
// sender's "Receiver can edit", copy to the own data, delete (sender) or leave (receiver).
// It closes with true when the shared-items page should reload.

#include "services/collaboration/collaboration_session.h"
#include "shell/page.h"

#include <QCoro/QCoroTask>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace brevola {

class CollaborateDetailPage : public Page {
    Q_OBJECT
public:
    CollaborateDetailPage(std::shared_ptr<CollaborationSession> session, CollaborateModel record,
                          int tabIndex, QWidget* parent = nullptr);

    const CollaborateModel& record() const { return _record; }
    CollaborateRights rights() const { return CollaborateRights::of(_tabIndex, _record); }
    const QList<CollaborateItemModel>& items() const { return _items; }
    bool changed() const { return _changed; }

    QLineEdit* titleField() const { return _title; }
    QPlainTextEdit* textField() const { return _text; }
    QLineEdit* addItemField() const { return _addItem; }
    QCheckBox* canEditBox() const { return _canEdit; }
    QPushButton* saveButton() const { return _save; }

    void toggleItem(int index);
    void removeItem(int index);
    void addItem();
    void save();
    QCoro::Task<void> copyToOwnData();
    QCoro::Task<void> deleteOrLeave();
    // Back (the arrow, Escape): asks about unsaved changes, then closes with the flag.
    QCoro::Task<void> leavePage();
    bool _hasChanges() const;

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildItems();
    void setReceiverCanEdit(bool canEdit);
    void applyRights();
    void close(bool result);

    std::shared_ptr<CollaborationSession> _session;
    CollaborateModel _record;
    int _tabIndex;
    QList<CollaborateItemModel> _items;
    bool _changed = false;
    bool _closing = false;
    QToolButton* _back = nullptr;
    QToolButton* _copy = nullptr;
    QToolButton* _remove = nullptr;
    QPushButton* _save = nullptr;
    QLineEdit* _title = nullptr;
    QLabel* _info = nullptr;
    QCheckBox* _canEdit = nullptr;
    QPlainTextEdit* _text = nullptr;
    QWidget* _itemRows = nullptr;
    QVBoxLayout* _itemColumn = nullptr;
    QWidget* _addRow = nullptr;
    QLineEdit* _addItem = nullptr;
    QToolButton* _addButton = nullptr;
    QLabel* _created = nullptr;
};

}  // namespace brevola
