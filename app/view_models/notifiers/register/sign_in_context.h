#pragma once
// What the sign-in operations need of the page that started them: whether it is still on
// screen, its snackbars, and how it is left after a success. The page owns it; once the page
// is gone the operations find the pointer null (or not mounted) and touch nothing of it.

#include <QObject>
#include <QString>

namespace brevola {

class SignInContext : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Still shown by its navigator.
    virtual bool mounted() const = 0;
    // Removes the snackbars shown now.
    virtual void clearSnackbars() = 0;
    // An error snackbar with a title and a message (the message may be empty).
    virtual void showError(const QString& title, const QString& message) = 0;
    // popOnSuccess: close the page with true; else replace it by a new home frame.
    virtual void leave(bool popOnSuccess) = 0;
};

}  // namespace brevola
