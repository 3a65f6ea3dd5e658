/*
 * Turns the stored save, or its absence, into the outcome of the launch. Without a save it creates
 * one, reports it and stores it; otherwise the save passes through recovery and migration first.
 * Both paths set the analytics user id before TrackLaunch, so the event is reported under that
 * user.
 */
#include "scenes/LaunchDecision.hpp"

#include "platform/services/Analytics.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Uuid.hpp"
#include "save/SaveDataUtility.hpp"
#include "scenes/AnalyticsUtility.hpp"

namespace rr {

LaunchOutcome LaunchDecision::Decide(const UserIdMaker& newUserId) {
    const bool hasSaveData = SaveDataUtility::HasSaveData();
    if (!hasSaveData) {
        const std::string userId = newUserId ? newUserId() : Uuid::NewV4();
        SaveData saveData = SaveDataUtility::CreateInitialSaveData(userId);
        GameServices::AnalyticsService().SetUserId(saveData.UserId());
        AnalyticsUtility::TrackLaunch(saveData);
        SaveDataUtility::PutSaveData(saveData);
        return LaunchOutcome{"opening0", std::move(saveData), false, SaveDataSource::Fresh, ""};
    }

    RecoveredSaveData loaded = SaveDataRecovery::LoadAndMigrate();
    const SaveData& migrated = loaded.saveData;
    GameServices::AnalyticsService().SetUserId(migrated.UserId());
    // Carries the rebirth count as loaded, before a reset for an unfinished tutorial.
    AnalyticsUtility::TrackLaunch(migrated);
    // Stored before the tutorial check, so the finished path leaves the migrated save in place;
    // the unfinished path overwrites it below.
    SaveDataUtility::PutSaveData(migrated);
    if (migrated.FinishedTutorial()) {
        // `migrated` refers to a part of `loaded` other than `problem`, so moving the text out
        // leaves the save intact.
        return LaunchOutcome{"main", migrated, true, loaded.source, std::move(loaded.problem)};
    }
    SaveData fresh = SaveDataUtility::CreateInitialSaveData(migrated.UserId());
    SaveDataUtility::PutSaveData(fresh);
    return LaunchOutcome{"opening0", std::move(fresh), true, loaded.source,
                         std::move(loaded.problem)};
}

}  // namespace rr
