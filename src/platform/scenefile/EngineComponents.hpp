#pragma once

namespace rr {

class ComponentTypes;

// Registers the engine's own components with the values a scene file sets on them:
//   Canvas        order, mode ("ScreenSpace" | "WorldSpace")
//   Camera        size (half the visible height), background
//   SpriteRenderer picture, color, order, flipX, size
//   Animator      controller ("Animations/Hero"), speed, state (played at once)
//   AudioSource   clip, loop, volume
//   Text          text, size, color, align, wrap, raycastTarget
//   Image         picture, color, fillAmount, raycastTarget
//   Button        interactable
//   Slider        min, max, value, fill (the fill's RectTransform)
//   ScrollView    content (the moving child's RectTransform)
//   WidgetGroup   alpha, interactable, blocksRaycasts
// Every component also takes "enabled".
void RegisterEngineComponents(ComponentTypes& types);

}  // namespace rr
