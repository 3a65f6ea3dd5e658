#include "panels/LevelUpView.hpp"

#include <stdexcept>
#include <utility>

#include "panels/LevelUpCell.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/tween/ObjectTweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/PlayerData.hpp"

namespace rr {

void LevelUpView::Read(SceneFields& fields) {
    frame = &fields.Ref<RectTransform>("frame");
}

Routine LevelUpView::Play(PlayerData beforePlayerData, PlayerData afterPlayerData) {
    LevelUpCell* cell = gameObject().GetComponent<LevelUpCell>();
    if (cell == nullptr)
        throw std::logic_error("LevelUpView on \"" + gameObject().name() +
                               "\": the object has no LevelUpCell");
    Transform& slide = frame->transform();
    const float screenHeight = scene().screenSize().y;
    const Vec3 rest = slide.position();
    slide.SetPosition(Vec3{rest.x, rest.y + screenHeight, rest.z});
    cell->SetInitial(beforePlayerData);
    co_await TweenPosition(slide, rest, SlideDuration);

    co_await Wait(PauseBeforeCount);
    co_await cell->PlayAnimation(std::move(beforePlayerData), std::move(afterPlayerData));
    co_await Wait(PauseAfterCount);

    const Vec3 own = transform().position();
    co_await TweenPosition(slide, Vec3{own.x, own.y - screenHeight, own.z}, SlideDuration);
}

}  // namespace rr
