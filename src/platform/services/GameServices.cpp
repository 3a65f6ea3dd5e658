#include "platform/services/GameServices.hpp"

#include <stdexcept>
#include <string>

namespace rr {

namespace {

PreferenceStore* gPreferences = nullptr;
AssetCatalogue* gAssets = nullptr;
RandomSource* gRandom = nullptr;
Analytics* gAnalytics = nullptr;
ApplicationService* gApplication = nullptr;

template <class T>
T& Require(T* service, const char* name) {
    if (service == nullptr) {
        throw std::logic_error(std::string("GameServices: no ") + name + " installed");
    }
    return *service;
}

}  // namespace

PreferenceStore& GameServices::Preferences() {
    return Require(gPreferences, "preference store");
}
AssetCatalogue& GameServices::Assets() {
    return Require(gAssets, "asset catalogue");
}
RandomSource& GameServices::Random() {
    return Require(gRandom, "random source");
}
Analytics& GameServices::AnalyticsService() {
    return Require(gAnalytics, "analytics service");
}
ApplicationService& GameServices::Application() {
    return Require(gApplication, "application service");
}

void GameServices::SetPreferences(PreferenceStore* store) {
    gPreferences = store;
}
void GameServices::SetAssets(AssetCatalogue* catalogue) {
    gAssets = catalogue;
}
void GameServices::SetRandom(RandomSource* random) {
    gRandom = random;
}
void GameServices::SetAnalytics(Analytics* analytics) {
    gAnalytics = analytics;
}
void GameServices::SetApplication(ApplicationService* application) {
    gApplication = application;
}

void GameServices::Reset() {
    gPreferences = nullptr;
    gAssets = nullptr;
    gRandom = nullptr;
    gAnalytics = nullptr;
    gApplication = nullptr;
}

}  // namespace rr
