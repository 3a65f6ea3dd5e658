/*
 * Lets code that reaches its services through the global access point run without files or a
 * network. The fixture installs its own objects as the services; a test fills the catalogue with
 * PutHero, runs the code and then inspects the same objects for what was stored, sent or opened.
 * Heroes are written as JSON text, so they pass through the real content loading.
 */
#pragma once

// Test services for the save rules and the launch: an in-memory store and catalogue, a
// recording analytics service, and small builders of hero content.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Analytics.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/LocalApplicationService.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"

namespace rr::test {

// The user id is the one in force when the event was sent, so a later SetUserId does not alter
// earlier records.
struct RecordedEvent {
    std::string userId;
    std::string name;
    AnalyticsParameters parameters;
};

class RecordingAnalytics final : public Analytics {
public:
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    AnalyticsResult CustomEvent(const std::string& name,
                                const AnalyticsParameters& parameters) override {
        // The event is recorded whatever the result is, so a test can simulate a failure and still
        // see what was sent.
        events.push_back({userId_, name, parameters});
        return result;
    }
    const std::string& UserId() const { return userId_; }

    std::vector<RecordedEvent> events;
    AnalyticsResult result = AnalyticsResult::Ok;

private:
    std::string userId_;
};

// Tests fill this by position in braces, so the order of the fields matters. The parameter comes
// last and may be left out, which means an ability that adds nothing.
struct TestAbility {
    std::int64_t id;
    std::string type;  // "Add", "GrowBonous", "LimitRelease"
    std::int32_t point;
    std::vector<std::int64_t> deps;
    std::string parameter =
        R"({"maxHp":0,"attack":0,"defence":0,"magicAttack":0,"magicDefence":0})";
};

// The same text serves as catalogue key and as reference in the JSON, so a dependency or a hero's
// ability is found only if both come from here.
inline std::string AbilityPath(std::int64_t id) {
    return "GameData/Ability/Ability" + std::to_string(id);
}

// Puts a hero and its abilities into the catalogue.
inline void PutHero(
    MemoryAssetCatalogue& assets, std::int64_t heroId, const std::vector<TestAbility>& abilities,
    const std::string& initial =
        R"({"maxHp":50,"attack":10,"defence":5,"magicAttack":3,"magicDefence":2})",
    const std::string& limit =
        R"({"maxHp":999,"attack":999,"defence":999,"magicAttack":999,"magicDefence":999})",
    const std::string& rate =
        R"({"maxHp":2.5,"attack":1.5,"defence":1.0,"magicAttack":0.5,"magicDefence":0.5})") {
    // Collects quoted paths with commas between them; with no abilities it stays empty and the
    // JSON gets an empty array.
    std::string list;
    for (const TestAbility& a : abilities) {
        std::string deps;
        for (std::int64_t d : a.deps) {
            deps += (deps.empty() ? "\"" : ",\"") + AbilityPath(d) + "\"";
        }
        // The key depends on the ability id alone, so two heroes that use the same id refer to the
        // same entry. The texts go in without escaping and must not contain quotes.
        assets.Put(AbilityPath(a.id),
                   "{\"id\":" + std::to_string(a.id) + ",\"name\":\"能力" + std::to_string(a.id) +
                       "\",\"description\":\"説明\",\"abilityType\":\"" + a.type +
                       "\",\"battleParameter\":" + a.parameter + ",\"abilityReleasePoint\":" +
                       std::to_string(a.point) + ",\"dependentAbilityList\":[" + deps + "]}");
        list += (list.empty() ? "\"" : ",\"") + AbilityPath(a.id) + "\"";
    }
    // Hero files are named with at least four digits: 1 becomes Player0001, and a longer id is
    // left as it is.
    std::string digits = std::to_string(heroId);
    while (digits.size() < 4) {
        digits.insert(0, "0");
    }
    assets.Put(
        "GameData/PlayerBaseData/Player" + digits,
        "{\"id\":" + std::to_string(heroId) +
            R"(,"name":"テスト勇者","sprite":"Sprites/Hero","animatorController":"Animations/Hero","initialParameter":)" +
            initial + ",\"initialLimitParameter\":" + limit + ",\"growRate\":" + rate +
            ",\"abilityList\":[" + list + "]}");
}

// Installs in-memory services for the duration of a test.
class ServicesTest : public ::testing::Test {
protected:
    MemoryPreferenceStore prefs;
    MemoryAssetCatalogue assets;
    // The fixed seed gives every test the same sequence of random numbers.
    SeededRandomSource random{42};
    RecordingAnalytics analytics;
    LocalApplicationService app{"Linux", "jp.example.rebirthroad"};
    // Declared last because it holds pointers to the members above: they are built before it and
    // destroyed after it.
    ScopedServices services{{.preferences = &prefs,
                             .assets = &assets,
                             .random = &random,
                             .analytics = &analytics,
                             .application = &app}};
};

}  // namespace rr::test
