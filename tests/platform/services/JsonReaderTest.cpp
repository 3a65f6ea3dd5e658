#include "platform/services/JsonReader.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

namespace rr {
namespace {

// One failing read: the text is parsed, read is run on a reader over it, and the error must equal
// message exactly.
struct BadField {
    const char* text;
    std::function<void(const JsonReader&)> read;
    const char* message;
};

TEST(JsonReader, ErrorsNameTheSourceAndTheField) {
    const BadField cases[] = {
        {R"({})", [](const JsonReader& r) { r.Int64("id"); }, R"(Q.json: field "id": missing)"},
        {R"({"id":"7"})", [](const JsonReader& r) { r.Int64("id"); },
         R"(Q.json: field "id": expected a whole number, found a string)"},
        {R"({"id":1.5})", [](const JsonReader& r) { r.Int64("id"); },
         R"(Q.json: field "id": expected a whole number, found a number)"},
        // A required member that is null holds nothing: it is not taken for a default.
        {R"({"id":null})", [](const JsonReader& r) { r.Int64("id"); },
         R"(Q.json: field "id": expected a whole number, found null)"},
        {R"({"id":18446744073709551615})", [](const JsonReader& r) { r.Int64("id"); },
         R"(Q.json: field "id": whole number out of the 64-bit range)"},
        {R"({"p":2147483648})", [](const JsonReader& r) { r.Int32("p"); },
         R"(Q.json: field "p": whole number out of the 32-bit range)"},
        {R"({"d":1e300})", [](const JsonReader& r) { r.Float("d"); },
         R"(Q.json: field "d": number out of the float range)"},
        {R"({"b":1})", [](const JsonReader& r) { r.Bool("b"); },
         R"(Q.json: field "b": expected true or false, found a number)"},
        {R"({"e":[{"duration":3},{"duration":"x"}]})",
         [](const JsonReader& r) { r.Array("e")[1].Float("duration"); },
         R"(Q.json: field "e[1].duration": expected a number, found a string)"},
        {R"({"e":{"duration":3}})", [](const JsonReader& r) { r.Array("e"); },
         R"(Q.json: field "e": expected an array, found an object)"},
        {R"({"lines":["a",2]})", [](const JsonReader& r) { r.Strings("lines"); },
         R"(Q.json: field "lines[1]": expected a string, found a number)"},
        // Names that are not plain words stay readable in the path: in brackets, quoted.
        {R"({"overrides":{"Canvas/Ad View":{"Text":{"size":"big"}}}})",
         [](const JsonReader& r) { r.Object("overrides").Object("Canvas/Ad View").Object("Text").Float("size"); },
         R"(Q.json: field "overrides['Canvas/Ad View'].Text.size": expected a number, found a string)"},
        {R"({"it's":{"n":"x"}})", [](const JsonReader& r) { r.Object("it's").Int32("n"); },
         R"(Q.json: field "['it\'s'].n": expected a whole number, found a string)"},
        {R"({"o":{"p":{}}})", [](const JsonReader& r) { r.Object("o").Object("p").Int32("maxHp"); },
         R"(Q.json: field "o.p.maxHp": missing)"},
        {R"({"o":3})",
         [](const JsonReader& r) {
             r.Int32Or("o", 0);
             r.OptionalObject("o");
         },
         R"(Q.json: field "o": expected an object, found a number)"},
        {R"([1])", [](const JsonReader& r) { r.Has("x"); },
         "Q.json: expected an object, found an array"},
    };
    for (const BadField& c : cases) {
        const Json value = JsonReader::Parse(c.text, "Q.json");
        try {
            c.read(JsonReader(value, "Q.json"));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
}

TEST(JsonReader, OptionalMembersFallBackOnlyWhenAbsentOrNull) {
    const Json value = JsonReader::Parse(R"({"a":null,"n":5,"s":"x"})", "src");
    const JsonReader r(value, "src");
    EXPECT_EQ(r.Int64Or("a", 9), 9);
    EXPECT_EQ(r.Int64Or("missing", 9), 9);
    EXPECT_EQ(r.Int64Or("n", 9), 5);
    EXPECT_EQ(r.StringOr("s", "y"), "x");
    EXPECT_TRUE(r.ArrayOrEmpty("missing").empty());
    EXPECT_FALSE(r.OptionalObject("missing").has_value());
    // The member n holds 5, so it is present with the wrong type and the fallback must not hide
    // that.
    EXPECT_THROW(r.StringOr("n", "y"), JsonError);
}

TEST(JsonReader, TextThatIsNotJsonNamesTheSource) {
    try {
        JsonReader::Parse(R"({"id":)", "GameData/Quest/Quest00001.json");
        FAIL();
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "GameData/Quest/Quest00001.json: field \"id\": not valid JSON", 0),
                  0u)
            << e.what();
    }
}

// A syntax error deep in a long file names the member being read where the text broke off.
TEST(JsonReader, SyntaxErrorsNameTheFieldWhereTheTextBrokeOff) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"enemies":[{"level":1},{"level":2,"duration":}]})",
         R"(Q.json: field "enemies[1].duration": not valid JSON)"},
        {R"({"a":{"b":[1,2,)", R"(Q.json: field "a.b[2]": not valid JSON)"},
        {R"({"name":"x" "id":3})", R"(Q.json: field "name": not valid JSON)"},
        {"[1,,2]", R"(Q.json: field "[1]": not valid JSON)"},
        {"", "Q.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            JsonReader::Parse(c.text, "Q.json");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.text << ": " << e.what();
        }
    }
}

// Numbers beyond a double are out of range, not a syntax error: they must still be a JsonError,
// and name the member they were read for.
TEST(JsonReader, NumbersTooLargeForADoubleNameTheField) {
    // The path must follow the nesting: in the third text the bad number is the second element of
    // x inside the second element of e, hence e[1].x[1]. In the last one the object a is already
    // closed, so the path is c.d with nothing left over from a. A bare number has no field to
    // name.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1e400", "S: number out of range"},
        {R"({"SaveData":-1e400})", R"(S: field "SaveData": number out of range)"},
        {R"({"e":[{"d":1},{"d":2,"x":[0,1e999]}]})",
         R"(S: field "e[1].x[1]": number out of range)"},
        {R"({"a":{"b":[]},"c":{"d":1e400}})", R"(S: field "c.d": number out of range)"},
    };
    for (const auto& c : cases) {
        try {
            // Parsing alone must throw, before any field is asked for.
            JsonReader::Parse(c.text, "S");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.text << ": " << e.what();
        }
    }
}

// Building a value recurses once a level: a text nested tens of thousands deep overflowed the
// stack of every launch. Too deep is refused like text that is not JSON; brackets inside
// strings do not count, and the bound itself still parses.
TEST(JsonReader, TextNestedPastTheBoundIsRefusedWithoutBuildingIt) {
    const auto nested = [](std::size_t levels, const std::string& open, const std::string& close) {
        std::string text;
        for (std::size_t i = 0; i < levels; ++i)
            text += open;
        text += "1";
        for (std::size_t i = 0; i < levels; ++i)
            text += close;
        return text;
    };
    const std::size_t bound = JsonReader::kMaxDepth;
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"arrays at the bound", nested(bound, "[", "]"), false},
        {"arrays one past the bound", nested(bound + 1, "[", "]"), true},
        {"objects 87,000 deep", nested(87000, "{\"a\":", "}"), true},
        {"deep inside a member", "{\"SaveData\":\"x\",\"k\":" + nested(100000, "[", "]") + "}", true},
        {"brackets in strings", "[\"" + std::string(100000, '[') + "\\\"{\"]", false},
        {"an escaped quote does not end the string", "[\"\\\"" + std::string(300, '{') + "\"]", false},
        {"unclosed, deep", std::string(100000, '['), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonReader::TooDeepAt(c.text).has_value(), c.refused) << c.name;
        EXPECT_EQ(JsonReader::ParseOrDiscarded(c.text).is_discarded(),
                  c.refused || c.text.back() == '[')
            << c.name;
        if (c.refused) {
            try {
                JsonReader::Parse(c.text, "preferences.json");
                ADD_FAILURE() << "no error for " << c.name;
            } catch (const JsonError& e) {
                EXPECT_EQ(std::string(e.what()).rfind("preferences.json: nested deeper than " +
                                                          std::to_string(bound) + " levels (at byte ",
                                                      0),
                          0u)
                    << c.name << ": " << e.what();
            }
        } else {
            EXPECT_NO_THROW(JsonReader::Parse(c.text, "preferences.json")) << c.name;
        }
    }
}

// The game reads its files with a parser of its own making (one that does not look every new
// member up among the ones before it); what it builds must be what the library's parser builds:
// the members in the order written, and a repeated name in its first place with its last value,
// in small objects and in large ones alike.
TEST(JsonReader, ParsesToTheValueTheLibrarysParserBuilds) {
    std::string large = "{";
    for (int i = 0; i < 40; ++i)
        large += "\"k" + std::to_string((i * 17) % 40) + "\":" + std::to_string(i) + ",";
    large += R"("k3":"again","k0":{"x":[1,{"y":null}]},"k39":[true,false]})";
    const std::string texts[] = {
        R"({"b":1,"a":2,"c":{"z":[],"y":{}}})",
        R"({"a":1,"b":2,"a":3})",
        R"({"a":{"x":1},"b":2,"a":{"y":2}})",
        R"([{"n":1,"n":2},[],[{}],"s",-3,4.5,18446744073709551615,true,null])",
        R"({"":1,"é":"日本語","\u0041":"A"})",
        large,
        "7",
        R"("text")",
    };
    for (const std::string& text : texts) {
        const Json ours = JsonReader::Parse(text, "T.json");
        const Json theirs = Json::parse(text);
        EXPECT_EQ(ours, theirs) << text;
        // The same members in the same order: dump writes them as they stand.
        EXPECT_EQ(ours.dump(), theirs.dump()) << text;
        EXPECT_EQ(JsonReader::ParseOrDiscarded(text).dump(), theirs.dump()) << text;
    }
    EXPECT_TRUE(JsonReader::ParseOrDiscarded(R"({"a":1,)").is_discarded());
    EXPECT_TRUE(JsonReader::ParseOrDiscarded(R"({"a":1e400})").is_discarded());
}

}  // namespace
}  // namespace rr
