#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Json.hpp"

namespace rr {

// Raised for text that is not JSON or a member of the wrong kind. The message names the source
// (a file or a preference key) and the field, e.g. `Quest00003.json: field "enemies[1].duration":
// expected a number, found a string`.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one JSON value, usually an object, naming its source and field path in every error. The
// game's content, its saves and its scene files are all read with it, so every error a player or
// an author sees names the place the same way: the file, then the field as it would be written
// in code (`objects[3].children[0].Text.text`), a name that is not a plain word in brackets
// (`overrides['Canvas/Offer'].Text`).
// The reader only points at the value: the value must outlive it.
class JsonReader {
public:
    // What a reader raises its errors as, when not as JsonError (a scene file raises its own
    // kind): it must throw.
    using Raise = void (*)(const std::string& message);

    JsonReader(const Json& value, std::string source, std::string path = "",
               Raise raise = nullptr);

    // Arrays and objects nested deeper than this are refused before a value is built: building
    // and copying values recurses once a level, so a deep enough text overflows the stack. No
    // file of the game comes near it (a scene nests a few dozen levels).
    static constexpr std::size_t kMaxDepth = 256;

    // Parses `text`; throws JsonError naming `source` when it is not JSON or nests deeper than
    // kMaxDepth.
    static Json Parse(std::string_view text, const std::string& source);
    // Parses `text` without throwing: a text that is not JSON (or nests too deep) gives a
    // discarded value (`is_discarded()`), for callers that mend what they cannot read.
    static Json ParseOrDiscarded(std::string_view text);
    // The byte offset at which `text` opens its (kMaxDepth + 1)th nested array or object, if it
    // does; strings are skipped. Costs one pass over the text and no memory.
    static std::optional<std::size_t> TooDeepAt(std::string_view text);

    // The path of member `name` below `path` ("enemies[0]" and "duration" make
    // "enemies[0].duration"), and of element `index` ("enemies" and 0 make "enemies[0]").
    static std::string MemberPath(std::string_view path, std::string_view name);
    static std::string ElementPath(std::string_view path, std::size_t index);
    // The place an error names: `source: field "path"`, or the source alone at the top level.
    static std::string Where(std::string_view source, std::string_view path);
    // What a value is, for "expected a string, found a number": "null", "an object", ...
    static const char* KindOf(const Json& value);

    // Whether the member is there and not null.
    bool Has(std::string_view name) const;

    // Required members: absent, null or of another kind is an error.
    std::int64_t Int64(std::string_view name) const;
    std::int32_t Int32(std::string_view name) const;
    float Float(std::string_view name) const;
    bool Bool(std::string_view name) const;
    std::string String(std::string_view name) const;
    JsonReader Object(std::string_view name) const;
    std::vector<JsonReader> Array(std::string_view name) const;
    std::vector<std::string> Strings(std::string_view name) const;

    // Optional members: absent (or null) gives the fallback; present but of another kind is still
    // a JsonError.
    std::int64_t Int64Or(std::string_view name, std::int64_t fallback) const;
    std::int32_t Int32Or(std::string_view name, std::int32_t fallback) const;
    bool BoolOr(std::string_view name, bool fallback) const;
    std::string StringOr(std::string_view name, std::string fallback) const;
    std::optional<JsonReader> OptionalObject(std::string_view name) const;
    std::vector<JsonReader> ArrayOrEmpty(std::string_view name) const;

    // The value itself, for the elements of an array.
    std::int64_t AsInt64() const;
    float AsFloat() const;
    std::string AsString() const;
    // The member as it stands, null included, or null when it is absent.
    const Json* Find(std::string_view name) const;
    // Conversions of `v`, already found as the member `name` of this value (empty name: this
    // value itself); an error names that member.
    std::int64_t ToInt64(const Json& v, std::string_view name) const;
    std::int32_t ToInt32(const Json& v, std::string_view name) const;
    float ToFloat(const Json& v, std::string_view name) const;
    bool ToBool(const Json& v, std::string_view name) const;
    std::string ToString(const Json& v, std::string_view name) const;
    // A reader of `value`, which lies at `path` below this value's source.
    JsonReader At(const Json& value, std::string path) const;

    // Throws an error about `name` below this value (empty name: about this value).
    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;

    const std::string& Source() const { return source_; }
    const std::string& Path() const { return path_; }
    const Json& Value() const { return *value_; }

private:
    const Json* Member(std::string_view name) const;
    const Json& Required(std::string_view name) const;
    [[noreturn]] void Expected(const Json& v, std::string_view name, std::string_view what) const;

    const Json* value_;
    std::string source_;
    std::string path_;
    Raise raise_;
};

}  // namespace rr
