/*
 * Pins down how texture slots, the tables that name them and the bind groups built from them
 * behave together. Most tests build a Cache around a texture for slot 0, add others, and advance
 * time with end_frame, which raises the frame counter, drops idle slots and prunes whatever names
 * them. Textures are plain numbered integers, so a test can tell which one a slot holds.
 */
#include "render/texture_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/payloads.h"

namespace korv::render {
namespace {

// Move-only, like a GPU texture.
using Texture = std::unique_ptr<int>;
using Cache = TextureCache<Texture, std::string>;

Texture texture(int id) { return std::make_unique<int>(id); }

TEST(TextureSlots, FirstVacantSlotFromOneUpIsReused) {
  // The texture given to the constructor takes slot 0, so the first add returns 1.
  TextureSlots<Texture> slots(texture(0));
  EXPECT_EQ(slots.add(texture(1), 1, 0), 1u);
  EXPECT_EQ(slots.add(texture(2), 3, 0), 2u);
  EXPECT_EQ(slots.add(texture(3), 1, 0), 3u);
  EXPECT_EQ(*slots.find(2)->texture, 2);
  EXPECT_EQ(slots.find(2)->levels, 3u);
  // Slot 9 was never filled: a lookup yields null and marking it used reports false.
  EXPECT_EQ(slots.find(9), nullptr);
  EXPECT_FALSE(slots.mark_used(9, 5));
}

TEST(TextureSlots, ASlotGoesAtTheFrameEndThatMakesTheCounterItsLastUsePlus121) {
  Cache cache(texture(0));
  const u32 idle = cache.slots.add(texture(1), 1, cache.frame);   // last used at 0
  const u32 busy = cache.slots.add(texture(2), 1, cache.frame);
  // Stops at counter 120, one frame short of the limit for a slot last used at 0.
  for (int i = 0; i < 120; ++i) {
    cache.end_frame();
    // Marked after end_frame, so its last use equals the current counter and it outlives the next
    // frame end.
    cache.slots.mark_used(busy, cache.frame);  // used every frame
  }
  EXPECT_EQ(cache.frame, 120u);
  EXPECT_FALSE(cache.slots.vacant(idle));
  cache.end_frame();  // counter 121 = 0 + 121
  EXPECT_TRUE(cache.slots.vacant(idle));
  EXPECT_FALSE(cache.slots.vacant(busy));
  EXPECT_FALSE(cache.slots.vacant(0));  // slot 0 is never dropped
  // Takes the counter to 621. The busy slot, unused since 120, reaches its own limit at 241 on the
  // way.
  for (int i = 0; i < 500; ++i) cache.end_frame();
  EXPECT_FALSE(cache.slots.vacant(0));
  // The dropped slot is the next one reused.
  EXPECT_EQ(cache.slots.add(texture(3), 1, cache.frame), idle);
}

TEST(TextureSlots, BoundViewsInIndexOrderAndAVacantOneIsFatal) {
  Cache cache(texture(0));
  const u32 a = cache.slots.add(texture(10), 1, 0);
  const u32 b = cache.slots.add(texture(20), 1, 0);
  // Repeats and zeros are deliberate: the result keeps one view per position and does not merge
  // equal slots.
  const SlotSet set = {b, 0, a, 0, 0, 0, 0, b};
  const auto views = bound_texture_views(std::span<const u32>(set), cache.slots);
  ASSERT_EQ(views.size(), 8u);
  EXPECT_EQ(**views[0], 20);
  EXPECT_EQ(**views[1], 0);
  EXPECT_EQ(**views[2], 10);
  EXPECT_EQ(**views[7], 20);
  // Only slots 1 and 2 were added, so 7 is vacant.
  const std::array<u32, 2> bad = {a, 7};
  try {
    bound_texture_views(std::span<const u32>(bad), cache.slots);
    // Reached only if nothing was thrown; without it a missing error would pass unnoticed.
    FAIL() << "a vacant slot was bound";
  } catch (const FatalText& e) {
    EXPECT_EQ(e.text, "bound texture");
  }
}

TEST(TextureCache, EvictionPrunesEveryTableThatNamesADroppedSlot) {
  Cache cache(texture(0));
  const u32 old_slot = cache.slots.add(texture(1), 1, 0);
  cache.end_frame();
  // Added at counter 1, a frame later than the old slot.
  const u32 kept = cache.slots.add(texture(2), 1, cache.frame);

  const DecodedKey old_key{0x1111, 0x100, 8, 8, 1, 1, 0};
  const DecodedKey kept_key{0x2222, 0x200, 8, 8, 1, 1, 0};
  cache.tables.insert_decoded(old_key, old_slot);
  cache.tables.insert_decoded(kept_key, kept);
  cache.tables.insert_gpu_copy(0x1000, GpuCopy{{{0x1000, 64, 64, 2}, 0}, 16, 8, old_slot});
  cache.tables.insert_gpu_copy(0x2000, GpuCopy{{{0x2000, 64, 64, 2}, 5}, 16, 8, kept});
  cache.insert_bind_group({0, old_slot, 0, 0, 0, 0, 0, 0}, "old");
  cache.insert_bind_group({kept, 0, 0, 0, 0, 0, 0, 0}, "kept");
  // Names one live and one dropped slot; a single dropped member must be enough to remove the
  // group.
  cache.insert_bind_group({kept, 0, 0, 0, 0, 0, 0, old_slot}, "mixed");

  // One frame has already ended, so 120 more bring the counter to 121, the old slot's limit, while
  // the other slot is renewed each time.
  for (int i = 0; i < 120; ++i) {
    cache.end_frame();
    cache.slots.mark_used(kept, cache.frame);
  }
  ASSERT_TRUE(cache.slots.vacant(old_slot));
  EXPECT_EQ(cache.tables.find_decoded(old_key), std::nullopt);
  EXPECT_EQ(cache.tables.find_decoded(kept_key), kept);
  EXPECT_EQ(cache.tables.find_gpu_copy(0x1000), nullptr);
  ASSERT_NE(cache.tables.find_gpu_copy(0x2000), nullptr);
  EXPECT_EQ(cache.bind_group_count(), 1u);
  EXPECT_EQ(*cache.find_bind_group({kept, 0, 0, 0, 0, 0, 0, 0}), "kept");
  // A slot taken again after the drop makes its bind group afresh.
  const u32 reused = cache.slots.add(texture(3), 1, cache.frame);
  EXPECT_EQ(reused, old_slot);
  // The new texture has the same slot number, so a group left over from the old one would be found
  // here and would still refer to the dropped texture.
  EXPECT_EQ(cache.find_bind_group({0, reused, 0, 0, 0, 0, 0, 0}), nullptr);
}

TEST(TextureTables, InsertReplacesAndHandsBackTheOldValue) {
  Cache cache(texture(0));
  const DecodedKey key{7, 0x80, 4, 4, 6, 1, 0};
  // An insert returns the value it displaced, or nothing when the key was new.
  EXPECT_EQ(cache.tables.insert_decoded(key, 3), std::nullopt);
  EXPECT_EQ(cache.tables.insert_decoded(key, 4), 3u);
  EXPECT_EQ(cache.tables.find_decoded(key), 4u);
  DecodedKey other = key;
  other.palette_format = 2;  // every field is part of the key
  EXPECT_EQ(cache.tables.find_decoded(other), std::nullopt);

  const GpuCopy first{{{0x40, 32, 32, 1}, 0}, 8, 8, 1};
  // Same address but a different size: the address alone is the key, so this replaces the first
  // copy.
  const GpuCopy second{{{0x40, 32, 64, 1}, 0}, 16, 8, 2};
  EXPECT_EQ(cache.tables.insert_gpu_copy(0x40, first), std::nullopt);
  EXPECT_EQ(cache.tables.insert_gpu_copy(0x40, second), first);
  EXPECT_EQ(cache.tables.remove_gpu_copy(0x40), second);
  EXPECT_EQ(cache.tables.remove_gpu_copy(0x40), std::nullopt);

  // The same rule holds for bind groups, here keyed by a set of eight zero slots.
  EXPECT_EQ(cache.insert_bind_group({}, "a"), std::nullopt);
  EXPECT_EQ(cache.insert_bind_group({}, "b"), "a");
}

TEST(TextureTables, AChangedRangeDropsCopiesAndMemoryPathsInsideItAndTheMemo) {
  TextureTables tables;
  // Two addresses on each side of the boundaries: just below the start, on it, just below the end,
  // and on the end.
  for (u32 a : {0x0FE0u, 0x1000u, 0x1FE0u, 0x2000u}) {
    tables.insert_gpu_copy(a, GpuCopy{{{a, 32, 32, 1}, 0}, 8, 8, 1});
    tables.add_memory_path(a);
  }
  // Lies well outside the range forgotten below, yet is expected to be gone: a change anywhere
  // empties the whole memo.
  tables.insert_content_hash(0x5000, 64, 99);
  tables.forget_range(0x1000, 0x2000);
  EXPECT_NE(tables.find_gpu_copy(0x0FE0), nullptr);
  EXPECT_EQ(tables.find_gpu_copy(0x1000), nullptr);
  EXPECT_EQ(tables.find_gpu_copy(0x1FE0), nullptr);
  EXPECT_NE(tables.find_gpu_copy(0x2000), nullptr);  // end is exclusive
  EXPECT_TRUE(tables.on_memory_path(0x0FE0));
  EXPECT_FALSE(tables.on_memory_path(0x1000));
  EXPECT_FALSE(tables.on_memory_path(0x1FE0));
  EXPECT_TRUE(tables.on_memory_path(0x2000));
  EXPECT_EQ(tables.find_content_hash(0x5000, 64), std::nullopt);
}

TEST(TextureTables, TheMemoIsPerAddressAndSizeAndLastsOneFrame) {
  Cache cache(texture(0));
  // Two sizes at one address must stay separate entries, neither overwriting the other.
  cache.tables.insert_content_hash(0x100, 32, 1);
  cache.tables.insert_content_hash(0x100, 64, 2);
  EXPECT_EQ(cache.tables.find_content_hash(0x100, 32), 1u);
  EXPECT_EQ(cache.tables.find_content_hash(0x100, 64), 2u);
  EXPECT_EQ(cache.tables.find_content_hash(0x120, 32), std::nullopt);
  // Ending the frame clears the memo, so the same range has to be hashed again in the next one.
  cache.end_frame();
  EXPECT_EQ(cache.tables.find_content_hash(0x100, 32), std::nullopt);
}

}  // namespace
}  // namespace korv::render
