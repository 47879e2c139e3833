#pragma once
// A screen-sized panel of the menu or a page inside a window. The menu shell switches pages with
// `OnUnFocus` and `Hide` on the old page, `Show` on the new one and `OnFocus` once the switch
// animation is over; the four static events announce those steps to listeners such as the
// tutorial. Derived pages call the base operation inside their overrides so the events are
// raised. A behaviour owned by its object; the operations are plain calls, not frame hooks, so
// they work on a page whose object is still inactive.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

namespace Ornavel::UI {

class Page : public Engine::Behaviour {
public:
    // Static events outlive every page: subscribe callables with a token and remove them, or
    // subscribe a member function of an engine object, which is dropped with its target.
    static inline Engine::Event<Page*> onPageShowed;
    static inline Engine::Event<Page*> onPageFocused;
    static inline Engine::Event<Page*> onPageUnFocused;
    static inline Engine::Event<Page*> onPageHided;

    bool IsInit() const { return isInit_; }
    // The page's own active flag, whatever its parents are.
    bool IsShow() const;

    virtual bool IsShowTopBar() const { return true; }
    // Builds the page's content once; the first Show calls it.
    virtual void Init();
    virtual void Show();
    virtual void Hide();
    virtual void UpdateContent() {}
    virtual void OnFocus();
    virtual void OnUnFocus();

private:
    bool isInit_ = false;
};

}  // namespace Ornavel::UI
