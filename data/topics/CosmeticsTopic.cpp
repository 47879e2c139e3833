/*
 * Keeps the player's emotions, frames, shells and locations, each kind with an owned map keyed by
 * type id, a catalogue of types and one current item. Selecting by item id resolves to the type id
 * and continues in the type id variant, which stores the current item and raises the event.
 * Additions pass through one shared template that refuses null and duplicates, and the events are
 * raised only after the maps have changed. The catalogues are stored without an event.
 */
#include "data/topics/CosmeticsTopic.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"
#include "engine/math/Random.h"

namespace Ornavel {
namespace {

constexpr std::string_view kLogPrefix = "DataManager";

// The four kinds share every rule; only their maps, events and texts differ.
template <class Item>
std::shared_ptr<Item> FindById(const Base::OrderedMap<int, std::shared_ptr<Item>>& items, int id) {
    // The maps are keyed by type id, so an item's own id can only be found by scanning. The first
    // match in map order wins, and null entries are skipped.
    for (const auto& [typeId, item] : items) {
        if (item && item->Id() == id)
            return item;
    }
    return nullptr;
}

// The answer points at the map's own slot, so it holds only while the map is unchanged; the
// callers copy the shared pointer at once. An unowned type gives null and logs an error.
template <class Item>
const std::shared_ptr<Item>* FindOwnedType(const Base::OrderedMap<int, std::shared_ptr<Item>>& items,
                                           int typeId, std::string_view kind) {
    const std::shared_ptr<Item>* item = items.Get(typeId);
    if (!item)
        Base::Log::Error(kLogPrefix,
                         std::string(kind) + " does not contain type id: " + std::to_string(typeId));
    return item;
}

// A second instance of an owned type is refused so that the map keeps the first, as the
// mapping of the owned lists does.
template <class Item>
bool AddNew(Base::OrderedMap<int, std::shared_ptr<Item>>& items, const std::shared_ptr<Item>& item,
            std::string_view containsText) {
    if (!item)
        return false;
    // The item must have a type, since the type's id becomes the map key.
    const int typeId = item->Type()->Id;
    if (items.Contains(typeId)) {
        Base::Log::Error(kLogPrefix, std::string(containsText) + std::to_string(typeId));
        return false;
    }
    // Marked only after the duplicate check, so a refused item keeps the mark it came with.
    item->SetIsNew(true);
    items.Set(typeId, item);
    return true;
}

}  // namespace

bool CosmeticsTopic::IsFirstRecivedEmotion() const {
    // A missing key reads as 1, so the answer is true until false has been stored. The default is
    // the reason for reading an integer here.
    return Core::Preferences::Store().GetInt(DataPreferenceKeys::kIsFirstRecivedEmotion, 1) == 1;
}

void CosmeticsTopic::SetIsFirstRecivedEmotion(bool value) {
    Core::Preferences::Store().SetBool(DataPreferenceKeys::kIsFirstRecivedEmotion, value);
}

void CosmeticsTopic::SetEmotions(EmotionMap values) {
    // Replaces the whole map but leaves the current emotion alone, which keeps pointing at its old
    // instance until one is selected again. The setters of the other owned maps work the same way.
    emotions_ = std::move(values);
    onEmotionsInited.Raise();
}

void CosmeticsTopic::SetEmotionTypes(EmotionTypeMap values) {
    emotionTypes_ = std::move(values);
}

void CosmeticsTopic::SetFrames(FrameMap values) {
    frames_ = std::move(values);
    onFramesInited.Raise();
}

void CosmeticsTopic::SetFrameTypes(FrameTypeMap values) {
    frameTypes_ = std::move(values);
}

void CosmeticsTopic::SetShells(ShellMap values) {
    shells_ = std::move(values);
    onShellsInited.Raise();
}

void CosmeticsTopic::SetShellTypes(ShellTypeMap values) {
    shellTypes_ = std::move(values);
}

void CosmeticsTopic::SetLocations(LocationMap values) {
    locations_ = std::move(values);
    onLocationsInited.Raise();
}

void CosmeticsTopic::SetLocationTypes(LocationTypeMap values) {
    locationTypes_ = std::move(values);
}

void CosmeticsTopic::SetCurrEmotionWithId(int emotionId) {
    if (const std::shared_ptr<Emotion> emotion = FindById(emotions_, emotionId))
        SetCurrEmotionWithTypeId(emotion->Type()->Id);
    else
        Base::Log::Error(kLogPrefix, "No emotion with ID: " + std::to_string(emotionId));
}

void CosmeticsTopic::SetCurrFrameWithId(int frameId) {
    if (const std::shared_ptr<Frame> frame = FindById(frames_, frameId))
        SetCurrFrameWithTypeId(frame->Type()->Id);
    else
        Base::Log::Error(kLogPrefix, "No frame with ID: " + std::to_string(frameId));
}

void CosmeticsTopic::SetCurrShellWithId(int shellId) {
    if (const std::shared_ptr<Shell> shell = FindById(shells_, shellId))
        SetCurrShellWithTypeId(shell->Type()->Id);
    else
        Base::Log::Error(kLogPrefix, "No shell with ID: " + std::to_string(shellId));
}

void CosmeticsTopic::SetCurrLocationWithId(int locationId) {
    if (const std::shared_ptr<Location> location = FindById(locations_, locationId))
        SetCurrLocationWithTypeId(location->Type()->Id);
    else
        Base::Log::Error(kLogPrefix, "No location with ID: " + std::to_string(locationId));
}

void CosmeticsTopic::SetCurrEmotionWithTypeId(int typeId) {
    // For an unowned type the current emotion stays as it was and no event is raised.
    const std::shared_ptr<Emotion>* emotion = FindOwnedType(emotions_, typeId, "Emotions");
    if (!emotion)
        return;
    currEmotion_ = *emotion;
    // Making an emotion current also ends its "new" state, before listeners hear of the change.
    // The frame, shell and location variants leave the mark to their SelectNew methods.
    currEmotion_->SetIsNew(false);
    onCurrEmotionChanged.Raise(currEmotion_);
}

void CosmeticsTopic::SetCurrFrameWithTypeId(int typeId) {
    const std::shared_ptr<Frame>* frame = FindOwnedType(frames_, typeId, "Frames");
    if (!frame)
        return;
    currFrame_ = *frame;
    // Raised even when the frame was already the current one, because nothing compares the old
    // choice with the new.
    onCurrFrameChanged.Raise(currFrame_);
}

void CosmeticsTopic::SetCurrShellWithTypeId(int typeId) {
    const std::shared_ptr<Shell>* shell = FindOwnedType(shells_, typeId, "Shells");
    if (!shell)
        return;
    currShell_ = *shell;
    onCurrShellChanged.Raise(currShell_);
}

void CosmeticsTopic::SetCurrLocationWithTypeId(int typeId) {
    const std::shared_ptr<Location>* location = FindOwnedType(locations_, typeId, "Locations");
    if (!location)
        return;
    currLocation_ = *location;
    onCurrLocationChanged.Raise(currLocation_);
}

bool CosmeticsTopic::AddNewEmotion(const std::shared_ptr<Emotion>& emotion) {
    // False covers both a null emotion and a type already owned; neither raises the event.
    if (!AddNew(emotions_, emotion, "Emotions contains key: "))
        return false;
    onNewEmotionAdded.Raise(emotion);
    return true;
}

bool CosmeticsTopic::AddNewFrame(const std::shared_ptr<Frame>& frame) {
    if (!AddNew(frames_, frame, "Frames contains key: "))
        return false;
    onNewFrameAdded.Raise(frame);
    return true;
}

bool CosmeticsTopic::AddNewShell(const std::shared_ptr<Shell>& shell) {
    if (!AddNew(shells_, shell, "Shells contains key: "))
        return false;
    onNewShellAdded.Raise(shell);
    return true;
}

bool CosmeticsTopic::AddNewLocation(const std::shared_ptr<Location>& location) {
    if (!AddNew(locations_, location, "Locations contains key: "))
        return false;
    onNewLocationAdded.Raise(location);
    return true;
}

// Acts on the instance passed in without looking it up, so the mark changes on exactly that
// object, and the current emotion is not touched.
void CosmeticsTopic::SelectNewEmotion(const std::shared_ptr<Emotion>& emotion) {
    if (!emotion)
        return;
    emotion->SetIsNew(false);
    onNewEmotionSelcted.Raise(emotion);
}

void CosmeticsTopic::SelectNewFrame(const std::shared_ptr<Frame>& frame) {
    if (!frame)
        return;
    frame->SetIsNew(false);
    onNewFrameSelcted.Raise(frame);
}

void CosmeticsTopic::SelectNewShell(const std::shared_ptr<Shell>& shell) {
    if (!shell)
        return;
    shell->SetIsNew(false);
    onNewShellSelected.Raise(shell);
}

void CosmeticsTopic::SelectNewLocation(const std::shared_ptr<Location>& location) {
    if (!location)
        return;
    location->SetIsNew(false);
    onNewLocationSelected.Raise(location);
}

// Draws among the owned locations of the group. If the player owns none of that group, the first
// owned location of whatever group is used instead, and null comes back only when that first entry
// is missing or null.
std::shared_ptr<Location> CosmeticsTopic::GetRandomLocation(E_LocationGroup locationGroup) const {
    std::vector<std::shared_ptr<Location>> candidates;
    for (const auto& [typeId, location] : locations_) {
        // The type stores its group as a plain integer, hence the cast of the enum for the
        // comparison.
        if (location && location->Type()->Group == static_cast<int>(locationGroup))
            candidates.push_back(location);
    }
    if (candidates.empty()) {
        const auto* first = locations_.First();
        return first ? first->second : nullptr;
    }
    const int count = static_cast<int>(candidates.size());
    // The upper bound is meant to be exclusive: with three candidates the usable draws are 0, 1
    // and 2, and a replaced draw that answers 3 falls back to 0 below.
    int index = randomRange_ ? randomRange_(0, count) : Engine::Random::Range(0, count);
    // A replaced draw outside the range must not read past the list.
    if (index < 0 || index >= count)
        index = 0;
    return candidates[static_cast<std::size_t>(index)];
}

// Replaces the draw used by GetRandomLocation, for instance to make the choice predictable. An
// empty function brings back the engine's own draw.
void CosmeticsTopic::SetRandomRange(RandomRange randomRange) {
    randomRange_ = std::move(randomRange);
}

}  // namespace Ornavel
