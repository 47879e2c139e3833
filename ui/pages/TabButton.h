#pragma once
// One tab of a TabGroup: it listens to an engine button and reports clicks with its index; the
// group decides whether the click changes the active tab and sets the on look. Subclasses draw
// the on, off and unavailable looks in `ApplyState` and refresh counts and badges in
// `UpdateContent`. A behaviour owned by its object; it listens from its start hook on.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"

namespace Ornavel::UI {

class TabButton : public Engine::Behaviour {
public:
    Engine::Event<int> onClick;

    Engine::Button* GetButton() const { return button_.Get(); }
    void SetButton(Engine::Button* button) { button_ = button; }

    bool IsOn() const { return isOn_; }
    // Stores the value and redraws only when it changes.
    void SetIsOn(bool value);
    bool IsAvailable() const { return isAvailable_; }
    // An unavailable tab ignores clicks; stores the value and redraws only when it changes.
    void SetIsAvailable(bool value);
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    virtual void ApplyState() {}
    virtual void UpdateContent();

protected:
    void Start() override;
    virtual void Button_OnClick();

private:
    Engine::Ref<Engine::Button> button_;
    bool isOn_ = false;
    bool isAvailable_ = true;
    int index_ = 0;
};

}  // namespace Ornavel::UI
