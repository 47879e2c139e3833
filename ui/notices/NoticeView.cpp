/*
 * Builds the red count badges and shows or hides them as notice counts change. A view with kinds
 * subscribes to the manager's static event at its start hook and reads the current sum once; later
 * changes reach the virtual `SetState` through the handler. The base version switches the whole
 * object on or off, and the numeric one also writes the text. The destroy hook undoes the
 * subscription.
 */
#include "ui/notices/NoticeView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/notices/NoticeManager.h"
#include "ui/look/Look.h"

namespace Ornavel::UI {

namespace {

constexpr Engine::Vector2 kBadgeSize{44.0f, 44.0f};

Engine::GameObject* CreateBadge(Engine::GameObject* parent) {
    // The palette's red for fills under white text (6.1:1), so a count on the badge reads.
    Engine::Image* image =
        Engine::UiBuilder::CreatePanel(parent, "NoticeView", kBadgeSize, UI::Look::kButtonRed);
    // The badge lies over its parent's corner, so as a raycast target it could take taps meant for
    // the button below.
    image->SetRaycastTarget(false);
    if (parent != nullptr) {
        // Both anchors sit on the parent's top right corner. With a centred pivot, the offset of
        // (-22, -22) for a 44 by 44 badge keeps it just inside that corner.
        auto* rect = image->GetGameObject()->GetComponent<Engine::RectTransform>();
        rect->SetAnchorMin({1.0f, 1.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetAnchoredPosition({-kBadgeSize.x / 2.0f, -kBadgeSize.y / 2.0f});
    }
    return image->GetGameObject();
}

}  // namespace

void NoticeView::Start() {
    // The sum over no kinds is zero and would hide a badge whose owner drives it through
    // `SetState`.
    if (noticeTypes_.empty()) {
        return;
    }
    Menu::NoticeManager::onNoticeStateChanged.Subscribe(this,
                                                        &NoticeView::NoticeHandler_OnNoticeStateChanged);
    subscribed_ = true;
    // The event announces only changes, so a count that was already there has to be read here.
    UpdateState();
}

void NoticeView::OnDestroy() {
    if (subscribed_) {
        Menu::NoticeManager::onNoticeStateChanged.Unsubscribe(
            this, &NoticeView::NoticeHandler_OnNoticeStateChanged);
        subscribed_ = false;
    }
}

void NoticeView::UpdateState() {
    SetState(Menu::NoticeManager::Instance()->GetNoticeState(noticeTypes_));
}

void NoticeView::SetState(int value) {
    GetGameObject()->SetActive(value > 0);
}

void NoticeView::NoticeHandler_OnNoticeStateChanged(E_NoticeType noticeType, int value) {
    if (std::find(noticeTypes_.begin(), noticeTypes_.end(), noticeType) == noticeTypes_.end()) {
        return;
    }
    // With one kind the announced value is the whole sum. With two kinds at 2 and 3, the first
    // dropping to 0 announces 0 while 3 still wait, so the sum is read again.
    if (noticeTypes_.size() == 1) {
        SetState(value);
    } else {
        UpdateState();
    }
}

Engine::GameObject* NoticeView::CreateTemplate() {
    Engine::GameObject* root = CreateBadge(nullptr);
    root->AddComponent<NoticeView>();
    return root;
}

NoticeView* NoticeView::Create(Engine::GameObject* parent, std::vector<E_NoticeType> noticeTypes) {
    auto* view = CreateBadge(parent)->AddComponent<NoticeView>();
    view->SetTypes(std::move(noticeTypes));
    return view;
}

void NumericNoticeView::SetValueText(Engine::Text* text) {
    valueText_ = Engine::Ref<Engine::Text>(text);
}

void NumericNoticeView::SetState(int value) {
    NoticeView::SetState(value);
    // A hidden badge keeps its old text, which the next positive count overwrites.
    if (value <= 0) {
        return;
    }
    if (Engine::Text* text = valueText_.Get()) {
        text->SetText(value >= 100 ? std::string("99+") : std::to_string(value));
    }
}

NumericNoticeView* NumericNoticeView::Create(Engine::GameObject* parent,
                                             std::vector<E_NoticeType> noticeTypes) {
    Engine::GameObject* badge = CreateBadge(parent);
    auto* view = badge->AddComponent<NumericNoticeView>();
    view->SetTypes(std::move(noticeTypes));
    view->SetValueText(Engine::UiBuilder::CreateText(badge, "ValueText", "", kBadgeSize, 24));
    return view;
}

}  // namespace Ornavel::UI
