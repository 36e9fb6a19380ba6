// The item data file, the effect at joint 0 and the item effect spawner on
// the port fixture: the file name by the language, the six published
// sections, the zero offset and spread of the joint-0 effect, and the
// spawner's cases through its jump table and its groups by id on the
// default path (random spread, world position, deferred and immediate
// modes, the facing test), with the values behind each pointer it passes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "game/tests/item_core35.h"
#include "testing/fatal_text.h"

namespace korv::game::item_core35::effects {
namespace {

using item_smoke::plant;

// Each test registers the unit, stubs the guest functions it calls, sets registers and memory,
// calls a routine by its guest address and then reads the recorded calls. A value the routine
// passes by pointer lies in its own stack frame, so the stubs copy it during the call and the
// checks afterwards use the copies.
constexpr char kUnit[] = "vantor/it/iteffect";
constexpr u32 kLoad = 0x8027870C, kAtJoint0 = 0x802787B4, kSpawn = 0x80278800;
constexpr u32 kIsUS = 0x8000ADD4, kArchive = 0x80017040;
constexpr u32 kJointOf = 0x80272CC0, kWorldPos = 0x8000B1CC, kRandf = 0x80380528;
constexpr u32 kSync = 0x8005FDDC, kAsync = 0x800676F0;
constexpr u32 kTable = 0x803F20E0, kDefault = 0x80278A18;
constexpr u32 kCase[] = {0x80278850, 0x802788AC, 0x80278910, 0x8027893C, 0x802789A8, 0x802789DC};
constexpr u32 kOffset = 0x80A60000, kSpread = 0x80A60010, kFrame = 176;
constexpr u32 kSlot = kItem + 0xBC0, kFacing = kItem + 0x2C;

TEST(ItemDataFile, TheFileByLanguageAndTheSixSections) {
  // Zero takes the name at 0x803F1ED8, and a value other than zero the one at 0x803F1EE4.
  // 0x80000000 is in the list because a test of the low bit, or of "greater than zero", would take
  // it for zero.
  for (const u32 us : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(us);
    testing::PortFixture f;
    f.register_unit(kUnit);
    constexpr u32 kRoot = 0x80A80000;
    f.stub(kIsUS, [us](rt::Cpu& c) { c.regs.gpr[3] = us; });
    // The stub stores the root through r5, which is 0x804D6D20, so the section words can be right
    // only if the loader reads the root back from there after the call.
    f.stub(kArchive, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], kRoot); });
    plant(f, kLoad, {kIsUS, kArchive});
    for (u32 k = 0; k < 8; ++k) f.set_u32(kRoot + 4 * k, 0x80AA0000 + 0x1000 * k);
    f.set_u32(0x804D6D44, 0x13579BDF);  // beside the globals: stays
    // With all of CR set, bit 6 would announce float arguments to a variadic callee. The false
    // float_args below therefore proves that the loader clears the bit before its call.
    f.cpu().regs.cr = 0xFFFFFFFF;
    f.call(kLoad);
    const auto load = f.calls_to(kArchive);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].arg(3), 0u);
    EXPECT_EQ(load[0].arg(4), us ? 0x803F1EE4u : 0x803F1ED8u);
    EXPECT_EQ(load[0].arg(5), 0x804D6D20u);
    EXPECT_EQ(load[0].arg(6), 0x803F1EF0u);
    EXPECT_EQ(load[0].arg(7), 0u);
    EXPECT_FALSE(load[0].float_args());
    EXPECT_EQ(load[0].lr, site(kLoad, 1));
    EXPECT_EQ(f.calls_to(kIsUS).at(0).lr, site(kLoad, 0));
    // The globals stand in the order of the root's words, not of their addresses: word 0 goes to
    // 0x804D6D28, word 1 to 0x804D6D24 and word 5 to 0x804D6D04. Sorting this list would break the
    // pairing.
    const u32 globals[] = {0x804D6D28, 0x804D6D24, 0x804D6D38, 0x804D6D30, 0x804D6D40, 0x804D6D04};
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(rt::read32(f.cpu(), globals[k]), 0x80AA0000 + 0x1000 * k) << k;
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6D44), 0x13579BDFu);
  }
}

TEST(ItemDataFile, TheEffectAtJoint0HasNoOffsetNoSpreadAndIsImmediate) {
  testing::PortFixture f;
  f.register_unit(kUnit);
  std::vector<u32> vectors;
  f.stub(kSpawn, [&vectors](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) vectors.push_back(rt::read32(c, c.regs.gpr[6] + 4 * i));
    for (u32 i = 0; i < 3; ++i) vectors.push_back(rt::read32(c, c.regs.gpr[7] + 4 * i));
  });
  plant(f, kAtJoint0, {kSpawn});
  const u32 sp = f.cpu().regs.gpr[1];
  // Fills the 40 bytes that become the callee's frame with ones, so the six zero words the stub
  // reads must have been written by the function. Memory that was zero to begin with would hide a
  // missing store.
  for (u32 o = 0; o < 40; o += 4) f.set_u32(sp - 40 + o, 0xFFFFFFFF);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 1234;
  // A value other than zero in f1 on entry, so that the 0.0 seen at the spawn call must have been
  // loaded for it.
  f.cpu().regs.fpr[1].ps0 = 7.0;
  f.call(kAtJoint0);
  const auto s = f.calls_to(kSpawn);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].arg(3), kGObj);
  EXPECT_EQ(s[0].arg(4), 1234u);
  EXPECT_EQ(s[0].arg(5), 0u);
  EXPECT_EQ(s[0].arg(6), sp - 40 + 28);
  EXPECT_EQ(s[0].arg(7), sp - 40 + 16);
  EXPECT_EQ(s[0].arg(8), 1u);
  EXPECT_EQ(s[0].farg(1), 0.0);
  EXPECT_EQ(s[0].lr, site(kAtJoint0, 0));
  EXPECT_EQ(vectors, std::vector<u32>(6, 0));
}

// The effect spawner.

const f32 kNear = 0.3f, kFar = 0.6f, kScale = 2.0f, kCentre = 0.5f;
const f64 kBelow = 1.75, kAbove = -0.125;
// With the spreads and offsets below, the default path gives 1.4375, 0.25 and 10. The first is 2 *
// 0.125 * (0.25 - 0.5) + 1.5; the third draw equals the centre, so its spread drops out.
const f32 kRandom[] = {0.25f, 0.875f, 0.5f};
const f32 kOffsetV[] = {1.5f, -2.0f, 10.0f};
const f32 kSpreadV[] = {0.125f, 3.0f, -0.75f};

// What a spawn call saw: its registers and the frame below r1.
struct Spawn {
  testing::StubCall call;
  std::vector<u32> frame;  // words from the caller's r1
  // Turns a guest address into an index from the r1 of the call: sp + 104 is word 26. The copy has
  // 44 words, and at() throws for an address on either side of them.
  u32 word_at(u32 addr) const { return frame.at((addr - call.sp) / 4); }
};

// Holds the whole world of one spawner call. The constructor fills the jump table, constants,
// vectors and stubs; a test may then change table words or the spread, and calls run() once. The
// draws and the joint counter are used up by a run, so each case builds a new rig.
struct SpawnRig {
  testing::PortFixture f;
  std::vector<Spawn> spawns;
  std::deque<f32> randoms{kRandom[0], kRandom[1], kRandom[2]};
  u32 joints_given = 0;
  u32 entry_sp = 0;
  SpawnRig() {
    f.register_unit(kUnit);
    link_item(f);
    // The table has one word for each id from 1026 to 1139. All lead to the default path here, and
    // a test that wants another block overwrites the word at id - 1026.
    for (u32 k = 0; k < 114; ++k) f.set_u32(kTable + 4 * k, kDefault);
    f.set_f32(0x804DC770, kNear);
    f.set_f32(0x804DC774, kFar);
    f.set_f32(0x804DC778, kScale);
    f.set_f32(0x804DC77C, kCentre);
    f.set_f64(0x804DC780, kBelow);
    f.set_f64(0x804DC788, kAbove);
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kOffset + 4 * i, kOffsetV[i]);
      f.set_f32(kSpread + 4 * i, kSpreadV[i]);
    }
    // The answer tells which lookup it came from and for which joint: the second call for joint 5
    // gives 0x80B10105. A port that used the first joint again where a new lookup is due would
    // show up.
    f.stub(kJointOf, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80B10000 + 0x100 * joints_given++ + c.regs.gpr[4]; });
    f.stub(kWorldPos, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, 0x44000000 + i);
    });
    f.stub(kRandf, [this](rt::Cpu& c) {
      // Draws past the three prepared give 0.0 instead of reading an empty queue, so a surplus
      // draw ends in the count check of the test and not in a crash.
      c.regs.fpr[1].ps0 = randoms.empty() ? 0.0 : randoms.front();
      c.regs.fpr[1].ps1 = c.regs.fpr[1].ps0;
      if (!randoms.empty()) randoms.pop_front();
    });
    for (const u32 target : {kSync, kAsync}) {
      f.stub(target, [this, target](rt::Cpu& c) {
        Spawn s{testing::StubCall::of(c, target), {}};
        // The frame is copied at the moment of the call, because the vectors and scalars passed by
        // pointer are temporaries of the spawner and may be overwritten once it goes on.
        for (u32 o = 0; o < kFrame; o += 4) s.frame.push_back(rt::read32(c, c.regs.gpr[1] + o));
        spawns.push_back(s);
      });
    }
    // Call sites in step order, for a port that looks its return addresses up.
    plant(f, 0x80278A18 + 0x100, {kJointOf, kSync, kJointOf, kAsync, kJointOf, kSync, kJointOf, kAsync, kJointOf,
                                  kSync, kJointOf, kSync, kJointOf, kAsync, kJointOf, kSync, kJointOf, kAsync,
                                  kRandf, kRandf, kRandf, kJointOf, kWorldPos, kSync, kJointOf, kAsync, kSync,
                                  kJointOf, kAsync, kJointOf, kAsync, kSync, kJointOf, kAsync, kSync, kJointOf,
                                  kAsync, kJointOf, kAsync});
  }
  void run(i32 id, u32 joint, u32 mode, f32 facing = 1.0f) {
    f.set_f32(kFacing, facing);
    rt::Cpu& c = f.cpu();
    // Taken before the call, since sp() derives the spawner's frame from it. sp() and the
    // addresses built on it mean nothing until run() has been called.
    entry_sp = c.regs.gpr[1];
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = u32(id);
    c.regs.gpr[5] = joint;
    c.regs.gpr[6] = kOffset;
    c.regs.gpr[7] = kSpread;
    c.regs.gpr[8] = mode;
    c.regs.cr = 0x02000000;  // CR bit 6 set: the spawner must clear it
    f.call(kSpawn);
  }
  u32 sp() const { return entry_sp - kFrame; }
  // Mirrors the formula of the joint stub; the two must change together. n counts the lookups from
  // 0.
  u32 joint_call(u32 n, u32 joint) const { return 0x80B10000 + 0x100 * n + joint; }
};

// The spread offset V as the default path computes it.
u32 spread_component(u32 k) {
  // The scaled spread is rounded to single first, and the product with the centred draw is then
  // fused with the offset. The tests compare bits, so another grouping of the same arithmetic can
  // fail in the last place.
  const f32 scaled = kScale * kSpreadV[k];
  return bits(std::fmaf(scaled, kRandom[k] - kCentre, kOffsetV[k]));
}

void expect_v(const Spawn& s, u32 at) {
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(s.word_at(at + 4 * k), spread_component(k)) << k;
}
void expect_w(const Spawn& s, u32 at) {
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(s.word_at(at + 4 * k), 0x44000000 + k) << k;
}

TEST(ItemEffectSpawner, TheCaseBlocksOfTheTable) {
  // Six ids of the table range routed to the six case blocks.
  const i32 ids[] = {1042, 1043, 1044, 1045, 1047, 1048};
  for (u32 j = 0; j < 6; ++j) {
    for (const u32 mode : {1u, 0u, 2u}) {
      SCOPED_TRACE(::testing::Message() << "J" << j + 1 << " mode " << mode);
      SpawnRig r;
      // Routes the id to the block under test by its own table word: 1042 uses word 16. The
      // remaining words keep the default path, so a wrong index shows as three random draws.
      r.f.set_u32(kTable + 4 * u32(ids[j] - 1026), kCase[j]);
      r.run(ids[j], 3, mode);
      ASSERT_EQ(r.spawns.size(), 1u);
      const Spawn& s = r.spawns[0];
      const testing::StubCall& c = s.call;
      EXPECT_FALSE(c.float_args());
      EXPECT_EQ(r.f.calls_to(kJointOf).size(), 1u);
      EXPECT_EQ(r.f.calls_to(kJointOf).at(0).arg(3), kGObj);
      EXPECT_EQ(r.f.calls_to(kJointOf).at(0).arg(4), 3u);
      EXPECT_TRUE(r.f.calls_to(kRandf).empty());
      const u32 joint = r.joint_call(0, 3);
      // The third and fifth blocks spawn at once in all modes and the sixth is deferred in all
      // modes. The others spawn at once for mode 1 exactly; mode 2 is in the list to show that it
      // is deferred like 0.
      const bool sync = j == 2 || j == 4 || (j != 5 && mode == 1);
      ASSERT_EQ(c.target, sync ? kSync : kAsync);
      if (sync) {
        EXPECT_EQ(c.arg(3), u32(ids[j]));
        EXPECT_EQ(c.arg(4), kGObj);
        EXPECT_EQ(c.arg(5), joint);
      } else {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.arg(4), kSlot);
        EXPECT_EQ(c.arg(6), u32(ids[j]));
        EXPECT_EQ(c.arg(7), joint);
      }
      switch (j) {
        case 0:
          if (!sync) {
            EXPECT_EQ(c.arg(5), 0u);
          }
          break;
        case 1:
          if (sync) {
            EXPECT_EQ(c.arg(6), kOffset);
          } else {
            EXPECT_EQ(c.arg(5), 7u);
            EXPECT_EQ(c.arg(8), kOffset);
          }
          break;
        case 2:
          EXPECT_EQ(c.arg(6), 0x00F25959u);
          break;
        case 3:
          if (sync) {
            EXPECT_EQ(c.arg(6), r.sp() + 136);
          } else {
            EXPECT_EQ(c.arg(5), 3u);
            EXPECT_EQ(c.arg(8), r.sp() + 136);
          }
          EXPECT_EQ(s.word_at(r.sp() + 136), bits(kFar));
          break;
        case 4:
          // The pointer is to the facing field inside the item, not to a copy in the frame, while
          // the second value, kFar, does come from a frame slot.
          EXPECT_EQ(c.arg(6), kFacing);
          EXPECT_EQ(c.arg(7), r.sp() + 132);
          EXPECT_EQ(s.word_at(r.sp() + 132), bits(kFar));
          break;
        case 5:
          EXPECT_EQ(c.arg(5), 3u);
          EXPECT_EQ(c.arg(8), r.sp() + 128);
          EXPECT_EQ(s.word_at(r.sp() + 128), bits(kNear));
          break;
      }
    }
  }
}

// Ids in one group share the argument layout of their spawn call. For an id in none the position
// work is still done, but no spawn follows.
enum class Group { A, B, C, D, E, F, none };

struct GroupCase {
  i32 id;
  Group group;
  // Read for group F alone, whose calls carry this number in place of the id: 1299 spawns with 2.
  u32 sub_id = 0;
};

// The ids sit on both sides of the range ends, such as 591 and 592, or 1232 and 1233. -5 belongs
// to group A, which holds only if the id is compared as signed.
const GroupCase kGroups[] = {
    {0, Group::A},       {591, Group::A},     {-5, Group::A},      {592, Group::none},  {1000, Group::none},
    {1001, Group::A},    {1232, Group::A},    {1046, Group::A},    {1100, Group::A},    {1005, Group::B},
    {1025, Group::B},    {1091, Group::B},    {1015, Group::C},    {1023, Group::C},    {1077, Group::D},
    {1088, Group::D},    {1028, Group::E},    {1032, Group::E},    {1299, Group::F, 2}, {1300, Group::F, 3},
    {1301, Group::F, 4}, {1026, Group::none}, {1140, Group::none}, {1101, Group::none}, {1231, Group::none},
    {1233, Group::none}, {1298, Group::none}, {1302, Group::none}, {0x7FFFFFFF, Group::none},
};

TEST(ItemEffectSpawner, TheDefaultPathGroupsById) {
  for (const GroupCase& g : kGroups) {
    for (const u32 mode : {1u, 0u}) {
      SCOPED_TRACE(::testing::Message() << g.id << " mode " << mode);
      SpawnRig r;
      r.run(g.id, 5, mode);
      // The spread: three randoms, the joint, its world position.
      EXPECT_EQ(r.f.calls_to(kRandf).size(), 3u);
      const auto pos = r.f.calls_to(kWorldPos);
      ASSERT_EQ(pos.size(), 1u);
      EXPECT_EQ(pos[0].arg(3), r.joint_call(0, 5));
      // The world position call reads the spread offset at sp + 116 and writes its result to sp +
      // 104. An immediate spawn is handed the result; a deferred one gets the offset together with
      // the joint.
      EXPECT_EQ(pos[0].arg(4), r.sp() + 116);
      EXPECT_EQ(pos[0].arg(5), r.sp() + 104);
      if (g.group == Group::none) {
        EXPECT_TRUE(r.spawns.empty());
        EXPECT_EQ(r.f.calls_to(kJointOf).size(), 1u);
        continue;
      }
      ASSERT_EQ(r.spawns.size(), 1u);
      const Spawn& s = r.spawns[0];
      const testing::StubCall& c = s.call;
      EXPECT_FALSE(c.float_args());
      const bool sync = mode == 1 && g.group != Group::C && g.group != Group::F;
      ASSERT_EQ(c.target, sync ? kSync : kAsync);
      // The first lookup serves the world position. A deferred spawn looks the joint up again,
      // which is why its joint argument is checked against call number 1.
      EXPECT_EQ(r.f.calls_to(kJointOf).size(), sync ? 1u : 2u);
      if (sync) {
        EXPECT_EQ(c.arg(3), u32(g.id));
        EXPECT_EQ(c.arg(4), kGObj);
        EXPECT_EQ(c.arg(5), r.sp() + 104);
        expect_w(s, r.sp() + 104);
      } else {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.arg(4), kSlot);
        EXPECT_EQ(c.arg(6), g.group == Group::F ? g.sub_id : u32(g.id));
        EXPECT_EQ(c.arg(7), r.joint_call(1, 5));
        EXPECT_EQ(c.arg(8), r.sp() + 116);
        expect_v(s, r.sp() + 116);
      }
      // The first argument after the position pointer: r6 for an immediate spawn, r9 for a
      // deferred one, whose list starts with the object, the slot and a kind.
      const u32 extra = sync ? c.arg(6) : c.arg(9);
      switch (g.group) {
        case Group::A:
          if (!sync) {
            EXPECT_EQ(c.arg(5), 2u);
          }
          break;
        case Group::B:
          if (!sync) {
            EXPECT_EQ(c.arg(5), 5u);
          }
          EXPECT_EQ(extra, kFacing);
          break;
        case Group::C:
          EXPECT_EQ(c.arg(5), 6u);
          EXPECT_EQ(c.arg(9), kFacing);
          EXPECT_EQ(c.arg(10), r.sp() + 100);
          EXPECT_EQ(s.word_at(r.sp() + 100), bits(kNear));
          break;
        case Group::D:
          if (!sync) {
            EXPECT_EQ(c.arg(5), 5u);
          }
          EXPECT_EQ(extra, r.sp() + 96);
          EXPECT_EQ(s.word_at(r.sp() + 96), bits(f32(kAbove)));  // facing 1.0 is not below 0.3
          break;
        case Group::E:
          if (!sync) {
            EXPECT_EQ(c.arg(5), 5u);
          }
          EXPECT_EQ(extra, r.sp() + 92);
          EXPECT_EQ(s.word_at(r.sp() + 92), bits(kNear));
          break;
        case Group::F:
          EXPECT_EQ(c.arg(5), 8u);
          break;
        case Group::none:
          break;
      }
    }
  }
}

TEST(ItemEffectSpawner, GroupDTakesItsValueByTheFacing) {
  const f32 nan = kNaN;
  struct Case {
    f32 facing;
    f64 value;
  };
  // 0.29999998f is the next single below 0.3f, so the pair pins a strict "less than". NaN compares
  // false and falls to the same side as the larger facings.
  for (const Case& k : {Case{-1.0f, kBelow}, Case{0.29999998f, kBelow}, Case{kNear, kAbove}, Case{nan, kAbove},
                        Case{5.0f, kAbove}}) {
    SCOPED_TRACE(k.facing);
    SpawnRig r;
    r.run(1078, 0, 1, k.facing);
    ASSERT_EQ(r.spawns.size(), 1u);
    EXPECT_EQ(r.spawns[0].word_at(r.sp() + 96), bits(f32(k.value)));
  }
}

TEST(ItemEffectSpawner, AZeroSpreadKeepsTheOffset) {
  SpawnRig r;
  // The draws stay at their usual values, so a zero spread is what cancels them: 0 * (0.25 - 0.5)
  // + 1.5 is 1.5 to the bit. Mode 0 is used because the deferred call passes this vector.
  for (u32 i = 0; i < 3; ++i) r.f.set_u32(kSpread + 4 * i, 0);
  r.run(1001, 0, 0);
  ASSERT_EQ(r.spawns.size(), 1u);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(r.spawns[0].word_at(r.sp() + 116 + 4 * k), bits(kOffsetV[k]));
}

TEST(ItemEffectSpawner, ATableWordInsideTheFunctionThatStartsNoBlockStops) {
  SpawnRig r;
  // 0x80278854 lies one instruction after the start of the first case block. The port knows block
  // starts only, so it must stop with the address in its message and not run on from a nearby
  // block.
  r.f.set_u32(kTable + 4 * 20, 0x80278854);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { r.run(1046, 0, 1); }),
            "internal error: entered unreachable code: it_80278800: no block at 0x80278854");
}

TEST(ItemEffectSpawner, ATableWordOutsideTheFunctionIsATailCall) {
  SpawnRig r;
  constexpr u32 kElsewhere = 0x80C00000;
  r.f.stub(kElsewhere);
  r.f.set_u32(kTable + 4 * 30, kElsewhere);
  r.run(1056, 0, 1);
  const auto out = r.f.calls_to(kElsewhere);
  ASSERT_EQ(out.size(), 1u);
  // The callee sees the return address that the fixture gave the spawner, so it returns straight
  // to the spawner's caller. An ordinary call would leave an address inside the spawner here.
  EXPECT_EQ(out[0].lr, testing::kReturnAddress);
  EXPECT_TRUE(r.spawns.empty());
}

}  // namespace
}  // namespace korv::game::item_core35::effects
