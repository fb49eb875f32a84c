#pragma once
// What the drawer's rows do: the locked tasks behind the device's authentication, the shared
// items for a signed-in user with an e-mail address, sharing the store page, the five social
// pages, the header's first line and the version line. Each action is started without
// waiting; `drawer` is checked after every wait ("still shown").

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class QWidget;

namespace brevola {

class AppScope;

// The header's first line: the scope's signed-in user's address, else (nobody, or an
// anonymous user, signed in) "Guest" and three blanks.
QString drawerEmail(AppScope* scope);

QCoro::Task<void> lockedTasksAuthentication(QPointer<QWidget> drawer, AppScope* scope);
void assignTaskPage(QWidget* drawer, AppScope* scope);
QCoro::Task<void> shareApplication(QPointer<QWidget> drawer, AppScope* scope);
QCoro::Task<void> openSocialPage(AppScope* scope, QUrl page);
// "Brevola: Ombrette " and the version, none when it cannot be read.
QCoro::Task<std::optional<QString>> loadVersionLine(AppScope* scope);

}  // namespace brevola
