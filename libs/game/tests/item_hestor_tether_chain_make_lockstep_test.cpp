// The tether's chain creation in lockstep against guest code written from
// its steps, in both floating-point modes: the derived attribute values, the
// base length on both sides of the scale edge (equal taking the plain path),
// the segment count from both length factors, the links both ways, the
// models by parity and of the leading segment, the segment's collision
// record and flags, and an entity that cannot be made, first or later, with
// the segments made so far freed.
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

const korv::testing::GuestCode& guest_code_item_hestor_tether_chain_make();

namespace korv::game::item_hestor_tether_chain_make_lockstep_test {
namespace item_hestor_tether_chain_make_lockstep_test {
namespace {

using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kChainMake = 0x802A2568;
constexpr u32 kCreate = 0x803901F0, kFree = 0x80390228, kAlloc = 0x8037ABC8, kInitUserData = 0x80390B68;
constexpr u32 kCollInit = 0x80041EE4, kEcbFixed = 0x8004220C, kLoadJoint = 0x80370E44;
constexpr u32 kAttachObject = 0x80390A70, kSetupGx = 0x8039069C;
constexpr u32 kInitialVector = 0x803B8650, kJObjKind = 0x804D7849;
constexpr u32 kBias = 0x804DCDD0, kScaleEdge = 0x804DCDC0, kWeightSum = 0x804DCDC8;

constexpr u32 kItem = 0x80C00000, kKindData = 0x80C01000, kAttrs = 0x80C02000, kAnchorJoint = 0x80C03000;
constexpr u32 kGObjs = 0x80C10000, kSegs = 0x80C20000, kLog = 0x80C40000;
// The stand-ins' state: GObjs made so far, the index whose GObj_Create
// fails, segment records handed out so far.
constexpr u32 kCreateCursor = 0x80C50000, kFailAt = 0x80C50004, kAllocCursor = 0x80C50008;
constexpr u32 kJunk = 0x5A5A5A5A;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

template <u32 Target, u32 Ints, u32 Floats = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  spoil(c);
}

void create(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCreate, 3, 0);
  const u32 i = rt::read32(c, kCreateCursor);
  rt::write32(c, kCreateCursor, i + 1);
  spoil(c);
  c.regs.gpr[3] = i == rt::read32(c, kFailAt) ? 0 : kGObjs + 0x100 * i;
}

void alloc(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kAlloc, 1, 0);
  const u32 i = rt::read32(c, kAllocCursor);
  rt::write32(c, kAllocCursor, i + 1);
  spoil(c);
  c.regs.gpr[3] = kSegs + 0x200 * i;
}

// The collision record's initialisation leaves its flag byte with every
// bit set but one of the field's, so that the field's mask shows.
void coll_init(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCollInit, 1, 0);
  rt::write8(c, c.regs.gpr[3] + 0x34, 0xD7);
  spoil(c);
}

void load_joint(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLoadJoint, 1, 0);
  const u32 d = c.regs.gpr[3];
  spoil(c);
  c.regs.gpr[3] = d + 0x10000;
}

void attach(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kAttachObject, 3, 0);
  rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]);
  spoil(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_chain_make());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kCreate, create, r3);
    bench.register_port(kAlloc, alloc, r3);
    bench.register_port(kFree, logged<kFree, 1>, none);
    bench.register_port(kInitUserData, logged<kInitUserData, 4>, none);
    bench.register_port(kCollInit, coll_init, none);
    bench.register_port(kEcbFixed, logged<kEcbFixed, 2, 4>, none);
    bench.register_port(kLoadJoint, load_joint, r3);
    bench.register_port(kAttachObject, attach, none);
    bench.register_port(kSetupGx, logged<kSetupGx, 4>, none);
    rt::Cpu& c = cpu();
    rt::write64(c, kBias, 0x4330000080000000ull);
    rt::write64(c, kScaleEdge, std::bit_cast<u64>(1.0));
    put(c, kWeightSum, 1.0f);
    put(c, kInitialVector, 0.25f);
    put(c, kInitialVector + 4, -1.5f);
    put(c, kInitialVector + 8, 3.0e-39f);
    rt::write32(c, kInitialVector + 12, 0xDEADBEEF);
    rt::write8(c, kJObjKind, 0x83);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    const f32 base[] = {2.0f, 0.35f, 0.1f, 0.07f, 0.9f, 1.3f, 0.6f};
    for (u32 i = 0; i < 7; ++i) put(c, kAttrs + 0x10 + 4 * i, base[i]);
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kAttrs + 0x54 + 4 * i, 0x80D00000 + 0x100 * i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Case {
  const char* what;
  f32 scale, weight, short_factor, long_factor;
  i32 n;
  u32 selector, fail_at;
};

TEST(HestorTetherChainMakeLockstep, AttributesCountLinksAndModels) {
  Bench b;
  constexpr u32 kNever = 0xFFFFFFFF;
  const Case cases[] = {
      {"at the scale edge, the short factor", 1.0f, 0.4f, 1.5f, 2.0f, 3, 0, kNever},
      {"below the edge, the long factor", 0.9f, 0.4f, 1.5f, 2.0f, 3, 1, kNever},
      {"above the edge, mixed spacing", 1.25f, 0.4f, 1.2f, 0.7f, 4, 0, kNever},
      {"above the edge, two segments", 1.25f, 0.4f, 1.2f, 0.7f, 4, 1, kNever},
      {"far above the edge, odd values", 3.1f, 0.37f, 1.53f, 0.9f, 5, 0, kNever},
      {"just above the edge", 1.0000001f, 0.0f, 1.1f, 2.7f, 2, 1, kNever},
      {"a weight above one", 1.5f, 1.75f, 0.95f, 2.0f, 6, 0, kNever},
      {"the first entity not made", 1.0f, 0.4f, 1.5f, 2.0f, 3, 0, 0},
      {"the fourth entity not made", 0.9f, 0.4f, 1.5f, 2.0f, 3, 1, 3},
      {"the last entity not made", 1.25f, 0.4f, 1.2f, 0.7f, 4, 1, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = b.cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kCreateCursor, 0);
    rt::write32(c, kAllocCursor, 0);
    rt::write32(c, kFailAt, k.fail_at);
    for (u32 i = 0; i < 8 * 0x200; i += 4) rt::write32(c, kSegs + i, 0xFFFFFFFF);
    rt::write32(c, kItem + 0xDD4, 0x80EEEE00);
    rt::write32(c, kItem + 0xDD8, 0x80EEEE04);
    put(c, kAttrs + 0x8, k.weight);
    rt::write32(c, kAttrs + 0xC, u32(k.n));
    put(c, kAttrs + 0x4C, k.short_factor);
    put(c, kAttrs + 0x50, k.long_factor);
    c.regs.fpr[1] = {f64(k.scale), f64(k.scale)};
    b.check("chain creation", kChainMake, {kItem, kAnchorJoint, k.selector});
  });
}

}  // namespace
}  // namespace item_hestor_tether_chain_make_lockstep_test
}  // namespace korv::game::item_hestor_tether_chain_make_lockstep_test
