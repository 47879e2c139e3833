#pragma once
#include <memory>

#include "engine/Event.h"

namespace Ornavel {

class Emotion;
class Frame;
class Shell;
class Location;

// Emotions, frames, shells and locations of the data store: owned items keyed by type id, one
// equipped item of each kind. The four kinds raise the same four kinds of event; the spellings
// differ between kinds and are kept as they are.
class CosmeticsTopic {
public:
    static inline Engine::Event<> onEmotionsInited;
    static inline Engine::Event<> onFramesInited;
    static inline Engine::Event<> onShellsInited;
    static inline Engine::Event<> onLocationsInited;

    static inline Engine::Event<std::shared_ptr<Emotion>> onCurrEmotionChanged;
    static inline Engine::Event<std::shared_ptr<Frame>> onCurrFrameChanged;
    static inline Engine::Event<std::shared_ptr<Shell>> onCurrShellChanged;
    static inline Engine::Event<std::shared_ptr<Location>> onCurrLocationChanged;

    static inline Engine::Event<std::shared_ptr<Emotion>> onNewEmotionAdded;
    static inline Engine::Event<std::shared_ptr<Frame>> onNewFrameAdded;
    static inline Engine::Event<std::shared_ptr<Shell>> onNewShellAdded;
    static inline Engine::Event<std::shared_ptr<Location>> onNewLocationAdded;

    static inline Engine::Event<std::shared_ptr<Emotion>> onNewEmotionSelcted;
    static inline Engine::Event<std::shared_ptr<Frame>> onNewFrameSelcted;
    static inline Engine::Event<std::shared_ptr<Shell>> onNewShellSelected;
    static inline Engine::Event<std::shared_ptr<Location>> onNewLocationSelected;

protected:
    CosmeticsTopic() = default;
    ~CosmeticsTopic() = default;
};

}  // namespace Ornavel
