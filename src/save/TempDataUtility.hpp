#pragma once

#include <cstdint>

namespace rr {

// Hands the chosen quest from the main scene to the battle scene through the preference store.
class TempDataUtility {
public:
    static constexpr const char* CurrentSelectedQuestKey = "CurrentSelectedQuestKey";

    // Stores the decimal id; does not have the store write to disk.
    static void PutSelectedQuestId(std::int64_t id);
    // The stored id. Throws InvalidOperationError "No CurrentSelectedQuestKey" when none is
    // stored, and one naming the key and the text when the text is not a 64-bit integer.
    static std::int64_t GetSelectedQuestId();
};

}  // namespace rr
