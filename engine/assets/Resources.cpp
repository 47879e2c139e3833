/*
 * Turns resource paths into assets: a path is checked first, then looked up in process-wide
 * tables, and only then tried as a file under the root with each known extension in turn. Text and
 * parsed JSON stay in a cache keyed by type and path, while sprites and clips found as files are
 * built anew on every load and only registered ones are shared. Templates come from their own
 * registry. Single loads of sprites, clips and templates that find nothing are told to observer
 * lists kept apart from the resettable state. Nothing here locks, so all of it belongs to one
 * thread.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/assets/MissingAssetObserver.h"
#include "engine/assets/MissingTemplateObserver.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The order is the search order: with both "EN.txt" and "EN.json" in a folder, LoadText takes the
// first.
constexpr std::array<std::string_view, 6> kTextExtensions = {".txt", ".json", ".bytes",
                                                             ".csv", ".xml",  ".yaml"};
// A raster file wins over an SVG source of the same name.
constexpr std::array<std::string_view, 4> kImageExtensions = {".png", ".jpg", ".jpeg", ".svg"};
constexpr std::array<std::string_view, 3> kAudioExtensions = {".wav", ".ogg", ".mp3"};

// Everything Reset replaces in one assignment. The observer lists stay outside it and so survive.
struct ResourceState {
    std::optional<fs::path> root;
    // Text assets and configurations by type and path, each read once.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, std::less<>> loaded;
    // Registered entries only; what LoadSprite and LoadAudioClip build from files is never put in
    // these two maps.
    std::map<std::string, std::shared_ptr<const Sprite>> sprites;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;
};

// Built on first use, so registration works whatever order static objects are initialised in.
ResourceState& State() {
    static ResourceState state;
    return state;
}

// A path without a slash is returned whole; one that ends in a slash gives an empty name.
std::string LastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "Sounds/" and "Sounds//" both become "Sounds", the form IsUnder needs to find the slash right
// after the folder.
std::string TrimFolder(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

// The slash test keeps "SoundsOld/Click" out of "Sounds", since the character at index 6 is 'O'.
// The size test comes before it so that the index exists. An empty folder holds every path.
bool IsUnder(const std::string& path, const std::string& folder) {
    return folder.empty() ||
           (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

// Tries the extensions in array order and returns the first regular file. Neither hits nor misses
// are remembered, so each call goes to the disk.
template <std::size_t N>
std::optional<fs::path> FindFile(std::string_view path, const std::array<std::string_view, N>& extensions) {
    // Without this an empty path would match a file in the root named just ".txt".
    if (path.empty()) {
        return std::nullopt;
    }
    const fs::path root = Resources::Root();
    for (std::string_view extension : extensions) {
        // The extension is appended as text because replace_extension would eat a dot in the name:
        // "Texts/v1.2" must become "Texts/v1.2.txt", not "Texts/v1.txt".
        fs::path candidate = root / (std::string(path) + std::string(extension));
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string; only a
// file that does not open gives nothing.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A length attribute of the SVG root tag ("96", "96px"), rounded; 0 when absent or not a plain
// positive number of pixels.
int SvgLength(std::string_view tag, std::string_view name) {
    // The leading space keeps "stroke-width=" from being taken for "width=".
    std::string key(1, ' ');
    key.append(name).push_back('=');
    const std::size_t at = tag.find(key);
    // The second test guards the read of the quote below: a tag that ends right after the '=' has
    // no character there.
    if (at == std::string_view::npos || at + key.size() >= tag.size()) {
        return 0;
    }
    const char quote = tag[at + key.size()];
    if (quote != '"' && quote != '\'') {
        return 0;
    }
    const std::size_t begin = at + key.size() + 1;
    const std::size_t end = tag.find(quote, begin);
    if (end == std::string_view::npos) {
        return 0;
    }
    std::string_view value = tag.substr(begin, end - begin);
    if (value.ends_with("px")) {
        value.remove_suffix(2);
    }
    double number = 0.0;
    const auto [rest, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must fill the whole value: "96" passes, while "50%" and "10em" leave a rest and
    // give 0. Written as !(number > 0.0), the test also refuses NaN, and the upper bound refuses
    // infinity and keeps the rounded result within an int.
    if (failure != std::errc() || rest != value.data() + value.size() || !(number > 0.0) || number > 1e6) {
        return 0;
    }
    // 95.5 becomes 96, while 0.4 becomes 0, which SvgSize then treats as no size.
    return static_cast<int>(std::lround(number));
}

// Width and height of an SVG picture from its root tag's width and height; 0 by 0 when the file
// names no pixel size there.
std::pair<int, int> SvgSize(const fs::path& file) {
    // Only the first 4096 bytes are looked at; a root tag that does not close within them gives 0
    // by 0.
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cuts the buffer to what was read, so a short file leaves no padding and one that did not
    // open leaves an empty string.
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t open = head.find("<svg");
    const std::size_t close = open == std::string::npos ? std::string::npos : head.find('>', open);
    if (close == std::string::npos) {
        return {0, 0};
    }
    std::string tag = head.substr(open, close - open);
    // SvgLength looks for a plain space before the name, so attributes on lines of their own are
    // found only after this.
    std::replace_if(tag.begin(), tag.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    const int width = SvgLength(tag, "width");
    const int height = SvgLength(tag, "height");
    // One usable side is not enough: "96" by "100%" gives 0 by 0, not 96 by 0.
    if (width == 0 || height == 0) {
        return {0, 0};
    }
    return {width, height};
}

// Width and height from a PNG header or an SVG root tag; 0 by 0 for anything else.
std::pair<int, int> ImageSize(const fs::path& file) {
    if (file.extension() == ".svg") {
        return SvgSize(file);
    }
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // The signature, the first chunk's length and type and the two sizes take 8 + 8 + 8 = 24
    // bytes; a shorter file cannot hold them.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return {0, 0};
    }
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Bytes 12 to 15 hold the type of the first chunk. Only after IHDR do the next eight bytes
    // mean width and height.
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin()) || header[12] != 'I' ||
        header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        return {0, 0};
    }
    // PNG stores numbers with the high byte first: 00 00 01 00 gives 256. The casts come before
    // the shifts so that a high byte of 0x80 or more does not reach the sign bit of an int.
    const auto be32 = [&header](std::size_t at) {
        return (static_cast<std::uint32_t>(header[at]) << 24) |
               (static_cast<std::uint32_t>(header[at + 1]) << 16) |
               (static_cast<std::uint32_t>(header[at + 2]) << 8) | static_cast<std::uint32_t>(header[at + 3]);
    };
    const std::uint32_t width = be32(16);
    const std::uint32_t height = be32(20);
    // Larger values would not fit the int that is returned.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        return {0, 0};
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

// The border declared beside a picture ("<path>.sprite.json": {"border": [l, b, r, t]}); none
// when there is no such file or it does not read (a warning says so).
SpriteBorder DeclaredBorder(const fs::path& picture) {
    fs::path file = picture;
    // Only the last extension is replaced, so "Star.png" and "Star.svg" share the border in
    // "Star.sprite.json".
    file.replace_extension(".sprite.json");
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return {};
    }
    const std::optional<std::string> text = ReadFile(file);
    // With exceptions off, broken JSON yields a discarded value, which is not an object. A file
    // that cannot be read, broken JSON and a missing "border" thus all end in the same warning.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto* border = json.is_object() && json.contains("border") ? &json["border"] : nullptr;
    if (border == nullptr || !border->is_array() || border->size() != 4) {
        Base::Log::Warning("Resources", "the sprite border in " + file.string() + " is not [l, b, r, t]");
        return {};
    }
    float values[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const nlohmann::json& value = (*border)[i];
        // The type test must come first, since get<double> throws on a string. One bad value drops
        // the whole border, not just its side.
        if (!value.is_number() || !(value.get<double>() >= 0.0) || value.get<double>() > 1e6) {
            Base::Log::Warning("Resources", "the sprite border in " + file.string() + " is not [l, b, r, t]");
            return {};
        }
        values[i] = value.get<float>();
    }
    return {values[0], values[1], values[2], values[3]};
}

// The rank is the position in the extension array; it orders files that share a resource path.
struct FoundFile {
    std::string resourcePath;
    std::size_t extensionRank = 0;
    fs::path file;
};

// Files under the folder with one of the extensions, as resource paths, sorted by path and then
// by the extension's rank.
template <std::size_t N>
std::vector<FoundFile> ListFiles(const std::string& folder,
                                 const std::array<std::string_view, N>& extensions) {
    std::vector<FoundFile> found;
    const fs::path root = Resources::Root();
    const fs::path start = folder.empty() ? root : root / folder;
    std::error_code error;
    // A folder that does not exist is an empty list, without a warning.
    if (!fs::is_directory(start, error)) {
        return found;
    }
    // The error-code forms do not throw: a failure while walking ends the loop and the files found
    // so far are still returned.
    for (fs::recursive_directory_iterator it(start, error), end; !error && it != end; it.increment(error)) {
        // Separate from the walk's error, so an entry that cannot be examined is skipped without
        // ending the walk.
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) {
            continue;
        }
        const std::string extension = it->path().extension().string();
        const auto rank = std::find(extensions.begin(), extensions.end(), extension);
        if (rank == extensions.end()) {
            continue;
        }
        fs::path relative = it->path().lexically_relative(root);
        // Drops only the last extension, which leaves the path a single load takes:
        // "Sounds/Click.wav" becomes "Sounds/Click".
        relative.replace_extension();
        found.push_back(FoundFile{relative.generic_string(),
                                  static_cast<std::size_t>(rank - extensions.begin()), it->path()});
    }
    // Directory order is unspecified. With rank as the second key, the first entry of a path is
    // the file FindFile would pick.
    std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
        return a.resourcePath != b.resourcePath ? a.resourcePath < b.resourcePath
                                                : a.extensionRank < b.extensionRank;
    });
    return found;
}

// Reads the Linux link to the running program; where it cannot be read, the empty result makes
// Root skip the folder beside the executable.
fs::path ExecutableDirectory() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

}  // namespace

// Cached text and JSON came from the old folder, so they are dropped; registered sprites and clips
// stay. An empty root brings back the default search.
void Resources::SetRoot(fs::path root) {
    State().loaded.clear();
    if (root.empty()) {
        State().root.reset();
    } else {
        State().root = std::move(root);
    }
}

// Without a set root the search runs again on every call, so a "resources" folder that appears
// later is picked up.
fs::path Resources::Root() {
    if (State().root) {
        return *State().root;
    }
    const fs::path beside = ExecutableDirectory();
    std::error_code error;
    if (!beside.empty() && fs::is_directory(beside / "resources", error)) {
        return beside / "resources";
    }
#ifdef ORNAVEL_DEFAULT_RESOURCES_DIR
    return {ORNAVEL_DEFAULT_RESOURCES_DIR};
#else
    return fs::path("resources");
#endif
}

// Works on the text alone and compares whole segments: "a/../b" is refused, while "a/..b" and
// "v1..2" pass. The empty path passes too, which lets the LoadAll calls list the whole root.
bool Resources::IsSafePath(std::string_view path) {
    // System calls end a path at a NUL, so the file opened would not be the one named.
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) {
        return false;
    }
    if (!path.empty() && path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // With "<=", the empty segment after a trailing slash is still a valid start: for "a/" the
    // last round begins at 2, the size, and then breaks.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

bool Resources::Accept(std::string_view path) {
    if (IsSafePath(path)) {
        return true;
    }
    std::string shown(path);
    // A view may carry NULs; they are shown as '?' so that the log line is not cut.
    std::replace(shown.begin(), shown.end(), '\0', '?');
    Base::Log::Warning("Resources", "Refused resource path \"" + shown + "\"");
    return false;
}

void Resources::WarnUnmapped(std::string_view path, std::string_view reason) {
    Base::Log::Warning("Resources",
                       "The asset " + std::string(path) + " does not map: " + std::string(reason));
}

// The outer optional separates "not tried yet" from a stored null, which means "tried and failed"
// and spares callers another attempt.
std::optional<std::shared_ptr<const void>> Resources::FindCached(std::type_index type,
                                                                 std::string_view path) {
    const auto& loaded = State().loaded;
    const auto found = loaded.find(std::pair<std::type_index, std::string>(type, std::string(path)));
    if (found == loaded.end()) {
        return std::nullopt;
    }
    return found->second;
}

// With the type in the key, one path can hold both its text and its parsed JSON. An existing entry
// is replaced.
void Resources::Cache(std::type_index type, std::string_view path, std::shared_ptr<const void> asset) {
    State().loaded[{type, std::string(path)}] = std::move(asset);
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    if (!Accept(path)) {
        return nullptr;
    }
    if (const auto cached = FindCached(typeid(TextAsset), path)) {
        // The cast from void relies on Cache having stored a TextAsset under this same type.
        return std::static_pointer_cast<const TextAsset>(*cached);
    }
    const std::optional<fs::path> file = FindFile(path, kTextExtensions);
    // A miss is not cached, so a file added later is found by the next load.
    if (!file) {
        return nullptr;
    }
    std::optional<std::string> text = ReadFile(*file);
    if (!text) {
        return nullptr;
    }
    auto asset = std::make_shared<const TextAsset>(LastSegment(path), std::move(*text));
    Cache(typeid(TextAsset), path, asset);
    return asset;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    if (!Accept(path)) {
        // A refused path counts as missing as well, so observers hear of it besides the warning.
        TellMissingAsset(MissingAssetKind::Sprite, path);
        return nullptr;
    }
    const auto& sprites = State().sprites;
    // A registered sprite wins over a file of the same path, and the disk is not touched.
    if (const auto it = sprites.find(std::string(path)); it != sprites.end()) {
        return it->second;
    }
    const std::optional<fs::path> file = FindFile(path, kImageExtensions);
    if (!file) {
        TellMissingAsset(MissingAssetKind::Sprite, path);
        return nullptr;
    }
    const auto [width, height] = ImageSize(*file);
    // Not stored, so two loads give two objects and read the picture's header twice. A size that
    // ImageSize cannot tell, as for a JPEG, stays 0 by 0.
    return std::make_shared<const Sprite>(LastSegment(path), std::string(path), width, height,
                                          DeclaredBorder(*file));
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
    if (!Accept(path)) {
        TellMissingAsset(MissingAssetKind::AudioClip, path);
        return nullptr;
    }
    const auto& clips = State().clips;
    // Registered clips come first, which also keeps their known length; a clip made from a file
    // has length 0.
    if (const auto it = clips.find(std::string(path)); it != clips.end()) {
        return it->second;
    }
    if (!FindFile(path, kAudioExtensions)) {
        TellMissingAsset(MissingAssetKind::AudioClip, path);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(LastSegment(path), std::string(path), 0.0f);
}

std::optional<fs::path> Resources::AudioFile(std::string_view path) {
    // Uses the silent check: a refused path gives nothing here, with no warning and no observer
    // told.
    if (!IsSafePath(path)) {
        return std::nullopt;
    }
    return FindFile(path, kAudioExtensions);
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    // A refused path never reaches the registry but is still reported below.
    std::shared_ptr<const Template> found = Accept(path) ? Template::Find(std::string(path)) : nullptr;
    if (!found) {
        TellMissingTemplate(path);
    }
    return found;
}

namespace {

// Holds bare pointers in the order added; an observer must be removed before it is destroyed.
std::vector<MissingTemplateObserver*>& MissingTemplateObservers() {
    static std::vector<MissingTemplateObserver*> observers;
    return observers;
}

}  // namespace

void Resources::AddMissingTemplateObserver(MissingTemplateObserver* observer) {
    auto& observers = MissingTemplateObservers();
    if (observer != nullptr && std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

// Removing an observer that is not in the list does nothing, and the rest keep their order.
void Resources::RemoveMissingTemplateObserver(MissingTemplateObserver* observer) {
    auto& observers = MissingTemplateObservers();
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

namespace {

std::vector<MissingAssetObserver*>& MissingAssetObservers() {
    static std::vector<MissingAssetObserver*> observers;
    return observers;
}

}  // namespace

// Null and repeated observers are ignored, as in the template list.
void Resources::AddMissingAssetObserver(MissingAssetObserver* observer) {
    auto& observers = MissingAssetObservers();
    if (observer != nullptr && std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

void Resources::RemoveMissingAssetObserver(MissingAssetObserver* observer) {
    auto& observers = MissingAssetObservers();
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

// Runs inside the failing load, before the caller gets its null. An observer added during the
// telling hears only of later misses.
void Resources::TellMissingAsset(MissingAssetKind kind, std::string_view name) {
    // A copy: an observer may detach while it is told.
    const std::vector<MissingAssetObserver*> observers = MissingAssetObservers();
    for (MissingAssetObserver* observer : observers) {
        observer->OnMissingAsset(kind, name);
    }
}

void Resources::TellMissingTemplate(std::string_view path) {
    // A copy: an observer may detach while it is told.
    const std::vector<MissingTemplateObserver*> observers = MissingTemplateObservers();
    for (MissingTemplateObserver* observer : observers) {
        observer->OnMissingTemplate(path);
    }
}

// Reads every file anew and neither uses nor fills the cache of LoadText. Files are not merged by
// path: "EN.txt" and "EN.json" give two assets named "EN", the .txt first. A file that cannot be
// read is left out.
std::vector<std::shared_ptr<const TextAsset>> Resources::LoadAllText(std::string_view folder) {
    std::vector<std::shared_ptr<const TextAsset>> assets;
    if (!Accept(folder)) {
        return assets;
    }
    for (const FoundFile& found : ListFiles(TrimFolder(folder), kTextExtensions)) {
        if (std::optional<std::string> text = ReadFile(found.file)) {
            assets.push_back(
                std::make_shared<const TextAsset>(LastSegment(found.resourcePath), std::move(*text)));
        }
    }
    return assets;
}

// Merges registered sprites with files through a map keyed by path, whose order becomes the order
// of the result.
std::vector<std::shared_ptr<const Sprite>> Resources::LoadAllSprites(std::string_view folder) {
    std::vector<std::shared_ptr<const Sprite>> assets;
    if (!Accept(folder)) {
        return assets;
    }
    const std::string base = TrimFolder(folder);
    std::map<std::string, std::shared_ptr<const Sprite>> byPath;
    for (const auto& [path, sprite] : State().sprites) {
        if (IsUnder(path, base)) {
            byPath.emplace(path, sprite);
        }
    }
    for (const FoundFile& found : ListFiles(base, kImageExtensions)) {
        // The path may be taken by a registered sprite or by a file of better rank: "Star.png"
        // comes before "Star.svg", so the SVG is passed over. Testing first also saves reading its
        // header.
        if (!byPath.contains(found.resourcePath)) {
            const auto [width, height] = ImageSize(found.file);
            byPath.emplace(found.resourcePath,
                           std::make_shared<const Sprite>(LastSegment(found.resourcePath), found.resourcePath,
                                                          width, height, DeclaredBorder(found.file)));
        }
    }
    for (auto& [path, sprite] : byPath) {
        assets.push_back(std::move(sprite));
    }
    return assets;
}

// The same merge as for sprites: "Click.wav" and "Click.ogg" give one clip, and a registered clip
// keeps its length.
std::vector<std::shared_ptr<const AudioClip>> Resources::LoadAllAudioClips(std::string_view folder) {
    std::vector<std::shared_ptr<const AudioClip>> assets;
    if (!Accept(folder)) {
        return assets;
    }
    const std::string base = TrimFolder(folder);
    std::map<std::string, std::shared_ptr<const AudioClip>> byPath;
    for (const auto& [path, clip] : State().clips) {
        if (IsUnder(path, base)) {
            byPath.emplace(path, clip);
        }
    }
    for (const FoundFile& found : ListFiles(base, kAudioExtensions)) {
        if (!byPath.contains(found.resourcePath)) {
            byPath.emplace(
                found.resourcePath,
                std::make_shared<const AudioClip>(LastSegment(found.resourcePath), found.resourcePath, 0.0f));
        }
    }
    for (auto& [path, clip] : byPath) {
        assets.push_back(std::move(clip));
    }
    return assets;
}

// An empty result is not told to the observers; they hear only of single loads.
std::vector<std::shared_ptr<const Template>> Resources::LoadAllTemplates(std::string_view folder) {
    if (!Accept(folder)) {
        return {};
    }
    return Template::Under(TrimFolder(folder));
}

std::shared_ptr<const nlohmann::json> Resources::ReadJson(std::string_view path) {
    if (!Accept(path)) {
        return nullptr;
    }
    // A hit may hold null for a file that did not parse, so its warning is not repeated while the
    // entry stays.
    if (const auto cached = FindCached(typeid(nlohmann::json), path)) {
        return std::static_pointer_cast<const nlohmann::json>(*cached);
    }
    // Only ".json" is tried, so a "EN.txt" that LoadText would prefer does not get in the way.
    const std::optional<fs::path> file = FindFile(path, std::array<std::string_view, 1>{".json"});
    if (!file) {
        return nullptr;
    }
    const std::optional<std::string> text = ReadFile(*file);
    if (!text) {
        return nullptr;
    }
    auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false));
    if (json->is_discarded()) {
        Base::Log::Warning("Resources", "The asset " + std::string(path) + " is not valid JSON");
        json.reset();
    }
    // Reached for broken JSON too, with a null pointer; a missing or unreadable file returned
    // earlier and is not stored.
    Cache(typeid(nlohmann::json), path, json);
    return json;
}

void Resources::RegisterTemplate(std::string path, Template::Factory factory) {
    Template::Register(std::move(path), std::move(factory));
}

void Resources::RegisterSprite(std::string path, int width, int height, SpriteBorder border) {
    // Built before the path is moved into the map key below. Replacing an entry leaves sprites
    // already handed out alive, since callers share their ownership.
    auto sprite = std::make_shared<const Sprite>(LastSegment(path), path, width, height, border);
    State().sprites[std::move(path)] = std::move(sprite);
}

void Resources::RegisterAudioClip(std::string path, float lengthSeconds) {
    auto clip = std::make_shared<const AudioClip>(LastSegment(path), path, lengthSeconds);
    State().clips[std::move(path)] = std::move(clip);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    // A count of 1 means only the cache holds the asset. A stored null has count 0, so failed
    // results go as well and are tried again at the next load.
    std::erase_if(State().loaded, [](const auto& entry) { return entry.second.use_count() <= 1; });
    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete(true);
    return operation;
}

// Also drops a root given to SetRoot and empties the template registry, so registrations must be
// made again. Assets that callers hold live on.
void Resources::Reset() {
    State() = ResourceState{};
    Template::Clear();
}

}  // namespace Engine
