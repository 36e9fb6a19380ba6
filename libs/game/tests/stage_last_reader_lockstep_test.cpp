// The final stage in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the demo set-up (its
// call sites), the sway object's on-init (the drawn accelerations and their
// signs, joint 5's scale and dirty rule), the background sequence's driver
// (the HP thresholds and the timer, the sway weight fades, the drifting
// colour's draws, copies and signed leg length) and the start of a colour
// fade (the byte conversions through the stack).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_last_reader_lockstep();

namespace korv::game::stage_last_reader_lockstep_test {
namespace stage_last_reader_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kOnDemoInit = 0x8021A620, kSwayInit = 0x8021AC30, kDriver = 0x8021B2E8, kFadeStart = 0x8021C40C;
// Comes to 0x804E78E0. The constructor lays 14 singles from here and two doubles straight after
// them, at +0x38 and +0x40.
constexpr u32 kConstants = 0x804DF9E0 + 0x7F00;
// Stand-in answers in guest memory, so that both runs of a check see them.
constexpr u32 kFloatQueue = 0x80B60000, kIntQueue = 0x80B60100, kSelectionQueue = 0x80B60200;
// The HP value takes eight bytes because it is a double, the fog colour four, and the map table
// one word per map number.
constexpr u32 kHpValue = 0x80B60300, kFogOn = 0x80B60310, kFogBytes = 0x80B60314, kMapTable = 0x80B60400;
constexpr u32 kColourSeen = 0x80B60500;
constexpr u32 kJointSlot = 1;

// Each object has a block of 0x1000 bytes with its record and root inside it: object 7 lies at
// 0x80A07000, its record at 0x80A07400 and its root at 0x80A07800.
constexpr u32 gobj(u32 n) { return 0x80A00000 + 0x1000 * n; }
constexpr u32 record(u32 n) { return gobj(n) + 0x400; }
constexpr u32 root(u32 n) { return gobj(n) + 0x800; }
constexpr u32 kJoint5 = 0x80A80000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The next word of a queue: its count at +0, its words from +4.
u32 next_of(rt::Cpu& c, u32 queue) {
  // The count lives in guest memory and goes up with each read. With a count of 1 the word at +8
  // is returned and the count becomes 2. Reading one past the last word gives the closing zero
  // that queue() writes.
  const u32 n = rt::read32(c, queue);
  rt::write32(c, queue, n + 1);
  return rt::read32(c, queue + 4 + 4 * n);
}
void randf(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(next_of(c, kFloatQueue)));
  // The queued single is widened to a double and placed in both halves of f1.
  c.regs.fpr[1] = {v, v};
}
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  c.regs.gpr[3] = next_of(c, kIntQueue);
}
void selected_stage(rt::Cpu& c) {
  lk::stand_in<0x80225194, 0>(c);
  c.regs.gpr[3] = next_of(c, kSelectionQueue);
}
void hp_ratio(rt::Cpu& c) {
  lk::stand_in<0x8016ECE8, 0>(c);
  // Read as a double, because the threshold cases use values just beside a single that would round
  // back onto it in single precision.
  const f64 v = std::bit_cast<f64>(rt::read64(c, kHpValue));
  c.regs.fpr[1] = {v, v};
}
void fog_colour(rt::Cpu& c) {
  const u32 out = c.regs.gpr[3];
  lk::stand_in<0x801C2090, 1>(c);
  const bool fog = rt::read32(c, kFogOn) != 0;
  if (fog)
    for (u32 i = 0; i < 4; ++i) rt::write8(c, out + i, rt::read8(c, kFogBytes + i));
  c.regs.gpr[3] = fog ? 1 : 0;
}
void map_gobj(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kMapTable + 4 * n);
}
// The fade start as the driver hands it over: its colour kept for both runs.
void fade_start(rt::Cpu& c) {
  // The colour is passed by address, so its four bytes are copied to a fixed place in guest
  // memory. A wrong colour then shows there, even when the address itself is right.
  const u32 colour = c.regs.gpr[4];
  for (u32 i = 0; i < 4; ++i) rt::write8(c, kColourSeen + i, rt::read8(c, colour + i));
  lk::stand_in<0x8021C40C, 2, 0, 1, true>(c);
}

struct LastReaderLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // How many checks each address has had so far. The bench's own count must match it after every
  // call, so a check that did not take place fails instead of passing with an empty list of
  // mismatches.
  std::map<u32, u64> checked;

  LastReaderLockstep() {
    bench.load(guest_code_stage_last_reader_lockstep());
    bench.register_unit("vantor/gr/grlast");
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x80225194, selected_stage, rk::r3);
    bench.register_port(0x8016ECE8, hp_ratio, rk::f1);
    bench.register_port(0x801C2090, fog_colour, rk::r3);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kJointSlot>, rk::r3);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C94D8, lk::stand_in<0x801C94D8, 1>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
    lk::set_answer(cpu(), kJointSlot, kJoint5);
    for (u32 n = 0; n < 10; ++n) {
      rt::write32(cpu(), gobj(n) + 0x28, root(n));
      rt::write32(cpu(), gobj(n) + 0x2C, record(n));
    }
    // The order fixes the offsets: 1800 is number 5 and lies at +0x14, and the six HP thresholds
    // start with 0.7 at +0x20. Two values are given as bit patterns, so that no decimal rounding
    // comes in.
    const f32 constants[] = {0.0f, 1.0f, -1.0f, std::bit_cast<f32>(0x389268A9u), std::bit_cast<f32>(0x379268A9u),
                             1800.0f, 180.0f, 58.0f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f};
    for (u32 i = 0; i < 14; ++i) put(kConstants + 4 * i, constants[i]);
    rt::write64(cpu(), kConstants + 0x38, 0x4330000000000000ull);
    rt::write64(cpu(), kConstants + 0x40, 0x4330000080000000ull);
    // Nine different values, 0.75 down to -7.25 in steps of one, so that reading a neighbouring
    // entry gives another result.
    for (u32 i = 0; i < 9; ++i) put(0x803B8480 + 4 * i, 0.75f - f32(i));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void queue(u32 at, const std::vector<u32>& words) {
    // Starts the count again at 0 and closes the list with a zero word. The queues lie 0x100 bytes
    // apart, which leaves room for 62 words beside the count and the closing zero; a longer list
    // would run into the next area.
    rt::write32(cpu(), at, 0);
    for (u32 i = 0; i < words.size(); ++i) rt::write32(cpu(), at + 4 + 4 * i, words[i]);
    rt::write32(cpu(), at + 4 + 4 * u32(words.size()), 0);
  }
  void float_queue(const std::vector<f32>& values) {
    std::vector<u32> words;
    for (const f32 v : values) words.push_back(std::bit_cast<u32>(v));
    queue(kFloatQueue, words);
  }
  // `reads_unset`: the guest code itself reads stack bytes no one wrote.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args, bool reads_unset = false) {
    lk::clear_log(cpu());
    u32 i = 3;
    for (const u32 a : args) cpu().regs.gpr[i++] = a;
    const testing::CheckResult r = bench.check(addr);
    EXPECT_EQ(r.checks, ++checked[addr]) << what;
    // Only the count of unset reads is waived here. The mismatches must be empty in either case.
    if (!reads_unset) {
      EXPECT_EQ(r.uninitialized, 0u) << what;
    }
    EXPECT_TRUE(r.mismatches.empty()) << what << ":\n" << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
};

TEST_F(LastReaderLockstep, DemoSetUp) {
  struct Case {
    std::string what;
    u32 kind;
    std::vector<u32> present;
    u8 flags;
  };
  const std::vector<Case> cases = {
      {"another kind", 25, {1, 3, 4, 5, 6, 7, 8, 9}, 0x00},
      {"everything there", 26, {1, 3, 4, 5, 6, 7, 8, 9}, 0x00},
      {"some there", 26, {1, 3, 5, 6, 8}, 0xBF},
      {"none of the background", 26, {1, 3}, 0xFF},
      {"no object 1", 26, {3, 9}, 0x80},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // The whole table is cleared first, or an object of the previous case would still be found. A
    // number that is not listed then answers 0.
    for (u32 n = 0; n < 16; ++n) rt::write32(cpu(), kMapTable + 4 * n, 0);
    for (const u32 n : c.present) rt::write32(cpu(), kMapTable + 4 * n, gobj(n));
    // This is the top byte of the flags word at +0xC4. 0xBF leaves only 0x40 clear, and 0x80 sets
    // the top bit alone.
    rt::write8(cpu(), record(3) + 0xC4, c.flags);
    check(c.what, kOnDemoInit, {c.kind});
  });
}

TEST_F(LastReaderLockstep, SwayOnInit) {
  struct Case {
    std::string what;
    f32 rx, ry;
    u32 kx, ky, joint_flags;
    u8 pass;
  };
  const std::vector<Case> cases = {
      {"both negative", 0.5f, 0.75f, 0, 0, 0x40, 0xFF},
      {"both positive, dirty", 0.1234567f, 0.9876543f, 1, 1, 0, 0x00},
      {"odd draws", 0.3f, 0.7f, 5, 0xFFFFFFFF, 0x00800040, 0x1F},
      {"zero and nearly one", 0.0f, 0.99999994f, 0, 1, 0x02000000, 0xE0},
      {"small draws", 1e-7f, 3.3333333e-3f, 1, 0, 0xFDFFFFBF, 0x40},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // The draws of fractions and of integers come from separate queues, two of each per case.
    // 0.99999994 is the largest single below 1.
    float_queue({c.rx, c.ry});
    queue(kIntQueue, {c.kx, c.ky});
    // Fills the eight words from +0xC4 to +0xE0 with a marker, so that a field which only one side
    // writes differs afterwards.
    for (u32 o = 0xC4; o <= 0xE0; o += 4) rt::write32(cpu(), record(7) + o, 0xEEEEEEEE);
    rt::write8(cpu(), record(7) + 0x11, c.pass);
    rt::write32(cpu(), kJoint5 + 0x14, c.joint_flags);
    check(c.what, kSwayInit, {gobj(7)});
  });
}

TEST_F(LastReaderLockstep, BackgroundDriver) {
  // Both callees that deal with the fade are replaced, so this check covers the driver alone and
  // the colour it hands over.
  bench.register_port(kFadeStart, fade_start, rk::none);
  bench.register_port(0x8021C500, lk::stand_in<0x8021C500, 1>, rk::none);
  constexpr u32 kIdle = 0x1000, kDue = 0x2000;
  struct Case {
    std::string what;
    std::vector<u32> selections;
    f64 hp;
    u32 phase, flags;
    f32 timer, weight;
    bool fog;
    std::vector<u8> fog_bytes;
    std::vector<u32> draws;
    bool reads_unset;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // A drawn channel is either 0 or 30, so this fog can be met by a draw: 0, 1, 0 gives (0, 30, 0),
  // which has to be drawn again.
  const std::vector<u8> fog = {0, 30, 0, 0x99};
  std::vector<Case> cases = {
      {"timer short", {0x20, 0x20}, 0.0, 1, kIdle, 1800.0f, 0, true, fog, {}, false},
      {"timer passed", {0x20, 0x20}, 0.0, 1, kIdle, 1800.5f, 0, true, fog, {}, false},
      {"timer not a number", {0x20, 0x20}, 0.0, 5, kDue, kNaN, 0, true, fog, {}, false},
      {"hp driven, second answer", {0x20, 0xFB}, 0.1, 12, 0, 0, 0, true, fog, {}, false},
      {"hp driven, other phase", {0xB0}, 0.0, 2, 0, 9000.0f, 0, true, fog, {}, false},
      {"hp not a number", {0xB0}, nan, 1, 0, 0, 0, true, fog, {}, false},
      {"sway weight up", {0x20, 0x20}, 0.0, 9, 0, 3.0f, 0.5f, true, fog, {}, false},
      {"sway weight capped", {0x20, 0x20}, 0.0, 9, 0, 3.0f, 0.999f, true, fog, {}, false},
      {"sway weight not a number", {0x20, 0x20}, 0.0, 9, 0, 3.0f, kNaN, true, fog, {}, false},
      {"sway weight down", {0x20, 0x20}, 0.0, 10, 0, 3.0f, 0.75f, true, fog, {}, false},
      {"sway weight floored", {0x20, 0x20}, 0.0, 10, 0, 3.0f, 0.01f, true, fog, {}, false},
      {"sway weight below zero", {0x20, 0x20}, 0.0, 10, 0, 3.0f, -0.0f, true, fog, {}, false},
      {"quake", {0x20, 0x20}, 0.0, 11, 0, 3.0f, 0, true, fog, {}, false},
      {"drift, a leg running", {0x20, 0x20}, 0.0, 15, 0, 3.0f, 0, true, fog, {}, false},
      {"drift, redraws", {0x20, 0x20}, 0.0, 15, kIdle, 3.0f, 0, true, fog,
       {0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 59}, true},
      {"drift, no fog", {0x20, 0x20}, 0.0, 15, kIdle, 3.0f, 0, false, fog, {0, 1, 1, 0, 0, 0, 0}, true},
      {"drift, signed leg", {0xB0}, 0.0, 15, kIdle, 3.0f, 0, true, {30, 30, 0, 0}, {1, 1, 1, 1, 0, 1, 0xFFFFFF9C},
       true},
  };
  const std::pair<u32, f32> thresholds[] = {{1, 0.7f}, {3, 0.6f}, {5, 0.5f}, {7, 0.4f}, {9, 0.3f}, {12, 0.2f}};
  for (const auto& [phase, t] : thresholds) {
    // Three values per threshold: the threshold itself, the next double below it and one slightly
    // above. The first two tell "below" from "below or equal".
    for (const f64 hp : {f64(t), std::nextafter(f64(t), 0.0), f64(t) + 1e-12})
      cases.push_back({fmt::format("threshold of phase {} at {}", phase, hp), {0xB0}, hp, phase, 0, 0, 0.25f, true,
                       fog, {}, false});
  }
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    queue(kSelectionQueue, c.selections);
    rt::write64(cpu(), kHpValue, std::bit_cast<u64>(c.hp));
    rt::write32(cpu(), kFogOn, c.fog ? 1 : 0);
    for (u32 i = 0; i < 4; ++i) rt::write8(cpu(), kFogBytes + i, c.fog_bytes[i]);
    queue(kIntQueue, c.draws);
    // The phase takes the 16 bits from bit 14 up, and the remaining bits are set so that a lost
    // one shows. Phase 15 with kIdle gives 0xC003DFFF.
    rt::write32(cpu(), record(3) + 0xC4, (c.phase << 14) | c.flags | 0xC0000FFF);
    put(record(3) + 0xC8, c.timer);
    // +0xD8 is the slot through which the driver reaches object 7, whose sway weight lies at +0xDC
    // of its record.
    rt::write32(cpu(), record(3) + 0xD8, gobj(7));
    put(record(7) + 0xDC, c.weight);
    check(c.what, kDriver, {gobj(3)}, c.reads_unset);
  });
}

TEST_F(LastReaderLockstep, FadeStart) {
  constexpr u32 kColour = 0x80B60600;
  struct Case {
    std::string what;
    std::vector<u8> colour, fog_bytes;
    bool fog;
    f64 frames;
    u8 flags;
  };
  const std::vector<Case> cases = {
      {"plain", {12, 6, 40, 255}, {0, 30, 0, 1}, true, 120.0, 0x10},
      {"high bytes", {0xFF, 0x80, 0x81, 0x00}, {0xFE, 0x7F, 0x80, 0xFF}, true, 60.0, 0xFF},
      {"a double between singles", {1, 2, 3, 4}, {5, 6, 7, 8}, true, 0.1, 0x00},
      {"negative frames", {0, 0, 0, 0}, {0, 0, 0, 0}, true, -7.0, 0xEF},
      {"not-a-number frames", {9, 9, 9, 9}, {1, 1, 1, 1}, true, std::numeric_limits<f64>::quiet_NaN(), 0x10},
      {"a tiny double", {9, 9, 9, 9}, {1, 1, 1, 1}, true, 1e-40, 0x10},
      {"no fog", {200, 100, 50, 25}, {0, 0, 0, 0}, false, 3.0, 0x10},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    for (u32 i = 0; i < 4; ++i) {
      rt::write8(cpu(), kColour + i, c.colour[i]);
      rt::write8(cpu(), kFogBytes + i, c.fog_bytes[i]);
    }
    rt::write32(cpu(), kFogOn, c.fog ? 1 : 0);
    // The third byte of the flags word, so 0x10 here is 0x1000 of the word, the idle bit. 0xEF
    // sets all the others and leaves it clear.
    rt::write8(cpu(), record(3) + 0xC6, c.flags);
    cpu().regs.fpr[1] = {c.frames, c.frames};
    check(c.what, kFadeStart, {gobj(3), kColour}, !c.fog);
  });
}

}  // namespace
}  // namespace stage_last_reader_lockstep_test
}  // namespace korv::game::stage_last_reader_lockstep_test
