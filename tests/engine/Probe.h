#pragma once
// A behaviour that writes every hook it receives to a shared log ("A.Awake") and can run an action
// inside any hook, so tests can check the order of hooks and what happens when a hook changes
// the object it runs on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace EngineTest {

using Log = std::vector<std::string>;

class Probe : public Engine::Behaviour {
public:
    std::string label = "P";
    std::shared_ptr<Log> log;
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    bool* destructed = nullptr;

    // AddProbe fills this before AddComponent, so the probe is configured by its constructor,
    // before any hook can run.
    static inline std::function<void(Probe&)> configureNext;

    Probe() {
        if (configureNext) {
            configureNext(*this);
        }
    }
    ~Probe() override {
        if (destructed != nullptr) {
            *destructed = true;
        }
    }

    void Write(const std::string& what) {
        if (log) {
            log->push_back(label + "." + what);
        }
    }

protected:
    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void Update() override { Hook("Update", onUpdate); }
    void LateUpdate() override { Hook("LateUpdate", onLateUpdate); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }

private:
    void Hook(const char* name, const std::function<void(Probe&)>& action) {
        Write(name);
        // A copy, so that an action may replace or clear itself.
        if (const std::function<void(Probe&)> run = action) {
            run(*this);
        }
    }
};

// Adds a probe whose fields are set before any of its hooks can run.
inline Probe* AddProbe(Engine::GameObject* object, const std::string& label, const std::shared_ptr<Log>& log,
                       const std::function<void(Probe&)>& configure = {}) {
    Probe::configureNext = [&](Probe& probe) {
        probe.label = label;
        probe.log = log;
        if (configure) {
            configure(probe);
        }
    };
    Probe* probe = object->AddComponent<Probe>();
    Probe::configureNext = nullptr;
    return probe;
}

// Captures warnings and errors written to the engine log while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return *lines_; }
    std::size_t Count() const { return lines_->size(); }
    void Clear() { lines_->clear(); }

private:
    std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace EngineTest
