// The shooting items' ports in lockstep against guest code written from
// their steps: the scope's charge step (a charge grown to exactly full, NaN,
// the release, both hand-overs on one frame, past the integer range), the
// held-item point (scales of 1.0, 3.0, NaN, -0.0, no joint), the fire item's
// stream over its frames, the rapid fire's restarts, and the scope's and the
// ray gun's shots. Stand-ins log their arguments in guest memory so the
// comparison covers what each call was handed.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <initializer_list>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// These are declared at global scope on purpose: inside the unnamed namespace below they would
// name different functions, local to this translation unit, and would not link to the definitions
// elsewhere.
const korv::testing::GuestCode& guest_code_ft_scope_charge();
const korv::testing::GuestCode& guest_code_ft_held_item_point();
const korv::testing::GuestCode& guest_code_ft_fire_stream();
const korv::testing::GuestCode& guest_code_ft_scope_rapid_anim();
const korv::testing::GuestCode& guest_code_ft_scope_shot();
const korv::testing::GuestCode& guest_code_ft_ray_gun_shot();

namespace korv::game::ft_shooting_items_lockstep_test {
namespace {

// The blocks lie 0x10000 bytes apart, so the largest fighter offset used here, 0x2354, stays well
// inside its own block.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000, kItem = 0x80A40000;
// The log is one count word followed by 32-byte entries. The answers are words that a test fills
// in before the check, addressed by byte offset; the offsets from 0x40 up hold extra values that
// some callees record.
constexpr u32 kLog = 0x80970000, kAnswers = 0x80980000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Appends the target, its Args argument words (from r3) and, with Float, the
// bits of f1 to the log, then answers r3 from the slot.
template <u32 Target, u32 Args, u32 Slot, bool Float = false>
void stand_in(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  // Entry n starts at kLog + 4 + 32 * n, so the third call (n = 2) is written at kLog + 68. The
  // target goes to offset 0, the arguments follow from offset 4, and the float sits at 28. With
  // Float set there is room for six arguments before they would reach it.
  const u32 entry = kLog + 4 + 32 * n;
  rt::write32(c, entry, Target);
  for (u32 i = 0; i < Args; ++i) rt::write32(c, entry + 4 + 4 * i, c.regs.gpr[3 + i]);
  if (Float) rt::write32(c, entry + 28, bits(f32(c.regs.fpr[1].ps0)));
  rt::write32(c, kLog, n + 1);
  // r3 is overwritten whatever return kind the callee was registered with, so a caller that relies
  // on r3 surviving the call gets the slot's value instead.
  c.regs.gpr[3] = rt::read32(c, kAnswers + Slot);
}

// A bench with the guest code and the unit's ports, 1.0 and 0.0 in the small
// data where the guest code reads them, and the fighter on its GObj.
struct Bench {
  testing::LockstepBench bench;
  // Handed to every check of this bench, so it lives as long as the bench and starts empty with
  // each new one.
  std::map<u32, u64> checked;
  // The constructor prepares just what all tests share. The callees are not registered here: each
  // test adds its own with stand() or register_port() before its first check().
  Bench(const korv::testing::GuestCode& code, std::string_view unit) {
    bench.load(code);
    bench.register_unit(unit);
    // The constants are reached by negative displacements from a base register value of
    // 0x804DF9E0, which puts 1.0 at 0x804D7AE0 and 0.0 right behind it at 0x804D7AE4.
    rt::write32(cpu(), 0x804DF9E0 - 0x7F00, bits(1.0f));
    rt::write32(cpu(), 0x804DF9E0 - 0x7EFC, bits(0.0f));
    rt::write32(cpu(), kGObj + 0x2C, kFighter);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  template <u32 Target, u32 Args, u32 Slot = 4, bool Float = false>
  void stand(rt::ReturnKind kind = rt::return_kind::none) {
    bench.register_port(Target, stand_in<Target, Args, Slot, Float>, kind);
  }
  void check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

constexpr u32 kStep = 0x800D79B4;
constexpr u32 kLevelFor = 0x80291DAC, kAccepts = 0x80291CF4, kFramesLeft = 0x8006F238;
// These two hand-overs serve twice in the charge test: as arguments of the step and as targets
// with a logging callee behind them.
constexpr u32 kRapid = 0x800D7BDC, kCharged = 0x800D8140;

// The first five values go into guest memory, whereas frames_left and accepts are the answers of
// two callees. That lets a row combine an ended animation with any state of the charge.
struct Charge {
  const char* name;
  u32 released;
  u32 buttons;
  f32 charge;
  f32 step;
  f32 full;
  u32 frames_left;
  u32 accepts;
};

TEST(ShootingItemsLockstep, ChargeStepGrowsAndHandsOver) {
  const std::vector<Charge> cases = {
      {"held, playing", 0, 0x100, 2.0f, 0.75f, 30.0f, 1, 0},
      {"held to exactly full", 0, 0x100, 29.25f, 0.75f, 30.0f, 0, 0},
      {"full while released: both hand-overs", 1, 0x100, 31.0f, 0.75f, 30.0f, 0, 0},
      {"released short", 0, 0x080, 3.9f, 0.75f, 30.0f, 0, 0},
      {"released long", 1, 0, 20.5f, 0.75f, 30.0f, 0, 1},
      {"NaN charge", 0, 0x100, kNaN, 0.75f, 30.0f, 0, 1},
      {"NaN threshold", 1, 0, 40.0f, 0.75f, kNaN, 0, 1},
      {"step that rounds", 0, 0x100, 16777216.0f, 1.0f, 1e9f, 1, 0},
      {"charge past the integer range", 1, 0, 3e9f, 0.75f, 30.0f, 0, 0},
      {"negative charge", 1, 0, -0.5f, 0.75f, 30.0f, 0, 1},
  };
  for (const Charge& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench(guest_code_ft_scope_charge(), "vantor/ft/kinds/ftCommon/ftCo_ItemScopeStart");
    // Each callee with an answer has its own slot: 0 for the level, 4 for the frames left, 8 for
    // the acceptance. The two hand-overs share slot 12, which this test leaves unset because they
    // are registered without a result.
    bench.stand<kLevelFor, 2, 0>(rt::return_kind::r3);
    bench.stand<kFramesLeft, 1, 4>(rt::return_kind::r3);
    bench.stand<kAccepts, 2, 8>(rt::return_kind::r3);
    bench.stand<kRapid, 1, 12>();
    bench.stand<kCharged, 2, 12>();
    rt::Cpu& cpu = bench.cpu();
    rt::write32(cpu, kFighter + 0x1974, kItem);
    rt::write32(cpu, kFighter + 0x2344, c.released);
    rt::write32(cpu, kFighter + 0x65C, c.buttons);
    rt::write32(cpu, kFighter + 0x2340, bits(c.charge));
    rt::write32(cpu, 0x804DF9E0 - 0x69BC, bits(c.step));
    // 0x804D6554 holds a pointer to the common data, not the data itself, so both the pointer and
    // the field behind it have to be set up.
    rt::write32(cpu, 0x804D6554, kCommonData);
    rt::write32(cpu, kCommonData + 0x5B8, bits(c.full));
    rt::write32(cpu, kAnswers + 0, 3);
    rt::write32(cpu, kAnswers + 4, c.frames_left);
    rt::write32(cpu, kAnswers + 8, c.accepts);
    // The hand-overs arrive as addresses in r4 and r5, so the log shows which of the two passed
    // functions was called and in what order.
    bench.check(c.name, kStep, {kGObj, kRapid, kCharged});
  }
}

constexpr u32 kPoint = 0x800CDE94;
constexpr u32 kAssert = 0x80388220, kSetup = 0x80007D68, kMultVec = 0x80342AA8;
constexpr u32 kKindData = 0x80A50000, kIndexRecord = 0x80A50100, kParts = 0x80A50200, kJoint = 0x80A60000;
constexpr u32 kOffset = 0x80A70000, kResult = 0x80A70100;

// PSMTXMultVec's stand-in also logs the vector it was handed.
void mult_vec(rt::Cpu& c) {
  // r4 points to the vector. The pointer in the log says nothing about the numbers behind it, and
  // a caller's local copy is gone once it returns, so the three words are saved during the call.
  const u32 vec = c.regs.gpr[4];
  for (u32 i = 0; i < 3; ++i) rt::write32(c, kAnswers + 0x40 + 4 * i, rt::read32(c, vec + 4 * i));
  stand_in<kMultVec, 3, 0>(c);
}

TEST(ShootingItemsLockstep, HeldItemPointScalesItsCopy) {
  struct Case {
    f32 scale;
    u32 joint;
  };
  // The last case has no joint and is there for the assertion. The assertion's callee just logs
  // and returns, so execution goes on past it and the steps that follow are compared too.
  for (const Case c : {Case{1.0f, kJoint}, Case{3.0f, kJoint}, Case{0.7f, kJoint}, Case{kNaN, kJoint},
                       Case{-0.0f, kJoint}, Case{2.0f, 0}}) {
    SCOPED_TRACE(fmt::format("scale {} joint {:#x}", c.scale, c.joint));
    Bench bench(guest_code_ft_held_item_point(), "vantor/ft/ft_0CDD");
    bench.stand<kAssert, 3>();
    bench.stand<kSetup, 1>();
    bench.bench.register_port(kMultVec, mult_vec, rt::return_kind::none);
    rt::Cpu& cpu = bench.cpu();
    // The joint is found through a chain: the fighter's kind data, its index record, the byte at
    // 0x10 of that record, then the parts table. The byte 3 selects the entry at 3 * 16 = 48 bytes
    // into the table.
    rt::write32(cpu, kFighter + 0x10C, kKindData);
    rt::write32(cpu, kKindData + 8, kIndexRecord);
    rt::write8(cpu, kIndexRecord + 0x10, 3);
    rt::write32(cpu, kFighter + 0x5E8, kParts);
    rt::write32(cpu, kParts + 3 * 16, c.joint);
    rt::write32(cpu, kFighter + 0x38, bits(c.scale));
    rt::write32(cpu, kOffset, bits(1.0f));
    rt::write32(cpu, kOffset + 4, bits(-7.25f));
    rt::write32(cpu, kOffset + 8, 0x7FA00000);  // a signalling NaN, copied as it is
    bench.check("", kPoint, {kFighter, kOffset, kResult});
    // The lockstep comparison alone would accept both sides scaling the caller's vector in place,
    // so the middle component is checked against its original value.
    EXPECT_EQ(rt::read32(cpu, kOffset + 4), bits(-7.25f));
  }
}

constexpr u32 kStream = 0x800CE650;

// The effect spawner takes its further arguments by the effect: two
// addresses more for the effects at skeleton part 0.
void effect(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  // The first two ids log r3 to r7, the others r3 to r5. Logging five registers for all would
  // record leftovers in r6 and r7, which the two sides need not agree on.
  if (id == 1023 || id == 1021) stand_in<0x8005FDDC, 5, 0>(c);
  else stand_in<0x8005FDDC, 3, 0>(c);
}

// Unlike the one-step tests, a row describes just the state before the first frame. The timers and
// the streaming word then carry over from frame to frame, so a divergence in one frame also spoils
// the next ones.
struct Stream {
  const char* name;
  u32 spent;
  u32 period;
  u32 buttons;
  u32 pressed;
  f32 shot_timer;
  f32 effect_timer;
  f32 since_press;
  u32 streaming;
  u32 request_frames;  // bit n: the script raises the start request before frame n
  u32 frames;
};

TEST(ShootingItemsLockstep, FireStreamOverItsFrames) {
  const std::vector<Stream> cases = {
      {"start, stream and stop", 0, 2, 0, 0, 2.0f, 3.0f, 0.0f, 0, 0x1, 6},
      {"spent item", 1, 2, 0, 0, 2.0f, 3.0f, 0.0f, 0, 0x1, 4},
      {"period 1", 0, 1, 0, 0, 1.0f, 1.0f, 0.0f, 0, 0x5, 4},
      {"period 0", 0, 0, 0, 0, 1.0f, 1.0f, 0.0f, 0, 0x1, 4},
      {"period -1", 0, 0xFFFFFFFF, 0, 0, 1.0f, 1.0f, 0.0f, 0, 0x1, 4},
      {"held and pressed", 0, 3, 0x100, 0x100, 2.0f, 2.0f, 3.5f, 0, 0x1, 5},
      {"NaN timers", 0, 2, 0, 0, kNaN, kNaN, kNaN, 1, 0, 3},
      {"timers already spent", 0, 2, 0, 0, -3.0f, -0.0f, 9.0f, 1, 0, 2},
      {"stream without a start", 0, 2, 0, 0x100, 1.0f, 5.0f, 3.0f, 2, 0x2, 3},
  };
  for (const Stream& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench(guest_code_ft_fire_stream(), "vantor/ft/ft_0CE3");
    bench.stand<0x8026B594, 1, 0>(rt::return_kind::r3);
    bench.stand<0x80292EF8, 2>();
    bench.stand<0x800CDE94, 3>();
    bench.bench.register_port(0x8005FDDC, effect, rt::return_kind::r3);
    bench.stand<0x80088148, 4>();
    bench.stand<0x8000B1CC, 3>();
    bench.stand<0x8007ECD4, 2>();
    bench.stand<0x8007EBAC, 3>();
    bench.stand<0x80292F14, 2, 4, true>();
    bench.stand<0x800892A0, 1>();
    bench.stand<0x80089824, 1>();
    bench.stand<0x8006F190, 1, 4, true>();
    rt::Cpu& cpu = bench.cpu();
    rt::write32(cpu, 0x804D6554, kCommonData);
    rt::write32(cpu, kCommonData + 0x5A4, 2);
    rt::write32(cpu, kCommonData + 0x5A8, bits(2.0f));
    rt::write32(cpu, kCommonData + 0x5AC, bits(3.0f));
    rt::write32(cpu, kCommonData + 0x5B0, bits(4.0f));
    // The period is written as a raw word, so 0 and 0xFFFFFFFF reach the guest's divide unchanged.
    rt::write32(cpu, kCommonData + 0x5B4, c.period);
    rt::write32(cpu, kAnswers, c.spent);
    rt::write32(cpu, kFighter + 0x1974, kItem);
    rt::write32(cpu, kFighter + 0x2C, bits(-1.0f));
    rt::write32(cpu, kFighter + 0x5E8, kParts);
    rt::write32(cpu, kParts, kJoint);
    rt::write32(cpu, kFighter + 0x65C, c.buttons);
    rt::write32(cpu, kFighter + 0x668, c.pressed);
    rt::write32(cpu, kFighter + 0x2340, bits(c.shot_timer));
    rt::write32(cpu, kFighter + 0x2344, bits(c.effect_timer));
    rt::write32(cpu, kFighter + 0x2350, bits(c.since_press));
    rt::write32(cpu, kFighter + 0x2354, c.streaming);
    for (u32 frame = 0; frame < c.frames; ++frame) {
      // Bit n of the mask belongs to frame n, so 0x5 raises the request before frames 0 and 2. The
      // byte 0x9F carries the request in its top bit and sets the low five bits as well, which
      // must come through the same on both sides.
      if (c.request_frames & (1u << frame)) rt::write8(cpu, kFighter + 0x2210, 0x9F);
      bench.check(fmt::format("{} frame {}", c.name, frame), kStream, {kGObj});
    }
  }
}

// The state change's stand-in also logs the frame, rate and blend.
void change_state(rt::Cpu& c) {
  // A log entry has room for a single float, so f1 to f3 are saved in the answer area from 0x50,
  // clear of the slots the callees answer from.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, kAnswers + 0x50 + 4 * i, bits(f32(c.regs.fpr[1 + i].ps0)));
  stand_in<0x800693AC, 4, 4>(c);
}

// loops is a counter in the fighter, and empty is the answer of the spent test on the item.
// airborne is written as a whole word, and the value 7 checks that any nonzero word counts as in
// the air.
struct Restart {
  const char* name;
  f32 frame;
  f32 rate;
  u32 loops;
  u32 item;
  u32 empty;
  u32 airborne;
};

TEST(ShootingItemsLockstep, RapidFireRestarts) {
  // The frame is set against the rate: 3.0 lies past a rate of 1.0, 1.0 equals it, and 0.25 lies
  // below 0.5. The NaN rows make any ordered comparison false, which exposes a condition written
  // the other way round.
  const std::vector<Restart> cases = {
      {"mid-loop", 3.0f, 1.0f, 5, kItem, 1, 0},           {"frame equal to the rate", 1.0f, 1.0f, 5, kItem, 1, 0},
      {"frame -0.0", -0.0f, 1.0f, 5, kItem, 0, 0},        {"NaN frame", kNaN, 1.0f, 5, kItem, 1, 0},
      {"NaN rate", 0.5f, kNaN, 5, kItem, 1, 0},           {"last loop", 0.0f, 1.0f, 1, kItem, 1, 1},
      {"count below 0", 0.0f, 1.0f, 0, kItem, 1, 0},      {"out of shots, ground", 0.25f, 0.5f, 3, kItem, 1, 0},
      {"out of shots, air", 0.25f, 0.5f, 3, kItem, 1, 7}, {"no item", 0.25f, 0.5f, 3, 0, 1, 1},
  };
  for (const Restart& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench(guest_code_ft_scope_rapid_anim(), "vantor/ft/kinds/ftCommon/ftCo_ItemScopeRapid");
    bench.stand<0x800892A0, 1>();
    bench.stand<0x80089824, 1>();
    bench.stand<0x800D86E0, 1>();
    bench.stand<0x8026B594, 1, 0>(rt::return_kind::r3);
    bench.bench.register_port(0x800693AC, change_state, rt::return_kind::none);
    rt::Cpu& cpu = bench.cpu();
    rt::write32(cpu, kAnswers, c.empty);
    rt::write32(cpu, kFighter + 0x1974, c.item);
    rt::write32(cpu, kFighter + 0x894, bits(c.frame));
    rt::write32(cpu, kFighter + 0x89C, bits(c.rate));
    rt::write32(cpu, kFighter + 0x2340, c.loops);
    rt::write32(cpu, kFighter + 0xE0, c.airborne);
    bench.check(c.name, 0x800D7DFC, {kGObj});
  }
}

// The scope shot and the ray gun's shot: the request byte, the level or the
// spent test and the facing, checked call by call.
struct Shot {
  u32 level;  // for the ray gun, its spent answer
  // 0x7F is every bit except the top one, so that row must not count as a request, while 0xFF and
  // 0xC0 must.
  u8 request;
  u32 item;
  f32 facing;
};

// One list serves the scope shot and the ray gun's shot. The effect callee is registered by hand
// because the number of arguments it logs depends on the effect id.
void register_shot_callees(Bench& bench) {
  bench.stand<0x80291CCC, 2>();
  bench.stand<0x8028E774, 2>();
  bench.stand<0x800CDE94, 3>();
  bench.stand<0x80291FA8, 3, 4, true>();
  bench.stand<0x8028E79C, 2, 4, true>();
  bench.stand<0x8026B594, 1, 0>(rt::return_kind::r3);
  bench.bench.register_port(0x8005FDDC, effect, rt::return_kind::r3);
  bench.stand<0x80088148, 4>();
}

TEST(ShootingItemsLockstep, ScopeAndRayGunShots) {
  // 4 and 5, and 9 and 10, are neighbouring levels that would show a limit off by one. 0xFFFFFFFF
  // and 0x80000000 are negative to a signed comparison and huge to an unsigned one.
  const std::vector<Shot> cases = {
      {0, 0x80, kItem, 1.0f},  {4, 0xFF, kItem, -1.0f}, {5, 0x80, kItem, 1.0f}, {9, 0xC0, kItem, 1.0f},
      {10, 0x80, kItem, 1.0f}, {0xFFFFFFFF, 0x80, kItem, kNaN}, {0x80000000, 0x80, kItem, 1.0f},
      {1, 0x7F, kItem, 1.0f},  {0, 0x80, 0, 1.0f},
  };
  // The tuple keeps the address of the code getter and not its result, so the call happens in the
  // loop below, once for each bench.
  for (const auto& [code, unit, fn] :
       {std::tuple{&guest_code_ft_scope_shot, "vantor/ft/kinds/ftCommon/ftCo_ItemScopeFire", 0x800D84D4u},
        std::tuple{&guest_code_ft_ray_gun_shot, "vantor/ft/ft_0CDF", 0x800CE1D4u}}) {
    for (const Shot& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x} level {:#x} request {:#x} facing {}", fn, c.level, c.request, c.facing));
      Bench bench(code(), unit);
      register_shot_callees(bench);
      rt::Cpu& cpu = bench.cpu();
      // The level is supplied in two ways, as the answer in slot 0 and as the second argument of
      // the call. The ray gun's spent test reads the answer, so the same table can drive both
      // functions.
      rt::write32(cpu, kAnswers, c.level);
        rt::write32(cpu, kFighter, 0x80A18000);  // not the GObj handed in: the shot's effect reads this one
      rt::write32(cpu, kFighter + 0x1974, c.item);
      rt::write32(cpu, kFighter + 0x2C, bits(c.facing));
      rt::write8(cpu, kFighter + 0x2210, c.request);
      bench.check("", fn, {kGObj, c.level});
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_shooting_items_lockstep_test
