// The desktop's drawing and input, on SDL's offscreen video driver so no display is needed: a
// small scene is drawn into a frame whose pixels are read back, and window events reach the UI
// through the event system.
#include "platform/desktop/SoftwareCanvasRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/loop/Application.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Input.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Screen.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/canvas/UiRenderer.h"
#include "platform/desktop/DesktopWindow.h"
#include "support/TempFolder.h"

namespace {

using Engine::Color;
using Engine::UiBuilder;
using Platform::SoftwareCanvasRenderer;

// Compares red, green and blue one by one and ignores alpha, so two colours that differ only in
// opacity count as equal. The default tolerance of 0.02 is about five steps of an 8-bit channel (5
// / 255), enough for rounding but not for a different colour.
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// Gives failed checks a readable colour, such as "(1.000000, 0.000000, 0.000000)" for red; alpha
// is left out, as in Near.
std::string Describe(Color c) {
    // Appending, not "(" + text: GCC 12 at -O3 reports a false overlap for the latter.
    std::string text = "(";
    text += std::to_string(c.r);
    text += ", ";
    text += std::to_string(c.g);
    text += ", ";
    text += std::to_string(c.b);
    text += ")";
    return text;
}

class SoftwareCanvasRendererTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may take the frame as
    // usable.
    void SetUp() override { ASSERT_TRUE(frame_.IsReady()) << frame_.Error(); }

    // Runs one update before rendering, so changes a test has just made go through a frame before
    // they are drawn. Each call begins again from black, which lets one test draw several times
    // and lets Lit and the black checks treat anything else as drawn content.
    void Draw() {
        runner_.Step();
        frame_.BeginFrame(Color::Black());
        Engine::UiRenderer::Render(frame_);
    }
    // Fractions are cut off, not rounded. Coordinates are screen ones with y counted upwards, so a
    // larger y is nearer the top.
    Color At(float x, float y) const { return frame_.PixelAt(static_cast<int>(x), static_cast<int>(y)); }
    // How many pixels of the rectangle are not the black background.
    int Lit(Engine::Rect rect) const {
        // The right and top edges are left out: a rectangle at x 290 with width 500 covers 290 to
        // 789. Strips that touch a label's edge therefore share no pixel with it.
        int lit = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.YMax()); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.XMax()); ++x) {
                // The tolerance is half the usual one, so faint smoothed edges count as lit too
                // and a strip expected to be empty has to be almost exactly black.
                lit += Near(frame_.PixelAt(x, y), Color::Black(), 0.01f) ? 0 : 1;
            }
        }
        return lit;
    }

    // Declared before the frame because members are built in this order: the runner exists by the
    // time the frame's initialiser asks for the screen size and the resource root, and it is
    // destroyed after the frame.
    Engine::HeadlessRunner runner_;
    SoftwareCanvasRenderer frame_{{Engine::Screen::Width(), Engine::Screen::Height(),
                                   SoftwareCanvasRenderer::DefaultFontFile(), Engine::Resources::Root()}};
};

TEST_F(SoftwareCanvasRendererTest, ImagesFillTheirRectanglesAndNothingElse) {
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    // Centred: x 440..640, y 910..1010 on the 1080 by 1920 screen.
    UiBuilder::CreatePanel(canvas->GetGameObject(), "Red", {200, 100}, Color(1, 0, 0));
    // A sprite registered in code has no picture: its image's colour shows instead.
    Engine::Resources::RegisterSprite("Icons/NoPicture", 64, 64);
    // The offset moves the centre from 540 to 240, so the icon covers x 190..290.
    Engine::Image* icon =
        UiBuilder::CreatePanel(canvas->GetGameObject(), "Icon", {100, 100}, Color(0, 0, 1), {-300, 0});
    icon->SetSprite(Engine::Resources::Load<Engine::Sprite>("Icons/NoPicture"));
    // Half filled from the left: x 690..790 of 690..890.
    Engine::Image* bar =
        UiBuilder::CreatePanel(canvas->GetGameObject(), "Bar", {200, 100}, Color(0, 1, 0), {250, 0});
    bar->SetType(Engine::Image::Type::Filled);
    bar->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    // Half of the 200 pixels puts the edge of the fill at x 790; the samples at 785 and 800 stand
    // on either side of it.
    bar->SetFillAmount(0.5f);
    Draw();

    EXPECT_TRUE(Near(At(540, 960), Color(1, 0, 0))) << Describe(At(540, 960));
    // One pixel inside the lower left corner, while the next two checks lie two pixels outside an
    // edge, so a small shift or a wrong size shows up.
    EXPECT_TRUE(Near(At(441, 911), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(438, 960), Color::Black())) << "left of the image";
    EXPECT_TRUE(Near(At(540, 1012), Color::Black())) << "above the image";
    EXPECT_TRUE(Near(At(240, 960), Color(0, 0, 1))) << Describe(At(240, 960));
    EXPECT_TRUE(Near(At(700, 960), Color(0, 1, 0)));
    EXPECT_TRUE(Near(At(785, 960), Color(0, 1, 0)));
    EXPECT_TRUE(Near(At(800, 960), Color::Black())) << "the unfilled half";
}

TEST_F(SoftwareCanvasRendererTest, FilledImagesShowThePartTheirMethodOriginAndDirectionGive) {
    using Method = Engine::Image::FillMethod;
    struct Case {
        const char* name;
        Method method;
        // The number's meaning depends on the method: the top is 1 for Vertical but 2 for
        // Radial360, and 0 is the lower left corner for Radial90.
        int origin;
        bool clockwise;
        float amount;
        // Lower left, upper left, upper right, lower right quarter.
        std::array<bool, 4> lit;
    };
    // Take the Radial90 case: the sweep turns about (440, 860) from the left edge clockwise, and
    // half of it stops at the rising diagonal. The first sample is 30 right and 60 up from that
    // corner, so it is lit; the last is 140 right and 30 up, so it stays dark.
    const Case cases[] = {
        {"vertical from the top, half", Method::Vertical, 1, true, 0.5f, {false, true, true, false}},
        {"round from the bottom, clockwise, a quarter",
         Method::Radial360,
         0,
         true,
         0.25f,
         {true, false, false, false}},
        {"round from the bottom, counter-clockwise",
         Method::Radial360,
         0,
         false,
         0.25f,
         {false, false, false, true}},
        {"round from the top, clockwise, half", Method::Radial360, 2, true, 0.5f, {false, false, true, true}},
        {"round from the top, full", Method::Radial360, 2, true, 1.0f, {true, true, true, true}},
        {"corner at the lower left, clockwise, half",
         Method::Radial90,
         0,
         true,
         0.5f,
         {true, true, false, false}},
        {"edge at the bottom, counter-clockwise, half",
         Method::Radial180,
         0,
         false,
         0.5f,
         {false, false, true, true}},
        {"empty", Method::Radial360, 0, true, 0.0f, {false, false, false, false}},
    };
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    // x 440..640, y 860..1060; one point in each quarter, off the diagonals: the lower left one
    // lies above the rising diagonal, the lower right one below it.
    Engine::Image* image =
        UiBuilder::CreatePanel(canvas->GetGameObject(), "Fill", {200, 200}, Color(1, 1, 0));
    image->SetType(Engine::Image::Type::Filled);
    // In the same order as Case::lit, since the two are matched by index.
    const std::array<Engine::Vector2, 4> samples = {{{470, 920}, {500, 1030}, {610, 1000}, {580, 890}}};
    // One image serves all the cases, so each sets all four fill properties; one left out would
    // carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Draw();
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(!Near(At(samples[i].x, samples[i].y), Color::Black()), c.lit[i]) << "quarter " << i;
        }
    }
}

TEST_F(SoftwareCanvasRendererTest, TextDrawsInsideItsRectangleInItsColour) {
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    Engine::Text* label = UiBuilder::CreateText(canvas->GetGameObject(), "Label",
                                                "Ahoy <color=#00ff00>mates</color>", {500, 120}, 60);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    Draw();

    // The label spans x 290..790, y 900..1020.
    const Engine::Rect inside(290, 900, 500, 120);
    // A low bar against the label's 60000 pixels: it proves that glyphs were drawn without
    // depending on the font's exact shapes.
    EXPECT_GT(Lit(inside), 500) << "the glyphs show";
    EXPECT_EQ(Lit({200, 850, 90, 220}), 0) << "nothing left of the label";
    EXPECT_EQ(Lit({790, 850, 90, 220}), 0) << "nothing right of the label";
    EXPECT_EQ(Lit({290, 1020, 500, 40}), 0) << "nothing above the label";
    // The coloured run lies in the right half, the plain one in the left.
    bool green = false;
    // The limits are strict enough that only pixels almost fully covered by a glyph count, and a
    // green one cannot pass as white because its red is too low. Splitting at x 540, the label's
    // middle, also checks that the runs stand in reading order.
    bool white = false;
    for (int y = 900; y < 1020; ++y) {
        for (int x = 290; x < 790; ++x) {
            const Color c = frame_.PixelAt(x, y);
            green = green || (x > 540 && c.g > 0.9f && c.r < 0.1f);
            white = white || (x < 540 && c.r > 0.9f && c.g > 0.9f && c.b > 0.9f);
        }
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(white);
}

TEST_F(SoftwareCanvasRendererTest, AScrollViewShowsItsContentOnlyInsideTheMask) {
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    // A 300 by 300 viewport centred: x 390..690, y 810..1110.
    Engine::ScrollRect* scroll = UiBuilder::CreateScrollView(canvas->GetGameObject(), "Scroll", {300, 300});
    // Larger than the viewport in both directions, so it has something to clip on both axes.
    UiBuilder::CreatePanel(scroll->Content()->GetGameObject(), "Tall", {900, 1500}, Color(0, 1, 0));
    // Two whole frames run, and the checks read the second one.
    Draw();
    Draw();

    EXPECT_TRUE(Near(At(540, 960), Color(0, 1, 0))) << Describe(At(540, 960));
    // The four strips keep ten pixels away from the viewport's edges, so they test the clipping
    // and not the exact border pixel.
    EXPECT_EQ(Lit({300, 700, 80, 500}), 0) << "left of the viewport";
    EXPECT_EQ(Lit({700, 700, 80, 500}), 0) << "right of the viewport";
    EXPECT_EQ(Lit({390, 1120, 300, 200}), 0) << "above the viewport";
    EXPECT_EQ(Lit({390, 600, 300, 200}), 0) << "below the viewport";
}

TEST_F(SoftwareCanvasRendererTest, ADimmedDialogDarkensThePageUnderIt) {
    Engine::Canvas* page = UiBuilder::CreateCanvas("Page", 0);
    UiBuilder::CreatePanel(page->GetGameObject(), "Background", {1080, 1920}, Color(1, 1, 1));
    Engine::Canvas* windows = UiBuilder::CreateCanvas("Windows", 10);
    // Black at 0.6 opacity leaves 1 - 0.6 = 0.4 of the white page, the grey expected at (100,
    // 100). The dialog comes after it in the same canvas and so keeps its own colour.
    UiBuilder::CreatePanel(windows->GetGameObject(), "Dim", {1080, 1920}, Color(0, 0, 0, 0.6f));
    UiBuilder::CreatePanel(windows->GetGameObject(), "Dialog", {400, 300}, Color(0.2f, 0.4f, 0.8f));
    Draw();

    EXPECT_TRUE(Near(At(100, 100), Color(0.4f, 0.4f, 0.4f))) << Describe(At(100, 100));
    EXPECT_TRUE(Near(At(540, 960), Color(0.2f, 0.4f, 0.8f))) << Describe(At(540, 960));
}

TEST_F(SoftwareCanvasRendererTest, TheFrameSavesAsAPicture) {
    UiBuilder::CreatePanel(UiBuilder::CreateCanvas()->GetGameObject(), "Red", {200, 100}, Color(1, 0, 0));
    Draw();
    TestSupport::TempFolder folder;
    std::string error;
    ASSERT_TRUE(frame_.SavePng(folder.Path() / "frame.png", error)) << error;
    // Reading the file back with SDL_image shows that it is a real picture of the frame's full
    // size. The surface belongs to the caller and has to be freed.
    SDL_Surface* saved = IMG_Load((folder.Path() / "frame.png").string().c_str());
    ASSERT_NE(saved, nullptr) << IMG_GetError();
    EXPECT_EQ(saved->w, 1080);
    EXPECT_EQ(saved->h, 1920);
    SDL_FreeSurface(saved);
    // The parent folder does not exist: saving has to report failure and name the file in the
    // error, not create the folder.
    EXPECT_FALSE(frame_.SavePng(folder.Path() / "missing" / "frame.png", error));
    EXPECT_NE(error.find("frame.png"), std::string::npos);
}

// What the back key looked like to the frames' updates.
class KeyReader : public Engine::Behaviour {
public:
    // Both flags stay true once set, so a test can read them after the frame in which the key
    // changed.
    bool down = false;
    bool up = false;

protected:
    void Update() override {
        down = down || Engine::Input::GetKeyDown(Engine::KeyCode::Escape);
        up = up || Engine::Input::GetKeyUp(Engine::KeyCode::Escape);
    }
};

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the window opens, because SDL chooses its driver when video starts.
        // The last argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        // Wider than the frame's shape: bars of 30 pixels left and right.
        window_ = Platform::DesktopWindow::Open({600, 960, "Test"}, error);
        ASSERT_NE(window_, nullptr) << error;
    }

    // Queues one left-button event in window pixels, with y counted downwards. Motion is sent with
    // the button held, as in a drag. A fatal failure in here leaves only this helper, not the test
    // that called it.
    void Push(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = window_->Id();
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.windowID = window_->Id();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void PushKey(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = window_->Id();
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Pumping comes first so that events queued before the call are seen by this frame's updates.
    // Several queued events are handled in one pump.
    void Frame() {
        window_->PumpEvents();
        runner_.Step();
    }

    Engine::HeadlessRunner runner_;
    // Declared after the runner, so the window is closed first.
    std::unique_ptr<Platform::DesktopWindow> window_;
};

TEST_F(DesktopWindowTest, WindowPixelsMapOntoTheLetterboxedScreen) {
    // The 1080 by 1920 screen shown at half size between the bars.
    EXPECT_EQ(window_->WindowToScreen(10, 480), std::nullopt) << "on the left bar";
    EXPECT_EQ(window_->WindowToScreen(590, 480), std::nullopt) << "on the right bar";
    // Pixel 300 is 270 past the left bar, and at half size that is 540 on the screen. The
    // tolerance of one allows for either edge or the middle of the two screen pixels that a window
    // pixel covers.
    const auto centre = window_->WindowToScreen(300, 480);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 541.0f, 1.0f);
    EXPECT_NEAR(centre->y, 959.0f, 1.0f) << "the window counts rows down, the screen up";
    const auto corner = window_->WindowToScreen(30, 959);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 1.0f, 1.0f);
    EXPECT_NEAR(corner->y, 1.0f, 1.0f);
}

TEST_F(DesktopWindowTest, AMouseClickPressesTheButtonUnderItThroughTheEventSystem) {
    UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    // Centred, 300 by 100: window pixels x 225..375, y 455..505.
    Engine::Button* button = UiBuilder::CreateButton(canvas->GetGameObject(), "Button", "Go");
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // A frame passes before any input, so the button has been through an update when the first
    // press arrives.
    runner_.Step();

    // x 20 lies on the 30 pixel bar. The release is over the button, yet without a press there it
    // must not count as a click.
    Push(SDL_MOUSEBUTTONDOWN, 20, 480);
    Push(SDL_MOUSEBUTTONUP, 300, 480);
    Frame();
    EXPECT_EQ(clicks, 0) << "a press on the bar is no touch";

    Push(SDL_MOUSEBUTTONDOWN, 300, 480);
    Frame();
    // Two window pixels of movement, four on the screen, still make a click.
    Push(SDL_MOUSEBUTTONUP, 302, 482);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Press, drag and release all arrive in one frame. Row 700 is well below the button's last row
    // of 505, so the count stays at one.
    Push(SDL_MOUSEBUTTONDOWN, 300, 480);
    Push(SDL_MOUSEMOTION, 300, 700);
    Push(SDL_MOUSEBUTTONUP, 300, 700);
    Frame();
    EXPECT_EQ(clicks, 1) << "released away from the button";
}

TEST_F(DesktopWindowTest, EscapeIsTheBackKeyAndClosingQuits) {
    auto* reader = Engine::GameObject::Create("Reader")->AddComponent<KeyReader>();
    // Lets the reader take part in a frame before the key goes down.
    runner_.Step();
    PushKey(SDL_KEYDOWN);
    Frame();
    EXPECT_TRUE(reader->down);
    EXPECT_FALSE(reader->up);
    PushKey(SDL_KEYUP);
    Frame();
    EXPECT_TRUE(reader->up);
    // The back key is only input; it does not ask the application to quit by itself.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // No step follows, so the quit request has to be made by the pump itself.
    window_->PumpEvents();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

}  // namespace
