/*
 * Reads and writes the "new" mark of a chest type under a preference key built from the type id,
 * so Chest objects of one type share it.
 */
#include "data/stuff/Chest.h"

#include "base/Format.h"
#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {

bool Chest::IsNew() const {
    return Core::Preferences::Store().GetBool(DataPreferenceKeys::ChestIsNew(Key()));
}

void Chest::SetIsNew(bool value) const {
    Core::Preferences::Store().SetBool(DataPreferenceKeys::ChestIsNew(Key()), value);
}

std::string Chest::ToString() const {
    return Base::Format("[Chest] Key: {0}, Count: {1}, IsNew: {2}", Key(), Count, IsNew());
}

}  // namespace Ornavel
