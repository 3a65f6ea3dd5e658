#pragma once

// The one registry of the game's services: the preference store, the asset catalogue, the random
// source, analytics, the application service, the rewarded video and the haptics. Static utilities (the save
// store, the content loader, the damage roll) and components alike reach them here. The
// registry does not own them; a ScopedServices guard installs them for its own life, so the
// program installs its implementations for the run and each test installs its own.
// Asking for a service that is not installed throws std::logic_error naming it.

namespace rr {

class PreferenceStore;
class AssetCatalogue;
class RandomSource;
class Analytics;
class ApplicationService;
class RewardedVideo;
class Trace;
class Haptics;

// What a ScopedServices guard installs; a null member leaves that service as it was.
struct ServiceSet {
    PreferenceStore* preferences = nullptr;
    AssetCatalogue* assets = nullptr;
    RandomSource* random = nullptr;
    Analytics* analytics = nullptr;
    ApplicationService* application = nullptr;
    RewardedVideo* rewardedVideo = nullptr;
    Trace* trace = nullptr;
    Haptics* haptics = nullptr;
};

class GameServices {
public:
    static PreferenceStore& Preferences();
    // The preference store, or null when none is installed.
    static PreferenceStore* PreferencesOrNull() { return installed_.preferences; }
    static AssetCatalogue& Assets();
    static RandomSource& Random();
    static Analytics& AnalyticsService();
    static ApplicationService& Application();
    static RewardedVideo& RewardedVideoService();
    // The trace of this run (--trace), or null: most runs keep none.
    static Trace* TraceOrNull() { return installed_.trace; }
    // The asset catalogue, or null when none is installed (an engine test that builds its
    // scenes in code).
    static AssetCatalogue* AssetsOrNull() { return installed_.assets; }
    // The device's buzz, or null: a run without one (headless, most tests) buzzes nothing.
    static Haptics* HapticsOrNull() { return installed_.haptics; }

private:
    friend class ScopedServices;
    static ServiceSet installed_;
};

// Installs the non-null services of a set for the life of the guard, and on destruction puts
// back what was installed before it. Guards nest; destroy them in reverse order of creation.
class ScopedServices {
public:
    explicit ScopedServices(const ServiceSet& services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    ServiceSet previous_;
};

}  // namespace rr
