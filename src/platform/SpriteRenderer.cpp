/*
 * Registers a sprite renderer with its scene as soon as it is attached.
 */
#include "platform/SpriteRenderer.hpp"

#include "platform/Scene.hpp"

namespace rr {

void SpriteRenderer::OnAttached() {
    scene().RegisterSprite(this);
}

}  // namespace rr
