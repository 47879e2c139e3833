#pragma once
#include <string>

#include "data/E_ReceivedItemType.h"

namespace Ornavel {

// One granted reward or item: a kind, a type id and a count. Base of the reward records that
// carry what was granted (skins, frames, ships...); lists of rewards hold them by shared
// pointer, so the views and the match that show one item see the same object.
class ReceivedItem {
public:
    ReceivedItem(E_ReceivedItemType type, int typeId, int count)
        : type_(type), typeId_(typeId), count_(count) {}
    virtual ~ReceivedItem() = default;

    E_ReceivedItemType Type() const { return type_; }
    void SetType(E_ReceivedItemType type) { type_ = type; }
    int TypeId() const { return typeId_; }
    void SetTypeId(int typeId) { typeId_ = typeId; }
    int Count() const { return count_; }
    void SetCount(int value) { count_ = value; }

    // "[ReceivedItem] Type: {0}, TypeId: {1}, Count: {2}".
    virtual std::string ToString() const;
    // "Type: {0}, TypeId: {1}".
    virtual std::string ToShortString() const;

private:
    E_ReceivedItemType type_;
    int typeId_;
    int count_;
};

}  // namespace Ornavel
