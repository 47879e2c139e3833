#pragma once
// The content of a holiday event: its window banner and the store's themed header and
// background, templates of the event's own bundle "holiday_events/holiday_event_" + id. A
// missing bundle or template creates nothing and gives null, so the store keeps its usual look.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Ornavel {

class HolidayEventResources {
public:
    static constexpr const char* BUNDLE_NAME = "holiday_events/holiday_event";

    static std::string GetBundleName(int id);
    // "HolidayEvent_{id}_Banner", "..._Head" and "..._ShopBg", each placed under the parent.
    static Engine::GameObject* GetWindowBanner(int id, Engine::Transform* parent);
    static Engine::GameObject* GetSaleShopHead(int id, Engine::Transform* parent);
    static Engine::GameObject* GetShopBackGround(int id, Engine::Transform* parent);
};

}  // namespace Ornavel
