// The castle controller: its on-init, start, process, removal and render
// callback, the visiting-hazard spawner with its arming and kind chooser, and
// the hazard position query the CPU player asks.
#include <tuple>

#include "ppc/fp_arith.h"
#include "stage_grcastle_test_kit.h"

namespace korv::game::castle_test {
namespace {

constexpr u32 kArchiveRec = 0x80750000, kArchiveWord = 0x80751000;
constexpr u32 kD3 = 0x80760003, kD4 = 0x80760004, kD6 = 0x80760006;

// The three kChainNew entries are separate sites by kind: 36 for kind 3, 40 for kind 4 and 44 for
// kind 6.
void plant_controller_init(Castle& c) {
  // One look-up of the chain roots' joints: the four roots are a loop.
  c.plant(kCtlInit, {kAnime, kScale, kParticles, kArchive, kPublic, kPublic, kPublic, kJointOf, kChainNew, kChainNew,
                     kChainNew, kQueueStart});
}

// Runs the whole init with roots that cover kinds 3 to 6 and a negative joint index. Fields are
// filled with nonzero values beforehand, so that each clearing is visible.
TEST(CastleControllerInit, ParticlesChainsAndFlags) {
  Castle c;
  plant_controller_init(c);
  // The scale multiplies the particle point: 1.5 gives 3.0, -2.25 gives -4.5, and 3e38 leaves the
  // range of a single.
  c.answer_float(kScale, 2.0);
  c.f.set_f32(0x803B7E9C, 1.5f);
  c.f.set_f32(0x803B7EA0, -2.25f);
  c.f.set_f32(0x803B7EA4, 3e38f);
  // Roots: joint 1 kind 6, joint 0xFFFF kind 3, joint 2 kind 5, joint 3 kind 4.
  c.f.set_bytes(0x803B7EA8, {0, 1, 0, 6, 0xFF, 0xFF, 0, 3, 0, 2, 0, 5, 0, 3, 0, 4});
  c.answer(kArchive, kArchiveRec);
  c.f.set_u32(kArchiveRec, kArchiveWord);
  c.answers(kPublic, {kD3, kD4, kD6});
  // Builds the joint's address from the low byte of its index, so -1 becomes 0x807301FF and each
  // chain can be traced to its root.
  c.f.stub(kJointOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80730100 + (cpu.regs.gpr[4] & 0xFF); });
  c.f.set_u32(kR + 0x14, 0x80000005);
  for (u32 i = 0; i < 12; ++i) c.f.set_u32(kR + 0xE0 + 20 * i, 0x1000 + i);
  c.f.set_u32(kR + 0xC4, 1);
  c.f.set_u32(kR + 0xC8, 2);
  c.f.set_u32(kR + 0xCC, 3);
  // Neighbouring bits are set on purpose: 0xC1 must become 0x41, losing the top bit alone, and the
  // 0x30 below must become 0x34, gaining one bit.
  c.f.set_u8(kR + 0xDE, 0xC1);
  c.f.set_u8(kR + 0x10, 0x30);
  const auto log = c.run(kCtlInit, {kG});
  const u32 frame = testing::kStackTop - 80;

  ASSERT_EQ(c.calls(kAnime).size(), 1u);
  EXPECT_EQ(c.calls(kAnime)[0].arg(3), kG);
  EXPECT_EQ(c.calls(kAnime)[0].arg(4), 0x80000005u);
  EXPECT_EQ(c.calls(kAnime)[0].arg(5), 0u);
  const auto particles = c.calls(kParticles);
  ASSERT_EQ(particles.size(), 1u);
  EXPECT_EQ(particles[0].arg(3), 30006u);
  EXPECT_EQ(particles[0].arg(4), 30u);
  EXPECT_EQ(particles[0].arg(5), frame + 0x24);
  EXPECT_EQ(f32_at(c.cpu, frame + 0x24), 3.0f);
  EXPECT_EQ(f32_at(c.cpu, frame + 0x28), -4.5f);
  EXPECT_EQ(rt::read32(c.cpu, frame + 0x2C), 0x7F800000u);  // overflow to infinity in single precision

  // The archive's word is read for each look-up; the three names in order.
  EXPECT_EQ(c.args(kPublic, 3), (std::vector<u32>{kArchiveWord, kArchiveWord, kArchiveWord}));
  EXPECT_EQ(c.args(kPublic, 4), (std::vector<u32>{0x803E1208, 0x803E121C, 0x803E1230}));
  EXPECT_EQ(c.sites(kCtlInit, kPublic), (std::vector<u32>{20, 24, 28}));
  // Joint indices are signed halfwords; all four roots from one loop.
  EXPECT_EQ(c.args(kJointOf, 4), (std::vector<u32>{1, 0xFFFFFFFF, 2, 3}));
  EXPECT_EQ(c.sites(kCtlInit, kJointOf), (std::vector<u32>{32, 32, 32, 32}));
  const auto chains = c.calls(kChainNew);
  ASSERT_EQ(chains.size(), 3u);
  EXPECT_EQ(chains[0].arg(3), 0x80730101u);
  EXPECT_EQ(chains[0].arg(4), kD6);
  EXPECT_EQ(chains[0].arg(5), kR + 0xE0);
  EXPECT_EQ(chains[1].arg(3), 0x807301FFu);
  EXPECT_EQ(chains[1].arg(4), kD3);
  // Root 1 goes to slot 1 at +20. Root 2 is of kind 5 and gets no chain, but its slot is not
  // reused: root 3 still goes to slot 3 at +60.
  EXPECT_EQ(chains[1].arg(5), kR + 0xE0 + 20);
  EXPECT_EQ(chains[2].arg(4), kD4);
  EXPECT_EQ(chains[2].arg(5), kR + 0xE0 + 60);
  // A chain of kind 3, 4 or 6 is made from that kind's own site.
  EXPECT_EQ(c.sites(kCtlInit, kChainNew), (std::vector<u32>{44, 36, 40}));
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xE0 + 40), 0u);  // kind 5
  // Every slot zeroed first, in slot order.
  std::vector<std::string> zeroing;
  // Keeps just the first twelve stores to the slot area. They must be the zeroing of the slots,
  // ahead of anything the chains might write there.
  for (const auto& s : Castle::stores_in(log, kR + 0xE0, kR + 0xE0 + 240))
    if (zeroing.size() < 12) zeroing.push_back(s);
  std::vector<std::string> want;
  for (u32 i = 0; i < 12; ++i) want.push_back(fmt::format("{:08X}: 00000000", kR + 0xE0 + 20 * i));
  EXPECT_EQ(zeroing, want);
  // The table has four roots, so the slots from 4 up stay empty.
  for (u32 i = 4; i < 12; ++i) EXPECT_EQ(rt::read32(c.cpu, kR + 0xE0 + 20 * i), 0u);

  // The render callback is installed directly, while the start callback is queued to run later.
  EXPECT_EQ(rt::read32(c.cpu, kG + 0x1C), kRender);
  ASSERT_EQ(c.calls(kQueueStart).size(), 1u);
  EXPECT_EQ(c.calls(kQueueStart)[0].arg(3), kG);
  EXPECT_EQ(c.calls(kQueueStart)[0].arg(4), kCtlStart);
  EXPECT_EQ(Castle::stores_in(log, kR + 0xC4, kR + 0xD0),
            (std::vector<std::string>{"807200C4: 00000000", "807200C8: 00000000", "807200CC: 00000000"}));
  EXPECT_EQ(rt::read8(c.cpu, kR + 0xDE), 0x41);
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x10), 0x34);
}

TEST(CastleControllerInit, ParticlePointTimesAScaleThatIsNoSingle) {
  // Each component is the first factor, the scale the second (rounded to
  // 25 bits before the product).
  Castle c;
  plant_controller_init(c);
  // At 25 bits this rounds to 1 + 2^-24, and the product with 1.0 is a tie that goes to the even
  // 1.0. With the factors exchanged the scale stays exact, lies just above the tie and gives 1 +
  // 2^-23.
  constexpr f64 kScale3 = 1.0 + 0x1p-24 + 0x1p-40;  // rounds apart at 25 and at 24 bits
  c.answer_float(kScale, kScale3);
  const f32 parts[3] = {1.0f, 3.0f, -4.0f};
  for (u32 n = 0; n < 3; ++n) c.f.set_f32(0x803B7E9C + 4 * n, parts[n]);
  // Without an archive the chain part is skipped, so the test needs no symbols or joints.
  c.answer(kArchive, 0);
  c.run(kCtlInit, {kG});
  const u32 point = testing::kStackTop - 80 + 0x24;
  // Guards the test itself: if no component differed between the two factor orders, the
  // comparisons above would pass for either order.
  bool order_shows = false;
  for (u32 n = 0; n < 3; ++n) {
    const f64 want = ppc::fmuls(parts[n], kScale3);
    EXPECT_EQ(f64(f32_at(c.cpu, point + 4 * n)), want) << n;
    order_shows |= want != ppc::fmuls(kScale3, parts[n]);
  }
  EXPECT_TRUE(order_shows);
}

// Chains need the archive and all three symbols. The first null ends the look-ups, and no root is
// tried, not even one whose symbol was already found. Slots are still zeroed and both callbacks
// still set up.
TEST(CastleControllerInit, MissingArchiveOrSymbolLeavesChainsUnset) {
  struct Case {
    const char* what;
    u32 archive;
    std::vector<u32> symbols;
    size_t lookups;
  };
  const std::vector<Case> cases = {{"no archive", 0, {}, 0},
                                   {"first symbol missing", kArchiveRec, {0}, 1},
                                   {"second symbol missing", kArchiveRec, {kD3, 0}, 2},
                                   {"third symbol missing", kArchiveRec, {kD3, kD4, 0}, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    plant_controller_init(c);
    c.answer(kArchive, k.archive);
    c.f.set_u32(kArchiveRec, kArchiveWord);
    c.answers(kPublic, k.symbols);
    // Nonzero beforehand, so the zeros checked below prove that clearing does not depend on the
    // archive.
    for (u32 i = 0; i < 12; ++i) c.f.set_u32(kR + 0xE0 + 20 * i, 0x1000 + i);
    c.run(kCtlInit, {kG});
    EXPECT_EQ(c.calls(kPublic).size(), k.lookups);
    EXPECT_TRUE(c.calls(kJointOf).empty());
    EXPECT_TRUE(c.calls(kChainNew).empty());
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(rt::read32(c.cpu, kR + 0xE0 + 20 * i), 0u);
    EXPECT_EQ(rt::read32(c.cpu, kG + 0x1C), kRender);
    EXPECT_EQ(c.calls(kQueueStart).size(), 1u);
  }
}

TEST(CastleControllerInit, RootWithoutJointLeavesSlotZero) {
  Castle c;
  plant_controller_init(c);
  c.f.set_bytes(0x803B7EA8, {0, 1, 0, 3, 0, 2, 0, 3, 0, 3, 0, 3, 0, 4, 0, 3});
  c.answer(kArchive, kArchiveRec);
  c.answers(kPublic, {kD3, kD4, kD6});
  // Answers in root order: roots 1 and 3 have no joint. They are passed over without ending the
  // loop, as root 2 still gets its chain in slot 2 at +40.
  c.answers(kJointOf, {0x80730001, 0, 0x80730003, 0});
  for (u32 i = 0; i < 4; ++i) c.f.set_u32(kR + 0xE0 + 20 * i, 0x1000 + i);
  c.run(kCtlInit, {kG});
  EXPECT_EQ(c.args(kChainNew, 5), (std::vector<u32>{kR + 0xE0, kR + 0xE0 + 40}));
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xE0 + 20), 0u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xE0 + 60), 0u);
}

TEST(CastleControllerCallbacks, StartRegistersDeviceThenBlocksThenSpawner) {
  Castle c;
  c.plant(kCtlStart, {kStageDevice, kSelSetup, kArm});
  // kSelSetup and kArm are replaced so that their own effects stay out of this test, which checks
  // the call order; kArm is tested on its own below.
  c.f.stub(kSelSetup);
  c.f.stub(kArm);
  c.run(kCtlStart, {kG});
  EXPECT_EQ(c.targets(), (std::vector<u32>{kStageDevice, kSelSetup, kArm}));
  const auto device = c.calls(kStageDevice)[0];
  EXPECT_EQ(device.arg(3), kG);
  EXPECT_EQ(device.arg(4), 6u);
  EXPECT_EQ(device.arg(5), kArea);
  EXPECT_EQ(c.calls(kSelSetup)[0].arg(3), kG);
  EXPECT_EQ(c.calls(kArm)[0].arg(3), kG);
}

// The chains are handled in two passes: each chain's joint is turned before the first chain is
// stepped, then stepping and wind drawing alternate chain by chain. Slots holding zero are passed
// over in both.
TEST(CastleControllerCallbacks, ProcessOrderAndChains) {
  Castle c;
  for (const u32 own : {kSelect, kSpawner, kWindDir, kTurn, kWindDraw}) c.f.stub(own);
  c.plant(kCtlProc, {kSelect, kSpawner, kUpdateColl, kForcesAge, kWindDir, kTurn, kChainStep, kWindDraw});
  for (u32 i = 0; i < 12; ++i) c.f.set_u32(kR + 0xE0 + 20 * i, 0);
  // Chains in slots 0, 2 and 11: slot -> record -> record with the joint at +0x0C.
  for (const u32 i : {0u, 2u, 11u}) {
    // The joint is two pointers away: the slot holds p, p holds q, and the joint is at q + 0x0C.
    // Each joint word ends in its slot number, so slot 11 gives 0x8078000B.
    const u32 p = 0x80770000 + 0x100 * i, q = p + 0x40;
    c.f.set_u32(kR + 0xE0 + 20 * i, p);
    c.f.set_u32(p, q);
    c.f.set_u32(q + 0x0C, 0x80780000 + i);
  }
  c.run(kCtlProc, {kG});
  EXPECT_EQ(c.targets(), (std::vector<u32>{kSelect, kSpawner, kUpdateColl, kForcesAge, kWindDir, kTurn, kTurn, kTurn,
                                           kChainStep, kWindDraw, kChainStep, kWindDraw, kChainStep, kWindDraw}));
  for (const u32 t : {kSelect, kSpawner, kUpdateColl}) EXPECT_EQ(c.calls(t)[0].arg(3), kG) << std::hex << t;
  EXPECT_EQ(c.args(kTurn, 3), (std::vector<u32>{0x80780000, 0x80780002, 0x8078000B}));
  EXPECT_EQ(c.args(kChainStep, 3), (std::vector<u32>{kR + 0xE0, kR + 0xE0 + 40, kR + 0xE0 + 220}));
}

TEST(CastleControllerCallbacks, RemovalFreesEverySlot) {
  Castle c;
  c.plant(kCtlRemove, {kChainFree});
  // One slot is filled and eleven are empty, yet kChainFree is expected for all twelve: the
  // removal passes each slot's address without testing its content.
  for (u32 i = 0; i < 12; ++i) c.f.set_u32(kR + 0xE0 + 20 * i, i == 3 ? 0x80770000 : 0);
  c.run(kCtlRemove, {kG});
  std::vector<u32> want;
  for (u32 i = 0; i < 12; ++i) want.push_back(kR + 0xE0 + 20 * i);
  EXPECT_EQ(c.args(kChainFree, 3), want);
}

// 0xFE sets each bit but the lowest, so no other bit may let the chains through. kDisplay runs in
// both cases.
TEST(CastleControllerCallbacks, RenderDrawsChainsOnlyWithBitOne) {
  for (const u8 flags : {u8(0xFE), u8(0x01)}) {
    SCOPED_TRACE(int(flags));
    Castle c;
    c.plant(kRender, {kDisplay, kChainDraw});
    c.f.set_u8(kR + 0x10, flags);
    for (u32 i = 0; i < 12; ++i) c.f.set_u32(kR + 0xE0 + 20 * i, (i == 1 || i == 7) ? 0x80770000 : 0);
    const u32 frame = testing::kStackTop - 48;
    // Cleared beforehand, so the two values checked below must have been written by the render
    // callback before it passes their addresses on.
    c.f.set_u32(frame + 0x14, 0);
    c.f.set_u32(frame + 0x18, 0);
    c.run(kRender, {kG, 0x80000002});
    ASSERT_EQ(c.calls(kDisplay).size(), 1u);
    EXPECT_EQ(c.calls(kDisplay)[0].arg(3), kG);
    EXPECT_EQ(c.calls(kDisplay)[0].arg(4), 0x80000002u);
    if (!(flags & 1)) {
      EXPECT_TRUE(c.calls(kChainDraw).empty());
      continue;
    }
    EXPECT_EQ(rt::read32(c.cpu, frame + 0x18), 0xFFFFFFFEu);
    EXPECT_EQ(rt::read32(c.cpu, frame + 0x14), 0xFFFFFFFFu);
    const auto draws = c.calls(kChainDraw);
    ASSERT_EQ(draws.size(), 2u);
    // Slots 1 and 7 are drawn in slot order, each with the same two frame words and the render
    // argument in r7.
    for (size_t n = 0; n < 2; ++n) {
      EXPECT_EQ(draws[n].arg(3), kR + 0xE0 + 20 * (n ? 7 : 1));
      EXPECT_EQ(draws[n].arg(4), frame + 0x18);
      EXPECT_EQ(draws[n].arg(5), frame + 0x14);
      EXPECT_EQ(draws[n].arg(6), 999u);
      EXPECT_EQ(draws[n].arg(7), 0x80000002u);
    }
  }
}

TEST(CastleSpawner, ArmingDrawsOnlyWithARange) {
  struct Case {
    const char* what;
    u16 range, base;
    u32 drawn;  // TUL_Randi's answer
    u16 timer;
    bool draws;
  };
  // The timer is the base plus the draw, cut to 16 bits: 0x10 + 0x18001 = 0x18011 is stored as
  // 0x8011. A range of zero skips the draw, so no random number is used up; a negative range still
  // draws.
  const Case cases[] = {
      {"no range", 0, 100, 0, 100, false},
      {"a range", 5, 100, 3, 103, true},
      {"negative range", 0xFFF0, 100, 2, 102, true},
      {"draw truncated to a signed halfword", 7, 0x10, 0x00018001, 0x8011, true},
      {"negative base", 0, 0x8000, 0, 0x8000, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    c.plant(kArm, {kRandi});
    c.f.set_u16(kParams + 0x08, k.base);
    c.f.set_u16(kParams + 0x0A, k.range);
    c.answer(kRandi, k.drawn);
    c.f.set_u8(kR + 0xDE, 0x01);
    c.f.set_u16(kR + 0xD6, 7);
    const auto log = c.run(kArm, {kG});
    EXPECT_EQ(rt::read8(c.cpu, kR + 0xDE), 0x81);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD4), k.timer);
    ASSERT_EQ(c.calls(kRandi).size(), k.draws ? 1u : 0u);
    if (k.draws) {
      // The range is read as a signed halfword, so 0xFFF0 must arrive as 0xFFFFFFF0.
      EXPECT_EQ(c.calls(kRandi)[0].arg(3), u32(i32(i16(k.range))));
    }
    // After the flag byte and the timer, the chooser's history is emptied from its last entry to
    // its first, with -1 meaning no kind, and its slot index is reset to 0.
    EXPECT_EQ(Castle::stores_in(log, kR + 0xD4, kR + 0xE0),
              (std::vector<std::string>{"807200DE: 81", fmt::format("807200D4: {:04X}", k.timer), "807200DC: FFFF",
                                        "807200DA: FFFF", "807200D8: FFFF", "807200D6: 0000"}))
        << "the flag byte is written first";
  }
}

void plant_spawner(Castle& c) { c.plant(kSpawner, {kChooser, kCreate, kSlotSound, kSlotPan}); }

// The test uses the timer as read, before the decrement: 0 becomes -1 without a spawn, and the
// next frame reads -1 and spawns. The decrement wraps, 0x8000 to 0x7FFF. While the top bit of the
// flag byte is clear, the timer stands still.
TEST(CastleSpawner, StepCountsDownAndSpawnsOnANegativeRead) {
  struct Case {
    const char* what;
    u8 flags;
    u16 timer, after;
    bool spawns;
  };
  const Case cases[] = {{"disarmed", 0x7F, 0xFFFF, 0xFFFF, false},
                        {"timer 0 counts to -1", 0x80, 0, 0xFFFF, false},
                        {"timer 5", 0x81, 5, 4, false},
                        {"timer -1 spawns", 0x80, 0xFFFF, 0xFFFE, true},
                        {"most negative timer spawns", 0x80, 0x8000, 0x7FFF, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    plant_spawner(c);
    // A choice of 3 becomes map id 3 + 8 = 11. The creation below fails, so the sound and pan
    // steps, which need the new object, must be skipped.
    c.f.stub(kChooser, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 3; });
    c.f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    c.f.set_u8(kR + 0xDE, k.flags);
    c.f.set_u16(kR + 0xD4, k.timer);
    c.run(kSpawner, {kG});
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD4), k.after);
    EXPECT_EQ(c.calls(kChooser).size(), k.spawns ? 1u : 0u);
    if (k.spawns) {
      EXPECT_EQ(c.calls(kChooser)[0].arg(3), kG);
      EXPECT_EQ(c.args(kCreate, 3), std::vector<u32>{11});
      EXPECT_EQ(rt::read8(c.cpu, kR + 0xDE), k.flags & 0x7F) << "disarmed also when no hazard was made";
      EXPECT_TRUE(c.calls(kSlotSound).empty());
      EXPECT_TRUE(c.calls(kSlotPan).empty());
    } else {
      EXPECT_EQ(rt::read8(c.cpu, kR + 0xDE), k.flags);
    }
  }
}

// The pan comes from the kind stored in the new hazard's own record, not from the chooser's
// answer, so the two are set to different values here.
TEST(CastleSpawner, NewHazardGetsSoundPanAndController) {
  for (const u16 kind : {u16(4), u16(0xFFFF)}) {
    SCOPED_TRACE(kind);
    Castle c;
    plant_spawner(c);
    constexpr u32 kN = 0x80790000, kW = 0x807A0000;
    c.object(kN, kW, 0x807B0000);
    // A choice of -1 gives map id -1 + 8 = 7, so the spawner does not check the range.
    c.f.stub(kChooser, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFFFF; });
    c.f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kN; });
    c.f.set_u8(kR + 0xDE, 0xFF);
    c.f.set_u16(kR + 0xD4, 0xFFFF);
    c.f.set_u16(kW + 0xC6, kind);
    // Pan entries are 20 bytes apart, starting at +0x60. Kind 0xFFFF is taken as -1 and reads the
    // entry one step before the start.
    c.f.set_f32(kParams + 0x60 + 20 * 4, 0.625f);
    c.f.set_f32(kParams + 0x60 - 20, -0.375f);
    c.run(kSpawner, {kG});
    EXPECT_EQ(c.args(kCreate, 3), std::vector<u32>{7});
    EXPECT_EQ(rt::read8(c.cpu, kR + 0xDE), 0x7F);
    const auto sound = c.calls(kSlotSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), kR);
    EXPECT_EQ(sound[0].arg(4), 0u);
    EXPECT_EQ(sound[0].arg(5), 340001u);
    const auto pan = c.calls(kSlotPan);
    ASSERT_EQ(pan.size(), 1u);
    EXPECT_EQ(pan[0].arg(3), kR);
    EXPECT_EQ(pan[0].arg(4), 0u);
    EXPECT_EQ(pan[0].farg(1), kind == 4 ? 0.625 : -0.375);
    // The new hazard's record keeps the controller's object.
    EXPECT_EQ(rt::read32(c.cpu, kW + 0xD4), kG);
  }
}

// Candidates are the kinds 0 to 8 in rising order without those in the history, and the draw
// indexes that list. The choice overwrites the history entry at the slot index, which then
// advances and wraps after 2.
TEST(CastleSpawner, ChooserSkipsTheLastThreeKinds) {
  struct Case {
    const char* what;
    u16 h0, h1, h2, slot;
    u32 drawn;
    std::vector<u16> candidates;
    u16 chosen, slot_after;
    u32 written_at;
  };
  // With history 8, 0, 4 the list is 1 2 3 5 6 7; draw 5 picks 7, stored at 0xD8 + 2 * 2 = 0xDC,
  // and the index goes from 2 to 0. A repeated value removes one candidate, so three 5s leave
  // eight kinds, and values outside 0 to 8 remove none.
  const std::vector<Case> cases = {
      {"empty history", 0xFFFF, 0xFFFF, 0xFFFF, 0, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 4, 1, 0xD8},
      {"0 1 2", 0, 1, 2, 1, 0, {3, 4, 5, 6, 7, 8}, 3, 2, 0xDA},
      {"last slot wraps", 8, 0, 4, 2, 5, {1, 2, 3, 5, 6, 7}, 7, 0, 0xDC},
      {"repeated values", 5, 5, 5, 0, 7, {0, 1, 2, 3, 4, 6, 7, 8}, 8, 1, 0xD8},
      {"values outside 0..8", 0x8000, 9, 0x7FFF, 1, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 8, 2, 0xDA},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    c.plant(kChooser, {kRandi});
    c.f.set_u16(kR + 0xD8, k.h0);
    c.f.set_u16(kR + 0xDA, k.h1);
    c.f.set_u16(kR + 0xDC, k.h2);
    c.f.set_u16(kR + 0xD6, k.slot);
    c.answer(kRandi, k.drawn);
    c.run(kChooser, {kG});
    EXPECT_EQ(c.cpu.regs.gpr[3], k.chosen);
    EXPECT_EQ(c.args(kRandi, 3), std::vector<u32>{u32(k.candidates.size())});
    // The candidate list is a local array of halfwords at +16 in the chooser's 48-byte frame.
    const u32 list = testing::kStackTop - 48 + 16;
    for (size_t n = 0; n < k.candidates.size(); ++n) EXPECT_EQ(rt::read16(c.cpu, list + 2 * n), k.candidates[n]) << n;
    EXPECT_EQ(rt::read16(c.cpu, kR + k.written_at), k.chosen);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD6), k.slot_after);
  }
}

TEST(CastleSpawner, ChooserSlotIndexIsReadAgainAfterTheStore) {
  // An index of -1 stores the choice over the index itself, which is then
  // read back to advance.
  for (const auto& [drawn, chosen, after] : std::vector<std::tuple<u32, u16, u16>>{{2, 2, 0}, {5, 5, 6}}) {
    Castle c;
    c.plant(kChooser, {kRandi});
    for (const u32 o : {0xD8u, 0xDAu, 0xDCu}) c.f.set_u16(kR + o, 0xFFFF);
    // Slot -1 addresses 0xD8 - 2 = 0xD6. A choice of 2 is read back, advanced to 3 and wrapped to
    // 0; a choice of 5 advances to 6 and stays, so the wrap tests for exactly 3.
    c.f.set_u16(kR + 0xD6, 0xFFFF);
    c.answer(kRandi, drawn);
    c.run(kChooser, {kG});
    EXPECT_EQ(c.cpu.regs.gpr[3], chosen);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD6), after) << chosen;
  }
}

TEST(CastleSpawner, ChooserResultIsSignExtendedIntoTheMapId) {
  // The spawner with the chooser's port: a choice read as a halfword at or
  // above 0x8000 reaches the map id sign-extended before 8 is added. The
  // draw points past the candidates at halfwords of the chooser's frame
  // that it leaves as they were.
  for (const u16 seed : {u16(0x8000), u16(0xFFFF), u16(0x8001), u16(0x7FFF)}) {
    SCOPED_TRACE(seed);
    Castle c;
    plant_spawner(c);
    c.plant(kChooser, {kRandi});
    c.f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    // An empty history yields nine candidates, so a draw of 9 indexes the first halfword behind
    // the list.
    for (const u32 o : {0xD8u, 0xDAu, 0xDCu}) c.f.set_u16(kR + o, 0xFFFF);
    c.f.set_u16(kR + 0xD6, 0);
    c.f.set_u8(kR + 0xDE, 0x80);
    c.f.set_u16(kR + 0xD4, 0xFFFF);
    // The chooser's 48-byte frame lies below the spawner's 40-byte frame, so the seed's address
    // depends on both sizes.
    const u32 chooser_frame = testing::kStackTop - 40 - 48;
    const u32 past = chooser_frame + 16 + 2 * 9;
    c.f.set_u16(past, seed);
    c.answer(kRandi, 9);
    c.run(kSpawner, {kG});
    // For example 0x8000 is -32768, and adding 8 gives 0xFFFF8008; 0x7FFF stays positive and gives
    // 0x8007.
    EXPECT_EQ(c.args(kCreate, 3), std::vector<u32>{u32(i32(i16(seed)) + 8)});
  }
}

TEST(CastleHazardQuery, StageIdAndFirstHazard) {
  struct Case {
    const char* what;
    u32 stage;
    i32 present;  // map id of the one hazard, -1 for none
    u32 result;
    size_t lookups;
  };
  // The stage id is compared as a whole word, so 0x102 is refused although its low byte is 2. The
  // search covers map ids 8 to 16: a hazard at 12 is found on the fifth look-up, and nine look-ups
  // without a hit return 0.
  const Case cases[] = {{"other stage", 3, 9, 0, 0},  {"stage id word 0x102", 0x102, 9, 0, 0},
                        {"no hazard", 2, -1, 0, 9},   {"first kind", 2, 8, 1, 1},
                        {"middle kind", 2, 12, 1, 5}, {"last kind", 2, 16, 1, 9}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    c.plant(kHazardQuery, {kGetMapGObj, kJointOf, kWorldPos});
    c.f.set_u32(kStageInfo + 0x88, k.stage);
    const i32 present = k.present;
    // Answers an object for each id from the present one upward, so a search that went on after
    // its first hit would show as extra look-ups.
    c.f.stub(kGetMapGObj,
             [present](rt::Cpu& cpu) { cpu.regs.gpr[3] = i32(cpu.regs.gpr[3]) >= present && present >= 0 ? kG : 0; });
    c.answer(kJointOf, 0x80730040);
    constexpr u32 kV = 0x807C0000;
    c.run(kHazardQuery, {kV});
    EXPECT_EQ(c.cpu.regs.gpr[3], k.result);
    std::vector<u32> ids;
    for (u32 n = 0; n < k.lookups; ++n) ids.push_back(8 + n);
    EXPECT_EQ(c.args(kGetMapGObj, 3), ids);
    // The result is 0 or 1 and doubles as the expected number of position queries: without a
    // hazard the caller's vector is not filled.
    ASSERT_EQ(c.calls(kWorldPos).size(), k.result);
    if (k.result) {
      EXPECT_EQ(c.calls(kJointOf)[0].arg(3), kG);
      EXPECT_EQ(c.calls(kJointOf)[0].arg(4), 0u);
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(3), 0x80730040u);
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(4), 0u);
      // The caller's own vector is passed straight through as the destination.
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(5), kV);
    }
  }
}

}  // namespace
}  // namespace korv::game::castle_test
