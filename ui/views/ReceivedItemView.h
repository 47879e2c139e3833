#pragma once
// The view of one granted item: background, icon, and optional name and count labels. The
// reward lookups make it from the template of the item's kind and call `Set`; the base class
// draws the kinds that have no class of their own (experience, battle points...), keeping the
// icon of its template. The subclasses below each draw one kind; every one takes its pictures
// and names from the catalogue lookups, so an item whose type id is missing from its catalogue
// keeps the template's pictures with a warning.
#include <memory>
#include <string>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::UI {

class ReceivedItemView : public Engine::Behaviour {
public:
    virtual void Set(const ReceivedItem& receivedItem);
    virtual void SetName(const std::string& value);
    // The icon takes the sprite at its native size.
    virtual void SetIcon(std::shared_ptr<const Engine::Sprite> value);
    // Positive counts in decimal, a loss as "- " and its magnitude, nothing for zero.
    virtual void SetCount(int value);

    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    void SetParts(Engine::Image* bgImage, Engine::Text* nameText, Engine::Image* iconImage, Engine::Text* countText);

protected:
    void SetBgSprite(std::shared_ptr<const Engine::Sprite> sprite);

private:
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> countText_;
};

class StuffReceivedItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;
};

class ChestReceivedItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;
};

// A skin with a type id of 0 or less keeps the template's icon and background.
class SkinReceivedItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;
};

class FrameReceivedItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;
};

class EmotionReceivedItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;
};

class ShellReceivedItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;
};

class LocationReceivedItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;
};

// Rank points gained or lost: a loss gets its own background, colour and font size. The icon is
// the cup of the player's current rank, whatever the item's type id.
class RankPointsReceivedItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;

    void SetNormalBgSprite(std::shared_ptr<const Engine::Sprite> sprite) { normalBgSprite_ = std::move(sprite); }
    void SetNegativeBgSprite(std::shared_ptr<const Engine::Sprite> sprite) { negativeBgSprite_ = std::move(sprite); }
    void SetNormalCountColor(Engine::Color color) { normalCountColor_ = color; }
    void SetNegativeCountColor(Engine::Color color) { negativeCountColor_ = color; }
    void SetNormalCountFontSize(int size) { normalCountFontSize_ = size; }
    void SetNegativeCountFontSize(int size) { negativeCountFontSize_ = size; }

private:
    std::shared_ptr<const Engine::Sprite> normalBgSprite_;
    std::shared_ptr<const Engine::Sprite> negativeBgSprite_;
    Engine::Color normalCountColor_ = Engine::Color::White();
    Engine::Color negativeCountColor_ = Engine::Color::FromBytes(255, 40, 73, 255);
    int normalCountFontSize_ = 40;
    int negativeCountFontSize_ = 56;
};

// A ship brought to a level or given levels: the icon of the class's default skin, the name and
// level texts of its kind. The count label keeps what the template has.
class ShipReceivedItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;

    Engine::Text* LevelText() const { return levelText_.Get(); }
    void SetLevelText(Engine::Text* text);

private:
    Engine::Ref<Engine::Text> levelText_;
};

// Levels added to the battle pass.
class BattlePassAddLevelItemView : public ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;

    Engine::Text* LevelText() const { return levelText_.Get(); }
    void SetLevelText(Engine::Text* text);

private:
    Engine::Ref<Engine::Text> levelText_;
};

}  // namespace Ornavel::UI
