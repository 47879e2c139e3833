/*
 * An empty page type that adds nothing to UI::Page.
 */
#pragma once
#include "ui/pages/Page.h"

namespace Ornavel::Menu::Clans {

class ClansPage : public UI::Page {};

}  // namespace Ornavel::Menu::Clans
