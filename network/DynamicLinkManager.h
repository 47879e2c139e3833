#pragma once
// Receives invite links through the deep-link client and announces the invite code they carry.
// A scene component of the content scenes, created again with each of them.
//
// So far it holds the announcement that boot listens to; the deep-link client joins later.
#include <string>

#include "core/scenes/SingletonComponent.h"
#include "engine/Event.h"

namespace Ornavel::Network {

class DynamicLinkManager : public Core::SingletonComponent<DynamicLinkManager> {
public:
    // The value of a received link's `invite_code`, passed on unchanged.
    static inline Engine::Event<std::string> onInviteCodeReceived;
};

}  // namespace Ornavel::Network
