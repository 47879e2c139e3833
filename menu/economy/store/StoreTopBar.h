#pragma once
// The store's own bar: the owned gold and hard currency, each with a plus button that asks the
// store to scroll to the packs of that currency.
#include <memory>
#include <vector>

#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
class Product;
class ReceivedItem;
namespace Services {
class StorePurchase;
}  // namespace Services
}  // namespace Ornavel

namespace Ornavel::Menu::Store {

class TopBar : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<> onAddGoldButtonClicked;
    Engine::Event<> onAddHardCurrencyClicked;

    // The buttons' clicks are wired here.
    void SetParts(Engine::Text* goldText, Engine::Text* hardCurrencyText, Engine::Button* addGoldButton,
                  Engine::Button* addHardCurrencyButton);
    Engine::Text* GoldText() const { return goldText_.Get(); }
    Engine::Text* HardCurrencyText() const { return hardCurrencyText_.Get(); }
    Engine::Button* AddGoldButton() const { return addGoldButton_.Get(); }
    Engine::Button* AddHardCurrencyButton() const { return addHardCurrencyButton_.Get(); }

    void SetGold(int value);
    void SetHardCurrency(int value);

    static Engine::GameObject* CreateTemplate(Engine::GameObject* parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int difference);
    void AddGoldButton_OnClick();
    void AddHardCurrencyButton_OnClick();

    Engine::Ref<Engine::Text> goldText_;
    Engine::Ref<Engine::Text> hardCurrencyText_;
    Engine::Ref<Engine::Button> addGoldButton_;
    Engine::Ref<Engine::Button> addHardCurrencyButton_;
};

// Puts the holiday's store header and background in place while the hard-currency sale in force
// is a themed one.
class StoreHolidayCustomizer : public Engine::Behaviour {
public:
    void SetParts(Engine::GameObject* storeBg, Engine::GameObject* hardCurrencyHead);
    Engine::GameObject* StoreBg() const { return storeBg_.Get(); }
    Engine::GameObject* HardCurrencyHead() const { return hardCurrencyHead_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> storeBg_;
    Engine::Ref<Engine::GameObject> hardCurrencyHead_;
};

// The room kept for the advertising banner: active exactly while the banner is to be shown,
// looked at again after every purchase.
class AdsBannerView : public Engine::Behaviour {
public:
    void UpdateContent();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DataManager_OnProductBuy(std::shared_ptr<Product> product, int count,
                                  const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems,
                                  std::shared_ptr<Services::StorePurchase> purchase);
};

}  // namespace Ornavel::Menu::Store
