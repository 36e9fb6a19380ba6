// The Hestor boomerang's unit in lockstep against guest code written from
// its steps, in both floating-point modes: the held query, the spawn with
// its hidden after-images, the throw, the per-frame core (sound, turn event,
// after-image timers, life, pose ring), the after-images' start, replay,
// drawing and removal, the default pose and the state entries, the way out,
// the stage contact, the homing, the turn back, the tilt turn, the way back
// to the catch, and the event callbacks. The stand-ins log what they are
// handed in guest memory; the state change and the stage collision scribble
// on the blade's rotation, so only a tilt put back shows as kept.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope on purpose: inside the unnamed namespace below, the same line would
// declare a different function that has no definition.
const korv::testing::GuestCode& guest_code_item_boomerang();

namespace korv::game::item_boomerang_lockstep_test {
namespace item_boomerang_lockstep_test {
namespace {

constexpr u32 kHeldQuery = 0x8029FDBC, kDraw = 0x8029FDDC, kStartImage = 0x8029FE64, kSpawn = 0x802A013C;
constexpr u32 kThrow = 0x802A0534, kLetGo = 0x802A07B4, kRemoveImages = 0x802A0810, kDestroyed = 0x802A087C;
constexpr u32 kAnimateImages = 0x802A0930, kCore = 0x802A0C34, kDefaultPose = 0x802A0E70;
constexpr u32 kAnim0 = 0x802A0F08, kNothing = 0x802A0F84, kEnter1 = 0x802A0F88, kAnim1 = 0x802A0FB0;
constexpr u32 kPhys1 = 0x802A0FD0, kColl1 = 0x802A10C0, kEnter2 = 0x802A10E4, kAnim2 = 0x802A12DC;
constexpr u32 kPhys2 = 0x802A12FC, kHoming = 0x802A13EC, kContact = 0x802A15EC, kColl2 = 0x802A16E4;
constexpr u32 kTurnBack = 0x802A1948, kEnter3 = 0x802A19E0, kAnim3 = 0x802A1C30, kPhys3 = 0x802A1D60;
constexpr u32 kEvent1 = 0x802A1F08, kEvent2 = 0x802A1FA8, kAbsorbed = 0x802A2048, kSentOff = 0x802A20E8;
constexpr u32 kAnyTurnBack = 0x802A2288, kShieldBounce = 0x802A2320, kGone = 0x802A23CC;

// Fixed places in guest memory for the objects the unit works on. They lie far enough apart that
// the offsets used below do not run from one object into the next.
constexpr u32 kThrower = 0x80A00000, kOther = 0x80A00100, kGObj = 0x80A01000, kItem = 0x80A10000;
constexpr u32 kKindData = 0x80A20000, kAttrs = 0x80A21000, kAnimSet = 0x80A22000, kLogic = 0x80A23000;
constexpr u32 kRoot = 0x80A30000, kChild = 0x80A31000, kImage0 = 0x80A32000, kImage1 = 0x80A33000;
constexpr u32 kHand = 0x80A34000, kPoint = 0x80A35000, kNormal = 0x80A36000;
constexpr u32 kThrownCallback = 0x80B70000;
constexpr u32 kConsts = 0x804DE000;
constexpr u32 kLog = testing::item_stand_ins::kLog, kAnswers = testing::item_stand_ins::kAnswers;

// The kind's variables.
constexpr u32 kHistoryIndex = 0xDD8, kImageSlot = 0xDDC, kTiltFrames = 0xDE4, kReleased = 0xDE8;
// The ring holds 16 poses of three words, so positions take 16 * 12 = 0xC0 bytes, from 0xDF0 to
// 0xEB0, and rotations the same again up to 0xF70, where kImageTimer begins. A changed slot count
// would move each offset after it.
constexpr u32 kThrowerKind = 0xDEC, kHistoryPos = 0xDF0, kHistoryRot = 0xEB0, kImageTimer = 0xF70;
constexpr u32 kFlight = 0xF74, kModel = 0xF78, kGlance = 0xF7C, kHomingFrames = 0xF80, kTurnLimit = 0xF84;
// kImageJoint stands for two words, one per after-image, at 0xF90 and 0xF94, just as kImageSlot
// covers 0xDDC and 0xDE0. The kind's variables end after kThrowerWord, at 0xF9C.
constexpr u32 kTiltStep = 0xF88, kSoundTimer = 0xF8C, kImageJoint = 0xF90, kThrowerWord = 0xF98;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Floats go in and out of guest memory as bit patterns, so negative zero and the chosen NaN arrive
// as written.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

// Answer slots.
constexpr u32 kCreated = 0x00, kKind = 0x04, kSideFlag = 0x08, kPhase5 = 0x0C, kPhase1 = 0x10, kBit2219 = 0x14;
// kTarget and kBone are points of three words each, which is why the next slots start 12 bytes
// later. kLoads counts the joints handed out, and the answers for them follow from kLoadAnswers
// on, so new slots must not be placed right behind it.
constexpr u32 kCosAngle = 0x18, kTarget = 0x1C, kBone = 0x28, kLoads = 0x34, kLoadAnswers = 0x38;

namespace si = testing::item_stand_ins;
using si::answering;
using si::clobber_floats;
using si::logged;

// Overwrites the four rotation words at +0x1C to +0x28 with values near 42, each with its own
// offset in the low bits. A tilt that was not saved and put back therefore differs clearly from
// the small angles the tests set.
void scribble_blade(rt::Cpu& c) {
  for (u32 off = 0x1C; off < 0x2C; off += 4) rt::write32(c, kChild + off, 0x42280000 + off);
}
void cos_angle_stand_in(rt::Cpu& c) {
  logged<0x8000DCA8, 2, 0, 4>(c);
  c.regs.fpr[1].ps0 = single(c, kAnswers + kCosAngle);
}
// The rotation of a matrix: the three words at its start.
void rotation_stand_in(rt::Cpu& c) {
  logged<0x80379C24, 2, 0>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, rt::read32(c, c.regs.gpr[3] + 4 * k));
}
// One body serves both lookups of a point: Slot chooses which prepared answer is copied to the
// address in r4. The floating-point registers are spoiled afterwards, so a caller that keeps a
// float in a volatile register across the call is found out.
template <u32 Target, u32 Slot>
void point_stand_in(rt::Cpu& c) {
  logged<Target, 2, 0>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, rt::read32(c, kAnswers + Slot + 4 * k));
  clobber_floats(c);
}
// Hands out a different joint on each call, the first from kLoadAnswers and the second from the
// word after it. The counter lives in guest memory, where check sets it back to zero; without
// that, the next spawn would read past the prepared answers.
void load_joint_stand_in(rt::Cpu& c) {
  logged<0x80370E44, 1, 0>(c);
  const u32 n = rt::read32(c, kAnswers + kLoads);
  rt::write32(c, kAnswers + kLoads, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + kLoadAnswers + 4 * n);
}
// A state change may alter both the blade's rotation and the volatile float registers, so code
// under test has to keep the tilt somewhere safer and write it back after this call. The state
// word at 0x24 is left alone here, and the tests set it themselves.
void enter_state_stand_in(rt::Cpu& c) {
  logged<0x80268E5C, 3, 0>(c);
  scribble_blade(c);
  clobber_floats(c);
}
void stage_coll_stand_in(rt::Cpu& c) {
  logged<0x8026E0F4, 1, 0>(c);
  scribble_blade(c);
}
// The answer depends on the argument, 0 giving 1 and 2 giving 7, so handing on the wrong pass or
// dropping the result shows up later in the log.
void draw_mode_stand_in(rt::Cpu& c) {
  logged<0x80390EB8, 1, 0>(c);
  c.regs.gpr[3] = 3 * c.regs.gpr[3] + 1;
}
void part_joint_stand_in(rt::Cpu& c) {
  logged<0x80086630, 2, 0>(c);
  c.regs.gpr[3] = kHand;
}
void catch_part_stand_in(rt::Cpu& c) {
  logged<0x800EBEC4, 1, 0>(c);
  c.regs.gpr[3] = 31;
}

// Builds the whole scene once: the guest code, the ported unit, a logging function for each
// outside call, and the item with its joints and attributes. The tests then change just the words
// their cases are about.
struct Bench {
  Bench() {
    bench.load(guest_code_item_boomerang());
    bench.register_unit("vantor/it/kinds/ithestorboomerang");
    // The kind names the register that carries the result, r3 or f1. It defaults to none, so a
    // function whose answer the caller uses has to be registered with its kind.
    const auto stand_in = [&](u32 addr, rt::HostFn fn, rt::ReturnKind kind = rt::return_kind::none) {
      bench.register_port(addr, fn, kind);
    };
    stand_in(0x80388220, logged<0x80388220, 3, 0>);
    stand_in(0x803732E8, logged<0x803732E8, 1, 0>);
    stand_in(0x8026EECC, logged<0x8026EECC, 2, 0>);
    stand_in(0x80390EB8, draw_mode_stand_in, rt::return_kind::r3);
    stand_in(0x803709DC, logged<0x803709DC, 4, 0>);
    stand_in(0x80272A18, logged<0x80272A18, 1, 0>);
    stand_in(0x8026BB68, si::centre_stand_in);
    stand_in(0x80268B18, si::create_stand_in<kCreated>, rt::return_kind::r3);
    stand_in(0x80275158, logged<0x80275158, 1, 1>);
    stand_in(0x803263D4, si::sinf_stand_in, rt::return_kind::f1);
    stand_in(0x80326240, si::cosf_stand_in, rt::return_kind::f1);
    stand_in(0x800872A4, answering<0x800872A4, 1, kKind>, rt::return_kind::r3);
    stand_in(0x80370E44, load_joint_stand_in, rt::return_kind::r3);
    stand_in(0x8036FB5C, logged<0x8036FB5C, 4, 0>);
    stand_in(0x8036F8BC, logged<0x8036F8BC, 1, 1>);
    stand_in(0x80272A3C, logged<0x80272A3C, 1, 0>);
    stand_in(0x8026AB54, logged<0x8026AB54, 3, 0>);
    stand_in(0x800EBF20, answering<0x800EBF20, 1, kSideFlag>, rt::return_kind::r3);
    stand_in(0x80086630, part_joint_stand_in, rt::return_kind::r3);
    stand_in(0x80379C24, rotation_stand_in);
    stand_in(0x8027429C, logged<0x8027429C, 2, 0, 4>);
    stand_in(0x8026B3A8, logged<0x8026B3A8, 1, 0>);
    stand_in(0x8000BA0C, logged<0x8000BA0C, 1, 1>);
    stand_in(0x800EC03C, logged<0x800EC03C, 1, 0>);
    stand_in(0x8026A8EC, logged<0x8026A8EC, 1, 0>);
    stand_in(0x80371590, logged<0x80371590, 1, 0>);
    stand_in(0x80370928, logged<0x80370928, 1, 0>);
    stand_in(0x8026AF0C, logged<0x8026AF0C, 4, 0>);
    stand_in(0x8036F6B4, logged<0x8036F6B4, 1, 0>);
    stand_in(0x80268E5C, enter_state_stand_in);
    stand_in(0x800EBFDC, answering<0x800EBFDC, 1, kPhase5>, rt::return_kind::r3);
    stand_in(0x800EBEEC, point_stand_in<0x800EBEEC, kTarget>);
    stand_in(0x80022C30, si::atan2f_stand_in, rt::return_kind::f1);
    stand_in(0x8000DCA8, cos_angle_stand_in, rt::return_kind::f1);
    stand_in(0x8000DC6C, si::mirror_stand_in);
    stand_in(0x802762BC, logged<0x802762BC, 1, 0>);
    stand_in(0x8026E0F4, stage_coll_stand_in);
    stand_in(0x800EC00C, answering<0x800EC00C, 1, kPhase1>, rt::return_kind::r3);
    stand_in(0x800EBFCC, answering<0x800EBFCC, 1, kBit2219>, rt::return_kind::r3);
    stand_in(0x800EC4B4, logged<0x800EC4B4, 1, 0>);
    stand_in(0x800EBEC4, catch_part_stand_in, rt::return_kind::r3);
    stand_in(0x800866DC, point_stand_in<0x800866DC, kBone>);
    stand_in(0x8026B894, logged<0x8026B894, 2, 0>, rt::return_kind::r3);
    stand_in(kThrownCallback, logged<kThrownCallback, 1, 0>);
    rt::Cpu& c = bench.cpu();
    const f64 consts[] = {0.0, 1.0, 3.141592653589793, 6.283185307179586, -3.141592653589793, -6.283185307179586, 0.5,
                          3.0, 2.0, 4503599627370496.0};
    // The ten doubles fill 80 bytes, which is why the two single constants follow at +80 and +84.
    // Adding a double to the list would run into them.
    for (u32 i = 0; i < std::size(consts); ++i) rt::write64(c, kConsts + 8 * i, std::bit_cast<u64>(consts[i]));
    rt::write32(c, kConsts + 80, 0x3C8EFA35);
    put(c, kConsts + 84, -1.0f);
    // These links are the paths the unit follows: from the GObj to its root joint and item, from
    // the root to the blade, and from the item through the kind's data to the attributes and the
    // animation set.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kRoot + 0x10, kChild);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kKindData + 0xC, kAnimSet);
    rt::write32(c, kAnimSet, 0xA1);
    rt::write32(c, kAnimSet + 4, 0xA2);
    rt::write32(c, kAnimSet + 8, 0xA3);
    rt::write32(c, kItem + 0xB8, kLogic);
    // The two low bits are set on purpose. A PowerPC branch through a register ignores them, so
    // the call must still land on kThrownCallback, where the logging function is registered; a
    // port that used the raw word would miss it.
    rt::write32(c, kLogic + 0x14, kThrownCallback | 3);
    rt::write32(c, kItem + 0xDC4, 31);
    put(c, kItem + 0x2C, 1.0f);
    rt::write32(c, kItem + kThrowerWord, kThrower);
    // The first three attributes are whole numbers, two lives and the count of tilt frames, while
    // the ones in the list below are floats. Writing one kind as the other would give the unit a
    // nonsensical value.
    rt::write32(c, kAttrs + 0x00, 90);
    rt::write32(c, kAttrs + 0x04, 120);
    rt::write32(c, kAttrs + 0x08, 4);
    const std::pair<u32, f32> attrs[] = {{0x0C, 0.5f},  {0x14, 6.0f},  {0x18, 1.0f},  {0x1C, 30.0f},
                                         {0x20, 10.0f}, {0x24, 20.0f}, {0x28, 15.0f}, {0x2C, 2.0f},
                                         {0x30, 1.5f},  {0x38, 10.0f}, {0x3C, 3.0f},  {0x40, 5.0f}};
    for (const auto& [off, v] : attrs) put(c, kAttrs + off, v);
    // Eleven words with different values, 0xD0 to 0xDA, so taking one from the wrong offset
    // changes what is logged.
    for (u32 i = 0; i < 11; ++i) rt::write32(c, kAttrs + 0x44 + 4 * i, 0xD0 + i);
    // The hand's matrix starts with the rotation the stand-in reads.
    put(c, kHand + 0x44, 0.25f);
    put(c, kHand + 0x48, -0.5f);
    put(c, kHand + 0x4C, 1.75f);
    put(c, kChild + 0x44, -0.125f);
    put(c, kChild + 0x48, 0.375f);
    put(c, kChild + 0x4C, 2.5f);
    // r14 to r31 belong to the caller under the PowerPC calling convention. Each gets its own
    // pattern, r14 for instance 0x0E0E0E0E, so that one lost or swapped by a call can be
    // recognised.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
  }
  // Runs one function by the lockstep comparison and returns its r3. The log and the joint counter
  // are cleared first, but the rest of guest memory is not, so a case must write again whatever an
  // earlier call could have changed.
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(bench.cpu(), kLog, 0);
    rt::write32(bench.cpu(), kAnswers + kLoads, 0);
    return testing::expect_clean_check(bench, counts, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct BoomerangLockstep : ::testing::Test {
  // b has to stay ahead of c, because members are initialised in the order of their declaration
  // and c refers into the bench. GoogleTest makes a new fixture for each test, so changes made in
  // one do not reach the next.
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  void images(u32 a, u32 second) {
    rt::write32(c, kItem + kImageJoint, a);
    rt::write32(c, kItem + kImageJoint + 4, second);
  }
  void answer(u32 slot, u32 v) { rt::write32(c, kAnswers + slot, v); }
  void point(u32 slot, f32 x, f32 y, f32 z) {
    put(c, kAnswers + slot, x);
    put(c, kAnswers + slot + 4, y);
    put(c, kAnswers + slot + 8, z);
  }
};

TEST_F(BoomerangLockstep, HeldQueryDrawingAndRemoval) {
  // State 0 alone counts as held. The two large values are negative when read as signed, so a test
  // for "not above zero" in place of "equal to zero" would give itself away.
  for (const u32 state : {0u, 1u, 3u, 0xFFFFFFFFu, 0x80000000u}) {
    rt::write32(c, kItem + 0x24, state);
    EXPECT_EQ(b.check("held", kHeldQuery, {kGObj}), state == 0 ? 1u : 0u);
  }
  struct Images {
    const char* what;
    u32 first, second;
  };
  for (const Images k : {Images{"both", kImage0, kImage1}, Images{"none", 0, 0}, Images{"second only", 0, kImage1},
                         Images{"first only", kImage0, 0}}) {
    for (const u32 pass : {0u, 2u}) {
      images(k.first, k.second);
      b.check(k.what, kDraw, {kGObj, pass});
    }
    // The joints are written again before the removal, which must leave both words at zero
    // whichever of them was set. A word left behind would point at a joint already removed.
    images(k.first, k.second);
    b.check(k.what, kRemoveImages, {kGObj});
    EXPECT_EQ(rt::read32(c, kItem + kImageJoint), 0u);
    EXPECT_EQ(rt::read32(c, kItem + kImageJoint + 4), 0u);
  }
}

TEST_F(BoomerangLockstep, SpawnHidesItsAfterImagesAtTheSpawnPosition) {
  struct Case {
    const char* what;
    // life is stored as a whole number, and 16777217 is 2^24 + 1, the first one a single float
    // cannot hold, so the case shows how the conversion rounds. facing is a double because 0.1
    // differs between double and single.
    u32 created, life, kind;
    f64 facing;
    u32 first, second;
    f32 glance_degrees;
  };
  const Case cases[] = {
      {"usual", kGObj, 90, 6, 1.0, kImage0, kImage1, 30.0f},
      {"facing left, other kind", kGObj, 90, 3, -1.0, kImage0, kImage1, 45.0f},
      {"a facing that is not a single", kGObj, 16777217, 6, 0.1, kImage0, kImage1, 1.0f},
      {"no first after-image", kGObj, 1, 6, 1.0, 0, kImage1, 0.0f},
      {"no after-images", kGObj, 0, 6, 1.0, 0, 0, -30.0f},
      {"glance angle not a number", kGObj, 90, 6, 1.0, kImage0, kImage1, kNaN},
      {"no item made", 0, 90, 6, 1.0, kImage0, kImage1, 30.0f},
  };
  put(c, kPoint, 10.0f);
  put(c, kPoint + 4, 20.0f);
  put(c, kPoint + 8, 30.0f);
  // The item's own position differs from the point passed in, 8.0 against 10.0 for x, so the
  // result tells which of the two the after-images take.
  put(c, kItem + 0x4C, 8.0f);
  put(c, kItem + 0x50, -2.0f);
  put(c, kItem + 0x54, 0.5f);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    answer(kCreated, k.created);
    answer(kKind, k.kind);
    answer(kLoadAnswers, k.first);
    answer(kLoadAnswers + 4, k.second);
    rt::write32(c, kAttrs + 0x00, k.life);
    put(c, kAttrs + 0x1C, k.glance_degrees);
    // Fills the 113 words of the kind's variables with a pattern, so that nothing from the case
    // before passes for a value the spawn wrote and a variable it leaves alone is easy to see.
    for (u32 off = 0xDD8; off < 0xF9C; off += 4) rt::write32(c, kItem + off, 0xA5A5A5A5);
    // The two images get different joint flags, so one spawn covers two situations; 0x02000000 is
    // the flag that the replay test further down lists as "no marking".
    for (const u32 image : {kImage0, kImage1}) rt::write32(c, image + 0x14, image == kImage0 ? 0x40 : 0x02000000);
    c.regs.fpr[1].ps0 = k.facing;
    EXPECT_EQ(b.check(k.what, kSpawn, {kThrower, kPoint, 31, 0x11}), k.created);
    // The after-image takes its x of 8.0 from the item. Without an item, or without a first joint,
    // there is nothing to look at, so those cases rest on the lockstep comparison alone.
    if (k.created != 0 && k.first != 0) {
      EXPECT_EQ(single(c, kImage0 + 0x38), 8.0f) << k.what;
    }
  });
}

TEST_F(BoomerangLockstep, ThrowSetsLifeAnglesAndRates) {
  // side_flag chooses between the two lives. Its value 0x100 is nonzero with an empty low byte, so
  // it separates a test of the whole word from a test of one byte. angle is a double, as 0.1 has
  // no exact single.
  struct Case {
    const char* what;
    f32 facing;
    u32 side_flag;
    f64 angle;
    u32 first, second, flags;
  };
  const Case cases[] = {
      {"right", 1.0f, 0, 0.5, kImage0, kImage1, 0x0},
      {"left, the other life", -1.0f, 1, 0.5, kImage0, 0, 0x40},
      {"facing zero", 0.0f, 0x100, -3.0, 0, kImage1, 0x00800000},
      {"facing not a number", kNaN, 0, 2.0, 0, 0, 0x02000000},
      {"angle not a single", 1.0f, 0, 0.1, kImage0, kImage1, 0x0},
      {"quaternion root", 1.0f, 0, 1.0, kImage0, kImage1, 0x00020000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0x2C, k.facing);
    answer(kSideFlag, k.side_flag);
    images(k.first, k.second);
    rt::write32(c, kRoot + 0x14, k.flags);
    // The quaternion bit is taken off the blade, so that case is about the root alone.
    rt::write32(c, kChild + 0x14, k.flags & ~0x00020000u);
    put(c, kPoint, 4.0f);
    put(c, kPoint + 4, -1.0f);
    put(c, kPoint + 8, 0.0f);
    c.regs.fpr[1].ps0 = k.angle;
    b.check(k.what, kThrow, {kGObj, kPoint});
  });
}

TEST_F(BoomerangLockstep, CoreSoundsTurnsStartsImagesCountsAndRecords) {
  // The three timers come first, then the words that steer the frame. An index of 15 is the last
  // slot of the ring, so a pose recorded there is the point where the index has to come round to
  // 0. The values 0, 1 and 2 in shown0 and shown1 separate "zero", "nonzero" and "running".
  struct Case {
    const char* what;
    f32 sound, image_timer, life;
    u32 kind, turn, shown0, shown1, index, state;
  };
  const Case cases[] = {
      {"sound due, kind 6", 0.0f, 5.0f, 10.0f, 6, 0, 0, 0, 0, 1},
      {"sound due at negative zero", -0.0f, 5.0f, 10.0f, 7, 0, 0, 0, 0, 1},
      {"sound not due", 0.5f, 5.0f, 10.0f, 6, 0, 0, 0, 0, 2},
      {"sound timer not a number", kNaN, 5.0f, 10.0f, 6, 0, 0, 0, 0, 1},
      {"the turn event", 3.0f, 5.0f, 10.0f, 6, 1, 0, 0, 15, 1},
      {"the turn event in state 3", 3.0f, 5.0f, 10.0f, 6, 1, 2, 0, 3, 3},
      {"recording after the turn", 3.0f, 5.0f, 10.0f, 6, 2, 0, 0, 15, 2},
      {"recording in state 3", 3.0f, 5.0f, 10.0f, 6, 0, 0, 0, 7, 3},
      {"first image due", 3.0f, 1.0f, 10.0f, 6, 0, 0, 0, 0, 1},
      {"first image not due", 3.0f, 1.5f, 10.0f, 6, 0, 0, 0, 0, 1},
      {"second image due", 3.0f, 1.0f, 10.0f, 6, 0, 2, 0, 0, 1},
      {"both shown", 3.0f, 1.0f, 10.0f, 6, 0, 2, 2, 0, 1},
      {"first word odd", 3.0f, 1.0f, 10.0f, 6, 0, 1, 0, 0, 1},
      {"second shown alone", 3.0f, 1.0f, 10.0f, 6, 0, 0, 2, 0, 1},
      {"image timer not a number", 3.0f, kNaN, 10.0f, 6, 0, 0, 0, 0, 1},
      {"life out", 3.0f, 5.0f, 0.0f, 6, 2, 0, 0, 4, 3},
      {"life below zero", 3.0f, 5.0f, -1.0f, 6, 0, 0, 0, 4, 1},
      {"life not a number", 3.0f, 5.0f, kNaN, 6, 2, 0, 0, 4, 3},
      {"last frame of life", 3.0f, 5.0f, 1.0f, 6, 2, 2, 2, 4, 3},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + kSoundTimer, k.sound);
    put(c, kItem + kImageTimer, k.image_timer);
    put(c, kItem + 0xD44, k.life);
    rt::write32(c, kItem + kThrowerKind, k.kind);
    rt::write32(c, kItem + 0xDAC, k.turn);
    rt::write32(c, kItem + 0xDB0, k.shown0);
    rt::write32(c, kItem + 0xDB4, k.shown1);
    rt::write32(c, kItem + kHistoryIndex, k.index);
    rt::write32(c, kItem + 0x24, k.state);
    rt::write32(c, kItem + kImageSlot, 15);
    rt::write32(c, kItem + kImageSlot + 4, 3);
    images(kImage0, kImage1);
    put(c, kItem + 0x4C, 2.5f);
    const u32 r3 = b.check(k.what, kCore, {kGObj});
    // The result is 1 once life is at or below zero. A life of 1.0 must still give 0, so the last
    // frame is played in full, and a NaN gives 0 because its comparison with zero is false.
    EXPECT_EQ(r3, k.life <= 0.0f ? 1u : 0u) << k.what;
    for (const u32 fn : {kAnim1, kAnim2}) {
      // kCore has already counted the life and may have moved the turn word, so both are set back
      // before each of the two callbacks. Otherwise a life of 1.0 could run out here and the
      // results would no longer match.
      put(c, kItem + 0xD44, k.life);
      rt::write32(c, kItem + 0xDAC, k.turn);
      EXPECT_EQ(b.check(k.what, fn, {kGObj}), r3);
    }
  });
}

TEST_F(BoomerangLockstep, AfterImagesStartAndReplayTheRing) {
  struct Case {
    const char* what;
    u32 first, second, shown0, shown1, slot0, slot1, flags;
  };
  const Case cases[] = {
      {"both running", kImage0, kImage1, 2, 2, 0, 15, 0x0},
      {"first only running", kImage0, kImage1, 2, 0, 7, 3, 0x40},
      {"second only running", kImage0, kImage1, 1, 2, 7, 14, 0x00800040},
      {"no marking", kImage0, kImage1, 2, 2, 15, 15, 0x02000000},
      {"second absent", kImage0, 0, 2, 2, 2, 2, 0x0},
      {"none", 0, 0, 2, 2, 2, 2, 0x0},
      {"quaternion", kImage0, kImage1, 2, 2, 1, 1, 0x00020000},
  };
  for (u32 s = 0; s < 16; ++s)
    for (u32 k = 0; k < 3; ++k) {
      // Each slot is recognisable by its numbers: slot 3 holds the position 3.0, 3.25, 3.5 and the
      // rotation -3.0, -3.5, -4.0. An image that reads a neighbouring slot, or mixes up position
      // and rotation, is therefore seen at once.
      put(c, kItem + kHistoryPos + 12 * s + 4 * k, f32(s) + 0.25f * f32(k));
      put(c, kItem + kHistoryRot + 12 * s + 4 * k, -f32(s) - 0.5f * f32(k));
    }
  // A NaN with extra low bits set in the first rotation word of slot 3. Replaying the pose must
  // carry the bits over unchanged, which arithmetic on the value might not do.
  rt::write32(c, kItem + kHistoryRot + 12 * 3, 0x7FC00005);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Both images are started one after the other on the same item, also where a joint is absent.
    // Joints and slots are then written anew for the replay, since starting an image may change
    // its slot.
    for (const u32 index : {0u, 1u}) {
      images(k.first, k.second);
      rt::write32(c, kItem + kImageSlot, k.slot0);
      rt::write32(c, kItem + kImageSlot + 4, k.slot1);
      rt::write32(c, kImage0 + 0x14, k.flags);
      rt::write32(c, kImage1 + 0x14, k.flags);
      b.check(fmt::format("{} start {}", k.what, index), kStartImage, {kGObj, index});
    }
    images(k.first, k.second);
    rt::write32(c, kItem + 0xDB0, k.shown0);
    rt::write32(c, kItem + 0xDB4, k.shown1);
    rt::write32(c, kItem + kImageSlot, k.slot0);
    rt::write32(c, kItem + kImageSlot + 4, k.slot1);
    b.check(k.what, kAnimateImages, {kGObj});
  });
}

TEST_F(BoomerangLockstep, DefaultPoseAndStateEntriesKeepTheBladesTilt) {
  b.check("default pose", kDefaultPose, {kGObj});
  b.check("state 1", kEnter1, {kGObj, 0x77});
  b.check("nothing", kNothing, {kGObj});
  struct Case {
    // tilt_frames is unsigned, and 0xFFFFFFFF checks that it is not taken for -1. Zero frames is
    // the other extreme, where spreading the tilt over the frames would have nothing to divide by.
    const char* what;
    u32 state, tilt_frames;
    f32 z;
    u32 first, second, flags;
  };
  const Case cases[] = {
      {"from state 1", 1, 4, 0.75f, kImage0, kImage1, 0x0},
      {"from state 2", 2, 3, -0.3f, 0, kImage1, 0x40},
      {"from state 0, no frames", 0, 0, 1.0f, kImage0, 0, 0x02000000},
      {"most frames", 1, 0xFFFFFFFF, 1.0f, 0, 0, 0x0},
      {"tilt not a number", 3, 5, kNaN, kImage0, kImage1, 0x00800000},
      {"quaternion root", 1, 4, 0.5f, kImage0, kImage1, 0x00020000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kEnter2, kEnter3}) {
      rt::write32(c, kItem + 0x24, k.state);
      rt::write32(c, kAttrs + 0x08, k.tilt_frames);
      images(k.first, k.second);
      put(c, kChild + 0x1C, 0.125f);
      put(c, kChild + 0x20, -0.25f);
      put(c, kChild + 0x24, k.z);
      // This pattern is a signalling NaN. Passing it through a float conversion on the host can
      // turn it into a quiet one, so the word keeps its bits only if it is saved and restored
      // without such a conversion.
      rt::write32(c, kChild + 0x28, 0x7F800003);
      rt::write32(c, kRoot + 0x14, k.flags);
      rt::write32(c, kChild + 0x14, k.flags & ~0x00020000u);
      put(c, kItem + kModel, -2.5f);
      b.check(fmt::format("{} at {:#x}", k.what, fn), fn, {kGObj});
      // The state entry has overwritten this word with a value near 42, so reading -0.25 proves
      // that the rotation was put back after the state change and not before it.
      EXPECT_EQ(single(c, kChild + 0x20), -0.25f) << k.what;
    }
  });
}

// The speed is the length of (vx, vy), less the step on each frame. For (3, 4) that is 5.0 - 0.5 =
// 4.5, well above the least of 1.0; for 1.5 it is exactly 1.0, the border case; for 0.5 nothing is
// left and the blade turns back.
TEST_F(BoomerangLockstep, OutwardFlightSlowsAndTurnsBackBelowTheLeastSpeed) {
  struct Case {
    const char* what;
    f32 vx, vy, step, least, flight;
    u32 released;
  };
  const Case cases[] = {
      {"fast", 3.0f, 4.0f, 0.5f, 1.0f, 1.0f, 0},
      {"exactly the least after the step", 1.5f, 0.0f, 0.5f, 1.0f, 0.0f, 0},
      {"below the least", 0.5f, 0.0f, 0.5f, 1.0f, 2.0f, 0},
      {"below the least, angle negative", 0.5f, 0.0f, 0.5f, 1.0f, -2.0f, 0},
      {"at rest", 0.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0},
      {"not a number", kNaN, 1.0f, 0.5f, 1.0f, 1.0f, 0},
      {"least not a number", 2.0f, 1.0f, 0.5f, kNaN, 1.0f, 0},
      {"released", 3.0f, 4.0f, 0.5f, 1.0f, 1.0f, 1},
      {"released word odd", 3.0f, 4.0f, 0.5f, 100.0f, 1.0f, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kPhys1, kPhys2}) {
      // Each input is written again for the second function, since the first run has slowed the
      // velocity and may have turned the angle.
      put(c, kItem + 0x40, k.vx);
      put(c, kItem + 0x44, k.vy);
      put(c, kAttrs + 0x0C, k.step);
      put(c, kAttrs + 0x18, k.least);
      put(c, kItem + kFlight, k.flight);
      rt::write32(c, kItem + kReleased, k.released);
      rt::write32(c, kItem + 0x24, 2);
      b.check(k.what, fn, {kGObj});
    }
  });
}

TEST_F(BoomerangLockstep, StageContactPicksTheSurfaceAndGlancesOrTurns) {
  struct Case {
    const char* what;
    f32 facing;
    u32 flags, released;
    // glance is the limit that the cosine between flight and surface is held against. With -0.5, a
    // cosine of -0.1 is a grazing touch, -0.9 is a head-on hit, and the ceiling case sits exactly
    // on the limit. Zero and negative zero stand for a flight along the surface.
    f32 cos_angle, glance;
  };
  const Case cases[] = {
      {"wall ahead, grazing", 1.0f, 0x18001, 0, -0.1f, -0.5f},
      {"wall behind only", 1.0f, 0x0FC0, 0, -0.1f, -0.5f},
      {"wall on the left, facing left", -1.0f, 0x0040, 0, -0.9f, -0.5f},
      {"ceiling, head-on", 1.0f, 0x2000, 0, -0.5f, -0.5f},
      {"floor, head-on", 1.0f, 0x8000, 0, -1.0f, -0.5f},
      {"floor, moving away", kNaN, 0x10000, 0, 0.0f, -0.5f},
      {"floor, negative zero", 1.0f, 0x10000, 0, -0.0f, -0.5f},
      {"cosine not a number", 1.0f, 0x10000, 0, kNaN, -0.5f},
      {"no contact", 1.0f, 0x0, 0, -0.9f, -0.5f},
      {"other bits only", 1.0f, 0xFFFE0000, 0, -0.9f, -0.5f},
      {"released", 1.0f, 0x18001, 1, -0.1f, -0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0x2C, k.facing);
    rt::write32(c, kItem + 0x4AC, k.flags);
    rt::write32(c, kItem + kReleased, k.released);
    put(c, kAnswers + kCosAngle, k.cos_angle);
    put(c, kItem + kGlance, k.glance);
    put(c, kItem + 0x40, 3.0f);
    put(c, kItem + 0x44, -1.0f);
    // The surfaces' normals lie 0x14 bytes apart. Each is set to (0.6, 0.8), which has length 1,
    // as 0.36 + 0.64 = 1.
    for (const u32 normal : {0x4CCu, 0x4E0u, 0x4F4u, 0x508u}) {
      put(c, kItem + normal, 0.6f);
      put(c, kItem + normal + 4, 0.8f);
    }
    // The stage collision overwrites the blade's rotation, so this tilt of 0.5 survives only if
    // the callback puts it back.
    put(c, kChild + 0x24, 0.5f);
    rt::write32(c, kRoot + 0x14, 0);
    rt::write32(c, kChild + 0x14, 0);
    put(c, kItem + kFlight, 0.5f);
    EXPECT_EQ(b.check(k.what, kColl2, {kGObj}), 0u);
    EXPECT_EQ(b.check(k.what, kColl1, {kGObj}), 0u);
    // kContact is also called directly, with a normal pointing straight up. The velocity is not
    // set again between the three calls, so this one starts from whatever the two collision
    // callbacks left.
    put(c, kNormal, 0.0f);
    put(c, kNormal + 4, 1.0f);
    b.check(k.what, kContact, {kGObj, kNormal});
  });
}

TEST_F(BoomerangLockstep, HomingTurnsByAtMostTheLimit) {
  struct Case {
    const char* what;
    u32 thrower;
    // frames is what remains for homing, limit the most the angle may change in one call. The case
    // "across the back" has the flight at 3.0 and the target at about -3.0: the plain difference
    // is -6.0, but the short way round is only about 0.28.
    f32 frames, flight, limit, tx, ty;
  };
  const Case cases[] = {
      {"no thrower", 0, 5.0f, 1.0f, 0.1f, 3.0f, 4.0f},
      {"turn clamped up", kThrower, 10.0f, 0.5f, 0.125f, 3.0f, 4.0f},
      {"turn clamped down", kThrower, 10.0f, 1.5f, 0.125f, 4.0f, -3.0f},
      {"turn within", kThrower, 1.0f, 0.9f, 0.5f, 3.0f, 4.0f},
      {"across the back", kThrower, 10.0f, 3.0f, 1.0f, -10.0f, -1.4f},
      {"no frames left", kThrower, 0.0f, 1.0f, 0.1f, 3.0f, 4.0f},
      {"frames below zero", kThrower, -1.0f, 1.0f, 0.1f, 3.0f, 4.0f},
      {"frames not a number", kThrower, kNaN, 1.0f, 0.1f, 3.0f, 4.0f},
      {"on the target", kThrower, 10.0f, 1.0f, 0.1f, 0.0f, 0.0f},
      {"flight beyond a turn", kThrower, 10.0f, 6.2f, 1.0f, 1.0f, 0.5f},
      {"target not a number", kThrower, 10.0f, 1.0f, 0.1f, kNaN, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const f32 facing : {1.0f, -1.0f}) {
      rt::write32(c, kItem + kThrowerWord, k.thrower);
      put(c, kItem + kHomingFrames, k.frames);
      put(c, kItem + kFlight, k.flight);
      put(c, kItem + kTurnLimit, k.limit);
      put(c, kItem + 0x2C, facing);
      // With the item at the origin, the target's coordinates are also its offset, so (0, 0) is
      // the case where there is no direction to steer in.
      put(c, kItem + 0x4C, 0.0f);
      put(c, kItem + 0x50, 0.0f);
      point(kTarget, k.tx, k.ty, 7.0f);
      b.check(k.what, kHoming, {kGObj});
    }
  });
}

TEST_F(BoomerangLockstep, TurnBackReversesTheAngleWithItsLimit) {
  struct Case {
    const char* what;
    f32 flight;
  };
  // The single nearest to pi is slightly above the double pi kept at kConsts + 16, so 3.1415927f
  // already falls beyond the half turn. Negative zero tells a comparison with zero from a look at
  // the sign bit.
  const Case cases[] = {{"zero", 0.0f},         {"negative zero", -0.0f},      {"positive", 1.0f},  {"negative", -1.0f},
                        {"not a number", kNaN}, {"just above pi", 3.1415927f}, {"below -pi", -4.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The second argument selects the turn limit. 0x100 is nonzero with a zero low byte, so it
    // shows whether the whole word is tested.
    for (const u32 which : {0u, 1u, 0x100u}) {
      put(c, kItem + kFlight, k.flight);
      rt::write32(c, kItem + 0x24, 2);
      rt::write32(c, kChild + 0x14, 0);
      rt::write32(c, kRoot + 0x14, 0);
      b.check(fmt::format("{} limit {}", k.what, which), kTurnBack, {kGObj, which});
    }
  });
}

TEST_F(BoomerangLockstep, ReturnTiltsHomesAndEndsByTheThrower) {
  struct Case {
    const char* what;
    // A catch needs state 3 and a near thrower: the target (1, 1) is 1.41 away, inside the
    // distance of 2.0, while (3, 4) is exactly 5.0 away with a distance of 5.0. Either phase1 or
    // bit2219 makes the thrower busy, and owner then decides whether the boomerang still belongs
    // to the same fighter.
    u32 state, thrower, owner, released, phase1, bit2219;
    f32 vx, vy, fastest, catch_distance, tx, ty;
  };
  const Case cases[] = {
      {"far, faster", 3, kThrower, kThrower, 0, 0, 0, 3.0f, 4.0f, 6.0f, 2.0f, 30.0f, 40.0f},
      {"faster than the greatest", 3, kThrower, kThrower, 0, 0, 0, 5.0f, 5.0f, 6.0f, 2.0f, 30.0f, 40.0f},
      {"greatest not a number", 3, kThrower, kThrower, 0, 0, 0, 3.0f, 4.0f, kNaN, 2.0f, 30.0f, 40.0f},
      {"caught", 3, kThrower, kThrower, 0, 0, 0, 1.0f, 0.0f, 6.0f, 2.0f, 1.0f, 1.0f},
      {"thrower busy", 3, kThrower, kThrower, 0, 1, 0, 1.0f, 0.0f, 6.0f, 2.0f, 1.0f, 1.0f},
      {"thrower busy, the sign bit", 3, kThrower, kThrower, 0, 0x80000000, 0, 1.0f, 0.0f, 6.0f, 2.0f, 1.0f, 1.0f},
      {"thrower's flag", 3, kThrower, kThrower, 0, 0, 0x10, 1.0f, 0.0f, 6.0f, 2.0f, 1.0f, 1.0f},
      {"busy, owned by another", 3, kThrower, kOther, 0, 1, 0, 1.0f, 0.0f, 6.0f, 2.0f, 1.0f, 1.0f},
      {"busy, no owner", 3, kThrower, 0, 0, 1, 0, 1.0f, 0.0f, 6.0f, 2.0f, 1.0f, 1.0f},
      {"no thrower", 3, 0, kThrower, 0, 0, 0, 1.0f, 0.0f, 6.0f, 2.0f, 1.0f, 1.0f},
      {"exactly at the catch distance", 3, kThrower, kThrower, 0, 0, 0, 1.0f, 0.0f, 6.0f, 5.0f, 3.0f, 4.0f},
      {"near but not in state 3", 2, kThrower, kThrower, 0, 0, 0, 1.0f, 0.0f, 6.0f, 2.0f, 1.0f, 1.0f},
      {"released", 3, kThrower, kThrower, 1, 0, 0, 1.0f, 0.0f, 6.0f, 2.0f, 1.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kItem + 0x24, k.state);
    rt::write32(c, kItem + kThrowerWord, k.thrower);
    rt::write32(c, kItem + 0x518, k.owner);
    rt::write32(c, kItem + kReleased, k.released);
    answer(kPhase1, k.phase1);
    answer(kBit2219, k.bit2219);
    put(c, kItem + 0x40, k.vx);
    put(c, kItem + 0x44, k.vy);
    // The greatest speed is 6.0 in most cases: (3, 4) at 5.0 is below it, (5, 5) at 7.07 above it.
    // With a NaN here the comparison is false whichever way it is written, which separates "above"
    // from "not at most".
    put(c, kAttrs + 0x14, k.fastest);
    put(c, kAttrs + 0x2C, k.catch_distance);
    put(c, kItem + 0x4C, 0.0f);
    put(c, kItem + 0x50, 0.0f);
    point(kTarget, k.tx, k.ty, 0.0f);
    put(c, kItem + kHomingFrames, 3.0f);
    put(c, kItem + kFlight, 0.5f);
    put(c, kItem + kTurnLimit, 0.2f);
    images(kImage0, 0);
    b.check(k.what, kPhys3, {kGObj});
  });
  struct Tilt {
    const char* what;
    u32 frames;
    f32 z, step, life;
    u32 flags;
  };
  const Tilt tilts[] = {{"tilting", 2, 1.0f, 0.25f, 5.0f, 0x0},
                        {"no frames", 0, 1.0f, 0.25f, 5.0f, 0x0},
                        {"last frame", 1, -0.5f, 0.5f, 0.0f, 0x40},
                        {"step not a number", 3, 1.0f, kNaN, 1.0f, 0x0},
                        {"quaternion", 2, 1.0f, 0.25f, 5.0f, 0x00020000}};
  both_fp_modes::for_cases_in_both_fp_modes(tilts, [&](const Tilt& k) {
    // The tilt is set up by hand, so kAnim3 runs without kEnter3 before it. frames counts the
    // steps still to do, which makes 0 the case where the angle has to stay, even though step is
    // not zero.
    rt::write32(c, kItem + kTiltFrames, k.frames);
    put(c, kChild + 0x24, k.z);
    put(c, kItem + kTiltStep, k.step);
    put(c, kItem + 0xD44, k.life);
    rt::write32(c, kChild + 0x14, k.flags);
    rt::write32(c, kItem + 0x24, 3);
    b.check(k.what, kAnim3, {kGObj});
  });
}

// The thrower's answer is tried as 1, 2 and the sign bit alone, because anything but zero may
// count as having moved on. No floats vary between these cases, and a plain loop takes the place
// of the two floating-point modes.
TEST_F(BoomerangLockstep, HeldBoomerangGoesWhenTheThrowerMovesOn) {
  struct Case {
    const char* what;
    u32 thrower, owner, released, phase5;
  };
  const Case cases[] = {
      {"thrower still in its special", kThrower, kThrower, 0, 0},     {"thrower moved on", kThrower, kThrower, 0, 1},
      {"thrower moved on, owned by another", kThrower, kOther, 0, 1}, {"thrower moved on, no owner", kThrower, 0, 0, 1},
      {"thrower moved on, released", kThrower, kThrower, 1, 1},       {"no thrower", 0, kThrower, 0, 1},
      {"thrower moved on, answered 2", kThrower, kThrower, 0, 2},
      {"thrower moved on, the sign bit", kThrower, kThrower, 0, 0x80000000},
  };
  for (const Case& k : cases) {
    rt::write32(c, kItem + kThrowerWord, k.thrower);
    rt::write32(c, kItem + 0x518, k.owner);
    rt::write32(c, kItem + kReleased, k.released);
    answer(kPhase5, k.phase5);
    EXPECT_EQ(b.check(k.what, kAnim0, {kGObj}), 0u);
    b.check(k.what, kLetGo, {kGObj});
    // The owner word is not written again inside this loop, and kDestroyed clears it, so the
    // second pass also covers an item that has no owner left and no first after-image.
    for (const u32 first : {kImage0, 0u}) {
      images(first, kImage1);
      rt::write8(c, kItem + 0xDCA, 0xFF);
      b.check(k.what, kDestroyed, {kGObj});
      // From 0xFF to 0xEF means that the bit 0x10 is cleared and its seven neighbours are kept.
      EXPECT_EQ(rt::read8(c, kItem + 0xDCA), 0xEFu) << k.what;
      EXPECT_EQ(rt::read32(c, kItem + 0x518), 0u) << k.what;
    }
  }
}

TEST_F(BoomerangLockstep, EventsTurnBackSendOffBounceAndForget) {
  struct Case {
    const char* what;
    u32 state, released;
    f32 flight;
  };
  const Case cases[] = {{"state 0", 0, 0, 1.0f},           {"state 1", 1, 0, 1.0f},
                        {"state 2", 2, 0, -0.0f},          {"state 3", 3, 0, 1.0f},
                        {"state 1, released", 1, 1, 1.0f}, {"state 2, angle not a number", 2, 0, kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Four callbacks share the same cases and must return 0, which keeps the item alive. State,
    // released word and angle are written before each of them, since a turn back changes the
    // angle.
    for (const u32 fn : {kEvent1, kEvent2, kAbsorbed, kAnyTurnBack}) {
      rt::write32(c, kItem + 0x24, k.state);
      rt::write32(c, kItem + kReleased, k.released);
      put(c, kItem + kFlight, k.flight);
      rt::write32(c, kChild + 0x14, 0);
      rt::write32(c, kRoot + 0x14, 0);
      EXPECT_EQ(b.check(k.what, fn, {kGObj}), 0u);
    }
  });
  struct SentOff {
    const char* what;
    // The bit 0x40 decides who sent the boomerang off. 0xBF has each bit but that one and 0x40 has
    // no other, so a wrong mask fails in at least one of the two cases.
    u8 flag_byte;
    u32 thrower, released;
    f32 bx, by, vx, vy, factor;
  };
  const SentOff sent[] = {
      {"by the owner", 0xBF, kThrower, 0, 1.0f, 1.0f, 3.0f, 4.0f, 2.0f},
      {"by the other fighter", 0x40, kThrower, 0, -1.0f, 2.0f, 3.0f, 4.0f, 0.5f},
      {"at the camera bone", 0x00, kThrower, 0, 2.0f, -3.0f, 3.0f, 4.0f, 1.0f},
      {"without a thrower", 0xFF, 0, 0, 5.0f, 5.0f, -1.0f, 0.0f, 1.0f},
      {"at rest", 0x00, kThrower, 0, 5.0f, 5.0f, 0.0f, 0.0f, 1.0f},
      {"already released", 0x00, kThrower, 1, 5.0f, 5.0f, 3.0f, 4.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(sent, [&](const SentOff& k) {
    rt::write8(c, kItem + 0xDCC, k.flag_byte);
    rt::write32(c, kItem + 0x518, kThrower);
    rt::write32(c, kItem + 0xC64, kOther);
    rt::write32(c, kItem + kThrowerWord, k.thrower);
    rt::write32(c, kItem + kReleased, k.released);
    put(c, kItem + 0xD48, 33.0f);
    put(c, kItem + 0xC70, k.factor);
    // The item stands at (2, -3), the same place as the bone in the case "at the camera bone". The
    // direction between them then has no length, which a careless normalising would divide by.
    put(c, kItem + 0x4C, 2.0f);
    put(c, kItem + 0x50, -3.0f);
    put(c, kItem + 0x40, k.vx);
    put(c, kItem + 0x44, k.vy);
    point(kBone, k.bx, k.by, 9.0f);
    put(c, kItem + 0x2C, k.flag_byte == 0x40 ? -1.0f : 1.0f);
    EXPECT_EQ(b.check(k.what, kSentOff, {kGObj}), 0u);
  });
  struct Bounce {
    const char* what;
    f32 vx, vy, nx, ny, facing;
  };
  const Bounce bounces[] = {{"head on", 5.0f, 0.0f, 1.0f, 0.0f, 1.0f},
                            {"along the shield", 0.0f, 4.0f, 1.0f, 0.0f, -1.0f},
                            {"slanted", -2.0f, 1.0f, 0.6f, 0.8f, 0.0f},
                            {"still", 0.0f, 0.0f, 0.0f, 1.0f, kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(bounces, [&](const Bounce& k) {
    put(c, kItem + 0x40, k.vx);
    put(c, kItem + 0x44, k.vy);
    put(c, kItem + 0xC58, k.nx);
    put(c, kItem + 0xC5C, k.ny);
    put(c, kItem + 0x2C, k.facing);
    // Unlike the turn-back events, the bounce takes place on a released boomerang too, so the word
    // is set for these cases.
    rt::write32(c, kItem + kReleased, 1);  // the bounce does not ask
    EXPECT_EQ(b.check(k.what, kShieldBounce, {kGObj}), 0u);
  });
  // The thrower is forgotten when the GObj that goes is the stored one. Another fighter, or a
  // zero, must leave the word as it was; a pointer kept after its fighter has gone would be
  // followed by the homing.
  for (const u32 going : {kThrower, kOther, 0u}) {
    rt::write32(c, kItem + kThrowerWord, kThrower);
    b.check("a GObj goes", kGone, {kGObj, going});
    EXPECT_EQ(rt::read32(c, kItem + kThrowerWord), going == kThrower ? 0u : kThrower);
  }
}

}  // namespace
}  // namespace item_boomerang_lockstep_test
}  // namespace korv::game::item_boomerang_lockstep_test
