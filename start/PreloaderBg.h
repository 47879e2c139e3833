#pragma once
// The start screen's backgrounds: templates under "PreloaderBgs", each either the default or
// dated. `SelectorPreloaderBg` places, once when it starts, the first template whose dates hold
// now (UTC), else the first default one.
#include <string>

#include "base/DateTime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Ornavel::UI::Window {

class PreloaderBg : public Engine::Behaviour {
public:
    struct Date {
        int Day = 1;
        int Month = 1;
        int Year = 1;
        // 00:00 UTC of the day; the unset date for an impossible one.
        Base::DateTime Midnight() const;
    };

    bool IsDefault = false;
    Date DateStart;
    Date DateEnd;

    // From 00:00 of the start date up to and including 00:00 of the end date.
    bool Holds(Base::DateTime utcNow) const;
};

// The default background and a dated one for the year's turn; called by the start scene's
// registration.
void RegisterPreloaderBgTemplates();

}  // namespace Ornavel::UI::Window

namespace Ornavel::Start {

class SelectorPreloaderBg : public Engine::Behaviour {
public:
    void SetContent(Engine::Transform* content) { content_ = content; }
    // The time the choice is made for; tests set it, the scene leaves it unset (now).
    void SetNow(Base::DateTime utcNow) { now_ = utcNow; }
    // The name of the placed template, empty when none.
    const std::string& Chosen() const { return chosen_; }

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Transform> content_;
    Base::DateTime now_;
    std::string chosen_;
};

}  // namespace Ornavel::Start
