#include "data/Skin.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/IPreferenceStore.h"

namespace Ornavel {
namespace {

std::string IsNewKey(int id) {
    return "skin_is_new_" + std::to_string(id);
}

}  // namespace

Skin::Skin(int id, std::shared_ptr<SkinType> skinType, std::vector<E_SkinPropertyType> propertyTypes)
    : skinType_(std::move(skinType)), id_(id), propertyTypes_(std::move(propertyTypes)) {
    if (!skinType_)
        throw std::invalid_argument("Skin needs its skin type");
}

bool Skin::IsNew(const Platform::IPreferenceStore& preferences) const {
    return preferences.GetBool(IsNewKey(id_));
}

void Skin::SetIsNew(Platform::IPreferenceStore& preferences, bool value) const {
    preferences.SetBool(IsNewKey(id_), value);
}

}  // namespace Ornavel
