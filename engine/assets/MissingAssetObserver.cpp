/*
 * The recorder enters the process-wide observer list when made and leaves it when destroyed; the
 * list holds a bare pointer, so the entry must not outlive the recorder.
 */
#include "engine/assets/MissingAssetObserver.h"

#include "engine/assets/Resources.h"

namespace Engine {

std::string_view ToString(MissingAssetKind kind) {
    switch (kind) {
        case MissingAssetKind::Sprite:
            return "sprite";
        case MissingAssetKind::AudioClip:
            return "audio clip";
        case MissingAssetKind::Skeleton:
            return "skeleton";
        case MissingAssetKind::Animation:
            return "animation";
    }
    return "asset";
}

MissingAssetRecorder::MissingAssetRecorder() {
    Resources::AddMissingAssetObserver(this);
}

MissingAssetRecorder::~MissingAssetRecorder() {
    Resources::RemoveMissingAssetObserver(this);
}

// Looks up without inserting, so asking never makes Empty() false; the static empty set keeps the
// returned reference valid.
const std::set<std::string>& MissingAssetRecorder::Names(MissingAssetKind kind) const {
    static const std::set<std::string> none;
    const auto found = names_.find(kind);
    return found != names_.end() ? found->second : none;
}

}  // namespace Engine
