/*
 * Copies a player's data into whichever widgets are bound and looks after the frame and emotion
 * objects made for the card. Setting a player writes the texts and flag, hands the ship to the
 * preview, replaces the frame and only remembers the emotion type; the bubble appears on a later
 * ShowEmotion. The preview has to be bound before the player is set, or the ship is named but not
 * drawn.
 */
#include "ui/views/PlayerInfoView.h"

#include <string>

#include "base/Log.h"
#include "core/UserResources.h"
#include "core/localization/Localization.h"
#include "data/cosmetics/EmotionTypeResources.h"
#include "data/cosmetics/FrameTypeResources.h"
#include "data/player/PlayerInfo.h"
#include "data/seasons/Season.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/views/EmotionView.h"
#include "ui/views/ShipRenderHandler.h"

namespace Ornavel::UI {

namespace {

constexpr const char* kLogPrefix = "PlayerInfoView";

// Skips a label that is not bound, so a card may leave out some of its texts.
void SetLabel(Engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

}  // namespace

void PlayerInfoView::SetParts(const Parts& parts) {
    shipRenderHandler_ = parts.shipRenderHandler;
    levelText_ = parts.levelText;
    flagIcon_ = parts.flagIcon;
    nicknameText_ = parts.nicknameText;
    ratingText_ = parts.ratingText;
    winStreakGO_ = parts.winStreakGO;
    winStreakText_ = parts.winStreakText;
    shipNameText_ = parts.shipNameText;
    frameContainer_ = parts.frameContainer;
    emotionContainer_ = parts.emotionContainer;
}

// Stores the preview first because the one-argument Set reads it while handling the ship.
void PlayerInfoView::Set(const PlayerInfo& playerInfo, ShipRenderHandler* shipRenderHandler) {
    shipRenderHandler_ = shipRenderHandler;
    Set(playerInfo);
}

void PlayerInfoView::SetShipRenderHandler(ShipRenderHandler* shipRenderHandler) {
    shipRenderHandler_ = shipRenderHandler;
}

void PlayerInfoView::Set(const PlayerInfo& playerInfo) {
    SetLabel(levelText_.Get(), std::to_string(playerInfo.Level));
    SetLabel(nicknameText_.Get(), playerInfo.Nickname);
    if (const std::shared_ptr<Ornavel::Season>& season = playerInfo.Season) {
        SetLabel(ratingText_.Get(), Core::Localization::Instance()->Get("search_opponent_rating", season->WorldRating));
        if (Engine::GameObject* badge = winStreakGO_.Get()) {
            // A single win is no streak: 1 hides the badge, 2 shows it. The number below is
            // written either way.
            badge->SetActive(season->WinStreak > 1);
        }
        SetLabel(winStreakText_.Get(), std::to_string(season->WinStreak));
    } else {
        Base::Log::Warning(kLogPrefix, "Player card without a season");
    }
    if (Engine::Image* flag = flagIcon_.Get()) {
        flag->SetSprite(Core::UserResources::GetFlagSprite(playerInfo.Country));
        flag->SetNativeSize();
    }
    if (const std::shared_ptr<Ornavel::ShipInfo>& ship = playerInfo.ShipInfo) {
        SetLabel(shipNameText_.Get(), ShipTypeResources::GetName(ship->TypeId, ship->Level, ship->SkinTypeId));
        if (ShipRenderHandler* preview = shipRenderHandler_.Get()) {
            preview->Set(ship->TypeId, ship->SkinTypeId, kPreviewLocationTypeId);
            // Switched on here as well as in OnEnable, since the card may have been enabled before
            // this preview was bound.
            preview->SetCameraActive(true);
        } else {
            Base::Log::Warning(kLogPrefix, "Player card without a ship preview");
        }
    } else {
        Base::Log::Warning(kLogPrefix, "Player card without a ship");
    }
    SetFrame(playerInfo.FrameTypeId);
    emotionTypeId_ = playerInfo.EmotionTypeId;
    // A bubble still on screen was made for the earlier emotion type, so it goes; nothing new is
    // shown here.
    HideEmotion();
}

void PlayerInfoView::SetFrame(int typeId) {
    // The old frame goes before the new one is looked up, so a type that has no view leaves the
    // card frameless instead of keeping the previous frame.
    Engine::Destroy(frameGO_.Get());
    frameGO_ = nullptr;
    Engine::GameObject* frame = FrameTypeResources::GetView(typeId);
    if (frame == nullptr) {
        return;
    }
    if (Engine::Transform* container = frameContainer_.Get()) {
        frame->GetTransform()->SetParent(container, false);
    }
    // Remembered even when there is no container, so the next SetFrame can still destroy it.
    frameGO_ = frame;
}

// Affects the next ShowEmotion only; a bubble already on screen stays as it is.
void PlayerInfoView::SetEmotion(int typeId) {
    emotionTypeId_ = typeId;
}

void PlayerInfoView::ShowEmotion(E_EmotionItemType emotionItemType) {
    // Removing the current bubble first keeps repeated calls from stacking views, and means that
    // asking with the none type still clears the card.
    HideEmotion();
    if (emotionTypeId_ == kNoEmotionTypeId) {
        return;
    }
    EmotionView* view = EmotionTypeResources::GetEmotionView(emotionTypeId_, emotionItemType, emotionContainer_.Get());
    emotionView_ = view;
    if (view != nullptr) {
        view->Show();
    }
}

// Clearing the reference afterwards means a second call finds nothing to destroy.
void PlayerInfoView::HideEmotion() {
    if (EmotionView* view = emotionView_.Get()) {
        Engine::Destroy(view->GetGameObject());
    }
    emotionView_ = nullptr;
}

void PlayerInfoView::SetShell(int typeId) {
    if (ShipRenderHandler* preview = shipRenderHandler_.Get()) {
        preview->SetShell(typeId);
    }
}

void PlayerInfoView::SetLocation(int typeId) {
    if (ShipRenderHandler* preview = shipRenderHandler_.Get()) {
        preview->SetLocation(typeId);
    }
}

void PlayerInfoView::PlayDemoShooting() {
    if (ShipRenderHandler* preview = shipRenderHandler_.Get()) {
        preview->PlayDemoShooting();
    }
}

void PlayerInfoView::OnEnable() {
    if (ShipRenderHandler* preview = shipRenderHandler_.Get()) {
        preview->SetCameraActive(true);
    }
}

void PlayerInfoView::OnDisable() {
    if (ShipRenderHandler* preview = shipRenderHandler_.Get()) {
        preview->SetCameraActive(false);
    }
    // The bubble does not come back when the card is enabled again; ShowEmotion has to be called
    // anew.
    HideEmotion();
}

}  // namespace Ornavel::UI
