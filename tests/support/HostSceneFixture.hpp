#pragma once

// A test scene with one plain component to run routines and tweens on, and a canvas for widgets.

#include <gtest/gtest.h>

#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {

class Host : public Component {};

struct HostSceneFixture : ::testing::Test {
    headless::TestGame game;
    Host* host = nullptr;
    GameObject* canvas = nullptr;
    void SetUp() override {
        game.Start("s", [this](Scene& s) {
            host = &s.CreateObject("host").AddComponent<Host>();
            canvas = &s.CreateWidget("canvas");
            canvas->AddComponent<Canvas>();
        });
    }
    Scene& scene() { return game.scene(); }
};

}  // namespace rr
