// The grapple's chain creation in lockstep against guest code written from
// its blocks, in both floating-point modes: the scaled lengths from both
// length factors, the beam length on both sides of the scale threshold
// (equal taking the plain path), segment counts at and around the smallest
// full chain and around whole quotients, the launch mode that doubles the
// count, the links both ways, the segment models in turn and the tip's own
// model with its animation descriptors present or not, and a segment GObj
// that cannot be made at the first, a middle and the last index, with the
// segments made so far freed.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_kerrath_grapple_chain_make();

namespace korv::game::item_kerrath_grapple_chain_make_lockstep_test {
namespace item_kerrath_grapple_chain_make_lockstep_test {
namespace {

using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kChainMake = 0x802B75FC, kSegmentModel = 0x802B743C;
constexpr u32 kCreate = 0x803901F0, kFree = 0x80390228, kAlloc = 0x8037ABC8, kInitUserData = 0x80390B68;
constexpr u32 kCollInit = 0x80041EE4, kEcbFixed = 0x8004220C, kLoadJoint = 0x80370E44;
constexpr u32 kAttachObject = 0x80390A70, kSetupGx = 0x8039069C, kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC;
constexpr u32 kInitialVector = 0x803B8674, kJObjKind = 0x804D7849;
constexpr u32 kBias = 0x804DD090, kTipFrame = 0x804DD098, kThreshold = 0x804DD0A0;
constexpr u32 kOne = 0x804DD0A8, kTipSize = 0x804DD0AC;

constexpr u32 kItem = 0x80C00000, kKindData = 0x80C01000, kAttrs = 0x80C02000, kHandJoint = 0x80C03000;
constexpr u32 kAnimWords = 0x80C04000, kGObjs = 0x80C10000, kSegs = 0x80C20000, kLog = 0x80C40000;
// The stand-ins' state: GObjs made so far, the index whose GObj_Create
// fails, segment records handed out so far.
constexpr u32 kCreateCursor = 0x80C50000, kFailAt = 0x80C50004, kAllocCursor = 0x80C50008;
// kNever is an index the creation cursor does not reach, so a case that uses it has no failing
// GObj.
constexpr u32 kNever = 0xFFFFFFFF, kJunk = 0x5A5A5A5A;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  // Both halves of each paired-single register are spoiled, with different values.
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

// The arguments must be logged before the spoiling, which destroys all of them but r3.
template <u32 Target, u32 Ints, u32 Floats = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  spoil(c);
}

// Answers the GObjs in turn, 0x100 apart, and 0 for the index in kFailAt. With kFailAt at 3, the
// first three calls succeed and the fourth answers 0. The cursor moves on after a failure too, so
// a further call would get the next address.
void create(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCreate, 3, 0);
  const u32 i = rt::read32(c, kCreateCursor);
  rt::write32(c, kCreateCursor, i + 1);
  spoil(c);
  c.regs.gpr[3] = i == rt::read32(c, kFailAt) ? 0 : kGObjs + 0x100 * i;
}

// Hands out segment records 0x200 apart and does not fail, so the failure cases come from GObj
// creation alone.
void alloc(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kAlloc, 1, 0);
  const u32 i = rt::read32(c, kAllocCursor);
  rt::write32(c, kAllocCursor, i + 1);
  spoil(c);
  c.regs.gpr[3] = kSegs + 0x200 * i;
}

// The loaded joint sits 0x10000 above its descriptor, its first child
// word already there.
void load_joint(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLoadJoint, 1, 0);
  const u32 d = c.regs.gpr[3];
  spoil(c);
  c.regs.gpr[3] = d + 0x10000;
}

// Stores the object in the GObj at 0x28, where later code can read it back. The store has to come
// before the spoiling, which overwrites r5.
void attach(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kAttachObject, 3, 0);
  rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]);
  spoil(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_kerrath_grapple_chain_make());
    bench.register_unit("vantor/it/kinds/itkerrathgrapple");
    bench.register_port(kCreate, create, r3);
    bench.register_port(kAlloc, alloc, r3);
    bench.register_port(kFree, logged<kFree, 1>, none);
    bench.register_port(kInitUserData, logged<kInitUserData, 4>, none);
    bench.register_port(kCollInit, logged<kCollInit, 1>, none);
    bench.register_port(kEcbFixed, logged<kEcbFixed, 2, 4>, none);
    bench.register_port(kLoadJoint, load_joint, r3);
    bench.register_port(kAttachObject, attach, none);
    bench.register_port(kSetupGx, logged<kSetupGx, 4>, none);
    bench.register_port(kAddAnim, logged<kAddAnim, 4>, none);
    bench.register_port(kReqAnim, logged<kReqAnim, 1, 1>, none);
    bench.register_port(kSegmentModel, logged<kSegmentModel, 3>, none);
    rt::Cpu& c = cpu();
    // This double is the usual PowerPC constant for turning a signed integer into floating point:
    // the integer goes into the low word with its sign bit flipped, and subtracting the bias
    // leaves its value.
    rt::write64(c, kBias, 0x4330000080000000ull);
    rt::write64(c, kThreshold, std::bit_cast<u64>(1.0));
    put(c, kOne, 1.0f);
    put(c, kTipSize, 0.625f);
    put(c, kTipFrame, 7.5f);
    put(c, kInitialVector, 0.25f);
    put(c, kInitialVector + 4, -1.5f);
    // A subnormal component shows whether the vector is copied as it is or flushed to zero on the
    // way.
    put(c, kInitialVector + 8, 3.0e-39f);
    // The word after the three components holds a marker, so a copy that runs too far can be seen.
    rt::write32(c, kInitialVector + 12, 0xDEADBEEF);
    // The byte has its top bit set, so sign extension and zero extension give different arguments.
    rt::write8(c, kJObjKind, 0x83);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    const f32 unscaled[] = {2.3f, 0.35f, 0.1f, 0.07f, 0.9f, 1.3f, 0.6f, 0.013f, 5.1f};
    // The nine unscaled lengths fill 0x10 to 0x33, right up to the count at 0x34.
    for (u32 i = 0; i < 9; ++i) put(c, kAttrs + 0x10 + 4 * i, unscaled[i]);
    // Segment models 0 to 2 and the tip's, each loaded joint with its first
    // child; model m's animation pointers lead to words 0x80E0mm0i.
    for (u32 m = 0; m < 4; ++m) {
      // Descriptors are 0x100 apart and their loaded joints 0x10000 higher, to match load_joint.
      // For the tip, m = 3, the descriptor is 0x80D00300 and the child word is planted at
      // 0x80D10310.
      const u32 d = 0x80D00000 + 0x100 * m;
      rt::write32(c, kAttrs + 0x64 + 4 * m, d);
      rt::write32(c, d + 0x10000 + 0x10, 0x80D80000 + 0x100 * m);
      for (u32 i = 0; i < 3; ++i) {
        const u32 w = kAnimWords + 0x10 * m + 4 * i;
        rt::write32(c, w, 0x80E00000 + 0x100 * m + i);
        // Each model has three animation pointers, 0xC bytes in all, so the tip's start at 0x74 +
        // 0x24 = 0x98, where each case writes them again.
        rt::write32(c, kAttrs + 0x74 + 0xC * m + 4 * i, w);
      }
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// The scale is a double because it is compared as one, while the weight and both factors are
// single-precision attributes. The variant selects which factor applies, and fail_at counts GObjs
// from zero.
struct Case {
  const char* what;
  f64 scale;
  f32 weight, factor0, factor1;
  i32 n;
  u32 variant;
  u8 mode;
  u32 fail_at;
  bool tip_anims[3];
};

TEST(KerrathGrappleChainMakeLockstep, LengthsCountsLinksModelsAndFailures) {
  Bench b;
  // A scale of 1.0000000001 would round to 1 in single precision, so that case takes the path
  // above the threshold only if the comparison is made in double. Index 3 is the last GObj of a
  // chain of four, and index 1 the last of two.
  const Case cases[] = {
      {"two segments below the threshold, factor 0", 0.8, 0.4f, 1.0f, 3.3f, 2, 0, 0, kNever, {true, true, true}},
      {"two segments, factor 1", 0.8, 0.4f, 3.3f, 1.0f, 2, 1, 0, kNever, {true, true, true}},
      {"just under three, factor 1", 0.8, 0.4f, 9.0f, 0.999f, 3, 1, 0, kNever, {true, true, true}},
      {"three at the threshold", 1.0, 0.4f, 1.0f, 2.0f, 3, 0, 0, kNever, {true, true, true}},
      {"a whole quotient", 0.9, 0.4f, 0.6f, 2.0f, 5, 0, 0, kNever, {true, true, true}},
      {"above the threshold, blend", 1.25, 0.4f, 1.1f, 2.0f, 4, 0, 0, kNever, {true, true, true}},
      {"above the threshold, factor 1", 1.25, 0.4f, 1.1f, 2.0f, 4, 1, 0, kNever, {true, true, true}},
      {"just above the threshold as a double", 1.0000000001, 0.37f, 1.53f, 0.9f, 3, 0, 0, kNever, {true, true, true}},
      {"a weight above one", 1.5, 1.75f, 0.95f, 2.0f, 6, 1, 0, kNever, {true, true, true}},
      {"far above, odd values", 3.1, 0.37f, 1.53f, 0.9f, 5, 0, 0, kNever, {true, true, true}},
      {"mode 1 doubles", 0.8, 0.4f, 1.3f, 2.0f, 2, 0, 1, kNever, {true, true, true}},
      {"mode 2 leaves the count", 0.8, 0.4f, 1.3f, 2.0f, 2, 0, 2, kNever, {true, true, true}},
      {"mode with the top bit", 0.8, 0.4f, 1.3f, 2.0f, 3, 0, 0x81, kNever, {true, true, true}},
      {"no tip animations", 0.8, 0.4f, 1.0f, 2.0f, 3, 0, 0, kNever, {false, false, false}},
      {"only the tip's third animation", 0.8, 0.4f, 1.0f, 2.0f, 3, 0, 0, kNever, {false, false, true}},
      {"only the tip's first animation", 0.8, 0.4f, 1.0f, 2.0f, 3, 1, 0, kNever, {true, false, false}},
      {"the first GObj not made", 0.8, 0.4f, 1.0f, 2.0f, 4, 0, 0, 0, {true, true, true}},
      {"a middle GObj not made", 1.25, 0.4f, 1.1f, 2.0f, 4, 1, 0, 3, {true, true, true}},
      {"the last GObj not made", 0.8, 0.4f, 1.0f, 2.0f, 4, 0, 0, 3, {true, true, true}},
      {"the last of two not made", 0.8, 0.4f, 1.0f, 2.0f, 2, 0, 0, 1, {true, true, true}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = b.cpu();
    // The cursors and the log start from zero for each case, so the addresses handed out depend on
    // the case alone.
    rt::write32(c, kLog, 0);
    rt::write32(c, kCreateCursor, 0);
    rt::write32(c, kAllocCursor, 0);
    rt::write32(c, kFailAt, k.fail_at);
    // The records start as all ones, so a null link at either end of the chain has to be written
    // and cannot be left over from zeroed memory.
    for (u32 i = 0; i < 16 * 0x200; i += 4) rt::write32(c, kSegs + i, 0xFFFFFFFF);
    for (u32 i = 0; i < 16 * 0x100; i += 4) rt::write32(c, kGObjs + i, 0xC3C3C3C3);
    // The ten words from the count up to the first length factor get a pattern, which shows any of
    // them that is not written.
    for (u32 i = 0x34; i < 0x5C; i += 4) rt::write32(c, kAttrs + i, 0xA5A5A5A5);
    rt::write32(c, kItem + 0xDD4, 0x80EEEE00);
    rt::write32(c, kItem + 0xDD8, 0x80EEEE04);
    rt::write8(c, kItem + 0xDE9, 0xEE);
    rt::write8(c, kItem + 0xDEA, k.mode);
    put(c, kAttrs + 0x8, k.weight);
    rt::write32(c, kAttrs + 0xC, u32(k.n));
    put(c, kAttrs + 0x5C, k.factor0);
    put(c, kAttrs + 0x60, k.factor1);
    // A null pointer stands for a missing animation. The words pointed to are those the
    // constructor set up for model 3, so they need no rewriting.
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kAttrs + 0x98 + 4 * i, k.tip_anims[i] ? kAnimWords + 0x30 + 4 * i : 0);
    c.regs.fpr[1] = {k.scale, k.scale};
    b.check("chain creation", kChainMake, {kItem, kHandJoint, k.variant});
    // The count is taken from the finished run, since it depends on the scale, the factors and the
    // mode as well as on n.
    const i32 count = i32(rt::read32(c, kAttrs + 0x34));
    EXPECT_GE(count, 2) << "a case meant for a full chain";
    // Sixteen is the number of segment records and GObjs filled above, so a longer chain would run
    // past the prepared memory.
    EXPECT_LE(count, 16) << "more segments than the fixture holds";
  });
}

}  // namespace
}  // namespace item_kerrath_grapple_chain_make_lockstep_test
}  // namespace korv::game::item_kerrath_grapple_chain_make_lockstep_test
