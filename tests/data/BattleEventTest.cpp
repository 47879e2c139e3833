// The team battle event: the extra reward steps, registration, attacks, points, claims, the
// availability rules, the rating cache, the remembered bot, and the mappers and lookups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "RewardTestSupport.h"
#include "data/settings/SettingsInfo.h"
#include "core/localization/Localization.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "data/DataExtensions.h"
#include "data/player/UserInfo.h"
#include "data/player/BaseStatisticsData.h"
#include "services/statistics/StatisticsManager.h"
#include "data/player/TutorialSettings.h"

namespace DataTest {
namespace {

using Ornavel::BattleEvent;
using Ornavel::BattleEventFinish;
using Ornavel::BattleEventResources;
using Ornavel::BattleEventReward;
using Ornavel::BattleEventType;
using Ornavel::BattleEventUserPlace;
using Ornavel::DataExtensions;
using Ornavel::DataManager;
using Ornavel::E_ReceivedItemType;
namespace Response = Ornavel::Network::Response;

const Base::DateTime kNow(2026, 4, 1, 12, 0, 0, 0, Base::DateTimeKind::Utc);
constexpr int kGold = static_cast<int>(E_StuffTypeId::Gold);

// The default type 4 matches MakeType, so event and type belong together. A member gets team 1 and
// a non-member team 0; the 2 and 3 are the free and the ad attacks left. The event began an hour
// before kNow and ends an hour after it unless a test says otherwise.
std::shared_ptr<BattleEvent> MakeEvent(int points, int id = 30, int typeId = 4, bool member = true,
                                       Base::DateTime end = kNow.AddSeconds(3600)) {
    return std::make_shared<BattleEvent>(id, typeId, member, member ? 1 : 0, points, 0, 2, 3,
                                         std::vector<int>{}, kNow.AddSeconds(-3600), end);
}

// Steps 1 to 3 at 100, 200 and 300; the extra steps grant 7 wood each.
std::shared_ptr<BattleEventType> MakeType(int extraPointStep = 50, bool withSteps = true) {
    // Step n targets n * 100 points and grants n gold. With withSteps false the map stays empty,
    // which leaves the extra steps nothing to continue from.
    BattleEventType::RewardMap rewards;
    if (withSteps) {
        for (int id = 1; id <= 3; ++id) {
            rewards.Set(
                id, std::make_shared<BattleEventReward>(id, id * 100,
                                                        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{
                                                            Item(E_ReceivedItemType::Stuff, kGold, id)},
                                                        false));
        }
    }
    return std::make_shared<BattleEventType>(
        4, 1, 2, 3, 2, Price({{E_StuffTypeId::Gold, 30}, {E_StuffTypeId::Wood, 2}}), std::move(rewards),
        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{
            Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Wood), 7)},
        extraPointStep, std::vector<std::shared_ptr<Ornavel::BattleEventTeamReward>>{},
        BattleEventType::BotSettingMap{});
}

// "id@target" per laid-out step, extra steps marked with "+".
std::string Steps() {
    // A null table means no type is held and reads as "none", while a type without steps gives an
    // empty text. The tests rely on that difference.
    const auto* steps = DataManager::Instance()->BattleEventRewardAndExtraRewards();
    if (steps == nullptr)
        return "none";
    std::string text;
    for (const auto& [id, step] : *steps) {
        if (!text.empty())
            text += " ";
        text += std::to_string(id) + "@" + std::to_string(step->TargetPoints) + (step->IsExtra ? "+" : "");
    }
    return text;
}

// Puts back what the store keeps for the run of the application: the registration offer's mark
// and the rating cache.
struct EventAccess : Ornavel::BattleEventTopic {
    // Naming the members as &EventAccess::x inside a class derived from BattleEventTopic satisfies
    // the access check for protected members, and the resulting pointer can be applied to the
    // store's own topic. No EventAccess object is needed.
    static void ForgetRun(DataManager& store) {
        auto& topic = static_cast<Ornavel::BattleEventTopic&>(store);
        topic.*(&EventAccess::isShowedBattleEventRegistrationWindow_) = false;
        (topic.*(&EventAccess::battleEventWorldUserPlaces_)).clear();
        (topic.*(&EventAccess::battleEventMyRatingUserPlaces_)).clear();
        topic.*(&EventAccess::battleEventLastUpdateUserPlacesDateTime_) = Base::DateTime();
        (topic.*(&EventAccess::battleEventUserPlacesEventId_)).reset();
    }
};

class BattleEventTest : public RewardStoreFixture {
protected:
    void SetUp() override {
        RewardStoreFixture::SetUp();
        // An offer mark or cached rating left by an earlier test would change the answers of
        // NeedShowBattleEventRegistrationWindow and NeedUpdateBattleEventUserPlaces, so both are
        // cleared before the test body.
        EventAccess::ForgetRun(Store());
        // A fatal failure in SetUp keeps the test body from running. The statistics service must
        // exist because the availability rules compare its match count with the minimum from the
        // settings.
        ASSERT_NE(Ornavel::Services::StatisticsManager::Instance(), nullptr);
        SetServerNow(kNow);
    }

    static void Hold(int points, int extraPointStep = 50) {
        // Event first, type second: setting the type lays out the steps for the points held at
        // that moment, so a start of 300 or more with a positive step already gives extra steps.
        Store().SetBattleEvent(MakeEvent(points));
        Store().SetBattleEventType(MakeType(extraPointStep));
    }

    // Event switches and the player's lifetime matches, as the statistics mirror reads them.
    static void SetSwitches(bool enable, int minMatches, int timeBeforeEnd, int matchesEnded) {
        auto settings = std::make_shared<Ornavel::SettingsInfo>();
        settings->BattleEventSettings = Ornavel::BattleEventSettings(enable, minMatches, timeBeforeEnd);
        Store().SetSettingsInfo(std::move(settings));
        Store().SetUserInfo(
            std::make_shared<Ornavel::UserInfo>(
                501, "DE", "player_1", "al1as", "", false,
                std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "",
                Ornavel::Network::E_SocialType::None, 1, 0, 2, 0, 0, "organic"),
            std::make_shared<Ornavel::BaseStatisticsData>(matchesEnded, 0, 0, 0, 0));
    }
};

TEST_F(BattleEventTest, ExtraStepsAreLaidOutInBlocksOfThreeOncePointsPassTheLastStep) {
    const std::string own = "1@100 2@200 3@300";
    struct Case {
        int start;
        int add;
        std::string steps;
    };
    // Reaching a target is enough, the points need not pass it. 250 + 50 = 300 meets the last own
    // step and adds one block at 350, 400 and 450. 299 + 150 = 449 stays within that block, 299 +
    // 151 = 450 meets its last step and adds the next one up to 600, and 299 + 161 = 460 gives the
    // same two blocks.
    const Case cases[] = {
        {0, 250, own},
        {0, 299, own},
        {250, 50, own + " 4@350+ 5@400+ 6@450+"},
        {299, 161, own + " 4@350+ 5@400+ 6@450+ 7@500+ 8@550+ 9@600+"},
        {299, 151, own + " 4@350+ 5@400+ 6@450+ 7@500+ 8@550+ 9@600+"},
        {299, 150, own + " 4@350+ 5@400+ 6@450+"},
    };
    for (const Case& c : cases) {
        Hold(c.start);
        ASSERT_EQ(Steps(), own) << c.start;
        EventLog events;
        // The listener counts the steps during the event, so the expected line shows that new
        // steps are laid out before the points are announced.
        events.Listen(DataManager::onBattleEventPointsAdded, [](int value) {
            return std::to_string(value) + " steps " +
                   std::to_string(Store().BattleEventRewardAndExtraRewards()->Count());
        });
        Store().ApplyReceivedItem(Item(E_ReceivedItemType::BattleEventPoints, 0, c.add));
        EXPECT_EQ(Store().BattleEvent()->Points, c.start + c.add);
        EXPECT_EQ(Steps(), c.steps) << c.start << " + " << c.add;
        const std::size_t count = Store().BattleEventRewardAndExtraRewards()->Count();
        EXPECT_EQ(events.Lines(),
                  std::vector<std::string>{std::to_string(c.add) + " steps " + std::to_string(count)});
    }
}

TEST_F(BattleEventTest, ExtraStepsGrowFromTheLastExtraStepAndAreLaidOutAgainWithTheType) {
    Hold(300);
    EXPECT_EQ(Steps(), "1@100 2@200 3@300 4@350+ 5@400+ 6@450+")
        << "the stored points already pass the last step";
    // 300 + 149 = 449 is one short of the last extra step, and one more point brings the next
    // block. It continues both the ids (7 to 9) and the targets (500 to 600) from step 6, not from
    // the points.
    Store().AddBattleEventPoints(149);
    EXPECT_EQ(Steps(), "1@100 2@200 3@300 4@350+ 5@400+ 6@450+");
    Store().AddBattleEventPoints(1);
    EXPECT_EQ(Steps(), "1@100 2@200 3@300 4@350+ 5@400+ 6@450+ 7@500+ 8@550+ 9@600+");

    // An event with fewer points followed by the type again shows that the layout is rebuilt from
    // the type's own steps; the extra steps of the former event are gone.
    Store().SetBattleEvent(MakeEvent(120));
    Store().SetBattleEventType(MakeType());
    EXPECT_EQ(Steps(), "1@100 2@200 3@300");
    Store().SetBattleEventType(nullptr);
    EXPECT_EQ(Steps(), "none");
}

// A big jump in points or a huge step must neither lay out steps without end nor give targets that
// wrap past the int range and read as long reached.
TEST_F(BattleEventTest, ExtraStepsStayBoundedAndTheirTargetsNeverWrap) {
    // The most extra steps held at once: 33 blocks of three.
    const int cap = 99;
    struct Case {
        int start;
        int add;
        int step;
    };
    // At a step of 50 the 99 extra steps end at 300 + 99 * 50 = 5250, far below the points, and at
    // a step of 1 they end at 399. With 1000000000 the targets would be 1000000300, 2000000300 and
    // 3000000300, the last one above the int limit of 2147483647. With 700000000 the third target,
    // 2100000300, still fits, but the one after it would not.
    const Case cases[] = {
        {100, 1000000, 50},           // a million points past step one
        {300, 300000, 1},             // a step of one point
        {299, 1, 1000000000},         // the third extra target would pass the int range
        {2147483000, 100, 700000000}, // points at the top of the int range, the next block would wrap
    };
    for (const Case& c : cases) {
        Hold(c.start, c.step);
        Store().AddBattleEventPoints(c.add);
        const auto* steps = Store().BattleEventRewardAndExtraRewards();
        ASSERT_NE(steps, nullptr);
        int extra = 0;
        // The last target seen starts at 0 and must rise strictly with each step, so a target that
        // had wrapped to a negative number fails on the spot.
        long long previous = 0;
        for (const auto& [id, step] : *steps) {
            EXPECT_GT(step->TargetPoints, previous) << c.start << " + " << c.add << " step " << c.step;
            previous = step->TargetPoints;
            extra += step->IsExtra ? 1 : 0;
        }
        // An upper bound and not an exact count, because the cases near the int limit have to stop
        // before 99.
        EXPECT_LE(extra, cap) << c.start << " + " << c.add << " step " << c.step;
        // Nothing reads as reached that the points have not passed.
        for (const auto& [id, step] : *steps) {
            if (step->TargetPoints > Store().BattleEvent()->Points) {
                EXPECT_FALSE(Store().CheckCompleteAndNotReceiveBattleEventReward(id)) << id;
            }
        }
    }
    // Past the bound the last laid-out step stays the last; more points add nothing.
    Hold(300, 50);
    Store().AddBattleEventPoints(1000000);
    const std::string full = Steps();
    EXPECT_EQ(Store().BattleEventRewardAndExtraRewards()->Count(), 3u + cap);
    Store().AddBattleEventPoints(1000000);
    EXPECT_EQ(Steps(), full);
    // The lookup gives the first step whose target lies above the points, and null once the points
    // are past the last target.
    EXPECT_EQ(Store().GetBattleEventReward(Store().BattleEvent()->Points), nullptr);
}

TEST_F(BattleEventTest, NoExtraStepsWithoutAPositiveStepOrWithoutOwnSteps) {
    // 1000 points lie well past step 3, so extra steps would be due here. A step of 0 or -50 would
    // give targets that do not rise, and the store adds none, both when the type is set and when
    // points come in.
    for (const int step : {0, -50}) {
        Hold(1000, step);
        EXPECT_EQ(Steps(), "1@100 2@200 3@300") << step;
        Store().AddBattleEventPoints(500);
        EXPECT_EQ(Steps(), "1@100 2@200 3@300") << step;
    }
    Store().SetBattleEvent(MakeEvent(1000));
    // Without own steps there is no last target to count on from, so even a valid extra step of 50
    // adds nothing. The table exists but is empty, and points are still accepted.
    Store().SetBattleEventType(MakeType(50, false));
    EXPECT_EQ(Steps(), "");
    EXPECT_TRUE(Store().AddBattleEventPoints(10));
    EXPECT_EQ(Store().GetBattleEventReward(0), nullptr);
}

TEST_F(BattleEventTest, PointsWithoutAnEventChangeNothing) {
    EventLog events;
    events.Listen(DataManager::onBattleEventPointsAdded, [](int value) { return std::to_string(value); });
    EXPECT_FALSE(Store().AddBattleEventPoints(40));
    Store().SetBattleEventType(MakeType());
    // 400 points would pass the last step if they counted. Without an event there is nowhere to
    // keep them, so the call returns false, the steps stay as they are and no event is raised.
    EXPECT_FALSE(Store().AddBattleEventPoints(400));
    EXPECT_EQ(Steps(), "1@100 2@200 3@300");
    EXPECT_TRUE(events.Lines().empty());
}

TEST_F(BattleEventTest, StepsAreClaimedOneAtATimeExtraStepsWithTheTypesExtraItems) {
    Hold(360);
    // One character per step id. 360 points reach the targets 100, 200, 300 and 350 but not 400 or
    // 450, and id 7 has no step at all, which reads as not claimable.
    auto claimable = [] {
        std::string text;
        for (int id = 1; id <= 7; ++id)
            text += Store().CheckCompleteAndNotReceiveBattleEventReward(id) ? '1' : '-';
        return text;
    };
    EXPECT_EQ(claimable(), "1111---");
    EXPECT_EQ(Store().GetBattleEventReward(360)->Id, 5);
    EXPECT_EQ(Store().GetBattleEventReward(99)->Id, 1);

    EventLog events;
    events.Listen(DataManager::onBattleEventRewardCollected, [](std::shared_ptr<BattleEventReward> step,
                                                                const auto& items) {
        return std::to_string(step->Id) + (step->IsExtra ? " extra " : " own ") +
               std::to_string(items.size()) + " wood " + std::to_string(Count(E_StuffTypeId::Wood));
    });
    const auto extra = Store().BattleEventRewardAndExtraRewards()->At(4);
    ASSERT_EQ(extra->ReceivedItems.size(), 1u);
    EXPECT_EQ(extra->ReceivedItems[0]->TypeId(), static_cast<int>(E_StuffTypeId::Wood));
    const int wood = Count(E_StuffTypeId::Wood);
    // Step 4 can be claimed while 1 to 3 are still open, so claims need no order. The listener
    // already sees the 7 wood added, and the claimed id ends up in the event's ReceivedRewardIds.
    Store().CollectBattleEventReward(4, extra->ReceivedItems);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"4 extra 1 wood " + std::to_string(wood + 7)});
    EXPECT_EQ(claimable(), "111----");
    EXPECT_EQ(Store().BattleEvent()->ReceivedRewardIds, std::vector<int>{4});
}

TEST_F(BattleEventTest, RegistrationStoresTheTeamAndTheOfferIsMadeOncePerRunToNonMembers) {
    SetSwitches(true, 0, 0, 0);
    Store().SetBattleEvent(MakeEvent(0, 30, 4, false));
    EXPECT_TRUE(Store().NeedShowBattleEventRegistrationWindow());
    Store().ShowedBattleEventRegistrationWindow();
    EXPECT_FALSE(Store().NeedShowBattleEventRegistrationWindow());

    EventLog events;
    events.Listen(DataManager::onBattleEventRegistered, [](int team) {
        return std::to_string(team) + (Store().BattleEvent()->IsMember ? " member" : " not member");
    });
    Store().RegisterBattleEvent(2);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"2 member"});
    EXPECT_EQ(Store().BattleEvent()->TeamId, 2);
}

TEST_F(BattleEventTest, AMemberIsNeverOfferedRegistration) {
    SetSwitches(true, 0, 0, 0);
    Store().SetBattleEvent(MakeEvent(0, 30, 4, true));
    EXPECT_FALSE(Store().NeedShowBattleEventRegistrationWindow());
}

TEST_F(BattleEventTest, AttacksMoveBetweenThePoolsAndABoughtOneIsPaidOnce) {
    Hold(0);
    SetCount(E_StuffTypeId::Gold, 100);
    SetCount(E_StuffTypeId::Wood, 10);
    EventLog events;
    events.Listen(DataManager::onBattleEventAttackBuyed, [] { return std::string("bought"); });
    events.Listen(DataManager::onBattleEventAttackMaked, [] { return std::string("made"); });
    auto pools = [] {
        return std::to_string(Store().BattleEvent()->AvailableAttackFree) + "/" +
               std::to_string(Store().BattleEvent()->AvailableAttackAds);
    };
    EXPECT_EQ(pools(), "2/3");
    // A watched ad moves one attack from the ad pool to the free pool, 2/3 to 3/2. A bought one
    // adds to the free pool and leaves the ad pool alone, and making an attack takes one from the
    // free pool.
    Store().WatchedAdsBattleEventAttack();
    EXPECT_EQ(pools(), "3/2");
    Store().BuyBattleEventAttack();
    EXPECT_EQ(pools(), "4/2");
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 70);
    EXPECT_EQ(Count(E_StuffTypeId::Wood), 8);
    Store().MakeBattleEventAttack();
    EXPECT_EQ(pools(), "3/2");
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"bought", "made"}));
}

TEST_F(BattleEventTest, AvailabilityFollowsTheSwitchesTheMatchesAndTheEndDates) {
    const Base::DateTime end = kNow.AddSeconds(3600);
    struct Case {
        const char* name;
        bool enable;
        int minMatches;
        int matchesEnded;
        double secondsBeforeEnd;
        bool available;
        bool matchAvailable;
    };
    // The last 600 seconds before the end offer no new match.
    const Case cases[] = {
        {"open", true, 5, 5, 3600, true, true},
        {"switched off", false, 5, 9, 3600, false, false},
        {"too few matches", true, 5, 4, 3600, false, false},
        {"just before the last stretch", true, 0, 0, 601, true, true},
        {"at the last stretch", true, 0, 0, 600, true, false},
        {"in the last stretch", true, 0, 0, 1, true, false},
        {"at the end", true, 0, 0, 0, true, false},
        {"after the end", true, 0, 0, -1, false, false},
    };
    // The minimum is inclusive, so 5 of 5 matches pass. A new match needs more than 600 seconds
    // left: 601 is enough and 600 is not. The event as a whole stays available up to and including
    // its end second and closes one second later.
    for (const Case& c : cases) {
        SetSwitches(c.enable, c.minMatches, 600, c.matchesEnded);
        Store().SetBattleEvent(MakeEvent(0, 30, 4, true, end));
        SetServerNow(end.AddSeconds(-c.secondsBeforeEnd));
        EXPECT_EQ(Store().IsBattleEventAvailable(), c.available) << c.name;
        EXPECT_EQ(Store().IsBattleEventMatchAvailable(), c.matchAvailable) << c.name;
    }
    // The clock goes back inside the event's time, so the missing event and then the missing
    // settings are the sole reasons for the two refusals.
    SetServerNow(kNow);
    Store().SetBattleEvent(nullptr);
    EXPECT_FALSE(Store().IsBattleEventAvailable());
    Store().SetBattleEvent(MakeEvent(0));
    Store().SetSettingsInfo(nullptr);
    EXPECT_FALSE(Store().IsBattleEventAvailable()) << "without the server's switches";
}

TEST_F(BattleEventTest, TheRatingIsReusedForThirtySecondsAndOnlyForTheEventItWasFetchedFor) {
    Store().SetBattleEvent(MakeEvent(0, 30));
    EXPECT_TRUE(Store().NeedUpdateBattleEventUserPlaces(30));
    auto row = [](int place) {
        return std::make_shared<BattleEventUserPlace>(place, "a", "n", 3, 90, 1, true, false);
    };
    // The event id and the server time are kept with the rows. The rating is good for 30 seconds
    // inclusive, so at +30 it is reused and at +31 it is fetched again, while a different event id
    // asks for an update at once.
    Store().SetBattleEventUserPlaces({row(1), row(2)}, {row(8)}, 30);
    EXPECT_EQ(Store().BattleEventLastUpdateUserPlacesDateTime(), kNow);
    EXPECT_EQ(Store().BattleEventWorldUserPlaces().size(), 2u);
    EXPECT_EQ(Store().BattleEventMyRatingUserPlaces()[0]->Place, 8);
    EXPECT_FALSE(Store().NeedUpdateBattleEventUserPlaces(30));
    EXPECT_TRUE(Store().NeedUpdateBattleEventUserPlaces(31)) << "another event's standings";
    SetServerNow(kNow.AddSeconds(30));
    EXPECT_FALSE(Store().NeedUpdateBattleEventUserPlaces(30));
    // The event held now does not decide: the window asks for the event it shows.
    Store().SetBattleEvent(MakeEvent(0, 31));
    EXPECT_FALSE(Store().NeedUpdateBattleEventUserPlaces(30));
    EXPECT_TRUE(Store().NeedUpdateBattleEventUserPlaces(31));
    Store().SetBattleEvent(nullptr);
    EXPECT_FALSE(Store().NeedUpdateBattleEventUserPlaces(30));
    SetServerNow(kNow.AddSeconds(31));
    EXPECT_TRUE(Store().NeedUpdateBattleEventUserPlaces(30));
}

TEST_F(BattleEventTest, TheChosenBotIsRememberedPerEventType) {
    EXPECT_EQ(Store().BattleEventSelectedBotId(), 0);
    // With no event held the key has no type number at its end, so this 5 stays apart from the
    // choices made for an event type.
    Store().SetBattleEventSelectedBotId(5);
    EXPECT_EQ(Preferences().GetInt("battle_event_selected_bot_id_", 0), 5);
    Store().SetBattleEvent(MakeEvent(0, 30, 4));
    EXPECT_EQ(Store().BattleEventSelectedBotId(), 0);
    Store().SetBattleEventSelectedBotId(12);
    // Type 9 starts at 0 again. Event 32 is a new event of type 4 and finds the 12 chosen during
    // event 30, also after the preferences are reopened, since the key holds the type and not the
    // event.
    Store().SetBattleEvent(MakeEvent(0, 31, 9));
    EXPECT_EQ(Store().BattleEventSelectedBotId(), 0);
    Store().SetBattleEvent(MakeEvent(0, 32, 4));
    OpenPreferences();
    EXPECT_EQ(Store().BattleEventSelectedBotId(), 12);
    EXPECT_EQ(Preferences().GetInt("battle_event_selected_bot_id_4", 0), 12);
}

TEST_F(BattleEventTest, TheFinishWindowPaysPersonalThenTeamRewardsOnce) {
    EXPECT_FALSE(Store().NeedShowBattleEventFinishWindow());
    // The 50 gold are the team rewards and the 20 gold the personal ones, in that order of
    // arguments, while the payout runs the other way round: 20 first, then 50. The log shows the
    // granted amounts, not the new totals.
    Store().SetBattleEventFinish(std::make_shared<BattleEventFinish>(
        30, 4, 1, 2, 640, 1, Ornavel::BattleEventInfo::TeamPointMap{{1, 9000}, {2, 8000}},
        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{Item(E_ReceivedItemType::Stuff, kGold, 50)},
        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{Item(E_ReceivedItemType::Stuff, kGold, 20)}));
    EXPECT_TRUE(Store().NeedShowBattleEventFinishWindow());
    SetCount(E_StuffTypeId::Gold, 0);
    EventLog events;
    ListenToCounts(events);
    Store().ShowedBattleEventFinishWindow();
    // The second call finds no summary any more and pays nothing, so the log holds one payout.
    Store().ShowedBattleEventFinishWindow();
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"stuff 1 20", "applied Stuff", "stuff 1 50", "applied Stuff"}));
    EXPECT_FALSE(Store().NeedShowBattleEventFinishWindow());
}

TEST(BattleEventMapping, TheTypeKeysItsStepsAndBotsAndMarksNoStepExtra) {
    Response::BattleEventType reply;
    reply.id = 4;
    reply.category = 1;
    reply.theme = 2;
    reply.attack_free_per_day = 3;
    reply.attack_ads_per_day = 2;
    reply.attack_price = {{1, 30}};
    // Step 7 comes before step 2 although its target is higher; the map keeps this order and does
    // not sort by id or target.
    reply.rewards = {{7, 300, {{1, 1, 5}}}, {2, 100, {}}};
    reply.extra_rewards = {{1, 2, 7}};
    reply.extra_point_step = 50;
    reply.team_win_rewards = {{1000, {}}, {5000, {{1, 1, 90}}}};
    // A bot row is keyed by its first value. The figures within the row of bot 11 differ from one
    // another, so two swapped columns would show up in the checks below.
    reply.bot_settings = {{11, 2, 900, "_skull", "Kraken", 3, 31, 40}, {10, 1, 500, "GB", "Gull", 1, 10, 20}};
    const auto type = DataExtensions::ToBattleEventType(reply);
    EXPECT_EQ(type->Rewards.Keys(), (std::vector<int>{7, 2}));
    EXPECT_FALSE(type->Rewards.At(7)->IsExtra);
    EXPECT_EQ(type->Rewards.At(7)->TargetPoints, 300);
    ASSERT_EQ(type->AttackPrice.size(), 1u);
    EXPECT_EQ(type->AttackPrice[0]->Count, 30);
    EXPECT_EQ(type->ExtraRewards.size(), 1u);
    EXPECT_EQ(type->ExtraPointStep, 50);
    ASSERT_NE(type->LastTeamWinReward(), nullptr);
    EXPECT_EQ(type->LastTeamWinReward()->TargetPoints, 5000);
    EXPECT_EQ(type->BotSettings.Keys(), (std::vector<int>{11, 10}));
    const auto& bot = *type->BotSettings.At(11);
    EXPECT_EQ(bot.Hp, 900);
    EXPECT_EQ(bot.Country, "_skull");
    EXPECT_EQ(bot.Nickname, "Kraken");
    EXPECT_EQ(bot.ShipTypeId, 3);
    EXPECT_EQ(bot.SkinTypeId, 31);
    EXPECT_EQ(bot.RewardPoints, 40);
    EXPECT_EQ(
        type->Rewards.At(7)->ToString(),
        "[BattleEventReward] Id: 7, TargetPoints: 300, ReceivedItems: [Array][ReceivedItem] Type: Stuff, "
        "TypeId: 1, Count: 5, IsExtra: False");
}

TEST(BattleEventMapping, StateStandingsSummaryAndRatingRowsTakeTheirRenamedFields) {
    // Team 2, points 640, bot 11, free 1 and ads 3 are distinct, so a mix-up of neighbouring
    // fields would fail a check.
    const auto event = DataExtensions::ToBattleEvent(
        {30, 4, true, 2, 640, 11, 1, 3, {1, 2}, "2026-04-01T00:00:00Z", "2026-04-08T00:00:00Z"});
    EXPECT_EQ(event->TypeId, 4);
    EXPECT_TRUE(event->IsMember);
    EXPECT_EQ(event->TeamId, 2);
    EXPECT_EQ(event->Points, 640);
    EXPECT_EQ(event->RecommendedBotId, 11);
    EXPECT_EQ(event->AvailableAttackFree, 1);
    EXPECT_EQ(event->AvailableAttackAds, 3);
    EXPECT_EQ(event->ReceivedRewardIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(event->EndDate, *Base::DateTime::Parse("2026-04-08T00:00:00Z"));

    const auto info = DataExtensions::ToBattleEventInfo({{{2, 800}, {1, 950}}, 17});
    EXPECT_EQ(info->TeamPoints.Keys(), (std::vector<int>{2, 1}));
    EXPECT_EQ(info->TeamPoints.At(1), 950);
    EXPECT_EQ(info->UserPlace, 17);

    const auto finish = DataExtensions::ToBattleEventFinish(
        {30, 4, 1, 2, 640, 2, {{1, 950}, {2, 800}}, {{1, 1, 100}}, {{1, 1, 5}, {1, 2, 3}}});
    EXPECT_EQ(finish->PlayerTeamId, 2);
    EXPECT_EQ(finish->TeamPoints.At(2), 800);
    EXPECT_EQ(finish->TeamWinRewards.size(), 1u);
    EXPECT_EQ(finish->ReceivedItems.size(), 2u);

    // The rows stay in the order received, so place 3 comes before place 1 here.
    const auto rows = DataExtensions::ToArrayBattleEventUserPlaces(
        {{3, "al", "Nick", 9, 420, 2, true, true}, {1, "b", "Top", 12, 900, 1, false, false}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Place, 3);
    EXPECT_EQ(rows[0]->TeamId, 2);
    EXPECT_TRUE(rows[0]->IsOnline);
    EXPECT_TRUE(rows[0]->PremiumAvailable);
    EXPECT_EQ(rows[1]->Nickname, "Top");
}

TEST(BattleEventLookups, TeamColoursTextsAndTemplatePaths) {
    EXPECT_EQ(BattleEventResources::GetTeamColor(1), Engine::Color::FromBytes(80, 201, 255, 255));
    EXPECT_EQ(BattleEventResources::GetTeamColor(2), Engine::Color::FromBytes(255, 89, 89, 255));
    {
        // Teams 1 and 2 have a colour of their own; id 3 gets white and a log line, so a view
        // still has something to draw.
        LogCapture log;
        EXPECT_EQ(BattleEventResources::GetTeamColor(3), Engine::Color::White());
        EXPECT_TRUE(log.Contains("Nead add color to teamId: 3"));
    }
    EXPECT_EQ(BattleEventResources::GetBundleName(4), "battle_event_types/battle_event_type_4");
    EXPECT_EQ(BattleEventResources::GetAnimationReceivedItemViewPath(
                  Ornavel::ReceivedItem(E_ReceivedItemType::Chest, 2, 1)),
              "BattleEvents/AnimationReceivedItemView/AnimationReceivedItemView_2_2");
    Ornavel::Core::Localization::Instance()->SetLanguage(
        "EN",
        "battle_event_4_name ~ Kraken Hunt\nbattle_event_4_description ~ Sink it\n"
        "battle_event_4_team_2_name ~ Red Sails\n");
    EXPECT_EQ(BattleEventResources::GetName(4), "Kraken Hunt");
    EXPECT_EQ(BattleEventResources::GetDescription(4), "Sink it");
    EXPECT_EQ(BattleEventResources::GetTeamName(4, 2), "Red Sails");
}

}  // namespace
}  // namespace DataTest
