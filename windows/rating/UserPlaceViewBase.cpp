/*
 * Builds and fills the parts common to the rating rows and reports clicks on them. CreateParts
 * runs while a template is made and sets the references and sprites; SetCommon later writes a
 * record's figures into them and stores its alias. A click raises that stored alias, which the
 * page passes on to its own subscribers. The setters test each reference first, so a row lacking a
 * part is still filled as far as possible.
 */
#include "windows/rating/UserPlaceViewBase.h"

#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/BaseWindow.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window::Rating {

namespace {

// The name doubles as the last part of the asset path, and the size matches the 900 x 110 row.
std::shared_ptr<const Engine::Sprite> RowSprite(const std::string& name) {
    return std::make_shared<const Engine::Sprite>(name, "Windows/Rating/" + name, 900, 110);
}

std::shared_ptr<const Engine::Sprite> BadgeSprite(const std::string& name) {
    return std::make_shared<const Engine::Sprite>(name, "Windows/Rating/" + name, 90, 90);
}

}  // namespace

// Callers must check for an empty result before comparing, since it means that no user is loaded.
std::string UserPlaceViewBase::PlayerAlias() {
    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    return user != nullptr ? user->Alias : std::string();
}

void UserPlaceViewBase::Start() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &UserPlaceViewBase::Button_OnClick);
    }
}

// The alias is read at click time, so a row that was filled again reports its latest record.
void UserPlaceViewBase::Button_OnClick() {
    Core::AudioManager::Instance()->PlaySound(BaseWindow::kClickSound);
    onClicked.Raise(alias_);
}

void UserPlaceViewBase::SetCommon(int place, const std::string& alias, const std::string& nickname,
                                  bool isOnline) {
    alias_ = alias;
    if (Engine::Text* text = placeText_.Get()) {
        text->SetText(std::to_string(place));
    }
    if (Engine::Text* text = nicknameText_.Get()) {
        text->SetText(nickname);
    }
    if (Engine::GameObject* online = onlineGO_.Get()) {
        online->SetActive(isOnline);
    }
    if (Engine::Image* badge = placeBgImage_.Get()) {
        const std::shared_ptr<const Engine::Sprite> sprites[] = {placeBgSprite1, placeBgSprite2,
                                                                 placeBgSprite3};
        // Only places 1 to 3 have a sprite, and the same test keeps the index in range: place 2
        // takes sprites[1], while place 0 or 4 hides the badge and never reaches the array.
        const bool shown = place >= 1 && place <= 3;
        // The place number is a separate child of the row, so it stays visible when the badge is
        // hidden.
        badge->GetGameObject()->SetActive(shown);
        if (shown) {
            badge->SetSprite(sprites[place - 1]);
        }
    }
}

void UserPlaceViewBase::SetBackground(const std::shared_ptr<const Engine::Sprite>& sprite) {
    if (Engine::Image* image = bgImage_.Get()) {
        image->SetSprite(sprite);
    }
}

void UserPlaceViewBase::CreateParts(UserPlaceViewBase* view, Engine::Button* button,
                                    const std::string& name) {
    Engine::GameObject* root = button->GetGameObject();
    // The preferred size tells the list's layout how much room to give the row.
    auto* element = root->AddComponent<Engine::LayoutElement>();
    element->SetPreferredHeight(110.0f);
    element->SetPreferredWidth(900.0f);
    // The button's own image serves as the row background, so SetBackground changes the button's
    // look and no extra panel is needed.
    view->bgImage_ = root->GetComponent<Engine::Image>();
    view->button_ = button;
    // The button's built-in caption is switched off because the row shows its own texts.
    if (Engine::Text* label = WindowTemplate::LabelOf(button)) {
        label->GetGameObject()->SetActive(false);
    }
    Engine::Image* badge = Engine::UiBuilder::CreatePanel(root, "PlaceBgImage", {90.0f, 90.0f},
                                                          Engine::Color::White(), {-390.0f, 0.0f});
    // The badge ignores pointer hits so that a click on it reaches the row's button; the online
    // marker does the same.
    badge->SetRaycastTarget(false);
    view->placeBgImage_ = badge;
    // Shares the badge's centre at -390, which puts the number in the middle of the badge.
    view->placeText_ = WindowTemplate::CreateLabel(root, "PlaceText", {90.0f, 60.0f}, {-390.0f, 0.0f}, 34);
    view->nicknameText_ =
        WindowTemplate::CreateLabel(root, "NicknameText", {320.0f, 60.0f}, {-100.0f, 3.0f}, 34);
    Engine::Image* online = Engine::UiBuilder::CreatePanel(
        root, "OnlineGO", {24.0f, 24.0f}, Engine::Color::FromBytes(80, 220, 90), {-300.0f, 30.0f});
    online->SetRaycastTarget(false);
    view->onlineGO_ = online->GetGameObject();
    // The prefix selects the list's own artwork: "World" gives WorldNormalFirstBg, loaded from
    // Windows/Rating/WorldNormalFirstBg.
    view->normalFirstBgSprite = RowSprite(name + "NormalFirstBg");
    view->normalBgSprite = RowSprite(name + "NormalBg");
    view->selfBgSprite = RowSprite(name + "SelfBg");
    // The badge names carry no prefix, so rows built with different names use the same three
    // badges.
    view->placeBgSprite1 = BadgeSprite("PlaceBg1");
    view->placeBgSprite2 = BadgeSprite("PlaceBg2");
    view->placeBgSprite3 = BadgeSprite("PlaceBg3");
}

}  // namespace Ornavel::UI::Window::Rating
