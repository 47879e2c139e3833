#pragma once
// For the scope, the built-in resources are an empty folder: a test of a picture lookup then sees
// the sprites it registers and nothing of the shipped art, so "absent" stays absent whatever
// pictures the game ships. The default folder is back when the scope ends.
#include "engine/assets/Resources.h"
#include "support/TempFolder.h"

namespace TestSupport {

class ArtlessResources {
public:
    ArtlessResources() { Engine::Resources::SetRoot(folder_.Path()); }
    ~ArtlessResources() { Engine::Resources::SetRoot({}); }
    ArtlessResources(const ArtlessResources&) = delete;
    ArtlessResources& operator=(const ArtlessResources&) = delete;

private:
    TempFolder folder_{"ornavel-artless"};
};

}  // namespace TestSupport
