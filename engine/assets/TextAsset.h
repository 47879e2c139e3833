#pragma once
// The text of a built-in resource file ("Texts/EN" is resources/Texts/EN.txt). Loaded by
// `Resources`, shared by whoever holds it, immutable; no frame phase.
#include <string>
#include <utility>

namespace Engine {

class TextAsset {
public:
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

    // The last segment of the resource path ("EN").
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }

private:
    std::string name_;
    std::string text_;
};

}  // namespace Engine
