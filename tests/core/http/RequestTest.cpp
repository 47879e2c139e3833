// The request handle on its own: one completion, failure envelopes, typed replies, log text.
#include "core/http/Request.h"

#include <memory>

#include <gtest/gtest.h>

#include "network/NetworkFixture.h"
#include "network/response/ReceivedItem.h"
#include "network/response/Season.h"

namespace NetworkTest {
namespace {

using Ornavel::Network::Request;
namespace Response = Ornavel::Network::Response;

TEST(Request, CompletesOnceAndAFailureNeverReportsSuccess) {
    Request failed("https://api.ornavel.test/user/info?ukey=K3Y&code=abc");
    EXPECT_FALSE(failed.IsDone());
    EXPECT_EQ(failed.ResponseCode(), 0);
    // Fail gets the success status here. The request keeps the message but leaves the code at 0,
    // so a caller that looks only at ResponseCode cannot take the failure for a success.
    failed.Fail(200, "transfer error with status 200");
    EXPECT_TRUE(failed.IsDone());
    EXPECT_TRUE(failed.IsError());
    EXPECT_EQ(failed.ResponseCode(), 0);
    failed.Success();
    EXPECT_TRUE(failed.IsError()) << "a second completion is dropped";
    EXPECT_EQ(failed.ResponseMessage(), "transfer error with status 200");

    // The mirror case: Success without a body sets 200 and "OK" itself, and the late Fail changes
    // neither the error flag, the code nor the message.
    Request succeeded("https://api.ornavel.test/bundles/menu");
    succeeded.Success();
    succeeded.Fail(404, "late");
    EXPECT_FALSE(succeeded.IsError());
    EXPECT_EQ(succeeded.ResponseCode(), 200);
    EXPECT_EQ(succeeded.ResponseMessage(), "OK");
}

TEST(Request, TypedReplyIsReturnedForItsTypeAndItsBasesOnly) {
    Request request("https://api.ornavel.test/user/chest/open");
    EXPECT_EQ(request.GetResponse<Response::Body>(), nullptr) << "nothing before completion";

    // The capture starts after the early lookup, so the log checks below cover just the lookups on
    // the completed request.
    LogCapture log;

    auto reply = std::make_shared<Response::ReceivedItemsBody>();
    reply->code = 200;
    reply->data.received_items.resize(2);
    request.Success(reply);
    ASSERT_NE(request.GetResponse<Response::ReceivedItemsBody>(), nullptr);
    EXPECT_EQ(request.GetResponse<Response::ReceivedItemsBody>()->data.received_items.size(), 2u);
    // ReceivedItemsBody is also a Body, so asking for the base finds the same reply. That must not
    // count as a mismatch, hence the log check before the wrong type is asked for.
    EXPECT_EQ(request.GetResponse<Response::Body>()->code, 200);
    EXPECT_FALSE(log.Contains("Mismatch response type"));
    EXPECT_EQ(request.GetResponse<Response::SeasonBody>(), nullptr);
    EXPECT_TRUE(log.Contains("Mismatch response type"));
}

TEST(Request, LogTextNamesAddressWithoutQueryAndTheResult) {
    Request request("https://api.ornavel.test/user/info?ukey=K3Y&code=abc");
    EXPECT_EQ(
        request.ToString(),
        "Request Url: https://api.ornavel.test/user/info ResponseCode: 0 ResponseMessage:  IsDone: False "
        "IsError: False");
    // A failure code other than 200 is kept as given. The query stays out of the text after
    // completion too.
    request.Fail(601, "API disabled");
    EXPECT_EQ(
        request.ToString(),
        "Request Url: https://api.ornavel.test/user/info ResponseCode: 601 ResponseMessage: API disabled "
        "IsDone: True IsError: True");
}

}  // namespace
}  // namespace NetworkTest
