/*
 * Feeds small tables to the one shared Localization instance and checks what its lookups return,
 * then checks where the tables and voice clips come from. SetLanguage with a text parses it,
 * replaces the table and announces the language; Get looks a key up, falls back to the key itself
 * and formats the result with its arguments. LocalizationResources supplies the texts, built in or
 * from a bundle. The instance and its language event are shared by the tests, so each test sets
 * the table it needs first and takes its own subscriptions off again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizationResources.h"
#include "core/localization/MissingTextObserver.h"
#include "data/ServedBundles.h"
#include "engine/assets/AudioClip.h"
#include "engine/loop/HeadlessRunner.h"

namespace CoreTest {
namespace {

using Ornavel::Core::Localization;
using Ornavel::Core::LocalizationResources;

// One table text and one key to look up in it. Only that key is checked, so a row says nothing
// about other entries its file may produce.
struct ParseCase {
    const char* what;
    const char* file;
    const char* key;
    // Null: the key is not in the table.
    const char* text;
};

class LocalizationParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LocalizationParsing, ReadsEachLineAsKeySeparatorText) {
    const ParseCase& c = GetParam();
    Localization* texts = Localization::Instance();
    texts->SetLanguage("EN", c.file);
    // Presence is asked through Contains because Get answers a missing key with the key itself,
    // which would look like a text.
    if (c.text == nullptr) {
        EXPECT_FALSE(texts->Contains(c.key)) << c.what;
    } else {
        ASSERT_TRUE(texts->Contains(c.key)) << c.what;
        EXPECT_EQ(texts->Get(c.key), c.text) << c.what;
    }
}

// The separator is a tilde with a space on both sides. In "a ~ b ~ c" the text ends at the second
// one, giving "b", while "a~b" has none and yields no entry. Only the line feed ends a line, so
// "b\r\n" leaves "b\r". The two characters backslash and n become one line feed, but the
// backslashes in "c:\path\" stay because no n follows them.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationParsing,
    ::testing::Values(ParseCase{"further separators are ignored", "a ~ b ~ c\n", "a", "b"},
                      ParseCase{"a tilde without spaces is no separator", "a~b\n", "a~b", nullptr},
                      ParseCase{"keys are not trimmed", " a ~ b\n", " a", "b"},
                      ParseCase{"a carriage return stays in the text", "a ~ b\r\nc ~ d\r\n", "a", "b\r"},
                      ParseCase{"backslash n is a line break", "a ~ one\\ntwo\\n\n", "a", "one\ntwo\n"},
                      ParseCase{"an empty text", "a ~ \n", "a", ""},
                      ParseCase{"an empty key", " ~ b\n", "", "b"},
                      ParseCase{"the last line needs no line feed", "x ~ 1\ny ~ 2", "y", "2"},
                      ParseCase{"a line without separator is skipped", "just text\nk ~ v\n", "k", "v"},
                      ParseCase{"a backslash alone stays", "a ~ c:\\path\\\n", "a", "c:\\path\\"}));

TEST(Localization, AMissingKeyGivesTheKeyAndArgumentsFormatIt) {
    Localization* texts = Localization::Instance();
    texts->SetLanguage("EN", "greet ~ Hello, {0}! You have {1:00} ships.\nbroken ~ {0 and {1}\n");
    // The format 00 pads to two digits, so 3 is shown as 03.
    EXPECT_EQ(texts->Get("greet", "Anne", 3), "Hello, Anne! You have 03 ships.");
    EXPECT_EQ(texts->Get("INSERT_KEY_HERE"), "INSERT_KEY_HERE");
    // A missing key is still formatted as if it were the template: "level {0}" with 7 gives "level
    // 7".
    EXPECT_EQ(texts->Get("level {0}", 7), "level 7");
    // A malformed downloaded template is returned as written, never read past its arguments.
    EXPECT_EQ(texts->Get("broken", 1), "{0 and {1}");
}

TEST(Localization, SetLanguageReplacesTheTableAndAnnouncesTheLanguage) {
    Localization* texts = Localization::Instance();
    std::vector<std::string> announced;
    // The handler reads a text while it is being told of the change. It sees "Deutsch" for DE only
    // if the new table is in place before the announcement.
    const auto token = Localization::onLanguageChanged.Subscribe([&](const std::string& code) {
        announced.push_back(code + ":" + Localization::Instance()->Get("k"));
    });
    texts->SetLanguage("EN", "k ~ English\nonly_en ~ x\n");
    texts->SetLanguage("DE", "k ~ Deutsch\n");
    // The handler refers to the local vector, so it must be off the static event before the test
    // returns.
    Localization::onLanguageChanged.Unsubscribe(token);

    EXPECT_EQ(announced, (std::vector<std::string>{"EN:English", "DE:Deutsch"}));
    EXPECT_EQ(texts->Language(), "DE");
    EXPECT_FALSE(texts->Contains("only_en"));
    EXPECT_EQ(texts->Count(), 1u);
}

TEST(Localization, ARepeatedKeyKeepsTheFirstTextLogsItAndReadsOn) {
    LogCapture log;
    Localization* texts = Localization::Instance();
    int announcements = 0;
    const auto token =
        Localization::onLanguageChanged.Subscribe([&](const std::string&) { ++announcements; });
    // The repeated key sits between two good lines: "b" shows that what came before it is kept,
    // and "c" that parsing goes on after it. The table is still announced once.
    texts->SetLanguage("RU", "a ~ first\nb ~ before\na ~ second\nc ~ after\n");
    Localization::onLanguageChanged.Unsubscribe(token);

    EXPECT_EQ(texts->Get("a"), "first");
    EXPECT_EQ(texts->Get("b"), "before");
    EXPECT_EQ(texts->Get("c"), "after");
    EXPECT_EQ(announcements, 1);
    EXPECT_TRUE(log.Contains("\"a\" occurs again"));
}

TEST(LocalizationResources, EveryLanguageHasABuiltInTableWithTheSameUniqueKeys) {
    Engine::HeadlessRunner runner;
    // Set when the loop meets EN and compared with every language's count, so EN has to come first
    // in LANGUAGES. A language ahead of it would be compared with 0.
    std::size_t englishCount = 0;
    for (const auto& [code, name] : Ornavel::Core::AppSettings::LANGUAGES()) {
        SCOPED_TRACE(code);
        const std::string text = LocalizationResources::GetInternalDictionary(code);
        ASSERT_FALSE(text.empty());
        std::size_t entries = 0;
        // Counts lines that hold a separator: after each hit the search moves to the end of that
        // line, so a second separator in it is not counted. On a last line without a line feed
        // both searches give npos and the loop ends.
        for (std::size_t at = text.find(" ~ "); at != std::string::npos;
             at = text.find(" ~ ", text.find('\n', at))) {
            ++entries;
        }
        Localization::Instance()->SetLanguage(code, text);
        // Every entry line added a key of its own: no key repeats within the file.
        EXPECT_EQ(Localization::Instance()->Count(), entries);
        for (const char* key : {"left_days", "left_hours", "left_minutes", "date_time_1", "date_time_2"}) {
            EXPECT_TRUE(Localization::Instance()->Contains(key)) << key;
        }
        if (code == "EN") {
            englishCount = entries;
        }
        EXPECT_EQ(entries, englishCount);
    }
    // A code without a table gives an empty text, and so does one shaped like a path, so the code
    // cannot be used to read another resource.
    EXPECT_EQ(LocalizationResources::GetInternalDictionary("PT"), "");
    EXPECT_EQ(LocalizationResources::GetInternalDictionary("../ServerConfig"), "");
}

TEST(LocalizationResources, WithoutTheTextsBundleTheExternalTextIsTheBuiltInOne) {
    Engine::HeadlessRunner runner;
    EXPECT_EQ(LocalizationResources::GetExternalDictionary("FR"),
              LocalizationResources::GetInternalDictionary("FR"));
    // Without this check the comparison above would also hold if both texts were empty.
    EXPECT_FALSE(LocalizationResources::GetExternalDictionary("FR").empty());
}

TEST(LocalizationResources, BundleNamesAreTheLowerCaseCode) {
    EXPECT_EQ(LocalizationResources::GetBundleLocalizationName("ES-EU"), "localization/es-eu");
    EXPECT_EQ(LocalizationResources::GetBundleLocalizationName("EN"), "localization/en");
}

TEST(Localization, TheLanguageSetterChangesTheCodeAloneAndAnnouncesNothing) {
    Localization* texts = Localization::Instance();
    texts->SetLanguage("EN", "k ~ English\n");
    int announced = 0;
    const auto token = Localization::onLanguageChanged.Subscribe([&](const std::string&) { ++announced; });
    // Without a table text, SetLanguage changes only the code: "k" still gives the English text
    // although the language is now DE.
    texts->SetLanguage("DE");
    Localization::onLanguageChanged.Unsubscribe(token);
    EXPECT_EQ(texts->Language(), "DE");
    EXPECT_EQ(texts->Get("k"), "English");
    EXPECT_EQ(announced, 0);
}

TEST(LocalizationResources, VoiceClipsComeFromTheLanguagesBundle) {
    Engine::HeadlessRunner runner;
    EXPECT_EQ(LocalizationResources::GetAudioClip("greeting", "EN"), nullptr) << "no bundle manager yet";
    DataTest::ServedBundles served(runner);
    const auto asset = [](std::string name, const std::string& json) {
        return Ornavel::Core::BundleAsset{std::move(name), Ornavel::Core::AssetKind::Data,
                                          std::vector<std::uint8_t>(json.begin(), json.end())};
    };
    // One bundle with four kinds of content: a clip with a length, one without, one whose length
    // is a string, and an asset of kind Text instead of Data.
    served.Add("localization/es-eu", {asset("greeting", R"({"length": 1.5})"),
                                      asset("silent", "{}"),
                                      asset("broken", R"({"length": "long"})"),
                                      {"text", Ornavel::Core::AssetKind::Text, {'h', 'i'}}});
    served.Load();

    // The upper-case code finds the bundle served in lower case. The clip's path is the bundle
    // name, a slash and the asset name.
    const auto clip = LocalizationResources::GetAudioClip("greeting", "ES-EU");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "greeting");
    EXPECT_EQ(clip->Path(), "localization/es-eu/greeting");
    EXPECT_FLOAT_EQ(clip->Length(), 1.5f);
    // A missing length is accepted and read as 0, whereas a length of the wrong type, as in
    // "broken", gives no clip at all.
    ASSERT_NE(LocalizationResources::GetAudioClip("silent", "ES-EU"), nullptr);
    EXPECT_FLOAT_EQ(LocalizationResources::GetAudioClip("silent", "ES-EU")->Length(), 0.0f);

    for (const char* missing : {"broken", "text", "absent"}) {
        EXPECT_EQ(LocalizationResources::GetAudioClip(missing, "ES-EU"), nullptr) << missing;
    }
    EXPECT_EQ(LocalizationResources::GetAudioClip("greeting", "EN"), nullptr) << "another language's bundle";
}

TEST(Localization, KeysTheTableLacksAreToldToTheAttachedRecordersWithTheLanguage) {
    using Ornavel::Core::MissingTextRecorder;
    Localization* texts = Localization::Instance();
    texts->SetLanguage("DE", "greet ~ Hallo, {0}!\n");
    {
        // The recorder receives misses from its construction on, without being added by the test.
        MissingTextRecorder recorder;
        EXPECT_EQ(texts->Get("greet", "Anne"), "Hallo, Anne!");
        EXPECT_EQ(texts->Get("ship_type_name_9"), "ship_type_name_9");
        EXPECT_EQ(texts->Get("left_days", 3), "left_days");
        EXPECT_EQ(texts->Get("ship_type_name_9"), "ship_type_name_9");
        // Contains only asks, so a key it does not find is not recorded as a miss.
        EXPECT_FALSE(texts->Contains("only_asked_whether"));
        // Each miss carries the language current at the time. "left_days" is missed under DE and
        // again under EN, which makes one key but two misses; the repeated "ship_type_name_9"
        // under DE adds nothing to either set. That gives two keys and three misses.
        texts->SetLanguage("EN", "greet ~ Hello\n");
        texts->Get("left_days");
        EXPECT_EQ(recorder.Keys(), (std::set<std::string>{"left_days", "ship_type_name_9"}));
        EXPECT_EQ(recorder.Misses(), (std::set<std::pair<std::string, std::string>>{
                                         {"DE", "left_days"}, {"DE", "ship_type_name_9"}, {"EN", "left_days"}}));
        Localization::AddMissingTextObserver(&recorder);
        recorder.Clear();
        texts->Get("twice_added");
        EXPECT_EQ(recorder.Misses().size(), 1u) << "an observer added twice is told once";
    }
    // The recorder detached itself when it went; asking again must not reach it.
    EXPECT_EQ(texts->Get("after_the_recorder"), "after_the_recorder");
}

}  // namespace
}  // namespace CoreTest
