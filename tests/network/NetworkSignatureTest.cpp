// The request signature against vectors computed outside this code base.
#include <string>

#include <gtest/gtest.h>

#include "core/http/HttpService.h"
#include "network/NetworkFixture.h"
#include "network/RecordingHttpClient.h"

namespace NetworkTest {
namespace {

using Ornavel::Network::HttpService;
using Ornavel::Network::RequestPtr;

class SignatureTest : public NetworkFixture {
protected:
    void SetUp() override {
        HttpService::SetClient(&client_);
        // Both salts must stay as they are here and in the reply below: the expected codes are
        // fixed text computed from them.
        Controller().Init("https://api.ornavel.test/", "f1rst-salt", Engine::RuntimePlatform::Android, "1.0",
                          1, 15);
        Controller().SetUserKey("K3Y");
        const RequestPtr salt = Controller().GenerateSecondSalt();
        client_.ReplyLast(200, R"({"code":200,"message":"OK","salt2":"s3cond-salt"})");
        ASSERT_TRUE(RunUntil([&] { return salt->IsDone(); }));
    }
    void TearDown() override { HttpService::SetClient(nullptr); }

    // Finds the signature as sent, in the query of a GET or the form of a POST. It returns an
    // empty string when there is no such field, which matches none of the expected codes.
    std::string SentCode() const {
        const auto& request = client_.Last().request;
        for (const auto& [name, value] :
             request.method == Platform::HttpMethod::Get ? request.query : request.form) {
            if (name == "code") {
                return value;
            }
        }
        return {};
    }

    RecordingHttpClient client_;
};

// Expected codes computed once by hand with python3's hashlib for first salt "f1rst-salt" and
// second salt "s3cond-salt":
//   m = lambda s: hashlib.md5(s.encode('utf-8')).hexdigest()
//   m(m(first) + m(second) + m(third))[:12]
TEST_F(SignatureTest, CodeIsTheTruncatedDigestOfTheThreeSaltDigests) {
    struct Case {
        const char* third;
        const char* code;
    };
    // The third texts are what operations sign: names and values run together. They cover the
    // empty text, a number pair, a bool written "True", raw UTF-8 with reserved characters, and a
    // bracketed list.
    const Case cases[] = {
        {"", "1755761570b2"},
        {"match_id17round_number3", "32dfd14ded66"},
        {"reward_id5is_adsTrue", "e2a17cac3f5d"},
        {"nicknameКапитан & co=1", "000129408898"},
        {"battle_event_id9reward_ids[3,4]", "2bcbf104b0d2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Controller().GetCode(c.third), c.code) << c.third;
    }
}

TEST_F(SignatureTest, OperationsSignTheirParametersJoinedWithoutSeparators) {
    // The calls are left unanswered on purpose of the check: with no reply, no new salt arrives,
    // and the same vectors hold for all five. A reply with another salt2 would change each later
    // code.
    Controller().GetShipTypes();
    EXPECT_EQ(SentCode(), "1755761570b2") << "no parameters: the empty text is signed";
    Controller().GetMatchRound(17, 3);
    EXPECT_EQ(SentCode(), "32dfd14ded66");
    Controller().GetDailyLoginReward(5, true);
    EXPECT_EQ(SentCode(), "e2a17cac3f5d");
    Controller().SetUserNickname("Капитан & co=1");
    EXPECT_EQ(SentCode(), "000129408898");
    Controller().GetBattleEventReward(9, {3, 4});
    EXPECT_EQ(SentCode(), "2bcbf104b0d2");
}

}  // namespace
}  // namespace NetworkTest
