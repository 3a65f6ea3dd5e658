/*
 * Hands the selected quest's id from one part of the game to another as decimal text in the
 * preferences.
 */
#include "save/TempDataUtility.hpp"

#include <charconv>
#include <string>

#include "platform/services/GameServices.hpp"
#include "platform/services/PreferenceStore.hpp"
#include "rules/InvalidOperationError.hpp"

namespace rr {

void TempDataUtility::PutSelectedQuestId(std::int64_t id) {
    // Unlike PutSaveData, this does not ask the store to write to disk.
    GameServices::Preferences().SetString(CurrentSelectedQuestKey, std::to_string(id));
}

std::int64_t TempDataUtility::GetSelectedQuestId() {
    const std::optional<std::string> text =
        GameServices::Preferences().GetString(CurrentSelectedQuestKey);
    if (!text) {
        throw InvalidOperationError("No CurrentSelectedQuestKey");
    }
    std::int64_t id = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [ptr, ec] = std::from_chars(begin, end, id);
    // Both tests are needed: "12abc" parses as 12 without an error but stops before the end, while
    // empty text or a number beyond 64 bits sets the error code.
    if (ec != std::errc() || ptr != end) {
        throw InvalidOperationError(std::string("CurrentSelectedQuestKey: \"") + *text +
                                    "\" is not a quest id");
    }
    return id;
}

}  // namespace rr
