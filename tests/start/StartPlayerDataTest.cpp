// The player's data steps of the boot: the codes each step takes as "nothing of that kind", the
// one-attempt finish of an open match, and the gallery with its current ship.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "data/DataExtensions.h"
#include "engine/ui/text/Text.h"
#include "network/response/BattleEvent.h"
#include "network/response/catalogues/BattleEventType.h"
#include "network/response/BattleSeason.h"
#include "network/response/HolidayEvent.h"
#include "network/response/Season.h"
#include "start/StartStepFixture.h"

namespace StartTest {
namespace {

namespace Response = Ornavel::Network::Response;
using Ornavel::DataExtensions;

// Parses the named reply fixture into the given body type. A parse error marks the test as failed
// but does not stop it, and the body is returned as far as it was filled. The error text is read
// only when the expectation fails, so an empty optional is not dereferenced.
template <class Body>
Body Fixture(const std::string& name) {
    Body body;
    const auto error = Response::ReadBody(ResponseFixture(name), body);
    EXPECT_FALSE(error.has_value()) << *error;
    return body;
}

// Every record a tolerated code may clear or keep, set from the reply fixtures.
void FillEveryRecord() {
    // Safe to repeat: the tolerated-code test calls it before each row to bring back what the
    // previous row cleared.
    DataManager& data = *DataManager::Instance();
    data.SetSeasonReward(
        DataExtensions::ToSeasonReward(Fixture<Response::SeasonRewardBody>("SeasonRewardBody").data));
    data.SetBattleSeason(DataExtensions::ToBattleSeason(
        Fixture<Response::BattleSeasonBody>("BattleSeasonBody").data.battle_season));
    data.SetBattleSeasonInfo(DataExtensions::ToBattleSeasonInfo(
        Fixture<Response::BattleSeasonInfoBody>("BattleSeasonInfoBody").data.battle_season_info));
    data.SetBattleSeasonFinish(DataExtensions::ToBattleSeasonFinish(
        Fixture<Response::BattleSeasonFinishBody>("BattleSeasonFinishBody").data.battle_season_finish));
    data.SetBattleSeasonLastChance(DataExtensions::ToBattleSeasonLastChance(
        Fixture<Response::BattleSeasonLastChanceBody>("BattleSeasonLastChanceBody")
            .data.battle_season_last_chance));
    data.SetBattleEventFinish(DataExtensions::ToBattleEventFinish(
        Fixture<Response::BattleEventFinishBody>("BattleEventFinishBody").data.battle_event_finish));
    data.SetBattleEvent(DataExtensions::ToBattleEvent(
        Fixture<Response::BattleEventBody>("BattleEventBody").data.battle_event));
    data.SetBattleEventInfo(DataExtensions::ToBattleEventInfo(
        Fixture<Response::BattleEventInfoBody>("BattleEventInfoBody").data.battle_event_info));
    data.SetBattleEventType(DataExtensions::ToBattleEventType(
        Fixture<Response::BattleEventTypeBody>("BattleEventTypeBody").data.battle_event_type));
    data.SetHolidayEvent(DataExtensions::ToHolidayEvent(
        Fixture<Response::HolidayEventBody>("HolidayEventBody").data.holiday_event));
}

// Which records are set, by name, in a fixed order.
std::vector<std::string> SetRecords() {
    const DataManager& data = *DataManager::Instance();
    // A record counts as set when its pointer is not null. The names are the same strings the test
    // rows list as cleared, so a name changed here has to change there too.
    const std::pair<const char*, bool> records[] = {
        {"season reward", data.SeasonReward() != nullptr},
        {"battle season", data.BattleSeason() != nullptr},
        {"battle season info", data.BattleSeasonInfo() != nullptr},
        {"battle season finish", data.BattleSeasonFinish() != nullptr},
        {"last chance", data.BattleSeasonLastChance() != nullptr},
        {"battle event finish", data.BattleEventFinish() != nullptr},
        {"battle event", data.BattleEvent() != nullptr},
        {"battle event info", data.BattleEventInfo() != nullptr},
        {"battle event type", data.BattleEventType() != nullptr},
        {"holiday event", data.HolidayEvent() != nullptr},
    };
    // Keeps the order of the table above, which lets two results be compared as plain vectors.
    std::vector<std::string> set;
    for (const auto& [name, isSet] : records) {
        if (isSet) {
            set.push_back(name);
        }
    }
    return set;
}

// Takes the names by value, so the caller's full list survives for the next row. The order of the
// rest is kept: ten names without "holiday event" are the other nine in their old sequence, ready
// to compare with SetRecords.
std::vector<std::string> Without(std::vector<std::string> names, const std::vector<std::string>& cleared) {
    std::erase_if(names, [&](const std::string& name) {
        return std::find(cleared.begin(), cleared.end(), name) != cleared.end();
    });
    return names;
}

using PlainFactory = Engine::Routine (StartController::*)(StartController::SuccessAction,
                                                          StartController::ErrorAction);

// The same code can have different effects by step: 658 clears two records when the current battle
// season is asked for, but clears nothing for the season's finish or its last chance.
TEST_F(StartSteps, AToleratedCodeSucceedsWithoutAWindowAndClearsOrKeepsItsRecords) {
    struct Case {
        PlainFactory step;
        const char* path;
        int code;
        // The records that must be gone after the step. An empty list means that all ten must
        // still be set.
        std::vector<std::string> cleared;
    };
    const Case cases[] = {
        {&StartController::ReceivingSeasonReward, "season/reward", 623, {}},
        {&StartController::ReceivingSeasonReward, "season/reward", 618, {}},
        {&StartController::ReceivingBattleSeasonCurrent,
         "user/battle_season/current",
         658,
         {"battle season", "battle season info"}},
        {&StartController::ReceivingBattleEventFinish,
         "user/battle_event/finish",
         679,
         {"battle event finish"}},
        {&StartController::ReceivingBattleEventCurrent,
         "user/battle_event/current",
         679,
         {"battle event", "battle event info", "battle event type"}},
        {&StartController::ReceivingHolidayEventCurrent,
         "user/holiday_event/current",
         640,
         {"holiday event"}},
        {&StartController::ReceivingFinishBattleSeason, "user/battle_season/finish", 658, {}},
        {&StartController::ReceivingBattleSeasonLastChance, "user/battle_season/last_chance", 658, {}},
        {&StartController::ReceivingBattleSeasonLastChance, "user/battle_season/last_chance", 645, {}},
        {&StartController::ReceivingBattleSeasonLastChance, "user/battle_season/last_chance", 660, {}},
    };
    FillEveryRecord();
    const std::vector<std::string> all = SetRecords();
    // If a fixture failed to set its record, a row could not tell a kept record from one that was
    // never there, so the test stops here.
    ASSERT_EQ(all.size(), 10u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.code));
        // Each row starts from all ten records, whatever the row before it cleared.
        FillEveryRecord();
        calls_.clear();
        server_.Loopback().ClearRequests();
        // One refusal is queued for one expected request, and the message text is the same in each
        // row, so the code is what makes the difference.
        server_.QueueReply(c.path, TestSupport::FakeReply::Refusal(c.code, "None"));

        // A code that is not tolerated would open the error window and leave the step waiting, and
        // Run would then return false.
        ASSERT_TRUE(Run(std::invoke(c.step, *steps_, Success(), Error())));

        EXPECT_EQ(calls_, std::vector<std::string>{"success"});
        // A single request shows that the code was accepted as an answer and not retried.
        EXPECT_EQ(server_.RequestsTo(c.path).size(), 1u);
        EXPECT_EQ(ErrorWindow(), nullptr);
        // Checks both directions at once. For 679 on the current battle event three records must
        // be gone and the other seven untouched, so clearing too much fails as surely as clearing
        // too little.
        EXPECT_EQ(SetRecords(), Without(all, c.cleared));
    }
}

// Toleration belongs to the step and not to the code: 658 is accepted by the battle season steps,
// while the holiday event step accepts 640.
TEST_F(StartSteps, ACodeAnotherStepToleratesIsRetriedBehindTheErrorWindow) {
    FillEveryRecord();
    // The first request meets the refusal, and the request after the press gets the fixture.
    server_.QueueReply("user/holiday_event/current", TestSupport::FakeReply::Refusal(658, "No season"));
    server_.SetReply("user/holiday_event/current",
                     TestSupport::FakeReply::Ok(FixtureData("HolidayEventBody")));
    caller_->done = false;
    // Not started through Run, which would wait for an end that needs the press below.
    caller_->Run(steps_->ReceivingHolidayEventCurrent(Success(), Error()));
    ASSERT_TRUE(RunUntil([&] { return AnyActive(ErrorWindow()); }));
    // The error has been reported by the time the window is seen, and success has not been called
    // yet.
    EXPECT_EQ(calls_, std::vector<std::string>{"error 658 No season"});
    ASSERT_TRUE(RunUntil([&] { return ErrorWindow()->OkButton()->IsInteractable(); }));
    ErrorWindow()->OkButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    // The earlier error stays in the list, so this shows one failure followed by one success and
    // no further report.
    EXPECT_EQ(calls_, (std::vector<std::string>{"error 658 No season", "success"}));
    EXPECT_NE(Data().HolidayEvent(), nullptr);
}

// Two sends in one test: the refused one ends without any window, the accepted one holds the step
// until its window is closed.
TEST_F(StartSteps, TheFinishOfAnOpenMatchShowsItsWindowAndWaitsWhileARefusalIsSilent) {
    // Sets the window's two texts as one "key ~ text" pair on each line, so that the title and
    // message can be checked against known words.
    Ornavel::Core::Localization::Instance()->SetLanguage(
        "EN", "window_finish_match_title ~ Finished\nwindow_finish_match_message ~ Counted\n");
    server_.QueueReply("match/finish", TestSupport::FakeReply::Refusal(627, "No match"));
    // Run returning true means that the step ended by itself after the refusal. No button was
    // pressed and nothing was resent.
    ASSERT_TRUE(Run(steps_->SendingFinishMatch(Success(), Error())));
    EXPECT_EQ(calls_, std::vector<std::string>{"error 627 No match"});
    EXPECT_EQ(MessageWindow(), nullptr);
    EXPECT_EQ(ErrorWindow(), nullptr);
    // Has to stop the test on a mismatch, because the next check reads the first request by index.
    ASSERT_EQ(server_.RequestsTo("match/finish").size(), 1u);
    EXPECT_FALSE(server_.RequestsTo("match/finish")[0].FormValue("match_id").has_value())
        << "sent without a match id";

    // Clears the recorded error but not the server's requests, which is why the count at the end
    // is two. No reply is queued for this second send, and the test relies on the fake server
    // accepting it.
    calls_.clear();
    caller_->done = false;
    caller_->Run(steps_->SendingFinishMatch(Success(), Error()));
    ASSERT_TRUE(RunUntil([&] { return AnyActive(MessageWindow()); }));
    EXPECT_EQ(calls_, std::vector<std::string>{"success"}) << "success comes before the window";
    EXPECT_EQ(MessageWindow()->TitleText()->GetText(), "Finished");
    EXPECT_EQ(MessageWindow()->MessageText()->GetText(), "Counted");
    // Gives a step that does not wait for the window the chance to run to its end, so that the
    // next check can catch it.
    Settle();
    EXPECT_FALSE(caller_->done) << "the step waits for the window";
    MessageWindow()->OkButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    EXPECT_EQ(server_.RequestsTo("match/finish").size(), 2u);
}

// Ship classes 1 and 4 in that catalogue order, each with one skin type.
class StartGallery : public StartSteps {
protected:
    void SetUp() override {
        // Runs first because it creates the controller and signs the account in. The catalogues
        // below then have to be set before a gallery step runs, since its reply names ships, skins
        // and frames by type id.
        StartSteps::SetUp();
        // Each default skin id must match a skin type set below that belongs to the same ship:
        // ship 1 has skin 10, ship 4 has skin 40.
        std::vector<Response::ShipType> ships = {{.id = 1, .hp = 100, .def_type_skin_id = 10},
                                                 {.id = 4, .hp = 400, .def_type_skin_id = 40}};
        Data().SetShipTypes(DataExtensions::ToShipTypes(ships, [](auto) { return std::nullopt; }));
        Data().SetSkinTypes(
            DataExtensions::ToSkinTypes({{.id = 10, .type_ship_id = 1}, {.id = 40, .type_ship_id = 4}}));
        Data().SetFrameTypes(DataExtensions::ToFrameTypes(
            Fixture<Response::FrameTypesBody>("FrameTypesBody").data.frame_types));
    }
};

// Each row removes one more source for the current ship, so the three rows walk down the order of
// choice given in the test's name.
TEST_F(StartGallery, TheCurrentShipIsTheNamedBuiltOneElseTheFirstBuiltElseTheFirstClass) {
    struct Case {
        const char* name;
        const char* ships;
        // The ship's own id, not its class. 999 matches no ship in the reply, and 0 goes with an
        // empty list.
        int currShipId;
        // The class id of the ship that must be chosen: ship 101 is of class 1, ship 401 of class
        // 4.
        int expectedType;
        bool warned;
    };
    // In the first row the named ship 101 is listed second, so taking the first built ship would
    // give class 4 instead of 1. In the second row the one built ship gives class 4, although
    // class 1 comes first in the catalogue. With nothing built, the first class, 1, is left.
    const Case cases[] = {
        {"named and built", R"([{"id":401,"type_id":4,"level":1,"skin_id":900,"type_skin_id":40},
                                {"id":101,"type_id":1,"level":1,"skin_id":901,"type_skin_id":10}])",
         101, 1, false},
        {"names no ship", R"([{"id":401,"type_id":4,"level":1,"skin_id":900,"type_skin_id":40}])", 999, 4,
         true},
        {"nothing built", "[]", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the ships and the current ship id change between rows. The skins, the frame and the
        // current frame id stay the same, so a different result comes from the choice of ship.
        // Setting the reply again replaces the one of the previous row.
        server_.SetReply("user/gallery", TestSupport::FakeReply::Ok(
                                             std::string(R"({"ships":)") + c.ships +
                                             R"(,"skins":[{"id":900,"type_id":40},{"id":901,"type_id":10}],)"
                                             R"("frames":[{"id":71,"type_id":17}],"curr_frame_id":71,)"
                                             R"("curr_ship_id":)" +
                                             std::to_string(c.currShipId) + "}"));
        calls_.clear();
        // Lives for one row, so a warning logged in an earlier row is not counted here.
        TestSupport::LogCapture log;
        ASSERT_TRUE(Run(steps_->ReceivingUserGallery(Success(), Error())));
        EXPECT_EQ(calls_, std::vector<std::string>{"success"});
        // A null ship has to stop the test, because the next line dereferences it.
        ASSERT_NE(Data().CurrShip(), nullptr);
        EXPECT_EQ(Data().CurrShip()->TypeId(), c.expectedType);
        // Compares pointers, with the ships looked up by class. A ship object left over from the
        // previous row would have the right class and still fail.
        EXPECT_EQ(Data().CurrShip(), Data().Ships().At(c.expectedType)) << "the ship of this gallery";
        // The selection has to follow the current ship in the fallback rows too.
        EXPECT_EQ(Data().SelectShip(), Data().CurrShip());
        ASSERT_NE(Data().CurrFrame(), nullptr);
        EXPECT_EQ(Data().CurrFrame()->Id(), 71);
        // Checks both ways: the fallback rows must warn, and a ship that is named and built must
        // not.
        EXPECT_EQ(log.Contains("is not built"), c.warned);
    }
}

}  // namespace
}  // namespace StartTest
