// The race-track stage's frame on the port fixture: the set-up's order of
// calls and its local vector, the creation function's entry words and its
// failure report, the placed object's stores and dirty rule, the gated render
// callback, the simple on-inits and processes, and the trivial ports.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_frame_test {
namespace stage_tremlow_frame_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

// Calls the stage unit's functions by guest address on prepared guest memory and checks what each
// leaves behind: answers, stored words, and the calls it makes with their order and arguments. The
// fixture stubs the callees, so a test plants objects, joints and parameters, gives some stubs an
// answer, enters through call(), and reads the fixture's record of calls and the write log. That
// record grows until clear_calls(), which loops over cases use to keep each count its own. Where
// the call site matters too, a list of branches is planted first and the return offsets are
// compared with it.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kObjects = 0x80700000;  // GObj of map object n at kObjects + 0x1000 n
// kParamGlobal holds a pointer to the parameter block, not the block itself, so the fixture stores
// kParams there and tests place values at kParams plus an offset.
constexpr u32 kParamGlobal = 0x804D69C8, kFlagByte = 0x8049E754;
constexpr u32 kOnInit = 0x80123450, kProc = 0x80123460;
constexpr u32 kJointFile = 0x804D46A8, kJointText = 0x803E2FD8;

// Joints lie 0x100 apart, so joint(3) is 80620300. The stubs answer with these addresses, which
// lets an expectation name a joint by its index.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 object(u32 n) { return kObjects + 0x1000 * n; }

// Thrown by the __assert stub with r3, r4 and r5, so that a failed assertion ends the guest call
// there instead of letting it run on with a null joint.
struct AssertStop {
  u32 file, line, text;
};

struct TremlowFrame : ::testing::Test {
  testing::PortFixture f;

  TremlowFrame() {
    f.register_unit("vantor/gr/grtremlow");
    // These stubs have no handler and serve to record the call. A test that needs an answer stubs
    // the same address again with its own handler, as the set-up test for the local vector does
    // with lb_80011A50.
    for (const u32 s :
         {at::lb_8000B1CC, at::lb_800115F4, at::lb_80011A50, at::mpLib_80058044, at::Ground_801C39C0,
          at::Ground_801C3BB4, at::Ground_801C4E70, at::Ground_UpdateMapColl, at::grDisplay_801C5DB0,
          at::grAnime_801C8138, at::grMaterial_801C8858, at::grMaterial_801C8A04, at::OSReport,
          at::TUL_JObjSetFlagsAll, at::TUL_JObjSetMtxDirtySub, at::TUL_GObj_SetupProc, at::GObj_SetupGXLink,
          at::grTremlow_801EBAF8, at::grTremlow_801EF424, kOnInit, kProc})
      f.stub(s);
    f.stub(at::__assert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}; });
    // Answers with the joint whose index arrives in r4. The right-hand side is read before r3 is
    // overwritten, so the index may safely share the register file with the answer.
    f.stub(at::Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    // The two links most functions here start from: the object's word at +2C leads to its ground
    // record and the one at +28 to its root joint.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kParamGlobal, kParams);
  }
  // Arguments go to r3 upwards. Registers beyond the given ones keep what the previous call or the
  // test left in them, which SharedStartAndOnInitPorts uses by setting r3 itself.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // n is a register number, not a position: args_of(target, 3) collects r3 from each recorded call
  // of the target, in call order.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // Stores that fall in [lo, hi), as store texts.
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    // An entry is picked by its starting address alone, so a store that begins below lo and
    // reaches past it is left out.
    mem::WriteLog picked;
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) picked.push_back(e);
    return testing::store_texts(picked);
  }
};

// ---- set-up ----

TEST_F(TremlowFrame, SetUpCreatesInOrderHidesTwoObjectsAndSwitchesOffJoints33To65) {
  f.stub(at::Ground_GetYakumonoParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
  f.stub(at::grTremlow_801E59F8, [](rt::Cpu& c) { c.regs.gpr[3] = object(c.regs.gpr[3]); });
  // Gives each object its own root joint, so that the joint passed to TUL_JObjSetFlagsAll tells
  // which object was hidden: joint(32) can only have come from object 32.
  for (u32 n = 0; n < 40; ++n) f.set_u32(object(n) + 0x28, joint(n));
  // Cleared because the fixture has already put kParams here; otherwise the later check would pass
  // without the set-up storing anything.
  f.set_u32(kParamGlobal, 0);
  // Starting from 08 shows both changes at once: bit 08 goes off and bit 04 comes on, giving 04.
  f.set_u8(kFlagByte, 0x08);
  // One entry for each branch in step order. A branch is four bytes, so the call in slot n returns
  // to offset 4 x (n + 1): the first TUL_JObjSetFlagsAll is slot 8 and returns to 36, the second
  // is slot 11 and returns to 48.
  std::vector<u32> planted = {at::Ground_GetYakumonoParam};
  planted.insert(planted.end(), 7, at::grTremlow_801E59F8);
  planted.insert(planted.end(), {at::TUL_JObjSetFlagsAll, at::grTremlow_801E59F8, at::grTremlow_801E59F8,
                                 at::TUL_JObjSetFlagsAll, at::Ground_801C39C0, at::Ground_801C3BB4});
  plant_calls(f, at::grTremlow_801E57C0, planted);
  call(at::grTremlow_801E57C0);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kFlagByte), 0x04);
  // Object 32's tree hidden from the first site, object 36's from the second.
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E57C0, at::TUL_JObjSetFlagsAll), (std::vector<u32>{36, 48}));

  std::vector<u32> expected = {at::Ground_GetYakumonoParam};
  expected.insert(expected.end(), 7, at::grTremlow_801E59F8);
  expected.push_back(at::TUL_JObjSetFlagsAll);
  expected.insert(expected.end(), {at::grTremlow_801E59F8, at::grTremlow_801E59F8, at::TUL_JObjSetFlagsAll,
                                   at::Ground_801C39C0, at::Ground_801C3BB4});
  // Both ends are included, which makes 33 calls, and all of them must come before the single
  // lb_80011A50.
  for (u32 j = 33; j <= 65; ++j) expected.push_back(at::mpLib_80058044);
  expected.push_back(at::lb_80011A50);
  EXPECT_EQ(targets(), expected);
  // The order is checked as well as the set: 31 comes first, and 34, 33, 32 are created downwards.
  EXPECT_EQ(args_of(at::grTremlow_801E59F8, 3), (std::vector<u32>{31, 0, 1, 2, 34, 33, 32, 35, 36}));
  EXPECT_EQ(args_of(at::TUL_JObjSetFlagsAll, 3), (std::vector<u32>{joint(32), joint(36)}));
  EXPECT_EQ(args_of(at::TUL_JObjSetFlagsAll, 4), (std::vector<u32>{0x10, 0x10}));
  std::vector<u32> off;
  for (u32 j = 33; j <= 65; ++j) off.push_back(j);
  EXPECT_EQ(args_of(at::mpLib_80058044, 3), off);
}

TEST_F(TremlowFrame, SetUpKeepsTheOtherFlagBits) {
  f.stub(at::Ground_GetYakumonoParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
  f.stub(at::grTremlow_801E59F8, [](rt::Cpu& c) { c.regs.gpr[3] = object(c.regs.gpr[3]); });
  // Pairs of the byte before and after. For 0B, clearing 08 leaves 03 and setting 04 gives 07; F4
  // already has 04 set and 08 clear, so it stays as it is.
  for (const auto& [before, after] : std::vector<std::pair<u8, u8>>{{0x00, 0x04}, {0xFF, 0xF7}, {0x0B, 0x07},
                                                                   {0xF4, 0xF4}}) {
    f.set_u8(kFlagByte, before);
    call(at::grTremlow_801E57C0);
    EXPECT_EQ(byte(kFlagByte), after) << int(before);
  }
}

TEST_F(TremlowFrame, SetUpHandsTheWindItsLocalCopyOfThePositionAndSevenFloats) {
  f.stub(at::Ground_GetYakumonoParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
  f.stub(at::grTremlow_801E59F8, [](rt::Cpu& c) { c.regs.gpr[3] = object(c.regs.gpr[3]); });
  // Three words whose exact bits must survive the copy. The last, 80000001, is a negative
  // denormal, which a copy that flushed small values to zero would change.
  f.set_u32(at::grTw_803B8108, 0x3F8CCCCD);
  f.set_u32(at::grTw_803B8108 + 4, 0xC2F70000);
  f.set_u32(at::grTw_803B8108 + 8, 0x80000001);
  std::vector<u32> seen;
  // The vector is read inside the stub because it lives in the caller's stack frame, which is no
  // longer reserved once the set-up has returned.
  f.stub(at::lb_80011A50, [&seen](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) seen.push_back(rt::read32(c, c.regs.gpr[3] + 4 * k));
  });
  call(at::grTremlow_801E57C0);
  const auto wind = f.calls_to(at::lb_80011A50).at(0);
  // The callee must get the address of the local copy, at 14 hex above the stack pointer at the
  // time of the call, and not the address of the constant table.
  EXPECT_NE(wind.arg(3), at::grTw_803B8108);
  EXPECT_EQ(wind.arg(3), wind.sp + 0x14);
  EXPECT_EQ(seen, (std::vector<u32>{0x3F8CCCCD, 0xC2F70000, 0x80000001}));
  EXPECT_EQ(wind.arg(4), 0xFFFFFFFFu);
  // Expected f1 to f7. The third is pi / 3 rounded to single precision and widened again, hence
  // 1.0471975803375244 rather than the double nearest to pi / 3.
  const std::vector<f64> floats = {1.0, 0.0, 1.0471975803375244, -100000.0, 100000.0, 100000.0, -100000.0};
  for (u32 k = 0; k < floats.size(); ++k) EXPECT_EQ(wind.farg(k + 1), floats[k]) << "f" << k + 1;
  EXPECT_EQ(f32(wind.farg(3)), f32(3.141592653589793 / 3.0));
}

// ---- map-object creation ----

// The creation function's calls in the order of its steps.
void plant_creation(testing::PortFixture& f) {
  // The zero keeps the slot of the on-init call, whose target comes from the entry word at run
  // time. It is needed for the offsets: the process set-up in slot 3 returns to 16 and the report
  // in slot 4 to 20.
  plant_calls(f, at::grTremlow_801E59F8,
              {at::Ground_GetStageGObj, at::GObj_SetupGXLink, 0, at::TUL_GObj_SetupProc, at::OSReport});
}

TEST_F(TremlowFrame, CreationFailureReportsAndAnswersZeroWithoutTouchingRecords) {
  // A null object is the failure. The function must then report and answer 0 before it reaches any
  // link or ground record.
  f.stub(at::Ground_GetStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  plant_creation(f);
  for (const u32 index : {0u, 4u, 36u}) {
    f.clear_calls();
    const auto log = call(at::grTremlow_801E59F8, {index});
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{at::Ground_GetStageGObj, at::OSReport}));
    const auto report = f.calls_to(at::OSReport).at(0);
    EXPECT_EQ(report.arg(3), 0x803E2D54u);
    EXPECT_EQ(report.arg(4), 0x803E2D78u);
    EXPECT_EQ(report.arg(5), 382u);
    EXPECT_EQ(report.arg(6), index);
    EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E59F8, at::OSReport), std::vector<u32>{20});
    // Not one store may land between 80000000 and 81000000, which takes in the object and ground
    // addresses used here.
    EXPECT_TRUE(stores_in(log, 0x80000000, 0x81000000).empty());
  }
}

TEST_F(TremlowFrame, CreationReadsTheEntryWordsOfItsIndex) {
  struct Case {
    u32 index, cb3, on_init, proc;
  };
  // The cases cover no optional word, each one alone, and all three together. On-init is also
  // given with its low two bits set: a PowerPC branch through a register ignores them, so the
  // recorded target is still kOnInit.
  for (const Case& k : std::vector<Case>{{0, 0, 0, 0},
                                         {5, 0xCAFEF00D, 0, 0},
                                         {7, 0, kOnInit | 3, 0},
                                         {12, 0, 0, kProc},
                                         {40, 0x80001234, kOnInit, kProc}}) {
    plant_creation(f);
    SCOPED_TRACE(k.index);
    f.clear_calls();
    // The ground record sits 800 hex into the object's own 1000 hex of space, so cases with
    // different indices never share a record.
    const u32 gobj = object(k.index), ground = gobj + 0x800;
    f.stub(at::Ground_GetStageGObj, [gobj](rt::Cpu& c) { c.regs.gpr[3] = gobj; });
    f.set_u32(gobj + 0x2C, ground);
    // Junk in +08 and +0C shows that creation zeroes them, while the 5A pattern in +1C shows that
    // this word is left alone when the entry's word at +0C is zero.
    f.set_u32(ground + 0x08, 0xDEADBEEF);
    f.set_u32(ground + 0x0C, 0xDEADBEEF);
    f.set_u32(ground + 0x1C, 0x5A5A5A5A);
    // Entries are 20 bytes long, so index 5 starts 100 bytes into the table and index 40 starts
    // 800 bytes in.
    const u32 e = at::grTw_StageCallbacks + 20 * k.index;
    f.set_u32(e + 0x00, k.on_init);
    // The words at +04 and +10 play no part in the expectations. Their distinct values would show
    // up if one were read in place of a neighbour.
    f.set_u32(e + 0x04, 0x11111111);
    f.set_u32(e + 0x08, k.proc);
    f.set_u32(e + 0x0C, k.cb3);
    f.set_u32(e + 0x10, 0x22222222);
    call(at::grTremlow_801E59F8, {k.index});
    EXPECT_EQ(r3(), gobj);
    EXPECT_EQ(word(ground + 0x08), 0u);
    EXPECT_EQ(word(ground + 0x0C), 0u);
    EXPECT_EQ(word(ground + 0x1C), k.cb3 ? k.cb3 : 0x5A5A5A5Au);
    // The graphics link comes before on-init, and on-init before the process. The last two appear
    // only when their entry words are not zero.
    std::vector<u32> expected = {at::Ground_GetStageGObj, at::GObj_SetupGXLink};
    if (k.on_init) expected.push_back(kOnInit);
    if (k.proc) expected.push_back(at::TUL_GObj_SetupProc);
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(f.calls_to(at::Ground_GetStageGObj).at(0).arg(3), k.index);
    const auto link = f.calls_to(at::GObj_SetupGXLink).at(0);
    EXPECT_EQ(link.arg(3), gobj);
    EXPECT_EQ(link.arg(4), at::grDisplay_801C5DB0);
    EXPECT_EQ(link.arg(5), 3u);
    EXPECT_EQ(link.arg(6), 0u);
    if (k.on_init) {
      EXPECT_EQ(f.calls_to(kOnInit).at(0).arg(3), gobj);
    }
    if (k.proc) {
      const auto proc = f.calls_to(at::TUL_GObj_SetupProc).at(0);
      EXPECT_EQ(proc.arg(3), gobj);
      EXPECT_EQ(proc.arg(4), kProc);
      EXPECT_EQ(proc.arg(5), 4u);
      // The offset is the same whether or not on-init ran, since a skipped call still has its
      // place in the code.
      EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E59F8, at::TUL_GObj_SetupProc), std::vector<u32>{16});
    }
  }
}

// ---- placed object with the gated renderer ----

struct PlacedCase {
  std::string what;
  u32 flags;
  bool dirty;
};

TEST_F(TremlowFrame, PlacedObjectStoresInOrderAndRereadsTheScaleEachTime) {
  // Three distinct values for the root's translation, and one value at +140 that serves all three
  // scale axes.
  f.set_f32(kParams + 0x134, 1.5f);
  f.set_f32(kParams + 0x138, -2.5f);
  f.set_f32(kParams + 0x13C, 3.25f);
  f.set_f32(kParams + 0x140, 0.5f);
  f.set_u32(joint(0) + 0x10, 0);
  // The scale is read again for each axis: every dirty marking changes it.
  f.stub(at::TUL_JObjSetMtxDirtySub, [](rt::Cpu& c) {
    const f32 s = std::bit_cast<f32>(rt::read32(c, kParams + 0x140));
    rt::write32(c, kParams + 0x140, std::bit_cast<u32>(s * 2.0f));
  });
  const auto log = call(at::grTremlow_801E5B20, {kGObj});
  // One store to the object itself, at +1C: 801EFB9C, the address fn_801EFB9C is named after,
  // whose drawing rule is tested further down.
  EXPECT_EQ(stores_in(log, kGObj, kGObj + 0x100), (std::vector<std::string>{"8060001C: 801EFB9C"}));
  // Translation x, y, z come first as 1.5, -2.5 and 3.25, then the scales. With a doubling at each
  // marking, scale x reads 4.0, y reads 8.0 and z reads 16.0; a scale read once and kept would
  // store 4.0 three times.
  EXPECT_EQ(stores_in(log, joint(0), joint(0) + 0x100),
            (std::vector<std::string>{"80620038: 3FC00000", "8062003C: C0200000", "80620040: 40500000",
                                      "8062002C: 40800000", "80620030: 41000000", "80620034: 41800000"}));
  // The translation's three markings double 0.5 to 4.0 before the scale x.
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 6u);
  for (const auto& c : f.calls_to(at::TUL_JObjSetMtxDirtySub)) EXPECT_EQ(c.arg(3), joint(0));
  EXPECT_EQ(f.calls_to(at::__assert).size(), 0u);
}

TEST_F(TremlowFrame, PlacedObjectDirtyRuleAndChildren) {
  // The rule these flags pin down: 02000000 stops the marking whatever else is set; otherwise a
  // joint is marked when 00800000 is set or 00000040 is clear. So 00800040 is marked and 00000040
  // alone is not.
  const std::vector<PlacedCase> cases = {
      {"plain joint", 0x00000000, true},
      {"no dirty marking", 0x02000000, false},
      {"marked but forced", 0x00800040, true},
      {"already marked", 0x00000040, false},
      {"forced", 0x00800000, true},
      {"suppressed over forced", 0x02800000, false},
  };
  // Twelve inline setters in step order (the root's translation and scale,
  // the child's and the grandchild's translations), each an assert and a mark.
  std::vector<u32> planted;
  for (u32 n = 0; n < 12; ++n) planted.insert(planted.end(), {at::__assert, at::TUL_JObjSetMtxDirtySub});
  plant_calls(f, at::grTremlow_801E5B20, planted);
  for (const auto& k : cases) {
    // Depth is how many joints hang below the root. The stub leaves the flags as they are, so each
    // setter sees the same ones and a marking case at depth 2 gives 6 + 3 x 2 = 12 marks.
    for (const u32 depth : {0u, 1u, 2u}) {
      SCOPED_TRACE(k.what + " depth " + std::to_string(depth));
      f.clear_calls();
      for (u32 n = 0; n < 3; ++n) {
        f.set_u32(joint(n) + 0x14, k.flags);
        // Links joint n to the next one only while n is below the depth: at depth 1 the root leads
        // to joint 1, whose own child word is zero.
        f.set_u32(joint(n) + 0x10, n < depth ? joint(n + 1) : 0);
        // 9.0 is neither a written value nor zero, so a joint beyond the chain must still hold it
        // afterwards.
        for (const u32 o : {0x38u, 0x3Cu, 0x40u}) f.set_f32(joint(n) + o, 9.0f);
      }
      f.set_u32(joint(2) + 0x10, joint(3));  // never reached: only two levels are zeroed
      f.set_f32(joint(3) + 0x38, 9.0f);
      call(at::grTremlow_801E5B20, {kGObj});
      for (u32 n = 1; n <= 2; ++n)
        for (const u32 o : {0x38u, 0x3Cu, 0x40u}) EXPECT_EQ(single(joint(n) + o), n <= depth ? 0.0f : 9.0f);
      EXPECT_EQ(single(joint(3) + 0x38), 9.0f);
      EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), k.dirty ? 6u + 3u * depth : 0u);
      if (k.dirty) {
        std::vector<u32> marks;
        // Each setter takes two slots, the assert and then the mark, so mark n is slot 2n + 1 and
        // returns to 8n + 8: the first to 8, the second to 16.
        for (u32 n = 0; n < 6 + 3 * depth; ++n) marks.push_back(8 * n + 8);
        EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E5B20, at::TUL_JObjSetMtxDirtySub), marks);
      }
    }
  }
}

TEST_F(TremlowFrame, PlacedObjectWithoutARootAssertsOnTheFirstTranslation) {
  f.set_u32(kGObj + 0x28, 0);
  std::vector<u32> planted;
  for (u32 n = 0; n < 12; ++n) planted.insert(planted.end(), {at::__assert, at::TUL_JObjSetMtxDirtySub});
  plant_calls(f, at::grTremlow_801E5B20, planted);
  // The stub's exception leaves through call(), so the checks on the assertion stand in the
  // handler, and a call that returns normally is a failure.
  try {
    call(at::grTremlow_801E5B20, {kGObj});
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, kJointFile);
    EXPECT_EQ(a.line, 932u);
    EXPECT_EQ(a.text, kJointText);
  }
  // The calls recorded before the throw can still be read. Offset 4 is slot 0, the assert of the
  // first setter.
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E5B20, at::__assert), std::vector<u32>{4});
}

TEST_F(TremlowFrame, RenderCallbackDrawsOnlyOutsideBothPausesAndCameraMode5) {
  struct Case {
    u32 pause1, pause2, camera;
    std::vector<u32> calls;
  };
  // Short names for the expected call lists. The drawing call ends the list only when all three
  // answers are zero.
  const u32 p = at::gm_GetDbPauseFlag, cam = at::Camera_8003010C, d = at::grDisplay_801C5DB0;
  // All three are asked every time, whichever answers first.
  for (const Case& k : std::vector<Case>{{0, 0, 0, {p, p, cam, d}},
                                         {2, 0, 0, {p, p, cam}},
                                         {0, 4, 0, {p, p, cam}},
                                         {0, 0, 1, {p, p, cam}},
                                         {0x100, 0, 0, {p, p, cam}}}) {
    f.clear_calls();
    // One stub serves both questions and tells them apart by r3, which is 1 for the first and 2
    // for the second. The answer 100 hex in the last case shows that the whole word is tested and
    // not just its low byte.
    f.stub(p, [k](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? k.pause1 : k.pause2; });
    f.stub(cam, [k](rt::Cpu& c) { c.regs.gpr[3] = k.camera; });
    call(at::fn_801EFB9C, {kGObj, 0x80000007});
    EXPECT_EQ(targets(), k.calls);
    const auto pauses = args_of(p, 3);
    for (u32 n = 0; n < pauses.size(); ++n) EXPECT_EQ(pauses[n], n + 1);
    if (k.calls.back() == d) {
      EXPECT_EQ(f.calls_to(d).at(0).arg(3), kGObj);
      // The second argument must reach the drawing call unchanged, even with the three questions
      // asked in between.
      EXPECT_EQ(f.calls_to(d).at(0).arg(4), 0x80000007u);
    }
  }
}

// ---- simple processes and on-inits ----

TEST_F(TremlowFrame, TrackObjectProcessMovesThenAdvancesTheWindThenUpdatesCollision) {
  // The stubs leave junk in r3, so Ground_UpdateMapColl gets the object only if the process kept
  // it across both calls.
  f.stub(at::grTremlow_801EBAF8, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12345678; });
  f.stub(at::lb_800115F4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x9ABCDEF0; });
  call(at::grTremlow_801E61C4, {kGObj});
  EXPECT_EQ(targets(), (std::vector<u32>{at::grTremlow_801EBAF8, at::lb_800115F4, at::Ground_UpdateMapColl}));
  EXPECT_EQ(f.calls_to(at::grTremlow_801EBAF8).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(at::Ground_UpdateMapColl).at(0).arg(3), kGObj);
}

TEST_F(TremlowFrame, AnimatedObjectClearsItsBitAndSetsPass1) {
  for (const auto& [b10, b11] : std::vector<std::pair<u8, u8>>{{0xFF, 0xFF}, {0x00, 0x00}, {0x20, 0xC5}}) {
    f.clear_calls();
    f.set_u32(kGround + 0x14, 0x8000001F);
    f.set_u8(kGround + 0x10, b10);
    f.set_u8(kGround + 0x11, b11);
    call(at::grTremlow_801E6200, {kGObj});
    // Bit 20 of the byte at +10 goes off. In the byte at +11 the top three bits become 001 and the
    // low five stay: C5 turns into 25.
    EXPECT_EQ(byte(kGround + 0x10), b10 & 0xDF);
    EXPECT_EQ(byte(kGround + 0x11), (b11 & 0x1F) | 0x20);
    // The order is fixed: the animation first, then grMaterial_801C8A04 before
    // grMaterial_801C8858, both on the root joint.
    EXPECT_EQ(targets(), (std::vector<u32>{at::grAnime_801C8138, at::grMaterial_801C8A04, at::grMaterial_801C8858}));
    const auto anim = f.calls_to(at::grAnime_801C8138).at(0);
    EXPECT_EQ(anim.arg(3), kGObj);
    EXPECT_EQ(anim.arg(4), 0x8000001Fu);
    EXPECT_EQ(anim.arg(5), 0u);
    EXPECT_EQ(f.calls_to(at::grMaterial_801C8A04).at(0).arg(3), joint(0));
    EXPECT_EQ(f.calls_to(at::grMaterial_801C8A04).at(0).arg(4), 0x08000000u);
    EXPECT_EQ(f.calls_to(at::grMaterial_801C8858).at(0).arg(3), joint(0));
    EXPECT_EQ(f.calls_to(at::grMaterial_801C8858).at(0).arg(4), 0x20000000u);
  }
}

TEST_F(TremlowFrame, SixJointObjectHandsItsJointsOverInTheirOrder) {
  f.set_u32(kGround + 0x14, 9);
  f.set_u8(kGround + 0x11, 0xBF);
  call(at::grTremlow_801E6298, {kGObj});
  // The joints are fetched in the reverse of the order in which they are passed on: 5 is fetched
  // last and goes out first, in r3.
  EXPECT_EQ(args_of(at::Ground_801C3FA4, 4), (std::vector<u32>{6, 7, 3, 4, 2, 5}));
  for (const u32 g : args_of(at::Ground_801C3FA4, 3)) EXPECT_EQ(g, kGObj);
  const auto six = f.calls_to(at::Ground_801C4E70).at(0);
  EXPECT_EQ((std::vector<u32>{six.arg(3), six.arg(4), six.arg(5), six.arg(6), six.arg(7), six.arg(8)}),
            (std::vector<u32>{joint(5), joint(2), joint(4), joint(3), joint(7), joint(6)}));
  EXPECT_EQ(f.calls_to(at::grAnime_801C8138).at(0).arg(4), 9u);
  EXPECT_EQ(f.calls_to(at::grAnime_801C8138).at(0).arg(5), 0u);
  EXPECT_EQ(targets().front(), at::grAnime_801C8138);
  // Here the top three bits become 010, unlike the 001 of the animated object: BF keeps its low 1F
  // and turns into 5F.
  EXPECT_EQ(byte(kGround + 0x11), 0x5F);
}

// ---- whole ports of the registration ----

TEST_F(TremlowFrame, ReleaseClearsOnlyTheTopBitAndWritesTheByteBack) {
  for (const auto& [before, after] : std::vector<std::pair<u8, u8>>{{0xFF, 0x7F}, {0x00, 0x00}, {0x80, 0x00},
                                                                   {0x45, 0x45}}) {
    f.set_u8(kGround + 0xC5, 0xEE);
    f.set_u8(kGround + 0xC4, before);
    const auto log = call(at::fn_801E6124, {kGObj});
    EXPECT_EQ(byte(kGround + 0xC4), after);
    EXPECT_EQ(byte(kGround + 0xC5), 0xEE);
    // Exactly one store to this word, even when the top bit was already clear as in 45, so the
    // byte is written back without a test. The EE beside it shows that the store is no wider than
    // the byte.
    EXPECT_EQ(stores_in(log, kGround + 0xC4, kGround + 0xC8).size(), 1u) << int(before);
  }
}

TEST_F(TremlowFrame, CarTrackCallbackPassesTheSameGObjToBothCalls) {
  // Junk in r3 again, so the second call gets the object only if it was kept across the first.
  f.stub(at::grTremlow_801EF424, [](rt::Cpu& c) { c.regs.gpr[3] = 0x0BADF00D; });
  f.stub(at::Ground_UpdateMapColl, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00000777; });
  call(at::grTremlow_801E6884, {kGObj});
  EXPECT_EQ(r3(), 0x777u);  // as the second call left it
  EXPECT_EQ(targets(), (std::vector<u32>{at::grTremlow_801EF424, at::Ground_UpdateMapColl}));
  EXPECT_EQ(f.calls_to(at::grTremlow_801EF424).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(at::Ground_UpdateMapColl).at(0).arg(3), kGObj);
}

TEST_F(TremlowFrame, TrivialPortsAnswerZeroOrNothing) {
  const std::vector<u32> zeros = {0x801E59F0, 0x801E5B10, 0x801E6114, 0x801E61BC, 0x801E6288, 0x801E6354,
                                  0x801E687C, 0x801E6C58, 0x801E93D0, 0x801EA054, 0x801EFC0C};
  const std::vector<u32> empties = {0x801E57BC, 0x801E59C8, 0x801E5B18, 0x801E5B1C, 0x801E611C,
                                    0x801E6120, 0x801E61FC, 0x801E6290, 0x801E6294, 0x801E635C,
                                    0x801E6360, 0x801E855C, 0x801E9F38, 0x801EAB4C};
  for (const u32 a : zeros) {
    // A pattern in r4 shows that answering zero changes r3 alone. The second list goes further:
    // there r3 itself must come back as it was passed.
    f.cpu().regs.gpr[4] = 0x44444444;
    const auto log = call(a, {0x12345678});
    EXPECT_EQ(r3(), 0u) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x44444444u);
    EXPECT_TRUE(log.empty()) << std::hex << a;
  }
  for (const u32 a : empties) {
    const auto log = call(a, {0x12345678});
    EXPECT_EQ(r3(), 0x12345678u) << std::hex << a;
    EXPECT_TRUE(log.empty()) << std::hex << a;
  }
  // Checked once at the end, because nothing clears the record in between: not one of these
  // functions may have made a call.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TremlowFrame, SharedStartAndOnInitPorts) {
  f.stub(0x801CAE04);
  // A nonzero r3 on entry shows that the 0 passed to 801CAE04 is set by the function and not
  // merely handed through.
  f.cpu().regs.gpr[3] = 0x12345678;
  call(at::grTremlow_801E59CC);
  ASSERT_EQ(f.calls_to(0x801CAE04).size(), 1u);
  EXPECT_EQ(f.calls_to(0x801CAE04).at(0).arg(3), 0u);
  f.clear_calls();
  f.set_u32(kGround + 0x14, 0x80000023);
  call(at::grTremlow_801E5AE4, {kGObj});
  EXPECT_EQ(targets(), std::vector<u32>{at::grAnime_801C8138});
  const auto anim = f.calls_to(at::grAnime_801C8138).at(0);
  EXPECT_EQ(anim.arg(3), kGObj);
  EXPECT_EQ(anim.arg(4), 0x80000023u);
  EXPECT_EQ(anim.arg(5), 0u);
}

TEST_F(TremlowFrame, HeightCheckComparesThePointWithTheJointsWorldHeight) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 point_y, joint_y;
    u32 answer;
  };
  // Only a point strictly above the joint answers 1. Equal heights give 0, as do -0.0 against 0.0
  // and a NaN on either side, where an ordered comparison is false.
  for (const Case& k : std::vector<Case>{{5.0f, 4.0f, 1}, {4.0f, 4.0f, 0}, {-1.0f, 4.0f, 0}, {nan, 4.0f, 0},
                                         {5.0f, nan, 0}, {-0.0f, 0.0f, 0}}) {
    f.clear_calls();
    f.set_f32(0x80650000 + 4, k.point_y);
    // Stands in for the position query by writing x, y and z to the vector whose address is in r5;
    // only y varies between the cases.
    f.stub(at::lb_8000B1CC, [k](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], 0);
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(k.joint_y));
      rt::write32(c, c.regs.gpr[5] + 8, 0);
    });
    call(at::grTremlow_801EFC14, {0x80650000, 0x77777777, joint(3)});
    EXPECT_EQ(r3(), k.answer) << k.point_y << " " << k.joint_y;
    const auto w = f.calls_to(at::lb_8000B1CC).at(0);
    EXPECT_EQ(w.arg(3), joint(3));
    EXPECT_EQ(w.arg(4), 0u);
    // The position goes to a local vector 20 bytes above the stack pointer, so the caller's point
    // at 80650000 is not overwritten.
    EXPECT_EQ(w.arg(5), w.sp + 20);
  }
}

}  // namespace
}  // namespace stage_tremlow_frame_test
}  // namespace korv::game::stage_tremlow_frame_test
