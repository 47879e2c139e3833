/*
 * Adds nothing to UI::Page except a distinct type of its own.
 */
#pragma once
#include "ui/Page.h"

namespace Ornavel::Menu::Pirates {

class PiratesPage : public UI::Page {};

}  // namespace Ornavel::Menu::Pirates
