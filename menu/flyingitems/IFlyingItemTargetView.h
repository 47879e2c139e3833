#pragma once
// An on-screen counter that receives flying reward icons: told once per arriving icon, with
// that icon's share of the gain.
namespace Ornavel::Menu::FlyingItemsSystem {

class IFlyingItemTargetView {
public:
    virtual ~IFlyingItemTargetView() = default;

    virtual void StartChangeAnimation(int stepValue) = 0;
};

}  // namespace Ornavel::Menu::FlyingItemsSystem
