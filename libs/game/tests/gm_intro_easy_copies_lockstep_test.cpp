// The easy intro's costume copies in lockstep with guest code written from
// their steps, in both floating-point modes: the variant-4 builder over
// costume counts at and past the cap (high bits in the count's register),
// the copies' slots with the kind-14 offset, the sprite builder's jittered
// grid with its conversions read from unusual bias constants, the square
// root over its branches and the reveal proc's countdowns. The block-
// dispatched ones write the guest's register saves, which the fixture's
// distinct callee-saved registers show.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_intro_easy_copies_lockstep();

namespace korv::game::gm_intro_easy_copies_lockstep {
namespace {

constexpr u32 kCopies = 0x801851C0, kRoot = 0x801855BC, kSpriteBuilder = 0x801857C4, kReveal = 0x801859C8;
constexpr u32 kBuilder = 0x80185A0C;
constexpr u32 kCostume = 0x804735E8, kCopy = 0x8047368C;
constexpr u32 kKindB = kCopy + 0x10, kFlagB = kCopy + 0x1C;
constexpr u32 kSequence = kCostume + 0x90, kSpriteGObj = kCostume + 0x9C, kCount = kCostume + 0xA0;
constexpr u32 kCaptured = kCostume + 0xA1;
// The tables meet end to end with room for 28 kinds: 28 scales of 4 bytes end at 0x803D92B8, 28
// offsets of 12 bytes at 0x803D9408. A case with kind 28 or more would plant its values over the
// next table.
constexpr u32 kCharScale = 0x803D9248, kCharOffset = 0x803D92B8, kKerrathOffset = 0x803D9408;
constexpr u32 kCaptureCamera = 0x804D65F0, kP2 = 0x804D6600, kProcBits = 0x804D783C;
constexpr u32 kCameraKind = 0x804D784B, kSObjKind = 0x804D7960, kFacing = 0x804DA540;
constexpr u32 kSignedBias = 0x804DA560, kUnsignedBias = 0x804DA598, kNegativeRoot = 0x80400770;

// The stand-ins answer from scratch words: the next GObj, the next random
// value, the costume count, the next sprite, the proc record.
constexpr u32 kScratch = 0x80700000;
constexpr u32 kNextGObj = kScratch, kNextRandom = kScratch + 4, kCostumes = kScratch + 8;
constexpr u32 kNextSprite = kScratch + 12, kRandoms = kScratch + 0x100;
constexpr u32 kGObjs = 0x80710000, kSprites = 0x80720000, kProc = 0x80730000, kP2Root = 0x80740000;

u32 word(rt::Cpu& c, u32 a) { return rt::read32(c, a); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Quiet NaNs told apart by their low bits: where two meet in one operation, the payload of the
// result tells which operand it came from.
f32 nan_with(u32 payload) { return std::bit_cast<f32>(0x7FC00000u | payload); }

void gobj_create(rt::Cpu& c) {
  const u32 n = word(c, kNextGObj);
  rt::write32(c, kNextGObj, n + 1);
  c.regs.gpr[3] = kGObjs + 0x100 * n;
}
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }
void costumes(rt::Cpu& c) { c.regs.gpr[3] = word(c, kCostumes); }
// The low half of the argument comes back in the answer, so 0x80740123 gives 0x80750123 and a
// wrong argument shows wherever the answer is stored.
void load_camera(rt::Cpu& c) { c.regs.gpr[3] = 0x80750000 + (c.regs.gpr[3] & 0xFFFF); }
void new_sprite(rt::Cpu& c) {
  const u32 n = word(c, kNextSprite);
  rt::write32(c, kNextSprite, n + 1);
  c.regs.gpr[3] = kSprites + 0x100 * n;
}
void random(rt::Cpu& c) {
  const u32 n = word(c, kNextRandom);
  rt::write32(c, kNextRandom, n + 1);
  const f64 v = std::bit_cast<f32>(word(c, kRandoms + 4 * (n % 20)));
  c.regs.fpr[1] = {v, v};
}
// Packs both arguments into the answer, so (2, 5) gives 0x80760025; the pair stays unambiguous
// while r4 is under 0x10.
void entered(rt::Cpu& c) { c.regs.gpr[3] = 0x80760000 + c.regs.gpr[3] * 0x10 + c.regs.gpr[4]; }
void nothing(rt::Cpu&) {}

void set_up(testing::LockstepBench& b) {
  b.load(guest_code_gm_intro_easy_copies_lockstep());
  b.register_unit("vantor/gm/gm_1832");
  namespace rk = rt::return_kind;
  b.register_port(0x803901F0, gobj_create, rk::r3);
  b.register_port(0x8038FD54, setup_proc, rk::r3);
  b.register_port(0x80169238, costumes, rk::r3);
  b.register_port(0x8036A590, load_camera, rk::r3);
  b.register_port(0x803A477C, new_sprite, rk::r3);
  b.register_port(0x80380528, random, rk::f1);
  b.register_port(0x80037054, entered, rk::r3);
  for (const u32 callee : {0x803A55DCu, 0x8039084Cu, 0x8039075Cu, 0x80390A70u, 0x8039069Cu, 0x800121FCu,
                           0x800323A0u, 0x800334CCu, 0x8003254Cu, 0x80033094u, 0x80033208u, 0x80032768u,
                           0x80032828u, 0x80033B3Cu, 0x800359A8u, 0x80390228u})
    b.register_port(callee, nothing, rk::none);
  rt::Cpu& c = b.cpu();
  // Callee-saved registers that tell each save slot apart.
  for (u32 n = 14; n < 32; ++n) {
    // r27 starts as 0x5A1B1B1B, its own number in three bytes, so a value from the wrong save slot
    // names the register it belongs to.
    c.regs.gpr[n] = 0x5A000000 + 0x10101 * n;
    // The halves of a pair differ, as 27.125 and -27.75 in f27, so a restore that copies one half
    // into both is seen.
    c.regs.fpr[n] = {f64(n) + 0.125, -f64(n) - 0.75};
  }
  // Stack below r1 the guest never wrote: the copies' unwritten third word.
  for (u32 a = testing::kStackTop - 0x400; a < testing::kStackTop; a += 4) rt::write32(c, a, 0xC0DE0000 + a % 0x400);
}

void expect_clean(testing::LockstepBench& b, u32 fn) {
  const testing::CheckResult r = b.check(fn);
  // A check that compared nothing would also have an empty mismatch list, so the count must be
  // above zero before that list means anything.
  EXPECT_GT(r.checks, 0u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

struct CopiesCase {
  std::string what;
  u32 costumes;  // the answer's whole register
  u8 kind;
  u8 flag;
  f32 offset[3], extra[3];
};

void set_copies_data(rt::Cpu& c, const CopiesCase& k) {
  rt::write32(c, kCostumes, k.costumes);
  rt::write8(c, kKindB, k.kind);
  rt::write8(c, kFlagB, k.flag);
  // The extra offset is planted for kinds other than 14 too: kind 7 gets 9.0 three times, so
  // adding it for the wrong kind would change the result.
  for (u32 w = 0; w < 3; ++w) {
    put(c, kCharOffset + 12 * k.kind + 4 * w, k.offset[w]);
    put(c, kKerrathOffset + 4 * w, k.extra[w]);
  }
  put(c, kCharScale + 4 * k.kind, 1.0f + f32(k.kind) / 64.0f);
  put(c, kFacing, -1.0f);
}

// A count of 0x80 tells an unsigned comparison with the cap from a signed one, which would see
// -128, and 0x8000 has to read as 0 once cut to a byte. The floats aim at single-precision sums:
// 16777216 + 1 rounds back to 16777216, 1e38 + 3e38 overflows to infinity, 1e-40 is subnormal, and
// the two NaNs have different payloads.
const std::vector<CopiesCase> kCopiesCases = {
    {"five costumes of kind 14", 0x12345605, 14, 0x91, {1.1f, -2.2f, 16777216.0f}, {3.3f, 0.1f, 1.0f}},
    {"two costumes", 0xFFFFFF02, 7, 0, {0.5f, 0.25f, -8.0f}, {9.0f, 9.0f, 9.0f}},
    {"one costume", 0x00000101, 3, 0xFF, {4.0f, 5.0f, 6.0f}, {1.0f, 1.0f, 1.0f}},
    {"no costume", 0x00008000, 9, 1, {4.0f, 5.0f, 6.0f}, {1.0f, 1.0f, 1.0f}},
    {"0x80 costumes cap at three", 0x00000080, 14, 2, {nan_with(1), -0.0f, 1e-40f}, {nan_with(2), 0.0f, 1e-40f}},
    {"exactly three", 0x00000003, 14, 3, {1e38f, 3e38f, -1e-45f}, {3e38f, 1.0f, 1e-45f}},
};

TEST(GmIntroEasyCopiesLockstep, TheVariant4BuilderAsTheGuest) {
  both_fp_modes::for_cases_in_both_fp_modes(kCopiesCases, [](const CopiesCase& k) {
    testing::LockstepBench b;
    set_up(b);
    rt::Cpu& c = b.cpu();
    // The kind and flag bytes lie past kCopy, which is kCostume + 0xA4, so the 0xEE fill further
    // down stops short of them.
    set_copies_data(c, k);
    // A chain of pointers: the word at kP2 leads to kP2Root, its second word to kP2Root + 0x10,
    // and there lies 0x80740123.
    rt::write32(c, kP2, kP2Root);
    rt::write32(c, kP2Root + 4, kP2Root + 0x10);
    rt::write32(c, kP2Root + 0x10, 0x80740123);
    rt::write32(c, kProcBits, 0xFFFFFFF6);  // low bits 10
    // 0x9B, 0xE3 and 0xA7 have their top bit set, so a byte read with sign extension gives a
    // different word, 0xFFFFFF9B for 0x9B.
    rt::write8(c, kProc + 0x0D, 0x9B);
    rt::write8(c, kCameraKind, 0xE3);
    rt::write8(c, kSObjKind, 0xA7);
    // Images and sequence of an earlier visit, to be replaced.
    for (u32 a = kCostume; a < kCostume + 0xA4; ++a) rt::write8(c, a, 0xEE);
    expect_clean(b, kBuilder);
  });
}

TEST(GmIntroEasyCopiesLockstep, TheCopiesSlotsAsTheGuest) {
  struct Count {
    std::string what;
    u8 count;
  };
  const std::vector<Count> counts = {{"no copy", 0}, {"one copy", 1}, {"three copies", 3}};
  both_fp_modes::for_cases_in_both_fp_modes(kCopiesCases, [&](const CopiesCase& k) {
    // The count is planted directly here, and a fresh bench per count keeps one run's writes out
    // of the next.
    for (const Count& n : counts) {
      SCOPED_TRACE(n.what);
      testing::LockstepBench b;
      set_up(b);
      rt::Cpu& c = b.cpu();
      set_copies_data(c, k);
      rt::write8(c, kCount, n.count);
      c.regs.gpr[3] = 0x13572468;
      expect_clean(b, kCopies);
    }
  });
}

struct SpritesCase {
  std::string what;
  u8 captured;
  f64 unsigned_bias, signed_bias;
  f32 left, width, jitter, top, height;
  std::vector<f32> randoms;
};

TEST(GmIntroEasyCopiesLockstep, TheSpriteBuilderAsTheGuest) {
  // These are 2^52 and 2^52 + 2^31. The usual PowerPC conversion puts an integer in the low word
  // of a double whose high word is 0x43300000, then subtracts such a bias. For 10 sprites a bias
  // of 2^52 - 6 gives 16, whose root is 4 columns; 2^52 - 90 gives 100, so 10 columns in one row;
  // 2^52 + 10 gives 0.
  constexpr f64 k52 = 4503599627370496.0, k52s = 4503601774854144.0;
  const std::vector<f32> plain = {0.0f, 0.999f, 0.5f, 0.25f, 0.125f, 0.75f, 0.3f, 0.6f, 0.9f, 0.1f};
  const std::vector<SpritesCase> cases = {
      {"not yet captured", 0, k52, k52s, 37.25f, 500.5f, 13.375f, -21.5f, 333.3f, plain},
      {"three columns", 1, k52, k52s, 37.25f, 500.5f, 13.375f, -21.5f, 333.3f, plain},
      {"a bias that makes 16: four columns", 0x40, k52 - 6.0, k52s - 0.5, 10.1f, 620.7f, 0.3f, 7.7f, 410.9f, plain},
      {"a bias that makes 100: one row", 1, k52 - 90.0, k52s + 0.25, -3.0f, 99.9f, 1e-3f, 1e6f, 1e-3f, plain},
      {"a bias that makes 0: no columns", 1, k52 + 10.0, k52s, 37.25f, 500.5f, 13.375f, -21.5f, 333.3f, plain},
      {"NaN constants and draws", 1, k52, k52s, nan_with(2), 500.5f, nan_with(1), nan_with(3), 333.3f,
       {nan_with(4), 0.5f, 0.5f, nan_with(5), 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f}},
      {"tiny and huge", 1, k52, k52s, 1e-38f, 3e38f, 3e38f, -1e-39f, 1e-45f, {0.999999f, 1e-30f, 0.5f}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SpritesCase& k) {
    testing::LockstepBench b;
    set_up(b);
    rt::Cpu& c = b.cpu();
    rt::write8(c, kCaptured, k.captured);
    rt::write32(c, kCaptureCamera, 0x80770000);
    rt::write32(c, kSpriteGObj, 0x80780000);
    const u8 sequence[10] = {0, 1, 2, 2, 1, 0, 0, 1, 2, 2};
    // 7 and 10 share no factor, so i * 7 % 10 visits each entry once and the bytes become 0, 1, 1,
    // 1, 2, 0, 2, 2, 0, 2.
    for (u32 i = 0; i < 10; ++i) rt::write8(c, kSequence + i, sequence[(i * 7) % 10]);
    rt::write64(c, kUnsignedBias, std::bit_cast<u64>(k.unsigned_bias));
    rt::write64(c, kSignedBias, std::bit_cast<u64>(k.signed_bias));
    put(c, 0x804DA580, k.left);
    put(c, 0x804DA584, k.width);
    put(c, 0x804DA588, k.jitter);
    put(c, 0x804DA58C, k.top);
    put(c, 0x804DA590, k.height);
    for (u32 i = 0; i < 20; ++i) put(c, kRandoms + 4 * i, k.randoms[i % k.randoms.size()]);
    // These are the addresses new_sprite hands out. The product wraps in 32 bits, so the words run
    // 0x6, 0x80000106, 0x206 and round again; bits already set reveal a store that replaces the
    // whole word.
    for (u32 s = 0; s < 10; ++s) rt::write32(c, kSprites + 0x100 * s + 0x40, 0x80000100u * (s % 3) + 0x6);
    c.regs.gpr[3] = 0x80790000;
    expect_clean(b, kSpriteBuilder);
  });
}

struct RootCase {
  std::string what;
  f64 x;
};

TEST(GmIntroEasyCopiesLockstep, TheSquareRootAsTheGuest) {
  const std::vector<RootCase> cases = {
      {"ten", 10.0},
      {"four", 4.0},
      {"a tenth", 0.1},
      {"large", 1.2345e300},
      {"small", 1e-300},
      {"subnormal", 4.9406564584124654e-324},
      {"infinity", std::numeric_limits<f64>::infinity()},
      {"zero", 0.0},
      {"negative zero", -0.0},
      {"negative", -1.0},
      {"negative infinity", -std::numeric_limits<f64>::infinity()},
      {"quiet NaN", std::bit_cast<f64>(0x7FF8000000000123ull)},
      {"signalling NaN", std::bit_cast<f64>(0x7FF0000000000456ull)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const RootCase& k) {
    testing::LockstepBench b;
    set_up(b);
    rt::Cpu& c = b.cpu();
    // No square root is negative, so a result of -1234.5 points to this word.
    put(c, kNegativeRoot, -1234.5f);
    c.regs.fpr[1] = {k.x, 7.0};
    expect_clean(b, kRoot);
  });
}

TEST(GmIntroEasyCopiesLockstep, TheRevealProcAsTheGuest) {
  testing::LockstepBench b;
  set_up(b);
  rt::Cpu& c = b.cpu();
  // 0 and 0xFFFFFFFF sit on either side of the wrap, 1 and 2 are the last steps before zero, and
  // 73 stays far from zero through three runs.
  const u32 countdowns[] = {0, 1, 2, 0xFFFFFFFF, 73, 1};
  const u32 flags[] = {0x9, 0xB, 0xA, 0x80000003, 0xFFFFFFFF, 0x2};
  constexpr u32 kGObj = 0x807A0000;
  rt::write32(c, kGObj + 0x28, kSprites);
  for (u32 s = 0; s < 6; ++s) {
    const u32 sprite = kSprites + 0x100 * s;
    rt::write32(c, sprite + 4, s == 5 ? 0 : sprite + 0x100);
    rt::write32(c, sprite + 0x48, countdowns[s]);
    rt::write32(c, sprite + 0x40, flags[s]);
  }
  for (u32 run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    c.regs.gpr[3] = kGObj;
    expect_clean(b, kReveal);
  }
  c.regs.gpr[3] = 0x807B0000;  // no sprites yet
  rt::write32(c, 0x807B0028, 0);
  expect_clean(b, kReveal);
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_copies_lockstep
