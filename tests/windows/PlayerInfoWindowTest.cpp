// The player profile window: who can be reported, the report through "user/complain" and the
// codes that count as done, the stat bars against the top ship at level 30, and a local bot's
// card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RatingFixture.h"
#include "data/player/PlayerInfo.h"
#include "data/ships/ShipInfo.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "data/player/BaseStatisticsData.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/views/ShipStatView.h"
#include "windows/rating/PlayerInfoWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::PlayerInfo;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::PlayerInfoWindow;
using TestSupport::FakeReply;

// Makes a profile that is not a local bot: level 12, premium, season points 250 at place 17, and
// battle figures 31, 12, 3, 940 and 610, which the last test reads back in that order. The
// nickname is "Nick-" plus the alias, so "bob" gives "Nick-bob", and Report builds its expected
// question the same way. Each call returns a new object, so whatever two calls with one alias
// share must be kept outside the card.
std::shared_ptr<PlayerInfo> Card(const std::string& alias, int shipType = kBrig, int shipLevel = 4) {
    return std::make_shared<PlayerInfo>(
        false, alias, "PT", "Nick-" + alias, 12, 0, true,
        std::make_shared<Ornavel::ShipInfo>(1, shipType, shipLevel, 700, kBrigSkin,
                                            std::vector<Ornavel::E_SkinPropertyType>{}),
        std::make_shared<Ornavel::Season>(4, 250, 17, 0),
        std::make_shared<Ornavel::BaseStatisticsData>(31, 12, 3, 940, 610), 0, 0, 0, 0);
}

class PlayerInfoWindowTest : public RatingFixture {
protected:
    // Loads a fresh window for the card, subscribes to its close button before it is shown, and
    // lets one step pass so that callers look at a window that is already up.
    Engine::Ref<PlayerInfoWindow> Open(std::shared_ptr<PlayerInfo> card) {
        Engine::Ref<PlayerInfoWindow> window = Manager()->LoadWindow<PlayerInfoWindow>();
        // The handler captures its own copy of the Ref, because the local variable is gone by the
        // time the button is clicked.
        window->SubscribeCloseButtonClicked([window] { window->Hide(false); });
        window->Show(std::move(card), false);
        runner.Step();
        return window;
    }
    // Presses report and answers the confirmation.
    void Report(PlayerInfoWindow& window, bool confirm) {
        window.ComplainButton()->Click();
        // A fatal assertion leaves only this helper, not the test that called it, so a missing
        // dialog is reported here while the caller goes on to its own checks.
        const Engine::Ref<MessageWindow> message = Manager()->GetInTurn<MessageWindow>();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->TitleText()->GetText(), "Message");
        // This holds only for cards made by Card, which derives the nickname from the alias.
        EXPECT_EQ(message->MessageText()->GetText(), "Report Nick-" + window.GetPlayerInfo()->Alias + "?");
        runner.Step();
        (confirm ? message->OkButton() : message->CancelButton())->Click();
        runner.Step();
    }
};

// The player's own alias and an empty alias are refused whatever the mark says. For another player
// the mark alone decides: "bob" without it can be reported, "cid" with it cannot.
TEST_F(PlayerInfoWindowTest, TheReportIsOfferedOnlyForAnotherPlayerNotReportedFromThisDevice) {
    struct Case {
        std::string alias;
        bool markedBefore;
        bool offered;
    };
    for (const Case& c : {Case{kOwnAlias, false, false}, Case{kOwnAlias, true, false},
                          Case{"bob", false, true}, Case{"cid", true, false}, Case{"", false, false}}) {
        SCOPED_TRACE(c.alias);
        const auto card = Card(c.alias);
        // The mark is set in both directions and before the window opens. It is kept beyond the
        // card, so each case states its own starting value instead of taking over an earlier one.
        card->SetIsComplained(c.markedBefore);
        const Engine::Ref<PlayerInfoWindow> window = Open(card);
        EXPECT_EQ(window->ComplainButton()->Interactable(), c.offered);
        window->Close();
        // Closing must empty the Ref, which shows that the window is gone before the next case
        // loads another.
        ASSERT_FALSE(window);
    }
}

// Declining the question must leave no trace in three places: the server's request log, the button
// and the stored mark.
TEST_F(PlayerInfoWindowTest, CancellingTheConfirmationSendsNothing) {
    const Engine::Ref<PlayerInfoWindow> window = Open(Card("bob"));
    Report(*window, false);
    // The absence of a request proves something only after a wait; read at once, the log would be
    // empty even if a request were on its way.
    Settle();
    EXPECT_TRUE(server_.RequestsTo("user/complain").empty());
    EXPECT_TRUE(window->ComplainButton()->Interactable());
    // A second card is asked on purpose, since it would show a mark stored for the alias and not
    // just one on the open card.
    EXPECT_FALSE(Card("bob")->IsComplained());
}

// Runs the same report against four replies. Success, 662 and 664 lock the button, mark the player
// and say "Reported"; 663 shows an error and leaves the report available. Each case has its own
// alias, because a mark left by one case would lock the button in the next.
TEST_F(PlayerInfoWindowTest, SuccessAnAbsentPlayerAndAnEarlierReportCountAsDoneAndOtherCodesKeepTheReport) {
    struct Case {
        std::string alias;
        FakeReply reply;
        bool done;
    };
    const std::vector<Case> cases = {{"ok", FakeReply::Ok(), true},
                                     {"absent", FakeReply::Refusal(662, "absent"), true},
                                     {"again", FakeReply::Refusal(664, "already"), true},
                                     {"other", FakeReply::Refusal(663, "cannot"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        server_.SetReply("user/complain", c.reply);
        const Engine::Ref<PlayerInfoWindow> window = Open(Card(c.alias));
        Report(*window, true);
        // The confirmation is a MessageWindow too, so the wait also asks for a request to have
        // arrived before it accepts a window as the outcome.
        ASSERT_TRUE(RunUntil([&] {
            return !server_.RequestsTo("user/complain").empty() &&
                   (Manager()->GetInTurn<ErrorWindow>() != nullptr ||
                    Manager()->GetInTurn<MessageWindow>() != nullptr);
        }));
        EXPECT_EQ(server_.RequestsTo("user/complain").back().FormValue("alias"), c.alias);
        EXPECT_EQ(window->ComplainButton()->Interactable(), !c.done);
        // The mark outlives the card: a later card of the same player.
        EXPECT_EQ(Card(c.alias)->IsComplained(), c.done);
        if (c.done) {
            const Engine::Ref<MessageWindow> message = Manager()->GetInTurn<MessageWindow>();
            ASSERT_TRUE(message);
            EXPECT_EQ(message->MessageText()->GetText(), "Reported");
            runner.Step();
            message->OkButton()->Click();
        } else {
            const Engine::Ref<ErrorWindow> error = Manager()->GetInTurn<ErrorWindow>();
            ASSERT_TRUE(error);
            EXPECT_EQ(error->TitleText()->GetText(), "Error 663");
            runner.Step();
            error->OkButton()->Click();
        }
        // The next case takes its confirmation from GetInTurn, so the result dialog of this one
        // has to be gone first.
        ASSERT_TRUE(RunUntil([&] {
            return Manager()->GetInTurn<ErrorWindow>() == nullptr &&
                   Manager()->GetInTurn<MessageWindow>() == nullptr;
        }));
        window->Close();
        // Emptied so that the next wait cannot be met by this case's request.
        server_.Loopback().ClearRequests();
    }
    // The server would accept another report, yet the button stays locked: the first case marked
    // "ok", and the mark is read when a new card opens.
    server_.SetReply("user/complain", FakeReply::Ok());
    const Engine::Ref<PlayerInfoWindow> later = Open(Card("ok"));
    EXPECT_FALSE(later->ComplainButton()->Interactable());
}

// A bar shows a ship's stat as a share of the best one, so the frigate at level 30 must read
// exactly 1. The level 4 brig and the level 10 frigate show that both type and level lower the
// share.
TEST_F(PlayerInfoWindowTest, TheTopShipAtLevelThirtyFillsEachBarAndAWeakerShipPartly) {
    struct Case {
        int type;
        int level;
        bool full;
    };
    for (const Case& c : {Case{kFrigate, 30, true}, Case{kBrig, 4, false}, Case{kFrigate, 10, false}}) {
        SCOPED_TRACE(std::to_string(c.type) + "@" + std::to_string(c.level));
        const Engine::Ref<PlayerInfoWindow> window = Open(Card("bob", c.type, c.level));
        for (const Ornavel::UI::ShipStatView* bar :
             {window->HpShipStatView(), window->AttackShipStatView(), window->DefenseShipStatView(),
              window->SeatsShipStatView()}) {
            const float value = bar->GetProgressFillView()->Value();
            // The full ship is checked on all four bars, the partial ones on three, with both ends
            // excluded: an empty bar would be as wrong as a full one.
            if (c.full) {
                EXPECT_FLOAT_EQ(value, 1.0f) << bar->GetGameObject()->Name();
            } else if (bar != window->DefenseShipStatView()) {
                // The catalogue's defence multipliers sit below 1, where a multiplier bar reads
                // (value - 1) / (max - 1) and so shows full: only the other three are partial.
                EXPECT_GT(value, 0.0f) << bar->GetGameObject()->Name();
                EXPECT_LT(value, 1.0f) << bar->GetGameObject()->Name();
            }
        }
        // The name is put together from the type's text and the pattern "{0} level {1}", so the
        // brig at level 4 reads "Brig level 4".
        EXPECT_EQ(window->ShipNameText()->GetText(),
                  std::string(c.type == kBrig ? "Brig" : "Frigate") + " level " + std::to_string(c.level));
        window->Close();
    }
}

// The first half checks that each figure of the card lands in its own text, which the distinct
// numbers make visible. The second half opens a card whose season and statistics are null and
// expects zeros instead of empty texts.
TEST_F(PlayerInfoWindowTest, TheCardShowsItsFiguresAndALocalBotWithoutSeasonOrStatisticsShowsZero) {
    Engine::Ref<PlayerInfoWindow> window = Open(Card("bob"));
    EXPECT_EQ(window->LevelText()->GetText(), "12");
    EXPECT_EQ(window->RankPointsText()->GetText(), "250");
    EXPECT_EQ(window->RatingText()->GetText(), "Place 17");
    EXPECT_EQ(window->NicknameText()->GetText(), "Nick-bob");
    EXPECT_TRUE(window->PremiumGO()->IsActiveSelf());
    // Listed in the order in which Card passes them, so two swapped texts would fail the
    // comparison.
    const std::vector<std::string> figures = {
        window->TotalWonText()->GetText(), window->TotalLostText()->GetText(),
        window->TotalDrawText()->GetText(), window->AttackMaxNumText()->GetText(),
        window->DefenseMaxNumText()->GetText()};
    EXPECT_EQ(figures, (std::vector<std::string>{"31", "12", "3", "940", "610"}));
    window->Close();

    // The bot has an empty alias and null pointers for season and statistics, but it does have a
    // ship, so the ship's name must still be shown.
    const auto bot = std::make_shared<PlayerInfo>(
        true, "", "", "Bot", 5, 0, false,
        std::make_shared<Ornavel::ShipInfo>(0, kBrig, 2, 0, kBrigSkin,
                                            std::vector<Ornavel::E_SkinPropertyType>{}),
        nullptr, nullptr, 0, 0, 0, 0);
    window = Open(bot);
    EXPECT_EQ(window->RankPointsText()->GetText(), "0");
    EXPECT_EQ(window->RatingText()->GetText(), "Place 0");
    const std::vector<std::string> zeros = {
        window->TotalWonText()->GetText(), window->TotalLostText()->GetText(),
        window->TotalDrawText()->GetText(), window->AttackMaxNumText()->GetText(),
        window->DefenseMaxNumText()->GetText()};
    EXPECT_EQ(zeros, std::vector<std::string>(5, "0"));
    // The empty alias leaves nobody to report, as in the first test.
    EXPECT_FALSE(window->ComplainButton()->Interactable());
    EXPECT_EQ(window->ShipNameText()->GetText(), "Brig level 2");
}

}  // namespace
}  // namespace WindowsTest
