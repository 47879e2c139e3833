/*
 * Runs the HTTP client against loopback servers with scripted answers and compares both sides: the
 * response the client reports and the requests the server received. Send returns a handle, Pump
 * moves the transfers on and makes the callbacks, and Await repeats Pump until the handle is done.
 * WaitUntil may carry network traffic between frames but completes nothing. The requests sent once
 * have further rules about reusing connections and not being sent again, which are checked through
 * the client port the server saw.
 */
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "base/DateTime.h"
#include "platform/Files.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"

namespace {

using namespace std::chrono_literals;
using Platform::HttpClient;
using Platform::HttpHandle;
using Platform::HttpMethod;
using Platform::HttpOutcome;
using Platform::HttpRequest;
using Platform::HttpResponse;
using TestSupport::Fields;
using TestSupport::LoopbackAnswer;
using TestSupport::LoopbackServer;

// Pumps as a frame loop would until the transfer is done or the deadline passes.
HttpResponse Await(HttpClient& client, const HttpHandle& handle, std::chrono::seconds deadline = 10s) {
    // The steady clock does not jump when the system time is set, so the deadline holds.
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!handle->IsDone() && std::chrono::steady_clock::now() < end) {
        client.Pump();
        // A short pause keeps the loop from using a whole processor core while the server threads
        // work.
        std::this_thread::sleep_for(2ms);
    }
    // An EXPECT and not an ASSERT, because the fatal form cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(handle->IsDone()) << "transfer did not finish before the deadline";
    // A handle can be done before its callback has run, for example after Cancel or when Send
    // refused the request. This extra Pump delivers such a callback before the caller checks its
    // effects.
    client.Pump();
    return handle->Response();
}

// Starts a request with its address and a time limit; the tests set method, fields and limits on
// the result. Five seconds is ample for loopback, so a test that wants a time-out passes a shorter
// one.
HttpRequest Get(std::string url, std::chrono::milliseconds timeout = 5000ms) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    return request;
}

// A port on which nothing listens: bound once to learn a free number, then closed.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero from the initialisation, which lets the system choose a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // Tells getsockname the size of the buffer and receives the size of the address in return.
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST(HttpClient, GetSendsQueryAndHeadersInOrderAndReadsTheReply) {
    LoopbackServer server;
    server.SetAnswer("/user/info",
                     LoopbackAnswer::Reply(200, R"({"code":200})",
                                           {{"Date", "Sun, 06 Nov 1994 08:49:37 GMT"}, {"X-Extra", "1"}}));
    HttpClient client;
    HttpRequest request = Get(server.Url("/user/info"));
    // The values hold characters with a meaning in a query, such as & and =, as well as spaces,
    // quotes and a letter outside ASCII. Each must be encoded on sending for the server to read
    // back the same fields.
    const Fields query = {{"ukey", "k&y=1"},
                          {"code", "0a1b"},
                          {"nickname", "Ann Bonny"},
                          {"params", R"({"id":12})"},
                          {"a", "ü"}};
    request.query = query;
    request.headers = {{"os-type", "Android"}, {"app-version", "1.2.3"}, {"bundle-version", "7"}};
    int callbacks = 0;
    const auto handle = client.Send(request, [&](const HttpResponse& response) {
        ++callbacks;
        EXPECT_EQ(response.status, 200);
    });

    const auto response = Await(client, handle);
    ASSERT_EQ(response.outcome, HttpOutcome::Completed) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"code":200})");
    // Await pumps once more after the transfer is done, so a callback made twice would be counted
    // here.
    EXPECT_EQ(callbacks, 1);
    // The handle reports the address without the query, so the values in the query do not appear
    // where the address is printed.
    EXPECT_EQ(handle->Url(), server.Url("/user/info"));
    // Header names are looked up without regard to case: the server sent "Date" and "X-Extra".
    EXPECT_EQ(response.headers.Get("date"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(response.headers.Get("X-EXTRA"), "1");
    const auto date = Base::DateTime::ParseHttpDate(response.headers.Get("Date"));
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(*date, Base::DateTime(1994, 11, 6, 8, 49, 37, 0, Base::DateTimeKind::Utc));

    const auto received = server.RequestsTo("/user/info");
    // Asserted, because the lines below read the first element.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].query, query);
    EXPECT_EQ(received[0].Header("OS-Type"), "Android");
    EXPECT_EQ(received[0].Header("app-version"), "1.2.3");
    EXPECT_EQ(received[0].Header("bundle-version"), "7");
}

TEST(HttpClient, PostSendsTheFormInFieldOrder) {
    LoopbackServer server;
    server.SetAnswer("/match/round", LoopbackAnswer::Reply(200, "{}"));
    HttpClient client;
    HttpRequest request = Get(server.Url("/match/round"));
    request.method = HttpMethod::Post;
    // The text "a=b&c d+e%" would come apart at the & and turn its + into a space if it were not
    // encoded.
    const Fields form = {
        {"code", "abc"}, {"ukey", "k"}, {"text", "a=b&c d+e%"}, {"ids", "[4,7]"}, {"empty", ""}};
    request.form = form;
    request.headers = {{"os-type", "Android"}};

    const auto response = Await(client, client.Send(request));
    ASSERT_EQ(response.outcome, HttpOutcome::Completed) << response.error;
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].form, form);
    // The form travels in the body and adds nothing to the address.
    EXPECT_TRUE(received[0].query.empty());
    EXPECT_EQ(received[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].Header("os-type"), "Android");
}

TEST(HttpClient, FailuresAreToldApart) {
    LoopbackServer server;
    LoopbackAnswer slow = LoopbackAnswer::Reply(200, "late");
    // Ten times the limit of 300 ms that the loop below sets, so this request runs into the
    // time-out.
    slow.delay = 3000ms;
    server.SetAnswer("/slow", slow);
    LoopbackAnswer dropped = LoopbackAnswer::Reply(200, "never sent");
    dropped.dropConnection = true;
    server.SetAnswer("/dropped", dropped);
    server.SetAnswer("/broken", LoopbackAnswer::Reply(500, "server fault"));

    struct Case {
        const char* name;
        std::string url;
        HttpOutcome outcome;
        int status;
    };
    // The status is 0 when no reply came at all. A dropped connection still has its 200, since the
    // status arrived before the body broke off, so the status alone does not prove success. Names
    // under .invalid are reserved and do not resolve.
    const Case cases[] = {
        {"time-out", server.Url("/slow"), HttpOutcome::TimedOut, 0},
        {"host not resolved", "http://ornavel-test.invalid/user/info", HttpOutcome::HostNotResolved, 0},
        {"connection refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/",
         HttpOutcome::ConnectionRefused, 0},
        {"dropped connection", server.Url("/dropped"), HttpOutcome::TransportError, 200},
        {"HTTP error status", server.Url("/broken"), HttpOutcome::Completed, 500},
        {"unscripted path", server.Url("/nothing"), HttpOutcome::Completed, 404},
    };
    // One client serves all the cases, so a failed transfer must not spoil the ones after it.
    HttpClient client;
    for (const auto& c : cases) {
        const auto response = Await(client, client.Send(Get(c.url, 300ms)));
        EXPECT_EQ(response.outcome, c.outcome)
            << c.name << ": " << Platform::ToString(response.outcome) << " " << response.error;
        EXPECT_EQ(response.status, c.status) << c.name;
        // An error status such as 500 still counts as Completed, because the exchange itself
        // worked. The other outcomes carry an error text and no body.
        if (c.outcome != HttpOutcome::Completed) {
            EXPECT_FALSE(response.error.empty()) << c.name;
            EXPECT_TRUE(response.body.empty()) << c.name;
        }
    }
    // The body of an error reply is kept for the caller.
    EXPECT_EQ(Await(client, client.Send(Get(server.Url("/broken")))).body, "server fault");
}

TEST(HttpClient, HttpsTrustsOnlyTheSystemStoreAndTheAddedCa) {
    LoopbackServer server(LoopbackServer::Scheme::Https);
    server.SetAnswer("/settings/info", LoopbackAnswer::Reply(200, "secure"));

    HttpClient untrusting;
    const auto refused = Await(untrusting, untrusting.Send(Get(server.Url("/settings/info"))));
    EXPECT_EQ(refused.outcome, HttpOutcome::TlsFailure) << refused.error;
    // The handshake fails before the request is written, so the server never sees one.
    EXPECT_EQ(server.RequestCount(), 0u);

    HttpClient otherCa;
    // A second set of certificates with its own CA: adding some CA is not enough, it must be the
    // one behind the server's certificate.
    const TestSupport::TestCertificates unrelated;
    ASSERT_TRUE(otherCa.SetExtraCaFile(unrelated.CaFile()));
    EXPECT_EQ(Await(otherCa, otherCa.Send(Get(server.Url("/settings/info")))).outcome,
              HttpOutcome::TlsFailure);

    HttpClient trusting;
    ASSERT_TRUE(trusting.SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
    const auto accepted = Await(trusting, trusting.Send(Get(server.Url("/settings/info"))));
    ASSERT_EQ(accepted.outcome, HttpOutcome::Completed) << accepted.error;
    EXPECT_EQ(accepted.body, "secure");
    // The certificate names 127.0.0.1 and localhost; the host name is checked as well.
    EXPECT_EQ(Await(trusting, trusting.Send(Get("https://localhost:" + std::to_string(server.Port()) +
                                                "/settings/info")))
                  .outcome,
              HttpOutcome::Completed);

    // A file without a certificate is refused and changes nothing.
    TestSupport::TempFolder folder("ornavel-http");
    Platform::Files::WriteAtomically(folder.Path() / "not-a-ca.pem", "hello");
    EXPECT_FALSE(trusting.SetExtraCaFile(folder.Path() / "not-a-ca.pem"));
    EXPECT_FALSE(trusting.SetExtraCaFile(folder.Path() / "missing.pem"));
    // The CA added earlier is still in force after the two refused files.
    EXPECT_EQ(Await(trusting, trusting.Send(Get(server.Url("/settings/info")))).outcome,
              HttpOutcome::Completed);
}

TEST(HttpClient, DownloadsToAFileAtomicallyWithinTheCap) {
    LoopbackServer server;
    const std::string bundle(100000, 'b');
    server.SetAnswer("/bundle", LoopbackAnswer::Reply(200, bundle));
    LoopbackAnswer chunked = LoopbackAnswer::Reply(200, bundle);
    chunked.chunked = true;
    server.SetAnswer("/bundle-chunked", chunked);
    server.SetAnswer("/missing", LoopbackAnswer::Reply(404, "not here"));
    TestSupport::TempFolder folder("ornavel-http");
    const auto target = folder.Path() / "bundle.bin";
    HttpClient client;

    HttpRequest request = Get(server.Url("/bundle"));
    request.downloadFile = target;
    // The cap equals the size of the body, 100000 bytes, which is still allowed.
    request.maxBodyBytes = static_cast<std::int64_t>(bundle.size());
    const auto fetched = Await(client, client.Send(request));
    ASSERT_EQ(fetched.outcome, HttpOutcome::Completed) << fetched.error;
    // With a download file the body goes to disk and the response holds just its size.
    EXPECT_TRUE(fetched.body.empty());
    EXPECT_EQ(fetched.bodyBytes, static_cast<std::int64_t>(bundle.size()));
    EXPECT_EQ(Platform::Files::ReadText(target), bundle);
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"bundle.bin"});

    // Failures leave the previous file as it was and no temporary file behind: a declared
    // size over the cap, a chunked body that grows past it, an error status.
    Platform::Files::WriteAtomically(target, "old");
    struct Case {
        const char* path;
        HttpOutcome outcome;
        // 99999 is one byte below the declared size. The chunked reply declares none, so going
        // over 4096 shows only while the data arrives. The 404 completes with its eight bytes of
        // text even though its cap is 0, but that text must not replace the file.
        std::int64_t cap;
    };
    for (const Case& c :
         {Case{"/bundle", HttpOutcome::TooLarge, 99999}, Case{"/bundle-chunked", HttpOutcome::TooLarge, 4096},
          Case{"/missing", HttpOutcome::Completed, 0}}) {
        HttpRequest failing = Get(server.Url(c.path));
        failing.downloadFile = target;
        failing.maxBodyBytes = c.cap;
        const auto response = Await(client, client.Send(failing));
        EXPECT_EQ(response.outcome, c.outcome) << c.path << ": " << response.error;
        // False for the replies over the cap too, although the server answered them with 200, so a
        // caller that tests this alone does not take the old file for a new one.
        EXPECT_FALSE(response.IsSuccessStatus()) << c.path;
        EXPECT_EQ(Platform::Files::ReadText(target), "old") << c.path;
        EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"bundle.bin"}) << c.path;
    }

    // The same caps apply to replies kept in memory, and no file appears for a fresh target.
    HttpRequest inMemory = Get(server.Url("/bundle-chunked"));
    inMemory.maxBodyBytes = 1000;
    const auto tooLarge = Await(client, client.Send(inMemory));
    EXPECT_EQ(tooLarge.outcome, HttpOutcome::TooLarge);
    // The part received before the cap was passed is thrown away, not handed over as if it were a
    // whole body.
    EXPECT_TRUE(tooLarge.body.empty());
    HttpRequest fresh = Get(server.Url("/bundle"));
    fresh.downloadFile = folder.Path() / "fresh.bin";
    fresh.maxBodyBytes = 10;
    EXPECT_EQ(Await(client, client.Send(fresh)).outcome, HttpOutcome::TooLarge);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "fresh.bin"));
}

TEST(HttpClient, CancelCompletesAsAbortedAndCallsBackOnceFromPump) {
    LoopbackServer server;
    LoopbackAnswer slow = LoopbackAnswer::Reply(200, "late");
    slow.delay = 3000ms;
    server.SetAnswer("/slow", slow);
    HttpClient client;
    std::vector<HttpOutcome> seen;
    const auto handle =
        client.Send(Get(server.Url("/slow")), [&](const HttpResponse& r) { seen.push_back(r.outcome); });
    // Gets the transfer going, so that Cancel acts on one that is under way and counted as in
    // flight.
    client.Pump();
    EXPECT_EQ(client.InFlight(), 1u);

    handle->Cancel();
    // Cancel completes the handle at once, without a Pump, while the callback waits for the next
    // one.
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(handle->Response().outcome, HttpOutcome::Aborted);
    EXPECT_TRUE(seen.empty()) << "callbacks come only from Pump";
    EXPECT_EQ(client.InFlight(), 0u);
    client.Pump();
    // Cancelling a finished transfer changes nothing; the Pump after it would expose a second
    // callback.
    handle->Cancel();
    client.Pump();
    EXPECT_EQ(seen, std::vector<HttpOutcome>{HttpOutcome::Aborted});
}

// Between frames the client waits on its transfers' sockets: a TLS request on a connection of
// its own (connect, handshake, request) reaches the server during the waits alone, which a
// client that merely slept would not do, and still only Pump completes the handle and calls back.
TEST(HttpClient, WaitingBetweenFramesCarriesAnExchangeThroughAndPumpDeliversIt) {
    LoopbackServer server(LoopbackServer::Scheme::Https);
    server.SetAnswer("/user/info", LoopbackAnswer::Reply(200, "waited"));
    HttpClient client;
    ASSERT_TRUE(client.SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
    HttpRequest request = Get(server.Url("/user/info"));
    request.sendOnce = true;
    int calls = 0;
    const auto handle = client.Send(request, [&](const HttpResponse&) { ++calls; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The loop has no Pump, so whatever reaches the server was carried by the waits.
    while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        const auto due = std::chrono::steady_clock::now() + 16ms;
        // False means that the time ran out, true that a finished reply cut the wait short. Only
        // in the first case must the full 16 ms have passed.
        if (!client.WaitUntil(due)) {
            EXPECT_GE(std::chrono::steady_clock::now(), due) << "a wait returns when the frame is due, not before";
        }
    }
    ASSERT_EQ(server.RequestCount(), 1u) << "the handshake and the request went out during the waits";
    // Once the reply is in, a wait ends at once to let the next frame deliver it, however far
    // off that frame was due, and so does every wait until a Pump takes it.
    bool woken = false;
    // The server has counted the request, but its reply may still be on the way. Fifty waits of 16
    // ms allow it about 0.8 seconds.
    for (int i = 0; i < 50 && !woken; ++i) {
        const auto due = std::chrono::steady_clock::now() + 16ms;
        woken = client.WaitUntil(due);
        if (woken) {
            EXPECT_LT(std::chrono::steady_clock::now(), due);
        }
    }
    ASSERT_TRUE(woken) << "the finished reply ends a wait";
    const auto far = std::chrono::steady_clock::now() + 30s;
    // Nothing new arrives for this second wait. It returns at once because the reply of before has
    // not been taken, and a wait that forgot it would last the full 30 seconds.
    EXPECT_TRUE(client.WaitUntil(far));
    EXPECT_LT(std::chrono::steady_clock::now(), far);
    EXPECT_FALSE(handle->IsDone()) << "only Pump completes a transfer";
    EXPECT_EQ(calls, 0);
    const HttpResponse response = Await(client, handle);
    EXPECT_EQ(response.outcome, HttpOutcome::Completed) << response.error;
    EXPECT_EQ(response.body, "waited");
    EXPECT_EQ(calls, 1);

    // With nothing in flight a wait is a plain sleep to the time given.
    const auto due = std::chrono::steady_clock::now() + 5ms;
    client.WaitUntil(due);
    // The return value is not checked here, just that the wait did not end early.
    EXPECT_GE(std::chrono::steady_clock::now(), due);
}

TEST(HttpClient, CallbacksMaySendAndDestroyingTheClientAbortsWithoutCallingBack) {
    LoopbackServer server;
    server.SetAnswer("/first", LoopbackAnswer::Reply(200, "1"));
    server.SetAnswer("/second", LoopbackAnswer::Reply(200, "2"));
    LoopbackAnswer slow = LoopbackAnswer::Reply(200, "late");
    slow.delay = 3000ms;
    server.SetAnswer("/slow", slow);

    // The handles are declared outside the block so that they outlive the client and can be asked
    // about their state afterwards.
    HttpHandle second;
    HttpHandle pending;
    bool slowCalledBack = false;
    {
        HttpClient client;
        const auto first = client.Send(Get(server.Url("/first")), [&](const HttpResponse&) {
            // Sent from inside a callback, which means while Pump is at work, so Pump must cope
            // with a transfer being added under it.
            second = client.Send(Get(server.Url("/second")));
        });
        // When this returns the callback has run and second is set; it would be null before.
        Await(client, first);
        ASSERT_TRUE(second);
        EXPECT_EQ(Await(client, second).body, "2");
        pending = client.Send(Get(server.Url("/slow")), [&](const HttpResponse&) { slowCalledBack = true; });
        // Starts the slow transfer, so the client is destroyed with one that is really under way.
        client.Pump();
    }
    // The destructor completes open handles as aborted. Unlike Cancel, it leaves no later Pump
    // that could make the callback, so none is made.
    EXPECT_TRUE(pending->IsDone());
    EXPECT_EQ(pending->Response().outcome, HttpOutcome::Aborted);
    EXPECT_FALSE(slowCalledBack);
    // The client is gone by now, and cancelling through a handle that outlived it must do nothing.
    pending->Cancel();
}

TEST(HttpClient, RedirectsAreFollowedToHttpsOnly) {
    LoopbackServer secure(LoopbackServer::Scheme::Https);
    LoopbackServer plain;
    // The query carries recognisable values, so the checks below can tell whether they leaked into
    // an error text or reached the plain server.
    const std::string plainTarget = plain.Url("/new?ukey=K3Y&code=abc123");
    secure.SetAnswer("/new", LoopbackAnswer::Reply(200, "moved here"));
    // A relative target keeps the scheme and host of the request, so this redirect stays on https.
    secure.SetAnswer("/old", LoopbackAnswer::Reply(302, "", {{"Location", "/new"}}));
    secure.SetAnswer("/to-plain", LoopbackAnswer::Reply(302, "", {{"Location", plainTarget}}));
    secure.SetAnswer("/to-file", LoopbackAnswer::Reply(302, "", {{"Location", "file:///etc/passwd"}}));
    plain.SetAnswer("/new", LoopbackAnswer::Reply(200, "in the clear"));
    plain.SetAnswer("/old", LoopbackAnswer::Reply(302, "", {{"Location", "/new"}}));
    HttpClient client;
    ASSERT_TRUE(client.SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));

    // Each reply of the chain lets the next request out, also for a request that is sent once.
    for (const bool sendOnce : {false, true}) {
        HttpRequest request = Get(secure.Url("/old"));
        request.sendOnce = sendOnce;
        const auto followed = Await(client, client.Send(request));
        ASSERT_EQ(followed.outcome, HttpOutcome::Completed) << sendOnce << ": " << followed.error;
        EXPECT_EQ(followed.body, "moved here");
    }

    struct Case {
        const char* name;
        std::string url;
        const char* scheme;
    };
    // The last case shows that the target decides and not a step down: a redirect from http to
    // http is refused as well.
    const Case refused[] = {
        {"https to http", secure.Url("/to-plain"), "http"},
        {"https to file", secure.Url("/to-file"), "file"},
        {"http to http", plain.Url("/old"), "http"},
    };
    for (const auto& c : refused) {
        const auto response = Await(client, client.Send(Get(c.url)));
        EXPECT_EQ(response.outcome, HttpOutcome::InsecureRedirect)
            << c.name << ": " << Platform::ToString(response.outcome) << " " << response.error;
        // The status is that of the redirect reply itself, since its target was not requested.
        EXPECT_EQ(response.status, 302) << c.name;
        EXPECT_TRUE(response.body.empty()) << c.name;
        // The error names the refused scheme, but the check below makes sure that it does not
        // repeat the query of the target.
        EXPECT_NE(response.error.find(c.scheme), std::string::npos) << c.name << ": " << response.error;
        EXPECT_EQ(response.error.find("K3Y"), std::string::npos) << c.name << ": " << response.error;
    }
    // The plain server saw only the request that was sent to it directly; the query that the
    // secure server's redirect carried never went out in the clear.
    EXPECT_EQ(plain.RequestsTo("/new").size(), 0u);
    // This one request is the third case's own call to /old.
    EXPECT_EQ(plain.RequestCount(), 1u);
}

// libcurl sends a request again, on its own, when a kept-alive connection that it reused is
// reset before the reply. A request that is sent once reuses the connection all the same, and
// fails instead of going out again; the next one goes out on a new connection.
TEST(HttpClient, ASendOnceRequestReusesTheConnectionAndTurnsAResetIntoAFailureInsteadOfASecondSend) {
    for (const auto scheme : {LoopbackServer::Scheme::Http, LoopbackServer::Scheme::Https}) {
        SCOPED_TRACE(scheme == LoopbackServer::Scheme::Https ? "https" : "http");
        LoopbackServer server(scheme);
        LoopbackAnswer reset;
        reset.resetConnection = true;
        server.SetAnswer("/first", LoopbackAnswer::Reply(200, "first"));
        server.SetAnswer("/claim", LoopbackAnswer::Reply(200, "claimed"));
        HttpClient client;
        ASSERT_TRUE(client.SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        // Posts a small form and waits for the result, so the connection is idle again before the
        // next request starts.
        const auto send = [&](const char* path, bool sendOnce) {
            HttpRequest request = Get(server.Url(path));
            request.method = HttpMethod::Post;
            request.form = {{"reward_id", "5"}};
            request.sendOnce = sendOnce;
            return Await(client, client.Send(request));
        };
        // Sends a first request to leave a kept-alive connection behind, then has the server reset
        // the claim that follows on it. A reset on a new connection would not make libcurl send
        // again, so the order matters.
        const auto claim = [&](bool sendOnce) {
            EXPECT_EQ(send("/first", sendOnce).outcome, HttpOutcome::Completed);
            // A queued answer is used for one request, ahead of the one that was set. The reset
            // meets the first claim, and a second sending of it would get "claimed".
            server.QueueAnswer("/claim", reset);
            return send("/claim", sendOnce);
        };

        // Forgets the requests of the step before, so the counts below start from zero.
        server.ClearRequests();
        // The counter-check: without sendOnce the reset goes unnoticed by the caller and the
        // server gets the claim twice.
        const auto resent = claim(false);
        EXPECT_EQ(resent.outcome, HttpOutcome::Completed);
        EXPECT_EQ(server.RequestsTo("/claim").size(), 2u) << "the fixture must reset a reused connection";

        server.ClearRequests();
        const auto failed = claim(true);
        EXPECT_EQ(failed.outcome, HttpOutcome::TransportError) << Platform::ToString(failed.outcome);
        // The reset came before a reply, so there is no status. The caller cannot tell from this
        // whether the server acted on the claim.
        EXPECT_EQ(failed.status, 0);
        EXPECT_NE(failed.error.find("not sent again"), std::string::npos) << failed.error;
        EXPECT_TRUE(failed.body.empty());
        const auto requests = server.Requests();
        // One for /first and one for /claim; a claim sent again would make three.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].path, "/claim");
        // The port on the client's side identifies a connection: equal ports mean that it was
        // reused.
        EXPECT_EQ(requests[1].peerPort, requests[0].peerPort) << "the claim went out on the kept-alive connection";

        // Kept alive and reused in turn, as long as nothing goes wrong.
        server.ClearRequests();
        // The queued reset is used up, so these claims get the lasting answer. The first must open
        // a new connection and the other two must share it.
        for (int i = 0; i < 3; ++i) {
            const auto again = send("/claim", true);
            EXPECT_EQ(again.outcome, HttpOutcome::Completed) << again.error;
            EXPECT_EQ(again.body, "claimed");
        }
        const auto after = server.Requests();
        ASSERT_EQ(after.size(), 3u);
        // The earlier list is a copy and survives ClearRequests, which is what allows this
        // comparison.
        EXPECT_NE(after[0].peerPort, requests[1].peerPort) << "the reset connection is not used again";
        EXPECT_EQ(after[1].peerPort, after[0].peerPort);
        EXPECT_EQ(after[2].peerPort, after[0].peerPort);
    }
}

// A request that is sent once reuses only a connection that was idle for less than the limit,
// which is far less than servers keep one, so it never goes out on one that the server has
// closed meanwhile (which libcurl cannot always tell: a TLS connection whose close is on its way
// looks alive).
TEST(HttpClient, ASendOnceRequestTakesANewConnectionAfterTheIdleLimit) {
    LoopbackServer server(LoopbackServer::Scheme::Https);
    server.SetAnswer("/claim", LoopbackAnswer::Reply(200, "claimed"));
    HttpClient client;
    ASSERT_TRUE(client.SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
    HttpRequest request = Get(server.Url("/claim"));
    request.sendOnce = true;
    ASSERT_EQ(Await(client, client.Send(request)).outcome, HttpOutcome::Completed);
    // Follows the first at once, well within the idle limit, and so shares its connection.
    ASSERT_EQ(Await(client, client.Send(request)).outcome, HttpOutcome::Completed);
    // The added 100 ms puts the pause clearly past the limit, so the result does not hang on the
    // precision of the clock.
    std::this_thread::sleep_for(HttpRequest::kSendOnceMaxIdle + 100ms);
    const auto late = Await(client, client.Send(request));
    EXPECT_EQ(late.outcome, HttpOutcome::Completed) << late.error;
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].peerPort, requests[0].peerPort);
    // The third request came through on another port: passing the limit costs a new connection,
    // not a failure.
    EXPECT_NE(requests[2].peerPort, requests[0].peerPort);
}

TEST(HttpClient, RefusesHeaderInjection) {
    LoopbackServer server;
    server.SetAnswer("/new", LoopbackAnswer::Reply(200, "fine"));
    HttpClient client;

    // Taken before the loop, so that the last check compares the count with the state before the
    // refused requests.
    const std::size_t before = server.RequestCount();
    // A line break in a value or a name would start a header line of its own, and a colon inside a
    // name would move the border between name and value. One case covers each.
    for (const auto& header : {Fields{{"app-version", "1\r\nX-Injected: 1"}}, Fields{{"bad\nname", "v"}},
                               Fields{{"name:", "v"}}}) {
        HttpRequest request = Get(server.Url("/new"));
        request.headers = header;
        const auto handle = client.Send(request);
        // Done before any Pump, so the refusal happens within Send and no connection is needed for
        // it.
        EXPECT_TRUE(handle->IsDone());
        EXPECT_EQ(Await(client, handle).outcome, HttpOutcome::TransportError);
    }
    EXPECT_EQ(server.RequestCount(), before);
}

}  // namespace
