#pragma once

// Position, scale and parent of a GameObject. World placement is the parent's world position
// plus the parent's world scale times the local position (there is no rotation). World y grows
// upwards; on an interface canvas one world unit is one window pixel.

#include <cstddef>
#include <vector>

#include "platform/Math.hpp"

namespace rr {

class GameObject;
class RectTransform;
struct WidgetPlacement;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    // Re-parents (null: the scene's top level). With worldPositionStays the object keeps its
    // world position and scale; otherwise its local values are kept. Throws
    // std::invalid_argument for a parent in another scene or below this object.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    // Precondition: index < childCount(). Children keep the order they were added in.
    Transform& GetChild(std::size_t index) const { return *children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    bool IsChildOf(const Transform& ancestor) const;

    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    // The product of the scales up to the top level.
    Vec3 lossyScale() const;
    // position() and lossyScale() together, in one climb to the top level.
    void GetWorld(Vec3& position, Vec3& scale) const;
    // The world placement of a child with these local values under a parent placed at
    // parentPosition with parentScale: GetWorld's step from a parent to its child.
    static void Place(Vec3 local, Vec3 localScale, Vec3 parentPosition, Vec3 parentScale,
                      Vec3& position, Vec3& scale);

    // The layout rectangle, when the object has one.
    RectTransform* rectTransform() const { return rect_; }

private:
    friend class GameObject;
    friend class RectTransform;
    friend class Scene;
    friend struct WidgetPlacement;
    void RemoveChild(Transform* child);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;  // for a layout rectangle only z is used
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    RectTransform* rect_ = nullptr;
};

}  // namespace rr
