// Joint-chain dynamics outside the solver, on the port fixture: chain set-up,
// parameters and release; the wind records, the wind sum and the floor
// crossing; the pools, the per-frame wind update and the wind creators.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/shared/square_root.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// Guest entry points of the chain, wind and pool functions under test.
constexpr u32 lb_8000FA94 = 0x8000FA94, lb_8000FCDC = 0x8000FCDC, lb_8000FD18 = 0x8000FD18;
constexpr u32 lb_8000FD48 = 0x8000FD48, lb_800100B0 = 0x800100B0, lb_800101C8 = 0x800101C8;
constexpr u32 lb_800103B8 = 0x800103B8, lb_800103D8 = 0x800103D8, lb_800115F4 = 0x800115F4;
constexpr u32 lb_80011710 = 0x80011710, lb_800119DC = 0x800119DC, lb_80011A50 = 0x80011A50;
constexpr u32 lb_80011ABC = 0x80011ABC;
}  // namespace at

namespace callee {
constexpr u32 cosf = 0x80326240, lbVector_Normalize = 0x8000D2EC, TUL_MemAlloc = 0x8037F1E4;
}

// Addresses of the pool pointers, the list heads and the wind state. The tests write them directly
// to build lists without running the allocator.
constexpr u32 kJointPool = 0x804D63A0, kFreeJoints = 0x804D63A4, kWindPool = 0x804D63A8;
constexpr u32 kFreeWinds = 0x804D63AC, kActiveWinds = 0x804D63B0, kWindState = 0x804D63B4;
// Scratch guest memory for a chain header, the joint records and the wind records, far enough
// apart for the largest list used here.
constexpr u32 kChain = 0x80610000, kRecords = 0x80620000, kWinds = 0x80630000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Fixture for the dynamics tests: registered unit, planted call sites and constants, plus helpers
// to read guest words and build joints and free lists.
struct Bench {
  PortFixture f;
  Records rec{f.cpu(), 0x80640000};
  Bench() {
    f.register_unit("vantor/lb/lb_00F9");
    // The calls of the guest code whose return addresses the ports look up.
    sub8::plant_calls(f.cpu(), {at::lb_8000FCDC, {callee::TUL_MemAlloc, callee::TUL_MemAlloc, at::lb_8000FA94}});
    // lbVector_Normalize is planted twice because the wind sum calls it from two sites: for the
    // vector from a point source and for the finished sum.
    sub8::plant_calls(f.cpu(), {at::lb_800101C8, {callee::cosf, callee::lbVector_Normalize, callee::lbVector_Normalize}});
    // The set-up constants: unusual values, so that a built-in one shows.
    f.set_f32(0x804D7BA0, 0.75f);
    // Default for several record fields, the length among them; the set-up tests recognise an
    // untouched length by it.
    f.set_f32(0x804D7BA4, 0.0625f);
    // The two doubles are the constants of the square-root refinement, passed to refine_sqrtf when
    // the expected length is computed.
    f.set_f64(0x804D7BA8, 0.4375);
    f.set_f64(0x804D7BB0, 2.75);
  }
  // Returns a reference, so the same helper sets arguments and reads results.
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // n joint records on the free list, in address order.
  void free_records(u32 n) {
    // A joint record takes 152 bytes and its link is at +144. The last link is 0, and n = 0 leaves
    // an empty list.
    for (u32 i = 0; i < n; ++i) f.set_u32(kRecords + 152 * i + 144, i + 1 < n ? kRecords + 152 * (i + 1) : 0);
    f.set_u32(kFreeJoints, n ? kRecords : 0);
  }
  // A joint with the given first-child, translation and world position.
  u32 joint(u32 flags, f32 tx, f32 ty, f32 tz, f32 wx, f32 wy, f32 wz) {
    // Rotation and scale get a different bit pattern in each word, so a copy from the wrong offset
    // shows. The world position goes to +0x50, +0x60 and +0x70, 16 bytes apart like the last
    // column of a row-major 3 by 4 matrix.
    const u32 j = new_joint(rec, flags);
    for (u32 i = 0; i < 4; ++i) f.set_u32(j + 0x1C + 4 * i, 0x3F000000 + i);
    for (u32 i = 0; i < 3; ++i) f.set_u32(j + 0x2C + 4 * i, 0x40000000 + i);
    f.set_f32(j + 0x38, tx);
    f.set_f32(j + 0x3C, ty);
    f.set_f32(j + 0x40, tz);
    f.set_f32(j + 0x50, wx);
    f.set_f32(j + 0x60, wy);
    f.set_f32(j + 0x70, wz);
    return j;
  }
};

// ---- chain set-up, parameters, release

TEST(DynamicsChain, SetUpTakesRecordsAlongFirstChildrenAndMeasuresTheSegments) {
  // Three free records but a request for two, so the list must keep one. The root is clean and the
  // child has 0x40 set in its flags word.
  Bench b;
  b.free_records(3);
  // The stubs act on the flags word at +0x14: the first sets 0x40, the second clears it. So the
  // clean root is marked and rebuilt, while the child, already marked, goes straight to the
  // rebuild.
  b.f.stub(guest::TUL_JObjSetMtxDirtySub, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, 0x40); });
  b.f.stub(guest::TUL_JObjSetupMatrixSub, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, 0); });
  const u32 root = b.joint(0, 0, 0, 0, 1, 2, 3), child = b.joint(0x40, 3, 0, 0, 4, 2, 3);
  b.f.set_u32(root + 0x10, child);
  b.f.set_u32(kRecords + 152 + 0x54, 0x5555);  // the last record keeps its twist axis
  b.r(3) = root;
  b.r(4) = kChain;
  b.r(5) = 2;
  b.f.call(at::lb_8000FD48);
  std::vector<std::string> calls;
  for (const auto& c : b.f.calls()) calls.push_back(fmt::format("{:08X}({:08X})", c.target, c.arg(3)));
  EXPECT_EQ(calls, (std::vector<std::string>{fmt::format("{:08X}({:08X})", guest::TUL_JObjSetMtxDirtySub, root),
                                             fmt::format("{:08X}({:08X})", guest::TUL_JObjSetupMatrixSub, root),
                                             fmt::format("{:08X}({:08X})", guest::TUL_JObjSetupMatrixSub, child)}))
      << "a stale child is only rebuilt";
  const u32 r0 = kRecords, r1 = kRecords + 152;
  EXPECT_EQ(b.word(kChain), r0);
  EXPECT_EQ(b.word(kChain + 4), 2u);
  // Two records of 152 bytes are gone, and the third is the new head of the free list.
  EXPECT_EQ(b.word(kFreeJoints), kRecords + 304);
  EXPECT_EQ(b.word(r0 + 144), r1);
  EXPECT_EQ(b.word(r1 + 144), 0u);
  EXPECT_EQ(b.word(r0), root);
  EXPECT_EQ(b.word(r1), child);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(b.word(r0 + 4 + 4 * i), 0x3F000000 + i);
    EXPECT_EQ(b.word(r0 + 88 + 4 * i), 0x3F000000 + i) << "rest rotation from the set-up rotation";
  }
  // Scale is copied word for word from +0x2C of the joint to +32 of the record.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(b.word(r0 + 32 + 4 * i), 0x40000000 + i);
  EXPECT_EQ(b.single(r1 + 20), 3.0f);
  EXPECT_EQ(b.single(r0 + 44), 1.0f);
  EXPECT_EQ(b.single(r0 + 52), 3.0f);
  EXPECT_EQ(b.single(r0 + 56), 0.75f);
  for (const u32 off : {60u, 64u, 68u, 140u}) EXPECT_EQ(b.single(r0 + off), 0.0625f) << off;
  // The world positions (1, 2, 3) and (4, 2, 3) differ by 3 along x, so the squared distance is 9.
  // Three refinement steps with the planted constants give the expected value; a plain square root
  // would not go through these constants.
  const f64 length = refine_sqrtf(9.0, 3, 0.4375, 2.75);
  EXPECT_EQ(b.word(r0 + 72), ppc::stfs_bits(length));
  // The result also passes through a stack slot of the 88-byte frame at sp + 32, which is compared
  // as well.
  EXPECT_EQ(b.word(kStackTop - 88 + 32), ppc::stfs_bits(length)) << "the root's slot";
  EXPECT_EQ(b.word(r0 + 84), 0u) << "twist axis of (3, 0, 0)";
  EXPECT_EQ(b.single(r1 + 72), 0.0625f) << "the last length keeps the default";
  // The last record has no child to measure, so the value planted before the call must survive.
  EXPECT_EQ(b.word(r1 + 84), 0x5555u);
}

// The axis in a record is taken from the translation of the next joint.
TEST(DynamicsChain, TwistAxisFollowsTheLargestTranslationComponent) {
  struct Case {
    f32 t[3];
    u32 axis;
  };
  // Magnitudes decide, so -5 beats 2. On a tie the earlier component wins: (0, 2, -2) gives 1 and
  // (2, 0, -2) gives 0. When z alone is largest the result is 0xFFFFFFFF, and a NaN in y ends at
  // axis 0.
  for (const Case& c : {Case{{0, 2, -2}, 1}, Case{{0, 1, -2}, 0xFFFFFFFF}, Case{{2, 0, -2}, 0}, Case{{-5, 1, 2}, 0},
                        Case{{0, kNaN, 0}, 0}}) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.t[0], c.t[1], c.t[2]));
    Bench b;
    b.free_records(2);
    const u32 root = b.joint(0, 0, 0, 0, 0, 0, 0), child = b.joint(0, c.t[0], c.t[1], c.t[2], 0, 0, 0);
    b.f.set_u32(root + 0x10, child);
    // The stub leaves the flags word at 0, so no rebuild follows and no stub for it is needed.
    b.f.stub(guest::TUL_JObjSetMtxDirtySub);
    b.r(3) = root;
    b.r(4) = kChain;
    b.r(5) = 2;
    b.f.call(at::lb_8000FD48);
    EXPECT_EQ(b.word(kRecords + 84), c.axis);
    // Both at the same place: the squared distance 0 is not above the limit
    // and becomes the length itself.
    EXPECT_EQ(b.word(kRecords + 72), 0u);
  }
}

// Three situations on one bench: too few free records, a null root and a null chain.
TEST(DynamicsChain, SetUpStopsWhenThePoolRunsOutAndIgnoresMissingArguments) {
  Bench b;
  b.free_records(1);
  b.f.stub(guest::TUL_JObjSetMtxDirtySub);
  const u32 root = b.joint(0, 0, 0, 0, 0, 0, 0), child = b.joint(0, 1, 0, 0, 5, 0, 0);
  b.f.set_u32(root + 0x10, child);
  b.r(3) = root;
  b.r(4) = kChain;
  // Three records are asked for but only one is free: the count in the chain header becomes the
  // number taken, 1.
  b.r(5) = 3;
  b.f.call(at::lb_8000FD48);
  EXPECT_EQ(b.word(kChain), kRecords);
  EXPECT_EQ(b.word(kChain + 4), 1u);
  EXPECT_EQ(b.word(kRecords + 144), 0u);
  EXPECT_EQ(b.single(kRecords + 72), 0.0625f) << "no length pass";

  // Values that show which header words a null root changes: the first record pointer is cleared
  // and the count keeps its 7.
  b.f.set_u32(kChain, 0x12345678);
  b.f.set_u32(kChain + 4, 7);
  b.r(3) = 0;
  b.r(4) = kChain;
  b.f.call(at::lb_8000FD48);
  EXPECT_EQ(b.word(kChain), 0u);
  EXPECT_EQ(b.word(kChain + 4), 7u);
  b.r(4) = 0;
  // With a null chain there is nowhere to write, so nothing on the heap may change.
  EXPECT_TRUE(heap_stores(b.f.call(at::lb_8000FD48)).empty());
}

// The descriptor holds the entry array, its count and three chain-wide values; each entry is
// spread over one record.
TEST(DynamicsChain, ParametersLandInTheRecordsAndGravityIsDividedByTheLength) {
  Bench b;
  const u32 r0 = kRecords, r1 = kRecords + 152, desc = 0x80650000, entries = 0x80651000;
  b.f.set_u32(kChain, r0);
  b.f.set_u32(r0 + 144, r1);
  // A length of -0 must be caught before the division, which would otherwise give an infinity. The
  // other record has 3.0 / 4.0 = 0.75.
  b.f.set_f32(r0 + 72, -0.0f);
  b.f.set_f32(r1 + 72, 4.0f);
  b.f.set_u32(desc, entries);
  b.f.set_u32(desc + 4, 2);
  b.f.set_f32(desc + 8, 0.25f);
  b.f.set_u32(desc + 12, 0x11223344);
  b.f.set_f32(desc + 16, 3.0f);
  // Entries are 60 bytes long and each byte holds 0x40 plus its offset in the entry, so a
  // misplaced field is visible from its value.
  for (u32 i = 0; i < 120; ++i) b.f.set_u8(entries + i, u8(0x40 + (i % 60)));
  b.r(3) = desc;
  b.r(4) = kChain;
  b.f.call(at::lb_80011710);
  EXPECT_EQ(b.single(kChain + 8), 0.25f);
  EXPECT_EQ(b.word(kChain + 12), 0x11223344u);
  EXPECT_EQ(b.single(kChain + 16), 3.0f);
  struct Field {
    u32 record, entry, size;
  };
  // The five fields together use up the entry, 8 + 16 + 4 + 24 + 8 = 60 bytes. In the record they
  // leave a gap at +72 to +75, where the measured length must survive.
  for (const u32 r : {r0, r1})
    for (const Field& fl : {Field{76, 0, 8}, Field{88, 8, 16}, Field{104, 24, 4}, Field{108, 28, 24}, Field{132, 52, 8}})
      for (u32 i = 0; i < fl.size; ++i)
        EXPECT_EQ(rt::read8(b.f.cpu(), r + fl.record + i), u8(0x40 + fl.entry + i)) << r << " +" << fl.record + i;
  EXPECT_EQ(b.word(r0 + 140), 0u) << "a -0 length gives +0";
  EXPECT_EQ(b.single(r1 + 140), 0.75f);
}

// Records are pushed on the front of the free list one after another while the chain is walked, so
// they end up reversed there: r1, then r0, then the old head.
TEST(DynamicsChain, ReleasePutsTheRecordsBackInChainOrder) {
  Bench b;
  const u32 r0 = kRecords, r1 = kRecords + 152, other = kRecords + 304;
  b.f.set_u32(kChain, r0);
  b.f.set_u32(kChain + 4, 2);
  b.f.set_u32(r0 + 144, r1);
  b.f.set_u32(r1 + 144, 0);
  b.f.set_u32(kFreeJoints, other);
  b.r(3) = kChain;
  b.f.call(at::lb_8000FD18);
  EXPECT_EQ(b.word(kFreeJoints), r1);
  EXPECT_EQ(b.word(r1 + 144), r0);
  EXPECT_EQ(b.word(r0 + 144), other);
  EXPECT_EQ(b.word(kChain), 0u);
  // Release clears the chain's first pointer but not its count; the pointer alone tells that a
  // chain is empty.
  EXPECT_EQ(b.word(kChain + 4), 2u);
  // A second release finds no records, and its only heap store is the zero in the header.
  const auto log = b.f.call(at::lb_8000FD18);
  EXPECT_EQ(heap_stores(log), std::vector<std::string>{fmt::format("{:08X}: 00000000", kChain)});
}

// ---- winds

// Eight wind records; the first `active` on the active list in order, the
// rest free; priorities as given.
void lay_winds(Bench& b, const std::vector<u8>& priorities, u32 active) {
  // Wind records are 56 bytes: priority at +1, link at +52. The eight form one row that is cut
  // after the active ones, so both lists end in 0. With active = 0 or 8 one list head is 0.
  for (u32 i = 0; i < 8; ++i) {
    const u32 w = kWinds + 56 * i;
    b.f.set_u8(w + 1, i < priorities.size() ? priorities[i] : 0);
    const bool last_of_list = i + 1 == active || i == 7;
    b.f.set_u32(w + 52, last_of_list ? 0 : w + 56);
  }
  b.f.set_u32(kActiveWinds, active ? kWinds : 0);
  b.f.set_u32(kFreeWinds, active < 8 ? kWinds + 56 * active : 0);
}

// Descriptor with a different value in each word from +4 to +44, so that the copy into a record
// can be checked word by word. The two bytes after the priority are not set.
u32 wind_desc(Bench& b, u8 kind, u8 priority) {
  const u32 d = 0x80660000;
  b.f.set_u8(d, kind);
  b.f.set_u8(d + 1, priority);
  for (u32 i = 4; i < 48; i += 4) b.f.set_u32(d + i, 0x41000000 + i);
  return d;
}

// A free record is used first. When all eight are active, the first one with the highest priority
// number is refilled, provided that number is not below the new one.
TEST(DynamicsWind, TakingARecordUsesTheFreeListOrTheActiveWindOfHighestPriority) {
  struct Case {
    const char* name;
    std::vector<u8> priorities;
    u32 active;
    u8 priority;
    i32 taken;  // record index, -1 none
  };
  // The two cases with priorities of 100 mark the limit: a new wind of 100 replaces the first
  // equal one, at index 1, while 101 finds nothing to replace and gets a null result. With eight
  // equal priorities the head is taken.
  const Case cases[] = {{"free record", {}, 3, 0, 3},
                        {"full: the first 100", {0, 100, 100, 0, 0, 0, 0, 0}, 8, 100, 1},
                        {"full: all precede", {0, 100, 100, 0, 0, 0, 0, 0}, 8, 101, -1},
                        {"full: the head", {7, 7, 7, 7, 7, 7, 7, 7}, 8, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    lay_winds(b, c.priorities, c.active);
    // Record 3 is the one the first case takes; its old age must be reset.
    b.f.set_u32(kWinds + 56 * 3 + 48, 99);
    const u32 d = wind_desc(b, 1, c.priority);
    b.r(3) = d;
    b.f.call(at::lb_800100B0);
    if (c.taken < 0) {
      EXPECT_EQ(b.r(3), 0u);
      continue;
    }
    const u32 w = kWinds + 56 * u32(c.taken);
    EXPECT_EQ(b.r(3), w);
    EXPECT_EQ(rt::read8(b.f.cpu(), w), 1);
    EXPECT_EQ(rt::read8(b.f.cpu(), w + 1), c.priority);
    for (u32 i = 4; i < 48; i += 4) EXPECT_EQ(b.word(w + i), 0x41000000 + i) << i;
    EXPECT_EQ(b.word(w + 48), 0u) << "age";
    if (c.active < 8) {
      EXPECT_EQ(b.word(kActiveWinds), w) << "the new front";
      EXPECT_EQ(b.word(w + 52), kWinds);
      // Record 3 was the head of the free list, so the head moves on to record 4.
      EXPECT_EQ(b.word(kFreeWinds), kWinds + 56 * 4);
    } else {
      EXPECT_EQ(b.word(kActiveWinds), kWinds) << "the refilled record keeps its place";
    }
  }
}

// A crossing needs A above the level and B below it. The x comes from linear interpolation and the
// point's z is written as 0.
TEST(DynamicsWind, FloorCrossingOfASegment) {
  struct Case {
    const char* name;
    f32 ax, ay, bx, by, level;
    u32 result;
    bool writes;
    f32 x;
  };
  // In the first case A is 2 above and B 2 below, so the crossing is halfway from x = 0 to 4. In
  // the last, (7 - 5) / (7 - 3) = 0.5 of the way from 10 to 20 gives 15. A horizontal segment
  // above the level returns 1 without writing a point, so a result of 1 does not prove that the
  // output was filled.
  const Case cases[] = {{"crossing", 0, 2, 4, -2, 0, 1, true, 2},
                        {"both above, level", 0, 5, 4, 5, 0, 1, false, 0},
                        {"both on the level", 0, 0, 4, 0, 0, 0, false, 0},
                        {"A below", 0, -1, 4, -2, 0, 0, false, 0},
                        {"B above", 0, 2, 4, 1, 0, 0, false, 0},
                        {"NaN height", 0, kNaN, 4, -2, 0, 0, false, 0},
                        {"raised level", 10, 7, 20, 3, 5, 1, true, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    const u32 out = 0x80670000;
    // A pattern that none of the cases produces, so a missing write can be told from a written
    // zero.
    for (u32 i = 0; i < 3; ++i) b.f.set_u32(out + 4 * i, 0xEEEEEEEE);
    b.r(3) = out;
    const f32 args[5] = {c.ax, c.ay, c.bx, c.by, c.level};
    for (u32 i = 0; i < 5; ++i) b.f.cpu().regs.fpr[1 + i].ps0 = args[i];
    b.f.call(at::lb_800103D8);
    EXPECT_EQ(b.r(3), c.result);
    if (c.writes) {
      EXPECT_EQ(b.single(out), c.x);
      EXPECT_EQ(b.single(out + 4), c.level);
      EXPECT_EQ(b.word(out + 8), 0u);
    } else {
      EXPECT_EQ(b.word(out), 0xEEEEEEEEu);
    }
  }
}

// The wave is evaluated before the box test, so the cosine call appears even for points outside.
// The final normalise call happens even with an empty wind list.
TEST(DynamicsWind, WindSumCallsCosineForEveryWindAndCountsOnlyPointsInsideABox) {
  struct Case {
    const char* name;
    bool with_wind;
    f32 px, py;
    bool inside;
  };
  // The bounds are exclusive: x = -2 on the minimum and y = 3 on the maximum both count as
  // outside.
  for (const Case& c : {Case{"no wind", false, 0, 0, false}, Case{"inside", true, 1, 1, true},
                        Case{"on the x minimum", true, -2, 1, false}, Case{"on the y maximum", true, 1, 3, false}}) {
    SCOPED_TRACE(c.name);
    Bench b;
    lay_winds(b, {}, c.with_wind ? 1 : 0);
    const u32 w = kWinds, point = 0x80670000, out = 0x80670010;
    b.f.set_u8(w, 1);
    b.f.set_f32(w + 4, 0.0f);
    b.f.set_f32(w + 8, 2.0f);
    b.f.set_f32(w + 12, 0.0f);
    b.f.set_f32(w + 16, -2.0f);  // x_min
    b.f.set_f32(w + 20, 3.0f);   // y_max
    b.f.set_f32(w + 24, 4.0f);   // x_max
    b.f.set_f32(w + 28, -1.0f);  // y_min
    b.f.set_f32(w + 32, 0.5f);
    b.f.set_f32(w + 44, 0.25f);
    b.f.set_u32(w + 48, 4);
    b.f.set_f32(point, c.px);
    b.f.set_f32(point + 4, c.py);
    // Fixed results instead of real ones: 0.5 keeps the expected sum exact, and 6.5 below shows
    // that the length from the normaliser is what the function returns.
    b.f.stub(callee::cosf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 0.5; });
    b.f.stub(callee::lbVector_Normalize, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 6.5; });
    b.r(3) = point;
    b.r(4) = out;
    b.f.call(at::lb_800101C8);
    const auto cos_calls = b.f.calls_to(callee::cosf);
    ASSERT_EQ(cos_calls.size(), c.with_wind ? 1u : 0u);
    if (c.with_wind) {
      EXPECT_EQ(cos_calls[0].farg(1), 1.0) << "age 4 times 0.25";
    }
    const auto norm = b.f.calls_to(callee::lbVector_Normalize);
    ASSERT_EQ(norm.size(), 1u);
    EXPECT_EQ(norm[0].arg(3), out);
    EXPECT_EQ(b.f.cpu().regs.fpr[1].ps0, 6.5);
    // S = 0.5 * 0.5 * (1 + 0.5) = 0.375 along (0, 2, 0).
    EXPECT_EQ(b.single(out + 4), c.inside ? 0.75f : 0.0f);
    EXPECT_EQ(b.word(out), 0u);
  }
}

// A point source pushes at full strength up to its range and weaker beyond it. At 40, twice the
// range, a quarter is left.
TEST(DynamicsWind, PointSourceFallsOffBeyondTwentyUnits) {
  for (const auto& [distance, k] : {std::pair{10.0f, 1.0f}, {40.0f, 0.25f}}) {
    SCOPED_TRACE(distance);
    Bench b;
    lay_winds(b, {}, 1);
    const u32 w = kWinds, point = 0x80670000, out = 0x80670010;
    b.f.set_u8(w, 2);
    // The wind lies on the negative x axis and the point is left at the origin, so the vector from
    // wind to point is (distance, 0, 0).
    b.f.set_f32(w + 4, -distance);
    b.f.set_f32(w + 32, 2.0f);
    b.f.set_u32(w + 48, 0);
    b.f.stub(callee::cosf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 1.0; });
    // The normaliser: the frame vector along x has the length `distance`;
    // the sum is left as it is.
    b.f.stub(callee::lbVector_Normalize, [out](rt::Cpu& cpu) {
      const u32 v = cpu.regs.gpr[3];
      // The second call gets the finished sum. Leaving it alone keeps its magnitude for the check
      // below.
      if (v == out) return;
      const f32 x = std::bit_cast<f32>(rt::read32(cpu, v));
      rt::write32(cpu, v, std::bit_cast<u32>(x > 0 ? 1.0f : 0.0f));
      cpu.regs.fpr[1].ps0 = x;
    });
    b.r(3) = point;
    b.r(4) = out;
    b.f.call(at::lb_800101C8);
    const auto norm = b.f.calls_to(callee::lbVector_Normalize);
    ASSERT_EQ(norm.size(), 2u);
    // The vector to the point is built in the function's own 96-byte frame, at sp + 16. It is
    // normalised before the sum.
    EXPECT_EQ(norm[0].arg(3), kStackTop - 96 + 16);
    EXPECT_EQ(b.single(out), 2.0f * k) << "S = strength at age 0";
  }
}

// The forwarder passes both pointers on and leaves the result in f1; the accessor returns the
// state word unchanged, with -1 as the test value.
TEST(DynamicsWind, ForwarderAndStateAccessor) {
  Bench b;
  b.f.stub(at::lb_800101C8, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 2.25; });
  b.r(3) = 0x80670000;
  b.r(4) = 0x80670010;
  b.f.call(at::lb_800103B8);
  ASSERT_EQ(b.f.calls().size(), 1u);
  EXPECT_EQ(b.f.calls()[0].arg(3), 0x80670000u);
  EXPECT_EQ(b.f.calls()[0].arg(4), 0x80670010u);
  EXPECT_EQ(b.f.cpu().regs.fpr[1].ps0, 2.25);
  b.f.set_u32(kWindState, 0xFFFFFFFF);
  b.f.call(at::lb_80011ABC);
  EXPECT_EQ(b.r(3), 0xFFFFFFFFu);
}

// ---- pools, update, creators

TEST(DynamicsPools, AllocationChainsEveryRecordAndClearsTheWindState) {
  // Runs the allocator on memory that is deliberately not clean and checks both pools, both free
  // lists and the cleared wind globals.
  Bench b;
  auto n = std::make_shared<u32>(0);
  // The first request gets the joint pool, the second the wind pool. The addresses are 0x20000
  // apart, more than the 48640 bytes of the first.
  b.f.stub(callee::TUL_MemAlloc, [n](rt::Cpu& cpu) { cpu.regs.gpr[3] = (*n)++ ? 0x806C0000 : 0x806A0000; });
  // Old values in the list head, the state, one joint record and one wind record, each of which
  // must be overwritten.
  b.f.set_u32(kActiveWinds, 0x12345678);
  b.f.set_u32(kWindState, 2);
  b.f.set_u32(0x806A0000 + 152 * 5, 0xABCDEF);
  b.f.set_u8(0x806C0000 + 56 * 2, 9);
  b.f.call(at::lb_8000FCDC);
  const auto allocs = b.f.calls_to(callee::TUL_MemAlloc);
  ASSERT_EQ(allocs.size(), 2u);
  // 320 joint records of 152 bytes; the next size is 8 wind records of 56 bytes.
  EXPECT_EQ(allocs[0].arg(3), 48640u);
  EXPECT_EQ(allocs[1].arg(3), 448u);
  EXPECT_EQ(b.word(kJointPool), 0x806A0000u);
  EXPECT_EQ(b.word(kWindPool), 0x806C0000u);
  EXPECT_EQ(b.word(kFreeJoints), 0x806A0000u);
  for (u32 k = 0; k < 320; ++k) {
    const u32 r = 0x806A0000 + 152 * k;
    ASSERT_EQ(b.word(r), 0u) << k;
    ASSERT_EQ(b.word(r + 144), k < 319 ? r + 152 : 0u) << k;
  }
  for (u32 k = 0; k < 8; ++k) {
    const u32 w = 0x806C0000 + 56 * k;
    EXPECT_EQ(rt::read8(b.f.cpu(), w), 0) << k;
    EXPECT_EQ(b.word(w + 52), k < 7 ? w + 56 : 0u) << k;
  }
  EXPECT_EQ(b.word(kFreeWinds), 0x806C0000u);
  EXPECT_EQ(b.word(kActiveWinds), 0u);
  EXPECT_EQ(b.word(kWindState), 0u);
}

// Without any wind a positive state drops to -1, and -1 goes to 0 on the following update, so the
// end of a wind is visible for one update. The state is stored even when it stays 0.
TEST(DynamicsPools, WindUpdateWithNoWindsOnlyMovesTheState) {
  for (const auto& [before, after] : {std::pair{0u, 0u}, {2u, 0xFFFFFFFFu}, {0xFFFFFFFFu, 0u}, {1u, 0xFFFFFFFFu}}) {
    Bench b;
    b.f.set_u32(kWindState, before);
    const auto log = b.f.call(at::lb_800115F4);
    EXPECT_EQ(b.word(kWindState), after);
    EXPECT_EQ(heap_stores(log), std::vector<std::string>{fmt::format("804D63B4: {:08X}", after)});
  }
}

// Follows one wind through its whole life and one update past it, to see strength, age, state and
// both lists change together.
TEST(DynamicsPools, WindUpdateDecaysCountsDownAndFreesExpiredWinds) {
  // One region wind: strength 0.5, decay 0.2, timer 3.
  Bench b;
  lay_winds(b, {}, 1);
  const u32 w = kWinds;
  b.f.set_u8(w, 1);
  b.f.set_f32(w + 32, 0.5f);
  b.f.set_f32(w + 36, 0.2f);
  b.f.set_u32(w + 40, 3);
  b.f.set_u32(w + 48, 0);
  // 0.5 - 0.2 leaves 0.3 and then just over 0.1; a third step would go negative and is held at 0.
  const u32 strengths[3] = {0x3E99999A, 0x3DCCCCCE, 0x00000000};
  // 1 marks the first update with a blowing wind, 2 the ones after it. The third update still
  // reports 2 although the strength ends at 0 and the record is freed in it.
  const u32 states[3] = {1, 2, 2};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    b.f.call(at::lb_800115F4);
    EXPECT_EQ(b.word(w + 32), strengths[i]);
    EXPECT_EQ(b.word(w + 48), i + 1);
    EXPECT_EQ(b.word(kWindState), states[i]);
  }
  EXPECT_EQ(b.word(kActiveWinds), 0u) << "freed in the third update";
  EXPECT_EQ(b.word(kFreeWinds), w);
  // The freed record went to the front: its link now points to the former head, record 1.
  EXPECT_EQ(b.word(w + 52), kWinds + 56);
  b.f.call(at::lb_800115F4);
  // The list is empty after the third update, so one more turns the 2 into -1.
  EXPECT_EQ(b.word(kWindState), 0xFFFFFFFFu);
}

// Single updates at the limits of the timer and the strength, for both wind kinds.
TEST(DynamicsPools, WindUpdateTimersAndKinds) {
  struct Case {
    const char* name;
    u8 kind;
    f32 strength;
    i32 timer;
    bool freed;
    u32 state;
  };
  // Timers of 0 and 1 both expire in this update, while a negative one does not run out. The
  // single 0.1f is slightly larger than the double 0.1, so a comparison in double precision counts
  // it as blowing. A point source leaves the state at 0 however strong it is.
  const Case cases[] = {{"timer 0", 1, 1.0f, 0, true, 1},
                        {"timer 1", 1, 1.0f, 1, true, 1},
                        {"negative timer", 1, 1.0f, -1, false, 1},
                        {"strength 0.1 is above the double 0.1", 1, 0.1f, 5, false, 1},
                        {"a point source never blows", 2, 50.0f, 5, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    lay_winds(b, {}, 2);
    // The case's wind second in the list, behind a calm point source.
    const u32 w = kWinds + 56;
    b.f.set_u8(kWinds, 2);
    // A negative timer keeps the first wind in the list, so the unlinking of the second has to go
    // through a predecessor.
    b.f.set_u32(kWinds + 40, 0xFFFFFFFF);
    b.f.set_u8(w, c.kind);
    b.f.set_f32(w + 32, c.strength);
    b.f.set_u32(w + 40, u32(c.timer));
    b.f.call(at::lb_800115F4);
    EXPECT_EQ(b.word(kWindState), c.state);
    EXPECT_EQ(b.word(kWinds + 52), c.freed ? 0u : w) << "the predecessor's link";
    EXPECT_EQ(b.word(kActiveWinds), kWinds);
    if (c.freed) {
      EXPECT_EQ(b.word(kFreeWinds), w);
    }
    // The age goes up even in the update that frees the record.
    EXPECT_EQ(b.word(w + 48), 1u);
  }
}

// Both creators build a 48-byte descriptor in their own frame and pass its address to lb_800100B0.
TEST(DynamicsPools, CreatorsBuildTheirDescriptorsOnTheStack) {
  struct Case {
    const char* name;
    u32 fn, frame, desc;
    u8 kind, priority;
    std::vector<f32> bounds;
  };
  // The point source uses fixed bounds of 10000 either way and priority 100. The region takes its
  // bounds from f4 to f7 and has priority 0. The order is x minimum, y maximum, x maximum, y
  // minimum.
  const Case cases[] = {{"point source", at::lb_800119DC, 88, 28, 2, 100, {-10000.0f, 10000.0f, 10000.0f, -10000.0f}},
                        {"region", at::lb_80011A50, 104, 44, 1, 0, {-3.0f, 4.0f, 5.0f, -6.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    auto seen = std::make_shared<std::vector<u32>>();
    // The descriptor is read during the call, because it is on the creator's stack and is gone
    // after the return.
    b.f.stub(at::lb_800100B0, [seen](rt::Cpu& cpu) {
      for (u32 i = 0; i < 48; i += 4) seen->push_back(rt::read32(cpu, cpu.regs.gpr[3] + i));
      cpu.regs.gpr[3] = 0x80680000;
    });
    const u32 v = 0x80670000;
    b.f.set_f32(v, 1.5f);
    b.f.set_f32(v + 4, -2.5f);
    // A NaN with a payload bit: it arrives unchanged only if the vector is copied as raw words.
    b.f.set_u32(v + 8, 0x7FC00001);
    b.r(3) = v;
    b.r(4) = 0xFFFFFFF6;
    // 1/3 has no exact single value, so rounding of the strength shows; the other values are exact
    // in both precisions.
    const f64 fargs[7] = {1.0 / 3.0, 0.125, 0.5, -3.0, 4.0, 5.0, -6.0};
    for (u32 i = 0; i < 7; ++i) b.f.cpu().regs.fpr[1 + i].ps0 = fargs[i];
    b.f.call(c.fn);
    ASSERT_EQ(b.f.calls().size(), 1u);
    const auto& call = b.f.calls()[0];
    EXPECT_EQ(call.arg(3), kStackTop - c.frame + c.desc);
    EXPECT_EQ(call.farg(1), f64(f32(1.0 / 3.0))) << "f1 rounded to single";
    ASSERT_EQ(seen->size(), 12u);
    // Only kind and priority in the upper half are compared; the two low bytes are outside the
    // check.
    EXPECT_EQ((*seen)[0] >> 16, (u32(c.kind) << 8) | c.priority);
    EXPECT_EQ((*seen)[1], std::bit_cast<u32>(1.5f));
    EXPECT_EQ((*seen)[2], std::bit_cast<u32>(-2.5f));
    EXPECT_EQ((*seen)[3], 0x7FC00001u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ((*seen)[4 + i], std::bit_cast<u32>(c.bounds[i])) << i;
    EXPECT_EQ((*seen)[8], ppc::stfs_bits(1.0 / 3.0));
    EXPECT_EQ((*seen)[9], std::bit_cast<u32>(0.125f));
    EXPECT_EQ((*seen)[10], 0xFFFFFFF6u);
    EXPECT_EQ((*seen)[11], std::bit_cast<u32>(0.5f));
    if (c.fn == at::lb_80011A50) {
      EXPECT_EQ(b.r(3), 0x80680000u);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests

namespace korv::game::sub16_tests {
namespace {

// ---- the solver's early exits

TEST(DynamicsSolver, FrozenChainsMissingChainsAndLargeSkipsReturnAtOnce) {
  // Each case trips one of the early tests. None may call anything or write to the heap, but the
  // frame and the saved registers must look as after a normal entry and exit.
  constexpr u32 lb_8001044C = 0x8001044C;
  struct Case {
    const char* name;
    u8 frozen;
    bool chain, first;
    u32 skip;
  };
  // The limits are a nonzero byte at 0x804D63B8, a null chain pointer, a chain without a first
  // record, and a skip of 256, one more than the largest byte value.
  const Case cases[] = {{"frozen", 1, true, true, 0},
                        {"no chain", 0, false, true, 0},
                        {"empty chain", 0, true, false, 0},
                        {"skip above 255", 0, true, true, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u8(0x804D63B8, c.frozen);
    b.f.set_u32(kChain, c.first ? kRecords : 0);
    // A different value in each register, so a swapped save slot shows: r20 holds 0x14000 and r31
    // holds 0x1F000.
    for (u32 i = 20; i <= 31; ++i) b.f.cpu().regs.gpr[i] = 0x1000 * i;
    b.f.cpu().regs.fpr[31].ps0 = -31.5;
    b.r(3) = c.chain ? kChain : 0;
    b.r(4) = 0;
    b.r(5) = 0;
    b.r(6) = 1;
    b.r(7) = c.skip;
    b.r(8) = 0;
    b.r(9) = 1;
    const auto log = b.f.call(lb_8001044C);
    EXPECT_TRUE(b.f.calls().empty());
    EXPECT_TRUE(heap_stores(log).empty());
    EXPECT_EQ(b.r(1), kStackTop);
    EXPECT_EQ(b.r(31), 0x1F000u) << "saved registers restored";
    EXPECT_EQ(b.f.cpu().regs.fpr[31].ps0, -31.5);
    // The frame is opened before the tests: the saved registers are in it.
    const u32 sp = kStackTop - 1056;
    EXPECT_EQ(b.word(sp), kStackTop);
    // The slots rise by 4 bytes per register: r20 at sp + 912 and r31 eleven registers later, at
    // 912 + 44 = 956.
    EXPECT_EQ(b.word(sp + 956), 0x1F000u) << "r31";
    EXPECT_EQ(b.word(sp + 904 + 4 * 2), 0x14000u) << "r20";
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
