// The climbing pair's rope on the port fixture: the chain's creation with
// its links, models and render functions and its undo when a GObj cannot
// be made, the spawn's descriptor and hand-over, the removal tail first,
// the state entries with their hooks and hand position, the hooks' steps,
// the reel's end, the owner test of the reeling animation and EvtUnk.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_duorasks_rope_states_test {
namespace {

// Made-up guest addresses spaced well apart, so the fields each test writes at offsets such as
// 0xDE8 stay inside their own block. The constructor links them with plain pointer stores, and a
// test changes a case by overwriting one of those links.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kThrower = 0x80640000, kFighter = 0x80641000, kBones = 0x80642000, kAnchor = 0x80643000;
constexpr u32 kPos = 0x80650000, kSegGObj = 0x80660000, kSeg = 0x80670000;

constexpr u32 kMotionId = 0x80086C0C, kThrowerForgets = 0x8012114C, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kRemove = 0x8026A8EC, kTake = 0x8026AB54, kForget = 0x8026B894, kShow = 0x8026BB20;
constexpr u32 kHide = 0x8026BB44, kClearSegment = 0x80275328, kIdentity = 0x803421A4, kConcat = 0x80342204;
constexpr u32 kLoadJoint = 0x80370E44, kSetupSub = 0x80373078, kObjAlloc = 0x8037ABC8, kGObjCreate = 0x803901F0;
constexpr u32 kGObjFree = 0x80390228, kGxLink = 0x8039069C, kAttach = 0x80390A70, kUserData = 0x80390B68;
constexpr u32 kJObjCallback = 0x80391070, kSegmentRender = 0x802A24A0, kSegmentRemove = 0x802A2474;

// The rope's own functions. The three steps and the two poses are stubbed in the fixture, so the
// hook tests check only what each hook passes on and in what order.
constexpr u32 kBuildChain = 0x802C248C, kRemoveRope = 0x802C2750, kSpawn = 0x802C27D4, kHeldHook = 0x802C28B8;
constexpr u32 kThrownHook = 0x802C28DC, kHangingHook = 0x802C29E8, kReelHook = 0x802C2AF4, kAnim3 = 0x802C2BF0;
constexpr u32 kThrownStep = 0x802C2EC4, kHangingStep = 0x802C30E8, kReelStep = 0x802C32D4, kHeldPose = 0x802C33B8;
constexpr u32 kPose = 0x802C3520, kPickedUp = 0x802C37BC, kEnterHanging = 0x802C3810, kEnterReel = 0x802C3864;
constexpr u32 kEnterThrown = 0x802C3950, kEvtUnk = 0x802C3AA4;

// Segment fields are used up to 0x1D4, so the stride must stay above 0x1D8 or neighbours would
// overwrite each other; seg(2) is 0x80670400.
u32 seg(u32 i) { return kSeg + 0x200 * i; }
u32 seg_gobj(u32 i) { return kSegGObj + 0x100 * i; }

// The constructor builds the two pointer paths the rope code follows: GObj to item to kind data to
// attributes, and thrower to fighter to bones to anchor joint. Outside calls are stubbed, and each
// test then sets its own chain, flags or answers before calling one function and comparing the
// recorded calls and memory.
struct DuorasksRope : ::testing::Test {
  DuorasksRope() {
    f.register_unit("vantor/it/kinds/itduorasksstring");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0x518, kThrower);
    f.set_u32(kItem + 0xDE0, kThrower);
    f.set_u32(kThrower + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kBones);
    f.set_u32(kBones + 0x1D0, kAnchor);
    f.set_u32(kAttrs + 0x24, 0x80A24A24);
    f.set_u32(kAttrs + 0x28, 0x80A28A28);
    // This byte has to come back as argument 4 of the attach call, which the chain test checks as
    // 0x0C.
    f.set_u8(0x804D7849, 0x0C);
    f.stub(kMotionId, [this](rt::Cpu& c) { c.regs.gpr[3] = motion; });
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    // Fills all twelve words with 1.0f, which is not a real identity matrix. That is enough here
    // because the concat stub takes nothing from its right-hand matrix.
    f.stub(kIdentity, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, 0x3F800000);
    });
    // Copies only the translation column, the words at 0x0C, 0x1C and 0x2C, from the left matrix.
    // The hand position therefore comes out as exactly the anchor's translation, with no rounding
    // to allow for.
    f.stub(kConcat, [](rt::Cpu& c) {
      for (const u32 o : {0x0Cu, 0x1Cu, 0x2Cu}) rt::write32(c, c.regs.gpr[5] + o, rt::read32(c, c.regs.gpr[3] + o));
    });
    for (const u32 s : {kThrowerForgets, kEnterState, kRemove,     kTake,        kForget,     kShow,     kHide,
                        kClearSegment,   kLoadJoint,  kSetupSub,   kObjAlloc,    kGObjCreate, kGObjFree, kGxLink,
                        kAttach,         kUserData,   kThrownStep, kHangingStep, kReelStep,   kHeldPose, kPose})
      f.stub(s);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    // Three different values, one of them negative, so swapped axes or a dropped sign would show
    // wherever the hand position is checked.
    f.set_f32(kAnchor + 0x44 + 0x0C, 1.5f);
    f.set_f32(kAnchor + 0x44 + 0x1C, -2.5f);
    f.set_f32(kAnchor + 0x44 + 0x2C, 3.25f);
  }
  // For functions that take the GObj in r3. Clearing the calls first means the recorded list
  // belongs to this run alone; the chain and spawn tests set r3 themselves because they pass the
  // item or the thrower.
  mem::WriteLog run(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.clear_calls();
    return f.call(fn);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  // Leaves out the matrix calls by default, since they only serve to find the hand position. Pass
  // true where their presence matters, as when the anchor's flags decide whether the setup call is
  // made.
  std::vector<u32> targets(bool all = false) const {
    std::vector<u32> t;
    for (const auto& c : f.calls())
      if (all || (c.target != kIdentity && c.target != kConcat && c.target != kSetupSub)) t.push_back(c.target);
    return t;
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  f32 fl(u32 a) { return std::bit_cast<f32>(w(a)); }
  // n segments, seg(0) the head; +0x0 toward the tail.
  void chain(u32 n) {
    for (u32 i = 0; i < n; ++i) {
      f.set_u32(seg(i) + 0x0, i + 1 < n ? seg(i + 1) : 0);
      f.set_u32(seg(i) + 0x4, i > 0 ? seg(i - 1) : 0);
      f.set_u32(seg(i) + 0x1D0, seg_gobj(i));
      f.set_u32(seg(i) + 0x1D4, kAnchor);
      // The top bit is clear and some low bits are set, so marking a segment deployed must give
      // 0xA1: a store of the whole byte would lose the 0x21.
      f.set_u8(seg(i) + 0x2C, 0x21);
    }
    f.set_u32(kItem + 0xDDC, seg(0));
    f.set_u32(kItem + 0xDD8, seg(n - 1));
  }

  testing::PortFixture f;
  // The defaults are the success case: a motion inside the range that keeps the rope, and a
  // creation that returns a GObj.
  u32 motion = 350, created = kGObj;
};

TEST_F(DuorasksRope, ChainIsBuiltHeadToTailWithItsModels) {
  for (const u32 n : {2u, 4u}) {
    SCOPED_TRACE(n);
    f.set_u32(kAttrs, n);
    // Separate counters pair the i-th GObj with the i-th segment, so the links and user data can
    // be checked by index from head to tail.
    u32 made = 0, alloc = 0;
    f.stub(kGObjCreate, [&](rt::Cpu& c) { c.regs.gpr[3] = seg_gobj(made++); });
    f.stub(kObjAlloc, [&](rt::Cpu& c) { c.regs.gpr[3] = seg(alloc++); });
    // The joint returned depends on the descriptor asked for, so the result and the item's 0xDE8
    // can be shown to hold the tail's joint and not that of an earlier segment.
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80A28A28 ? 0x80B00000 : 0x80B10000; });
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    for (u32 i = 0; i < 3; ++i) f.set_u32(0x803B86B0 + 4 * i, 0x80000001 + i);
    f.set_f32(kItem + 0x4C, 4.0f);
    f.set_f32(kItem + 0x50, 5.0f);
    f.set_f32(kItem + 0x54, 6.0f);
    // Every bit but the top one is set beforehand. Afterwards only the tail may read 0xFF; the
    // others must still read 0x7F.
    for (u32 i = 0; i < n; ++i) f.set_u8(seg(i) + 0x2C, 0x7F);
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kAnchor;
    f.clear_calls();
    f.call(kBuildChain);
    EXPECT_EQ(r3(), 0x80B00000u);
    EXPECT_EQ(w(kItem + 0xDE8), 0x80B00000u);
    EXPECT_EQ(w(kItem + 0xDDC), seg(0));
    EXPECT_EQ(w(kItem + 0xDD8), seg(n - 1));
    for (u32 i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(w(seg(i) + 0x0), i + 1 < n ? seg(i + 1) : 0);
      EXPECT_EQ(w(seg(i) + 0x4), i > 0 ? seg(i - 1) : 0);
      EXPECT_EQ(w(seg(i) + 0x1D0), seg_gobj(i));
      EXPECT_EQ(w(seg(i) + 0x1D4), kAnchor);
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(w(seg(i) + 0x8 + 4 * k), 0x80000001 + k);
      EXPECT_EQ(fl(seg(i) + 0x14), 4.0f);
      EXPECT_EQ(fl(seg(i) + 0x1C), 6.0f);
      EXPECT_EQ(rt::read8(f.cpu(), seg(i) + 0x2C), i + 1 == n ? 0xFF : 0x7F);
      const auto create = f.calls_to(kGObjCreate).at(i);
      EXPECT_EQ(create.arg(3), 7u);
      EXPECT_EQ(create.arg(4), 10u);
      EXPECT_EQ(create.arg(5), 0u);
      const auto ud = f.calls_to(kUserData).at(i);
      EXPECT_EQ(ud.arg(3), seg_gobj(i));
      EXPECT_EQ(ud.arg(4), 6u);
      EXPECT_EQ(ud.arg(5), kSegmentRemove);
      EXPECT_EQ(ud.arg(6), seg(i));
      EXPECT_EQ(f.calls_to(kClearSegment).at(i).arg(3), seg_gobj(i));
      EXPECT_EQ(f.calls_to(kClearSegment).at(i).arg(4), seg(i));
      // The tail differs from the rest twice: it loads the descriptor at attribute 0x28 instead of
      // 0x24, and it draws with the plain joint callback instead of the segment render.
      EXPECT_EQ(f.calls_to(kLoadJoint).at(i).arg(3), i + 1 == n ? 0x80A28A28u : 0x80A24A24u);
      EXPECT_EQ(f.calls_to(kAttach).at(i).arg(4), 0x0Cu);
      const auto gx = f.calls_to(kGxLink).at(i);
      EXPECT_EQ(gx.arg(3), seg_gobj(i));
      EXPECT_EQ(gx.arg(4), i + 1 == n ? kJObjCallback : kSegmentRender);
      EXPECT_EQ(gx.arg(5), 6u);
      EXPECT_EQ(gx.arg(6), 0u);
    }
  }
}

TEST_F(DuorasksRope, ChainUndoesWhenAGObjCannotBeMade) {
  // Failure at the very first GObj leaves nothing to free, at the second leaves one, and at the
  // fourth leaves three out of the five wanted.
  for (const u32 fail_at : {0u, 1u, 3u}) {
    SCOPED_TRACE(fail_at);
    f.set_u32(kAttrs, 5);
    // Marker values for the item's tail and head pointers. A failed build must leave them as they
    // were, so a half-made chain is never reachable from the item.
    f.set_u32(kItem + 0xDD8, 0xAAAA);
    f.set_u32(kItem + 0xDDC, 0xBBBB);
    u32 made = 0, alloc = 0;
    f.stub(kGObjCreate, [&](rt::Cpu& c) {
      c.regs.gpr[3] = made == fail_at ? 0 : seg_gobj(made);
      ++made;
    });
    f.stub(kObjAlloc, [&](rt::Cpu& c) { c.regs.gpr[3] = seg(alloc++); });
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kAnchor;
    f.clear_calls();
    f.call(kBuildChain);
    EXPECT_EQ(r3(), 0u);
    const auto frees = f.calls_to(kGObjFree);
    ASSERT_EQ(frees.size(), fail_at);
    // Frees run backwards from the last GObj made: with fail_at 3 the order is 2, 1, 0.
    for (u32 k = 0; k < fail_at; ++k) EXPECT_EQ(frees[k].arg(3), seg_gobj(fail_at - 1 - k));
    EXPECT_EQ(w(kItem + 0xDD8), 0xAAAAu);
    EXPECT_EQ(w(kItem + 0xDDC), 0xBBBBu);
  }
}

TEST_F(DuorasksRope, SpawnBuildsTheDescriptorAndHandsTheRopeOver) {
  const u32 desc = testing::kStackTop - 0x90 + 0x30;
  // The byte is filled in the stack slot before the call, so 0x7F seen later proves that the spawn
  // clears the top bit alone and keeps the other seven.
  f.set_u8(desc + 0x44, 0xFF);
  f.set_f32(0x804DD208, std::bit_cast<f32>(0x3DCCCCCDu));
  for (u32 k = 0; k < 3; ++k) f.set_u32(kPos + 4 * k, 0xC0000000 + k);
  u32 kind = 0, flag = 0, start[3], vel[3], seen = 0;
  // The descriptor lives in the spawn's stack frame, so its fields are copied out here, while that
  // frame is still in use.
  f.stub(kCreate, [&](rt::Cpu& c) {
    seen = c.regs.gpr[3];
    kind = rt::read32(c, desc + 8);
    flag = rt::read8(c, desc + 0x44);
    for (u32 k = 0; k < 3; ++k) {
      start[k] = rt::read32(c, desc + 0x14 + 4 * k);
      vel[k] = rt::read32(c, desc + 0x2C + 4 * k);
    }
    c.regs.gpr[3] = created;
  });
  f.stub(kBuildChain);
  // Cleared first, so finding the thrower here afterwards shows that the spawn stored it.
  f.set_u32(kItem + 0xDE0, 0);
  f.cpu().regs.gpr[3] = kThrower;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.clear_calls();
  f.call(kSpawn);
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(seen, desc);
  EXPECT_EQ(kind, 113u);
  EXPECT_EQ(flag, 0x7Fu);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(start[k], 0xC0000000 + k);
    EXPECT_EQ(vel[k], 0x3DCCCCCDu);
  }
  EXPECT_EQ(w(kItem + 0xDE0), kThrower);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kBuildChain, kTake}));
  EXPECT_EQ(f.calls_to(kBuildChain).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kBuildChain).at(0).arg(4), kAnchor);
  EXPECT_EQ(f.calls_to(kTake).at(0).arg(4), kThrower);
  EXPECT_EQ(f.calls_to(kTake).at(0).arg(5), 29u);
  // When creation fails, the spawn must return 0 without building a chain or handing anything
  // over.
  created = 0;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kThrower;
  f.call(kSpawn);
  EXPECT_EQ(r3(), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kCreate});
}

TEST_F(DuorasksRope, RemovalTellsTheThrowerAndFreesTailFirst) {
  // With no owner at 0x518 the thrower is not told, yet the segments are still freed and the
  // pointer at 0xDE0 is still cleared.
  for (const u32 owner : {kThrower, 0u}) {
    SCOPED_TRACE(owner);
    chain(3);
    f.set_u32(kItem + 0x518, owner);
    f.set_u32(kItem + 0xDE0, kThrower);
    run(kRemoveRope);
    std::vector<u32> want;
    if (owner) want.push_back(kThrowerForgets);
    want.insert(want.end(), {kGObjFree, kGObjFree, kGObjFree, kRemove});
    EXPECT_EQ(targets(), want);
    const auto frees = f.calls_to(kGObjFree);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(frees[k].arg(3), seg_gobj(2 - k));
    EXPECT_EQ(w(kItem + 0x518), 0u);
    EXPECT_EQ(w(kItem + 0xDE0), 0u);
  }
  // A GObj without an item makes the removal return before any call.
  f.set_u32(kGObj + 0x2C, 0);
  run(kRemoveRope);
  EXPECT_TRUE(targets().empty());
}

TEST_F(DuorasksRope, StateEntriesStoreTheirHooks) {
  chain(3);
  run(kPickedUp);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kHide}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(w(kItem + 0xD20), kHeldHook);
  run(kEnterHanging);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kShow}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_EQ(w(kItem + 0xD20), kHangingHook);
  // With 0x40 set and 0x00800000 clear the anchor's matrix must be set up before it is read, so
  // the setup call appears. The thrown entry below sets both bits and must skip it.
  f.set_u32(kAnchor + 0x14, 0x40);
  run(kEnterReel);
  EXPECT_EQ(targets(true), (std::vector<u32>{kIdentity, kSetupSub, kConcat, kEnterState, kShow}));
  EXPECT_EQ(f.calls_to(kIdentity).at(0).arg(3), testing::kStackTop - 0x70 + 0x14);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  EXPECT_EQ(fl(kItem + 0xDD4), 2.25f);
  EXPECT_EQ(w(kItem + 0xD20), kReelHook);
  f.set_u32(kAnchor + 0x14, 0x00800040);
  run(kEnterThrown);
  EXPECT_EQ(targets(true), (std::vector<u32>{kIdentity, kConcat, kEnterState, kShow}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(w(kItem + 0xD20), kThrownHook);
  // The thrown entry puts the hand position into three vectors of the tail, then marks it
  // deployed, turning 0x21 into 0xA1.
  for (const u32 o : {0x14u, 0x34u, 0x4Cu}) {
    EXPECT_EQ(fl(seg(2) + o), 1.5f);
    EXPECT_EQ(fl(seg(2) + o + 4), -2.5f);
    EXPECT_EQ(fl(seg(2) + o + 8), 3.25f);
  }
  EXPECT_EQ(rt::read8(f.cpu(), seg(2) + 0x2C), 0xA1u);
}

TEST_F(DuorasksRope, HooksRunTheirStepsWithTheHandPosition) {
  chain(3);
  f.set_f32(kItem + 0xDD4, 2.25f);
  // Thrown and hanging start from the tail at 0xDD8 and deploy it; the reel starts from the head
  // at 0xDDC and leaves its flags alone. The frame and pos columns locate the hand vector on the
  // stack: for the thrown hook, 0x60 and 0x3C give kStackTop - 0x24.
  const struct {
    u32 hook, step, seg_var, frame, pos;
    bool deploys;
  } cases[] = {{kThrownHook, kThrownStep, 0xDD8, 0x60, 0x3C, true},
               {kHangingHook, kHangingStep, 0xDD8, 0x60, 0x3C, true},
               {kReelHook, kReelStep, 0xDDC, 0x68, 0x38, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hook);
    // Reset for each case, because the thrown hook leaves the tail's top bit set and would hide a
    // missing store in the hanging one.
    for (u32 i = 0; i < 3; ++i) f.set_u8(seg(i) + 0x2C, 0x21);
    f.stub(kReelStep, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    run(c.hook);
    const u32 pos = testing::kStackTop - c.frame + c.pos;
    EXPECT_EQ(targets(), (std::vector<u32>{c.step, kPose}));
    const auto step = f.calls_to(c.step).at(0);
    EXPECT_EQ(step.arg(3), w(kItem + c.seg_var));
    EXPECT_EQ(step.arg(4), pos);
    EXPECT_EQ(step.arg(5), kAttrs);
    EXPECT_EQ(step.arg(6), kItem);
    if (c.step == kReelStep) {
      EXPECT_EQ(step.farg(1), 2.25);
    }
    EXPECT_EQ(fl(pos), 1.5f);
    EXPECT_EQ(fl(pos + 8), 3.25f);
    EXPECT_EQ(f.calls_to(kPose).at(0).arg(3), kItem);
    // Step and pose must receive the same hand vector, so the joints are drawn from the position
    // the step has just used.
    EXPECT_EQ(f.calls_to(kPose).at(0).arg(4), pos);
    EXPECT_EQ(rt::read8(f.cpu(), w(kItem + c.seg_var) + 0x2C), c.deploys ? 0xA1u : 0x21u);
  }
  // the reel's last frame (any nonzero answer): back to held, and the joints still follow the hand
  f.stub(kReelStep, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
  run(kReelHook);
  EXPECT_EQ(targets(), (std::vector<u32>{kReelStep, kEnterState, kHide, kPose}));
  EXPECT_EQ(w(kItem + 0xD20), kHeldHook);
  run(kHeldHook);
  EXPECT_EQ(targets(), std::vector<u32>{kHeldPose});
  EXPECT_EQ(f.calls_to(kHeldPose).at(0).arg(3), kItem);
}

TEST_F(DuorasksRope, ReelAnimationKeepsTheRopeInTheThrowersMotions) {
  // Motions 347 to 356 keep the rope, both ends included; 346 and 357 are the first values
  // outside. 0xFFFFFFFF lies outside whether compared as signed or unsigned. Without an owner the
  // motion is not even asked for, and the rope goes.
  const struct {
    u32 owner, motion, result;
  } cases[] = {{kThrower, 347, 0}, {kThrower, 356, 0}, {kThrower, 350, 0},        {kThrower, 346, 1},
               {kThrower, 357, 1}, {kThrower, 0, 1},   {kThrower, 0xFFFFFFFF, 1}, {0, 350, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner);
    SCOPED_TRACE(c.motion);
    chain(2);
    f.set_u32(kItem + 0x518, c.owner);
    f.set_u32(kItem + 0xDE0, kThrower);
    motion = c.motion;
    run(kAnim3);
    EXPECT_EQ(r3(), c.result);
    std::vector<u32> want;
    if (c.owner) want.push_back(kMotionId);
    // Unlike the full removal, this path frees the segments but does not call kRemove; the answer
    // 1 is all that it reports.
    if (c.result) {
      if (c.owner) want.push_back(kThrowerForgets);
      want.insert(want.end(), {kGObjFree, kGObjFree});
      EXPECT_EQ(w(kItem + 0x518), 0u);
      EXPECT_EQ(w(kItem + 0xDE0), 0u);
    }
    EXPECT_EQ(targets(), want);
  }
}

TEST_F(DuorasksRope, EvtUnkForgetsTheThrowerOnlyWhenNamed) {
  // An unrelated address is still passed on to kForget, but the pointer at 0xDE0 must survive; it
  // is cleared only when the argument equals it.
  run(kEvtUnk, 0x80700000);
  EXPECT_EQ(targets(), std::vector<u32>{kForget});
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80700000u);
  EXPECT_EQ(w(kItem + 0xDE0), kThrower);
  run(kEvtUnk, kThrower);
  EXPECT_EQ(w(kItem + 0xDE0), 0u);
}

}  // namespace
}  // namespace korv::game::item_duorasks_rope_states_test
