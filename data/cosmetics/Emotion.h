#pragma once
#include <memory>
#include <string>
#include <utility>

#include "data/cosmetics/EmotionType.h"

namespace Ornavel {

// A emotion the player owns: an instance issued by the server, of a catalogue type shared with the
// data store.
class Emotion {
public:
    // The type that stands for no emotion at all: no reaction is shown for it.
    static constexpr int NONE_TYPE_ID = 1;

    // `type` must not be null: the owned maps are keyed by its id.
    Emotion(int id, std::shared_ptr<EmotionType> type);

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    const std::shared_ptr<EmotionType>& Type() const { return type_; }
    void SetType(std::shared_ptr<EmotionType> type);

    // The "new" badge mark lives in the preference store under the instance id, so it survives
    // restarts and belongs to this item, not to its type.
    bool IsNew() const;
    void SetIsNew(bool value) const;

    // "[Emotion] Id: {0}, Type: {1}, IsNew: {2}".
    std::string ToString() const;

private:
    int id_;
    std::shared_ptr<EmotionType> type_;
};

}  // namespace Ornavel
