#pragma once
// One rank of the season page: its name on the rank's colour, its cup, its range of points
// ("{0}-{1}", the highest rank "{0}+") and its rewards.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel {
class Rank;
}

namespace Ornavel::UI::Window::Rating {

class RankRewardView : public Engine::Behaviour {
public:
    void Init(const std::shared_ptr<Rank>& rank, int lastRankNumber);

    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Image* NameBgImage() const { return nameBgImage_.Get(); }
    Engine::Image* CoupImage() const { return coupImage_.Get(); }
    Engine::Text* RankRangeText() const { return rankRangeText_.Get(); }
    Engine::RectTransform* RewardContent() const { return rewardContent_.Get(); }

    Engine::Vector3 receivedItemViewScale{0.84f, 0.84f, 0.84f};

    // The template "Windows/Rating/RankRewardView".
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Image> nameBgImage_;
    Engine::Ref<Engine::Image> coupImage_;
    Engine::Ref<Engine::Text> rankRangeText_;
    Engine::Ref<Engine::RectTransform> rewardContent_;
};

}  // namespace Ornavel::UI::Window::Rating
