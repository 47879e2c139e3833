// The picture cache against a loopback picture server: a picture is fetched once, kept under
// the MD5 of its address exactly as received, and only a picture that decodes in full is ever
// kept or handed out; a failure reaches the caller.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "core/bundles/BundleFixture.h"
#include "core/bundles/CacheManager.h"
#include "core/bundles/EncodedPictures.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "platform/Files.h"
#include "support/LoopbackServer.h"

namespace BundleTest {
namespace {

using namespace std::chrono_literals;
using Ornavel::Core::CacheManager;
using TestSupport::LoopbackAnswer;
using TestSupport::LoopbackServer;

// Loads pictures through the cache manager from a local server and checks three things against
// each other: the callbacks that ran, the requests the server saw and the files in the cache
// folder. Picture builds a successful reply, a PNG unless told otherwise, and the fixture's Load
// starts one request and steps frames until its routine ends. Other tests plant damaged or
// leftover files in the folder first, or destroy the manager's object during a transfer, and then
// check what remains on disk.
LoopbackAnswer Picture(const std::vector<std::uint8_t>& bytes, std::string contentType = "image/png") {
    // Closing after each reply lets the server stop at once when the test ends.
    LoopbackAnswer answer =
        LoopbackAnswer::Reply(200, std::string(bytes.begin(), bytes.end()), {{"Connection", "close"}});
    answer.contentType = std::move(contentType);
    return answer;
}

// Each test has its own runner, data folder, server and log catcher. They are destroyed in reverse
// order of declaration, so the runner outlives the folder and the server.
class CacheTextures : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetPersistentDataPath(data_.Path().string()); }

    // Both callbacks are counted rather than flagged, so a callback that runs twice, or a success
    // and a failure for one load, shows up in the numbers.
    struct Outcome {
        int calls = 0;
        std::shared_ptr<const Engine::Texture2D> picture;
        int failures = 0;
        std::string reason;
    };

    // Loads and steps frames until the routine ends, by the wall clock since transfers are real.
    std::shared_ptr<Outcome> Load(const std::string& url) {
        // The callbacks share ownership of the outcome, so one that runs after Load gave up at the
        // deadline still writes to live memory.
        auto outcome = std::make_shared<Outcome>();
        const auto handle = CacheManager::Instance()->LoadTexture2D(
            url,
            [outcome](auto picture) {
                ++outcome->calls;
                outcome->picture = std::move(picture);
            },
            [outcome](const std::string& reason) {
                ++outcome->failures;
                outcome->reason = reason;
            });
        // Twenty seconds is only the upper limit; the loop ends as soon as the handle is done. The
        // steady clock is not moved by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!handle.IsDone() && std::chrono::steady_clock::now() < deadline) {
            runner_.Step();
            // The pause gives the transfer real time between frames and keeps the loop from using
            // a whole core.
            std::this_thread::sleep_for(1ms);
        }
        // EXPECT is needed here because ASSERT returns without a value, which does not compile in
        // a function that returns one.
        EXPECT_TRUE(handle.IsDone());
        return outcome;
    }

    // Lists whatever is in the cache folder, so a temporary file left behind counts as well.
    std::vector<std::string> CachedFiles() const { return FilesBelow(data_.Path() / "cache"); }

    Engine::HeadlessRunner runner_;
    TemporaryFolder data_;
    LoopbackServer server_;
    LogLines log_;
};

TEST_F(CacheTextures, FileIsNamedByTheMd5OfTheAddress) {
    // MD5 of the address text, computed independently.
    EXPECT_EQ(CacheManager::PathFor("https://pictures.ornavel.invalid/captcha/17.png?size=2"),
              data_.Path() / "cache" / "e9995c7d3d49af79663abf9f56f76202");
    // The query is part of the hashed address: the same path with size=2 and size=3 must not share
    // one file.
    EXPECT_NE(CacheManager::PathFor("https://pictures.ornavel.invalid/captcha/17.png?size=3"),
              CacheManager::PathFor("https://pictures.ornavel.invalid/captcha/17.png?size=2"));
}

TEST_F(CacheTextures, PictureIsFetchedOnceAndKeptAsReceived) {
    const auto png = EncodedPng(120, 45);
    const auto jpeg = EncodedJpeg(64, 48);
    server_.SetAnswer("/captcha.png", Picture(png));
    server_.SetAnswer("/avatar.jpg", Picture(jpeg, "image/jpeg"));

    // The second round has to deliver the same pictures without asking the server, which is why
    // the request counts after the loop are still one each.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "downloaded" : "from the cache");
        const auto captcha = Load(server_.Url("/captcha.png"));
        ASSERT_EQ(captcha->calls, 1);
        EXPECT_EQ(captcha->failures, 0);
        ASSERT_TRUE(captcha->picture);
        EXPECT_EQ(captcha->picture->Width(), 120);
        EXPECT_EQ(captcha->picture->Height(), 45);
        // Compares the encoded bytes, not the pixels, so a picture that had been decoded and
        // encoded again would not pass.
        EXPECT_EQ(captcha->picture->Encoded(), png);

        const auto avatar = Load(server_.Url("/avatar.jpg"));
        ASSERT_EQ(avatar->calls, 1);
        ASSERT_TRUE(avatar->picture);
        EXPECT_EQ(avatar->picture->Width(), 64);
        EXPECT_EQ(avatar->picture->Height(), 48);
    }
    EXPECT_EQ(server_.RequestsTo("/captcha.png").size(), 1u);
    EXPECT_EQ(server_.RequestsTo("/avatar.jpg").size(), 1u);
    EXPECT_EQ(Platform::Files::ReadBytes(CacheManager::PathFor(server_.Url("/captcha.png"))), png);
    EXPECT_EQ(CachedFiles().size(), 2u) << "no temporary file is left behind";
}

TEST_F(CacheTextures, NothingIsKeptOrHandedOutForAFailedOrUndecodablePicture) {
    auto cut = EncodedPng(10, 10);
    // The closing IEND chunk of a PNG is twelve bytes long, so removing five leaves seven of them:
    // the image data is whole but the file is not.
    cut.resize(cut.size() - 5);
    LoopbackAnswer dropped = Picture(EncodedPng(10, 10));
    dropped.dropConnection = true;
    struct Case {
        const char* what;
        LoopbackAnswer answer;
    };
    // The cases mix error statuses and a lost connection with replies of status 200 whose body is
    // no usable picture, so the status alone cannot decide what is kept.
    const Case cases[] = {
        {"not found", LoopbackAnswer::Reply(404, "gone", {{"Connection", "close"}})},
        {"server error", LoopbackAnswer::Reply(500, "oops", {{"Connection", "close"}})},
        {"an error page with status 200", Picture(Bytes("<html>maintenance</html>"), "text/html")},
        {"a picture cut short", Picture(cut)},
        {"a GIF", Picture(Bytes("GIF89a\x01\x00\x01\x00\x00\x00\x00;"), "image/gif")},
        {"a PNG whose image data is short", Picture(PngWithShortImageData(EncodedPng(30, 20)))},
        {"a JPEG whose scan is short", Picture(JpegWithShortScan(EncodedJpeg(30, 20)), "image/jpeg")},
        {"connection dropped", dropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        server_.SetAnswer("/p", c.answer);
        // The query is there to be searched for in the reason and the log. One address serves all
        // the cases, which works because a failure keeps nothing that could answer the next one.
        const auto outcome = Load(server_.Url("/p?token=private"));
        EXPECT_EQ(outcome->calls, 0);
        EXPECT_EQ(outcome->failures, 1) << "the caller learns of the failure";
        EXPECT_FALSE(outcome->reason.empty());
        EXPECT_EQ(outcome->reason.find("private"), std::string::npos) << outcome->reason;
        EXPECT_TRUE(CachedFiles().empty());
        // Without a line in the log, the loop below would check nothing and still pass.
        ASSERT_FALSE(log_.Empty()) << "a failure leaves a warning";
        for (const auto& line : log_.All()) {
            EXPECT_EQ(line.find("private"), std::string::npos) << "no query in the log: " << line;
        }
    }
}

TEST_F(CacheTextures, CachedFileThatDoesNotDecodeIsDeletedAndFetchedAgain) {
    const std::string url = server_.Url("/captcha.png");
    const auto png = EncodedPng(3, 4);
    server_.SetAnswer("/captcha.png", Picture(png));
    // The manager has not been used yet, so the test makes the folder itself. create_directories
    // returns true only when it created something, so this also shows that the folder was not
    // there before.
    ASSERT_TRUE(std::filesystem::create_directories(data_.Path() / "cache"));
    auto halfWritten = png;
    halfWritten.resize(png.size() / 2);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> cached;
    };
    // The last two planted pictures are 30 by 20 while the server offers 3 by 4, so planted bytes
    // cannot be mistaken for fetched ones.
    const Case cases[] = {
        {"half written", halfWritten},
        {"header right, image data damaged", PngWithDamagedImageData(EncodedPng(30, 20))},
        {"header right, scan short", JpegWithShortScan(EncodedJpeg(30, 20))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.ClearRequests();
        // From the second case on, this replaces the good picture that the case before left under
        // the same name.
        ASSERT_TRUE(Platform::Files::WriteAtomically(CacheManager::PathFor(url), c.cached));

        const auto outcome = Load(url);
        ASSERT_EQ(outcome->calls, 1);
        ASSERT_TRUE(outcome->picture);
        EXPECT_EQ(outcome->picture->Encoded(), png);
        EXPECT_EQ(server_.RequestsTo("/captcha.png").size(), 1u);
        EXPECT_EQ(Platform::Files::ReadBytes(CacheManager::PathFor(url)), png);
    }
}

TEST_F(CacheTextures, CachedFileThatDoesNotDecodeIsGoneEvenWhenTheFetchFails) {
    const std::string url = server_.Url("/avatar.jpg");
    server_.SetAnswer("/avatar.jpg", LoopbackAnswer::Reply(503, "busy", {{"Connection", "close"}}));
    ASSERT_TRUE(std::filesystem::create_directories(data_.Path() / "cache"));
    ASSERT_TRUE(
        Platform::Files::WriteAtomically(CacheManager::PathFor(url), JpegWithShortScan(EncodedJpeg(30, 20))));

    const auto outcome = Load(url);
    EXPECT_EQ(outcome->calls, 0);
    // The planted file and the download both fail, yet the caller hears of it once.
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(CacheTextures, DownloadInFlightWhenTheManagerGoesLeavesNothing) {
    LoopbackAnswer slow = Picture(EncodedPng(5, 5));
    // The delay is meant to outlast the few frames run below; the check that the handle is not
    // done confirms that the transfer is still open.
    slow.delay = 3s;
    server_.SetAnswer("/slow.png", slow);
    // One counter serves both callbacks, since neither may run once the manager is gone.
    int calls = 0;
    CacheManager* manager = CacheManager::Instance();
    const auto handle = manager->LoadTexture2D(
        server_.Url("/slow.png"), [&calls](auto) { ++calls; }, [&calls](const std::string&) { ++calls; });
    runner_.RunFrames(2);
    ASSERT_FALSE(handle.IsDone());
    // The object goes while the reply is still pending, and the two frames after it let the
    // destruction take effect before the checks.
    Engine::Object::Destroy(manager->GetGameObject());
    runner_.RunFrames(2);
    // Done means that the routine has ended, not that it succeeded: no callback ran.
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(CachedFiles().empty());
}

// A process killed mid-download leaves its temporary file; the next start clears it, and only it.
TEST_F(CacheTextures, UnfinishedDownloadsOfAGoneProcessAreClearedAtStart) {
    // A child that has exited and been waited for gives the id of a process that no longer runs.
    // Without the wait it would remain a zombie, whose id still counts as existing.
    const pid_t gone = ::fork();
    // The child leaves through _exit, so it runs none of the test program's exit handlers and does
    // not flush its copied output buffers.
    if (gone == 0) {
        ::_exit(0);
    }
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::filesystem::path folder = data_.Path() / "cache";
    std::filesystem::create_directories(folder);
    const std::string md5 = "0123456789abcdef0123456789abcdef";
    const auto write = [&](const std::string& name) {
        std::ofstream(folder / name) << "part";
    };
    // The plain digest is a finished picture. Of the four .download names, the one with the gone
    // id and the one with no id must go; those with the ids of this process and its parent must
    // stay.
    write(md5);
    write(md5 + "." + std::to_string(gone) + ".3.download");
    write(md5 + ".download");
    write(md5 + "." + std::to_string(::getpid()) + ".1.download");
    write(md5 + "." + std::to_string(::getppid()) + ".2.download");

    // Nothing has used the manager before this line, so its first use is what clears the folder.
    ASSERT_NE(CacheManager::Instance(), nullptr);

    std::vector<std::string> kept = {md5, md5 + "." + std::to_string(::getpid()) + ".1.download",
                                     md5 + "." + std::to_string(::getppid()) + ".2.download"};
    // Process ids sort as text here, where 1000 comes before 99, so the order of the names is not
    // known in advance.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(CachedFiles(), kept) << "the finished file and the downloads of running processes stay";
    // A second clearing straight after the first finds nothing more to remove.
    EXPECT_EQ(CacheManager::ClearLeftoverDownloads(), 0);
}

}  // namespace
}  // namespace BundleTest
