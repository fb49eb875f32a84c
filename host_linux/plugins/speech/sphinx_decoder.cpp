/*
 * Checks that the model files exist, loads PocketSphinx with them and runs one utterance at a
 * time. load hands out a decoder with no utterance open; start opens one, process feeds it chunk
 * by chunk, and end closes it and reads the final words. The _running flag ties these together:
 * while it is false, process and end return empty results without touching the decoder.
 */
#include "plugins/speech/sphinx_decoder.h"

#include <QDir>
#include <QFileInfo>

#include <pocketsphinx.h>

namespace brevola::host {

SphinxModel SphinxModel::inFolder(const QString& folder) {
    const QDir dir(folder);
    return {dir.filePath(QStringLiteral("en-us")), dir.filePath(QStringLiteral("en-us.lm.bin")),
            dir.filePath(QStringLiteral("cmudict-en-us.dict"))};
}

QString SphinxModel::missing() const {
    // The acoustic model is a folder, so its mdef file is looked for instead; the first path that
    // fails is the one reported.
    if (!QFileInfo(acousticModel + QStringLiteral("/mdef")).isFile())
        return QStringLiteral("no acoustic model at ") + acousticModel;
    if (!QFileInfo(languageModel).isFile())
        return QStringLiteral("no language model at ") + languageModel;
    if (!QFileInfo(dictionary).isFile())
        return QStringLiteral("no dictionary at ") + dictionary;
    return {};
}

std::unique_ptr<SphinxDecoder> SphinxDecoder::load(const SphinxModel& model, QString* error) {
    const QString missing = model.missing();
    if (!missing.isEmpty()) {
        *error = missing;
        return nullptr;
    }
    const QByteArray hmm = QFile::encodeName(model.acousticModel);
    const QByteArray lm = QFile::encodeName(model.languageModel);
    const QByteArray dict = QFile::encodeName(model.dictionary);
    // The constructor is private, which rules out make_unique. From here on, an early return lets
    // the destructor free whatever was already created.
    std::unique_ptr<SphinxDecoder> decoder(new SphinxDecoder);
    // The decoder's own log goes nowhere; a pause of 1.2 s (120 frames) after speech ends the
    // utterance, so a short breath between words does not.
    decoder->_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm",
                                   lm.constData(), "-dict", dict.constData(), "-logfn", "/dev/null",
                                   "-vad_postspeech", "120", nullptr);
    if (decoder->_config == nullptr) {
        *error = QStringLiteral("the recogniser's settings were refused");
        return nullptr;
    }
    decoder->_decoder = ps_init(decoder->_config);
    if (decoder->_decoder == nullptr) {
        *error = QStringLiteral("the speech model could not be loaded");
        return nullptr;
    }
    return decoder;
}

SphinxDecoder::~SphinxDecoder() {
    if (_decoder != nullptr) {
        if (_running)
            ps_end_utt(_decoder);
        ps_free(_decoder);
    }
    if (_config != nullptr)
        cmd_ln_free_r(_config);
}

bool SphinxDecoder::start() {
    // An utterance still open is closed first and its words are dropped, as PocketSphinx will not
    // start one inside another.
    if (_running)
        ps_end_utt(_decoder);
    _running = ps_start_utt(_decoder) == 0;
    return _running;
}

QString SphinxDecoder::hypothesis() {
    int32 score = 0;
    const char* hyp = ps_get_hyp(_decoder, &score);
    return hyp == nullptr ? QString() : QString::fromUtf8(hyp).trimmed();
}

SphinxDecoder::Step SphinxDecoder::process(const QByteArray& pcm) {
    if (!_running)
        return {};
    // 3200 bytes make 1600 samples, 0.1 s of sound; the division leaves out an odd last byte.
    const auto* samples = reinterpret_cast<const int16*>(pcm.constData());
    ps_process_raw(_decoder, samples, static_cast<size_t>(pcm.size()) / sizeof(int16), FALSE,
                   FALSE);
    return {hypothesis(), ps_get_in_speech(_decoder) != 0};
}

QString SphinxDecoder::end() {
    if (!_running)
        return {};
    // Ending the utterance completes the search, so the words read afterwards can differ from
    // those of the last process call.
    ps_end_utt(_decoder);
    _running = false;
    return hypothesis();
}

}  // namespace brevola::host
