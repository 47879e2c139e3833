// The UI's look applied to a tree built of plain white rectangles: pictures for buttons, fields
// and panels, and text colours that read on them, checked on the drawn frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Screen.h"
#include "engine/render/Legibility.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/canvas/UiRenderer.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "support/ArtlessResources.h"
#include "ui/look/Look.h"

namespace {

using Engine::Color;
using Engine::UiBuilder;
namespace Look = Ornavel::UI::Look;

// A dialog as the templates build it: a white panel, a title in the default white, a black
// message, an input field, two buttons, and an icon of its own colour.
struct Dialog {
    Engine::Image* panel = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* message = nullptr;
    Engine::Button* ok = nullptr;
    Engine::Button* close = nullptr;
    Engine::InputField* field = nullptr;
    Engine::Image* icon = nullptr;

    explicit Dialog(Engine::GameObject* canvas) {
        // The window root sits between the canvas and the panel. The tests dress the panel's
        // parent, which is this object, so the panel itself is dressed along with its children.
        Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Window", canvas);
        panel = UiBuilder::CreatePanel(root, "Panel", {900, 900});
        title = UiBuilder::CreateText(panel->GetGameObject(), "Title", "Treasure found", {800, 80}, 48);
        title->GetRectTransform()->SetAnchoredPosition({0, 350});
        // Created empty, then given its colour and text. The German sentence is long for a box of
        // 800 by 60 at size 36 and spills out of it until the dialog is dressed.
        message = UiBuilder::CreateText(panel->GetGameObject(), "Message", "", {800, 60}, 36);
        message->SetColor(Color::Black());
        message->SetText("Die Schatzkiste wurde geöffnet und alle Belohnungen wurden deinem Lager hinzugefügt");
        field = UiBuilder::CreateInputField(panel->GetGameObject(), "Field", {700, 100});
        field->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -120});
        // The field needs some text, because an empty one would give the legibility check nothing
        // to judge.
        field->TextComponent()->SetText("Anne Bonny");
        // The object names matter as well as the captions: dressing chooses the button picture
        // from the name.
        ok = UiBuilder::CreateButton(panel->GetGameObject(), "OkButton", "OK", {300, 110}, {180, -330});
        close = UiBuilder::CreateButton(panel->GetGameObject(), "CloseButton", "Close", {300, 110}, {-180, -330});
        // A colour other than white marks the image as having a look of its own, which dressing
        // must leave alone.
        icon = UiBuilder::CreatePanel(panel->GetGameObject(), "Icon", {80, 80}, Color(0.9f, 0.2f, 0.2f), {380, 380});
    }
};

// Draws the current UI tree in software and runs the legibility check on the result, so the tests
// judge the drawn frame and not just the settings of the widgets.
class LookTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running with a renderer that could not start;
    // the message carries the renderer's own error.
    void SetUp() override { ASSERT_TRUE(frame_.IsReady()) << frame_.Error(); }

    // Steps one frame so that pending changes take effect, draws the tree on black and returns one
    // line per legibility problem. An empty string means that all the drawn text reads. Each call
    // leaves a freshly drawn frame behind, which other checks then inspect.
    std::string Problems() {
        runner_.Step();
        frame_.BeginFrame(Color::Black());
        Engine::UiRenderer::Render(frame_);
        frame_.EndFrame();
        std::string out;
        for (const Engine::TextProblem& problem : Engine::CheckTextLegibility(frame_.LegibilityFrame())) {
            out += problem.Describe() + "\n";
        }
        return out;
    }

    // Declared before the renderer, so it is constructed first and destroyed last.
    Engine::HeadlessRunner runner_;
    Platform::SoftwareCanvasRenderer frame_{{Engine::Screen::Width(), Engine::Screen::Height(),
                                             Platform::SoftwareCanvasRenderer::DefaultFontFile(),
                                             Engine::Resources::Root()}};
};

TEST_F(LookTest, ADressedDialogReadsWhereThePlainOneDoesNot) {
    Dialog dialog(UiBuilder::CreateCanvas()->GetGameObject());
    // The undressed dialog has to fail first; otherwise an empty result after dressing would prove
    // nothing.
    EXPECT_NE(Problems(), "") << "white on white, and the long message spills";

    Look::Dress(dialog.panel->GetGameObject()->GetParent());
    EXPECT_EQ(Problems(), "");
    ASSERT_NE(dialog.panel->GetSprite(), nullptr);
    EXPECT_EQ(dialog.panel->GetSprite()->Path(), Look::kWindowFrameSprite);
    // Sliced drawing lets the frame picture fit a panel of any size without stretching its
    // corners.
    EXPECT_EQ(dialog.panel->GetType(), Engine::Image::Type::Sliced);
    // The target graphic is handed out as a more general type, so it is cast back to an image to
    // reach the sprite.
    const auto* okImage = dynamic_cast<const Engine::Image*>(dialog.ok->TargetGraphic());
    const auto* closeImage = dynamic_cast<const Engine::Image*>(dialog.close->TargetGraphic());
    ASSERT_NE(okImage->GetSprite(), nullptr);
    ASSERT_NE(closeImage->GetSprite(), nullptr);
    EXPECT_EQ(okImage->GetSprite()->Path(), Look::kButtonGreenSprite);
    EXPECT_EQ(closeImage->GetSprite()->Path(), Look::kButtonRedSprite);
    EXPECT_EQ(dialog.icon->GetSprite(), nullptr) << "an image of its own colour stays as it is";
    EXPECT_EQ(dialog.icon->GetColor(), Color(0.9f, 0.2f, 0.2f));

    // Dressing twice changes nothing more.
    Look::Dress(dialog.panel->GetGameObject()->GetParent());
    EXPECT_EQ(dialog.panel->GetSprite()->Path(), Look::kWindowFrameSprite);
    EXPECT_EQ(dialog.title->GetColor(), Color::White());
}

// A name written over bright art (a gold backing): it does not read until it has a plate, and
// the plate is drawn only while the name shows something.
TEST_F(LookTest, APlateMakesATextOnBrightArtReadAndGoesWithTheText) {
    Engine::GameObject* canvas = UiBuilder::CreateCanvas()->GetGameObject();
    // The art is gold from the start, so the default white text on it lacks contrast until the
    // plate is added.
    Engine::Image* art = UiBuilder::CreatePanel(canvas, "Art", {600, 400}, Look::kGold);
    Engine::Text* name = UiBuilder::CreateText(art->GetGameObject(), "Name", "Sloop", {300, 60}, 36);
    name->GetRectTransform()->SetAnchoredPosition({40, 100});
    // An empty label created after the name. It is there only for its place among the siblings, to
    // show that the plate is not simply appended at the end.
    Engine::Text* after = UiBuilder::CreateText(art->GetGameObject(), "Level", "", {300, 60}, 36);
    ASSERT_NE(Problems().find("contrast"), std::string::npos) << "white on gold";

    // The second argument is the margin on each side: with 4 the plate is 4 + 4 = 8 wider and
    // higher than the text, and its corner lies 4 further out on both axes.
    Engine::Image* plate = Look::AddPlate(name, 4.0f);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(Problems(), "");
    EXPECT_EQ(plate->GetGameObject()->Name(), "NamePlate");
    // The plate is a sibling of the text, not its child. Siblings are drawn in order, so its index
    // must be exactly one below that of the text for it to lie behind the text but over the art.
    EXPECT_EQ(plate->GetGameObject()->GetParent(), art->GetGameObject());
    EXPECT_EQ(plate->GetGameObject()->GetSiblingIndex() + 1, name->GetGameObject()->GetSiblingIndex())
        << "drawn just before the text, and before the texts after it";
    EXPECT_LT(plate->GetGameObject()->GetSiblingIndex(), after->GetGameObject()->GetSiblingIndex());
    const Engine::Rect textRect = name->GetRectTransform()->GetRect();
    const Engine::Rect plateRect = plate->GetRectTransform()->GetRect();
    EXPECT_FLOAT_EQ(plateRect.width, textRect.width + 8.0f);
    EXPECT_FLOAT_EQ(plateRect.height, textRect.height + 8.0f);
    EXPECT_FLOAT_EQ(plateRect.x, textRect.x - 4.0f);
    EXPECT_FLOAT_EQ(plateRect.y, textRect.y - 4.0f);

    // Problems() is called only to draw a new frame, and its text is dropped. The plate is then
    // looked up by object name among the primitives drawn, which tells whether it was really
    // painted and not just whether the object exists.
    const auto plateDrawn = [this] {
        static_cast<void>(Problems());
        const Engine::LegibilityFrame drawn = frame_.LegibilityFrame();
        return std::any_of(drawn.primitives.begin(), drawn.primitives.end(),
                           [](const Engine::DrawPrimitive& primitive) { return primitive.objectName == "NamePlate"; });
    };
    EXPECT_TRUE(plateDrawn());
    struct Case {
        const char* text;
        bool active;
        bool drawn;
    };
    // The plate must go both when the text is empty and when the text object is inactive. The last
    // case restores both, so it also checks that the plate comes back.
    for (const Case& c : {Case{"", true, false}, Case{"Brig", false, false}, Case{"Brig", true, true}}) {
        name->SetText(c.text);
        name->GetGameObject()->SetActive(c.active);
        EXPECT_EQ(plateDrawn(), c.drawn) << "\"" << c.text << "\" active " << c.active;
    }
}

TEST(LookArtlessTest, WithoutTheArtTheDressedImagesTakeTheFillsAndStillRead) {
    Engine::HeadlessRunner runner;
    // Has to exist before the renderer is built, because the renderer is given Resources::Root()
    // in its constructor. That is why this test makes its own runner and renderer instead of using
    // the fixture, whose renderer is ready before the test body starts.
    TestSupport::ArtlessResources artless;
    Platform::SoftwareCanvasRenderer frame({Engine::Screen::Width(), Engine::Screen::Height(),
                                            Platform::SoftwareCanvasRenderer::DefaultFontFile(),
                                            Engine::Resources::Root()});
    ASSERT_TRUE(frame.IsReady()) << frame.Error();
    Dialog dialog(UiBuilder::CreateCanvas()->GetGameObject());
    Look::Dress(dialog.panel->GetGameObject()->GetParent());
    // With no picture to load, the panel keeps a null sprite and takes a plain fill colour,
    // against which the text colours must still read.
    EXPECT_EQ(dialog.panel->GetSprite(), nullptr);
    EXPECT_EQ(dialog.panel->GetColor(), Look::kPanel);
    runner.Step();
    frame.BeginFrame(Color::Black());
    Engine::UiRenderer::Render(frame);
    frame.EndFrame();
    // Each problem is reported as a failure of its own, so one run lists them all.
    for (const Engine::TextProblem& problem : Engine::CheckTextLegibility(frame.LegibilityFrame())) {
        ADD_FAILURE() << problem.Describe();
    }
}

// A close button made without caption or picture gets the close cross, which the legibility
// check counts as saying what the button does; one whose caption its window sets before it is
// first drawn keeps only the caption, and a captioned one gets no cross at all.
TEST_F(LookTest, ABareCloseButtonShowsTheCloseCrossUnlessItIsGivenACaption) {
    Engine::GameObject* canvas = UiBuilder::CreateCanvas()->GetGameObject();
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Window", canvas);
    Engine::Image* panel = UiBuilder::CreatePanel(root, "Panel", {900, 900});
    // Both buttons without a caption have the same name and differ only in what happens next: this
    // one stays bare, the other gets its caption after dressing.
    Engine::Button* bare = UiBuilder::CreateButton(panel->GetGameObject(), "CloseButton", "", {100, 100}, {380, 380});
    Engine::Button* later = UiBuilder::CreateButton(panel->GetGameObject(), "CloseButton", "", {300, 110}, {0, -330});
    Engine::Button* captioned =
        UiBuilder::CreateButton(panel->GetGameObject(), "CloseButton", "Close", {300, 110}, {0, 0});
    Look::Dress(root);
    // Looks the cross up by name under the button and returns null where dressing added none.
    const auto cross = [](const Engine::Button* button) {
        return button->GetGameObject()->GetTransform()->Find("CloseCross");
    };
    ASSERT_NE(cross(bare), nullptr);
    ASSERT_NE(cross(later), nullptr);
    EXPECT_EQ(cross(captioned), nullptr);
    // The caption arrives after dressing but before the first draw. The cross already exists by
    // then, so it has to be switched off rather than left out.
    later->GetGameObject()->GetComponentInChildren<Engine::Text>(true)->SetText("Cancel");

    // This call steps and draws the first frame, so it must come before the checks on which
    // crosses are active.
    EXPECT_EQ(Problems(), "");
    EXPECT_TRUE(cross(bare)->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(cross(later)->GetGameObject()->IsActiveInHierarchy());
    std::string bareButtons;
    // Reads the frame that Problems() has just drawn. The bare button passes only because its
    // cross counts as content.
    for (const Engine::EmptyButtonProblem& problem : Engine::CheckEmptyButtons(frame_.LegibilityFrame())) {
        bareButtons += problem.Describe() + "\n";
    }
    EXPECT_EQ(bareButtons, "");
}

TEST(LookRulesTest, ButtonsTakeTheirColourFromWhatTheirNameSays) {
    // Names that dismiss take red, names that confirm or obtain take green, and the others blue.
    // NoticeButton begins with the letters "No" and still belongs to the blue group.
    const std::pair<const char*, std::string_view> cases[] = {
        {"CloseButton", Look::kButtonRedSprite},   {"CancelButton", Look::kButtonRedSprite},
        {"BackButton", Look::kButtonRedSprite},    {"OkButton", Look::kButtonGreenSprite},
        {"BuyVipButton", Look::kButtonGreenSprite}, {"ReceiveButton", Look::kButtonGreenSprite},
        {"InfoButton", Look::kButtonBlueSprite},   {"NextButton", Look::kButtonBlueSprite},
        {"NoticeButton", Look::kButtonBlueSprite},
    };
    for (const auto& [name, sprite] : cases) {
        EXPECT_EQ(Look::ButtonSpriteFor(name), sprite) << name;
    }
    // White on the dark fills, ink on the light ones.
    EXPECT_EQ(Look::TextColourOn(Look::kPanel), Color::White());
    // The choice follows how light the fill is: the dark panel and the green button take white,
    // the pale cream and the gold take ink.
    EXPECT_EQ(Look::TextColourOn(Look::kButtonGreen), Color::White());
    EXPECT_EQ(Look::TextColourOn(Color::FromBytes(0xF3, 0xE3, 0xC3)), Look::kInk);
    EXPECT_EQ(Look::TextColourOn(Look::kGold), Look::kInk);
}

}  // namespace
