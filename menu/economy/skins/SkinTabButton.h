#pragma once
// One card of the skins page: the skin card, its new-item mark and the mark of the ship's current
// skin. While the card is on (its action window is open) the card and the current mark hide, so
// the window's panel stands in their place. Cards come from the object pool and may have served
// another skin before: `Init` sets everything the card shows.
#include <memory>

#include "engine/scene/Ref.h"
#include "ui/pages/ISelectableTabButton.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel {
class Skin;
}  // namespace Ornavel

namespace Ornavel::Menu {

class SkinView;

class SkinTabButton : public UI::TabButton, public UI::ISelectableTabButton {
public:
    void Init(const std::shared_ptr<Skin>& skin);
    void UpdateContent() override;
    void ApplyState() override;
    bool IsSelect() const override { return isSelect_; }
    void SetIsSelect(bool value) override;

    const std::shared_ptr<Skin>& GetSkin() const { return skin_; }
    Engine::GameObject* NoticeGO() const { return noticeGO_.Get(); }
    Engine::GameObject* SelectGO() const { return selectGO_.Get(); }
    SkinView* GetSkinView() const { return skinView_.Get(); }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::GameObject> noticeGO_;
    Engine::Ref<Engine::GameObject> selectGO_;
    Engine::Ref<SkinView> skinView_;
    std::shared_ptr<Skin> skin_;
    bool isSelect_ = false;
};

}  // namespace Ornavel::Menu
