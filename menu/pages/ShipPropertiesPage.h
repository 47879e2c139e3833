/*
 * An empty page type that adds nothing to UI::Page.
 */
#pragma once
#include "ui/pages/Page.h"

namespace Ornavel::Menu::ShipProperties {

class ShipPropertiesPage : public UI::Page {};

}  // namespace Ornavel::Menu::ShipProperties
