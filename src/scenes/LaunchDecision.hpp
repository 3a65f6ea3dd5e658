#pragma once

#include <functional>
#include <string>

#include "records/SaveData.hpp"
#include "save/SaveDataRecovery.hpp"

namespace rr {

// What the launch decided.
struct LaunchOutcome {
    // "main" or "opening0".
    std::string nextScene;
    // The save as stored last.
    SaveData saveData;
    // Whether a save was stored when the decision was taken.
    bool hasSaveData;
    // Where the stored save came from (Fresh on a first launch).
    SaveDataSource source;
    // Why a stored save was set aside; empty when none was.
    std::string problem;
};

// The launch's decision, taken once after the title: load (or create) the save, set the
// analytics user id, report "launch", store the save and choose the next scene. A player
// whose save says the tutorial is finished goes to "main"; everyone else starts "opening0"
// with a fresh save that keeps only the user id. A stored save that cannot be used does not
// stop the launch: see SaveDataRecovery.
class LaunchDecision {
public:
    using UserIdMaker = std::function<std::string()>;

    // `newUserId` makes the id of a first-time player (a random UUID when empty).
    static LaunchOutcome Decide(const UserIdMaker& newUserId = {});
};

}  // namespace rr
