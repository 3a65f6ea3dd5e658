#include "scenes/AnalyticsUtility.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/GameServices.hpp"
#include "platform/services/Trace.hpp"
#include "records/SaveData.hpp"

namespace rr {

AnalyticsResult AnalyticsUtility::Send(const std::string& name, const SaveData& saveData) {
    const AnalyticsParameters parameters = ToDict(saveData);
    // Starts as an object, not null, so that an event without parameters would still trace as {}.
    Json params = Json::object();
    for (const auto& [key, value] : parameters)
        params[key] = value;
    // Traced before the call, so the trace holds the event even when the service returns a
    // failure.
    TraceEvent("analytics", Json{{"name", name}, {"params", params}});
    return GameServices::AnalyticsService().CustomEvent(name, parameters);
}

AnalyticsParameters AnalyticsUtility::ToDict(const SaveData& saveData) {
    return AnalyticsParameters{{"rebirth_count", saveData.RebirthCount()}};
}

AnalyticsResult AnalyticsUtility::TrackLaunch(const SaveData& saveData) {
    return Send("launch", saveData);
}

AnalyticsResult AnalyticsUtility::TrackDead(const SaveData& saveData) {
    return Send("dead", saveData);
}

AnalyticsResult AnalyticsUtility::TrackClear(const SaveData& saveData) {
    return Send("clear", saveData);
}

}  // namespace rr
