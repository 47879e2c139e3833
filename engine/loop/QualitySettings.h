#pragma once
// Rendering settings the game sets at boot. Only the vertical sync count exists; the runners
// never wait for a vertical blank (pacing follows `Application::TargetFrameRate`), the value is
// kept for a renderer that honours it. Process-wide, main thread only.
namespace Engine {

class QualitySettings {
public:
    static int VSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

private:
    friend class Loop;
    static void Reset() { vSyncCount_ = 0; }

    static inline int vSyncCount_ = 0;
};

}  // namespace Engine
