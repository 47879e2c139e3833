/*
 * Drives the desktop game services with scripted answers and headless frames. A test scripts an
 * outcome, makes the call and then steps the runner, because a callback is delivered by a frame
 * and not by the call itself. A successful sign-in makes the scripted player readable from the
 * service and gives a token, which VerifyToken turns back into the player id when it gets the same
 * key.
 */
#include "platform/sdks/DesktopGameServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/HeadlessRunner.h"
#include "support/TempFolder.h"

namespace {

using Platform::DesktopGameServices;
using SignInAnswer = DesktopGameServices::SignInAnswer;

const Base::Secret kKey("game-services-key");

class DesktopGameServicesTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;
    TestSupport::TempFolder folder;
    // Declared after the folder because members are initialised in declaration order and this one
    // reads folder.Path().
    DesktopGameServices services{{folder.Path(), kKey}};
};

TEST_F(DesktopGameServicesTest, SignInAnswersInTheNextFrameWithAPlayerAndAVerifiableToken) {
    // True asks for the e-mail; without this call LocalPlayerEmail stays empty after a sign-in, as
    // the next test checks.
    services.Configure(true);
    services.ScriptSignIn(SignInAnswer::Succeed, {"player-1", "Pat", "pat@example.invalid"});
    std::vector<bool> answers;
    services.SignIn([&](bool success) { answers.push_back(success); });
    EXPECT_TRUE(answers.empty());
    runner.Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(services.LocalPlayerId(), "player-1");
    EXPECT_EQ(services.LocalPlayerEmail(), "pat@example.invalid");

    const Base::Secret token = services.PlayerToken();
    EXPECT_NE(token.Reveal(), "player-1");
    EXPECT_EQ(DesktopGameServices::VerifyToken(kKey, token.Reveal()), "player-1");
    // Another key, a changed id or a changed mac prove nothing.
    EXPECT_EQ(DesktopGameServices::VerifyToken(Base::Secret("other"), token.Reveal()), std::nullopt);
    std::string forged = token.Reveal();
    // Eight is the length of "player-1", so only the id changes and the rest of the token stays as
    // it was issued.
    forged.replace(0, 8, "player-2");
    EXPECT_EQ(DesktopGameServices::VerifyToken(kKey, forged), std::nullopt);
    std::string tampered = token.Reveal();
    // A last character of '0' becomes '1' and any other becomes '0', so the tampered token differs
    // from the real one whatever the mac ends in.
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    EXPECT_EQ(DesktopGameServices::VerifyToken(kKey, tampered), std::nullopt);
    EXPECT_EQ(DesktopGameServices::VerifyToken(kKey, "player-1"), std::nullopt);
}

TEST_F(DesktopGameServicesTest, WithoutATokenKeyOrEmailRequestTheServiceGivesNeither) {
    DesktopGameServices keyless({folder.Path(), Base::Secret()});
    keyless.ScriptSignIn(SignInAnswer::Succeed, {"player-1", "Pat", "pat@example.invalid"});
    std::optional<bool> answer;
    keyless.SignIn([&](bool success) { answer = success; });
    runner.Step();
    // An optional without a value does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(keyless.PlayerToken().Empty());

    // Not configured to ask for the e-mail.
    services.ScriptSignIn(SignInAnswer::Succeed, {"player-1", "Pat", "pat@example.invalid"});
    // The callback is empty here, and the frame must still finish the sign-in without one.
    services.SignIn({});
    runner.Step();
    EXPECT_EQ(services.LocalPlayerEmail(), "");
}

TEST_F(DesktopGameServicesTest, AnOpenSignInAnswersOnlyWhenTold) {
    services.ScriptSignIn(SignInAnswer::Never, {"player-1", "Pat", ""});
    std::vector<bool> answers;
    services.SignIn([&](bool success) { answers.push_back(success); });
    // A hundred frames tell an answer that is held back from one that is merely a frame late.
    runner.RunFrames(100);
    EXPECT_TRUE(answers.empty());
    services.AnswerOpenSignIns(true);
    runner.Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(services.LocalPlayerId(), "player-1");
}

TEST_F(DesktopGameServicesTest, AchievementsLoadAndConfirmedProgressIsKept) {
    services.ScriptAchievements({{"a", "First"}, {"b", "Second"}}, {{"a", 50.0}});
    std::vector<std::string> ids;
    services.LoadAchievementDescriptions([&](auto descriptions) {
        for (const auto& d : descriptions) {
            ids.push_back(d.id);
        }
    });
    std::optional<bool> confirmed;
    services.ReportProgress("b", 100.0, [&](bool ok) { confirmed = ok; });
    runner.Step();
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(confirmed, true);

    services.ScriptReportAccepted(false);
    services.ReportProgress("a", 100.0, [&](bool ok) { confirmed = ok; });
    std::vector<double> percents;
    services.LoadAchievements([&](auto achievements) {
        for (const auto& a : achievements) {
            percents.push_back(a.percentCompleted);
        }
    });
    runner.Step();
    EXPECT_EQ(confirmed, false);
    // "a" keeps its scripted 50 because the report of 100 was refused, while "b" has the 100 that
    // was accepted before. Storing a refused report would give 100 twice.
    EXPECT_EQ(percents, (std::vector<double>{50.0, 100.0}));
    // The log keeps the order of the calls and writes 100.0 as "100"; the Script calls leave no
    // entry in it.
    EXPECT_EQ(services.Calls(),
              (std::vector<std::string>{"LoadAchievementDescriptions", "ReportProgress b 100",
                                        "ReportProgress a 100", "LoadAchievements"}));
}

TEST_F(DesktopGameServicesTest, NoAnswerArrivesAfterTheClientIsGone) {
    // Held by pointer so that the client can be destroyed between the request and the frame that
    // would answer it.
    auto shortLived = std::make_unique<DesktopGameServices>(DesktopGameServices::Settings{{}, kKey});
    shortLived->ScriptSignIn(SignInAnswer::Succeed, {"player-1", "Pat", ""});
    int answers = 0;
    shortLived->SignIn([&](bool) { ++answers; });
    shortLived.reset();
    runner.RunFrames(3);
    EXPECT_EQ(answers, 0);
}

}  // namespace
