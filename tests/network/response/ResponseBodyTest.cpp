/*
 * Feeds JSON reply texts to Response::ReadBody and checks the record it fills or the error it
 * returns. An empty optional means the text fitted the record; otherwise the optional holds the
 * message. The cases go from replies without usable data, through texts that must be refused, to
 * the state of the record after a refusal and keys the record does not know. The last test moves a
 * filled record behind a Body pointer and recovers it by its dynamic type.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "network/response/Season.h"
#include "network/response/SettingsInfoBody.h"

namespace {

namespace Response = Ornavel::Network::Response;

TEST(ResponseBody, EnvelopeWithoutDataReadsAsEmptyReply) {
    Response::ReceivedItemsBody body;
    const auto error = Response::ReadBody(R"({"code":200,"message":"OK","salt2":"9f8e"})", body);
    ASSERT_FALSE(error.has_value()) << *error;
    EXPECT_EQ(body.code, 200);
    EXPECT_EQ(body.message, "OK");
    EXPECT_EQ(body.salt2, "9f8e");
    EXPECT_TRUE(body.data.received_items.empty());
}

// A successful read says only that the text fitted the record; the server's own refusal arrives in
// code. A null data is accepted and leaves the nested record at its initial value.
TEST(ResponseBody, ErrorEnvelopeReadsItsCodeAndMessage) {
    Response::SeasonBody body;
    ASSERT_FALSE(Response::ReadBody(R"({"code":601,"message":"Wrong code","data":null})", body).has_value());
    EXPECT_EQ(body.code, 601);
    EXPECT_EQ(body.message, "Wrong code");
    EXPECT_EQ(body.salt2, "");
    EXPECT_EQ(body.data.season, Response::Season{});
}

// Each of these is a reply the pipeline must turn into a data error: the message is what follows
// "Data Error: ", so it has to say what went wrong and, inside the record, where.
TEST(ResponseBody, UnreadableRepliesFailWithTheReadersMessage) {
    struct Case {
        const char* text;
        const char* messagePart;
    };
    // 4294967296 is 2^32, one past the unsigned 32-bit range, and must be refused, not wrapped to
    // 0; 200.5 must not be cut to 200. Paths count elements from zero, so properties[1] is the "2"
    // after a valid 1.
    const Case cases[] = {
        {"", "parse error"},
        {"   ", "parse error"},
        {R"({"code":200,"message":"OK")", "parse error"},
        {"<html>502 Bad Gateway</html>", "parse error"},
        {"null", "expected an object, got null"},
        {"[]", "expected an object, got array"},
        {"200", "expected an object, got number"},
        {R"("OK")", "expected an object, got string"},
        {R"({"code":"200"})", "code"},
        {R"({"code":200.5})", "code"},
        {R"({"code":4294967296})", "code"},
        {R"({"code":200,"salt2":17})", "salt2"},
        {R"({"code":200,"data":[]})", "data"},
        {R"({"code":200,"data":{"received_items":{}}})", "data.received_items"},
        {R"({"code":200,"data":{"received_items":[{"count":"5"}]}})", "data.received_items[0].count"},
        {R"({"code":200,"data":{"received_items":[{"ship":{"id":true}}]}})",
         "data.received_items[0].ship.id"},
        {R"({"code":200,"data":{"received_items":[{"properties":[1,"2"]}]}})",
         "data.received_items[0].properties[1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Response::ReceivedItemsBody body;
        const auto error = Response::ReadBody(c.text, body);
        // Leaves the whole test if a reply reads successfully, because the next line dereferences
        // the error.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.messagePart), std::string::npos) << *error;
    }
}

TEST(ResponseBody, FailedReadLeavesTheRecordUntouched) {
    Response::ReceivedItemsBody body;
    body.code = 7;
    body.data.received_items.push_back(Response::ReceivedItem{.type = 1, .count = 3});
    const Response::ReceivedItemsBody before = body;
    // The code before the bad element is valid, so a reader that stored fields as it went would
    // turn 7 into 200.
    ASSERT_TRUE(
        Response::ReadBody(R"({"code":200,"message":"OK","data":{"received_items":[{"type":"x"}]}})", body)
            .has_value());
    EXPECT_EQ(body, before);
}

TEST(ResponseBody, UnknownKeysAnywhereAreIgnored) {
    Response::SettingsInfoBody body;
    // Unknown keys sit at four depths: the envelope, data, a settings object and an array element.
    const auto error = Response::ReadBody(R"({
        "code":200, "message":"OK", "salt2":"s", "server_time":1700000000,
        "data":{
            "bundle_version":12, "new_feature":{"nested":[1,{"deep":null}]},
            "ads_settings":{"banner_enable":true, "banner_placements":["a","b"]},
            "rate_app_settings":{"reward":[{"type":1,"count":5,"rarity":"legendary"}]}
        }
    })",
                                          body);
    ASSERT_FALSE(error.has_value()) << *error;
    EXPECT_EQ(body.data.bundle_version, 12);
    EXPECT_TRUE(body.data.ads_settings.banner_enable);
    ASSERT_EQ(body.data.rate_app_settings.reward.size(), 1u);
    EXPECT_EQ(body.data.rate_app_settings.reward[0].count, 5);
}

// A request handle keeps whatever reply it received as its envelope and gives it back only as the
// type it really is.
TEST(ResponseBody, ReplyKeptAsEnvelopeComesBackAsItsOwnType) {
    auto body = std::make_unique<Response::SettingsInfoBody>();
    ASSERT_FALSE(Response::ReadBody(R"({"code":200,"data":{"bundle_version":3}})", *body).has_value());
    // Ownership moves to the base pointer and body becomes null, so the checks below go through
    // kept.
    std::unique_ptr<Response::Body> kept = std::move(body);

    EXPECT_EQ(kept->code, 200);
    const auto* settings = dynamic_cast<const Response::SettingsInfoBody*>(kept.get());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->data.bundle_version, 3);
    EXPECT_EQ(dynamic_cast<const Response::SeasonBody*>(kept.get()), nullptr);
}

}  // namespace
