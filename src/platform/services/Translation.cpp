#include "platform/services/Translation.hpp"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/AssetCatalogue.hpp"

namespace rr {
namespace {

struct State {
    std::string language = Translation::Japanese;
    std::shared_ptr<const TranslationTable> table;
    unsigned generation = 0;
};

State& Current() {
    static State state;
    return state;
}

void Translate(Json& value, const TranslationTable& table) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (const std::string* translated = table.Find(text))
            value = *translated;
    } else if (value.is_object()) {
        for (auto& [name, member] : value.items())
            Translate(member, table);
    } else if (value.is_array()) {
        for (Json& element : value)
            Translate(element, table);
    }
}

}  // namespace

void TranslationTable::Add(const Json& file, const std::string& fileName) {
    if (!file.is_object() || !file.contains("texts"))
        throw TranslationError(fileName + ": expected an object with a member \"texts\"");
    for (const auto& [name, _] : file.items()) {
        if (name != "texts")
            throw TranslationError(fileName + ": /" + name + ": unknown member (only \"texts\")");
    }
    const Json& texts = file["texts"];
    if (!texts.is_object())
        throw TranslationError(fileName + ": /texts: expected an object of texts");
    for (const auto& [japanese, translated] : texts.items()) {
        // Named only when something is wrong: the tables hold hundreds of texts.
        const std::string& name = japanese;  // a lambda may not capture a structured binding
        const auto where = [&] { return fileName + ": /texts/" + name; };
        if (!translated.is_string())
            throw TranslationError(where() + ": expected a string, the translation");
        const std::string& text = translated.get_ref<const std::string&>();
        if (text.empty())
            throw TranslationError(where() + ": the translation is empty");
        const auto [it, added] = texts_.try_emplace(japanese, Entry{text, fileName});
        if (!added && it->second.text != text) {
            throw TranslationError(where() + ": translated as \"" + text + "\" here and as \"" +
                                   it->second.text + "\" in " + it->second.file);
        }
    }
}

TranslationTable TranslationTable::Load(const AssetCatalogue& assets, std::string_view code) {
    const std::string folder = "Lang/" + std::string(code);
    TranslationTable table;
    const std::vector<std::string> files = assets.List(folder);
    if (files.empty())
        throw TranslationError("no translation tables for \"" + std::string(code) + "\" in " +
                               assets.FileName(folder) + "/");
    for (const std::string& path : files)
        table.Add(*assets.LoadJson(path), assets.FileName(path));
    return table;
}

const std::string* TranslationTable::Find(std::string_view japanese) const {
    const auto it = texts_.find(japanese);
    return it == texts_.end() ? nullptr : &it->second.text;
}

bool Translation::NeedsTranslation(std::string_view text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // U+3000..U+9FFF: Japanese punctuation, kana and the kanji; U+F900..U+FAFF the
        // compatibility kanji; U+FF00..U+FFEF full-width and half-width forms.
        if (lead >= 0xE3 && lead <= 0xE9 && (next & 0xC0) == 0x80)
            return true;
        if (lead == 0xEF && ((next >= 0xA4 && next <= 0xAB) || next >= 0xBC))
            return true;
    }
    return false;
}

const std::string& Translation::Language() {
    return Current().language;
}

void Translation::Use(std::string_view code, const AssetCatalogue& assets) {
    if (code == Japanese) {
        Use(code, TranslationTable{});
        return;
    }
    Use(code, TranslationTable::Load(assets, code));
}

void Translation::Use(std::string_view code, TranslationTable table) {
    State& state = Current();
    state.language = std::string(code);
    state.table = code == Japanese ? nullptr
                                   : std::make_shared<const TranslationTable>(std::move(table));
    ++state.generation;
}

std::string_view Translation::Text(std::string_view japanese) {
    const State& state = Current();
    if (state.table == nullptr)
        return japanese;
    const std::string* translated = state.table->Find(japanese);
    return translated == nullptr ? japanese : std::string_view(*translated);
}

bool Translation::Apply(Json& value) {
    const State& state = Current();
    if (state.table == nullptr)
        return false;
    Translate(value, *state.table);
    return true;
}

unsigned Translation::Generation() {
    return Current().generation;
}

struct ScopedLanguage::Saved {
    std::string language;
    std::shared_ptr<const TranslationTable> table;
};

ScopedLanguage::ScopedLanguage(std::string_view code, const AssetCatalogue& assets)
    : ScopedLanguage(code, code == Translation::Japanese
                               ? TranslationTable{}
                               : TranslationTable::Load(assets, code)) {}

ScopedLanguage::ScopedLanguage(std::string_view code, TranslationTable table)
    : saved_(new Saved{Current().language, Current().table}) {
    Translation::Use(code, std::move(table));
}

ScopedLanguage::~ScopedLanguage() {
    State& state = Current();
    state.language = std::move(saved_->language);
    state.table = std::move(saved_->table);
    ++state.generation;
    delete saved_;
}

}  // namespace rr
