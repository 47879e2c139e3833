#pragma once
// The look of the UI built in code: the art style's palette, its sliced panels and buttons, and
// the rule that every text reaches a contrast of 4.5:1 with the fill it sits on (white on the
// dark and saturated fills, ink on the light ones). Templates are built with plain white
// rectangles for panels and buttons; `Dress` gives such a tree its pictures and text colours in
// one pass, and the registration functions dress every template they register. Main thread
// only, like the objects it changes.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Look {

inline constexpr Engine::Color kInk = Engine::Color::FromBytes(0x1B, 0x1F, 0x3B);
inline constexpr Engine::Color kNight = Engine::Color::FromBytes(0x14, 0x1A, 0x2E);
inline constexpr Engine::Color kPanel = Engine::Color::FromBytes(0x23, 0x30, 0x4F);
inline constexpr Engine::Color kSeaDeep = Engine::Color::FromBytes(0x0E, 0x3A, 0x5B);
inline constexpr Engine::Color kGold = Engine::Color::FromBytes(0xF2, 0xB6, 0x32);
inline constexpr Engine::Color kButtonGreen = Engine::Color::FromBytes(0x2F, 0x7A, 0x3B);
inline constexpr Engine::Color kButtonBlue = Engine::Color::FromBytes(0x2A, 0x5F, 0xA8);
inline constexpr Engine::Color kButtonRed = Engine::Color::FromBytes(0xB2, 0x35, 0x30);
inline constexpr Engine::Color kButtonGrey = Engine::Color::FromBytes(0x5A, 0x62, 0x70);

inline constexpr std::string_view kPanelSprite = "UI/Panel";
inline constexpr std::string_view kPanelDarkSprite = "UI/PanelDark";
inline constexpr std::string_view kWindowFrameSprite = "UI/WindowFrame";
inline constexpr std::string_view kInputFieldSprite = "UI/InputField";
inline constexpr std::string_view kButtonGreenSprite = "UI/Button_Green";
inline constexpr std::string_view kButtonBlueSprite = "UI/Button_Blue";
inline constexpr std::string_view kButtonRedSprite = "UI/Button_Red";
inline constexpr std::string_view kGameBackground = "Backgrounds/Game";
inline constexpr std::string_view kMenuBackground = "Backgrounds/Menu";

// The colour under a text on a picture of the set (its main fill); none for pictures that are
// not text-carrying fills.
std::optional<Engine::Color> FillOf(std::string_view spritePath);
// The colour a text reads in on `fill`: white where white reaches 4.5:1, else ink.
Engine::Color TextColourOn(Engine::Color fill);
// The image shows the sliced sprite in its own colours (a white tint). Without the picture (a
// build without art) the image takes the sprite's fill instead, so what is written on it still
// reads.
void SetSliced(Engine::Image* image, std::string_view spritePath);
// The button picture for a button of that name: red for the names that close or go back
// ("CloseButton", "CancelButton"), green for those that confirm or take ("OkButton", "BuyButton"),
// blue for the rest.
std::string_view ButtonSpriteFor(std::string_view buttonName);
// A text that may grow longer (a translation) shrinks to fit its rectangle: best fit from its
// font size down to three fifths of it (not under 12).
void FitText(Engine::Text* text);

// A text that sits on busy art (a picture, a rarity backing, the sea) reads on a dark plate: a
// sliced dark panel named "<text>Plate", the text's sibling drawn just before it over the same
// rectangle grown by `margin` on every side, left out of any layout group. The text turns white.
// The plate is drawn only while the text shows something: an empty text, or one whose object is
// deactivated, leaves no dark box.
Engine::Image* AddPlate(Engine::Text* text, float margin = 6.0f);

// A scene background: a picture of the set stretched over `parent`, under its other children and
// letting taps through; the deep sea colour where the picture is missing.
Engine::Image* AddBackground(Engine::GameObject* parent, std::string_view spritePath);

// Gives a tree built of plain rectangles its look: a button's or input field's plain white
// target graphic takes the button or field picture; any other plain white image that carries a
// text takes a panel (the window frame for a window's "Panel", the dark panel inside another
// panel); then every text whose colour does not reach 4.5:1 on the fill under it takes the
// readable colour, and wrapped texts fit their rectangles. Images with a sprite or a colour of
// their own, and texts that already read, are left as they are.
void Dress(Engine::GameObject* root);
// A factory that builds as `factory` does and dresses the result.
Engine::Template::Factory Dressed(Engine::Template::Factory factory);

}  // namespace Ornavel::UI::Look
