// The stage hazard item on the port fixture: the spawn's descriptor and its
// store order, the follow modes, the flag and tag arguments, the record and
// common-attribute words, the failure paths; the joint-following physics
// with its joint checks and matrix-dirty rule, the still mode, and the report
// and stop for an unknown mode; the three stage callbacks with their
// arguments and their skips; and the stage core's two spawn wrappers
// running the ported spawn with its stack argument.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"
#include "testing/fatal_text.h"

namespace korv::game::item_yaku_hazard_test {
namespace item_yaku_hazard_test {
namespace {

using item_smoke::kCallback;
using item_smoke::plant;

constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kModel = 0x80630000, kFollowed = 0x80631000, kTable = 0x80640000,
              kRecord = 0x80641000, kFixed = 0x80642000, kOwner = 0x80650000;
constexpr u32 kSpawn = 0x802E6AEC, kPhys = 0x802E6D60, kDmgDealt = 0x802E6F7C, kDmgReceived = 0x802E6FC0,
              kThird = 0x802E7054, kEvtUnk = 0x802E709C;
constexpr u32 kWorldPos = 0x8000B1CC, kCreate = 0x80268B18, kStateChange = 0x80268E5C, kForget = 0x8026B894,
              kHitState = 0x802756D0, kLaunch = 0x8027B798, kReport = 0x803456A8, kDirty = 0x803732E8,
              kAssert = 0x80388220;
constexpr u32 kOnDealt = 0x80700000, kOnTaken = 0x80700100, kOnThird = 0x80700200;
// Addresses handed to the assert as its file and message arguments. The tests compare them as
// pointers and do not read the text.
constexpr u32 kFile = 0x804D56B8, kNullJoint = 0x804D56C0;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Adds to the object graph a creation stub that records its input, a position stub with known
// output and a state change that clears hooks, so that order mistakes show up as wrong values.
struct Hazard : ::testing::Test {
  Hazard() {
    f.register_unit("vantor/it/kinds/ityaku");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kModel);
    f.set_u32(0x804D6D38, kTable);
    f.set_u32(kTable + 4 * (160 - 43), kRecord);
    // A recognisable old value, so a test can tell whether the spawn reached the point where it
    // replaces this word.
    f.set_u32(kRecord, 0x11111111);
    f.set_f32(0x803B8730, 1.5f);
    f.set_f32(0x803B8734, 2.5f);
    f.set_f32(0x803B8738, 3.5f);
    // The descriptor lives in the spawn's own stack frame, so its 0x48 bytes (18 words) are copied
    // out during the call. Reading the record word at the same moment proves it was set before the
    // creation.
    f.stub(kCreate, [this](rt::Cpu& c) {
      const u32 d = c.regs.gpr[3];
      desc.clear();
      for (u32 o = 0; o < 0x48; o += 4) desc.push_back(rt::read32(c, d + o));
      desc_addr = d;
      record_word = rt::read32(c, kRecord);
      c.regs.gpr[3] = create_answer;
    });
    // Writes 4, 5 and 6 through the output pointer in r5, so each axis can be told apart wherever
    // it is copied.
    f.stub(kWorldPos, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(4.0f + f32(i)));
    });
    for (const u32 t :
         {kStateChange, kForget, kHitState, kLaunch, kReport, kDirty, kAssert, kOnDealt, kOnTaken, kOnThird})
      f.stub(t);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kStateChange, state_change_stand_ins::change_item_state);
    plant(f, kSpawn, {kWorldPos, kCreate, kAssert, kDirty, kHitState, kStateChange});
    // The position in this list fixes the return address of each call. The two dirty calls are
    // words 5 and 10 and the report is word 11, so their return addresses are 6, 11 and 12 words
    // past the start.
    plant(f, kPhys,
          {kWorldPos, kAssert, kAssert, kAssert, kAssert, kDirty, kAssert, kAssert, kAssert, kAssert, kDirty, kReport});
    plant(f, kDmgDealt, {kCallback});
    // The launch call comes first, so the callback's return address is two words past the
    // function's start.
    plant(f, kDmgReceived, {kLaunch, kCallback});
    plant(f, kThird, {kCallback});
    plant(f, kEvtUnk, {kForget});
  }
  // Clears the recorded calls first, so each spawn in a test is judged alone. The default flag
  // 0x100 has a zero low byte, which shows that the whole word is tested, and the default tag is
  // wider than the halfword it is stored in.
  void spawn(u32 joint, u32 fixed, u32 flag = 0x100, u32 tag = 0x12345, u32 state = 3) {
    f.clear_calls();
    rt::Cpu& c = f.cpu();
    f.set_u32(testing::kStackTop + 8, kOnThird);
    c.regs.gpr[3] = kOwner;
    c.regs.gpr[4] = tag;
    c.regs.gpr[5] = state;
    c.regs.gpr[6] = joint;
    c.regs.gpr[7] = fixed;
    c.regs.gpr[8] = flag;
    c.regs.gpr[9] = kOnDealt;
    c.regs.gpr[10] = kOnTaken;
    log = f.call(kSpawn);
    // The guest stack pointer must come back unchanged, or the frame offsets used by the tests
    // would not hold for the next call.
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
  }
  // Runs one item callback on the object and returns its r3. The write log and call list cover
  // only this run.
  u32 run(u32 fn, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  f32 get(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }

  testing::PortFixture f;
  // Guest writes of the latest helper call, in the order they were made.
  mem::WriteLog log;
  std::vector<u32> desc;
  // Setting create_answer to zero plays a failed creation.
  u32 desc_addr = 0, record_word = 0, create_answer = kGobj;
};

TEST_F(Hazard, SpawnOnAJointFillsTheDescriptorAndTheRecord) {
  // All bits are set beforehand, so the expected 0xEF shows that only the bit 0x10 is cleared.
  f.set_u8(kItem + 0xDCC, 0xFF);
  // Only bits outside the mask 0x78 are set. Putting 5 in the field adds 5 << 3 = 0x28, and 0x81 +
  // 0x28 gives the expected 0xA9.
  f.set_u8(kItem + 0x3AC, 0x81);
  f.set_u32(kModel + 0x14, 0);
  spawn(kFollowed, kFixed);
  // The spawn's frame is 176 bytes, with the descriptor at sp+0x3C. Descriptor word n is therefore
  // at sp+0x3C+4n.
  const u32 sp = testing::kStackTop - 176;
  EXPECT_EQ(f.cpu().regs.gpr[3], kGobj);
  EXPECT_EQ(desc_addr, sp + 0x3C);
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], 0u);
  EXPECT_EQ(desc[1], 0u);
  EXPECT_EQ(desc[2], 160u);
  EXPECT_EQ(desc[5], bits(4.0f));  // position from the joint
  EXPECT_EQ(desc[6], bits(5.0f));
  EXPECT_EQ(desc[8], bits(4.0f));  // second position
  EXPECT_EQ(desc[10], bits(6.0f));
  EXPECT_EQ(desc[11], 0u);
  EXPECT_EQ(desc[12], 0u);
  EXPECT_EQ(desc[13], 0u);
  EXPECT_EQ(desc[14], 0u);
  // Only the upper half is checked: guest memory is big-endian, so the halfword at sp+0x78 is the
  // top of this word.
  EXPECT_EQ(desc[15] >> 16, 0u);
  EXPECT_EQ(desc[16], 0u);
  EXPECT_EQ(desc[17] >> 24 & 0x80, 0x80u) << "any non-zero flag sets the bit";
  EXPECT_EQ(record_word, 0x803F8C08u) << "the common attributes are pointed at before the creation";
  const auto pos = f.calls_to(kWorldPos);
  ASSERT_EQ(pos.size(), 1u);
  EXPECT_EQ(pos[0].arg(3), kFollowed);
  EXPECT_EQ(pos[0].arg(4), 0u);
  // sp+0x5C is descriptor word 8, so the joint's position is written straight into the second
  // position, and the first one has to match it.
  EXPECT_EQ(pos[0].arg(5), sp + 0x5C);
  EXPECT_EQ(half(kItem + 0xDD6), 1u);
  EXPECT_EQ(word(kItem + 0xDD8), kFollowed);
  EXPECT_EQ(half(kItem + 0xDD4), 0x2345u);
  EXPECT_EQ(word(kItem + 0xDE4), kOwner);
  EXPECT_EQ(word(kItem + 0xDE8), kOnDealt);
  EXPECT_EQ(word(kItem + 0xDEC), kOnTaken);
  EXPECT_EQ(word(kItem + 0xDF0), kOnThird);
  EXPECT_EQ(get(kModel + 0x2C), 1.5f);
  EXPECT_EQ(get(kModel + 0x30), 2.5f);
  EXPECT_EQ(get(kModel + 0x34), 3.5f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEFu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0x3AC), 0xA9u) << "the 4-bit field at mask 0x78 is 5, the rest kept";
  // The state-change stub wipes the hooks, so this value survives only if the spawn stores it
  // after entering the state.
  EXPECT_EQ(word(kItem + 0xD24), kThird);
  EXPECT_EQ(targets(), (std::vector<u32>{kWorldPos, kCreate, kDirty, kHitState, kStateChange}));
  const auto& c = f.calls();
  EXPECT_EQ(c[2].arg(3), kModel);
  EXPECT_EQ(c[3].arg(3), kGobj);
  EXPECT_EQ(c[4].arg(3), kGobj);
  EXPECT_EQ(c[4].arg(4), 3u);
  EXPECT_EQ(c[4].arg(5), 2u);
  // The descriptor's stores in their order.
  std::vector<u32> order;
  // The range from sp+0x50 to sp+0x67 holds the two position vectors and is left out. Words 3 and
  // 4 are inside the checked range yet absent from the expected list, so the spawn does not write
  // them.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= sp + 0x3C && e.addr < sp + 0x84 && (e.addr < sp + 0x50 || e.addr >= sp + 0x68))
      order.push_back(e.addr - sp);
  EXPECT_EQ(order, (std::vector<u32>{0x44, 0x74, 0x78, 0x70, 0x6C, 0x68, 0x3C, 0x40, 0x80, 0x7C}));
  // The record's words after the creation, in their order.
  std::vector<u32> fields;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kItem + 0xDD4 && e.addr < kItem + 0xDF4) fields.push_back(e.addr - kItem);
  // The mode and the joint come first, then the tag, the owner and the three callbacks. A joint
  // spawn leaves +0xDDC and +0xDE0 alone, as only a fixed point needs three words.
  EXPECT_EQ(fields, (std::vector<u32>{0xDD6, 0xDD8, 0xDD4, 0xDE4, 0xDE8, 0xDEC, 0xDF0}));
}

TEST_F(Hazard, SpawnAtAPointFlagTagAndState) {
  for (u32 i = 0; i < 3; ++i) f.set_f32(kFixed + 4 * i, -7.0f - f32(i));
  // The tag and the state both have high bits set. The tag is cut to 0x8001, while the state must
  // reach the state change as a full word.
  spawn(0, kFixed, 0, 0xFFFF8001, 0x80000000);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGobj);
  EXPECT_TRUE(f.calls_to(kWorldPos).empty());
  EXPECT_EQ(desc[5], bits(-7.0f));
  EXPECT_EQ(desc[7], bits(-9.0f));
  EXPECT_EQ(desc[8], bits(-7.0f));
  EXPECT_EQ(desc[17] >> 24 & 0x80, 0u) << "a zero flag clears the bit";
  EXPECT_EQ(half(kItem + 0xDD6), 2u);
  EXPECT_EQ(get(kItem + 0xDD8), -7.0f);
  EXPECT_EQ(get(kItem + 0xDDC), -8.0f);
  EXPECT_EQ(get(kItem + 0xDE0), -9.0f);
  EXPECT_EQ(half(kItem + 0xDD4), 0x8001u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 0x80000000u);
}

TEST_F(Hazard, SpawnWithoutAPlaceOrAnItemStoresNoCallbacks) {
  // Neither joint nor point: nothing is created and nothing written but the kind.
  spawn(0, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());
  // The old record word is still there, so the spawn gave up before it touched the shared record.
  EXPECT_EQ(word(kRecord), 0x11111111u);
  EXPECT_EQ(word(kItem + 0xDE8), 0u);
  // A failed creation.
  create_answer = 0;
  spawn(kFollowed, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // After a failed creation the calls end at once: no dirty mark, hit state or state change may
  // run on a null object.
  EXPECT_EQ(targets(), (std::vector<u32>{kWorldPos, kCreate}));
  EXPECT_EQ(word(kItem + 0xDE8), 0u);
  EXPECT_EQ(word(kItem + 0xD24), 0u);
}

// The five cases pin down the rule. The bit 0x02000000 suppresses the mark, and so does 0x40,
// unless 0x00800000 is set as well: 0x40 alone gives no call, 0x00800040 gives one.
TEST_F(Hazard, SpawnMarksTheModelDirtyByItsFlags) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  for (const Case& k :
       {Case{0, true}, Case{0x02000000, false}, Case{0x40, false}, Case{0x00800040, true}, Case{0x00800000, true}}) {
    f.set_u32(kModel + 0x14, k.flags);
    spawn(kFollowed, 0);
    EXPECT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u) << std::hex << k.flags;
  }
}

TEST_F(Hazard, PhysicsFollowsTheJointsPositionScaleAndRotation) {
  f.set_u16(kItem + 0xDD6, 1);
  f.set_u32(kItem + 0xDD8, kFollowed);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kFollowed + 0x2C + 4 * i, 2.0f + f32(i));
  for (u32 i = 0; i < 4; ++i) f.set_f32(kFollowed + 0x1C + 4 * i, 0.25f * f32(i + 1));
  // With no flags set, the scale copy and the rotation copy each mark the matrix dirty. The stub
  // leaves the flags alone, so the second copy still makes its call.
  f.set_u32(kModel + 0x14, 0);
  run(kPhys);
  const u32 sp = testing::kStackTop - 64;
  EXPECT_EQ(targets(), (std::vector<u32>{kWorldPos, kDirty, kDirty}));
  EXPECT_EQ(f.calls()[0].arg(3), kFollowed);
  EXPECT_EQ(f.calls()[0].arg(5), sp + 0x24);
  EXPECT_EQ(f.calls()[1].arg(3), kModel);
  // Both dirty calls have the same target, so the return address is what tells the scale's call
  // from the rotation's.
  EXPECT_EQ(f.calls()[1].lr, kPhys + 6 * 4);
  EXPECT_EQ(f.calls()[2].lr, kPhys + 11 * 4);
  EXPECT_EQ(get(kItem + 0x4C), 4.0f);
  EXPECT_EQ(get(kItem + 0x54), 6.0f);
  EXPECT_EQ(get(kModel + 0x2C), 2.0f);
  EXPECT_EQ(get(kModel + 0x34), 4.0f);
  EXPECT_EQ(get(kModel + 0x1C), 0.25f);
  EXPECT_EQ(get(kModel + 0x28), 1.0f);
  // The scale goes through sp+0x24 (after the position), the rotation through sp+0x14.
  EXPECT_EQ(get(sp + 0x24), 2.0f);
  EXPECT_EQ(get(sp + 0x14), 0.25f);
  // The rotation has four floats from sp+0x14, so the last is at sp+0x20, right below the scale's
  // buffer.
  EXPECT_EQ(get(sp + 0x20), 1.0f);
}

TEST_F(Hazard, PhysicsChecksBothJoints) {
  // The guest's assert does not come back for a null joint: the stand-in
  // stops the run at the first one.
  struct Stop {};
  f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
  f.set_u16(kItem + 0xDD6, 1);
  f.set_u32(kModel + 0x14, 0x02000000);
  struct Case {
    u32 followed, model, line, site;
  };
  // A null followed joint stops at the assert in word 1, with return address +8. With a valid
  // followed joint and a null model the run gets further, to word 3, with return address +16.
  const Case cases[] = {{0, kModel, 823, 1}, {kFollowed, 0, 760, 3}};
  for (const Case& k : cases) {
    f.set_u32(kItem + 0xDD8, k.followed);
    f.set_u32(kGobj + 0x28, k.model);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    // The function is called directly and not through run(), whose stack pointer check expects a
    // normal return.
    EXPECT_THROW(f.call(kPhys), Stop);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kFile);
    EXPECT_EQ(asserts[0].arg(4), k.line);
    EXPECT_EQ(asserts[0].arg(5), kNullJoint);
    EXPECT_EQ(asserts[0].lr, kPhys + 4 * k.site + 4);
  }
  f.set_u32(kGobj + 0x28, kModel);
}

TEST_F(Hazard, StillModeChangesNothingAndAnUnknownModeReportsThenStops) {
  f.set_u16(kItem + 0xDD6, 2);
  run(kPhys);
  EXPECT_TRUE(f.calls().empty());
  // The physics has a 64-byte frame, so a write below it in memory would be a change to the item
  // or the model.
  for (const mem::WriteLogEntry& e : log) EXPECT_GE(e.addr, testing::kStackTop - 64) << std::hex << e.addr;
  // 0 and 3 sit on either side of the valid modes 1 and 2. 0x8001 has 1 in its low byte, so it
  // fails unless the whole halfword is compared.
  for (const u16 mode : {u16(0), u16(3), u16(0x8001)}) {
    f.set_u16(kItem + 0xDD6, mode);
    f.clear_calls();
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGobj;
    // The guest's endless loop surfaces as a fatal error on the port, and its text names the
    // function.
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(kPhys); }), "the guest loops forever in 0x802e6d60");
    const auto report = f.calls_to(kReport);
    ASSERT_EQ(report.size(), 1u) << mode;
    EXPECT_EQ(report[0].arg(3), 0x803F8DCCu);
    EXPECT_EQ(report[0].arg(4), 0x803F8DDCu);
    EXPECT_EQ(report[0].arg(5), 215u);
    EXPECT_FALSE(report[0].float_args());
    EXPECT_EQ(report[0].lr, kPhys + 12 * 4);
    EXPECT_EQ(f.calls().size(), 1u);
  }
}

TEST_F(Hazard, CallbacksTakeTheOwnerWordAndAreSkippedWithoutIt) {
  f.set_u32(kItem + 0xC9C, 40);
  f.set_u32(kItem + 0xCA0, 0xFFFFFFF4);  // -12
  f.set_u32(kItem + 0xCEC, 0x80555555);
  f.set_u32(kItem + 0xCF8, 0x80666666);
  struct Case {
    u32 owner, dealt, taken, third;
  };
  const Case cases[] = {
      {kOwner, kOnDealt | 3, kOnTaken | 1, kOnThird | 2}, {0, kOnDealt, kOnTaken, kOnThird}, {kOwner, 0, 0, 0}};
  for (const Case& k : cases) {
    f.set_u32(kItem + 0xDE4, k.owner);
    f.set_u32(kItem + 0xDE8, k.dealt);
    f.set_u32(kItem + 0xDEC, k.taken);
    f.set_u32(kItem + 0xDF0, k.third);
    // Each case sets or clears the three callbacks together, so testing one of them decides for
    // all.
    const bool calls = k.owner != 0 && k.dealt != 0;
    EXPECT_EQ(run(kDmgDealt), 0u);
    if (calls) {
      ASSERT_EQ(targets(), (std::vector<u32>{kOnDealt}));
      EXPECT_EQ(f.calls()[0].arg(3), kGobj);
      EXPECT_EQ(f.calls()[0].arg(4), kOwner);
      EXPECT_EQ(f.calls()[0].lr, kDmgDealt + 4);
    } else {
      EXPECT_TRUE(f.calls().empty());
    }
    // Refilled for each case because the function under test zeroes it, and an old zero would
    // prove nothing.
    f.set_u32(kItem + 0xC9C, 40);
    EXPECT_EQ(run(kDmgReceived), 0u);
    EXPECT_EQ(word(kItem + 0xC9C), 0u) << "the damage total is reset every time";
    const u32 sp = testing::kStackTop - 48;
    // The launch call is made in each case, with or without an owner, and only the callback after
    // it depends on the owner and the pointer.
    ASSERT_FALSE(f.calls().empty());
    EXPECT_EQ(f.calls()[0].target, kLaunch);
    EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    EXPECT_EQ(f.calls()[0].arg(4), sp + 0x10);
    if (calls) {
      ASSERT_EQ(targets(), (std::vector<u32>{kLaunch, kOnTaken}));
      const testing::StubCall& t = f.calls()[1];
      EXPECT_EQ(t.arg(3), kGobj);
      EXPECT_EQ(t.arg(4), kOwner);
      EXPECT_EQ(t.arg(5), sp + 0x10);
      EXPECT_EQ(t.arg(6), 0x80555555u);
      // The damage word is converted as signed: 0xFFFFFFF4 becomes -12, not a value above four
      // billion.
      EXPECT_EQ(t.farg(1), -12.0);
      EXPECT_EQ(t.lr, kDmgReceived + 8);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kLaunch}));
    }
    EXPECT_EQ(run(kThird), 0u);
    if (calls) {
      ASSERT_EQ(targets(), (std::vector<u32>{kOnThird}));
      EXPECT_EQ(f.calls()[0].arg(3), kGobj);
      EXPECT_EQ(f.calls()[0].arg(4), kOwner);
      EXPECT_EQ(f.calls()[0].arg(5), 0x80666666u);
    } else {
      EXPECT_TRUE(f.calls().empty());
    }
  }
  // A large damage value converts with rounding to nearest.
  f.set_u32(kItem + 0xDE4, kOwner);
  f.set_u32(kItem + 0xDEC, kOnTaken);
  f.set_u32(kItem + 0xCA0, 0x7FFFFFFF);
  run(kDmgReceived);
  // 2147483647 does not fit a 32-bit float's 24-bit precision, so it rounds up to 2147483648.
  EXPECT_EQ(f.calls_to(kOnTaken)[0].farg(1), 2147483648.0);
  f.set_u32(kItem + 0xCA0, 16777217);
  run(kDmgReceived);
  // 16777217 is 2^24 + 1, halfway between two floats, and the tie goes to the even one, 16777216.
  EXPECT_EQ(f.calls_to(kOnTaken)[0].farg(1), 16777216.0);
}

TEST_F(Hazard, ForgetPassesBothRegisters) {
  run(kEvtUnk, 0x80700300);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].arg(4), 0x80700300u);
}

// The stage core's wrappers with the ported spawn behind them.
TEST_F(Hazard, StageWrappersReachTheSpawnWithTheirStackArgument) {
  f.register_unit("vantor/gr/grmaterial");
  constexpr u32 kAtJoint = 0x801C8CFC, kAtPoint = 0x801C8D44;
  plant(f, kAtJoint, {kSpawn});
  plant(f, kAtPoint, {kSpawn});
  for (u32 i = 0; i < 3; ++i) f.set_f32(kFixed + 4 * i, 1.0f);
  for (const bool at_joint : {true, false}) {
    SCOPED_TRACE(at_joint);
    // Cleared on each pass, so the third callback left by the joint pass cannot satisfy the check
    // for the point pass.
    f.set_u32(kItem + 0xDF0, 0);
    f.clear_calls();
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = 0xABCD8765;  // the tag
    c.regs.gpr[4] = 7;           // the state
    c.regs.gpr[5] = kOwner;
    if (at_joint) {
      c.regs.gpr[6] = kFollowed;
      c.regs.gpr[7] = kOnDealt;
      c.regs.gpr[8] = kOnTaken;
      c.regs.gpr[9] = kOnThird;
    } else {
      c.regs.gpr[6] = kFixed;
      // Only the point wrapper takes a flag, which pushes its callbacks one register up. The joint
      // wrapper's descriptor must have the flag bit clear.
      c.regs.gpr[7] = 1;
      c.regs.gpr[8] = kOnDealt;
      c.regs.gpr[9] = kOnTaken;
      c.regs.gpr[10] = kOnThird;
    }
    f.call(at_joint ? kAtJoint : kAtPoint);
    EXPECT_EQ(c.regs.gpr[3], kGobj);
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(half(kItem + 0xDD4), 0x8765u);
    EXPECT_EQ(half(kItem + 0xDD6), at_joint ? 1u : 2u);
    EXPECT_EQ(word(kItem + 0xDE4), kOwner);
    EXPECT_EQ(word(kItem + 0xDE8), kOnDealt);
    EXPECT_EQ(word(kItem + 0xDEC), kOnTaken);
    EXPECT_EQ(word(kItem + 0xDF0), kOnThird) << "the ninth argument from the wrapper's stack";
    EXPECT_EQ(desc[17] >> 24 & 0x80, at_joint ? 0u : 0x80u);
    EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 7u);
  }
}

}  // namespace
}  // namespace item_yaku_hazard_test
}  // namespace korv::game::item_yaku_hazard_test
