/*
 * Guards an owned frame's type against null and keeps its new mark in the preference store under
 * the frame's id.
 */
#include "data/cosmetics/Frame.h"

#include <stdexcept>

#include "base/Format.h"
#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

std::string IsNewKey(int id) {
    return DataPreferenceKeys::FrameIsNew(id);
}

}  // namespace

Frame::Frame(int id, std::shared_ptr<FrameType> type) : id_(id), type_(std::move(type)) {
    // The parameter has been moved from by now, so the member is the one to test.
    if (!type_)
        throw std::invalid_argument("Frame needs its frame type");
}

void Frame::SetType(std::shared_ptr<FrameType> type) {
    // Refusing null before the move keeps the old type when this throws.
    if (!type)
        throw std::invalid_argument("Frame needs its frame type");
    type_ = std::move(type);
}

bool Frame::IsNew() const {
    // Each call reads the store, so no cached value can go stale.
    return Core::Preferences::Store().GetBool(IsNewKey(id_));
}

void Frame::SetIsNew(bool value) const {
    Core::Preferences::Store().SetBool(IsNewKey(id_), value);
}

std::string Frame::ToString() const {
    // The type has no text of its own; its record name stands for it.
    return Base::Format("[Frame] Id: {0}, Type: {1}, IsNew: {2}", id_, std::string("FrameType"), IsNew());
}

}  // namespace Ornavel
