/*
 * Maps a rank number to its name, colours, cup pictures and view. Overloads taking a Rank just
 * forward its Number, so both forms give the same result. For views, the header's LoadRankView
 * first calls InstantiateRankView, then looks for the component on the copy, and falls back to
 * DestroyViewWithoutComponent when it is absent.
 */
#include "data/seasons/RankResources.h"

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "data/seasons/Season.h"
#include "engine/scene/Object.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"

namespace Ornavel {
namespace {

// A template because the two colour tables have different lengths, 3 and 10, and so are different
// array types.
template <class Table>
Engine::Color FromTable(const Table& table, int number) {
    for (const auto& [key, color] : table) {
        if (key == number)
            return color;
    }
    // Rank 3 has a text colour but no background entry, so its background comes out white.
    return Engine::Color::White();
}

}  // namespace

std::string RankResources::GetName(int number) {
    return Core::Localization::Instance()->Get("rank_name_" + std::to_string(number));
}

std::string RankResources::GetName(const Rank& rank) {
    return GetName(rank.Number);
}

std::string RankResources::GetNameWithQuotes(int number) {
    return Core::Localization::Instance()->Get("quotes", GetName(number));
}

Engine::GameObject* RankResources::InstantiateRankView(const Rank& rank, Engine::Transform* parent) {
    const std::string path = kViewPathPrefix + std::to_string(rank.Number);
    const std::shared_ptr<const Engine::Template> view = Engine::Resources::Load<Engine::Template>(path);
    // The template is dereferenced below, so a failed load must leave here; LoadRankView passes
    // the null on.
    if (!view)
        return nullptr;
    return view->Instantiate(parent);
}

void RankResources::DestroyViewWithoutComponent(const Rank& rank, Engine::GameObject* copy) {
    Base::Log::Warning("RankResources", "No RankView on " + std::string(kViewPathPrefix) + std::to_string(rank.Number));
    // LoadRankView returns null after this, so its caller would have no pointer with which to
    // remove the copy.
    Engine::Destroy(copy);
}

Engine::Color RankResources::GetBgColor(int number) {
    return FromTable(BG_COLORS, number);
}

Engine::Color RankResources::GetBgColor(const Rank& rank) {
    return GetBgColor(rank.Number);
}

Engine::Color RankResources::GetTextColor(int number) {
    return FromTable(TEXT_COLORS, number);
}

Engine::Color RankResources::GetTextColor(const Rank& rank) {
    return GetTextColor(rank.Number);
}

std::shared_ptr<const Engine::Sprite> RankResources::GetCupIcon(int rankNumber) {
    return Engine::Resources::Load<Engine::Sprite>(kCupIconPathPrefix + std::to_string(rankNumber));
}

std::shared_ptr<const Engine::Sprite> RankResources::GetCup2Icon(int rankNumber) {
    return Engine::Resources::Load<Engine::Sprite>(kCup2IconPathPrefix + std::to_string(rankNumber));
}

}  // namespace Ornavel
