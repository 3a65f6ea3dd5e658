#include "audio/SoundObjects.hpp"

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Backend.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {

namespace {

AudioSource* AddSource(Scene& scene, GameObject& owner, const char* name, const char* clip,
                       bool loop) {
    AudioSource& source = scene.CreateObject(name, &owner).AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    scene.engine().backend().Audio().Preload(clip);
    return &source;
}

}  // namespace

// The sources go in before the manager: a manager added outside a scene builder awakes at once
// and switches the sources it finds below it then.
BgmManager& SoundObjects::AddBgm(Scene& scene, GameObject* parent) {
    GameObject& object = scene.CreateObject("BgmManager", parent);
    AudioSource* main = AddSource(scene, object, "MainAudio", "Audio/Bgm/Main", true);
    AudioSource* battle = AddSource(scene, object, "BattleAudio", "Audio/Bgm/Battle", true);
    AudioSource* win = AddSource(scene, object, "WinAudio", "Audio/Bgm/Win", false);
    AudioSource* boss = AddSource(scene, object, "BossAudio", "Audio/Bgm/Boss", true);
    AudioSource* gameOver = AddSource(scene, object, "GameOverAudio", "Audio/Bgm/GameOver", true);
    BgmManager& bgm = object.AddComponent<BgmManager>();
    bgm.mainAudio = main;
    bgm.battleAudio = battle;
    bgm.winAudio = win;
    bgm.bossAudio = boss;
    bgm.gameOverAudio = gameOver;
    return bgm;
}

SeManager& SoundObjects::AddSe(Scene& scene, GameObject* parent) {
    GameObject& object = scene.CreateObject("SeManager", parent);
    AudioSource* attack = AddSource(scene, object, "AttackAudio", "Audio/Se/Attack", false);
    AudioSource* defeat = AddSource(scene, object, "DefeatAudio", "Audio/Se/Defeat", false);
    AudioSource* move = AddSource(scene, object, "MoveAudio", "Audio/Se/Move", false);
    AudioSource* levelUpCount =
        AddSource(scene, object, "LevelUpCountAudio", "Audio/Se/LevelUpCount", false);
    AudioSource* decision = AddSource(scene, object, "DecisionAudio", "Audio/Se/Decision", false);
    AudioSource* cancel = AddSource(scene, object, "CancelAudio", "Audio/Se/Cancel", false);
    SeManager& se = object.AddComponent<SeManager>();
    se.attackAudio = attack;
    se.defeatAudio = defeat;
    se.moveAudio = move;
    se.levelUpCountAudio = levelUpCount;
    se.decisionAudio = decision;
    se.cancelAudio = cancel;
    return se;
}

SoundObjects::Managers SoundObjects::Add(Scene& scene, GameObject* parent) {
    BgmManager& bgm = AddBgm(scene, parent);
    SeManager& se = AddSe(scene, parent);
    return Managers{bgm, se};
}

}  // namespace rr
