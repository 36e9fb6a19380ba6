// The Hestor bomb's unit in lockstep against guest code written from its
// steps, in both floating-point modes: the spawn and its fuse steps from
// the unsigned attributes, the state change that keeps the fuse joint's
// pose, the fuse tick (flash, count-down, creep and both dirty markings),
// every animation callback's restart and fuse step, the thrown state's
// calls at the guest's return addresses, the entries, the gravity, spin and
// rolling friction, the impact checks of the flying states, the explosion
// in and out of a hand, the removal hook, the rebound, the damage and its
// random knock, the forwarders and the owner hook. The stand-ins log what
// they are handed in guest memory; the state change scribbles on the fuse
// joint, so only a pose put back shows as kept.
#include <gtest/gtest.h>

#include <bit>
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

const korv::testing::GuestCode& guest_code_item_hestor_bomb();

namespace korv::game::item_hestor_bomb_lockstep_test {
namespace item_hestor_bomb_lockstep_test {
namespace {

// Entry addresses of the unit's functions. The digit in kAnimN, kPhysN and kCollN is the state
// whose animation, physics or collision callback it is: 0 held, 1 falling, 2 dropped, 3 thrown, 4
// on the ground, 5 exploding, 6 entered air. The tests write the same numbers to the item's state
// word at +0x24.
constexpr u32 kRemovalHook = 0x8029D968, kChangeState = 0x8029D9A4, kFuseTick = 0x8029DB5C, kSpawn = 0x8029DD58;
constexpr u32 kEnterHeld = 0x8029DEB0, kAnim0 = 0x8029E074, kPhys0 = 0x8029E218, kEnterFall = 0x8029E21C;
constexpr u32 kAnim1 = 0x8029E3D8, kPhys1 = 0x8029E574, kColl1 = 0x8029E5A4, kEnterDropped = 0x8029E5D0;
constexpr u32 kAnim2 = 0x8029E920, kPhys2 = 0x8029EAF0, kColl2 = 0x8029EB3C, kEnterThrown = 0x8029EC34;
constexpr u32 kAnim3 = 0x8029EF84, kPhys3 = 0x8029F04C, kColl3 = 0x8029F098, kEnterGround = 0x8029F18C;
constexpr u32 kAnim4 = 0x8029F3DC, kPhys4 = 0x8029F60C, kColl4 = 0x8029F670, kExplode = 0x8029F69C;
constexpr u32 kAnim5 = 0x8029F934, kPhys5 = 0x8029F954, kColl5 = 0x8029F958, kRebound = 0x8029F960;
constexpr u32 kDamage = 0x8029FA30, kEnteredAir = 0x8029FB24, kAnim6 = 0x8029FB4C, kPhys6 = 0x8029FCE8;
constexpr u32 kColl6 = 0x8029FCEC, kReflected = 0x8029FD20, kHitShield = 0x8029FD40, kShieldBounced = 0x8029FD64;
constexpr u32 kOwnerHook = 0x8029FD84;

constexpr u32 kOwner = 0x80A00000, kOther = 0x80A00100, kGObj = 0x80A01000, kItem = 0x80A10000;
constexpr u32 kKindData = 0x80A20000, kAttrs = 0x80A21000, kAnimSets = 0x80A22000, kCommonAttrs = 0x80A23000;
constexpr u32 kCommonData = 0x80A24000, kJointList = 0x80A25000, kFuse = 0x80A30000, kRoot = 0x80A31000;
// kPoint is a free scratch address, but kReleaseVelocity is one the unit itself refers to: the
// explosion of a held bomb passes the vector stored there to the release call, so it can't be
// moved.
constexpr u32 kPoint = 0x80A32000, kReleaseVelocity = 0x803B8640;
constexpr u32 kConsts = 0x804DE000;
constexpr u32 kLog = testing::item_stand_ins::kLog, kAnswers = testing::item_stand_ins::kAnswers;
// Offsets of the bomb's own fields in the item. In the byte at kFlags, 0x80 means flashing, 0x40
// rolling and 0x20 knocked already. The fuse tick adds kShiftStep to the fuse joint's float at
// +0x3C and kTurnStep to the one at +0x1C until the flash begins. kRollDir holds 1 or -1 once the
// bomb has landed.
constexpr u32 kFlags = 0xDD4, kRollDir = 0xDD8, kShiftStep = 0xDDC, kTurnStep = 0xDE0, kBombOwner = 0xDE4;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

// Answer slots: +0 the spawn's GObj, +4 the air collision's mask, +8 the
// random fraction, +12 the timer's end, +16 the reflection, +20 the shield
// bounce; +24 counts the animation tests, which answer the words from +28.
constexpr u32 kCreated = 0, kMask = 4, kRandom = 8, kTimerEnd = 12, kReflect = 16, kBounce = 20;
// The answers for successive animation tests are consecutive words, so test number n reads +28 +
// 4n. They have to stay the last slots, as a longer run of tests would read on into whatever
// follows.
constexpr u32 kAnimTests = 24, kAnimAnswers = 28;

namespace si = testing::item_stand_ins;
using si::answering;
using si::clobber_floats;
using si::logged;

// The state change's stand-in moves the fuse joint as a new animation would.
void enter_state(rt::Cpu& c) {
  // The call is logged before the joint is touched. The two words written are 10.0 and -10.0,
  // values that no case uses as a starting pose, so a pose that was not put back can't pass for a
  // kept one.
  logged<0x80268E5C, 3, 0>(c);
  rt::write32(c, kFuse + 0x3C, 0x41200000);
  rt::write32(c, kFuse + 0x1C, 0xC1200000);
  clobber_floats(c);
}
void anim_test(rt::Cpu& c) {
  logged<0x80272C6C, 1, 0>(c);
  // The count is read before it is raised, so the first test in a call gets word 0 and the second
  // word 1. Without it the thrown state's two tests could not be given different answers.
  const u32 n = rt::read32(c, kAnswers + kAnimTests);
  rt::write32(c, kAnswers + kAnimTests, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + kAnimAnswers + 4 * n);
}
void random_fraction(rt::Cpu& c) {
  logged<0x80380528, 0, 0>(c);
  c.regs.fpr[1].ps0 = single(c, kAnswers + kRandom);
}
void victim_bounce(rt::Cpu& c) {
  logged<0x80272DB0, 1, 0>(c);
  // A nonzero result that the shield callback must drop: its test expects 0, so 0x55 in r3 would
  // show a callee's value leaking through.
  c.regs.gpr[3] = 0x55;
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_bomb());
    bench.register_unit("vantor/it/kinds/ithestorbomb");
    const auto stand_in = [&](u32 addr, rt::HostFn fn, rt::ReturnKind kind = rt::return_kind::none) {
      bench.register_port(addr, fn, kind);
    };
    // The first two numbers after the address match the general and floating-point arguments of
    // the call. The explosion effect at 0x800119DC, for example, has 2 and 3: a position pointer
    // and an integer, then three floats.
    stand_in(0x80388220, logged<0x80388220, 3, 0>);
    stand_in(0x803732E8, logged<0x803732E8, 1, 0>);
    stand_in(0x800C6AFC, logged<0x800C6AFC, 1, 0>);
    stand_in(0x80268E5C, enter_state);
    stand_in(0x80268D34, logged<0x80268D34, 2, 0>);
    stand_in(0x80370928, logged<0x80370928, 1, 0>);
    stand_in(0x8026BB68, si::centre_stand_in);
    stand_in(0x80268B18, si::create_stand_in<kCreated>, rt::return_kind::r3);
    stand_in(0x80275158, logged<0x80275158, 1, 1>);
    stand_in(0x8026BD0C, logged<0x8026BD0C, 1, 0>);
    stand_in(0x8026AB54, logged<0x8026AB54, 3, 0>);
    stand_in(0x8026BCF4, logged<0x8026BCF4, 1, 0>);
    stand_in(0x80272C6C, anim_test, rt::return_kind::r3);
    stand_in(0x80272860, logged<0x80272860, 1, 2>);
    stand_in(0x8026E15C, logged<0x8026E15C, 2, 0>);
    stand_in(0x80275414, logged<0x80275414, 1, 0>);
    stand_in(0x802754A4, logged<0x802754A4, 1, 0>);
    stand_in(0x80274658, logged<0x80274658, 1, 1>, rt::return_kind::r3);
    stand_in(0x8026DAA8, answering<0x8026DAA8, 1, kMask>, rt::return_kind::r3);
    stand_in(0x802762B0, logged<0x802762B0, 1, 0>);
    stand_in(0x80275D5C, logged<0x80275D5C, 2, 0>);
    stand_in(0x800436D8, logged<0x800436D8, 2, 0>);
    stand_in(0x8026D62C, logged<0x8026D62C, 2, 0>);
    stand_in(0x80275444, logged<0x80275444, 1, 0>);
    stand_in(0x8027429C, logged<0x8027429C, 2, 0, 4>);
    stand_in(0x802756D0, logged<0x802756D0, 1, 0>);
    stand_in(0x800EB618, logged<0x800EB618, 1, 0>);
    stand_in(0x8026B3A8, logged<0x8026B3A8, 1, 0>);
    stand_in(0x80273454, logged<0x80273454, 1, 0>);
    stand_in(0x80371D9C, logged<0x80371D9C, 2, 0>);
    stand_in(0x8026BD24, logged<0x8026BD24, 1, 0>);
    stand_in(0x8027518C, logged<0x8027518C, 1, 0>);
    stand_in(0x80272A60, logged<0x80272A60, 1, 0>);
    stand_in(0x800119DC, logged<0x800119DC, 2, 3, 3>);
    stand_in(0x802751D8, answering<0x802751D8, 1, kTimerEnd>, rt::return_kind::r3);
    stand_in(0x80380528, random_fraction, rt::return_kind::f1);
    stand_in(0x80272980, logged<0x80272980, 1, 0>);
    stand_in(0x8026E8C4, logged<0x8026E8C4, 3, 0>);
    stand_in(0x80273030, answering<0x80273030, 1, kReflect>, rt::return_kind::r3);
    stand_in(0x80272DB0, victim_bounce, rt::return_kind::r3);
    stand_in(0x80273078, answering<0x80273078, 1, kBounce>, rt::return_kind::r3);
    // Shares the kBounce slot with the shield bounce above, so a test that sets that slot changes
    // both answers.
    stand_in(0x8026B894, answering<0x8026B894, 2, kBounce>, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    // Six doubles take 48 bytes, so the single-precision constants that follow start at kConsts +
    // 48. The last double is 2^52. Adding a double here would move the singles out of place.
    const f64 consts[] = {0.0, 1.0, -1.0, 0.5, 2.0, 4503599627370496.0};
    for (u32 i = 0; i < std::size(consts); ++i) rt::write64(c, kConsts + 8 * i, std::bit_cast<u64>(consts[i]));
    // Kept as bit patterns because the last bit matters: 0xC0333334 is one step beyond the single
    // nearest to -2.8, and the fuse step computed from it is compared exactly.
    const u32 singles[] = {0xC0333334, 0xBE20D97C, 0x3CA3D70A, 0x3F860A92};
    for (u32 i = 0; i < std::size(singles); ++i) rt::write32(c, kConsts + 48 + 4 * i, singles[i]);
    // The chain the unit follows from a GObj: +0x28 is the model's root joint and +0x2C the item,
    // the item's +0xC4 leads to the kind data, and that to the attributes at +4 and the animation
    // sets at +0xC. The fuse joint is the fourth entry of the joint list, at 3 x 4 = 0xC.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kKindData + 0xC, kAnimSets);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, kItem + 0xBBC, kJointList);
    rt::write32(c, kJointList + 0xC, kFuse);
    // The common data is reached through a pointer at a fixed address and not through the item.
    rt::write32(c, 0x804D6D28, kCommonData);
    rt::write32(c, kAnswers + kCreated, kGObj);
    put(c, kCommonAttrs + 0x10, 0.11f);
    put(c, kCommonAttrs + 0x14, 2.7f);
    put(c, kCommonData + 0x68, 7.5f);
    put(c, kReleaseVelocity, 1.5f);
    put(c, kReleaseVelocity + 4, 2.5f);
    put(c, kReleaseVelocity + 8, -0.5f);
    // Attributes: fuse 300, flash 60, damage limit 40, knock 3 and 5,
    // rebound 2 and 4, impact limits 6 and 8, roll accel -0.25 and stop 0.5.
    rt::write32(c, kAttrs + 0x00, 300);
    rt::write32(c, kAttrs + 0x0C, 60);
    rt::write32(c, kAttrs + 0x10, 40);
    const std::pair<u32, f32> attrs[] = {{0x14, 3.0f}, {0x18, 5.0f}, {0x1C, 2.0f},   {0x20, 4.0f},
                                         {0x24, 6.0f}, {0x28, 8.0f}, {0x2C, -0.25f}, {0x30, 0.5f}};
    for (const auto& [off, v] : attrs) put(c, kAttrs + off, v);
    put(c, kItem + 0x38, 1.25f);
    put(c, kFuse + 0x3C, 2.0f);
    put(c, kFuse + 0x1C, 0.75f);
    // r14 to r31 are the registers a PowerPC callee must preserve. Each gets its own pattern, from
    // 0x0E0E0E0E to 0x1F1F1F1F, so a lost or swapped one can be told from its value.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
  }
  // Empties the log and rewinds the animation answers first, so that a call starts at log entry 0
  // and answer word 0 whatever ran before it. The result is the function's r3, which the tests
  // compare with the value they expect.
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(bench.cpu(), kLog, 0);
    rt::write32(bench.cpu(), kAnswers + kAnimTests, 0);
    return testing::expect_clean_check(bench, counts, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// GoogleTest builds a new fixture for each test, so nothing leaks between tests. The reference c
// is bound to a CPU inside b, so b has to be declared first.
struct HestorBombLockstep : ::testing::Test {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  void anim_answers(u32 first, u32 second) {
    rt::write32(c, kAnswers + kAnimAnswers, first);
    rt::write32(c, kAnswers + kAnimAnswers + 4, second);
  }
};

// Both steps are a constant divided by the fuse less the flash frames, times the item's scale.
// With 60 and 60 the divisor is zero and the step infinite, and a scale of 0.0 turns that into
// infinity times zero, not a number. 16777217 is 2^24 + 1, the first whole number a single can't
// hold, so it shows where the rounding takes place.
TEST_F(HestorBombLockstep, SpawnStartsTheFuseAndItsStepsFromTheUnsignedAttributes) {
  struct Case {
    const char* what;
    u32 fuse, flash;
    f32 scale, facing;
    u32 created;
  };
  const Case cases[] = {
      {"usual", 300, 60, 1.25f, 1.0f, kGObj},
      {"flash at the fuse", 60, 60, 1.0f, -1.0f, kGObj},
      {"flash at the fuse, no scale", 60, 60, 0.0f, 1.0f, kGObj},
      {"flash above the fuse", 30, 60, 1.0f, 1.0f, kGObj},
      {"largest fuse", 0xFFFFFFFF, 1, 2.0f, 1.0f, kGObj},
      {"fuse beyond single precision", 16777217, 0, 1.0f, 1.0f, kGObj},
      {"no item made", 300, 60, 1.0f, 1.0f, 0},
  };
  put(c, kPoint, 10.0f);
  put(c, kPoint + 4, 20.0f);
  put(c, kPoint + 8, 30.0f);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 kind : {58u, 59u}) {
      rt::write32(c, kAttrs + 0x00, k.fuse);
      rt::write32(c, kAttrs + 0x0C, k.flash);
      put(c, kItem + 0x38, k.scale);
      // All bits start set so that the cleared ones stand out: 0xFF less 0x80 (flashing) and 0x20
      // (knocked) leaves 0x5F, with rolling and the low bits untouched.
      rt::write8(c, kItem + kFlags, 0xFF);
      rt::write32(c, kAnswers + kCreated, k.created);
      c.regs.fpr[1].ps0 = k.facing;
      EXPECT_EQ(b.check(fmt::format("{} kind {}", k.what, kind), kSpawn, {kOwner, kPoint, 31, kind}), k.created);
      // Without an item the spawn has no flags to clear, so the byte is checked only when one was
      // made.
      if (k.created != 0) {
        EXPECT_EQ(rt::read8(c, kItem + kFlags), 0x5Fu) << k.what;  // the rolling flag as the core left it
      }
    }
  });
}

// Crosses the flashing bit and the joint's marking flags with three states and three option words.
// State 0xFFFFFFFF is -1 as a signed word. The option words reach the state change merged with a
// bit that depends on the flash flag.
TEST_F(HestorBombLockstep, StateChangeKeepsTheFuseJointsPose) {
  struct Case {
    const char* what;
    u8 flag_byte;
    u32 joint_flags;
  };
  const Case cases[] = {
      {"not flashing", 0x7F, 0x0},      {"flashing", 0x80, 0x40},         {"all flags", 0xFF, 0x00800040},
      {"no marking", 0x00, 0x02000000}, {"quaternion", 0x80, 0x00020000}, {"marked dirty", 0x00, 0x00800000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 state : {0u, 5u, 0xFFFFFFFFu})
      for (const u32 flags : {0u, 0x14u, 0x102u}) {
        rt::write8(c, kItem + kFlags, k.flag_byte);
        rt::write32(c, kFuse + 0x14, k.joint_flags);
        // A signalling NaN and denormals come back as they were.
        const u32 ty = state == 5 ? 0x00000001u : 0x7F800001u, rx = state == 5 ? 0x807FFFFFu : bits(-0.3f);
        // The pose is written and compared as words. 0x7F800001 is a signalling NaN, which a float
        // conversion may quiet, and 0x00000001 and 0x807FFFFF are denormals that flushing would
        // turn into zeros. A float comparison could not check the NaN at all, since it is unequal
        // to itself.
        rt::write32(c, kFuse + 0x3C, ty);
        rt::write32(c, kFuse + 0x1C, rx);
        b.check(fmt::format("{} state {} flags {:#x}", k.what, state, flags), kChangeState, {kGObj, state, flags});
        EXPECT_EQ(rt::read32(c, kFuse + 0x3C), ty) << k.what;
        EXPECT_EQ(rt::read32(c, kFuse + 0x1C), rx) << k.what;
      }
  });
}

// One starting point for the fuse tick. The timer is compared with the flash attribute, 60 in this
// bench, and with zero; the other members pick the flags, the animation set base and the joint's
// marking state.
struct FuseCase {
  const char* what;
  f32 timer;
  u8 flag_byte;
  u32 anim_sets, joint_flags;
};
// 60.000004 is the next single above 60, so it and 60.0 fix on which side of the comparison
// equality falls. The base 0xFFFFFFD0 plus the flash entry's offset of 48 wraps to 0, which gives
// a null entry. The thrown state's test picks cases by index, so new ones belong at the end.
const FuseCase kFuseCases[] = {
    {"burning", 100.0f, 0x00, kAnimSets, 0x0},
    {"at the flash", 60.0f, 0x7F, kAnimSets, 0x40},
    {"just above the flash", 60.000004f, 0x00, kAnimSets, 0x00800040},
    {"flashing", 30.0f, 0x80, kAnimSets, 0x0},
    {"no animation sets after the flash", 10.0f, 0x00, 0xFFFFFFD0, 0x02000000},
    {"timer at zero", 0.0f, 0x00, kAnimSets, 0x0},
    {"timer at negative zero", -0.0f, 0x80, kAnimSets, 0x0},
    {"timer below zero", -1.0f, 0x00, kAnimSets, 0x0},
    {"timer not a number", kNaN, 0x00, kAnimSets, 0x0},
    {"timer infinite", kInf, 0x00, kAnimSets, 0x00020000},
    {"last frame", 1.0f, 0x00, kAnimSets, 0x0},
};

// Writes back what a tick or an explosion can change, as the timer, pose and flags would otherwise
// carry over into the next case. Callers that need another state or speed must set it after this
// call, which leaves state 1 and an x speed of 1.0.
void set_fuse_case(rt::Cpu& c, const FuseCase& k) {
  put(c, kItem + 0xD44, k.timer);
  rt::write8(c, kItem + kFlags, k.flag_byte);
  rt::write32(c, kKindData + 0xC, k.anim_sets);
  rt::write32(c, kFuse + 0x14, k.joint_flags);
  // Close to the spawn's two constants over 300 frames: -2.8 / 300 and -0.15708 / 300.
  put(c, kItem + kShiftStep, -0.0093333f);
  put(c, kItem + kTurnStep, -0.00052359877f);
  put(c, kFuse + 0x3C, 2.0f);
  put(c, kFuse + 0x1C, 0.75f);
  rt::write32(c, kItem + 0xD0, 0);
  put(c, kItem + 0x40, 1.0f);
  rt::write32(c, kItem + 0x24, 1);
  // Clearing this word also clears the byte at 0xDCA, whose bit 0x10 marks a held bomb, so an
  // explosion here takes the loose path.
  rt::write32(c, kItem + 0xDC8, 0);
}

TEST_F(HestorBombLockstep, FuseTickFlashesCountsDownAndCreeps) {
  both_fp_modes::for_cases_in_both_fp_modes(kFuseCases, [&](const FuseCase& k) {
    set_fuse_case(c, k);
    b.check(k.what, kFuseTick, {kGObj});
  });
}

// The thrown state is left out because it tests its animation twice and has its own test below.
// These five restart their state when the answer is 0 and then run the fuse step whether or not
// they restarted.
TEST_F(HestorBombLockstep, AnimationCallbacksRestartAndRunTheFuse) {
  both_fp_modes::for_cases_in_both_fp_modes(kFuseCases, [&](const FuseCase& k) {
    for (const u32 fn : {kAnim0, kAnim1, kAnim2, kAnim4, kAnim6})
      for (const u32 ended : {0u, 1u})
        for (const u32 state : {2u, 4u}) {
          set_fuse_case(c, k);
          rt::write32(c, kItem + 0x24, state);
          put(c, kItem + 0x40, state == 2 ? -0.0f : kNaN);
          // 0x100 is nonzero but has a zero low byte, so a port that looked at one byte of the
          // answer would take it for 0.
          anim_answers(ended == 0 ? 0 : 0x100, 0);
          EXPECT_EQ(b.check(fmt::format("{:#x} ended {} state {}", fn, ended, state), fn, {kGObj}), 0u) << k.what;
        }
  });
}

// The callback can test the animation twice in one call, so the cases pair the answers: 0 then 1
// ends just the first test, 0 then 0 both. With both ended in state 3 the last state change goes
// to state 1, falling.
TEST_F(HestorBombLockstep, ThrownStateRestartsAtTheGuestsReturnAddresses) {
  struct Case {
    const char* what;
    u32 first, second, state;
  };
  const Case cases[] = {
      {"running", 1, 1, 3},     {"ended in state 3", 0, 1, 3}, {"ended elsewhere", 0, 1, 2},
      {"ended twice", 0, 0, 3}, {"second test only", 1, 0, 3}, {"ended twice elsewhere", 0, 0, 0},
      {"running, the sign bit", 0x80000000, 0x80000000, 3}, {"second test only, answer 2", 2, 0, 3},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The burning, at-the-flash and timer-at-zero cases, with timers of 100, 60 and 0: one for
    // each course the fuse step can take.
    for (const FuseCase& fuse : {kFuseCases[0], kFuseCases[1], kFuseCases[5]}) {
      set_fuse_case(c, fuse);
      rt::write32(c, kItem + 0x24, k.state);
      anim_answers(k.first, k.second);
      EXPECT_EQ(b.check(fuse.what, kAnim3, {kGObj}), 0u);
    }
  });
}

// The previous state matters because entering the dropped state from state 2 adds option 0x10. The
// speeds sit around the sign test that picks the roll direction: both zeros, a NaN and -1e-30,
// which is tiny but still negative.
TEST_F(HestorBombLockstep, EntriesChooseTheirFlagsAndTheRollDirection) {
  struct Case {
    const char* what;
    u32 state;
    f32 vx;
    u8 flag_byte;
  };
  const Case cases[] = {
      {"from 2, moving right", 2, 1.0f, 0x00}, {"from 3, moving left", 3, -1.0f, 0x80},
      {"from 0, at rest", 0, 0.0f, 0x3F},      {"from 4, negative zero", 4, -0.0f, 0x80},
      {"from 1, not a number", 1, kNaN, 0x00}, {"from 6, tiny left", 6, -1e-30f, 0xFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kEnterHeld, kEnterFall, kEnterDropped, kEnterThrown, kEnterGround, kEnteredAir}) {
      rt::write32(c, kItem + 0x24, k.state);
      put(c, kItem + 0x40, k.vx);
      rt::write8(c, kItem + kFlags, k.flag_byte);
      rt::write32(c, kFuse + 0x14, 0);
      // 9.0 is neither 1 nor -1, so the field tells whether an entry wrote a direction or left it
      // alone.
      put(c, kItem + kRollDir, 9.0f);
      b.check(fmt::format("{} at {:#x}", k.what, fn), fn, {kGObj});
    }
  });
}

// While bit 0x40 is set, the ground physics adds acceleration times direction to the x speed and
// sets it to zero when the result is slower than the stop speed. 2.0 + 1.0 x -0.25 gives 1.75 and
// rolls on; 0.6 - 0.25 gives 0.35, below 0.5, and stops.
TEST_F(HestorBombLockstep, GravitySpinAndRollingFriction) {
  struct Case {
    const char* what;
    f32 vx, roll_dir, roll_accel, stop;
    u8 flag_byte;
  };
  // The last case separates one rounding from two. 1.0000001 squared is 1 + 2^-22 + 2^-46, and the
  // speed is -(1 + 2^-22), so a fused multiply-add leaves 2^-46, while rounding the product to
  // single first leaves 0. Its stop speed is 0 so that the residue is not wiped out. 0xBF has all
  // bits but the rolling one.
  const Case cases[] = {
      {"rolling right", 2.0f, 1.0f, -0.25f, 0.5f, 0x40},
      {"rolling left", -2.0f, -1.0f, -0.25f, 0.5f, 0x40},
      {"slowing below the stop", 0.6f, 1.0f, -0.25f, 0.5f, 0x40},
      {"pushed past zero", 0.1f, 1.0f, -0.75f, 0.5f, 0x7F},
      {"pushed past zero, above the stop", 0.1f, 1.0f, -2.0f, 0.5f, 0x40},
      {"at rest", 0.0f, 1.0f, -0.25f, 0.5f, 0x40},
      {"at rest, no stop speed", -0.0f, 1.0f, -0.25f, 0.0f, 0xC0},
      {"at rest, negative stop speed", 0.0f, -1.0f, -0.25f, -1.0f, 0x40},
      {"not a number", kNaN, 1.0f, -0.25f, 0.5f, 0x40},
      {"not rolling", 2.0f, 1.0f, -0.25f, 0.5f, 0xBF},
      {"fused rounding", 1.0000001f, 0.33333334f, 0.30000001f, 0.0f, 0x40},
      {"fused residue", -1.0000002f, 1.0000001f, 1.0000001f, 0.0f, 0x40},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0x40, k.vx);
    put(c, kItem + kRollDir, k.roll_dir);
    put(c, kAttrs + 0x2C, k.roll_accel);
    put(c, kAttrs + 0x30, k.stop);
    rt::write8(c, kItem + kFlags, k.flag_byte);
    b.check(k.what, kPhys4, {kGObj});
    for (const u32 fn : {kPhys0, kPhys1, kPhys2, kPhys3, kPhys5, kPhys6}) b.check(k.what, fn, {kGObj});
  });
}

// The limits are 6 for x and 8 for y and apply to the size of the speed, so -6.0 and -8.0 still
// land while the next singles beyond them explode. Just the low four mask bits count as contact;
// 0x30 is none, however fast the bomb is. Bit 0x1 is the floor, and a soft touch on another
// surface neither lands nor explodes.
TEST_F(HestorBombLockstep, FlyingStatesExplodeOnHardImpactsAndLandOnSoftOnes) {
  struct Case {
    const char* what;
    u32 mask;
    f32 vx, vy;
  };
  const Case cases[] = {
      {"no contact", 0x0, 20.0f, 20.0f},
      {"no contact bits, other bits", 0x30, 20.0f, 20.0f},
      {"soft landing", 0x1, 1.0f, -2.0f},
      {"landing at the limits", 0x1, -6.0f, -8.0f},
      {"hard landing, x", 0x1, -6.0000005f, 0.0f},
      {"hard landing, y", 0x1, 0.0f, -8.000001f},
      {"soft wall", 0x2, 3.0f, 1.0f},
      {"hard wall", 0x4, 7.0f, 1.0f},
      {"hard ceiling", 0x8, 0.0f, 9.0f},
      {"not a number", 0xF, kNaN, kNaN},
      {"infinite", 0x1, -kInf, 0.0f},
      {"negative zero", 0x11, -0.0f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kColl2, kColl3}) {
      rt::write32(c, kAnswers + kMask, k.mask);
      put(c, kItem + 0x40, k.vx);
      put(c, kItem + 0x44, k.vy);
      put(c, kItem + 0x48, 0.25f);
      rt::write8(c, kItem + kFlags, 0);
      rt::write32(c, kItem + 0xDC8, 0);
      rt::write32(c, kItem + 0x24, fn == kColl2 ? 2 : 3);
      EXPECT_EQ(b.check(k.what, fn, {kGObj}), 0u) << k.what;
    }
  });
  // 0x1234 is a marker in r4. The item core's collision steps take an entry address there, so a
  // callback that failed to load its own would pass the marker on into the log.
  for (const u32 fn : {kColl1, kColl4, kColl5, kColl6}) EXPECT_EQ(b.check("forwarded", fn, {kGObj, 0x1234}), 0u);
}

// Bit 0x10 of the byte at 0xDCA decides whether the bomb is released, so 0xEF is loose and 0xFF
// held. The model parts are changed only if the holder is also the bomb's owner. In the last case
// both pointers are zero, so they match without naming anybody.
TEST_F(HestorBombLockstep, ExplosionInAndOutOfAHand) {
  struct Case {
    const char* what;
    u8 held_byte, flag_byte;
    u32 holder, bomb_owner;
  };
  const Case cases[] = {
      {"loose", 0xEF, 0x00, kOwner, kOwner},
      {"in its owner's hand", 0x10, 0x00, kOwner, kOwner},
      {"in another's hand", 0x10, 0x80, kOther, kOwner},
      {"held after the owner went", 0xFF, 0x80, kOwner, 0},
      {"held by nobody", 0x10, 0x00, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(c, kItem + 0xDCA, k.held_byte);
    rt::write8(c, kItem + kFlags, k.flag_byte);
    rt::write32(c, kItem + 0x518, k.holder);
    rt::write32(c, kItem + kBombOwner, k.bomb_owner);
    rt::write32(c, kFuse + 0x14, 0);
    put(c, kItem + 0x4C, 12.5f);
    put(c, kItem + 0x50, -3.25f);
    put(c, kItem + 0x54, 0.5f);
    b.check(k.what, kExplode, {kGObj});
    // State 5 is the explosion itself, which the hook must not start again; 0 and 3 are live
    // states. The held byte of the case applies here too, as a held bomb is left alone.
    for (const u32 state : {0u, 5u, 3u}) {
      rt::write32(c, kItem + 0x24, state);
      b.check(fmt::format("{} removal in state {}", k.what, state), kRemovalHook, {kGObj});
    }
  });
  for (const u32 end : {0u, 1u}) {
    rt::write32(c, kAnswers + kTimerEnd, end);
    EXPECT_EQ(b.check("explosion time", kAnim5, {kGObj}), end);
  }
}

// A slow bomb turns its facing round and leaves at the rebound speeds, 2 times the new facing and
// 4 upwards. 6.5 exceeds the x limit of 6 and 8.5 the y limit of 8, so either one alone explodes
// it.
TEST_F(HestorBombLockstep, ReboundTurnsRoundOrExplodes) {
  struct Case {
    const char* what;
    u32 state;
    f32 vx, vy, facing;
  };
  const Case cases[] = {
      {"slow", 1, 2.0f, 1.0f, 1.0f},      {"slow, facing left", 4, -2.0f, 1.0f, -1.0f},
      {"too fast", 3, 6.5f, 0.0f, 1.0f},  {"too fast upwards", 2, 0.0f, 8.5f, -1.0f},
      {"exploding", 5, 2.0f, 1.0f, 1.0f}, {"facing not a number", 1, 2.0f, 1.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kItem + 0x24, k.state);
    put(c, kItem + 0x40, k.vx);
    put(c, kItem + 0x44, k.vy);
    put(c, kItem + 0x2C, k.facing);
    rt::write32(c, kFuse + 0x14, 0);
    EXPECT_EQ(b.check(k.what, kRebound, {kGObj}), 0u);
  });
}

TEST_F(HestorBombLockstep, DamageExplodesOrKnocksOnce) {
  struct Case {
    const char* what;
    u32 state, damage;
    u8 flag_byte;
    f32 vx, facing, hit_dir, random;
  };
  // The limit is 40, and 0x80000000 is below it only as a signed number. Above the stop speed of
  // 0.5 the hit's direction sets the knock; otherwise the x speed is 3 x 2 x (random - 0.5), so
  // 0.0 gives -3, 0.25 gives -1.5 and 0.99999994, the largest single below 1, just under 3. The
  // largest damage comes with the knocked bit set to show which rule wins.
  const Case cases[] = {
      {"at the limit", 1, 40, 0x00, 1.0f, 1.0f, 1.0f, 0.5f},
      {"below the limit, moving fast", 1, 39, 0x00, 2.0f, 1.0f, 1.0f, 0.5f},
      {"below the limit, hit from the left", 1, 39, 0xDF, 2.0f, -1.0f, -1.0f, 0.5f},
      {"at the stop speed", 4, 0, 0x00, 0.5f, -1.0f, 1.0f, 0.5f},
      {"random to the left", 4, 0, 0x00, -3.0f, 1.0f, 1.0f, 0.0f},
      {"random to the right", 4, 0, 0x00, 0.0f, -1.0f, 1.0f, 0.99999994f},
      {"random a quarter", 2, 0, 0x00, kNaN, 1.0f, 1.0f, 0.25f},
      {"knocked already", 2, 39, 0x20, 2.0f, 1.0f, 1.0f, 0.5f},
      {"most negative damage", 2, 0x80000000, 0x00, 2.0f, 1.0f, 1.0f, 0.5f},
      {"largest damage", 2, 0x7FFFFFFF, 0x20, 2.0f, 1.0f, 1.0f, 0.5f},
      {"exploding", 5, 99, 0x00, 2.0f, 1.0f, 1.0f, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kItem + 0x24, k.state);
    rt::write32(c, kItem + 0xCA0, k.damage);
    rt::write8(c, kItem + kFlags, k.flag_byte);
    put(c, kItem + 0x40, k.vx);
    // 9.0 is neither of the knock speeds, 3 and 5, so a y speed that was left alone is easy to
    // tell from one that was set.
    put(c, kItem + 0x44, 9.0f);
    put(c, kItem + 0x2C, k.facing);
    put(c, kItem + 0xCCC, k.hit_dir);
    put(c, kAnswers + kRandom, k.random);
    rt::write32(c, kFuse + 0x14, 0);
    EXPECT_EQ(b.check(k.what, kDamage, {kGObj}), 0u);
  });
}

// 0x80000000 has to come back whole, which shows that the two forwarders hand on the full word and
// don't reduce it to 0 or 1.
TEST_F(HestorBombLockstep, ForwardersAndTheOwnerHook) {
  for (const u32 answer : {0u, 1u, 0x80000000u}) {
    rt::write32(c, kAnswers + kReflect, answer);
    rt::write32(c, kAnswers + kBounce, answer);
    EXPECT_EQ(b.check("reflected", kReflected, {kGObj}), answer);
    EXPECT_EQ(b.check("hit a shield", kHitShield, {kGObj}), 0u);
    EXPECT_EQ(b.check("shield bounce", kShieldBounced, {kGObj}), answer);
  }
  // The owner field is cleared only when the object going away is that owner. Another object, or a
  // null pointer, must leave it as it was.
  for (const u32 going : {kOwner, kOther, 0u}) {
    rt::write32(c, kItem + kBombOwner, kOwner);
    b.check(fmt::format("{:#x} goes", going), kOwnerHook, {kGObj, going});
    EXPECT_EQ(rt::read32(c, kItem + kBombOwner), going == kOwner ? 0u : kOwner);
  }
}

}  // namespace
}  // namespace item_hestor_bomb_lockstep_test
}  // namespace korv::game::item_hestor_bomb_lockstep_test
