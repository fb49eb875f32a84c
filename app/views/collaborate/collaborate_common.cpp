/*
 * Makes and styles icon buttons, maps a share's type to its icon and label, and asks before a
 * shared item is deleted or left. Making and styling a button are separate steps, so the styling
 * can be repeated with new theme tokens. deleteOrLeaveShare picks the question by role, waits for
 * the answer and only then writes through the session's store.
 */
#include "views/collaborate/collaborate_common.h"

#include "generated/current_texts.h"
#include "services/collaboration/collaboration_session.h"
#include "services/collaboration/collaboration_store.h"
#include "themes/theme_tokens.h"
#include "views/common/view_icons.h"
#include "widgets/generic_dialog.h"
#include "widgets/themed.h"

#include <QToolButton>

namespace brevola {

QToolButton* collaborateIconButton(QWidget* parent, QStringView icon, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setText(glyph(icon));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void styleCollaborateIconButton(QToolButton* button, const ThemeTokens& t, const QColor& ink,
                                int size) {
    button->setFont(t.iconFont(t.icon.standard));
    // The theme's minimum wins over a smaller size: 40 with a minimum of 48 gives a side of 48 and
    // a radius of 24.
    button->setFixedSize(std::max(size, t.tap.minimum), std::max(size, t.tap.minimum));
    button->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:none;color:%1;"
                                         "border-radius:%3px;}"
                                         "QToolButton:hover{background:%2;}"
                                         "QToolButton:focus{border:2px solid %1;}")
                              .arg(cssColour(ink), cssColour(ThemeTokens::withAlpha(ink, 0.12)))
                              .arg(std::max(size, t.tap.minimum) / 2));
}

char16_t glyphCode(QStringView name) {
    const std::optional<char32_t> code = materialIconCodePoint(name);
    // A code above 0xFFFF does not fit into one char16_t and would be cut to another character, so
    // it gives 0, as an unknown name does.
    return code && *code <= 0xFFFF ? static_cast<char16_t>(*code) : char16_t(0);
}

QString collaborateTypeIcon(CollaborateType type) {
    switch (type) {
        case CollaborateType::note:
            return QStringLiteral("sticky_note_2");
        case CollaborateType::list:
            return QStringLiteral("checklist");
        case CollaborateType::task:
        // A value outside the three types is shown as a task, here and in the label below.
        default:
            return QStringLiteral("check_circle");
    }
}

QString collaborateTypeLabel(CollaborateType type) {
    const S s = currentTexts();
    switch (type) {
        case CollaborateType::note:
            return s.notes();
        case CollaborateType::list:
            return s.lists();
        case CollaborateType::task:
        default:
            return s.tasks();
    }
}

QCoro::Task<bool> askDeleteShare(QPointer<QWidget> context) {
    const S s = currentTexts();
    auto options = [s] {
        return DialogOptions<bool>{{s.delete_(), true}, {s.cancel(), false}};
    };
    auto asking = showGenericDialog<bool>(context, s.delete_(), s.deleteAsk(),
                                          MaterialIcon::deleteForever, options);
    const std::optional<bool> answer = co_await std::move(asking);
    // No answer at all counts as no, so nothing is deleted without a press on Delete.
    co_return answer.value_or(false);
}

QCoro::Task<bool> askLeaveShare(QPointer<QWidget> context, QString text) {
    const S s = currentTexts();
    auto options = [s] {
        return DialogOptions<bool>{{s.yes(), true}, {s.cancel(), false}};
    };
    auto asking = showGenericDialog<bool>(context, s.leaveCollaboration(), text,
                                          MaterialIcon::close, options);
    const std::optional<bool> answer = co_await std::move(asking);
    co_return answer.value_or(false);
}

// The parameters are taken by value because the coroutine goes on after its caller has returned:
// the copies and the shared session stay alive across each wait.
QCoro::Task<bool> deleteOrLeaveShare(QPointer<QWidget> context,
                                     std::shared_ptr<CollaborationSession> session,
                                     CollaborateModel record, bool sender) {
    QCoro::Task<bool> asking = sender ? askDeleteShare(context)
                                      : askLeaveShare(context, currentTexts().leaveCollaboration());
    const bool yes = co_await std::move(asking);
    // Checked after the wait, since the widget may have gone while the question was open. A record
    // without an id cannot be named to the store, so nothing is written.
    if (!yes || !context || !record.id || !session)
        co_return false;
    try {
        if (sender) {
            auto removing = session->store->remove(*record.id);
            co_await std::move(removing);
        } else {
            auto leaving = session->store->leave(*record.id, record.receivers, session->email);
            co_await std::move(leaving);
        }
    } catch (...) {
        co_return false;  // not reported: the page stays open
    }
    co_return true;
}

}  // namespace brevola
