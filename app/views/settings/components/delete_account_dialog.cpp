/*
 * Lays out the deletion question and runs the deletion as a coroutine. A click on Yes marks the
 * dialog as loading, swaps the controls for the loader and starts confirmAndRun, which awaits the
 * given callback and closes the route unless the result is true. Cancel closes the route directly.
 * The coroutine watches the dialog through a QPointer, because the widget can be destroyed while
 * the deletion is still running.
 */
#include "views/settings/components/delete_account_dialog.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/settings/components/settings_parts.h"
#include "widgets/pencil_loader.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace brevola {

// The box and both buttons start without a parent and are moved into _controls below, so hiding
// that one widget hides all three.
DeleteAccountDialog::DeleteAccountDialog(Run run, QWidget* parent)
    : QWidget(parent),
      _run(std::move(run)),
      _confirm(new QCheckBox(currentTexts().confirm())),
      _yes(new QPushButton(currentTexts().yes())),
      _cancel(new QPushButton(currentTexts().cancel())),
      _controls(new QWidget(this)),
      _loader(new PencilLoadingIndicator(100, this)) {
    setObjectName(QStringLiteral("deleteAccountDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    auto* bin = new QLabel(glyph(u"delete"), this);
    auto* title = new QLabel(currentTexts().deleteAccountDialog(), this);
    title->setWordWrap(true);
    title->setAccessibleName(title->text());
    titleRow->addWidget(bin, 0, Qt::AlignTop);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto* actions = new QHBoxLayout(_controls);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    _confirm->setParent(_controls);
    _confirm->setAccessibleName(currentTexts().confirm());
    actions->addWidget(_confirm);
    actions->addStretch();
    for (QPushButton* b : {_yes, _cancel}) {
        b->setParent(_controls);
        b->setFlat(true);
        b->setAccessibleName(b->text());
        b->setFocusPolicy(Qt::StrongFocus);
        b->setCursor(Qt::PointingHandCursor);
        actions->addWidget(b);
    }
    column->addWidget(_controls);
    column->addWidget(_loader, 0, Qt::AlignCenter);
    _loader->setContentsMargins(12, 12, 12, 12);
    _loader->hide();

    connect(_cancel, &QPushButton::clicked, this, [this] { closeRouteOf(this); });
    connect(_yes, &QPushButton::clicked, this, [this] {
        // Allows one run per dialog: _loading is not set back to false, so a second click does
        // nothing.
        if (_loading)
            return;
        _loading = true;
        _controls->hide();
        _loader->show();
        // The box is read here and the callback is passed by value, so the coroutine needs no
        // member of the dialog later.
        async::fireAndForget(confirmAndRun(this, _run, _confirm->isChecked()));
    });
    bindTheme(this, [this, bin, title](const ThemeTokens& t) {
        bin->setFont(t.iconFont(30));
        title->setFont(t.text(15, 700));
        QFont box = t.text(13, 700);
        _confirm->setFont(box);
        for (QLabel* l : {bin, title}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, t.primary);
            l->setPalette(p);
        }
        // HexArgb writes #AARRGGBB, which keeps the alpha of a translucent primary colour in the
        // style sheets.
        const QString ink = t.primary.name(QColor::HexArgb);
        _confirm->setStyleSheet(QStringLiteral("QCheckBox{color:%1;}").arg(ink));
        for (QPushButton* b : {_yes, _cancel}) {
            b->setFont(t.text(14, 600));
            b->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:8px 12px;}"
                                            "QPushButton:focus{border:1px solid %1;"
                                            "border-radius:8px;}")
                                 .arg(ink));
        }
        update();
    });
    setMinimumWidth(360);
}

// Static, with its parameters held by value in the coroutine frame, so it can finish after the
// dialog is deleted; self is then null and closing is skipped.
QCoro::Task<void> DeleteAccountDialog::confirmAndRun(QPointer<DeleteAccountDialog> self, Run run,
                                                     bool confirmed) {
    bool keepOpen = false;
    try {
        // Called inside the try, so an exception thrown by the call itself also closes the dialog.
        auto running = run(confirmed);
        keepOpen = co_await std::move(running);
    } catch (...) {
        if (self)
            closeRouteOf(self);
        // The dialog is closed first, then the exception goes on to whoever runs this task.
        throw;
    }
    if (self && !keepOpen)
        closeRouteOf(self);
}

void DeleteAccountDialog::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.background);
    p.drawRoundedRect(rect(), 20, 20);
}

}  // namespace brevola
