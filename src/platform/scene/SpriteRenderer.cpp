#include "platform/scene/SpriteRenderer.hpp"

#include "platform/scene/Scene.hpp"

namespace rr {

void SpriteRenderer::OnAttached() {
    scene().RegisterSprite(this);
}

}  // namespace rr
