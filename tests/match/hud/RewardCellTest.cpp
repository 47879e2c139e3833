/*
 * Checks how a reward cell counts its amount up: which amounts it shows, when it ticks, sparkles
 * and pulses, and how an extra reward waits for its count. The fixture registers a sound, a text
 * and simple item views, then makes cells from the HUD's templates. A cell is made with its full
 * amount, starts on Show or SetCount, and is stepped frame by frame until it stops counting. Ticks
 * and sparkles are totals shared by all cells, so tests compare them with values taken beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/localization/Localization.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "game/hud/AnimationReceivedItemView.h"
#include "game/hud/HudTemplates.h"
#include "ui/views/ReceivedItemView.h"

namespace HudTest {
namespace {

using Ornavel::E_ReceivedItemType;
using Ornavel::ReceivedItem;
using Ornavel::Core::ObjectPool;
using Ornavel::Game::UI::AnimationAdsReceivedItemView;
using Ornavel::Game::UI::AnimationReceivedItemView;

// A power of two, so the pulse's factor steps exactly: 0.3125 a frame, four frames a pulse.
constexpr float kFrame = 0.03125f;

// A plain reward view with a name and a count label, for every kind the tests use.
void RegisterItemViews() {
    // The template's path ends in the number of the reward kind, so a kind used by a new test has
    // to be added here as well.
    for (const E_ReceivedItemType kind : {E_ReceivedItemType::Exp, E_ReceivedItemType::Chest}) {
        Engine::Resources::RegisterTemplate(
            "ReceivedItemViews/ReceivedItemView_" + std::to_string(static_cast<int>(kind)), [] {
                Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("ItemView");
                auto* bg = root->AddComponent<Engine::Image>();
                Engine::Text* name = Engine::UiBuilder::CreateText(root, "Name", "");
                Engine::Text* count = Engine::UiBuilder::CreateText(root, "Count", "");
                root->AddComponent<Ornavel::UI::ReceivedItemView>()->SetParts(bg, name, nullptr, count);
                return root;
            });
    }
}

// Reward cells from the HUD's templates at 32 frames a second, and what each showed.
class RewardCell : public ::testing::Test {
protected:
    // The sound, the texts and the item views are registered before any cell is made, since a
    // cell's item view and name are built from them.
    void SetUp() override {
        Engine::Resources::RegisterAudioClip("Sounds/Tick", 0.05f);
        Ornavel::Core::Localization::Instance()->SetLanguage(
            "EN", "game_award_received_extra_rewards ~ Extra reward\n");
        RegisterItemViews();
        Ornavel::Game::UI::RegisterHudTemplates();
        container = Engine::GameObject::CreateWith<Engine::RectTransform>("Rewards");
        runner.Step();
    }

    template <class T>
    T* MakeCell(const char* path, E_ReceivedItemType kind, int count) {
        // The component on the template is what gets cloned, so T must be the type that the
        // template at this path carries. Init runs before the cell is returned; showing it is left
        // to the test.
        auto* cellTemplate = Engine::Resources::Load<Engine::Template>(path)->GetComponent<T>();
        T* cell = Engine::Instantiate(cellTemplate, container);
        cell->Init(std::make_shared<ReceivedItem>(kind, 0, count));
        return cell;
    }

    static std::string CountOf(const AnimationReceivedItemView* cell) {
        return cell->GetReceivedItemView()->CountText()->GetText();
    }

    // Runs until the cell stops counting, noting every amount it showed on the way.
    // `sparkledAt` gets the amounts whose step spawned a sparkle.
    std::vector<std::string> CountsUntilStill(AnimationReceivedItemView* cell, const std::string& before,
                                              std::vector<std::string>* sparkledAt = nullptr) {
        // The amount is read before the check for the end, so the last amount is still noted when
        // counting has already stopped. A first amount equal to `before` is not noted. The limit
        // of 500 frames ends the loop for a cell that never stops.
        std::vector<std::string> shown;
        std::string last = before;
        // The first step happens inside Show, before this method runs, so the starting number of
        // sparkles has to be the one taken before Show. A count taken here would already include
        // the first sparkle.
        int sparkles = sparklesBefore;
        for (int frame = 0; frame < 500; ++frame) {
            const std::string now = CountOf(cell);
            if (now != last) {
                shown.push_back(now);
                last = now;
                if (sparkledAt != nullptr && Sparkles() > sparkles) {
                    sparkledAt->push_back(now);
                }
                // The number is taken again at each new amount, so a sparkle is credited only to
                // the step that spawned it.
                sparkles = Sparkles();
            }
            if (!cell->IsCounting()) {
                break;
            }
            runner.Step();
        }
        return shown;
    }

    static int Ticks() { return Engine::AudioOutput::Headless()->CountPlayed("Tick"); }
    static int Sparkles() {
        return ObjectPool::CountSpawned(
            Engine::Resources::Load<Engine::Template>(Ornavel::Game::UI::kSparklePath)->GetRoot());
    }

    Engine::HeadlessRunner runner{kFrame};
    Engine::GameObject* container = nullptr;
    // Sparkles alive before the cell was shown.
    int sparklesBefore = 0;
};

TEST_F(RewardCell, ShowCountsUpInAtMostFiveTicksWithSparklesAtTheFirstAndFourth) {
    struct Case {
        int count;
        std::vector<std::string> shown;
        std::vector<std::string> sparkled;
    };
    // A count above five is split into five steps of count / 5, rounded down, and the first step
    // also takes the remainder. For 12 the step is 2 and the first amount is 12 - 4 * 2 = 4, then
    // 6, 8, 10, 12. Counts up to five go one by one. Sparkles belong to the first and fourth
    // steps, so 12 sparkles at 4 and 10, and 3 only at 1.
    const std::vector<Case> cases{
        {3, {"1", "2", "3"}, {"1"}},
        {12, {"4", "6", "8", "10", "12"}, {"4", "10"}},
        {5, {"1", "2", "3", "4", "5"}, {"1", "4"}},
        {1, {"1"}, {"1"}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        auto* cell = MakeCell<AnimationReceivedItemView>(Ornavel::Game::UI::kReceivedItemCellPath,
                                                         E_ReceivedItemType::Exp, c.count);
        EXPECT_FALSE(cell->GetReceivedItemView()->GetGameObject()->IsActiveSelf()) << "hidden until shown";
        const int ticks = Ticks();
        sparklesBefore = Sparkles();
        cell->Show();
        EXPECT_TRUE(cell->IsAnimated());
        EXPECT_TRUE(cell->GetReceivedItemView()->GetGameObject()->IsActiveSelf());
        // The first step shows at once, replacing the full amount the view was made with; a view
        // of nothing shows no amount at all.
        std::vector<std::string> sparkled;
        // "<made>" can never be an amount, so the first step is noted even when it equals the full
        // amount, as with a count of 1. With a count of 0 the text is empty from the start and
        // nothing may be noted.
        EXPECT_EQ(CountsUntilStill(cell, c.count > 0 ? "<made>" : "", &sparkled), c.shown) << c.count;
        EXPECT_EQ(sparkled, c.sparkled) << c.count;
        EXPECT_EQ(Ticks() - ticks, static_cast<int>(c.shown.size())) << c.count;
        EXPECT_EQ(cell->BeforeCount(), c.count);
        EXPECT_EQ(cell->Container()->LocalScale(), Engine::Vector3::One()) << "each pulse ends at full size";
    }
}

TEST_F(RewardCell, EachStepShowsItsAmountAndPulsesForATenthOfASecond) {
    auto* cell = MakeCell<AnimationReceivedItemView>(Ornavel::Game::UI::kReceivedItemCellPath,
                                                     E_ReceivedItemType::Exp, 12);
    cell->Show();
    std::vector<std::string> perStep;
    std::vector<float> peaks;
    float peak = 1.0f;
    std::string last;
    int frames = 0;
    while (cell->IsCounting() && frames < 500) {
        const std::string now = CountOf(cell);
        // A new amount closes the pulse of the one before it. The first amount has no earlier
        // pulse, so nothing is stored for it, and the last pulse is stored after the loop.
        if (now != last) {
            if (!last.empty()) {
                peaks.push_back(peak);
            }
            perStep.push_back(now);
            last = now;
            peak = 1.0f;
        }
        peak = std::max(peak, cell->Container()->LocalScale().x);
        runner.Step();
        ++frames;
    }
    peaks.push_back(peak);
    EXPECT_EQ(perStep, (std::vector<std::string>{"4", "6", "8", "10", "12"}));
    EXPECT_EQ(frames, 20) << "five pulses of four frames";
    // The factor goes 0, 0.3125, 0.625, 0.9375, and the fourth step ends the pulse. The largest
    // scale seen is therefore 1 + 0.2 * 0.9375 = 1.1875, and 1.2 itself is never shown.
    for (float value : peaks) {
        EXPECT_FLOAT_EQ(value, 1.1875f) << "the pulse grows toward 1.2 by its factor";
    }
}

TEST_F(RewardCell, SetCountCountsOnFromTheAmountShownAndIgnoresTheSameAmount) {
    auto* cell = MakeCell<AnimationReceivedItemView>(Ornavel::Game::UI::kReceivedItemCellPath,
                                                     E_ReceivedItemType::Exp, 15);
    cell->Show();
    // The first count is run to its end only to bring the cell to 15; the amounts it passes are
    // not of interest here.
    CountsUntilStill(cell, "15");
    ASSERT_EQ(cell->BeforeCount(), 15);
    cell->SetCount(30);
    // The split applies to the difference: 30 - 15 = 15 gives five steps of 3, starting from 15
    // and not from zero.
    EXPECT_EQ(CountsUntilStill(cell, "15"), (std::vector<std::string>{"18", "21", "24", "27", "30"}));

    const int ticks = Ticks();
    cell->SetCount(30);
    EXPECT_FALSE(cell->IsCounting());
    EXPECT_EQ(Ticks(), ticks);

    cell->SetCount(20);
    // Going down from 30 to 20 is neither counted in steps nor ticked, so the tick total still
    // equals the one taken before.
    EXPECT_EQ(CountsUntilStill(cell, "30"), std::vector<std::string>{"20"})
        << "a smaller amount shows at once";
    EXPECT_EQ(Ticks(), ticks);
}

TEST_F(RewardCell, AnExtraRewardShowsItsAdMarkAndNoAmountUntilItIsCountedUpFromNothing) {
    auto* cell = MakeCell<AnimationAdsReceivedItemView>(Ornavel::Game::UI::kAdsReceivedItemCellPath,
                                                        E_ReceivedItemType::Chest, 3);
    EXPECT_EQ(cell->GetReceivedItemView()->NameText()->GetText(), "Extra reward");
    EXPECT_TRUE(cell->AdsIcon()->IsActiveSelf());
    EXPECT_EQ(cell->AdsIcon()->GetTransform()->GetSiblingIndex(), cell->GetTransform()->GetChildCount() - 1)
        << "drawn on top";
    const int ticks = Ticks();
    cell->Show();
    // Thirty frames are 0.9375 s, long enough for the cell's clip to end, yet Show alone must
    // neither reveal the amount nor tick.
    runner.RunFrames(30);
    EXPECT_EQ(CountOf(cell), "");
    EXPECT_EQ(Ticks(), ticks);
    EXPECT_FALSE(cell->IsAnimated()) << "its clip ended";

    cell->SetCount(3);
    // Setting the count is what turns the extra reward into a plain one: the mark goes at once,
    // and the steps start from nothing although the cell was made with 3.
    EXPECT_FALSE(cell->AdsIcon()->IsActiveSelf());
    EXPECT_EQ(CountsUntilStill(cell, ""), (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
}  // namespace HudTest
