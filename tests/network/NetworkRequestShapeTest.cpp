// What each operation puts on the wire, through a recording HTTP client: method, address,
// query or form in field order, signature, headers, and what its reply does to the second salt.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/Url.h"
#include "core/http/HttpService.h"
#include "network/NetworkFixture.h"
#include "network/OperationCases.h"
#include "network/Operations.h"
#include "network/RecordingHttpClient.h"
#include "support/FakeGameServer.h"

namespace NetworkTest {
namespace {

using Ornavel::Network::HttpService;
using Ornavel::Network::RequestPtr;

constexpr const char* kApiUrl = "https://api.ornavel.test/v1/";
constexpr const char* kFirstSalt = "f1rst-salt";
constexpr const char* kSecondSalt = "s3cond-salt";

// The query of a GET or the body of a POST, as the transport writes it.
std::string WireFields(const Platform::HttpRequest& request) {
    // The method alone picks the field list, so a GET that put its fields in the form would
    // compare as empty here and fail against its row.
    return Base::Url::EncodeForm(request.method == Platform::HttpMethod::Get ? request.query : request.form);
}

// Replaces each "<third salt>" by the server's signature over it.
std::string Signed(std::string_view golden, const std::string& secondSalt) {
    // Copies the text around each bracket pair and signs what is inside. For
    // "ukey=K3Y&code=<type1>&type=1" it copies "ukey=K3Y&code=", appends the signature over
    // "type1", then resumes at "&type=1". "<>" signs the empty text. Each '<' must have its '>',
    // which is not checked here.
    std::string text;
    std::size_t at = 0;
    while (at < golden.size()) {
        const auto open = golden.find('<', at);
        if (open == std::string_view::npos) {
            text += golden.substr(at);
            break;
        }
        const auto close = golden.find('>', open);
        text += golden.substr(at, open - at);
        // The signature goes in without percent-encoding, which is fine because it is made of hex
        // digits that encoding leaves alone.
        text += TestSupport::FakeGameServer::Sign(kFirstSalt, secondSalt,
                                                  golden.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return text;
}

// Smallest accepted reply: the status fields plus a salt. The salt is pasted into the JSON
// unescaped, so it must not hold quotes or backslashes.
std::string Envelope(const std::string& salt2) {
    return R"({"code":200,"message":"OK","salt2":")" + salt2 + R"("})";
}

class RequestShapeTest : public NetworkFixture {
protected:
    void SetUp() override {
        HttpService::SetClient(&client_);
        // These values come back in the expectations: the platform, 1.4.2 and 12 as headers, and
        // 15 as the timeout in seconds.
        Controller().Init(kApiUrl, kFirstSalt, Engine::RuntimePlatform::Android, "1.4.2", 12, 15);
    }
    // HttpService keeps a plain pointer to client_, which dies with the fixture, so the pointer is
    // cleared first.
    void TearDown() override { HttpService::SetClient(nullptr); }

    // The way every session starts: a second salt for the stored key.
    void TakeSecondSalt(const std::string& salt) {
        // The key has to be set before the salt is requested, as that request carries it. A failed
        // ASSERT leaves only this helper, not the calling test.
        Controller().SetUserKey(std::string(kUserKey));
        const RequestPtr request = Controller().GenerateSecondSalt();
        client_.ReplyLast(200, Envelope(salt));
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
        ASSERT_FALSE(request->IsError()) << request->ToString();
    }

    RecordingHttpClient client_;
};

TEST_F(RequestShapeTest, EveryOperationSendsItsMethodPathFieldsAndHeadersAndTreatsTheSaltAsListed) {
    TakeSecondSalt(kSecondSalt);
    // Mirrors the second salt the controller should hold. It lives across rows because each reply
    // offers a new one and the next row is signed with whichever is in force.
    std::string currentSalt = kSecondSalt;
    std::set<std::string_view> covered;
    int rotation = 0;
    for (const auto& c : OperationCases()) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::string(c.path));
        covered.insert(c.operation);
        const std::size_t before = client_.All().size();
        const RequestPtr request = c.call(Controller());
        ASSERT_NE(request, nullptr);
        ASSERT_EQ(client_.All().size(), before + 1) << "one transfer per call";

        // The request is checked before it is answered, since the reply may replace the salt that
        // signed it.
        const Platform::HttpRequest& sent = client_.Last().request;
        EXPECT_EQ(sent.method == Platform::HttpMethod::Get ? "GET" : "POST", c.method);
        EXPECT_EQ(sent.url, kApiUrl + std::string(c.path));
        EXPECT_EQ(WireFields(sent), Signed(c.fields, currentSalt));
        const Platform::HttpRequest::Fields headers = {
            {"os-type", "Android"}, {"app-version", "1.4.2"}, {"bundle-version", "12"}};
        EXPECT_EQ(sent.headers, headers);
        EXPECT_EQ(sent.timeout, std::chrono::seconds(15));
        EXPECT_EQ(request->Url(), kApiUrl + std::string(c.path)) << "the handle's address has no query";

        // A fresh salt per row lets the later check tell taken from ignored. GetSettings is
        // offered "rotated-1" and the salt stays "s3cond-salt"; GenerateUkey is then offered
        // "rotated-2", which signs the rows after it.
        const std::string offered = "rotated-" + std::to_string(++rotation);
        client_.ReplyLast(200, Envelope(offered));
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
        ASSERT_FALSE(request->IsError()) << request->ToString();
        const auto reply = request->GetResponse<Response::Body>();
        ASSERT_NE(reply, nullptr);
        // typeid on a reference to a polymorphic object gives its dynamic type, so a reply built
        // as plain Body fails where the row lists a derived body.
        const Response::Body& body = *reply;
        EXPECT_EQ(typeid(body), *c.reply);
        if (c.takesSalt) {
            currentSalt = offered;
        }
        // Signing the empty text reveals which second salt the controller holds now, without
        // sending another request.
        EXPECT_EQ(Controller().GetCode(""), TestSupport::FakeGameServer::Sign(kFirstSalt, currentSalt, ""))
            << (c.takesSalt ? "the reply's salt2 was not taken" : "the reply's salt2 was taken");
    }

    std::set<std::string_view> listed;
    for (const auto* operation : Ornavel::Network::Operations::All()) {
        listed.insert(operation->name);
    }
    // Counts distinct names, not rows: four operations have two rows each. A new operation needs a
    // row and a higher number here.
    EXPECT_EQ(listed.size(), 92u);
    EXPECT_EQ(covered, listed);
}

TEST_F(RequestShapeTest, OperationTableHasOneEntryPerPathAndItsWrapperSendsThere) {
    std::map<std::string_view, std::string_view> pathOf;
    for (const auto& c : OperationCases()) {
        // Operations with two rows write the same path twice, so the overwrite loses nothing.
        pathOf[c.operation] = c.path;
    }
    std::set<std::string_view> paths;
    for (const auto* operation : Ornavel::Network::Operations::All()) {
        EXPECT_TRUE(paths.insert(operation->path).second) << operation->path << " listed twice";
        // A name without a row yields an empty path from operator[], which then fails the
        // comparison.
        EXPECT_EQ(operation->path, pathOf[operation->name]) << operation->name;
    }
}

TEST_F(RequestShapeTest, WithoutUserKeySettingsAreTheBareAddressAndNoReportIsSent) {
    // A fresh install: no key and no second salt yet.
    const RequestPtr settings = Controller().GetSettings();
    EXPECT_EQ(client_.Last().request.url, std::string(kApiUrl) + "settings/info");
    EXPECT_TRUE(client_.Last().request.query.empty());

    const std::size_t sent = client_.All().size();
    // Without a user key the call returns a null handle and starts no transfer, so callers must
    // expect null.
    EXPECT_EQ(Controller().SetReport(500, "boom"), nullptr);
    EXPECT_EQ(client_.All().size(), sent);

    Controller().SetUserKey(std::string(kUserKey));
    const RequestPtr key = Controller().GenerateUkey();
    EXPECT_EQ(client_.Last().request.url, std::string(kApiUrl) + "user/generate_key");
    EXPECT_TRUE(client_.Last().request.query.empty())
        << "the new-key request carries no query even with a key";
}

TEST_F(RequestShapeTest, SignatureCoversRawValuesWhileTheWireCarriesThemPercentEncoded) {
    TakeSecondSalt(kSecondSalt);
    // The alias holds characters with a meaning in a form (& = / and a space) and a letter of two
    // UTF-8 bytes, é, which becomes %C3%A9.
    const std::string alias = "a&b=c d/é";
    Controller().GetUserProfile(alias);
    const auto& query = client_.Last().request.query;
    // The entries are ukey, code and alias in that order; the indexes below rely on it, and ASSERT
    // guards them.
    ASSERT_EQ(query.size(), 3u);
    EXPECT_EQ(query[2].second, alias) << "values are handed to the transport unencoded";
    EXPECT_EQ(query[1].second, TestSupport::FakeGameServer::Sign(kFirstSalt, kSecondSalt, "alias" + alias));
    EXPECT_EQ(WireFields(client_.Last().request),
              "ukey=K3Y&code=" + query[1].second + "&alias=a%26b%3Dc%20d%2F%C3%A9");
}

TEST_F(RequestShapeTest, TheBundleVersionHeaderFollowsSetBundleVersion) {
    // Replaces the 12 given to Init, and the very next request must already carry 31.
    Controller().SetBundleVersion(31);
    Controller().GetSettings();
    const Platform::HttpRequest::Fields headers = {
        {"os-type", "Android"}, {"app-version", "1.4.2"}, {"bundle-version", "31"}};
    EXPECT_EQ(client_.Last().request.headers, headers);
}

}  // namespace
}  // namespace NetworkTest
