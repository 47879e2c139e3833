#pragma once
// `SingletonAsset<T>`: a configuration asset loaded from the built-in resources under T's short
// name ("ServerConfig" is resources/ServerConfig.json) on first use and held from then on. When
// the resources hold no such asset, `Instance()` is null and the next call tries again. A T may
// map its JSON itself with a static `FromAssetJson(const nlohmann::json&) -> std::optional<T>`;
// otherwise nlohmann's `from_json` for T is used. Main thread only.
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/ShortTypeName.h"
#include "engine/assets/Resources.h"

namespace Ornavel::Core {

template <class T>
class SingletonAsset {
public:
    static std::shared_ptr<const T> Instance() {
        if (!instance_) {
            if constexpr (requires(const nlohmann::json& json) {
                              { T::FromAssetJson(json) } -> std::same_as<std::optional<T>>;
                          }) {
                instance_ = Engine::Resources::LoadConfig<T>(ShortTypeNameOf<T>(), &T::FromAssetJson);
            } else {
                instance_ = Engine::Resources::Load<T>(ShortTypeNameOf<T>());
            }
        }
        return instance_;
    }

    // Drops the held asset so that the next use reads it again (after the resources folder or
    // the deployment settings changed; tests).
    static void Unload() { instance_.reset(); }

protected:
    SingletonAsset() = default;

private:
    static inline std::shared_ptr<const T> instance_;
};

}  // namespace Ornavel::Core
