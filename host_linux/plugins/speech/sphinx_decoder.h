#pragma once
// PocketSphinx's decoder over one acoustic model, language model and dictionary. Not safe for
// concurrent use: the recogniser calls it from its one worker thread only.

#include <QByteArray>
#include <QString>

#include <memory>

struct ps_decoder_s;
struct cmd_ln_s;

namespace brevola::host {

// The model files of one language in a folder laid out as Debian's pocketsphinx-en-us:
// <folder>/en-us (acoustic model), <folder>/en-us.lm.bin, <folder>/cmudict-en-us.dict.
struct SphinxModel {
    QString acousticModel;
    QString languageModel;
    QString dictionary;

    static SphinxModel inFolder(const QString& folder);
    // "" when every file is there, else which one is missing.
    QString missing() const;
};

inline constexpr const char* kDefaultSphinxModelFolder = "/usr/share/pocketsphinx/model/en-us";

class SphinxDecoder {
public:
    // Loads the model; *error says why when it returns null.
    static std::unique_ptr<SphinxDecoder> load(const SphinxModel& model, QString* error);
    ~SphinxDecoder();
    SphinxDecoder(const SphinxDecoder&) = delete;
    SphinxDecoder& operator=(const SphinxDecoder&) = delete;

    struct Step {
        QString hypothesis;  // the best words so far
        bool inSpeech = false;
    };

    bool start();
    // Feeds 16 kHz mono 16-bit PCM.
    Step process(const QByteArray& pcm);
    // Ends the utterance; the final words.
    QString end();
    bool isRunning() const { return _running; }

private:
    SphinxDecoder() = default;
    QString hypothesis();

    cmd_ln_s* _config = nullptr;
    ps_decoder_s* _decoder = nullptr;
    bool _running = false;
};

}  // namespace brevola::host
