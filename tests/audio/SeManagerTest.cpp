#include "audio/SeManager.hpp"

#include <stdexcept>
#include <string>

#include "SoundFixture.hpp"
#include "platform/audio/AudioSource.hpp"

namespace rr {
namespace {

class SeManagerTest : public test::SoundFixture {};

struct EffectCase {
    void (*play)(SeManager&);
    const char* clip;
};
const EffectCase kEffects[] = {
    {[](SeManager& m) { m.PlayAttack(); }, "Audio/Se/Attack"},
    {[](SeManager& m) { m.PlayDefeat(); }, "Audio/Se/Defeat"},
    {[](SeManager& m) { m.PlayMove(); }, "Audio/Se/Move"},
    {[](SeManager& m) { m.PlayLevelUpCount(); }, "Audio/Se/LevelUpCount"},
    {[](SeManager& m) { m.PlayDecision(); }, "Audio/Se/Decision"},
    {[](SeManager& m) { m.PlayCancel(); }, "Audio/Se/Cancel"},
    {[](SeManager& m) { m.PlayClick(); }, "Audio/Se/Click"}};

TEST_F(SeManagerTest, EachEffectPlaysItsOwnClipAndTheyOverlap) {
    StartScene();
    // No time passes between the calls, so all the clips have to sound together.
    for (const EffectCase& c : kEffects)
        c.play(*se);
    for (const EffectCase& c : kEffects) {
        EXPECT_EQ(Plays(c.clip), 1) << c.clip;
        // Silence reads as -1, so any volume from 0 up counts as sounding.
        EXPECT_GE(Sounding(c.clip), 0.0f) << c.clip;
    }
}

TEST_F(SeManagerTest, ARepeatedEffectRestartsInsteadOfLayering) {
    StartScene();
    // The restart at 0.1 s must last until 0.5 s. The final check at 0.45 s lies after 0.4 s,
    // where the first copy would have ended.
    game.backend().audio().SetClipLength("Audio/Se/Cancel", 0.4);
    se->PlayCancel();
    game.Advance(0.1f);
    se->PlayCancel();
    int voices = 0;
    for (const auto& [clip, volume] : game.backend().audio().Sounding())
        voices += clip == "Audio/Se/Cancel" ? 1 : 0;
    EXPECT_EQ(voices, 1);
    EXPECT_EQ(Plays("Audio/Se/Cancel"), 2);
    game.Advance(0.35f);  // heard from the restart on, past the first copy's end
    EXPECT_GE(Sounding("Audio/Se/Cancel"), 0.0f);
}

TEST_F(SeManagerTest, TheSwitchSilencesEveryEffect) {
    // Lower case here, "False" in other tests: both spellings must switch the sound off.
    store.SetString("KEY_SE", "false");
    StartScene();
    for (const EffectCase& c : kEffects)
        c.play(*se);
    for (const EffectCase& c : kEffects)
        EXPECT_EQ(Plays(c.clip), 0) << c.clip;

    // Takes effect at once, without rebuilding the scene.
    se->SetEnableAudioSources(true);
    se->PlayAttack();
    EXPECT_EQ(Plays("Audio/Se/Attack"), 1);
    se->SetEnableAudioSources(false);
    EXPECT_LT(Sounding("Audio/Se/Attack"), 0.0f);  // switching off stops what sounds
}

TEST_F(SeManagerTest, NamesAnEffectTheSceneDidNotWire) {
    StartScene();
    se->decisionAudio = nullptr;
    try {
        se->PlayDecision();
        ADD_FAILURE() << "played a missing effect";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("decisionAudio"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rr
