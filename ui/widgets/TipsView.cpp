/*
 * Drives a label from a timer that exists only between enabling and disabling. The enabling itself
 * and each tick run ShowTip, which draws a random key and writes its localized text.
 */
#include "ui/widgets/TipsView.h"

#include <string>

#include "core/localization/Localization.h"
#include "core/time/Timer.h"
#include "engine/math/Random.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::UI {

TipsView::TipsView() = default;
TipsView::~TipsView() = default;

void TipsView::OnEnable() {
    // A new timer for each enabling: a cancelled timer never ticks again.
    timer_ = std::make_unique<Core::Timer>(CHANGE_TIME, [this] { ShowTip(); }, nullptr, nullptr, true, true);
    timer_->Start();
    // Fills the label without waiting for the timer's first tick.
    ShowTip();
}

void TipsView::OnDisable() {
    if (timer_) {
        timer_->Cancel();
        timer_.reset();
    }
}

void TipsView::ShowTip() {
    if (Engine::Text* text = text_.Get()) {
        // The upper bound is exclusive: 38 gives 0 to 37.
        text->SetText(Core::Localization::Instance()->Get("tips_" + std::to_string(Engine::Random::Range(0, TIPS_COUNT))));
    }
}

}  // namespace Ornavel::UI
