#include "scenes/EndingSceneManager.hpp"

#include "platform/ui/Text.hpp"

#include "audio/BgmManager.hpp"
#include "panels/YesNoView.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/services/ApplicationService.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "save/SocialMediaUtility.hpp"
#include "scenes/Ending0Controller.hpp"
#include "scenes/Ending1Controller.hpp"

namespace rr {

namespace {

// The platform name of the iOS build, whose store is the App Store.
constexpr const char* kIosPlatform = "IPhonePlayer";

}  // namespace

void EndingSceneManager::Read(SceneFields& fields) {
    ending0Controller = &fields.Ref<Ending0Controller>("ending0Controller");
    ending1Controller = &fields.Ref<Ending1Controller>("ending1Controller");
    reviewView = &fields.Ref<YesNoView>("reviewView");
    if (fields.Has("ownPages")) {
        for (SceneFields& page : fields.Objects("ownPages"))
            ownPages.push_back(OwnPage_{page.String("platform"), page.String("url")});
    }
    ownPagePrompt = fields.StringOr("ownPagePrompt", "");
    promptText = fields.RefOr<Text>("promptText");
}

std::string EndingSceneManager::OwnPage() const {
    const std::string platform = GameServices::Application().Platform();
    for (const OwnPage_& page : ownPages) {
        if (page.platform == platform)
            return page.url;
    }
    return {};
}

void EndingSceneManager::Start() {
    StartRoutine(Run());
}

Routine EndingSceneManager::Run() {
    // The music manager is looked up anew before each use and may be absent; the scene then plays
    // on without music changes.
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->PlayMain();
    co_await ending0Controller->StartEndingRoutine();
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->FadeOutCurrent();
    co_await Wait(kAfterStorySeconds);
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->PlayBattle();
    co_await ending1Controller->StartEndingRoutine();
    // Either answer to the prompt sets this flag, no as well as yes, so a player who declined also
    // goes straight to Finish.
    if (SocialMediaUtility::IsReviewed())
        co_await Finish();
    else
        co_await Review();
}

Routine EndingSceneManager::Review() {
    co_await Wait(kBeforePromptSeconds);
    // Without a store the prompt offers the game's own page, and says so.
    if (!OwnPage().empty() && promptText && !ownPagePrompt.empty())
        promptText->text = ownPagePrompt;
    reviewView->gameObject().SetActive(true);
    if (WidgetGroup* group = reviewView->gameObject().GetComponent<WidgetGroup>()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    AddTo(reviewView->YesButton().onClick.AddListener([this] {
        if (!TakeAnswer())
            return;
        OpenStorePage();
        SocialMediaUtility::SetReviewed();
        OnFinish();
    }),
          *this);
    AddTo(reviewView->NoButton().onClick.AddListener([this] {
        if (!TakeAnswer())
            return;
        SocialMediaUtility::SetReviewed();
        OnFinish();
    }),
          *this);
    co_await reviewView->Show(kPromptFadeSeconds);
}

// Yes followed by no: the first call finds answered_ false, sets it and returns true; the second
// returns false, and its listener stops before SetReviewed and OnFinish.
bool EndingSceneManager::TakeAnswer() {
    if (answered_)
        return false;
    answered_ = true;
    reviewView->YesButton().interactable = false;
    reviewView->NoButton().interactable = false;
    return true;
}

void EndingSceneManager::OpenStorePage() {
    ApplicationService& app = GameServices::Application();
    if (const std::string page = OwnPage(); !page.empty())
        SocialMediaUtility::OpenOwnPage(page);
    else if (app.Platform() == kIosPlatform)
        SocialMediaUtility::OpenAppStore(app.PackageIdentifier());
    else
        SocialMediaUtility::OpenGooglePlay(app.PackageIdentifier());
}

// A click listener is a plain callback and cannot await, so the exit runs as a routine of its own
// on this component.
void EndingSceneManager::OnFinish() {
    StartRoutine(Finish());
}

Routine EndingSceneManager::Finish() {
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->FadeOutCurrent();
    co_await Wait(kFinishSeconds);
    engine().LoadScene("main");
}

}  // namespace rr
