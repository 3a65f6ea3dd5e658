#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {
namespace {

Vec3 Mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// An axis scaled to zero has no inverse; giving 0 keeps infinities and NaNs from a zero divisor
// out of the local values.
float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

// The climb starts at this object, so an object counts as a child of itself. SetParent relies on
// that to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // Both checks come before any change, so a throw leaves the hierarchy as it was. A loop of
    // parents would make every climb to the top level endless.
    if (parent) {
        if (&parent->gameObject().scene() != &owner_->scene()) {
            throw std::invalid_argument("SetParent: \"" + parent->gameObject().name() +
                                        "\" is in another scene than \"" + owner_->name() + "\"");
        }
        if (parent->IsChildOf(*this)) {
            throw std::invalid_argument("SetParent: \"" + parent->gameObject().name() + "\" is \"" +
                                        owner_->name() + "\" or below it");
        }
    }
    Vec3 world;
    Vec3 worldScale;
    // The world placement has to be read while the old parent is still linked; afterwards it would
    // be computed under the new one.
    GetWorld(world, worldScale);
    if (parent_)
        parent_->RemoveChild(this);
    parent_ = parent;
    owner_->scene().HierarchyChanged();
    if (parent_)
        parent_->children_.push_back(this);
    if (worldPositionStays) {
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1.0f, 1.0f, 1.0f};
        // Undoes the new parent's scale: a world scale of 2 under a parent scaled by 4 becomes a
        // local scale of 0.5. With no parent the divisor is 1.
        localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y),
                       SafeDiv(worldScale.z, ps.z)};
        // SetPosition works against parent_, so it must follow the re-linking above.
        SetPosition(world);
    }
}

void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Vec3 Transform::localPosition() const {
    if (rect_) {
        // x and y are worked out on each call, so they follow the anchor reference when it moves.
        const Vec2 ref = rect_->AnchorReference();
        return {ref.x + rect_->anchoredPosition.x, ref.y + rect_->anchoredPosition.y,
                localPosition_.z};
    }
    return localPosition_;
}

void Transform::SetLocalPosition(Vec3 p) {
    if (rect_) {
        const Vec2 ref = rect_->AnchorReference();
        // The inverse of localPosition: with a reference of 100, a wanted x of 130 is stored as an
        // anchored offset of 30.
        rect_->anchoredPosition = {p.x - ref.x, p.y - ref.y};
        localPosition_.z = p.z;
        return;
    }
    localPosition_ = p;
}

Vec3 Transform::position() const {
    Vec3 p;
    Vec3 s;
    GetWorld(p, s);
    return p;
}

void Transform::GetWorld(Vec3& position, Vec3& scale) const {
    const Vec3 local = rect_ ? localPosition() : localPosition_;
    if (!parent_) {
        position = local;
        scale = localScale_;
        return;
    }
    Vec3 base;
    Vec3 parentScale;
    parent_->GetWorld(base, parentScale);
    Place(local, localScale_, base, parentScale, position, scale);
}

void Transform::Place(Vec3 local, Vec3 localScale, Vec3 parentPosition, Vec3 parentScale,
                      Vec3& position, Vec3& scale) {
    // The local offset is stretched by the parent's scale before it is added: a parent at 10 with
    // scale 2 puts a child with local 3 at 16.
    const Vec3 scaled = Mul(parentScale, local);
    position = {parentPosition.x + scaled.x, parentPosition.y + scaled.y,
                parentPosition.z + scaled.z};
    scale = Mul(parentScale, localScale);
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vec3 base;
    Vec3 s;
    parent_->GetWorld(base, s);
    // Solves Place for the local value: a world x of 16 under a parent at 10 with scale 2 gives
    // (16 - 10) / 2 = 3.
    SetLocalPosition(
        {SafeDiv(p.x - base.x, s.x), SafeDiv(p.y - base.y, s.y), SafeDiv(p.z - base.z, s.z)});
}

Vec3 Transform::lossyScale() const {
    // Multiplied from the top level down, as a walk down the tree (WidgetPlacement) does.
    return parent_ ? Mul(parent_->lossyScale(), localScale_) : localScale_;
}

}  // namespace rr
