// The catalogue steps of the boot: the cache file or the server, by the content-version flag and
// what the file holds; every reply fetched is stored, then written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "network/FileManager.h"
#include "data/DataExtensions.h"
#include "network/CatalogueFixtures.h"
#include "network/response/catalogues/CatalogueRecord.h"
#include "platform/CacheFormat.h"
#include "start/StartStepFixture.h"

namespace StartTest {
namespace {

namespace Response = Ornavel::Network::Response;
using Ornavel::E_StuffTypeId;
using Ornavel::Core::FileManager;

using Factory = Engine::Routine (StartController::*)(bool, StartController::SuccessAction,
                                                     StartController::ErrorAction);

// Ties one boot step to the server path it requests, the record it caches and a way to count what
// the store then holds. The first test walks the same rows twice, once with the load flag off and
// once with it on, so a row whose path or record disagrees with its step fails there.
struct CatalogueStep {
    Factory factory;
    const char* path;
    // Names both the reply fixture fed to the fake server and the cache file in the data folder,
    // so the two must stay the same word. The rows fill it from string literals, which outlive the
    // view.
    std::string_view record;
    // The number of entries the store holds now.
    std::function<std::size_t()> count;
};

// In the boot's order.
std::vector<CatalogueStep> CatalogueSteps() {
    // A reference to the singleton itself, so the lambdas that capture it stay valid after this
    // function returns.
    auto& data = *DataManager::Instance();
    // The order is part of the expectation: the first test compares the paths the server received
    // with these rows, one by one.
    return {
        {&StartController::ReceivingStuffTypes, "stuff/type_list", "StuffTypesBody",
         [&data] { return data.StuffTypes().Count(); }},
        {&StartController::ReceivingChestTypes, "chest/type_list", "ChestTypesBody",
         [&data] { return data.ChestTypes().Count(); }},
        {&StartController::ReceivingShipTypes, "ship/type_list", "ShipTypesBody",
         [&data] { return data.ShipTypes().Count(); }},
        {&StartController::ReceivingSkinTypes, "skin/type_list", "SkinTypesBody",
         [&data] { return data.SkinTypes().Count(); }},
        {&StartController::ReceivingAchievementTypes, "achievements/type_list", "AchievementTypesBody",
         [&data] { return data.AchievementTypes().Count(); }},
        {&StartController::ReceivingFrameTypes, "frame/type_list", "FrameTypesBody",
         [&data] { return data.FrameTypes().Count(); }},
        {&StartController::ReceivingEmotionTypes, "emotion/type_list", "EmotionTypesBody",
         [&data] { return data.EmotionTypes().Count(); }},
        {&StartController::ReceivingShellTypes, "shell/type_list", "ShellTypesBody",
         [&data] { return data.ShellTypes().Count(); }},
        {&StartController::ReceivingLocationTypes, "location/type_list", "LocationTypesBody",
         [&data] { return data.LocationTypes().Count(); }},
        {&StartController::ReceivingDailyWinTypes, "daily_wons/type_list", "DailyWinTypesBody",
         [&data] { return data.DailyWinTypes().size(); }},
        {&StartController::ReceivingPiggyBankTypes, "user/piggy_bank/type_list", "PiggyBankTypesBody",
         [&data] { return data.PiggyBankTypes().Count(); }},
    };
}

class StartCatalogues : public StartSteps {
protected:
    // The fixture sets the persistent data path to this same folder, so this is where a step looks
    // for its file and where it writes it. The file name is the bare record name, without an
    // extension.
    std::filesystem::path FileOf(std::string_view record) const {
        return dataFolder_.Path() / std::string(record);
    }

    // A stuff catalogue of one kind, as the server or a cache file holds it.
    static Response::StuffTypesBody StuffCatalogue(int id) {
        // Must describe the same entry as StuffData for the same id, field by field. The flag test
        // compares a file written from the server's reply with this body's data, and a field set
        // on one side alone would break that comparison.
        Response::StuffTypesBody body;
        body.code = 200;
        body.message = "OK";
        body.data.stuff_types.push_back(Response::StuffType{.id = id, .is_active = true, .group_id = 1});
        return body;
    }
    static std::string StuffData(int id) {
        // Holds the data member alone, which is the form the fake server's Ok reply is given
        // throughout these tests. For id 9 it is one entry with id 9, active, in group 1.
        return R"({"stuff_types":[{"id":)" + std::to_string(id) + R"(,"is_active":true,"group_id":1}]})";
    }
    std::optional<Response::StuffTypesBody> StuffFile() const {
        // Reads through the cache format with the record name, as an independent check of what is
        // on disk. No value means that the file did not load as this record.
        return Platform::CacheFormat::Load<Response::StuffTypesBody>(FileOf("StuffTypesBody"),
                                                                     "StuffTypesBody");
    }
    static bool HoldsStuff(int id) { return Data().StuffTypes().Contains(static_cast<E_StuffTypeId>(id)); }
};

// Covers both starts in one test because the second depends on the files the first one wrote.
TEST_F(StartCatalogues, AFirstStartFetchesAllElevenAndTheNextReadsThemFromTheirFiles) {
    for (const CatalogueStep& step : CatalogueSteps()) {
        // SetReply answers each request for its path, while QueueReply, used further down, is
        // spent on a single one. Here one standing reply for each path is enough.
        server_.SetReply(step.path, TestSupport::FakeReply::Ok(FixtureData(std::string(step.record))));
    }
    std::vector<std::size_t> fetched;
    for (const CatalogueStep& step : CatalogueSteps()) {
        SCOPED_TRACE(step.path);
        // The step is a pointer to a member, so invoke supplies the controller. False means that
        // the content versions differ, which sends the step to the server.
        ASSERT_TRUE(Run(std::invoke(step.factory, *steps_, false, Success(), Error())));
        EXPECT_TRUE(std::filesystem::exists(FileOf(step.record)));
        fetched.push_back(step.count());
        // Two empty catalogues would also compare equal in the second pass, so a count of zero has
        // to fail here.
        EXPECT_GT(fetched.back(), 0u);
    }
    std::vector<std::string> paths;
    for (const CatalogueStep& step : CatalogueSteps()) {
        paths.push_back(step.path);
    }
    // Comparing the whole list checks the order and also that no step asked twice.
    EXPECT_EQ(Paths(), paths);

    // The next start, with the same versions: the server would refuse, but is never asked.
    server_.Loopback().ClearRequests();
    // Replacing the replies makes a stray request visible twice: in the request list, and as a
    // step stuck behind the error window until Run gives up.
    for (const CatalogueStep& step : CatalogueSteps()) {
        server_.SetReply(step.path, TestSupport::FakeReply::Refusal(500, "Down"));
    }
    // Without this the stuff entries of the first pass would still be there, and their count would
    // match even if the file had not been read.
    Data().SetStuffTypes({});
    std::vector<std::size_t> cached;
    for (const CatalogueStep& step : CatalogueSteps()) {
        ASSERT_TRUE(Run(std::invoke(step.factory, *steps_, true, Success(), Error())));
        cached.push_back(step.count());
    }
    EXPECT_TRUE(Paths().empty()) << ::testing::PrintToString(Paths());
    EXPECT_EQ(cached, fetched);
    // Eleven steps in two starts make 22. The list is not cleared in between, so one error entry
    // from either start breaks the equality.
    EXPECT_EQ(calls_, std::vector<std::string>(22, "success"));
}

// The file holds id 7 and the server offers id 9, so the id found in the store tells which source
// the step used.
TEST_F(StartCatalogues, TheFlagAndTheFileDecideBetweenTheFileAndTheServer) {
    enum class File { None, Valid, Corrupt };
    struct Case {
        const char* name;
        bool loadFromCache;
        File file;
        // True when the row expects exactly one request, which also means that id 9 replaces id 7
        // in the store and on disk.
        bool requested;
    };
    const Case cases[] = {
        {"same versions, file there: read, no request", true, File::Valid, false},
        {"content changed, file there: fetched and overwritten", false, File::Valid, true},
        {"same versions, no file: fetched and written", true, File::None, true},
        {"content changed, no file: fetched and written", false, File::None, true},
        {"same versions, damaged file: a miss, fetched and rewritten", true, File::Corrupt, true},
    };
    server_.SetReply("stuff/type_list", TestSupport::FakeReply::Ok(StuffData(9)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so requests, store, file and recorded calls are all reset
        // before each step runs.
        server_.Loopback().ClearRequests();
        Data().SetStuffTypes({});
        // Removing a file that does not exist returns false and does not throw, so the first row
        // needs no check.
        std::filesystem::remove(FileOf("StuffTypesBody"));
        if (c.file == File::Valid) {
            ASSERT_TRUE(FileManager::Serialize(StuffCatalogue(7), FileOf("StuffTypesBody")));
        } else if (c.file == File::Corrupt) {
            // Half of a real encoding keeps a genuine beginning, so the loader has to notice the
            // missing rest and cannot simply reject an empty or foreign file.
            auto bytes = Platform::CacheFormat::Encode(StuffCatalogue(7), "StuffTypesBody");
            bytes.resize(bytes.size() / 2);
            // Binary mode keeps the bytes as they are on each platform. The temporary stream
            // closes at the end of this statement, so the file is complete before the step reads
            // it.
            std::ofstream(FileOf("StuffTypesBody"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        calls_.clear();

        ASSERT_TRUE(Run(steps_->ReceivingStuffTypes(c.loadFromCache, Success(), Error())));

        EXPECT_EQ(calls_, std::vector<std::string>{"success"});
        EXPECT_EQ(server_.RequestsTo("stuff/type_list").size(), c.requested ? 1u : 0u);
        const int expected = c.requested ? 9 : 7;
        EXPECT_TRUE(HoldsStuff(expected));
        // One entry shows that the new catalogue replaced the old content and was not merged with
        // it.
        EXPECT_EQ(Data().StuffTypes().Count(), 1u);
        const auto file = StuffFile();
        ASSERT_TRUE(file.has_value()) << "the file reads back after the step";
        // Compares data alone, so the code and message around it play no part. In the second row
        // the file started with id 7 and must now hold id 9.
        EXPECT_EQ(file->data, c.requested ? StuffCatalogue(9).data : StuffCatalogue(7).data);
    }
}

// The subfolder makes the folder in the file's place non-empty, so a plain remove cannot clear the
// way for the write.
TEST_F(StartCatalogues, AFileThatCannotBeWrittenLeavesTheCatalogueSetWithOneWarning) {
    // A folder in the file's place: the reply cannot be written there.
    std::filesystem::create_directories(FileOf("StuffTypesBody") / "taken");
    server_.SetReply("stuff/type_list", TestSupport::FakeReply::Ok(StuffData(9)));
    // With the store empty, finding id 9 afterwards proves that the reply was stored although
    // writing it failed.
    Data().SetStuffTypes({});
    // Main's boot switched the log off; the capture switches it on again.
    TestSupport::LogCapture log;

    ASSERT_TRUE(Run(steps_->ReceivingStuffTypes(false, Success(), Error())));

    EXPECT_EQ(calls_, std::vector<std::string>{"success"});
    EXPECT_TRUE(HoldsStuff(9));
    // Counts the log lines that name the record, so a second report of the same failure would be
    // noticed as well.
    std::size_t warnings = 0;
    for (const std::string& line : log.Lines()) {
        warnings += line.find("StuffTypesBody") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1u) << ::testing::PrintToString(log.Lines());
    // The failed write must leave what it found in place.
    EXPECT_TRUE(std::filesystem::is_directory(FileOf("StuffTypesBody")));
}

TEST_F(StartCatalogues, ARefusedCatalogueIsResentBehindTheErrorWindowUntilItComes) {
    // The queued refusal answers the first request, and the standing reply takes over for the
    // resend.
    server_.QueueReply("ship/type_list", TestSupport::FakeReply::Refusal(500, "Busy"));
    server_.SetReply("ship/type_list", TestSupport::FakeReply::Ok(FixtureData("ShipTypesBody")));
    caller_->done = false;
    // Started on the caller directly, because Run waits for the end and this step cannot end until
    // the button below is pressed. The done flag therefore has to be reset by hand.
    caller_->Run(steps_->ReceivingShipTypes(false, Success(), Error()));
    ASSERT_TRUE(RunUntil([&] { return AnyActive(ErrorWindow()); }));
    // Checked while the window is still open: a refused reply must not leave a cache file that the
    // next start would read.
    EXPECT_FALSE(std::filesystem::exists(FileOf("ShipTypesBody")));
    // The button starts out locked, so the press has to wait for it.
    ASSERT_TRUE(RunUntil([&] { return ErrorWindow()->OkButton()->IsInteractable(); }));
    ErrorWindow()->OkButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    EXPECT_EQ(calls_, (std::vector<std::string>{"error 500 Busy", "success"}));
    // One refused request and one resend.
    EXPECT_EQ(server_.RequestsTo("ship/type_list").size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(FileOf("ShipTypesBody")));
}

}  // namespace
}  // namespace StartTest
