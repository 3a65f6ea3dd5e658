#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rr {

class SaveData;

// The stored text of a save: compact JSON, members in declaration order.
class SaveDataSerializer {
public:
    // The largest rebirth or quest count a save may hold: no player comes near it, and the
    // rules' additions cannot wrap past it.
    static constexpr std::int64_t MaxCount = 2147483647;

    // {"userId":"","rebirthCount":0,"clearedQuestIdList":[],...} on one line, no whitespace.
    static std::string Serialize(const SaveData& saveData);
    // Matches members to fields by name and ignores unknown members. An absent list reads as
    // empty, an absent parameter record (or parameter) as zeros and an absent value as 0, false
    // or "". Text that is not JSON, a member of the wrong kind or null, and an impossible count
    // (below 0; rebirths and quests above MaxCount) raise a JsonError naming `source` and the
    // field.
    static SaveData Deserialize(std::string_view text, const std::string& source = "SaveData");
};

}  // namespace rr
