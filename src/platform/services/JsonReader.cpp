#include "platform/services/JsonReader.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace rr {

namespace {

std::string Join(const std::string& path, std::string_view name) {
    if (name.empty()) {
        return path;
    }
    if (path.empty()) {
        return std::string(name);
    }
    return path + "." + std::string(name);
}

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
                    path += "[" + std::to_string(f.index - 1) + "]";
            } else if (!f.key.empty()) {
                if (!path.empty())
                    path += ".";
                path += f.key;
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
        return false;
    }

private:
    struct Frame {
        bool isArray;
        std::size_t index;  // arrays: elements begun so far
        std::string key;    // objects: the member being read
    };

    bool Value() {
        if (!frames_.empty() && frames_.back().isArray)
            ++frames_.back().index;
        return true;
    }

    std::vector<Frame> frames_;
};

}  // namespace

JsonReader::JsonReader(const Json& value, std::string source, std::string path)
    : value_(&value), source_(std::move(source)), path_(std::move(path)) {}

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
    return Json::parse(text.data(), text.data() + text.size(), nullptr, false);
}

Json JsonReader::Parse(std::string_view text, const std::string& source) {
    if (const std::optional<std::size_t> at = TooDeepAt(text)) {
        throw JsonError(source + ": nested deeper than " + std::to_string(kMaxDepth) +
                        " levels (at byte " + std::to_string(*at) + ")");
    }
    try {
        return Json::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::parse_error& e) {
        // The member being read where the text broke off, so that a long file's fault is found.
        FieldTracker tracker;
        Json::sax_parse(text.begin(), text.end(), &tracker);
        const std::string field = tracker.Path();
        throw JsonError(source + (field.empty() ? "" : ": field \"" + field + "\"") +
                        ": not valid JSON (" + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e400) is out of range rather than a syntax error.
        FieldTracker tracker;
        Json::sax_parse(text.begin(), text.end(), &tracker);
        const std::string field = tracker.Path();
        throw JsonError(source + (field.empty() ? "" : ": field \"" + field + "\"") +
                        ": number out of range (" + e.what() + ")");
    }
}

void JsonReader::Fail(std::string_view name, std::string_view problem) const {
    const std::string field = Join(path_, name);
    if (field.empty()) {
        throw JsonError(source_ + ": " + std::string(problem));
    }
    throw JsonError(source_ + ": field \"" + field + "\": " + std::string(problem));
}

const Json* JsonReader::Member(std::string_view name) const {
    if (!value_->is_object()) {
        Fail("", "expected an object");
    }
    const auto it = value_->find(name);
    if (it == value_->end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

JsonReader JsonReader::Child(const Json& value, std::string_view name) const {
    return JsonReader(value, source_, Join(path_, name));
}

bool JsonReader::Has(std::string_view name) const {
    return Member(name) != nullptr;
}

std::int64_t JsonReader::ToInt64(const Json& v, std::string_view name) const {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Fail(name, "integer out of the 64-bit range");
        }
        return v.get<std::int64_t>();
    }
    Fail(name, "expected an integer");
}

std::int32_t JsonReader::ToInt32(const Json& v, std::string_view name) const {
    const std::int64_t i = ToInt64(v, name);
    if (i < std::numeric_limits<std::int32_t>::min() ||
        i > std::numeric_limits<std::int32_t>::max()) {
        Fail(name, "integer out of the 32-bit range");
    }
    return static_cast<std::int32_t>(i);
}

float JsonReader::ToFloat(const Json& v, std::string_view name) const {
    if (!v.is_number()) {
        Fail(name, "expected a number");
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Fail(name, "number out of the float range");
    }
    return static_cast<float>(d);
}

std::string JsonReader::ToString(const Json& v, std::string_view name) const {
    if (!v.is_string()) {
        Fail(name, "expected a string");
    }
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

const Json& JsonReader::Required(std::string_view name) const {
    const Json* m = Member(name);
    if (m == nullptr) {
        Fail(name, "missing");
    }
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
    const Json& m = Required(name);
    if (!m.is_boolean()) {
        Fail(name, "expected true or false");
    }
    return m.get<bool>();
}

JsonReader JsonReader::Object(std::string_view name) const {
    const Json* m = Member(name);
    if (m == nullptr) {
        Fail(name, "missing");
    }
    if (!m->is_object()) {
        Fail(name, "expected an object");
    }
    return Child(*m, name);
}

std::vector<JsonReader> JsonReader::Array(std::string_view name) const {
    const Json* m = Member(name);
    if (m == nullptr) {
        Fail(name, "missing");
    }
    if (!m->is_array()) {
        Fail(name, "expected a list");
    }
    std::vector<JsonReader> out;
    out.reserve(m->size());
    const std::string base = Join(path_, name);
    for (std::size_t i = 0; i < m->size(); ++i) {
        out.emplace_back((*m)[i], source_, base + "[" + std::to_string(i) + "]");
    }
    return out;
}

std::int64_t JsonReader::Int64Or(std::string_view name, std::int64_t fallback) const {
    const Json* m = Member(name);
    return m != nullptr ? ToInt64(*m, name) : fallback;
}

std::int32_t JsonReader::Int32Or(std::string_view name, std::int32_t fallback) const {
    const Json* m = Member(name);
    return m != nullptr ? ToInt32(*m, name) : fallback;
}

bool JsonReader::BoolOr(std::string_view name, bool fallback) const {
    return Has(name) ? Bool(name) : fallback;
}

std::string JsonReader::StringOr(std::string_view name, std::string fallback) const {
    const Json* m = Member(name);
    return m != nullptr ? ToString(*m, name) : std::move(fallback);
}

std::optional<JsonReader> JsonReader::OptionalObject(std::string_view name) const {
    if (!Has(name)) {
        return std::nullopt;
    }
    return Object(name);
}

std::vector<JsonReader> JsonReader::ArrayOrEmpty(std::string_view name) const {
    if (!Has(name)) {
        return {};
    }
    return Array(name);
}

}  // namespace rr
