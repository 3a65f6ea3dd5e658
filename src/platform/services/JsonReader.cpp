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

}  // namespace

JsonReader::JsonReader(const Json& value, std::string source, std::string path)
    : value_(&value), source_(std::move(source)), path_(std::move(path)) {}

Json JsonReader::Parse(std::string_view text, const std::string& source) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError(source + ": not valid JSON (" + e.what() + ")");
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

std::int64_t JsonReader::AsInt64() const {
    if (value_->is_number_integer()) {
        if (value_->is_number_unsigned() &&
            value_->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Fail("", "integer out of the 64-bit range");
        }
        return value_->get<std::int64_t>();
    }
    Fail("", "expected an integer");
}

std::int32_t JsonReader::AsInt32() const {
    const std::int64_t v = AsInt64();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        Fail("", "integer out of the 32-bit range");
    }
    return static_cast<std::int32_t>(v);
}

float JsonReader::AsFloat() const {
    if (!value_->is_number()) {
        Fail("", "expected a number");
    }
    const double v = value_->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        Fail("", "number out of the float range");
    }
    return static_cast<float>(v);
}

std::string JsonReader::AsString() const {
    if (!value_->is_string()) {
        Fail("", "expected a string");
    }
    return value_->get<std::string>();
}

std::int64_t JsonReader::Int64(std::string_view name) const {
    const Json* m = Member(name);
    if (m == nullptr) {
        Fail(name, "missing");
    }
    return Child(*m, name).AsInt64();
}

std::int32_t JsonReader::Int32(std::string_view name) const {
    const Json* m = Member(name);
    if (m == nullptr) {
        Fail(name, "missing");
    }
    return Child(*m, name).AsInt32();
}

float JsonReader::Float(std::string_view name) const {
    const Json* m = Member(name);
    if (m == nullptr) {
        Fail(name, "missing");
    }
    return Child(*m, name).AsFloat();
}

bool JsonReader::Bool(std::string_view name) const {
    const Json* m = Member(name);
    if (m == nullptr) {
        Fail(name, "missing");
    }
    if (!m->is_boolean()) {
        Fail(name, "expected true or false");
    }
    return m->get<bool>();
}

std::string JsonReader::String(std::string_view name) const {
    const Json* m = Member(name);
    if (m == nullptr) {
        Fail(name, "missing");
    }
    return Child(*m, name).AsString();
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
    return Has(name) ? Int64(name) : fallback;
}

std::int32_t JsonReader::Int32Or(std::string_view name, std::int32_t fallback) const {
    return Has(name) ? Int32(name) : fallback;
}

bool JsonReader::BoolOr(std::string_view name, bool fallback) const {
    return Has(name) ? Bool(name) : fallback;
}

std::string JsonReader::StringOr(std::string_view name, std::string fallback) const {
    return Has(name) ? String(name) : std::move(fallback);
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
