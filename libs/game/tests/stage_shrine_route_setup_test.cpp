// The shrine route's set-up: its create-map-object function, the stage
// callbacks, the route controller's on-init with its followers, and the gate
// placement with missing joints, objects and roots.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"

namespace korv::game::stage_shrine_route_setup_test {
namespace stage_shrine_route_setup_test {
namespace {

// Runs the shrine route's guest routines by address on a fake machine and checks what they call,
// in what order, and what they write. The fixture replaces the engine functions they reach with
// stubs, which either only log the call or answer from small queues and lists that a test fills
// first. Each test plants the guest memory the routine reads, calls it with its argument in r3,
// then compares registers, logged arguments and memory. Values such as 0xEEEEEEEE are planted
// beforehand so that a skipped write shows as clearly as a made one.
constexpr u32 kGObj = 0x80600000, kGp = 0x80610000, kRoot = 0x80620000, kJoints = 0x80630000,
              kParams = 0x80640000, kObjects = 0x80680000;
constexpr u32 kParamWord = 0x804D6A58, kStageInfo = 0x8049E6C8, kCallbacks = 0x803E58F0;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kYakumono = 0x801C49F8, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kLineOn = 0x800575B0,
              kCollReset = 0x80058560, kAnim = 0x801C8138, kPart = 0x801C3FA4, kMatStart = 0x801C94D8,
              kDevice = 0x800C07F8, kSetCb = 0x800580C8, kPosOf = 0x801C2D24, kJointOf = 0x801C2CF4,
              kVecSub = 0x8000D4C4, kDefer = 0x801C10B8, kWorld = 0x8000B1CC, kDirty = 0x803732E8,
              kAssert = 0x80388220, kRandi = 0x80380580;
constexpr u32 kCreate = 0x802088C0, kOnInit = 0x802087BC, kOnLoad = 0x8020882C, kControllerOnInit = 0x80208D14,
              kPlace = 0x80208A38, kMaterialOnInit = 0x802089E8;

// Joints lie 0x100 apart, so number 194, the highest used here, is at 0x8063C200. Numbers above
// 255 would run into kParams at 0x80640000.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 object(u32 n) { return kObjects + 0x1000 * n; }  // record at +0x100, root at +0x200
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// The constructor builds the state shared by the tests: stubs, one controller object with its
// record and root, the parameter block and eight spare objects. A test changes made, missing or
// anchor before its call, because the stubs read those fields while the routine runs.
struct ShrineSetUp : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> made;     // what Ground_GetStageGObj answers in turn, then 0
  std::vector<u32> missing;  // stage positions without a joint
  // Becomes the position getter's return value. The getter writes its three numbers even when this
  // is false, so a routine must go by the answer and not by the buffer.
  bool anchor = true;
  ShrineSetUp() {
    f.register_unit("vantor/gr/grshrineroute");
    // These stubs give no answer and change no memory. With the vector subtraction among them, a
    // follower's offset can be read back just as it was before the anchor was taken off.
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kLineOn, kCollReset, kAnim, kMatStart,
                        kDevice, kSetCb, kVecSub, kDefer, kDirty, kAssert})
      f.stub(s);
    // Each list entry takes one four-byte call site from the start of the function, so entry k,
    // counted from 0, returns to offset 4 * (k + 1). The return offsets checked further down
    // depend on this order.
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.stub(kYakumono, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Each call takes the front of the queue. A queue left empty therefore makes every creation
    // fail, which several tests rely on to see the requested ids without planting objects.
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      c.regs.gpr[3] = made.empty() ? 0 : made.front();
      if (!made.empty()) made.erase(made.begin());
    });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kJointOf, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      c.regs.gpr[3] = std::find(missing.begin(), missing.end(), id) != missing.end() ? 0 : joint(id);
    });
    f.stub(kPosOf, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, bits(10.0f * f32(k + 1)));
      c.regs.gpr[3] = anchor ? 1 : 0;
    });
    // Gives each joint a position of its own: x is its distance from kJoints, and y and z are one
    // and two more. Joint 189 answers 48384, 48385 and 48386, so a mixed-up joint shows in the
    // result.
    f.stub(kWorld, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, bits(f32(c.regs.gpr[3] - kJoints) + f32(k)));
    });
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 5; });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGp);
    // The create test expects this 4 as the third argument of the process set-up.
    f.set_u32(kGp + 0x14, 4);
    f.set_u32(kParamWord, kParams);
    for (u32 n = 0; n < 8; ++n) {
      f.set_u32(object(n) + 0x28, object(n) + 0x200);
      f.set_u32(object(n) + 0x2C, object(n) + 0x100);
    }
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  void call(u32 addr, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
  // Collects one register over all logged calls to a target, in call order. Comparing the whole
  // list checks the count, the order and the values at once.
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

TEST_F(ShrineSetUp, CreateReportsAMissingObjectWithItsId) {
  // The queue is empty, so each id takes the failure path. The id with its top bit set shows that
  // the report gets the whole word.
  for (const u32 id : {0u, 6u, 0x80000001u}) {
    f.clear_calls();
    call(kCreate, id);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    ASSERT_EQ(f.calls_to(kOsReport).size(), 1u);
    const auto r = f.calls_to(kOsReport)[0];
    EXPECT_EQ(r.arg(3), 0x803E59BCu);
    EXPECT_EQ(r.arg(4), 0x803E59E0u);
    EXPECT_EQ(r.arg(5), 271u);
    EXPECT_EQ(r.arg(6), id);
    // PowerPC callers of a variadic function flag whether floating-point registers carry
    // arguments, and this report passes integers only.
    EXPECT_FALSE(r.float_args());
    EXPECT_TRUE(f.calls_to(kGxLink).empty());
  }
}

TEST_F(ShrineSetUp, CreateAppliesTheEntryWithTheOnInitMasked) {
  struct Case {
    u32 on_init, process, remove;
  };
  // The cases give each callback present and absent. On-init 0x80700003 must arrive at 0x80700000,
  // its low two bits cleared, while process 0x80710003 and remove 0x80720001 keep theirs.
  for (const Case& c : {Case{0x80700003, 0x80710003, 0x80720001}, Case{0, 0, 0}, Case{0x80700000, 0, 0x80720000},
                        Case{0, 0x80710000, 0}}) {
    f.clear_calls();
    made = {kGObj};
    // Entries are 20 bytes, so object 6 has its entry at 0x803E58F0 + 120 = 0x803E5968. The
    // on-init is its first word, with process at +8 and remove at +12.
    const u32 e = kCallbacks + 20 * 6;
    f.set_u32(e + 0, c.on_init);
    f.set_u32(e + 8, c.process);
    f.set_u32(e + 12, c.remove);
    f.set_u32(kGp + 0x08, 0x11);
    f.set_u32(kGp + 0x0C, 0x22);
    f.set_u32(kGp + 0x1C, 0x33);
    u32 seen_update = 0xFFFFFFFF, seen_late = 0xFFFFFFFF;
    // Reads both words from inside the on-init, the only moment that shows they were cleared
    // beforehand. Its own write must then survive, which a later clearing would destroy.
    f.stub(0x80700000, [&](rt::Cpu& cpu) {
      seen_update = rt::read32(cpu, kGp + 0x08);
      seen_late = rt::read32(cpu, kGp + 0x0C);
      rt::write32(cpu, kGp + 0x08, 0x8070ABCD);  // an on-init may set them
    });
    call(kCreate, 6);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    // A null remove entry leaves the old word, here 0x33, in place. The two words at +0x08 and
    // +0x0C are cleared whether or not there is an on-init.
    EXPECT_EQ(word(kGp + 0x1C), c.remove ? c.remove : 0x33u);
    EXPECT_EQ(word(kGp + 0x08), c.on_init ? 0x8070ABCDu : 0u);
    EXPECT_EQ(word(kGp + 0x0C), 0u);
    ASSERT_EQ(f.calls_to(0x80700000).size(), c.on_init ? 1u : 0u);
    if (c.on_init) {
      EXPECT_EQ(f.calls_to(0x80700000)[0].arg(3), kGObj);
      EXPECT_EQ(seen_update, 0u);
      EXPECT_EQ(seen_late, 0u);
    }
    ASSERT_EQ(f.calls_to(kSetupProc).size(), c.process ? 1u : 0u);
    if (c.process) {
      EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(4), c.process);  // as stored
      EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(5), 4u);
    }
    const auto link = f.calls_to(kGxLink).at(0);
    EXPECT_EQ(link.arg(4), 0x801C5DB0u);
    EXPECT_EQ(link.arg(5), 3u);
    EXPECT_EQ(link.arg(6), 0u);
    // The on-init runs before the process is installed.
    if (c.on_init && c.process) {
      u32 on_init_at = 0, proc_at = 0;
      // Either target was called exactly once, as asserted above, so the last index found is also
      // the only one.
      for (u32 k = 0; k < f.calls().size(); ++k) {
        if (f.calls()[k].target == 0x80700000) on_init_at = k;
        if (f.calls()[k].target == kSetupProc) proc_at = k;
      }
      EXPECT_LT(on_init_at, proc_at);
    }
  }
}

TEST_F(ShrineSetUp, OnLoadMakesObjectSix) {
  // The argument 0x1234 must have no influence: the id asked for is 6 regardless.
  call(kOnLoad, 0x1234);
  EXPECT_EQ(args_of(kStageGObj, 3), std::vector<u32>{6});
}

TEST_F(ShrineSetUp, OnInitClearsTwoBitsAndSwitchesTheLinesOnLast) {
  // The on-init's calls in step order; the creator watched as it begins.
  constexpr u32 kLinesOn = 0x8020B0AC;
  plant_calls(f, kOnInit, {kYakumono, kCreate, kCreate, kCreate, kCamLimits, kBlast, kLinesOn});
  std::vector<testing::StubCall> creations;
  // The creator runs for real here, so a hook notes its entry and return address. The hook stays
  // installed over the loop, hence the clearing of creations in each pass.
  rt::add_hook(f.cpu(), kCreate,
               rt::make_hook([&creations](rt::Cpu& c) { creations.push_back(testing::StubCall::of(c, kCreate)); }));
  // The mask 0xF3 drops bits 2 and 3. 0xFF becomes 0xF3, 0x0C becomes 0, and the other two values
  // come back unchanged, so no bit is ever set.
  for (const u8 before : {u8(0xFF), u8(0x00), u8(0x0C), u8(0xF3)}) {
    f.clear_calls();
    creations.clear();
    f.set_u8(kStageInfo + 0x8C, before);
    call(kOnInit, 0);
    EXPECT_EQ(rt::read8(f.cpu(), kStageInfo + 0x8C), u8(before & 0xF3)) << u32(before);
    EXPECT_EQ(word(kParamWord), kParams);
    EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 4, 2}));
    // Objects 0, 4 and 2, each from its own site.
    ASSERT_EQ(creations.size(), 3u);
    // The first planted site belongs to the parameter getter and returns to offset 4, so the three
    // creations return to 8, 12 and 16.
    for (u32 n = 0; n < creations.size(); ++n) EXPECT_EQ(creations[n].lr - kOnInit, 8 + 4 * n) << n;
    // Camera limits, blast zones, then the seven lines.
    std::vector<u32> tail;
    for (const auto& c : f.calls())
      if (c.target == kCamLimits || c.target == kBlast || c.target == kLineOn) tail.push_back(c.target);
    // One camera call, one blast zone call and seven line calls make nine. With the first two
    // fixed by position, the remaining seven can only be the lines.
    ASSERT_EQ(tail.size(), 9u);
    EXPECT_EQ(tail[0], kCamLimits);
    EXPECT_EQ(tail[1], kBlast);
  }
}

TEST_F(ShrineSetUp, ControllerOnInitSetsUpItsFollowersAndFloors) {
  // Filling the fields with ones first separates those the on-init writes from those it leaves
  // alone.
  for (u32 off = 0xC4; off < 0x120; off += 4) f.set_u32(kGp + off, 0xFFFFFFFF);
  f.set_u16(kStageInfo + 0x6DC, 0x0101);
  f.set_u8(kGp + 0x11, 0xA5);
  missing = {128};  // the second follower has no joint
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(joint(127 + k) + 0x38, 1.0f + f32(k));
    f.set_f32(joint(127 + k) + 0x3C, 2.0f);
    f.set_f32(joint(127 + k) + 0x40, 3.0f);
  }
  // The on-init's calls in step order, the followers' loop once with its getter's two asserts.
  plant_calls(f, kControllerOnInit,
              {kCollReset, kAnim, kPart, kMatStart, kPart, kMatStart, kDevice, kSetCb, kPosOf, kJointOf, kAssert,
               kAssert, kVecSub, kDefer});
  call(kControllerOnInit, kGObj);
  // Joint 1 and its material twice in a row, each time from sites of its own.
  EXPECT_EQ(testing::return_offsets(f, kControllerOnInit, kPart), (std::vector<u32>{12, 20}));
  EXPECT_EQ(testing::return_offsets(f, kControllerOnInit, kMatStart), (std::vector<u32>{16, 24}));
  // The top three bits become 010 and the low five are kept: 0xA5 is 101 00101, and the result
  // 0x45 is 010 00101.
  EXPECT_EQ(rt::read8(f.cpu(), kGp + 0x11), 0x45u);
  EXPECT_EQ(half(kStageInfo + 0x6DC), 0u);
  EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{1, 1}));
  EXPECT_EQ(args_of(kMatStart, 3), (std::vector<u32>{joint(1), joint(1)}));
  EXPECT_EQ(args_of(kAnim, 4), std::vector<u32>{4});
  EXPECT_EQ(f.calls_to(kCollReset).size(), 1u);
  const auto device = f.calls_to(kDevice).at(0);
  EXPECT_EQ(device.arg(3), kGObj);
  EXPECT_EQ(device.arg(4), 3u);
  EXPECT_EQ(device.arg(5), 0x8020AE08u);
  EXPECT_EQ(args_of(kSetCb, 3), (std::vector<u32>{8, 9, 10, 11, 12, 13}));
  for (const auto& c : f.calls_to(kSetCb)) {
    EXPECT_EQ(c.arg(4), kGp);
    EXPECT_EQ(c.arg(5), 0x8020AD58u);
  }
  // Followers: the joint words, the translations copied in, minus the anchor.
  EXPECT_EQ(word(kGp + 0xE4), joint(127));
  EXPECT_EQ(word(kGp + 0xF4), 0u);
  EXPECT_EQ(word(kGp + 0x104), joint(129));
  EXPECT_EQ(word(kGp + 0xD8), bits(1.0f));
  EXPECT_EQ(word(kGp + 0xDC), bits(2.0f));
  EXPECT_EQ(word(kGp + 0xE0), bits(3.0f));
  EXPECT_EQ(word(kGp + 0xE8), 0xFFFFFFFFu);  // the missing follower's offset is left alone
  EXPECT_EQ(args_of(kVecSub, 3), (std::vector<u32>{kGp + 0xD8, kGp + 0xF8}));
  // The subtrahend is the anchor position held in the routine's own stack frame, 32 bytes into a
  // frame of 72. Both followers must use that same buffer.
  for (const auto& c : f.calls_to(kVecSub)) EXPECT_EQ(c.arg(4), testing::kStackTop - 72 + 32);
  EXPECT_EQ(args_of(kJointOf, 3), (std::vector<u32>{127, 128, 129}));
  EXPECT_EQ(f.calls_to(kPosOf).at(0).arg(3), 148u);
  const auto defer = f.calls_to(kDefer).at(0);
  EXPECT_EQ(defer.arg(3), kGObj);
  EXPECT_EQ(defer.arg(4), kPlace);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(ShrineSetUp, ControllerOnInitWithoutTheAnchorSwitchesTheFollowersOff) {
  anchor = false;
  for (u32 off = 0xD8; off < 0x108; off += 4) f.set_u32(kGp + off, 0x5A5A5A5A);
  call(kControllerOnInit, kGObj);
  // Only the joint words are cleared. The offsets keep their old contents, and no joint is looked
  // up, but the gate placement is still deferred.
  for (const u32 w : {0xE4u, 0xF4u, 0x104u}) EXPECT_EQ(word(kGp + w), 0u) << w;
  for (const u32 w : {0xD8u, 0xDCu, 0xE0u, 0xE8u, 0xF8u, 0x100u}) EXPECT_EQ(word(kGp + w), 0x5A5A5A5Au) << w;
  EXPECT_TRUE(f.calls_to(kJointOf).empty());
  EXPECT_TRUE(f.calls_to(kVecSub).empty());
  EXPECT_EQ(f.calls_to(kDefer).size(), 1u);
}

TEST_F(ShrineSetUp, PlacementSkipsMissingJointsObjectsAndRoots) {
  // Gate 1 has no stage joint, gate 3 no object, gate 4 no root joint;
  // gate 5 is drawn special.
  missing = {190};
  // Gate 1 stops at its missing joint and takes nothing from this queue, so the five answers
  // belong to gates 0, 2, 3, 4 and 5 in turn.
  made = {object(0), object(2), 0, object(4), object(5)};
  f.set_u32(object(4) + 0x28, 0);
  f.set_u32(kParams + 0x14, 0x7F800001);  // a signalling NaN: its bits are copied as they are
  for (u32 k = 0; k < 6; ++k) f.set_u32(kGp + 0x108 + 4 * k, 0xEEEEEEEE);
  // The placement's calls in step order: the translation setter's asserts, then four marks.
  plant_calls(f, kPlace, {kRandi, kJointOf, kCreate, kWorld, kAssert, kAssert, kDirty, kDirty, kDirty, kDirty});
  call(kPlace, kGObj);
  // Gates 0, 2 and 5: the translation's mark, then scale x, y and z's, each from its own site.
  std::vector<u32> marks;
  // Planted entries 6 to 9 are the marks, returning to 28, 32, 36 and 40. Three complete gates
  // give twelve marks.
  for (u32 n = 0; n < 3; ++n) marks.insert(marks.end(), {28, 32, 36, 40});
  EXPECT_EQ(testing::return_offsets(f, kPlace, kDirty), marks);
  EXPECT_EQ(args_of(kRandi, 3), std::vector<u32>{6});
  EXPECT_EQ(args_of(kJointOf, 3), (std::vector<u32>{189, 190, 191, 192, 193, 194}));
  // The random stub answers 5, so the last gate is asked for with id 3 and the others with id 1.
  // Gate 1 asks for none.
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{1, 1, 1, 1, 3}));
  EXPECT_EQ(word(kGp + 0x108), object(0));
  EXPECT_EQ(word(kGp + 0x10C), 0xEEEEEEEEu);  // no joint: the entry is not written
  EXPECT_EQ(word(kGp + 0x110), object(2));
  EXPECT_EQ(word(kGp + 0x114), 0u);
  EXPECT_EQ(word(kGp + 0x118), object(4));
  EXPECT_EQ(word(kGp + 0x11C), object(5));
  // The world position is still asked for gates without an object.
  EXPECT_EQ(args_of(kWorld, 3), (std::vector<u32>{joint(189), joint(191), joint(192), joint(193), joint(194)}));
  for (const auto& c : f.calls_to(kWorld)) {
    EXPECT_EQ(c.arg(4), 0u);
    EXPECT_EQ(c.arg(5), testing::kStackTop - 80 + 36);
  }
  for (const u32 n : {0u, 2u, 5u}) {
    // The id is simply 189 + n. Gate 2 therefore gets x = 191 * 256 = 48896 from the position
    // stub.
    const u32 root = object(n) + 0x200, id = 189 + (n == 0 ? 0 : n == 2 ? 2 : 5);
    EXPECT_EQ(word(root + 0x38), bits(f32(joint(id) - kJoints))) << n;
    EXPECT_EQ(word(root + 0x3C), bits(f32(joint(id) - kJoints) + 1.0f)) << n;
    // Passing the number through a conversion that quiets NaNs would give 0x7FC00001 and fail
    // here.
    for (const u32 s : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(word(root + s), 0x7F800001u) << n;
  }
  // Object 4 is still recorded as a gate, but with its root pointer null, the place where its root
  // would be must stay untouched.
  EXPECT_EQ(word(object(4) + 0x200 + 0x2C), 0u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(ShrineSetUp, MaterialModelStartsItsAnimationThenItsMaterial) {
  call(kMaterialOnInit, kGObj);
  // Asserting the size first makes the two indexed reads valid and rules out any further call.
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kAnim);
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 4u);
  EXPECT_EQ(f.calls()[0].arg(5), 0u);
  EXPECT_EQ(f.calls()[1].target, kMatStart);
  EXPECT_EQ(f.calls()[1].arg(3), kRoot);
}

TEST_F(ShrineSetUp, OnStartStartsTheGeneratorThenEnemiesByChance) {
  constexpr u32 kGenerator = 0x801CAE04, kTrophy = 0x801CAEB0, kTrophyB = 0x801C5940, kTrophyT = 0x801C5840;
  f.stub(kGenerator);
  f.stub(kTrophy);
  f.stub(kTrophyB, [](rt::Cpu& c) { c.regs.gpr[3] = 0xB1; });
  f.stub(kTrophyT, [](rt::Cpu& c) { c.regs.gpr[3] = 0x71; });
  u32 draw = 0;
  f.stub(kRandi, [&](rt::Cpu& c) { c.regs.gpr[3] = draw; });
  struct Case {
    u32 chance, draw;
    bool starts;
  };
  // A chance of 0 starts without drawing, so the 7 goes unused. Otherwise only a draw of exactly 0
  // starts, and 0x80000000 must not, although it is negative as a signed word.
  for (const Case& c : {Case{0, 7, true}, Case{1, 0, true}, Case{4, 0, true}, Case{4, 3, false},
                        Case{0xFFFFFFFF, 0x80000000, false}}) {
    f.clear_calls();
    f.set_u32(kParams + 0x24, c.chance);
    draw = c.draw;
    call(0x80208850, 0);
    EXPECT_EQ(args_of(kGenerator, 3), std::vector<u32>{kParams + 0x28});
    EXPECT_EQ(args_of(kRandi, 3), c.chance ? std::vector<u32>{c.chance} : std::vector<u32>{});
    ASSERT_EQ(f.calls_to(kTrophy).size(), c.starts ? 1u : 0u) << c.chance << " " << c.draw;
    if (c.starts) {
      EXPECT_EQ(f.calls_to(kTrophy)[0].arg(3), 0x71u);
      EXPECT_EQ(f.calls_to(kTrophy)[0].arg(4), 0xB1u);
    }
  }
}

TEST_F(ShrineSetUp, ShadowRenderIsAStrictTestAboveTheJoint) {
  constexpr u32 kPosition = 0x80690000;
  f.stub(kWorld, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(1.0f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(-20.0f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(2.0f));
  });
  struct Case {
    f32 y;
    u32 answer;
  };
  // The joint's height is -20. Equality answers 0, and so does NaN, because every ordered
  // comparison with it is false.
  for (const Case& c : {Case{-19.5f, 1}, Case{-20.0f, 0}, Case{-21.0f, 0}, Case{NAN, 0}, Case{1.0e30f, 1}}) {
    f.clear_calls();
    f.set_f32(kPosition + 4, c.y);
    f.cpu().regs.gpr[3] = kPosition;
    // An unusable pointer in r4 shows that the answer does not depend on this argument.
    f.cpu().regs.gpr[4] = 0xDEADBEEF;
    f.cpu().regs.gpr[5] = joint(3);
    f.call(0x8020B10C);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.answer) << c.y;
    ASSERT_EQ(f.calls_to(kWorld).size(), 1u);
    EXPECT_EQ(f.calls_to(kWorld)[0].arg(3), joint(3));
    EXPECT_EQ(f.calls_to(kWorld)[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kWorld)[0].arg(5), testing::kStackTop - 40 + 20);
  }
}

}  // namespace
}  // namespace stage_shrine_route_setup_test
}  // namespace korv::game::stage_shrine_route_setup_test
