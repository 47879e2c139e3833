#pragma once
#include <memory>
#include <string>
#include <utility>

#include "data/cosmetics/ShellType.h"

namespace Ornavel {

// A shell the player owns: an instance issued by the server, of a catalogue type shared with the
// data store.
class Shell {
public:
    // `type` must not be null: the owned maps are keyed by its id.
    Shell(int id, std::shared_ptr<ShellType> type);

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    const std::shared_ptr<ShellType>& Type() const { return type_; }
    void SetType(std::shared_ptr<ShellType> type);

    // The "new" badge mark lives in the preference store under the instance id, so it survives
    // restarts and belongs to this item, not to its type.
    bool IsNew() const;
    void SetIsNew(bool value) const;

    // "[Shell] Id: {0}, Type: {1}, IsNew: {2}".
    std::string ToString() const;

private:
    int id_;
    std::shared_ptr<ShellType> type_;
};

}  // namespace Ornavel
