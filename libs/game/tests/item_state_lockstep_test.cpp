// Item state change and animation primitives in lockstep against guest code
// written from their steps, in both floating-point modes: the state change
// over its flag word, animation ids, pending request, facing turn, hit
// capsules, joint flags and the archive byte; the recursive attach of
// animations with excluded joints and empty trees; the rewind and the step.
// The stand-ins log their arguments, f1 and LR in guest memory, so a wrong
// argument, a call out of order or a wrong return address shows.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, outside the test's namespace, because the function that supplies the
// guest code is defined there.
const korv::testing::GuestCode& guest_code_item_state();

namespace korv::game::item_state_lockstep_test {
namespace {

constexpr u32 kAttach = 0x80268BE0, kReplace = 0x80268D34, kRewind = 0x80268DD4, kStartCmds = 0x80268E40,
              kStateChange = 0x80268E5C, kStep = 0x802694CC;
constexpr u32 kLog = 0x80900000;  // count, then target, r3 to r6, f1 (as a single), LR per call
constexpr u32 kFrameAnswer = 0x80920000;
// The object, its item and the tables that the item points to. The constructor links them, and the
// cases rewrite only the parts they vary.
constexpr u32 kGObj = 0x80A10000, kItem = 0x80A20000, kStates = 0x80A30000, kItemData = 0x80A31000,
              kAnims = 0x80A32000, kModel = 0x80A33000, kAttrs = 0x80A34000, kArchive = 0x80A35000;
// The joint tree: J0 (root) -> J1, J1's sibling J2 (listed in the joint
// capsules), J2 -> J3, J2's sibling J4; the animation trees mirror it.
constexpr u32 kJ0 = 0x80B00000, kJ1 = 0x80B00100, kJ2 = 0x80B00200, kJ3 = 0x80B00300, kJ4 = 0x80B00400;
// Joints and animation nodes keep their links at different offsets. A joint has its child at 0x10
// and its next sibling at 0x08; an animation node has its child at 0 and its next sibling at 4.
constexpr u32 kA0 = 0x80B10000, kA1 = 0x80B10100, kA2 = 0x80B10200, kA3 = 0x80B10300, kA4 = 0x80B10400;
// This tree has only three nodes, so it ends before the joint tree does and a walk over both has
// to cope with a missing node.
constexpr u32 kM0 = 0x80B20000, kM1 = 0x80B20100, kM2 = 0x80B20200;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void log_call(rt::Cpu& c, u32 target, u32 args, bool f1) {
  testing::log_guest_call(c, kLog, target, args, f1);
}
// The bench registers a plain function and gives it no extra data, so the target's address, the
// number of logged argument registers and the logging of f1 are fixed as template arguments.
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  log_call(c, Target, Args, F1);
}
// The full double goes into both halves of f1. The value has more digits than a single can hold,
// so a caller that rounds at the wrong point gives a different result.
void current_frame(rt::Cpu& c) {
  log_call(c, 0x8000BDB4, 1, false);
  c.regs.fpr[1].ps0 = std::bit_cast<f64>(rt::read64(c, kFrameAnswer));
  c.regs.fpr[1].ps1 = c.regs.fpr[1].ps0;
}
// The pending-request hook clears its bit, as the real one does.
void clear_request(rt::Cpu& c) {
  log_call(c, 0x80274EF8, 1, false);
  // The item is reached through the object, at 0x2C. Only bit 0x20 of the byte changes, so 0xFF
  // becomes 0xDF.
  const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
  rt::write8(c, item + 0xDC8, rt::read8(c, item + 0xDC8) & ~0x20);
}

struct ItemStateLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemStateLockstep() {
    // The mode is set before the code is loaded and before any case runs, and comes from the
    // suite's parameter.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_state());
    bench.register_unit("vantor/it/item");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80388220, logged<0x80388220, 3>, rt::return_kind::none},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x80067624, logged<0x80067624, 2>, rt::return_kind::none},
        {0x8026BDCC, logged<0x8026BDCC, 1>, rt::return_kind::none},
        {0x80274EF8, clear_request, rt::return_kind::none},
        {0x80274740, logged<0x80274740, 1>, rt::return_kind::none},
        {0x80279BBC, logged<0x80279BBC, 1>, rt::return_kind::none},
        {0x8026B074, logged<0x8026B074, 1>, rt::return_kind::none},
        {0x802725D4, logged<0x802725D4, 1>, rt::return_kind::none},
        {0x8036F6B4, logged<0x8036F6B4, 1>, rt::return_kind::none},
        {0x80370928, logged<0x80370928, 1>, rt::return_kind::none},
        {0x80279BE0, logged<0x80279BE0, 1>, rt::return_kind::none},
        {0x802799E4, logged<0x802799E4, 1>, rt::return_kind::none},
        {0x802714C0, logged<0x802714C0, 1>, rt::return_kind::none},
        {0x8000B804, logged<0x8000B804, 2>, rt::return_kind::none},
        {0x8000BA0C, logged<0x8000BA0C, 1, true>, rt::return_kind::none},
        {0x8036F8BC, logged<0x8036F8BC, 1, true>, rt::return_kind::none},
        {0x8036FA10, logged<0x8036FA10, 4>, rt::return_kind::none},
        {0x8000BDB4, current_frame, rt::return_kind::f1},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // The log's first word is its call count, so it starts at zero.
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x28, kJ0);
    rt::write32(c, kGObj + 0x2C, kItem);
    // joints and animation trees
    rt::write32(c, kJ0 + 0x10, kJ1);
    rt::write32(c, kJ1 + 0x08, kJ2);
    rt::write32(c, kJ2 + 0x10, kJ3);
    rt::write32(c, kJ2 + 0x08, kJ4);
    rt::write32(c, kA0, kA1);
    rt::write32(c, kA1 + 4, kA2);
    rt::write32(c, kA2, kA3);
    rt::write32(c, kA2 + 4, kA4);
    rt::write32(c, kM0, kM1);
    rt::write32(c, kM1 + 4, kM2);
    // the item
    rt::write32(c, kItem + 0xBC, kStates);
    rt::write32(c, kItem + 0xC4, kItemData);
    rt::write32(c, kItemData + 0xC, kAnims);
    rt::write32(c, kItem + 0xCC, kAttrs);
    // Fills eight consecutive words with different values, the first being 0x41022220, so that a
    // copy which swaps or skips one shows.
    for (u32 i = 0x20; i < 0x40; i += 4) rt::write32(c, kAttrs + i, 0x41000000 + i * 0x1111);
    rt::write32(c, kAttrs + 0x60, bits(2.5f));
    // Two joint entries of 28 bytes each, starting at 0xD4, with the joint pointer at offset 4.
    // The first names an address outside the tree and the second names J2, so a search that stops
    // after one entry misses it.
    rt::write32(c, kItem + 0x374, 2);
    rt::write32(c, kItem + 0xD4 + 4, 0x80F00000);
    rt::write32(c, kItem + 0xD4 + 28 + 4, kJ2);
    rt::write32(c, kItem + 0x38, bits(0.75f));
    rt::write32(c, kItem + 0x4C, bits(12.5f));
    rt::write32(c, kItem + 0x50, bits(-3.25f));
    // A NaN with a payload, to show whether the position is carried over bit for bit.
    rt::write32(c, kItem + 0x54, 0x7FC00001);
    rt::write32(c, kItem + 0x5D0, bits(1.125f));
    rt::write32(c, kItem + 0xC44, bits(0.3f));
    // Index 3 into the archive table. Its entries are 8 bytes long, which is why the cases write
    // their archive byte at 8 * 3 + 5.
    rt::write32(c, kItem + 0x570, 3);
    rt::write32(c, 0x804D6D04, kArchive);
    rt::write64(c, kFrameAnswer, std::bit_cast<u64>(7.123456789012345));
    // states: 0 has animation 2, 1 has none, 2 has animation 0 (a zero entry)
    const u32 states[3][4] = {{2, 0x80C00001, 0x80C00002, 0x80C00003},
                              {0xFFFFFFFF, 0x80C00011, 0, 0x80C00013},
                              {0, 0, 0x80C00022, 0}};
    for (u32 s = 0; s < 3; ++s)
      for (u32 w = 0; w < 4; ++w) rt::write32(c, kStates + 16 * s + 4 * w, states[s][w]);
    // Animation entries are 16 bytes, so animation 2 starts at 2 * 16 = 32. Its third word, the
    // shape tree, is left null.
    rt::write32(c, kAnims + 32, kA0);
    rt::write32(c, kAnims + 36, kM0);
    rt::write32(c, kAnims + 40, 0);
    rt::write32(c, kAnims + 44, 0x80E00000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void expect_clean(u32 addr) { testing::expect_clean_check(bench, checked, "", addr, {}); }
};

TEST_P(ItemStateLockstep, StateChangeOverItsFlags) {
  rt::Cpu& c = cpu();
  struct Case {
    u32 state, flags;
    u8 dc8, dca, dcb, archive;
    u32 joint_flags, model;
    f32 facing;
  };
  // A NaN facing compares false with everything, so it shows which way each side writes its tests
  // on the facing.
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The flags are tried one at a time, then as 0x1FE with all of them together, then with every
  // bit set, and last as 0xFFFFFE01 with only bits outside 0x1FE. The three bytes work the same
  // way: 0x20, 0x02 and 0x40 set just the bit of interest, while 0xDF, 0xFD and 0xBF set all the
  // others.
  const Case cases[] = {
      {0, 0x000, 0x00, 0x00, 0x00, 0, 0x00000000, kModel, 1.0f},
      {0, 0x002, 0xFF, 0xFF, 0xFF, 1, 0x00000040, kModel, -1.0f},
      {0, 0x082, 0x20, 0x02, 0x40, 0, 0x00800040, 0, 1.0f},
      {0, 0x080, 0xDF, 0xFD, 0xBF, 9, 0x02000000, kModel, -1.0f},
      {0, 0x100, 0x00, 0x08, 0x40, 0, 0x00000000, kModel, nan},
      {1, 0x102, 0x20, 0x02, 0x40, 1, 0x00000040, kModel, -0.0f},
      {1, 0x100, 0x00, 0x00, 0x00, 0, 0x00000000, kModel, 1.0f},
      {2, 0x102, 0x00, 0x00, 0x00, 0, 0x00000000, kModel, 1.0f},
      {0, 0x004, 0x00, 0x02, 0x40, 1, 0x00020000, kModel, 3.4e38f},
      {0, 0x008, 0x00, 0x02, 0x00, 1, 0x00000000, kModel, 1.0f},
      {0, 0x010, 0x00, 0x02, 0x00, 1, 0x00000000, kModel, 1.0f},
      {0, 0x020, 0x00, 0x00, 0x00, 1, 0x00000000, kModel, 1.0f},
      {0, 0x040, 0x00, 0x00, 0x00, 1, 0x00000000, kModel, 1.0f},
      {0, 0x1FE, 0x20, 0x02, 0x40, 1, 0x00000000, kModel, -1.0f},
      {0, 0xFFFFFFFF, 0x20, 0x02, 0x40, 1, 0x00820040, 0, -1.0f},
      {0, 0xFFFFFE01, 0x20, 0x02, 0x40, 1, 0x00000000, kModel, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << std::hex << k.flags << " " << int(k.dc8) << " "
                                      << int(k.dca) << " " << int(k.dcb) << " " << k.joint_flags);
    // The state change writes to the item, so everything a case depends on is set again. Otherwise
    // the result would hinge on the case before it.
    rt::write8(c, kItem + 0xDC8, k.dc8);
    rt::write8(c, kItem + 0xDCA, k.dca);
    rt::write8(c, kItem + 0xDCB, k.dcb);
    // All bits set, so any bit the state change clears becomes visible.
    rt::write8(c, kItem + 0xDD0, 0xFF);
    rt::write8(c, kItem + 0xD09, 0x77);
    rt::write8(c, kArchive + 8 * 3 + 5, k.archive);
    rt::write32(c, kItem + 0xC8, k.model);
    rt::write32(c, kModel + 8, 0x80E10000);
    for (const u32 j : {kJ0, kJ1, kJ2, kJ3, kJ4}) rt::write32(c, j + 0x14, k.joint_flags);
    rt::write32(c, kItem + 0x2C, bits(k.facing));
    // Marker values in this word and those below it show whether a field was cleared, replaced or
    // left alone.
    rt::write32(c, kItem + 0xD0, 0x12345678);
    rt::write32(c, kItem + 0x52C, 0x87654321);
    rt::write32(c, kItem + 0x530, 0x5555);
    rt::write32(c, kItem + 0x524, bits(9.0f));
    for (u32 i = 0; i < 5; ++i) rt::write32(c, kItem + 0xD20 + 4 * i, 0xA0A0A0A0 + i);
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = k.state;
    c.regs.gpr[5] = k.flags;
    expect_clean(kStateChange);
  }
}

TEST_P(ItemStateLockstep, AttachOverExcludedJointsAndEmptyTrees) {
  rt::Cpu& c = cpu();
  struct Case {
    u32 joint, ja, ma, sa, count;
  };
  // The count is varied together with the trees. 0 leaves the list empty although its entries are
  // still in memory, and 0xFFFFFFFF is -1 when read as signed, so a loop with the wrong signedness
  // behaves differently. A null joint checks the end of the recursion.
  const Case cases[] = {
      {kJ0, kA0, kM0, 0, 2},   // J2 listed: its children get nothing, J4 follows A2's sibling
      {kJ0, 0, kM0, kA0, 2},   // no joint animation: the list is not searched
      {kJ0, kA0, 0, 0, 0},     // nothing listed
      {kJ0, kA0, kM0, kA0, 0xFFFFFFFF},
      {0, kA0, kM0, 0, 2},
      {kJ2, kA1, 0, 0, 2},     // a listed joint whose node has no next sibling
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.joint << " " << k.ja << " " << k.ma << " " << k.sa);
    rt::write32(c, kItem + 0x374, k.count);
    // Flags left on the joints by an earlier case must not influence this one.
    for (const u32 j : {kJ0, kJ1, kJ2, kJ3, kJ4}) rt::write32(c, j + 0x14, 0);
    c.regs.gpr[3] = k.joint;
    c.regs.gpr[4] = k.ja;
    c.regs.gpr[5] = k.ma;
    c.regs.gpr[6] = k.sa;
    c.regs.gpr[7] = kItem;
    expect_clean(kAttach);
  }
}

TEST_P(ItemStateLockstep, ReplaceWithAndWithoutModel) {
  rt::Cpu& c = cpu();
  // The second pass has a null model pointer in the item, so the model's own field at offset 8
  // must not be reached through it.
  for (const u32 model : {kModel, 0u}) {
    rt::write32(c, kItem + 0xC8, model);
    rt::write32(c, kModel + 8, 0x80E10000);
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = kAnims + 32;
    expect_clean(kReplace);
  }
}

TEST_P(ItemStateLockstep, RewindToOddFrames) {
  rt::Cpu& c = cpu();
  // 17.0 is the ordinary case. 1.0000000001 becomes exactly 1 when rounded to single, -0.0 tests
  // the sign of zero, and 1e300 is too large for a single, so a conversion made at a different
  // point shows.
  for (const f64 frame : {17.0, 1.0000000001, -0.0, std::numeric_limits<f64>::quiet_NaN(), 1e300}) {
    SCOPED_TRACE(frame);
    c.regs.gpr[3] = kGObj;
    c.regs.fpr[1].ps0 = frame;
    expect_clean(kRewind);
  }
}

TEST_P(ItemStateLockstep, StartCommandsAndStep) {
  rt::Cpu& c = cpu();
  // Starting the commands takes the item itself in r3 and the animation entry in r4, unlike the
  // step below, which takes the object.
  c.regs.gpr[3] = kItem;
  c.regs.gpr[4] = kAnims + 32;
  expect_clean(kStartCmds);
  // The step runs on the memory as the command start left it, so the order of the two checks
  // matters.
  c.regs.gpr[3] = kGObj;
  expect_clean(kStep);
}

// Runs every test of the suite twice, once in each floating-point mode.
INSTANTIATE_TEST_SUITE_P(FpModes, ItemStateLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_state_lockstep_test
