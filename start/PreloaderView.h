#pragma once
// The start screen's progress bar: the server steps fill its first half, the bundles the second.
// The bar eases towards its target each frame and never jumps; each step shows the next icon.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/canvas/Image.h"

namespace Ornavel::Start {

class PreloaderView : public Engine::Behaviour {
public:
    // The bar's icons, shown in turn from the first: built-in sprites by these names.
    static constexpr std::array<std::string_view, 5> kIconSpriteNames = {
        "Preloader/Icon_Anchor", "Preloader/Icon_Compass", "Preloader/Icon_Wheel", "Preloader/Icon_Cannon",
        "Preloader/Icon_Chest"};
    // The icons of kIconSpriteNames that exist, in that order; each missing one is named in a
    // warning and left out.
    static std::vector<std::shared_ptr<const Engine::Sprite>> LoadIconSprites();

    void SetImages(Engine::Image* progressImage, Engine::Image* iconImage);
    // At least one sprite; an empty list leaves the icon unchanged.
    void SetIconSprites(std::vector<std::shared_ptr<const Engine::Sprite>> sprites);
    void SetLerpSpeed(float value) { lerpSpeed_ = value; }

    void SetQueryCount(int value) { queryCount_ = value; }
    void SetQueryProgress(int index);
    void SetBundleCount(int value) { bundleCount_ = value; }
    void SetBundleProgress(int index);
    void SetProgress(float value, int index);

    float CurrProgress() const { return currProgress_; }
    int QueryCount() const { return queryCount_; }
    int BundleCount() const { return bundleCount_; }
    // Position in the icon list of the sprite shown, -1 before any.
    int IconIndex() const { return iconIndex_; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowIcon(int position);

    Engine::Ref<Engine::Image> progressImage_;
    Engine::Ref<Engine::Image> iconImage_;
    float lerpSpeed_ = 2.0f;
    std::vector<std::shared_ptr<const Engine::Sprite>> iconSprites_;
    float currProgress_ = 0.0f;
    int queryCount_ = 0;
    int bundleCount_ = 0;
    int iconIndex_ = -1;
};

}  // namespace Ornavel::Start
