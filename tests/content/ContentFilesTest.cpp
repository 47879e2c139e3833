// Every picture and sound the code asks for by name has a file in resources/, and every file there
// is one the desktop client can read.
//
// The names come from a scan of the client's source (the area folders, not tests/, fuzz/, bench/
// or server/), by this rule:
//   - A sprite statement is the text from `Load<Engine::Sprite>(`, `Load<Sprite>(`,
//     `RegisterSprite(` or `make_shared<const Engine::Sprite>(` to its closing parenthesis.
//     Every string literal in it that is a relative resource path ("Folder/Name", letters,
//     digits and "_ . -") is a sprite path.
//   - A function of the same file that the statement calls (`GetIconPath(id)`) adds its body's
//     literals and constants, one call deep.
//   - Every constant that such a statement names (`kIconPathPrefix`, `Cls::kStarOnSprite`), and
//     every constant whose name holds "Sprite", counts too: the literals of its definition (a
//     string or an array of strings), looked up in the same file, then the file of the same
//     name beside it (.h/.cpp), then the one file of the class's name, else the only definition.
//   - A sound is every literal that begins with "Sounds/" or "Music/", and every literal with a
//     "/" in a `Load<Engine::AudioClip>(` statement.
//   - A path that ends in "/" or "_" is a prefix that code completes at run time ("ChipIcons/
//     ChipIcon_" + kind): at least one file must begin with it. Any other path must exist as a
//     file the resource loader finds (a picture: .png, .jpg, .jpeg, .svg; a sound: .wav, .ogg).
// Skeleton files name their region attachments' pictures as "path" values; those must exist
// too. The test names each path that has no file. Beyond names: every picture decodes at the size
// the resource loader reports, every sound is a WAV in the game's one format, every declared
// border fits its picture, and the renderer draws an SVG sprite.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/canvas/UiRenderer.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"

namespace ContentTest {
namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(ORNAVEL_DEFAULT_RESOURCES_DIR);
const fs::path kSourceRoot = kResources.parent_path();

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source text with comments blanked (string literals kept), so that a commented-out load or
// a path in a comment is not taken for a request.
std::string WithoutComments(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"') {
            for (++i; i < out.size() && out[i] != '"'; ++i) {
                if (out[i] == '\\') {
                    ++i;
                }
            }
        } else if (out[i] == '\'') {
            for (++i; i < out.size() && out[i] != '\''; ++i) {
                if (out[i] == '\\') {
                    ++i;
                }
            }
        } else if (out.compare(i, 2, "//") == 0) {
            for (; i < out.size() && out[i] != '\n'; ++i) {
                out[i] = ' ';
            }
        } else if (out.compare(i, 2, "/*") == 0) {
            const std::size_t end = out.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i) {
                if (out[i] != '\n') {
                    out[i] = ' ';
                }
            }
            --i;
        }
    }
    return out;
}

// A relative resource path: a folder and a name, letters, digits and "_ . -" only.
bool IsResourcePath(const std::string& literal) {
    static const std::regex path(R"re([A-Za-z][A-Za-z0-9_.-]*/[A-Za-z0-9_./-]*)re");
    return std::regex_match(literal, path);
}

std::vector<std::string> Literals(const std::string& text) {
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1].str());
    }
    return found;
}

// The text from `at` (an opening parenthesis) to its matching close.
std::string Balanced(const std::string& text, std::size_t at) {
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    ++i;
                }
            }
            continue;
        }
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            return text.substr(at, i - at + 1);
        }
    }
    return text.substr(at);
}

struct SourceFile {
    fs::path path;
    std::string text;
};

struct Request {
    std::string path;
    std::string where;
};

class SourceScan {
public:
    SourceScan() {
        for (const char* area : {"account", "analytics", "app", "base", "core", "data", "engine", "game", "menu",
                                 "network", "platform", "services", "start", "tutorial", "ui", "windows"}) {
            const fs::path folder = kSourceRoot / area;
            if (!fs::is_directory(folder)) {
                continue;
            }
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                const std::string extension = entry.path().extension().string();
                if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                    files_.push_back({entry.path(), WithoutComments(Read(entry.path()))});
                }
            }
        }
        std::sort(files_.begin(), files_.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
        for (std::size_t i = 0; i < files_.size(); ++i) {
            IndexConstants(i);
        }
    }

    std::size_t FileCount() const { return files_.size(); }

    std::vector<Request> Sprites() const {
        std::vector<Request> requests;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            const SourceFile& file = files_[i];
            for (const char* opener : {"Load<Engine::Sprite>(", "Load<Sprite>(", "RegisterSprite(",
                                       "make_shared<const Engine::Sprite>("}) {
                const std::string key(opener);
                for (std::size_t at = file.text.find(key); at != std::string::npos;
                     at = file.text.find(key, at + key.size())) {
                    const std::string statement = Balanced(file.text, at + key.size() - 1);
                    Collect(statement, i, requests);
                }
            }
        }
        for (const auto& [name, definitions] : constants_) {
            if (name.find("Sprite") == std::string::npos) {
                continue;
            }
            for (const Constant& constant : definitions) {
                for (const std::string& literal : constant.literals) {
                    if (IsResourcePath(literal)) {
                        requests.push_back({literal, Where(constant.file)});
                    }
                }
            }
        }
        return requests;
    }

    std::vector<Request> Sounds() const {
        std::vector<Request> requests;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            const SourceFile& file = files_[i];
            for (const std::string& literal : Literals(file.text)) {
                if (literal.starts_with("Sounds/") || literal.starts_with("Music/")) {
                    requests.push_back({literal, Where(i)});
                }
            }
            const std::string key = "Load<Engine::AudioClip>(";
            for (std::size_t at = file.text.find(key); at != std::string::npos;
                 at = file.text.find(key, at + key.size())) {
                Collect(Balanced(file.text, at + key.size() - 1), i, requests);
            }
        }
        return requests;
    }

private:
    struct Constant {
        std::size_t file;
        std::vector<std::string> literals;
    };

    std::string Where(std::size_t file) const { return fs::relative(files_[file].path, kSourceRoot).string(); }

    // `constexpr ... NAME = "..."` or `NAME = {"...", ...}` at namespace or class scope.
    // Read by hand rather than with one regular expression over the file: a long initializer
    // would take the regex engine's recursion deep.
    void IndexConstants(std::size_t index) {
        const std::string& text = files_[index].text;
        const std::string key = "constexpr";
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
            const std::size_t end = text.find(';', at);
            if (end == std::string::npos) {
                break;
            }
            const std::string declaration = text.substr(at, end - at);
            const std::size_t equals = declaration.find('=');
            const std::size_t stop = declaration.find_first_of("(){}");
            if (equals == std::string::npos || (stop != std::string::npos && stop < equals)) {
                continue;  // a function, or no initializer
            }
            std::size_t nameEnd = equals;
            while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(declaration[nameEnd - 1]))) {
                --nameEnd;
            }
            std::size_t nameBegin = nameEnd;
            while (nameBegin > 0 && (std::isalnum(static_cast<unsigned char>(declaration[nameBegin - 1])) ||
                                     declaration[nameBegin - 1] == '_')) {
                --nameBegin;
            }
            if (nameBegin == nameEnd) {
                continue;
            }
            std::vector<std::string> literals = Literals(declaration.substr(equals + 1));
            if (!literals.empty()) {
                constants_[declaration.substr(nameBegin, nameEnd - nameBegin)].push_back({index, std::move(literals)});
            }
        }
    }

    const Constant* Resolve(const std::string& qualifier, const std::string& name, std::size_t from) const {
        const auto found = constants_.find(name);
        if (found == constants_.end()) {
            return nullptr;
        }
        const std::vector<Constant>& definitions = found->second;
        const fs::path& here = files_[from].path;
        const auto in = [&](auto&& test) -> const Constant* {
            for (const Constant& constant : definitions) {
                if (test(files_[constant.file].path)) {
                    return &constant;
                }
            }
            return nullptr;
        };
        if (const Constant* same = in([&](const fs::path& p) { return p == here; })) {
            return same;
        }
        if (qualifier.empty()) {
            if (const Constant* beside = in([&](const fs::path& p) {
                    return p.parent_path() == here.parent_path() && p.stem() == here.stem();
                })) {
                return beside;
            }
        } else if (const Constant* owner = in([&](const fs::path& p) { return p.stem() == qualifier; })) {
            return owner;
        }
        return definitions.size() == 1 ? &definitions.front() : nullptr;
    }

    // The body of a function of that name defined in the file, or nothing.
    std::string Body(const std::string& name, std::size_t file) const {
        const std::string& text = files_[file].text;
        const std::regex definition("\\b" + name + R"re(\s*\([^;{}]*\)\s*(?:const\s*)?\{)re");
        std::smatch match;
        if (!std::regex_search(text, match, definition)) {
            return {};
        }
        const std::size_t open = static_cast<std::size_t>(match.position(0) + match.length(0)) - 1;
        int depth = 0;
        for (std::size_t i = open; i < text.size(); ++i) {
            if (text[i] == '{') {
                ++depth;
            } else if (text[i] == '}' && --depth == 0) {
                return text.substr(open, i - open + 1);
            }
        }
        return {};
    }

    void Collect(const std::string& statement, std::size_t file, std::vector<Request>& requests,
                 bool followCalls = true) const {
        for (const std::string& literal : Literals(statement)) {
            if (IsResourcePath(literal)) {
                requests.push_back({literal, Where(file)});
            }
        }
        static const std::regex identifier(R"re(\b(?:([A-Za-z_][A-Za-z0-9_]*)::)?(k[A-Z][A-Za-z0-9_]*|[A-Z][A-Z0-9_]{3,})\b)re");
        for (auto it = std::sregex_iterator(statement.begin(), statement.end(), identifier);
             it != std::sregex_iterator(); ++it) {
            if (const Constant* constant = Resolve((*it)[1].str(), (*it)[2].str(), file)) {
                for (const std::string& literal : constant->literals) {
                    if (IsResourcePath(literal)) {
                        requests.push_back({literal, Where(file)});
                    }
                }
            }
        }
        if (!followCalls) {
            return;
        }
        // A path helper of the same file called in the statement: its body counts, one call deep.
        static const std::regex call(R"re(\b([A-Z][A-Za-z0-9]*)\s*\()re");
        for (auto it = std::sregex_iterator(statement.begin(), statement.end(), call); it != std::sregex_iterator();
             ++it) {
            const std::string body = Body((*it)[1].str(), file);
            if (!body.empty()) {
                Collect(body, file, requests, false);
            }
        }
    }

    std::vector<SourceFile> files_;
    std::map<std::string, std::vector<Constant>> constants_;
};

// Resource paths of the files under resources/ with one of the extensions.
std::set<std::string> FilesWith(std::initializer_list<const char*> extensions) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(kResources)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string extension = entry.path().extension().string();
        if (std::find_if(extensions.begin(), extensions.end(), [&](const char* e) { return extension == e; }) !=
            extensions.end()) {
            fs::path relative = fs::relative(entry.path(), kResources);
            relative.replace_extension();
            paths.insert(relative.generic_string());
        }
    }
    return paths;
}

// The requests that name no file, one line each, sorted and without repeats.
std::vector<std::string> Missing(const std::vector<Request>& requests, const std::set<std::string>& files) {
    std::set<std::string> missing;
    for (const Request& request : requests) {
        const bool prefix = request.path.ends_with("/") || request.path.ends_with("_");
        const bool present = prefix ? std::any_of(files.begin(), files.end(),
                                                  [&](const std::string& f) { return f.starts_with(request.path); })
                                    : files.contains(request.path);
        if (!present) {
            missing.insert(request.path + (prefix ? "* (a prefix)" : "") + ", asked for in " + request.where);
        }
    }
    return {missing.begin(), missing.end()};
}

std::set<std::string> Paths(const std::vector<Request>& requests) {
    std::set<std::string> paths;
    for (const Request& request : requests) {
        paths.insert(request.path);
    }
    return paths;
}

class ContentFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scan_ = new SourceScan(); }
    static void TearDownTestSuite() {
        delete scan_;
        scan_ = nullptr;
    }
    static SourceScan* scan_;
};

SourceScan* ContentFilesTest::scan_ = nullptr;

TEST_F(ContentFilesTest, TheScanFindsTheKnownRequestsOfEachForm) {
    ASSERT_GT(scan_->FileCount(), 100u) << "no source found under " << kSourceRoot;
    const std::set<std::string> sprites = Paths(scan_->Sprites());
    // One of each form of the rule, so that a scan that stopped seeing a form fails here rather
    // than passing on an empty list.
    for (const char* expected : {
             "Icons/OfferwallOn",                 // a literal in a load
             "ShipTab/BgLock",                     // a literal in a registration
             "Windows/BattleEvent/BotTabOnBg",     // a literal in a made sprite
             "ChipIcons/ChipIcon_",                // a prefix completed at run time
             "RankCupIcons/RankCupIcon_",          // a constant named in the load
             "StuffIcons/StuffIcon_",              // a constant in a function the load calls
             "Achievements/StarOn",                // a class's constant (Cls::kName)
             "Preloader/Icon_Chest",               // an array constant whose name holds "Sprite"
         }) {
        EXPECT_TRUE(sprites.contains(expected)) << expected;
    }
    const std::set<std::string> sounds = Paths(scan_->Sounds());
    for (const char* expected : {"Sounds/Click", "Sounds/ChipDelete6", "Music/Menu"}) {
        EXPECT_TRUE(sounds.contains(expected)) << expected;
    }
}

TEST_F(ContentFilesTest, EverySpriteTheCodeAsksForHasAPicture) {
    for (const std::string& line : Missing(scan_->Sprites(), FilesWith({".png", ".jpg", ".jpeg", ".svg"}))) {
        ADD_FAILURE() << "no picture for " << line;
    }
}

TEST_F(ContentFilesTest, EverySoundTheCodeAsksForHasAClip) {
    for (const std::string& line : Missing(scan_->Sounds(), FilesWith({".wav", ".ogg"}))) {
        ADD_FAILURE() << "no sound for " << line;
    }
}

TEST_F(ContentFilesTest, EverySkeletonAttachmentHasAPicture) {
    const std::set<std::string> pictures = FilesWith({".png", ".jpg", ".jpeg", ".svg"});
    std::size_t attachments = 0;
    for (const auto& entry : fs::directory_iterator(kResources / "Skeletons")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const nlohmann::json skeleton = nlohmann::json::parse(Read(entry.path()), nullptr, false);
        ASSERT_FALSE(skeleton.is_discarded()) << entry.path();
        // skin -> slot -> attachment name -> region {"path": ...}
        const nlohmann::json bySkin = skeleton.value("attachments", nlohmann::json::object());
        for (const auto& [skin, slots] : bySkin.items()) {
            for (const auto& [slot, named] : slots.items()) {
                for (const auto& [name, region] : named.items()) {
                    ++attachments;
                    const std::string sprite = region.value("path", std::string());
                    EXPECT_TRUE(pictures.contains(sprite))
                        << entry.path().filename().string() << " skin " << skin << " slot " << slot << " region "
                        << name << ": no picture \"" << sprite << "\"";
                }
            }
        }
    }
    EXPECT_GT(attachments, 0u) << "no skeleton has region attachments";
}

// Each picture decodes with the client's image loader at the size the resource loader reports,
// and each sound is a WAV the platform's audio reads.
TEST_F(ContentFilesTest, EveryFileDecodesWithTheClientsLoaders) {
    Engine::Resources::SetRoot(kResources);
    ASSERT_NE(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), 0);
    for (const std::string& path : FilesWith({".svg", ".png"})) {
        const auto sprite = Engine::Resources::Load<Engine::Sprite>(path);
        ASSERT_NE(sprite, nullptr) << path;
        fs::path file = kResources / (path + ".png");
        if (!fs::exists(file)) {
            file = kResources / (path + ".svg");
        }
        SDL_Surface* picture = IMG_Load(file.string().c_str());
        if (picture == nullptr) {
            ADD_FAILURE() << path << " does not decode: " << IMG_GetError();
            continue;
        }
        EXPECT_EQ(picture->w, sprite->Width()) << path;
        EXPECT_EQ(picture->h, sprite->Height()) << path;
        SDL_FreeSurface(picture);
    }
    for (const std::string& path : FilesWith({".wav"})) {
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        const std::string file = (kResources / (path + ".wav")).string();
        if (SDL_LoadWAV(file.c_str(), &spec, &samples, &length) == nullptr) {
            ADD_FAILURE() << path << " is not a readable WAV: " << SDL_GetError();
            continue;
        }
        EXPECT_GT(length, 0u) << path;
        // The one format of the game's sounds: 16-bit mono PCM at 44100 Hz.
        EXPECT_EQ(spec.freq, 44100) << path;
        EXPECT_EQ(spec.channels, 1) << path;
        EXPECT_EQ(spec.format, AUDIO_S16LSB) << path;
        SDL_FreeWAV(samples);
    }
    IMG_Quit();
    Engine::Resources::SetRoot({});
}

// A sliced sprite's border ("<path>.sprite.json": {"border": [left, bottom, right, top]}) belongs
// to a picture and leaves a middle to stretch.
TEST_F(ContentFilesTest, EveryDeclaredBorderFitsItsPicture) {
    Engine::Resources::SetRoot(kResources);
    std::size_t borders = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kResources)) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || !file.ends_with(".sprite.json") || file == ".sprite.json") {
            continue;
        }
        ++borders;
        const std::string suffix = ".sprite.json";
        const std::string path =
            (fs::relative(entry.path().parent_path(), kResources) / file.substr(0, file.size() - suffix.size()))
                .generic_string();
        const nlohmann::json declared = nlohmann::json::parse(Read(entry.path()), nullptr, false);
        ASSERT_TRUE(declared.is_object() && declared.contains("border")) << path;
        const nlohmann::json& border = declared["border"];
        ASSERT_TRUE(border.is_array() && border.size() == 4) << path;
        const auto sprite = Engine::Resources::Load<Engine::Sprite>(path);
        ASSERT_NE(sprite, nullptr) << path << ": a border without a picture";
        const float left = border[0].get<float>();
        const float bottom = border[1].get<float>();
        const float right = border[2].get<float>();
        const float top = border[3].get<float>();
        EXPECT_TRUE(left >= 0 && bottom >= 0 && right >= 0 && top >= 0) << path;
        EXPECT_LT(left + right, static_cast<float>(sprite->Width())) << path;
        EXPECT_LT(bottom + top, static_cast<float>(sprite->Height())) << path;
    }
    EXPECT_GT(borders, 0u);
    Engine::Resources::SetRoot({});
}

// The desktop renderer draws a sprite from its SVG source: the picture's transparent corners show
// the frame's black and its middle the picture, where a sprite without a file would be a flat
// rectangle of the image's white.
TEST(ContentDrawing, TheRendererDrawsASpriteFromItsSvgSource) {
    Engine::HeadlessRunner runner;
    Engine::Resources::SetRoot(kResources);
    const auto chip = Engine::Resources::Load<Engine::Sprite>("ChipIcons/ChipIcon_1");
    ASSERT_NE(chip, nullptr);
    ASSERT_TRUE(fs::exists(kResources / "ChipIcons/ChipIcon_1.svg"));
    ASSERT_FALSE(fs::exists(kResources / "ChipIcons/ChipIcon_1.png")) << "the check is about the SVG";
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas();
    Engine::UiBuilder::CreatePanel(canvas->GetGameObject(), "Chip", {400, 400})->SetSprite(chip);
    runner.Step();
    Platform::SoftwareCanvasRenderer frame({1080, 1920, Platform::SoftwareCanvasRenderer::DefaultFontFile(), kResources});
    ASSERT_TRUE(frame.IsReady()) << frame.Error();
    frame.BeginFrame(Engine::Color::Black());
    Engine::UiRenderer::Render(frame);
    // The image spans x 340..740 and y 760..1160; the bomb chip is a red disc.
    const Engine::Color corner = frame.PixelAt(345, 765);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.05f) << "a transparent corner shows the black frame";
    const Engine::Color disc = frame.PixelAt(540 + 150, 960);
    EXPECT_GT(disc.r, 0.5f);
    EXPECT_LT(disc.g, 0.5f) << "the red backing, not the image's white";
    Engine::Resources::SetRoot({});
}

}  // namespace
}  // namespace ContentTest
