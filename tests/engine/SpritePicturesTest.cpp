// The pictures attached to sprites that carry their own: found by the very sprite object they were
// attached to, never by another sprite of the same path or one made later at a freed address.
#include "engine/assets/SpritePictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::Sprite;
using Engine::SpritePictures;

TEST(SpritePictures, BytesBelongToTheirSpriteAndGoWithIt) {
    const std::size_t before = SpritePictures::Count();
    auto sprite = std::make_shared<const Sprite>("Icon", "bundle/Icon", 2, 2);
    SpritePictures::Attach(sprite, {1, 2, 3});
    const auto bytes = SpritePictures::EncodedOf(*sprite);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, (SpritePictures::Bytes{1, 2, 3}));
    EXPECT_EQ(SpritePictures::Count(), before + 1);

    // Another sprite of the same path has no picture of its own.
    const Sprite twin("Icon", "bundle/Icon", 2, 2);
    EXPECT_EQ(SpritePictures::EncodedOf(twin), nullptr);

    // Attached again, the newer bytes hold.
    SpritePictures::Attach(sprite, {4});
    EXPECT_EQ(*SpritePictures::EncodedOf(*sprite), (SpritePictures::Bytes{4}));
    EXPECT_EQ(SpritePictures::Count(), before + 1);

    // Once the sprite is gone, sprites made afterwards (whatever address they get) find nothing,
    // and the bytes taken before stay readable for whoever holds them.
    sprite.reset();
    EXPECT_EQ(SpritePictures::Count(), before);
    std::vector<std::shared_ptr<const Sprite>> later;
    for (int i = 0; i < 16; ++i) {
        later.push_back(std::make_shared<const Sprite>("Icon", "bundle/Icon", 2, 2));
        EXPECT_EQ(SpritePictures::EncodedOf(*later.back()), nullptr);
    }
    EXPECT_EQ(*bytes, (SpritePictures::Bytes{1, 2, 3}));
    SpritePictures::Attach(nullptr, {5});
    EXPECT_EQ(SpritePictures::Count(), before);
}

}  // namespace
