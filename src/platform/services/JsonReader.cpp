#include "platform/services/JsonReader.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace rr {

namespace {

// Follows a parse up to the point where it fails, to name the member being read there. Only
// run on text that already failed, so the common path pays nothing for it.
class FieldTracker final : public nlohmann::json_sax<Json> {
public:
    // The member path at the failure ("enemies[0].duration"); empty at the top level.
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.isArray) {
                if (f.index > 0)
                    path = JsonReader::ElementPath(path, f.index - 1);
            } else if (!f.key.empty()) {
                path = JsonReader::MemberPath(path, f.key);
            }
        }
        return path;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        // A container is itself an element of the array around it, so it is counted there before
        // its own frame goes on top.
        Value();
        frames_.push_back(Frame{false, 0, ""});
        return true;
    }
    bool key(string_t& k) override {
        frames_.back().key = k;
        return true;
    }
    bool end_object() override {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Value();
        frames_.push_back(Frame{true, 0, ""});
        return true;
    }
    bool end_array() override {
        frames_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // The failing value was never announced: count it in its array.
        Value();
        // Returning false stops the parse, leaving frames_ as they stood at the failure.
        return false;
    }

private:
    struct Frame {
        bool isArray;
        std::size_t index;  // arrays: elements begun so far
        std::string key;    // objects: the member being read
    };

    // Called as each value begins. Only arrays count; in an object, key() has already recorded the
    // place.
    bool Value() {
        if (!frames_.empty() && frames_.back().isArray)
            ++frames_.back().index;
        return true;
    }

    std::vector<Frame> frames_;
};


// Builds the value the way the library's own parser does, save for one thing: the library looks
// a new member's name up among the members already read, one by one, so that a repeated name
// keeps one place. An object of n members costs n*n/2 comparisons that way, and the translation
// tables hold hundreds of texts in one object. Here every member is appended, and each object is
// checked for repeated names once it closes (in n log n); a repeated name still ends up where it
// first stood, holding the value written last, as with the library's parser.
class ValueBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    ValueBuilder(Json& root, bool exceptions) : root_(root), exceptions_(exceptions) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool b) { return Put(b) != nullptr; }
    bool number_integer(number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) { return Put(v) != nullptr; }
    bool string(string_t& s) { return Put(std::move(s)) != nullptr; }
    bool binary(binary_t& b) { return Put(Json::binary(std::move(b))) != nullptr; }
    bool start_object(std::size_t) {
        open_.push_back(Put(Json::value_t::object));
        return true;
    }
    bool key(string_t& name) {
        Json::object_t& members = *open_.back()->get_ptr<Json::object_t*>();
        members.Container::emplace_back(std::move(name), nullptr);
        member_ = &members.back().second;
        return true;
    }
    bool end_object() {
        MergeRepeatedNames(*open_.back()->get_ptr<Json::object_t*>());
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back(Put(Json::value_t::array));
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        if (exceptions_)
            throw e;  // as its own kind: a syntax error and a number out of range read apart
        return false;
    }

private:
    template <class Value>
    Json* Put(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            Json::array_t& elements = *parent.get_ptr<Json::array_t*>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }

    static void MergeRepeatedNames(Json::object_t& members) {
        const std::size_t n = members.size();
        if (n < 2)
            return;
        bool repeated = false;
        if (n <= 8) {
            for (std::size_t i = 1; i < n && !repeated; ++i) {
                for (std::size_t j = 0; j < i && !repeated; ++j)
                    repeated = members.begin()[i].first == members.begin()[j].first;
            }
        } else {
            std::vector<const std::string*> names;
            names.reserve(n);
            for (const auto& member : members)
                names.push_back(&member.first);
            std::sort(names.begin(), names.end(),
                      [](const std::string* a, const std::string* b) { return *a < *b; });
            repeated = std::adjacent_find(names.begin(), names.end(),
                                          [](const std::string* a, const std::string* b) {
                                              return *a == *b;
                                          }) != names.end();
        }
        if (!repeated)
            return;
        // Rare (no file of the game repeats a name), so the slow merge is good enough here.
        Json::object_t merged;
        for (auto& [name, value] : members)
            merged[name] = std::move(value);
        members = std::move(merged);
    }

    Json& root_;
    bool exceptions_;
    std::vector<Json*> open_;  // the arrays and objects being read, innermost last
    Json* member_ = nullptr;   // the member whose name was just read
};

// Parses `text` with the builder; without exceptions a text that is not JSON gives a discarded
// value.
Json Build(std::string_view text, bool exceptions) {
    Json value;
    ValueBuilder builder(value, exceptions);
    if (!Json::sax_parse(text.data(), text.data() + text.size(), &builder))
        return Json(Json::value_t::discarded);
    return value;
}

// A plain word is written as it is; anything else (a slash, a space, a dot) in brackets, so
// the path still reads one way.
bool PlainName(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
    });
}

}  // namespace

std::string JsonReader::MemberPath(std::string_view path, std::string_view name) {
    if (name.empty())
        return std::string(path);
    std::string out(path);
    if (PlainName(name)) {
        if (!out.empty())
            out += '.';
        out += name;
        return out;
    }
    out += "['";
    for (char c : name) {
        if (c == '\\' || c == '\'')
            out += '\\';
        out += c;
    }
    out += "']";
    return out;
}

std::string JsonReader::ElementPath(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string JsonReader::Where(std::string_view source, std::string_view path) {
    if (path.empty())
        return std::string(source);
    return std::string(source) + ": field \"" + std::string(path) + "\"";
}

const char* JsonReader::KindOf(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "true or false";
        default:
            return "a number";
    }
}

JsonReader::JsonReader(const Json& value, std::string source, std::string path, Raise raise)
    : value_(&value), source_(std::move(source)), path_(std::move(path)), raise_(raise) {}

std::optional<std::size_t> JsonReader::TooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// Every text is parsed from a range of characters, so the parser is built once for the program.
Json JsonReader::ParseOrDiscarded(std::string_view text) {
    if (TooDeepAt(text))
        return Json(Json::value_t::discarded);
    return Build(text, false);
}

Json JsonReader::Parse(std::string_view text, const std::string& source) {
    if (const std::optional<std::size_t> at = TooDeepAt(text)) {
        throw JsonError(source + ": nested deeper than " + std::to_string(kMaxDepth) +
                        " levels (at byte " + std::to_string(*at) + ")");
    }
    try {
        return Build(text, true);
    } catch (const nlohmann::json::parse_error& e) {
        // The member being read where the text broke off, so that a long file's fault is found.
        FieldTracker tracker;
        Json::sax_parse(text.begin(), text.end(), &tracker);
        const std::string field = tracker.Path();
        throw JsonError(Where(source, field) + ": not valid JSON (" + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e400) is out of range rather than a syntax error.
        FieldTracker tracker;
        Json::sax_parse(text.begin(), text.end(), &tracker);
        const std::string field = tracker.Path();
        throw JsonError(Where(source, field) + ": number out of range (" + e.what() + ")");
    }
}

void JsonReader::Fail(std::string_view name, std::string_view problem) const {
    const std::string message = Where(source_, MemberPath(path_, name)) + ": " + std::string(problem);
    if (raise_ != nullptr)
        raise_(message);
    throw JsonError(message);
}

void JsonReader::Expected(const Json& v, std::string_view name, std::string_view what) const {
    Fail(name, "expected " + std::string(what) + ", found " + KindOf(v));
}

const Json* JsonReader::Find(std::string_view name) const {
    if (!value_->is_object())
        Expected(*value_, "", "an object");
    const auto it = value_->find(name);
    return it == value_->end() ? nullptr : &*it;
}

const Json* JsonReader::Member(std::string_view name) const {
    const Json* m = Find(name);
    return m == nullptr || m->is_null() ? nullptr : m;
}

JsonReader JsonReader::At(const Json& value, std::string path) const {
    return JsonReader(value, source_, std::move(path), raise_);
}

bool JsonReader::Has(std::string_view name) const {
    return Member(name) != nullptr;
}

std::int64_t JsonReader::ToInt64(const Json& v, std::string_view name) const {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Fail(name, "whole number out of the 64-bit range");
        }
        return v.get<std::int64_t>();
    }
    Expected(v, name, "a whole number");
}

std::int32_t JsonReader::ToInt32(const Json& v, std::string_view name) const {
    const std::int64_t i = ToInt64(v, name);
    if (i < std::numeric_limits<std::int32_t>::min() ||
        i > std::numeric_limits<std::int32_t>::max()) {
        Fail(name, "whole number out of the 32-bit range");
    }
    return static_cast<std::int32_t>(i);
}

float JsonReader::ToFloat(const Json& v, std::string_view name) const {
    if (!v.is_number())
        Expected(v, name, "a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Fail(name, "number out of the float range");
    }
    return static_cast<float>(d);
}

bool JsonReader::ToBool(const Json& v, std::string_view name) const {
    if (!v.is_boolean())
        Expected(v, name, "true or false");
    return v.get<bool>();
}

std::string JsonReader::ToString(const Json& v, std::string_view name) const {
    if (!v.is_string())
        Expected(v, name, "a string");
    return v.get<std::string>();
}

std::int64_t JsonReader::AsInt64() const {
    return ToInt64(*value_, "");
}
float JsonReader::AsFloat() const {
    return ToFloat(*value_, "");
}
std::string JsonReader::AsString() const {
    return ToString(*value_, "");
}

// A null member is there but holds nothing: its conversion names it ("found null").
const Json& JsonReader::Required(std::string_view name) const {
    const Json* m = Find(name);
    if (m == nullptr)
        Fail(name, "missing");
    return *m;
}

std::int64_t JsonReader::Int64(std::string_view name) const {
    return ToInt64(Required(name), name);
}
std::int32_t JsonReader::Int32(std::string_view name) const {
    return ToInt32(Required(name), name);
}
float JsonReader::Float(std::string_view name) const {
    return ToFloat(Required(name), name);
}
std::string JsonReader::String(std::string_view name) const {
    return ToString(Required(name), name);
}
bool JsonReader::Bool(std::string_view name) const {
    return ToBool(Required(name), name);
}

JsonReader JsonReader::Object(std::string_view name) const {
    const Json& m = Required(name);
    if (!m.is_object())
        Expected(m, name, "an object");
    return At(m, MemberPath(path_, name));
}

std::vector<JsonReader> JsonReader::Array(std::string_view name) const {
    const Json& m = Required(name);
    if (!m.is_array())
        Expected(m, name, "an array");
    std::vector<JsonReader> out;
    out.reserve(m.size());
    const std::string base = MemberPath(path_, name);
    for (std::size_t i = 0; i < m.size(); ++i)
        out.push_back(At(m[i], ElementPath(base, i)));
    return out;
}

std::vector<std::string> JsonReader::Strings(std::string_view name) const {
    const Json& m = Required(name);
    if (!m.is_array())
        Expected(m, name, "an array of strings");
    std::vector<std::string> out;
    out.reserve(m.size());
    const std::string base = MemberPath(path_, name);
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (!m[i].is_string())
            At(m[i], ElementPath(base, i)).Expected(m[i], "", "a string");
        out.push_back(m[i].get<std::string>());
    }
    return out;
}

std::int64_t JsonReader::Int64Or(std::string_view name, std::int64_t fallback) const {
    const Json* m = Member(name);
    // The fallback covers a missing or null member only; one of the wrong type or range still
    // throws.
    return m != nullptr ? ToInt64(*m, name) : fallback;
}

std::int32_t JsonReader::Int32Or(std::string_view name, std::int32_t fallback) const {
    const Json* m = Member(name);
    return m != nullptr ? ToInt32(*m, name) : fallback;
}

bool JsonReader::BoolOr(std::string_view name, bool fallback) const {
    const Json* m = Member(name);
    return m != nullptr ? ToBool(*m, name) : fallback;
}

std::string JsonReader::StringOr(std::string_view name, std::string fallback) const {
    const Json* m = Member(name);
    return m != nullptr ? ToString(*m, name) : std::move(fallback);
}

std::optional<JsonReader> JsonReader::OptionalObject(std::string_view name) const {
    if (!Has(name)) {
        return std::nullopt;
    }
    // A member that is present but not an object throws here rather than counting as absent.
    return Object(name);
}

std::vector<JsonReader> JsonReader::ArrayOrEmpty(std::string_view name) const {
    if (!Has(name)) {
        // Callers cannot tell a missing list from an empty one.
        return {};
    }
    return Array(name);
}

}  // namespace rr
