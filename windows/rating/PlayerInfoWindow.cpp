/*
 * Shows one player's card and lets the viewer report that player. The card given to Show is kept
 * in playerInfo_, which ShowShip and the complaint code read again later. ShowShip fills the ship
 * part and stops early where data is missing, while the rest of the card is still filled. A report
 * runs from ComplainButton_OnClick through a confirmation dialog to the routine Complaining, which
 * waits for the server and then marks the card. CreateTemplate builds the widgets and sets the
 * references that the other methods test before use.
 */
#include "windows/rating/PlayerInfoWindow.h"

#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/UserResources.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/cosmetics/FrameTypeResources.h"
#include "data/player/PlayerInfo.h"
#include "data/seasons/RankResources.h"
#include "data/seasons/Season.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/Skin.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/SkinView.h"
#include "network/E_ExceptionType.h"
#include "network/NetworkController.h"
#include "data/player/BaseStatisticsData.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ShipStatView.h"

namespace Ornavel::UI::Window {

namespace {

// Skips a reference that is not set, so one absent label does not stop the rest of the card from
// being filled.
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* label = text.Get()) {
        label->SetText(value);
    }
}

// The two named codes arrive as errors, so they are compared by number beside IsError. Any other
// error counts as not done and leaves the player free to try again.
bool IsDoneComplaint(const Network::Request& request) {
    const int code = request.ResponseCode();
    return !request.IsError() || code == static_cast<int>(Network::E_ExceptionType::ABSENCE_USER) ||
           code == static_cast<int>(Network::E_ExceptionType::YOU_ALREADY_COMPLAINED);
}

}  // namespace

void PlayerInfoWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = complainButton_.Get()) {
        button->onClick.Subscribe(this, &PlayerInfoWindow::ComplainButton_OnClick);
    }
}

void PlayerInfoWindow::Show(bool /*animation*/) {
    Base::Log::Warning("PlayerInfoWindow", "Use another Show");
}

void PlayerInfoWindow::Show(std::shared_ptr<PlayerInfo> playerInfo, bool animation) {
    BaseWindow::Show(animation);
    playerInfo_ = std::move(playerInfo);
    // The window is already open here, so a null card opens it without filling anything in.
    // ComplainButton_OnClick tests for the same null before it uses the card.
    if (playerInfo_ == nullptr) {
        return;
    }
    const PlayerInfo& card = *playerInfo_;
    DataManager& store = *DataManager::Instance();
    Core::Localization& texts = *Core::Localization::Instance();
    if (Engine::Button* button = complainButton_.Get()) {
        const std::shared_ptr<UserInfo>& user = store.UserInfo();
        // With no user in the store nothing can be compared, so the card counts as somebody
        // else's.
        const bool own = user != nullptr && card.Alias == user->Alias;
        // A card without an alias is a bot's: a report would name nobody.
        button->SetInteractable(!card.Alias.empty() && !own && !card.IsComplained());
    }
    SetText(levelText_, std::to_string(card.Level));
    // The 0 used for a card without a season also goes into the rank lookup below, so such a card
    // gets the cup of whatever rank the store returns for 0 points.
    const int rankPoints = card.Season != nullptr ? card.Season->RankPoints : 0;
    const int worldRating = card.Season != nullptr ? card.Season->WorldRating : 0;
    SetText(rankPointsText_, std::to_string(rankPoints));
    if (Engine::Image* cup = coupImage_.Get()) {
        if (const std::shared_ptr<Rank> rank = store.GetRank(rankPoints)) {
            cup->SetSprite(RankResources::GetCup2Icon(rank->Number));
            // Must follow SetSprite, because the size is taken from the sprite the image holds at
            // that moment.
            cup->SetNativeSize();
        }
    }
    SetText(nicknameText_, card.Nickname);
    SetText(ratingText_, texts.Get("search_opponent_rating", worldRating));
    if (Engine::Image* flag = flagIcon_.Get()) {
        flag->SetSprite(Core::UserResources::GetFlagSprite(card.Country));
        flag->SetNativeSize();
    }
    if (Engine::GameObject* premium = premiumGO_.Get()) {
        premium->SetActive(card.PremiumAvailable);
    }
    if (Engine::RectTransform* container = frameContainer_.Get()) {
        if (Engine::GameObject* frame = FrameTypeResources::GetView(card.FrameTypeId)) {
            frame->SetParent(container->GetGameObject(), false);
        }
    }
    ShowShip();
    // Borrowed, not owned: playerInfo_ keeps the card and its statistics alive while the labels
    // below are filled.
    const BaseStatisticsData* statistics = card.Statistics.get();
    SetText(totalWonText_, std::to_string(statistics != nullptr ? statistics->TotalWon : 0));
    SetText(totalLostText_, std::to_string(statistics != nullptr ? statistics->TotalLost : 0));
    SetText(totalDrawText_, std::to_string(statistics != nullptr ? statistics->TotalDraw : 0));
    SetText(attackMaxNumText_, std::to_string(statistics != nullptr ? statistics->AttackMax : 0));
    SetText(defenseMaxNumText_, std::to_string(statistics != nullptr ? statistics->DefenseMax : 0));
}

// Needs a non-null playerInfo_, which Show has checked before the call. The order decides what a
// partial card still shows: the name is written before the type lookup, and the skin before the
// top ship is fetched. An unknown type therefore keeps its name but gets no skin or stats, and
// without a top ship only the four bars are left out.
void PlayerInfoWindow::ShowShip() {
    const PlayerInfo& card = *playerInfo_;
    const std::shared_ptr<ShipInfo>& info = card.ShipInfo;
    if (info == nullptr) {
        return;
    }
    DataManager& store = *DataManager::Instance();
    SetText(shipNameText_, ShipTypeResources::GetName(info->TypeId, info->Level));
    const std::shared_ptr<ShipType>* type = store.ShipTypes().Get(info->TypeId);
    // Two different gaps are covered: no entry under this id, and an entry that holds a null
    // pointer.
    if (type == nullptr || *type == nullptr) {
        Base::Log::Warning("PlayerInfoWindow",
                           "Does not exist ShipTypes id: " + std::to_string(info->TypeId));
        return;
    }
    // A local ship made from the card's type and info only to compute its stats; it is gone when
    // the method returns.
    Ship ship(*type);
    ship.SetShipInfo(info);
    if (Menu::SkinView* view = skinView_.Get()) {
        const std::shared_ptr<SkinType>* skinType = store.SkinTypes().Get(info->SkinTypeId);
        if (skinType != nullptr && *skinType != nullptr) {
            view->Set(Skin(info->SkinId, *skinType, info->SkinPropertyTypes));
        }
    }
    const std::shared_ptr<Ship> top = store.LastShip();
    if (top == nullptr) {
        return;
    }
    // Both sides use the level of the card's player, so the bar compares ships and not players.
    // For a player of level 12 the first value is this ship's at user level 12, and the second is
    // the top ship's at user level 12 and ship level 30.
    if (ShipStatView* view = hpShipStatView_.Get()) {
        view->Set(ship.GetHpWithUserLevel(card.Level), top->GetHpWithUserLevel(card.Level, kStatShipLevel));
    }
    // Attack and defence are plain modifiers of the ship, so unlike hp and seats they take no user
    // level.
    if (ShipStatView* view = attackShipStatView_.Get()) {
        view->Set(ship.AttackModifier(), top->GetAttackModifier(kStatShipLevel));
    }
    if (ShipStatView* view = defenseShipStatView_.Get()) {
        view->Set(ship.DefenseModifier(), top->GetDefenseModifier(kStatShipLevel));
    }
    if (ShipStatView* view = seatsShipStatView_.Get()) {
        view->Set(ship.GetSeatsWithUserLevel(card.Level),
                  top->GetSeatsWithUserLevel(card.Level, kStatShipLevel));
    }
}

void PlayerInfoWindow::ComplainButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (playerInfo_ == nullptr) {
        return;
    }
    Core::Localization& texts = *Core::Localization::Instance();
    const Engine::Ref<MessageWindow> message = WindowManager::Instance()->LoadWindow<MessageWindow>();
    if (!message) {
        return;
    }
    // The player may answer much later, so the handler holds a reference it can test instead of a
    // bare this. The alias is copied now, so the report names the player whose card was open when
    // the question was asked.
    const Engine::Ref<PlayerInfoWindow> self(this);
    const std::string alias = playerInfo_->Alias;
    message->onOkButtonClicked.Subscribe([message, self, alias] {
        if (message) {
            // Closed without animation, as the loading window opens next. The negative answer
            // below closes with animation because nothing follows it.
            message->Hide(false);
        }
        if (self) {
            self->StartRoutine(self->Complaining(alias));
        }
    });
    message->onCloseButtonClicked.Subscribe([message] {
        if (message) {
            message->Hide(true);
        }
    });
    message->Show(texts.Get("window_message_title"),
                  texts.Get("window_confirm_complain", playerInfo_->Nickname), true);
}

// The alias is taken by value because the routine outlives the call that starts it: a coroutine
// keeps its own copy of a value parameter, while a reference could dangle after the first
// co_await.
Engine::Routine PlayerInfoWindow::Complaining(std::string alias) {
    const Engine::Ref<LoadingWindow> loading = WindowManager::Instance()->LoadWindow<LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->ComplainUser(alias);
    co_await request;
    // Tested again after the wait, since the loading window may have gone while the request was
    // running.
    if (loading) {
        loading->Hide(true);
    }
    // Leaves before the card is marked and the button disabled, so after a failure the same card
    // can be reported again.
    if (!IsDoneComplaint(*request)) {
        const Engine::Ref<ErrorWindow> error = WindowManager::Instance()->LoadWindow<ErrorWindow>();
        if (error) {
            error->SubscribeCloseButtonClicked([error] {
                if (error) {
                    error->Hide(false);
                }
            });
            error->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
        }
        co_return;
    }
    if (playerInfo_ != nullptr) {
        playerInfo_->Complain();
    }
    // Show works out the button's state only when a card is opened, so the open window has to be
    // brought up to date here.
    if (Engine::Button* button = complainButton_.Get()) {
        button->SetInteractable(false);
    }
    Core::Localization& texts = *Core::Localization::Instance();
    const Engine::Ref<MessageWindow> message = WindowManager::Instance()->LoadWindow<MessageWindow>();
    if (message) {
        message->onOkButtonClicked.Subscribe([message] {
            if (message) {
                message->Hide(true);
            }
        });
        message->Show(texts.Get("window_message_title"), texts.Get("window_complain_message"), true);
    }
}

namespace {

// Builds one stat line, a label with a bar under it, and hands both to a ShipStatView on the row
// object. Nothing in it takes raycasts through the two bar images, which are decoration only.
ShipStatView* CreateStatRow(Engine::GameObject* parent, std::string name, Engine::Vector2 position) {
    Engine::RectTransform* row =
        Engine::UiBuilder::CreateRect(parent, std::move(name), {440.0f, 70.0f}, position);
    Engine::GameObject* rowObject = row->GetGameObject();
    Engine::Image* back = Engine::UiBuilder::CreatePanel(
        rowObject, "Bar", {300.0f, 24.0f}, Engine::Color::FromBytes(20, 30, 50), {60.0f, -18.0f});
    back->SetRaycastTarget(false);
    // A child of the bar background with the same 300 by 24 size, so at its built size the fill
    // covers the background.
    Engine::Image* fill = Engine::UiBuilder::CreatePanel(back->GetGameObject(), "Fill", {300.0f, 24.0f},
                                                         Engine::Color::FromBytes(255, 200, 40));
    fill->SetRaycastTarget(false);
    auto* bar = back->GetGameObject()->AddComponent<ProgressFillView>();
    bar->SetParts(back->GetRectTransform(), fill->GetRectTransform(), false);
    auto* view = rowObject->AddComponent<ShipStatView>();
    view->SetParts(WindowTemplate::CreateLabel(rowObject, "StatText", {300.0f, 40.0f}, {60.0f, 16.0f}, 28),
                   bar);
    return view;
}

}  // namespace

Engine::GameObject* PlayerInfoWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("PlayerInfoWindow");
    auto* window = root->AddComponent<PlayerInfoWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {1000.0f, 1300.0f});
    window->complainButton_ = WindowTemplate::CreateButton(panel, "ComplainButton", "button_complain",
                                                           {300.0f, 100.0f}, {-320.0f, -570.0f});
    window->frameContainer_ =
        Engine::UiBuilder::CreateRect(panel, "FrameContainer", {200.0f, 200.0f}, {-360.0f, 480.0f});
    // Has the same position as the frame container above, so the level number sits on the frame.
    // Move the two together.
    window->levelText_ =
        WindowTemplate::CreateLabel(panel, "LevelText", {100.0f, 60.0f}, {-360.0f, 480.0f}, 40);
    window->rankPointsText_ =
        WindowTemplate::CreateLabel(panel, "RankPointsText", {200.0f, 50.0f}, {320.0f, 420.0f}, 30);
    // The white 60 by 40 panel is a placeholder: Show puts in the country's flag and resizes the
    // image to that sprite. The cup image below is treated the same way.
    Engine::Image* flag = Engine::UiBuilder::CreatePanel(panel, "FlagIcon", {60.0f, 40.0f},
                                                         Engine::Color::White(), {-180.0f, 530.0f});
    flag->SetRaycastTarget(false);
    window->flagIcon_ = flag;
    window->nicknameText_ =
        WindowTemplate::CreateLabel(panel, "NicknameText", {420.0f, 60.0f}, {40.0f, 530.0f}, 40);
    Engine::Image* premium = Engine::UiBuilder::CreatePanel(
        panel, "PremiumGO", {60.0f, 60.0f}, Engine::Color::FromBytes(255, 200, 60), {-180.0f, 460.0f});
    premium->SetRaycastTarget(false);
    // The object is kept instead of its Image because Show switches the whole mark on or off with
    // SetActive.
    window->premiumGO_ = premium->GetGameObject();
    window->ratingText_ =
        WindowTemplate::CreateLabel(panel, "RatingText", {420.0f, 50.0f}, {40.0f, 460.0f}, 30);
    Engine::Image* cup = Engine::UiBuilder::CreatePanel(panel, "CoupImage", {120.0f, 120.0f},
                                                        Engine::Color::White(), {320.0f, 510.0f});
    cup->SetRaycastTarget(false);
    window->coupImage_ = cup;
    Menu::SkinView* skin = Menu::SkinView::Create(panel, false);
    // SkinView::Create is given no position, so the view is placed afterwards through its
    // RectTransform.
    skin->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-250.0f, 130.0f});
    window->skinView_ = skin;
    window->shipNameText_ =
        WindowTemplate::CreateLabel(panel, "ShipNameText", {440.0f, 50.0f}, {230.0f, 330.0f}, 32);
    // The rows are 70 high and 80 apart (250, 170, 90, 10), which leaves a gap of 10 between
    // neighbours.
    window->hpShipStatView_ = CreateStatRow(panel, "HpShipStatView", {230.0f, 250.0f});
    window->attackShipStatView_ = CreateStatRow(panel, "AttackShipStatView", {230.0f, 170.0f});
    window->defenseShipStatView_ = CreateStatRow(panel, "DefenseShipStatView", {230.0f, 90.0f});
    window->seatsShipStatView_ = CreateStatRow(panel, "SeatsShipStatView", {230.0f, 10.0f});
    // Pairs an object name with the address of the member it fills, so that the loop below can set
    // five members with the same code. The order here is the order on screen from left to right.
    const std::pair<const char*, Engine::Ref<Engine::Text>*> statistics[] = {
        {"TotalWonText", &window->totalWonText_},
        {"TotalLostText", &window->totalLostText_},
        {"TotalDrawText", &window->totalDrawText_},
        {"AttackMaxNumText", &window->attackMaxNumText_},
        {"DefenseMaxNumText", &window->defenseMaxNumText_}};
    // The five labels get x = -400, -200, 0, 200 and 400. At 180 wide and 200 apart they leave 20
    // between them, and the line stays centred on the panel.
    float x = -400.0f;
    for (const auto& [name, text] : statistics) {
        *text = WindowTemplate::CreateLabel(panel, name, {180.0f, 60.0f}, {x, -300.0f}, 34);
        x += 200.0f;
    }
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {450.0f, 600.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
