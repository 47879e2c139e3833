#pragma once
// The player's piggy bank: one at a time, of a type of the world; it fills by a step for each
// reward item of kind PiggyBank (a won match) up to the type's maximum, can be bought from its
// minimum through the type's product, which grants the filled value in hard currency, and after
// its end stays on offer for the world's last-chance hours. Once bought or past its last chance,
// the next one (of the next type, the last type repeating) is opened when the client asks.
#include <optional>

#include "network/response/PiggyBank.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/shop/ShopWorld.h"

namespace Ornavel::Server::Shop {

void MigratePiggyBanks(Store& store);

// The current bank, opening one when there is none; nothing when the world has no piggy banks.
std::optional<Response::PiggyBank> CurrentPiggyBank(Call& call);
// Adds `steps` steps to a running bank that is not bought; a player without one gains nothing.
void AddPiggyBankProgress(Call& call, int steps);
// For `product/buy` of a product that buys a piggy bank: the hard currency the current bank holds,
// and the bank marked bought. Refuses with 687 (ABSENCE_PIGGY_BANK) when the player's bank is not
// one of that product or is already bought, and with 641 (DISABLE_FOR_BUY) below its minimum.
int BreakPiggyBank(Call& call, int productId);
// Whether some piggy bank type is bought through that product.
bool IsPiggyBankProduct(const Call& call, int productId);

}  // namespace Ornavel::Server::Shop
