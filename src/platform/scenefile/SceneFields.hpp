#pragma once

// The authored values of one component (or any JSON object) of a scene file, read strictly:
// every member read is remembered, and CheckAllRead() fails on a member nobody read, so a typo in
// a scene file is an error instead of a silently ignored value. Values are read by a JsonReader,
// so every error names the file and the field as the game's content errors do
// ("Scenes/main.json: field "objects[3].children[0].Text.text": expected a string, found a
// number").
//
// Values may name an entry of the theme with a leading '$': colours ("$text"), sizes ("$body")
// and pictures ("$panel") come from the theme's tables of those names.
//
// References to other objects and their components are paths relative to the component's object
// ("Hp", "Panel/Bar", "../Enemy"), or from the scene's top level with a leading '/'.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Math.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/JsonReader.hpp"

namespace rr {

class Theme;

// Raised for a scene, prefab or theme file that cannot be built: the message names the file and
// the field of the bad member.
class SceneFileError : public JsonError {
public:
    using JsonError::JsonError;
};

class SceneFields {
public:
    // `source` is the file of `value` and `path` its field there ("Scenes/main.json",
    // "objects[3]"); `owner` is the object references are relative to (null: references are an
    // error). The value, the theme and the owner must outlive the reader.
    SceneFields(const Json& value, std::string source, std::string path, const Theme* theme,
                GameObject* owner);
    SceneFields(SceneFields&&) noexcept;
    SceneFields& operator=(SceneFields&&) noexcept;
    ~SceneFields();

    bool Has(std::string_view name) const;

    std::string String(std::string_view name);
    std::string StringOr(std::string_view name, std::string fallback);
    std::vector<std::string> Strings(std::string_view name);
    std::vector<std::string> StringsOr(std::string_view name, std::vector<std::string> fallback);
    float Float(std::string_view name);
    float FloatOr(std::string_view name, float fallback);
    int Int(std::string_view name);
    int IntOr(std::string_view name, int fallback);
    bool Bool(std::string_view name);
    bool BoolOr(std::string_view name, bool fallback);
    // [x, y]; a Vec3 also takes [x, y, z] (z defaults to 0).
    Vec2 Vector2(std::string_view name);
    Vec2 Vector2Or(std::string_view name, Vec2 fallback);
    Vec3 Vector3Or(std::string_view name, Vec3 fallback);
    // "#RRGGBB", "#RRGGBBAA" or "$name" of the theme's colours.
    Color ColorOf(std::string_view name);
    Color ColorOr(std::string_view name, Color fallback);
    // A size: a number or "$name" of the theme's sizes.
    float SizeOr(std::string_view name, float fallback);
    // A picture reference ("Sprites/UI/Panel", "Sprites/Hero#0") or "$name" of the theme's
    // pictures; empty when absent.
    std::string PictureOr(std::string_view name);
    // One of `names` (the index of the one written); an unknown name is an error listing them.
    int Choice(std::string_view name, const std::vector<std::string_view>& names, int fallback);
    TextAlign AlignmentOr(std::string_view name, TextAlign fallback);

    // A nested object or an array of objects, read with the same rules.
    SceneFields Object(std::string_view name);
    std::vector<SceneFields> Objects(std::string_view name);
    // The member as it is, for values a component interprets itself; absent: null.
    const Json* Raw(std::string_view name);

    // The object `name` refers to; an absent member or a path to nothing is an error.
    GameObject& ObjectRef(std::string_view name);
    // The T on the object `name` refers to.
    template <class T>
    T& Ref(std::string_view name) {
        GameObject& o = ObjectRef(name);
        if (T* t = o.GetComponent<T>())
            return *t;
        FailMissing(name, o, typeid(T));
    }
    // Null when the member is absent.
    template <class T>
    T* RefOr(std::string_view name) {
        return Has(name) ? &Ref<T>(name) : nullptr;
    }
    // An array of references.
    template <class T>
    std::vector<T*> Refs(std::string_view name) {
        std::vector<T*> found;
        for (GameObject* o : ObjectRefs(name)) {
            T* t = o->GetComponent<T>();
            if (t == nullptr)
                FailMissing(name, *o, typeid(T));
            found.push_back(t);
        }
        return found;
    }
    std::vector<GameObject*> ObjectRefs(std::string_view name);

    // The T at a path the component itself knows (its fixed structure, not an authored value),
    // relative to its object or from the top level with a leading '/'; errors name this entry.
    template <class T>
    T& At(std::string_view path) {
        GameObject& o = ObjectAt(path);
        if (T* t = o.GetComponent<T>())
            return *t;
        FailMissing("", o, typeid(T));
    }
    GameObject& ObjectAt(std::string_view path);

    // Fails on the first member that was never read.
    void CheckAllRead() const;
    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;

    const std::string& source() const { return json_.Source(); }
    const std::string& path() const { return json_.Path(); }
    GameObject* owner() const { return owner_; }
    const Theme* theme() const { return theme_; }

private:
    SceneFields(JsonReader json, const Theme* theme, GameObject* owner);
    const Json& Required(std::string_view name);
    const Json* Member(std::string_view name);
    void MarkRead(std::string_view name);
    std::string ThemeKey(const Json& v, std::string_view name) const;
    // The object the path `at` holds refers to; errors name where `at` lies.
    GameObject& Resolve(const JsonReader& at);
    [[noreturn]] void FailMissing(std::string_view name, const GameObject& o,
                                  const std::type_info& type) const;

    JsonReader json_;
    const Theme* theme_;
    GameObject* owner_;
    std::vector<std::string> read_;
};

}  // namespace rr
