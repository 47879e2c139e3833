#pragma once
// A badge on a button or tab: shown while the summed count of its notice kinds is above zero.
// The kinds are set in its template or by `SetTypes` before its start hook; a view without kinds
// follows only direct `SetState` calls (the ship and potion tabs drive theirs with their own
// numbers). The badge's object must be active when it is placed, so that its start hook runs and
// hides it when nothing waits.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "ui/notices/E_NoticeType.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI {

class NoticeView : public Engine::Behaviour {
public:
    using E_NoticeType = Menu::E_NoticeType;

    const std::vector<E_NoticeType>& NoticeTypes() const { return noticeTypes_; }
    // Does not subscribe: called before the start hook.
    void SetTypes(std::vector<E_NoticeType> noticeTypes) { noticeTypes_ = std::move(noticeTypes); }

    void UpdateState();
    virtual void SetState(int value);

    // The template "UI/NoticeView": a plain badge without kinds.
    static Engine::GameObject* CreateTemplate();
    // A badge of these kinds placed under `parent`, at its top right corner.
    static NoticeView* Create(Engine::GameObject* parent, std::vector<E_NoticeType> noticeTypes);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void NoticeHandler_OnNoticeStateChanged(E_NoticeType noticeType, int value);

    std::vector<E_NoticeType> noticeTypes_;
    bool subscribed_ = false;
};

// A badge that also shows its count, "99+" from 100 on.
class NumericNoticeView : public NoticeView {
public:
    Engine::Text* ValueText() const { return valueText_.Get(); }
    void SetValueText(Engine::Text* text);

    void SetState(int value) override;

    static NumericNoticeView* Create(Engine::GameObject* parent, std::vector<E_NoticeType> noticeTypes);

private:
    Engine::Ref<Engine::Text> valueText_;
};

}  // namespace Ornavel::UI
