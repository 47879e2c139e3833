/*
 * Builds the start page, fills its widgets from DataManager and turns their taps into page events
 * or windows. CreateTemplate makes the objects and hands them to SetParts, Start subscribes to
 * their clicks, and Show runs UpdateContent, which pushes the current data into them. Widgets are
 * held as Refs that may be empty, so they are tested before use. Taps that lead to another page
 * are raised as events, while the rating, menu and message windows are loaded here through
 * WindowManager.
 */
#include "menu/home/HomePage.h"

#include <string>

#include "core/AudioManager.h"
#include "core/boot/AppConfig.h"
#include "core/localization/Localization.h"
#include "data/events/BattleEvent.h"
#include "data/DataManager.h"
#include "data/store/HardCurrencyDiscount.h"
#include "data/seasons/Season.h"
#include "data/player/UserInfo.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/store/PiggyBankHandler.h"
#include "menu/economy/store/PiggyBankView.h"
#include "menu/economy/store/SpecialOfferHandler.h"
#include "menu/economy/store/SpecialOfferView.h"
#include "menu/home/BattleEventView.h"
#include "menu/home/DailyWinView.h"
#include "menu/home/HardCurrencySaleView.h"
#include "menu/home/RankPaginalView.h"
#include "menu/home/battleseason/BattleSeasonView.h"
#include "ui/notices/NoticeView.h"
#include "data/player/TutorialSettings.h"
#include "ui/windowing/MenuWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/rating/PlayerInfoWindow.h"
#include "windows/rating/RatingWindow.h"
#include "windows/account/SettingsWindow.h"

namespace Ornavel::Menu::Home {

namespace {

using UI::Window::WindowManager;

std::string Text(std::string_view key) {
    return Core::Localization::Instance()->Get(key);
}

// Loads a window of that type whose close request hides it with animation.
template <class T>
Engine::Ref<T> LoadClosable() {
    // Loading can give nothing. The empty Ref is then returned as it is, so callers test the
    // result before they call Show.
    const Engine::Ref<T> window(WindowManager::Instance()->LoadWindow<T>());
    if (window) {
        // The window's own listener holds a Ref to it and tests that Ref again when it fires,
        // because the window may be gone by then.
        window->SubscribeCloseButtonClicked([window] {
            if (window) {
                window->Hide(true);
            }
        });
    }
    return window;
}

// A widget of its own template under the page, centred at `position`; null without the template.
template <class T>
T* PlaceWidget(Engine::GameObject* page, const std::string& path, Engine::Vector2 position) {
    const std::shared_ptr<const Engine::Template> source = Engine::Resources::Load<Engine::Template>(path);
    // A template that was not found and an instantiation that failed take the same way out, a null
    // result, which CreateTemplate checks before it adds a notice mark.
    Engine::GameObject* object = source != nullptr ? source->Instantiate(page) : nullptr;
    if (object == nullptr) {
        return nullptr;
    }
    // The position needs a RectTransform. An object with another kind of transform stays where its
    // template puts it.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(object->GetTransform())) {
        rect->SetAnchoredPosition(position);
    }
    return object->GetComponent<T>();
}

// Missing user data or missing tutorial settings count as not completed, so the widgets that
// depend on the tutorial stay hidden until both are there.
bool IsTutorialCompleted() {
    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    return user != nullptr && user->TutorialSettings != nullptr && user->TutorialSettings->IsCompleted();
}

}  // namespace

// Must run before Start, which subscribes just to the parts it finds set. A part left null becomes
// an empty Ref, and its widget is then skipped by the other methods.
void HomePage::SetParts(const Parts& parts) {
    battleSeasonView_ = Engine::Ref<BattleSeason::BattleSeasonView>(parts.battleSeasonView);
    battleEventView_ = Engine::Ref<BattleEventView>(parts.battleEventView);
    worldRatingButton_ = Engine::Ref<Engine::Button>(parts.worldRatingButton);
    worldRatingText_ = Engine::Ref<Engine::Text>(parts.worldRatingText);
    menuButton_ = Engine::Ref<Engine::Button>(parts.menuButton);
    rankPaginalView_ = Engine::Ref<RankPaginalView>(parts.rankPaginalView);
    attackButton_ = Engine::Ref<Engine::Button>(parts.attackButton);
    dailyWinView_ = Engine::Ref<DailyWinView>(parts.dailyWinView);
    piggyBankHandler_ = Engine::Ref<PiggyBankHandler>(parts.piggyBankHandler);
    specialOfferHandler_ = Engine::Ref<SpecialOfferHandler>(parts.specialOfferHandler);
    hardCurrencySaleView_ = Engine::Ref<HardCurrencySaleView>(parts.hardCurrencySaleView);
}

// This event belongs to the DataManager class rather than to a widget of the page, so the page
// listens just while it is enabled. OnDisable must name the same object and method to take the
// subscription away again.
void HomePage::OnEnable() {
    DataManager::onDailyWinRewardCollected.Subscribe(this, &HomePage::DataManager_OnDailyWinRewardCollected);
}

void HomePage::OnDisable() {
    DataManager::onDailyWinRewardCollected.Unsubscribe(this,
                                                       &HomePage::DataManager_OnDailyWinRewardCollected);
}

// The widgets' clicks are subscribed once here, not at each enabling, so a page that is hidden and
// shown again does not react twice to one tap.
void HomePage::Start() {
    if (BattleSeason::BattleSeasonView* season = battleSeasonView_.Get()) {
        season->onClicked.Subscribe(this, &HomePage::BattleSeasonView_OnClicked);
    }
    if (BattleEventView* event = battleEventView_.Get()) {
        event->onClicked.Subscribe(this, &HomePage::BattleEventView_OnClicked);
    }
    if (HardCurrencySaleView* sale = hardCurrencySaleView_.Get()) {
        sale->onClicked.Subscribe(this, &HomePage::HardCurrencySaleView_OnClicked);
    }
    if (Engine::Button* button = menuButton_.Get()) {
        button->onClick.Subscribe(this, &HomePage::MenuButton_OnClick);
    }
    if (Engine::Button* button = worldRatingButton_.Get()) {
        button->onClick.Subscribe(this, &HomePage::WorldRatingButton_OnClick);
    }
    if (Engine::Button* button = attackButton_.Get()) {
        // AttackButton_OnClick is virtual, and a call through this member pointer still picks the
        // override, so a derived page can change the tap without subscribing again.
        button->onClick.Subscribe(this, &HomePage::AttackButton_OnClick);
    }
}

void HomePage::Show() {
    // The base class shows the page first and the content follows. The pager may not have made its
    // pages at this point. RankPaginalView keeps the points it is given and applies them in its
    // own Start.
    Page::Show();
    UpdateContent();
}

void HomePage::UpdateContent() {
    const DataManager& data = *DataManager::Instance();
    const std::shared_ptr<Season>& season = data.Season();
    // Without a season the text keeps what an earlier refresh wrote; it is not cleared. The same
    // holds for the rank pager below.
    if (Engine::Text* text = worldRatingText_.Get(); text != nullptr && season != nullptr) {
        text->SetText(std::to_string(season->WorldRating));
    }
    if (BattleSeason::BattleSeasonView* widget = battleSeasonView_.Get()) {
        // The battle season may be null here and is passed on as it is, unlike the season above. A
        // tap on the widget checks for it again.
        widget->Init(data.BattleSeason(), data.BattleSeasonInfo());
    }
    if (RankPaginalView* ranks = rankPaginalView_.Get(); ranks != nullptr && season != nullptr) {
        // This also turns the pager to the player's own rank, so a refresh ends any browsing
        // through the other ranks.
        ranks->SetRankPoints(season->RankPoints);
    }
    if (DailyWinView* dailyWin = dailyWinView_.Get()) {
        dailyWin->Set(data.DailyWin());
    }
    // Read once for the four widgets that wait for the tutorial. While it is false, the piggy
    // bank, the special offer and the sale are hidden and the battle event gets null, even when
    // the data has them available.
    const bool completed = IsTutorialCompleted();
    if (PiggyBankHandler* piggy = piggyBankHandler_.Get()) {
        if (completed && data.IsPiggyBankAvailable()) {
            piggy->ShowView();
        } else {
            // Hiding is as explicit as showing, because an earlier refresh may have left the view
            // visible.
            piggy->HideView();
        }
    }
    if (SpecialOfferHandler* offer = specialOfferHandler_.Get()) {
        if (completed && data.CheckAvailableSpecial()) {
            offer->ShowView();
        } else {
            offer->HideView();
        }
    }
    if (BattleEventView* event = battleEventView_.Get()) {
        // The condition covers both tests, since && binds tighter than ?:. With a completed
        // tutorial but no available event the view gets null, the same as before the tutorial's
        // end.
        event->Set(completed && data.IsBattleEventAvailable() ? data.BattleEvent().get() : nullptr);
    }
    if (HardCurrencySaleView* sale = hardCurrencySaleView_.Get()) {
        // A discount without the IsImportant flag gets no banner. With it, each refresh restarts
        // the banner's countdown from the discount's end date.
        if (completed && data.HardCurrencyDiscount().IsImportant) {
            sale->Show(data.HardCurrencyDiscount());
        } else {
            sale->Hide();
        }
    }
}

void HomePage::OnUnFocus() {
    Page::OnUnFocus();
    // Brings the pager back to the player's rank when the page loses focus, so a rank browsed to
    // earlier is not left in view. It has no effect while no current rank is known.
    if (RankPaginalView* ranks = rankPaginalView_.Get()) {
        ranks->ShowCurrentRank();
    }
}

// The reward arguments are ignored. The current daily win state is read again from DataManager,
// and just this one widget is refreshed, not the whole page.
void HomePage::DataManager_OnDailyWinRewardCollected(
    std::shared_ptr<DailyWinType> /*dailyWinType*/,
    const std::vector<std::shared_ptr<ReceivedItem>>& /*items*/) {
    if (DailyWinView* dailyWin = dailyWinView_.Get()) {
        dailyWin->Set(DataManager::Instance()->DailyWin());
    }
}

void HomePage::AttackButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onAttackButtonClicked.Raise();
}

void HomePage::BattleSeasonView_OnClicked() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // Without a battle season there is no page to lead to, so the tap opens a message instead and
    // no event is raised.
    if (DataManager::Instance()->BattleSeason() != nullptr) {
        onBattleSeasonViewClicked.Raise();
        return;
    }
    const Engine::Ref<UI::Window::MessageWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::MessageWindow>());
    if (!window) {
        return;
    }
    // OK and close are separate events of the window, so both need a listener that hides it. With
    // one of them left out, that button would not dismiss the message from here.
    window->onOkButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->onCloseButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->Show(Text("window_none_battle_season_title"), Text("window_none_battle_season_message"), true);
}

void HomePage::BattleEventView_OnClicked() {
    onBattleEventButtonClicked.Raise();
}

void HomePage::HardCurrencySaleView_OnClicked() {
    // No sound is played here, because the sale view has already played the click before it raised
    // onClicked. A second call would double it.
    onHardCurrencySaleButtonClicked.Raise();
}

void HomePage::WorldRatingButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // If the window cannot be loaded, the tap ends with the click sound.
    if (const Engine::Ref<UI::Window::RatingWindow> window = LoadClosable<UI::Window::RatingWindow>()) {
        window->Show(true);
    }
}

void HomePage::MenuButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // Loads the drop-down menu, wires its buttons and shows it beside the menu button. The
    // listeners are attached before Show, so the menu's entries work from the moment it appears.
    const Engine::Ref<UI::Window::MenuWindow> menu(
        WindowManager::Instance()->LoadWindow<UI::Window::MenuWindow>());
    if (!menu) {
        return;
    }
    // The customisation entry needs the page to raise its event. The menu may outlive the page, so
    // the listener keeps a Ref and tests it instead of using this.
    const Engine::Ref<HomePage> self(this);
    menu->onCustomizationButtonClicked.Subscribe([menu, self] {
        if (menu) {
            menu->Hide(true);
        }
        if (self) {
            self->onCustomizationButtonClicked.Raise();
        }
    });
    // Where another window or action follows, the menu hides without animation, so it is not still
    // fading while the next thing opens. Closing it and choosing customisation hide it with
    // animation.
    menu->onPlayerInfoButtonClicked.Subscribe([menu] {
        if (menu) {
            menu->Hide(false);
        }
        if (const Engine::Ref<UI::Window::PlayerInfoWindow> window =
                LoadClosable<UI::Window::PlayerInfoWindow>()) {
            // The player info is fetched at the tap, not when the menu opens, so the window gets
            // the data of that moment.
            window->Show(DataManager::Instance()->GetPlayerInfo(), true);
        }
    });
    // The menu is hidden before the match is created, and the page itself is not used, so this
    // listener needs no Ref to it.
    menu->onTrainingMatchButtonClicked.Subscribe([menu] {
        if (menu) {
            menu->Hide(false);
        }
        DataManager::Instance()->CreateTrainingMatch();
    });
    menu->onSupportButtonClicked.Subscribe([menu] {
        if (menu) {
            menu->Hide(false);
        }
        Engine::Application::OpenURL(Core::AppConfig::SUPPORT_URL());
    });
    menu->onSettingsButtonClicked.Subscribe([menu] {
        if (menu) {
            menu->Hide(false);
        }
        if (const Engine::Ref<UI::Window::SettingsWindow> window =
                LoadClosable<UI::Window::SettingsWindow>()) {
            window->Show(true);
        }
    });
    menu->SubscribeCloseButtonClicked([menu] {
        if (menu) {
            menu->Hide(true);
        }
    });
    // The menu is told where its button stands and how large it is. Without a button, both values
    // stay as their default constructors made them, and the menu is still shown.
    const Engine::Button* button = menuButton_.Get();
    Engine::Vector3 position;
    Engine::Vector2 size;
    if (button != nullptr) {
        position = button->GetGameObject()->GetTransform()->Position();
        // The size comes from a RectTransform. With another kind of transform the position is
        // passed but the size keeps its default.
        if (const auto* rect =
                dynamic_cast<const Engine::RectTransform*>(button->GetGameObject()->GetTransform())) {
            size = {rect->GetRect().width, rect->GetRect().height};
        }
    }
    menu->Show(position, size);
}

// Builds the page object by object and collects the pointers in Parts, which SetParts takes over
// at the end. The order of creation is also the drawing order, so moving a block can change what
// covers what.
Engine::GameObject* HomePage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("HomePage");
    auto* page = root->AddComponent<HomePage>();
    Parts parts;
    parts.worldRatingButton =
        MenuTemplate::CreateButton(root, "WorldRatingButton", {260.0f, 120.0f}, {-380.0f, 760.0f});
    // The world rating button shows a globe beside the player's place in it.
    Engine::Image* worldRatingIcon = Engine::UiBuilder::CreatePanel(parts.worldRatingButton->GetGameObject(),
                                                                    "Icon", {88.0f, 88.0f}, Engine::Color::White(),
                                                                    {-76.0f, 0.0f});
    // The icon lies over the button. Taken out of the hit test, it leaves the taps to the button
    // beneath.
    worldRatingIcon->SetRaycastTarget(false);
    worldRatingIcon->SetSprite(Engine::Resources::Load<Engine::Sprite>("Icons/WorldRating"));
    worldRatingIcon->SetPreserveAspect(true);
    parts.worldRatingText = Engine::UiBuilder::CreateText(parts.worldRatingButton->GetGameObject(),
                                                          "WorldRatingText", "", {140.0f, 60.0f});
    // Measured from the centre of the 260-wide button, the icon covers -120 to -32 and this text
    // -20 to 120. That leaves a gap of 12 between them and a margin of 10 at either side.
    parts.worldRatingText->GetRectTransform()->SetAnchoredPosition({50.0f, 0.0f});
    parts.worldRatingText->SetAlignment(Engine::TextAnchor::MiddleCenter);
    parts.worldRatingText->SetRaycastTarget(false);
    parts.menuButton = MenuTemplate::CreateButton(root, "MenuButton", {140.0f, 140.0f}, {440.0f, 760.0f});
    // The menu button shows three lines, the usual mark of a drop-down menu.
    Engine::Image* menuIcon =
        Engine::UiBuilder::CreatePanel(parts.menuButton->GetGameObject(), "Icon", {96.0f, 96.0f});
    menuIcon->SetRaycastTarget(false);
    menuIcon->SetSprite(Engine::Resources::Load<Engine::Sprite>("Icons/Menu"));
    menuIcon->SetPreserveAspect(true);
    // One mark on the menu button serves three notice types, since the entries they concern are
    // reached through this menu.
    UI::NoticeView::Create(
        parts.menuButton->GetGameObject(),
        {Menu::E_NoticeType::EmotionNew, Menu::E_NoticeType::FarmeNew, Menu::E_NoticeType::ShellNew});
    parts.rankPaginalView = RankPaginalView::Create(root);
    parts.attackButton = MenuTemplate::CreateButton(root, "AttackButton", {520.0f, 180.0f}, {0.0f, -560.0f});
    // The button to battle shows crossed blades across its face.
    Engine::Image* attackIcon =
        Engine::UiBuilder::CreatePanel(parts.attackButton->GetGameObject(), "Icon", {140.0f, 140.0f});
    attackIcon->SetRaycastTarget(false);
    attackIcon->SetSprite(Engine::Resources::Load<Engine::Sprite>("Icons/Attack"));
    attackIcon->SetPreserveAspect(true);
    parts.dailyWinView = DailyWinView::Create(root);

    PiggyBankView* piggyView = PiggyBankView::Create(root, {-400.0f, 380.0f});
    // The handlers sit on the page root and are given their views separately. UpdateContent speaks
    // to the handler and does not touch the view, so a view must be set here for ShowView to have
    // something to show.
    parts.piggyBankHandler = root->AddComponent<PiggyBankHandler>();
    parts.piggyBankHandler->SetPiggyBankView(piggyView);
    SpecialOfferView* offerView = SpecialOfferView::Create(root, {400.0f, 380.0f});
    parts.specialOfferHandler = root->AddComponent<SpecialOfferHandler>();
    parts.specialOfferHandler->SetSpecialOfferView(offerView);
    parts.battleSeasonView =
        PlaceWidget<BattleSeason::BattleSeasonView>(root, "Menu/BattleSeasonView", {0.0f, -200.0f});
    // PlaceWidget returns null without its template. The page is then built without the widget,
    // and the mark has no object to hang on.
    if (parts.battleSeasonView != nullptr) {
        UI::NoticeView::Create(parts.battleSeasonView->GetGameObject(),
                               {Menu::E_NoticeType::BattleSeasonRewardComplete});
    }
    // The sale and event buttons stand on the season banner's corners: made after it, they draw
    // above it and take the taps there.
    parts.hardCurrencySaleView = HardCurrencySaleView::Create(root);
    // Its x of 390 mirrors the sale button's -390 at the same height, one on each side of the
    // banner.
    parts.battleEventView =
        PlaceWidget<BattleEventView>(root, "Menu/Home/BattleEventView", {390.0f, -120.0f});
    if (parts.battleEventView != nullptr) {
        UI::NoticeView::Create(parts.battleEventView->GetGameObject(),
                               {Menu::E_NoticeType::BattleEventRewardComplete});
    }
    // SetParts copies the pointers into Refs, so it comes after the last part is made. A later
    // change to parts would not reach the page.
    page->SetParts(parts);
    return root;
}

}  // namespace Ornavel::Menu::Home
