// What four of Lattik's props do beyond the family's anatomy: the numbered
// hammer's start frame and its turn to the owner's facing with the joint
// setter's assertions and dirty rule, the down-tilt prop's reveal and burst,
// the up-special prop kept by its own owner field, the jab prop's state
// setters and end-of-animation state, and the neutral-aerial prop's landing
// and its end at frame 30.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_lattik_props_members_test {
namespace {

// Runs prop callbacks at their guest addresses on a port fixture with the outside functions
// stubbed, and judges them by the calls made, the memory written and the value left in r3. Each
// test builds a Prop from one Member; it lays out a game object, its item and a chain of three
// joints, and its fields supply the stubs' answers. The test then changes fields or memory, enters
// through run or a spawn address, and reads targets, calls_to and w. Guest memory carries over
// between calls on one Prop, so the case loops build a fresh Prop per case.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kTable = 0x80630000;
constexpr u32 kOwner = 0x80640000, kRoot = 0x80644000, kChild = 0x80645000, kGrandchild = 0x80646000;
constexpr u32 kPos = 0x80650000;

constexpr u32 kJointPos = 0x8000B1CC, kBurst = 0x800119DC, kFacingDir = 0x800865C0, kDebug = 0x80225DD8;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kAnimOnce = 0x802694CC, kRemove = 0x8026A8EC;
constexpr u32 kTake = 0x8026AB54, kShow = 0x8026BB20, kHide = 0x8026BB44, kAnimRunning = 0x80272C6C;
constexpr u32 kRestartAnim = 0x80273670, kColours = 0x8027CE64, kDirtySub = 0x803732E8, kAssert = 0x80388220;

// Thrown by the assertion stub to leave the guest call at the failed check. A stub that returned
// would let the joint setter go on with the joint it had just rejected.
struct AssertStop {};

// Ties a unit name to the owner-side release and keep-check addresses that its callbacks call.
// Prop stubs both, so a wrong address here shows up as a missing or unexpected entry in targets.
struct Member {
  const char* unit;
  u32 release, keep;
};
const Member kBarrim{"vantor/it/kinds/itlattikbarrim", 0x8014C590, 0x8014C68C};
const Member kDrunnel{"vantor/it/kinds/itlattikdrunnel", 0x8014AC40, 0x8014AD98};
// The keep check lies below the release here, the reverse of the other four entries, so the pair
// cannot be filled in by address order.
const Member kGrebbit{"vantor/it/kinds/itlattikgrebbit", 0x8014DFE4, 0x8014DFB8};
const Member kPlumwick{"vantor/it/kinds/itlattikplumwick", 0x8014BF48, 0x8014C034};
const Member kFollane{"vantor/it/kinds/itlattikfollane", 0x8014B0F0, 0x8014B18C};

// The stubs capture this and read the fields when they are called. A test may therefore change
// keep_result, running or facing after construction, but the Prop must stay where it was built,
// since a copy or move would leave the stubs reading the old object.
struct Prop {
  explicit Prop(const Member& m) : m(m) {
    f.register_unit(m.unit);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    // The joint chain hangs on offset 0x10: root to child to grandchild. The hammer turns the
    // grandchild, while the down-tilt prop takes its burst position from the child.
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kGrandchild);
    // The path to the colour data is item + 0xC4, then + 4, then the first word of the table. The
    // marker 0x80C0FFEE at its end lets the spawn tests prove that the whole path was followed.
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kTable);
    f.set_u32(kTable, 0x80C0FFEE);
    f.set_u32(kItem + 0x518, kOwner);
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(m.keep, [this](rt::Cpu& c) { c.regs.gpr[3] = keep_result; });
    f.stub(kFacingDir, [this](rt::Cpu& c) { c.regs.fpr[1] = {facing, facing}; });
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    for (const u32 s : {kJointPos, kBurst, kDebug, kEnterState, kAnimOnce, kRemove, kTake, kShow, kHide, kRestartAnim,
                        kColours, kDirtySub, m.release})
      f.stub(s);
  }
  // Reloads r3 on each call because the callbacks return their result there, and clears the
  // recorded calls so that targets covers this run alone. The returned log holds the writes of the
  // call, which is how a test can prove that a callback wrote nothing.
  mem::WriteLog run(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.clear_calls();
    return f.call(fn);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  // Reduces the recorded calls to their target addresses in call order, so one comparison checks
  // which functions ran, how often and in what sequence.
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }

  // Held by reference, so the Member must outlive the Prop; the namespace constants above do.
  const Member& m;
  testing::PortFixture f;
  u32 created = kGObj, keep_result = 0, running = 1;
  f64 facing = 1.0;
};

constexpr u32 kBarrimSpawn = 0x802C7774, kBarrimFacing = 0x802C78B8, kBarrimAnim = 0x802C7B54;

TEST(LattikHammer, SpawnStartsTheAnimationAfterTheNumberAndTurnsTheHammer) {
  // The start frame is the number plus one, added as a wrapping 32-bit integer and then converted
  // to single. 16777216 gives 16777217, which a single cannot hold and rounds back to 16777216.0;
  // 0x7FFFFFFF wraps to the lowest integer and gives -2147483648.0 instead of a positive frame.
  const struct {
    i32 number;
    f64 frame;
  } cases[] = {{0, 1.0}, {8, 9.0}, {-1, 0.0}, {16777216, 16777216.0}, {0x7FFFFFFF, -2147483648.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    Prop p(kBarrim);
    // The spawn descriptor sits at offset 0x24 of a 0x88-byte guest stack frame, so this address
    // also pins the frame size.
    const u32 desc = testing::kStackTop - 0x88 + 0x24;
    u32 seen = 0, kind = 0;
    // Replaces the constructor's stub to read the descriptor at the moment of the call, while the
    // spawn's stack frame that holds it is still live.
    p.f.stub(kCreate, [&](rt::Cpu& cpu) {
      seen = cpu.regs.gpr[3];
      kind = rt::read32(cpu, seen + 8);
      cpu.regs.gpr[3] = kGObj;
    });
    p.f.cpu().regs.gpr[3] = kOwner;
    p.f.cpu().regs.gpr[4] = kPos;
    p.f.cpu().regs.gpr[5] = 0x8000001F;
    p.f.cpu().regs.gpr[6] = u32(c.number);
    p.f.cpu().regs.fpr[1] = {1.0, 1.0};
    p.f.clear_calls();
    p.f.call(kBarrimSpawn);
    EXPECT_EQ(p.r3(), kGObj);
    EXPECT_EQ(seen, desc);
    EXPECT_EQ(kind, 120u);
    EXPECT_EQ(p.targets(), (std::vector<u32>{kCreate, kTake, kRestartAnim, kFacingDir, kDirtySub, kDebug, kColours}));
    EXPECT_EQ(p.f.calls_to(kTake).at(0).arg(5), 0x8000001Fu);
    const auto restart = p.f.calls_to(kRestartAnim).at(0);
    EXPECT_EQ(restart.arg(3), kGObj);
    EXPECT_EQ(restart.arg(4), 0u);
    EXPECT_EQ(restart.farg(1), c.frame);
    // The default facing is 1.0, so the spawn must already have turned the grandchild joint to pi
    // as a single.
    EXPECT_EQ(p.w(kGrandchild + 0x20), 0x40490FDBu);
    EXPECT_EQ(p.f.calls_to(kColours).at(0).arg(5), 0x80C0FFEEu);
  }
  // When creation answers zero the spawn returns zero straight away: it neither hands the item
  // over nor touches the animation, the joint or the colours.
  Prop p(kBarrim);
  p.created = 0;
  p.f.cpu().regs.gpr[3] = kOwner;
  p.f.cpu().regs.gpr[4] = kPos;
  p.f.clear_calls();
  p.f.call(kBarrimSpawn);
  EXPECT_EQ(p.r3(), 0u);
  EXPECT_EQ(p.targets(), std::vector<u32>{kCreate});
}

TEST(LattikHammer, FacingAngleAndDirtyRule) {
  const f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  // A facing of exactly 1.0 gives pi and everything else gives zero, including NaN and 1.0000001.
  // The dirty call is skipped when flag 0x02000000 is set, or when 0x40 is set without 0x00800000.
  // So 0x40 alone skips it, 0x00800040 makes it, and 0x02800000 skips it again.
  const struct {
    f64 facing;
    u32 flags;
    u32 angle;
    bool dirty;
  } cases[] = {{1.0, 0x0, 0x40490FDB, true},        {-1.0, 0x0, 0x00000000, true},
               {kNaN, 0x0, 0x00000000, true},       {1.0000001, 0x0, 0x00000000, true},
               {1.0, 0x40, 0x40490FDB, false},      {1.0, 0x00800040, 0x40490FDB, true},
               {1.0, 0x00800000, 0x40490FDB, true}, {1.0, 0x02800000, 0x40490FDB, false}};
  for (const u32 fn : {kBarrimFacing, kBarrimAnim}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fn);
      SCOPED_TRACE(c.facing);
      SCOPED_TRACE(c.flags);
      Prop p(kBarrim);
      p.facing = c.facing;
      // Prefilled with a value that is neither expected angle, so that a turn to zero is seen as a
      // write and not mistaken for untouched memory.
      p.f.set_u32(kGrandchild + 0x20, 0xDEADBEEF);
      p.f.set_u32(kGrandchild + 0x14, c.flags);
      p.run(fn);
      EXPECT_EQ(p.w(kGrandchild + 0x20), c.angle);
      EXPECT_EQ(p.f.calls_to(kFacingDir).at(0).arg(3), kOwner);
      EXPECT_EQ(p.f.calls_to(kDirtySub).size(), c.dirty ? 1u : 0u);
      if (c.dirty) {
        EXPECT_EQ(p.f.calls_to(kDirtySub).at(0).arg(3), kGrandchild);
      }
      if (fn == kBarrimAnim) {
        EXPECT_EQ(p.r3(), 0u);
        EXPECT_EQ(p.f.calls_to(kBarrim.keep).size(), 1u);
      }
    }
  }
}

TEST(LattikHammer, JointAssertionsAndNoOwner) {
  // The first case cuts the link to the grandchild and must fail the null check; the second keeps
  // the joint but sets flag 0x20000 and must fail the flag check. The line number and message tell
  // the two apart.
  const struct {
    u32 child_link, flags, line, message;
  } cases[] = {{0, 0, 660, 0x804D5588}, {kGrandchild, 0x20000, 661, 0x803F7978}};
  // The facing and the animation's copy of it: the null check from the
  // setter's first assertion site, the flag check from its second.
  for (const u32 fn : {kBarrimFacing, kBarrimAnim}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fn);
      SCOPED_TRACE(c.line);
      Prop p(kBarrim);
      // The planted calls take one four-byte instruction each from the start of the function. The
      // two assertion sites are at offsets 4 and 8, so their return addresses are fn + 8 and fn +
      // 12, which the lr test below relies on.
      plant_calls(p.f, fn, {kFacingDir, kAssert, kAssert, kDirtySub});
      p.f.set_u32(kChild + 0x10, c.child_link);
      p.f.set_u32(kGrandchild + 0x14, c.flags);
      EXPECT_THROW(p.run(fn), AssertStop);
      const auto a = p.f.calls_to(kAssert).at(0);
      EXPECT_EQ(a.arg(3), 0x804D5580u);
      EXPECT_EQ(a.arg(4), c.line);
      EXPECT_EQ(a.arg(5), c.message);
      EXPECT_EQ(a.lr, fn + (c.line == 660 ? 8u : 12u));
    }
  }
  // Without an owner there is no facing to ask for: the facing function makes no call, and the
  // animation returns 1 without even running the keep check.
  Prop p(kBarrim);
  p.f.set_u32(kItem + 0x518, 0);
  p.run(kBarrimFacing);
  EXPECT_TRUE(p.targets().empty());
  p.run(kBarrimAnim);
  EXPECT_EQ(p.r3(), 1u);
  EXPECT_TRUE(p.targets().empty());
}

TEST(LattikDownTiltProp, RevealAndBurstOnTheScriptWord) {
  // Zero means no request. The other two words show that any nonzero value counts, 0x80000000
  // included, and that the word is cleared, so one request gives one burst.
  for (const u32 word : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(word);
    Prop p(kDrunnel);
    p.f.set_u32(kItem + 0xDAC, word);
    p.run(0x802C6808);
    EXPECT_EQ(p.r3(), 0u);
    EXPECT_EQ(p.w(kItem + 0xDAC), 0u);
    if (word == 0) {
      EXPECT_EQ(p.targets(), std::vector<u32>{kDrunnel.keep});
      continue;
    }
    EXPECT_EQ(p.targets(), (std::vector<u32>{kShow, kJointPos, kBurst, kDrunnel.keep}));
    // The joint position is written to a vector on the guest stack, and the burst must receive
    // that same address, so the order of the two calls matters.
    const u32 vec = testing::kStackTop - 0x30 + 0x1C;
    const auto pos = p.f.calls_to(kJointPos).at(0);
    EXPECT_EQ(pos.arg(3), kChild);
    EXPECT_EQ(pos.arg(4), 0u);
    EXPECT_EQ(pos.arg(5), vec);
    const auto burst = p.f.calls_to(kBurst).at(0);
    EXPECT_EQ(burst.arg(3), vec);
    EXPECT_EQ(burst.arg(4), 120u);
    EXPECT_EQ(burst.farg(1), 3.0);
    // Float arguments are compared as doubles, so the expected value is the single 0.1f widened;
    // the double literal 0.1 would not match.
    EXPECT_EQ(burst.farg(2), f64(0.1f));
    EXPECT_EQ(burst.farg(3), 1.0471975803375244);
  }
}

constexpr u32 kGrebbitSpawn = 0x802C8038, kGrebbitRemove = 0x802C8158, kGrebbitEnter = 0x802C8208;
constexpr u32 kGrebbitAnim = 0x802C8240, kGrebbitPhys = 0x802C8350, kGrebbitColl = 0x802C8354;

TEST(LattikUpSpecialProp, SpawnKeepsItsOwnerAndEntersTheAskedState) {
  Prop p(kGrebbit);
  const u32 desc = testing::kStackTop - 0x80 + 0x20;
  // Starts with all bits set so that 0x7F afterwards shows that the top bit alone is cleared and
  // the other seven are left as they were.
  p.f.set_u8(desc + 0x44, 0xFF);
  p.f.set_f32(kPos, 10.0f);
  p.f.set_f32(kPos + 4, 20.0f);
  p.f.set_f32(kPos + 8, 30.0f);
  // The same method for the item's flag byte: 0xFF must become 0xEF, which clears 0x10 and keeps
  // the rest.
  p.f.set_u8(kItem + 0xDCC, 0xFF);
  for (const u32 o : {0xDACu, 0xDB0u, 0xDB4u, 0xDB8u}) p.f.set_u32(kItem + o, 0xFFFFFFFF);
  u32 flag = 0, pos[3], start[3], kind = 0;
  p.f.stub(kCreate, [&](rt::Cpu& c) {
    const u32 a = c.regs.gpr[3];
    kind = rt::read32(c, a + 8);
    flag = rt::read8(c, a + 0x44);
    for (u32 k = 0; k < 3; ++k) pos[k] = rt::read32(c, a + 0x20 + 4 * k), start[k] = rt::read32(c, a + 0x14 + 4 * k);
    c.regs.gpr[3] = kGObj;
  });
  p.f.cpu().regs.gpr[3] = kOwner;
  p.f.cpu().regs.gpr[4] = kPos;
  p.f.cpu().regs.gpr[5] = 0x12345678;
  p.f.cpu().regs.gpr[6] = 0x80000003;
  p.f.clear_calls();
  const auto log = p.f.call(kGrebbitSpawn);
  EXPECT_EQ(p.r3(), kGObj);
  EXPECT_EQ(kind, 124u);
  EXPECT_EQ(flag, 0x7Fu);
  // The third coordinate is dropped: the caller passes 30.0, but both position vectors in the
  // descriptor must hold zero there.
  const u32 want[] = {std::bit_cast<u32>(10.0f), std::bit_cast<u32>(20.0f), 0};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(pos[k], want[k]);
    EXPECT_EQ(start[k], want[k]);
  }
  // Collects the writes to four neighbouring item words in the order they happen. The expected
  // order runs from the highest address down, with one write to each word.
  std::vector<u32> order;
  for (const auto& e : log)
    if (e.addr >= kItem + 0xDAC && e.addr <= kItem + 0xDB8) order.push_back(e.addr - kItem);
  EXPECT_EQ(order, (std::vector<u32>{0xDB8, 0xDB4, 0xDB0, 0xDAC}));
  EXPECT_EQ(rt::read8(p.f.cpu(), kItem + 0xDCC), 0xEFu);
  EXPECT_EQ(p.w(kItem + 0xDD8), kOwner);
  EXPECT_EQ(p.targets(), (std::vector<u32>{kCreate, kColours, kEnterState, kAnimOnce}));
  const auto e = p.f.calls_to(kEnterState).at(0);
  EXPECT_EQ(e.arg(3), kGObj);
  EXPECT_EQ(e.arg(4), 0x80000003u);
  EXPECT_EQ(e.arg(5), 2u);
  EXPECT_EQ(p.f.calls_to(kColours).at(0).arg(5), 0x80C0FFEEu);

  // A zero owner is refused before creation, so no call is made at all; a failed creation, tested
  // next, stops right after its one call.
  p.f.cpu().regs.gpr[3] = 0;
  p.f.clear_calls();
  p.f.call(kGrebbitSpawn);
  EXPECT_EQ(p.r3(), 0u);
  EXPECT_TRUE(p.targets().empty());
  p.created = 0;
  p.f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  p.f.cpu().regs.gpr[3] = kOwner;
  p.f.clear_calls();
  p.f.call(kGrebbitSpawn);
  EXPECT_EQ(p.r3(), 0u);
  EXPECT_EQ(p.targets(), std::vector<u32>{kCreate});
}

TEST(LattikUpSpecialProp, RemoveTellsTheOwnerOnlyWhenTheItemCoreAgrees) {
  // The owner is told when the prop's own field is nonzero and equals the core's owner field. Two
  // zeros are equal too, yet must not lead to a release call on a null owner. Both fields are
  // cleared and the item is removed in all four cases.
  const struct {
    u32 kept, core;
    bool told;
  } cases[] = {{kOwner, kOwner, true}, {kOwner, 0, false}, {kOwner, 0x80700000, false}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    SCOPED_TRACE(c.core);
    Prop p(kGrebbit);
    p.f.set_u32(kItem + 0xDD8, c.kept);
    p.f.set_u32(kItem + 0x518, c.core);
    p.run(kGrebbitRemove);
    std::vector<u32> want;
    if (c.told) want.push_back(kGrebbit.release);
    want.push_back(kRemove);
    EXPECT_EQ(p.targets(), want);
    if (c.told) {
      EXPECT_EQ(p.f.calls_to(kGrebbit.release).at(0).arg(3), kOwner);
    }
    EXPECT_EQ(p.w(kItem + 0xDD8), 0u);
    EXPECT_EQ(p.w(kItem + 0x518), 0u);
  }
  // With no item behind the game object, the removal returns without a single call, so it does not
  // remove the object either.
  Prop p(kGrebbit);
  p.f.set_u32(kGObj + 0x2C, 0);
  p.run(kGrebbitRemove);
  EXPECT_TRUE(p.targets().empty());
}

TEST(LattikUpSpecialProp, AnimationGoesOnlyOnAKeepCheckOfOne) {
  // The keep check must answer exactly 1 for the prop to go; 2 and 0x80000001 leave it in place.
  // In the last row the prop's own field is zero while the core's owner field is still set by
  // Prop, so it is the prop's field that decides whether the keep check is skipped.
  const struct {
    u32 kept, keep;
    u32 result;
    std::vector<u32> calls;
  } cases[] = {{kOwner, 0, 0, {0x8014DFB8}},
               {kOwner, 2, 0, {0x8014DFB8}},
               {kOwner, 0x80000001, 0, {0x8014DFB8}},
               {kOwner, 1, 1, {0x8014DFB8, 0x8014DFE4, kRemove}},
               {0, 1, 1, {kRemove}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    SCOPED_TRACE(c.keep);
    Prop p(kGrebbit);
    // The removal with an owner from the first site, without one from the second.
    plant_calls(p.f, kGrebbitAnim, {kGrebbit.keep, kGrebbit.release, kRemove, kRemove});
    p.f.set_u32(kItem + 0xDD8, c.kept);
    p.keep_result = c.keep;
    p.run(kGrebbitAnim);
    EXPECT_EQ(p.r3(), c.result);
    EXPECT_EQ(p.targets(), c.calls);
    if (c.kept) {
      EXPECT_EQ(p.f.calls_to(kGrebbit.keep).at(0).arg(3), kOwner);
    }
    if (c.result) {
      EXPECT_EQ(p.w(kItem + 0xDD8), 0u);
      EXPECT_EQ(p.w(kItem + 0x518), 0u);
      EXPECT_EQ(p.f.calls_to(kRemove).at(0).arg(3), kGObj);
      EXPECT_EQ(p.f.calls_to(kRemove).at(0).lr, kGrebbitAnim + (c.kept ? 12 : 16));
    } else {
      EXPECT_EQ(p.w(kItem + 0xDD8), kOwner);
    }
  }
}

TEST(LattikUpSpecialProp, EnterStatePhysicsAndCollision) {
  Prop p(kGrebbit);
  p.run(kGrebbitEnter, 0x80000007);
  EXPECT_EQ(p.targets(), (std::vector<u32>{kEnterState, kAnimOnce}));
  EXPECT_EQ(p.f.calls_to(kEnterState).at(0).arg(4), 0x80000007u);
  EXPECT_EQ(p.f.calls_to(kEnterState).at(0).arg(5), 2u);
  const auto log = p.run(kGrebbitPhys);
  EXPECT_TRUE(p.targets().empty());
  // Physics must leave memory alone as well as make no calls, so an added write would fail here.
  EXPECT_TRUE(log.empty());
  p.f.cpu().regs.gpr[3] = kGObj;
  p.run(kGrebbitColl);
  // run enters with r3 holding the game object, so zero here means the callback set its result
  // rather than leaving the register as it was.
  EXPECT_EQ(p.r3(), 0u);
  EXPECT_TRUE(p.targets().empty());
}

TEST(LattikJabProp, StateSettersAndEndOfAnimation) {
  // The array index doubles as the expected state number: the setter at position n must enter
  // state n, with 2 as the following argument.
  const u32 setters[] = {0x802C6430, 0x802C6458, 0x802C6480, 0x802C64A8};
  for (u32 n = 0; n < 4; ++n) {
    Prop p(kPlumwick);
    p.run(setters[n]);
    EXPECT_EQ(p.targets(), std::vector<u32>{kEnterState});
    const auto e = p.f.calls_to(kEnterState).at(0);
    EXPECT_EQ(e.arg(3), kGObj);
    EXPECT_EQ(e.arg(4), n);
    EXPECT_EQ(e.arg(5), 2u);
  }
  // The running answer is tested against zero, so 0x80000000 counts as still running. State 2 is
  // entered when the animation has ended, and that happens before the keep check, even in a run
  // where the check then releases the prop.
  for (const u32 running : {0u, 1u, 0x80000000u}) {
    for (const u32 keep : {0u, 1u}) {
      SCOPED_TRACE(running);
      SCOPED_TRACE(keep);
      Prop p(kPlumwick);
      p.running = running;
      p.keep_result = keep;
      p.run(0x802C653C);
      EXPECT_EQ(p.r3(), keep);
      std::vector<u32> want{kAnimRunning};
      if (running == 0) want.push_back(kEnterState);
      want.push_back(kPlumwick.keep);
      if (keep) want.push_back(kPlumwick.release);
      EXPECT_EQ(p.targets(), want);
      if (running == 0) {
        EXPECT_EQ(p.f.calls_to(kEnterState).at(0).arg(4), 2u);
        EXPECT_EQ(p.f.calls_to(kEnterState).at(0).arg(5), 2u);
      }
      // This callback does the same keep check and release but never asks about the animation, so
      // the running value must make no difference.
      p.run(0x802C64D0);
      EXPECT_EQ(p.r3(), keep);
      want = {kPlumwick.keep};
      if (keep) want.push_back(kPlumwick.release);
      EXPECT_EQ(p.targets(), want);
    }
  }
}

TEST(LattikAerialProp, LandingAndTheEndAtFrameThirty) {
  Prop p(kFollane);
  p.run(0x802C6E50);
  EXPECT_EQ(p.targets(), (std::vector<u32>{kHide, kEnterState}));
  EXPECT_EQ(p.f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(p.f.calls_to(kEnterState).at(0).arg(5), 2u);
  // The release at frame 30 from the first hook site, the keep check's from
  // the second.
  const struct {
    // The frame is compared for equality with 30.0: the single just below it and NaN both fall
    // through to the keep check. At 30.0 the owner is released without that check. Unlike the
    // up-special prop, any nonzero keep answer ends this one, as 0x80000000 shows. Without an
    // owner the result is 1 at either frame and nothing is called.
    f32 frame;
    u32 owner, keep;
    u32 result;
    std::vector<u32> calls;
    // Return offset of the expected release call, counted from the start of the function: 4 for
    // the first planted call, 12 for the third. Zero marks a case with no release.
    u32 release_site;
  } cases[] = {{30.0f, kOwner, 0, 1, {0x8014B0F0}, 4},
               {std::nextafter(30.0f, 0.0f), kOwner, 0, 0, {0x8014B18C}, 0},
               {std::nextafter(30.0f, 0.0f), kOwner, 1, 1, {0x8014B18C, 0x8014B0F0}, 12},
               {12.0f, kOwner, 0x80000000, 1, {0x8014B18C, 0x8014B0F0}, 12},
               {std::numeric_limits<f32>::quiet_NaN(), kOwner, 0, 0, {0x8014B18C}, 0},
               {30.0f, 0, 0, 1, {}, 0},
               {12.0f, 0, 0, 1, {}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    SCOPED_TRACE(c.owner);
    SCOPED_TRACE(c.keep);
    Prop q(kFollane);
    plant_calls(q.f, 0x802C6E8C, {0x8014B0F0, 0x8014B18C, 0x8014B0F0});
    q.f.set_f32(kItem + 0x5CC, c.frame);
    q.f.set_u32(kItem + 0x518, c.owner);
    q.keep_result = c.keep;
    q.run(0x802C6E8C);
    EXPECT_EQ(q.r3(), c.result);
    EXPECT_EQ(q.targets(), c.calls);
    if (c.release_site != 0) {
      EXPECT_EQ(testing::return_offsets(q.f, 0x802C6E8C, 0x8014B0F0), std::vector<u32>{c.release_site});
    }
  }
}

}  // namespace
}  // namespace korv::game::item_lattik_props_members_test
