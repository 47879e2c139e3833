#pragma once

namespace Ornavel::Core {

// The scenes' indices in the build.
enum class E_SceneBuildIndex { None = -1, Main = 0, Start = 1, Menu = 2, Game = 3 };

}  // namespace Ornavel::Core
