// The small callbacks of the shrine route, Umvari's past-game stage, the test
// stage, the quarnth escape route and the figure scenes: the empty ones
// change nothing, the answering ones change r3 only, the start steps start
// the enemy generator, and the models' on-inits read their ids as often as
// their guest code does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_group6_small_callbacks_test {
namespace stage_group6_small_callbacks_test {
namespace {

// Runs guest functions by address on the port fixture and judges them by what they leave behind:
// registers, recorded calls, logged stores and guest memory. One parameterised suite takes a table
// of addresses per unit and expects neither a store nor a call from them. The step tests register
// a unit, stub the callees, call one address and read the call log. The model tests share
// set_up_models, which has to run before the call because it plants the pointers and the id that
// the guest code follows.
constexpr u32 kGObj = 0x80600000, kGp = 0x80610000, kRoot = 0x80620000;
constexpr u32 kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kAnim = 0x801C8138, kGenerator = 0x801CAE04,
              kListStep = 0x800115F4, kMaterialFlag = 0x801C8858;

enum class Kind { empty, answer0, answer1 };

// The lists sort a unit's callbacks by what they leave in r3: the caller's value, 0 or 1. An
// address in the wrong list fails on r3 alone, since the other checks are the same for all three
// kinds.
struct Unit {
  const char* name;
  std::vector<u32> empty, answer0, answer1;
};

// GoogleTest finds this by argument-dependent lookup, so a failing parameter prints as its unit
// name and not as a dump of bytes.
void PrintTo(const Unit& unit, std::ostream* os) { *os << unit.name; }

const std::vector<Unit>& units() {
  // Built at the first call, which comes when the suite below is instantiated, and kept for the
  // rest of the run, so the returned reference stays valid.
  static const std::vector<Unit> all = {
      {"vantor/gr/grshrineroute",
       {0x802087B8, 0x802089E0, 0x802089E4, 0x80208A30, 0x80208A34, 0x80209AEC, 0x8020A100, 0x8020A864, 0x8020A89C,
        0x8020A8A0},
       {0x802088B8, 0x802089D8, 0x80208A28, 0x80208F0C, 0x80209BE4, 0x8020A214, 0x8020A894, 0x8020B104},
       {}},
      {"vantor/gr/groldumvari",
       {0x8020E798, 0x8020E824, 0x8020E970, 0x8020E974, 0x8020E9E8, 0x8020E9EC, 0x8020EA88, 0x8020EAF4, 0x8020EAF8,
        0x8020EFC8, 0x8020F2A4},
       {0x8020E84C, 0x8020E968, 0x8020E9E0, 0x8020EA5C, 0x8020EAEC, 0x8020EC08, 0x8020F080, 0x8020F404},
       {}},
      {"vantor/gr/grtest",
       {0x80206E2C, 0x80207014, 0x80207164, 0x80207168, 0x802073AC, 0x80207404, 0x80207408},
       {0x8020703C, 0x8020715C, 0x802071BC, 0x802073FC, 0x8020740C},
       {0x80207414}},
      {"vantor/gr/grquarnthroute",
       {0x8020B160, 0x8020B37C, 0x8020B380, 0x8020B3B8, 0x8020B3BC, 0x8020B4D4},
       {0x8020B258, 0x8020B374, 0x8020B3B0, 0x8020B424, 0x8020B854},
       {0x8020B85C}},
      {"vantor/gr/grfigure1",
       {0x8020DFDC, 0x8020E050, 0x8020E19C, 0x8020E1A0, 0x8020E1FC, 0x8020E258, 0x8020E25C, 0x8020E270},
       {0x8020E078, 0x8020E194, 0x8020E1D0, 0x8020E250, 0x8020E260},
       {0x8020E268}},
      {"vantor/gr/grfigure2",
       {0x8020E2E4, 0x8020E430, 0x8020E434, 0x8020E490, 0x8020E4EC, 0x8020E4F0},
       {0x8020E30C, 0x8020E428, 0x8020E464, 0x8020E4E4, 0x8020E4F4},
       {0x8020E4FC}},
      {"vantor/gr/grfigure3",
       {0x8020E504, 0x8020E578, 0x8020E6C4, 0x8020E6C8, 0x8020E724, 0x8020E780, 0x8020E784},
       {0x8020E5A0, 0x8020E6BC, 0x8020E6F8, 0x8020E778, 0x8020E788},
       {0x8020E790}},
  };
  return all;
}

struct SmallCallbacks : ::testing::TestWithParam<Unit> {
  testing::PortFixture f;
  // The parameter is already set when GoogleTest constructs the fixture, so the constructor can
  // register the unit it names.
  SmallCallbacks() { f.register_unit(GetParam().name); }
};

TEST_P(SmallCallbacks, EmptyOnesChangeNothingAndAnswersOnlyR3) {
  // The pairs hold pointers to the lists, so the address vectors are not copied on the way into
  // the loop.
  for (const auto& [list, kind] : {std::pair{&GetParam().empty, Kind::empty},
                                   std::pair{&GetParam().answer0, Kind::answer0},
                                   std::pair{&GetParam().answer1, Kind::answer1}}) {
    for (const u32 addr : *list) {
      // Gives each register from r3 up a value of its own: r3 holds 0x8F0003C3 and r31 holds
      // 0x8F001FC3. A register that is cleared or copied from another then differs from the
      // snapshot, and r3 starts as neither 0 nor 1, so an answer has to be written to pass.
      for (u32 n = 3; n < 32; ++n) f.cpu().regs.gpr[n] = 0x8F000000u | (n << 8) | 0xC3;
      f.cpu().regs.gpr[4] = kGObj;
      // The snapshot has to follow the filling, r4 included, and precede the call; r0 to r2 are
      // compared with whatever the fixture had put there.
      const auto before = f.cpu().regs.gpr;
      const auto log = f.call(addr);
      EXPECT_TRUE(testing::store_texts(log).empty()) << std::hex << addr;
      EXPECT_TRUE(f.calls().empty()) << std::hex << addr;
      for (u32 n = 0; n < 32; ++n) {
        // For the empty kind r3 is compared like the rest, so an empty callback has to hand back
        // the 0x8F0003C3 it was given.
        if (n == 3 && kind != Kind::empty) continue;
        EXPECT_EQ(f.cpu().regs.gpr[n], before[n]) << std::hex << addr << " r" << std::dec << n;
      }
      if (kind != Kind::empty) {
        EXPECT_EQ(f.cpu().regs.gpr[3], kind == Kind::answer1 ? 1u : 0u) << std::hex << addr;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Units, SmallCallbacks, ::testing::ValuesIn(units()),
                         [](const ::testing::TestParamInfo<Unit>& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so the path is cut off: "vantor/gr/grtest" becomes
                           // "grtest". The last parts have to stay distinct, because duplicate
                           // names are rejected.
                           return name.substr(name.rfind('/') + 1);
                         });

// ---- start steps and model on-inits ----

// A fixture for one unit's model on-inits: each call of the collision set-up
// and of the animation start moves the id on, so that a folded second read
// of it shows.
void set_up_models(testing::PortFixture& f, const char* unit) {
  f.register_unit(unit);
  for (const u32 s : {kUpdateColl, kGenerator, kListStep, kMaterialFlag}) f.stub(s);
  // Each call adds 0x9000 to the id word: after one call 0x83 reads as 0x9083, and after two as
  // 0x12083.
  for (const u32 s : {kInitColl, kAnim})
    f.stub(s, [](rt::Cpu& c) { rt::write32(c, kGp + 0x14, 0x9000 + rt::read32(c, kGp + 0x14)); });
  // The guest code reaches its model root through +0x28 of the object and its data through +0x2C;
  // the id is a 32-bit word at +0x14 of that data.
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kGObj + 0x2C, kGp);
  f.set_u32(kGp + 0x14, 0x83);
}

TEST(SmallCallbackSteps, StartStepsStartTheEnemyGenerator) {
  for (const auto& [unit, addr] : {std::pair{"vantor/gr/groldumvari", 0x8020E828u},
                                   std::pair{"vantor/gr/grtest", 0x80207018u},
                                   std::pair{"vantor/gr/grfigure1", 0x8020E054u},
                                   std::pair{"vantor/gr/grfigure2", 0x8020E2E8u},
                                   std::pair{"vantor/gr/grfigure3", 0x8020E57Cu}}) {
    // A new fixture for each row keeps the call log and the registered unit of one row out of the
    // next, so the count of 1 below holds per unit.
    testing::PortFixture f;
    f.register_unit(unit);
    f.stub(kGenerator);
    // A nonzero r3 on entry means the generator's argument of 0 has to be set by the step itself
    // and cannot be passed through.
    f.cpu().regs.gpr[3] = 0x12345678;
    f.call(addr);
    ASSERT_EQ(f.calls_to(kGenerator).size(), 1u) << unit;
    EXPECT_EQ(f.calls_to(kGenerator)[0].arg(3), 0u) << unit;
    // The generator has to be entered with the stack pointer 8 bytes below the fixture's top.
    EXPECT_EQ(f.calls_to(kGenerator)[0].sp, testing::kStackTop - 8) << unit;
  }
}

struct OnInitCase {
  const char* unit;
  u32 addr;
  // the ids handed to Ground_InitMapColl and grAnime_801C8138 (0: not called)
  u32 collision_id, animation_id;
};

TEST(SmallCallbackSteps, ModelOnInitsReadTheirIdsAsTheirCodeDoes) {
  // With both calls made, 0x9083 for the animation shows a read after the collision stub moved the
  // id, while 0x83 shows a value kept from one read. The animation-only rows expect 0x83 because
  // no earlier call has moved it.
  for (const OnInitCase& c : {
           // Read again for the animation call.
           OnInitCase{"vantor/gr/grfigure1", 0x8020E200, 0x83, 0x9083},
           OnInitCase{"vantor/gr/grfigure2", 0x8020E494, 0x83, 0x9083},
           OnInitCase{"vantor/gr/grfigure3", 0x8020E728, 0x83, 0x9083},
           OnInitCase{"vantor/gr/grtest", 0x8020716C, 0x83, 0x9083},
           OnInitCase{"vantor/gr/grfigure1", 0x8020E1A4, 0x83, 0},
           OnInitCase{"vantor/gr/grfigure2", 0x8020E438, 0x83, 0},
           OnInitCase{"vantor/gr/grfigure3", 0x8020E6CC, 0x83, 0},
           // Read once for both calls.
           OnInitCase{"vantor/gr/groldumvari", 0x8020E9F0, 0x83, 0x83},
           OnInitCase{"vantor/gr/groldumvari", 0x8020EA8C, 0x83, 0x83},
           // Animation only.
           OnInitCase{"vantor/gr/grfigure1", 0x8020E168, 0, 0x83},
           OnInitCase{"vantor/gr/grfigure2", 0x8020E3FC, 0, 0x83},
           OnInitCase{"vantor/gr/grfigure3", 0x8020E690, 0, 0x83},
           OnInitCase{"vantor/gr/grtest", 0x80207130, 0, 0x83},
           OnInitCase{"vantor/gr/grtest", 0x802073D0, 0, 0x83},
           OnInitCase{"vantor/gr/grquarnthroute", 0x8020B348, 0, 0x83},
           OnInitCase{"vantor/gr/grquarnthroute", 0x8020B384, 0, 0x83},
           OnInitCase{"vantor/gr/groldumvari", 0x8020E93C, 0, 0x83},
           OnInitCase{"vantor/gr/grshrineroute", 0x802089AC, 0, 0x83},
           OnInitCase{"vantor/gr/grshrineroute", 0x8020A868, 0, 0x83},
       }) {
    // Adds the unit and address to every failure in this scope, since the checks below do not name
    // the row themselves.
    SCOPED_TRACE(::testing::Message() << c.unit << " " << std::hex << c.addr);
    testing::PortFixture f;
    set_up_models(f, c.unit);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.addr);
    const auto colls = f.calls_to(kInitColl);
    const auto anims = f.calls_to(kAnim);
    // These are ASSERTs because the checks below index the first recorded call, which would be out
    // of range in an empty list.
    ASSERT_EQ(colls.size(), c.collision_id ? 1u : 0u);
    ASSERT_EQ(anims.size(), c.animation_id ? 1u : 0u);
    if (c.collision_id) {
      EXPECT_EQ(colls[0].arg(3), kRoot);
      EXPECT_EQ(colls[0].arg(4), c.collision_id);
    }
    if (c.animation_id) {
      EXPECT_EQ(anims[0].arg(3), kGObj);
      EXPECT_EQ(anims[0].arg(4), c.animation_id);
      EXPECT_EQ(anims[0].arg(5), 0u);
    }
    // Collision first, then the animation.
    if (c.collision_id && c.animation_id) {
      EXPECT_EQ(f.calls().front().target, kInitColl);
    }
  }
}

TEST(SmallCallbackSteps, UmvariModelsSetTheirDrawPassAndFlags) {
  struct Case {
    u32 addr;
    u8 byte10, byte11;
    std::vector<u32> material_flags;
  };
  // The bytes start as 0xFB and 0xFF so that changes show in both directions. 0xFB to 0xFF sets
  // bit 0x04; 0xFF to 0x5F clears 0x80 and 0x20; 0xFF to 0x3F clears 0x80 and 0x40. The last row
  // has to leave both bytes as they were.
  for (const Case& c : {Case{0x8020E978, 0xFB, 0x5F, {0x08000000, 0x20000000}}, Case{0x8020E9F0, 0xFF, 0x3F, {}},
                        Case{0x8020EA8C, 0xFB, 0x3F, {}}, Case{0x8020E93C, 0xFB, 0xFF, {}}}) {
    testing::PortFixture f;
    set_up_models(f, "vantor/gr/groldumvari");
    f.set_u8(kGp + 0x10, 0xFB);
    f.set_u8(kGp + 0x11, 0xFF);
    // The two-flag model: its animation, then each flag from a site of its own.
    if (!c.material_flags.empty()) plant_calls(f, c.addr, {kAnim, kMaterialFlag, kMaterialFlag});
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.addr);
    if (!c.material_flags.empty()) {
      // Planted call n, counted from 0, returns at offset 4n + 4. The animation takes offset 4, so
      // the two flag calls return at 8 and 12, which shows they come from separate sites and not
      // from one site run twice.
      EXPECT_EQ(testing::return_offsets(f, c.addr, kMaterialFlag), (std::vector<u32>{8, 12}));
    }
    EXPECT_EQ(rt::read8(f.cpu(), kGp + 0x10), c.byte10) << std::hex << c.addr;
    EXPECT_EQ(rt::read8(f.cpu(), kGp + 0x11), c.byte11) << std::hex << c.addr;
    std::vector<u32> flags;
    for (const auto& m : f.calls_to(kMaterialFlag)) {
      EXPECT_EQ(m.arg(3), kRoot);
      flags.push_back(m.arg(4));
    }
    // Compares order as well as content, and an empty list also demands that no flag call was
    // made.
    EXPECT_EQ(flags, c.material_flags) << std::hex << c.addr;
  }
}

TEST(SmallCallbackSteps, CollisionProcessesUpdateThenStepTheList) {
  for (const auto& [unit, addr] : {std::pair{"vantor/gr/groldumvari", 0x8020EA64u},
                                   std::pair{"vantor/gr/grfigure1", 0x8020E1D8u},
                                   std::pair{"vantor/gr/grfigure2", 0x8020E46Cu},
                                   std::pair{"vantor/gr/grfigure3", 0x8020E700u}}) {
    testing::PortFixture f;
    set_up_models(f, unit);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(addr);
    // The count covers the calls to all targets, so the process may make no recorded call besides
    // the update and the list step.
    ASSERT_EQ(f.calls().size(), 2u) << unit;
    EXPECT_EQ(f.calls()[0].target, kUpdateColl);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[1].target, kListStep);
  }
}

}  // namespace
}  // namespace stage_group6_small_callbacks_test
}  // namespace korv::game::stage_group6_small_callbacks_test
