/*
 * Ties the recorder's place in the observer list, a bare pointer, to the recorder's own lifetime.
 */
#include "engine/assets/MissingTemplateObserver.h"

#include "engine/assets/Resources.h"

namespace Engine {

MissingTemplateRecorder::MissingTemplateRecorder() {
    Resources::AddMissingTemplateObserver(this);
}

MissingTemplateRecorder::~MissingTemplateRecorder() {
    Resources::RemoveMissingTemplateObserver(this);
}

}  // namespace Engine
