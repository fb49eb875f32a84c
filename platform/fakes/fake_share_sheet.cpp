/*
 * All three share calls pack their arguments into one Share and hand it to answer(), which records
 * it, then throws or gives the preset result.
 */
#include "platform/fakes/fake_share_sheet.h"

#include "platform/services/platform_exception.h"

namespace brevola::fakes {

ShareResult FakeShareSheet::answer(Share share) {
    // Recorded before the throw, so failed shares are listed too.
    shares.append(std::move(share));
    if (fail)
        throw PlatformException(QStringLiteral("share"), QStringLiteral("share sheet failed"));
    // Returned by copy from a plain function, so co_return receives a temporary and result keeps
    // its value.
    return result;
}

QCoro::Task<ShareResult> FakeShareSheet::shareText(QString text, ShareOptions options) {
    co_return answer({Share::Kind::text, std::move(text), {}, std::move(options)});
}

QCoro::Task<ShareResult> FakeShareSheet::shareUri(QUrl uri, ShareOptions options) {
    co_return answer({Share::Kind::uri, uri.toString(), {}, std::move(options)});
}

QCoro::Task<ShareResult> FakeShareSheet::shareFiles(QStringList paths, QString text,
                                                    ShareOptions options) {
    co_return answer({Share::Kind::files, std::move(text), std::move(paths), std::move(options)});
}

}  // namespace brevola::fakes
