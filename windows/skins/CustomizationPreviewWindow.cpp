/*
 * Puts a product's first item on a copy of the player's card, describes it and shows its price on
 * the buy button. Show first gives the card the player's data and the ship renderer, then branches
 * on the item's type: Describe checks the catalogue and writes the texts, and only if it succeeds
 * does the card take the frame, shell or emotion. A shell also starts the DemoShooting routine.
 * The price is filled in whatever the item is, and the buy click goes to the opener through an
 * event that Hide clears.
 */
#include "windows/skins/CustomizationPreviewWindow.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/cosmetics/EmotionTypeResources.h"
#include "data/cosmetics/FrameTypeResources.h"
#include "data/player/PlayerInfo.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItemResources.h"
#include "data/cosmetics/ShellTypeResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/PlayerInfoView.h"

namespace Ornavel::UI::Window {

namespace {

// The item's name in its type's rarity colour and the type's collection; false (texts unchanged)
// for a type the catalogue lacks.
template <class TypeResources, class Map>
bool Describe(const Map& types, const ReceivedItem& item, Engine::Text* typeText,
              Engine::Text* collectionText) {
    const auto* type = types.Get(item.TypeId());
    // Get returns a pointer to the stored pointer, so two things are ruled out before the double
    // dereference: an Id that is not in the catalogue and an entry that is null.
    if (type == nullptr || *type == nullptr) {
        Base::Log::Warning("CustomizationPreviewWindow", "Unknown type " + std::to_string(item.TypeId()));
        return false;
    }
    // A missing label is skipped and does not count as failure, so the item can still be tried on
    // with neither text present.
    if (typeText != nullptr) {
        typeText->SetText(ReceivedItemResources::GetName(item));
        typeText->SetColor(TypeResources::GetRarityNameColor(**type));
    }
    if (collectionText != nullptr) {
        collectionText->SetText(Core::Localization::Instance()->Get(
            "customization_collection", TypeResources::GetCollectionName(**type)));
    }
    return true;
}

}  // namespace

void CustomizationPreviewWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = buyButton_.Get()) {
        // The handler is virtual, so a derived window that overrides it receives the click through
        // this same subscription.
        button->onClick.Subscribe(this, &CustomizationPreviewWindow::BuyButton_OnClick);
    }
}

void CustomizationPreviewWindow::Show(bool /*animation*/) {
    Base::Log::Warning("CustomizationPreviewWindow", "Use another Show");
}

void CustomizationPreviewWindow::Show(const std::shared_ptr<Product>& product,
                                      ShipRenderHandler* shipRenderHandler, bool animation) {
    // Calls the base directly; the override taking just `animation` would log its warning and
    // leave the window closed.
    BaseWindow::Show(animation);
    // With no product the window is open but nothing below runs, so the card, texts and price keep
    // their earlier state.
    if (product == nullptr) {
        return;
    }
    DataManager& store = *DataManager::Instance();
    // The card gets the player's own data before the item is applied further down; in the other
    // order that data could replace the item being tried on.
    PlayerInfoView* card = playerInfoView_.Get();
    if (card != nullptr) {
        // Without the player's record (GetPlayerInfo says why) the card keeps its look but still
        // takes the preview, so the product can be tried on.
        if (const std::shared_ptr<PlayerInfo> info = store.GetPlayerInfo()) {
            card->Set(*info, shipRenderHandler);
        } else {
            card->SetShipRenderHandler(shipRenderHandler);
        }
    }
    // Just the first received item is previewed, even when the product holds several. An empty
    // list gives null, which skips the preview and goes on to the price.
    const std::shared_ptr<ReceivedItem> item =
        product->ReceivedItems.empty() ? nullptr : product->ReceivedItems.front();
    // The texts depend on the card too: without a card to try the item on, Describe is not called.
    if (item != nullptr && card != nullptr) {
        switch (item->Type()) {
            case E_ReceivedItemType::Frame:
                if (Describe<FrameTypeResources>(store.FrameTypes(), *item, typeText_.Get(),
                                                 collectionText_.Get())) {
                    card->SetFrame(item->TypeId());
                }
                break;
            case E_ReceivedItemType::Shell:
                if (Describe<ShellTypeResources>(store.ShellTypes(), *item, typeText_.Get(),
                                                 collectionText_.Get())) {
                    card->SetShell(item->TypeId());
                    // Started after SetShell, so that the first volley already uses the previewed
                    // shell.
                    StartRoutine(DemoShooting());
                }
                break;
            case E_ReceivedItemType::Emotion:
                if (Describe<EmotionTypeResources>(store.EmotionTypes(), *item, typeText_.Get(),
                                                   collectionText_.Get())) {
                    card->SetEmotion(item->TypeId());
                    card->ShowEmotion(E_EmotionItemType::Hello);
                }
                break;
            // Other item types leave the card and the two texts untouched.
            default:
                break;
        }
    }
    if (Engine::Text* text = priceText_.Get()) {
        text->SetText(product->DisplayPrice());
    }
    if (Engine::Image* image = priceImage_.Get()) {
        // The icon stands for a price paid in stuff and is taken from the first entry. An empty
        // list or a null first entry hides it, and the flag is applied both ways so that a reused
        // window does not keep the last product's state.
        const bool stuffPrice = !product->StuffPrice.empty() && product->StuffPrice.front() != nullptr;
        image->GetGameObject()->SetActive(stuffPrice);
        if (stuffPrice) {
            image->SetSprite(
                StuffTypeResources::GetPriceIconSprite(product->StuffPrice.front()->StuffTypeId));
            // Comes after SetSprite because the native size is that of the sprite just set.
            image->SetNativeSize();
        }
    }
}

Engine::Routine CustomizationPreviewWindow::DemoShooting() {
    while (true) {
        // The card is fetched again on each round, since it may have gone during the wait; a round
        // without it fires nothing and the loop carries on. The loop has no exit of its own and
        // runs until the routine is stopped. With the interval of 3 s, volleys fall at about 0, 3
        // and 6 s.
        if (PlayerInfoView* card = playerInfoView_.Get()) {
            card->PlayDemoShooting();
        }
        co_await Engine::WaitSeconds(kDemoShootingInterval);
    }
}

void CustomizationPreviewWindow::Hide(bool animation) {
    // Dropped so that the opener of one product does not hear the buy click of the next; openers
    // subscribe anew for each showing.
    onBuyButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

void CustomizationPreviewWindow::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise();
    }
}

Engine::GameObject* CustomizationPreviewWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("CustomizationPreviewWindow");
    auto* window = root->AddComponent<CustomizationPreviewWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1200.0f});
    window->typeText_ = WindowTemplate::CreateLabel(panel, "TypeText", {820.0f, 90.0f}, {0.0f, 520.0f}, 48);
    Engine::RectTransform* cardRect =
        Engine::UiBuilder::CreateRect(panel, "PlayerInfoView", {820.0f, 700.0f}, {0.0f, 80.0f});
    Engine::GameObject* card = cardRect->GetGameObject();
    auto* view = card->AddComponent<PlayerInfoView>();
    // The card's children are gathered here and handed over in one SetParts call. They are created
    // under `card`, so their positions are relative to it and not to the panel.
    PlayerInfoView::Parts parts;
    parts.levelText = WindowTemplate::CreateLabel(card, "LevelText", {100.0f, 60.0f}, {-340.0f, 300.0f}, 36);
    parts.nicknameText =
        WindowTemplate::CreateLabel(card, "NicknameText", {500.0f, 60.0f}, {0.0f, 300.0f}, 36);
    // Same size as the card, so a frame placed in it can surround the whole card.
    parts.frameContainer = Engine::UiBuilder::CreateRect(card, "FrameContainer", {820.0f, 700.0f});
    parts.emotionContainer =
        Engine::UiBuilder::CreateRect(card, "EmotionContainer", {300.0f, 300.0f}, {250.0f, 150.0f});
    view->SetParts(parts);
    window->playerInfoView_ = view;
    window->collectionText_ =
        WindowTemplate::CreateLabel(panel, "CollectionText", {820.0f, 60.0f}, {0.0f, -340.0f}, 34);
    window->buyButton_ =
        WindowTemplate::CreateButton(panel, "BuyButton", "", {420.0f, 130.0f}, {0.0f, -500.0f});
    window->priceText_ = WindowTemplate::LabelOf(window->buyButton_.Get());
    // Parented to the buy button, so it moves with it; `buyButton_` must therefore be set before
    // this line. The offset of -150 puts it on the left side of the 420 wide button.
    window->priceImage_ =
        Engine::UiBuilder::CreatePanel(window->buyButton_->GetGameObject(), "PriceImage", {60.0f, 60.0f},
                                       Engine::Color::White(), {-150.0f, 0.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 540.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
