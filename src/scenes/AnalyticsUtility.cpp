#include "scenes/AnalyticsUtility.hpp"

#include "platform/services/GameServices.hpp"
#include "save/SaveData.hpp"

namespace rr {

AnalyticsParameters AnalyticsUtility::ToDict(const SaveData& saveData) {
    return AnalyticsParameters{{"rebirth_count", saveData.RebirthCount()}};
}

AnalyticsResult AnalyticsUtility::TrackLaunch(const SaveData& saveData) {
    return GameServices::AnalyticsService().CustomEvent("launch", ToDict(saveData));
}

AnalyticsResult AnalyticsUtility::TrackDead(const SaveData& saveData) {
    return GameServices::AnalyticsService().CustomEvent("dead", ToDict(saveData));
}

AnalyticsResult AnalyticsUtility::TrackClear(const SaveData& saveData) {
    return GameServices::AnalyticsService().CustomEvent("clear", ToDict(saveData));
}

}  // namespace rr
