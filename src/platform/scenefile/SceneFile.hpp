#pragma once

// Scenes as data. A scene file (assets/Scenes/<name>.json) is
//
//   {"objects": [ENTRY, ...]}
//
// and an ENTRY one object with everything below it:
//
//   {"name": "Title",                        required
//    "active": false,                        default true
//    "position": [x, y], "scale": [x, y],    local placement of a world object
//    "rect": {"anchor": [x, y] | "anchorMin"/"anchorMax", "pivot", "position", "size",
//             "stretch": true},              a widget's layout rectangle (canvas units)
//    "Text": {"text": "...", "size": "$body"},   a component, by its type name, with its values
//    "children": [ENTRY, ...]}
//
// Members starting with a capital letter are components (ComponentTypes names them), the others
// the object's own; anything unknown is an error. An object with "rect", a Canvas, or a widget
// parent is a widget.
//
// Prefabs (assets/Prefabs/<name>.json, one ENTRY each) are placed by name:
//
//   {"prefab": "BigButton", "name": "AttackButton", "rect": {...},
//    "overrides": {"Label": {"Text": {"text": "こうげき"}}}}
//
// The placing entry's members are merged over the prefab's root (objects member by member, other
// values replaced, null removes), its children are added after the prefab's, and each override
// is merged the same way into the object at that path below the root. The theme
// (assets/Prefabs/Theme.json) names shared colours, sizes and pictures, used as "$name".
//
// A part shared by several scenes (the battle, the sound managers) is a file of objects like a
// scene file, included in the "objects" list with overrides addressed from its top-level names:
//
//   {"include": "Prefabs/BattleStage",
//    "overrides": {"Canvas/AttackButton/Label": {"Text": {"text": "こうげき"}}}}
//
// Errors name the file and the field of the bad member, as every JsonReader error does
// (`Scenes/main.json: field "objects[3].overrides['Canvas/Label'].Text.size": ...`).

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Engine.hpp"

namespace rr {

class GameObject;
class Scene;

class SceneFile {
public:
    // Builds the objects of the scene file at `assetPath` ("Scenes/main") into `scene`, with the
    // component types registered on the scene's engine. Awake runs once all are built. In a
    // running scene it adds the file's objects at the top level.
    static void Build(Scene& scene, std::string_view assetPath);
    // A builder for Engine::RegisterScene: the file "Scenes/<sceneName>".
    static SceneBuilder Builder(std::string sceneName);
    // Places the prefab "Prefabs/<name>" (or any entry file at `assetPath` with a '/') under
    // `parent` in a running scene; its components awake before this returns.
    static GameObject& Instantiate(Scene& scene, std::string_view prefab, GameObject* parent);
};

}  // namespace rr
