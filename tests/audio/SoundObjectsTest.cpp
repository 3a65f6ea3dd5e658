#include "audio/SoundObjects.hpp"

#include <algorithm>
#include <string>

#include "SoundFixture.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"

namespace rr {
namespace {

class SoundObjectsTest : public test::SoundFixture {};

TEST_F(SoundObjectsTest, BuildsFindableManagersWithPreloadedClips) {
    StartScene();
    EXPECT_EQ(game.scene().FindObjectOfType<BgmManager>(), bgm);
    EXPECT_EQ(game.scene().FindObjectOfType<SeManager>(), se);
    EXPECT_EQ(bgm->gameObject().GetComponentsInChildren<AudioSource>().size(), 5u);
    EXPECT_EQ(se->gameObject().GetComponentsInChildren<AudioSource>().size(), 7u);
    EXPECT_TRUE(bgm->mainAudio->loop);
    EXPECT_FALSE(bgm->winAudio->loop);
    EXPECT_FALSE(se->attackAudio->loop);
    const auto& preloaded = game.backend().audio().preloaded();
    for (const char* clip : {"Audio/Bgm/Main", "Audio/Bgm/GameOver", "Audio/Se/LevelUpCount"}) {
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), clip), preloaded.end()) << clip;
    }
}

TEST_F(SoundObjectsTest, ManagersAddedDuringPlayObeyTheSwitchesToo) {
    // Starts with an empty scene, so that Add runs during play and not while the scene is built.
    game.Start("late", [](Scene&) {});
    store.SetString("KEY_BGM", "False");
    store.SetString("KEY_SE", "False");
    SoundObjects::Managers managers = SoundObjects::Add(game.scene());
    managers.bgm.PlayMain();
    managers.se.PlayAttack();
    // Longer than a fade, so a track that started late would show up too.
    game.Advance(1.5f);
    EXPECT_EQ(Plays("Audio/Bgm/Main"), 0);
    EXPECT_EQ(Plays("Audio/Se/Attack"), 0);
}

}  // namespace
}  // namespace rr
