#include "platform/scenefile/SceneFields.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLookupError.hpp"
#include "platform/scenefile/Theme.hpp"

namespace rr {

namespace {

void RaiseSceneFileError(const std::string& message) {
    throw SceneFileError(message);
}

}  // namespace

SceneFields::SceneFields(const Json& value, std::string source, std::string path,
                         const Theme* theme, GameObject* owner)
    : SceneFields(JsonReader(value, std::move(source), std::move(path), &RaiseSceneFileError),
                  theme, owner) {}
SceneFields::SceneFields(JsonReader json, const Theme* theme, GameObject* owner)
    : json_(std::move(json)), theme_(theme), owner_(owner) {}
SceneFields::SceneFields(SceneFields&&) noexcept = default;
SceneFields& SceneFields::operator=(SceneFields&&) noexcept = default;
SceneFields::~SceneFields() = default;

void SceneFields::Fail(std::string_view name, std::string_view problem) const {
    json_.Fail(name, problem);
}

void SceneFields::MarkRead(std::string_view name) {
    if (std::find(read_.begin(), read_.end(), name) == read_.end())
        read_.emplace_back(name);
}

const Json* SceneFields::Member(std::string_view name) {
    if (name.empty())
        return &json_.Value();
    const Json* v = json_.Find(name);
    if (v != nullptr)
        MarkRead(name);
    return v;
}

const Json& SceneFields::Required(std::string_view name) {
    const Json* v = Member(name);
    // A member written as null is present and passes here; the caller's type check then reports it
    // as "found null".
    if (v == nullptr)
        Fail(name, "missing");
    return *v;
}

bool SceneFields::Has(std::string_view name) const {
    const Json& v = json_.Value();
    return v.is_object() && v.find(name) != v.end();
}

std::string SceneFields::String(std::string_view name) {
    return json_.ToString(Required(name), name);
}

std::string SceneFields::StringOr(std::string_view name, std::string fallback) {
    // The fallback is for an absent member only; one of the wrong kind still fails. The other
    // readers with a fallback follow the same rule.
    return Has(name) ? String(name) : std::move(fallback);
}

std::vector<std::string> SceneFields::Strings(std::string_view name) {
    Required(name);
    return json_.Strings(name);
}

std::vector<std::string> SceneFields::StringsOr(std::string_view name,
                                                std::vector<std::string> fallback) {
    return Has(name) ? Strings(name) : std::move(fallback);
}

float SceneFields::Float(std::string_view name) {
    return json_.ToFloat(Required(name), name);
}

float SceneFields::FloatOr(std::string_view name, float fallback) {
    return Has(name) ? Float(name) : fallback;
}

int SceneFields::Int(std::string_view name) {
    return json_.ToInt32(Required(name), name);
}

int SceneFields::IntOr(std::string_view name, int fallback) {
    return Has(name) ? Int(name) : fallback;
}

bool SceneFields::Bool(std::string_view name) {
    return json_.ToBool(Required(name), name);
}

bool SceneFields::BoolOr(std::string_view name, bool fallback) {
    return Has(name) ? Bool(name) : fallback;
}

Vec3 SceneFields::Vector3Or(std::string_view name, Vec3 fallback) {
    // Tested first because Required would treat the absent member as an error.
    if (!Has(name))
        return fallback;
    const Json& v = Required(name);
    if (!v.is_array() || v.size() < 2 || v.size() > 3 ||
        !std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); }))
        Fail(name, "expected [x, y] or [x, y, z]");
    // With two numbers z becomes 0, not the fallback's z.
    return Vec3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

Vec2 SceneFields::Vector2(std::string_view name) {
    const Json& v = Required(name);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(name, "expected [x, y]");
    return Vec2{v[0].get<float>(), v[1].get<float>()};
}

Vec2 SceneFields::Vector2Or(std::string_view name, Vec2 fallback) {
    return Has(name) ? Vector2(name) : fallback;
}

std::string SceneFields::ThemeKey(const Json& v, std::string_view name) const {
    const std::string s = v.get<std::string>();
    if (theme_ == nullptr)
        Fail(name, "\"" + s + "\": no theme to look it up in");
    // Drops the leading "$", which callers have already checked for: "$accent" is looked up as
    // "accent".
    return s.substr(1);
}

Color SceneFields::ColorOf(std::string_view name) {
    const Json& v = Required(name);
    if (!v.is_string())
        Fail(name, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or \"$name\"");
    const std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '$') {
        // With no theme the lookup counts as empty, so it ends in the same failure as a name the
        // theme lacks.
        if (auto c = theme_ ? theme_->FindColor(ThemeKey(v, name)) : std::nullopt)
            return *c;
        Fail(name, "no colour \"" + s + "\" in the theme");
    }
    // Anything without a leading "$" has to parse as a hex colour; ParseHex gives an empty result
    // for text it cannot read.
    if (auto c = Theme::ParseHex(s))
        return *c;
    Fail(name, "\"" + s + "\" is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or \"$name\")");
}

Color SceneFields::ColorOr(std::string_view name, Color fallback) {
    return Has(name) ? ColorOf(name) : fallback;
}

float SceneFields::SizeOr(std::string_view name, float fallback) {
    if (!Has(name))
        return fallback;
    const Json& v = Required(name);
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '$') {
            if (auto size = theme_ ? theme_->FindSize(ThemeKey(v, name)) : std::nullopt)
                return *size;
            Fail(name, "no size \"" + s + "\" in the theme");
        }
    }
    // Plain numbers end up here, and so do strings without "$", which Float refuses as not being a
    // number.
    return Float(name);
}

// "$name" is replaced by the theme's picture, while other text is returned unchanged. An absent
// member gives an empty string, which callers take as "leave the picture alone".
std::string SceneFields::PictureOr(std::string_view name) {
    if (!Has(name))
        return {};
    const std::string s = String(name);
    if (!s.empty() && s[0] == '$') {
        if (auto p = theme_ ? theme_->FindPicture(s.substr(1)) : std::nullopt)
            return *p;
        Fail(name, "no picture \"" + s + "\" in the theme");
    }
    return s;
}

// Gives the position of the matching name: with "ScreenSpace" and "WorldSpace", the text
// "WorldSpace" gives 1. The match is exact, including case, and the fallback is returned without
// being checked against the list.
int SceneFields::Choice(std::string_view name, const std::vector<std::string_view>& names,
                        int fallback) {
    if (!Has(name))
        return fallback;
    const std::string s = String(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == s)
            return static_cast<int>(i);
    }
    // Joins the accepted names with commas so that the error shows what could have been written.
    std::string list;
    for (std::string_view n : names)
        list += (list.empty() ? "" : ", ") + std::string(n);
    Fail(name, "\"" + s + "\" is not one of " + list);
}

TextAlign SceneFields::AlignmentOr(std::string_view name, TextAlign fallback) {
    // The position is cast to TextAlign, so this order, row by row from the top, must match the
    // enum's values; "MiddleCenter" is 4.
    static const std::vector<std::string_view> kNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
    return static_cast<TextAlign>(Choice(name, kNames, static_cast<int>(fallback)));
}

SceneFields SceneFields::Object(std::string_view name) {
    Required(name);
    return SceneFields(json_.Object(name), theme_, owner_);
}

std::vector<SceneFields> SceneFields::Objects(std::string_view name) {
    std::vector<SceneFields> out;
    if (Member(name) == nullptr)
        return out;
    for (JsonReader& element : json_.Array(name)) {
        if (!element.Value().is_object())
            element.Fail("", std::string("expected an object, found ") +
                                 JsonReader::KindOf(element.Value()));
        out.push_back(SceneFields(std::move(element), theme_, owner_));
    }
    return out;
}

// Hands out the JSON unchecked, or null if absent. The name counts as read, but nothing inside it
// is tracked, so the caller has to validate the contents.
const Json* SceneFields::Raw(std::string_view name) {
    return Member(name);
}

GameObject& SceneFields::Resolve(const JsonReader& at) {
    const Json& v = at.Value();
    if (!v.is_string())
        at.Fail("", std::string("expected a path, found ") + JsonReader::KindOf(v));
    if (owner_ == nullptr)
        at.Fail("", "references are not allowed here");
    const std::string path = v.get<std::string>();
    try {
        if (!path.empty() && path[0] == '/')
            return owner_->scene().GetObject(std::string_view(path).substr(1));
        return owner_->GetRelative(path);
    } catch (const SceneLookupError& e) {
        at.Fail("", e.what());
    }
}

// Resolves a path supplied by the caller instead of one stored in a member, by the same rules as
// Resolve, so a failure is reported at this reader's own place.
GameObject& SceneFields::ObjectAt(std::string_view path) {
    if (owner_ == nullptr)
        Fail("", "references are not allowed here");
    try {
        if (!path.empty() && path[0] == '/')
            return owner_->scene().GetObject(path.substr(1));
        return owner_->GetRelative(path);
    } catch (const SceneLookupError& e) {
        Fail("", e.what());
    }
}

GameObject& SceneFields::ObjectRef(std::string_view name) {
    return Resolve(json_.At(Required(name), JsonReader::MemberPath(json_.Path(), name)));
}

std::vector<GameObject*> SceneFields::ObjectRefs(std::string_view name) {
    const Json& v = Required(name);
    if (!v.is_array())
        Fail(name, std::string("expected an array of paths, found ") + JsonReader::KindOf(v));
    std::vector<GameObject*> out;
    const std::string base = JsonReader::MemberPath(json_.Path(), name);
    for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(&Resolve(json_.At(v[i], JsonReader::ElementPath(base, i))));
    return out;
}

// Names the object by its full path, since the reference in the file may have been a relative one.
void SceneFields::FailMissing(std::string_view name, const GameObject& o,
                              const std::type_info& type) const {
    Fail(name, "\"" + o.Path() + "\" has no " + ComponentTypeName(type));
}

void SceneFields::CheckAllRead() const {
    if (!json_.Value().is_object())
        return;
    for (const auto& [key, v] : json_.Value().items()) {
        (void)v;
        if (std::find(read_.begin(), read_.end(), key) == read_.end())
            Fail(key, "unknown member");
    }
}

}  // namespace rr
