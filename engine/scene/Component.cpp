/*
 * Forwards name and tag queries to the owning object; while unattached, the name is empty and no
 * tag matches.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace Engine {

const std::string& Component::Name() const {
    static const std::string kNoName;
    return gameObject_ != nullptr ? gameObject_->Name() : kNoName;
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ != nullptr && gameObject_->CompareTag(tag);
}

}  // namespace Engine
