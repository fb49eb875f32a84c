// The checklist page's AI fill, insights, text import from a picture, sharing, export and
// the links of its items.

#include "views/list_screen/list_screen.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/date_time.h"
#include "generated/current_texts.h"
#include "platform/services/url_launcher.h"
#include "services/analytics/analytics_service.h"
#include "services/image_text_recognizer.h"
#include "services/images/pick_and_crop_image.h"
#include "services/pdf/pdf_export_service.h"
#include "services/share/deep_link_service.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "views/ai/ai_list_insights.h"
#include "views/common/later_page.h"
#include "views/list_screen/list_add_area.h"
#include "views/list_screen/lists_screen_app_bar.h"
#include "views/share_preview/share_preview_modal.h"
#include "views/task_screen/full_screen_task/ai_requests.h"
#include "widgets/app_snackbar.h"
#include "widgets/share_position_origin.h"

#include <QLineEdit>
#include <QUrl>

namespace brevola {
namespace {

// This list's items as the notifier holds them (its order, not the shown one).
QList<ListItemModel> inNotifierOrder(const ListsItemsNotifier* notifier, const ListModel& list) {
    // Leaves the notifier's state untouched and copies out the matching items, so callers may hold
    // the result across an await. The id is checked first because an item with an unset listID
    // would otherwise compare equal to a list with an unset id.
    QList<ListItemModel> out;
    if (!notifier || !list.id)
        return out;
    for (const ListItemModel& item : notifier->state()) {
        if (item.listID == list.id)
            out.append(item);
    }
    return out;
}

// The item carries no list of its own yet: callers pass the ListModel to createListItem beside it.
// The AI fill numbers its items from 1, while the picture import gives each one order 0.
ListItemModel newItem(QString text, qint64 order) {
    ListItemModel item;  // a new time-based firestoreID
    item.text = std::move(text);
    item.time = DateTime::now();
    item.isdone = false;
    item.order = order;
    return item;
}

}  // namespace

// ---- insights

QCoro::Task<void> ListScreen::setInsights(std::optional<QString> insights) {
    // The page can be destroyed while the write is pending. QPointer turns null then, and it is a
    // local of the coroutine, so it can still be tested when the members are gone.
    QPointer<ListScreen> self(this);
    if (!_scope)
        co_return;
    // Passing nullopt is how the delete action in onInsightsPressed clears the insights, so an
    // empty argument must still reach the record and not be skipped as "no change".
    const ListModel updated = _list.copyWith({.insights = std::optional<QString>(insights)});
    auto writing = _scope->lists().updateList(updated);
    co_await std::move(writing);
    if (!self)
        co_return;
    // The page's copy is replaced only once the write has finished, so until then list() and the
    // bar still show the old insights.
    _list = updated;
    refreshChrome();
}

QCoro::Task<void> ListScreen::openInsightsModal() {
    QPointer<ListScreen> self(this);
    QStringList items;
    for (const ListItemModel& item : inNotifierOrder(_itemsNotifier, _list)) {
        const QString text = item.text.trimmed();
        // Blank items are left out of the request and the others go in trimmed: "  milk " and "
        // " give the single entry "milk".
        if (!text.isEmpty())
            items << text;
    }
    auto asking = AiListInsightsModal::show(this, _list, items);
    const std::optional<QString> result = co_await std::move(asking);
    // No result means nothing is written, and insights already on the list stay. Regenerating
    // therefore does not lose the old text when the modal ends without an answer.
    if (!self || !result)
        co_return;
    auto storing = setInsights(*result);
    co_await std::move(storing);
}

QCoro::Task<void> ListScreen::onInsightsPressed() {
    // With no insights stored the button asks for new ones; otherwise it shows the stored text,
    // with delete and regenerate as callbacks.
    if (!hasInsights()) {
        auto opening = openInsightsModal();
        co_await std::move(opening);
        co_return;
    }
    QPointer<ListScreen> self(this);
    // The callbacks are handed to the modal and may be called later, so they capture the QPointer
    // and test it instead of relying on this. runWhileAlive then ties the started task to the
    // page.
    std::function<void()> onDelete = [self] {
        if (self)
            runWhileAlive(self, self->setInsights(std::nullopt), QStringLiteral("list insights"));
    };
    std::function<void()> onRegenerate = [self] {
        if (self)
            runWhileAlive(self, self->openInsightsModal(), QStringLiteral("list insights"));
    };
    auto showing = AiListInsightsViewModal::show(this, _list.insights.value_or(QString()),
                                                 std::move(onDelete), std::move(onRegenerate));
    co_await std::move(showing);
}

// ---- AI fill and import

QCoro::Task<void> ListScreen::onAiListPressed() {
    QPointer<ListScreen> self(this);
    async::fireAndForget(AnalyticsService::logScreen(SettingsEvents::create_ai_list),
                         QStringLiteral("AI list"));
    auto asking = AiModal::show(this, AiType::list);
    const std::optional<AiResult> result = co_await std::move(asking);
    // Nothing has been changed up to this point, so a dismissed modal or a page that is gone
    // leaves the list as it was.
    if (!self || !result || !_itemsNotifier)
        co_return;
    // The answer's content is one comma-separated string: "milk,eggs,tea" becomes three items with
    // orders 1, 2 and 3. The writes are started without waiting for one another, so the order
    // field, not the finishing time, records each item's position.
    const QStringList pieces = result->value(QStringLiteral("content")).split(QLatin1Char(','));
    for (int i = 0; i < pieces.size(); ++i) {
        async::fireAndForget(_itemsNotifier->createListItem(newItem(pieces[i], i + 1), _list),
                             QStringLiteral("AI list item"));
    }
    // Saved with the rest of the form when the page is left.
    _title->setText(result->value(QStringLiteral("title")));
}

QCoro::Task<void> ListScreen::extractListItemsFromImage() {
    QPointer<ListScreen> self(this);
    // A hidden page does nothing at all: this comes before the analytics call and the picker.
    if (!isVisible())
        co_return;
    async::fireAndForget(AnalyticsService::logScreen(ShareEvents::import_from_image),
                         QStringLiteral("scan text"));
    auto picking = pickAndCropImage(this, ImageSource::gallery);
    const std::optional<QString> file = co_await std::move(picking);
    if (!self || !file)
        co_return;
    auto reading = ImageTextRecognizer::recognize(*file);
    const QString text = co_await std::move(reading);
    if (!self || !_itemsNotifier)
        co_return;
    // One item per line, blank lines included, each stored before the next.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The loop works on local copies, so every line goes to the list as it was when the import
    // began, even if _list is replaced during one of the awaits.
    const ListModel list = _list;
    ListsItemsNotifier* notifier = _itemsNotifier;
    for (const QString& line : lines) {
        auto creating = notifier->createListItem(newItem(line, 0), list);
        co_await std::move(creating);
        // Ends the import if the page is destroyed midway: items already created stay, and the
        // remaining lines are dropped.
        if (!self)
            co_return;
    }
}

// ---- sharing and export

QCoro::Task<void> ListScreen::shareList() {
    // The title comes from the field, so a title typed but not yet saved is shared, while the item
    // texts are the notifier's. No member is used after the await, so no QPointer is needed here.
    QStringList texts;
    for (const ListItemModel& item : inNotifierOrder(_itemsNotifier, _list)) texts << item.text;
    auto sharing =
        DeepLinkService::shareList(sharePositionOriginFromContext(this), texts, _title->text());
    co_await std::move(sharing);
}

void ListScreen::shareToStory() {
    async::fireAndForget(AnalyticsService::logScreen(ShareEvents::share_story_list),
                         QStringLiteral("share story"));
    async::fireAndForget(SharePreviewModal::showScreenshot(this), QStringLiteral("share story"));
}

QCoro::Task<void> ListScreen::exportPdf() {
    QPointer<ListScreen> self(this);
    async::fireAndForget(AnalyticsService::logScreen(ShareEvents::export_pdf),
                         QStringLiteral("export pdf"));
    QList<PdfChecklistItem> items;
    // Done and open items are both exported, each with its state, in the notifier's order.
    for (const ListItemModel& item : inNotifierOrder(_itemsNotifier, _list))
        items.append({.isDone = item.isdone, .text = item.text});
    auto exporting = PdfExportService::exportAsPdf(
        items, QString(), sharePositionOriginFromContext(_bar->shareButton()), _title->text());
    const bool ok = co_await std::move(exporting);
    // Success shows no message here. A failure is reported only while the page still exists, since
    // the snackbar would otherwise appear over some other page.
    if (!ok && self)
        AppSnackbar::show(currentTexts().somethingWentWrong(), {.type = SnackType::error});
}

// ---- links

bool ListScreen::docLinkContition(const QString& text) {
    // These are the same three tests as in docLinkAddress, so this is true exactly when that
    // returns an address. Change both together. The prefixes are case-sensitive and must stand at
    // the very start, so a leading space means no match.
    return text.startsWith(QStringLiteral("https://")) || text.startsWith(QStringLiteral("www.")) ||
           (text.contains(QLatin1Char('@')) && text.contains(QStringLiteral(".com")));
}

std::optional<QString> ListScreen::docLinkAddress(const QString& text) {
    // The prefix tests come before the mail test, so a web address that also contains "@" and
    // ".com" is opened as a page and not turned into a mailto address.
    if (text.startsWith(QStringLiteral("https://")))
        return text;
    if (text.startsWith(QStringLiteral("www.")))
        return QStringLiteral("https://") + text;
    if (text.contains(QLatin1Char('@')) && text.contains(QStringLiteral(".com")))
        return QStringLiteral("mailto:") + text + QStringLiteral("?subject=&body=");
    return std::nullopt;
}

void ListScreen::docUrlLaunch(const ListItemModel& item) {
    // Uses the item's stored text, not what is being typed in its field. The page's scope may
    // already be gone, in which case the launcher is null and the tap does nothing.
    const std::optional<QString> address = docLinkAddress(item.text);
    const std::shared_ptr<UrlLauncher> launcher = _scope ? _scope->platform().urlLauncher : nullptr;
    if (!address || !launcher)
        return;
    runWhileAlive(
        this, launcher->launch(QUrl(*address), LaunchMode::externalApplication), [](bool) {},
        QStringLiteral("list link"));
}

}  // namespace brevola
