// The chest opening window against the fake game server answering "user/chest/open": the reveal
// order, the counter, the chest's clips and sounds, the summary, the opener's booking after OK,
// and a refusal's error window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RewardFixture.h"
#include "ServerWindowFixture.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Input.h"
#include "engine/loop/Time.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "support/LogCapture.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/chest/AnimationReceivedItemView.h"
#include "windows/chest/ChestView.h"
#include "windows/chest/SkinAnimationReceivedItemView.h"
#include "windows/chest/SmallAnimationReceivedItemView.h"
#include "windows/chest/OpenChestWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::OpenChestWindow;
using Ornavel::UI::Window::OpenChest::AnimationReceivedItemView;
using Ornavel::UI::Window::OpenChest::BaseAnimationReceivedItemView;
using Ornavel::UI::Window::OpenChest::ChestView;
using Ornavel::UI::Window::OpenChest::SmallAnimationReceivedItemView;
using TestSupport::FakeReply;

// The fake reply is registered under this path and the requests are counted by it, so both uses
// have to match the path the window really posts to.
constexpr const char* kOpenPath = "user/chest/open";

// Builds one entry for the reply's item list from the enum's number. Gold with 15 gives type 1,
// type_id 1, count 15, which Describe later renders as "Stuff 1 x15".
std::string StuffJson(E_StuffTypeId kind, int count) {
    return R"({"type":1,"type_id":)" + std::to_string(static_cast<int>(kind)) + R"(,"count":)" +
           std::to_string(count) + "}";
}
// A skin entry has a fixed count of 1 and its own id, so two skins stay distinguishable in the
// expected order. SkinJson(kKrakenSkin, 900) comes back from Describe as "Skin 41/900".
std::string SkinJson(int typeId, int id) {
    return R"({"type":3,"type_id":)" + std::to_string(typeId) + R"(,"count":1,"id":)" + std::to_string(id) +
           R"(,"properties":[]})";
}
// The type_id is fixed at 0, which is why an amount of 40 reads "Exp 0 x40" in the expected
// orders.
std::string ExpJson(int count) {
    return R"({"type":5,"type_id":0,"count":)" + std::to_string(count) + "}";
}
// Joins the entries into the reply's JSON array. An empty vector gives an empty array, which is
// still a successful reply and is how the no-items case is made.
FakeReply Opened(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) {
        // The separator goes in front of an entry only once something is in the list, so neither a
        // leading nor a trailing comma can break the JSON.
        list += (list.empty() ? "" : ",") + item;
    }
    return FakeReply::Ok(R"({"received_items":[)" + list + "]}");
}

// "Skin 41/900", "Stuff 1 x15".
std::string Describe(const ItemPtr& item) {
    // The id is read through the skin subclass, so the cast decides the format. A skin's count is
    // left out of the text.
    if (const auto* skin = dynamic_cast<const Ornavel::SkinReceivedItem*>(item.get())) {
        return "Skin " + std::to_string(skin->TypeId()) + "/" + std::to_string(skin->Id);
    }
    return Ornavel::ToString(item->Type()) + " " + std::to_string(item->TypeId()) + " x" +
           std::to_string(item->Count());
}

// Gives each test a fresh reward catalogue and an opener that acts on OK. The static helpers turn
// the window's state into short strings and pointers, so that a test can compare a whole moment of
// the reveal in a few lines.
class OpenChestWindowTest : public ServerWindowFixture {
protected:
    void RegisterExtras() override {
        RegisterRewardSounds();
        RegisterItemViews();
    }
    // The base fixture is set up first because the texts, the catalogue and the frame length are
    // laid on top of it.
    void SetUp() override {
        ServerWindowFixture::SetUp();
        SetTexts(kRewardTexts);
        catalogue_ = std::make_unique<RewardCatalogue>();
        // Frames of 0.05 s set how finely a test can time things: an event is noticed up to one
        // frame late, and tolerances elsewhere allow for that.
        runner.SetFrameSeconds(0.05f);
    }
    // Runs in the reverse order of SetUp, so the catalogue is gone before the base fixture is
    // taken down.
    void TearDown() override {
        catalogue_.reset();
        ServerWindowFixture::TearDown();
    }

    // Opens the chest as the inventory page does: on OK it hides the window at once and books
    // the chest when the server's items are in.
    OpenChestWindow* Open() {
        OpenChestWindow* window = Manager()->LoadWindow<OpenChestWindow>();
        EXPECT_NE(window, nullptr);
        // The handler keeps a raw pointer to the window and reads the items after Hide. It
        // therefore needs the window to outlive that call, and the tests look for its destruction
        // only after a further frame.
        window->onOkButtonClicked.Subscribe([this, window] {
            log_.Add("ok");
            window->Hide(false);
            // This tests whether a reply came in at all, not whether it held items. An empty list
            // passes and still books the chest, while no reply books nothing.
            if (window->ReceivedItems()) {
                Ornavel::DataManager::Instance()->OpenChest(kChestType, *window->ReceivedItems());
            }
        });
        window->Show(kChestType, true);
        return window;
    }
    static ChestView* Chest(OpenChestWindow* window) { return window->GetChestView(); }
    // Null means that no card is on show, as before the first reveal and again once the summary
    // has replaced the last card.
    static BaseAnimationReceivedItemView* Card(OpenChestWindow* window) {
        return Chest(window)->ReceivedItemView();
    }
    // Describes track 0 in one string: a looping clip gets " loop" after its name, and an empty
    // track gives "none". Waiting for "idle loop" thus waits for the one-shot clip before it to
    // finish.
    static std::string Clip(OpenChestWindow* window) {
        const auto entry = Chest(window)->SkeletonGraphic()->GetCurrent(0);
        return entry ? entry->AnimationName() + (entry->Loop() ? " loop" : "") : "none";
    }
    // Asks for activity in the whole hierarchy, so a counter under an inactive parent is "hidden"
    // too. That keeps a hidden counter apart from one that reads "0".
    static std::string Counter(OpenChestWindow* window) {
        return window->CountGO()->IsActiveInHierarchy() ? window->CountText()->GetText() : "hidden";
    }
    // Waits until some card exists, not until a new one does. After Next it is satisfied by
    // whatever card is up, so tests that care which one check its item or the counter as well.
    bool UntilRevealed(OpenChestWindow* window) {
        return RunUntil([window] { return Card(window) != nullptr; });
    }
    // The click is followed by one frame, so callers look at the state after the window has had a
    // turn to process it.
    void Next(OpenChestWindow* window) {
        window->NextButton()->Click();
        runner.Step();
    }
    // Every item tapped through; true once OK shows.
    bool TapThrough(OpenChestWindow* window) {
        // Twenty rounds are well above the seven taps the longest reply needs. The bound makes a
        // window that never offers OK fail the test instead of looping forever.
        for (int i = 0; i < 20 && !window->OkButton()->GetGameObject()->IsActiveInHierarchy(); ++i) {
            // Waits for either outcome, because a reply without items brings OK without any card
            // and a wait for a card alone would then fail.
            if (!RunUntil([window] {
                    return Card(window) != nullptr ||
                           window->OkButton()->GetGameObject()->IsActiveInHierarchy();
                })) {
                return false;
            }
            // The wait may have ended on OK with no card up. Next is not tapped in that case, and
            // the loop condition ends the loop.
            if (Card(window) != nullptr) {
                Next(window);
            }
        }
        return window->OkButton()->GetGameObject()->IsActiveInHierarchy();
    }
    // Lists the items in the order the window holds them. The result is empty both before a reply
    // and for an empty reply, so tests that need the difference ask ReceivedItems itself.
    std::vector<std::string> Order(OpenChestWindow* window) {
        std::vector<std::string> order;
        if (window->ReceivedItems()) {
            for (const ItemPtr& item : *window->ReceivedItems()) {
                order.push_back(Describe(item));
            }
        }
        return order;
    }
    // The argument is an index into the audio records. Taking their size just before an action and
    // passing it here gives only the sounds started since.
    std::vector<std::string> SoundsFrom(std::size_t from) const { return SoundsPlayed(Audio(), from); }

    std::unique_ptr<RewardCatalogue> catalogue_;
    WindowTest::EventLog log_;
};

// The second case mixes the kinds: gold, skin 901, wood, skin 902, exp. Both skins move to the
// front with 901 still before 902, and gold, wood and exp follow as sent, so the regrouping has to
// be stable.
TEST_F(OpenChestWindowTest, SkinsAreRevealedFirstAndEveryGroupKeepsTheServersOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> reply;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"a skin last",
         {StuffJson(E_StuffTypeId::Gold, 15), StuffJson(E_StuffTypeId::Wood, 3), SkinJson(kKrakenSkin, 900)},
         {"Skin 41/900", "Stuff 1 x15", "Stuff 2 x3"}},
        {"two skins among five",
         {StuffJson(E_StuffTypeId::Gold, 15), SkinJson(kKrakenSkin, 901), StuffJson(E_StuffTypeId::Wood, 3),
          SkinJson(kBrigSkin, 902), ExpJson(40)},
         {"Skin 41/901", "Skin 31/902", "Stuff 1 x15", "Stuff 2 x3", "Exp 0 x40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one server, so the old requests are dropped to let the count of one
        // below apply to this round alone.
        server_.Loopback().ClearRequests();
        server_.SetReply(kOpenPath, Opened(c.reply));
        OpenChestWindow* window = Open();
        // Open returns before the reply has been handled, so the items must still be absent, not
        // an empty list.
        EXPECT_FALSE(window->ReceivedItems().has_value());
        ASSERT_TRUE(UntilRevealed(window));
        EXPECT_EQ(Order(window), c.order);
        EXPECT_EQ(Card(window)->GetReceivedItem()->Type(), E_ReceivedItemType::Skin)
            << "the first card is a skin's";
        // The request has to carry the chest type given to Show as a form value, and to be sent
        // exactly once per opening.
        const auto sent = server_.RequestsTo(kOpenPath);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].FormValue("chest_type_id"), "2");
        // The window is hidden directly and not through OK, so the opener's handler does not run
        // and nothing is booked between the cases.
        window->Hide(false);
        runner.Step();
    }
}

// Covers a fast server. The reply arrives while the show clip is still playing, so the items are
// known and the counter is up, but no card may appear until the clip is over.
TEST_F(OpenChestWindowTest, AReplyBeforeTheShowClipEndsWaitsForItAndTheCounterCountsDownToZero) {
    server_.SetReply(kOpenPath, Opened({StuffJson(E_StuffTypeId::Gold, 15), ExpJson(40),
                                        StuffJson(E_StuffTypeId::Wood, 3)}));
    const std::size_t soundsBefore = Audio().Records().size();
    OpenChestWindow* window = Open();
    EXPECT_EQ(Counter(window), "hidden");
    EXPECT_FALSE(window->OkButton()->GetGameObject()->IsActiveSelf());
    ASSERT_TRUE(RunUntil([window] { return window->IsStopped(); }));
    // The chest comes in at the end of the show animation, hidden for one frame, in its type's
    // skin and playing its show clip; the request starts with it.
    EXPECT_TRUE(Chest(window)->GetGameObject()->IsActiveSelf());
    // The hiding is done with a zero scale on an active object, which is why the object is active
    // above and yet nothing of it shows.
    EXPECT_EQ(Chest(window)->GetGameObject()->GetTransform()->LocalScale(), Engine::Vector3());
    EXPECT_EQ(Chest(window)->SkeletonGraphic()->Skin(), "skin_2");
    EXPECT_EQ(Clip(window), "show");
    EXPECT_TRUE(Chest(window)->CanWaitAnimation());
    EXPECT_EQ(SoundsFrom(soundsBefore), std::vector<std::string>{"Sounds/Tranzition"});
    // Engine time at the start of the show clip, the base for measuring below how long the first
    // reveal was held back.
    const double chestShown = Engine::Time::GameTime();

    // No engine time passes while the reply comes in: the show clip still plays.
    runner.SetFrameSeconds(0.0f);
    ASSERT_TRUE(RunUntil([window] { return window->ReceivedItems().has_value(); }));
    // One more frame after the reply brings the chest to full scale. The counter then shows all
    // three items as still to come.
    runner.Step();
    EXPECT_EQ(Chest(window)->GetGameObject()->GetTransform()->LocalScale(), Engine::Vector3::One());
    EXPECT_EQ(Counter(window), "3");
    EXPECT_EQ(Card(window), nullptr);
    EXPECT_EQ(Audio().CountPlayed("OpenChestItem"), 0);

    // Engine time runs again from here, so the remaining show clip can play out and release the
    // first card.
    runner.SetFrameSeconds(0.05f);
    ASSERT_TRUE(UntilRevealed(window));
    // The show clip lasts 1 s. A frame is 0.05 s, so the reveal may be seen one frame off, and the
    // extra 0.001 absorbs rounding.
    EXPECT_NEAR(Engine::Time::GameTime() - chestShown, 1.0, 0.051)
        << "the first reveal waits for the show clip";
    // The counter tells how many items are left after the card on show, so three items read 2 at
    // the first card, then 1, then 0.
    EXPECT_EQ(Counter(window), "2");
    // The particles light up at the show clip's event.
    EXPECT_EQ(Audio().CountPlayed("HeartCollect"), 1);
    Next(window);
    ASSERT_TRUE(UntilRevealed(window));
    EXPECT_EQ(Counter(window), "1");
    Next(window);
    ASSERT_TRUE(UntilRevealed(window));
    EXPECT_EQ(Counter(window), "0") << "the counter reads 0 while the last item is on show";
}

// Covers a slow server, the opposite order: the show clip has ended, nothing is left to wait for,
// and the reply itself triggers the first reveal.
TEST_F(OpenChestWindowTest, AReplyAfterTheShowClipRevealsTheFirstItemInTheFrameItArrives) {
    FakeReply reply = Opened({StuffJson(E_StuffTypeId::Gold, 15), ExpJson(40)});
    reply.delay = std::chrono::milliseconds(1500);
    server_.SetReply(kOpenPath, reply);
    OpenChestWindow* window = Open();
    runner.SetFrameSeconds(0.1f);
    ASSERT_TRUE(RunUntil([window] { return window->IsStopped(); }));
    // Twelve frames of 0.1 s are 1.2 s of engine time, enough to outlast the 1 s show clip, while
    // the reply is delayed by 1.5 s.
    for (int i = 0; i < 12; ++i) {
        runner.Step();
    }
    ASSERT_FALSE(Chest(window)->CanWaitAnimation()) << "the show clip has ended";
    ASSERT_FALSE(window->ReceivedItems().has_value()) << "the server still holds its reply";
    EXPECT_EQ(Counter(window), "hidden") << "the counter waits for the reply";

    ASSERT_TRUE(RunUntil([window] { return window->ReceivedItems().has_value(); }));
    // No frame is run between seeing the items and this check, so the card must have been made in
    // the very frame that delivered them.
    ASSERT_NE(Card(window), nullptr);
    // There are two items and the first is already on show, which leaves one.
    EXPECT_EQ(Counter(window), "1");
    EXPECT_EQ(Clip(window), "open");
}

// Follows two reveals through their clips. The first plays "open", the second "jump", and both
// cards hold their count back until that clip gives way to the idle loop.
TEST_F(OpenChestWindowTest, TheFirstRevealOpensTheChestAndLaterOnesJumpEachBeforeTheIdleLoop) {
    server_.SetReply(kOpenPath,
                     Opened({StuffJson(E_StuffTypeId::Gold, 15), StuffJson(E_StuffTypeId::Wood, 3)}));
    OpenChestWindow* window = Open();
    // Both conditions for the first reveal are awaited together: the items are in and the show
    // clip no longer blocks.
    ASSERT_TRUE(RunUntil(
        [window] { return window->ReceivedItems().has_value() && !Chest(window)->CanWaitAnimation(); }));
    ASSERT_TRUE(UntilRevealed(window));
    EXPECT_TRUE(Chest(window)->IsOpen());
    EXPECT_EQ(Clip(window), "open");
    // The three sounds of the first reveal start in one frame.
    const std::int64_t revealFrame = Audio().Records().back().startFrame;
    std::vector<std::string> reveal;
    for (const auto& record : Audio().Records()) {
        if (record.startFrame == revealFrame) {
            reveal.push_back(record.clipPath);
        }
    }
    EXPECT_EQ(reveal,
              (std::vector<std::string>{"Sounds/OpenChestItem", "Sounds/OpenChest", "Sounds/OpenChestItem"}));
    // The card is hidden for its first frame and counts only once the open clip has completed.
    auto* card = dynamic_cast<AnimationReceivedItemView*>(Card(window));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetGameObject()->GetTransform()->LocalScale(), Engine::Vector3());
    EXPECT_FALSE(card->IsAnimation());
    // The idle loop starts when the open clip completes, and the same moment sets the card
    // counting and brings it to full scale.
    ASSERT_TRUE(RunUntil([window] { return Clip(window) == "idle loop"; }));
    EXPECT_TRUE(card->IsAnimation());
    EXPECT_EQ(card->GetGameObject()->GetTransform()->LocalScale(), Engine::Vector3::One());
    ASSERT_TRUE(RunUntil([card] { return !card->IsAnimation(); }));
    // The total runs from the 120 gold owned before the chest up by the 15 received, which gives
    // 135.
    EXPECT_EQ(card->TotalValueText()->GetText(), "135");

    const std::size_t soundsBefore = Audio().Records().size();
    Next(window);
    EXPECT_EQ(Clip(window), "jump");
    // Later reveals keep the two item sounds but lack "Sounds/OpenChest", since the chest is
    // already open.
    EXPECT_EQ(SoundsFrom(soundsBefore),
              (std::vector<std::string>{"Sounds/Click", "Sounds/OpenChestItem", "Sounds/OpenChestItem"}));
    // Read before the second card starts to count, so that only its own ticks are measured.
    const int ticks = Audio().CountPlayed("Tick");
    auto* second = dynamic_cast<AnimationReceivedItemView*>(Card(window));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsAnimation());
    ASSERT_TRUE(RunUntil([window] { return Clip(window) == "idle loop"; }));
    // IsAnimation is also false before the count begins, so it cannot prove the end by itself. The
    // text "10" is needed too: 7 wood owned and 3 received, with one tick for each of the three.
    ASSERT_TRUE(
        RunUntil([second] { return !second->IsAnimation() && second->TotalValueText()->GetText() == "10"; }));
    EXPECT_EQ(Audio().CountPlayed("Tick"), ticks + 3);
}

// A player may tap on while the open clip still runs. The waiting card must go without ever
// counting, and the next one takes over with its own clip.
TEST_F(OpenChestWindowTest, NextBeforeTheClipEndsReplacesTheCardBeforeItCounts) {
    server_.SetReply(kOpenPath,
                     Opened({StuffJson(E_StuffTypeId::Gold, 15), StuffJson(E_StuffTypeId::Wood, 3)}));
    OpenChestWindow* window = Open();
    ASSERT_TRUE(UntilRevealed(window));
    // The reference turns false when the card is destroyed. A raw pointer would be left dangling
    // and could not be tested.
    const Engine::Ref<BaseAnimationReceivedItemView> first(Card(window));
    Next(window);
    EXPECT_FALSE(first) << "the first card is destroyed";
    ASSERT_NE(Card(window), nullptr);
    EXPECT_EQ(Card(window)->GetReceivedItem()->TypeId(), static_cast<int>(E_StuffTypeId::Wood));
    EXPECT_EQ(Audio().CountPlayed("Tick"), 0) << "the first card never counted";
    EXPECT_EQ(Clip(window), "jump");
    // Two items were given, so this tap passes the last card and brings up the summary with OK.
    Next(window);
    // Taps after the last item change nothing more.
    EXPECT_TRUE(window->OkButton()->GetGameObject()->IsActiveSelf());
    const int clicks = Clicks();
    // The click count must stay as it was, which shows that Next no longer reacts once the summary
    // is up.
    window->NextButton()->Click();
    EXPECT_EQ(Clicks(), clicks);
}

// Sends a real press and release through the event system instead of calling the Next button, so
// it covers the card's own area as a tap target.
TEST_F(OpenChestWindowTest, ATapOnTheCardItselfMovesOn) {
    server_.SetReply(kOpenPath,
                     Opened({StuffJson(E_StuffTypeId::Gold, 15), StuffJson(E_StuffTypeId::Wood, 3)}));
    // Main routes no pointer by itself; the desktop window brings the event system.
    Engine::UiBuilder::CreateEventSystem();
    OpenChestWindow* window = Open();
    ASSERT_TRUE(UntilRevealed(window));
    // A card spends its first frame hidden at zero scale, so one frame is run before a point on it
    // is taken.
    runner.Step();
    auto* view = Card(window)->GetGameObject()->GetComponentInChildren<Ornavel::UI::ReceivedItemView>();
    ASSERT_NE(view, nullptr);
    const Engine::Vector2 point = Engine::UiBuilder::ScreenPointOf(view->BgImage());
    // Press and release are put in separate frames, each followed by a step, so that the input is
    // handled as a complete tap.
    Engine::Input::InjectPointerDown(point);
    runner.Step();
    Engine::Input::InjectPointerUp(point);
    runner.Step();
    ASSERT_NE(Card(window), nullptr);
    EXPECT_EQ(Card(window)->GetReceivedItem()->TypeId(), static_cast<int>(E_StuffTypeId::Wood));
}

// Walks the whole path from the reveals through the summary to the booking, and checks that the
// catalogue changes only in the opener's OK handler.
TEST_F(OpenChestWindowTest, OkAfterTheSummaryHandsTheItemsToTheOpenerWhoBooksTheChest) {
    server_.SetReply(kOpenPath, Opened({SkinJson(kKrakenSkin, 900), StuffJson(E_StuffTypeId::Gold, 15),
                                        StuffJson(E_StuffTypeId::Gold, 5)}));
    OpenChestWindow* window = Open();
    // Lets the test ask after OK whether the window still exists, without touching a pointer to a
    // destroyed object.
    const Engine::Ref<OpenChestWindow> held(window);
    ASSERT_TRUE(UntilRevealed(window));
    // A skin gets its own kind of card, whereas the gold lines below are cast to the counting card
    // with a total.
    EXPECT_NE(dynamic_cast<Ornavel::UI::Window::OpenChest::SkinAnimationReceivedItemView*>(Card(window)),
              nullptr);
    Next(window);
    ASSERT_TRUE(UntilRevealed(window));
    // Both gold lines count from what was owned before the chest.
    EXPECT_EQ(dynamic_cast<AnimationReceivedItemView*>(Card(window))->TotalValueText()->GetText(), "120");
    Next(window);
    ASSERT_TRUE(UntilRevealed(window));
    EXPECT_EQ(dynamic_cast<AnimationReceivedItemView*>(Card(window))->TotalValueText()->GetText(), "120");
    // OK stays hidden while the last card is up. One more tap is needed to reach the summary.
    EXPECT_FALSE(window->OkButton()->GetGameObject()->IsActiveSelf());
    const std::size_t soundsBefore = Audio().Records().size();
    Next(window);

    // The summary: three cells in the three-item row beside the chest, which idles on.
    EXPECT_EQ(Card(window), nullptr);
    EXPECT_EQ(SoundsFrom(soundsBefore),
              (std::vector<std::string>{"Sounds/Click", "Sounds/OpenChestAllItem"}));
    // The cells are searched for from the chest's parent because they stand beside the chest and
    // not beneath it.
    const auto cells = Chest(window)
                           ->GetGameObject()
                           ->GetParent()
                           ->GetComponentsInChildren<SmallAnimationReceivedItemView>();
    ASSERT_EQ(cells.size(), 3u);
    // The row is centred on x = 0 with 284 between neighbours, so three cells lie at -284, 0 and
    // 284. The order of the found cells must match it from left to right.
    const std::vector<Engine::Vector3> at{{-284, 380, 0}, {0, 380, 0}, {284, 380, 0}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->GetGameObject()->GetTransform()->LocalPosition(), at[i]) << i;
    }
    EXPECT_TRUE(window->OkButton()->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(Chest(window)->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(RewardCatalogue::ChestCount(), kOwnedChests) << "the window books nothing itself";

    const int clicks = Clicks();
    window->OkButton()->Click();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(log_.Names(), std::vector<std::string>{"ok"});
    runner.Step();
    EXPECT_FALSE(held) << "hidden and destroyed by the window manager";
    EXPECT_EQ(RewardCatalogue::ChestCount(), kOwnedChests - 1);
    // Both gold lines are booked: 15 and 5 make 20 on top of what was owned, even though each card
    // counted from the same starting amount.
    EXPECT_EQ(RewardCatalogue::Count(E_StuffTypeId::Gold), kOwnedGold + 20);
    Settle();
    // Checked after settling, so that a second request sent late by the OK path would be counted
    // as well.
    EXPECT_EQ(server_.RequestsTo(kOpenPath).size(), 1u);
}

// The summary has no layout for zero or seven items. It then logs the item count as the unknown
// key and shows no cells, yet OK, the item list and the booking work as usual.
TEST_F(OpenChestWindowTest, NoItemsOrMoreThanSixLeaveTheSummaryEmptyWithAWarningAndStillOfferOk) {
    std::vector<std::string> seven;
    for (int i = 1; i <= 7; ++i) {
        // The seven lines hold 1 to 7 gold, 28 together, which is the amount booked in the second
        // case.
        seven.push_back(StuffJson(E_StuffTypeId::Gold, i));
    }
    struct Case {
        std::vector<std::string> reply;
        const char* warning;
        int booked;
    };
    const Case cases[] = {{{}, "Not key in itemPositions: 0", 0}, {seven, "Not key in itemPositions: 7", 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // The old catalogue is destroyed before the new one is built. Assigning directly would
        // construct the new one first, and the two would overlap.
        catalogue_.reset();
        catalogue_ = std::make_unique<RewardCatalogue>();
        server_.SetReply(kOpenPath, Opened(c.reply));
        // Created before the window opens and anew for each case, so the warning found belongs to
        // this reply.
        TestSupport::LogCapture log;
        OpenChestWindow* window = Open();
        ASSERT_TRUE(TapThrough(window));
        EXPECT_TRUE(log.Contains(c.warning));
        EXPECT_EQ(Chest(window)
                      ->GetGameObject()
                      ->GetParent()
                      ->GetComponentsInChildren<SmallAnimationReceivedItemView>()
                      .size(),
                  0u);
        ASSERT_TRUE(window->ReceivedItems().has_value());
        // The list keeps all the items although no cell was drawn for them, and the booking relies
        // on that.
        EXPECT_EQ(window->ReceivedItems()->size(), c.reply.size());
        window->OkButton()->Click();
        // An empty chest is booked too: one chest fewer.
        EXPECT_EQ(RewardCatalogue::ChestCount(), kOwnedChests - 1);
        EXPECT_EQ(RewardCatalogue::Count(E_StuffTypeId::Gold), kOwnedGold + c.booked);
        runner.Step();
    }
}

// On a refusal the window closes itself, but only after the player has dismissed the error. It
// must not raise OK on the way, because the opener would take that as its cue to book.
TEST_F(OpenChestWindowTest, ARefusalShowsItsErrorWindowAndThenTheChestWindowHidesWithNothingBooked) {
    server_.SetReply(kOpenPath, FakeReply::Refusal(404, "no chest"));
    OpenChestWindow* window = Open();
    const Engine::Ref<OpenChestWindow> held(window);
    ASSERT_TRUE(RunUntil([] { return Engine::FindObjectOfType<ErrorWindow>() != nullptr; }));
    ErrorWindow* error = Engine::FindObjectOfType<ErrorWindow>();
    // The wait before this only proves that the error window exists. This one waits until it is
    // actually shown.
    ASSERT_TRUE(RunUntil([error] { return error->IsActive(); }));
    EXPECT_EQ(error->TitleText()->GetText(), "Error 404");
    EXPECT_EQ(error->MessageText()->GetText(), "Nothing was found");
    // Without a timer the error does not count down, so the test has to close it with its OK
    // button.
    EXPECT_EQ(error->GetTimer(), nullptr);
    EXPECT_FALSE(window->ReceivedItems().has_value());
    EXPECT_EQ(Counter(window), "hidden");
    runner.RunFrames(10);
    EXPECT_TRUE(window->IsActive()) << "the chest window waits for the error window";

    error->OkButton()->Click();
    // The chest window is gone only when the reference turns false, so this waits for its
    // destruction and not just for the hide to start.
    ASSERT_TRUE(RunUntil([&held] { return !held; }));
    EXPECT_TRUE(log_.Names().empty()) << "OK is never raised";
    EXPECT_EQ(RewardCatalogue::ChestCount(), kOwnedChests);
    // Still one request: the refusal is not followed by another attempt.
    EXPECT_EQ(server_.RequestsTo(kOpenPath).size(), 1u);
}

// The window has to know its chest type, so the plain Show only logs and leaves it inactive. The
// same window can then still be shown with items supplied by the caller.
TEST_F(OpenChestWindowTest, ThePlainShowIsRefusedAndGivenItemsNeedNoRequest) {
    // Loaded directly because the Open helper would call the Show that asks the server.
    OpenChestWindow* window = Manager()->LoadWindow<OpenChestWindow>();
    TestSupport::LogCapture log;
    window->Show(true);
    EXPECT_TRUE(log.Contains("Use another Show"));
    EXPECT_FALSE(window->IsActive());

    window->Show(kChestType, Items{Gold(3), SkinItem(kKrakenSkin, 5)}, true);
    ASSERT_TRUE(UntilRevealed(window));
    // Items handed in are ordered like a server reply: the gold was given first, but the skin
    // leads.
    EXPECT_EQ(Order(window), (std::vector<std::string>{"Skin 41/5", "Stuff 1 x3"}));
    Settle();
    EXPECT_TRUE(server_.RequestsTo(kOpenPath).empty());
}

// The reveal normally advances when clips end. A missing clip has no end to wait for, so each such
// step has to complete immediately or the window would hang.
TEST_F(OpenChestWindowTest, ClipsTheSkeletonLacksCountAsCompletedAtOnce) {
    OpenChestWindow* window = Manager()->LoadWindow<OpenChestWindow>();
    // The names must be replaced before Show, which starts the show clip.
    Chest(window)->SetClips({"no_show", "no_open", "no_jump", "no_idle", "show_particle"});
    TestSupport::LogCapture log;
    window->Show(kChestType, Items{Gold(3), Gold(4)}, true);
    ASSERT_TRUE(RunUntil([window] { return window->IsStopped(); }));
    EXPECT_TRUE(log.Contains("no animation no_show"));
    EXPECT_FALSE(Chest(window)->CanWaitAnimation());
    // The first card comes at once and counts at once: no clip will end for it.
    ASSERT_NE(Card(window), nullptr);
    EXPECT_TRUE(Card(window)->IsAnimation());
    // The first tick has already sounded in the reveal's own frame, so the card did not wait for
    // an open clip.
    EXPECT_EQ(Audio().CountPlayed("Tick"), 1);
    Next(window);
    ASSERT_NE(Card(window), nullptr);
    EXPECT_TRUE(Card(window)->IsAnimation());
    // The second of two items is passed here, so the summary and OK follow even though none of the
    // clips exist.
    Next(window);
    EXPECT_TRUE(window->OkButton()->GetGameObject()->IsActiveSelf());
}

}  // namespace
}  // namespace WindowsTest
