/*
 * Cuts a list of received items into slices and shows each in its own freshly loaded RewardWindow.
 * The three-argument Show opens this window and starts the ShowPages routine, which suspends on
 * each page until that page is no longer active. The routine and CurrentPage share page_, which is
 * emptied before the window hides.
 */
#include "windows/rewards/MultiRewardWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "ui/windowing/WindowManager.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/rewards/RewardWindow.h"

namespace Ornavel::UI::Window {

void MultiRewardWindow::Show(bool /*animation*/) {
    Base::Log::Warning("MultiRewardWindow", "Use another Show");
}

void MultiRewardWindow::Show(const std::string& title, const std::string& message,
                             std::vector<std::shared_ptr<ReceivedItem>> receivedItems) {
    // A call during a running sequence is dropped together with its items, since a second routine
    // would overwrite page_ under the first.
    if (IsActive()) {
        return;
    }
    BaseWindow::Show(false);
    StartRoutine(ShowPages(title, message, std::move(receivedItems)));
}

// The parameters are taken by value because the routine outlives the call to Show, whose
// references may be gone after the first suspension.
Engine::Routine MultiRewardWindow::ShowPages(std::string title, std::string message,
                                             std::vector<std::shared_ptr<ReceivedItem>> receivedItems) {
    const std::size_t count = receivedItems.size();
    // With six per page, 13 items give ceil(2.17) = 3 pages: 0 to 6, 6 to 12 and 12 to 13, the end
    // excluded. An empty list gives no pages, so the window just hides.
    const int pages = static_cast<int>(
        std::ceil(static_cast<double>(count) / static_cast<double>(RewardWindow::REWARDS_MAX)));
    for (int p = 0; p < pages; ++p) {
        const std::size_t from = static_cast<std::size_t>(p) * RewardWindow::REWARDS_MAX;
        const std::size_t to = std::min(from + RewardWindow::REWARDS_MAX, count);
        page_ = WindowManager::Instance()->LoadWindow<RewardWindow>();
        RewardWindow* page = page_.Get();
        if (page == nullptr) {
            break;
        }
        page->onCloseButtonClicked.Subscribe([pageRef = page_] {
            if (pageRef) {
                pageRef->Hide(true);
            }
        });
        page->Show(title, message,
                   std::vector<std::shared_ptr<ReceivedItem>>(
                       receivedItems.begin() + static_cast<std::ptrdiff_t>(from),
                       receivedItems.begin() + static_cast<std::ptrdiff_t>(to)),
                   false);
        // An empty page_ also ends the wait, so a page that has gone away cannot stall the
        // sequence.
        Engine::WaitWhile pageShown([this] { return page_ && page_->IsActive(); });
        co_await pageShown;
    }
    page_ = nullptr;
    Hide(false);
}

Engine::GameObject* MultiRewardWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("MultiRewardWindow");
    root->AddComponent<MultiRewardWindow>();
    return root;
}

}  // namespace Ornavel::UI::Window
