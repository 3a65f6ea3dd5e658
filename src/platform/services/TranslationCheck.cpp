#include "platform/services/TranslationCheck.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/services/Json.hpp"
#include "platform/services/JsonReader.hpp"
#include "platform/services/Translation.hpp"
#include "platform/text/TextParsing.hpp"

namespace rr {
namespace {

// A JSON pointer's reference token: '~' and '/' escaped.
std::string Token(const std::string& name) {
    std::string out;
    for (const char c : name) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

void Walk(const Json& value, const std::string& pointer, const std::string& file,
          std::vector<PlacedText>& out) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (Translation::NeedsTranslation(text))
            out.push_back(PlacedText{file + ": " + (pointer.empty() ? "/" : pointer), text});
    } else if (value.is_object()) {
        for (const auto& [name, member] : value.items())
            Walk(member, pointer + "/" + Token(name), file, out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            Walk(value[i], pointer + "/" + std::to_string(i), file, out);
    }
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& root,
                                              std::initializer_list<const char*> extensions) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string extension = entry.path().extension().string();
        for (const char* wanted : extensions) {
            if (extension == wanted)
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A C++ escape in a literal, as far as the texts of this game need: the common one-letter
// escapes; anything else is kept as written, so the text still names its place.
char Unescaped(char c) {
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            return c;
    }
}

}  // namespace

std::vector<PlacedText> TranslationCheck::JsonTexts(std::string_view json,
                                                    const std::string& file) {
    std::vector<PlacedText> out;
    Walk(JsonReader::Parse(std::string(json), file), "", file, out);
    return out;
}

std::vector<PlacedText> TranslationCheck::AssetTexts(const std::filesystem::path& assets) {
    std::vector<PlacedText> out;
    for (const std::filesystem::path& path : FilesUnder(assets, {".json"})) {
        const std::string name = std::filesystem::relative(path, assets).generic_string();
        if (name.rfind("Lang/", 0) == 0)
            continue;
        std::string text;
        if (!ReadWholeFile(path.string(), text))
            throw std::runtime_error(path.string() + ": cannot be read");
        for (PlacedText& placed : JsonTexts(text, name))
            out.push_back(std::move(placed));
    }
    return out;
}

std::vector<PlacedText> TranslationCheck::CodeTexts(std::string_view code,
                                                    const std::string& file, bool quotes) {
    std::vector<PlacedText> out;
    int line = 1;
    std::size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        const char next = i + 1 < code.size() ? code[i + 1] : '\0';
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && next == '/') {
            while (i < code.size() && code[i] != '\n')
                ++i;
        } else if (c == '/' && next == '*') {
            i += 2;
            while (i < code.size() && !(code[i] == '*' && i + 1 < code.size() && code[i + 1] == '/')) {
                if (code[i] == '\n')
                    ++line;
                ++i;
            }
            i += 2;
        } else if (c == '\'' && !quotes) {
            // A character literal ('"' must not open a string); digit separators (1'000) too.
            ++i;
            while (i < code.size() && code[i] != '\'' && code[i] != '\n') {
                if (code[i] == '\\')
                    ++i;
                ++i;
            }
            ++i;
        } else if (c == '"' || (c == '\'' && quotes)) {
            const int at = line;
            std::string text;
            ++i;
            while (i < code.size() && code[i] != c && code[i] != '\n') {
                if (code[i] == '\\' && i + 1 < code.size()) {
                    text += Unescaped(code[i + 1]);
                    i += 2;
                } else {
                    text += code[i++];
                }
            }
            ++i;
            if (Translation::NeedsTranslation(text))
                out.push_back(PlacedText{file + ":" + std::to_string(at), text});
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<PlacedText> TranslationCheck::SourceTexts(const std::filesystem::path& source) {
    std::vector<PlacedText> out;
    for (const std::filesystem::path& path : FilesUnder(source, {".cpp", ".hpp"})) {
        std::string code;
        if (!ReadWholeFile(path.string(), code))
            throw std::runtime_error(path.string() + ": cannot be read");
        const std::string name = std::filesystem::relative(path, source).generic_string();
        for (PlacedText& placed : CodeTexts(code, name))
            out.push_back(std::move(placed));
    }
    return out;
}

std::vector<PlacedText> TranslationCheck::HtmlTexts(std::string_view html,
                                                    const std::string& file) {
    std::vector<PlacedText> out;
    int line = 1;
    bool inTag = false;
    bool inScript = false;
    std::string text;
    int textLine = 1;
    const auto flush = [&] {
        const std::string_view trimmed = TrimSpaces(text);
        if (Translation::NeedsTranslation(trimmed))
            out.push_back(PlacedText{file + ":" + std::to_string(textLine), std::string(trimmed)});
        text.clear();
    };
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '\n')
            ++line;
        if (!inTag && c == '<') {
            flush();
            inTag = true;
            inScript = html.substr(i, 7) == "<script" || (inScript && html.substr(i, 9) != "</script");
            continue;
        }
        if (inTag && (c == '"')) {
            const std::size_t end = html.find('"', i + 1);
            const std::string value(html.substr(i + 1, end - i - 1));
            if (Translation::NeedsTranslation(value))
                out.push_back(PlacedText{file + ":" + std::to_string(line), value});
            i = end == std::string_view::npos ? html.size() : end;
            continue;
        }
        if (inTag && c == '>') {
            inTag = false;
            textLine = line;
            continue;
        }
        if (!inTag && !inScript) {
            if (text.empty())
                textLine = line;
            text += c == '\n' ? ' ' : c;
        }
    }
    flush();
    return out;
}

std::vector<PlacedText> TranslationCheck::PageTexts(const std::filesystem::path& web) {
    std::vector<PlacedText> out;
    for (const std::filesystem::path& path : FilesUnder(web, {".html", ".js"})) {
        const std::string name = std::filesystem::relative(path, web).generic_string();
        // The closure compiler's externs and build tools say nothing to the player.
        if (name.find('/') != std::string::npos || name.find("externs") != std::string::npos)
            continue;
        std::string text;
        if (!ReadWholeFile(path.string(), text))
            throw std::runtime_error(path.string() + ": cannot be read");
        std::vector<PlacedText> found = path.extension() == ".html"
                                            ? HtmlTexts(text, "web/" + name)
                                            : CodeTexts(text, "web/" + name, true);
        for (PlacedText& placed : found)
            out.push_back(std::move(placed));
    }
    return out;
}

std::vector<PlacedText> TranslationCheck::Missing(const std::vector<PlacedText>& texts,
                                                  const TranslationTable& table) {
    std::vector<PlacedText> missing;
    for (const PlacedText& placed : texts) {
        if (table.Find(placed.text) == nullptr)
            missing.push_back(placed);
    }
    return missing;
}

}  // namespace rr
