#pragma once
// The built-in templates of the shared views that the catalogue lookups make by name: the reward
// item view of every reward kind ("ReceivedItemViews/ReceivedItemView_<kind>"), the rank badges
// ("RankViews/RankView_<number>"), the skin property rows ("SkinProperties/SkinProperty_<number>")
// the floating number ("UI/PopUpView") and the cosmetic views that content bundles name with
// their pictures on the object "Icon" (frames, locations, emotion bubbles with their EmotionView). Registered once at start-up with the window templates.
#include <string>

namespace Engine {
class GameObject;
}

namespace Ornavel::UI {

// Rank badges are registered for ranks 1 to this number; a season may not have more.
inline constexpr int kRankViewCount = 20;
inline constexpr const char* kRankViewAnimatorPath = "Animators/Views/RankView";
inline constexpr const char* kPopUpViewAnimatorPath = "Animators/Views/PopUpView";

inline constexpr const char* kFrameViewPath = "Cosmetics/FrameView";
inline constexpr const char* kLocationViewPath = "Cosmetics/LocationView";
inline constexpr const char* kEmotionViewPath = "Cosmetics/EmotionView";
// The emotion bubble's skeleton: "show" pops it in, "idle" bobs it.
inline constexpr const char* kEmotionSkeletonPath = "Skeletons/EmotionBubble";

void RegisterViewTemplates();

// The reward view of one kind (the E_ReceivedItemType number), as registered.
Engine::GameObject* CreateReceivedItemViewTemplate(int kind);

}  // namespace Ornavel::UI
