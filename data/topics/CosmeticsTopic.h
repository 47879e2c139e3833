#pragma once
#include <functional>
#include <memory>

#include "base/OrderedMap.h"
#include "data/cosmetics/E_LocationGroup.h"
#include "data/cosmetics/Emotion.h"
#include "data/cosmetics/Frame.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/Shell.h"
#include "engine/scene/Event.h"

namespace Ornavel {

// Emotions, frames, shells and locations of the data store: owned items keyed by type id, one
// equipped item of each kind. The four kinds raise the same four kinds of event; the spellings
// differ between kinds and are kept as they are.
class CosmeticsTopic {
public:
    using EmotionMap = Base::OrderedMap<int, std::shared_ptr<Emotion>>;
    using EmotionTypeMap = Base::OrderedMap<int, std::shared_ptr<EmotionType>>;
    using FrameMap = Base::OrderedMap<int, std::shared_ptr<Frame>>;
    using FrameTypeMap = Base::OrderedMap<int, std::shared_ptr<FrameType>>;
    using ShellMap = Base::OrderedMap<int, std::shared_ptr<Shell>>;
    using ShellTypeMap = Base::OrderedMap<int, std::shared_ptr<ShellType>>;
    using LocationMap = Base::OrderedMap<int, std::shared_ptr<Location>>;
    using LocationTypeMap = Base::OrderedMap<int, std::shared_ptr<LocationType>>;
    // An integer in [min, max), as `Engine::Random::Range` draws it.
    using RandomRange = std::function<int(int min, int max)>;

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

    const EmotionMap& Emotions() const { return emotions_; }
    const EmotionTypeMap& EmotionTypes() const { return emotionTypes_; }
    // Null until start-up equipped one.
    const std::shared_ptr<Emotion>& CurrEmotion() const { return currEmotion_; }
    const FrameMap& Frames() const { return frames_; }
    const FrameTypeMap& FrameTypes() const { return frameTypes_; }
    const std::shared_ptr<Frame>& CurrFrame() const { return currFrame_; }
    const ShellMap& Shells() const { return shells_; }
    const ShellTypeMap& ShellTypes() const { return shellTypes_; }
    const std::shared_ptr<Shell>& CurrShell() const { return currShell_; }
    const LocationMap& Locations() const { return locations_; }
    const LocationTypeMap& LocationTypes() const { return locationTypes_; }
    const std::shared_ptr<Location>& CurrLocation() const { return currLocation_; }

    // Kept in the preference store; true until written false.
    bool IsFirstRecivedEmotion() const;
    void SetIsFirstRecivedEmotion(bool value);

    // Replace the owned map and raise its "inited" event; the catalogue setters raise nothing.
    void SetEmotions(EmotionMap values);
    void SetEmotionTypes(EmotionTypeMap values);
    void SetFrames(FrameMap values);
    void SetFrameTypes(FrameTypeMap values);
    void SetShells(ShellMap values);
    void SetShellTypes(ShellTypeMap values);
    void SetLocations(LocationMap values);
    void SetLocationTypes(LocationTypeMap values);

    // Equip the owned item with that instance id; an id no owned item has is logged as an error
    // and changes nothing.
    void SetCurrEmotionWithId(int emotionId);
    void SetCurrFrameWithId(int frameId);
    void SetCurrShellWithId(int shellId);
    void SetCurrLocationWithId(int locationId);
    // Equip the owned item of that type and raise the equipped-item event. Equipping an emotion
    // also clears its "new" mark. A type the player does not own is logged and changes nothing.
    void SetCurrEmotionWithTypeId(int typeId);
    void SetCurrFrameWithTypeId(int typeId);
    void SetCurrShellWithTypeId(int typeId);
    void SetCurrLocationWithTypeId(int typeId);

    // Marks the item new, adds it under its type id and raises the added-as-new event. A type
    // already owned is refused with an error, so the owned map keeps its first instance; the
    // answer is whether the item was added.
    bool AddNewEmotion(const std::shared_ptr<Emotion>& emotion);
    bool AddNewFrame(const std::shared_ptr<Frame>& frame);
    bool AddNewShell(const std::shared_ptr<Shell>& shell);
    bool AddNewLocation(const std::shared_ptr<Location>& location);
    // Clear the item's "new" mark and raise the new-mark-cleared event.
    void SelectNewEmotion(const std::shared_ptr<Emotion>& emotion);
    void SelectNewFrame(const std::shared_ptr<Frame>& frame);
    void SelectNewShell(const std::shared_ptr<Shell>& shell);
    void SelectNewLocation(const std::shared_ptr<Location>& location);

    // The backdrop of the next match: a uniform draw among the owned locations of that group, in
    // the owned map's order; the first owned location when none is of that group; null when the
    // player owns no location, and the caller keeps its current one.
    std::shared_ptr<Location> GetRandomLocation(E_LocationGroup locationGroup) const;
    // Replaces the draw of GetRandomLocation; an empty function restores the engine's.
    void SetRandomRange(RandomRange randomRange);

protected:
    CosmeticsTopic() = default;
    ~CosmeticsTopic() = default;

private:
    EmotionMap emotions_;
    EmotionTypeMap emotionTypes_;
    std::shared_ptr<Emotion> currEmotion_;
    FrameMap frames_;
    FrameTypeMap frameTypes_;
    std::shared_ptr<Frame> currFrame_;
    ShellMap shells_;
    ShellTypeMap shellTypes_;
    std::shared_ptr<Shell> currShell_;
    LocationMap locations_;
    LocationTypeMap locationTypes_;
    std::shared_ptr<Location> currLocation_;
    RandomRange randomRange_;
};

}  // namespace Ornavel
