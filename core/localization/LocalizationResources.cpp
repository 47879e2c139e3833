#include "core/localization/LocalizationResources.h"

#include <cctype>
#include <memory>

#include "core/bundles/BundleManager.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"

namespace Ornavel::Core {

std::string LocalizationResources::GetInternalDictionary(std::string_view language) {
    const std::shared_ptr<const Engine::TextAsset> asset =
        Engine::Resources::Load<Engine::TextAsset>(std::string(kInternalFolder) + std::string(language));
    return asset ? asset->Text() : std::string();
}

std::string LocalizationResources::GetExternalDictionary(std::string_view language) {
    if (const BundleManager* bundles = BundleManager::Existing()) {
        if (const auto asset = bundles->GetAsset<Engine::TextAsset>(kExternalBundle, language)) {
            return asset->Text();
        }
    }
    return GetInternalDictionary(language);
}

std::string LocalizationResources::GetBundleLocalizationName(std::string_view language) {
    std::string name = "localization/";
    for (const char c : language) {
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace Ornavel::Core
