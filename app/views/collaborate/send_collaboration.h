/*
 * Keeps the sheet's input as plain lists, flags and two text controllers, and treats most widgets
 * as views of them. The public methods are what the buttons call; each changes the state first and
 * then rebuilds the widgets concerned.
 */
#pragma once
// The sheet that creates one shared item: the kind, the title, the description (task) or the
// items (list), receivers confirmed by the receiver lookup, "Receiver can edit", Send.

#include "services/collaboration/collaboration_session.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;
class QHBoxLayout;
class QVBoxLayout;
class QToolButton;

namespace brevola {

class CButton;
class SearchEmailField;
class SelectableChip;
class TasksBottomSheetContainer;
class TextController;

class SendCollaboration : public QWidget {
    Q_OBJECT
public:
    // Limit checked by addListItem(): the 100th item is accepted, the next one is not.
    static constexpr int kMaxItems = 100;

    explicit SendCollaboration(std::shared_ptr<CollaborationSession> session,
                               QWidget* parent = nullptr);

    // Opens the sheet over the context's navigator; returns when it has closed.
    static QCoro::Task<void> show(QPointer<QWidget> context,
                                  std::shared_ptr<CollaborationSession> session);

    CollaborateType type() const { return _type; }
    // Changes the kind and rebuilds; entered text, items and receivers are kept.
    void setType(CollaborateType type);
    const QStringList& receivers() const { return _receivers; }
    const QStringList& items() const { return _items; }
    bool busy() const { return _busy; }
    SearchEmailField* receiverField() const { return _receiverField; }
    QLineEdit* addItemField() const { return _addItem; }
    TextController* title() const { return _title; }
    TextController* text() const { return _text; }

    void addListItem();
    void removeListItem(int index);
    // Finishes after the lookup has answered; the list changes only if the address was found and
    // is new.
    QCoro::Task<void> addReceiver();
    void removeReceiver(int index);
    // Does nothing while busy; needs a title that is not blank and at least one receiver.
    QCoro::Task<void> send();

private:
    void rebuild();
    void rebuildItems();
    void rebuildChips();

    std::shared_ptr<CollaborationSession> _session;
    CollaborateType _type = CollaborateType::task;
    // Trimmed and not empty, in the order of entry, which becomes their stored position.
    QStringList _items;
    // Trimmed, in lower case and without duplicates.
    QStringList _receivers;
    bool _receiverCanEdit = false;
    // Set when send() passes its checks; from then on further sends are ignored.
    bool _busy = false;
    TextController* _title;
    // Shared by the description and the add-item field.
    TextController* _text;
    TasksBottomSheetContainer* _container = nullptr;
    QWidget* _types = nullptr;
    // Refilled by each rebuild(), so do not keep these pointers across one.
    QList<SelectableChip*> _typeChips;
    QWidget* _titleRow = nullptr;
    QWidget* _description = nullptr;
    QWidget* _listPart = nullptr;
    QVBoxLayout* _itemColumn = nullptr;
    QLineEdit* _addItem = nullptr;
    QToolButton* _addItemButton = nullptr;
    SearchEmailField* _receiverField = nullptr;
    QCheckBox* _canEdit = nullptr;
    QWidget* _chipScroll = nullptr;
    QWidget* _chips = nullptr;
    QHBoxLayout* _chipRow = nullptr;
    QWidget* _sendHolder = nullptr;
    // Also replaced by each rebuild().
    CButton* _send = nullptr;
};

}  // namespace brevola
