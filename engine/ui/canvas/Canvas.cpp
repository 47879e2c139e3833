/*
 * Keeps the list of enabled canvases, fits root canvases to the screen and converts between screen
 * pixels and canvas units. The first canvas enabled registers the frame's layout pass and the last
 * one disabled removes it. That pass, ForceUpdateCanvases, applies scalers, then root rectangles,
 * then dirty layout, in that order because the rectangle depends on the factor and layout on the
 * rectangle. Whether a canvas is a root is worked out from its ancestors at each query, so a
 * change above it needs no notification here.
 */
#include "engine/ui/canvas/Canvas.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookList.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

namespace {

// Enabled canvases, in the order they were enabled. A canvas leaves the list in OnDisable, which
// also runs before it is destroyed, so no entry outlives its canvas.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Holds a set token only while the pass is registered; OnDisable tests it before removing.
HookToken& LayoutPassToken() {
    static HookToken token;
    return token;
}

// Incremented before use, so the first canvas enabled gets 1 and 0 means not enabled yet.
long long& NextSequence() {
    static long long sequence = 0;
    return sequence;
}

}  // namespace

void Canvas::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void Canvas::OnEnable() {
    enableSequence_ = ++NextSequence();
    auto& canvases = EnabledCanvases();
    canvases.push_back(this);
    // Only the step from none to one registers the pass; a second canvas shares it.
    if (canvases.size() == 1) {
        LayoutPassToken() = Loop::AddLayoutPass([] { Canvas::ForceUpdateCanvases(); });
    }
    // A scaler added before the canvas found no canvas to scale; it takes effect now.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->IsActiveAndEnabled()) {
        scaler->Handle();
    }
    // Still needed after the scaler: Handle leaves the canvas alone when the factor has not
    // changed, and there may be no scaler.
    FitToScreen();
    // Nothing under a disabled canvas is laid out, so whatever changed meanwhile is laid out now.
    LayoutRebuilder::MarkSubtreeForRebuild(GetRectTransform());
}

void Canvas::OnDisable() {
    auto& canvases = EnabledCanvases();
    std::erase(canvases, this);
    if (canvases.empty() && LayoutPassToken()) {
        Loop::RemoveLayoutPass(LayoutPassToken());
        // Clearing the token lets the next first canvas register afresh.
        LayoutPassToken() = HookToken{};
    }
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    FitToScreen();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // A nested canvas ignores its own stored factor. The call goes one level deep, since the
    // root's RootCanvas is itself.
    return root != nullptr && root != this ? root->ScaleFactor() : scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is refused too; the factor is a divisor in ScreenToWorld
    // and FitToScreen.
    if (!(factor > 0.0f)) {
        Base::Log::Warning("Canvas", "SetScaleFactor: a factor must be above 0");
        return;
    }
    scaleFactor_ = factor;
    FitToScreen();
}

Canvas* Canvas::Of(const GameObject* object) {
    for (const GameObject* current = object; current != nullptr; current = current->GetParent()) {
        // An object may carry several canvases; a disabled one is passed over and the search goes
        // on upwards.
        for (Canvas* canvas : current->GetComponents<Canvas>()) {
            if (canvas->IsActiveAndEnabled()) {
                return canvas;
            }
        }
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const GameObject* object = GetGameObject();
    return object == nullptr || object->GetParent() == nullptr || Of(object->GetParent()) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (;;) {
        const GameObject* object = root->GetGameObject();
        // The search starts at the parent because Of also looks at the object itself; starting
        // there would find the same canvas again and loop forever.
        Canvas* above =
            object != nullptr && object->GetParent() != nullptr ? Of(object->GetParent()) : nullptr;
        if (above == nullptr) {
            return const_cast<Canvas*>(root);
        }
        root = above;
    }
}

int Canvas::EffectiveSortingOrder() const {
    if (IsRootCanvas() || overrideSorting_) {
        return sortingOrder_;
    }
    const GameObject* object = GetGameObject();
    // The object is non-null here, as IsRootCanvas answers true without one. The recursion climbs
    // until it meets a root or an overriding canvas.
    const Canvas* above = Of(object->GetParent());
    return above != nullptr ? above->EffectiveSortingOrder() : sortingOrder_;
}

RectTransform* Canvas::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Vector3 Canvas::ScreenToWorld(Vector2 screenPoint) const {
    const float scale = ScaleFactor();
    // On a 2160 by 3840 screen at scale 2, pixel (2160, 1920) becomes ((2160 - 1080) / 2, (1920 -
    // 1920) / 2) = (540, 0). WorldToScreen is the inverse and drops z.
    return {(screenPoint.x - static_cast<float>(Screen::Width()) * 0.5f) / scale,
            (screenPoint.y - static_cast<float>(Screen::Height()) * 0.5f) / scale, 0.0f};
}

Vector2 Canvas::WorldToScreen(Vector3 worldPoint) const {
    const float scale = ScaleFactor();
    return {worldPoint.x * scale + static_cast<float>(Screen::Width()) * 0.5f,
            worldPoint.y * scale + static_cast<float>(Screen::Height()) * 0.5f};
}

void Canvas::FitToScreen() {
    if (renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) {
        return;
    }
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    const float scale = scaleFactor_;
    // A 2160 by 3840 screen at scale 2 gives a rectangle of 1080 by 1920 units.
    const Vector2 size{static_cast<float>(Screen::Width()) / scale,
                       static_cast<float>(Screen::Height()) / scale};
    const Vector2 centre{0.5f, 0.5f};
    // Every setter re-syncs the whole tree, and this runs every frame: touch only what is off.
    if (rect->LocalRotation() != 0.0f) {
        rect->SetLocalRotation(0.0f);
    }
    if (rect->LocalScale() != Vector3::One()) {
        rect->SetLocalScale(Vector3::One());
    }
    if (rect->AnchorMin() != centre || rect->AnchorMax() != centre) {
        rect->SetAnchors(centre, centre);
    }
    if (rect->Pivot() != centre) {
        rect->SetPivot(centre);
    }
    if (rect->AnchoredPosition() != Vector2::Zero() || rect->LocalPosition() != Vector3::Zero()) {
        rect->SetLocalPosition(Vector3::Zero());
        rect->SetAnchoredPosition(Vector2::Zero());
    }
    if (rect->SizeDelta() != size) {
        rect->SetSizeDelta(size);
    }
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : EnabledCanvases()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // Lowest order first, then earliest enabled: (order 0, sequence 5), (0, 2), (-1, 9) sorts to
    // (-1, 9), (0, 2), (0, 5). The raw order is enough because roots do not inherit one.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) {
            return a->sortingOrder_ < b->sortingOrder_;
        }
        return a->enableSequence_ < b->enableSequence_;
    });
    return roots;
}

long long Canvas::EnableSequence() const {
    return enableSequence_;
}

void Canvas::ForceUpdateCanvases() {
    // A snapshot: layout callbacks may enable or disable canvases.
    const std::vector<Canvas*> roots = RootCanvases();
    std::vector<Ref<Canvas>> handles(roots.begin(), roots.end());
    for (const Ref<Canvas>& handle : handles) {
        Canvas* canvas = handle.Get();
        // A canvas destroyed or disabled by an earlier step of this loop is skipped.
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* scaler = canvas->GetComponent<CanvasScaler>();
            scaler != nullptr && scaler->IsActiveAndEnabled()) {
            scaler->Handle();
        }
        // Repeated on every pass, since the screen size may change without a change of factor.
        canvas->FitToScreen();
    }
    LayoutRebuilder::RebuildDirty();
}

}  // namespace Engine
