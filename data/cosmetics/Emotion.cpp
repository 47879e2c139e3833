/*
 * Guards an owned emotion's type against null and keeps its new mark in the preference store.
 */
#include "data/cosmetics/Emotion.h"

#include <stdexcept>

#include "base/Format.h"
#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

std::string IsNewKey(int id) {
    return DataPreferenceKeys::EmotionIsNew(id);
}

}  // namespace

Emotion::Emotion(int id, std::shared_ptr<EmotionType> type) : id_(id), type_(std::move(type)) {
    if (!type_)
        throw std::invalid_argument("Emotion needs its emotion type");
}

void Emotion::SetType(std::shared_ptr<EmotionType> type) {
    // Checked before the assignment, so a refused null leaves the previous type in place.
    if (!type)
        throw std::invalid_argument("Emotion needs its emotion type");
    type_ = std::move(type);
}

bool Emotion::IsNew() const {
    // The key follows the current id, so after SetId a different mark is read.
    return Core::Preferences::Store().GetBool(IsNewKey(id_));
}

void Emotion::SetIsNew(bool value) const {
    Core::Preferences::Store().SetBool(IsNewKey(id_), value);
}

std::string Emotion::ToString() const {
    // Dereferences the type unchecked, relying on the constructor and SetType.
    return Base::Format("[Emotion] Id: {0}, Type: {1}, IsNew: {2}", id_, type_->ToString(), IsNew());
}

}  // namespace Ornavel
