#pragma once
// The built-in resources: text assets and configuration assets read from the resources folder,
// sprites and audio clips by name, and the registered templates. Process-wide, main thread only;
// any phase may load. Paths are relative and without extension ("Texts/EN", "Windows/ErrorWindow").
//
// The folder is, in this order: the one set with `SetRoot`, "resources" beside the executable,
// or the build's default (the source tree's resources/, ORNAVEL_DEFAULT_RESOURCES_DIR).
//
// A missing resource is empty (null), never a crash. A path that could leave the folder, one with
// a ".." segment, a leading "/" or a ":" (a scheme or a drive), is refused: the result is empty
// and one warning is written.
//
// `Load<T>` serves TextAsset, Sprite, AudioClip and Template; any other T is a configuration
// asset, the JSON file "<path>.json" mapped to a T with nlohmann's `from_json` for T (or with the
// mapping function given to `LoadConfig`). A file that is not JSON or does not map is empty,
// with a warning.
//
// Text assets and configuration files are read (and parsed) once per path, so many users of one
// file cost one read. A configuration is mapped again on every load, since a mapping may take
// settings from outside the file; `Keep::Mapped` keeps the mapped object too (by path and type)
// for data whose mapping depends on the file alone, such as animators, and later loads share it,
// also a result that did not map. `SetRoot`, the engine's reset and `UnloadUnusedAssets` (for
// what no caller holds) forget them.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/loop/AsyncOperation.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/assets/TextAsset.h"

namespace Engine {

class MissingTemplateObserver;
class MissingAssetObserver;
enum class MissingAssetKind;

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        if constexpr (std::is_same_v<T, TextAsset>) {
            return LoadText(path);
        } else if constexpr (std::is_same_v<T, Sprite>) {
            return LoadSprite(path);
        } else if constexpr (std::is_same_v<T, AudioClip>) {
            return LoadAudioClip(path);
        } else if constexpr (std::is_same_v<T, Template>) {
            return LoadTemplate(path);
        } else {
            return LoadConfig<T>(path,
                                 [](const nlohmann::json& json) { return std::optional<T>(json.get<T>()); });
        }
    }

    // Every asset of the kind under the folder and its subfolders, sorted by path.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        if constexpr (std::is_same_v<T, TextAsset>) {
            return LoadAllText(folder);
        } else if constexpr (std::is_same_v<T, Sprite>) {
            return LoadAllSprites(folder);
        } else if constexpr (std::is_same_v<T, AudioClip>) {
            return LoadAllAudioClips(folder);
        } else {
            static_assert(std::is_same_v<T, Template>,
                          "LoadAll serves text assets, sprites, audio clips and templates");
            return LoadAllTemplates(folder);
        }
    }

    enum class Keep { Json, Mapped };

    // A configuration asset mapped by `fromJson`; an empty optional or a nlohmann exception from
    // it means the asset does not map.
    template <class T>
    static std::shared_ptr<const T> LoadConfig(
        std::string_view path, const std::function<std::optional<T>(const nlohmann::json&)>& fromJson,
        Keep keep = Keep::Json) {
        if (keep == Keep::Mapped) {
            if (const std::optional<std::shared_ptr<const void>> cached = FindCached(typeid(T), path)) {
                return std::static_pointer_cast<const T>(*cached);
            }
        }
        const std::shared_ptr<const nlohmann::json> json = ReadJson(path);
        if (!json) {
            return nullptr;
        }
        std::shared_ptr<const T> loaded;
        try {
            std::optional<T> value = fromJson(*json);
            if (value) {
                loaded = std::make_shared<const T>(std::move(*value));
            } else {
                WarnUnmapped(path, "the mapping gave nothing");
            }
        } catch (const nlohmann::json::exception& e) {
            WarnUnmapped(path, e.what());
        }
        if (keep == Keep::Mapped) {
            Cache(typeid(T), path, loaded);
        }
        return loaded;
    }

    // Registration, done by each area in its one registration function. A path registered again
    // replaces the earlier entry.
    static void RegisterTemplate(std::string path, Template::Factory factory);
    static void RegisterSprite(std::string path, int width, int height, SpriteBorder border = {});
    static void RegisterAudioClip(std::string path, float lengthSeconds);

    // Listeners told of every template path that Load finds nothing for (MissingTemplateObserver.h).
    // They outlive the engine's reset; adding one twice tells it once.
    static void AddMissingTemplateObserver(MissingTemplateObserver* observer);
    static void RemoveMissingTemplateObserver(MissingTemplateObserver* observer);
    // Listeners told of every other asset asked for and not found (MissingAssetObserver.h), with
    // the same lifetime rules. `TellMissingAsset` is for the loaders of skeletons and animations,
    // which live beside the resources and report their own misses.
    static void AddMissingAssetObserver(MissingAssetObserver* observer);
    static void RemoveMissingAssetObserver(MissingAssetObserver* observer);
    static void TellMissingAsset(MissingAssetKind kind, std::string_view name);

    // Forgets the cached text and configuration assets no caller holds; completes at once.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // Whether a path stays inside the resources folder (no logging).
    static bool IsSafePath(std::string_view path);

    // The sound file of an audio clip's path (".wav", then ".ogg", then ".mp3"); nothing when
    // there is none or the path is not safe. For outputs that play the files.
    static std::optional<std::filesystem::path> AudioFile(std::string_view path);

private:
    friend class Loop;

    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    static std::vector<std::shared_ptr<const TextAsset>> LoadAllText(std::string_view folder);
    static std::vector<std::shared_ptr<const Sprite>> LoadAllSprites(std::string_view folder);
    static std::vector<std::shared_ptr<const AudioClip>> LoadAllAudioClips(std::string_view folder);
    static std::vector<std::shared_ptr<const Template>> LoadAllTemplates(std::string_view folder);
    // The parsed file, read once per path; null when missing or not JSON.
    static std::shared_ptr<const nlohmann::json> ReadJson(std::string_view path);
    static void WarnUnmapped(std::string_view path, std::string_view reason);
    // The asset loaded before under `path` as `type` (which may be null: it did not map).
    static std::optional<std::shared_ptr<const void>> FindCached(std::type_index type, std::string_view path);
    static void Cache(std::type_index type, std::string_view path, std::shared_ptr<const void> asset);
    // IsSafePath, with the one warning on refusal.
    static bool Accept(std::string_view path);
    static void Reset();
    static void TellMissingTemplate(std::string_view path);
};

}  // namespace Engine
