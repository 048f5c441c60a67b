#pragma once
// The shop's parts of the "MainMenu" scene: the shop pane's products, the currency panel on the hub's top
// bar, the purchase confirmation and buy-currency popups, and the starter-pack offer on the main pane.
#include "engine/core/Object.h"

class MenuController;

namespace content {

// Fills the hub's shop pane, wires the currency panel and the money popups, and puts the starter-pack banner,
// badge and detail popup on the main pane. Call once the hub's panes and popups exist.
void BuildShop(engine::Object& root, MenuController& hub);

}  // namespace content
