#include "platform/scenefile/SceneFile.hpp"

#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneBuildScope.hpp"
#include "platform/scenefile/ComponentTypes.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/Theme.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/JsonReader.hpp"

namespace rr {

namespace {

// Where each expanded entry came from, for the error messages: the entry keeps the index of its
// Origin in the expansion's list of them.
constexpr const char* kFrom = "$from";

// A place in a scene, prefab or theme file: the file and the field there.
struct Origin {
    std::string source;
    std::string path;

    Origin Member(std::string_view name) const {
        return Origin{source, JsonReader::MemberPath(path, name)};
    }
    Origin Element(std::size_t index) const {
        return Origin{source, JsonReader::ElementPath(path, index)};
    }
    std::string Where() const { return JsonReader::Where(source, path); }
    [[noreturn]] void Fail(std::string_view problem) const {
        throw SceneFileError(Where() + ": " + std::string(problem));
    }
};

// Prefabs placing prefabs this deep are taken for a prefab that places itself.
constexpr int kMaxPrefabDepth = 16;

const char* const kThemePath = "Prefabs/Theme";

// An empty key is no component. The cast matters because isupper is undefined for negative values,
// which the bytes of a non-ASCII key can be where char is signed. The "$from" tag starts with '$'
// and so never counts as a component.
bool IsComponentKey(std::string_view key) {
    return !key.empty() && std::isupper(static_cast<unsigned char>(key[0]));
}

// "BigButton" and "Dev/Panel" are below Prefabs/; a full asset path ("Prefabs/Dev/Panel") is
// taken as it is.
std::string PrefabPath(const AssetCatalogue& assets, std::string_view name) {
    std::string below = "Prefabs/" + std::string(name);
    // A name without a slash is taken as below Prefabs/ even if nothing is there, so the caller's
    // error shows that path. "Prefabs/Dev/Panel" is first tried as "Prefabs/Prefabs/Dev/Panel"
    // and, when that does not exist, returned unchanged.
    if (name.find('/') == std::string_view::npos || assets.Exists(below))
        return below;
    return std::string(name);
}

// JSON merge patch: objects merge member by member, null removes, anything else replaces.
void MergePatch(Json& target, const Json& patch) {
    // Arrays count as plain values here: a patch of [1, 2] replaces a whole target array rather
    // than merging by index. With target {"a": 1, "b": {"c": 2}} and patch {"a": null, "b": {"d":
    // 3}} the result is {"b": {"c": 2, "d": 3}}.
    if (!patch.is_object() || !target.is_object()) {
        target = patch;
        return;
    }
    for (const auto& [key, value] : patch.items()) {
        if (value.is_null()) {
            target.erase(key);
        } else if (target.contains(key)) {
            MergePatch(target[key], value);
        } else {
            target[key] = value;
        }
    }
}

class Expander {
public:
    explicit Expander(const AssetCatalogue& assets) : assets_(assets) {}

    // The place of an expanded entry.
    const Origin& OriginOf(const Json& entry) const {
        return origins_.at(entry.at(kFrom).get<std::size_t>());
    }

    // `entry` with every prefab it places expanded and every object marked with its origin.
    Json Expand(const Json& entry, const Origin& where, int depth) {
        if (!entry.is_object())
            where.Fail("expected an object entry");
        if (entry.contains(kFrom))
            where.Member(kFrom).Fail("unknown member");
        Json out;
        if (const auto it = entry.find("prefab"); it != entry.end()) {
            out = ExpandPrefab(entry, *it, where, depth);
        } else {
            // Member by member, so that the children are copied once, expanded, and not
            // first as they are written and then again expanded: a deep tree was copied once
            // a level.
            out = Json::object();
            for (const auto& [key, value] : entry.items())
                out[key] = key == "children" ? ExpandChildren(value, where, depth) : value;
        }
        if (!out.contains(kFrom))
            out[kFrom] = Keep(where);
        return out;
    }

    // The entries of an "objects" list, with each {"include": ...} replaced by the objects of
    // the file it names (its "overrides" addressed from their names down).
    std::vector<Json> ExpandList(const Json& objects, const Origin& where, int depth) {
        if (!objects.is_array())
            where.Fail("expected an array of object entries");
        std::vector<Json> out;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Origin at = where.Element(i);
            const Json& entry = objects[i];
            if (!entry.is_object() || !entry.contains("include")) {
                out.push_back(Expand(entry, at, depth));
                continue;
            }
            for (const auto& [key, value] : entry.items()) {
                (void)value;
                if (key != "include" && key != "overrides")
                    at.Member(key).Fail("unknown member of an include");
            }
            const Json& name = entry.at("include");
            if (!name.is_string())
                at.Member("include").Fail("expected the path of a file of objects");
            const std::string path = name.get<std::string>();
            CheckDepth(at.Member("include"), path, depth);
            const std::shared_ptr<const Json> included = Load(at.Member("include"), path);
            const Origin objectsOfFile{assets_.FileName(path), "objects"};
            if (!included->is_object() || !included->contains("objects"))
                objectsOfFile.Fail("expected an array of object entries");
            std::vector<Json> group = ExpandList(included->at("objects"), objectsOfFile, depth + 1);
            if (const auto it = entry.find("overrides"); it != entry.end()) {
                ApplyOverrides(
                    *it, at, "\"" + path + "\"",
                    [&](std::string_view target) {
                        const std::size_t slash = target.find('/');
                        const std::string_view top = target.substr(0, slash);
                        for (Json& g : group) {
                            if (g.value("name", std::string()) == top)
                                return slash == std::string_view::npos
                                           ? &g
                                           : FindBelow(g, target.substr(slash + 1));
                        }
                        return static_cast<Json*>(nullptr);
                    },
                    depth);
            }
            for (Json& g : group)
                out.push_back(std::move(g));
        }
        return out;
    }

private:
    std::size_t Keep(Origin origin) {
        origins_.push_back(std::move(origin));
        return origins_.size() - 1;
    }

    Json ExpandChildren(const Json& children, const Origin& where, int depth) {
        if (!children.is_array())
            where.Member("children").Fail("expected an array of entries");
        Json out = Json::array();
        for (std::size_t i = 0; i < children.size(); ++i)
            out.push_back(Expand(children[i], where.Member("children").Element(i), depth));
        return out;
    }

    void CheckDepth(const Origin& where, const std::string& name, int depth) const {
        if (depth >= kMaxPrefabDepth)
            where.Fail("\"" + name + "\" places itself (nested " + std::to_string(depth) +
                       " deep)");
    }

    std::shared_ptr<const Json> Load(const Origin& where, const std::string& path) const {
        if (!assets_.Exists(path))
            where.Fail("no file \"" + path + "\" (" + assets_.FileName(path) + ")");
        return assets_.LoadJson(path);
    }

    // Merges `patch` (an entry's members) into `node`: "children" are expanded and added after
    // the node's own, null removes a member, objects merge, anything else replaces.
    void Patch(Json& node, const Json& patch, const Origin& where, int depth) {
        for (const auto& [key, value] : patch.items()) {
            if (key == "prefab" || key == "overrides")
                continue;
            if (key == "children") {
                Json added = ExpandChildren(value, where, depth);
                Json& children = node["children"];
                if (!children.is_array())
                    children = Json::array();
                for (auto& c : added)
                    children.push_back(std::move(c));
            } else if (value.is_null()) {
                node.erase(key);
            } else if (node.contains(key)) {
                MergePatch(node[key], value);
            } else {
                node[key] = value;
            }
        }
    }

    template <class Find>
    void ApplyOverrides(const Json& overrides, const Origin& where, const std::string& what,
                        Find&& find, int depth) {
        if (!overrides.is_object())
            where.Member("overrides").Fail("expected an object of paths");
        for (const auto& [target, patch] : overrides.items()) {
            const Origin at = where.Member("overrides").Member(target);
            Json* node = find(target);
            if (node == nullptr)
                at.Fail(what + " has no object \"" + target + "\"");
            if (!patch.is_object())
                at.Fail(std::string("expected an object, found ") + JsonReader::KindOf(patch));
            Patch(*node, patch, at, depth);
            // What goes wrong in that object now is most likely the override's doing.
            (*node)[kFrom] = Keep(at);
        }
    }

    Json ExpandPrefab(const Json& entry, const Json& name, const Origin& where, int depth) {
        if (!name.is_string())
            where.Member("prefab").Fail("expected the name of a prefab");
        const std::string prefabName = name.get<std::string>();
        CheckDepth(where.Member("prefab"), "prefab \"" + prefabName + "\"", depth);
        const std::string path = PrefabPath(assets_, prefabName);
        if (!assets_.Exists(path))
            where.Member("prefab").Fail("no prefab \"" + prefabName + "\" (" +
                                        assets_.FileName(path) + ")");
        const std::shared_ptr<const Json> prefab = assets_.LoadJson(path);
        Json base = Expand(*prefab, Origin{assets_.FileName(path), ""}, depth + 1);
        // The placing entry's place, and which prefab it placed: its values may come from either.
        base[kFrom] = Keep(Origin{where.source + " (prefab \"" + prefabName + "\")", where.path});
        Patch(base, entry, where, depth);
        if (const auto it = entry.find("overrides"); it != entry.end()) {
            ApplyOverrides(
                *it, where, "prefab \"" + prefabName + "\"",
                [&](std::string_view target) { return FindBelow(base, target); }, depth);
        }
        return base;
    }

    // The entry at `path` (child names separated by '/') below `root`.
    static Json* FindBelow(Json& root, std::string_view path) {
        // Goes down one name at a time, taking the first child that matches. An empty path gives
        // the root itself, and a trailing slash is harmless: "A/" finds the same entry as "A".
        Json* at = &root;
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            Json* next = nullptr;
            if (auto c = at->find("children"); c != at->end() && c->is_array()) {
                for (Json& child : *c) {
                    if (child.is_object() && child.value("name", std::string()) == name) {
                        next = &child;
                        break;
                    }
                }
            }
            if (next == nullptr)
                return nullptr;
            at = next;
        }
        return at;
    }

    const AssetCatalogue& assets_;
    std::vector<Origin> origins_;
};

// Builds expanded entries: objects and components first, then every component's values, so
// references may point anywhere in what was built.
class EntryBuilder {
public:
    EntryBuilder(Scene& scene, const ComponentTypes& types, const Theme& theme,
                 const Expander& expanded)
        : scene_(scene), types_(types), theme_(theme), expanded_(expanded) {}

    GameObject& Create(const Json& entry, GameObject* parent) {
        const Origin& where = expanded_.OriginOf(entry);
        SceneFields fields(entry, where.source, where.path, &theme_, nullptr);
        (void)fields.Raw(kFrom);
        const std::string name = fields.String("name");
        const bool widget = fields.Has("rect") || fields.Has("Canvas") ||
                            (parent != nullptr && parent->transform().rectTransform() != nullptr);
        GameObject& o =
            widget ? scene_.CreateWidget(name, parent) : scene_.CreateObject(name, parent);

        if (widget) {
            if (fields.Has("rect"))
                ReadRect(fields.Object("rect"), *o.transform().rectTransform());
        } else {
            o.transform().SetLocalPosition(fields.Vector3Or("position", Vec3{}));
        }
        if (fields.Has("scale")) {
            const Vec2 s = fields.Vector2("scale");
            o.transform().SetLocalScale(Vec3{s.x, s.y, 1.0f});
        }
        if (widget && fields.Has("position"))
            fields.Fail("position", "a widget is placed by \"rect\"");

        for (const auto& [key, value] : entry.items()) {
            if (!IsComponentKey(key))
                continue;
            (void)fields.Raw(key);
            const ComponentTypes::Type* type = types_.Find(key);
            if (type == nullptr)
                fields.Fail(key, "unknown component");
            if (!value.is_object())
                fields.Fail(key, "expected an object of the component's values");
            Component& c = type->create(o);
            pending_.push_back(Pending{&c, type, &value, where.Member(key), &o});
        }
        if (const Json* children = fields.Raw("children")) {
            for (const Json& child : *children)
                Create(child, &o);
        }
        const bool active = fields.BoolOr("active", true);
        (void)fields.Raw("prefab");
        fields.CheckAllRead();
        if (!active)
            o.SetActive(false);
        return o;
    }

    void ReadValues() {
        for (const Pending& p : pending_) {
            SceneFields f(*p.values, p.where.source, p.where.path, &theme_, p.owner);
            p.component->SetEnabled(f.BoolOr("enabled", true));
            if (p.type->read)
                p.type->read(*p.component, f);
            f.CheckAllRead();
        }
        pending_.clear();
    }

private:
    struct Pending {
        Component* component;
        const ComponentTypes::Type* type;
        const Json* values;
        Origin where;
        GameObject* owner;
    };

    static void ReadRect(SceneFields f, RectTransform& r) {
        // The order runs from general to specific, each step falling back to what the earlier ones
        // set. With "stretch" and "anchorMax": [1, 0.5], only the upper anchor departs from the
        // stretched layout; "anchor" sets both corners to one point, which "anchorMin" or
        // "anchorMax" can still move.
        if (f.BoolOr("stretch", false)) {
            r.StretchToParent();
        }
        if (f.Has("anchor")) {
            r.anchorMin = r.anchorMax = f.Vector2("anchor");
        }
        r.anchorMin = f.Vector2Or("anchorMin", r.anchorMin);
        r.anchorMax = f.Vector2Or("anchorMax", r.anchorMax);
        r.pivot = f.Vector2Or("pivot", r.pivot);
        r.anchoredPosition = f.Vector2Or("position", r.anchoredPosition);
        r.sizeDelta = f.Vector2Or("size", r.sizeDelta);
        f.CheckAllRead();
    }

    Scene& scene_;
    const ComponentTypes& types_;
    const Theme& theme_;
    const Expander& expanded_;
    std::vector<Pending> pending_;
};

Theme LoadTheme(const AssetCatalogue& assets) {
    // The theme file is optional: without it a default-constructed theme is used.
    if (!assets.Exists(kThemePath))
        return Theme();
    return Theme::Read(*assets.LoadJson(kThemePath), assets.FileName(kThemePath));
}

}  // namespace

void SceneFile::Build(Scene& scene, std::string_view assetPath) {
    const AssetCatalogue& assets = GameServices::Assets();
    const std::string file = assets.FileName(assetPath);
    const std::shared_ptr<const Json> json = assets.LoadJson(assetPath);
    const Theme theme = LoadTheme(assets);

    SceneFields root(*json, file, "", &theme, nullptr);
    const Json* objects = root.Raw("objects");
    if (objects == nullptr || !objects->is_array())
        root.Fail("objects", "expected an array of object entries");
    root.CheckAllRead();
    Expander expander(assets);
    const std::vector<Json> entries = expander.ExpandList(*objects, Origin{file, "objects"}, 0);

    SceneBuildScope scope(scene);
    EntryBuilder builder(scene, scene.engine().componentTypes(), theme, expander);
    for (const Json& entry : entries)
        builder.Create(entry, nullptr);
    builder.ReadValues();
    scope.Finish();
}

SceneBuilder SceneFile::Builder(std::string sceneName) {
    return [name = std::move(sceneName)](Scene& scene) { SceneFile::Build(scene, "Scenes/" + name); };
}

GameObject& SceneFile::Instantiate(Scene& scene, std::string_view prefab, GameObject* parent) {
    const AssetCatalogue& assets = GameServices::Assets();
    const Theme theme = LoadTheme(assets);
    Json placing = Json::object();
    placing["prefab"] = std::string(prefab);
    Expander expander(assets);
    const Json entry =
        expander.Expand(placing, Origin{"Instantiate(\"" + std::string(prefab) + "\")", ""}, 0);

    SceneBuildScope scope(scene);
    EntryBuilder builder(scene, scene.engine().componentTypes(), theme, expander);
    GameObject& o = builder.Create(entry, parent);
    builder.ReadValues();
    scope.Finish();
    return o;
}

}  // namespace rr
