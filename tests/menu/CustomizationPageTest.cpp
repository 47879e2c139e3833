// The customisation page over the menu and the fake game server: opening on frames with the
// current item selected, previews on the card, the select requests and their booking, the
// new-item marks, the tab rebuild and the preview reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bundles/BundleFixture.h"
#include "data/cosmetics/Emotion.h"
#include "data/cosmetics/EmotionType.h"
#include "data/cosmetics/Frame.h"
#include "data/cosmetics/FrameType.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "data/ServedBundles.h"
#include "data/cosmetics/Shell.h"
#include "data/cosmetics/ShellType.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "menu/MenuFixture.h"
#include "menu/bars/TopBar.h"
#include "menu/economy/skins/CosmeticPages.h"
#include "menu/economy/skins/CustomizationPage.h"
#include "menu/economy/skins/SelectableTabButton.h"
#include "menu/home/HomePage.h"
#include "ui/notices/NoticeView.h"
#include "support/FakeGameServer.h"
#include "ui/views/EmotionView.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/pages/PageTabGroup.h"
#include "ui/pages/SelectableTabGroup.h"
#include "ui/views/PlayerInfoView.h"
#include "ui/views/ShipRenderHandler.h"
#include "windows/rewards/RewardWindow.h"

namespace MenuTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Menu::CustomizationPage;
using Ornavel::Menu::PageWithSelectableTabGroup;
using Ornavel::Menu::Customization::SelectableTabButton;
using TestSupport::FakeReply;

// Positions in the page's outer tab group, one per kind of item. They are not type ids: inside a
// kind's page the tabs are keyed by type id, so Tab(kFrameTab, 5) is the tab of frame type 5.
constexpr int kFrameTab = 0;
constexpr int kShellTab = 1;
constexpr int kEmotionTab = 2;

// Owned: frames 3 (current), 5, 8; shells 2 (current), 7; emotions 1 (none), 12 (current).
// The server is told the instance ids, 300 + type for frames, 400 + type for shells, 500 + type
// for emotions.
class CustomizationPageTest : public MenuFixture {
protected:
    // The store is filled from the bottom up: types, then the items that share those type objects,
    // then the new flags and the current items. The menu is shown last, so it starts on complete
    // data.
    void SetUp() override {
        MenuFixture::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failure in the base SetUp
        // has to be checked for here.
        if (HasFatalFailure()) {
            return;
        }
        Engine::Resources::RegisterAudioClip("Sounds/Click", 0.1f);
        GiveShip();
        DataManager& store = *DataManager::Instance();
        DataManager::FrameTypeMap frameTypes;
        DataManager::FrameMap frames;
        // Both maps are keyed by type id, while the frame itself carries 300 + type: frame type 5
        // is instance 305. Keeping the two numbers apart lets a test see which of them is sent to
        // the server.
        for (int type : {3, 5, 8}) {
            auto frameType = std::make_shared<Ornavel::FrameType>(type, Ornavel::E_FrameRarity::Normal, 0);
            frameTypes.Set(type, frameType);
            frames.Set(type, std::make_shared<Ornavel::Frame>(300 + type, frameType));
        }
        store.SetFrameTypes(frameTypes);
        store.SetFrames(frames);
        DataManager::ShellTypeMap shellTypes;
        DataManager::ShellMap shells;
        for (int type : {2, 7}) {
            auto shellType = std::make_shared<Ornavel::ShellType>(type, Ornavel::E_ShellRarity::Normal, 0);
            shellTypes.Set(type, shellType);
            shells.Set(type, std::make_shared<Ornavel::Shell>(400 + type, shellType));
        }
        store.SetShellTypes(shellTypes);
        store.SetShells(shells);
        DataManager::EmotionTypeMap emotionTypes;
        DataManager::EmotionMap emotions;
        for (int type : {1, 12}) {
            auto emotionType =
                std::make_shared<Ornavel::EmotionType>(type, Ornavel::E_EmotionRarity::Normal, 0);
            emotionTypes.Set(type, emotionType);
            emotions.Set(type, std::make_shared<Ornavel::Emotion>(500 + type, emotionType));
        }
        store.SetEmotionTypes(emotionTypes);
        store.SetEmotions(emotions);
        DataManager::LocationTypeMap locationTypes;
        DataManager::LocationMap locations;
        // No test here selects a location. This one is there so that all four kinds of cosmetics
        // have a current item.
        auto locationType = std::make_shared<Ornavel::LocationType>(2, Ornavel::E_LocationRarity::Normal, 0);
        locationTypes.Set(2, locationType);
        locations.Set(2, std::make_shared<Ornavel::Location>(602, locationType));
        store.SetLocationTypes(locationTypes);
        store.SetLocations(locations);
        // Every test starts with nothing marked as new. The tests about marks and badges set or
        // add their own new items.
        for (const auto& [type, frame] : store.Frames()) {
            frame->SetIsNew(false);
        }
        for (const auto& [type, shell] : store.Shells()) {
            shell->SetIsNew(false);
        }
        for (const auto& [type, emotion] : store.Emotions()) {
            emotion->SetIsNew(false);
        }
        // These take type ids, not instance ids, and name items that were put in the store above.
        store.SetCurrFrameWithTypeId(3);
        store.SetCurrShellWithTypeId(2);
        store.SetCurrEmotionWithTypeId(12);
        store.SetCurrLocationWithTypeId(2);
        ASSERT_NO_FATAL_FAILURE(ShowMenu());
    }

    // Gives the player one ship with one skin, for the ship that is drawn on the player card. The
    // stuff maps are empty, so a group lookup that answers nullopt for every type is enough.
    static void GiveShip() {
        DataManager& store = *DataManager::Instance();
        const auto noGroup = [](Ornavel::E_StuffTypeId) -> std::optional<Ornavel::E_StuffGroup> {
            return std::nullopt;
        };
        auto shipType = std::make_shared<Ornavel::ShipType>(3, 1000, 1.1f, 0.15f, 0.05f, 40, 5, 31,
                                                            Ornavel::E_StuffTypeId::None, Ornavel::StuffMap{},
                                                            Ornavel::StuffMap{}, noGroup);
        Ornavel::ShipsTopic::ShipTypeMap shipTypes;
        shipTypes.Set(3, shipType);
        store.SetShipTypes(shipTypes);
        auto skinType = std::make_shared<Ornavel::SkinType>(31, Ornavel::E_SkinRarity::Normal, 1, 3,
                                                            std::vector<std::shared_ptr<Ornavel::Stuff>>{});
        Ornavel::ShipsTopic::SkinTypeMap skinTypes;
        skinTypes.Set(31, skinType);
        store.SetSkinTypes(skinTypes);
        auto ship = std::make_shared<Ornavel::Ship>(shipType);
        // The ids here have to agree with the objects around them: 3 is the ship type, 700 the
        // skin added below and 31 that skin's type.
        ship->SetShipInfo(std::make_shared<Ornavel::ShipInfo>(70, 3, 4, 700, 31,
                                                              std::vector<Ornavel::E_SkinPropertyType>{}));
        const auto skin =
            std::make_shared<Ornavel::Skin>(700, skinType, std::vector<Ornavel::E_SkinPropertyType>{});
        // The same skin object is added to the ship and made its current one.
        ship->AddSkin(skin);
        ship->SetCurrSkin(skin);
        Ornavel::ShipsTopic::ShipMap ships;
        ships.Set(3, ship);
        store.SetShips(ships);
        store.SetCurrShipWithTypeId(3);
    }

    static CustomizationPage* Page() { return PageOf<CustomizationPage>(); }
    static Ornavel::UI::PlayerInfoView* Card() { return Page()->GetPlayerInfoView(); }
    // Returns the render handler under the player card, not the ship from the data store. It is
    // looked up on each call, so no test holds on to an old pointer.
    static Ornavel::UI::ShipRenderHandler* Ship() {
        return Card()->GetGameObject()->GetComponentInChildren<Ornavel::UI::ShipRenderHandler>(true);
    }
    // The cast gives nullptr for a page of another type, and most callers use the result
    // unchecked, so pass only the three tab constants.
    static PageWithSelectableTabGroup* KindPage(int tab) {
        return dynamic_cast<PageWithSelectableTabGroup*>(Page()->GetPageTabGroup()->GetPage(tab));
    }
    // Looks the tab up by type id. The result is fetched again on each call, which matters because
    // the tabs can be destroyed and rebuilt when the page opens.
    static SelectableTabButton* Tab(int tab, int typeId) {
        return dynamic_cast<SelectableTabButton*>(KindPage(tab)->GetTabGroup()->GetTabButton(typeId));
    }
    // A missing object counts as not shown, so a test that relies on false meaning "hidden" has to
    // check for null separately.
    static bool Shows(Engine::GameObject* object) { return object != nullptr && object->IsActiveSelf(); }
    static bool SelectShown(int tab, int typeId) {
        return Shows(Tab(tab, typeId)->SelectButton()->GetGameObject());
    }

    // Raises the home page's event instead of clicking its button, then lets the page settle.
    // Helpers with fatal assertions return void, as GoogleTest requires, and their callers wrap
    // them in ASSERT_NO_FATAL_FAILURE so that the test stops too.
    void Open() {
        PageOf<Ornavel::Menu::Home::HomePage>()->onCustomizationButtonClicked.Raise();
        runner.Step();
        ASSERT_NO_FATAL_FAILURE(MenuFixture::Settle());
    }
    // Clicks the tab's real button and runs one frame, so the tests expect a preview to be in
    // place by the next frame.
    void TapTab(int tab, int typeId) {
        Tab(tab, typeId)->GetButton()->Click();
        runner.Step();
    }
    // Sets the active tab directly, without clicking a tab button. Leaving a kind's page this way
    // resets its preview and clears the new marks of that kind.
    void SwitchTo(int tab) {
        Page()->GetPageTabGroup()->SetActiveTab(tab, true);
        runner.Step();
    }
    void Back() {
        Page()->BackButtonRef()->Click();
        ASSERT_NO_FATAL_FAILURE(MenuFixture::Settle());
    }
    // The wait ends when the server has received the request, which is before the page has handled
    // the answer. The ten extra frames give the reply time to arrive. The count is the total of
    // requests to that path so far, not the number of further ones.
    void WaitAnswered(const std::string& path, std::size_t count = 1) {
        ASSERT_TRUE(RunUntil([&] { return server_.RequestsTo(path).size() >= count; })) << path;
        runner.RunFrames(10);
    }
};

// Both ways in must lead to the same state. Each pass ends by going back, so the second one opens
// the page afresh from the menu.
TEST_F(CustomizationPageTest, OpensFromHomeAndFromARewardWindowOnFramesWithTheCurrentFrameSelected) {
    for (const bool fromReward : {false, true}) {
        SCOPED_TRACE(fromReward ? "reward window" : "home");
        if (fromReward) {
            auto* reward = Manager()->LoadWindow<Ornavel::UI::Window::RewardWindow>();
            ASSERT_NE(reward, nullptr);
            reward->Show("title", "text", std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, true);
            runner.RunFrames(30);
            // The window's button is raised as an event, like the home page's in Open, and the
            // same checks follow for both entries.
            reward->CustomizationButton()->onClick.Raise();
            runner.Step();
            ASSERT_NO_FATAL_FAILURE(MenuFixture::Settle());
        } else {
            ASSERT_NO_FATAL_FAILURE(Open());
        }
        EXPECT_EQ(Menu()->CurrPage(), Page());
        EXPECT_FALSE(Menu()->GetTopBar()->GetGameObject()->IsActiveSelf()) << "the page hides the top bar";
        EXPECT_EQ(Page()->GetPageTabGroup()->ActiveTabIndex(), kFrameTab);
        // One tab for each owned frame: 3, 5 and 8.
        EXPECT_EQ(KindPage(kFrameTab)->GetTabGroup()->TabButtons().Count(), 3u);
        EXPECT_TRUE(Tab(kFrameTab, 3)->IsSelect());
        EXPECT_TRUE(Tab(kFrameTab, 3)->IsOn()) << "the current item is the active tab";
        EXPECT_TRUE(Shows(Tab(kFrameTab, 3)->SelectGO()));
        EXPECT_FALSE(SelectShown(kFrameTab, 3)) << "no select button on the current item";
        EXPECT_FALSE(Tab(kFrameTab, 5)->IsOn());
        EXPECT_EQ(Ship()->ShellTypeId(), 2) << "the card shows the current items";
        EXPECT_EQ(Card()->EmotionTypeId(), 12);
        ASSERT_NO_FATAL_FAILURE(Back());
    }
}

// Goes through all three kinds: a frame tap moves the active tab and its select button, a shell
// tap changes the ship's shell and fires a demo volley, an emotion tap changes the card's emotion.
TEST_F(CustomizationPageTest, ATapPreviewsTheItemOnTheCard) {
    ASSERT_NO_FATAL_FAILURE(Open());
    TapTab(kFrameTab, 5);
    EXPECT_TRUE(Tab(kFrameTab, 5)->IsOn());
    EXPECT_TRUE(SelectShown(kFrameTab, 5)) << "the previewed tab offers its select button";
    EXPECT_TRUE(Shows(Tab(kFrameTab, 5)->ActiveGO()));
    TapTab(kFrameTab, 3);
    EXPECT_FALSE(SelectShown(kFrameTab, 3)) << "tapping the current item shows no select button";

    SwitchTo(kShellTab);
    // The count is taken after the switch to the shells, so only a volley caused by the tap itself
    // is measured.
    const int shots = Ship()->DemoShotCount();
    TapTab(kShellTab, 7);
    EXPECT_EQ(Ship()->ShellTypeId(), 7);
    EXPECT_EQ(Ship()->DemoShotCount(), shots + 1) << "one demo volley";

    SwitchTo(kEmotionTab);
    // Emotion 1 is a real item with its own type id, but it has no view: the id on the card
    // changes while the view stays null.
    TapTab(kEmotionTab, 1);
    EXPECT_EQ(Card()->EmotionTypeId(), 1);
    EXPECT_EQ(Card()->GetEmotionView(), nullptr) << "emotion 1 is none";
}

// The tap uses the type id and the request carries the instance id: frame 8 is sent as 308, shell
// 7 as 407 and emotion 1 as 501. After the answer, the data store and the tab group go by type id
// again.
TEST_F(CustomizationPageTest, SelectSendsTheInstanceIdBooksTheTypeAndMovesTheMark) {
    struct Case {
        int tab;
        int typeId;
        const char* path;
        const char* field;
        const char* instanceId;
    };
    const Case cases[] = {
        {kFrameTab, 8, "user/frame/current", "frame_id", "308"},
        {kShellTab, 7, "user/shell/current", "shell_id", "407"},
        {kEmotionTab, 1, "user/emotion/current", "emotion_id", "501"},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The reply has to be in place before the select button is clicked.
        server_.SetReply(c.path, FakeReply::Ok());
        SwitchTo(c.tab);
        TapTab(c.tab, c.typeId);
        Tab(c.tab, c.typeId)->SelectButton()->Click();
        ASSERT_NO_FATAL_FAILURE(WaitAnswered(c.path));
        const auto sent = server_.RequestsTo(c.path);
        // WaitAnswered accepts one request or more, so the exact count is checked here to catch a
        // select that is sent twice.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].FormValue(c.field), c.instanceId);
        EXPECT_TRUE(Tab(c.tab, c.typeId)->IsSelect());
        EXPECT_FALSE(SelectShown(c.tab, c.typeId));
        EXPECT_EQ(KindPage(c.tab)->GetTabGroup()->SelectTabIndex(), c.typeId);
    }
    DataManager& store = *DataManager::Instance();
    // The data is read after all three selects, which also shows that a later select leaves the
    // earlier kinds' choices alone.
    EXPECT_EQ(store.CurrFrame()->Type()->Id, 8);
    EXPECT_EQ(store.CurrShell()->Type()->Id, 7);
    EXPECT_EQ(store.CurrEmotion()->Type()->Id, 1);
    EXPECT_FALSE(Tab(kFrameTab, 3)->IsSelect()) << "the old frame lost the mark";
}

// A selection is booked only once the server accepts it. After a refusal frame 3 is still current
// and still has the mark, while frame 5 stays previewed with its select button.
TEST_F(CustomizationPageTest, ARefusedSelectShowsTheErrorAndLeavesTheSelectButtonAndTheData) {
    server_.SetReply("user/frame/current", FakeReply::Refusal(602, "refused"));
    ASSERT_NO_FATAL_FAILURE(Open());
    TapTab(kFrameTab, 5);
    Tab(kFrameTab, 5)->SelectButton()->Click();
    ASSERT_NO_FATAL_FAILURE(WaitAnswered("user/frame/current"));
    EXPECT_NE(OpenWindow<Ornavel::UI::Window::ErrorWindow>(), nullptr);
    EXPECT_EQ(DataManager::Instance()->CurrFrame()->Type()->Id, 3);
    EXPECT_TRUE(Tab(kFrameTab, 3)->IsSelect());
    EXPECT_TRUE(SelectShown(kFrameTab, 5)) << "the select button stays for another try";
}

// A tap clears the mark of the tapped item alone, while leaving a kind's page clears all that are
// left of that kind. The flags are set before the page opens, so the tabs come up with their
// marks.
TEST_F(CustomizationPageTest, NewMarksClearOnTapAndOnHidingTheirKindsPageOnly) {
    DataManager& store = *DataManager::Instance();
    for (int type : {5, 8}) {
        store.Frames().Get(type)->get()->SetIsNew(true);
    }
    store.Shells().Get(7)->get()->SetIsNew(true);
    // Counts how often the event is raised, so that the tap on a new frame can be shown to raise
    // it exactly once.
    int selectedEvents = 0;
    const Engine::EventToken token =
        DataManager::onNewFrameSelcted.Subscribe([&](std::shared_ptr<Ornavel::Frame>) { ++selectedEvents; });
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(Shows(Tab(kFrameTab, 5)->NoticeGO()));
    EXPECT_FALSE(Shows(Tab(kFrameTab, 3)->NoticeGO()));

    // Two frames are new and one is tapped: 5 loses its mark at once and 8 keeps its own.
    TapTab(kFrameTab, 5);
    EXPECT_FALSE(store.Frames().Get(5)->get()->IsNew());
    EXPECT_FALSE(Shows(Tab(kFrameTab, 5)->NoticeGO())) << "cleared at once";
    EXPECT_TRUE(store.Frames().Get(8)->get()->IsNew());
    EXPECT_EQ(selectedEvents, 1);

    // Goes from frames straight to emotions, so the shell page is never shown. Frame 8 loses its
    // mark because its page was left, while shell 7 keeps its mark even after the whole page is
    // closed.
    SwitchTo(kEmotionTab);
    EXPECT_FALSE(store.Frames().Get(8)->get()->IsNew()) << "hiding the frame page clears its kind";
    EXPECT_TRUE(store.Shells().Get(7)->get()->IsNew()) << "a kind whose page was not shown keeps its marks";
    ASSERT_NO_FATAL_FAILURE(Back());
    EXPECT_TRUE(store.Shells().Get(7)->get()->IsNew());
    // The event is static and the handler refers to a local counter, so it must be removed before
    // the test returns.
    DataManager::onNewFrameSelcted.Unsubscribe(token);
}

// The first reopening has the same three frames and must keep the tab objects. The second has four
// and must build new ones.
TEST_F(CustomizationPageTest, TabsAreRebuiltOnlyWhenTheOwnedCountChanged) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // A reference that turns false when its object is destroyed. A raw pointer could not show that
    // the old tab is gone.
    const Engine::Ref<SelectableTabButton> first(Tab(kFrameTab, 3));
    ASSERT_NO_FATAL_FAILURE(Back());
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Tab(kFrameTab, 3), first.Get()) << "same count, same tabs";
    ASSERT_NO_FATAL_FAILURE(Back());

    DataManager& store = *DataManager::Instance();
    auto type = std::make_shared<Ornavel::FrameType>(9, Ornavel::E_FrameRarity::Normal, 0);
    // The new type is added to a copy of the type map and set back before the frame that uses it.
    // Frame 309 follows the 300 + type rule.
    DataManager::FrameTypeMap types = store.FrameTypes();
    types.Set(9, type);
    store.SetFrameTypes(types);
    ASSERT_TRUE(store.AddNewFrame(std::make_shared<Ornavel::Frame>(309, type)));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(first) << "the old tabs were destroyed";
    // The three frames from SetUp and the new frame 9.
    EXPECT_EQ(KindPage(kFrameTab)->GetTabGroup()->TabButtons().Count(), 4u);
    ASSERT_NE(Tab(kFrameTab, 9), nullptr);
    EXPECT_TRUE(Shows(Tab(kFrameTab, 9)->NoticeGO()));
    EXPECT_TRUE(Tab(kFrameTab, 3)->IsSelect()) << "the current frame is selected again";
    EXPECT_TRUE(Tab(kFrameTab, 3)->IsOn());
}

// Checks the three moments in turn: shell 7 is dropped for shell 2 on a tab change, emotion 1 for
// emotion 12 when the page hides, and the page opens on frames again although it was left on
// emotions.
TEST_F(CustomizationPageTest, ThePreviewIsResetOnTabChangeHideAndShow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SwitchTo(kShellTab);
    TapTab(kShellTab, 7);
    // A fatal check that the preview took hold. Without it, finding shell 2 after the tab change
    // could also mean that the tap had done nothing.
    ASSERT_EQ(Ship()->ShellTypeId(), 7);
    SwitchTo(kEmotionTab);
    EXPECT_EQ(Ship()->ShellTypeId(), 2) << "tab change";
    EXPECT_TRUE(Tab(kShellTab, 2)->IsOn()) << "the shell page's active tab is the current one again";

    TapTab(kEmotionTab, 1);
    ASSERT_EQ(Card()->EmotionTypeId(), 1);
    ASSERT_NO_FATAL_FAILURE(Back());
    // The card is read while the page is hidden, before the next Open, so the reset is tied to
    // hiding and not to showing.
    EXPECT_EQ(Card()->EmotionTypeId(), 12) << "hide";
    EXPECT_TRUE(Tab(kEmotionTab, 12)->IsOn());
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Page()->GetPageTabGroup()->ActiveTabIndex(), kFrameTab) << "show opens on frames again";
}

// Each kind's tab badge follows its kind's new items as the data store counts them: won while the
// menu runs, cleared by a tap or by hiding the kind's page.
TEST_F(CustomizationPageTest, EachKindsTabBadgeFollowsItsNewItems) {
    DataManager& store = *DataManager::Instance();
    DataManager::FrameTypeMap frameTypes = store.FrameTypes();
    // The types go into the store first, since the new items below take their type objects from
    // it. Two frames are added so that tapping one of them leaves another still new.
    for (int type : {9, 10}) {
        frameTypes.Set(type, std::make_shared<Ornavel::FrameType>(type, Ornavel::E_FrameRarity::Normal, 0));
    }
    store.SetFrameTypes(frameTypes);
    DataManager::ShellTypeMap shellTypes = store.ShellTypes();
    shellTypes.Set(11, std::make_shared<Ornavel::ShellType>(11, Ornavel::E_ShellRarity::Normal, 0));
    store.SetShellTypes(shellTypes);
    DataManager::EmotionTypeMap emotionTypes = store.EmotionTypes();
    // Only the type is added now. The emotion itself is won later, in a step that runs while the
    // page is open.
    emotionTypes.Set(13, std::make_shared<Ornavel::EmotionType>(13, Ornavel::E_EmotionRarity::Normal, 0));
    store.SetEmotionTypes(emotionTypes);
    for (int type : {9, 10}) {
        ASSERT_TRUE(
            store.AddNewFrame(std::make_shared<Ornavel::Frame>(300 + type, *store.FrameTypes().Get(type))));
    }
    ASSERT_TRUE(store.AddNewShell(std::make_shared<Ornavel::Shell>(411, *store.ShellTypes().Get(11))));
    ASSERT_NO_FATAL_FAILURE(Open());

    // The badge is the child named "NoticeView" of the outer tab button. It is looked up on each
    // call.
    const auto badge = [](int tab) -> Engine::GameObject* {
        Engine::Transform* found =
            Page()->GetPageTabGroup()->GetTabButton(tab)->GetGameObject()->GetTransform()->Find("NoticeView");
        return found != nullptr ? found->GetGameObject() : nullptr;
    };
    // Checked once up front, because Shows also gives false for a missing badge and the steps
    // below could not tell that from a hidden one.
    for (int tab : {kFrameTab, kShellTab, kEmotionTab}) {
        ASSERT_NE(badge(tab), nullptr) << tab;
    }
    // An action followed by the expected badge of each kind. The steps build on one another, so
    // their order cannot be changed freely.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool frames;
        bool shells;
        bool emotions;
    };
    // Tapping frame 9 leaves frame 10 new, so the frame badge stays until that page is left.
    // Tapping shell 11 clears the only new shell. Emotion 513 lights its badge at once, and that
    // badge outlasts the page because the emotion page was never shown.
    const Step steps[] = {
        {"opened", [] {}, true, true, false},
        {"one of two new frames tapped", [this] { TapTab(kFrameTab, 9); }, true, true, false},
        {"the frame page left", [this] { SwitchTo(kShellTab); }, false, true, false},
        {"the new shell tapped", [this] { TapTab(kShellTab, 11); }, false, false, false},
        {"an emotion won while the page is open",
         [&store] {
             ASSERT_TRUE(
                 store.AddNewEmotion(std::make_shared<Ornavel::Emotion>(513, *store.EmotionTypes().Get(13))));
         },
         false, false, true},
        {"the page left from the shells", [this] { Back(); }, false, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A fatal failure inside an action returns only from that action, so it is caught here to
        // stop the test.
        ASSERT_NO_FATAL_FAILURE(step.act());
        EXPECT_EQ(Shows(badge(kFrameTab)), step.frames);
        EXPECT_EQ(Shows(badge(kShellTab)), step.shells);
        EXPECT_EQ(Shows(badge(kEmotionTab)), step.emotions);
    }
}

// The card's frame and emotion views come from the cosmetics' bundles; each view is named by what
// it stands for.
class CustomizationPreviewTest : public CustomizationPageTest {
protected:
    // The menu is already up when the base SetUp returns, but the customisation page is not opened
    // until the test body, so the bundles are loaded before the page first shows its card.
    void SetUp() override {
        CustomizationPageTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The object's name is what FrameShown returns, so a test can tell which frame the card
        // holds. The name points to a string literal, so the factory can simply copy the pointer.
        for (const char* name : {"Frame3", "Frame5"}) {
            Engine::Resources::RegisterTemplate(std::string("Tests/") + name,
                                                [name] { return Engine::GameObject::Create(name); });
        }
        // The emotion roots need an EmotionView component because the card hands its emotion out
        // as that type. Frames are read as plain objects and need none.
        for (const char* name : {"Hello12", "Win12"}) {
            Engine::Resources::RegisterTemplate(std::string("Tests/") + name, [name] {
                Engine::GameObject* root = Engine::GameObject::Create(name);
                root->AddComponent<Ornavel::UI::EmotionView>();
                return root;
            });
        }
        // Makes a bundle asset whose content is a small JSON text naming a registered template:
        // view("FrameType_3_View", "Frame3") holds {"template": "Tests/Frame3"}.
        const auto view = [](const char* asset, const char* name) {
            return Ornavel::Core::BundleAsset{
                asset, Ornavel::Core::AssetKind::Template,
                BundleTest::Bytes(std::string(R"({"template": "Tests/)") + name + "\"}")};
        };
        bundles_ = std::make_unique<DataTest::ServedBundles>(runner);
        // Only frames 3 and 5 and emotion 12 are served, so tests on this fixture should not
        // expect a view for frame 8. Emotion 1 needs none, since it stands for no emotion.
        bundles_->Add("frame_types2/group_0",
                      {view("FrameType_3_View", "Frame3"), view("FrameType_5_View", "Frame5")});
        bundles_->Add("emotion_types2/group_0",
                      {view("EmotionType_12_1_View", "Hello12"), view("EmotionType_12_2_View", "Win12")});
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());
    }
    // The bundles were built on the base fixture's runner, so they go before the base is torn
    // down. If SetUp stopped early the pointer is null and the reset does nothing.
    void TearDown() override {
        bundles_.reset();
        CustomizationPageTest::TearDown();
    }

    // An empty string means that the card holds no frame, which lets the tests compare names
    // without a null check.
    static std::string FrameShown() {
        const Engine::GameObject* frame = Card()->FrameGO();
        return frame != nullptr ? frame->Name() : "";
    }
    static std::string EmotionShown() {
        const Ornavel::UI::EmotionView* emotion = Card()->GetEmotionView();
        return emotion != nullptr ? emotion->GetGameObject()->Name() : "";
    }

    std::unique_ptr<DataTest::ServedBundles> bundles_;
};

// A frame preview shows the tapped frame's view and is dropped on leaving the frame page. An
// emotion tap shows the first of the two views served for emotion 12, "Hello12" and not "Win12".
TEST_F(CustomizationPreviewTest, AFrameTapShowsOnTheCardAndAnEmotionTapPlaysItsHello) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(FrameShown(), "Frame3") << "the current frame";
    EXPECT_EQ(EmotionShown(), "") << "the show plays no emotion";
    TapTab(kFrameTab, 5);
    EXPECT_EQ(FrameShown(), "Frame5");

    SwitchTo(kEmotionTab);
    EXPECT_EQ(FrameShown(), "Frame3") << "the tab change drops the preview";
    // Emotion 12 is the current item, so its tab is already active when the page is entered.
    // Tapping 1 first makes the tap on 12 a real change.
    TapTab(kEmotionTab, 1);
    TapTab(kEmotionTab, 12);
    EXPECT_EQ(EmotionShown(), "Hello12");
    TapTab(kEmotionTab, 1);
    EXPECT_EQ(EmotionShown(), "") << "emotion 1 takes the shown one away";
}

}  // namespace
}  // namespace MenuTest
