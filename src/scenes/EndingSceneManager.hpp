#pragma once

#include <string>
#include <vector>

// Drives the scene "ending", reached after the last quest: the farewell story to the main
// music, the credits and the title to the battle music, then, once per installation, the
// review prompt, and back to "main". It stores nothing but the review flag.
//
// The prompt answers once: its first tap (yes or no) makes both buttons inert, so a double tap
// or yes then no cannot open the store twice or load "main" twice.

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Text;

class Ending0Controller;
class Ending1Controller;
class Engine;
class SceneFields;
class YesNoView;

class EndingSceneManager : public Component {
public:
    static constexpr const char* kSceneName = "ending";
    // The silence between the farewell story and the credits, the wait before the prompt and
    // the prompt's fade-in, and the wait between the music's fade-out and the load of "main".
    static constexpr float kAfterStorySeconds = 1.0f;
    static constexpr float kBeforePromptSeconds = 1.0f;
    static constexpr float kPromptFadeSeconds = 0.5f;
    static constexpr float kFinishSeconds = 1.0f;


    // "ending0Controller", "ending1Controller" and "reviewView"; optionally "ownPages", a list of
    // {"platform", "url"}: the platforms without a store, where the prompt's "yes" opens the
    // game's own page at `url` instead, and "ownPagePrompt" with "promptText" (a Text of the
    // prompt), the prompt's words there, which say so.
    void Read(SceneFields& fields);

    // Whether the prompt has taken its answer.
    bool Answered() const { return answered_; }
    rr::YesNoView& ReviewView() const { return *reviewView; }

protected:
    void Start() override;

private:
    Routine Run();
    Routine Review();
    Routine Finish();
    void OnFinish();
    // The first answer of the prompt: makes the prompt inert and stores the flag; false for
    // any later tap, which then does nothing.
    bool TakeAnswer();
    void OpenStorePage();
    // The own page of this platform, empty where it has a store.
    std::string OwnPage() const;
    struct OwnPage_ {
        std::string platform;
        std::string url;
    };
    std::vector<OwnPage_> ownPages;
    std::string ownPagePrompt;
    Text* promptText = nullptr;

    Ending0Controller* ending0Controller = nullptr;
    Ending1Controller* ending1Controller = nullptr;
    YesNoView* reviewView = nullptr;
    bool answered_ = false;
};

}  // namespace rr
