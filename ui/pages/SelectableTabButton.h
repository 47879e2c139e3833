#pragma once
// A tab button with the selected mark of a SelectableTabGroup. Setting the mark always redraws,
// even when it does not change, so a group can refresh every look in one pass.
#include "ui/pages/ISelectableTabButton.h"
#include "ui/pages/TabButton.h"

namespace Ornavel::UI {

class SelectableTabButton : public TabButton, public ISelectableTabButton {
public:
    bool IsSelect() const override { return isSelect_; }
    void SetIsSelect(bool value) override;

private:
    bool isSelect_ = false;
};

}  // namespace Ornavel::UI
