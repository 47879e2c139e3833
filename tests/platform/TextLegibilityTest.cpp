// The legibility check on frames the desktop renderer drew in memory: texts against what lies
// behind them, texts against their rectangles, images left without their picture, and colours
// that must be told apart.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Screen.h"
#include "engine/render/Legibility.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Shadow.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/canvas/UiRenderer.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"

namespace {

using Engine::Color;
using Engine::TextProblem;
using Engine::UiBuilder;
using Platform::SoftwareCanvasRenderer;

// The expected results lean on these shades. By the relative luminance formula kInk on kSail comes
// to about 12.7 and kWhite on kPanel to about 13, while kWhite on kGold reaches only about 1.8, so
// changing a shade can turn a legible case into a failing one or the reverse.
const Color kWhite = Color::White();
const Color kInk = Color::FromBytes(0x1B, 0x1F, 0x3B);
const Color kSail = Color::FromBytes(0xF3, 0xE3, 0xC3);
const Color kPanel = Color::FromBytes(0x23, 0x30, 0x4F);
const Color kGold = Color::FromBytes(0xF2, 0xB6, 0x32);

// Each test gets a new fixture with its own runner, software renderer and canvas. A test builds
// its interface under canvas_, calls Check() to step the engine and draw one frame, and then
// judges either the returned text problems or a second check run on the same
// frame_.LegibilityFrame().
class TextLegibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // to draw with a renderer that isn't ready or to use the canvas_ that is still null.
        ASSERT_TRUE(frame_.IsReady()) << frame_.Error();
        canvas_ = UiBuilder::CreateCanvas();
    }

    // A panel at the screen's centre with one label on it.
    Engine::Text* Label(Color panel, Color text, const std::string& words, Engine::Vector2 size, int fontSize = 40) {
        // The names "Panel" and "Label" are part of the path the contrast test compares. The panel
        // is larger than the label sizes used here, the tallest being 500 against its 600, so the
        // text's rectangle lies over the panel's colour and not over the black the frame is
        // cleared to.
        Engine::Image* back = UiBuilder::CreatePanel(canvas_->GetGameObject(), "Panel", {800, 600}, panel);
        Engine::Text* label = UiBuilder::CreateText(back->GetGameObject(), "Label", words, size, fontSize);
        label->SetColor(text);
        return label;
    }

    // Steps the engine once before drawing, then renders the whole interface between BeginFrame
    // and EndFrame and reads the finished frame. The frame stays readable afterwards, which is why
    // the image and button tests call this for the drawing alone and run their own check on it.
    // Changes made to the interface after this call need another Check() to be seen.
    std::vector<TextProblem> Check() {
        runner_.Step();
        frame_.BeginFrame(Color::Black());
        Engine::UiRenderer::Render(frame_);
        frame_.EndFrame();
        return Engine::CheckTextLegibility(frame_.LegibilityFrame());
    }

    // The label a built button carries.
    static Engine::Text* Caption(Engine::Button* button) {
        // Finds the caption by the child name "Text" and tests nothing for null, so it only suits
        // buttons from UiBuilder::CreateButton whose caption is still in its original place.
        return button->GetGameObject()->FindChild("Text")->GetComponent<Engine::Text>();
    }

    static int Count(const std::vector<TextProblem>& problems, TextProblem::Kind kind) {
        int count = 0;
        for (const TextProblem& problem : problems) {
            // Only the asked kind is counted. A count of one therefore doesn't mean the list has
            // one entry, nor that the front entry is of that kind.
            count += problem.kind == kind ? 1 : 0;
        }
        return count;
    }

    // Streamed into the assertions as their failure message, one problem to a line. Googletest
    // evaluates streamed operands only when the assertion fails, so passing cases don't pay for
    // it.
    static std::string Report(const std::vector<TextProblem>& problems) {
        std::string out;
        for (const TextProblem& problem : problems) {
            out += problem.Describe() + "\n";
        }
        return out;
    }

    // Members are built in the order they are declared, so the runner exists before frame_'s
    // initialiser asks Screen for the size and Resources for the root directory, and it outlives
    // frame_ on destruction. Keep this order.
    Engine::HeadlessRunner runner_;
    SoftwareCanvasRenderer frame_{{Engine::Screen::Width(), Engine::Screen::Height(),
                                   SoftwareCanvasRenderer::DefaultFontFile(), Engine::Resources::Root()}};
    // Set in SetUp and never deleted by the fixture. A test that destroys the canvas's game object
    // must assign a new canvas before the next case uses this pointer.
    Engine::Canvas* canvas_ = nullptr;
};

TEST_F(TextLegibilityTest, ATextIsReadAgainstThePixelsBehindItsGlyphs) {
    struct Case {
        const char* name;
        Color panel;
        Color text;
        // Replaces the alpha of the text colour through WithAlpha; the panel stays opaque.
        float alpha;
        bool legible;
    };
    // The last row shows that the colour as drawn counts, not the colour as set. White at alpha
    // 0.2 over kPanel (35, 48, 79) blends to about (79, 89, 114), which has a ratio of only about
    // 1.9 to the panel, where solid white has about 13.
    const Case cases[] = {
        {"white on white", kWhite, kWhite, 1.0f, false},
        {"white on gold", kGold, kWhite, 1.0f, false},
        {"dark ink on a light sail panel", kSail, kInk, 1.0f, true},
        {"white on the dark panel", kPanel, kWhite, 1.0f, true},
        {"white faded to a fifth on the dark panel", kPanel, kWhite, 0.2f, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Engine::Text* label = Label(test.panel, test.text.WithAlpha(test.alpha), "Set sail", {400, 80});
        const std::vector<TextProblem> problems = Check();
        // One unreadable label gives one problem, however many glyphs it has.
        EXPECT_EQ(Count(problems, TextProblem::Kind::Contrast), test.legible ? 0 : 1) << Report(problems);
        // The expectation above doesn't stop the test when it fails, so the list may still be
        // empty here, and front() on an empty vector is undefined.
        if (!test.legible && !problems.empty()) {
            EXPECT_LT(problems.front().figure, Engine::kMinimumTextContrast);
            EXPECT_EQ(problems.front().text, "Set sail");
            EXPECT_EQ(problems.front().path, "Canvas/Panel/Label");
        }
        // Destroying the parent panel takes the label with it and leaves the canvas for the next
        // case. Without this and the step that follows, an old panel could still be drawn in the
        // next frame and add to its count.
        Engine::GameObject::Destroy(label->GetGameObject()->GetParent());
        runner_.Step();
    }
}

TEST_F(TextLegibilityTest, AWhiteWordOfARichTextOnALightPanelIsFoundAmongDarkOnes) {
    // The tag gives "twice" its own white while the other words keep the label's dark ink. The
    // text must be reported even though most of it reads well, so a verdict averaged over all
    // glyphs would not do.
    Label(kSail, kInk, "Pay <color=#FFFFFFFF>twice</color> the toll", {600, 80});
    const std::vector<TextProblem> problems = Check();
    ASSERT_EQ(Count(problems, TextProblem::Kind::Contrast), 1) << Report(problems);
    // The reported text is the visible wording, with the colour tags taken out.
    EXPECT_EQ(problems.front().text, "Pay twice the toll");
}

TEST_F(TextLegibilityTest, ATextNobodyCanSeeIsNotChecked) {
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to only because they capture
        // nothing. Whatever a case needs has to come in through the two parameters.
        void (*hide)(Engine::Text* label, Engine::GameObject* canvas);
    };
    const Case cases[] = {
        {"an opaque panel drawn over it",
         [](Engine::Text*, Engine::GameObject* canvas) {
             // Hung on the canvas after the panel was made, so it is drawn over both panel and
             // label; 1000 by 1000 covers the 800 by 600 panel completely.
             UiBuilder::CreatePanel(canvas, "Cover", {1000, 1000}, kPanel);
         }},
        {"a dimmed window background over it",
         [](Engine::Text*, Engine::GameObject* canvas) {
             // At alpha 0.7 the page still shows through faintly, yet a text under it counts as
             // unseen. The check must therefore not wait for full coverage before it leaves a text
             // out.
             UiBuilder::CreatePanel(canvas, "Dim", {1080, 1920}, Color(0, 0, 0, 0.7f));
         }},
        {"outside its mask",
         [](Engine::Text* label, Engine::GameObject*) {
             Engine::GameObject* panel = label->GetGameObject()->GetParent();
             // The viewport is 100 high and sits 250 above the panel's centre, so it spans 200 to
             // 300. The label is 80 high at the centre and spans -40 to 40, so once it is a child
             // of the mask nothing of it is left to draw, as long as the move keeps its place on
             // screen.
             Engine::GameObject* viewport = UiBuilder::CreateRect(panel, "Viewport", {100, 100}, {0, 250})->GetGameObject();
             viewport->AddComponent<Engine::Image>();
             viewport->AddComponent<Engine::Mask>();
             label->GetGameObject()->SetParent(viewport, true);
         }},
        {"transparent",
         [](Engine::Text* label, Engine::GameObject*) { label->SetColor(kWhite.WithAlpha(0.0f)); }},
        {"blank", [](Engine::Text* label, Engine::GameObject*) { label->SetText("   "); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // White on white would be reported if it could be seen, so an empty result shows that
        // hiding the text is what kept it out.
        Engine::Text* label = Label(kWhite, kWhite, "Hidden treasure", {400, 80});
        test.hide(label, canvas_->GetGameObject());
        const std::vector<TextProblem> problems = Check();
        EXPECT_TRUE(problems.empty()) << Report(problems);
        // The covering panels hang on the canvas and not on the label's panel, so the whole canvas
        // has to go. The new one is made only after the step, and canvas_ must point to it before
        // the next case builds anything.
        Engine::GameObject::Destroy(canvas_->GetGameObject());
        runner_.Step();
        canvas_ = UiBuilder::CreateCanvas();
    }
}

TEST_F(TextLegibilityTest, AShadowIsNotReadOnItsOwnButTheTextOverItIs) {
    Engine::Text* label = Label(kWhite, kInk, "Anchors aweigh", {500, 80});
    // A white shadow on the white panel is invisible by design; the dark text reads.
    Engine::Shadow* shadow = label->GetGameObject()->AddComponent<Engine::Shadow>();
    shadow->SetEffectColor(kWhite);
    // The whole list must be empty, so besides a contrast problem for the shadow this also rules
    // out an overlap between the shadow and the text drawn over it.
    EXPECT_TRUE(Check().empty());
}

TEST_F(TextLegibilityTest, ATextThatRunsOutOfItsRectangleOverflows) {
    using Horizontal = Engine::Text::HorizontalWrap;
    using Vertical = Engine::Text::VerticalWrap;
    struct Case {
        const char* name;
        const char* words;
        Engine::Vector2 size;
        Horizontal horizontal;
        Vertical vertical;
        // Turns on resizing. Rows with false keep the font size of 40 that Label() uses by
        // default.
        bool bestFit;
        bool overflows;
    };
    const char* kLong = "The captain's log of a very long voyage";
    // The wrap modes decide what counts as running out. Without wrapping, the long line must fit a
    // width of 200 and doesn't. Wrapped, it fits a height of 500 but not 100, and that is a
    // problem under Truncate while under Vertical::Overflow the same rectangle is accepted, since
    // the text is allowed to spill downwards.
    const Case cases[] = {
        {"a long line in a narrow rectangle", kLong, {200, 60}, Horizontal::Overflow, Vertical::Truncate, false, true},
        {"the same wrapped in a tall rectangle", kLong, {200, 500}, Horizontal::Wrap, Vertical::Truncate, false, false},
        {"wrapped but too tall for its rectangle", kLong, {200, 100}, Horizontal::Wrap, Vertical::Truncate, false, true},
        {"too tall where it may overflow vertically", kLong, {200, 100}, Horizontal::Wrap, Vertical::Overflow, false,
         false},
        {"best fit shrinks it into place", kLong, {300, 60}, Horizontal::Wrap, Vertical::Truncate, true, false},
        {"a short word that fits", "Ahoy", {300, 60}, Horizontal::Overflow, Vertical::Truncate, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Engine::Text* label = Label(kPanel, kWhite, test.words, test.size);
        label->SetHorizontalOverflow(test.horizontal);
        label->SetVerticalOverflow(test.vertical);
        label->SetResizeTextForBestFit(test.bestFit);
        // Set for every case, but it matters to the best-fit row, where the text may shrink from
        // 40 towards 8 to fit 300 by 60.
        label->SetResizeTextMinSize(8);
        const std::vector<TextProblem> problems = Check();
        EXPECT_EQ(Count(problems, TextProblem::Kind::Overflow), test.overflows ? 1 : 0) << Report(problems);
        // White on kPanel reads well, so a contrast problem here would mean that the wrapping or
        // the fitting upset the other check.
        EXPECT_EQ(Count(problems, TextProblem::Kind::Contrast), 0) << Report(problems);
        for (const TextProblem& problem : problems) {
            EXPECT_GT(problem.figure, 0.0f);
        }
        Engine::GameObject::Destroy(label->GetGameObject()->GetParent());
        runner_.Step();
    }
}

// A group's title and its countdown placed at one spot, as the store's offers once were; two
// labels stacked line under line, or apart, or a window's text over the page it opened on (a
// canvas of its own) are not an overlap.
TEST_F(TextLegibilityTest, TwoTextsOfOneCanvasDrawnOverEachOtherOverlap) {
    struct Case {
        const char* name;
        // The anchored position of the second text; the title keeps the position it was created
        // with.
        Engine::Vector2 second;
        bool ownCanvas;
        bool overlaps;
    };
    // Both texts have rectangles of 360 by 60. An offset of (20, 4) leaves 340 by 56 shared, (0,
    // -60) makes the rectangles meet edge to edge, and (380, 0) leaves a gap of 20 between them.
    // The last row repeats the first offset, so only the separate canvas can change the result.
    const Case cases[] = {
        {"the countdown over the title", {20, 4}, false, true},
        {"the countdown on the line under the title", {0, -60}, false, false},
        {"the countdown beside the title", {380, 0}, false, false},
        {"a window's text over the page's", {20, 4}, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Engine::Image* back = UiBuilder::CreatePanel(canvas_->GetGameObject(), "Group", {800, 600}, kPanel);
        UiBuilder::CreateText(back->GetGameObject(), "TitleText", "Special offer", {360, 60}, 40);
        // Null means that both texts share the fixture's canvas; the parent chosen below and the
        // cleanup at the end of the loop both depend on it.
        Engine::Canvas* window = test.ownCanvas ? UiBuilder::CreateCanvas("WindowCanvas", 10) : nullptr;
        Engine::GameObject* parent = window != nullptr ? window->GetGameObject() : back->GetGameObject();
        Engine::Text* time = UiBuilder::CreateText(parent, "TimeView", "Ends in 23h", {360, 60}, 40);
        time->GetRectTransform()->SetAnchoredPosition(test.second);
        const std::vector<TextProblem> problems = Check();
        // Fatal on a mismatch, because the code below reads the front entry.
        ASSERT_EQ(Count(problems, TextProblem::Kind::Overlap), test.overlaps ? 1 : 0) << Report(problems);
        EXPECT_EQ(Count(problems, TextProblem::Kind::Contrast), 0) << Report(problems);
        if (test.overlaps) {
            const TextProblem& problem = problems.front();
            // An overlapping pair is reported once: the title, which was created first and is
            // drawn first, is the problem's own path, and the text over it is the other one.
            EXPECT_EQ(problem.path, "Canvas/Group/TitleText");
            EXPECT_EQ(problem.otherPath, "Canvas/Group/TimeView");
            EXPECT_EQ(problem.otherText, "Ends in 23h");
            EXPECT_GT(problem.figure, 20.0f) << "the lines run into each other over most of their height";
        }
        Engine::GameObject::Destroy(back->GetGameObject());
        // The window's canvas is a root of its own, so destroying the group doesn't remove it, and
        // its text would still be drawn in the next case.
        if (window != nullptr) {
            Engine::GameObject::Destroy(window->GetGameObject());
        }
        runner_.Step();
    }
}

TEST_F(TextLegibilityTest, AWhiteImageWithoutASpriteIsNamedUnlessItIsAFillOrUnseen) {
    struct Case {
        const char* name;
        // Dresses the image made on a dark panel, or builds around it.
        void (*dress)(Engine::Image* icon, Engine::GameObject* canvas);
        bool named;
    };
    // An image is named only if it has no sprite, is opaque white, is more than a speck and can be
    // seen. Each row after the first breaks one of these conditions and leaves the others as they
    // were.
    const Case cases[] = {
        {"left at its default white", [](Engine::Image*, Engine::GameObject*) {}, true},
        {"given its picture",
         [](Engine::Image* icon, Engine::GameObject*) {
             icon->SetSprite(Engine::Resources::Load<Engine::Sprite>("UI/Check"));
         },
         false},
        {"a fill in a colour of its own", [](Engine::Image* icon, Engine::GameObject*) { icon->SetColor(kGold); },
         false},
        {"a white flash faded by its alpha",
         [](Engine::Image* icon, Engine::GameObject*) { icon->SetColor(kWhite.WithAlpha(0.4f)); }, false},
        {"a speck of a few pixels",
         [](Engine::Image* icon, Engine::GameObject*) {
             icon->GetRectTransform()->SetSizeDelta({3, 3});
         },
         false},
        {"covered by a panel drawn after it",
         [](Engine::Image*, Engine::GameObject* canvas) { UiBuilder::CreatePanel(canvas, "Cover", {1000, 1000}, kPanel); },
         false},
        {"outside its mask",
         [](Engine::Image* icon, Engine::GameObject*) {
             Engine::GameObject* panel = icon->GetGameObject()->GetParent();
             // The same arrangement as for the hidden text: the viewport spans 200 to 300 above
             // the centre and the 64-high icon spans -32 to 32, so the mask clips all of it.
             Engine::GameObject* viewport = UiBuilder::CreateRect(panel, "Viewport", {100, 100}, {0, 250})->GetGameObject();
             viewport->AddComponent<Engine::Image>();
             // The mask's own white graphic clips without being drawn.
             viewport->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
             icon->GetGameObject()->SetParent(viewport, true);
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Engine::Image* back = UiBuilder::CreatePanel(canvas_->GetGameObject(), "Panel", {800, 600}, kPanel);
        Engine::Image* icon = UiBuilder::CreatePanel(back->GetGameObject(), "Icon", {64, 64}, kWhite);
        // Runs after the icon exists, so that a cover added to the canvas is drawn later and lands
        // on top.
        test.dress(icon, canvas_->GetGameObject());
        // Called for the drawing only, and the text problems are dropped. It has to come before
        // CheckBlankImages, which would otherwise judge the previous frame.
        Check();
        const std::vector<Engine::BlankImageProblem> problems = Engine::CheckBlankImages(frame_.LegibilityFrame());
        std::string report;
        for (const Engine::BlankImageProblem& problem : problems) {
            report += problem.Describe() + "\n";
        }
        ASSERT_EQ(problems.size(), test.named ? 1u : 0u) << report;
        if (test.named) {
            EXPECT_EQ(problems.front().path, "Canvas/Panel/Icon");
            EXPECT_NEAR(problems.front().rect.width, 64.0f, 1.0f);
        }
        Engine::GameObject::Destroy(canvas_->GetGameObject());
        runner_.Step();
        canvas_ = UiBuilder::CreateCanvas();
    }
}

// Puts a 90 by 90 picture inside the button as a child of its own, apart from the button's face,
// and returns it so that a case can still change how it is drawn.
Engine::Image* AddIcon(Engine::Button* button, const char* sprite) {
    Engine::Image* image = UiBuilder::CreatePanel(button->GetGameObject(), "Icon", {90, 90});
    image->SetSprite(Engine::Resources::Load<Engine::Sprite>(sprite));
    return image;
}

// A blue button on a dark panel, its face the sliced button frame and its caption empty, as the
// home page's menu button once was; what is drawn on it decides whether it says what it does.
TEST_F(TextLegibilityTest, AButtonThatShowsOnlyItsBackgroundIsNamed) {
    struct Case {
        const char* name;
        void (*dress)(Engine::Button* button, Engine::GameObject* canvas);
        bool named;
    };
    // The rows settle what speaks for a button: a visible caption, even a bare number, or a
    // picture that isn't sliced. Spaces, a transparent or clipped caption and a sliced plate count
    // as nothing. A button that can't be pressed, or that lies under a dimmed background, isn't
    // asked at all.
    const Case cases[] = {
        {"nothing but its frame", [](Engine::Button*, Engine::GameObject*) {}, true},
        {"a caption", [](Engine::Button* button, Engine::GameObject*) { Caption(button)->SetText("Menu"); }, false},
        {"a number alone, which may be explained beside it",
         [](Engine::Button* button, Engine::GameObject*) { Caption(button)->SetText("1"); }, false},
        {"a caption of spaces", [](Engine::Button* button, Engine::GameObject*) { Caption(button)->SetText("  "); },
         true},
        {"a caption faded out",
         [](Engine::Button* button, Engine::GameObject*) {
             Caption(button)->SetText("Menu");
             Caption(button)->SetColor(kWhite.WithAlpha(0.0f));
         },
         true},
        {"a caption clipped away by a mask",
         [](Engine::Button* button, Engine::GameObject*) {
             // Fetched before the caption moves under the viewport, because Caption() looks it up
             // from the button by name.
             Engine::Text* caption = Caption(button);
             caption->SetText("Menu");
             Engine::GameObject* viewport =
                 UiBuilder::CreateRect(button->GetGameObject(), "Viewport", {10, 10}, {200, 0})->GetGameObject();
             viewport->AddComponent<Engine::Image>();
             // With its graphic switched off, the viewport's image serves only to clip and adds
             // nothing visible that might count as the button's content.
             viewport->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
             caption->GetGameObject()->SetParent(viewport, true);
         },
         true},
        {"an icon of its own", [](Engine::Button* button, Engine::GameObject*) { AddIcon(button, "UI/Check"); },
         false},
        {"only a sliced plate inside it",
         [](Engine::Button* button, Engine::GameObject*) {
             // The plate has a sprite and sits where an icon would, but its sliced type makes it a
             // frame like the button's own face and not a picture that tells something.
             AddIcon(button, "UI/PanelDark")->SetType(Engine::Image::Type::Sliced);
         },
         true},
        {"a face that is a picture itself",
         [](Engine::Button* button, Engine::GameObject*) {
             auto* face = static_cast<Engine::Image*>(button->TargetGraphic());
             face->SetSprite(Engine::Resources::Load<Engine::Sprite>("UI/Close"));
             // The type matters as much as the sprite: the face was set to Sliced before this ran,
             // and a sliced face counts as mere background.
             face->SetType(Engine::Image::Type::Simple);
         },
         false},
        {"not interactable", [](Engine::Button* button, Engine::GameObject*) { button->SetInteractable(false); },
         false},
        {"covered by a window's dimmed background",
         [](Engine::Button*, Engine::GameObject* canvas) {
             UiBuilder::CreatePanel(canvas, "Dim", {1080, 1920}, Color(0, 0, 0, 0.7f));
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Engine::Image* back = UiBuilder::CreatePanel(canvas_->GetGameObject(), "Panel", {800, 600}, kPanel);
        Engine::Button* button = UiBuilder::CreateButton(back->GetGameObject(), "MenuButton", "", {140, 140});
        // The cast is unchecked and relies on CreateButton having made an Image the button's
        // target graphic.
        auto* face = static_cast<Engine::Image*>(button->TargetGraphic());
        face->SetSprite(Engine::Resources::Load<Engine::Sprite>("UI/Button_Blue"));
        face->SetType(Engine::Image::Type::Sliced);
        Caption(button)->SetColor(kWhite);
        // Comes after the face and the caption have had their defaults, so a case can override
        // them; run earlier, the simple face and the faded caption would be overwritten.
        test.dress(button, canvas_->GetGameObject());
        Check();
        const std::vector<Engine::EmptyButtonProblem> problems = Engine::CheckEmptyButtons(frame_.LegibilityFrame());
        std::string report;
        for (const Engine::EmptyButtonProblem& problem : problems) {
            report += problem.Describe() + "\n";
        }
        ASSERT_EQ(problems.size(), test.named ? 1u : 0u) << report;
        if (test.named) {
            EXPECT_EQ(problems.front().path, "Canvas/Panel/MenuButton");
            // The rectangle is measured in frame pixels, while the button is sized in canvas units
            // on a width of 1080. A frame 1080 wide gives 140, and one 540 wide would give 70.
            EXPECT_NEAR(problems.front().rect.width, 140.0f * frame_.LegibilityFrame().width / 1080.0f, 1.0f);
        }
        Engine::GameObject::Destroy(canvas_->GetGameObject());
        runner_.Step();
        canvas_ = UiBuilder::CreateCanvas();
    }
}

// Needs no fixture, since the ratio is computed from two colours without drawing a frame.
TEST(ContrastRatioTest, FollowsTheRelativeLuminanceFormula) {
    struct Case {
        Color a;
        Color b;
        float ratio;
    };
    // Black and white span the scale; the others are the art style's button fills under white.
    const Case cases[] = {
        {Color::Black(), kWhite, 21.0f},
        {kPanel, kPanel, 1.0f},
        {kWhite, Color::FromBytes(0x2A, 0x5F, 0xA8), 6.4f},
        {Color::FromBytes(0x2F, 0x7A, 0x3B), kWhite, 5.3f},
        {Color::FromBytes(0x77, 0x77, 0x77), kWhite, 4.48f},
    };
    for (const Case& test : cases) {
        EXPECT_NEAR(Engine::ContrastRatio(test.a, test.b), test.ratio, 0.05f);
    }
}

TEST(ColourLikenessTest, KindsWhoseMeanColoursAreCloseAreNamedInPairs) {
    std::map<int, std::vector<Color>> samples;
    // Kind 0 is red over its cells on average though its samples differ; 1 is nearly the same
    // red; 2 is blue; 3 has no samples and is left out.
    samples[0] = {Color(1.0f, 0.1f, 0.1f), Color(0.8f, 0.1f, 0.1f)};
    samples[1] = {Color(0.92f, 0.12f, 0.1f)};
    samples[2] = {Color(0.1f, 0.2f, 0.9f)};
    // A kind that is present but has an empty list has no mean to take, as that would divide by
    // zero samples; it is skipped and not treated as black.
    samples[3] = {};
    const std::map<int, Color> means = Engine::MeanColours(samples);
    // Four kinds go in and three means come out. Kind 0 averages its reds to (1.0 + 0.8) / 2 =
    // 0.9.
    EXPECT_EQ(means.size(), 3u);
    EXPECT_NEAR(means.at(0).r, 0.9f, 1e-5f);
    const std::vector<Engine::LikenessProblem> problems = Engine::CheckColourLikeness(samples);
    // Of the pairs 0-1, 0-2 and 1-2 only the two reds are close enough, and the pair is listed
    // once with the lower kind first. The assertion is fatal because the entry is indexed below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kindA, 0);
    EXPECT_EQ(problems[0].kindB, 1);
    EXPECT_LT(problems[0].deltaE, Engine::kMinimumKindDifference);
    // Black and white differ only in lightness, which runs from 0 to 100, so their distance is the
    // whole scale; a colour compared with itself gives zero.
    EXPECT_NEAR(Engine::DeltaE76(Color::Black(), kWhite), 100.0f, 0.5f);
    EXPECT_NEAR(Engine::DeltaE76(kGold, kGold), 0.0f, 1e-4f);
}

}  // namespace
