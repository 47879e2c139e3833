/*
 * Keeps an owned shell's type non-null and passes its "new" mark straight to the preference store.
 * No copy of the mark is held in the object, so after SetId the shell reads the mark stored under
 * the new id.
 */
#include "data/cosmetics/Shell.h"

#include <stdexcept>

#include "base/Format.h"
#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

std::string IsNewKey(int id) {
    return DataPreferenceKeys::ShellIsNew(id);
}

}  // namespace

Shell::Shell(int id, std::shared_ptr<ShellType> type) : id_(id), type_(std::move(type)) {
    // Tests the member because the parameter has already been moved from.
    if (!type_)
        throw std::invalid_argument("Shell needs its shell type");
}

void Shell::SetType(std::shared_ptr<ShellType> type) {
    // Checked before the assignment, so a rejected call leaves the old type in place.
    if (!type)
        throw std::invalid_argument("Shell needs its shell type");
    type_ = std::move(type);
}

bool Shell::IsNew() const {
    return Core::Preferences::Store().GetBool(IsNewKey(id_));
}

void Shell::SetIsNew(bool value) const {
    Core::Preferences::Store().SetBool(IsNewKey(id_), value);
}

std::string Shell::ToString() const {
    // The type has no text of its own; its record name stands for it.
    return Base::Format("[Shell] Id: {0}, Type: {1}, IsNew: {2}", id_, std::string("ShellType"), IsNew());
}

}  // namespace Ornavel
