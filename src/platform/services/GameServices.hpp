#pragma once

namespace rr {

class PreferenceStore;
class AssetCatalogue;
class RandomSource;
class Analytics;
class ApplicationService;

// The services that the game's static utilities reach (the save store, the content loader, the
// damage roll, analytics, store links). The program installs its implementations at start and
// tests install theirs; the registry does not own them, so they must outlive their use.
// Asking for a service that is not installed throws std::logic_error naming it.
class GameServices {
public:
    static PreferenceStore& Preferences();
    static AssetCatalogue& Assets();
    static RandomSource& Random();
    static Analytics& AnalyticsService();
    static ApplicationService& Application();

    static void SetPreferences(PreferenceStore* store);
    static void SetAssets(AssetCatalogue* catalogue);
    static void SetRandom(RandomSource* random);
    static void SetAnalytics(Analytics* analytics);
    static void SetApplication(ApplicationService* application);

    // Uninstalls every service.
    static void Reset();
};

}  // namespace rr
