#pragma once
// A tab button with a second, selected state beside the active one; every button of a
// SelectableTabGroup implements it.
namespace Ornavel::UI {

class ISelectableTabButton {
public:
    virtual ~ISelectableTabButton() = default;
    virtual bool IsSelect() const = 0;
    virtual void SetIsSelect(bool value) = 0;
};

}  // namespace Ornavel::UI
