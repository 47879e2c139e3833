#pragma once
// A listener on the asset lookups other than templates: told of every sprite and audio clip that
// `Resources::Load` was asked for and neither a registration nor a file answers, every skeleton
// and animator controller that did not load, every skeleton animation a view was asked to play
// that its skeleton lacks, and every animator state played by name that its controller lacks.
// Content checks attach one to list what the game asks for by name and nobody made.
// `MissingAssetRecorder` keeps what it heard, attached for its lifetime. Main thread only, like
// the resources.
//
// The names told: the resource path for sprites, clips, skeletons and controllers;
// "<skeleton>/<animation>" for a skeleton animation (the skeleton's path as it was loaded) and
// "<object>/<state>" for an animator state (the object that plays it).
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

enum class MissingAssetKind { Sprite, AudioClip, Skeleton, Animation };

// "sprite", "audio clip", "skeleton", "animation".
std::string_view ToString(MissingAssetKind kind);

class MissingAssetObserver {
public:
    virtual ~MissingAssetObserver() = default;
    virtual void OnMissingAsset(MissingAssetKind kind, std::string_view name) = 0;
};

class MissingAssetRecorder : public MissingAssetObserver {
public:
    MissingAssetRecorder();
    ~MissingAssetRecorder() override;
    MissingAssetRecorder(const MissingAssetRecorder&) = delete;
    MissingAssetRecorder& operator=(const MissingAssetRecorder&) = delete;

    void OnMissingAsset(MissingAssetKind kind, std::string_view name) override { names_[kind].emplace(name); }

    // Each missing name of the kind once, sorted.
    const std::set<std::string>& Names(MissingAssetKind kind) const;
    bool Empty() const { return names_.empty(); }
    void Clear() { names_.clear(); }

private:
    std::map<MissingAssetKind, std::set<std::string>> names_;
};

}  // namespace Engine
