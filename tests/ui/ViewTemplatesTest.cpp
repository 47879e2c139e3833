// The game's own view templates at work: the rank badge's animations end so its routines
// finish, a skin property row is tinted and named, the floating number goes when its animation
// ends, and the pass-level reward writes its level line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonResources.h"
#include "core/localization/Localization.h"
#include "data/seasons/RankResources.h"
#include "data/seasons/Season.h"
#include "data/ships/SkinPropertyResources.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/assets/Resources.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/views/EmotionView.h"
#include "ui/views/RankView.h"
#include "ui/views/ReceivedItemView.h"
#include "ui/views/ViewTemplates.h"
#include "ui/widgets/PopUpView.h"

namespace UiTest {
namespace {

using Ornavel::E_ReceivedItemType;
using Ornavel::E_SkinPropertyType;
using Ornavel::ReceivedItem;
namespace UI = Ornavel::UI;

// Each test loads a view through its registered template under `parent_` and steps the runner by
// hand, so the length of every frame is known.
class ViewTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before any view is loaded, as the loaders find their templates by what is
        // registered here.
        UI::RegisterViewTemplates();
        // Only the two lines the tests read back. The number ending each key belongs to the item
        // or property type, and {0} is filled with the count.
        Ornavel::Core::Localization::Instance()->SetLanguage(
            "EN", "skin_property_type_7 ~ Bombs: +1 per line\nreceived_item_additional_18 ~ +{0} levels\n");
        parent_ = Engine::GameObject::CreateWith<Engine::RectTransform>("Parent");
    }
    void TearDown() override { Engine::Destroy(parent_); }

    // Steps frames of 0.05 s until the routine ends or two seconds pass; whether it ended.
    bool RunToEnd(UI::RankView* view, Engine::Routine (UI::RankView::*step)()) {
        // Takes the step as a member pointer, so one wait serves both ShowChevron and
        // ShowBlackout. A routine that does not end gives false after 40 frames instead of hanging
        // the test.
        bool done = false;
        view->StartRoutine([view, step, &done]() -> Engine::Routine {
            // The flag is set only when the awaited routine has finished, so it marks the end of
            // the animation and not its start.
            co_await (view->*step)();
            done = true;
        });
        for (int i = 0; i < 40 && !done; ++i) {
            runner_.Step(0.05f);
        }
        return done;
    }

    Engine::HeadlessRunner runner_;
    Engine::GameObject* parent_ = nullptr;
};

TEST_F(ViewTemplates, TheRankBadgesChevronAndBlackoutEndAndSwitchTheAnimatorOff) {
    // The values given to ShowChange further down, 100 and 150, both lie between the 100 and 199
    // set here.
    auto rank = std::make_shared<Ornavel::Rank>(2, 100, 199, 0, 0, std::vector<std::shared_ptr<ReceivedItem>>{});
    UI::RankView* view = Ornavel::RankResources::LoadRankView<UI::RankView>(rank, parent_->GetTransform());
    ASSERT_NE(view, nullptr);
    runner_.Step();
    auto* animator = view->GetGameObject()->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->IsEnabled()) << "a badge is still until it is told to move";

    EXPECT_TRUE(RunToEnd(view, &UI::RankView::ShowChevron));
    // Checked after each routine, since an animator left on would keep the badge moving after its
    // step had ended.
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_TRUE(RunToEnd(view, &UI::RankView::ShowBlackout));
    EXPECT_FALSE(animator->IsEnabled());

    bool changed = false;
    // ShowChange takes arguments and so does not fit RunToEnd. The same wait is written out here
    // with a longer limit, 60 frames of 0.05 s or 3 s.
    view->StartRoutine([view, &changed]() -> Engine::Routine {
        co_await view->ShowChange(100, 150);
        changed = true;
    });
    for (int i = 0; i < 60 && !changed; ++i) {
        runner_.Step(0.05f);
    }
    EXPECT_TRUE(changed);

    // Unlike the routines above, the idle animation is not awaited, because it loops and has no
    // end to wait for.
    view->ShowIdle();
    runner_.Step(0.05f);
    // One long frame of 2 s gives the animator ample time to switch itself off if it treated idle
    // like the chevron or the blackout.
    runner_.Step(2.0f);
    EXPECT_TRUE(animator->IsEnabled()) << "the idle loop keeps playing";
}

TEST_F(ViewTemplates, ASkinPropertyRowIsTintedAndShowsThePropertysName) {
    Engine::GameObject* row =
        Ornavel::SkinPropertyResources::GetSkinProperty(E_SkinPropertyType::CollectBombsAdd_1, parent_->GetTransform());
    ASSERT_NE(row, nullptr);
    runner_.Step();
    // The expected colour is asked from the same class that tints the row, so a change of palette
    // does not break the test.
    const Engine::Color tint = Ornavel::SkinPropertyResources::GetSkinPropertyColor(E_SkinPropertyType::CollectBombsAdd_1);
    const auto graphics = row->GetComponentsInChildren<Engine::Graphic>(true);
    // With an empty list the loop below would pass without comparing anything, so at least two
    // graphics are demanded first.
    ASSERT_GE(graphics.size(), 2u);
    for (const Engine::Graphic* graphic : graphics) {
        EXPECT_EQ(graphic->GetColor(), tint) << graphic->GetGameObject()->Name();
    }
    const auto labels = row->GetComponentsInChildren<Engine::Text>(true);
    // Has to be an assertion that stops the test: front() on an empty vector is undefined.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->GetText(), "Bombs: +1 per line");
}

TEST_F(ViewTemplates, TheFloatingNumberShowsItsValueAndGoesWhenItsAnimationEnds) {
    Engine::GameObject* copy = Ornavel::Core::CommonResources::GetPopUpView(parent_->GetTransform());
    ASSERT_NE(copy, nullptr);
    auto* view = copy->GetComponent<UI::PopUpView>();
    ASSERT_NE(view, nullptr);
    view->Set(7);
    // The view adds the plus sign itself; the caller passes the bare number.
    EXPECT_EQ(view->GetText()->GetText(), "+7");
    // The copy is expected to destroy itself, so it is watched through a Ref, which turns null
    // then; `copy` and `view` must not be used after the loop.
    const Engine::Ref<Engine::GameObject> held(copy);
    // Nothing starts the animation by hand: stepping frames is enough. The limit of 40 frames, or
    // 2 s, turns a view that stays into a failure.
    for (int i = 0; i < 40 && held.Get() != nullptr; ++i) {
        runner_.Step(0.05f);
    }
    EXPECT_EQ(held.Get(), nullptr) << "the view removes itself after its show animation";
}

TEST_F(ViewTemplates, ThePassLevelRewardWritesItsLevelLineAndCount) {
    // The count 3 must show twice: put into "+{0} levels" it gives "+3 levels", and alone it gives
    // "3".
    const ReceivedItem levels(E_ReceivedItemType::BattleSeasonAddLevel, 0, 3);
    // The loader picks the view by item type. The cast gives null for a view of another class as
    // well as for none, so the assertion below covers both.
    auto* view = dynamic_cast<UI::BattlePassAddLevelItemView*>(
        Ornavel::ReceivedItemResources::LoadReceivedItemView(levels, parent_->GetTransform()));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->LevelText(), nullptr);
    EXPECT_EQ(view->LevelText()->GetText(), "+3 levels");
    EXPECT_EQ(view->CountText()->GetText(), "3");
}

// Shown, an emotion's bubble pops in and then bobs in a loop, its face (the bundle's picture on
// "Icon") moving with it, and still at rest before it is shown.
TEST_F(ViewTemplates, AnEmotionBubblePopsInThenBobsWithItsFace) {
    const auto recipe = Engine::Resources::Load<Engine::Template>(UI::kEmotionViewPath);
    ASSERT_TRUE(recipe);
    Engine::GameObject* copy = recipe->Instantiate(parent_);
    ASSERT_NE(copy, nullptr);
    auto* view = copy->GetComponent<UI::EmotionView>();
    ASSERT_NE(view, nullptr);
    Engine::SkeletonAnimation* skeleton = view->SkeletonGraphic();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->IsValid()) << "the bubble's skeleton loads";
    EXPECT_FALSE(skeleton->CurrentPose().empty()) << "its rig has a picture to pose";
    const Engine::Transform* face = copy->GetTransform()->Find("Icon");
    ASSERT_NE(face, nullptr);
    // Taken before any frame has run, to compare with the bobbing later.
    const Engine::Vector3 rest = face->LocalPosition();
    runner_.Step(0.1f);
    EXPECT_EQ(face->LocalScale(), Engine::Vector3::One()) << "nothing plays before Show";

    view->Show();
    runner_.Step(0.1f);
    // The track has no entry while nothing plays, so this is asserted before its name is read.
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "show");
    // The two bounds only ask that 0.1 s after Show the scale is on its way: above 0.2, so it has
    // begun to grow, and below 0.9, so it has not arrived.
    EXPECT_LT(face->LocalScale().x, 0.9f) << "the face is still small while the bubble pops in";
    EXPECT_GT(face->LocalScale().x, 0.2f);

    // Eight more frames bring the time since Show to 0.9 s. By then "show" must have given way to
    // "idle" without another call.
    for (int i = 0; i < 8; ++i) {
        runner_.Step(0.1f);
    }
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_TRUE(skeleton->GetCurrent(0)->Loop());
    // Both extremes start from the same sample and spread over the next 25 frames, or 2.5 s, so
    // their difference is the height of the bob.
    float lowest = face->LocalPosition().y;
    float highest = lowest;
    for (int i = 0; i < 25; ++i) {
        runner_.Step(0.1f);
        lowest = std::min(lowest, face->LocalPosition().y);
        highest = std::max(highest, face->LocalPosition().y);
        EXPECT_NEAR(face->LocalScale().x, 1.0f, 0.05f);
    }
    EXPECT_GT(highest - lowest, 3.0f) << "the face bobs with the bubble";
    // The lowest point stays near the rest position, so the face rises from rest and returns
    // instead of swinging to both sides of it.
    EXPECT_NEAR(lowest, rest.y, 1.0f);
    // The x is compared exactly because the movement is vertical only.
    EXPECT_EQ(face->LocalPosition().x, rest.x);
}

}  // namespace
}  // namespace UiTest
