#pragma once
// What the shared-item screens share: icon buttons named for screen readers, the delete and
// leave questions, the type chips' icons and the names of icon-only controls (English: the
// catalogue has no texts for them).

#include "models/collaborate_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <memory>

class QToolButton;
class QWidget;

namespace brevola {

struct CollaborationSession;
struct ThemeTokens;

namespace collaborateNames {
inline QString back() {
    return QStringLiteral("Back");
}
inline QString copy() {
    return QStringLiteral("Copy to my items");
}
inline QString leave() {
    return QStringLiteral("Leave");
}
inline QString addReceiver() {
    return QStringLiteral("Add receiver");
}
inline QString addItem() {
    return QStringLiteral("Add item");
}
inline QString remove() {
    return QStringLiteral("Remove");
}
inline QString openLink() {
    return QStringLiteral("Open link");
}
inline QString newShare() {
    return QStringLiteral("Share an item");
}
}  // namespace collaborateNames

// A flat icon button with an accessible name and tooltip.
QToolButton* collaborateIconButton(QWidget* parent, QStringView icon, const QString& name);
void styleCollaborateIconButton(QToolButton* button, const ThemeTokens& tokens, const QColor& ink,
                                int size = 40);

// The code of an icon glyph by name; 0 (nothing drawn) for an unknown name.
char16_t glyphCode(QStringView name);

// The kind's icon name ("check_circle", "sticky_note_2", "checklist").
QString collaborateTypeIcon(CollaborateType type);
QString collaborateTypeLabel(CollaborateType type);  // Tasks, Notes, Lists

// "Delete" / "Are you sure you want to delete?" with Delete and Cancel: true on Delete.
QCoro::Task<bool> askDeleteShare(QPointer<QWidget> context);
// "Leave this collaboration?" with the text given, Yes and Cancel: true on Yes.
QCoro::Task<bool> askLeaveShare(QPointer<QWidget> context, QString text);

// The sender deletes the shared item, a receiver leaves it, each after its question: true
// when that was done (a refusal or a failed write leaves the item as it was).
QCoro::Task<bool> deleteOrLeaveShare(QPointer<QWidget> context,
                                     std::shared_ptr<CollaborationSession> session,
                                     CollaborateModel record, bool sender);

// "Unsaved changes!" / "Do you want to save changes?" with Save and Cancel: true on Save.
QCoro::Task<bool> askSaveChanges(QPointer<QWidget> context);

}  // namespace brevola
