// Every label of every scene and prefab, in English and in the large text size, measured with
// the game's own font against its rectangle: no text may reach past it further than the
// authored Japanese at the normal size does (a label may be authored to overhang a little).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/BattleText.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/sdl/FontLocator.hpp"
#include "platform/sdl/SdlTextLayout.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/services/Translation.hpp"
#include "platform/text/TextSize.hpp"
#include "platform/ui/Text.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"
#include "save/TempDataUtility.hpp"
#include "scenes/GameComponents.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

struct Measured {
    PixelRect rect;
    float width = 0;
    float height = 0;
    float fit = 1.0f;
    bool brokeWord = false;
    std::string text;
};

class LabelFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(std::string(RR_ASSETS_DIR) + "/Lang/en"))
            GTEST_SKIP() << "no English tables in the assets";
        const sdl::FontChoice font = sdl::FontLocator::Locate("");
        layout = std::make_unique<sdl::SdlTextLayout>(font.file, font.index);
    }

    Measured Measure(const Text& text, const RectTransform& rt) {
        Measured m;
        m.rect = rt.ScreenRect();
        m.text = text.text;
        const float scale = rt.PixelsPerUnit() * TextSize::Scale();
        const float size = text.fontSize * scale;
        if (text.shrink) {
            m.fit = layout->FitScale(text.text, size, scale, text.wrap, m.rect.w,
                                     std::max(m.rect.h, text.fontSize * rt.PixelsPerUnit()));
        }
        sdl::LaidOutText out;
        const int wrap = text.wrap ? static_cast<int>(std::floor(m.rect.w)) : 0;
        if (layout->LayOut(text.text, Color{}, size * m.fit, scale * m.fit, wrap, out)) {
            m.width = static_cast<float>(out.fitWidth);
            m.brokeWord = out.brokeWord;
            m.height = static_cast<float>(out.textHeight);
        }
        return m;
    }

    // Each label of the scene or prefab `name`, by its object's path, as drawn at `screen`;
    // with `path`, only that label, once with each of `texts`.
    std::map<std::string, Measured> Labels(const std::string& name, Vec2 screen,
                                           const std::string& path = "",
                                           const std::vector<std::string>& texts = {}) {
        headless::TestGame game(screen);
        RegisterGameComponents(game.engine());
        MemoryPreferenceStore preferences;
        SeededRandomSource random{5};
        test::RecordingAnalytics analytics;
        LocalRewardedVideo video{game.engine(), AdsAvailability::Ready};
        ScopedServices services{{.preferences = &preferences,
                                 .random = &random,
                                 .analytics = &analytics,
                                 .rewardedVideo = &video}};
        SaveDataUtility::PutSaveData(SaveDataUtility::FinishTutorial(
            SaveDataUtility::CreateInitialSaveData("label-fit")));
        TempDataUtility::PutSelectedQuestId(1);
        if (name.rfind("Scenes/", 0) == 0) {
            game.Start(name.substr(7));
        } else {
            game.Start("host", [&](Scene& s) {
                GameObject& canvas = s.CreateWidget("Canvas");
                canvas.AddComponent<Canvas>();
                SceneFile::Instantiate(s, name.substr(8), &canvas);
            });
        }
        std::map<std::string, Measured> labels;
        if (!path.empty()) {
            GameObject& o = game.scene().GetObject(path);
            Text& text = *o.GetComponent<Text>();
            for (const std::string& t : texts) {
                text.text = t;
                char row[16];
                std::snprintf(row, sizeof row, "%04zu ", labels.size());
                labels[row + t] =
                    Measure(text, *o.GetComponent<RectTransform>());
            }
            return labels;
        }
        for (const auto& object : game.scene().objects()) {
            const Text* text = object->GetComponent<Text>();
            const RectTransform* rt = object->GetComponent<RectTransform>();
            if (text == nullptr || rt == nullptr || text->text.empty())
                continue;
            labels[object->Path()] = Measure(*text, *rt);
        }
        return labels;
    }

    // The labels that reach past their rectangles in English at the large size. With `path`,
    // the label at that path showing each of the texts `texts` gives (in the language then
    // spoken), in place of its own.
    std::vector<std::string> Cut(
        const std::string& name, Vec2 screen, const std::string& path = "",
        const std::function<std::vector<std::string>()>& texts = nullptr) {
        std::map<std::string, Measured> authored;
        {
            FileAssetCatalogue assets{RR_ASSETS_DIR};
            ScopedServices installed{{.assets = &assets}};
            ScopedLanguage japanese("ja", assets);
            authored = Labels(name, screen, path, texts ? texts() : std::vector<std::string>{});
        }
        std::vector<std::string> cut;
        for (const auto& [path, m] : authored) {
            if (m.fit < 1.0f) {
                std::ostringstream line;
                line << name << ": " << path << ": \"" << m.text
                     << "\" shrinks in Japanese at the normal size, to " << m.fit << " in "
                     << m.rect.w << "x" << m.rect.h;
                cut.push_back(line.str());
            }
        }
        FileAssetCatalogue assets{RR_ASSETS_DIR};
        ScopedServices installed{{.assets = &assets}};
        ScopedLanguage english("en", assets);
        ScopedTextSize large(true);
        for (const auto& [label, m] : Labels(name, screen, path,
                                             texts ? texts() : std::vector<std::string>{})) {
            // The same label with the same text, or (for names) the same row of names.
            auto before = authored.find(label);
            if (!path.empty())
                before = authored.lower_bound(label.substr(0, 5));
            const float allowedW = std::max(m.rect.w, before == authored.end() ? 0.0f : before->second.width);
            const float allowedH = std::max(m.rect.h, before == authored.end() ? 0.0f : before->second.height);
            const bool broke = m.brokeWord && (before == authored.end() || !before->second.brokeWord);
            if (m.width > allowedW + 1.0f || m.height > allowedH + 1.0f || broke) {
                std::ostringstream line;
                line << name << ": " << (path.empty() ? label : path) << ": \"" << m.text << "\" is " << m.width << "x"
                     << m.height << " in " << m.rect.w << "x" << m.rect.h
                     << (m.fit < 1.0f ? " (shrunk to the least)" : "")
                     << (broke ? " (a word broken across lines)" : "");
                cut.push_back(line.str());
            }
        }
        return cut;
    }

    std::unique_ptr<sdl::SdlTextLayout> layout;
};

// The scene files, and the prefabs the code places by itself (rows, panels, notices): those
// that scene files place are measured where they are placed, with their overrides and parents.
std::vector<std::string> Files() {
    FileAssetCatalogue assets{RR_ASSETS_DIR};
    std::vector<std::string> names = assets.List("Scenes");
    std::string placed;
    for (const char* folder : {"Scenes", "Prefabs", "Prefabs/Dev"}) {
        for (const std::string& path : assets.List(folder))
            placed += assets.LoadText(path);
    }
    for (const std::string& path : assets.List("Prefabs")) {
        const std::string name = path.substr(8);
        if (name == "Theme" || assets.LoadJson(path)->contains("objects") ||
            placed.find("\"prefab\": \"" + name + "\"") != std::string::npos)
            continue;
        names.push_back(path);
    }
    return names;
}

TEST_F(LabelFitTest, NoLabelOfAnySceneOrPrefabIsCutInEnglishAndLargeText) {
    const std::vector<std::string> files = Files();
    // Portrait 9:16, a tall phone, a tablet, and a phone held sideways.
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2340}, Vec2{1200, 1600},
                              Vec2{1920, 1080}}) {
        for (const std::string& file : files) {
            for (const std::string& cut : Cut(file, screen))
                ADD_FAILURE() << screen.x << "x" << screen.y << " " << cut;
        }
    }
}

// The names and descriptions of the game data, each in the label that shows it.
TEST_F(LabelFitTest, EveryNameOfTheGameDataFitsItsLabelInEnglishAndLargeText) {
    const auto strings = [](const char* folder, const char* member,
                            std::function<std::string(const std::string&)> shown = nullptr) {
        return [=] {
            std::vector<std::string> found;
            for (const std::string& path : GameServices::Assets().List(folder)) {
                const std::string text = GameServices::Assets().LoadJson(path)->at(member);
                found.push_back(shown ? shown(text) : text);
            }
            return found;
        };
    };
    struct Case {
        const char* file;
        const char* label;
        std::function<std::vector<std::string>()> texts;
    };
    const Case cases[] = {
        {"Prefabs/QuestRow", "Canvas/QuestRow/Name", strings("GameData/Quest", "name")},
        {"Prefabs/AbilityRow", "Canvas/AbilityRow/Name", strings("GameData/Ability", "name")},
        {"Prefabs/AbilityRow", "Canvas/AbilityRow/Description",
         strings("GameData/Ability", "description")},
        {"Scenes/battle", "Canvas/EnemyStatus/NameLevel",
         strings("GameData/EnemyLook", "name",
                 [](const std::string& name) { return BattleText::NameLevel(name, 99); })},
    };
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1920, 1080}}) {
        for (const Case& c : cases) {
            for (const std::string& cut : Cut(c.file, screen, c.label, c.texts))
                ADD_FAILURE() << screen.x << "x" << screen.y << " " << cut;
        }
    }
}

}  // namespace
}  // namespace rr
