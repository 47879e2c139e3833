#pragma once
// A sound by name: the handle audio sources play. Loaded by `Resources` from a built-in sound file
// (nothing is decoded; the length is known only when registered) or registered in code; shared,
// immutable; no frame phase.
#include <string>
#include <utility>

namespace Engine {

class AudioClip {
public:
    AudioClip(std::string name, std::string path, float lengthSeconds)
        : name_(std::move(name)), path_(std::move(path)), length_(lengthSeconds) {}

    // The last segment of the resource path ("Click" for "Sounds/Click").
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    // Seconds; 0 when unknown.
    float Length() const { return length_; }

private:
    std::string name_;
    std::string path_;
    float length_ = 0.0f;
};

}  // namespace Engine
