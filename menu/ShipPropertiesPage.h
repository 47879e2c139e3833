/*
 * Adds nothing to UI::Page except a distinct type of its own.
 */
#pragma once
#include "ui/Page.h"

namespace Ornavel::Menu::ShipProperties {

class ShipPropertiesPage : public UI::Page {};

}  // namespace Ornavel::Menu::ShipProperties
