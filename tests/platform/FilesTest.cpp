/*
 * Checks three parts that build on one another: reading and atomically writing files, choosing and
 * creating the data folder, and reading options from the command line. DataFolder::Prepare takes
 * its folder from a CommandLine, while DataFolder::Locate gets its inputs as arguments, so its
 * order of choice is tested without touching the environment. Failures are expected as false or as
 * an optional without a value, not as exceptions.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/DataFolder.h"
#include "support/TempFolder.h"

namespace {

using Platform::CommandLine;
using Platform::DataFolder;
using Platform::Files;

class FilesTest : public testing::Test {
protected:
    std::vector<std::string> Names() const { return temp_.FileNames(); }

    TestSupport::TempFolder temp_{"ornavel-files"};
    // Refers into temp_ and so must be declared after it.
    const std::filesystem::path& folder_ = temp_.Path();
};

TEST_F(FilesTest, AtomicWriteCreatesAndReplacesWithoutLeftovers) {
    const auto file = folder_ / "ShipTypesBody";
    // Starts with a zero byte and has another in the middle, so a write or read that handled the
    // content as a C string would cut it short.
    const std::vector<std::uint8_t> bytes = {0x00, 0x01, 0xff, 0x00, 0x7f};
    ASSERT_TRUE(Files::WriteAtomically(file, bytes));
    EXPECT_EQ(Files::ReadBytes(file), bytes);
    ASSERT_TRUE(Files::WriteAtomically(file, "second"));
    EXPECT_EQ(Files::ReadText(file), "second");
    ASSERT_TRUE(Files::WriteAtomically(file, ""));
    EXPECT_EQ(Files::ReadText(file), "");
    // Checked after three writes to one name, so a temporary file left behind by one of them would
    // be listed here.
    EXPECT_EQ(Names(), std::vector<std::string>{"ShipTypesBody"});
}

TEST_F(FilesTest, MissingOrUnwritablePlacesFailWithoutThrowing) {
    EXPECT_FALSE(Files::ReadBytes(folder_ / "absent").has_value());
    EXPECT_FALSE(Files::ReadText(folder_).has_value()) << "a folder is not a file";
    EXPECT_FALSE(Files::WriteAtomically(folder_ / "no-folder" / "file", "x"));
    EXPECT_FALSE(Files::Exists(folder_ / "absent"));
    // Exists asks for a file: a folder at that path does not count.
    EXPECT_FALSE(Files::Exists(folder_));
    ASSERT_TRUE(Files::WriteAtomically(folder_ / "present", "x"));
    EXPECT_TRUE(Files::Exists(folder_ / "present"));
    EXPECT_TRUE(Files::Delete(folder_ / "present"));
    // Deleting a file that is already gone succeeds too, since the wanted state is reached.
    EXPECT_TRUE(Files::Delete(folder_ / "present"));
    EXPECT_TRUE(Names().empty());
}

TEST(DataFolder, ChoosesOptionThenXdgThenHome) {
    struct Case {
        std::optional<std::string> option;
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // The given option is taken as it stands, while the other two places get the application's own
    // folder added: "/xdg" becomes "/xdg/ornavel". A relative xdg value is passed over in favour
    // of home, as the XDG rules require absolute paths. With none of the three there is no folder.
    const Case cases[] = {
        {"/games/data", "/xdg", "/home/ann", "/games/data"},
        {std::nullopt, "/xdg", "/home/ann", "/xdg/ornavel"},
        {std::nullopt, "relative/xdg", "/home/ann", "/home/ann/.local/share/ornavel"},
        {std::nullopt, "", "/home/ann", "/home/ann/.local/share/ornavel"},
        {std::nullopt, nullptr, "/home/ann", "/home/ann/.local/share/ornavel"},
        {"", nullptr, "/home/ann", "/home/ann/.local/share/ornavel"},
        {std::nullopt, nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        // Null pointers are printed as the word null because streaming a null character pointer is
        // undefined.
        EXPECT_EQ(DataFolder::Locate(c.option, c.xdg, c.home), c.expected)
            << c.option.value_or("-") << " " << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
    }
}

TEST_F(FilesTest, PrepareCreatesTheFolderFromTheCommandLineOwnerOnly) {
    const auto wanted = folder_ / "deep" / "data";
    // The first entry is the program name, which CommandLine skips, and an option without a value
    // stands before the wanted one, so the lookup must go by name and not by position.
    const char* argv[] = {"ornavel", "--log", "--data-dir", wanted.c_str()};
    const auto prepared = DataFolder::Prepare(CommandLine(4, argv));
    ASSERT_EQ(prepared, wanted);
    struct stat info {};
    ASSERT_EQ(::stat(wanted.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask keeps the permission bits and drops the file type; 0700 gives the owner full access
    // and group and others none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(DataFolder::Prepare(CommandLine(4, argv)), wanted) << "an existing folder is fine";

    ASSERT_TRUE(Files::WriteAtomically(folder_ / "plain-file", "x"));
    // A path below a plain file cannot be created by any user, so this fails even when the tests
    // run as root, which a folder without write permission would not ensure.
    const std::string blocked = (folder_ / "plain-file" / "data").string();
    std::string problem;
    EXPECT_FALSE(DataFolder::Prepare(CommandLine({"--data-dir", blocked}), &problem).has_value());
    // The folder was given: the problem is that it cannot be made, not that none was given.
    EXPECT_NE(problem.find("cannot make the data folder " + blocked), std::string::npos) << problem;
    EXPECT_NE(problem.find("plain-file is not a folder"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("no data folder"), std::string::npos) << problem;
}

TEST(CommandLine, ReadsSpacedAndJoinedValues) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> value;
        bool present;
    };
    // The last occurrence wins, so "/first" gives way to "/second". An option at the end without a
    // value is present but has no value, which is why Has and Value are checked separately. A
    // longer name with the same beginning and a single dash do not match.
    const Case cases[] = {
        {{"--data-dir", "/x"}, "/x", true},
        {{"--data-dir=/y"}, "/y", true},
        {{"--data-dir=", "next"}, "", true},
        {{"--data-dir"}, std::nullopt, true},
        {{"--data-dir", "/first", "--data-dir=/second"}, "/second", true},
        {{"--data-directory=/z", "-data-dir", "/w"}, std::nullopt, false},
        {{}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const CommandLine commandLine(c.arguments);
        EXPECT_EQ(commandLine.Value("--data-dir"), c.value) << testing::PrintToString(c.arguments);
        EXPECT_EQ(commandLine.Has("--data-dir"), c.present) << testing::PrintToString(c.arguments);
    }
    const char* argv[] = {"--data-dir", "/program-name-is-skipped"};
    // With a count of 1 there is just the program name, and it is not taken for an option even
    // though it looks like one.
    EXPECT_FALSE(CommandLine(1, argv).Has("--data-dir"));
}

}  // namespace
