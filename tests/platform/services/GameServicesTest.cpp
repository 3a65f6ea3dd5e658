/*
 * Checks the global access point through which code reaches the installed services. Asking for a
 * service that is not installed throws an error naming it, and a scoped guard installs services
 * for its lifetime. Guards nest: when one ends, whatever was installed before it is back,
 * including nothing at all. The first test relies on no service being installed when it runs.
 */
#include "platform/services/GameServices.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/services/MemoryAssetCatalogue.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"

namespace rr {
namespace {

// The message of what `ask` throws, or "" when it throws nothing.
template <class F>
std::string ErrorOf(F ask) {
    try {
        // Only logic errors are turned into text. An exception of another type passes through and
        // fails the calling test.
        ask();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(GameServices, AMissingServiceIsNamed) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        std::string (*ask)();
    } cases[] = {
        {"preference store", [] { return ErrorOf([] { GameServices::Preferences(); }); }},
        {"asset catalogue", [] { return ErrorOf([] { GameServices::Assets(); }); }},
        {"random source", [] { return ErrorOf([] { GameServices::Random(); }); }},
        {"analytics service", [] { return ErrorOf([] { GameServices::AnalyticsService(); }); }},
        {"application service", [] { return ErrorOf([] { GameServices::Application(); }); }},
        {"rewarded video service",
         [] { return ErrorOf([] { GameServices::RewardedVideoService(); }); }},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.ask().find(c.name), std::string::npos) << c.name << ": " << c.ask();
}

TEST(GameServices, AGuardInstallsForItsLifeAndPutsBackWhatWasThere) {
    MemoryPreferenceStore outerStore;
    MemoryPreferenceStore innerStore;
    MemoryAssetCatalogue assets;
    SeededRandomSource random(1);
    {
        ScopedServices outer({.preferences = &outerStore, .random = &random});
        EXPECT_EQ(&GameServices::Preferences(), &outerStore);
        {
            // A null member leaves the service installed before it.
            ScopedServices inner({.preferences = &innerStore, .assets = &assets});
            EXPECT_EQ(&GameServices::Preferences(), &innerStore);
            EXPECT_EQ(&GameServices::Assets(), &assets);
            EXPECT_EQ(&GameServices::Random(), &random);
        }
        EXPECT_EQ(&GameServices::Preferences(), &outerStore);
        EXPECT_EQ(&GameServices::Random(), &random);
        // Only the inner guard had installed a catalogue, so its end must bring back the empty
        // state rather than leave a pointer to the inner guard's choice.
        EXPECT_NE(ErrorOf([] { GameServices::Assets(); }), "");
    }
    EXPECT_NE(ErrorOf([] { GameServices::Preferences(); }), "");
    EXPECT_NE(ErrorOf([] { GameServices::Random(); }), "");
}

}  // namespace
}  // namespace rr
