/*
 * Shows a share request in a dialog and turns the user's choice into a ShareResult. The sheet's
 * share methods pack their input into a ShareContent and await show(), which opens the dialog and
 * suspends until it finishes. The button handlers run one of the injected ShareActions and record
 * a choice before accepting, so an empty choice means the dialog was dismissed. A failed open or
 * e-mail leaves the dialog up with an error line, and another button can be tried.
 */
#include "plugins/share_dialog.h"

#include "platform/services/platform_exception.h"
#include "plugins/linux_url_launcher.h"

#include <QClipboard>
#include <QCoro/QCoroSignal>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevola::host {

ShareActions desktopShareActions() {
    return ShareActions{[](const QString& text) { QGuiApplication::clipboard()->setText(text); },
                        [](const QUrl& url) {
                            // The scheme check comes first, so a refused address never reaches the
                            // desktop; the dialog then reports it like an address without a
                            // program.
                            return LinuxUrlLauncher::isAllowed(url) &&
                                   QDesktopServices::openUrl(url);
                        },
                        [](const QStringList& arguments) {
                            // True means only that xdg-email was started, not that a message was
                            // sent.
                            return QProcess::startDetached(QStringLiteral("xdg-email"), arguments);
                        }};
}

// Subject "Trip", no body and the file /tmp/a.pdf give: --utf8 --subject Trip --attach /tmp/a.pdf.
QStringList emailArguments(const QString& subject, const QString& body, const QStringList& files) {
    QStringList arguments{QStringLiteral("--utf8")};
    if (!subject.isEmpty())
        arguments << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        arguments << QStringLiteral("--body") << body;
    for (const QString& file : files) {
        // Made absolute because a relative path would depend on the working directory of the
        // program that reads it.
        arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    }
    return arguments;
}

namespace {

// Files appear by name only, without their folders, and the text follows: /tmp/a.txt with the text
// "Hi" gives the lines "a.txt" and "Hi".
QString described(const ShareContent& content) {
    QStringList lines;
    for (const QString& path : content.paths) {
        lines.append(QFileInfo(path).fileName());
    }
    if (!content.text.isEmpty())
        lines.append(content.text);
    return lines.join(QLatin1Char('\n'));
}

// What "Copy" puts on the clipboard: the text, or the files' paths one per line.
QString copiedText(const ShareContent& content) {
    // Text that accompanies files is not copied; as soon as there is one path, only paths are.
    if (content.paths.isEmpty())
        return content.text;
    QStringList paths;
    for (const QString& path : content.paths) {
        paths.append(QFileInfo(path).absoluteFilePath());
    }
    return paths.join(QLatin1Char('\n'));
}

// The box owns the button. Auto-default is turned off because Enter in a QDialog would otherwise
// press such a button without a deliberate choice.
QPushButton* button(const QString& text, QDialogButtonBox* box, QDialogButtonBox::ButtonRole role) {
    QPushButton* b = box->addButton(text, role);
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The arguments are moved into the members first, so the body must read _content and never the
// emptied parameter.
ShareDialog::ShareDialog(ShareContent content, ShareActions actions, QWidget* parent)
    : QDialog(parent), _content(std::move(content)), _actions(std::move(actions)) {
    setWindowTitle(QStringLiteral("Share"));
    setAccessibleName(QStringLiteral("Share"));
    setObjectName(QStringLiteral("brevolaShareDialog"));
    auto* layout = new QVBoxLayout(this);
    if (!_content.subject.isEmpty()) {
        auto* subject = new QLabel(_content.subject, this);
        subject->setTextFormat(Qt::PlainText);  // a title is shown as typed, never as markup
        QFont bold = subject->font();
        bold.setBold(true);
        subject->setFont(bold);
        layout->addWidget(subject);
    }
    auto* what = new QLabel(described(_content), this);
    // Wrapping and the width limit below work together, so a long text grows downwards instead of
    // stretching the dialog.
    what->setWordWrap(true);
    what->setTextInteractionFlags(Qt::TextSelectableByMouse);
    what->setTextFormat(Qt::PlainText);
    what->setMaximumWidth(520);
    layout->addWidget(what);
    // Stays hidden until an action fails; it is added before the button box so that the message
    // appears just above the buttons.
    _error = new QLabel(this);
    _error->setTextFormat(Qt::PlainText);
    _error->hide();
    layout->addWidget(_error);

    auto* box = new QDialogButtonBox(this);
    _copy = button(_content.paths.isEmpty() ? QStringLiteral("Copy") : QStringLiteral("Copy path"),
                   box, QDialogButtonBox::ActionRole);
    // Plain text has nothing to open, so _open stays null and has to be checked before it is used.
    if (!_content.paths.isEmpty() || _content.isLink)
        _open = button(QStringLiteral("Open"), box, QDialogButtonBox::ActionRole);
    _email = button(QStringLiteral("Send by e-mail"), box, QDialogButtonBox::ActionRole);
    _cancel = button(QStringLiteral("Cancel"), box, QDialogButtonBox::RejectRole);
    layout->addWidget(box);

    connect(_copy, &QPushButton::clicked, this, [this] { copy(); });
    if (_open != nullptr)
        connect(_open, &QPushButton::clicked, this, [this] { openWithDesktop(); });
    connect(_email, &QPushButton::clicked, this, [this] { email(); });
    connect(_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// The choice must be stored before accept(): that emits finished(), on which show() is waiting in
// order to read chosen().
void ShareDialog::finishWith(const QString& choice) {
    _chosen = choice;
    accept();
}

void ShareDialog::copy() {
    // The copy action returns nothing, so this button has no failure path, unlike the other two.
    if (_actions.copy)
        _actions.copy(copiedText(_content));
    finishWith(QStringLiteral("clipboard"));
}

void ShareDialog::openWithDesktop() {
    bool opened = false;
    if (_actions.open) {
        opened = true;
        if (_content.paths.isEmpty()) {
            opened = _actions.open(QUrl(_content.text));
        } else {
            // The call stands to the left of &&, so every file is tried even after one has failed.
            // With results true, false, true the outcome is false: the error shows although two
            // files were opened.
            for (const QString& path : _content.paths) {
                opened = _actions.open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())) &&
                         opened;
            }
        }
    }
    if (!opened) {
        _error->setText(QStringLiteral("No program could open it."));
        _error->show();
        return;
    }
    finishWith(QStringLiteral("open"));
}

void ShareDialog::email() {
    const QStringList arguments = emailArguments(_content.subject, _content.text, _content.paths);
    // An unset action counts as a failed start; testing it first also keeps an empty std::function
    // from being called, which would throw.
    if (!_actions.startEmail || !_actions.startEmail(arguments)) {
        _error->setText(QStringLiteral("No mail program could be started."));
        _error->show();
        return;
    }
    finishWith(QStringLiteral("email"));
}

// One set action is enough to keep the given set as it is, with the others unset. The desktop's
// actions step in only when all three are unset, so a test that records one of them never reaches
// the real desktop through the rest.
LinuxShareSheet::LinuxShareSheet(DialogParent parent, ShareActions actions)
    : _parent(std::move(parent)),
      _actions(actions.copy || actions.open || actions.startEmail ? std::move(actions)
                                                                  : desktopShareActions()) {}

QCoro::Task<ShareResult> LinuxShareSheet::show(ShareContent content, ShareOptions options) {
    // The parent is asked for anew at each share, so it can follow a window that changes.
    auto* dialog = new ShareDialog(std::move(content), _actions, _parent ? _parent() : nullptr);
    if (options.sharePositionOrigin) {
        // Beside the control that asked, as a share sheet is anchored at it.
        dialog->adjustSize();
        const QRect anchor = *options.sharePositionOrigin;
        // The dialog's top edge goes to the anchor's centre, centred sideways: centre (400, 300)
        // and width 300 put the top left corner at (250, 300). The width is valid only after
        // adjustSize().
        dialog->move(anchor.center() - QPoint(dialog->width() / 2, 0));
    }
    // The parent may delete the dialog during the wait; the guard is then null and the dialog must
    // not be touched again.
    QPointer<ShareDialog> guard(dialog);
    // Unlike exec(), open() returns at once without a nested event loop; the waiting is done by
    // the coroutine.
    dialog->open();
    auto finished = qCoro(dialog, &QDialog::finished);
    co_await std::move(finished);
    if (guard.isNull())
        co_return ShareResult{ShareStatus::dismissed, {}};
    const QString chosen = dialog->chosen();
    // Deletion is deferred because this may run inside the dialog's own finished() signal.
    dialog->deleteLater();
    if (chosen.isEmpty())
        co_return ShareResult{ShareStatus::dismissed, {}};
    co_return ShareResult{ShareStatus::success, chosen};
}

QCoro::Task<ShareResult> LinuxShareSheet::shareText(QString text, ShareOptions options) {
    ShareContent content{std::move(text), false, {}, options.subject};
    auto shown = show(std::move(content), std::move(options));
    co_return co_await std::move(shown);
}

QCoro::Task<ShareResult> LinuxShareSheet::shareUri(QUrl uri, ShareOptions options) {
    // The link flag is what gives the dialog its Open button when there are no paths.
    ShareContent content{uri.toString(), true, {}, options.subject};
    auto shown = show(std::move(content), std::move(options));
    co_return co_await std::move(shown);
}

QCoro::Task<ShareResult> LinuxShareSheet::shareFiles(QStringList paths, QString text,
                                                     ShareOptions options) {
    // All paths are checked before anything is shown, and a folder fails as well. The exception
    // reaches the caller when it awaits the task. An empty list passes and is shown like plain
    // text.
    for (const QString& path : paths) {
        if (!QFileInfo(path).isFile()) {
            throw PlatformException(QStringLiteral("file_not_found"),
                                    QStringLiteral("Nothing to share at ") + path);
        }
    }
    ShareContent content{std::move(text), false, std::move(paths), options.subject};
    auto shown = show(std::move(content), std::move(options));
    co_return co_await std::move(shown);
}

}  // namespace brevola::host
