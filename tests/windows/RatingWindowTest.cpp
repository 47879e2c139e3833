// The world and battle event rating windows against the fake game server: fetching and the
// 30-second cache, the refresh lock on the server clock, the rows, centring the player's own row,
// a failed fetch, the profile of a clicked row and the season page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RatingFixture.h"
#include "core/SystemExtensions.h"
#include "data/events/BattleEventResources.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/pages/PageTabGroup.h"
#include "windows/events/UserPlacesPage.h"
#include "windows/events/BattleEventRatingWindow.h"
#include "windows/rating/PlayerInfoWindow.h"
#include "windows/rating/RankRewardView.h"
#include "windows/rating/SeasonInfoPage.h"
#include "windows/rating/UserPlacesPage.h"
#include "windows/rating/RatingWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::UI::Window::BattleEventRatingWindow;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::PlayerInfoWindow;
using Ornavel::UI::Window::RatingWindow;
using TestSupport::FakeReply;

// The image itself must exist; only its sprite may be missing, which reads as "none".
std::string SpriteName(const Engine::Image* image) {
    return image->GetSprite() != nullptr ? image->GetSprite()->Name() : "none";
}

class RatingWindowTest : public RatingFixture {
protected:
    // The own player appears in both lists, premium at place 3 and not premium at place 41, so the
    // two pages can be told apart. One test calls this again to bring the lists back after a
    // refusal.
    void SetUp() override {
        RatingFixture::SetUp();
        server_.SetReply(
            "ranking/world_user_places",
            FakeReply::Ok(Lists({WorldPlace(1, "ann", 150, false, true), WorldPlace(2, "bob", 250, true),
                                 WorldPlace(3, kOwnAlias, 350, true), WorldPlace(4, "dan", 20, false)},
                                {WorldPlace(40, "eve", 120, true), WorldPlace(41, kOwnAlias, 110, false),
                                 WorldPlace(42, "fay", 100, false)})));
    }

    // Returns without waiting for the server, so a test can see what the window shows before a
    // reply, or from the cache alone.
    Engine::Ref<RatingWindow> Open() {
        Engine::Ref<RatingWindow> window = Manager()->LoadWindow<RatingWindow>();
        window->SubscribeCloseButtonClicked([window] { window->Hide(false); });
        window->Show(false);
        return window;
    }
    // Waits for the four rows of the default list and then for the loading window to go, so it
    // suits only tests that keep that list. The checks are EXPECT because a fatal assertion cannot
    // be used in a function that returns a value.
    Engine::Ref<RatingWindow> OpenFetched() {
        Engine::Ref<RatingWindow> window = Open();
        EXPECT_TRUE(RunUntil([&] { return window->WorldUserPlacesPage()->UserPlaceViews().Count() == 4; }));
        EXPECT_TRUE(
            RunUntil([&] { return Manager()->GetInTurn<Ornavel::UI::Window::LoadingWindow>() == nullptr; }));
        return window;
    }
    int Fetches() const { return static_cast<int>(server_.RequestsTo("ranking/world_user_places").size()); }

    static std::string Caption(const RatingWindow& window) {
        return window.RatingUpdateButtonText()->GetText();
    }
    // Only the year is compared, so kNow gives "World at 2026". Tests that care about seconds read
    // the stamp from the store instead.
    static std::string LastUpdateText(Base::DateTime at) {
        return "World at " + at.ToLocalTime().ToString("yyyy");
    }
};

// Checks both pages row by row against records that differ in place, premium, points and own
// alias, then the stamp and the lock that a fetch leaves behind.
TEST_F(RatingWindowTest, TheFirstOpenFetchesAndEachRowShowsItsRecord) {
    const Engine::Ref<RatingWindow> window = OpenFetched();
    EXPECT_EQ(Fetches(), 1);
    // What one row should look like. A badge of "-" means its image is hidden, and nameX is where
    // the nickname starts: 274 beside the premium mark, 196 without it.
    struct Row {
        int place;
        std::string bg;
        std::string badge;
        bool premium;
        float nameX;
        std::string level;
        std::string points;
        std::string cup;
        bool online;
    };
    const auto check = [](const Ornavel::UI::Window::Rating::UserPlacesPage& page,
                          const std::vector<Row>& rows) {
        // Ends the lambda when the sizes differ, which keeps the index below inside the expected
        // rows.
        ASSERT_EQ(page.UserPlaceViews().Count(), rows.size());
        int index = 0;
        for (const auto& [place, ref] : page.UserPlaceViews()) {
            const Row& row = rows[index++];
            SCOPED_TRACE(place);
            EXPECT_EQ(place, row.place);
            EXPECT_EQ(ref->PlaceText()->GetText(), std::to_string(row.place));
            EXPECT_EQ(SpriteName(ref->BgImage()), row.bg);
            // The sprite is read only while the badge is active, since a hidden image may still
            // hold one.
            EXPECT_EQ(
                ref->PlaceBgImage()->GetGameObject()->IsActiveSelf() ? SpriteName(ref->PlaceBgImage()) : "-",
                row.badge);
            EXPECT_EQ(ref->PremiumGO()->IsActiveSelf(), row.premium);
            EXPECT_FLOAT_EQ(ref->NicknameText()->GetRectTransform()->AnchoredPosition().x, row.nameX);
            EXPECT_EQ(ref->LevelText()->GetText(), row.level);
            EXPECT_EQ(ref->RankPointsText()->GetText(), row.points);
            EXPECT_EQ(SpriteName(ref->RankCupImage()), row.cup);
            EXPECT_EQ(ref->OnlineGO()->IsActiveSelf(), row.online);
        }
    };
    // Own over premium over first; badges for 1 to 3 only; the cup of the rank the points reach.
    check(*window->WorldUserPlacesPage(),
          {{1, "WorldNormalFirstBg", "PlaceBg1", false, 196, "L11", "150", "RankCup2Icon_2", true},
           {2, "WorldPremiumBg", "PlaceBg2", true, 274, "L12", "250", "RankCup2Icon_3", false},
           {3, "WorldSelfBg", "PlaceBg3", true, 274, "L13", "350", "RankCup2Icon_4", false},
           {4, "WorldNormalBg", "-", false, 196, "L14", "20", "RankCup2Icon_1", false}});
    // Without premium the own row at 41 keeps its own background. The 100 points at place 42 are
    // the lowest that reach rank 2, so its cup is the second.
    check(*window->MyRatingUserPlacesPage(),
          {{40, "WorldPremiumBg", "-", true, 274, "L50", "120", "RankCup2Icon_2", false},
           {41, "WorldSelfBg", "-", false, 196, "L51", "110", "RankCup2Icon_2", false},
           {42, "WorldNormalBg", "-", false, 196, "L52", "100", "RankCup2Icon_2", false}});
    // The page's own-row pointer must be the very view stored under place 3, not a copy with the
    // same content.
    EXPECT_EQ(window->WorldUserPlacesPage()->PlayerUserPlaceView(),
              window->WorldUserPlacesPage()->UserPlaceViews().At(3).Get());
    EXPECT_EQ(window->RatingDateLastUpdateText()->GetText(), LastUpdateText(kNow));
    EXPECT_FALSE(window->RatingUpdateButton()->Interactable());
    // No whole second has passed since the fetch, so the full lock is still shown.
    EXPECT_EQ(Caption(*window), "30 s");
}

// Follows one lock from start to end. The window is closed 10 seconds into it and opened again,
// the rest runs out, and a refresh starts a new one. The lock is measured from the stored time of
// the fetch, so closing the window does not restart it.
TEST_F(RatingWindowTest, WithinThirtySecondsTheCacheShowsWithTheRestOfTheLockAndAfterItARefreshFetches) {
    Engine::Ref<RatingWindow> window = OpenFetched();
    window->Close();
    ASSERT_FALSE(window);
    RunSeconds(10);
    window = Open();
    // The cached lists at once, no request.
    EXPECT_EQ(window->WorldUserPlacesPage()->UserPlaceViews().Count(), 4u);
    // 30 seconds of lock less the 10 that have run.
    EXPECT_EQ(Caption(*window), "20 s");
    EXPECT_EQ(window->RatingDateLastUpdateText()->GetText(), LastUpdateText(kNow));
    // Now 29 of the 30 seconds are gone. The button must still be locked, and the single second
    // after this frees it.
    RunSeconds(19);
    EXPECT_NE(Caption(*window), "Update");
    EXPECT_FALSE(window->RatingUpdateButton()->Interactable());
    RunSeconds(1);
    EXPECT_EQ(Caption(*window), "Update");
    EXPECT_TRUE(window->RatingUpdateButton()->Interactable());
    // Waits before counting, so that a request started by the reopening or by the end of the lock
    // would show up here.
    Settle();
    EXPECT_EQ(Fetches(), 1);

    // The client has run 30 seconds ahead of kNow. The reply must carry the same time, since it
    // sets the client's clock and through it the new stamp.
    SetServerClock(30);
    window->RatingUpdateButton()->Click();
    // Waits for the lock as well as the request, because the request is logged before its reply
    // has been handled.
    ASSERT_TRUE(RunUntil([&] { return Fetches() == 2 && !window->RatingUpdateButton()->Interactable(); }));
    EXPECT_EQ(window->RatingDateLastUpdateText()->GetText().substr(0, 9), "World at ");
    // Stamped by the clock the reply set, a few frames before the condition held.
    const double stamp =
        (Ornavel::DataManager::Instance()->LastUpdateWorldUserPlacesDateTime() - kNow).TotalSeconds();
    // The text shows no seconds, so the stamp itself is checked, with less than one second allowed
    // for the frames in between.
    EXPECT_GE(stamp, 30.0);
    EXPECT_LT(stamp, 31.0);
    EXPECT_EQ(Caption(*window), "30 s");
}

// Two failures. The first meets an empty window, which must stay empty with a usable button; the
// second meets a filled one, which must keep its rows and its date.
TEST_F(RatingWindowTest, AFailedFetchShowsTheErrorAndLeavesThePagesTheTextAndTheButton) {
    server_.SetReply("ranking/world_user_places", FakeReply::Refusal(404, "no rating"));
    Engine::Ref<RatingWindow> window = Open();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; }));
    EXPECT_EQ(Manager()->GetInTurn<ErrorWindow>()->TitleText()->GetText(), "Error 404");
    EXPECT_EQ(window->WorldUserPlacesPage()->UserPlaceViews().Count(), 0u);
    // No fetch has succeeded yet, so there is no date to show.
    EXPECT_EQ(window->RatingDateLastUpdateText()->GetText(), "");
    EXPECT_EQ(Caption(*window), "Update");
    // The refresh button starts usable, so a failed first fetch can be retried.
    EXPECT_TRUE(window->RatingUpdateButton()->Interactable());
    EXPECT_TRUE(window->IsActive());
    runner.Step();
    Manager()->GetInTurn<ErrorWindow>()->OkButton()->Click();

    // Apart from the lists this also forgets the caches and sets both clocks back to kNow, while
    // the window stays open.
    SetUp();  // the lists again
    window->RatingUpdateButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return window->WorldUserPlacesPage()->UserPlaceViews().Count() == 4; }));
    // One second more than the lock, so the button can be pressed again.
    RunSeconds(31);
    const std::string shown = window->RatingDateLastUpdateText()->GetText();
    // The view is kept to compare identity: after the failure the same object must still be there,
    // not a new row with equal content.
    const auto first = window->WorldUserPlacesPage()->UserPlaceViews().At(1);
    server_.SetReply("ranking/world_user_places", FakeReply::Refusal(404, "no rating"));
    window->RatingUpdateButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; }));
    EXPECT_EQ(window->WorldUserPlacesPage()->UserPlaceViews().At(1).Get(), first.Get());
    EXPECT_EQ(window->RatingDateLastUpdateText()->GetText(), shown);
    // A failed refresh starts no new lock, so it can be repeated at once.
    EXPECT_TRUE(window->RatingUpdateButton()->Interactable());
    EXPECT_EQ(Caption(*window), "Update");
}

// Uses a list long enough to scroll. The own row is 22nd of 30, so centring it has to move the
// view into the lower half, where the normalized position is below 0.5; 1 is the top and 0 the
// bottom.
TEST_F(RatingWindowTest, TheOwnRowIsCentredAFrameAfterItWasBuiltAndAListWithoutItDoesNotScroll) {
    std::vector<std::string> places;
    for (int place = 1; place <= 30; ++place) {
        std::string alias = kOwnAlias;
        if (place != 22) {
            // Appending, not "p" + text: GCC 12 at -O3 reports a false overlap for the latter.
            alias = "p";
            alias += std::to_string(place);
        }
        places.push_back(WorldPlace(place, alias, 10, false));
    }
    // The first 21 rows end just before the own one at 22, so this list is long as well but does
    // not contain the player.
    std::vector<std::string> others(places.begin(), places.begin() + 21);
    server_.SetReply("ranking/world_user_places", FakeReply::Ok(Lists(places, others)));
    const Engine::Ref<RatingWindow> window = Open();
    const auto* world = window->WorldUserPlacesPage();
    ASSERT_TRUE(RunUntil([&] { return world->PlayerUserPlaceView() != nullptr; }));
    Engine::ScrollRect* scroll = world->ScrollRect();
    // The row exists but the view is still at the top; the move comes with the next step.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    runner.Step();
    // The expected value comes from the same helper for this scroll and row. The comparison with
    // 0.5 is the independent check that the result points at the lower half.
    const float centred = Ornavel::Core::SystemExtensions::GetCenterVerticalNormalizedPosition(
        *scroll, *world->PlayerUserPlaceView()->GetGameObject()->GetComponent<Engine::RectTransform>());
    EXPECT_LT(centred, 0.5f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), centred);

    // The list around the player lacks him: its page is shown and stays at the top.
    window->TabGroup()->SetActiveTab(1, true);
    // Gives a late scroll the time to happen before the position is found unchanged.
    Settle();
    EXPECT_EQ(window->MyRatingUserPlacesPage()->PlayerUserPlaceView(), nullptr);
    EXPECT_FLOAT_EQ(window->MyRatingUserPlacesPage()->ScrollRect()->VerticalNormalizedPosition(), 1.0f);
    // Back on the world page, which centres the own row again a frame after it shows.
    scroll->SetVerticalNormalizedPosition(1.0f);
    // The position was put back to the top just before, so a page that did not centre again would
    // be noticed.
    window->TabGroup()->SetActiveTab(0, true);
    runner.Step();
    runner.Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), centred);
}

// A click on a row asks the server for that player's profile and shows the reply in a second
// window, with the rating staying active behind it.
TEST_F(RatingWindowTest, ARowClickOpensTheFetchedProfileOverTheRating) {
    // The nickname "Bobby" differs from the row's "N-bob", so the test can tell the fetched
    // profile from the data already in the list.
    server_.SetReply(
        "user/profile",
        FakeReply::Ok(R"({"profile":{"alias":"bob","nickname":"Bobby","level":21,"country":"PT",)"
                      R"("season":{"id":4,"rank_points":250,"world_rating":2}}})"));
    const Engine::Ref<RatingWindow> window = OpenFetched();
    runner.Step();
    const int clicks = Clicks();
    window->WorldUserPlacesPage()->UserPlaceViews().At(2)->Button()->Click();
    EXPECT_EQ(Clicks(), clicks + 1);
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<PlayerInfoWindow>() != nullptr; }));
    const Engine::Ref<PlayerInfoWindow> profile = Manager()->GetInTurn<PlayerInfoWindow>();
    const auto requests = server_.RequestsTo("user/profile");
    // One click must lead to exactly one request, with the alias of the row at place 2.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].QueryValue("alias"), "bob");
    EXPECT_EQ(profile->NicknameText()->GetText(), "Bobby");
    EXPECT_EQ(profile->RatingText()->GetText(), "Place 2");
    EXPECT_TRUE(window->IsActive());
    runner.Step();
    profile->Close();
    // The Ref turns empty when the profile has been destroyed, which may take some steps after
    // Close.
    ASSERT_TRUE(RunUntil([&] { return !profile; }));
    EXPECT_TRUE(window->IsActive());

    // A failed profile shows only the error window.
    server_.SetReply("user/profile", FakeReply::Refusal(662, "absent"));
    // This time the own row is clicked: it asks for a profile in the same way, with the player's
    // own alias.
    window->WorldUserPlacesPage()->UserPlaceViews().At(3)->Button()->Click();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; }));
    // An error window alone does not rule out a profile that opens later, so the test waits before
    // it looks for one.
    Settle();
    EXPECT_EQ(Manager()->GetInTurn<PlayerInfoWindow>(), nullptr);
    EXPECT_EQ(server_.RequestsTo("user/profile").back().QueryValue("alias"), kOwnAlias);
}

// Reads the ranks as one line of text each, then lets the season run out. Rank 2 has no reward and
// does not appear, and the last rank shows "300+" instead of its upper limit of 399.
TEST_F(RatingWindowTest, TheSeasonPageListsTheRanksWithRewardsAndCountsDownTheSeason) {
    const Engine::Ref<RatingWindow> window = OpenFetched();
    window->TabGroup()->SetActiveTab(2, true);
    auto* page = window->SeasonInfoPage();
    ASSERT_TRUE(page->IsInit());
    std::vector<std::string> rows;
    const Engine::GameObject* content = page->ScrollRect()->Content()->GetGameObject();
    // Children without a RankRewardView are the separators, noted as "---". Keeping them in the
    // list also checks that they stand between ranks and not after the last.
    for (int i = 0; i < content->GetChildCount(); ++i) {
        const auto* view = content->GetChild(i)->GetComponent<Ornavel::UI::Window::Rating::RankRewardView>();
        if (view == nullptr) {
            rows.push_back("---");
            continue;
        }
        // Name, range, cup and number of rewards, as in "Mate 200-299 RankCup2Icon_3 x2".
        rows.push_back(view->NameText()->GetText() + " " + view->RankRangeText()->GetText() + " " +
                       SpriteName(view->CoupImage()) + " x" +
                       std::to_string(view->RewardContent()->GetGameObject()->GetChildCount()));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Cabin boy 0-99 RankCup2Icon_1 x1", "---",
                                              "Mate 200-299 RankCup2Icon_3 x2", "---",
                                              "Captain 300+ RankCup2Icon_4 x1"}));
    // A little over an hour remains, and just the largest unit is shown, rounded down.
    EXPECT_EQ(page->SeasonDateEndText()->GetText(), "1 h left");
    // 3725 less 200 leaves 3525 seconds, that is 58 minutes and 45 seconds, so the text changes
    // from hours to minutes.
    RunSeconds(200);
    EXPECT_EQ(page->SeasonDateEndText()->GetText(), "58 min left");
    // Together with the 200 before, this reaches the end of the season at 3725 seconds, after
    // which the text is empty.
    RunSeconds(3525);
    EXPECT_EQ(page->SeasonDateEndText()->GetText(), "");
}

class BattleEventRatingWindowTest : public RatingFixture {
protected:
    // Event 70 is put into the store before a window opens, and the own player is second in the
    // main list and alone in the other.
    void SetUp() override {
        RatingFixture::SetUp();
        Hold(70);
        server_.SetReply("battle_event/world_user_places",
                         FakeReply::Ok(Lists({EventPlace(1, "ann", 900, 1), EventPlace(2, kOwnAlias, 800, 2),
                                              EventPlace(3, "cid", 700, 2), EventPlace(4, "dot", 600, 1)},
                                             {EventPlace(2, kOwnAlias, 800, 2)})));
    }
    // Replaces the stored event with one that began a minute before kNow and ends an hour after
    // it, so it is running throughout these tests.
    static void Hold(int eventId) {
        Ornavel::DataManager::Instance()->SetBattleEvent(std::make_shared<Ornavel::BattleEvent>(
            eventId, 1, true, 2, 800, 1, 3, 1, std::vector<int>{}, kNow - Base::TimeSpan::FromSeconds(60),
            kNow + Base::TimeSpan::FromSeconds(3600)));
    }
    // Unlike the world rating, Show needs the id of the event whose places are wanted. It returns
    // before the reply.
    Engine::Ref<BattleEventRatingWindow> Open(int eventId) {
        Engine::Ref<BattleEventRatingWindow> window = Manager()->LoadWindow<BattleEventRatingWindow>();
        window->SubscribeCloseButtonClicked([window] { window->Hide(false); });
        window->Show(eventId, false);
        return window;
    }
    // The event ids asked for, in the order of the requests. A request without an id appears as
    // "?", so it fails the comparison visibly.
    std::vector<std::string> Fetched() const {
        std::vector<std::string> ids;
        for (const auto& request : server_.RequestsTo("battle_event/world_user_places")) {
            ids.push_back(request.QueryValue("battle_event_id").value_or("?"));
        }
        return ids;
    }
};

// Checks the rows of event 70, then that its cached lists serve a second opening, and last that
// event 71 does not get them although they are still fresh.
TEST_F(BattleEventRatingWindowTest, RowsShowTeamColoursAndTheOwnRowAndAnotherEventIsFetchedNotShown) {
    Engine::Ref<BattleEventRatingWindow> window = Open(70);
    ASSERT_TRUE(RunUntil([&] { return window->WorldUserPlacesPage()->UserPlaceViews().Count() == 4; }));
    std::vector<std::string> rows;
    for (const auto& [place, view] : window->WorldUserPlacesPage()->UserPlaceViews()) {
        const Engine::Color colour = view->NicknameText()->GetColor();
        // One line for each row: place, nickname, team colour, background, badge and points.
        // Colours are compared with those of teams 1 and 2, and anything else reads "other".
        rows.push_back(
            std::to_string(place) + " " + view->NicknameText()->GetText() + " " +
            (colour == Ornavel::BattleEventResources::GetTeamColor(1)   ? "team1"
             : colour == Ornavel::BattleEventResources::GetTeamColor(2) ? "team2"
                                                                        : "other") +
            " " + SpriteName(view->BgImage()) + " " +
            (view->PlaceBgImage()->GetGameObject()->IsActiveSelf() ? SpriteName(view->PlaceBgImage()) : "-") +
            " " + view->PointsText()->GetText());
    }
    // The own row keeps its team's colour and differs by its background. The records are all
    // premium, yet the backgrounds show no sign of it, unlike those of the world rating.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 N-ann team1 EventNormalFirstBg PlaceBg1 900",
                                              "2 N-Corsair#9 team2 EventSelfBg PlaceBg2 800",
                                              "3 N-cid team2 EventNormalBg PlaceBg3 700",
                                              "4 N-dot team1 EventNormalBg - 600"}));
    const auto& mine = window->MyRatingUserPlacesPage()->UserPlaceViews();
    ASSERT_EQ(mine.Count(), 1u);
    EXPECT_EQ(SpriteName(mine.At(2)->BgImage()), "EventSelfBg");
    EXPECT_EQ(window->RatingUpdateButtonText()->GetText(), "30 s");
    EXPECT_EQ(window->RatingDateLastUpdateText()->GetText(),
              "Event at " + kNow.ToLocalTime().ToString("yyyy"));
    window->Close();

    // The same event within 30 seconds: the cache. Another event: fetched, never the old lists.
    RunSeconds(5);
    window = Open(70);
    EXPECT_EQ(window->WorldUserPlacesPage()->UserPlaceViews().Count(), 4u);
    // 30 seconds of lock less the 5 that have run.
    EXPECT_EQ(window->RatingUpdateButtonText()->GetText(), "25 s");
    window->Close();
    Settle();
    EXPECT_EQ(Fetched(), std::vector<std::string>{"70"});

    // The reply now holds a single row, so the lists of the two events cannot be confused by their
    // length.
    Hold(71);
    server_.SetReply("battle_event/world_user_places",
                     FakeReply::Ok(Lists({EventPlace(1, "zed", 5, 1)}, {})));
    window = Open(71);
    // The count is taken before the reply: it must be 0, not the 4 rows cached for event 70.
    EXPECT_EQ(window->WorldUserPlacesPage()->UserPlaceViews().Count(), 0u);
    ASSERT_TRUE(RunUntil([&] { return window->WorldUserPlacesPage()->UserPlaceViews().Count() == 1; }));
    EXPECT_EQ(Fetched(), (std::vector<std::string>{"70", "71"}));
    EXPECT_EQ(window->BattleEventId(), 71);
}

// Views are looked up by place, so of two records with the same place only one can be found there.
// The page must still destroy both when it is filled again.
TEST_F(BattleEventRatingWindowTest, ARefillDestroysEveryRowItMadeAlsoOfARepeatedPlace) {
    server_.SetReply(
        "battle_event/world_user_places",
        FakeReply::Ok(
            Lists({EventPlace(1, "ann", 9, 1), EventPlace(1, "twin", 9, 2), EventPlace(2, "bo", 8, 1)}, {})));
    const Engine::Ref<BattleEventRatingWindow> window = Open(70);
    auto* page = window->WorldUserPlacesPage();
    // Three records but two different places, so the lookup ends up with two entries.
    ASSERT_TRUE(RunUntil([&] { return page->UserPlaceViews().Count() == 2; }));
    const Engine::GameObject* content = page->ScrollRect()->Content()->GetGameObject();
    // All three rows exist as objects, including the one that the lookup no longer reaches.
    EXPECT_EQ(content->GetChildCount(), 3);
    // The later record of a repeated place is the one that is kept.
    EXPECT_EQ(page->UserPlaceViews().At(1)->NicknameText()->GetText(), "N-twin");
    page->SetUserPlaces({});
    // The children are counted after a step, which gives the destruction time to take effect.
    runner.Step();
    EXPECT_EQ(content->GetChildCount(), 0);
    EXPECT_EQ(page->UserPlaceViews().Count(), 0u);
}

}  // namespace
}  // namespace WindowsTest
