// The item animation command lists on the port fixture: the interpreter's
// timer, its wait for the animation to start over and its handler table; the
// hit capsule command's decoding, restart rule and late refresh; the effect
// and sound commands' operands and word counts; and the colour-animation
// step, start and stop.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_command_list_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// These addresses form a small object graph in guest memory: the GObj points at the item and its
// root joint, and the command list state sits inside the item at 0x524. The state's first word is
// the timer, the second receives a copy of the item's animation frame and the third, at offset 8,
// is the cursor into the list.
constexpr u32 kGobj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kState = kItem + 0x524;
constexpr u32 kList = 0x80580000;
constexpr u32 kRootJoint = 0x80630000;
constexpr u32 kJointTable = 0x80640000;

constexpr u32 kInterpreter = 0x802799E4;
constexpr u32 kCommandExecute = 0x80005B64;
// One word per item opcode, counted from opcode 10, so opcode 13 is entry 3, twelve bytes in.
constexpr u32 kHandlerTable = 0x803F22A8;
constexpr u32 kFakeHandler = 0x80700000;

constexpr u32 kCapsuleCommand = 0x802790C0;
constexpr u32 kPrepareHits = 0x8026FCF8;
constexpr u32 kStoreDamage = 0x80272460;
constexpr u32 kToUnsigned = 0x803228C0;
constexpr u32 kScaleSize = 0x80275594;
constexpr u32 kRefresh = 0x8027129C;
constexpr u32 kCurrentProc = 0x804D7838;

constexpr u32 kEffectCommand = 0x80278F2C;
constexpr u32 kSpawner = 0x80278800;
constexpr u32 kSoundCommand = 0x8027978C;
constexpr u32 kPlayOneShot = 0x8026AE84;
constexpr u32 kPlayLoop2 = 0x8026AFA0;
constexpr u32 kStopLoop2 = 0x8026B074;

constexpr u32 kColourStep = 0x80279BE0;
constexpr u32 kColourStart = 0x80279B88;
constexpr u32 kScriptFrame = 0x80014258;
constexpr u32 kScriptStop = 0x80014498;
constexpr u32 kScriptStart = 0x800144C8;

struct CommandListSmoke : ::testing::Test {
  CommandListSmoke() {
    f.register_unit("vantor/it/itanimlist");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kRootJoint);
  }
  // Rewinds the cursor to the first word, so a second call in one test starts a fresh run. Words
  // of a longer earlier list stay in memory behind the new ones.
  void list(const std::vector<u32>& words) {
    for (u32 i = 0; i < words.size(); ++i) f.set_u32(kList + 4 * i, words[i]);
    f.set_u32(kState + 8, kList);
  }
  void command(u32 addr) {
    f.cpu().regs.gpr[3] = kGobj;
    f.cpu().regs.gpr[4] = kState;
    f.call(addr);
  }
  // Zero means the list has ended, which the generic stub writes for opcode 0. Otherwise the
  // distance from kList, divided by four, is the number of words consumed.
  u32 cursor() { return rt::read32(f.cpu(), kState + 8); }
  testing::PortFixture f;
};

// A stand-in of the generic commands: opcode 1 waits (word & 0xFF frames),
// opcode 0 ends the list; item opcodes go to the handler table.
void generic_commands(rt::Cpu& c) {
  // The state comes in r3 and the opcode in r4. The answer in r3 is 1 for an opcode handled here
  // and 0 for one the interpreter must look up in the item's table.
  const u32 state = c.regs.gpr[3];
  const u32 cur = rt::read32(c, state + 8);
  const u32 word = rt::read32(c, cur);
  switch (c.regs.gpr[4]) {
    case 0:
      rt::write32(c, state + 8, 0);
      c.regs.gpr[3] = 1;
      return;
    case 1: {
      const f32 timer = std::bit_cast<f32>(rt::read32(c, state));
      // The wait is added rather than stored, so a timer that has run past zero keeps its
      // remainder: -0.5 plus 5 waits 4.5 frames.
      rt::write32(c, state, std::bit_cast<u32>(timer + f32(word & 0xFF)));
      rt::write32(c, state + 8, cur + 4);
      c.regs.gpr[3] = 1;
      return;
    }
    // The cursor stays on the command word here, so the item handler still finds its own operands
    // and has to step past them itself.
    default:
      c.regs.gpr[3] = 0;
  }
}

TEST_F(CommandListSmoke, InterpreterRunsDueCommandsUntilAWaitAndDispatchesItemOpcodes) {
  plant_bl_calls(f, kInterpreter, {kCommandExecute});
  // The handler is called through the link register, so this second call site takes a fixed word
  // instead of a bl with a target.
  f.set_u32(kInterpreter + 4, 0x4E800021);  // blrl
  f.stub(kCommandExecute, generic_commands);
  // The odd address checks that the branch drops the low bits: the call must still be recorded at
  // kFakeHandler.
  f.set_u32(kHandlerTable + 4 * 3, kFakeHandler + 1);  // opcode 13
  f.stub(kFakeHandler, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 8, rt::read32(c, c.regs.gpr[4] + 8) + 4); });
  // The opcode is in the top six bits. The first run goes through the handler and the wait, which
  // leaves the timer at 0 + 5 and the cursor on the third word; the second opcode 13 must not run
  // yet.
  list({13u << 26, 1u << 26 | 5, 13u << 26, 0});
  f.set_f32(kItem + 0x5CC, 7.0f);
  f.set_f32(kItem + 0x5D0, 1.0f);
  f.set_f32(kState, 1.0f);  // due this frame: 1 - 1 = 0
  // All ones, so that the reset to zero at the start of a run can be seen.
  f.set_u32(kItem + 0xDBC, 0xFFFFFFFF);
  command(kInterpreter);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x528), rt::read32(f.cpu(), kItem + 0x5CC));
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDBC), 0u);
  ASSERT_EQ(f.calls_to(kFakeHandler).size(), 1u);
  EXPECT_EQ(f.calls_to(kFakeHandler)[0].arg(3), kGobj);
  EXPECT_EQ(f.calls_to(kFakeHandler)[0].arg(4), kState);
  EXPECT_EQ(cursor(), kList + 8);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kState)), 5.0f);

  // Each call takes the rate of 1 off the timer: 4, 3, 2, 1 and then 0, which is due, so the last
  // call reaches both the handler and the end word.
  for (int i = 0; i < 5; ++i) command(kInterpreter);  // 4 frames still wait, the fifth runs on to the end
  EXPECT_EQ(f.calls_to(kFakeHandler).size(), 2u);
  EXPECT_EQ(cursor(), 0u);
}

TEST_F(CommandListSmoke, LargestSingleHoldsUntilTheAnimationStartsOver) {
  plant_bl_calls(f, kInterpreter, {kCommandExecute});
  f.stub(kCommandExecute, generic_commands);
  list({0});
  // The largest finite single is a marker here, not a duration. Subtracting 1 from it in single
  // precision would give the same value, so the timer alone can't prove the hold; the cursor that
  // has not moved does.
  f.set_u32(kState, 0x7F7FFFFF);
  f.set_f32(kItem + 0x5D0, 1.0f);
  f.set_f32(kItem + 0x5CC, 1.0f);  // frame >= rate: holds
  command(kInterpreter);
  EXPECT_EQ(rt::read32(f.cpu(), kState), 0x7F7FFFFFu);
  EXPECT_EQ(cursor(), kList);
  f.set_f32(kItem + 0x5CC, 0.0f);  // started over: -0.0, then the end runs
  command(kInterpreter);
  // Compared as bits because -0.0f and 0.0f are equal as floats.
  EXPECT_EQ(rt::read32(f.cpu(), kState), 0x80000000u);
  EXPECT_EQ(cursor(), 0u);

  // The cursor is already zero from the end word above. A timer that still counted down would read
  // 0 here instead of 1.
  f.set_u32(kState, 0x3F800000);  // no list: only the frame copy and the flag reset
  command(kInterpreter);
  EXPECT_EQ(rt::read32(f.cpu(), kState), 0x3F800000u);
}

struct CapsuleCommand : CommandListSmoke {
  CapsuleCommand() {
    plant_bl_calls(f, kCapsuleCommand, {kPrepareHits, kToUnsigned, kStoreDamage, kScaleSize, kRefresh});
    f.stub(kPrepareHits);
    // Cuts the float in f1 to an integer. The products in these tests are whole, 10 * 1.5 = 15 and
    // 2 * 15 = 30, so nothing is lost.
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });
    f.stub(kStoreDamage);
    f.stub(kScaleSize);
    f.stub(kRefresh);
    f.set_f32(kItem + 0xC3C, 2.0f);
    f.set_f32(kItem + 0xC40, 1.5f);
    // The scale; kScaleSize must get its reciprocal, 0.25.
    f.set_f32(kItem + 0x38, 4.0f);
    f.set_u32(kItem + 0xBBC, kJointTable);
    f.set_u32(kJointTable + 4 * 5, 0x80650000);
  }
  // Capsule 1, id 3, joint 5, damage 10; size 0x100, offsets 2, -1, 0x8000.
  void run(u32 joint = 5) {
    // From the top, the first word holds the opcode, the capsule index at bit 23, the id at bit
    // 20, the joint at bit 13 and the damage. The next two hold four 16-bit values: size 256, then
    // offsets 512, -256 and -32768 in units of about 1/256. The fourth packs three 9-bit numbers
    // from bit 31 down.
    list({20u << 26 | 1u << 23 | 3u << 20 | joint << 13 | 10, 0x01000200, 0xFF008000, 0x12345678, 0xFFFFFFFF,
          0xA5C3FC00});
    command(kCapsuleCommand);
  }
  // Capsules lie 0x13C bytes apart from item offset 0x5D4, so this is index 1, the one run()
  // names.
  static constexpr u32 kCapsule = kItem + 0x5D4 + 0x13C;
};

TEST_F(CapsuleCommand, DecodesEveryFieldAndRestartsOnlyForANewId) {
  // Old bits are set first so that the 0x80 expected below shows them replaced, not merged.
  f.set_u8(kCapsule + 0x43, 0x60);
  run();
  rt::Cpu& c = f.cpu();
  EXPECT_EQ(cursor(), kList + 24);
  EXPECT_EQ(rt::read32(c, kCapsule), 1u);
  EXPECT_EQ(rt::read32(c, kCapsule + 4), 3u);
  EXPECT_EQ(rt::read32(c, kCapsule + 0x48), 0x80650000u);
  EXPECT_EQ(rt::read8(c, kItem + 0xDCA) & 0x02, 0x02);
  ASSERT_EQ(f.calls_to(kPrepareHits).size(), 1u);
  EXPECT_EQ(f.calls_to(kPrepareHits)[0].arg(4), kCapsule);
  ASSERT_EQ(f.calls_to(kStoreDamage).size(), 1u);
  EXPECT_EQ(f.calls_to(kStoreDamage)[0].arg(4), 30u);  // 2 * (10 * 1.5)
  EXPECT_EQ(f.calls_to(kScaleSize)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kScaleSize)[0].farg(1), 0.25);
  // The unit factor 0x3B7FFBCE is slightly under 1/256. Scaling by a power of two changes only a
  // float's exponent, so 256 units keep the same low digits.
  EXPECT_EQ(rt::read32(c, kCapsule + 0x1C), 0x3F7FFBCEu);  // 256 units: 0.999936
  EXPECT_EQ(rt::read32(c, kItem + 0x3C), 0x3F7FFBCEu);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(c, kCapsule + 0x10)), std::bit_cast<f32>(0x3B7FFBCEu) * 512);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(c, kCapsule + 0x18)), -127.99180603f);
  // The three fields come out as 36, 209 and 179. The first needs no mask, since the shift by 23
  // leaves just nine bits.
  EXPECT_EQ(rt::read32(c, kCapsule + 0x20), 0x12345678u >> 23);
  EXPECT_EQ(rt::read32(c, kCapsule + 0x24), (0x12345678u >> 14) & 0x1FF);
  EXPECT_EQ(rt::read32(c, kCapsule + 0x28), (0x12345678u >> 5) & 0x1FF);
  EXPECT_EQ(rt::read32(c, kCapsule + 0x34), u32(-1));
  EXPECT_EQ(rt::read8(c, kCapsule + 0x40), 0xBA);  // 0x80 | 0x20 | 0x10, top of 0xA5
  EXPECT_EQ(rt::read8(c, kCapsule + 0x41), 0x5C);
  EXPECT_EQ(rt::read8(c, kCapsule + 0x42), 0x3F);
  EXPECT_EQ(rt::read8(c, kCapsule + 0x43), 0x80);
  EXPECT_EQ(rt::read8(c, kCapsule + 0x138), 0x80);
  EXPECT_TRUE(f.calls_to(kRefresh).empty());

  // A restart would put 1 here and set bit 0x02 in the flag byte, so these values reveal one. The
  // damage is still stored again, because only the restart depends on the id.
  rt::write32(c, kCapsule, 2);
  f.set_u8(kItem + 0xDCA, 0);
  run(0);  // same id: no restart; joint 0 is the root even with a table
  EXPECT_EQ(rt::read32(c, kCapsule), 2u);
  EXPECT_EQ(rt::read8(c, kItem + 0xDCA), 0);
  EXPECT_EQ(f.calls_to(kPrepareHits).size(), 1u);
  EXPECT_EQ(rt::read32(c, kCapsule + 0x48), kRootJoint);
  EXPECT_EQ(f.calls_to(kStoreDamage).size(), 2u);
}

TEST_F(CapsuleCommand, RefreshesAtOnceOnlyInALateProcess) {
  constexpr u32 kProc = 0x80660000;
  f.set_u32(kCurrentProc, kProc);
  // Both runs share one call log, so a single refresh places the limit between priorities 11 and
  // 12.
  for (const u8 priority : {u8(11), u8(12)}) {
    f.set_u8(kProc + 0x0C, priority);
    run();
  }
  ASSERT_EQ(f.calls_to(kRefresh).size(), 1u);
  EXPECT_EQ(f.calls_to(kRefresh)[0].arg(3), kGobj);
  EXPECT_EQ(f.calls_to(kRefresh)[0].arg(4), 1u);
}

TEST_F(CommandListSmoke, EffectCommandDecodesFiveWordsForADeferredSpawn) {
  plant_bl_calls(f, kEffectCommand, {kSpawner});
  std::vector<u32> offsets;
  // r6 and r7 point at three floats each. They are copied during the call, while the caller's
  // memory still holds them.
  f.stub(kSpawner, [&offsets](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) offsets.push_back(rt::read32(c, c.regs.gpr[6] + 4 * i));
    for (u32 i = 0; i < 3; ++i) offsets.push_back(rt::read32(c, c.regs.gpr[7] + 4 * i));
  });
  // After the opcode word come 16-bit halves: 0xFFFF must arrive as 65535, so it is unsigned,
  // while the offsets are signed, 0x8000 being -32768 units and 0xFF00 being -256.
  list({10u << 26 | 0x3FF << 16, 0x0402FFFF, 0x01000000, 0x8000FF00, 0x00000001});
  command(kEffectCommand);
  EXPECT_EQ(cursor(), kList + 20);
  const auto spawn = f.calls_to(kSpawner);
  ASSERT_EQ(spawn.size(), 1u);
  EXPECT_EQ(spawn[0].arg(4), 0x0402u);
  EXPECT_EQ(spawn[0].arg(5), 0x3FFu);
  EXPECT_EQ(spawn[0].arg(8), 0u);
  EXPECT_EQ(spawn[0].farg(1), 65535.0);
  ASSERT_EQ(offsets.size(), 6u);
  EXPECT_EQ(offsets[0], 0x3F7FFBCEu);
  EXPECT_EQ(offsets[1], 0u);
  EXPECT_EQ(std::bit_cast<f32>(offsets[2]), -127.99180603f);
  EXPECT_EQ(std::bit_cast<f32>(offsets[3]), -std::bit_cast<f32>(0x3B7FFBCEu) * 256);
  EXPECT_EQ(offsets[4], 0u);
}

TEST_F(CommandListSmoke, SoundCommandWordCountsAndCallees) {
  plant_bl_calls(f, kSoundCommand, {kPlayOneShot, kPlayLoop2, kStopLoop2});
  for (const u32 t : {kPlayOneShot, kPlayLoop2, kStopLoop2}) f.stub(t);
  struct Case {
    u32 kind, words, callee;
  };
  // The kind starts at bit 18. Kind 7 has no callee but still consumes two words, so the list goes
  // on at the right place.
  for (const Case k : {Case{0, 3, kPlayOneShot}, Case{2, 3, kPlayLoop2}, Case{11, 3, kStopLoop2}, Case{7, 2, 0}}) {
    list({k.kind << 18, 54321, 0x0000ABCD});
    // The call log grows over the whole loop, so each case is measured against its length
    // beforehand.
    const size_t before = f.calls().size();
    command(kSoundCommand);
    EXPECT_EQ(cursor(), kList + 4 * k.words) << k.kind;
    if (k.callee == 0) {
      EXPECT_EQ(f.calls().size(), before);
      continue;
    }
    ASSERT_EQ(f.calls().size(), before + 1) << k.kind;
    const testing::StubCall& call = f.calls().back();
    EXPECT_EQ(call.target, k.callee);
    EXPECT_EQ(call.arg(3), kItem);
    // Kind 11 is checked for the item only; kinds 0 and 2 also pass the second word whole and the
    // low half of the third as two bytes.
    if (k.kind <= 2) {
      EXPECT_EQ(call.arg(4), 54321u);
      EXPECT_EQ(call.arg(5), 0xABu);
      EXPECT_EQ(call.arg(6), 0xCDu);
    }
  }
}

TEST_F(CommandListSmoke, ColourStepStopsAnEndedAnimationAndRunsOnce) {
  plant_bl_calls(f, kColourStep, {kScriptFrame, kScriptStop});
  int frames = 0;
  // Answers 1 on the first frame and 0 on the next. A nonzero answer makes the step stop the
  // animation and run the script once more, so two frames and one stop are expected.
  f.stub(kScriptFrame, [&frames](rt::Cpu& c) { c.regs.gpr[3] = frames++ == 0 ? 1 : 0; });
  f.stub(kScriptStop);
  f.cpu().regs.gpr[3] = kGobj;
  f.call(kColourStep);
  const auto runs = f.calls_to(kScriptFrame);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].arg(4), kItem + 0x548);
  EXPECT_EQ(runs[0].arg(5), 0x80279B30u);
  ASSERT_EQ(f.calls_to(kScriptStop).size(), 1u);
  EXPECT_EQ(f.calls_to(kScriptStop)[0].arg(3), kItem + 0x548);
}

TEST_F(CommandListSmoke, ColourStartHandsTheTableAndKeepsTheGuestFrame) {
  f.stub(kScriptStart, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // The global holds a pointer to the table. The start must pass the loaded 0x80590000, not the
  // global's own address.
  f.set_u32(0x804D6D04, 0x80590000);
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = kItem;
  // These two move up by one register, to r5 and r6, because the table's pointer is put in
  // between.
  r.gpr[4] = 7;
  r.gpr[5] = 90;
  f.call(kColourStart);
  const auto start = f.calls_to(kScriptStart);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].arg(3), kItem + 0x548);
  EXPECT_EQ(start[0].arg(4), 0x80590000u);
  EXPECT_EQ(start[0].arg(5), 7u);
  EXPECT_EQ(start[0].arg(6), 90u);
  // The stack pointer must be back at the top, and the word above it must hold the return address
  // that the function saved in its caller's frame.
  EXPECT_EQ(r.gpr[1], testing::kStackTop);
  EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop + 4), testing::kReturnAddress);
}

}  // namespace
}  // namespace korv::game::item_command_list_smoke_test
