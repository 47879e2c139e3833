/*
 * Registers the start screen's background templates and places one of them when the selector
 * starts. The two sides meet only through the "PreloaderBgs" folder, so registration and
 * `SetContent` have to come before `SelectorPreloaderBg::Start`, which chooses once and does not
 * look again. A template whose dates hold now outranks the default one wherever it stands in the
 * folder; folder order decides only between several that match.
 */
#include "start/PreloaderBg.h"

#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::UI::Window {

Base::DateTime PreloaderBg::Date::Midnight() const {
    return Base::DateTime(Year, Month, Day, 0, 0, 0, 0, Base::DateTimeKind::Utc);
}

bool PreloaderBg::Holds(Base::DateTime utcNow) const {
    const Base::DateTime start = DateStart.Midnight();
    const Base::DateTime end = DateEnd.Midnight();
    // An impossible date (the unset value) never opens a range.
    if (start.Ticks() == 0 || end.Ticks() == 0) {
        return false;
    }
    // Both ends count: with 25.12.2026 to 10.1.2027 the range still holds at 10 January 00:00:00
    // and is over one tick later.
    return utcNow.Ticks() >= start.Ticks() && utcNow.Ticks() <= end.Ticks();
}

namespace {

Engine::GameObject* CreateBackground(const char* name, Engine::Color color, bool isDefault,
                                     PreloaderBg::Date start, PreloaderBg::Date end) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    auto* rect = static_cast<Engine::RectTransform*>(root->GetTransform());
    // Anchors on opposite corners with a zero size delta stretch the image over its whole parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    root->AddComponent<Engine::Image>()->SetColor(color);
    auto* background = root->AddComponent<PreloaderBg>();
    background->IsDefault = isDefault;
    background->DateStart = start;
    background->DateEnd = end;
    return root;
}

}  // namespace

void RegisterPreloaderBgTemplates() {
    Engine::Resources::RegisterTemplate("PreloaderBgs/PreloaderBg_Default", [] {
        return CreateBackground("PreloaderBg_Default", Engine::Color::FromBytes(24, 56, 92), true, {}, {});
    });
    Engine::Resources::RegisterTemplate("PreloaderBgs/PreloaderBg_NewYear", [] {
        return CreateBackground("PreloaderBg_NewYear", Engine::Color::FromBytes(20, 40, 110), false,
                                {25, 12, 2026}, {10, 1, 2027});
    });
}

}  // namespace Ornavel::UI::Window

namespace Ornavel::Start {

void SelectorPreloaderBg::Start() {
    // Zero ticks mean that `SetNow` was not called.
    const Base::DateTime now = now_.Ticks() == 0 ? Base::DateTime::UtcNow() : now_;
    const auto templates = Engine::Resources::LoadAll<Engine::Template>("PreloaderBgs");
    const Engine::Template* chosen = nullptr;
    for (const auto& candidate : templates) {
        const auto* background = candidate->GetComponent<UI::Window::PreloaderBg>();
        if (background != nullptr && background->Holds(now)) {
            chosen = candidate.get();
            break;
        }
    }
    if (chosen == nullptr) {
        for (const auto& candidate : templates) {
            const auto* background = candidate->GetComponent<UI::Window::PreloaderBg>();
            if (background != nullptr && background->IsDefault) {
                chosen = candidate.get();
                break;
            }
        }
    }
    // Without a content transform nothing is placed, and `chosen_` stays empty even though a
    // template matched.
    if (chosen != nullptr && content_) {
        chosen->Instantiate(content_.Get());
        chosen_ = chosen->Name();
    }
}

}  // namespace Ornavel::Start
