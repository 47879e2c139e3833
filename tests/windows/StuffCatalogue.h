#pragma once
// A small stuff catalogue and stock for the inventory, crafting and draft windows' tests, put
// into the data store's one instance, and the small steps those tests repeat: typing into a
// field, counting a kind, reading a widget's shown state.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/InputField.h"

namespace WindowsTest {

using Ornavel::E_StuffGroup;
using Ornavel::E_StuffTypeId;

inline std::vector<std::shared_ptr<Ornavel::Stuff>> Price(
    std::initializer_list<std::pair<E_StuffTypeId, int>> lines) {
    std::vector<std::shared_ptr<Ornavel::Stuff>> price;
    for (const auto& [kind, count] : lines) {
        price.push_back(std::make_shared<Ornavel::Stuff>(kind, count));
    }
    return price;
}

inline std::shared_ptr<Ornavel::StuffType> Plain(E_StuffTypeId kind, E_StuffGroup group,
                                                 std::vector<std::shared_ptr<Ornavel::Stuff>> buy = {},
                                                 std::vector<std::shared_ptr<Ornavel::Stuff>> sell = {}) {
    return std::make_shared<Ornavel::StuffType>(kind, std::move(buy), std::move(sell), true, group, 0,
                                                static_cast<int>(kind));
}

inline std::shared_ptr<Ornavel::StuffType> Folio(E_StuffTypeId kind, int sort, std::vector<int> shipTypeIds,
                                                 std::vector<std::shared_ptr<Ornavel::Stuff>> buy) {
    return std::make_shared<Ornavel::FolioStuffType>(kind, std::move(buy), Price({}), true,
                                                     E_StuffGroup::Folios, 1, sort, std::move(shipTypeIds));
}

inline std::shared_ptr<Ornavel::StuffType> Draft(E_StuffTypeId kind, std::vector<int> shipTypeIds) {
    return std::make_shared<Ornavel::DraftStuffType>(kind, Price({}), Price({}), true, E_StuffGroup::Drafts,
                                                     1, static_cast<int>(kind), std::move(shipTypeIds));
}

// Replaces the catalogue and the stock: the kinds the stock leaves out are held at 0.
using Holding = std::vector<std::pair<E_StuffTypeId, int>>;

inline void SetStore(std::vector<std::shared_ptr<Ornavel::StuffType>> types, const Holding& held) {
    Ornavel::StuffTypeMap map;
    for (auto& type : types) {
        const E_StuffTypeId kind = type->StuffTypeId;
        map.Set(kind, std::move(type));
    }
    Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
    store.SetStuffTypes(std::move(map));
    Ornavel::StuffMap stuffs;
    for (const auto& [kind, count] : held) {
        stuffs.Set(kind, std::make_shared<Ornavel::Stuff>(kind, count));
    }
    store.SetStuffs(std::move(stuffs));
}

inline int Held(E_StuffTypeId kind) {
    const std::shared_ptr<Ornavel::Stuff>* stuff = Ornavel::DataManager::Instance()->Stuffs().Get(kind);
    return stuff != nullptr ? (*stuff)->Count : 0;
}

// What a player does: taps the field, replaces its text by typing, and leaves it.
inline void TypeInto(Engine::InputField* field, std::string_view text) {
    field->ActivateInputField();
    while (!field->GetText().empty()) {
        field->Backspace();
    }
    field->Type(text);
    field->DeactivateInputField();
}

inline bool Shown(const Engine::Component* component) {
    return component != nullptr && component->GetGameObject()->IsActiveSelf();
}

}  // namespace WindowsTest
