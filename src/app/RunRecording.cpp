#include "app/RunRecording.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

#include "platform/services/DataFolder.hpp"
#include "save/GameSettings.hpp"

namespace rr {

namespace {

// The files of the data folder a run reads at its start: the preference store's file and the
// backup it falls back on.
constexpr const char* kDataFiles[] = {"preferences.json", "preferences.json.bak"};

const char* AdsName(AdsAvailability ads) {
    switch (ads) {
        case AdsAvailability::None:
            return "none";
        case AdsAvailability::Fail:
            return "fail";
        case AdsAvailability::Ready:
            break;
    }
    return "ready";
}

}  // namespace

RecordingBackend::RecordingBackend(std::unique_ptr<Backend> inner)
    : inner_(std::move(inner)),
      screen_(inner_->ScreenSize()),
      ids_([this](std::string drawn) {
          for (RecordWriter* w : writers_)
              w->RandomId(drawn);
          return drawn;
      }) {}

void RecordingBackend::RemoveWriter(RecordWriter* writer) {
    writers_.erase(std::remove(writers_.begin(), writers_.end(), writer), writers_.end());
}

void RecordingBackend::BeginFrame(FrameInput& input) {
    inner_->BeginFrame(input);
    screen_ = inner_->ScreenSize();
    for (RecordWriter* w : writers_)
        w->Frame(input, screen_);
}

ReplayBackend::ReplayBackend(std::unique_ptr<Backend> inner, RecordReader& record)
    : inner_(std::move(inner)),
      record_(record),
      screen_(record.header().screen),
      ids_(record.earlyRandomIds().begin(), record.earlyRandomIds().end()),
      hook_([this](std::string drawn) {
          if (ids_.empty()) {
              if (divergence_.empty())
                  divergence_ = "the replay drew a random id the record does not hold (frame " +
                                std::to_string(record_.framesRead()) + ")";
              return drawn;
          }
          std::string id = std::move(ids_.front());
          ids_.pop_front();
          return id;
      }) {
    ahead_ = record_.Next(next_);
}

void ReplayBackend::BeginFrame(FrameInput& input) {
    dropped_.Clear();
    inner_->BeginFrame(dropped_);
    if (dropped_.quit)
        closed_ = true;
    input.Clear();
    if (!ahead_)
        return;
    std::swap(input, next_.input);
    screen_ = next_.screen;
    for (std::string& id : next_.randomIds)
        ids_.push_back(std::move(id));
    ahead_ = record_.Next(next_);
}

Json RecordedOptions(const CommandLine& o) {
    return Json{{"scene", o.scene},
                {"seconds", o.seconds},
                {"autoplay", o.autoplay},
                {"review", o.reviewYes},
                {"tapsPerSecond", o.tapsPerSecond},
                {"seeded", o.seeded},
                {"seed", o.seed},
                {"untilEnding", o.untilEnding},
                {"holdToStrike", o.holdToStrike},
                // Large text moves and shrinks labels, never a timing, but a replay shows the
                // screens the player saw.
                {"largeText", o.largeText},
                {"ads", AdsName(o.ads)},
                {"window", Json::array({o.width, o.height})},
                {"headless", o.headless},
                {"fixedStep", o.fixedStep},
                // The texts' language: a story's lines type out at their own length.
                {"lang", GameSettings::LanguageCode(o.language.value_or(Language::Japanese))}};
}

CommandLine WithRecordedOptions(const Json& r, CommandLine line) {
    auto get = [&](const char* key, auto& into) {
        if (!r.contains(key))
            throw std::runtime_error(std::string("the record's options have no \"") + key + "\"");
        try {
            r.at(key).get_to(into);
        } catch (const Json::exception&) {
            throw std::runtime_error(std::string("the record's options: \"") + key +
                                     "\" has the wrong type");
        }
    };
    get("scene", line.scene);
    get("seconds", line.seconds);
    get("autoplay", line.autoplay);
    get("review", line.reviewYes);
    get("tapsPerSecond", line.tapsPerSecond);
    get("seeded", line.seeded);
    get("seed", line.seed);
    get("untilEnding", line.untilEnding);
    get("holdToStrike", line.holdToStrike);
    std::string ads;
    get("ads", ads);
    try {
        line.ads = ParseAdsAvailability(ads);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(std::string("the record's options: ") + e.what());
    }
    if (r.contains("largeText"))
        get("largeText", line.largeText);
    if (r.contains("lang")) {
        std::string lang;
        get("lang", lang);
        line.language = GameSettings::ParseLanguage(lang);
        if (!line.language)
            throw std::runtime_error("the record's options: \"lang\" is not ja or en");
    }
    std::vector<int> window;
    get("window", window);
    if (window.size() != 2 || window[0] < 1 || window[1] < 1 || window[0] > 65536 ||
        window[1] > 65536)
        throw std::runtime_error("the record's options: \"window\" is not [width, height]");
    line.width = window[0];
    line.height = window[1];
    return line;
}

Json ReadDataFiles(const std::string& folder) {
    Json files = Json::object();
    for (const char* name : kDataFiles) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

void WriteDataFiles(const Json& files, const std::string& folder) {
    namespace fs = std::filesystem;
    DataFolder::Create(folder);
    std::error_code ec;
    for (const char* name : kDataFiles) {
        if (fs::exists(fs::path(folder) / name, ec)) {
            throw std::runtime_error("the data folder " + folder + " already holds " + name +
                                     ": a replay starts from the record's data and never "
                                     "overwrites a save (give it an empty folder)");
        }
    }
    for (const auto& item : files.items()) {
        const std::string name = item.key();
        const Json& contents = item.value();
        if (std::find_if(std::begin(kDataFiles), std::end(kDataFiles), [&](const char* known) {
                return name == known;
            }) == std::end(kDataFiles)) {
            throw std::runtime_error("the record holds a data file \"" + name +
                                     "\" that the game does not keep");
        }
        const fs::path path = fs::path(folder) / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string& text = contents.get_ref<const std::string&>();
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
        ::chmod(path.c_str(), 0600);
    }
}

}  // namespace rr
