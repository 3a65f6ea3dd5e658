#include "platform/services/Translation.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ads/SponsorClipView.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"
#include "support/TempPath.hpp"

namespace rr {
namespace {

const char* const kTable = R"({"texts": {
    "こうげき": "Attack",
    "<b>動画を見て\n復活しますか？</b>": "<b>Watch a video\nto revive?</b>",
    "あと{0}ターン！": "{0} turns left!",
    "あと{0}秒": "{0}s left",
    "スライム": "Slime"}})";

MemoryAssetCatalogue Catalogue() {
    MemoryAssetCatalogue assets;
    assets.Put("Lang/en/game", kTable);
    assets.Put("Scenes/menu", R"({"objects": [{"name": "こうげき", "Text": {"text": "こうげき",
        "picture": "Sprites/UI/Panel"}, "Messages": {"list": ["あと{0}ターン！", "未訳の文"]}}]})");
    return assets;
}

TEST(TranslationTable, ReadsEveryTableOfALanguageAndRefusesABadOneNamingFileAndMember) {
    MemoryAssetCatalogue assets = Catalogue();
    assets.Put("Lang/en/settings", R"({"texts": {"言語": "Language", "こうげき": "Attack"}})");
    const TranslationTable table = TranslationTable::Load(assets, "en");
    ASSERT_NE(table.Find("言語"), nullptr);
    EXPECT_EQ(*table.Find("言語"), "Language");
    EXPECT_EQ(*table.Find("こうげき"), "Attack") << "the same text twice, translated alike";
    EXPECT_EQ(table.Find("未訳の文"), nullptr);

    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"([1])", "Lang/en/bad.json: expected an object with a member \"texts\""},
        {R"({"text": {}})", "expected an object with a member \"texts\""},
        {R"({"texts": {}, "notes": 1})", "Lang/en/bad.json: /notes: unknown member"},
        {R"({"texts": ["こうげき"]})", "Lang/en/bad.json: /texts: expected an object"},
        {R"({"texts": {"言語": 3}})", "Lang/en/bad.json: /texts/言語: expected a string"},
        {R"({"texts": {"言語": ""}})", "Lang/en/bad.json: /texts/言語: the translation is empty"},
        {R"({"texts": {"こうげき": "Strike"}})",
         "Lang/en/game.json: /texts/こうげき: translated as \"Attack\" here and as \"Strike\" in "
         "Lang/en/bad.json"},
    };
    for (const Case& c : cases) {
        MemoryAssetCatalogue broken = Catalogue();
        broken.Put("Lang/en/bad", c.json);
        try {
            TranslationTable::Load(broken, "en");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const TranslationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    try {
        TranslationTable::Load(assets, "fr");
        ADD_FAILURE() << "a language without tables";
    } catch (const TranslationError& e) {
        EXPECT_NE(std::string(e.what()).find("no translation tables for \"fr\" in Lang/fr"),
                  std::string::npos)
            << e.what();
    }
}

TEST(Translation, OnlyTextsWithJapaneseWantATranslation) {
    const std::pair<const char*, bool> cases[] = {
        {"こうげき", true},         {"スライム", true},       {"剣の心得", true},
        {"「はい」", true},         {"ＨＰ", true},           {"Lv.{0}", false},
        {"Sprites/UI/Panel", false}, {"{0}/{1}", false},     {"×", false},
        {"…", false},                {"#FFCC00", false},       {"", false},
        {"<b>復活！</b>", true},     {"HP 10 → 20", false},
    };
    for (const auto& [text, wanted] : cases)
        EXPECT_EQ(Translation::NeedsTranslation(text), wanted) << text;
}

TEST(Translation, AssetsSpeakTheLanguageAndJapaneseStaysAsAuthored) {
    const MemoryAssetCatalogue assets = Catalogue();
    const Json authored = *assets.LoadJson("Scenes/menu");
    EXPECT_EQ(Translation::Language(), "ja");
    EXPECT_EQ(Translation::Text("こうげき"), "こうげき");
    {
        ScopedLanguage english("en", assets);
        EXPECT_EQ(Translation::Language(), "en");
        const Json scene = *assets.LoadJson("Scenes/menu");
        const Json& o = scene["objects"][0];
        EXPECT_EQ(o["Text"]["text"], "Attack");
        EXPECT_EQ(o["Text"]["picture"], "Sprites/UI/Panel");
        EXPECT_EQ(o["Messages"]["list"][0], "{0} turns left!");
        EXPECT_EQ(o["Messages"]["list"][1], "未訳の文") << "a text the table lacks stays";
        EXPECT_EQ(o["name"], "Attack") << "every string value, names too";
        EXPECT_EQ(assets.LoadJson("Lang/en/game")->at("texts").begin().key(), "こうげき")
            << "the tables are read as written";
        EXPECT_EQ(Translation::Text("<b>動画を見て\n復活しますか？</b>"),
                  "<b>Watch a video\nto revive?</b>");
        EXPECT_EQ(Translation::Text("未訳の文"), "未訳の文");
        EXPECT_EQ(SponsorClipView::CountdownText(2.5f), "3s left");
    }
    EXPECT_EQ(Translation::Language(), "ja");
    EXPECT_EQ(*assets.LoadJson("Scenes/menu"), authored);
    EXPECT_EQ(SponsorClipView::CountdownText(2.5f), "あと3秒");
    Json copy = authored;
    EXPECT_FALSE(Translation::Apply(copy));
    EXPECT_EQ(copy, authored);
}

TEST(Translation, AFileCatalogueHandsOutTheLanguageItSpeaksNow) {
    namespace fs = std::filesystem;
    const fs::path root = test::UniqueTempPath("lang");
    fs::create_directories(root / "Lang/en");
    fs::create_directories(root / "Scenes");
    std::ofstream(root / "Lang/en/game.json") << kTable;
    std::ofstream(root / "Scenes/menu.json") << R"({"objects": [{"Text": {"text": "こうげき"}}]})";
    const FileAssetCatalogue assets(root);
    const auto label = [&] {
        return assets.LoadJson("Scenes/menu")->at("objects")[0]["Text"]["text"];
    };
    EXPECT_EQ(label(), "こうげき");
    {
        ScopedLanguage english("en", assets);
        EXPECT_EQ(label(), "Attack") << "the parsed file kept from before is not handed out";
    }
    EXPECT_EQ(label(), "こうげき");
    fs::remove_all(root);
}

TEST(Translation, ABadTableLeavesTheLanguageAsItWas) {
    MemoryAssetCatalogue assets = Catalogue();
    ScopedLanguage english("en", assets);
    assets.Put("Lang/en/bad", R"({"texts": {"こうげき": "Strike"}})");
    EXPECT_THROW(Translation::Use("en", assets), TranslationError);
    EXPECT_EQ(Translation::Language(), "en");
    EXPECT_EQ(Translation::Text("こうげき"), "Attack");
}

}  // namespace
}  // namespace rr
