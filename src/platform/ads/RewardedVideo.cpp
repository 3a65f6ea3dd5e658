/*
 * Maps each result to a fixed string; a value outside the enumerators also gives "Failed".
 */
#include "platform/ads/RewardedVideo.hpp"

namespace rr {

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            return "Finished";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Failed:
            return "Failed";
    }
    return "Failed";
}

}  // namespace rr
