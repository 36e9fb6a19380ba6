/*
 * Drives use_texture against a recording GPU and fake guest memory, checking which slot a draw
 * gets and what work was done to get it. The slot may come from an earlier upload of the same
 * contents, from a copy already held on the GPU, or from a fresh decode of guest memory with
 * pending copy writes laid over it. Tests change memory, palette or tables between calls, then
 * look at the shared tables, the pending list and the GPU's logs to see which path ran.
 */
#include "render/draw_textures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gx/texture_format.h"
#include "render/tests/fake_memory.h"

namespace korv::render {
namespace {

// Slots are handed out as 1, 2, 3 and so on in upload order, so a slot number tells a test which
// upload it got. The at() in slot_levels throws for a slot past the last upload, such as the 7
// that copy tests plant by hand.
class FakeGpu : public TextureGpu {
 public:
  u32 upload_texture(u32 width, u32 height, const std::vector<std::vector<u32>>& levels) override {
    uploads.push_back(levels);
    const u32 slot = next_slot++;
    slot_level_counts.resize(slot + 1);
    slot_level_counts[slot] = u32(levels.size());
    return slot;
  }
  std::vector<u8> read_back_slot(u32 slot) override {
    read_backs.push_back(slot);
    return readback_texels;
  }
  u32 slot_levels(u32 slot) override { return slot_level_counts.at(slot); }
  void mark_slot_used(u32 slot) override { used.push_back(slot); }

  u32 next_slot = 1;
  std::vector<u32> slot_level_counts{1};
  std::vector<std::vector<std::vector<u32>>> uploads;
  std::vector<u32> read_backs;
  std::vector<u8> readback_texels;
  std::vector<u32> used;
};

// An 8 x 8 I8 texture at 0x1000 (one 64-byte block).
TextureParams i8_at_0x1000(u32 levels = 1) {
  return {0x1000, 8, 8, gx::kTexI8, levels, gx::texture_byte_size(8, 8, gx::kTexI8, levels), 0, 0};
}

struct Fixture {
  gx::GxState state = gx::new_gx_state();
  testing::FakeMemory memory;
  TextureTables tables;
  RegionTable regions;
  std::vector<CopyWrite> pending;
  // Works on the members above rather than on copies, so they must be declared first, and tests
  // can inspect them after a call.
  TextureBooks books{tables, &regions, pending};
  FakeGpu gpu;

  TextureUse use(const TextureParams& p) { return use_texture(books, gpu, state, p, memory); }
};

TEST(UseTexture, DecodesOnceAndFindsTheSameBytesAgain) {
  Fixture f;
  f.memory.fill(0x1000, 64, 0x40);
  const TextureUse first = f.use(i8_at_0x1000());
  EXPECT_EQ(first.slot, 1u);
  EXPECT_EQ(first.levels, 1u);
  ASSERT_EQ(f.gpu.uploads.size(), 1u);
  EXPECT_EQ(f.gpu.uploads[0][0][0], 0x40404040u);

  f.memory.reads.clear();
  const TextureUse again = f.use(i8_at_0x1000());
  EXPECT_EQ(again.slot, 1u);
  EXPECT_EQ(f.gpu.uploads.size(), 1u);
  EXPECT_TRUE(f.memory.reads.empty());  // the content hash is memoised for the frame
  EXPECT_EQ(f.gpu.used, (std::vector<u32>{1, 1}));

  // A new frame rehashes; other bytes make another texture.
  f.tables.clear_content_hashes();
  f.memory.fill(0x1000, 64, 0x41);
  EXPECT_EQ(f.use(i8_at_0x1000()).slot, 2u);
  // The first bytes again find the first texture.
  f.tables.clear_content_hashes();
  f.memory.fill(0x1000, 64, 0x40);
  EXPECT_EQ(f.use(i8_at_0x1000()).slot, 1u);
}

TEST(UseTexture, APaletteChangeIsAnotherTexture) {
  Fixture f;
  TextureParams p{0x2000, 8, 4, gx::kTexCI8, 1, gx::texture_byte_size(8, 4, gx::kTexCI8, 1), 1, gx::kTlutIA8};
  // Only this entry changes between the two calls. The content hashes are not cleared, so the
  // palette must count towards the lookup apart from the memoised hash of the texture bytes.
  f.state.tmem[512] = 0x12;
  EXPECT_EQ(f.use(p).slot, 1u);
  f.state.tmem[512] = 0x13;
  EXPECT_EQ(f.use(p).slot, 2u);
}

TEST(UseTexture, PendingCopyWritesOverlayGuestMemory) {
  // The range read is 0x1000 to 0x100F. The first write covers 0x0FF8 to 0x1007, so only its last
  // eight bytes land; the next two replace offsets 4 and 5, and the last starts one byte past the
  // end.
  std::vector<CopyWrite> pending = {{0x0FF8, std::vector<u8>(16, 1)},  // overlaps the start
                                    {0x1004, std::vector<u8>(2, 2)},
                                    {0x1005, std::vector<u8>(1, 3)},   // later wins
                                    {0x1010, std::vector<u8>(4, 4)}};  // beyond
  testing::FakeMemory memory;
  memory.fill(0x1000, 16, 9);
  EXPECT_EQ(read_memory_overlaid(pending, memory, 0x1000, 16),
            (std::vector<u8>{1, 1, 1, 1, 2, 3, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST(UseTexture, AMatchingGpuCopyIsSampledFromItsSlot) {
  Fixture f;
  const CopyRecord record{{0x1000, 32, 32, 1}, kCopyI4};
  // Uploads in this test would start at slot 1, so getting 7 back shows that the copy itself was
  // sampled.
  f.tables.insert_gpu_copy(0x1000, {record, 8, 8, 7});
  const TextureParams i4{0x1000, 8, 8, gx::kTexI4, 1, 32, 0, 0};
  const TextureUse use = f.use(i4);
  EXPECT_EQ(use.slot, 7u);
  EXPECT_EQ(use.levels, 1u);
  EXPECT_TRUE(f.gpu.uploads.empty());
  EXPECT_EQ(f.gpu.used, (std::vector<u32>{7}));
}

TEST(UseTexture, AGpuCopyReadOtherwiseMovesToGuestMemory) {
  Fixture f;
  const CopyRecord record{{0x1000, 32, 32, 1}, kCopyI4};
  f.tables.insert_gpu_copy(0x1000, {record, 8, 8, 7});
  // Each channel is 0xA0, which I4 keeps as the nibble 0xA. Two texels share a byte, so 64 texels
  // make 32 bytes of 0xAA. Guest memory stays zero here, so those bytes can reach the decoder only
  // through the pending write.
  f.gpu.readback_texels.assign(8 * 8 * 4, 0xA0);
  // Read as I8 of the same size: the copy's I4 bytes (0xAA each) are what
  // the texture decodes from.
  const TextureUse use = f.use({0x1000, 8, 4, gx::kTexI8, 1, 32, 0, 0});
  EXPECT_EQ(f.gpu.read_backs, (std::vector<u32>{7}));
  EXPECT_EQ(f.tables.find_gpu_copy(0x1000), nullptr);
  EXPECT_TRUE(f.tables.on_memory_path(0x1000));
  ASSERT_EQ(f.pending.size(), 1u);
  EXPECT_EQ(f.pending[0].bytes, std::vector<u8>(32, 0xAA));
  EXPECT_EQ(use.slot, 1u);
  ASSERT_EQ(f.gpu.uploads.size(), 1u);
  EXPECT_EQ(f.gpu.uploads[0][0][0], 0xAAAAAAAAu);
}

TEST(UseTexture, RewrittenCopyMemoryDropsWhatWasKeptForIt) {
  Fixture f;
  const TextureRegion region{0x1000, 32, 32, 1};
  // The hash has to be taken before the fill below, since the mismatch between the two is what
  // reveals the rewrite.
  register_region(f.regions, 0x1000, region, hash_texture_rows(f.memory, region));
  f.tables.insert_gpu_copy(0x1000, {{region, kCopyI4}, 8, 8, 7});
  f.tables.insert_gpu_copy(0x1020, {{{0x1020, 32, 32, 1}, kCopyI4}, 8, 8, 8});
  f.pending = {{0x1000, std::vector<u8>(32, 5)}, {0x3000, std::vector<u8>(4, 6)}};
  f.tables.add_memory_path(0x1000);

  f.memory.fill(0x1000, 4, 0x77);  // the game rewrote the copy's memory
  f.use({0x1000, 8, 8, gx::kTexI4, 1, 32, 0, 0});
  EXPECT_EQ(f.tables.find_gpu_copy(0x1000), nullptr);
  EXPECT_NE(f.tables.find_gpu_copy(0x1020), nullptr);  // at the end of the range, outside it
  EXPECT_FALSE(f.tables.on_memory_path(0x1000));
  ASSERT_EQ(f.pending.size(), 1u);
  EXPECT_EQ(f.pending[0].address, 0x3000u);
  ASSERT_EQ(f.gpu.uploads.size(), 1u);  // decoded from guest memory, not from a copy
  EXPECT_TRUE(f.gpu.read_backs.empty());
}

}  // namespace
}  // namespace korv::render
