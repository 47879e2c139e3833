#pragma once
// The progress of an asynchronous scene load or unload (and of `Resources::UnloadUnusedAssets`).
// Created by `SceneManager`, shared with the caller; it completes in the scene phase at the end of
// a later frame. A routine may `co_await` it directly or poll `IsDone()` once per frame.
namespace Engine {

class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    // False when the operation could not start (unknown scene, nothing to unload); such an
    // operation is done at once so that nobody waits for it for ever.
    bool Succeeded() const { return succeeded_; }

private:
    friend class SceneManager;
    friend class Resources;

    void Complete(bool succeeded) {
        done_ = true;
        succeeded_ = succeeded;
    }

    bool done_ = false;
    bool succeeded_ = false;
};

}  // namespace Engine
