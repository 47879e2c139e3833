/*
 * Gives clans a page type of their own, adding nothing to UI::Page.
 */
#pragma once
#include "ui/Page.h"

namespace Ornavel::Menu::Clans {

class ClansPage : public UI::Page {};

}  // namespace Ornavel::Menu::Clans
