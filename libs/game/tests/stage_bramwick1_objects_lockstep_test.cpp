// The bramwick1 stage's objects in lockstep against guest code written from
// their steps, in both floating-point modes: the init and map-object creation
// over table entries, the shared entry points, the main object's on-init and
// process, the marker's on-init and process (flicker, follow, missing parts),
// the music switch, the block row's set-up (items off, no item kind, redrawn
// picks, keys found earlier in the table), attaching markers in every block
// state, and the platforms' set-up and CPU query.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Feeds the stage's guest routines from hand-made records in fixed regions of guest memory and
// from ports whose answers the tests choose. Many of the choices are plain guest words, such as
// the joint to report missing, the item kind to accept and the list of draws, which the port
// functions read back when guest code calls them. The fixture's constructor gives these words
// starting values; a test overrides the ones its cases need and then calls check, which empties
// the call log before the run. Some tests put pointers, keys or the missing joint back at their
// end.
const korv::testing::GuestCode& guest_code_stage_bramwick1_objects_lockstep();

namespace korv::game::stage_bramwick1_objects_lockstep_test {
namespace stage_bramwick1_objects_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kBlocks = 0x80A30000;
constexpr u32 kJoints = 0x80A40000, kDObjs = 0x80A50000, kMarker = 0x80A60000, kMarkerGround = 0x80A68000;
// kDraws holds a count, a cursor and then the values from offset 8, with kMissingJoint behind it
// at 0x100, so a draw list can have at most 62 entries before it runs into the other answers.
constexpr u32 kDraws = 0x80B50000, kMissingJoint = 0x80B50100, kItemKind = 0x80B50104, kNoItem = 0x80B50108,
              kTimer = 0x80B5010C;
constexpr u32 kParamGlobal = 0x804D69F8, kTable = 0x803E48F4, kKeys = 0x803E49B8, kStageFlags = 0x8049E754,
              kStageId = 0x8049E750;
constexpr u32 kInit = 0x801FA90C, kGenerator = 0x801FA988, kCreate = 0x801FA9B4, kAnimInit = 0x801FAAA0,
              kMainInit = 0x801FAADC, kMainProc = 0x801FAB68, kOtherInit = 0x801FABB4, kMarkerInit = 0x801FAC04,
              kMarkerProc = 0x801FAC58, kRowSetup = 0x801FAD84, kAttach = 0x801FBAA0, kPlatforms = 0x801FC018,
              kQuery = 0x801FCAAC, kMusic = 0x801FCB10;
// Slot numbers for set_answer, passed in the port list as the third template argument. They start
// at 1; 0 is passed there for ports without an answer that need a fourth argument.
constexpr u32 kStageGObj = 1, kParamAnswer = 2, kItemsOn = 3, kItemsOff = 4, kHasTimer = 5, kMusicId = 6,
              kLineJoint = 7, kAlloc = 8;

constexpr u32 block(u32 i) { return kBlocks + 36 * i; }
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// Cycles through the list by taking the cursor modulo the count: after draws({3, 9}) the answers
// are 3, 9, 3, 9 and so on. The count must not be 0, since the remainder would then divide by
// zero.
void draw(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 next = rt::read32(c, kDraws + 4);
  c.regs.gpr[3] = rt::read32(c, kDraws + 8 + 4 * (next % rt::read32(c, kDraws)));
  rt::write32(c, kDraws + 4, next + 1);
}
void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, j);
  // 0x42480000 is 50.0 as a single, and adding the low half of the address moves it up in tiny
  // steps: joint 1 ends in 0x0100 and gives 50.0009765625. The height therefore tells which of the
  // fixture's joints was asked.
  rt::write32(c, out + 4, 0x42480000 + (j & 0xFFFF));
  rt::write32(c, out + 8, 0xBF800000);
}
void first_dobj(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x80371BEC, 1>(c);
  c.regs.gpr[3] = j == 0 ? 0 : rt::read32(c, j + 0x18);
}
// Model joint n, but none for the number kept at kMissingJoint.
void part(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  // The whole number is compared with the missing one before the mask. Masking to 6 bits keeps any
  // number inside the 64 joints that joints() lays out: 70 gives joint 6.
  c.regs.gpr[3] = n == rt::read32(c, kMissingJoint) ? 0 : joint(n & 0x3F);
}
void hit_item(rt::Cpu& c) {
  const u32 j = c.regs.gpr[6];
  lk::stand_in<0x801C8CFC, 6>(c);
  // Moving the joint's address up by 0x100000 gives a nonzero result that differs per joint; joint
  // 6 gives 0x80B40600, still below kDraws.
  c.regs.gpr[3] = j == rt::read32(c, kNoItem) ? 0 : j + 0x100000;
}
// Says yes to exactly one kind, the one kept at kItemKind, so a search over the kinds has a single
// known hit.
void item_kind(rt::Cpu& c) {
  const u32 k = c.regs.gpr[3];
  lk::stand_in<0x8026D324, 1>(c);
  c.regs.gpr[3] = k == rt::read32(c, kItemKind) ? 1 : 0;
}
// Writes the timer through the pointer even when the answer is 0, so a caller that ignored the
// answer would use the value. The pointer is saved first because the answer comes back in the same
// register, r3.
void match_timer(rt::Cpu& c) {
  const u32 out = c.regs.gpr[3];
  lk::stand_in<0x8016AF88, 1, kHasTimer>(c);
  rt::write32(c, out, rt::read32(c, kTimer));
}

struct Bramwick1ObjectsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  Bramwick1ObjectsLockstep() {
    bench.load(guest_code_stage_bramwick1_objects_lockstep());
    bench.register_unit("vantor/gr/grbramwick1");
    for (const u32 t : {0x801C39C0u, 0x801C3BB4u, 0x800115F4u})
      bench.register_port(t, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParamAnswer>, rk::r3);
    bench.register_port(0x800311DC, lk::stand_in<0x800311DC, 0, 0, 1>, rk::none);
    bench.register_port(0x800311CC, lk::stand_in<0x800311CC, 0, 0, 1>, rk::none);
    bench.register_port(0x801CAE04, lk::stand_in<0x801CAE04, 1>, rk::none);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageGObj>, rk::r3);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x801C3FA4, part, rk::r3);
    bench.register_port(0x801C8858, lk::stand_in<0x801C8858, 2>, rk::none);
    bench.register_port(0x801FB3F0, lk::stand_in<0x801FB3F0, 1>, rk::none);
    // StateMachine in the balance tests runs this address for real; here it is a port, so the
    // object tests stop at the call.
    bench.register_port(0x801FC664, lk::stand_in<0x801FC664, 1>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x8037F1E4, lk::stand_in<0x8037F1E4, 1, kAlloc>, rk::r3);
    bench.register_port(0x800581A4, lk::stand_in<0x800581A4, 3>, rk::none);
    bench.register_port(0x801C8CFC, hit_item, rk::r3);
    bench.register_port(0x801C8DE0, lk::stand_in<0x801C8DE0, 1, 0, 4>, rk::none);
    bench.register_port(0x801C8E08, lk::stand_in<0x801C8E08, 1>, rk::none);
    bench.register_port(0x801C8E68, lk::stand_in<0x801C8E68, 2>, rk::none);
    bench.register_port(0x8016AE80, lk::stand_in<0x8016AE80, 0, kItemsOn>, rk::r3);
    bench.register_port(0x8016B238, lk::stand_in<0x8016B238, 0, kItemsOff>, rk::r3);
    bench.register_port(0x8026D324, item_kind, rk::r3);
    bench.register_port(0x80380580, draw, rk::r3);
    bench.register_port(0x80371BEC, first_dobj, rk::r3);
    bench.register_port(0x8035DDB8, lk::stand_in<0x8035DDB8, 2>, rk::none);
    bench.register_port(0x800580C8, lk::stand_in<0x800580C8, 3>, rk::none);
    bench.register_port(0x80056B6C, lk::stand_in<0x80056B6C, 1, kLineJoint>, rk::r3);
    bench.register_port(0x8016AF88, match_timer, rk::r3);
    bench.register_port(0x801C5A94, lk::stand_in<0x801C5A94, 0, kMusicId>, rk::r3);
    bench.register_port(0x80023F28, lk::stand_in<0x80023F28, 1>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, joint(0));
    rt::write32(cpu(), kGround + 0x14, 3);
    rt::write32(cpu(), kMarker + 0x2C, kMarkerGround);
    rt::write32(cpu(), kMarker + 0x28, joint(61));
    rt::write32(cpu(), kMarkerGround + 0x14, 2);
    // The top bit is set so that the kind of load shows: sign-extended the halfword is 0xFFFF8005,
    // zero-extended 0x00008005.
    rt::write16(cpu(), kParams + 0x16, 0x8005);
    rt::write32(cpu(), kMissingJoint, 0xFFFF);
    rt::write32(cpu(), kNoItem, 1);
    rt::write32(cpu(), kItemKind, 0xFFFF);
    lk::set_answer(cpu(), kParamAnswer, kParams);
    lk::set_answer(cpu(), kAlloc, kBlocks);
    table(0x801FAAA1, 0, 0x801FABB0, 0x801FAC04, 0x801FAC58, 0x801FAC00);
    keys(false);
    joints(0);
    draws({4});
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Fills four entries of 20 bytes. Entry 2 takes the second set of pointers and the others the
  // first; the word at 4 is the same in all four, and the word at 16 isn't written.
  void table(u32 init0, u32 proc0, u32 cb0, u32 init2, u32 proc2, u32 cb2) {
    for (u32 i = 0; i < 4; ++i) {
      const bool two = i == 2;
      rt::write32(cpu(), kTable + 20 * i + 0, two ? init2 : init0);
      rt::write32(cpu(), kTable + 20 * i + 4, 0x801FAACC);
      rt::write32(cpu(), kTable + 20 * i + 8, two ? proc2 : proc0);
      rt::write32(cpu(), kTable + 20 * i + 12, two ? cb2 : cb0);
    }
  }
  // Keys 100 + i (entry 5 negative); with `repeat` entry 7 has entry 3's key.
  void keys(bool repeat) {
    for (u32 i = 0; i < 19; ++i) {
      // 0xFF9C is -100 as a signed half. With repeat, entries 3 and 7 share key 103 but keep
      // different second halves, 4 and 8, so the result tells which entry a search stopped at.
      const u32 key = i == 5 ? 0xFF9C : repeat && i == 7 ? 103 : 100 + i;
      rt::write16(cpu(), kKeys + 4 * i, u16(key));
      rt::write16(cpu(), kKeys + 4 * i + 2, u16(i + 1));
    }
  }
  // Every joint with `flags`, n % 3 display objects and a translation y.
  void joints(u32 flags) {
    for (u32 n = 0; n < 64; ++n) {
      const u32 j = joint(n), d = kDObjs + 0x100 * n;
      rt::write32(cpu(), j + 0x14, flags);
      // Gives a different height to every joint, from 2.0 for joint 0 to about 2.07 for joint 63,
      // so a copied height shows its source.
      rt::write32(cpu(), j + 0x3C, 0x40000000 + 0x1111 * n);
      rt::write32(cpu(), j + 0x10, n % 5 == 0 ? 0 : joint(n) + 0x80);
      rt::write32(cpu(), j + 0x18, n % 3 == 0 ? 0 : d);
      // The word at 4 links display objects: when n % 3 is 2, the first points to a second at d +
      // 0x10, whose own link at d + 0x14 is 0 and ends the chain. Joint 5 has two, joint 7 one and
      // joint 6 none.
      rt::write32(cpu(), d + 4, n % 3 == 2 ? d + 0x10 : 0);
      rt::write32(cpu(), d + 0x14, 0);
    }
  }
  void draws(const std::vector<u32>& values) {
    rt::write32(cpu(), kDraws, u32(values.size()));
    // Puts the cursor back to the first value, so a case doesn't depend on how many draws the
    // previous one took.
    rt::write32(cpu(), kDraws + 4, 0);
    for (u32 i = 0; i < values.size(); ++i) rt::write32(cpu(), kDraws + 8 + 4 * i, values[i]);
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(Bramwick1ObjectsLockstep, InitCreationAndSharedEntries) {
  struct Case {
    std::string what;
    u32 gobj, init0, proc0, cb0;
    u8 flags;
  };
  // A PowerPC branch through a register ignores the two lowest bits, so 0x801FAAA1 and 0x801FAAA3
  // both lead to the on-init at 0x801FAAA0.
  const std::vector<Case> cases = {
      {"no object", 0, 0x801FAAA1, 0, 0x801FABB0, 0xFF},
      {"entries with low bits set", kGObj, 0x801FAAA3, 0x801FABB0, 0x801FABB0, 0x0C},
      {"empty entries", kGObj, 0, 0, 0, 0x00},
      {"init and process", kGObj, 0x801FAAA0, 0x80700000, 0, 0x08},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    table(k.init0, k.proc0, k.cb0, k.init0, k.proc0, k.cb0);
    lk::set_answer(cpu(), kStageGObj, k.gobj);
    rt::write32(cpu(), kGround + 0x1C, 0x33);
    rt::write8(cpu(), kStageFlags, k.flags);
    check(k.what + ", creation 1", kCreate, {1});
    check(k.what + ", creation 0", kCreate, {0});
    // The parameter pointer is filled with a value that is no address of the fixture, so a store
    // by init shows. It is put back afterwards, because it is how the guest code finds the
    // parameters.
    rt::write32(cpu(), kParamGlobal, 0x12345678);
    check(k.what + ", init", kInit, {});
    rt::write32(cpu(), kParamGlobal, kParams);
  });
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGround + 0x14, k.flags);
    check(k.what + ", generator", kGenerator, {kGObj});
    check(k.what + ", animation on-init", kAnimInit, {kGObj});
    check(k.what + ", other on-init", kOtherInit, {kGObj});
    check(k.what + ", marker on-init", kMarkerInit, {kGObj});
    rt::write16(cpu(), kParams + 0x16, u16(k.flags));
    check(k.what + ", marker on-init, small count", kMarkerInit, {kGObj});
    check(k.what + ", process", kMainProc, {kGObj});
    // The list includes 0x801FAACC, the second word of every table entry, and the callbacks
    // 0x801FABB0 and 0x801FAC00 from the constructor's table. One pair of arguments serves them
    // all.
    for (const u32 a : {0x801FA908u, 0x801FA984u, 0x801FA9ACu, 0x801FAACCu, 0x801FAAD4u, 0x801FAAD8u, 0x801FAB60u,
                        0x801FABB0u, 0x801FABF4u, 0x801FABFCu, 0x801FAC00u, 0x801FAC50u, 0x801FAD80u, 0x801FCBB0u,
                        0x801FCBB8u})
      check(k.what + ", shared entry", a, {kGObj, 0x5A});
  });
  rt::write32(cpu(), kGround + 0x14, 3);
}

TEST_F(Bramwick1ObjectsLockstep, MarkerProcess) {
  struct Case {
    std::string what;
    u32 record, joint, follow, flicker, no_flicker, flags;
  };
  // Each case runs for four frames, one more than the highest count that flickers, so the frames
  // after the end are covered too. 0x80000000 is negative as a count, and as the no_flicker word
  // it is nonzero only in its top bit, which a narrower test would miss.
  const std::vector<Case> cases = {
      {"flicker 3", kMarkerGround, joint(61), joint(7), 3, 0, 0},
      {"flicker 2, kept joint", kMarkerGround, joint(61), joint(7), 2, 0, 0x02000000},
      {"flicker 1, marked joint", kMarkerGround, joint(61), joint(7), 1, 0, 0x40},
      {"no flicker left", kMarkerGround, joint(61), joint(7), 0, 0, 0x00800040},
      {"negative flicker", kMarkerGround, joint(61), joint(7), 0x80000000, 0, 0},
      {"flicker off", kMarkerGround, joint(61), joint(7), 3, 1, 0},
      {"nothing to follow", kMarkerGround, joint(61), 0, 4, 0x80000000, 0},
      {"no record", 0, joint(61), joint(7), 3, 0, 0},
      {"no joint", kMarkerGround, 0, joint(7), 3, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joints(k.flags);
    rt::write32(cpu(), kMarker + 0x2C, k.record);
    rt::write32(cpu(), kMarker + 0x28, k.joint);
    rt::write32(cpu(), kMarkerGround + 0xC4, k.follow);
    rt::write32(cpu(), kMarkerGround + 0xC8, k.flicker);
    rt::write32(cpu(), kMarkerGround + 0xCC, k.no_flicker);
    for (int frame = 0; frame < 4; ++frame) check(k.what + ", frame " + std::to_string(frame), kMarkerProc, {kMarker});
  });
  // The cases with no record and no joint leave nulls in the marker object, so its two pointers
  // are put back.
  rt::write32(cpu(), kMarker + 0x2C, kMarkerGround);
  rt::write32(cpu(), kMarker + 0x28, joint(61));
}

TEST_F(Bramwick1ObjectsLockstep, MusicSwitch) {
  struct Case {
    std::string what;
    u8 byte;
    u32 has_timer, timer, music;
  };
  // The top bit of the byte marks the switch as done: 0x80 has only that bit, 0x7F all the others.
  // The no timer case still leaves 5 in the timer, below 20, so only the answer of 0 sets it
  // apart. 0xFFFFFFFF is -1 when signed and huge when not.
  const std::vector<Case> cases = {
      {"already switched", 0x80, 1, 0, 41}, {"no timer", 0x7F, 0, 5, 41},     {"timer 20", 0x00, 1, 20, 41},
      {"timer 19, music 41", 0x11, 1, 19, 41}, {"timer 0, music 43", 0x00, 1, 0, 43},
      {"other music", 0x00, 1, 3, 42},      {"negative timer", 0x00, 1, 0xFFFFFFFF, 41},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0xC4, k.byte);
    lk::set_answer(cpu(), kHasTimer, k.has_timer);
    rt::write32(cpu(), kTimer, k.timer);
    lk::set_answer(cpu(), kMusicId, k.music);
    check(k.what, kMusic, {kGObj});
  });
}

TEST_F(Bramwick1ObjectsLockstep, RowSetUpAndMarkers) {
  struct Case {
    std::string what;
    u32 items_on, items_off, kind, no_item;
    bool repeat;
    std::vector<u32> draws;
  };
  // Items count as off when the first answer is -1. The answers that hold them back include 2 and
  // 0x80000000, which a test of the lowest bit alone would take for 0. The draws 6, 6, 6, 0 repeat
  // a pick to force redraws.
  const std::vector<Case> cases = {
      {"items off", 0xFFFFFFFF, 0, 4, 1, false, {3, 9}},
      {"items held back", 0, 1, 4, 1, false, {3, 9}},
      {"items held back, answered 2", 0, 2, 4, 1, false, {3, 9}},
      {"items held back, the sign bit", 0, 0x80000000, 4, 1, false, {3, 9}},
      {"no item kind", 0, 0, 99, 1, false, {3, 9}},
      {"last item kind", 0, 0, 34, 1, false, {3, 9}},
      {"first item kind, redraws", 2, 0, 0, joint(6), false, {6, 6, 6, 0}},
      {"a key found earlier", 0, 0, 4, joint(4), true, {18, 17}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    keys(k.repeat);
    joints(0);
    lk::set_answer(cpu(), kItemsOn, k.items_on);
    lk::set_answer(cpu(), kItemsOff, k.items_off);
    rt::write32(cpu(), kItemKind, k.kind);
    rt::write32(cpu(), kNoItem, k.no_item);
    lk::set_answer(cpu(), kStageGObj, kMarker);
    draws(k.draws);
    check(k.what, kRowSetup, {kGObj});
  });
  keys(false);
}

TEST_F(Bramwick1ObjectsLockstep, AttachInEveryBlockState) {
  struct Case {
    std::string what;
    u16 state;
    u32 marker, made;
  };
  const std::vector<Case> cases = {
      {"broken", 0, 0, kMarker},      {"reappearing", 1, 0, kMarker}, {"standing", 2, 0, kMarker},
      {"struck", 3, 0, kMarker},      {"bouncing", 4, 0, kMarker},    {"negative state", 0xFFFF, 0, kMarker},
      {"already marked", 2, 0x80C00000, kMarker}, {"no marker made", 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joints(0x40);
    // The record is pointed at the blocks by hand, since the row set-up isn't run in this test.
    rt::write32(cpu(), kGround + 0xDC, kBlocks);
    // Blocks 0, 8 and 18 are the first, an inner one and the last of the 19. They hang on joints
    // 1, 9 and 19, which have one, no and one display object.
    for (const u32 i : {0u, 8u, 18u}) {
      rt::write16(cpu(), block(i) + 2, k.state);
      rt::write32(cpu(), block(i) + 0x14, joint(i + 1));
      rt::write32(cpu(), block(i) + 0x18, k.marker);
      // Nonzero beforehand, so that a store of 0 here would show.
      rt::write32(cpu(), kMarkerGround + 0xCC, 0x77);
      lk::set_answer(cpu(), kStageGObj, k.made);
      // The caller's own r14-r31: the display-object walk ends with its
      // register at 0, which an entry value of 0 would hide.
      for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
      check(k.what + ", block " + std::to_string(i), kAttach, {kGObj, i});
    }
  });
}

TEST_F(Bramwick1ObjectsLockstep, PlatformsAndQuery) {
  struct Case {
    std::string what;
    u32 missing;
  };
  const std::vector<Case> cases = {{"both sides", 0xFFFF}, {"no side B", 28}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joints(0);
    rt::write32(cpu(), joint(26) + 0x3C, 0xFF800001);  // a NaN kept bit for bit
    // joints() gave joint 26 a nonzero word here, as 26 isn't a multiple of 5; this makes it null.
    rt::write32(cpu(), joint(26) + 0x10, 0);
    rt::write32(cpu(), kMissingJoint, k.missing);
    check(k.what, kPlatforms, {kGObj});
  });
  rt::write32(cpu(), kMissingJoint, 0xFFFF);
  struct Query {
    std::string what;
    u32 stage, line, joint;
  };
  // The line goes in as the argument, while the joint comes back from the port through kLineJoint.
  // 0x80000015 equals 21 only in its low bits, so a comparison of less than the full word would
  // take it for joint 21.
  const std::vector<Query> queries = {{"joint 20", 24, 7, 20},        {"joint 21", 24, 7, 21},
                                      {"joint 19", 24, 7, 19},        {"joint 22", 24, 7, 22},
                                      {"high joint 21", 24, 7, 0x80000015}, {"no line", 24, 0xFFFFFFFF, 20},
                                      {"other stage", 25, 7, 20},     {"no stage", 0xFFFFFFFF, 7, 20}};
  both_fp_modes::for_cases_in_both_fp_modes(queries, [&](const Query& k) {
    rt::write32(cpu(), kStageId, k.stage);
    lk::set_answer(cpu(), kLineJoint, k.joint);
    check(k.what, kQuery, {k.line});
  });
}

TEST_F(Bramwick1ObjectsLockstep, MainObjectOnInit) {
  struct Case {
    std::string what;
    u32 items_on;
    u8 byte;
  };
  // The top bit of the byte is the one MusicSwitch treats as already switched. 0xFF and 0x7F
  // differ in just that bit, so the other seven show whether the on-init keeps them.
  const std::vector<Case> cases = {{"items off", 0xFFFFFFFF, 0xFF}, {"items on", 0, 0x80}, {"switch clear", 0, 0x7F}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joints(0);
    lk::set_answer(cpu(), kItemsOn, k.items_on);
    lk::set_answer(cpu(), kItemsOff, 0);
    rt::write32(cpu(), kItemKind, 4);
    lk::set_answer(cpu(), kStageGObj, kMarker);
    draws({2, 11});
    rt::write8(cpu(), kGround + 0xC4, k.byte);
    check(k.what, kMainInit, {kGObj});
  });
}

}  // namespace
}  // namespace stage_bramwick1_objects_lockstep_test
}  // namespace korv::game::stage_bramwick1_objects_lockstep_test
