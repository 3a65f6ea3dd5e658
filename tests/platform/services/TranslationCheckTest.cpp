#include "platform/services/TranslationCheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/Json.hpp"
#include "platform/services/Translation.hpp"
#include "support/TempPath.hpp"

namespace rr {
namespace {

std::vector<std::string> Places(const std::vector<PlacedText>& texts) {
    std::vector<std::string> places;
    for (const PlacedText& t : texts)
        places.push_back(t.place + " " + t.text);
    return places;
}

TEST(TranslationCheck, FindsEachJapaneseTextOfAFileWithItsJsonPointer) {
    const char* json = R"({"comment": "English notes are no text for the player",
        "objects": [{"name": "Menu", "children": [
            {"name": "Label", "Text": {"text": "こうげき", "color": "$text"}},
            {"name": "a/b~c", "Story": {"messageList": ["……まだ", "Lv.{0}", "終わりではない"]}}]}]})";
    EXPECT_EQ(Places(TranslationCheck::JsonTexts(json, "Scenes/x.json")),
              (std::vector<std::string>{
                  "Scenes/x.json: /objects/0/children/0/Text/text こうげき",
                  "Scenes/x.json: /objects/0/children/1/Story/messageList/0 ……まだ",
                  "Scenes/x.json: /objects/0/children/1/Story/messageList/2 終わりではない"}));
}

TEST(TranslationCheck, FindsTheLiteralsOfTheCodeButNotItsComments) {
    const char* code =
        "// \"コメント\" in a comment\n"
        "/* \"これも\"\n   \"コメント\" */ int x = 1'000;\n"
        "char q = '\"'; auto s = \"あと{0}秒\"; auto t = \"plain\";\n"
        "auto u = \"改行\\n\\\"つき\\\"\";  // \"ここも\"\n";
    EXPECT_EQ(Places(TranslationCheck::CodeTexts(code, "ads/View.cpp")),
              (std::vector<std::string>{"ads/View.cpp:3 あと{0}秒",
                                        "ads/View.cpp:4 改行\n\"つき\""}));
}

TEST(TranslationCheck, FindsThePagesOwnTextsInItsMarkupAndScript) {
    const char* html =
        "<html lang=\"ja\">\n<meta name=\"description\" content=\"タップで戦うRPG\">\n"
        "<title>Rebirth Road</title>\n<div id=\"rotate\">スマホを縦にして\n  遊んでください</div>\n"
        "<script>var s = \"スクリプトは別\";</script>\n<p>plain</p>\n";
    EXPECT_EQ(Places(TranslationCheck::HtmlTexts(html, "web/index.html")),
              (std::vector<std::string>{"web/index.html:2 タップで戦うRPG",
                                        "web/index.html:4 スマホを縦にして   遊んでください"}));
    const char* script = "setStatus('読み込み中…'); // 'コメント'\nvar a = \"エラー\", b = 'x';\n";
    EXPECT_EQ(Places(TranslationCheck::CodeTexts(script, "web/glue.js", true)),
              (std::vector<std::string>{"web/glue.js:1 読み込み中…", "web/glue.js:2 エラー"}));
}

TEST(TranslationCheck, NamesEveryPlaceWhoseTextTheTableLacksAndCatchesANewText) {
    namespace fs = std::filesystem;
    const fs::path root = test::UniqueTempPath("check");
    fs::create_directories(root / "Scenes");
    fs::create_directories(root / "Lang/en");
    std::ofstream(root / "Scenes/menu.json")
        << R"({"objects": [{"Text": {"text": "こうげき"}}, {"Text": {"text": "にげる"}}]})";
    std::ofstream(root / "Lang/en/game.json") << R"({"texts": {"こうげき": "Attack"}})";
    TranslationTable table;
    table.Add(Json::parse(R"({"texts": {"こうげき": "Attack"}})"), "game.json");

    const std::vector<PlacedText> texts = TranslationCheck::AssetTexts(root);
    EXPECT_EQ(texts.size(), 2u) << "the tables themselves are no texts to translate";
    EXPECT_EQ(Places(TranslationCheck::Missing(texts, table)),
              (std::vector<std::string>{"Scenes/menu.json: /objects/1/Text/text にげる"}));

    // A text added later, in a file of its own, is found as well.
    fs::create_directories(root / "GameData/Quest");
    std::ofstream(root / "GameData/Quest/Quest00099.json") << R"({"name": "新しい草原"})";
    EXPECT_EQ(Places(TranslationCheck::Missing(TranslationCheck::AssetTexts(root), table)),
              (std::vector<std::string>{
                  "GameData/Quest/Quest00099.json: /name 新しい草原",
                  "Scenes/menu.json: /objects/1/Text/text にげる"}));
    fs::remove_all(root);
}

TEST(TranslationCheck, ReachesTheShippedTextsOfEveryKind) {
    const std::vector<PlacedText> texts = TranslationCheck::AssetTexts(RR_ASSETS_DIR);
    const auto has = [&](const std::string& prefix) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const PlacedText& t) { return t.place.rfind(prefix, 0) == 0; });
    };
    for (const char* place : {"Scenes/main.json: /", "Prefabs/YesNoDialog.json: /",
                              "GameData/Quest/Quest00001.json: /name",
                              "GameData/Ability/", "GameData/EnemyLook/", "Web/Notices.json: /setAside"})
        EXPECT_TRUE(has(place)) << place;
}

}  // namespace
}  // namespace rr
