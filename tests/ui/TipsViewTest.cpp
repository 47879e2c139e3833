// The tip label: a tip at once on enabling and a new one every 5 s of unscaled time, driven by
// the tick hub; nothing after disabling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Time.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/widgets/TipsView.h"

namespace UiTest {
namespace {

TEST(TipsView, ShowsATipAtOnceAndAnotherEveryFiveSecondsOfUnscaledTime) {
    // Quarter seconds add up exactly, so the 5 s marks fall on frames.
    Engine::HeadlessRunner runner(0.25f);
    Ornavel::Core::TimeManager::Instance();
    // An empty table shows each tip as its key, whatever language an earlier test chose.
    Ornavel::Core::Localization::Instance()->SetLanguage("EN", "");
    Engine::Time::SetTimeScale(0.0f);
    Engine::GameObject* object = Engine::GameObject::Create("Tips");
    object->SetActive(false);
    auto* view = object->AddComponent<Ornavel::UI::TipsView>();
    view->SetTextLabel(Engine::UiBuilder::CreateText(object, "Text", ""));

    // The label is emptied after each frame, so a tip equal to the last one still counts.
    std::vector<float> shownAt;
    auto collect = [&](float now) {
        const std::string& tip = view->GetText()->GetText();
        if (!tip.empty()) {
            EXPECT_EQ(tip.rfind("tips_", 0), 0u) << tip;
            const int k = std::stoi(tip.substr(5));
            EXPECT_TRUE(k >= 0 && k < Ornavel::UI::TipsView::TIPS_COUNT) << tip;
            shownAt.push_back(now);
            view->GetText()->SetText("");
        }
    };
    object->SetActive(true);
    collect(0.0f);
    for (int frame = 1; frame <= 48; ++frame) {
        runner.Step();
        collect(frame * 0.25f);
    }
    EXPECT_EQ(shownAt, (std::vector<float>{0.0f, 5.0f, 10.0f}));

    object->SetActive(false);
    runner.RunFrames(40);
    EXPECT_EQ(view->GetText()->GetText(), "");
    Engine::Time::SetTimeScale(1.0f);
}

TEST(TipsView, EachTipKeyIsDrawnFromTheWholeRange) {
    Engine::HeadlessRunner runner(1.0f);
    Ornavel::Core::TimeManager::Instance();
    // An empty table shows each tip as its key, whatever language an earlier test chose.
    Ornavel::Core::Localization::Instance()->SetLanguage("EN", "");
    Engine::GameObject* object = Engine::GameObject::Create("Tips");
    object->SetActive(false);
    auto* view = object->AddComponent<Ornavel::UI::TipsView>();
    view->SetTextLabel(Engine::UiBuilder::CreateText(object, "Text", ""));
    object->SetActive(true);
    std::vector<bool> seen(Ornavel::UI::TipsView::TIPS_COUNT, false);
    for (int frame = 0; frame < 38 * 5 * 20; ++frame) {
        seen[std::stoi(view->GetText()->GetText().substr(5))] = true;
        runner.Step();
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), Ornavel::UI::TipsView::TIPS_COUNT);
}

}  // namespace
}  // namespace UiTest
