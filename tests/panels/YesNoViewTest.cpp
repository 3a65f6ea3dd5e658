#include "panels/YesNoView.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {
namespace {

using headless::TestGame;

TEST(YesNoView, BothButtonsAnswerWhileShownAndNeitherOnceHidden) {
    TestGame game;
    YesNoView* view = nullptr;
    game.Start("dialog", [&](Scene& s) {
        GameObject& canvas = s.CreateWidget("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = s.CreateWidget("AdView", &canvas);
        panel.AddComponent<WidgetGroup>();
        view = &panel.AddComponent<YesNoView>();
        GameObject& yes = s.CreateWidget("Yes", &panel);
        yes.transform().rectTransform()->anchoredPosition = {-200.0f, 0.0f};
        view->yesButton = &yes.AddComponent<Button>();
        GameObject& no = s.CreateWidget("No", &panel);
        no.transform().rectTransform()->anchoredPosition = {200.0f, 0.0f};
        view->noButton = &no.AddComponent<Button>();
    });
    int yes = 0;
    int no = 0;
    (void)view->YesButton().onClick.AddListener([&] { ++yes; });
    (void)view->NoButton().onClick.AddListener([&] { ++no; });
    game.TapButton(view->YesButton());
    game.TapButton(view->NoButton());
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);

    view->Hide(0.5f);
    game.TapButton(view->NoButton());  // a second press while it fades out
    EXPECT_EQ(no, 1);
}

TEST(YesNoView, NamesTheObjectAndTheButtonThatIsNotWired) {
    TestGame game;
    YesNoView* view = nullptr;
    game.Start("broken", [&](Scene& s) {
        view = &s.CreateWidget("UnwiredDialog").AddComponent<YesNoView>();
    });
    for (const char* field : {"yesButton", "noButton"}) {
        try {
            // Each field is reached through its own accessor, so an error that named the wrong
            // button would be noticed.
            if (std::string(field) == "yesButton")
                view->YesButton();
            else
                view->NoButton();
            ADD_FAILURE() << field << " without a button";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
            // The field alone would not tell which of several dialogs is broken, so the object's
            // name is required too.
            EXPECT_NE(std::string(e.what()).find("UnwiredDialog"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rr
