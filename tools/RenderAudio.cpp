// Renders every score under an audio folder to WAV files, for measuring them outside the game:
//
//     rr_render_audio AUDIO_DIR OUT_DIR [RATE]
//
// AUDIO_DIR/Bgm/Main.score becomes OUT_DIR/Bgm/Main.wav: 16-bit mono PCM at RATE (default the
// rate the game's mixer opens at). A looping score is written as one loop and then the start of
// the next (ScoreBounce), so the seam is inside the file. OUT_DIR/clips.tsv lists every clip
// with what a WAV file cannot tell: whether it loops, its tempo, and where its one pass ends.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media/Score.hpp"
#include "platform/media/ScoreBounce.hpp"
#include "platform/media/WavFile.hpp"

namespace {

namespace fs = std::filesystem;

// The mixer of the SDL backend opens at this rate and the clips are rendered at it.
constexpr int kMixerRate = 44100;
// Enough of the next pass to measure the join with a short window on both sides of it.
constexpr float kSeamSeconds = 0.25f;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error(path.string() + ": cannot be written");
}

int Rate(const std::string& text) {
    std::size_t used = 0;
    int rate = 0;
    try {
        rate = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || rate < 8000 || rate > 192000)
        throw std::runtime_error("\"" + text + "\" is not a sample rate (8000..192000)");
    return rate;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: rr_render_audio AUDIO_DIR OUT_DIR [RATE]\n");
        return 2;
    }
    try {
        const fs::path audioDir = argv[1];
        const fs::path outDir = argv[2];
        const int rate = argc == 4 ? Rate(argv[3]) : kMixerRate;
        if (!fs::is_directory(audioDir))
            throw std::runtime_error(audioDir.string() + ": not a folder");
        std::vector<fs::path> scores;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(audioDir)) {
            if (entry.is_regular_file() && entry.path().extension() == ".score")
                scores.push_back(entry.path());
        }
        if (scores.empty())
            throw std::runtime_error(audioDir.string() + ": holds no .score file");
        std::sort(scores.begin(), scores.end());

        std::ostringstream manifest;
        manifest << "clip\tloop\ttempo\tbeats\trate\tloop_samples\tsamples\n";
        for (const fs::path& file : scores) {
            const rr::Score score = rr::Score::Parse(ReadFile(file), file.string());
            const rr::ScoreBounce bounce = rr::ScoreBounce::Render(score, rate, kSeamSeconds);
            fs::path clip = fs::relative(file, audioDir);
            clip.replace_extension();
            WriteFile(outDir / (clip.string() + ".wav"), rr::WavFile::Encode(bounce.samples, rate));
            manifest << clip.generic_string() << '\t' << (bounce.loop ? 1 : 0) << '\t'
                     << score.tempo << '\t' << score.Beats() << '\t' << rate << '\t'
                     << bounce.loopSamples << '\t' << bounce.samples.size() << '\n';
        }
        WriteFile(outDir / "clips.tsv", manifest.str());
        std::printf("rr_render_audio: %zu clips in %s\n", scores.size(), outDir.string().c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rr_render_audio: %s\n", error.what());
        return 1;
    }
}
