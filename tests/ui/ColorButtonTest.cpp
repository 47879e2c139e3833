/*
 * Drives a colour button and a text button through pressing, releasing, disabling and enabling,
 * and compares the colours their graphics end up with. The fixture builds an image with a label
 * but no button, so each test adds the component under test itself, then changes its state through
 * the event system or SetInteractable. ExpectLook reads the result back from that same image and
 * label.
 */
#include "ui/widgets/ColorButton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/widgets/TextButton.h"

namespace {

using Engine::Color;
using Engine::UiBuilder;
using Ornavel::UI::ColorButton;
using Ornavel::UI::TextButton;

// The default tables as these tests expect them: blue and dark blue for the normal and pressed
// image, grey when disabled; white for the label, dark grey when disabled.
const Color kBlue = Color::FromBytes(43, 130, 224);
const Color kDarkBlue = Color::FromBytes(34, 101, 174);
const Color kGrey = Color::FromBytes(109, 109, 109);
const Color kDarkGrey = Color::FromBytes(53, 53, 53);
const Color kWhite = Color::White();

// Compares bytes rather than floats, so a tiny difference that lands in the same byte passes.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_EQ(actual.RedByte(), expected.RedByte()) << what;
    EXPECT_EQ(actual.GreenByte(), expected.GreenByte()) << what;
    EXPECT_EQ(actual.BlueByte(), expected.BlueByte()) << what;
    EXPECT_EQ(actual.AlphaByte(), expected.AlphaByte()) << what;
}

// An image with a label child, as the templates build their buttons; the button component is
// added last, so it finds both itself.
class ColorButtonTest : public ::testing::Test {
protected:
    // The order counts: members are initialised as declared, and the image needs the canvas while
    // the label needs the image.
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    Engine::Image* image = UiBuilder::CreatePanel(canvas->GetGameObject(), "Button", {300, 100});
    Engine::Text* label = UiBuilder::CreateText(image->GetGameObject(), "Label", "OK");

    void ExpectLook(Color imageColor, const Color* labelColor, const std::string& what) {
        ExpectColor(image->GetColor(), imageColor, what + ": image");
        if (labelColor != nullptr) {
            ExpectColor(label->GetColor(), *labelColor, what + ": label");
        }
        // The table replaces the engine's tint, which therefore stays white.
        ExpectColor(image->TintColor(), kWhite, what + ": tint");
    }
};

TEST_F(ColorButtonTest, ImageFollowsItsTableInEveryState) {
    auto* button = image->GetGameObject()->AddComponent<ColorButton>();
    EXPECT_EQ(button->TargetGraphic(), image) << "takes the image on its own object";
    ExpectLook(kBlue, nullptr, "normal");

    const Engine::Vector2 point = UiBuilder::ScreenPointOf(image);
    events->PointerDown(point);
    ExpectLook(kDarkBlue, nullptr, "pressed");
    events->PointerUp(point);
    // The pointer is up but the button stays selected, and the selected colour equals the normal
    // one.
    ExpectLook(kBlue, nullptr, "released, selected");

    // No frame runs before the check, so the colour has to change within the call.
    button->SetInteractable(false);
    ExpectLook(kGrey, nullptr, "disabled");
    button->SetInteractable(true);
    ExpectLook(kBlue, nullptr, "enabled again");
}

TEST_F(ColorButtonTest, TextButtonRecoloursItsLabelToo) {
    auto* button = image->GetGameObject()->AddComponent<TextButton>();
    EXPECT_EQ(button->GetText(), label) << "takes the first label among its children";
    ExpectLook(kBlue, &kWhite, "normal");

    button->SetInteractable(false);
    ExpectLook(kGrey, &kDarkGrey, "disabled");
    button->SetInteractable(true);
    runner.Step();
    ExpectLook(kBlue, &kWhite, "enabled again and idle");

    const Engine::Vector2 point = UiBuilder::ScreenPointOf(image);
    events->PointerDown(point);
    ExpectLook(kDarkBlue, &kWhite, "pressed");
    events->PointerUp(point);

    // Replaced tables take effect at the next state change.
    Engine::ColorBlock labels = TextButton::DefaultTextColorBlock();
    // Each copy of the defaults changes one entry, red for the label and blue for the image, so a
    // table applied to the wrong graphic would show.
    labels.disabledColor = Color::FromBytes(200, 0, 0);
    button->SetTextColorBlock(labels);
    Engine::ColorBlock images = ColorButton::DefaultImageColorBlock();
    images.disabledColor = Color::FromBytes(0, 0, 200);
    button->SetImageColorBlock(images);
    ExpectLook(kBlue, &kWhite, "tables replaced, no state change yet");
    button->SetInteractable(false);
    const Color red = Color::FromBytes(200, 0, 0);
    ExpectLook(Color::FromBytes(0, 0, 200), &red, "disabled with the new tables");
}

}  // namespace
