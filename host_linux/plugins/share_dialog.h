#pragma once
// The host's own share sheet (the Linux desktop has none): shows what is shared and offers to
// copy it, open it with the desktop, or hand it to the desktop's mail program.

#include "platform/services/share_sheet.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace brevola::host {

// What the dialog's buttons do; tests record instead of touching the desktop.
struct ShareActions {
    std::function<void(const QString&)> copy;            // to the clipboard
    std::function<bool(const QUrl&)> open;               // with the desktop's handler
    std::function<bool(const QStringList&)> startEmail;  // xdg-email with these arguments
};

// The standard actions: QClipboard, QDesktopServices, QProcess::startDetached (no shell).
ShareActions desktopShareActions();

// xdg-email's arguments for a subject, a body and attachments, in that order; options only for
// what is not empty.
QStringList emailArguments(const QString& subject, const QString& body, const QStringList& files);

struct ShareContent {
    QString text;  // a text or a link
    bool isLink = false;
    QStringList paths;  // files
    QString subject;
};

class ShareDialog : public QDialog {
    Q_OBJECT
public:
    ShareDialog(ShareContent content, ShareActions actions, QWidget* parent = nullptr);

    // After finished(): what the user chose ("clipboard", "open", "email"), "" when dismissed.
    const QString& chosen() const { return _chosen; }

    QPushButton* copyButton() const { return _copy; }
    QPushButton* openButton() const { return _open; }  // null when there is nothing to open
    QPushButton* emailButton() const { return _email; }
    QPushButton* cancelButton() const { return _cancel; }

private:
    void copy();
    void openWithDesktop();
    void email();
    void finishWith(const QString& choice);

    ShareContent _content;
    ShareActions _actions;
    QString _chosen;
    QLabel* _error = nullptr;
    QPushButton* _copy = nullptr;
    QPushButton* _open = nullptr;
    QPushButton* _email = nullptr;
    QPushButton* _cancel = nullptr;
};

class LinuxShareSheet : public ShareSheet {
public:
    using DialogParent = std::function<QWidget*()>;

    explicit LinuxShareSheet(DialogParent parent = nullptr, ShareActions actions = {});

    QCoro::Task<ShareResult> shareText(QString text, ShareOptions options) override;
    QCoro::Task<ShareResult> shareUri(QUrl uri, ShareOptions options) override;
    QCoro::Task<ShareResult> shareFiles(QStringList paths, QString text,
                                        ShareOptions options) override;

private:
    QCoro::Task<ShareResult> show(ShareContent content, ShareOptions options);

    DialogParent _parent;
    ShareActions _actions;
};

}  // namespace brevola::host
