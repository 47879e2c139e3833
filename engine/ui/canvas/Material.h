#pragma once
// The look a renderer gives a graphic beyond its colour: a shader name, named float, colour and
// texture properties ("_R", "_Intensity", "_MaskTex"), the main texture ("_MainTex") and its
// offset for a scrolling texture. Graphics
// share a material through a shared pointer; a component that animates its material gives its
// graphic a copy first (`std::make_shared<Material>(*shared)`), so the change stays its own.
// Main thread only; no frame phase.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Texture2D.h"

namespace Engine {

class Material {
public:
    explicit Material(std::string name = "Default", std::string shader = "UI/Default")
        : name_(std::move(name)), shader_(std::move(shader)) {}

    // A stable number for a property name, the same in every run (a 32-bit FNV-1a hash).
    static int PropertyToID(std::string_view name);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Shader() const { return shader_; }

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value) { floats_[id] = value; }
    // 0 for a property that was never set, as a shader's default would read.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    bool HasFloat(std::string_view name) const { return floats_.contains(PropertyToID(name)); }

    void SetColor(std::string_view name, Color value) { colors_[PropertyToID(name)] = value; }
    std::optional<Color> GetColor(std::string_view name) const;

    // Null clears the property; null for a property that was never set.
    void SetTexture(std::string_view name, std::shared_ptr<const Texture2D> texture);
    std::shared_ptr<const Texture2D> GetTexture(std::string_view name) const;
    std::shared_ptr<const Texture2D> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<const Texture2D> texture) {
        SetTexture(kMainTexture, std::move(texture));
    }

    static constexpr std::string_view kMainTexture = "_MainTex";

    Vector2 MainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(Vector2 offset) { mainTextureOffset_ = offset; }

private:
    std::string name_;
    std::string shader_;
    std::map<int, float> floats_;
    std::map<int, Color> colors_;
    std::map<int, std::shared_ptr<const Texture2D>> textures_;
    Vector2 mainTextureOffset_;
};

}  // namespace Engine
