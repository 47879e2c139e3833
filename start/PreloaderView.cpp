/*
 * Turns step numbers into a target for the bar and moves the visible fill towards it frame by
 * frame. The setters write only `currProgress_` and the icon; `Update` alone brings the fill
 * closer. The counts must be set before the progress calls that divide by them.
 */
#include "start/PreloaderView.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"

namespace Ornavel::Start {

std::vector<std::shared_ptr<const Engine::Sprite>> PreloaderView::LoadIconSprites() {
    std::vector<std::shared_ptr<const Engine::Sprite>> sprites;
    for (const std::string_view name : kIconSpriteNames) {
        if (std::shared_ptr<const Engine::Sprite> sprite = Engine::Resources::Load<Engine::Sprite>(name)) {
            sprites.push_back(std::move(sprite));
        } else {
            Base::Log::Warning("PreloaderView", "No icon sprite " + std::string(name));
        }
    }
    return sprites;
}

void PreloaderView::SetImages(Engine::Image* progressImage, Engine::Image* iconImage) {
    progressImage_ = progressImage;
    iconImage_ = iconImage;
}

void PreloaderView::SetIconSprites(std::vector<std::shared_ptr<const Engine::Sprite>> sprites) {
    iconSprites_ = std::move(sprites);
}

void PreloaderView::Start() {
    if (progressImage_) {
        progressImage_->SetFillAmount(0.0f);
    }
    ShowIcon(0);
}

void PreloaderView::Update() {
    if (!progressImage_) {
        return;
    }
    // The clamp keeps a long frame from overshooting: at speed 2 a 0.1 s frame covers 0.2 of the
    // remaining gap, and frames of 0.5 s or more land on the target.
    const float factor = std::clamp(lerpSpeed_ * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    const float fill = progressImage_->FillAmount();
    progressImage_->SetFillAmount(fill + (currProgress_ - fill) * factor);
}

// A count of 0 (not yet set) would divide by zero: the target then stays at the half's start.
void PreloaderView::SetQueryProgress(int index) {
    SetProgress(queryCount_ > 0 ? index * 0.5f / static_cast<float>(queryCount_) : 0.0f, index);
}

void PreloaderView::SetBundleProgress(int index) {
    // With 4 bundles, index 1 gives 0.5 + 0.125 = 0.625 and index 4 gives 1.
    SetProgress(0.5f + (bundleCount_ > 0 ? index * 0.5f / static_cast<float>(bundleCount_) : 0.0f), index);
}

void PreloaderView::SetProgress(float value, int index) {
    currProgress_ = value;
    ShowIcon(index);
}

void PreloaderView::ShowIcon(int index) {
    if (iconSprites_.empty()) {
        return;
    }
    const int count = static_cast<int>(iconSprites_.size());
    // Wraps in both directions: with 5 icons, 7 becomes 2 and -1 becomes 4, so the index stays
    // valid for the list.
    iconIndex_ = ((index % count) + count) % count;
    if (iconImage_) {
        iconImage_->SetSprite(iconSprites_[static_cast<size_t>(iconIndex_)]);
        iconImage_->SetNativeSize();
    }
}

}  // namespace Ornavel::Start
