#pragma once
// The shared-items page: the app bar with its search, the kind chips, the Received and Sent
// lists (both made at once and kept; only the current one is shown), the tab bar and the
// add button that opens the send sheet.

#include "services/collaboration/collaboration_session.h"
#include "shell/page.h"
#include "themes/background_image.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class CollaborateListView;
class SelectableChip;

class CollaboratePage : public Page {
    Q_OBJECT
public:
    CollaboratePage(std::shared_ptr<CollaborationSession> session, AppScope* scope = nullptr,
                    QWidget* parent = nullptr);

    int tabIndex() const { return _tabIndex; }
    void setTabIndex(int index);
    CollaborateType type() const { return _type; }
    void setType(CollaborateType type);
    bool searching() const { return _searching; }
    void setSearching(bool on);
    CollaborateListView* list(int tabIndex) const { return tabIndex == 1 ? _sent : _received; }
    QLineEdit* searchField() const { return _search; }
    QPushButton* addButton() const { return _add; }

    QCoro::Task<void> openSendSheet();

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyFilter();
    void makeChips(const ThemeTokens& tokens);

    std::shared_ptr<CollaborationSession> _session;
    std::optional<BackgroundImage> _background;
    int _tabIndex = 0;
    CollaborateType _type = CollaborateType::task;
    bool _searching = false;
    QToolButton* _back = nullptr;
    QLabel* _title = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _searchButton = nullptr;
    QToolButton* _closeSearch = nullptr;
    QWidget* _chipHolder = nullptr;
    QList<SelectableChip*> _chips;
    QStackedWidget* _lists = nullptr;
    CollaborateListView* _received = nullptr;
    CollaborateListView* _sent = nullptr;
    QList<QPushButton*> _tabs;
    QPushButton* _add = nullptr;
};

}  // namespace brevola
