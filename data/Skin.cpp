/*
 * Binds an owned skin to a skin type that is never null, and reads and writes its new mark
 * straight in the preference store under the skin's id.
 */
#include "data/Skin.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/Preferences.h"

namespace Ornavel {
namespace {

std::string IsNewKey(int id) {
    return "skin_is_new_" + std::to_string(id);
}

}  // namespace

Skin::Skin(int id, std::shared_ptr<SkinType> skinType, std::vector<E_SkinPropertyType> propertyTypes)
    : skinType_(std::move(skinType)), id_(id), propertyTypes_(std::move(propertyTypes)) {
    // Tests the member because the parameter was already moved from and is empty here.
    if (!skinType_)
        throw std::invalid_argument("Skin needs its skin type");
}

bool Skin::IsNew() const {
    return Core::Preferences::Store().GetBool(IsNewKey(id_));
}

void Skin::SetIsNew(bool value) const {
    Core::Preferences::Store().SetBool(IsNewKey(id_), value);
}

}  // namespace Ornavel
