// The trophy coin in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the block-dispatched
// creation over modes, failed creations and joint flags; the drawing's
// choice of sub-model over modes, the debug flag, the owner and camera
// values at, below and above the threshold; a hit's launch over positions,
// directions, launch vectors, damage and limits; the air entry's facing;
// the destruction counts; the stop; the fall steps and the straightening
// of the landing and the throw.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Drives the coin's functions one at a time by guest address, for port and guest code alike, from
// the same prepared memory. The fixture's constructor loads the guest code, registers the unit and
// its callees, and links a game object, item, joints and parameters. A test then writes the fields
// of one case, sets what the callees will answer and goes through check(), which clears the callee
// log before it hands function and arguments to the bench. Answers must be in place before
// check(), since the callees look them up while the function runs.
const korv::testing::GuestCode& guest_code_item_coin();

namespace korv::game::item_coin_lockstep_test {
namespace item_coin_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
using both_fp_modes::for_cases_in_both_fp_modes;

// Objects have fixed guest addresses with room between them: kRoot, kSubA and kSubB are 0x100
// apart, while the tests write no further than kRoot + 0x24 and kSubA + 0x0B, so filling one
// object does not spill into the next.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kParams = 0x80A21000;
constexpr u32 kAttrs = 0x80A22000, kRoot = 0x80A23000, kSubA = 0x80A23100, kSubB = 0x80A23200;
constexpr u32 kOwner = 0x80A24000, kPos = 0x80A25000, kModel = 0x80A26000;
constexpr u32 kDescLog = 0x80B50000;
// The first three hold one double each and so lie 8 bytes apart; kLaunchOut holds three singles. A
// new double answer must keep that spacing, because answers_f1 reads all 64 bits.
constexpr u32 kCameraOut = 0x80B51000, kScaleOut = 0x80B51008, kDamageOut = 0x80B51010, kLaunchOut = 0x80B51020;

// Answer slots.
constexpr u32 kPauseSlot = 1, kOwnerSlot = 2, kGroundSlot = 3, kCreateSlot = 4, kModelSlot = 5, kSetFlagsSlot = 6;

// Entry addresses handed to check(). Callbacks that only need a call and a look at the result are
// listed by plain address in SmallCallbacksAndQueries.
constexpr u32 kDraw = 0x802F13B4, kSpawned = 0x802F14E4, kDestroyed = 0x802F1518, kPhys0 = 0x802F15B8,
              kColl0 = 0x802F1604, kLand = 0x802F1630, kColl1 = 0x802F185C, kPickedUp = 0x802F1888,
              kDamage = 0x802F1910, kPhys3 = 0x802F1C70, kColl3 = 0x802F1CB4, kThrown = 0x802F1CE0, kPhys4 = 0x802F1EEC,
              kColl4 = 0x802F1F1C, kEnteredAir = 0x802F1F48, kColl5 = 0x802F1FE0, kSetWord = 0x802F2014,
              kTrophy = 0x802F2020, kStop = 0x802F202C, kCreate = 0x802F2094;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stands for a callee that answers in f1. The answer is written after stand_in, so it is what the
// caller finds whatever stand_in did to the register. It is kept as a double so that a case can
// return a value no single can hold, such as 1.0000000001.
template <u32 Target, u32 Out>
void answers_f1(rt::Cpu& c) {
  lk::stand_in<Target, 1>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, Out));
  c.regs.fpr[1] = {v, v};
}
// Copies the 18 words of the descriptor at r3 to a fixed address, where they outlive the creator's
// stack frame. The copy comes first because r3 also carries the answer, and after stand_in the
// pointer would be gone.
void create(rt::Cpu& c) {
  for (u32 i = 0; i < 0x48; i += 4) rt::write32(c, kDescLog + i, rt::read32(c, c.regs.gpr[3] + i));
  lk::stand_in<0x80268B18, 1, kCreateSlot>(c);
}
// r4 is the caller's output vector. It is saved first because r4 is a volatile register that a
// callee may overwrite. The vector is copied as words, so a NaN or a negative zero arrives with
// its bits unchanged.
void launch(rt::Cpu& c) {
  const u32 to = c.regs.gpr[4];
  lk::stand_in<0x8027B798, 2>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, kLaunchOut + i));
}

struct CoinLockstep : ::testing::Test {
  CoinLockstep() {
    bench.load(guest_code_item_coin());
    bench.register_unit("vantor/it/kinds/itcoin");
    namespace rk = rt::return_kind;
    // The return kind tells whether r3 carries a result. Callees that answer through f1 or through
    // memory are registered with none, like those that answer nothing.
    bench.register_port(0x801A45E8, lk::stand_in<0x801A45E8, 1, kPauseSlot>, rk::r3);
    bench.register_port(0x80219C50, lk::stand_in<0x80219C50, 1, kOwnerSlot>, rk::r3);
    bench.register_port(0x80219C34, lk::stand_in<0x80219C34, 1>, rk::none);
    bench.register_port(0x80031144, answers_f1<0x80031144, kCameraOut>, rk::none);
    bench.register_port(0x801C1D84, lk::stand_in<0x801C1D84, 0, kGroundSlot>, rk::r3);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2, kSetFlagsSlot>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x8026EECC, lk::stand_in<0x8026EECC, 2>, rk::none);
    bench.register_port(0x8017E280, lk::stand_in<0x8017E280, 2>, rk::none);
    bench.register_port(0x8027CE44, lk::stand_in<0x8027CE44, 1>, rk::none);
    bench.register_port(0x8027C8B0, lk::stand_in<0x8027C8B0, 1>, rk::none);
    bench.register_port(0x80272860, lk::stand_in<0x80272860, 1, 0, 2>, rk::none);
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    bench.register_port(0x802756D0, lk::stand_in<0x802756D0, 1>, rk::none);
    bench.register_port(0x802756E0, lk::stand_in<0x802756E0, 1>, rk::none);
    bench.register_port(0x8026B3A8, lk::stand_in<0x8026B3A8, 1>, rk::none);
    bench.register_port(0x8026B390, lk::stand_in<0x8026B390, 1>, rk::none);
    bench.register_port(0x80267454, lk::stand_in<0x80267454, 1>, rk::none);
    bench.register_port(0x8027163C, lk::stand_in<0x8027163C, 1>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80390B0C, lk::stand_in<0x80390B0C, 1>, rk::none);
    bench.register_port(0x802762BC, lk::stand_in<0x802762BC, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80268B18, create, rk::r3);
    bench.register_port(0x8031C5E4, lk::stand_in<0x8031C5E4, 1, kModelSlot>, rk::r3);
    bench.register_port(0x80390A70, lk::stand_in<0x80390A70, 3>, rk::none);
    bench.register_port(0x801C0498, answers_f1<0x801C0498, kScaleOut>, rk::none);
    bench.register_port(0x8027CBFC, answers_f1<0x8027CBFC, kDamageOut>, rk::none);
    bench.register_port(0x8027B798, launch, rk::none);
    bench.register_port(0x8000D2EC, lk::stand_in<0x8000D2EC, 1, 0, 0, false, 3>, rk::none);
    bench.register_port(0x800436D8, lk::stand_in<0x800436D8, 2>, rk::none);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::none);
    bench.register_port(0x8026E414, lk::stand_in<0x8026E414, 2>, rk::none);
    bench.register_port(0x8026D62C, lk::stand_in<0x8026D62C, 2>, rk::none);
    bench.register_port(0x8026E15C, lk::stand_in<0x8026E15C, 2>, rk::none);
    bench.register_port(0x8026E8C4, lk::stand_in<0x8026E8C4, 3>, rk::none);
    bench.register_port(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    rt::Cpu& c = bench.cpu();
    // Constants the unit reads from small data. They have to be planted before a function runs,
    // because the guest code loads them from these addresses.
    put(kSda2Base + 0x700, 0.0f);
    put(kSda2Base + 0x704, 1.0f);
    put(kSda2Base + 0x708, -1.0f);
    put(kSda2Base + 0x70C, 0.1f);
    put(kSda2Base + 0x710, -1.5f);
    // As a double this is 2^52 + 2^31, the usual PowerPC bias for turning a signed word into a
    // double: the word with its top bit flipped goes into the low half, and subtracting the bias
    // leaves the value.
    rt::write64(c, kSda2Base + 0x720, 0x4330000080000000ull);
    put(0x804DD9B8, -0.0f);
    rt::write8(c, 0x804D7849, 0x9C);
    // The pointers a function follows: object to root joint (+0x28) and item (+0x2C), item back to
    // object (+0x04), item to kind data (+0xC4) and on to the parameters (+4), root to its child
    // kSubA (+0x10), and kSubA to its sibling kSubB (+0x08).
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kParams);
    rt::write32(c, kItem + 0xCC, kAttrs);
    rt::write32(c, kRoot + 0x10, kSubA);
    rt::write32(c, kSubA + 0x08, kSubB);
    put(kAttrs + 0x10, 0.3f);
    put(kAttrs + 0x14, 2.7f);
    // Three records of 12 bytes, filling the parameters up to 0x23. No value repeats between
    // records, so reading the wrong one changes the result: record 1 holds 1.55, 5.25 and 0.26.
    for (u32 g = 0; g < 3; ++g) {
      put(kParams + 12 * g, 0.55f + g);
      put(kParams + 12 * g + 4, 4.25f + g);
      put(kParams + 12 * g + 8, 0.125f * (g + 1) + 0.01f);
    }
    put(kParams + 0x24, 1.3f);
    put(kParams + 0x28, 2.1f);
    put(kParams + 0x2C, 3.7f);
    put(kParams + 0x30, 5.9f);
    put(kParams + 0x34, 0.93f);
    put(kParams + 0x38, 0.61f);
    put(kParams + 0x3C, 40.0f);
    put(kParams + 0x40, 30.0f);
    put(kParams + 0x44, 1.7f);
    // The camera values 5, 10 and 20 of the drawing test lie below, at and above this 10; moving
    // it means moving them too.
    put(kParams + 0x48, 10.0f);
    // r14 to r31 belong to the caller under the PowerPC calling convention. Each gets its own
    // value, r14 being 0xE007, so one left unrestored or swapped with another can be told apart.
    // f31 gets different halves for the same reason.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31] = {123.0, -456.0};
    lk::set_answer(c, kModelSlot, kModel);
  }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void put_f64(u32 addr, f64 v) { rt::write64(bench.cpu(), addr, std::bit_cast<u64>(v)); }
  void set(u32 offset, u32 v) { rt::write32(bench.cpu(), kItem + offset, v); }
  void set_f(u32 offset, f32 v) { put(kItem + offset, v); }
  u32 get(u32 offset) { return rt::read32(bench.cpu(), kItem + offset); }
  // Clears the callee log first, so that only calls made by this function are in it, and passes on
  // the result, which tests compare with a literal where they know the answer.
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
  // For callbacks that take just the object: r4 holds junk, so a function that wrongly used a
  // second argument would work on a value with no meaning.
  u32 check(const std::string& what, u32 fn) { return check(what, fn, {kGObj, lk::kJunk}); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// Base of the case types. Being a base of an aggregate, it takes its own inner braces, hence the
// double opening braces in the case lists.
struct Named {
  std::string what;
};

TEST_F(CoinLockstep, CreationOverModesFailuresAndJointFlags) {
  struct Case : Named {
    u32 mode, made, flags;
    f64 scale;
  };
  std::vector<Case> cases;
  // The top-bit modes separate signed from unsigned comparisons, and 0x80000002 shares its low
  // bits with 2. Each mode also runs with a creation that answers 0, after which there is no item
  // to fill.
  for (const u32 mode : {0u, 1u, 2u, 3u, 4u, 100u, 0xFFFFFFFFu, 0x80000000u, 0x80000002u})
    for (const u32 made : {kGObj, 0u})
      cases.push_back({{fmt::format("mode {:#x} made {:#x}", mode, made)}, mode, made, 0, 2.0});
  for (const u32 flags : {0x02000000u, 0x00800040u, 0x40u, 0x00800000u, 0x02800040u})
    cases.push_back({{fmt::format("flags {:#x}", flags)}, 2, kGObj, flags, 2.0});
  // Scale answers that a single cannot keep or compare plainly: NaN, a value near the largest
  // single, 1.0000000001, which rounds to 1, and a negative zero.
  for (const f64 scale : {f64(kNaN), 3e38, 1.0000000001, -0.0})
    cases.push_back({{fmt::format("scale {}", scale)}, 1, kGObj, 0x40, scale});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(bench.cpu(), kCreateSlot, k.made);
    rt::write32(bench.cpu(), kRoot + 0x14, k.flags);
    put_f64(kScaleOut, k.scale);
    put(kPos, -12.75f);
    // A subnormal single, followed by a NaN with a payload. Arithmetic could flush the one or
    // alter the other, while a plain copy of the position keeps both bit patterns.
    put(kPos + 4, 3.0e-39f);
    rt::write32(bench.cpu(), kPos + 8, 0xFFC00001);
    set(0xDDC, 0x11111111);
    set(0xDE0, 0x22222222);
    set(0xD5C, 0x33333333);
    // The third argument has bits set in both halves, so cutting it to 16 bits would leave 0xABCD.
    // The result is the created object, or 0 when creation failed.
    EXPECT_EQ(check("create", kCreate, {kOwner, kPos, 0x8001ABCD, k.mode}), k.made);
  });
}

TEST_F(CoinLockstep, DrawingChoosesOneSubModel) {
  struct Case : Named {
    u32 mode, paused, owner_shown, ground;
    f32 camera;
  };
  std::vector<Case> cases;
  // 3 modes x 2 x 2 x 4 camera values give 48 cases. The value of shown is used twice, so the
  // owner's answer and the ground answer are 0 or 1 together.
  for (const u32 mode : {0u, 1u, 0x80000000u})
    for (const u32 paused : {0u, 1u})
      for (const u32 shown : {0u, 1u})
        for (const f32 camera : {5.0f, 10.0f, 20.0f, kNaN})
          cases.push_back({{fmt::format("mode {:#x} paused {} shown {} camera {}", mode, paused, shown, camera)},
                           mode,
                           paused,
                           shown,
                           shown,
                           camera});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = bench.cpu();
    set(0xDD8, k.mode);
    set(0xDE8, kOwner);
    lk::set_answer(c, kPauseSlot, k.paused);
    lk::set_answer(c, kOwnerSlot, k.owner_shown);
    lk::set_answer(c, kGroundSlot, k.ground);
    put_f64(kCameraOut, k.camera);
    // Setting the flags moves the next sibling: B is read after it in one
    // order and before it in the other.
    rt::write32(c, kSubA + 0x08, kSubB);
    // Guest memory is big-endian, so +0x0B is the lowest byte of the pointer at +0x08: the flip
    // turns 0x80A23200 into 0x80A23280. The pointer is written again for each case because the one
    // before may have left it moved.
    lk::set_flip(c, kSetFlagsSlot, kSubA + 0x0B, 0x80);
    check("draw", kDraw, {kGObj, 0x80000002});
  });
}

TEST_F(CoinLockstep, HitLaunchOverPositionsDirectionsAndDamage) {
  struct Case : Named {
    f32 x, dir, lx, ly, lz, hit;
    u32 counter, mode;
  };
  std::vector<Case> cases;
  for (const f32 x : {5.0f, -5.0f, 0.0f, -0.0f, kNaN})
    for (const f32 dir : {1.0f, -1.0f, kNaN})
      cases.push_back({{fmt::format("x {} dir {}", x, dir)}, x, dir, 3.0f, 4.0f, 0.0f, 2.5f, 7, 2});
  // In the first two vectors x and y are zero, of either sign, while z is not; anything derived
  // from x and y alone then meets its zero case.
  for (const auto& [lx, ly, lz] : std::vector<std::array<f32, 3>>{
           {0.0f, 0.0f, 7.0f}, {-0.0f, -0.0f, 1.0f}, {0.0f, 0.5f, 0.0f}, {kNaN, 0.0f, 0.0f}, {-3.0f, 100.0f, 0.0f}})
    cases.push_back({{fmt::format("launch {} {} {}", lx, ly, lz)}, 5.0f, -1.0f, lx, ly, lz, 0.0f, 0, 0});
  // 1e10 and -1e10 lie outside a signed 32-bit word. The counters sit near the ends of their
  // ranges: 0x7FFFFFFF + 1 turns negative when read as signed, and 0xFFFFFFFD + 3 wraps to 0.
  for (const f32 hit : {0.0f, 2.5f, 1e10f, -1e10f, kNaN, 0.75f})
    for (const u32 counter : {0u, 7u, 0xFFFFFFFDu, 0x7FFFFFFFu})
      cases.push_back(
          {{fmt::format("hit {} counter {:#x}", hit, counter)}, -5.0f, 1.0f, 3.0f, 4.0f, 0.0f, hit, counter, 1});
  for (const u32 mode : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu})
    cases.push_back({{fmt::format("mode {:#x}", mode)}, 5.0f, 1.0f, 1.0f, 2.0f, 0.0f, 1.0f, 3, mode});
  // Velocity y equal to its limit after scaling, and x at both limits.
  cases.push_back({{"large launch"}, 5.0f, 1.0f, 1000.0f, 1000.0f, 0.0f, 100.0f, 0, 1});
  cases.push_back({{"large launch left"}, -5.0f, -1.0f, -1000.0f, 1000.0f, 0.0f, 100.0f, 0, 1});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_f(0x4C, k.x);
    set_f(0xCCC, k.dir);
    put(kLaunchOut, k.lx);
    put(kLaunchOut + 4, k.ly);
    put(kLaunchOut + 8, k.lz);
    put_f64(kDamageOut, k.hit);
    set(0xC9C, k.counter);
    set(0xDD8, k.mode);
    set_f(0xDDC, 0.4f);
    EXPECT_EQ(check("hit", kDamage), 0u);
  });
}

TEST_F(CoinLockstep, AirEntryFacesAlongTheSummedMotion) {
  struct Case : Named {
    f32 vx, x7c, x88;
  };
  // Order and width of the sum matter. In "cancelling", 1e20 - 1e20 - 1 is -1 from left to right,
  // but 0 if the last two are added first. In "rounded sum", 16777216 + 1 stays 16777216 in a
  // single, so the total is 0, where doubles would give 1.
  const std::vector<Case> cases = {{{"zero"}, 0.0f, 0.0f, 0.0f},
                                   {{"negative zero"}, -0.0f, -0.0f, -0.0f},
                                   {{"tiny negative"}, -1e-45f, 0.0f, 0.0f},
                                   {{"cancelling"}, 1e20f, -1e20f, -1.0f},
                                   {{"NaN"}, kNaN, 1.0f, 1.0f},
                                   {{"rounded sum"}, 16777216.0f, 1.0f, -16777216.0f},
                                   {{"positive"}, -2.0f, 1.5f, 0.75f}};
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_f(0x40, k.vx);
    set_f(0x7C, k.x7c);
    set_f(0x88, k.x88);
    set(0x2C, 0xDEADBEEF);
    // The word at +0x2C was set to a pattern that is no facing, so what is found there afterwards
    // cannot come from the previous case.
    check("air entry", kEnteredAir);
  });
}

TEST_F(CoinLockstep, DestructionCountsForTheOwnerOrTheTrophy) {
  for (const u32 mode : {0u, 2u, 0x80000000u})
    for (const u32 flags : {0u, 0x1000u, 0xFFFFEFFFu, 0xFFFFFFFFu})
      for (const u32 trophy : {0x00012345u, 0x8000FFFFu}) {
        set(0xDD8, mode);
        set(0xDC8, flags);
        set(0xDD4, trophy);
        set(0xDE8, kOwner);
        check(fmt::format("mode {:#x} flags {:#x} trophy {:#x}", mode, flags, trophy), kDestroyed);
      }
}

TEST_F(CoinLockstep, StopCapsTheFall) {
  struct Case : Named {
    f32 vy;
  };
  std::vector<Case> cases;
  // The limit of -1.5 is met exactly and by the nearest singles on both sides, which tells a
  // strict comparison from one that includes equality.
  for (const f32 vy : {-1.5f, -2.0f, -1.4999999f, -1.5000001f, kNaN, -std::numeric_limits<f32>::infinity(), 3.0f})
    cases.push_back({{fmt::format("vy {}", vy)}, vy});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_f(0x40, 3.5f);
    set_f(0x44, k.vy);
    check("stop", kStop);
  });
}

TEST_F(CoinLockstep, FallStepsByMode) {
  struct Case : Named {
    u32 mode;
    f32 vx, drag;
  };
  // The drag is written into the parameters for each case. 3e38 x 3e38 exceeds the range of a
  // single, and 1e-40 is subnormal, where the two floating-point modes can differ.
  const std::vector<Case> cases = {{{"mode 0"}, 0, 2.0f, 0.93f},
                                   {{"mode 1"}, 1, -3.3f, 0.93f},
                                   {{"mode high"}, 0x80000000, 1e-40f, 0.5f},
                                   {{"NaN drag"}, 2, 1.0f, kNaN},
                                   {{"overflow"}, 3, 3e38f, 3e38f}};
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set(0xDD8, k.mode);
    set_f(0xDDC, 0.45f);
    set_f(0xDE0, 6.5f);
    set_f(0x40, k.vx);
    put(kParams + 0x34, k.drag);
    for (const u32 fn : {kPhys0, kPhys3, kPhys4}) check(fmt::format("{:#x}", fn), fn);
  });
}

TEST_F(CoinLockstep, LandingAndThrowStraightenTheCoin) {
  // Each flag bit occurs alone or in a pair, and 0x02820040 has them all at once.
  for (const u32 flags : {0u, 0x02000000u, 0x00800040u, 0x40u, 0x00800000u, 0x20000u, 0x02820040u}) {
    rt::write32(bench.cpu(), kRoot + 0x14, flags);
    for (const u32 off : {0x1Cu, 0x20u, 0x24u}) put(kRoot + off, 1.25f);
    set_f(0x40, 1.0f);
    check(fmt::format("landing flags {:#x}", flags), kLand);
    // The three root values are made non-zero again, since the landing may have straightened them
    // and the throw would then have nothing to change.
    for (const u32 off : {0x1Cu, 0x20u, 0x24u}) put(kRoot + off, 1.25f);
    check(fmt::format("throw flags {:#x}", flags), kThrown);
  }
}

TEST_F(CoinLockstep, SmallCallbacksAndQueries) {
  // The pick-up must also cope with an object that has no root joint; the pointer is put back
  // afterwards for the checks that follow.
  for (const u32 root : {kRoot, 0u}) {
    rt::write32(bench.cpu(), kGObj + 0x28, root);
    check(fmt::format("picked up root {:#x}", root), kPickedUp);
  }
  rt::write32(bench.cpu(), kGObj + 0x28, kRoot);
  set(0xDD4, 0x8000FFFF);
  set(0xDD8, 0x80000001);
  set(0xDE4, 0x80000002);
  check("spawned", kSpawned);
  for (const u32 fn : {kColl0, kColl1, kColl3, kColl4, kColl5})
    EXPECT_EQ(check(fmt::format("{:#x}", fn), fn), 0u) << std::hex << fn;
  for (const u32 fn : {0x802F15B0u, 0x802F1850u, 0x802F18E4u, 0x802F1C68u, 0x802F1EE4u, 0x802F1FD4u})
    EXPECT_EQ(check(fmt::format("{:#x}", fn), fn), 0u);
  for (const u32 fn : {0x802F1858u, 0x802F18ECu, 0x802F1FDCu}) check(fmt::format("{:#x}", fn), fn);
  check("departing", 0x802F18F0, {kGObj, 0x80A27000});
  check("set word", kSetWord, {kGObj, 0x8000ABCD});
  // Checks the store by value as well: the second argument lands at +0x3C4 as a whole word, top
  // bit included.
  EXPECT_EQ(get(0x3C4), 0x8000ABCDu);
  for (const u32 trophy : {0x8000FFFFu, 0x00012345u, 0xFFFFFFFFu}) {
    set(0xDD4, trophy);
    EXPECT_EQ(check(fmt::format("trophy {:#x}", trophy), kTrophy), trophy);
  }
}

}  // namespace
}  // namespace item_coin_lockstep_test
}  // namespace korv::game::item_coin_lockstep_test
