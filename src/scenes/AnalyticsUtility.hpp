#pragma once

#include <cstdint>
#include <string>

#include "platform/services/Analytics.hpp"

namespace rr {

class SaveData;

// The game's custom analytics events, each with the single value "rebirth_count".
// The result code of the service is returned unchanged; failures show only there.
class AnalyticsUtility {
public:
    static AnalyticsResult TrackLaunch(const SaveData& saveData);  // "launch"
    static AnalyticsResult TrackDead(const SaveData& saveData);    // "dead"
    static AnalyticsResult TrackClear(const SaveData& saveData);   // "clear"

private:
    // Traces the event, then sends it.
    static AnalyticsResult Send(const std::string& name, const SaveData& saveData);
    static AnalyticsParameters ToDict(const SaveData& saveData);
};

}  // namespace rr
