#include "ui/look/Look.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Legibility.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Toggle.h"

namespace Ornavel::UI::Look {

namespace {

struct Fill {
    std::string_view sprite;
    Engine::Color colour;
};

// The text-carrying fills of scripts/make-art, by picture.
constexpr std::array kFills = {
    Fill{kPanelSprite, kPanel},
    Fill{kPanelDarkSprite, kNight},
    Fill{kWindowFrameSprite, kPanel},
    Fill{kInputFieldSprite, kNight},
    Fill{kButtonGreenSprite, kButtonGreen},
    Fill{kButtonBlueSprite, kButtonBlue},
    Fill{kButtonRedSprite, kButtonRed},
    Fill{"UI/Button_Grey", kButtonGrey},
    Fill{"UI/WindowHeader", Engine::Color::FromBytes(0x5C, 0x3A, 0x1A)},
    Fill{"UI/Tab_On", kButtonBlue},
    Fill{"UI/Tab_Off", kPanel},
    Fill{"UI/ProgressBg", kNight},
    Fill{"UI/ProgressFill", kButtonGreen},
    Fill{"UI/Tooltip", Engine::Color::FromBytes(0x2B, 0x2D, 0x33)},
    Fill{"ShipTab/BgNormal", kPanel},
    Fill{"ShipTab/BgSelect", kButtonBlue},
    Fill{"ShipTab/BgLock", kNight},
    Fill{"RankViews/Bg", kNight},
};

// The pictures of plain white images that carry no text, by object name: the parts every
// template names alike (a preloader's spinner, a lock over a closed reward, a glow behind a
// prize, an item view's backing). Each is drawn whole, keeping its aspect.
struct Picture {
    std::string_view objectName;
    std::string_view sprite;
};
constexpr std::array kPictures = {
    Picture{"Spinner", "UI/Spinner"},
    Picture{"Locked", "UI/Lock"},
    Picture{"Glow", "UI/Glow"},
    Picture{"ParticleGO", "Rewards/RewardGlow"},
    Picture{"Bg", "ReceivedItemViews/Bg"},
};
// The marks of a chosen tab or item ("OnGO", "SelectGO"): a small one is a tick, a large one a
// gold wash over the tab at half strength; the veil of a tab that is not chosen ("OverlayGO")
// dims it.
constexpr float kLargestTick = 100.0f;
constexpr Engine::Color kChosenWash = Engine::Color::FromBytes(0xFF, 0xCD, 0x69, 0x40);
constexpr std::string_view kCloseCrossSprite = "UI/Close";
constexpr Engine::Color kVeil = Engine::Color::FromBytes(0x14, 0x1A, 0x2E, 0x99);

constexpr float kMinimumFitSize = 12.0f;
// A field's texts: their size as a share of its height, their inset from its edges in design
// pixels, and the hint's grey (6.8:1 on the field's fill).
constexpr float kFieldTextShare = 0.42f;
constexpr float kFieldInset = 24.0f;
constexpr Engine::Color kFieldHint = Engine::Color::FromBytes(0x9A, 0xA3, 0xB0);
constexpr float kFitShare = 0.6f;

bool PlainWhite(const Engine::Image* image) {
    const Engine::Color colour = image->GetColor();
    return image->GetSprite() == nullptr && colour.r >= 0.99f && colour.g >= 0.99f && colour.b >= 0.99f &&
           colour.a >= 0.5f;
}

bool StartsWithAny(std::string_view name, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [name](std::string_view word) { return name.starts_with(word); });
}

constexpr std::string_view kTabSprite = "UI/Tab_Off";

// Tabs and picked items are named so ("ShipTabButton", "LanguageTab", "ExtraStuffView"), and
// carry a chosen mark.
bool IsTab(const Engine::GameObject* object) {
    const std::string& name = object->Name();
    return name.find("Tab") != std::string::npos || object->GetTransform()->Find("OnGO") != nullptr ||
           object->GetTransform()->Find("SelectGO") != nullptr;
}

bool CarriesText(const Engine::GameObject* object) {
    return !object->GetComponentsInChildren<Engine::Text>(true).empty();
}

// The opaque image nearest above the text in its hierarchy, and the colour it shows there.
std::optional<Engine::Color> FillUnder(const Engine::Text* text) {
    for (const Engine::GameObject* object = text->GetGameObject()->GetParent(); object != nullptr;
         object = object->GetParent()) {
        const Engine::Image* image = object->GetComponent<Engine::Image>();
        if (image == nullptr || !image->IsEnabled() || image->GetColor().a < 0.5f) {
            continue;
        }
        if (image->GetSprite() == nullptr) {
            return image->GetColor();
        }
        const std::optional<Engine::Color> fill = FillOf(image->GetSprite()->Path());
        if (!fill) {
            return std::nullopt;
        }
        const Engine::Color tint = image->GetColor();
        return Engine::Color(fill->r * tint.r, fill->g * tint.g, fill->b * tint.b);
    }
    return std::nullopt;
}

// The entered text and the hint of a field dressed as a field: inside its rim, centred on its
// height, at a size that fills it, the hint dimmed.
void FitFieldTexts(const Engine::InputField& field, const Engine::Image& image) {
    const Engine::RectTransform* rect = image.GetRectTransform();
    const float height = rect != nullptr ? rect->Size().y : 0.0f;
    const int size = static_cast<int>(height * kFieldTextShare);
    auto* hint = dynamic_cast<Engine::Text*>(field.Placeholder());
    for (Engine::Text* text : {field.TextComponent(), hint}) {
        if (text == nullptr) {
            continue;
        }
        text->SetAlignment(Engine::TextAnchor::MiddleLeft);
        text->SetFontSize(std::max(text->FontSize(), size));
        if (Engine::RectTransform* inner = text->GetRectTransform()) {
            inner->SetOffsetMin({kFieldInset, kFieldInset / 2.0f});
            inner->SetOffsetMax({-kFieldInset, -kFieldInset / 2.0f});
        }
    }
    if (hint != nullptr) {
        hint->SetColor(kFieldHint);
    }
}

// The look of a plain white image that carries no text: a picture named by its object, a mark,
// a progress fill's green, or a thin rule's gold. False when none applies.
bool DressPlainPart(Engine::Image* image) {
    const std::string& name = image->GetGameObject()->Name();
    for (const Picture& picture : kPictures) {
        if (name == picture.objectName) {
            if (std::shared_ptr<const Engine::Sprite> sprite =
                    Engine::Resources::Load<Engine::Sprite>(std::string(picture.sprite))) {
                image->SetSprite(std::move(sprite));
                image->SetPreserveAspect(true);
            } else {
                image->SetColor(Engine::Color::Clear());
            }
            return true;
        }
    }
    const Engine::RectTransform* rect = image->GetRectTransform();
    const Engine::Vector2 size = rect != nullptr ? rect->Size() : Engine::Vector2{};
    if (name == "OnGO" || name == "SelectGO") {
        const std::shared_ptr<const Engine::Sprite> tick =
            std::max(size.x, size.y) <= kLargestTick ? Engine::Resources::Load<Engine::Sprite>("UI/Check")
                                                     : nullptr;
        if (tick != nullptr) {
            image->SetSprite(tick);
            image->SetPreserveAspect(true);
        } else {
            image->SetColor(kChosenWash);
        }
        return true;
    }
    if (name == "OverlayGO") {
        image->SetColor(kVeil);
        return true;
    }
    if (image->GetType() == Engine::Image::Type::Filled) {
        image->SetColor(kButtonGreen);
        return true;
    }
    if (name == "Line" || name.ends_with("ArrowImage")) {
        image->SetColor(kGold);
        return true;
    }
    return false;
}

}  // namespace

std::optional<Engine::Color> FillOf(std::string_view spritePath) {
    for (const Fill& fill : kFills) {
        if (fill.sprite == spritePath) {
            return fill.colour;
        }
    }
    return std::nullopt;
}

Engine::Color TextColourOn(Engine::Color fill) {
    return Engine::ContrastRatio(Engine::Color::White(), fill) >= Engine::kMinimumTextContrast
               ? Engine::Color::White()
               : kInk;
}

void SetSliced(Engine::Image* image, std::string_view spritePath) {
    std::shared_ptr<const Engine::Sprite> sprite = Engine::Resources::Load<Engine::Sprite>(std::string(spritePath));
    const float alpha = image->GetColor().a;
    if (sprite != nullptr) {
        image->SetSprite(std::move(sprite));
        image->SetType(Engine::Image::Type::Sliced);
        image->SetColor(Engine::Color::White().WithAlpha(alpha));
    } else if (const std::optional<Engine::Color> fill = FillOf(spritePath)) {
        image->SetColor(fill->WithAlpha(alpha));
    }
}

std::string_view ButtonSpriteFor(std::string_view buttonName) {
    if (StartsWithAny(buttonName, {"Cancel", "Close", "Exit", "Back", "Decline"})) {
        return kButtonRedSprite;
    }
    if (StartsWithAny(buttonName, {"Ok", "Yes", "Confirm", "Buy", "Accept", "Receive", "Get", "Claim", "Collect",
                                   "Apply", "Join", "Attack", "Upgrade", "Create", "Craft", "Select", "Verify"})) {
        return kButtonGreenSprite;
    }
    return kButtonBlueSprite;
}

void FitText(Engine::Text* text) {
    if (text->ResizeTextForBestFit() || text->HorizontalOverflow() != Engine::Text::HorizontalWrap::Wrap) {
        return;
    }
    const int size = text->FontSize();
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMaxSize(size);
    text->SetResizeTextMinSize(
        std::min(size, static_cast<int>(std::max(kMinimumFitSize, static_cast<float>(size) * kFitShare))));
}

namespace {

// A plated text's plate: drawn only while its text shows something (the text's object active,
// the text enabled and not empty), so an empty or hidden text leaves no dark box behind. Decided
// as the frame is drawn, so it never lags behind the text.
class PlateImage : public Engine::Image {
public:
    void SetText(Engine::Text* text) { text_ = text; }

    void Draw(Engine::ICanvasRenderer& renderer, float alpha) const override {
        const Engine::Text* text = text_.Get();
        if (text != nullptr && text->IsEnabled() && text->GetGameObject()->IsActiveSelf() &&
            !text->GetText().empty()) {
            Engine::Image::Draw(renderer, alpha);
        }
    }

private:
    Engine::Ref<Engine::Text> text_;
};

}  // namespace

Engine::Image* AddPlate(Engine::Text* text, float margin) {
    Engine::GameObject* object = text->GetGameObject();
    Engine::GameObject* parent = object->GetParent();
    const Engine::RectTransform* rect = text->GetRectTransform();
    if (parent == nullptr || rect == nullptr) {
        return nullptr;
    }
    Engine::RectTransform* plateRect = Engine::UiBuilder::CreateRect(parent, object->Name() + "Plate", {});
    plateRect->SetAnchors(rect->AnchorMin(), rect->AnchorMax());
    plateRect->SetPivot(rect->Pivot());
    plateRect->SetOffsetMin(rect->OffsetMin() - Engine::Vector2{margin, margin});
    plateRect->SetOffsetMax(rect->OffsetMax() + Engine::Vector2{margin, margin});
    Engine::GameObject* plate = plateRect->GetGameObject();
    plate->SetSiblingIndex(object->GetSiblingIndex());
    plate->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    auto* image = plate->AddComponent<PlateImage>();
    image->SetRaycastTarget(false);
    image->SetText(text);
    SetSliced(image, kPanelDarkSprite);
    text->SetColor(Engine::Color::White().WithAlpha(text->GetColor().a));
    return image;
}

Engine::Image* AddBackground(Engine::GameObject* parent, std::string_view spritePath) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateStretched(parent, "Background");
    rect->GetGameObject()->SetAsFirstSibling();
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    if (std::shared_ptr<const Engine::Sprite> sprite = Engine::Resources::Load<Engine::Sprite>(std::string(spritePath))) {
        image->SetSprite(std::move(sprite));
    } else {
        image->SetColor(kSeaDeep);
    }
    return image;
}

// Whether anything under the button (its own graphic aside) can say what it does: a text with
// something in it, or an image with a picture of its own.
bool ShowsSomething(const Engine::GameObject* button, const Engine::Graphic* own, const Engine::Image* cross) {
    for (const Engine::Text* text : button->GetComponentsInChildren<Engine::Text>(true)) {
        if (text->GetText().find_first_not_of(' ') != std::string::npos) {
            return true;
        }
    }
    for (const Engine::Image* image : button->GetComponentsInChildren<Engine::Image>(true)) {
        if (image != own && image != cross && image->GetGameObject() != button && image->GetSprite() != nullptr) {
            return true;
        }
    }
    return false;
}

// The close cross of a button made with neither caption nor picture. A window may still give its
// close button a caption when it opens ("Cancel"): the cross then steps aside, once, before the
// button is first drawn.
class CloseCross : public Engine::Behaviour {
protected:
    void Start() override {
        Engine::GameObject* button = GetGameObject()->GetParent();
        auto* image = GetGameObject()->GetComponent<Engine::Image>();
        const auto* own = button != nullptr ? button->GetComponent<Engine::Button>() : nullptr;
        if (button != nullptr && image != nullptr &&
            ShowsSomething(button, own != nullptr ? own->TargetGraphic() : nullptr, image)) {
            GetGameObject()->SetActive(false);
        }
    }
};

// Three fifths of the button's size, above anything else it holds.
void AddCloseCross(Engine::Button* button) {
    const auto* rect = button->GetGameObject()->GetComponent<Engine::RectTransform>();
    const Engine::Vector2 size = rect != nullptr ? rect->SizeDelta() : Engine::Vector2{100.0f, 100.0f};
    const float side = 0.6f * std::min(size.x, size.y);
    Engine::Image* cross = Engine::UiBuilder::CreatePanel(button->GetGameObject(), "CloseCross", {side, side});
    cross->SetSprite(Engine::Resources::Load<Engine::Sprite>(kCloseCrossSprite));
    cross->SetPreserveAspect(true);
    cross->SetRaycastTarget(false);
    cross->GetGameObject()->AddComponent<CloseCross>();
}

void Dress(Engine::GameObject* root) {
    if (root == nullptr) {
        return;
    }
    for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>(true)) {
        if (button->GetGameObject()->Name() == "CloseButton" &&
            !ShowsSomething(button->GetGameObject(), button->TargetGraphic(), nullptr)) {
            AddCloseCross(button);
        }
    }
    for (Engine::Selectable* selectable : root->GetComponentsInChildren<Engine::Selectable>(true)) {
        auto* image = dynamic_cast<Engine::Image*>(selectable->TargetGraphic());
        if (image == nullptr || !PlainWhite(image)) {
            continue;
        }
        if (auto* field = dynamic_cast<Engine::InputField*>(selectable)) {
            SetSliced(image, kInputFieldSprite);
            FitFieldTexts(*field, *image);
        } else if (dynamic_cast<Engine::Button*>(selectable) != nullptr &&
                   !IsTab(selectable->GetGameObject())) {
            SetSliced(image, ButtonSpriteFor(selectable->GetGameObject()->Name()));
        } else if (dynamic_cast<Engine::Button*>(selectable) != nullptr ||
                   dynamic_cast<Engine::Toggle*>(selectable) != nullptr) {
            // A tab, a toggle or a picked item: the tab picture, its chosen mark drawn over it.
            SetSliced(image, kTabSprite);
        }
    }
    // A button made of its own image that it does not name as its graphic.
    for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>(true)) {
        Engine::Image* image = button->GetGameObject()->GetComponent<Engine::Image>();
        if (button->TargetGraphic() == nullptr && image != nullptr && PlainWhite(image)) {
            SetSliced(image, IsTab(button->GetGameObject())
                                 ? kTabSprite
                                 : ButtonSpriteFor(button->GetGameObject()->Name()));
        }
    }
    for (Engine::Image* image : root->GetComponentsInChildren<Engine::Image>(true)) {
        if (PlainWhite(image) && !CarriesText(image->GetGameObject())) {
            DressPlainPart(image);
        }
    }
    // Outer images first, so a panel inside a dressed panel is told apart from it.
    for (Engine::Image* image : root->GetComponentsInChildren<Engine::Image>(true)) {
        if (!PlainWhite(image) || !CarriesText(image->GetGameObject())) {
            continue;
        }
        bool nested = false;
        for (const Engine::GameObject* up = image->GetGameObject()->GetParent(); up != nullptr && !nested;
             up = up->GetParent()) {
            const Engine::Image* outer = up->GetComponent<Engine::Image>();
            nested = outer != nullptr && outer->GetSprite() != nullptr && FillOf(outer->GetSprite()->Path()) &&
                     outer->GetSprite()->Path() != kPanelDarkSprite;
        }
        if (nested) {
            SetSliced(image, kPanelDarkSprite);
        } else if (image->GetGameObject()->Name() == "Panel") {
            SetSliced(image, kWindowFrameSprite);
        } else {
            SetSliced(image, kPanelSprite);
        }
    }
    for (Engine::Text* text : root->GetComponentsInChildren<Engine::Text>(true)) {
        if (const std::optional<Engine::Color> fill = FillUnder(text)) {
            const Engine::Color colour = text->GetColor();
            if (Engine::ContrastRatio(colour, *fill) < Engine::kMinimumTextContrast) {
                text->SetColor(TextColourOn(*fill).WithAlpha(colour.a));
            }
        }
        FitText(text);
    }
}

Engine::Template::Factory Dressed(Engine::Template::Factory factory) {
    return [factory = std::move(factory)]() {
        Engine::GameObject* root = factory();
        Dress(root);
        return root;
    };
}

}  // namespace Ornavel::UI::Look
