/*
 * Plays the chest skeleton and ties the item cards to its clips. Show brings the chest in,
 * ShowItem reveals one item per call, with the open clip first and the jump clip afterwards, and
 * ShowAllItems lays out the closing summary. The skeleton's callbacks drive the rest: the end of
 * an open or jump clip starts the current card's animation, and a named event switches the
 * particles on. When a clip cannot be played no callback will come, so the waiting steps are
 * settled at once.
 */
#include "windows/chest/ChestView.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Waits.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/TrackEntry.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "windows/chest/AnimationReceivedItemView.h"
#include "windows/chest/BaseAnimationReceivedItemView.h"
#include "windows/chest/BaseSmallAnimationReceivedItemView.h"
#include "windows/chest/SkinAnimationReceivedItemView.h"
#include "windows/chest/SmallAnimationReceivedItemView.h"

namespace Ornavel::UI::Window::OpenChest {

namespace {

constexpr const char* kLogPrefix = "ChestView";
constexpr const char* kTranzitionSound = "Sounds/Tranzition";
constexpr const char* kHeartCollectSound = "Sounds/HeartCollect";
constexpr const char* kOpenChestItemSound = "Sounds/OpenChestItem";
constexpr const char* kOpenChestSound = "Sounds/OpenChest";
constexpr const char* kOpenChestAllItemSound = "Sounds/OpenChestAllItem";

void PlaySound(const char* path) {
    Core::AudioManager::Instance()->PlaySound(path);
}

}  // namespace

// Cell positions by number of items, from one to six. Up to three items share one row at y 380;
// four to six take two rows at y 520 and 160. Five, for example, puts two above and three below.
// Each entry must hold as many positions as its key, since ShowAllItems indexes it by item.
ChestView::ChestView()
    : smallItemPositions_{
          {1, {{0, 380, 0}}},
          {2, {{-168, 380, 0}, {168, 380, 0}}},
          {3, {{-284, 380, 0}, {0, 380, 0}, {284, 380, 0}}},
          {4, {{-135, 520, 0}, {135, 520, 0}, {-135, 160, 0}, {135, 160, 0}}},
          {5, {{-135, 520, 0}, {135, 520, 0}, {-270, 160, 0}, {0, 160, 0}, {270, 160, 0}}},
          {6, {{-270, 520, 0}, {0, 520, 0}, {270, 520, 0}, {-270, 160, 0}, {0, 160, 0}, {270, 160, 0}}},
      } {}

void ChestView::SetParts(Engine::SkeletonAnimation* skeletonGraphic, Engine::Transform* itemContiner,
                         Engine::GameObject* particleGO) {
    skeletonGraphic_ = skeletonGraphic;
    itemContiner_ = itemContiner;
    particleGO_ = particleGO;
}

// Resets the chest for a new opening. isOpen_ must be false again, or the first item would play
// the jump clip on a closed chest.
void ChestView::Show(int chestTypeId) {
    PlaySound(kTranzitionSound);
    GetGameObject()->SetActive(true);
    if (Engine::GameObject* particle = particleGO_.Get()) {
        particle->SetActive(false);
    }
    isOpen_ = false;
    // Stays true while the entrance clip runs; its completion or the first ShowItem clears it.
    canWaitAnimation_ = true;

    Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get();
    if (skeleton != nullptr) {
        skeleton->SetSkin(kSkinPrefix + std::to_string(chestTypeId));
        // The view can be shown repeatedly with the same skeleton, so the handlers are subscribed
        // only once. A second subscription would start the card's animation twice for one clip.
        if (!subscribed_) {
            subscribed_ = true;
            skeleton->onEvent.Subscribe(this, &ChestView::OnAnimationEvent);
            skeleton->onComplete.Subscribe(this, &ChestView::OnAnimationComplete);
        }
    }
    // Without a playing clip there is no completion to clear the flag, so it is cleared here.
    if (!PlayOnce(clips_.showAnimation)) {
        canWaitAnimation_ = false;
    }
    HideForOneFrame(GetGameObject()->GetTransform());
}

void ChestView::Hide() {
    GetGameObject()->SetActive(false);
}

// Replaces the current card with one for this item and moves the chest. The card is created and
// filled before the clip starts, so it is in place when the completion callback looks for it.
void ChestView::ShowItem(const std::shared_ptr<ReceivedItem>& receivedItem) {
    PlaySound(kOpenChestItemSound);
    canWaitAnimation_ = false;
    if (Engine::GameObject* particle = particleGO_.Get()) {
        particle->SetActive(false);
    }
    ClearItem();

    const bool isSkin = receivedItem && receivedItem->Type() == E_ReceivedItemType::Skin;
    // Skins have a card of their own; other kinds, and a null item, use the counting card. If the
    // chosen template is absent, the chest still moves but no card appears.
    const std::shared_ptr<const Engine::Template>& source =
        isSkin ? templates_.skinAnimationReceivedItemView : templates_.animationReceivedItemView;
    if (source) {
        Engine::GameObject* copy = source->Instantiate(itemContiner_.Get());
        auto* card = copy != nullptr ? copy->GetComponent<BaseAnimationReceivedItemView>() : nullptr;
        if (card != nullptr) {
            Engine::Transform* transform = card->GetGameObject()->GetTransform();
            transform->SetLocalPosition(Engine::Vector3());
            transform->SetLocalScale(Engine::Vector3());
            card->Set(receivedItem);
            receivedItemView_ = card;
            HideForOneFrame(transform);
        }
    }

    bool playing = false;
    // The first item after Show opens the chest and the following ones make it jump. The flag is
    // raised as the open clip is requested, even if that clip fails to play.
    if (isOpen_) {
        PlaySound(kOpenChestItemSound);
        playing = PlayOnce(clips_.jumpAnimation);
    } else {
        PlaySound(kOpenChestSound);
        PlaySound(kOpenChestItemSound);
        isOpen_ = true;
        playing = PlayOnce(clips_.openAnimation);
    }
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        // Queued behind the clip just set on track 0, so the looping idle begins when the open or
        // jump clip ends.
        skeleton->AddAnimation(0, clips_.idleAnimation, true, 0.0f);
    }
    // With no clip running, OnAnimationComplete will not be called for it, so the card starts
    // immediately.
    if (!playing) {
        StartCardAnimation();
    }
}

// Removes the last card and creates one small cell per item. The layout is looked up by item
// count, so an empty list or more than six items logs a warning and shows no cells.
void ChestView::ShowAllItems(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems) {
    ClearItem();
    PlaySound(kOpenChestAllItemSound);
    const auto layout = smallItemPositions_.find(static_cast<int>(receivedItems.size()));
    if (layout == smallItemPositions_.end()) {
        Base::Log::Warning(kLogPrefix, "Not key in itemPositions: " + std::to_string(receivedItems.size()));
        return;
    }
    const std::shared_ptr<const Engine::Template>& source = templates_.smallAnimationReceivedItemView;
    if (!source) {
        return;
    }
    // Cells become siblings of the chest, not children, so Hide on the chest leaves the summary
    // visible. Their positions are therefore relative to the chest's parent.
    Engine::GameObject* parent = GetGameObject()->GetParent();
    for (std::size_t i = 0; i < receivedItems.size(); ++i) {
        auto* cell = source->Instantiate<BaseSmallAnimationReceivedItemView>(parent);
        if (cell == nullptr) {
            // A failed cell leaves its place empty; the others keep the positions of their own
            // index.
            continue;
        }
        cell->GetGameObject()->GetTransform()->SetLocalPosition(layout->second[i]);
        cell->Set(receivedItems[i]);
    }
}

void ChestView::OnAnimationEvent(const Engine::TrackEntry& /*entry*/,
                                 const Engine::SkeletonEventData& event) {
    if (event.name == clips_.showParticleEventName) {
        PlaySound(kHeartCollectSound);
        if (Engine::GameObject* particle = particleGO_.Get()) {
            particle->SetActive(true);
        }
    }
}

// Clips are told apart by name. The looping idle clip matches neither branch, so its completions
// change nothing.
void ChestView::OnAnimationComplete(const Engine::TrackEntry& entry) {
    const std::string& clip = entry.AnimationName();
    if (clip == clips_.showAnimation) {
        canWaitAnimation_ = false;
    } else if (clip == clips_.openAnimation || clip == clips_.jumpAnimation) {
        StartCardAnimation();
    }
}

// Replaces whatever runs on track 0 with one pass of the clip. False means there is no skeleton or
// the clip gave no track entry, and callers use it to avoid waiting for a completion.
bool ChestView::PlayOnce(const std::string& clip) {
    Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get();
    return skeleton != nullptr && skeleton->SetAnimation(0, clip, false) != nullptr;
}

// The handle is cleared along with the card, so a late clip completion finds nothing to start.
void ChestView::ClearItem() {
    if (BaseAnimationReceivedItemView* card = receivedItemView_.Get()) {
        Engine::Destroy(card->GetGameObject());
    }
    receivedItemView_ = nullptr;
}

void ChestView::StartCardAnimation() {
    if (BaseAnimationReceivedItemView* card = receivedItemView_.Get()) {
        card->StartAnimation();
    }
}

// Hides by zero scale instead of deactivating, so the object stays active while it is out of sight
// for its first frame.
void ChestView::HideForOneFrame(Engine::Transform* transform) {
    transform->SetLocalScale(Engine::Vector3());
    StartRoutine(ShowAfterOneFrame(Engine::Ref<Engine::Transform>(transform)));
}

// Takes a handle because the card may be destroyed by the next reveal before the frame has passed.
Engine::Routine ChestView::ShowAfterOneFrame(Engine::Ref<Engine::Transform> transform) {
    co_await Engine::NextFrame();
    if (Engine::Transform* shown = transform.Get()) {
        shown->SetLocalScale(Engine::Vector3::One());
    }
}

void ChestView::Test_SetFirstSkin() {
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        skeleton->SetSkin("skin_1");
    }
}

void ChestView::Test_SetSecondSkin() {
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        skeleton->SetSkin("skin_2");
    }
}

void ChestView::Test_SetThirdSkin() {
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        skeleton->SetSkin("skin_3");
    }
}

// The clip tests bypass the chest's flags, but an open or jump clip still starts a present card
// when it completes.
void ChestView::Test_showAnimation() {
    PlayOnce(clips_.showAnimation);
}

void ChestView::Test_openAnimation() {
    PlayOnce(clips_.openAnimation);
}

void ChestView::Test_jumpAnimation() {
    PlayOnce(clips_.jumpAnimation);
}

void ChestView::Test_idleAnimation() {
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        skeleton->SetAnimation(0, clips_.idleAnimation, true);
    }
}

// Builds the chest under the parent in code. Missing skeleton data only logs a warning, and the
// view is still returned.
ChestView* ChestView::Create(Engine::GameObject* parent) {
    Engine::RectTransform* rect =
        Engine::UiBuilder::CreateRect(parent, "ChestView", {800.0f, 800.0f}, {0.0f, -300.0f});
    Engine::GameObject* object = rect->GetGameObject();
    auto* view = object->AddComponent<ChestView>();

    auto* skeleton = object->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetRaycastTarget(false);
    if (std::shared_ptr<const Engine::SkeletonData> data = Engine::SkeletonData::Load(kSkeletonDataPath)) {
        skeleton->SetSkeletonData(std::move(data));
    } else {
        Base::Log::Warning(kLogPrefix, std::string("No skeleton data at ") + kSkeletonDataPath);
    }

    Engine::RectTransform* particleRect = Engine::UiBuilder::CreateRect(object, "Particle", {800.0f, 800.0f});
    auto* particle = particleRect->GetGameObject()->AddComponent<Engine::ParticleSystem>();
    particle->SetPlayOnAwake(true);
    // Kept inactive although it plays on awake, so activating the object from the clip's event is
    // what starts the particles.
    particleRect->GetGameObject()->SetActive(false);

    Engine::RectTransform* container =
        Engine::UiBuilder::CreateRect(object, "ItemContiner", {700.0f, 900.0f}, {0.0f, 650.0f});

    view->SetParts(skeleton, container->GetTransform(), particleRect->GetGameObject());
    // The first four are clip names and the last is the event name that OnAnimationEvent compares
    // with.
    view->SetClips({"show", "open", "jump", "idle", "show_particle"});
    view->SetTemplates(
        {Engine::Resources::Load<Engine::Template>(AnimationReceivedItemView::kTemplatePath),
         Engine::Resources::Load<Engine::Template>(SkinAnimationReceivedItemView::kTemplatePath),
         Engine::Resources::Load<Engine::Template>(SmallAnimationReceivedItemView::kTemplatePath)});
    return view;
}

// Registers the builders under the same path constants that Create loads from, so it has to run
// before Create for those loads to find them.
void ChestView::RegisterTemplates() {
    Engine::Resources::RegisterTemplate(AnimationReceivedItemView::kTemplatePath,
                                        &AnimationReceivedItemView::CreateTemplate);
    Engine::Resources::RegisterTemplate(SkinAnimationReceivedItemView::kTemplatePath,
                                        &SkinAnimationReceivedItemView::CreateTemplate);
    Engine::Resources::RegisterTemplate(SmallAnimationReceivedItemView::kTemplatePath,
                                        &SmallAnimationReceivedItemView::CreateTemplate);
}

}  // namespace Ornavel::UI::Window::OpenChest
