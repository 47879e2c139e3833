#pragma once
// A rating page: one row per record under the scroll view's content, in the server's order,
// kept by place; the player's own row (his alias) is centred one frame after the rows were built
// while the page is on screen, and again whenever the page shows. A refill destroys every row
// it made, also a row whose place repeated an earlier one (only the last of those is kept by
// place). Row clicks come out as `onUserPlaceClicked` with the row's alias.
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "core/SystemExtensions.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Template.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/pages/Page.h"

namespace Ornavel::UI::Window::Rating {

template <class TRecord, class TView>
class UserPlacesPageBase : public Page {
public:
    using Records = std::vector<std::shared_ptr<TRecord>>;

    Engine::Event<std::string> onUserPlaceClicked;

    void SetUserPlaces(const Records& userPlaces) {
        for (const Engine::Ref<TView>& row : rows_) {
            if (row) {
                Engine::Destroy(row->GetGameObject());
            }
        }
        rows_.clear();
        userPlaceViews_ = {};
        playerUserPlaceView_ = Engine::Ref<TView>();
        Engine::ScrollRect* scroll = scrollRect_.Get();
        Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
        if (content == nullptr || userPlaceViewTemplate_ == nullptr) {
            return;
        }
        const std::string ownAlias = OwnAlias();
        int row = 0;
        for (const std::shared_ptr<TRecord>& record : userPlaces) {
            if (record == nullptr) {
                continue;
            }
            const bool own = !ownAlias.empty() && record->Alias == ownAlias;
            auto* view = userPlaceViewTemplate_->template Instantiate<TView>(content->GetGameObject());
            if (view == nullptr) {
                continue;
            }
            view->onClicked.Subscribe([this](const std::string& alias) { onUserPlaceClicked.Raise(alias); });
            SetRow(*view, record, row, own);
            rows_.emplace_back(view);
            userPlaceViews_.Set(record->Place, Engine::Ref<TView>(view));
            if (own) {
                playerUserPlaceView_ = view;
            }
            ++row;
        }
        if (playerUserPlaceView_ && GetGameObject()->IsActiveInHierarchy()) {
            StartRoutine(ScrollToPlayer());
        }
    }

    void Show() override {
        Page::Show();
        if (playerUserPlaceView_ && GetGameObject()->IsActiveInHierarchy()) {
            StartRoutine(ScrollToPlayer());
        }
    }

    Engine::ScrollRect* ScrollRect() const { return scrollRect_.Get(); }
    const Base::OrderedMap<int, Engine::Ref<TView>>& UserPlaceViews() const { return userPlaceViews_; }
    TView* PlayerUserPlaceView() const { return playerUserPlaceView_.Get(); }

protected:
    virtual void SetRow(TView& view, const std::shared_ptr<TRecord>& record, int row, bool own) = 0;
    virtual std::string OwnAlias() const = 0;

    std::shared_ptr<const Engine::Template> userPlaceViewTemplate_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;

private:
    Engine::Routine ScrollToPlayer() {
        // The layout of the new rows is built at the end of this frame.
        co_await Engine::NextFrame{};
        Engine::ScrollRect* scroll = scrollRect_.Get();
        TView* own = playerUserPlaceView_.Get();
        if (scroll == nullptr || own == nullptr) {
            co_return;
        }
        Engine::RectTransform* rect = own->GetGameObject()->template GetComponent<Engine::RectTransform>();
        if (rect != nullptr) {
            scroll->SetVerticalNormalizedPosition(
                Core::SystemExtensions::GetCenterVerticalNormalizedPosition(*scroll, *rect));
        }
    }

    std::vector<Engine::Ref<TView>> rows_;
    Base::OrderedMap<int, Engine::Ref<TView>> userPlaceViews_;
    Engine::Ref<TView> playerUserPlaceView_;
};

}  // namespace Ornavel::UI::Window::Rating
