// Flying reward icons: how a gain is shared among the icons, when the animator counts as
// finished, and how one icon travels (by the fixed step, from a point near its parent to the
// target, destroyed on arrival).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "data/stuff/E_ReceivedItemType.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/math/Random.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "menu/flyingitems/FlyingItem.h"
#include "menu/flyingitems/FlyingItemAnimator.h"

namespace {

using Ornavel::E_ReceivedItemType;
using Ornavel::ReceivedItem;
using Ornavel::Menu::FlyingItemsSystem::FlyAnimationData;
using Ornavel::Menu::FlyingItemsSystem::FlyingItem;
using Ornavel::Menu::FlyingItemsSystem::FlyingItemAnimator;
using Ornavel::Menu::FlyingItemsSystem::IFlyingItemTargetView;

// A counter that notes every step and whether its animator already counted as finished then.
class StepCounter : public Engine::Behaviour, public IFlyingItemTargetView {
public:
    // The animator is asked during the call itself, because afterwards it could no longer be told
    // whether it finished before or after this arrival. Without an animator the step is noted as
    // not finished.
    void StartChangeAnimation(int stepValue) override {
        steps.push_back(stepValue);
        finishedAtStep.push_back(animator != nullptr && animator->IsFinished());
    }
    std::vector<int> steps;
    std::vector<bool> finishedAtStep;
    // Not owned: Launch points it at the newest animator, and the test keeps that animator alive
    // through the shared pointer it gets back.
    const FlyingItemAnimator* animator = nullptr;
};

class FlyingItemsTest : public ::testing::Test {
protected:
    // The parent and the counter stand far apart and away from the origin, so an icon that starts
    // or ends at the wrong place cannot match by chance.
    void SetUp() override {
        FlyingItem::RegisterTemplates();
        parent = Engine::GameObject::CreateWith<Engine::RectTransform>("FlyingItems");
        parent->GetTransform()->SetPosition({400.0f, 300.0f, 0.0f});
        Engine::GameObject* targetObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Counter");
        targetObject->GetTransform()->SetPosition({-200.0f, 900.0f, 0.0f});
        counter = targetObject->AddComponent<StepCounter>();
    }

    std::shared_ptr<FlyingItemAnimator> Launch(int change, E_ReceivedItemType type = E_ReceivedItemType::Exp,
                                               int typeId = 0) {
        auto animator = std::make_shared<FlyingItemAnimator>(
            FlyAnimationData(std::make_shared<ReceivedItem>(type, typeId, change), parent->GetTransform(),
                             counter, counter->GetGameObject()->GetTransform(), change));
        // The counter must know its animator before the start, since a kind without an icon hands
        // over its shares within StartFlyingAnimation.
        counter->animator = animator.get();
        animator->StartFlyingAnimation();
        return animator;
    }

    // Collects the icons in child order, which the sharing test takes as their creation order.
    // Children without a FlyingItem are passed over.
    std::vector<FlyingItem*> Icons() const {
        std::vector<FlyingItem*> icons;
        const Engine::Transform* transform = parent->GetTransform();
        for (int i = 0; i < transform->GetChildCount(); ++i) {
            if (auto* icon = transform->GetChild(i)->GetGameObject()->GetComponent<FlyingItem>()) {
                icons.push_back(icon);
            }
        }
        return icons;
    }

    Engine::HeadlessRunner runner;
    Engine::GameObject* parent = nullptr;
    StepCounter* counter = nullptr;
};

TEST_F(FlyingItemsTest, AGainIsSharedAmongTheIconsWithTheRemainderOnTheFirst) {
    struct Case {
        int change;
        // The icon values in creation order, for each number of icons the draw may give.
        std::vector<std::vector<int>> forms;
    };
    // Up to 6, each unit gets its own icon. From 7 on the draw gives 6 or 7 icons, each with the
    // whole quotient, and the first adds the remainder: 100 over 6 is 16 with 4 left, so 20 and
    // five times 16; over 7 it is 14 with 2 left, so 16 and six times 14.
    const Case cases[] = {
        {1, {{1}}},
        {4, {{1, 1, 1, 1}}},
        {6, {{1, 1, 1, 1, 1, 1}}},
        {7, {{2, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}}},
        {10, {{5, 1, 1, 1, 1, 1}, {4, 1, 1, 1, 1, 1, 1}}},
        {100, {{20, 16, 16, 16, 16, 16}, {16, 14, 14, 14, 14, 14, 14}}},
    };
    for (const Case& c : cases) {
        std::vector<bool> seen(c.forms.size(), false);
        for (std::uint32_t seed = 1; seed <= 24; ++seed) {
            // Fixed seeds make the draws repeatable. The range has to be wide enough for both icon
            // counts to come up, which the seen flags check after the loop.
            Engine::Random::InitState(seed);
            const std::shared_ptr<FlyingItemAnimator> animator = Launch(c.change);
            std::vector<int> values;
            for (const FlyingItem* icon : Icons()) {
                values.push_back(icon->Value());
            }
            // The whole list is compared in order, so a remainder on any icon but the first would
            // not match a form.
            const auto form = std::find(c.forms.begin(), c.forms.end(), values);
            ASSERT_NE(form, c.forms.end()) << "change " << c.change << ", seed " << seed;
            seen[static_cast<std::size_t>(form - c.forms.begin())] = true;
            EXPECT_EQ(animator->AllItemsCount(), static_cast<int>(values.size()));
            EXPECT_FALSE(animator->IsFinished());

            ASSERT_TRUE(runner.RunUntil([&] { return animator->IsFinished(); }, 600)) << c.change;
            std::vector<int> steps = counter->steps;
            // Icons need not arrive in the order they were made, so both lists are sorted and only
            // the set of shares is compared.
            std::sort(steps.begin(), steps.end());
            std::sort(values.begin(), values.end());
            EXPECT_EQ(steps, values) << "one step per icon, with its share";
            EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), c.change);
            EXPECT_TRUE(std::none_of(counter->finishedAtStep.begin(), counter->finishedAtStep.end(),
                                     [](bool finished) { return finished; }))
                << "finished only after the last arrival";
            // The count of arrivals is expected back at 0 once the animator has finished, so it
            // cannot be read afterwards as the number of icons that flew.
            EXPECT_EQ(animator->FinishedItemsCount(), 0);
            EXPECT_TRUE(Icons().empty()) << "arrived icons are gone";
            // The same counter serves every launch, so its notes are emptied here; otherwise the
            // next run's steps would be mixed with these.
            counter->steps.clear();
            counter->finishedAtStep.clear();
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_TRUE(seen[i]) << "change " << c.change << " never drew " << c.forms[i].size() << " icons";
        }
    }
}

TEST_F(FlyingItemsTest, NoGainMakesNoIconsAndIsFinishedAtOnce) {
    // A negative change is treated like zero. The finished state is checked before any frame runs,
    // and the frames after it show that no late step follows.
    for (const int change : {0, -3}) {
        const std::shared_ptr<FlyingItemAnimator> animator = Launch(change);
        EXPECT_TRUE(animator->IsFinished()) << change;
        EXPECT_TRUE(Icons().empty()) << change;
        runner.RunFrames(5);
        EXPECT_TRUE(counter->steps.empty()) << change;
    }
}

TEST_F(FlyingItemsTest, AKindWithoutIconStillHandsItsSharesOverAndFinishes) {
    // No frame is run here: without an icon to wait for, all three shares of 1 have reached the
    // counter by the time Launch returns.
    const std::shared_ptr<FlyingItemAnimator> animator = Launch(3, E_ReceivedItemType::Chest);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(counter->steps, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(animator->IsFinished());
}

TEST_F(FlyingItemsTest, IconPathsFollowTheKindAndStuffTakesItsTypeId) {
    EXPECT_EQ(FlyingItemAnimator::IconTemplatePath(ReceivedItem(E_ReceivedItemType::Stuff, 71, 5)),
              "FlyingItems/Stuff/Stuff_71");
    // For kinds other than Stuff the number in the path comes from the kind: the type id 3 given
    // here does not appear in it.
    EXPECT_EQ(FlyingItemAnimator::IconTemplatePath(ReceivedItem(E_ReceivedItemType::RankPoints, 3, 5)),
              "FlyingItems/ReceivedItems/ReceivedItem_6");
    EXPECT_EQ(FlyingItemAnimator::IconTemplatePath(ReceivedItem(E_ReceivedItemType::BattleEventPoints, 0, 5)),
              "FlyingItems/ReceivedItems/ReceivedItem_15");
}

// One icon with fixed speeds: the spawn phase takes 0.3 / (0.02 × 1.5) = 10 frames and the
// flight 1 / (0.02 × 1) = 50, whatever the frame lasts; timed by the frame it would be over in
// a handful of 0.1 s frames.
TEST_F(FlyingItemsTest, AnIconMovesByTheFixedStepFromNearItsParentToTheTargetAndIsDestroyed) {
    // This must come before Launch, which makes its icon from the template at this path. Equal
    // bounds for each speed take the chance out of the frame count.
    Engine::Resources::RegisterTemplate("FlyingItems/Stuff/Stuff_1", [] {
        Engine::GameObject* root = FlyingItem::CreateTemplate("Gold", 60.0f, 60.0f);
        auto* item = root->GetComponent<FlyingItem>();
        item->SetSpawnSpeeds(1.5f, 1.5f);
        item->SetFlySpeeds(1.0f, 1.0f);
        return root;
    });
    // The fixed step and the frame length differ by a factor of five, so the two timings cannot be
    // confused: by frame time the trip would take 2 + 10 = 12 frames instead of 60.
    Engine::Time::SetFixedDeltaTime(0.02f);
    runner.SetFrameSeconds(0.1f);
    const std::shared_ptr<FlyingItemAnimator> animator = Launch(1, E_ReceivedItemType::Stuff, 1);
    const std::vector<FlyingItem*> icons = Icons();
    ASSERT_EQ(icons.size(), 1u);
    // The icon is destroyed during the test, so it is held by a Ref, which turns false then; a raw
    // pointer would be left dangling.
    const Engine::Ref<FlyingItem> icon(icons.front());
    const Engine::Vector3 centre = parent->GetTransform()->Position();
    EXPECT_EQ(icon->GetGameObject()->GetTransform()->Position(), centre) << "made at its parent's position";
    const Engine::Vector3 offset = icon->StartPosition() - centre;
    // The squared distance is compared with 150 squared, with a little room for rounding.
    EXPECT_LE(offset.x * offset.x + offset.y * offset.y, 150.0f * 150.0f + 0.01f);
    EXPECT_EQ(icon->TargetPosition(), counter->GetGameObject()->GetTransform()->Position());
    EXPECT_EQ(icon->Icon()->GetColor().a, 0.0f) << "fades in from transparent";

    Engine::Vector3 arrivedAt;
    // The position is noted in the arrival callback because the icon no longer exists once the
    // test goes on.
    icon->onRouteFinished.Subscribe(
        [&arrivedAt, icon](int) { arrivedAt = icon->GetGameObject()->GetTransform()->Position(); });
    const std::int64_t start = runner.FrameCount();
    ASSERT_TRUE(runner.RunUntil([&] { return animator->IsFinished(); }, 200));
    const std::int64_t frames = runner.FrameCount() - start;
    EXPECT_GE(frames, 60);
    // The lower bound is 10 + 50 frames without a delay. A delay of 0.5 s adds 5 frames of 0.1 s,
    // and the remaining 2 leave room at the phase changes.
    EXPECT_LE(frames, 67) << "at most 0.5 s of spawn delay on top";
    EXPECT_EQ(arrivedAt, counter->GetGameObject()->GetTransform()->Position());
    EXPECT_EQ(counter->steps, std::vector<int>{1});
    runner.Step();
    EXPECT_FALSE(icon) << "destroyed on arrival";
}

}  // namespace
