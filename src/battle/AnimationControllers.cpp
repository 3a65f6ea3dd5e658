/*
 * Each call reads the text from the game's asset catalogue and parses it afresh; the file name
 * goes along for error messages.
 */
#include "battle/AnimationControllers.hpp"

#include "platform/animation/AnimationController.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"

namespace rr {

std::shared_ptr<const AnimationController> AnimationControllers::Load(const std::string& path) {
    const AssetCatalogue& assets = GameServices::Assets();
    return AnimationController::Parse(assets.LoadText(path), assets.FileName(path));
}

}  // namespace rr
