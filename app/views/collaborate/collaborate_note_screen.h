#pragma once
// The page of one shared note: the title, the rich-text body (plain text of a note never
// saved here is shown as one paragraph), the sender's "Receiver can edit", a small
// formatting toolbar for those who may edit, Save, copy to the own notes, delete (sender) or
// leave (receiver). It closes with whether the body or title differ from the note as opened.

#include "services/collaboration/collaboration_session.h"
#include "shell/page.h"

#include <QCoro/QCoroTask>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace brevola {

class CollaborateNoteScreen : public Page {
    Q_OBJECT
public:
    CollaborateNoteScreen(std::shared_ptr<CollaborationSession> session, CollaborateModel record,
                          int tabIndex, QWidget* parent = nullptr);

    const CollaborateModel& record() const { return _record; }
    CollaborateRights rights() const { return CollaborateRights::of(_tabIndex, _record); }
    QLineEdit* titleField() const { return _title; }
    QTextEdit* editor() const { return _editor; }
    QWidget* toolbar() const { return _toolbar; }
    QPushButton* saveButton() const { return _save; }
    QCheckBox* canEditBox() const { return _canEdit; }

    // The document as rich-text JSON.
    QString delta() const;
    bool _hasChanges() const;
    void save();
    QCoro::Task<void> copyToOwnData();
    QCoro::Task<void> deleteOrLeave();
    QCoro::Task<void> leavePage();

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeToolbar();
    void setReceiverCanEdit(bool canEdit);
    void applyRights();
    void close(bool result);

    std::shared_ptr<CollaborationSession> _session;
    CollaborateModel _record;
    int _tabIndex;
    bool _closing = false;
    QToolButton* _back = nullptr;
    QToolButton* _copy = nullptr;
    QToolButton* _remove = nullptr;
    QPushButton* _save = nullptr;
    QLineEdit* _title = nullptr;
    QCheckBox* _canEdit = nullptr;
    QTextEdit* _editor = nullptr;
    QWidget* _toolbar = nullptr;
    QList<QToolButton*> _formatButtons;
};

}  // namespace brevola
