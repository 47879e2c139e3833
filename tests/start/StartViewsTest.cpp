// The start screen's views: the progress bar's targets and icons, the dated background, and the
// nickname panel's OK button following the nickname rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizationResources.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "start/InputNicknameView.h"
#include "start/PreloaderBg.h"
#include "start/PreloaderView.h"
#include "support/ArtlessResources.h"

namespace {

using Base::DateTime;
using Base::DateTimeKind;
using Ornavel::Start::InputNicknameView;
using Ornavel::Start::PreloaderView;
using Ornavel::Start::SelectorPreloaderBg;
using Ornavel::UI::Window::PreloaderBg;

TEST(StartPreloaderView, TheServerStepsFillTheFirstHalfAndTheIconsGoRound) {
    Engine::HeadlessRunner runner;
    Engine::GameObject* object = Engine::GameObject::Create("Preloader");
    Engine::Image* fill = object->AddComponent<Engine::Image>();
    Engine::GameObject* iconObject = Engine::GameObject::Create("Icon");
    // The icon's size is read from its RectTransform further down, so the object must have one.
    Engine::RectTransform::Ensure(iconObject);
    Engine::Image* icon = iconObject->AddComponent<Engine::Image>();
    auto* view = object->AddComponent<PreloaderView>();
    view->SetImages(fill, icon);
    std::vector<std::shared_ptr<const Engine::Sprite>> sprites;
    // Widths of 10, 20 and 30 make each sprite recognisable when the icon's size is checked.
    int size = 10;
    for (const char* name : {"a", "b", "c"}) {
        sprites.push_back(std::make_shared<Engine::Sprite>(name, name, size, size));
        size += 10;
    }
    view->SetIconSprites(sprites);
    // The two counts are the divisors of the progress: queries cover the range from 0 to 0.5,
    // bundles the range from 0.5 to 1.
    view->SetQueryCount(38);
    view->SetBundleCount(4);
    runner.Step();
    EXPECT_EQ(view->IconIndex(), 0);

    // Half of the queries is half of the first half: 19 / 38 * 0.5 = 0.25.
    view->SetQueryProgress(19);
    EXPECT_FLOAT_EQ(view->CurrProgress(), 0.25f);
    // The bundle part starts at 0.5 however far the queries came: 0.5 + 4 / 4 * 0.5 = 1. Added to
    // the 0.25 reached above it would give only 0.75.
    view->SetBundleProgress(4);
    EXPECT_FLOAT_EQ(view->CurrProgress(), 1.0f);

    std::vector<int> icons;
    std::vector<std::string> drawn;
    // The expected icon is the query number modulo the three sprites, so 3 gives 0 and 4 gives 1
    // again. The number also falls from 19 back to 1 here, which the view accepts.
    for (int index = 1; index <= 4; ++index) {
        view->SetQueryProgress(index);
        icons.push_back(view->IconIndex());
        drawn.push_back(icon->GetSprite()->Name());
        // Each icon at its own size.
        EXPECT_FLOAT_EQ(icon->GetRectTransform()->SizeDelta().x,
                        static_cast<float>(icon->GetSprite()->Width()));
    }
    EXPECT_EQ(icons, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "c", "a", "b"}));

    // The bar eases towards its target and never overshoots it.
    view->SetQueryProgress(38);
    // CurrProgress gives the target at once, while the drawn fill moves in the frames. After one
    // frame it has left 0 but is still short of 38 / 38 * 0.5 = 0.5.
    runner.Step();
    EXPECT_GT(fill->FillAmount(), 0.0f);
    EXPECT_LT(fill->FillAmount(), 0.5f);
    // Enough frames for the easing to settle; the tolerance allows for the small rest that an
    // approach by easing can leave.
    runner.RunFrames(600);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 1e-3f);
}

// The start scene's bar takes the built-in icons by name, in their order; a missing one is left
// out rather than drawn as nothing.
TEST(StartPreloaderView, TheBarsIconsAreTheBuiltInSpritesThatExistInTheirOrder) {
    Engine::HeadlessRunner runner;
    // While this object lives, only the sprites registered below are found, which is why two names
    // are expected first and not five.
    const TestSupport::ArtlessResources noArt;
    // Loads the icons again on each call, so the result reflects what is registered at that
    // moment.
    const auto names = [] {
        std::vector<std::string> found;
        for (const auto& sprite : PreloaderView::LoadIconSprites()) {
            found.push_back(sprite->Name());
        }
        return found;
    };
    // ASSERT, because the entries 0 and 2 are read next.
    ASSERT_EQ(PreloaderView::kIconSpriteNames.size(), 5u);
    const std::string first(PreloaderView::kIconSpriteNames[0]);
    const std::string third(PreloaderView::kIconSpriteNames[2]);
    // The third is registered before the first, so the order found below can only come from the
    // name list and not from the order of registration.
    Engine::Resources::RegisterSprite(third, 64, 64);
    Engine::Resources::RegisterSprite(first, 64, 64);
    const auto some = names();
    ASSERT_EQ(some.size(), 2u);
    EXPECT_NE(some[0].find("Icon_Anchor"), std::string::npos);
    EXPECT_NE(some[1].find("Icon_Wheel"), std::string::npos);
    // This registers the first and third a second time; the count of 5 shows that a repeated name
    // yields no second icon.
    for (const std::string_view name : PreloaderView::kIconSpriteNames) {
        Engine::Resources::RegisterSprite(std::string(name), 64, 64);
    }
    EXPECT_EQ(names().size(), 5u);
}

TEST(StartPreloaderBg, ADatedRangeRunsFromMidnightOfItsStartToMidnightOfItsEnd) {
    PreloaderBg background;
    // The fields are day, month and year, so the range is 1 March to 10 March 2027.
    background.DateStart = {1, 3, 2027};
    background.DateEnd = {10, 3, 2027};
    struct Case {
        DateTime now;
        bool holds;
    };
    // Both limits belong to the range, but the end is the first instant of 10 March: 00:00:00
    // still holds and 00:00:01 does not, so the rest of that day is outside. At the start, one
    // millisecond before midnight is too early.
    const Case cases[] = {
        {DateTime(2027, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc), true},
        {DateTime(2027, 2, 28, 23, 59, 59, 999, DateTimeKind::Utc), false},
        {DateTime(2027, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc), true},
        {DateTime(2027, 3, 10, 0, 0, 0, 0, DateTimeKind::Utc), true},
        {DateTime(2027, 3, 10, 0, 0, 1, 0, DateTimeKind::Utc), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(background.Holds(c.now), c.holds);
    }
}

TEST(StartPreloaderBg, TheSelectorPlacesTheDatedBackgroundInItsRangeAndElseTheDefault) {
    struct Case {
        DateTime now;
        std::string chosen;
    };
    // The first moment lies in the old year and picks the dated background; one second past
    // midnight on 10 January the default is back.
    const Case cases[] = {
        {DateTime(2026, 12, 31, 18, 0, 0, 0, DateTimeKind::Utc), "PreloaderBg_NewYear"},
        {DateTime(2027, 1, 10, 0, 0, 1, 0, DateTimeKind::Utc), "PreloaderBg_Default"},
    };
    for (const Case& c : cases) {
        // Each case has its own runner and canvas, and the templates are registered again for it,
        // so the child count below cannot include a background from the case before.
        Engine::HeadlessRunner runner;
        Ornavel::UI::Window::RegisterPreloaderBgTemplates();
        Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas();
        // This object carries the selector and is also the parent its background is placed under.
        Engine::GameObject* content =
            Engine::UiBuilder::CreateStretched(canvas->GetGameObject(), "Bg")->GetGameObject();
        auto* selector = content->AddComponent<SelectorPreloaderBg>();
        selector->SetContent(content->GetTransform());
        // The time must be set before the frame runs, because the choice has been made by the end
        // of that frame.
        selector->SetNow(c.now);
        runner.Step();
        EXPECT_EQ(selector->Chosen(), c.chosen);
        // Exactly one child: the default is not placed in addition to a dated background.
        EXPECT_EQ(content->GetTransform()->GetChildCount(), 1);
    }
}

TEST(StartInputNicknameView, TheOkButtonFollowsTheNicknameRule) {
    Engine::HeadlessRunner runner;
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas();
    Engine::GameObject* panel =
        Engine::UiBuilder::CreateStretched(canvas->GetGameObject(), "Panel")->GetGameObject();
    Engine::InputField* input = Engine::UiBuilder::CreateInputField(panel, "Input");
    Engine::Button* ok = Engine::UiBuilder::CreateButton(panel, "Ok", "OK");
    auto* view = panel->AddComponent<InputNicknameView>();
    view->SetViews(input, ok);
    runner.Step();

    view->Show("player_4711");
    EXPECT_EQ(view->InputText(), "player_4711");
    EXPECT_TRUE(ok->IsInteractable());
    // A placeholder outside the rule leaves the field empty, also one whose only fault is a final
    // line break, which the single-line field would otherwise drop.
    for (const char* placeholder : {"player 4711", "player_4711\n"}) {
        // A valid name first fills the field and enables the button, so the empty text and the
        // disabled button below must come from the second Show and are not left from the start.
        view->Show("player_4711");
        view->Show(placeholder);
        EXPECT_EQ(view->InputText(), "") << placeholder;
        EXPECT_FALSE(ok->IsInteractable()) << placeholder;
    }

    struct Case {
        std::string text;
        bool accepted;
    };
    // The accepted length is 2 to 16. Ten letters of two bytes each and two digits make 22 bytes
    // and still pass, so bytes are not what is counted. The underscore is allowed, while space,
    // hyphen, dot and emoji are refused. In the last case the extra "a" brings 16 units to 17.
    const Case cases[] = {
        {"a", false},
        {"ab", true},
        {std::string(16, 'x'), true},
        {std::string(17, 'x'), false},
        {"\xd0\x9a\xd0\xb0\xd0\xbf\xd0\xb8\xd1\x82\xd0\xb0\xd0\xbd\xd0\xb8\xd1\x89\xd0\xb5"
         "12",
         true},
        {"my_name", true},
        {"my name", false},
        {"my-name", false},
        {"my.name", false},
        {"pirate\xf0\x9f\x98\x80", false},
        // A letter outside the Basic Multilingual Plane counts two units: 8 of them make 16.
        {"\xf0\x90\x90\x80\xf0\x90\x90\x80\xf0\x90\x90\x80\xf0\x90\x90\x80"
         "\xf0\x90\x90\x80\xf0\x90\x90\x80\xf0\x90\x90\x80\xf0\x90\x90\x80",
         true},
        {"\xf0\x90\x90\x80\xf0\x90\x90\x80\xf0\x90\x90\x80\xf0\x90\x90\x80"
         "\xf0\x90\x90\x80\xf0\x90\x90\x80\xf0\x90\x90\x80\xf0\x90\x90\x80"
         "a",
         false},
    };
    for (const Case& c : cases) {
        // Setting the text is enough to make the view check it again; no frame has to run before
        // the button and the colour are read.
        input->SetText(c.text);
        EXPECT_EQ(ok->IsInteractable(), c.accepted) << c.text;
        const Engine::Color color = input->TextComponent()->GetColor();
        const Engine::Color expected =
            c.accepted ? InputNicknameView::kNormalColor : InputNicknameView::kErrorColor;
        EXPECT_FLOAT_EQ(color.r, expected.r) << c.text;
    }

    int clicks = 0;
    view->onOkButtonClicked = [&] { ++clicks; };
    // The last case left a refused text in the field, so an accepted one is needed before the
    // click can count.
    input->SetText("ab");
    ok->Click();
    EXPECT_EQ(clicks, 1);
    // Hide also drops the callback, so the handler has to be assigned again before the panel is
    // used another time. It captures a local by reference here and must not outlive it.
    view->Hide();
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_FALSE(view->onOkButtonClicked);
}

// The windows of the boot speak every language: the consent window, the switched-off server's
// message and the version gate.
TEST(StartTexts, EveryLanguageHasTheTextsOfTheBootWindows) {
    Engine::HeadlessRunner runner;
    Ornavel::Core::Localization* localization = Ornavel::Core::Localization::Instance();
    for (const auto& [code, name] : Ornavel::Core::AppSettings::LANGUAGES()) {
        SCOPED_TRACE(code);
        // The built-in dictionary of the language is loaded on its own here, without any bundle,
        // so the texts must already be in it.
        localization->SetLanguage(code, Ornavel::Core::LocalizationResources::GetInternalDictionary(code));
        for (const char* key : {"privacy_policy_message", "button_privacy_policy", "button_ok",
                                "window_system_msg_title", "window_error_title", "error_app_version"}) {
            // EXPECT and not ASSERT, so one run names each missing key of each language.
            EXPECT_TRUE(localization->Contains(key)) << key;
        }
        // The version is passed as an argument to the text. A translation that has lost its
        // placeholder would still contain the key but not show 1.10.
        EXPECT_NE(localization->Get("error_app_version", "1.10").find("1.10"), std::string::npos);
    }
}

}  // namespace
