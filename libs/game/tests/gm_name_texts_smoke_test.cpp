// Character name texts on the port fixture: the text set, the alternative
// names, the width factors and what the text writers hand the text library.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_name_texts_smoke_test {
namespace gm_name_texts_smoke {
namespace {

// These six functions are run by address. kName and kAltName are also called by the two append
// functions and are not stubbed, so those tests run the real name lookup too.
constexpr u32 kName = 0x80160980;
constexpr u32 kAltName = 0x801609E0;
constexpr u32 kSlotName = 0x80160A60;
constexpr u32 kAppendWidened = 0x80160B40;
constexpr u32 kAppendSub = 0x80160C90;
constexpr u32 kFactor = 0x80160F58;

// These six callees are replaced by stubs in the fixture's constructor.
constexpr u32 kLangUs = 0x8000AE90;
constexpr u32 kSlotType = 0x8003241C;
constexpr u32 kCharacter = 0x80032330;
constexpr u32 kActiveFighter = 0x80036394;
constexpr u32 kAddSub = 0x803A6B98;
constexpr u32 kScaleSub = 0x803A7548;

constexpr u32 kText = 0x80700000;

// The stubs for the text set and the active fighter capture this and read us and fighter on each
// call, so a test can change either between two runs without stubbing again.
struct NameTexts : ::testing::Test {
  testing::PortFixture f;
  u32 us = 1;
  u32 fighter = 7;
  NameTexts() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(kLangUs, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    // Only slot 5 has type 3, which makes the slot name lookup stop early.
    f.stub(kSlotType, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 5 ? 3 : 0; });
    // Slot 1 answers 0x113, whose low byte is 19; any other slot gets character 4, the one with an
    // alternative name.
    f.stub(kCharacter, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? 0x113 : 4; });
    f.stub(kActiveFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = fighter; });
    // The answer 6 must come back as argument 4 of the scale call.
    f.stub(kAddSub, [](rt::Cpu& c) { c.regs.gpr[3] = 6; });
    f.stub(kScaleSub);
    // Each name pointer carries its index in the low bits, so a result shows both the table and
    // the entry it came from. The four factor tables hold different constants for the same reason.
    for (u32 k = 0; k < 33; ++k) {
      f.set_u32(0x803D4FDC + 4 * k, 0x81000000 + k);  // US names
      f.set_u32(0x803D4D74 + 4 * k, 0x82000000 + k);  // other names
      f.set_u32(0x803B767C + 4 * k, 0x3F000000);       // 0.5
      f.set_u32(0x803B75F8 + 4 * k, 0x3E800000);       // 0.25
      f.set_u32(0x803B7784 + 4 * k, 0x3FC00000);       // 1.5
      f.set_u32(0x803B7700 + 4 * k, 0x40000000);       // 2.0
    }
    f.set_u32(0x803D50E4 + 4 * 4, 0x83000004);  // only kind 4 has an alternative, US only
    plant(kName, {kLangUs});
    plant(kAltName, {kLangUs});
    plant(kFactor, {kLangUs});
    plant(kSlotName, {kSlotType, kCharacter, kActiveFighter, kLangUs, kLangUs});
    plant(kAppendWidened, {kLangUs, kName, kAltName, kLangUs, kAddSub});
    plant(kAppendSub, {kLangUs, kName, kAltName, kLangUs, kAddSub, kScaleSub});
  }
  void plant(u32 function, std::initializer_list<u32> callees) { engine_smoke::plant_bl_calls(f, function, callees); }
  // Arguments go into r3 upwards and the answer is taken from r3. A function with a float result
  // leaves it in f1, which the caller has to read itself.
  u32 run(u32 addr, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(NameTexts, NamesFollowTheSetAndTheSlot) {
  // The kind is cut to its low byte: 0x113 selects entry 0x13.
  EXPECT_EQ(run(kName, {0x113}), 0x81000013u);
  EXPECT_EQ(run(kAltName, {4}), 0x83000004u);
  // Kind 3 has no alternative, so the ordinary name is returned.
  EXPECT_EQ(run(kAltName, {3}), 0x81000003u);
  us = 0;
  EXPECT_EQ(run(kName, {2}), 0x82000002u);
  EXPECT_EQ(run(kAltName, {4}), 0x82000004u);
  run(kFactor, {4});
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.25);
  us = 1;
  run(kFactor, {4});
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 1.5);

  f.clear_calls();
  EXPECT_EQ(run(kSlotName, {5}), 0u);
  // One call means that the slot type alone decided; the character was not even asked for.
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(run(kSlotName, {1}), 0x81000013u);  // character 19, active fighter 7
  // With no active fighter (all ones), character 19 is shown under the name of 18.
  fighter = 0xFFFFFFFF;
  EXPECT_EQ(run(kSlotName, {1}), 0x81000012u);
  EXPECT_EQ(run(kSlotName, {2}), 0x81000004u);
}

TEST_F(NameTexts, WritersApplyTheFactor) {
  f.set_u32(kText + 0x24, 0x40800000);  // 4.0
  run(kAppendWidened, {kText, 4, 1});
  EXPECT_EQ(rt::read8(f.cpu(), kText + 0x49), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kText + 0x24), 0x40C00000u);  // 4.0 x 1.5
  const auto add = f.calls_to(kAddSub)[0];
  EXPECT_EQ(add.arg(3), kText);
  EXPECT_EQ(add.arg(4), 0x83000004u);
  EXPECT_FALSE(add.float_args());
  // The factor multiplies the width already in the text, so it builds up over calls: 4.0 becomes
  // 6.0 and then 3.0. A flag of 0 uses the ordinary name's factor even for kind 4.
  run(kAppendWidened, {kText, 4, 0});
  EXPECT_EQ(rt::read32(f.cpu(), kText + 0x24), 0x40400000u);  // 6.0 x 0.5

  // Both runs ask for the alternative, but only kind 4 has one. Kind 3 falls back to the ordinary
  // name, so it passes 0 as argument 5 and uses 0.5.
  for (u32 kind : {4u, 3u}) {
    f.clear_calls();
    run(kAppendSub, {kText, kind, 1});
    EXPECT_EQ(f.calls_to(kAddSub)[0].arg(5), kind == 4 ? 1u : 0u);
    const auto scale = f.calls_to(kScaleSub)[0];
    EXPECT_EQ(scale.arg(4), 6u);
    EXPECT_EQ(scale.farg(1), kind == 4 ? 1.5 : 0.5);
    EXPECT_EQ(scale.farg(2), 1.0);
  }
}

}  // namespace
}  // namespace gm_name_texts_smoke
}  // namespace korv::game::gm_name_texts_smoke_test
