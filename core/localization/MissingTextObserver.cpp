/*
 * Collects missed keys in two sets, registering its own address with the table for as long as it
 * lives.
 */
#include "core/localization/MissingTextObserver.h"

#include "core/localization/Localization.h"

namespace Ornavel::Core {

MissingTextRecorder::MissingTextRecorder() {
    Localization::AddMissingTextObserver(this);
}

MissingTextRecorder::~MissingTextRecorder() {
    Localization::RemoveMissingTextObserver(this);
}

void MissingTextRecorder::OnMissingText(std::string_view key, std::string_view language) {
    keys_.emplace(key);
    misses_.emplace(std::string(language), std::string(key));
}

void MissingTextRecorder::Clear() {
    // The recorder stays attached, so a later miss is recorded again.
    keys_.clear();
    misses_.clear();
}

}  // namespace Ornavel::Core
