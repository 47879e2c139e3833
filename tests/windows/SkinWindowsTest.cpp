// The skins page's windows: the action pop-up at a tapped skin, the skin's card with its
// properties, and the sale's confirmation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StuffCatalogue.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinPropertyResources.h"
#include "data/ships/SkinType.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/WindowTestFixture.h"
#include "windows/skins/SkinActionWindow.h"
#include "windows/skins/SkinConfirmSellWindow.h"
#include "windows/skins/PropertyView.h"
#include "windows/skins/SkinInfoWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::E_SkinPropertyType;
using Ornavel::E_SkinRarity;
using Ornavel::Skin;
using Ornavel::SkinPropertyResources;
using Ornavel::SkinType;
using Ornavel::SkinTypeResources;
using Ornavel::UI::Window::SkinActionWindow;
using Ornavel::UI::Window::SkinConfirmSellWindow;
using Ornavel::UI::Window::SkinInfoWindow;
using Ornavel::UI::Window::SkinInfo::PropertyView;

// Opens the skin windows directly with skins from MakeSkin() and checks their texts, colours,
// button locks and events. SetUp registers the glow sprite and an emblem template for each
// property before a window is shown, and builds the one skin type that all the skins share.
// Expected colours and property names are taken from the same resource classes that describe
// skins, so the tests check which entry a window uses and not the exact shade or wording. No
// server is involved: a button only raises an event, and the test listens to it.
constexpr const char* kSkinTexts =
    "skin_type_name_41 ~ Sea Wolf\n"
    "skin_rarity_3 ~ Epic\n"
    "skin_property_type_50 ~ Combo +1\n"
    "skin_property_type_53 ~ Heart 30%\n"
    "skin_property_type_68 ~ Hint after 2 s\n";

// Three properties of three grades, in the skin's own order (not by number or grade).
const std::vector<E_SkinPropertyType> kProperties = {
    E_SkinPropertyType::ComboAdd_1, E_SkinPropertyType::HeartBuff_30, E_SkinPropertyType::ShowHintAfterSec_2};

class SkinWindowsTest : public WindowTest::MainScene {
protected:
    void SetUp() override {
        MainScene::SetUp();
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             std::string(WindowTest::kTexts) + kSkinTexts);
        // The number in the name belongs to the Epic rarity of the shared type. The glow image
        // must take this sprite's 300 by 280 as its size.
        Engine::Resources::RegisterSprite("SkinGlows/SkinGlow_3", 300, 280);
        for (const E_SkinPropertyType property : kProperties) {
            // The path is the prefix followed by the property's number, so each of the three
            // properties finds its own template.
            Engine::Resources::RegisterTemplate(
                SkinPropertyResources::kTemplatePathPrefix + std::to_string(static_cast<int>(property)), [] {
                    Engine::Image* emblem = Engine::UiBuilder::CreatePanel(nullptr, "Emblem", {80.0f, 80.0f});
                    // The rim is a child of the emblem, which gives the card test a nested
                    // graphic: colouring the emblem alone would not be enough.
                    Engine::UiBuilder::CreatePanel(emblem->GetGameObject(), "Rim", {90.0f, 90.0f});
                    return emblem->GetGameObject();
                });
        }
        // The first sell line is in hard currency, the second in gold.
        skinType_ = std::make_shared<SkinType>(
            41, E_SkinRarity::Epic, 2, 3,
            Price({{E_StuffTypeId::HardCurrency, 15}, {E_StuffTypeId::Gold, 900}}));
    }

    // Each call makes a new skin with the same number and the shared type, so skins differ only in
    // their properties. An empty list is valid and leads to the card's note.
    Skin MakeSkin(std::vector<E_SkinPropertyType> properties) const {
        return Skin(7, skinType_, std::move(properties));
    }

    std::shared_ptr<SkinType> skinType_;
};

TEST_F(SkinWindowsTest, TheCardShowsTheNoteWithoutPropertiesAndAnEmblemWithItsLabelForEachOne) {
    const Engine::Color epic = SkinTypeResources::GetSkinRarityNameColor(E_SkinRarity::Epic);
    struct Case {
        std::vector<E_SkinPropertyType> properties;
        bool note;
    };
    // No properties must show the note and no lines; three must hide the note and give three
    // lines.
    for (const Case& c : {Case{{}, true}, Case{kProperties, false}}) {
        SCOPED_TRACE(c.properties.size());
        SkinInfoWindow* window = Manager()->LoadWindow<SkinInfoWindow>();
        window->Show(MakeSkin(c.properties), true, true, false);
        EXPECT_EQ(window->TitleText()->GetText(), "Sea Wolf");
        EXPECT_EQ(window->TitleText()->GetColor(), epic);
        EXPECT_EQ(window->GlowImage()->GetSprite()->Name(), "SkinGlow_3");
        EXPECT_EQ(window->GlowImage()->GetRectTransform()->Size(), (Engine::Vector2{300.0f, 280.0f}));
        EXPECT_EQ(window->NonePropertyGO()->IsActiveSelf(), c.note);

        Engine::GameObject* content = window->PropertiesContent()->GetGameObject();
        // An ASSERT, because the loop uses the child index to read c.properties and must not run
        // past its end.
        ASSERT_EQ(content->GetChildCount(), static_cast<int>(c.properties.size()));
        for (int i = 0; i < content->GetChildCount(); ++i) {
            // Line i must belong to property i. As the list is sorted neither by number nor by
            // grade, a card that sorted its lines would fail here.
            const E_SkinPropertyType property = c.properties[i];
            SCOPED_TRACE(static_cast<int>(property));
            const Engine::Color grade = SkinPropertyResources::GetSkinPropertyColor(property);
            const auto* view = content->GetChild(i)->GetComponent<PropertyView>();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->GetText()->GetText(), SkinPropertyResources::GetSkinPropertyName(property));
            EXPECT_EQ(view->GetText()->GetColor(), grade);
            // The label is the last child, drawn over the emblem, which takes its grade's colour.
            Engine::GameObject* line = view->GetGameObject();
            // Checked before the children are read by index: 0 is the emblem made from the
            // template and 1 is the label.
            ASSERT_EQ(line->GetChildCount(), 2);
            EXPECT_EQ(line->GetChild(1), view->GetText()->GetGameObject());
            EXPECT_EQ(line->GetChild(0)->Name(), "Emblem");
            // Goes through the emblem's whole subtree, so the rim must have the grade's colour as
            // well.
            for (const auto* graphic : line->GetChild(0)->GetComponentsInChildren<Engine::Graphic>(true)) {
                EXPECT_EQ(graphic->GetColor(), grade);
            }
        }
        // Hidden before the next case loads the card again with other properties.
        window->Hide(false);
    }
    // Three different grades: the colours tell the lines apart.
    EXPECT_NE(SkinPropertyResources::GetSkinPropertyColor(kProperties[0]),
              SkinPropertyResources::GetSkinPropertyColor(kProperties[1]));
}

TEST_F(SkinWindowsTest, TheOpenersPermissionsLockApplyAndSellWhileInfoStaysAvailable) {
    struct Case {
        bool canApply;
        bool canSell;
    };
    // An off-centre point, so a panel left at the origin would not pass the position check.
    const Engine::Vector3 tapped{-220.0f, 310.0f, 0.0f};
    // The two permissions are opposite in each case. A window that swapped them, or used one for
    // both buttons, would fail.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.canApply);
        SkinActionWindow* action = Manager()->LoadWindow<SkinActionWindow>();
        action->Show(MakeSkin(kProperties), c.canApply, c.canSell, tapped);
        // Asked straight after Show() with no frame in between: the pop-up has no opening
        // animation to wait for.
        EXPECT_TRUE(action->IsStopped());
        EXPECT_EQ(action->PanelTransform()->Position(), tapped);
        EXPECT_EQ(action->NameText()->GetText(), "Sea Wolf");
        EXPECT_EQ(action->NameText()->GetColor(),
                  SkinTypeResources::GetSkinRarityNameColor(E_SkinRarity::Epic));
        EXPECT_EQ(action->ApplyButton()->Interactable(), c.canApply);
        EXPECT_EQ(action->SellButton()->Interactable(), c.canSell);
        EXPECT_TRUE(action->InfoButton()->Interactable());

        // The card gets the same permissions while the pop-up is still open, and must lock its own
        // two buttons in the same way.
        SkinInfoWindow* info = Manager()->LoadWindow<SkinInfoWindow>();
        info->Show(MakeSkin(kProperties), c.canApply, c.canSell, false);
        EXPECT_EQ(info->ApplyButton()->Interactable(), c.canApply);
        EXPECT_EQ(info->SellButton()->Interactable(), c.canSell);
        info->Hide(false);
        action->Hide(false);
    }
}

TEST_F(SkinWindowsTest, ButtonsRaiseTheirEventsAfterTheClickAndThePopUpAndConfirmationDropThemAtHide) {
    std::vector<std::string> events;
    // Makes a listener that notes its name and the value of Clicks() at the moment the event
    // arrives. That number shows whether the click was counted before or after the event was
    // raised.
    const auto record = [&](const char* what) {
        return [&events, what] { events.push_back(std::string(what) + " " + std::to_string(Clicks())); };
    };
    // The windows are held through Ref because they are used again after Hide(), where the test
    // first asks whether the confirmation still exists.
    const Engine::Ref<SkinActionWindow> action = Manager()->LoadWindow<SkinActionWindow>();
    // Subscribed before Show(), so the events below also prove that showing a window keeps the
    // listeners it already has.
    action->onApplyButtonClicked.Subscribe(record("apply"));
    action->onInfoButtonClicked.Subscribe(record("info"));
    action->onSellButtonClicked.Subscribe(record("sell"));
    action->Show(MakeSkin({}), true, true, {0.0f, 0.0f, 0.0f});
    const Engine::Ref<SkinInfoWindow> info = Manager()->LoadWindow<SkinInfoWindow>();
    info->onApplyButtonClicked.Subscribe(record("card apply"));
    info->onSellButtonClicked.Subscribe(record("card sell"));
    info->Show(MakeSkin({}), true, true, false);
    const Engine::Ref<SkinConfirmSellWindow> confirm = Manager()->LoadWindow<SkinConfirmSellWindow>();
    confirm->onOkButtonClicked.Subscribe(record("ok"));
    confirm->Show(MakeSkin({}), false);
    runner.Step();

    // Taken after the windows are open, so the expected numbers do not depend on how many clicks
    // were counted before.
    const int clicks = Clicks();
    action->InfoButton()->Click();
    action->SellButton()->Click();
    action->ApplyButton()->Click();
    info->SellButton()->Click();
    info->ApplyButton()->Click();
    confirm->OkButton()->Click();
    // The first click must read the base plus 1 and the sixth the base plus 6. With a base of 3
    // the first entry is "info 4"; an event raised before the count would give "info 3".
    const auto after = [&](const char* what, int n) {
        return std::string(what) + " " + std::to_string(clicks + n);
    };
    // One list for three windows, so it also shows that each click raised one event, in click
    // order, and none in another window.
    EXPECT_EQ(events,
              (std::vector<std::string>{after("info", 1), after("sell", 2), after("apply", 3),
                                        after("card sell", 4), after("card apply", 5), after("ok", 6)}));

    events.clear();
    // Clicks Apply from inside the pop-up's own hide notice. With no entry expected, the pop-up
    // must have dropped its listeners before it raises this notice.
    action->onBeforeHided.Subscribe([&](auto*) { action->ApplyButton()->Click(); });
    action->Hide(true);
    confirm->Hide(true);
    // No frame has run since Hide(), and the confirmation must still exist for its button to be
    // clicked. Without this check the next line could go through an empty reference.
    ASSERT_TRUE(confirm);
    confirm->OkButton()->Click();
    // Covers both late clicks at once: Apply during the pop-up's hide and OK after the
    // confirmation's hide. The card is not hidden here, so nothing is said about its listeners.
    EXPECT_EQ(events, std::vector<std::string>{});
}

TEST_F(SkinWindowsTest, TheSaleConfirmationShowsTheFirstSellLineWhateverItsCurrency) {
    SkinConfirmSellWindow* window = Manager()->LoadWindow<SkinConfirmSellWindow>();
    // The skin has properties here, but the confirmation is expected to show only its name,
    // rarity, glow and price.
    window->Show(MakeSkin(kProperties), false);
    const Engine::Color epic = SkinTypeResources::GetSkinRarityNameColor(E_SkinRarity::Epic);
    EXPECT_EQ(window->NameText()->GetText(), "Sea Wolf");
    EXPECT_EQ(window->NameText()->GetColor(), epic);
    // The word comes from the text key skin_rarity_3 and shares its colour with the name.
    EXPECT_EQ(window->RarityText()->GetText(), "Epic");
    EXPECT_EQ(window->RarityText()->GetColor(), epic);
    EXPECT_EQ(window->GlowImage()->GetSprite()->Name(), "SkinGlow_3");
    // The type sells for 15 in hard currency and 900 in gold. The window takes the first line as
    // it stands, without searching for gold or adding the two.
    EXPECT_EQ(window->PriceText()->GetText(), "15");
}

}  // namespace
}  // namespace WindowsTest
