#pragma once
// Tabs whose background sprite and caption colour tell on from off: the menu style, whose four
// values a page may swap at run time from a `StyleMenuTabButtonData` record, and the text style,
// the same look with its values fixed in the template. Availability leaves the look alone.
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Color.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Ornavel::Menu {

struct StyleMenuTabButtonData {
    std::shared_ptr<const Engine::Sprite> onBgSprite;
    std::shared_ptr<const Engine::Sprite> offBgSprite;
    Engine::Color onColor = Engine::Color::White();
    Engine::Color offColor = Engine::Color::White();
};

// The shared look of the two captioned styles.
class StyleCaptionTabButton : public UI::TabButton {
public:
    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    const StyleMenuTabButtonData& Style() const { return style_; }
    void SetParts(Engine::Image* bgImage, Engine::Text* nameText, StyleMenuTabButtonData style);

    void ApplyState() override;

protected:
    void SetStyle(StyleMenuTabButtonData style) { style_ = std::move(style); }

private:
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Text> nameText_;
    StyleMenuTabButtonData style_;
};

class StyleMenuTabButton : public StyleCaptionTabButton {
public:
    // Takes the record's four values and draws the current state with them.
    void ApplyData(const StyleMenuTabButtonData& data);
};

class StyleTextTabButton : public StyleCaptionTabButton {};

}  // namespace Ornavel::Menu
