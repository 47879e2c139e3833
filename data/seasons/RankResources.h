#pragma once
// Presentation lookups of season ranks by rank number: names, colours, cup pictures and the
// rank view. The colour tables are constants, so nothing is built at run time.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Color.h"

namespace Ornavel {

class Rank;

namespace UI {
class RankView;
}  // namespace UI

class RankResources {
public:
    static constexpr const char* kViewPathPrefix = "RankViews/RankView_";
    static constexpr const char* kCupIconPathPrefix = "RankCupIcons/RankCupIcon_";
    static constexpr const char* kCup2IconPathPrefix = "RankCup2Icons/RankCup2Icon_";

    using ColorTable = std::array<std::pair<int, Engine::Color>, 10>;
    static constexpr std::array<std::pair<int, Engine::Color>, 3> BG_COLORS = {{
        {8, Engine::Color::FromBytes(74, 122, 255)},
        {9, Engine::Color::FromBytes(0, 181, 194)},
        {10, Engine::Color::FromBytes(0, 186, 37)},
    }};
    static constexpr ColorTable TEXT_COLORS = {{
        {1, Engine::Color::FromBytes(246, 213, 196)},
        {2, Engine::Color::FromBytes(246, 213, 196)},
        {3, Engine::Color::FromBytes(246, 213, 196)},
        {4, Engine::Color::FromBytes(242, 226, 173)},
        {5, Engine::Color::FromBytes(224, 244, 251)},
        {6, Engine::Color::FromBytes(224, 244, 251)},
        {7, Engine::Color::FromBytes(224, 244, 251)},
        {8, Engine::Color::FromBytes(246, 213, 196)},
        {9, Engine::Color::FromBytes(224, 244, 251)},
        {10, Engine::Color::FromBytes(248, 226, 169)},
    }};

    // Localized "rank_name_" + number.
    static std::string GetName(int number);
    static std::string GetName(const Rank& rank);
    // The name inside the localized "quotes" format.
    static std::string GetNameWithQuotes(int number);

    // An instance of the rank's built-in view under the parent, set to the rank; null when the
    // template is missing or carries no RankView.
    // The view class belongs to the UI above this area: the caller's code makes it complete.
    template <class TView = UI::RankView>
    static TView* LoadRankView(std::shared_ptr<Rank> rank, Engine::Transform* parent) {
        return LoadRankView<TView>(std::move(rank), parent, Engine::Vector3(), Engine::Vector3::One());
    }
    template <class TView = UI::RankView>
    static TView* LoadRankView(std::shared_ptr<Rank> rank, Engine::Transform* parent, Engine::Vector3 position) {
        return LoadRankView<TView>(std::move(rank), parent, position, Engine::Vector3::One());
    }
    template <class TView = UI::RankView>
    static TView* LoadRankView(std::shared_ptr<Rank> rank, Engine::Transform* parent, Engine::Vector3 position,
                               Engine::Vector3 scale) {
        if (!rank)
            return nullptr;
        Engine::GameObject* copy = InstantiateRankView(*rank, parent);
        if (copy == nullptr)
            return nullptr;
        auto* rankView = copy->GetComponent<TView>();
        if (rankView == nullptr) {
            DestroyViewWithoutComponent(*rank, copy);
            return nullptr;
        }
        copy->GetTransform()->SetLocalPosition(position);
        copy->GetTransform()->SetLocalScale(scale);
        rankView->Set(std::move(rank));
        return rankView;
    }

    // White for numbers outside the tables.
    static Engine::Color GetBgColor(int number);
    static Engine::Color GetBgColor(const Rank& rank);
    static Engine::Color GetTextColor(int number);
    static Engine::Color GetTextColor(const Rank& rank);

    // The built-in cup pictures of the rank; null when missing.
    static std::shared_ptr<const Engine::Sprite> GetCupIcon(int rankNumber);
    static std::shared_ptr<const Engine::Sprite> GetCup2Icon(int rankNumber);

private:
    // A copy of the rank's built-in view template under the parent; null when there is none.
    static Engine::GameObject* InstantiateRankView(const Rank& rank, Engine::Transform* parent);
    // Warns that the copy carries no RankView and destroys it.
    static void DestroyViewWithoutComponent(const Rank& rank, Engine::GameObject* copy);
};

}  // namespace Ornavel
