#pragma once
// Pieces of the account module shared by its files.
#include <cstdint>

#include "server/account/AccountWorld.h"
#include "server/core/Router.h"

namespace Ornavel::Server {

std::int64_t NowSeconds(const Clock& clock);
const SettingsWorld& SettingsOf(const Call& call);
// Makes the account of `call.ukey` with the starting items, binds the key to it and sets
// `call.userId`; returns the id.
std::int64_t CreateAccount(Call& call);

void RegisterSocialRoutes(Router& router, Store& store);
void RegisterAnalyticsRoutes(Router& router, Store& store);

}  // namespace Ornavel::Server
