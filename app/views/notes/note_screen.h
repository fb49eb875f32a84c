#pragma once
// The full page of one note: the app bar (microphone, colour, AI, colour undo, Save), the
// title, the rich-text body (note_delta.h is its stored form), the handle and the toolbar.
// It writes only through NotesNotifier::updateNote: the Save chip, the colour sheet, and
// leaving the page (Escape or the back arrow), which writes the last title and body change
// once the page is gone.

#include "models/note_model.h"
#include "shell/page.h"
#include "shell/window_leaving.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace brevola {

class AppScope;
class MicrophoneWidget;
class NoteTextEdit;
class NoteToolbar;
class PencilLoader;
class ScheduledAnimation;

// The strip above the toolbar: a tap (under 10) toggles it, a drag of more than 20 up shows
// it and down hides it.
class ToolbarHandle : public QWidget {
    Q_OBJECT
public:
    ToolbarHandle(std::function<bool()> shown, std::function<void(bool)> setShown,
                  QWidget* parent = nullptr);

    void pointerDown(double y);
    void pointerMove(double y);
    void pointerUp(double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool()> _shown;
    std::function<void(bool)> _setShown;
    std::optional<double> _start;
};

class NoteScreen : public Page, public LeavesWithWindow {
    Q_OBJECT
public:
    static constexpr int kLoadingMs = 400;

    NoteScreen(AppScope* scope, NoteModel note, QWidget* parent = nullptr);
    ~NoteScreen() override;

    const NoteModel& currentNote() const { return _note; }
    const std::optional<QString>& canvasColour() const { return _canvas; }
    bool loading() const { return _loading; }
    bool toolbarShown() const { return _toolbarShown; }
    void setToolbarShown(bool shown);

    QLineEdit* titleField() const { return _title; }
    NoteTextEdit* editor() const { return _editor; }
    QToolButton* paletteButton() const { return _palette; }
    QPushButton* aiChip() const { return _ai; }
    QToolButton* undoColourButton() const { return _undoColour; }
    QPushButton* saveChip() const { return _save; }
    ToolbarHandle* handle() const { return _handle; }
    QWidget* toolbar() const { return _toolbar; }

    // The note to store, none when neither the title nor the body differs from the current
    // note's.
    std::optional<NoteModel> _editedNote() const;
    QCoro::Task<void> updateFunction();
    void onPopInvoked(bool didPop);
    // The window closing: the last title and body change is written before it goes.
    QCoro::Task<void> leaveWithWindow() override;

    QCoro::Task<void> pickCanvaColor();
    void setCanvasColour(std::optional<QString> colour);
    void _saveCanvasColor();
    void undoColor();

    void onSpeech(const QString& words);
    QCoro::Task<void> onAiNotePressed();
    QCoro::Task<void> pdfToText();
    QCoro::Task<void> imageToText();
    QCoro::Task<void> shareToStory();
    QCoro::Task<void> exportPdf();
    // Stores a pasted picture and embeds it at the cursor.
    QCoro::Task<void> pasteImage(QImage image);
    // Puts text in front of the body.
    void insertAtStart(const QString& text);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildAppBar(QWidget* bar);
    void refreshLook();
    void openLink(const QString& href);

    AppScope* _scope;
    NoteModel _note;
    QString _bodyAsOpened;  // the current note's body as the editor writes it
    std::optional<QString> _openingColour;
    std::optional<QString> _canvas;
    bool _loading = true;
    bool _toolbarShown = true;
    bool _left = false;
    QWidget* _bar = nullptr;
    QToolButton* _back = nullptr;
    MicrophoneWidget* _microphone = nullptr;
    QToolButton* _palette = nullptr;
    QPushButton* _ai = nullptr;
    QToolButton* _undoColour = nullptr;
    QPushButton* _save = nullptr;
    QWidget* _content = nullptr;
    QLineEdit* _title = nullptr;
    NoteTextEdit* _editor = nullptr;
    PencilLoader* _loader = nullptr;
    ToolbarHandle* _handle = nullptr;
    QWidget* _toolbar = nullptr;
    ScheduledAnimation* _toolbarMotion = nullptr;
};

}  // namespace brevola
