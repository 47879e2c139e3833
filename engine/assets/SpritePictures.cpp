/*
 * Keeps one process-wide table from a sprite's address to its encoded bytes, and each public call
 * holds the table's mutex while it works. Sprites are held weakly, so an entry does not prolong a
 * sprite's life, and a matching address alone does not prove identity.
 */
#include "engine/assets/SpritePictures.h"

#include <iterator>
#include <mutex>
#include <unordered_map>

namespace Engine {
namespace {

struct Entry {
    std::weak_ptr<const Sprite> owner;
    std::shared_ptr<const SpritePictures::Bytes> bytes;
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<const Sprite*, Entry> entries;
};

Registry& Shared() {
    static Registry registry;
    return registry;
}

}  // namespace

void SpritePictures::Attach(const std::shared_ptr<const Sprite>& sprite, Bytes encoded) {
    if (!sprite) return;
    Registry& registry = Shared();
    std::lock_guard lock(registry.mutex);
    // This sweep is the only removal, so bytes of dead sprites stay until the next attach with a
    // sprite.
    for (auto it = registry.entries.begin(); it != registry.entries.end();) {
        it = it->second.owner.expired() ? registry.entries.erase(it) : std::next(it);
    }
    registry.entries[sprite.get()] = Entry{sprite, std::make_shared<const Bytes>(std::move(encoded))};
}

std::shared_ptr<const SpritePictures::Bytes> SpritePictures::EncodedOf(const Sprite& sprite) {
    Registry& registry = Shared();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.entries.find(&sprite);
    if (found == registry.entries.end()) return nullptr;
    // The address may belong to a newer sprite than the one the bytes were attached to.
    if (found->second.owner.lock().get() != &sprite) return nullptr;
    // Shared ownership keeps the bytes usable after the lock is released, even if the entry is
    // then replaced or swept.
    return found->second.bytes;
}

std::size_t SpritePictures::Count() {
    Registry& registry = Shared();
    std::lock_guard lock(registry.mutex);
    std::size_t alive = 0;
    for (const auto& [sprite, entry] : registry.entries) alive += entry.owner.expired() ? 0 : 1;
    return alive;
}

}  // namespace Engine
