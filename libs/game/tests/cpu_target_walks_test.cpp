// The CPU player's target choices on the port fixture: what each hands its
// callees per candidate, the order of the hold's stores, and the side test
// made by the unit's own ported ally test on player slots and teams.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "cpu_player_fixture.h"
#include "rt/access.h"

namespace korv::game::cpu_target_walks_test {
namespace {

using cpu_player_fixture::CpuWorld;
namespace w = cpu_player_fixture;

// Guest addresses of the six walks under test. Two of them also serve as the base where call words
// are planted. kPoint is a scratch record of three floats, x, y and z, which the tests fill and
// hand over in r4.
constexpr u32 kNearestOtherFighter = 0x800A4A40;
constexpr u32 kHeldOpponent = 0x800A4BEC;
constexpr u32 kOpponentNearPoint = 0x800A4E8C;
constexpr u32 kAvailableOpponent = 0x800A50D4;
constexpr u32 kRankedTarget = 0x800A53DC;
constexpr u32 kAdmittedTarget = 0x800A5CE0;
constexpr u32 kPoint = 0x80450000;

// The calls of a walk as "callee r3 r4" texts, the blast getters and the
// root left out.
std::vector<std::string> test_calls(const CpuWorld& world) {
  // Lines are added in the order of the call log, so comparing the whole vector checks the order
  // across callees as well as each argument. Callees asked about one object print r3 only.
  std::vector<std::string> out;
  for (const auto& c : world.f.calls()) {
    if (c.target == w::kIsAlly) out.push_back(fmt::format("ally {:08X} {:08X}", c.arg(3), c.arg(4)));
    if (c.target == w::kLeavesAlone) out.push_back(fmt::format("alone {:08X}", c.arg(3)));
    if (c.target == w::kIsDead) out.push_back(fmt::format("dead {:08X}", c.arg(3)));
    if (c.target == w::kPlayerSlotType) out.push_back(fmt::format("slot {:08X} {:08X}", c.arg(3), c.arg(4)));
    if (c.target == w::kMatchByte) out.push_back(fmt::format("byte {:08X}", c.arg(3)));
  }
  return out;
}

// `bl` words where the ports look for their call sites, in order.
void plant(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  // The n-th target, counted from zero, lands at function + 4 * n. For kRankedTarget the ally test
  // is fifth in the list, so its word sits at 0x800A53DC + 0x10 = 0x800A53EC.
  u32 at = function;
  for (const u32 t : targets) {
    // A `bl` holds a displacement from its own address, so the word has to be built for the place
    // it is written to and can't be reused for another site.
    f.set_u32(at, bl_word(at, t));
    at += 4;
  }
}
void plant_ranked_sites(testing::PortFixture& f) {
  // Twelve sites for the first pass, then eleven for the second, which has no kPlayerSlotType
  // call. Repeated callees are told apart by position alone, so adding or dropping one entry
  // shifts each site after it. The second pass begins at 12 * 4 = 0x30 from the function.
  plant(f, kRankedTarget, {w::kBlastLeft, w::kBlastRight, w::kBlastBottom, w::kBlastTop, w::kIsAlly,
                           w::kLeavesAlone, w::kIsDead, w::kPlayerSlotType, w::kMatchByte, w::kSqrtf, w::kMatchByte,
                           w::kSqrtf, w::kBlastLeft, w::kBlastRight, w::kBlastBottom, w::kBlastTop, w::kIsAlly,
                           w::kLeavesAlone, w::kIsDead, w::kMatchByte, w::kSqrtf, w::kMatchByte, w::kSqrtf});
}
void plant_admitted_sites(testing::PortFixture& f) {
  // This walk asks kLeavesAlone and kIsDead before the ally test, the reverse of the ranked walk;
  // the expected texts for kAdmittedTarget below follow the same order.
  plant(f, kAdmittedTarget, {w::kLeavesAlone, w::kIsDead, w::kIsAlly, w::kBlastLeft, w::kBlastRight,
                             w::kBlastBottom, w::kBlastTop, w::kSqrtf, w::kSqrtf});
}

// Runs each walk with a single eligible candidate, so the log holds one round of tests per pass.
// The ally test must receive the two fighter records, while kLeavesAlone and kIsDead must receive
// the candidate's GObj; mixing up the two kinds of address changes the text and fails the
// comparison.
TEST(CpuTargetWalks, EachCandidateIsHandedToItsTestsInOrder) {
  const struct {
    u32 fn;
    // The addresses exist only once a world has been filled, so each row holds a function that
    // builds its texts later. The lambdas capture nothing, which is what lets them convert to this
    // plain pointer.
    std::vector<std::string> (*expected)(u32 own, u32 other, u32 gobj);
  } cases[] = {
      {kNearestOtherFighter,
       [](u32, u32, u32 gobj) { return std::vector<std::string>{fmt::format("alone {:08X}", gobj),
                                                                fmt::format("dead {:08X}", gobj)}; }},
      {kHeldOpponent,
       [](u32 own, u32 other, u32 gobj) {
         return std::vector<std::string>{fmt::format("ally {:08X} {:08X}", own, other),
                                         fmt::format("alone {:08X}", gobj), fmt::format("dead {:08X}", gobj)};
       }},
      {kOpponentNearPoint,
       [](u32 own, u32 other, u32 gobj) {
         return std::vector<std::string>{fmt::format("ally {:08X} {:08X}", own, other),
                                         fmt::format("alone {:08X}", gobj), fmt::format("dead {:08X}", gobj)};
       }},
      {kAvailableOpponent,
       [](u32 own, u32 other, u32 gobj) {
         return std::vector<std::string>{fmt::format("ally {:08X} {:08X}", own, other),
                                         fmt::format("alone {:08X}", gobj), fmt::format("dead {:08X}", gobj)};
       }},
      {kRankedTarget,
       [](u32 own, u32 other, u32 gobj) {
         // First pass: the slot byte 0x81 widened without sign, the CPU bit
         // 0x08 as 1; the candidate is a CPU, so the second pass keeps it.
         return std::vector<std::string>{fmt::format("ally {:08X} {:08X}", own, other),
                                         fmt::format("alone {:08X}", gobj), fmt::format("dead {:08X}", gobj),
                                         "slot 00000081 00000001", fmt::format("ally {:08X} {:08X}", own, other),
                                         fmt::format("alone {:08X}", gobj), fmt::format("dead {:08X}", gobj),
                                         fmt::format("byte {:08X}", gobj)};
       }},
      {kAdmittedTarget,
       [](u32 own, u32 other, u32 gobj) {
         return std::vector<std::string>{fmt::format("alone {:08X}", gobj), fmt::format("dead {:08X}", gobj),
                                         fmt::format("ally {:08X} {:08X}", own, other)};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    // A new world for each walk keeps the calls logged for one out of the comparison for the next.
    CpuWorld world;
    // Both sets are planted whichever walk runs. They don't overlap: the ranked sites take 23
    // words, up to 0x800A5438, well below kAdmittedTarget.
    plant_ranked_sites(world.f);
    plant_admitted_sites(world.f);
    const u32 own = world.add_fighter(0.0f, 0.0f);
    const u32 other = world.add_fighter(5.0f, 1.0f);
    // With its top bit set, this byte shows how it is widened: a signed load would print FFFFFF81
    // in the slot text instead of 00000081.
    world.f.set_u8(other + 0x0C, 0x81);
    world.f.set_u8(other + 0x221F, 0xE8);  // bit 0x08 set, bit 0x10 clear
    world.f.set_u8(other + 0x221D, 0x02);
    world.f.set_u8(own + 0x1B82, 0x18);
    // Has to be the same value as the slot byte written above, since the second pass of the ranked
    // walk keeps this candidate only as a CPU.
    world.cpu_slots.insert(0x81);
    // The point coincides with the own fighter's position, so one expected target serves the walks
    // that measure from either.
    world.f.set_f32(kPoint, 0.0f);
    world.f.set_f32(kPoint + 4, 0.0f);
    world.f.set_f32(kPoint + 8, 0.0f);
    EXPECT_EQ(world.choose(c.fn, own, kPoint), other);
    EXPECT_EQ(test_calls(world), c.expected(own, other, world.gobj_of(other)));
  }
}

// The nearer fighter is added last, so the walk first keeps the one at 20 and then replaces it
// with the one at -10. The stores are compared as a sequence up to the end of the log, so an extra
// store or a swapped pair fails, even if memory ends up the same.
TEST(CpuTargetWalks, TheHoldIsStoredFlagsFirstThenCountThenTarget) {
  CpuWorld world;
  world.f.set_f32(w::kHoldFactor1, 2.0f);
  world.f.set_f32(w::kHoldFactor2, 10.0f);
  // Exactly representable in binary, as are the products 0.75, 1.5 and 15, so the truncation can't
  // drop to 14 through rounding.
  world.random = 0.375;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  world.add_fighter(20.0f, 0.0f);
  const u32 near = world.add_fighter(-10.0f, 0.0f);
  // 0x5A has bit 0x80 clear, so no target is held on entry. The expected 0xDA is 0x5A | 0x80,
  // which also proves that the other seven bits survive.
  world.f.set_u8(own + 0x1B81, 0x5A);
  rt::Cpu& cpu = world.f.cpu();
  cpu.regs.gpr[3] = own;
  // Read before the call, because the conversion slot in the callee's frame is worked out from the
  // caller's stack pointer: 96 bytes down for the frame, then 40 up.
  const u32 sp = cpu.regs.gpr[1];
  const auto log = world.f.call(kHeldOpponent);
  EXPECT_EQ(cpu.regs.gpr[3], near);
  // From the flags byte on (the frame's stores come first).
  const auto stores = testing::store_texts(log);
  const std::string flags_store = fmt::format("{:08X}: DA", own + 0x1B81);
  const auto first = std::find(stores.begin(), stores.end(), flags_store);
  ASSERT_NE(first, stores.end());
  const std::vector<std::string> after_prologue(first, stores.end());
  // trunc(10 * (2 * (2 * 0.375))) = 15; the image's low word is the count.
  EXPECT_EQ(after_prologue, (std::vector<std::string>{
                                flags_store,
                                fmt::format("{:08X}: FFF800000000000F", sp - 96 + 40),
                                fmt::format("{:08X}: 0000000F", own + 0x1AB8),
                                fmt::format("{:08X}: {:08X}", own + 0x1AD0, near),
                            }));
}

// The sole other fighter is dead, so the walk returns 0 although it is also the held target. The
// flags byte goes from 0xFF to 0x7F, while the count and the target pointer keep their old values:
// after this the pointer is stale and only the bit says whether it counts.
TEST(CpuTargetWalks, NoChoiceClearsOnlyTheHoldBit) {
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  const u32 other = world.add_fighter(5.0f, 0.0f);
  // Keyed by GObj, the same address that kIsDead is handed, not by the fighter record.
  world.dead.insert(world.gobj_of(other));
  world.f.set_u8(own + 0x1B81, 0xFF);
  world.f.set_u32(own + 0x1AB8, 0x12345678);
  world.f.set_u32(own + 0x1AD0, other);
  rt::Cpu& cpu = world.f.cpu();
  cpu.regs.gpr[3] = own;
  const auto log = world.f.call(kHeldOpponent);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  const auto stores = testing::store_texts(log);
  // back() on an empty vector is undefined, so the test has to stop here if nothing was stored.
  ASSERT_FALSE(stores.empty());
  EXPECT_EQ(stores.back(), fmt::format("{:08X}: 7F", own + 0x1B81));
  EXPECT_EQ(rt::read32(cpu, own + 0x1AB8), 0x12345678u);
  EXPECT_EQ(rt::read32(cpu, own + 0x1AD0), other);
  // The random draw serves the hold count, so without a choice none may be taken; an extra one
  // would shift later draws.
  EXPECT_TRUE(world.f.calls_to(w::kRandf).empty());
}

// The held fighter stands at 60 with others at 1 and 2, so returning it shows that the hold
// outranks distance. No square root is taken, no random number is drawn, and the flags, count and
// target are not written again.
TEST(CpuTargetWalks, AHeldTargetMetEligibleIsReturnedWithoutAStore) {
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  world.add_fighter(1.0f, 0.0f);
  const u32 held = world.add_fighter(60.0f, 0.0f);
  world.add_fighter(2.0f, 0.0f);
  world.f.set_u8(own + 0x1B81, 0x80);
  world.f.set_u32(own + 0x1AD0, held);
  rt::Cpu& cpu = world.f.cpu();
  cpu.regs.gpr[3] = own;
  const u32 sp = cpu.regs.gpr[1];
  const auto log = world.f.call(kHeldOpponent);
  EXPECT_EQ(cpu.regs.gpr[3], held);
  // The bound is sp + 8 rather than sp because a PowerPC callee saves its return address at sp +
  // 4, inside the caller's frame.
  for (const auto& entry : log) EXPECT_LT(entry.addr, sp + 8) << std::hex << entry.addr;  // the frame only
  EXPECT_TRUE(world.f.calls_to(w::kSqrtf).empty());
  EXPECT_TRUE(world.f.calls_to(w::kRandf).empty());
  // The walk stops at the held target: the fighter after it is not looked at.
  EXPECT_EQ(world.f.calls_to(w::kIsAlly).size(), 2u);
}

// In strict mode a read of a register no path set stops the run: the walks
// read their best distance (and the ranked walk its best byte) only after
// the first kept candidate set them.
TEST(CpuTargetWalks, LaterCandidatesReadOnlyRegistersTheWalkSet) {
  for (const u32 fn : {kNearestOtherFighter, kHeldOpponent, kOpponentNearPoint, kAvailableOpponent, kRankedTarget,
                       kAdmittedTarget}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    CpuWorld world;
    plant_ranked_sites(world.f);
    plant_admitted_sites(world.f);
    const u32 own = world.add_fighter(0.0f, 0.0f);
    // Three candidates cover the paths: 30 is kept first, -10 replaces it, and 20 is compared and
    // refused. The own fighter takes index 0, so the expected fighters[2] is the one at -10.
    for (const f32 x : {30.0f, -10.0f, 20.0f}) world.f.set_u8(world.add_fighter(x, 0.0f) + 0x221D, 0x02);
    world.f.set_f32(kPoint, 0.0f);
    world.f.set_f32(kPoint + 4, 0.0f);
    world.f.set_f32(kPoint + 8, 0.0f);
    // Switched on just before the walk and off right after it, so the setup is not held to the
    // rule.
    world.f.cpu().strict = 1;
    EXPECT_EQ(world.choose(fn, own, kPoint), world.fighters[2]);
    world.f.cpu().strict = 0;
  }
}

// The unit's own ally test (slots, then teams when the match asks) with the
// walks that skip allies: slot bytes at and above 0x80 and team bytes.
TEST(CpuTargetWalks, TheUnitsAllyTestSkipsTheFightersSide) {
  constexpr u32 kTeamsOn = 0x8016B168;  // gm_8016B168
  constexpr u32 kOtherRule = 0x8016B14C;  // gm_8016B14C
  // teams_on and other_rule are the raw r3 answers of the two rule calls, not booleans, so that
  // values such as 2 and 0x80000000 can be tried.
  struct Case {
    std::string what;
    u8 own_slot, other_slot, own_team, other_team;
    u32 teams_on, other_rule;
    bool ally;
  };
  // Expected rule: same slot, or same team while teams apply, and teams apply when teams_on is
  // nonzero or other_rule is zero. Bytes are compared whole: 0x85 against 0x05 and 0x83 against
  // 0x03 differ in the top bit alone and must count as different.
  const std::vector<Case> cases = {
      {"same slot", 0x85, 0x85, 1, 2, 0, 1, true},
      {"slots apart in the low bits", 0x85, 0x05, 1, 1, 0, 1, false},
      {"teams on, same team", 0x01, 0x02, 0x83, 0x83, 1, 1, true},
      {"teams on, other team", 0x01, 0x02, 0x83, 0x03, 1, 0, false},
      {"teams off and the other rule off: teams count", 0x01, 0x02, 0x90, 0x90, 0, 0, true},
      {"teams off, the other rule on", 0x01, 0x02, 0x90, 0x90, 0, 1, false},
      {"teams on with 2, same team", 0x01, 0x02, 0x83, 0x83, 2, 1, true},
      {"teams on with the sign bit, same team", 0x01, 0x02, 0x83, 0x83, 0x80000000, 1, true},
      {"teams off, the other rule on with 2", 0x01, 0x02, 0x90, 0x90, 0, 2, false},
      {"teams off, the other rule on with the sign bit", 0x01, 0x02, 0x90, 0x90, 0, 0x80000000, false},
  };
  // kNearestOtherFighter is left out because it makes no ally call, as its expected list in the
  // first test shows.
  for (const u32 fn : {kHeldOpponent, kOpponentNearPoint, kAvailableOpponent, kRankedTarget, kAdmittedTarget}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, c.what));
      testing::PortFixture f;
      // kIsAlly gets no stub below, so the walk reaches the ally test of this registered unit, and
      // only that test's own two rule calls are answered by hand.
      f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
      const auto edge = [](f64 v) { return [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {v, v}; }; };
      f.stub(w::kBlastLeft, edge(w::kLeft));
      f.stub(w::kBlastRight, edge(w::kRight));
      f.stub(w::kBlastBottom, edge(w::kBottom));
      f.stub(w::kBlastTop, edge(w::kTop));
      f.stub(w::kSqrtf);
      // Zero from this and the next stub means neither left alone nor dead, so the ally test alone
      // decides whether the candidate is dropped.
      f.stub(w::kLeavesAlone, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
      f.stub(w::kIsDead, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
      f.stub(w::kPlayerSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
      f.stub(w::kMatchByte, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
      f.stub(w::kRandf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
      f.stub(kTeamsOn, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.teams_on; });
      f.stub(kOtherRule, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.other_rule; });
      // The path a walk follows: this word points to the head table, entry +0x20 is the first
      // fighter GObj, +0x08 of a GObj is the next one, and +0x2C is its fighter record. The zero
      // link ends the list.
      f.set_u32(w::kListHeads, w::kHeadTable);
      const u32 own = w::kFirstFighter, other = w::kFirstFighter + w::kFighterStride;
      const u32 own_gobj = w::kFirstGObj, other_gobj = w::kFirstGObj + 0x40;
      f.set_u32(w::kHeadTable + 0x20, own_gobj);
      f.set_u32(own_gobj + 0x08, other_gobj);
      f.set_u32(other_gobj + 0x08, 0);
      f.set_u32(own_gobj + 0x2C, own);
      f.set_u32(other_gobj + 0x2C, other);
      for (const u32 r : {own, other}) {
        // The link back from record to GObj, needed because some callees are handed the GObj
        // rather than the record.
        f.set_u32(r, r == own ? own_gobj : other_gobj);
        f.set_f32(r + 0x1FFC, w::kMargin);
        f.set_f32(r + 0x2000, w::kMargin);
      }
      f.set_f32(other + 0xB0, 5.0f);
      f.set_u8(other + 0x221D, 0x02);
      f.set_u8(own + 0x0C, c.own_slot);
      f.set_u8(other + 0x0C, c.other_slot);
      f.set_u8(own + 0x61B, c.own_team);
      f.set_u8(other + 0x61B, c.other_team);
      // An all-zero word is 0.0f, so this is the same origin point that the other tests write as
      // floats.
      f.set_u32(kPoint, 0);
      f.set_u32(kPoint + 4, 0);
      f.set_u32(kPoint + 8, 0);
      plant_ranked_sites(f);
      plant_admitted_sites(f);
      // The ally test's own calls: whether teams apply, then the other rule.
      plant(f, w::kIsAlly, {kTeamsOn, kOtherRule});
      f.cpu().regs.gpr[3] = own;
      f.cpu().regs.gpr[4] = kPoint;
      f.call(fn);
      // With a single candidate, skipping the ally leaves nothing to choose, and the walk answers
      // 0.
      EXPECT_EQ(f.cpu().regs.gpr[3], c.ally ? 0u : other);
    }
  }
}

}  // namespace
}  // namespace korv::game::cpu_target_walks_test
