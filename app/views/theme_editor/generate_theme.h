#pragma once
// The AI theme generator: a bottom sheet in which the user describes a theme in words, has
// the AI service turn it into a theme, sees it on a phone preview, and saves it among the
// saved themes, applies it through the opener's operation, or asks for another. One request
// runs at a time (the prompt and its button are hidden while it runs); an answer that comes
// after the sheet closed is dropped.

#include "models/theme_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace brevola {

class AppScope;
class CButton;
class PhoneWidget;
class ScheduledAnimation;

class GenerateTheme : public QWidget {
    Q_OBJECT
public:
    enum class _ThemeGenState { idle, generating, preview, error };
    using OnApply = std::function<void(const ThemeModel&)>;

    static constexpr std::chrono::milliseconds kPulse{1200};
    static constexpr int kMaxPreviewWidth = 320;
    static constexpr double kPreviewWidthDivisor = 1.8;

    struct Options {
        AppScope* scope = nullptr;  // none: the app's current scope
        OnApply onApply;
    };

    explicit GenerateTheme(Options options, QWidget* parent = nullptr);
    ~GenerateTheme() override;

    // After the AI sign-in check, opens the sheet over the context's navigator; returns at
    // once. Without a signed-in user only the check's snackbar shows.
    static void show(QWidget* context, OnApply onApply);

    _ThemeGenState state() const { return _state; }
    const std::optional<ThemeModel>& generated() const { return _generated; }
    std::optional<qint64> savedThemeId() const { return _savedThemeId; }
    QString promptText() const { return _prompt; }
    // The waiting picture's opacity now (0.4 .. 1.0).
    double pulseOpacity() const;

    // -- The controls of the body shown now (null when another body is shown).
    QLineEdit* promptField() const { return _field; }
    QToolButton* clearButton() const { return _clear; }
    QList<QWidget*> suggestionChips() const { return _suggestions; }
    PhoneWidget* preview() const { return _preview; }
    QLabel* namePill() const { return _pill; }
    CButton* saveButton() const { return _saveButton; }

    void _generate();
    void _save();
    void _apply();
    void _regenerate();
    void _tryAgain();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What a Save in flight hands over: the row id once stored, and an Apply waiting for it.
    struct SaveFlight {
        bool done = false;
        std::optional<qint64> id;
        std::function<void(std::optional<qint64>)> then;
    };

    static QCoro::Task<void> generating(QPointer<GenerateTheme> self, QString prompt, int run);
    static QCoro::Task<void> saving(QPointer<GenerateTheme> self, QPointer<AppScope> scope,
                                    ThemeModel theme, std::shared_ptr<SaveFlight> flight);
    void setState(_ThemeGenState state);
    void rebuildBody();
    QWidget* promptBody();
    QWidget* waitingBody();
    QWidget* errorBody();
    QWidget* previewBody();
    void placePreview();

    QPointer<AppScope> _scope;
    OnApply _onApply;
    QString _prompt;  // the description field's text (_promptController)
    _ThemeGenState _state = _ThemeGenState::idle;
    std::optional<ThemeModel> _generated;
    std::optional<qint64> _savedThemeId;
    std::shared_ptr<SaveFlight> _saveFlight;  // the Save of the theme shown, while it runs
    int _run = 0;  // counts generations, so a cleared preview ignores an old Save's answer
    ScheduledAnimation* _pulseController;

    QVBoxLayout* _bodySlot = nullptr;
    QWidget* _body = nullptr;
    QWidget* _pulseDisc = nullptr;
    QLineEdit* _field = nullptr;
    QToolButton* _clear = nullptr;
    QList<QWidget*> _suggestions;
    PhoneWidget* _preview = nullptr;
    QLabel* _pill = nullptr;
    CButton* _saveButton = nullptr;
};

}  // namespace brevola
