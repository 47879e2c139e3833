#pragma once
// A page with a back action (the single pages of the menu, the ship upgrade page). The menu
// answers the device back key with `Back()` on the current page when it implements this, and
// listens to `onBackButtonClicked` to return to the previous page. The event lives here, not in
// each page, so code that knows the page only by this interface can subscribe and unsubscribe.
#include "engine/scene/Event.h"

namespace Ornavel::UI {

class IPageBackBehavior {
public:
    virtual ~IPageBackBehavior() = default;

    Engine::Event<> onBackButtonClicked;

    // Acts as the page's back button: its sound, then `onBackButtonClicked`.
    virtual void Back() = 0;
};

}  // namespace Ornavel::UI
