#pragma once

// A scene with the standard sound objects, on the headless backend with an in-memory
// preference store holding the sound switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "audio/SoundObjects.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "scenes/GameComponents.hpp"
#include "support/TestGame.hpp"

namespace rr::test {

constexpr double kFrame = 1.0 / 60.0;

// One step of a clip's life on the audio log, in seconds from a chosen moment.
struct AudioStep {
    headless::AudioEvent::Kind kind;
    float volume;
    double at;
};

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameComponents(game.engine()); }

    // Builds the scene with the switches as stored now.
    void StartScene() {
        game.Start("sound", [this](Scene& s) {
            SoundObjects::Managers managers = SoundObjects::Add(s);
            bgm = &managers.bgm;
            se = &managers.se;
        });
    }

    // The plays, stops and volume changes of `clip` since game time `since`.
    std::vector<AudioStep> Steps(const std::string& clip, double since) const {
        std::vector<AudioStep> steps;
        for (const headless::AudioEvent& e : game.audioLog()) {
            if (e.clip == clip && e.time >= since - 1e-9)
                steps.push_back({e.kind, e.volume, e.time - since});
        }
        return steps;
    }

    int Plays(const std::string& clip) const {
        int plays = 0;
        for (const headless::AudioEvent& e : game.audioLog())
            plays += (e.clip == clip && e.kind == headless::AudioEvent::Kind::Play) ? 1 : 0;
        return plays;
    }

    // The volume `clip` sounds at now, or -1 when it is silent.
    float Sounding(const std::string& clip) {
        for (const auto& [name, volume] : game.backend().audio().Sounding()) {
            if (name == clip)
                return volume;
        }
        return -1.0f;
    }

    MemoryPreferenceStore store;
    FileAssetCatalogue assets{RR_ASSETS_DIR};
    ScopedServices services{{.preferences = &store, .assets = &assets}};
    headless::TestGame game;
    BgmManager* bgm = nullptr;
    SeManager* se = nullptr;
};

}  // namespace rr::test
