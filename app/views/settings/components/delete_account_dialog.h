#pragma once
// The account deletion dialog: a bin and the question, a "Confirm" box, Yes and Cancel. Yes
// shows a loader in place of the controls and runs the deletion with the box's value; the
// dialog closes when the deletion says so (not confirmed, or failed) and otherwise stays
// open until the program restarts.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;

namespace brevola {

class PencilLoadingIndicator;

class DeleteAccountDialog : public QWidget {
    Q_OBJECT
public:
    // run: the deletion, given the confirmed flag; true keeps the dialog open.
    using Run = std::function<QCoro::Task<bool>(bool confirmed)>;
    explicit DeleteAccountDialog(Run run, QWidget* parent = nullptr);

    QCheckBox* confirmBox() const { return _confirm; }
    QPushButton* yesButton() const { return _yes; }
    QPushButton* cancelButton() const { return _cancel; }
    bool isLoading() const { return _loading; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<void> confirmAndRun(QPointer<DeleteAccountDialog> self, Run run,
                                           bool confirmed);

    Run _run;
    QCheckBox* _confirm;
    QPushButton* _yes;
    QPushButton* _cancel;
    QWidget* _controls;
    PencilLoadingIndicator* _loader;
    bool _loading = false;
};

}  // namespace brevola
