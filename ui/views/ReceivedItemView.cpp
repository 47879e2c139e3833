/*
 * Turns a granted item into label texts and pictures. Callers use the virtual `Set`; most kinds
 * run the base version first for name and count, then add an icon and perhaps a background from
 * the resource lookups, while the ship kind builds its own texts. Catalogue kinds go through
 * `Entry`, whose empty result means "leave the template's pictures", and the texts are still
 * written in that case. The parts handed over by `SetParts` and `SetLevelText` are tested before
 * each use, so a template may omit some of them.
 */
#include "ui/views/ReceivedItemView.h"

#include <cstdlib>

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "data/stuff/ChestTypeResources.h"
#include "data/DataManager.h"
#include "data/cosmetics/EmotionTypeResources.h"
#include "data/cosmetics/FrameTypeResources.h"
#include "data/cosmetics/LocationTypeResources.h"
#include "data/seasons/RankResources.h"
#include "data/stuff/ReceivedItemResources.h"
#include "data/seasons/Season.h"
#include "data/cosmetics/ShellTypeResources.h"
#include "data/ships/ShipType.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinType.h"
#include "data/ships/SkinTypeResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::UI {

namespace {

constexpr const char* kLogPrefix = "ReceivedItemView";

// The item's type as a decimal number, used as the ending of localization keys: a type with the
// value 3 reads "received_item_name_3". Renumbering the enum would therefore point views at other
// texts.
std::string KindNumber(const ReceivedItem& item) {
    return std::to_string(static_cast<int>(item.Type()));
}

// The catalogue entry of the item's type id, or null with a warning: an item newer than the
// catalogue keeps the template's pictures rather than failing the whole reward list.
template <class Map>
auto Entry(const Map& types, int typeId, const char* typesName) -> decltype(*types.Get(typeId)) {
    // The result is a reference, so the empty entry has to outlive the call; each instantiation
    // keeps one static for its own entry type.
    static const typename std::decay_t<decltype(*types.Get(typeId))> none;
    const auto* entry = types.Get(typeId);
    // Two kinds of miss are treated alike: no slot for the id, and a slot that holds an empty
    // pointer. After this test the caller only has to check the returned entry itself.
    if (entry == nullptr || !*entry) {
        Base::Log::Warning(kLogPrefix, std::string("Does not exist ") + typesName + " id: " + std::to_string(typeId));
        return none;
    }
    return *entry;
}

}  // namespace

void ReceivedItemView::SetParts(Engine::Image* bgImage, Engine::Text* nameText, Engine::Image* iconImage,
                                Engine::Text* countText) {
    bgImage_ = bgImage;
    nameText_ = nameText;
    iconImage_ = iconImage;
    countText_ = countText;
}

// Writes name and count only. The icon and background are left alone, so a kind without its own
// class keeps what its template shows.
void ReceivedItemView::Set(const ReceivedItem& receivedItem) {
    SetName(ReceivedItemResources::GetName(receivedItem));
    SetCount(receivedItem.Count());
}

void ReceivedItemView::SetName(const std::string& value) {
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(value);
    }
}

void ReceivedItemView::SetIcon(std::shared_ptr<const Engine::Sprite> value) {
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->SetSprite(std::move(value));
        // Comes after `SetSprite`, because the native size is that of the sprite the image holds
        // now; the other order would size the icon for the previous picture.
        icon->SetNativeSize();
    }
}

// 5 gives "5" and -3 gives "- 3", with a space after the sign. For -2147483648 a plain negation
// would overflow, while the unsigned subtraction yields 2147483648.
void ReceivedItemView::SetCount(int value) {
    Engine::Text* text = countText_.Get();
    if (text == nullptr) {
        return;
    }
    if (value > 0) {
        text->SetText(std::to_string(value));
    } else if (value < 0) {
        // The magnitude as an unsigned number, so the smallest int has one too.
        text->SetText("- " + std::to_string(0u - static_cast<unsigned>(value)));
    } else {
        // Zero writes an empty text instead of skipping the label, so a view that is set again
        // does not keep its earlier count.
        text->SetText("");
    }
}

void ReceivedItemView::SetBgSprite(std::shared_ptr<const Engine::Sprite> sprite) {
    if (Engine::Image* bg = bgImage_.Get()) {
        bg->SetSprite(std::move(sprite));
    }
}

// The base call fills name and count, and only the icon is added here; the background stays as in
// the template.
void StuffReceivedItemView::Set(const ReceivedItem& receivedItem) {
    ReceivedItemView::Set(receivedItem);
    SetIcon(StuffTypeResources::GetIconSprite(static_cast<E_StuffTypeId>(receivedItem.TypeId())));
}

void ChestReceivedItemView::Set(const ReceivedItem& receivedItem) {
    ReceivedItemView::Set(receivedItem);
    SetIcon(ChestTypeResources::GetIconSprite(receivedItem.TypeId()));
}

void SkinReceivedItemView::Set(const ReceivedItem& receivedItem) {
    ReceivedItemView::Set(receivedItem);
    // Tested before `Entry`, so an id of 0 or less leaves the pictures alone without logging a
    // warning. Name and count are already written by this point.
    if (receivedItem.TypeId() <= 0) {
        return;
    }
    const auto& skinType = Entry(DataManager::Instance()->SkinTypes(), receivedItem.TypeId(), "SkinTypes");
    if (!skinType) {
        return;
    }
    SetIcon(SkinTypeResources::GetSmallSprite(skinType->Id));
    // The background depends on the skin's rarity, not on its id, so skins of one rarity share it.
    SetBgSprite(SkinTypeResources::GetSmallBg(skinType->Rarity));
}

namespace {

// Shared body of the frame, emotion, shell and location views. `Resources` supplies the static
// `GetIconSprite` and `GetBgSprite`, and `types` is the matching catalogue; the two must belong to
// the same kind, since the id found in one is looked up in the other.
template <class Resources, class Map>
void SetCosmetic(ReceivedItemView& view, const ReceivedItem& item, const Map& types, const char* typesName) {
    // The qualified name turns off virtual dispatch. A plain `view.Set(item)` would land in the
    // subclass override that called this function and recurse without end.
    view.ReceivedItemView::Set(item);
    const auto& type = Entry(types, item.TypeId(), typesName);
    if (!type) {
        return;
    }
    view.SetIcon(Resources::GetIconSprite(type->Id));
    // `SetBgSprite` is protected and this is a free function, so the background is reached through
    // the public getter.
    if (Engine::Image* bg = view.BgImage()) {
        bg->SetSprite(Resources::GetBgSprite(type->Rarity));
    }
}

}  // namespace

void FrameReceivedItemView::Set(const ReceivedItem& receivedItem) {
    SetCosmetic<FrameTypeResources>(*this, receivedItem, DataManager::Instance()->FrameTypes(), "FrameTypes");
}

void EmotionReceivedItemView::Set(const ReceivedItem& receivedItem) {
    SetCosmetic<EmotionTypeResources>(*this, receivedItem, DataManager::Instance()->EmotionTypes(), "EmotionTypes");
}

void ShellReceivedItemView::Set(const ReceivedItem& receivedItem) {
    SetCosmetic<ShellTypeResources>(*this, receivedItem, DataManager::Instance()->ShellTypes(), "ShellTypes");
}

void LocationReceivedItemView::Set(const ReceivedItem& receivedItem) {
    SetCosmetic<LocationTypeResources>(*this, receivedItem, DataManager::Instance()->LocationTypes(),
                                       "LocationTypes");
}

// The sign of the count picks the look, and zero counts as normal. Background, colour and size are
// written for both signs, so one view can go from a loss back to a gain. The two background
// sprites start out null and need to be set before this call.
void RankPointsReceivedItemView::Set(const ReceivedItem& receivedItem) {
    ReceivedItemView::Set(receivedItem);
    const bool negative = receivedItem.Count() < 0;
    SetBgSprite(negative ? negativeBgSprite_ : normalBgSprite_);
    if (Engine::Text* count = CountText()) {
        const int size = negative ? negativeCountFontSize_ : normalCountFontSize_;
        count->SetColor(negative ? negativeCountColor_ : normalCountColor_);
        count->SetFontSize(size);
        // The upper limit for fitted text moves together with the font size; with the defaults
        // both are 40 for a gain and 56 for a loss.
        count->SetResizeTextMaxSize(size);
    }
    // Before start-up has stored a season there is no current rank; the template's cup stays.
    if (const std::shared_ptr<Rank> rank = DataManager::Instance()->GetCurrentRank()) {
        SetIcon(RankResources::GetCup2Icon(rank->Number));
    } else {
        Base::Log::Warning(kLogPrefix, "No current rank for the rank points icon");
    }
}

void ShipReceivedItemView::SetLevelText(Engine::Text* text) {
    levelText_ = text;
}

// Does not call the base `Set`: the count goes into the localized name and level texts instead of
// the count label.
void ShipReceivedItemView::Set(const ReceivedItem& receivedItem) {
    const int count = receivedItem.Count();
    const std::string kind = KindNumber(receivedItem);
    const DataManager* store = DataManager::Instance();
    // The icon takes two lookups, from ship to default skin id and from there to the skin. A miss
    // in either one leaves the template's icon, and the texts below are set regardless.
    if (const auto& shipType = Entry(store->ShipTypes(), receivedItem.TypeId(), "ShipTypes")) {
        if (const auto& skinType = Entry(store->SkinTypes(), shipType->DefaultSkinTypeId, "SkinTypes")) {
            SetIcon(SkinTypeResources::GetSmallSprite(skinType->Id));
        }
    }
    Core::Localization* texts = Core::Localization::Instance();
    SetName(texts->Get("received_item_name_" + kind, ShipTypeResources::GetName(receivedItem.TypeId()), count));
    if (Engine::Text* level = levelText_.Get()) {
        level->SetText(texts->Get("received_item_additional_" + kind, count));
    }
}

void BattlePassAddLevelItemView::SetLevelText(Engine::Text* text) {
    levelText_ = text;
}

// The base call writes the usual name and count; the level label then gets a text of its own,
// formatted with the same count.
void BattlePassAddLevelItemView::Set(const ReceivedItem& receivedItem) {
    ReceivedItemView::Set(receivedItem);
    if (Engine::Text* level = levelText_.Get()) {
        level->SetText(Core::Localization::Instance()->Get("received_item_additional_" + KindNumber(receivedItem),
                                                           receivedItem.Count()));
    }
}

}  // namespace Ornavel::UI
