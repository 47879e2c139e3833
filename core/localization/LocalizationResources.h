#pragma once
// Where the language tables come from: the texts built into the application (resources/Localization/,
// one file per language code) and the newer copy in the downloaded texts bundle.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AudioClip;
}

namespace Ornavel::Core {

class LocalizationResources {
public:
    static constexpr std::string_view kInternalFolder = "Localization/";
    static constexpr std::string_view kExternalBundle = "localization/texts";

    // The built-in text of the language ("Localization/EN"); empty when there is none.
    static std::string GetInternalDictionary(std::string_view language);
    // The text of the language from the downloaded texts bundle; the built-in text while that
    // bundle is not loaded or lacks the language.
    static std::string GetExternalDictionary(std::string_view language);
    // "localization/" and the code in lower case ("localization/es-eu").
    static std::string GetBundleLocalizationName(std::string_view language);
    // The voice clip `name` from the language's bundle (GetBundleLocalizationName): a data asset
    // {"length": seconds}, handed out with the asset's name and the path "<bundle>/<name>".
    // Nothing while that bundle is not loaded or has no such clip.
    static std::shared_ptr<const Engine::AudioClip> GetAudioClip(std::string_view name,
                                                                 std::string_view language);
};

}  // namespace Ornavel::Core
