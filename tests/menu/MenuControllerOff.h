#pragma once
// While alive, every Menu scene that loads has its controller switched off before its start hook:
// for tests that open the menu themselves, without the controller's entry reads and handlers.
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "menu/shell/MenuController.h"

namespace MenuTest {

class MenuControllerOff {
public:
    MenuControllerOff()
        : token_(Engine::SceneManager::sceneLoaded.Subscribe([](Engine::Scene*) {
              if (auto* controller = Engine::GameObject::FindObjectOfType<Ornavel::Menu::MenuController>()) {
                  controller->SetEnabled(false);
              }
          })) {}
    ~MenuControllerOff() { Engine::SceneManager::sceneLoaded.Unsubscribe(token_); }
    MenuControllerOff(const MenuControllerOff&) = delete;
    MenuControllerOff& operator=(const MenuControllerOff&) = delete;

private:
    Engine::EventToken token_;
};

}  // namespace MenuTest
