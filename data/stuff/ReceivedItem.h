#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/E_ReceivedItemType.h"
#include "data/ships/E_SkinPropertyType.h"

namespace Ornavel {

class ShipInfo;
class Skin;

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

// A granted skin instance; the count is always 1.
class SkinReceivedItem final : public ReceivedItem {
public:
    SkinReceivedItem(int typeId, int skinId, std::vector<E_SkinPropertyType> propertyTypes);

    int Id;
    std::vector<E_SkinPropertyType> PropertyTypes;

    // "[SkinReceivedItem] Type: {0}, TypeId: {1}, Count: {2}, Id: {3}, PropertyTypes: {4}", {4}
    // being the number of property types.
    std::string ToString() const override;
};

// A granted cosmetic instance (frame, emotion, shell or location); the count is always 1. The
// four kinds differ only in their kind and in the class name of their text.
class CosmeticReceivedItem : public ReceivedItem {
public:
    int Id;

    // "[<class>] Type: {0}, TypeId: {1}, Count: {2}, Id: {3}".
    std::string ToString() const override;

protected:
    CosmeticReceivedItem(E_ReceivedItemType type, int typeId, int id, const char* className)
        : ReceivedItem(type, typeId, 1), Id(id), className_(className) {}

private:
    const char* className_;
};

class FrameReceivedItem final : public CosmeticReceivedItem {
public:
    FrameReceivedItem(int typeId, int frameId)
        : CosmeticReceivedItem(E_ReceivedItemType::Frame, typeId, frameId, "FrameReceivedItem") {}
};

class EmotionReceivedItem final : public CosmeticReceivedItem {
public:
    EmotionReceivedItem(int typeId, int emotionId)
        : CosmeticReceivedItem(E_ReceivedItemType::Emotion, typeId, emotionId, "EmotionReceivedItem") {}
};

class ShellReceivedItem final : public CosmeticReceivedItem {
public:
    ShellReceivedItem(int typeId, int shellId)
        : CosmeticReceivedItem(E_ReceivedItemType::Shell, typeId, shellId, "ShellReceivedItem") {}
};

class LocationReceivedItem final : public CosmeticReceivedItem {
public:
    LocationReceivedItem(int typeId, int locationId)
        : CosmeticReceivedItem(E_ReceivedItemType::Location, typeId, locationId, "LocationReceivedItem") {}
};

// A granted or raised ship (`ShipToLevel`, `ShipAddLevel`): the ship as it is after the grant
// and the skin built with it. Either may be null when the server's record had none.
class ShipReceivedItem final : public ReceivedItem {
public:
    ShipReceivedItem(E_ReceivedItemType type, int typeId, int count,
                     std::shared_ptr<Ornavel::ShipInfo> shipInfo, std::shared_ptr<Ornavel::Skin> skin);

    std::shared_ptr<Ornavel::ShipInfo> ShipInfo;
    std::shared_ptr<Ornavel::Skin> Skin;

    // "[ShipReceivedItem] Type: {1}, ShipInfo: {2}, Skin: {3}"; a null record is the empty text, and
    // a skin shows its instance and type ids.
    std::string ToString() const override;
};

}  // namespace Ornavel
