// The world under the scene cameras as the desktop draws it: sprite renderers at their places in
// sorting order, cameras in depth order with their clears and culling masks, sliced sprites with
// their corners kept, and the board of a match with every chip kind in its own colour.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/BoardFixture.h"
#include "game/board/SpriteRenderer.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "support/Pictures.h"
#include "support/TempFolder.h"

namespace {

using Engine::Color;
using Ornavel::Game::SpriteRenderer;
using Platform::SoftwareCanvasRenderer;

constexpr Color kRed{1.0f, 0.0f, 0.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f};
constexpr Color kYellow{1.0f, 1.0f, 0.0f};
// Each of the four bright colours differs from this grey, and from the others, by at least 0.9 in
// some channel, so a pixel of one cannot pass for another within the tolerances used below.
constexpr Color kBackground{0.1f, 0.1f, 0.1f};

// Compares channel by channel and leaves alpha out. The default tolerance is about 7 steps on a 0
// to 255 scale (0.03 * 255 = 7.65), which absorbs rounding without letting two test colours meet.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
    std::string text = "(";
    text += std::to_string(c.r);
    text += ", ";
    text += std::to_string(c.g);
    text += ", ";
    text += std::to_string(c.b);
    text += ")";
    return text;
}

// A frame of the design screen whose sprites are looked for in a folder of the test's own.
struct Frame {
    // Must stay above the canvas: members are built in the order they are declared, and the canvas
    // takes this folder's path in its initialiser. They are destroyed in reverse, so the folder
    // outlives the canvas.
    TestSupport::TempFolder art{"ornavel-world"};
    SoftwareCanvasRenderer frame{{1080, 1920, SoftwareCanvasRenderer::DefaultFontFile(), art.Path()}};

    // Draws one whole frame. The begin call supplies the ground colour, so a scene whose camera
    // does not clear to a colour still starts from kBackground. Pixels are read with At after the
    // frame has ended.
    void Draw() {
        frame.BeginFrame(kBackground);
        Engine::SceneRenderer::Render(frame, 1080.0f, 1920.0f);
        frame.EndFrame();
    }
    // Coordinates are cut to whole pixels, so 300.5 reads pixel 300. Y grows upwards as in the
    // world: the centre is (540, 960), and a point 300 units above it under a 960 camera is at y
    // 1260.
    Color At(float x, float y) const { return frame.PixelAt(static_cast<int>(x), static_cast<int>(y)); }
};

// The size is half the height the camera sees. On a screen 1920 high, 960 makes one world unit one
// pixel, and 96 makes it ten. The default Depth clear keeps the colours already drawn by cameras
// below, so the background colour matters to the callers that ask for SolidColor.
Engine::Camera* MakeCamera(const std::string& name, float depth, float orthographicSize,
                           Engine::CameraClearFlags clear = Engine::CameraClearFlags::Depth,
                           Color background = Color::Black()) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    // Ten units in front of the sprites' usual z of 0, so a sprite with a smaller z, such as -5,
    // is nearer to the camera.
    object->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetDepth(depth);
    camera->SetOrthographicSize(orthographicSize);
    camera->SetClearFlags(clear);
    camera->SetBackgroundColor(background);
    return camera;
}

// A null sprite is allowed and leads to the placeholder drawing. The returned pointer does not own
// the renderer; callers change it between frames and do not delete it.
SpriteRenderer* MakeSprite(const std::string& name, Engine::Vector3 position,
                           std::shared_ptr<const Engine::Sprite> sprite, Color color = Color::White()) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->GetTransform()->SetLocalPosition(position);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(color);
    return renderer;
}

class WorldDrawTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads pixels from a
    // canvas that could not start.
    void SetUp() override { ASSERT_TRUE(view.frame.IsReady()) << view.frame.Error(); }
    // The layer list is static and outlives the test that sets it. Emptying it here keeps the
    // names set by one test from changing the sorting in the next.
    void TearDown() override { Engine::SortingLayer::SetLayers({}); }

    // A picture of one colour, found by the renderer under its resource path.
    std::shared_ptr<const Engine::Sprite> Solid(const std::string& path, Color color, int width = 100,
                                                int height = 100) {
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns one. The sprite is handed back even when the write
        // fails, and the test is then marked as failed.
        EXPECT_TRUE(TestSupport::WriteSolidPicture(view.art.Path(), path, width, height, color));
        return std::make_shared<const Engine::Sprite>(path, path, width, height);
    }

    // Declared before the view, so it is built first and destroyed last.
    Engine::HeadlessRunner runner;
    Frame view;
};

TEST_F(WorldDrawTest, ASpriteRendererDrawsItsPictureAtItsPlaceTintedAndFlipped) {
    // Red on the left half of the picture, blue on the right.
    ASSERT_TRUE(TestSupport::WritePicture(view.art.Path(), "Art/Halves", 100, 50,
                                          [](int x, int) { return x < 50 ? kRed : kBlue; }));
    auto halves = std::make_shared<const Engine::Sprite>("Halves", "Art/Halves", 100, 50);
    MakeCamera("Camera", 0.0f, 960.0f, Engine::CameraClearFlags::SolidColor, kBackground);
    SpriteRenderer* sprite = MakeSprite("Sprite", {200.0f, 300.0f, 0.0f}, halves);
    // World units are screen pixels under this camera: the sprite's centre is at (740, 1260).
    struct Case {
        const char* what;
        bool flipX;
        Color tint;
        Color left;
        Color right;
    };
    const Case cases[] = {
        {"as it is", false, Color::White(), kRed, kBlue},
        {"mirrored", true, Color::White(), kBlue, kRed},
        {"tinted", false, Color(1.0f, 1.0f, 1.0f, 0.5f), Color::Lerp(kBackground, kRed, 0.5f),
         Color::Lerp(kBackground, kBlue, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite->SetFlipX(c.flipX);
        sprite->SetColor(c.tint);
        view.Draw();
        EXPECT_TRUE(Near(view.At(715, 1260), c.left, 0.05f)) << Describe(view.At(715, 1260));
        EXPECT_TRUE(Near(view.At(765, 1260), c.right, 0.05f)) << Describe(view.At(765, 1260));
        // Each point lies 5 pixels past one edge: left, right, above and below. The first entry
        // names the pair type, and the bare braces after it take the same type.
        for (const auto& [x, y] : {std::pair{685.0f, 1260.0f}, {795.0f, 1260.0f}, {740.0f, 1290.0f}, {740.0f, 1230.0f}}) {
            EXPECT_TRUE(Near(view.At(x, y), kBackground)) << x << "," << y << " lies outside the sprite";
        }
    }
    // A renderer switched off, or on an inactive object, draws nothing.
    sprite->SetEnabled(false);
    view.Draw();
    // The last case left a half-red pixel here, so finding the ground again shows that the
    // disabled sprite was dropped from the new frame.
    EXPECT_TRUE(Near(view.At(715, 1260), kBackground));
}

TEST_F(WorldDrawTest, OverlappingSpritesDrawInSortingLayerThenOrderThenDistanceThenCreation) {
    // Layers are listed from back to front, so a later name lies on top of an earlier one.
    Engine::SortingLayer::SetLayers({"Back", "Default", "Front"});
    MakeCamera("Camera", 0.0f, 960.0f, Engine::CameraClearFlags::SolidColor, kBackground);
    // Both sprites have the same size and the same centre, so the pixel at (540, 960) belongs to
    // whichever is drawn last: red for the first, green for the second.
    SpriteRenderer* first = MakeSprite("First", {0.0f, 0.0f, 0.0f}, Solid("Art/Red", kRed));
    SpriteRenderer* second = MakeSprite("Second", {0.0f, 0.0f, 0.0f}, Solid("Art/Green", kGreen));
    struct Case {
        const char* what;
        const char* firstLayer;
        int firstOrder;
        float firstZ;
        const char* secondLayer;
        int secondOrder;
        Color top;
    };
    // The cases go through the sort keys by rank. Front with order -5 still covers Default with
    // order 9, since order counts within one layer. In the last case z -5 is 5 units from the
    // camera at -10, against 10 units for the other sprite.
    const Case cases[] = {
        {"the one made later lies on top of an equal one", "Default", 0, 0.0f, "Default", 0, kGreen},
        {"a higher order in the layer lies on top", "Default", 1, 0.0f, "Default", 0, kRed},
        {"a higher layer beats any order", "Front", -5, 0.0f, "Default", 9, kRed},
        {"a lower layer lies under", "Back", 9, 0.0f, "Default", 0, kGreen},
        {"an unknown layer sorts as Default", "Nowhere", 1, 0.0f, "Default", 0, kRed},
        {"the nearer one lies on top among equals", "Default", 0, -5.0f, "Default", 0, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each setting named in the case is written anew, so nothing carries over from the case
        // before. The second sprite's z is not touched and stays 0.
        first->SetSortingLayerName(c.firstLayer);
        first->SetSortingOrder(c.firstOrder);
        first->GetTransform()->SetLocalPosition({0.0f, 0.0f, c.firstZ});
        second->SetSortingLayerName(c.secondLayer);
        second->SetSortingOrder(c.secondOrder);
        view.Draw();
        EXPECT_TRUE(Near(view.At(540, 960), c.top)) << Describe(view.At(540, 960));
    }
}

TEST_F(WorldDrawTest, CamerasDrawInDepthOrderWithTheirClearsSizesAndCullingMasks) {
    constexpr int kBattle = 8;
    Engine::Camera* board = MakeCamera("BoardCamera", 0.0f, 960.0f, Engine::CameraClearFlags::SolidColor, kBlue);
    // A culling mask has one bit per layer. Bit 0 takes in the Board sprite, which keeps the layer
    // it was created with, and shuts out the ship on layer 8.
    board->SetCullingMask(1u << 0);
    // Ten pixels to a world unit.
    Engine::Camera* battle = MakeCamera("BattleCamera", 1.0f, 96.0f);
    battle->SetCullingMask(1u << kBattle);
    MakeSprite("Board", {300.0f, -300.0f, 0.0f}, Solid("Art/Red", kRed));
    // Drawn by the battle camera at ten pixels a unit, (-30, 50) lands 300 pixels left of the
    // centre and 500 above it, at (240, 1460).
    SpriteRenderer* ship = MakeSprite("Ship", {-30.0f, 50.0f, 0.0f}, Solid("Art/Green", kGreen));
    // 100 picture pixels at 10 to a unit make 10 world units, and the battle camera turns these
    // back into 100 screen pixels. The ship therefore reaches 50 pixels from its centre, and the
    // probe 45 pixels out on both axes is still inside.
    ship->SetPixelsPerUnit(10.0f);
    ship->GetGameObject()->SetLayer(kBattle);

    view.Draw();
    EXPECT_TRUE(Near(view.At(840, 660), kRed)) << "the board camera draws its layer";
    EXPECT_TRUE(Near(view.At(240, 1460), kGreen)) << "the battle camera draws its layer at its own size";
    EXPECT_TRUE(Near(view.At(240 + 45, 1460 + 45), kGreen));
    // This is where the ship would appear at one pixel a unit: 540 - 30 and 960 + 50. Blue here
    // means that the mask, and not the position, kept it out.
    EXPECT_TRUE(Near(view.At(510, 1010), kBlue)) << "the board camera leaves the battle's layer out";
    EXPECT_TRUE(Near(view.At(100, 100), kBlue)) << "the board camera's clear colour";

    // A clearing camera above wipes what the lower ones drew; switched off, it draws nothing.
    battle->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    battle->SetBackgroundColor(kYellow);
    view.Draw();
    EXPECT_TRUE(Near(view.At(840, 660), kYellow));
    EXPECT_TRUE(Near(view.At(240, 1460), kGreen));
    // A depth of -1 puts the battle camera below the board camera at 0. The board's blue clear now
    // comes second and removes both the yellow and the ship.
    battle->SetDepth(-1.0f);
    view.Draw();
    EXPECT_TRUE(Near(view.At(840, 660), kRed)) << "drawn first now, the battle camera is wiped";
    EXPECT_TRUE(Near(view.At(240, 1460), kBlue));
    // With the board camera off, nothing clears after the battle camera, so its ship and its
    // yellow ground show again.
    board->SetEnabled(false);
    view.Draw();
    EXPECT_TRUE(Near(view.At(240, 1460), kGreen));
    EXPECT_TRUE(Near(view.At(840, 660), kYellow));
}

TEST_F(WorldDrawTest, ASlicedSpriteKeepsItsCornersAtEverySizeAndATiledOneRepeatsItsMiddle) {
    // A 30 by 30 picture with a 10-pixel border: red corners, green edges, a middle blue on its
    // left half and yellow on its right.
    ASSERT_TRUE(TestSupport::WritePicture(view.art.Path(), "Art/Frame", 30, 30, [](int x, int y) {
        // The border takes columns and rows 0 to 9 and 20 to 29. The middle is 10 to 19, blue up
        // to column 14 and yellow from 15.
        const bool edgeX = x < 10 || x >= 20;
        const bool edgeY = y < 10 || y >= 20;
        return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : (x < 15 ? kBlue : kYellow));
    }));
    auto frame = std::make_shared<const Engine::Sprite>("Frame", "Art/Frame", 30, 30,
                                                        Engine::SpriteBorder{10.0f, 10.0f, 10.0f, 10.0f});
    MakeCamera("Camera", 0.0f, 960.0f, Engine::CameraClearFlags::SolidColor, kBackground);
    SpriteRenderer* sprite = MakeSprite("Frame", {0.0f, 0.0f, 0.0f}, frame);
    sprite->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
    for (const Engine::Vector2 size : {Engine::Vector2(100.0f, 60.0f), Engine::Vector2(400.0f, 300.0f)}) {
        SCOPED_TRACE(std::to_string(size.x) + " by " + std::to_string(size.y));
        sprite->SetSize(size);
        view.Draw();
        // The sprite is centred on the screen at one pixel a unit, so 100 by 60 spans x 490 to 590
        // and y 930 to 990.
        const float left = 540.0f - size.x / 2.0f;
        const float right = 540.0f + size.x / 2.0f;
        const float bottom = 960.0f - size.y / 2.0f;
        const float top = 960.0f + size.y / 2.0f;
        // Each corner is 10 pixels square whatever the size: red inside it, green just past it.
        for (const auto& [x, y, dx, dy] : {std::tuple{left, bottom, 1.0f, 1.0f}, {right, bottom, -1.0f, 1.0f},
                                          {left, top, 1.0f, -1.0f}, {right, top, -1.0f, -1.0f}}) {
            EXPECT_TRUE(Near(view.At(x + dx * 5.0f, y + dy * 5.0f), kRed)) << x << "," << y;
            EXPECT_TRUE(Near(view.At(x + dx * 14.0f, y + dy * 5.0f), kGreen)) << x << "," << y;
            EXPECT_TRUE(Near(view.At(x + dx * 5.0f, y + dy * 14.0f), kGreen)) << x << "," << y;
        }
        // Stretched, the middle's left half reaches the centre.
        EXPECT_TRUE(Near(view.At(left + 17.0f, 960), kBlue));
        EXPECT_TRUE(Near(view.At(540 - 3, 960), kBlue));
        EXPECT_TRUE(Near(view.At(540 + 3, 960), kYellow));
        EXPECT_TRUE(Near(view.At(left - 3.0f, 960), kBackground));
    }
    // Tiled, the middle repeats at the picture's own size: blue, yellow, blue... every 5 pixels.
    sprite->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
    sprite->SetSize({100.0f, 60.0f});
    view.Draw();
    EXPECT_TRUE(Near(view.At(490 + 5, 930 + 5), kRed)) << "corners stay";
    // Width 100 less two 10-pixel borders leaves 80 pixels, which is eight tiles of 10. Tile 0
    // starts at x 500, so 502 is in its blue half and 507 in its yellow half; tile 7 is probed at
    // 572 and 577.
    for (int tile = 0; tile < 8; ++tile) {
        SCOPED_TRACE(tile);
        EXPECT_TRUE(Near(view.At(490.0f + 10.0f + 10.0f * static_cast<float>(tile) + 2.0f, 960), kBlue));
        EXPECT_TRUE(Near(view.At(490.0f + 10.0f + 10.0f * static_cast<float>(tile) + 7.0f, 960), kYellow));
    }
}

TEST_F(WorldDrawTest, ASpriteWithoutArtDrawsAnOutlinedPlaceholderInItsColour) {
    MakeCamera("Camera", 0.0f, 960.0f, Engine::CameraClearFlags::SolidColor, kBackground);
    // One sprite has no picture file, the other no sprite at all.
    SpriteRenderer* missing =
        MakeSprite("Missing", {-200.0f, 0.0f, 0.0f}, std::make_shared<const Engine::Sprite>("None", "Art/None", 80, 80), kYellow);
    SpriteRenderer* none = MakeSprite("None", {200.0f, 0.0f, 0.0f}, nullptr, kYellow);
    // Without a sprite there is no picture size to go by, so the size is set by hand.
    none->SetSize({60.0f, 60.0f});
    view.Draw();
    for (const SpriteRenderer* renderer : {missing, none}) {
        SCOPED_TRACE(renderer->Name());
        const float x = 540.0f + renderer->GetTransform()->Position().x;
        // World units are pixels here, so half the rect's width is the distance from centre to
        // edge: 40 for the first sprite, 30 for the second.
        const float half = renderer->LocalRect().width / 2.0f;
        EXPECT_TRUE(Near(view.At(x, 960), kYellow)) << "filled in its colour";
        // For the first sprite this is pixel 300, the outermost column inside its bounds. The
        // outline's exact colour is left open: it must differ from both the fill and the ground.
        const Color edge = view.At(x - half + 0.5f, 960);
        EXPECT_FALSE(Near(edge, kYellow)) << "outlined";
        EXPECT_FALSE(Near(edge, kBackground));
        EXPECT_TRUE(Near(view.At(x - half - 2.0f, 960), kBackground)) << "and nothing past its bounds";
    }
}

TEST_F(WorldDrawTest, DrawingAFrameChangesNothingInTheScene) {
    MakeCamera("Camera", 0.0f, 960.0f);
    SpriteRenderer* sprite = MakeSprite("Sprite", {10.0f, 20.0f, 0.0f}, Solid("Art/Red", kRed));
    view.Draw();
    // The first frame has nothing before it to match, so it counts as changed. The flag describes
    // the latest frame, so it has to be read before the next Draw.
    EXPECT_TRUE(view.frame.LastFrameChanged());
    view.Draw();
    EXPECT_FALSE(view.frame.LastFrameChanged()) << "a still scene is not drawn again";
    EXPECT_EQ(sprite->GetTransform()->Position().x, 10.0f);
    // One unit is one pixel under this camera, so even the smallest whole-pixel move must count as
    // a change.
    sprite->GetTransform()->SetLocalPosition({11.0f, 20.0f, 0.0f});
    view.Draw();
    EXPECT_TRUE(view.frame.LastFrameChanged()) << "a moved sprite is";
}

// The board of a match: every chip kind has a picture of its own colour, and each cell's centre
// shows the colour of the kind standing in it.
TEST(BoardDrawTest, EveryCellCentreShowsTheColourOfItsChipsKind) {
    BoardFixture::Board board;
    Frame view;
    ASSERT_TRUE(view.frame.IsReady()) << view.frame.Error();
    // The colours are stored by position in this list and looked up later by the chip's numeric
    // type, so the kinds on the board must be listed in the order of their values, starting from
    // 0.
    const std::vector<Ornavel::Game::E_ChipType> kinds = BoardFixture::AllKinds();
    std::vector<Color> colours;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Hues spread round the wheel, each far from the others.
        const float hue = static_cast<float>(i) / static_cast<float>(kinds.size());
        // Turns a hue into one colour channel: full near the channel's own hue, falling to zero
        // away from it. For hue 0, offset 0 gives h = 0 and |0 - 3| - 1 = 2, clamped to 1; the
        // offsets 2/3 and 1/3 give h = 4 and h = 2, both 0. The result is pure red.
        const auto channel = [hue](float offset) {
            const float h = std::fmod(hue + offset, 1.0f) * 6.0f;
            return std::clamp(std::fabs(h - 3.0f) - 1.0f, 0.0f, 1.0f);
        };
        colours.emplace_back(channel(0.0f), channel(2.0f / 3.0f), channel(1.0f / 3.0f));
        const std::string path = "ChipIcons/ChipIcon_" + std::to_string(static_cast<int>(kinds[i]));
        ASSERT_TRUE(TestSupport::WriteSolidPicture(view.art.Path(), path, 100, 100, colours.back()));
        // The path and size match the file just written. This happens before the board is set up,
        // so the icons are in place when its chips are made.
        Engine::Resources::RegisterSprite(path, 100, 100);
    }
    board.SetUp(BoardFixture::SpareRows());
    auto* camera = Engine::GameObject::Create("MainCamera")->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(960.0f);
    camera->SetBackgroundColor(kBackground);
    board.Frames(1);
    view.Draw();
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 8; ++row) {
            const Ornavel::Game::Chip* chip = board.At(col, row);
            // A fatal check, because the chip is dereferenced just below to find its colour.
            ASSERT_NE(chip, nullptr);
            const Engine::Vector2 centre = board.Screen({col, row});
            const Color shown = view.At(centre.x, centre.y);
            const Color wanted = colours[static_cast<std::size_t>(chip->ChipType())];
            EXPECT_TRUE(Near(shown, wanted)) << "cell " << col << "," << row << " shows " << Describe(shown)
                                             << " for " << Describe(wanted);
        }
    }
}

// Drawing only reads: the same scripted round played with a frame drawn after every step and
// without any ends on the same board, with every chip at the same place.
TEST(BoardDrawTest, ARoundPlaysTheSameWhetherItsFramesAreDrawnOrNot) {
    // Each call builds its own board, canvas and camera and lets them go on return, so the second
    // run starts afresh. The canvas exists in both runs, which leaves the Draw calls as the
    // difference between them.
    const auto play = [](bool draw) {
        BoardFixture::Board board;
        Frame view;
        auto* camera = Engine::GameObject::Create("MainCamera")->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(960.0f);
        board.Start(BoardFixture::SpareRows(), "0123456");
        // Steps the board one frame at a time, so that a drawing run draws between all steps and
        // not just at the end. The script below adds up to 5 + 1 + 1 + 120 = 127 frames.
        const auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                board.Frames(1);
                if (draw) {
                    view.Draw();
                }
            }
        };
        frames(5);
        // The spare move: (5, 6) up makes three Cannons in row 7.
        board.Press({5, 6});
        frames(1);
        board.Drag({5, 7});
        frames(1);
        board.Release({5, 7});
        frames(120);
        // The board's text must come first, since the last check compares the start of this string
        // with the opening rows. The positions follow column by column, and an empty cell adds
        // nothing.
        std::string positions = board.Text();
        for (int col = 0; col < 8; ++col) {
            for (int row = 0; row < 8; ++row) {
                if (const Ornavel::Game::Chip* chip = board.At(col, row)) {
                    const Engine::Vector3 at = chip->GetTransform()->Position();
                    // Appended piece by piece: GCC 12 reports a false overlap for " " + text.
                    positions += ' ';
                    // std::to_string writes six decimals, so the two runs are compared to a
                    // millionth of a unit.
                    positions += std::to_string(at.x);
                    positions += ',';
                    positions += std::to_string(at.y);
                }
            }
        }
        return positions;
    };
    const std::string drawn = play(true);
    EXPECT_EQ(drawn, play(false));
    // Equal runs would prove little if the move had been ignored, so the opening rows are joined
    // with '/' and compared with the same length of the result. The check depends on board.Text()
    // joining its rows in the same way.
    std::string before;
    for (const std::string& row : BoardFixture::SpareRows()) {
        if (!before.empty())
            before += '/';
        before += row;
    }
    EXPECT_NE(drawn.substr(0, before.size()), before) << "the move was played";
}

}  // namespace
