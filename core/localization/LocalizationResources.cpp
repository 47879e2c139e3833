/*
 * Finds texts and voice clips by language code. The external text lookup asks the loaded bundle
 * first and ends in the internal one, while a voice clip has no such second source: its bundle
 * name is derived from the code and a miss gives null. Nothing is stored here, so each call looks
 * its asset up anew.
 */
#include "core/localization/LocalizationResources.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/bundles/BundleManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace Ornavel::Core {

namespace {

// A voice clip as a language bundle holds it: bundles carry no sound data of their own, only
// what the audio output needs to play the clip by name.
struct VoiceClipAsset {
    float length = 0.0f;

    static std::optional<VoiceClipAsset> FromAssetJson(const nlohmann::json& json) {
        if (!json.is_object()) {
            return std::nullopt;
        }
        VoiceClipAsset clip;
        if (const auto length = json.find("length"); length != json.end()) {
            // The type test comes first because get<double>() throws on a non-number. A negative
            // or non-finite length rejects the whole clip, while an absent one leaves it at 0.
            if (!length->is_number() || !std::isfinite(length->get<double>()) ||
                length->get<double>() < 0.0) {
                return std::nullopt;
            }
            clip.length = length->get<float>();
        }
        return clip;
    }
};

}  // namespace

std::string LocalizationResources::GetInternalDictionary(std::string_view language) {
    const std::shared_ptr<const Engine::TextAsset> asset =
        Engine::Resources::Load<Engine::TextAsset>(std::string(kInternalFolder) + std::string(language));
    return asset ? asset->Text() : std::string();
}

std::string LocalizationResources::GetExternalDictionary(std::string_view language) {
    if (const BundleManager* bundles = BundleManager::Existing()) {
        // The code is the asset name as the caller spelled it, not lowered as for voice bundles. A
        // text that is found is returned even when empty.
        if (const auto asset = bundles->GetAsset<Engine::TextAsset>(kExternalBundle, language)) {
            return asset->Text();
        }
    }
    return GetInternalDictionary(language);
}

std::string LocalizationResources::GetBundleLocalizationName(std::string_view language) {
    std::string name = "localization/";
    for (const char c : language) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // can be, hence the cast.
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

std::shared_ptr<const Engine::AudioClip> LocalizationResources::GetAudioClip(std::string_view name,
                                                                             std::string_view language) {
    const BundleManager* bundles = BundleManager::Existing();
    if (bundles == nullptr) {
        return nullptr;
    }
    const std::string bundleName = GetBundleLocalizationName(language);
    const std::shared_ptr<const VoiceClipAsset> clip = bundles->GetAsset<VoiceClipAsset>(bundleName, name);
    if (!clip) {
        return nullptr;
    }
    // Each call builds a new clip object. For "hello" in "EN" the path is "localization/en/hello".
    return std::make_shared<const Engine::AudioClip>(std::string(name), bundleName + "/" + std::string(name),
                                                     clip->length);
}

}  // namespace Ornavel::Core
