// Change tracking, register deltas and the state, draw and copy hashes.
#include <gtest/gtest.h>

#include "gx/attributes.h"
#include "gx/delta.h"
#include "gx/event_hash.h"
#include "gx/registers.h"
#include "gx/tev_usage.h"
#include "gx/tracking.h"
#include "gx_test_support.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::gx {
namespace {

using testing::Bytes;
using testing::StreamBuilder;

// Starts from a fresh Fnv1a on each call, so no hash depends on an earlier one. An empty span
// returns the starting value, which KnownValues checks.
u64 fnv(std::span<const u8> bytes) {
  Fnv1a f;
  f.bytes(bytes);
  return f.value;
}

// Each case gets its own DecoderRun, so registers, hashes and change records left by one case
// cannot reach the next.
TEST(Tracking, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(DecoderRun&)> run;
  };
  const Case cases[] = {
      {"three writes of one BP register give one entry with the last value",
       [](DecoderRun& r) {
         // Tracking has to be on before the stream is fed, because a write made while it is off
         // leaves no entry for the delta to pick up.
         r.state.tracking = true;
         r.feed(StreamBuilder().bp(0x30, 1).bp(0x31, 9).bp(0x30, 2).bp(0x30, 3));
         const RegisterDelta d = take_register_delta(r.state);
         EXPECT_EQ(d.bp, (std::vector<std::pair<u8, u32>>{{0x30, 3}, {0x31, 9}}));
       }},
      {"a delta right after mark_all_dirty carries everything; the next one is empty",
       [](DecoderRun& r) {
         // Tracking is never turned on in this case, so these two values can reach the delta only
         // through mark_all_dirty.
         r.feed(StreamBuilder().bp(0xE0, 0x000123).bp(0x30, 5));
         mark_all_dirty(r.state);
         const RegisterDelta d = take_register_delta(r.state);
         // The sizes are those of whole register files: 256 BP, 256 CP and 0x1058 = 4184 XF words,
         // the last at 0x1057. Texture memory arrives as a single 1 MiB range starting at offset
         // 0.
         EXPECT_EQ(d.bp.size(), 256u);
         EXPECT_EQ(d.cp.size(), 256u);
         EXPECT_EQ(d.xf.size(), 4184u);
         ASSERT_TRUE(d.tev_colors.has_value());
         EXPECT_EQ((*d.tev_colors)[0], 0x000123u);
         ASSERT_EQ(d.tmem.size(), 1u);
         EXPECT_EQ(d.tmem[0].offset, 0u);
         EXPECT_EQ(d.tmem[0].bytes.size(), 1u << 20);
         EXPECT_EQ(d.bp[0x30], (std::pair<u8, u32>{0x30, 5}));
         // Taking a delta also empties the change record, so a second take with no write in
         // between equals a default RegisterDelta.
         EXPECT_EQ(take_register_delta(r.state), RegisterDelta{});
       }},
      {"writing a BP register back to its value restores the BP hash",
       [](DecoderRun& r) {
         // The BP hash is an XOR of one term per register. A write swaps the old term for the new
         // one, so 0x111, 0x222, 0x111 ends on the first hash again, whatever happened in between.
         r.feed(StreamBuilder().bp(0x30, 0x111));
         const u64 before = r.state.bp_hash;
         r.feed(StreamBuilder().bp(0x30, 0x222));
         EXPECT_NE(r.state.bp_hash, before);
         r.feed(StreamBuilder().bp(0x30, 0x111));
         EXPECT_EQ(r.state.bp_hash, before);
       }},
      {"an XF word beyond 0x1057 is neither stored nor recorded",
       [](DecoderRun& r) {
         r.state.tracking = true;
         // The burst covers 0x1056 to 0x1059. The first two words fit and are kept; the last two
         // lie beyond the XF words and are dropped without a fatal error.
         r.feed(StreamBuilder().xf(0x1056, {1, 2, 3, 4}));
         const RegisterDelta d = take_register_delta(r.state);
         EXPECT_EQ(d.xf, (std::vector<std::pair<u16, u32>>{{0x1056, 1}, {0x1057, 2}}));
         expect_hashes_recomputed(r.state);
       }},
      {"a register written by an earlier stage does not enter the TEV hash",
       [](DecoderRun& r) {
         // Stage 0 writes register 1 from constants; stage 1 reads register 1.
         r.feed(StreamBuilder()
                    .bp(0x00, 1 << 10)
                    .bp(0xC0, 1 << 22 | 0xFFFF)
                    .bp(0xC1, 1 << 22 | 7 << 13 | 7 << 10 | 7 << 7 | 7 << 4)
                    .bp(0xC2, 0xFFF2)
                    .bp(0xC3, 7 << 13 | 7 << 10 | 7 << 7 | 1 << 4));
         const u64 hash = tev_register_hash(r.state);
         // BP 0xE2 and 0xE3 hold the colour of register 1. Stage 0 overwrites that register before
         // stage 1 reads it, so the value loaded here cannot affect the draw and must not change
         // its hash.
         r.feed(StreamBuilder().bp(0xE2, 0x0FF0FF).bp(0xE3, 0x0FF0FF));
         EXPECT_EQ(tev_register_hash(r.state), hash);
         EXPECT_EQ(tev_register_usage(r.state.bp), (std::array<u8, 8>{0, 0, 0, 0, 0, 0, 0, 0}));
       }},
      {"registers that only trigger work stay out of the BP hash",
       [](DecoderRun& r) {
         // The hash is compared before and after the writes, so a register that wrongly entered it
         // with a new value would show up as a difference.
         const u64 before = r.state.bp_hash;
         r.feed(StreamBuilder().bp(0x52, 0x123).bp(0x47, 1).bp(0xE5, 7).bp(0x64, 3).bp(0xFE, 0xFFFFFF).bp(0x23, 1));
         EXPECT_EQ(r.state.bp_hash, before);
       }},
      {"with tracking off nothing is recorded, the hashes still follow",
       [](DecoderRun& r) {
         r.feed(StreamBuilder().bp(0x30, 1).cp(0x50, 2).xf(0x10, {3}).bp(0xE0, 4));
         // Tracking is switched on only after the writes. It does not look back, so the delta
         // stays empty even though the registers changed.
         r.state.tracking = true;
         EXPECT_EQ(take_register_delta(r.state), RegisterDelta{});
         expect_hashes_recomputed(r.state);
       }},
      {"mark_all_dirty lists an XF word already listed again",
       [](DecoderRun& r) {
         r.state.tracking = true;
         r.feed(StreamBuilder().xf(0x20, {7}));
         mark_all_dirty(r.state);
         const RegisterDelta d = take_register_delta(r.state);
         // mark_all_dirty appends all 4184 words without looking for earlier entries, so 0x20
         // appears twice: 1 + 4184 = 4185. The earlier entry stays in front.
         EXPECT_EQ(d.xf.size(), 4185u);
         EXPECT_EQ(d.xf[0], (std::pair<u16, u32>{0x20, 7}));
       }},
      {"palette loads record their texture-memory range",
       [](DecoderRun& r) {
         r.state.tracking = true;
         r.host.memory.write(0x800, std::vector<u8>(32, 0xAB));
         // BP 0x64 takes the source address in units of 32 bytes, here 0x800 >> 5 = 0x40. In BP
         // 0x65 the low bits give the target in units of 512 bytes, 2 << 9 = 1024, and the field
         // from bit 10 gives the length, where 1 means 32 bytes.
         r.feed(StreamBuilder().bp(0x64, 0x800 >> 5).bp(0x65, 1 << 10 | 2));
         const RegisterDelta d = take_register_delta(r.state);
         ASSERT_EQ(d.tmem.size(), 1u);
         EXPECT_EQ(d.tmem[0], (TmemBytes{2 << 9, std::vector<u8>(32, 0xAB)}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecoderRun run;
    c.run(run);
  }
}

TEST(Tracking, DeltaCarriesValuesAtTakeTimeAndApplyLeavesTargetBookkeeping) {
  GxState source = new_gx_state();
  source.tracking = true;
  store_bp(source, 0x40, 1);
  store_cp(source, 0x50, 2);
  store_xf(source, 0x1000, 3);
  // Written again without tracking: the delta still sends the latest value.
  source.tracking = false;
  // The record remembers which registers changed, not their values; those are read when the delta
  // is taken. That is why 11 is sent although the tracked write stored 1.
  store_bp(source, 0x40, 11);
  const RegisterDelta delta = take_register_delta(source);
  EXPECT_EQ(delta.bp, (std::vector<std::pair<u8, u32>>{{0x40, 11}}));

  GxState target = new_gx_state();
  const u64 hash = target.bp_hash;
  // Tracking is on in the target to prove that applying a delta does not record the applied writes
  // as new changes.
  target.tracking = true;
  apply_register_delta(target, delta);
  EXPECT_EQ(target.bp[0x40], 11u);
  EXPECT_EQ(target.cp[0x50], 2u);
  EXPECT_EQ(target.xf[0x1000], 3u);
  // Applying fills the register arrays but leaves bp_hash as it was. Code that needs the target's
  // hashes after this cannot rely on the running values.
  EXPECT_EQ(target.bp_hash, hash);
  EXPECT_EQ(take_register_delta(target), RegisterDelta{});
}

TEST(Tracking, FatalTexts) {
  GxState state = new_gx_state();
  RegisterDelta bad_xf;
  // 0x1058 is the first address past the last XF word, 0x1057.
  bad_xf.xf.push_back({0x1058, 1});
  EXPECT_EQ(fatal_text_of([&] { apply_register_delta(state, bad_xf); }), "register delta names XF address 0x1058");
  RegisterDelta bad_tmem;
  // 0xFFFF0 + 17 ends one byte past the 1 MiB of texture memory; 16 bytes would have fitted
  // exactly.
  bad_tmem.tmem.push_back({0xFFFF0, std::vector<u8>(17)});
  EXPECT_EQ(fatal_text_of([&] { apply_register_delta(state, bad_tmem); }),
            "register delta writes 17 bytes of texture memory at 0xFFFF0");
  // This borrow lives until the end of the test, so taking a delta while it is held is fatal.
  // Checks that need the change record have to come before it.
  auto borrowed = state.changes.borrow_mut();
  EXPECT_EQ(fatal_text_of([&] { take_register_delta(state); }), "a guest-machine member was used again while in use");
}

TEST(Hashes, KnownValues) {
  // The first value is the SplitMix64 output for 0; the others are the usual 64-bit FNV-1a results
  // for the empty string, "a" and "foobar".
  EXPECT_EQ(mix64(0), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(fnv({}), 0xCBF29CE484222325ull);
  const std::string a = "a", foobar = "foobar";
  EXPECT_EQ(fnv({reinterpret_cast<const u8*>(a.data()), a.size()}), 0xAF63DC4C8601EC8Cull);
  EXPECT_EQ(fnv({reinterpret_cast<const u8*>(foobar.data()), foobar.size()}), 0x85944171F73967E8ull);
  // A new state starts with the hashes of the all-zero state.
  const GxState s = new_gx_state();
  // Rebuilds the starting hash from scratch. Each register's term mixes its number from bit 32 up
  // with bit 48 set, so register 0 with value 0 still has a non-zero input. Registers that stay
  // out of the hash add no term.
  u64 bp = 0;
  for (u32 r = 0; r < 256; ++r)
    if (bp_enters_hash(r)) bp ^= mix64(u64(1) << 48 | u64(r) << 32);
  EXPECT_EQ(s.bp_hash, bp);
  EXPECT_EQ(s.xf_hash, full_xf_hash(XfWords{}));
  // Event hash: FNV-1a over six little-endian words.
  const std::array<u64, 6> words = {1, 2, 3, 4, 5, 6};
  // The words are written out low byte first by shifting, 48 bytes in all, so the expected hash
  // does not depend on the host's byte order.
  std::vector<u8> bytes;
  for (u64 w : words)
    for (int i = 0; i < 8; ++i) bytes.push_back(u8(w >> (8 * i)));
  EXPECT_EQ(hash_fifo_event(words), fnv(bytes));
}

TEST(Hashes, TevRegisterUsage) {
  struct Case {
    const char* name;
    std::vector<std::pair<u8, u32>> bp;
    // Entries 0-3 stand for the TEV registers and 4-7 for the konst registers. Bits 1, 2 and 4
    // mean red, green and blue is read, 8 means alpha, so 15 is a whole register.
    std::array<u8, 8> usage;
  };
  // Sets the four alpha inputs to selector 7, which names no register, so a case can look at the
  // colour inputs alone.
  const u32 zero_alpha = 7 << 13 | 7 << 10 | 7 << 7 | 7 << 4;
  const std::vector<Case> cases = {
      {"all zero: one stage reading register 0", {}, {15, 0, 0, 0, 0, 0, 0, 0}},
      {"colour inputs a-d name registers by selector / 2, odd selectors read alpha",
       {{0xC0, 3 << 12 | 4 << 8 | 15 << 4 | 15}, {0xC1, zero_alpha}},
       {0, 8, 7, 0, 0, 0, 0, 0}},
      {"alpha inputs below 4 name registers",
       {{0xC0, 0xFFFF}, {0xC1, 3 << 13 | 2 << 4 | 7 << 10 | 7 << 7}},
       {0, 0, 8, 8, 0, 0, 0, 0}},
      {"konst inputs follow the stage's konst selectors",
       {{0xC0, 14 << 12 | 0xFFF}, {0xC1, 6 << 13 | 7 << 10 | 7 << 7 | 7 << 4}, {0xF6, 13 << 4 | 30 << 9}},
       {0, 0, 0, 0, 0, 7, 8, 0}},
      {"an odd stage takes its konst selectors from bits 14-23",
       {{0x00, 1 << 10},
        {0xC0, 0xFFFF},
        {0xC1, zero_alpha},
        {0xC2, 14 << 8 | 0xF0FF},
        {0xC3, 6 << 4 | 7 << 13 | 7 << 10 | 7 << 7},
        {0xF6, 19u << 14 | 23u << 19}},
       {0, 0, 0, 0, 0, 0, 0, 3}},
      {"selectors 8-11 pick nothing",
       {{0xC0, 14 << 12 | 0xFFF}, {0xC1, zero_alpha}, {0xF6, 9 << 4}},
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"stages beyond the count in BP 0x00 are not read",
       {{0xC0, 0xFFFF}, {0xC1, zero_alpha}, {0xC2, 0}},
       {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BpRegisters bp{};
    // Registers a case does not list stay 0. BP 0x00 = 0 means one stage, since the stage field
    // holds the count minus one.
    for (auto [r, v] : c.bp) bp[r] = v;
    EXPECT_EQ(tev_register_usage(bp), c.usage);
  }
}

TEST(Hashes, TexturesInUse) {
  BpRegisters bp{};
  bp[0x00] = 4 << 10;  // five stages
  // Each register serves two stages, the even one from bit 0 and the odd one from bit 12. Bit 0x40
  // enables the texture and the low three bits pick the map. Stages 0 and 1 both name map 3, which
  // is listed once.
  bp[0x28] = 0x43 | 0x43 << 12;
  // Stage 2 names map 5 without the enable bit and is skipped; stage 3 enables map 0. The list
  // keeps the order of first use, so 0 follows 3.
  bp[0x29] = 0x05 | 0x40 << 12;
  bp[0x2A] = 0x47;  // stage 4 is active
  bp[0x2B] = 0x46;  // stage 6 is not
  const TextureMaps maps = textures_in_use(bp);
  EXPECT_EQ(std::vector<u8>(maps.list().begin(), maps.list().end()), (std::vector<u8>{3, 0, 7}));
}

TEST(Hashes, TevRegisterHashMasksUnreadComponents) {
  GxState s = new_gx_state();
  s.bp[0xC0] = 0xFF0F;  // colour input c reads register 0 RGB
  s.bp[0xC1] = 7 << 13 | 7 << 10 | 7 << 7 | 7 << 4;
  for (u32& w : s.tev_colors) w = 0x7FF7FF;
  Fnv1a expected;
  // Register 0 takes two words of two fields each. Its alpha, in the upper field of the first
  // word, is unread and masked, which leaves 0x7FF. Registers nobody reads are still hashed, as
  // zeros, so the input is always 16 words.
  const u32 words[16] = {0x7FF, 0x7FF7FF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (u32 w : words) expected.word(w);
  EXPECT_EQ(tev_register_hash(s), expected.value);
}

TEST(Hashes, TextureHashReadsEachTextureOnce) {
  struct Case {
    const char* name;
    u32 image0;
    u32 mode0;
    u32 mode1;
    // Length of the texel prefix the hash must cover. I4 levels of 8x8 and below take one 32-byte
    // block each, so four levels make 128.
    u32 bytes;
    bool palette;
  };
  const Case cases[] = {
      {"8x8 I4, one level", 7 | 7 << 10, 0, 0, 32, false},
      {"8x8 I4 with mip levels 2 + 1 + 1", 7 | 7 << 10, 1 << 5, 2 << 12 | 1 << 8, 128, false},
      {"mip levels without the minimum-LOD term", 7 | 7 << 10, 1 << 6, 1 << 12, 64, false},
      {"8x4 CI8 with its palette and palette format", 7 | 3 << 10 | 9 << 20, 0, 0, 32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeMemory memory;
    std::vector<u8> texels(256);
    // The pattern gives 256 different bytes, so hashing from a wrong offset or for a wrong length
    // changes the result.
    for (u32 i = 0; i < texels.size(); ++i) texels[i] = u8(i * 7 + 1);
    memory.write(0x6000, texels);
    GxState s = new_gx_state();
    for (u32 i = 0; i < 512; ++i) s.tmem[(5 << 9) + i] = u8(i);
    s.bp[0x28] = (0x40 | 5) << 12 | (0x40 | 5);  // stage 0 (and inactive stage 1) use map 5
    s.bp[0xA1] = c.mode0;
    s.bp[0xA5] = c.mode1;
    s.bp[0xA9] = c.image0;
    // The address is stored in units of 32 bytes. BP 0xB9 below places the palette at 5 << 9 in
    // texture memory and carries palette format 2 from bit 10.
    s.bp[0xB5] = 0x6000 >> 5;
    s.bp[0xB9] = 5 | 2 << 10;
    Fnv1a expected;
    expected.bytes(std::span(texels).first(c.bytes));
    // The order matters to FNV-1a: texels first, then the 512 palette bytes, then the palette
    // format as a single byte.
    if (c.palette) {
      expected.bytes(std::span(s.tmem).subspan(5 << 9, 512));
      expected.byte(2);
    }
    EXPECT_EQ(texture_hash(s, memory), expected.value);
  }
}

TEST(Hashes, CopyHashCoversTheCopyRegisters) {
  GxState s = new_gx_state();
  const u32 regs[] = {0x01, 0x02, 0x03, 0x04, 0x49, 0x4A, 0x4B, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x53, 0x54};
  Fnv1a expected;
  for (u32 i = 0; i < 14; ++i) {
    // The values differ per register, so swapping two of them would change the hash. They are
    // written straight into the array, past store_bp, so bp_hash does not move.
    s.bp[regs[i]] = 0x10000 * i + 0x35;
    expected.word(0x10000 * i + 0x35);
  }
  s.bp[0x4C] = 0xFFFF;  // not a copy register
  // The value that triggers the copy is passed as an argument and hashed last, after the fourteen
  // registers. The result carries bp_hash, this hash and four zeros.
  expected.word(0x4003);
  EXPECT_EQ(copy_hashes(s, 0x4003), (std::array<u64, 6>{s.bp_hash, expected.value, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace korv::gx
