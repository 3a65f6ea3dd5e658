/*
 * Binds the menu's widgets from the scene entry; Read has to run before the accessors, which
 * dereference their pointers unchecked.
 */
#include "panels/MainView.hpp"

#include "panels/CountDownView.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"

namespace rr {

void MainView::Read(SceneFields& fields) {
    // The rr:: is needed because the accessor of the same name hides the class here.
    countDownView = &fields.Ref<rr::CountDownView>("countDownView");
    questButton = &fields.Ref<Button>("questButton");
    abilityButton = &fields.Ref<Button>("abilityButton");
    statusButton = &fields.Ref<Button>("statusButton");
    soundConfigButton = &fields.Ref<Button>("soundConfigButton");
}

}  // namespace rr
