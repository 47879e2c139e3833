#pragma once
// The boot's step routines run one at a time against the fake game server: a controller on an
// inactive object, so its own boot never starts, hands out the steps, and the test's caller runs
// them. The data folder is a fresh temporary one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "account/AccountFixture.h"
#include "network/response/ResponseFixture.h"
#include "start/StartController.h"
#include "support/TempFolder.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/MessageWindow.h"

namespace StartTest {

using Ornavel::DataManager;
using Ornavel::Start::StartController;

class StartSteps : public NetworkTest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        Engine::Application::SetPersistentDataPath(dataFolder_.Path().string());
        Engine::Application::SetVersion("1.4.2");
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        SignedInAccount("key-1");
        Engine::GameObject* object = Engine::GameObject::Create("Steps");
        object->SetActive(false);
        steps_ = object->AddComponent<StartController>();
    }

    // Runs the step until it ends; false when it does not within the wall-clock limit.
    bool Run(Engine::Routine step) {
        caller_->done = false;
        caller_->Run(std::move(step));
        return RunUntil([&] { return caller_->done; });
    }
    // The step's actions, recorded as "success" and "error <code> <message>".
    StartController::SuccessAction Success() {
        return [this] { calls_.push_back("success"); };
    }
    StartController::ErrorAction Error() {
        return [this](int code, const std::string& message) {
            calls_.push_back("error " + std::to_string(code) + " " + message);
        };
    }

    // The `data` member of a reply fixture, as the fake server's reply text.
    static std::string FixtureData(const std::string& name) {
        return nlohmann::json::parse(ResponseFixture(name)).at("data").dump();
    }

    static bool AnyActive(auto* window) { return window != nullptr && window->IsActive(); }
    static Ornavel::UI::Window::ErrorWindow* ErrorWindow() {
        return Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::ErrorWindow>();
    }
    static Ornavel::UI::Window::MessageWindow* MessageWindow() {
        return Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::MessageWindow>();
    }

    static DataManager& Data() { return *DataManager::Instance(); }

    TestSupport::TempFolder dataFolder_;
    StartController* steps_ = nullptr;
    std::vector<std::string> calls_;
};

}  // namespace StartTest
