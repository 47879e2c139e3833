/*
 * Runs what rating windows have in common: opening, fetching places, the countdown that locks the
 * update button, and loading a pressed player's profile. Open and the update button both start
 * RequestingPlaces, which calls the derived class to send, store and show. The derived
 * ShowStoredPlaces is expected to end in ShowUpdated, which writes the date and starts the
 * countdown. CreateParts and CreateTabs build the shared widgets for derived templates.
 */
#include "windows/rating/RatingWindowBase.h"

#include <cmath>
#include <utility>

#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizedText.h"
#include "core/time/TimeManager.h"
#include "core/time/Timer.h"
#include "data/DataExtensions.h"
#include "data/player/PlayerInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "network/response/PlayerInfo.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/pages/PageTabGroup.h"
#include "ui/pages/TabButton.h"
#include "ui/windowing/WindowManager.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/rating/PlayerInfoWindow.h"

namespace Ornavel::UI::Window::Rating {

namespace {

std::string Localized(const char* key) {
    return Core::Localization::Instance()->Get(key);
}

void ShowRequestError(const Network::Request& request) {
    const Engine::Ref<ErrorWindow> error = WindowManager::Instance()->LoadWindow<ErrorWindow>();
    if (error) {
        // The handler runs after this function has returned, so it holds its own copy of the
        // reference and tests it again.
        error->SubscribeCloseButtonClicked([error] {
            if (error) {
                error->Hide(false);
            }
        });
        error->Show(request.ResponseCode(), request.ResponseMessage(), 0.0f, false);
    }
}

}  // namespace

RatingWindowBase::RatingWindowBase() = default;
// Defined where core/time/Timer.h is included, so timer_ is destroyed with Core::Timer as a
// complete type.
RatingWindowBase::~RatingWindowBase() = default;

void RatingWindowBase::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = ratingUpdateButton_.Get()) {
        button->onClick.Subscribe(this, &RatingWindowBase::RatingUpdateButton_OnClick);
    }
}

void RatingWindowBase::Hide(bool animation) {
    // Stops the countdown from writing to the caption of a hidden window. There is no timer until
    // ShowUpdated has run once.
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
    DefaultAnimationWindow::Hide(animation);
}

void RatingWindowBase::Open(bool animation, bool needUpdate) {
    BaseWindow::Show(animation);
    // Cleared first, so the date of an earlier showing does not stand there while a request is
    // running.
    if (Engine::Text* text = ratingDateLastUpdateText_.Get()) {
        text->SetText("");
    }
    if (Engine::Text* text = ratingUpdateButtonText_.Get()) {
        text->SetText(Localized("button_update"));
    }
    if (needUpdate) {
        StartRoutine(RequestingPlaces());
    } else {
        ShowStoredPlaces();
    }
}

// Locks the update button until kUpdateLockSeconds have passed since lastUpdate, not since this
// call. With a lock of 30 seconds and a list fetched 12 seconds ago, the countdown starts at 18.
// Local time is used only for the text; the remaining time is reckoned from the unconverted value
// and the network clock.
void RatingWindowBase::ShowUpdated(Base::DateTime lastUpdate) {
    Core::Localization& texts = *Core::Localization::Instance();
    if (Engine::Text* text = ratingDateLastUpdateText_.Get()) {
        text->SetText(
            texts.Get(LastUpdateKey(), lastUpdate.ToLocalTime().ToString(texts.Get("date_time_format"))));
    }
    if (Engine::Button* button = ratingUpdateButton_.Get()) {
        button->SetInteractable(false);
    }
    // An earlier countdown has to end before it is replaced, or its callbacks could unlock the
    // button too soon and write over the new caption.
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
    const Base::DateTime now = Core::TimeManager::Instance()->NetworkDateTime();
    const auto seconds = static_cast<float>(
        (lastUpdate + Base::TimeSpan::FromSeconds(kUpdateLockSeconds) - now).TotalSeconds());
    // The timer's callbacks capture these references and not the window, and test them on use, so
    // they do not depend on the window still being there.
    const Engine::Ref<Engine::Text> caption = ratingUpdateButtonText_;
    const Engine::Ref<Engine::Button> button = ratingUpdateButton_;
    timer_ = std::make_unique<Core::Timer>(
        seconds,
        [caption, button] {
            if (button) {
                button->SetInteractable(true);
            }
            if (caption) {
                caption->SetText(Localized("button_update"));
            }
        },
        nullptr,
        [caption](float passed, float total) {
            if (caption) {
                // Rounded up so that a started second still counts: with 18 in total and 0.8
                // passed, 17.2 is shown as 18, and the last 0.4 as 1.
                caption->SetText(Core::Localization::Instance()->Get(
                    "left_seconds", static_cast<int>(std::ceil(total - passed))));
            }
        },
        false, true);
    timer_->Start();
}

// Fetches without asking how old the lists are; the disabled button is what keeps presses apart.
void RatingWindowBase::RatingUpdateButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    StartRoutine(RequestingPlaces());
}

void RatingWindowBase::RequestProfile(const std::string& alias) {
    StartRoutine(RequestingProfile(alias));
}

Engine::Routine RatingWindowBase::RequestingPlaces() {
    const Engine::Ref<LoadingWindow> loading = WindowManager::Instance()->LoadWindow<LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = SendPlacesRequest();
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    // StorePlaces is called only for a request without an error. A reply it cannot use takes the
    // same way out, and nothing on the pages is refreshed.
    if (request->IsError() || !StorePlaces(*request)) {
        ShowRequestError(*request);
        co_return;
    }
    ShowStoredPlaces();
}

// The alias is a value parameter so that the routine owns it while it is suspended; RequestProfile
// only has a reference to its caller's string.
Engine::Routine RatingWindowBase::RequestingProfile(std::string alias) {
    const Engine::Ref<LoadingWindow> loading = WindowManager::Instance()->LoadWindow<LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->GetUserProfile(alias);
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    // A failed request and a reply without a usable body both end as null, so one branch reports
    // either.
    const auto reply =
        request->IsError() ? nullptr : request->GetResponse<Network::Response::UserProfileBody>();
    if (reply == nullptr) {
        ShowRequestError(*request);
        co_return;
    }
    const std::shared_ptr<PlayerInfo> playerInfo = DataExtensions::ToPlayerInfo(reply->data.profile);
    const Engine::Ref<PlayerInfoWindow> window = WindowManager::Instance()->LoadWindow<PlayerInfoWindow>();
    // A profile that converts to null opens nothing and shows no message.
    if (window && playerInfo != nullptr) {
        window->SubscribeCloseButtonClicked([window] {
            if (window) {
                window->Hide(true);
            }
        });
        window->Show(playerInfo, true);
    }
}

Engine::GameObject* RatingWindowBase::CreateParts(RatingWindowBase* window, Engine::GameObject* panel) {
    window->ratingDateLastUpdateText_ = WindowTemplate::CreateLabel(panel, "RatingDateLastUpdateText",
                                                                    {560.0f, 50.0f}, {-180.0f, -620.0f}, 28);
    Engine::Button* update =
        WindowTemplate::CreateButton(panel, "RatingUpdateButton", "", {300.0f, 100.0f}, {300.0f, -620.0f});
    window->ratingUpdateButton_ = update;
    // Kept apart from the button because the countdown writes into this label. The button is built
    // without a caption, and Open sets the first one.
    window->ratingUpdateButtonText_ = WindowTemplate::LabelOf(update);
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {450.0f, 660.0f}));
    return Engine::UiBuilder::CreateRect(panel, "Pages", {940.0f, 1040.0f}, {0.0f, -20.0f})->GetGameObject();
}

// Makes one tab button for an entry and ties it to the entry's page through a shared index. The
// order of entries is the order of tabs from left to right, starting at 0.
void RatingWindowBase::CreateTabs(RatingWindowBase* window, Engine::GameObject* panel,
                                  const std::vector<TabEntry>& entries) {
    Engine::GameObject* tabs =
        Engine::UiBuilder::CreateRect(panel, "TabGroup", {940.0f, 100.0f}, {0.0f, 570.0f})->GetGameObject();
    auto* group = tabs->AddComponent<PageTabGroup>();
    TabGroup::TabButtonMap buttons;
    PageTabGroup::PageMap pages;
    // The 940 of the group is split evenly, and the buttons are 20 narrower than their share.
    // Three entries give shares of about 313.3, buttons 293.3 wide and centres at -313.3, 0 and
    // 313.3.
    const float width = 940.0f / static_cast<float>(entries.size());
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        Engine::Button* button =
            Engine::UiBuilder::CreateButton(tabs, entries[i].name, "", {width - 20.0f, 90.0f},
                                            {-470.0f + width * (static_cast<float>(i) + 0.5f), 0.0f});
        if (Engine::Text* caption = WindowTemplate::LabelOf(button)) {
            // The caption is given as a key on a LocalizedText component, so the template itself
            // holds no translated text.
            caption->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(entries[i].captionKey);
        }
        auto* tab = button->GetGameObject()->AddComponent<TabButton>();
        tab->SetButton(button);
        tab->SetIndex(i);
        // Both maps must use the same index, since it is the only link between a button and its
        // page.
        buttons.Set(i, Engine::Ref<TabButton>(tab));
        pages.Set(i, Engine::Ref<Page>(entries[i].page));
    }
    group->SetTabButtons(buttons);
    group->SetPages(pages);
    window->tabGroup_ = group;
}

}  // namespace Ornavel::UI::Window::Rating
