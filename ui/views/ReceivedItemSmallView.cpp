/*
 * Shows received items as pairs of an icon and a count, singly or as a group. The group keeps one
 * permanent view for the first item and creates a copy of a template for each further one,
 * destroying the earlier copies whenever a new list is set. The small view can also build its own
 * object tree in code, with its parts already bound.
 */
#include "ui/views/ReceivedItemSmallView.h"

#include <string>

#include "base/Log.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::UI {

void ReceivedItemSmallView::SetParts(Engine::Image* iconImage, Engine::Text* countText) {
    iconImage_ = iconImage;
    countText_ = countText;
}

void ReceivedItemSmallView::Set(const ReceivedItem& item) {
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->SetSprite(ReceivedItemResources::GetPriceIconSprite(item));
        icon->SetNativeSize();
    }
    if (Engine::Text* count = countText_.Get()) {
        count->SetText(std::to_string(item.Count()));
    }
}

// The parts sit side by side: with centred anchors and pivots, the icon covers -74 to -26 and the
// count -20 to 80, which is the right edge of the 160-wide root.
Engine::GameObject* ReceivedItemSmallView::CreateTemplate() {
    Engine::GameObject* root = Engine::GameObject::Create("ReceivedItemSmallView");
    Engine::RectTransform::Ensure(root)->SetSizeDelta({160.0f, 60.0f});
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(root, "Icon", {48.0f, 48.0f}, Engine::Color::White(),
                                                         {-50.0f, 0.0f});
    // Neither part takes pointer hits, so a press reaches whatever lies beneath them.
    icon->SetRaycastTarget(false);
    Engine::Text* count = Engine::UiBuilder::CreateText(root, "Count", "", {100.0f, 60.0f}, 36);
    count->GetRectTransform()->SetAnchoredPosition({30.0f, 0.0f});
    count->SetRaycastTarget(false);
    root->AddComponent<ReceivedItemSmallView>()->SetParts(icon, count);
    return root;
}

void ReceivedItemGroupSmallView::SetParts(ReceivedItemSmallView* first, Engine::Transform* container) {
    firstReceivedItemSmallView_ = first;
    container_ = container;
}

void ReceivedItemGroupSmallView::SetSmallViewTemplate(std::shared_ptr<const Engine::Template> smallViewTemplate) {
    smallViewTemplate_ = std::move(smallViewTemplate);
}

void ReceivedItemGroupSmallView::Set(const std::vector<std::shared_ptr<ReceivedItem>>& items) {
    for (const auto& extra : extraReceivedItemSmallViews_) {
        // A view may already be gone, for instance with its container, so the reference is checked
        // first.
        if (ReceivedItemSmallView* view = extra.Get()) {
            Engine::Destroy(view->GetGameObject());
        }
    }
    // Cleared before the list is checked, so an empty list still removes the extras, while the
    // first view keeps its last contents.
    extraReceivedItemSmallViews_.clear();
    // A null first item rejects the whole list, even if later items are present.
    if (items.empty() || !items.front()) {
        Base::Log::Warning("ReceivedItemGroupSmallView", "Set needs at least one item");
        return;
    }
    if (ReceivedItemSmallView* first = firstReceivedItemSmallView_.Get()) {
        first->Set(*items.front());
    }
    if (items.size() < 2) {
        return;
    }
    // A template that was handed in takes precedence; the resource is loaded only when there is
    // none and at least two items need showing.
    std::shared_ptr<const Engine::Template> source = smallViewTemplate_;
    if (!source) {
        source = Engine::Resources::Load<Engine::Template>(ReceivedItemSmallView::kTemplatePath);
    }
    Engine::Transform* container = container_.Get();
    if (!source || container == nullptr) {
        Base::Log::Warning("ReceivedItemGroupSmallView", "No small view template or container for the extra items");
        return;
    }
    // Starts at 1 because the permanent view holds item 0: three items make two copies.
    for (std::size_t k = 1; k < items.size(); ++k) {
        auto* copy = source->Instantiate<ReceivedItemSmallView>(container->GetGameObject());
        if (copy == nullptr) {
            continue;
        }
        // Recorded before it is filled, so the next Set destroys the copy even if its item is null
        // and it was left as the template made it.
        extraReceivedItemSmallViews_.emplace_back(copy);
        if (items[k]) {
            copy->Set(*items[k]);
        }
    }
}

}  // namespace Ornavel::UI
