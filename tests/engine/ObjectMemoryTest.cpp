#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectMemory.h"
#include "engine/scene/Transform.h"

namespace EngineTest {
namespace {

using Engine::ObjectMemory;

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(ObjectMemory, BlocksAreAlignedDistinctAndWholeForEverySize) {
    ObjectMemory memory(8192);
    struct Block {
        void* at;
        std::size_t size;
    };
    std::vector<Block> blocks;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16},
                                   std::size_t{17}, std::size_t{200}, ObjectMemory::kLargest,
                                   ObjectMemory::kLargest + 1, std::size_t{100000}}) {
        for (int copy = 0; copy < 3; ++copy) {
            void* at = memory.Allocate(size);
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(Address(at) % ObjectMemory::kGrain, 0u) << size;
            std::memset(at, 0xA5, size);
            blocks.push_back({at, size});
        }
    }
    // No two blocks overlap, the big ones from the general heap included.
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return Address(a.at) < Address(b.at); });
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        EXPECT_GE(Address(blocks[i].at), Address(blocks[i - 1].at) + blocks[i - 1].size);
    }
    for (const Block& block : blocks) {
        memory.Free(block.at, block.size);
    }
    memory.Free(nullptr, 16);
}

TEST(ObjectMemory, AFreedBlockGoesToTheNextBlockOfItsSizeOnly) {
    ObjectMemory memory(8192);
    void* small = memory.Allocate(40);
    void* other = memory.Allocate(100);
    memory.Free(small, 40);
    // Another size does not take it; the same rounded size does.
    void* larger = memory.Allocate(64);
    EXPECT_NE(larger, small);
    EXPECT_EQ(memory.Allocate(33), small);
    memory.Free(other, 100);
    EXPECT_EQ(memory.Allocate(100), other);
}

TEST(ObjectMemory, BlocksMadeInTurnAreNeighboursAndAFullChunkOpensAnother) {
    ObjectMemory memory(4096);
    void* first = memory.Allocate(64);
    EXPECT_EQ(Address(memory.Allocate(32)), Address(first) + 64);
    EXPECT_EQ(memory.ChunkCount(), 1u);
    // 96 bytes used; 4000 more fit in the chunk, the next block does not.
    for (int i = 0; i < 4000 / 16; ++i) {
        memory.Allocate(16);
    }
    EXPECT_EQ(memory.ChunkCount(), 1u);
    memory.Allocate(16);
    EXPECT_EQ(memory.ChunkCount(), 2u);
    // Big blocks never take a chunk.
    memory.Free(memory.Allocate(ObjectMemory::kLargest + 1), ObjectMemory::kLargest + 1);
    EXPECT_EQ(memory.ChunkCount(), 2u);
}

class Marker : public Engine::Behaviour {
public:
    int value = 3;
};

class WideMarker : public Engine::Behaviour {
public:
    char bytes[600] = {};
};

// Engine objects made one after another lie together: a game object, its transform and its
// components. This is what lets a frame reach a few live behaviours scattered through a big
// scene without a page for each. Blocks freed by earlier tests in this process are handed out
// first, wherever they lie, so the objects are made until a new chunk opens, where nothing freed
// is waiting.
TEST(ObjectMemory, AnObjectItsTransformAndItsComponentsLieTogether) {
    if (!ObjectMemory::Enabled()) {
        GTEST_SKIP() << "objects come from the general heap under AddressSanitizer";
    }
    Engine::HeadlessRunner runner;
    const auto makeOne = [] {
        Engine::GameObject* object = Engine::GameObject::Create("Marked");
        return std::pair{object, object->AddComponent<Marker>()};
    };
    const std::size_t chunks = ObjectMemory::Objects().ChunkCount();
    for (int made = 0; ObjectMemory::Objects().ChunkCount() == chunks; ++made) {
        ASSERT_LT(made, 1000000) << "no new chunk opened";
        makeOne();
    }
    for (int i = 0; i < 50; ++i) {
        const auto [object, marker] = makeOne();
        const std::uintptr_t parts[] = {Address(object), Address(object->GetTransform()), Address(marker)};
        const auto [low, high] = std::minmax_element(std::begin(parts), std::end(parts));
        EXPECT_LT(*high - *low, 512u) << "object " << i;
    }
}

// Destroying and making the same scene again reuses the memory of the first: a block freed under
// the wrong size would sit unused, and the pool would grow with every round.
TEST(ObjectMemory, ASceneMadeAndDestroyedOverAndOverDoesNotGrowThePool) {
    if (!ObjectMemory::Enabled()) {
        GTEST_SKIP() << "objects come from the general heap under AddressSanitizer";
    }
    Engine::HeadlessRunner runner;
    const auto makeAndDestroy = [&runner] {
        Engine::GameObject* root = Engine::GameObject::Create("Root");
        for (int i = 0; i < 6000; ++i) {
            Engine::GameObject* child = Engine::GameObject::Create("Child", root);
            if (i % 2 == 0) {
                child->AddComponent<Marker>();
            } else {
                child->AddComponent<WideMarker>();
            }
        }
        Engine::Object::Destroy(root);
        runner.Step();
    };
    makeAndDestroy();
    const std::size_t chunks = ObjectMemory::Objects().ChunkCount();
    for (int round = 0; round < 5; ++round) {
        makeAndDestroy();
    }
    EXPECT_EQ(ObjectMemory::Objects().ChunkCount(), chunks);
}

}  // namespace
}  // namespace EngineTest
