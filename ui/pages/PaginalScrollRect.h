#pragma once
// A scroll view whose content is a row of equal pages and which always comes to rest on one of
// them: after a drag it eases to the nearest page, a short fast swipe steps to the next or the
// previous page, and `ShowPage` jumps or eases on request. `onPageChanged` announces a new target
// page when a move starts, `onPageStoped` the content coming to rest on it.
//
// Page layout: the pages are children of the content, side by side along its horizontal axis,
// each as wide as the home page at initialisation; the content position of a page is minus the
// page's local position. A view that scrolls only vertically measures along y with the page
// height instead.
//
// States: resting, dragged (a drag began; easing is cancelled) and easing (toward the target,
// in the late step after the base view's own, on scaled time). Choosing a page stops the base
// view's inertia, so the easing alone moves the content to it. With `swipeEnabled` false the
// drags are consumed and nothing moves; `ShowPage` still works. A behaviour owned by its object;
// it initialises at creation (`isAutoInit`), so its pages must be set and laid out by then, or
// the owner calls `Init` once they are.
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace Ornavel::UI {

class PaginalScrollRect : public Engine::ScrollRect {
public:
    Engine::Event<int> onPageChanged;
    Engine::Event<int> onPageStoped;

    // Within this distance of the target (canvas units) easing ends on the target exactly.
    static constexpr float kStopDistance = 1.2f;

    bool IsAutoInit() const { return isAutoInit_; }
    void SetIsAutoInit(bool value) { isAutoInit_ = value; }
    const std::vector<Engine::Ref<Engine::GameObject>>& Pages() const { return pages_; }
    void SetPages(std::vector<Engine::Ref<Engine::GameObject>> pages) { pages_ = std::move(pages); }
    int HomePageIndex() const { return homePageIndex_; }
    void SetHomePageIndex(int index) { homePageIndex_ = index; }
    float LerpSpeed() const { return lerpSpeed_; }
    void SetLerpSpeed(float perSecond) { lerpSpeed_ = perSecond; }
    bool SwipeEnabled() const { return swipeEnabled_; }
    void SetSwipeEnabled(bool value) { swipeEnabled_ = value; }
    bool FastSwipeEnabled() const { return fastSwipeEnabled_; }
    void SetFastSwipeEnabled(bool value) { fastSwipeEnabled_ = value; }
    float FastSwipeFactorLimit() const { return fastSwipeFactorLimit_; }
    void SetFastSwipeFactorLimit(float seconds) { fastSwipeFactorLimit_ = seconds; }
    float FastSwipeDistanceLimit() const { return fastSwipeDistanceLimit_; }
    void SetFastSwipeDistanceLimit(float units) { fastSwipeDistanceLimit_ = units; }

    int CurrPageIndex() const { return currPageIndex_; }
    int PrevPageIndex() const { return prevPageIndex_; }
    bool IsLerp() const { return isLerp_; }
    bool IsDragged() const { return isDragged_; }
    const Engine::Rect& PageRect() const { return pageRect_; }

    void Init();
    // An index outside the page list is refused with a warning: nothing changes.
    void ShowPage(int pageIndex, bool withLerp);
    void ShowNextPage();
    void ShowPrevPage();
    // The page nearest to a content position: round((|x| - w / 2) / w), a half to the even
    // neighbour, clamped to the pages.
    int GetPageIndexByPosition(Engine::Vector3 position) const;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Whether positions and distances are taken along y (a view that scrolls only vertically).
    bool MeasuresVertically() const;
    Engine::Vector3 ContentPosition() const;
    void SetContentPosition(Engine::Vector3 position);
    void BeginDrag(Engine::PointerEventData& eventData);

    bool isAutoInit_ = true;
    std::vector<Engine::Ref<Engine::GameObject>> pages_;
    int homePageIndex_ = 0;
    float lerpSpeed_ = 10.0f;
    bool swipeEnabled_ = true;
    bool fastSwipeEnabled_ = true;
    float fastSwipeFactorLimit_ = 0.2f;
    float fastSwipeDistanceLimit_ = 100.0f;
    Engine::Rect pageRect_;
    Engine::Vector3 lerpTargetPosition_;
    bool isLerp_ = false;
    bool isDragged_ = false;
    Engine::Vector3 beginDragPosition_;
    float fastSwipeFactor_ = 0.0f;
    int currPageIndex_ = 0;
    int prevPageIndex_ = 0;
};

}  // namespace Ornavel::UI
