// Content checks over what ships with the game: the six text tables agree with each other and
// hold every key the code asks for, and every template the game asks for by name is registered
// by the game itself. Each check lists everything it finds at once, so one run names every gap.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/RegisterScenes.h"
#include "core/CommonResources.h"
#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizedText.h"
#include "data/events/BattleEventResources.h"
#include "data/seasons/RankResources.h"
#include "data/ships/E_SkinPropertyType.h"
#include "data/ships/SkinPropertyResources.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/assets/MissingTemplateObserver.h"
#include "engine/assets/Resources.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "data/store/ProductResources.h"
#include "game/battle/BattleTemplates.h"
#include "game/rules/GameResources.h"
#include "menu/battleevents/BattleEventPage.h"
#include "menu/battleseason/BattleSeasonPage.h"
#include "menu/economy/inventory/InventoryPage.h"
#include "menu/economy/skins/SkinsPage.h"
#include "menu/shell/MatchRewardsShower.h"
#include "windows/chest/AnimationReceivedItemView.h"
#include "windows/chest/SkinAnimationReceivedItemView.h"
#include "windows/chest/SmallAnimationReceivedItemView.h"
#include "windows/rewards/RewardWindow.h"
#include "game/board/ChipTemplates.h"
#include "game/hud/HudTemplates.h"
#include "menu/battleevents/AnimationReceivedItemView.h"
#include "menu/battleevents/ReceivedItemView.h"
#include "menu/shell/RegisterMenuTemplates.h"
#include "ui/views/RankView.h"
#include "ui/views/ReceivedItemSmallView.h"
#include "ui/views/ReceivedItemView.h"
#include "ui/views/ViewTemplates.h"
#include "ui/widgets/PopUpView.h"

namespace CoreTest {
namespace {

namespace fs = std::filesystem;

const fs::path kResources = ORNAVEL_DEFAULT_RESOURCES_DIR;
const fs::path kSourceRoot = kResources.parent_path();
const char* const kLanguages[] = {"EN", "DE", "ES-EU", "FR", "IT", "RU"};

// The catalogues of the game's world number ships, skins, stuff and chests from 1; the texts
// cover these ranges. Skins are also numbered by class and grade (class 3's skins are 31 to 34).
// A catalogue that grows past them needs its new names in every table.
constexpr int kShipTypeCount = 6;
constexpr int kSkinTypeCount = 30;
constexpr int kSkinGradesPerShip = 4;
constexpr int kChestTypeCount = 8;
constexpr int kCollectionCount = 3;
constexpr int kBattleSeasonNameCount = 12;
constexpr int kBattleEventTypeCount = 2;
constexpr int kBattleEventTeamCount = 2;
constexpr int kTipsCount = 38;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One table as the game reads it: a line is the key, " ~ ", the text; further parts are ignored.
struct Table {
    std::map<std::string, std::string> texts;
    std::vector<std::string> repeated;
};

Table ReadTable(const std::string& language) {
    Table table;
    std::istringstream lines(ReadFile(kResources / "Localization" / (language + ".txt")));
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t separator = line.find(" ~ ");
        if (separator == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, separator);
        std::string text = line.substr(separator + 3);
        text = text.substr(0, text.find(" ~ "));
        if (!table.texts.emplace(key, text).second) {
            table.repeated.push_back(key);
        }
    }
    return table;
}

// The argument numbers of a composite format: {0}, {1:00}, {2,5}; "{{" is a brace.
std::multiset<int> Placeholders(std::string_view text) {
    std::multiset<int> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
            ++end;
        }
        if (end > i + 1 && end < text.size() && (text[end] == '}' || text[end] == ':' || text[end] == ',')) {
            found.insert(std::stoi(std::string(text.substr(i + 1, end - i - 1))));
        }
    }
    return found;
}

std::string Describe(const std::multiset<int>& numbers) {
    std::string text;
    for (int n : numbers) {
        text.push_back('{');
        text.append(std::to_string(n));
        text.push_back('}');
    }
    return text.empty() ? "none" : text;
}

class TextTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* language : kLanguages) {
            tables_[language] = ReadTable(language);
        }
    }
    static const Table& Of(const std::string& language) { return tables_.at(language); }
    static std::set<std::string> AllKeys() {
        std::set<std::string> keys;
        for (const auto& [language, table] : tables_) {
            for (const auto& [key, text] : table.texts) {
                keys.insert(key);
            }
        }
        return keys;
    }
    // Every required key a table lacks, as "LANG key" lines.
    static std::string Lacking(const std::vector<std::string>& keys) {
        std::string report;
        for (const char* language : kLanguages) {
            for (const std::string& key : keys) {
                if (!Of(language).texts.contains(key)) {
                    report += std::string(language) + " " + key + "\n";
                }
            }
        }
        return report;
    }

private:
    static inline std::map<std::string, Table> tables_;
};

TEST_F(TextTables, EveryLanguageHasEveryKeyOnceAndKeepsThePlaceholdersOfTheEnglishText) {
    std::string report;
    const std::set<std::string> all = AllKeys();
    for (const char* language : kLanguages) {
        const Table& table = Of(language);
        EXPECT_GT(table.texts.size(), 0u) << language << " is missing or empty";
        for (const std::string& key : table.repeated) {
            report += std::string(language) + " repeats " + key + "\n";
        }
        for (const std::string& key : all) {
            if (!table.texts.contains(key)) {
                report += std::string(language) + " lacks " + key + "\n";
            }
        }
    }
    for (const auto& [key, english] : Of("EN").texts) {
        const std::multiset<int> expected = Placeholders(english);
        for (const char* language : kLanguages) {
            const auto found = Of(language).texts.find(key);
            if (found != Of(language).texts.end() && Placeholders(found->second) != expected) {
                report += std::string(language) + " " + key + " has " + Describe(Placeholders(found->second)) +
                          ", English has " + Describe(expected) + "\n";
            }
        }
    }
    EXPECT_EQ(report, "");
}

// The keys built from numbers: every server code, the tips, and the names of the catalogues'
// entries and of the enumerations the game shows.
TEST_F(TextTables, KeysBuiltFromNumbersExistForEveryIdTheGameUses) {
    std::vector<std::string> keys{"window_error_code_title", "search_opponent_rating", "skin_rarity_with_group"};
    // The codes as the client's enumeration numbers them, read from its declaration.
    std::istringstream codes(ReadFile(kSourceRoot / "network" / "E_ExceptionType.h"));
    std::string line;
    int codeCount = 0;
    while (std::getline(codes, line)) {
        const std::size_t equals = line.find(" = ");
        if (equals != std::string::npos && line.find(',') != std::string::npos) {
            keys.push_back("error_" + std::to_string(std::stoi(line.substr(equals + 3))));
            ++codeCount;
        }
    }
    EXPECT_EQ(codeCount, 112) << "the server's code list";
    for (int i = 0; i < kTipsCount; ++i) {
        keys.push_back("tips_" + std::to_string(i));
    }
    for (int id = 1; id <= kShipTypeCount; ++id) {
        keys.push_back("ship_type_name_" + std::to_string(id));
    }
    for (int id = 1; id <= kSkinTypeCount; ++id) {
        keys.push_back("skin_type_name_" + std::to_string(id));
    }
    for (int ship = 1; ship <= kShipTypeCount; ++ship) {
        for (int grade = 1; grade <= kSkinGradesPerShip; ++grade) {
            keys.push_back("skin_type_name_" + std::to_string(ship * 10 + grade));
        }
    }
    for (int id = 1; id <= kCollectionCount; ++id) {
        keys.push_back("customization_collection_" + std::to_string(id));
    }
    for (int id = 1; id <= kBattleSeasonNameCount; ++id) {
        keys.push_back("battle_season_name_" + std::to_string(id));
    }
    for (int type = 1; type <= kBattleEventTypeCount; ++type) {
        const std::string event = "battle_event_" + std::to_string(type);
        keys.push_back(event + "_name");
        keys.push_back(event + "_description");
        for (int team = 1; team <= kBattleEventTeamCount; ++team) {
            keys.push_back(event + "_team_" + std::to_string(team) + "_name");
        }
    }
    for (int id = 1; id <= kChestTypeCount; ++id) {
        keys.push_back("chest_type_name_" + std::to_string(id));
        keys.push_back("chest_type_description_" + std::to_string(id));
    }
    for (int rarity = 1; rarity <= 5; ++rarity) {
        keys.push_back("skin_rarity_" + std::to_string(rarity));
    }
    for (int number = 1; number < 100; ++number) {
        if (Ornavel::ToString(static_cast<Ornavel::E_SkinPropertyType>(number)) != std::to_string(number)) {
            keys.push_back("skin_property_type_" + std::to_string(number));
        }
        if (Ornavel::ToString(static_cast<Ornavel::E_StuffTypeId>(number)) != std::to_string(number)) {
            keys.push_back("stuff_name_" + std::to_string(number));
            keys.push_back("stuff_description_" + std::to_string(number));
        }
    }
    for (int group = 1; group <= 9; ++group) {
        keys.push_back("stuff_group_" + std::to_string(group));
    }
    for (int kind = 1; kind <= static_cast<int>(Ornavel::E_ReceivedItemType::BattleSeasonAddLevel); ++kind) {
        keys.push_back("received_item_name_" + std::to_string(kind));
        keys.push_back("received_item_group_" + std::to_string(kind));
    }
    for (int kind = 16; kind <= 18; ++kind) {
        keys.push_back("received_item_additional_" + std::to_string(kind));
    }
    for (int number = 1; number <= Ornavel::UI::kRankViewCount; ++number) {
        keys.push_back("rank_name_" + std::to_string(number));
    }
    // Drafts and folios, plain and of choice, by rarity.
    for (int group : {3, 4, 6, 7}) {
        for (int rarity = 1; rarity <= 4; ++rarity) {
            keys.push_back("stuff_subgroup_" + std::to_string(group) + "_" + std::to_string(rarity));
        }
    }
    // The local reminders, by id.
    for (int id : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
        keys.push_back("notification_title_" + std::to_string(id));
        keys.push_back("notification_msg_" + std::to_string(id));
    }
    // A match cut short (disconnection 4, cheater 6), by the player's status in its last round.
    for (int match : {4, 6}) {
        for (int player = 0; player <= 3; ++player) {
            keys.push_back("window_match_ended_" + std::to_string(match) + "_" + std::to_string(player));
        }
    }
    for (int reason = 0; reason < 4; ++reason) {
        keys.push_back("rate_app_reason_" + std::to_string(reason));
    }
    // Gifts for a linked account (1) and for an invited friend (2).
    for (int type : {1, 2}) {
        keys.push_back("window_reward_gift_type_" + std::to_string(type));
    }
    // Every ruby discount but "no discount".
    for (int type : {1, 3, 4, 5, 6, 7, 8, 9}) {
        keys.push_back("window_hard_currency_sale_text_" + std::to_string(type));
    }
    EXPECT_EQ(Lacking(keys), "");
}

// The literal keys of the source tree. A literal counts as a key when it is a snake_case word
// ("button_ok": lower-case letters and digits joined by underscores) and stands
//   - in the first argument of a lookup: `->Get(` or `.Get(` in a file that uses the text table,
//     `SetLocalizedKey(`, or a file's own `Text(` / `Localized(` wrapper;
//   - in the first argument of `ShowRewardWindow(` and of the countdown's `LeftText(`;
//   - among the arguments of the builders that take a label key: `CreateButton(`,
//     `CreateLocalizedLabel(`, `AddButton(`, the countdown's `StartClosing(`;
//   - in the statement that sets a local `<name>Key` variable, or in the body of a
//     `<Name>Key() const` accessor;
//   - in a constant `kName = "word"` whose name appears in such an argument anywhere.
// Words ending in "_" are prefixes of keys built at run time and are covered above.
class SourceScan {
public:
    SourceScan() {
        for (const char* area : {"account", "analytics", "app", "base", "core", "data", "engine", "game", "menu",
                                 "network", "platform", "services", "start", "tutorial", "ui", "windows"}) {
            for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / area)) {
                const std::string extension = entry.path().extension().string();
                if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                    Scan(entry.path(), ReadFile(entry.path()));
                }
            }
        }
        for (const auto& [name, literal] : constants_) {
            for (const std::string& argument : arguments_) {
                if (HasIdentifier(argument, name.first)) {
                    keys_[literal.first] = literal.second;
                }
            }
        }
    }
    // Key -> the file that asks for it.
    const std::map<std::string, std::string>& Keys() const { return keys_; }

private:
    static bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

    static bool IsKey(std::string_view word) {
        if (word.empty() || word.back() == '_' || !std::islower(static_cast<unsigned char>(word.front()))) {
            return false;
        }
        bool underscore = false;
        for (char c : word) {
            if (c == '_') {
                underscore = true;
            } else if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        return underscore && word.find("__") == std::string_view::npos;
    }

    static bool HasIdentifier(std::string_view text, std::string_view name) {
        for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
            const bool before = at == 0 || !IsWordChar(text[at - 1]);
            const bool after = at + name.size() >= text.size() || !IsWordChar(text[at + name.size()]);
            if (before && after) {
                return true;
            }
        }
        return false;
    }

    // The text between the parenthesis at `open` and its match, literals skipped over whole.
    static std::string_view Arguments(std::string_view text, std::size_t open) {
        int depth = 0;
        for (std::size_t i = open; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                for (++i; i < text.size() && text[i] != '"'; ++i) {
                    if (text[i] == '\\') {
                        ++i;
                    }
                }
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return text.substr(open + 1, i - open - 1);
            }
        }
        return {};
    }

    // The first argument: up to the first comma outside parentheses.
    static std::string_view FirstArgument(std::string_view arguments) {
        int depth = 0;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const char c = arguments[i];
            if (c == '"') {
                for (++i; i < arguments.size() && arguments[i] != '"'; ++i) {
                    if (arguments[i] == '\\') {
                        ++i;
                    }
                }
            } else if (c == '(' || c == '{') {
                ++depth;
            } else if (c == ')' || c == '}') {
                --depth;
            } else if (c == ',' && depth == 0) {
                return arguments.substr(0, i);
            }
        }
        return arguments;
    }

    void TakeLiterals(std::string_view text, const std::string& file) {
        for (std::size_t i = text.find('"'); i != std::string_view::npos;) {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) {
                return;
            }
            const std::string_view word = text.substr(i + 1, end - i - 1);
            if (IsKey(word)) {
                keys_.emplace(std::string(word), file);
            }
            i = text.find('"', end + 1);
        }
    }

    void Scan(const fs::path& path, const std::string& text) {
        const std::string file = fs::relative(path, kSourceRoot).string();
        const bool usesTexts = text.find("Localization") != std::string::npos;
        struct Lookup {
            std::string_view call;
            bool firstOnly;
            bool needsTexts;
        };
        static constexpr Lookup kLookups[] = {
            {"->Get(", true, true},           {".Get(", true, true},
            {"SetLocalizedKey(", true, false},
            {"Text(", true, true},            {"Localized(", true, true},
            {"CreateButton(", false, false}, {"CreateLocalizedLabel(", false, false},
            {"AddButton(", false, false},    {"ShowRewardWindow(", true, false},
            {"LeftText(", true, false},      {"StartClosing(", false, false}};
        for (const Lookup& lookup : kLookups) {
            if (lookup.needsTexts && !usesTexts) {
                continue;
            }
            for (std::size_t at = text.find(lookup.call); at != std::string::npos;
                 at = text.find(lookup.call, at + 1)) {
                // "Text(" is a wrapper only when it is the whole name ("SetText(" is not).
                if (IsWordChar(lookup.call.front()) && at > 0 && IsWordChar(text[at - 1])) {
                    continue;
                }
                const std::string_view arguments = Arguments(text, at + lookup.call.size() - 1);
                const std::string_view taken = lookup.firstOnly ? FirstArgument(arguments) : arguments;
                TakeLiterals(taken, file);
                arguments_.emplace_back(taken);
            }
        }
        // Local key variables: <name>Key = ...; ("titleKey = won ? "a" : "b";").
        for (std::size_t at = text.find("Key = "); at != std::string::npos; at = text.find("Key = ", at + 1)) {
            std::size_t start = at;
            while (start > 0 && IsWordChar(text[start - 1])) {
                --start;
            }
            const bool constant = at - start >= 1 && text[start] == 'k' &&
                                  std::isupper(static_cast<unsigned char>(text[start + 1])) != 0;
            const std::size_t end = text.find(';', at);
            if (!constant && end != std::string::npos) {
                TakeLiterals(std::string_view(text).substr(at, end - at), file);
            }
        }
        // Key accessors: "...Key() const override { return "word"; }".
        for (std::size_t at = text.find("Key() const"); at != std::string::npos; at = text.find("Key() const", at + 1)) {
            std::size_t body = at + std::string_view("Key() const").size();
            if (text.compare(body, 9, " override") == 0) {
                body += 9;
            }
            while (body < text.size() && text[body] == ' ') {
                ++body;
            }
            const std::size_t end = text.find('}', body);
            if (body < text.size() && text[body] == '{' && end != std::string::npos) {
                TakeLiterals(std::string_view(text).substr(body, end - body), file);
            }
        }
        // Constants: k<Name> = "word".
        for (std::size_t at = text.find(" = \""); at != std::string::npos; at = text.find(" = \"", at + 1)) {
            std::size_t start = at;
            while (start > 0 && IsWordChar(text[start - 1])) {
                --start;
            }
            const std::string name = text.substr(start, at - start);
            const std::size_t end = text.find('"', at + 4);
            if (name.size() < 2 || name[0] != 'k' || end == std::string::npos) {
                continue;
            }
            const std::string word = text.substr(at + 4, end - at - 4);
            if (IsKey(word)) {
                constants_[{name, file}] = {word, file};
            }
        }
    }

    std::map<std::string, std::string> keys_;
    std::vector<std::string> arguments_;
    std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> constants_;
};

TEST_F(TextTables, EveryLiteralKeyOfTheSourceIsInEveryTable) {
    const SourceScan scan;
    // The scan must see the lookups at all: these are asked for by literal in known places.
    for (const char* known : {"search_opponent_rating", "button_apply", "skin_property_none", "training_opponent_name"}) {
        EXPECT_TRUE(scan.Keys().contains(known)) << known;
    }
    std::string report;
    for (const auto& [key, file] : scan.Keys()) {
        for (const char* language : kLanguages) {
            if (!Of(language).texts.contains(key)) {
                report += std::string(language) + " " + key + " (" + file + ")\n";
            }
        }
    }
    EXPECT_EQ(report, "");
}

// The words of a text: runs of letters (any script, so UTF-8 lead and continuation bytes count as
// letters), lower-cased where ASCII.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) != 0 || byte >= 0x80) {
            word.push_back(static_cast<char>(std::tolower(byte)));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

// Every countdown text as the timers write it: the time-left span alone (the store cells, the
// daily wins, the event widget), wrapped in each format the windows and pages put around it, the
// refresh button's seconds and the full date-time spans. In every language no phrase may say a
// word twice ("5d left left", "Ends in 23h left") and no placeholder may stay unfilled.
TEST_F(TextTables, EveryCountdownReadsAsOnePhraseInEveryLanguage) {
    using Ornavel::Core::Localization;
    using Ornavel::Core::SystemExtensions;
    const int spans[] = {28 * 86400 + 3600, 5 * 86400, 23 * 3600 + 59 * 60, 3600, 59 * 60 + 30, 59, 0};
    const char* const wrappers[] = {"time_left", "store_time_left", "battle_season_date_end",
                                    "window_bp_sale_info_date_end"};
    std::string report;
    for (const char* language : kLanguages) {
        Localization::Instance()->SetLanguage(language, ReadFile(kResources / "Localization" / (std::string(language) + ".txt")));
        std::vector<std::string> phrases;
        for (const int seconds : spans) {
            const std::string left = SystemExtensions::ToLeftDateTimeFormat(seconds);
            phrases.push_back(left);
            for (const char* wrapper : wrappers) {
                phrases.push_back(Localization::Instance()->Get(wrapper, left));
            }
            phrases.push_back(SystemExtensions::ToDateTimeFormat(seconds));
            phrases.push_back(Localization::Instance()->Get("store_time_left", SystemExtensions::ToTimeFormat(seconds)));
        }
        for (const int seconds : {30, 1}) {
            phrases.push_back(Localization::Instance()->Get("left_seconds", seconds));
        }
        for (const std::string& phrase : phrases) {
            const std::vector<std::string> words = Words(phrase);
            const std::set<std::string> distinct(words.begin(), words.end());
            if (distinct.size() != words.size()) {
                report += std::string(language) + " says a word twice: \"" + phrase + "\"\n";
            }
            if (phrase.find('{') != std::string::npos || phrase.find('}') != std::string::npos) {
                report += std::string(language) + " leaves a placeholder: \"" + phrase + "\"\n";
            }
        }
    }
    Localization::Instance()->SetLanguage("EN", ReadFile(kResources / "Localization" / "EN.txt"));
    EXPECT_EQ(report, "");
}

// A text of three words or more that a translated table holds exactly as the English one was left
// untranslated. Shorter texts (names, units, "OK", "Info") are often the same in a language.
TEST_F(TextTables, NoTranslatedTableKeepsALongEnglishText) {
    // Texts that read the same in that language on purpose, as "LANG key".
    const std::set<std::string> same = {};
    std::string report;
    for (const auto& [key, english] : Of("EN").texts) {
        if (Words(english).size() < 3) {
            continue;
        }
        for (const char* language : kLanguages) {
            const auto found = Of(language).texts.find(key);
            if (std::string_view(language) != "EN" && found != Of(language).texts.end() &&
                found->second == english && !same.contains(std::string(language) + " " + key)) {
                report += std::string(language) + " " + key + ": \"" + english + "\"\n";
            }
        }
    }
    EXPECT_EQ(report, "");
}

// The templates: registered the way the application registers them, each found under its name,
// built, and carrying the view class its users read off it.
class GameTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        Ornavel::Core::RegisterScenes();
        Ornavel::Menu::RegisterMenuTemplates();
        Ornavel::Game::RegisterChipTemplates();
        Ornavel::Game::Battle::RegisterBattleTemplates();
        Ornavel::Game::UI::RegisterHudTemplates();
    }

    // "path: what is wrong" for a template that is missing, builds nothing or lacks `T`.
    template <class T>
    std::string Check(const std::string& path) {
        const auto source = Engine::Resources::Load<Engine::Template>(path);
        if (!source) {
            return path + ": not registered\n";
        }
        Engine::GameObject* root = source->GetRoot();
        if (root == nullptr) {
            return path + ": builds nothing\n";
        }
        T* component = root->GetComponent<T>();
        if (component == nullptr) {
            return path + ": no " + typeid(T).name() + " on its root\n";
        }
        return {};
    }

    Engine::HeadlessRunner runner;
};

TEST_F(GameTemplates, EveryViewTheLookupsMakeByNameIsRegisteredWithItsClass) {
    using namespace Ornavel;
    Engine::MissingTemplateRecorder recorder;
    std::string report;
    const auto kindPath = [](E_ReceivedItemType kind) {
        return ReceivedItemResources::kViewPathPrefix + std::to_string(static_cast<int>(kind));
    };
    for (int kind = 1; kind <= static_cast<int>(E_ReceivedItemType::BattleSeasonAddLevel); ++kind) {
        report += Check<UI::ReceivedItemView>(kindPath(static_cast<E_ReceivedItemType>(kind)));
    }
    // The kinds with a class of their own are drawn by it.
    report += Check<UI::StuffReceivedItemView>(kindPath(E_ReceivedItemType::Stuff));
    report += Check<UI::ChestReceivedItemView>(kindPath(E_ReceivedItemType::Chest));
    report += Check<UI::SkinReceivedItemView>(kindPath(E_ReceivedItemType::Skin));
    report += Check<UI::RankPointsReceivedItemView>(kindPath(E_ReceivedItemType::RankPoints));
    report += Check<UI::FrameReceivedItemView>(kindPath(E_ReceivedItemType::Frame));
    report += Check<UI::EmotionReceivedItemView>(kindPath(E_ReceivedItemType::Emotion));
    report += Check<UI::ShellReceivedItemView>(kindPath(E_ReceivedItemType::Shell));
    report += Check<UI::LocationReceivedItemView>(kindPath(E_ReceivedItemType::Location));
    report += Check<UI::ShipReceivedItemView>(kindPath(E_ReceivedItemType::ShipToLevel));
    report += Check<UI::ShipReceivedItemView>(kindPath(E_ReceivedItemType::ShipAddLevel));
    report += Check<UI::BattlePassAddLevelItemView>(kindPath(E_ReceivedItemType::BattleSeasonAddLevel));
    for (int number = 1; number <= UI::kRankViewCount; ++number) {
        report += Check<UI::RankView>(RankResources::kViewPathPrefix + std::to_string(number));
    }
    for (int number = 1; number < 100; ++number) {
        if (ToString(static_cast<E_SkinPropertyType>(number)) != std::to_string(number)) {
            report += Check<Engine::RectTransform>(SkinPropertyResources::kTemplatePathPrefix + std::to_string(number));
        }
    }
    report += Check<UI::PopUpView>(Core::CommonResources::kPopUpViewPath);
    report += Check<UI::ReceivedItemSmallView>(UI::ReceivedItemSmallView::kTemplatePath);
    report += Check<Menu::BattleEvents::ReceivedItemView>(BattleEventResources::kReceivedItemViewPath);
    for (const ReceivedItem& item : {ReceivedItem(E_ReceivedItemType::Stuff, 1, 0),
                                     ReceivedItem(E_ReceivedItemType::Stuff, 71, 0),
                                     ReceivedItem(E_ReceivedItemType::Chest, 1, 0),
                                     ReceivedItem(E_ReceivedItemType::BattleEventPoints, 0, 0)}) {
        report += Check<Menu::BattleEvents::AnimationReceivedItemView>(
            BattleEventResources::GetAnimationReceivedItemViewPath(item));
    }
    EXPECT_EQ(report, "");
    EXPECT_TRUE(recorder.Paths().empty());
}

// The other templates the code loads by a fixed name.
TEST_F(GameTemplates, EveryTemplateTheCodeLoadsByAFixedNameIsRegistered) {
    using namespace Ornavel;
    Engine::MissingTemplateRecorder recorder;
    std::vector<std::string> paths{
        UI::Window::RewardWindow::kGlowTemplatePath,
        UI::Window::OpenChest::AnimationReceivedItemView::kTemplatePath,
        UI::Window::OpenChest::SkinAnimationReceivedItemView::kTemplatePath,
        UI::Window::OpenChest::SmallAnimationReceivedItemView::kTemplatePath,
        Menu::MatchRewardsShower::kRankRiseEffectPath,
        ProductResources::FREE_BADGE_TEMPLATE,
        Core::GameResources::kShipTemplatePath,
        Game::Battle::kBossTemplatePath,
        Game::UI::kTextFlyPath,
        Game::UI::kCollectionEffectPath,
        Game::UI::kBattleTextFlyPath,
        Game::UI::kUsedStuffViewPath,
        Game::UI::kSparklePath,
        Game::UI::kReceivedItemCellPath,
        Game::UI::kAdsReceivedItemCellPath,
        Menu::SkinsPage::kCardTemplatePath,
        Menu::Inventory::InventoryPage::kStuffTabPath,
        Menu::Inventory::InventoryPage::kPotionTabPath,
        Menu::Inventory::InventoryPage::kChestTabPath,
        Menu::BattleSeason::BattleSeasonPage::kRowTemplatePath,
        Menu::BattleEvents::BattleEventPage::kRewardViewPath,
        Menu::BattleEvents::BattleEventPage::kExtraGroupSeparatorPath,
        Menu::BattleEvents::BattleEventPage::kTeamIconViewPath,
        "Menu/AchievementView",
        "Menu/DailyQuestView",
        "Menu/PremiumDailyQuestView",
        "Menu/BattleSeasonView",
        "Menu/Home/BattleEventView",
    };
    for (const E_ReceivedItemType kind : {E_ReceivedItemType::Exp, E_ReceivedItemType::RankPoints,
                                          E_ReceivedItemType::PiggyBank, E_ReceivedItemType::BattleEventPoints}) {
        paths.push_back("FlyingItems/ReceivedItems/ReceivedItem_" + std::to_string(static_cast<int>(kind)));
    }
    std::string report;
    for (const std::string& path : paths) {
        report += Check<Engine::Transform>(path);
    }
    EXPECT_EQ(report, "");
    EXPECT_TRUE(recorder.Paths().empty());
}

// The labels that templates bind to a key (LocalizedText) read it from every table; the keys are
// read off each template's own, never-woken instance.
TEST_F(GameTemplates, EveryLabelKeyOfEveryRegisteredTemplateIsInEveryTable) {
    std::map<std::string, Table> tables;
    for (const char* language : kLanguages) {
        tables[language] = ReadTable(language);
    }
    const auto templates = Engine::Resources::LoadAll<Engine::Template>("");
    ASSERT_GT(templates.size(), 100u);
    std::set<std::string> seen;
    std::string report;
    for (const auto& source : templates) {
        Engine::GameObject* root = source->GetRoot();
        if (root == nullptr) {
            continue;
        }
        for (const Ornavel::Core::LocalizedText* label : root->GetComponentsInChildren<Ornavel::Core::LocalizedText>(true)) {
            const std::string& key = label->LocalizedKey();
            if (key.empty() || !seen.insert(key).second) {
                continue;
            }
            for (const char* language : kLanguages) {
                if (!tables[language].texts.contains(key)) {
                    report += std::string(language) + " " + key + " (" + source->Path() + ")\n";
                }
            }
        }
    }
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(report, "");
}

TEST_F(GameTemplates, ARewardViewShowsItsItemsNameAndCount) {
    Ornavel::ReceivedItem exp(Ornavel::E_ReceivedItemType::Exp, 0, 250);
    auto* view = Ornavel::ReceivedItemResources::LoadReceivedItemView(exp, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->NameText(), nullptr);
    ASSERT_NE(view->CountText(), nullptr);
    EXPECT_EQ(view->CountText()->GetText(), "250");
    EXPECT_NE(view->IconImage(), nullptr);
    Engine::Destroy(view->GetGameObject());
}

}  // namespace
}  // namespace CoreTest
