#include "platform/services/GameServices.hpp"

#include <stdexcept>
#include <string>

namespace rr {

namespace {

template <class T>
T& Require(T* service, const char* name) {
    if (service == nullptr) {
        throw std::logic_error(std::string("GameServices: no ") + name + " installed");
    }
    return *service;
}

template <class T>
void Install(T*& slot, T* service) {
    if (service != nullptr)
        slot = service;
}

}  // namespace

ServiceSet GameServices::installed_;

PreferenceStore& GameServices::Preferences() {
    return Require(installed_.preferences, "preference store");
}
AssetCatalogue& GameServices::Assets() {
    return Require(installed_.assets, "asset catalogue");
}
RandomSource& GameServices::Random() {
    return Require(installed_.random, "random source");
}
Analytics& GameServices::AnalyticsService() {
    return Require(installed_.analytics, "analytics service");
}
ApplicationService& GameServices::Application() {
    return Require(installed_.application, "application service");
}
RewardedVideo& GameServices::RewardedVideoService() {
    return Require(installed_.rewardedVideo, "rewarded video service");
}

ScopedServices::ScopedServices(const ServiceSet& services) : previous_(GameServices::installed_) {
    ServiceSet& now = GameServices::installed_;
    Install(now.preferences, services.preferences);
    Install(now.assets, services.assets);
    Install(now.random, services.random);
    Install(now.analytics, services.analytics);
    Install(now.application, services.application);
    Install(now.rewardedVideo, services.rewardedVideo);
    Install(now.trace, services.trace);
    Install(now.haptics, services.haptics);
}

ScopedServices::~ScopedServices() {
    // Restores the whole set, including slots this guard left alone. If an outer guard went first,
    // the inner one would put the outer's pointers back after their services may have gone.
    GameServices::installed_ = previous_;
}

}  // namespace rr
