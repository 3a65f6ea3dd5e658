#include "platform/ui/UiEvent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "support/HostSceneFixture.hpp"

namespace rr {
namespace {

TEST(UiEvent, DisposingAConnectionRemovesThatListenerOnlyAndOnlyOnce) {
    UiEvent<int> event;
    std::vector<std::string> heard;
    Disposable a = event.AddListener([&](int v) { heard.push_back("a" + std::to_string(v)); });
    Disposable b = event.AddListener([&](int v) { heard.push_back("b" + std::to_string(v)); });
    (void)event.AddListener([&](int v) { heard.push_back("c" + std::to_string(v)); });
    EXPECT_EQ(event.listenerCount(), 3u);
    event.Invoke(1);
    b.Dispose();
    b.Dispose();
    Disposable copy = a;
    a.Dispose();
    copy.Dispose();  // copies are the same connection
    EXPECT_TRUE(copy.IsDisposed());
    EXPECT_EQ(event.listenerCount(), 1u);
    event.Invoke(2);
    const std::vector<std::string> expected = {"a1", "b1", "c1", "c2"};
    EXPECT_EQ(heard, expected);

    // After RemoveAllListeners an old connection finds nothing to remove, and a new listener
    // with its own connection is unaffected by it.
    Disposable d = event.AddListener([&](int) { heard.push_back("d"); });
    event.RemoveAllListeners();
    Disposable e = event.AddListener([&](int) { heard.push_back("e"); });
    d.Dispose();
    event.Invoke(3);
    EXPECT_EQ(heard.back(), "e");
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(UiEvent, ConnectionsMayBeDisposedWhileTheEventIsRaised) {
    UiEvent<> event;
    std::vector<std::string> heard;
    Disposable self;
    Disposable later;
    Disposable earlier;
    Disposable added;
    earlier = event.AddListener([&] { heard.push_back("earlier"); });
    // A listener that removes itself: what it captured must survive until it returns (ASan
    // would see the use after free otherwise).
    auto text = std::make_shared<std::string>("self");
    self = event.AddListener([&, text] {
        self.Dispose();
        heard.push_back(*text);
        earlier.Dispose();
        later.Dispose();
        added = event.AddListener([&] { heard.push_back("added"); });
        added.Dispose();  // added during the raise and gone before it ever ran
    });
    later = event.AddListener([&] { heard.push_back("later"); });
    (void)event.AddListener([&] { heard.push_back("last"); });
    text.reset();

    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"earlier", "self", "last"}));
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"earlier", "self", "last", "last"}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(UiEvent, AConnectionOutlivingItsEventDisposesQuietly) {
    Disposable connection;
    {
        UiEvent<float> event;
        connection = event.AddListener([](float) {});
    }
    connection.Dispose();
    EXPECT_TRUE(connection.IsDisposed());
}

using UiEventFixture = HostSceneFixture;

TEST_F(UiEventFixture, AListenerTiedToAnObjectGoesWithIt) {
    Button& button = scene().CreateWidget("button", canvas).AddComponent<Button>();
    GameObject& owner = scene().CreateObject("owner");
    int calls = 0;
    // The owner is separate from the button, so the button outlives it and can be raised again
    // below.
    AddTo(button.onClick.AddListener([&] { ++calls; }), owner);
    button.onClick.Invoke();
    EXPECT_EQ(calls, 1);
    scene().Destroy(owner);
    game.Step();
    EXPECT_EQ(button.onClick.listenerCount(), 0u);
    button.onClick.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace rr
