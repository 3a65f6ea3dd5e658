#pragma once

#include <string>
#include <string_view>

namespace rr {

class SaveData;

// The stored text of a save: compact JSON, members in declaration order.
class SaveDataSerializer {
public:
    // {"userId":"","rebirthCount":0,"clearedQuestIdList":[],...} on one line, no whitespace.
    static std::string Serialize(const SaveData& saveData);
    // Matches members to fields by name and ignores unknown members. An absent list reads as
    // empty, an absent parameter record (or parameter) as zeros and an absent value as 0, false
    // or "". Text that is not JSON, or a member of the wrong kind, raises a JsonError naming
    // `source` and the field.
    static SaveData Deserialize(std::string_view text, const std::string& source = "SaveData");
};

}  // namespace rr
