// The Linux host's platform services that need no desktop: links, version, gallery folder,
// restart, permissions, sound conversion.

#include "support/wait_for.h"

#include "platform/services/platform_exception.h"
#include "plugins/linux_gallery_saver.h"
#include "plugins/linux_package_info.h"
#include "plugins/linux_permission_service.h"
#include "plugins/linux_restart_service.h"
#include "plugins/linux_url_launcher.h"
#include "plugins/speech/pcm_converter.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <vector>

using namespace brevola;
using namespace brevola::host;

// Both canLaunch and launch are held to the same expected value, so an address cannot be announced
// as launchable and then be refused. The opener is a lambda that only records, so no program is
// started.
TEST(LinuxUrlLauncher, OpensOnlyWebMailTelephoneAndFileAddresses) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://www.example.org/page?q=1", true},
        {"http://example.org", true},
        {"mailto:ann@example.org?subject=&body=", true},
        {"tel:+1 555-123-4567", true},
        {"file:///home/ann/report.pdf", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},             // no host
        {"mailto:", false},              // nobody to write to
        {"javascript:alert(1)", false},  // anything that runs or starts a program
        {"steam://run/10", false},
        {"ftp://example.org/file", false},
        {"smb://server/share", false},
        {"file://server/share/x", false},  // not a local file
        {"www.example.org", false},        // no scheme: the callers add one
        {"", false},
    };
    std::vector<QUrl> opened;
    LinuxUrlLauncher launcher([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromUtf8(c.url));
        auto can = launcher.canLaunch(url);
        EXPECT_EQ(test::waitFor(std::move(can)), c.opened);
        // Drops what the previous address left, so the count below covers the launches of this
        // address alone.
        opened.clear();
        for (LaunchMode mode :
             {LaunchMode::externalApplication, LaunchMode::externalNonBrowserApplication,
              LaunchMode::platformDefault}) {
            auto launched = launcher.launch(url, mode);
            EXPECT_EQ(test::waitFor(std::move(launched)), c.opened);
        }
        // An accepted address reaches the opener once for each of the three modes. A refused one
        // must not reach it at all, which the answer false would not show by itself.
        EXPECT_EQ(opened.size(), c.opened ? 3u : 0u);
    }
    // A launch that no program takes answers false.
    LinuxUrlLauncher refusing([](const QUrl&) { return false; });
    // The address is one that the table accepts, so false can only come from the opener's own
    // answer.
    auto launched = refusing.launch(QUrl(QStringLiteral("https://example.org")),
                                    LaunchMode::externalApplication);
    EXPECT_FALSE(test::waitFor(std::move(launched)));
}

TEST(LinuxPackageInfo, VersionAndBuildFromTheProductVersion) {
    struct Case {
        const char* product;
        const char* version;
        const char* build;
    };
    // The first plus sign divides the string: "1.0+2+3" gives version "1.0" and build "2+3".
    // Without a plus sign the whole string is the version and the build stays empty, and an empty
    // string gives two empty parts rather than an error.
    for (const Case& c : {Case{"9.9.6+4943", "9.9.6", "4943"}, Case{"9.9.6", "9.9.6", ""},
                          Case{"", "", ""}, Case{"1.0+2+3", "1.0", "2+3"}}) {
        SCOPED_TRACE(c.product);
        const PackageInfo info = packageInfoFromVersion(QString::fromLatin1(c.product));
        EXPECT_EQ(info.version, QLatin1String(c.version));
        EXPECT_EQ(info.buildNumber, QLatin1String(c.build));
        // The name does not depend on the version string; even the empty one gives it.
        EXPECT_EQ(info.appName, QStringLiteral("Brevola"));
    }
    LinuxPackageInfoService built;  // the constants this program was built with
    auto info = built.fromPlatform();
    const PackageInfo own = test::waitFor(std::move(info));
    // The expected values are written out here, so they have to change together with the version
    // the program is built with.
    EXPECT_EQ(own.version, QStringLiteral("9.9.6"));
    EXPECT_EQ(own.buildNumber, QStringLiteral("4943"));
}

TEST(LinuxGallerySaver, SavesIntoTheAlbumFolderAndRefusesPathsOutOfIt) {
    QTemporaryDir pictures;
    QString shown;
    LinuxGallerySaver gallery(pictures.path(), [&](const QString& folder) {
        shown = folder;
        return true;
    });
    auto access = gallery.requestAccess();
    EXPECT_TRUE(test::waitFor(std::move(access)));

    // A real picture is encoded in memory because the saver looks at the bytes: the last refused
    // case below fails on its content alone.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));

    auto saved = gallery.putImageBytes(png, QStringLiteral("Brevola"),
                                       QStringLiteral("brevola_1700000000000"));
    const QString path = test::waitFor(std::move(saved));
    // The caller gives the name without an extension and the saver adds ".png". The temporary
    // folder starts out empty, so the album folder has to be created on the way.
    EXPECT_EQ(path,
              QDir(pictures.path()).filePath(QStringLiteral("Brevola/brevola_1700000000000.png")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the caller's bytes as they were, not a picture decoded and encoded again.
    EXPECT_EQ(file.readAll(), png);
    auto open = gallery.open();
    EXPECT_TRUE(test::waitFor(std::move(open)));
    // The folder handed to the callback is the album, not the pictures folder above it.
    EXPECT_EQ(shown, QDir(pictures.path()).filePath(QStringLiteral("Brevola")));

    struct Bad {
        const char* album;
        const char* name;
        QByteArray bytes;
    };
    // Each entry breaks one rule: no step upwards in the name or the album, no separator in the
    // name, neither of them empty, and bytes that are a picture. Joined without a check, "Brevola"
    // and "../escape" would lead to escape.png beside the album.
    for (const Bad& b : {Bad{"Brevola", "../escape", png}, Bad{"..", "x", png},
                         Bad{"Brevola", "a/b", png}, Bad{"", "x", png}, Bad{"Brevola", "", png},
                         Bad{"Brevola", "not-an-image", QByteArray("plain text")}}) {
        SCOPED_TRACE(std::string(b.album) + " / " + b.name);
        auto refused = gallery.putImageBytes(b.bytes, QString::fromLatin1(b.album),
                                             QString::fromLatin1(b.name));
        EXPECT_THROW(test::waitFor(std::move(refused)), PlatformException);
    }
    // An exception alone does not prove that nothing was written. A file that had slipped out of
    // the album to the top of the pictures folder would appear in this list.
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Brevola")});
}

TEST(LinuxRestartService, StartsTheProgramAgainThenCloses) {
    struct Started {
        QString program;
        QStringList arguments;
    };
    for (bool startWorks : {true, false}) {
        SCOPED_TRACE(startWorks);
        std::vector<Started> started;
        int closes = 0;
        // Starting and closing are passed in as functions, so the test sees both calls without a
        // second process and without ending itself.
        LinuxRestartService restart({[&](const QString& program, const QStringList& arguments) {
                                         started.push_back({program, arguments});
                                         return startWorks;
                                     },
                                     [&] { ++closes; },
                                     QStringLiteral("/opt/brevola/brevola"),
                                     {QStringLiteral("first"), QStringLiteral("second arg")}});
        auto task = restart.restartApp();
        if (startWorks) {
            test::waitFor(std::move(task));
        } else {
            // A failed start reaches the caller as an exception from the awaited task, not as a
            // result value.
            EXPECT_THROW(test::waitFor(std::move(task)), PlatformException);
        }
        // In the failing round the same wait gives an unwanted close the time to show up before
        // the count is read.
        test::spinFor(std::chrono::milliseconds(20));  // the close is queued
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].program, QStringLiteral("/opt/brevola/brevola"));
        // "second arg" must stay one entry in spite of its space, so the arguments travel as a
        // list and are not joined into a command line.
        EXPECT_EQ(started[0].arguments,
                  (QStringList{QStringLiteral("first"), QStringLiteral("second arg")}));
        EXPECT_EQ(closes, startWorks ? 1 : 0);  // a failed start keeps this program running
    }
}

TEST(LinuxPermissionService, MicrophoneFollowsTheInputDeviceNotificationsAreGranted) {
    for (bool device : {true, false}) {
        // The device check is a function given to the service; its answer alone decides between
        // granted and denied for the microphone.
        LinuxPermissionService permissions([device] { return device; });
        auto mic = permissions.request(Permission::microphone);
        EXPECT_EQ(test::waitFor(std::move(mic)),
                  device ? PermissionStatus::granted : PermissionStatus::denied);
        // Asked in both rounds, so the answer is shown not to depend on the input device.
        auto notify = permissions.status(Permission::notification);
        EXPECT_EQ(test::waitFor(std::move(notify)), PermissionStatus::granted);
    }
}

namespace {

// Gives the samples' memory as bytes, in the byte order of the machine. QByteArray copies them, so
// the result may outlive the vector. T has to be a plain number type for this to make sense.
template <typename T>
QByteArray bytesOf(const std::vector<T>& samples) {
    return QByteArray(reinterpret_cast<const char*>(samples.data()),
                      qsizetype(samples.size() * sizeof(T)));
}

// The bytes are copied rather than read through a cast pointer, which would need them aligned for
// int16_t. An odd last byte is dropped by the division: 5 bytes give 2 samples.
std::vector<int16_t> samplesOf(const QByteArray& pcm) {
    std::vector<int16_t> out(size_t(pcm.size()) / 2);
    std::memcpy(out.data(), pcm.constData(), out.size() * 2);
    return out;
}

// Sets the three properties without which a QAudioFormat is not valid.
QAudioFormat format(int rate, int channels, QAudioFormat::SampleFormat sample) {
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sample);
    return f;
}

}  // namespace

TEST(PcmConverter, ConvertsDeviceFormatsToTheRecognisersAcrossChunks) {
    // The recogniser's own format passes unchanged, even cut in the middle of a sample.
    PcmConverter same(format(16000, 1, QAudioFormat::Int16));
    // Both ends of the 16-bit range are included, so any scaling or clipping on the way would
    // show.
    const std::vector<int16_t> ramp{0, 1000, -1000, 32767, -32768, 5};
    const QByteArray raw = bytesOf(ramp);
    // Three bytes are one sample and a half. The two results joined must give the input back, with
    // nothing lost or shifted at the cut.
    QByteArray out = same.convert(raw.left(3));
    out += same.convert(raw.mid(3));
    EXPECT_EQ(samplesOf(out), ramp);

    // 48 kHz stereo float: channels averaged, every third frame kept, 10 ms in two chunks.
    PcmConverter stereo(format(48000, 2, QAudioFormat::Float));
    std::vector<float> frames;
    for (int i = 0; i < 480; ++i) {
        frames.push_back(0.5f);
        frames.push_back(-0.25f);  // mono 0.125
    }
    const QByteArray floats = bytesOf(frames);
    // A stereo float frame takes 8 bytes, so 1001 bytes are 125 frames and one byte. The cut falls
    // inside a sample, and 125 is not a multiple of three, so both the loose byte and the position
    // in the group of three frames have to carry over to the next call.
    QByteArray down = stereo.convert(floats.left(1001));
    down += stereo.convert(floats.mid(1001));
    const auto downSamples = samplesOf(down);
    EXPECT_EQ(downSamples.size(), 160u);
    // The average of 0.5 and -0.25 is 0.125, and 0.125 × 32768 = 4096. The input is constant, so a
    // frame put together wrongly at the cut would stand out.
    for (int16_t s : downSamples) EXPECT_EQ(s, int16_t(4096));

    // 8 kHz: twice as many samples, interpolated between neighbours.
    PcmConverter up(format(8000, 1, QAudioFormat::Int16));
    // Three samples give five, not six: each midpoint needs a neighbour on both sides, and nothing
    // follows 2000 yet.
    const auto upSamples = samplesOf(up.convert(bytesOf(std::vector<int16_t>{0, 1000, 2000})));
    EXPECT_EQ(upSamples, (std::vector<int16_t>{0, 500, 1000, 1500, 2000}));

    // A default format has no rate, channels or sample type; the converter can still be
    // constructed with it and reports the problem through isValid().
    EXPECT_FALSE(PcmConverter(QAudioFormat()).isValid());
}
