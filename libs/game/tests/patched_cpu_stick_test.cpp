// The CPU stick-influence commands and the side-taunt entry under their
// playback codes, in lockstep with their guest code: the commands pushed on
// each path (the dead-zone path's two unset registers zeroed by the code),
// in both floating-point modes, and the taunt's model-part toggles that the
// debug level's written word turns off.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Runs two patched functions against their guest code, with the functions they call replaced by
// small stubs that append to a log in guest memory. The fixture loads both guest codes, registers
// the stubs and the hosts, and seeds the constants and pointers the functions read. The two
// behaviour tests write the word at the patched site, fill in the fighter's fields, empty the log
// and run the check; commands() then turns the log into pairs for comparison. The log must be
// emptied before a run, since the stubs append to what is there. The last test calls the hosts
// directly and expects a fatal text.
const korv::testing::GuestCode& guest_code_patched_cpu_stick();
const korv::testing::GuestCode& guest_code_patched_side_taunt();

namespace korv::game::patched_cpu_stick {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kFighter = 0x80481000, kGObj = 0x80480000;
constexpr u32 kLog = 0x80494000;  // count, then (command, value) words
constexpr u32 kCode = 0x80700000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

// Entry n starts at kLog + 4 + 8 * n, so the first command is at +4 and its value at +8.
// commands() reads the same layout, and the two have to change together.
void log_command(rt::Cpu& c, u32 command, u32 value) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 8 * n, command);
  rt::write32(c, kLog + 8 + 8 * n, value);
  rt::write32(c, kLog, n + 1);
}
// 0xFFFF marks a command without a value. It cannot be mistaken for a logged one, because
// command_value keeps a single byte.
void command(rt::Cpu& c) { log_command(c, c.regs.gpr[4], 0xFFFF); }
// Masking to the low byte makes -64 appear as 0xC0 and a leftover register of 0x10101055 as 0x55.
void command_value(rt::Cpu& c) { log_command(c, c.regs.gpr[4], c.regs.gpr[5] & 0xFF); }
// N tells the stubbed functions apart in the log. The tags are written in hex: the one expected
// for kind 19 is 0x19, which is 25.
template <u32 N>
void marks(rt::Cpu& c) {
  log_command(c, N, 0);
}
// Turns the index in r4 into an address, so index 0x40 gives 0x80496040. The taunt test puts its
// animation word 8 bytes behind that result.
void animation(rt::Cpu& c) { c.regs.gpr[3] = 0x80496000 + c.regs.gpr[4]; }
void change_state(rt::Cpu& c) { log_command(c, 0xC5, c.regs.gpr[4]); }

struct PatchedCpuStick : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // A reference into bench, so bench has to stay declared above it: members are initialised in
  // declaration order.
  rt::Cpu& c = bench.cpu();

  PatchedCpuStick() {
    bench.load(guest_code_patched_cpu_stick());
    bench.load(guest_code_patched_side_taunt());
    bench.register_port(0x800B463C, command, rt::return_kind::none);
    bench.register_port(0x800B46B8, command_value, rt::return_kind::none);
    bench.register_port(0x8011B93C, marks<0x9>, rt::return_kind::none);
    bench.register_port(0x801395C8, marks<0x19>, rt::return_kind::none);
    bench.register_port(0x800F5D04, marks<0x4>, rt::return_kind::none);
    bench.register_port(0x80085FD4, animation, rt::return_kind::r3);
    bench.register_port(0x800693AC, change_state, rt::return_kind::none);
    for (const char* name : {"ftCo_800AC5A0", "ftCo_800DEBD0"}) {
      const patched::PatchedFunction& row = patched_fixture::row(name);
      bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    }
    // Constants at fixed guest addresses. The 80 scales the stick: a component of 0.6 becomes 48
    // and one of 0.8 becomes 64.
    set_f32(c, 0x804D87D8, 0.0f);
    set_f32(c, 0x804D8870, 0.5f);
    set_f32(c, 0x804D8874, 0.1f);
    set_f32(c, 0x804D8808, 1.0f);
    set_f32(c, 0x804D888C, 80.0f);
    rt::write64(c, 0x804D8830, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804D88C0, std::bit_cast<u64>(3.0));
    set_f32(c, 0x804D9124, -1.0f);
    set_f32(c, 0x804D9128, 0.0f);
    set_f32(c, 0x804D9118, 1.0f);
    // The taunt entry is handed kGObj and finds the fighter through this pointer; the stick
    // function is handed the fighter itself.
    rt::write32(c, kGObj + 0x2C, kFighter);
  }
  std::vector<std::pair<u32, u32>> commands() {
    std::vector<std::pair<u32, u32>> out;
    for (u32 i = 0; i < rt::read32(c, kLog); ++i)
      out.push_back({rt::read32(c, kLog + 4 + 8 * i), rt::read32(c, kLog + 8 + 8 * i)});
    return out;
  }
};

// One fighter set-up with the log expected under each word at the site. The two lists differ just
// in the dead-zone case.
struct StickCase {
  const char* what;
  u8 hitstun;
  u32 frames, level;
  f32 x, y;
  u8 flags_fa;
  std::vector<std::pair<u32, u32>> unpatched, patched;
};

TEST_F(PatchedCpuStick, TheStickCommandsOnEachPath) {
  constexpr u32 kNone = 0xFFFF;
  // The cases with hitstun end with these two commands; without hitstun the 0x8E command is
  // absent, so that case spells out its list.
  const std::vector<std::pair<u32, u32>> kTail = {{0x8E, 1}, {127, kNone}};
  const auto with_tail = [&](std::vector<std::pair<u32, u32>> v) {
    v.insert(v.end(), kTail.begin(), kTail.end());
    return v;
  };
  // Turning (0.6, 0.8) anticlockwise gives (-0.8, 0.6), logged as -64 and 48; turning (-0.6, 0.8)
  // clockwise gives (0.8, 0.6), logged as 64 and 48. In the dead zone the game's own word lets the
  // low bytes of r5 and r30 through, 0x55 and 0x33. The zero and NaN vectors give 0 without the
  // code too, so they show that it changes nothing there.
  const StickCase cases[] = {
      {"no hitstun", 0x00, 0, 0, 0.6f, 0.8f, 0, {{10, kNone}, {127, kNone}}, {{10, kNone}, {127, kNone}}},
      {"the reaction test fails", 0x10, u32(-1), 10, 0.6f, 0.8f, 0x40, with_tail({{0x80, 0}, {0x81, 0}, {9, kNone}}),
       with_tail({{0x80, 0}, {0x81, 0}, {9, kNone}})},
      {"a quarter turn anticlockwise", 0x10, 119, 1, 0.6f, 0.8f, 0, with_tail({{0x80, u32(-64) & 0xFF}, {0x81, 48}}),
       with_tail({{0x80, u32(-64) & 0xFF}, {0x81, 48}})},
      {"a quarter turn clockwise", 0x10, 239, 1, -0.6f, 0.8f, 0, with_tail({{0x80, 64}, {0x81, 48}}),
       with_tail({{0x80, 64}, {0x81, 48}})},
      {"inside the dead zone", 0x10, 119, 1, 0.12f, 0.16f, 0, with_tail({{0x80, 0x55}, {0x81, 0x33}}),
       with_tail({{0x80, 0}, {0x81, 0}})},
      {"a length not above zero: no root", 0x10, 119, 1, 0.0f, 0.0f, 0, with_tail({{0x80, 0}, {0x81, 0}}),
       with_tail({{0x80, 0}, {0x81, 0}})},
      {"a NaN vector", 0x10, 119, 1, kNaN, 0.8f, 0, with_tail({{0x80, 0}, {0x81, 0}}),
       with_tail({{0x80, 0}, {0x81, 0}})},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_cpu_stick(), "zero_stick",
                                                           patched_fixture::row("ftCo_800AC5A0"), 0);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const StickCase& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      // The unpatched word is mr r29, r3. It is written back each time because the patched pass of
      // the previous case leaves its branch at the site.
      if (patched)
        patched_fixture::place_code(c, 0x800AC5B8, code, kCode);
      else
        rt::write32(c, 0x800AC5B8, 0x7C7D1B78);
      // Bit 0x01 is set in every case, so the case without hitstun also shows that this bit alone
      // does not count as hitstun.
      rt::write8(c, kFighter + 0x221A, k.hitstun | 0x01);
      rt::write32(c, kFighter + 0x1A88 + 0x7C, k.frames);
      rt::write32(c, kFighter + 0x1A88 + 0x10, k.level);
      // Without hitstun the word at +0x18 must end up equal to this one; with hitstun it must read
      // 0.
      rt::write32(c, kFighter + 0x1A88 + 0x1C, 0x1C1C1C1C);
      rt::write32(c, kFighter + 0x1A88 + 0x18, 0);
      rt::write8(c, kFighter + 0x1A88 + 0xFA, k.flags_fa);
      set_f32(c, kFighter + 0x8C, k.x);
      set_f32(c, kFighter + 0x90, k.y);
      rt::write32(c, kLog, 0);
      // Known values for two registers the function must preserve. The low byte of r30, 0x33, is
      // also what the unpatched dead-zone path sends as its 0x81 value.
      c.regs.gpr[30] = 0x12121233;
      c.regs.gpr[29] = 0x29292929;
      testing::expect_clean_check(bench, checked, k.what, 0x800AC5A0, {kFighter, 0, 0x10101055});
      EXPECT_EQ(commands(), patched ? k.patched : k.unpatched);
      EXPECT_EQ(c.regs.gpr[30], 0x12121233u);
      EXPECT_EQ(c.regs.gpr[29], 0x29292929u);
      EXPECT_EQ(rt::read32(c, kFighter + 0x1A88 + 0x18), k.hitstun ? 0u : 0x1C1C1C1Cu);
    }
  });
}

// Kinds 9 and 19 toggle their parts from level 3 up in these cases, and level 2 does not. Kind 4
// toggles with either word, so the patch must leave it alone.
TEST_F(PatchedCpuStick, TheSideTauntsModelPartsOnlyAtAHighDebugLevelUnpatched) {
  struct Case {
    const char* what;
    u32 level, kind;
    f32 facing;
    u32 count, anim_word;
    std::vector<std::pair<u32, u32>> unpatched, patched;
  };
  const Case cases[] = {
      {"kind 9 at level 5", 5, 9, 1.0f, 300, 0, {{0x9, 0}, {0xC5, 264}}, {{0xC5, 264}}},
      {"kind 19 at level 3", 3, 19, 1.0f, 300, 0, {{0x19, 0}, {0xC5, 264}}, {{0xC5, 264}}},
      {"kind 9 at level 2", 2, 9, 1.0f, 300, 0, {{0xC5, 264}}, {{0xC5, 264}}},
      {"kind 4", 5, 4, 1.0f, 300, 0, {{0x4, 0}, {0xC5, 264}}, {{0x4, 0}, {0xC5, 264}}},
      {"facing left, the animation there", 0, 2, -1.0f, 300, 1, {{0xC5, 265}}, {{0xC5, 265}}},
      {"facing left, no animation", 0, 2, -1.0f, 300, 0, {{0xC5, 264}}, {{0xC5, 264}}},
      {"the kind table's first entry", 0, 2, -1.0f, 265, 1, {{0xC5, 265}}, {{0xC5, 265}}},
  };
  for (const bool patched : {false, true}) {
    SCOPED_TRACE(patched ? "patched" : "unpatched");
    // The game's word loads r0 from memory relative to r13; 0x38000000 is li r0, 0, so the level
    // compared is 0 whatever is stored.
    rt::write32(c, 0x800DEBE8, patched ? 0x38000000 : 0x800D9368);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      rt::write32(c, 0x804D4A08, k.level);
      rt::write32(c, kFighter + 4, k.kind);
      set_f32(c, kFighter + 0x2C, k.facing);
      rt::write32(c, kFighter + 0x18, k.count);
      rt::write32(c, kFighter + 0x1C, 0x80497000);
      rt::write32(c, kFighter + 0x20, 0x80498000);
      // The state's animation index: common table + 265 * 32 or kind table + 0.
      rt::write32(c, 0x80497000 + 265 * 32, 0x40);
      rt::write32(c, 0x80498000, 0x80);
      // With a count of 300, state 265 lies in the common table and the word goes to 0x80496048.
      // With a count of 265 it is entry 0 of the kind table and the word goes to 0x80496088. The
      // case before that one left 0 at the first address, so using the wrong table would give 264.
      rt::write32(c, 0x80496000 + (k.count > 265 ? 0x40 : 0x80) + 8, k.anim_word);
      // All bits start set, so the 0x7F expected below shows that the top bit is cleared and the
      // other seven are kept.
      rt::write8(c, kFighter + 0x2218, 0xFF);
      rt::write32(c, kLog, 0);
      testing::expect_clean_check(bench, checked, k.what, 0x800DEBD0, {kGObj});
      EXPECT_EQ(commands(), patched ? k.patched : k.unpatched);
      EXPECT_EQ(rt::read8(c, kFighter + 0x2218), 0x7Fu);
    }
  }
}

TEST_F(PatchedCpuStick, AnyOtherWordAtASiteStops) {
  rt::write8(c, kFighter + 0x221A, 0);
  rt::write32(c, kFighter + 4, 2);
  // Each word is an accepted one with its lowest bit set: mr. for mr, a branch that links, and li
  // r0, 1 for li r0, 0. A comparison that ignored that bit would let them pass.
  const struct {
    const char* name;
    u32 site, word, arg;
  } cases[] = {
      {"ftCo_800AC5A0", 0x800AC5B8, 0x7C7D1B79, kFighter},
      {"ftCo_800AC5A0", 0x800AC5B8, patched_fixture::branch(0x800AC5B8, kCode) | 1, kFighter},
      {"ftCo_800DEBD0", 0x800DEBE8, 0x38000001, kGObj},
  };
  for (const auto& k : cases) {
    rt::write32(c, k.site, k.word);
    // The host is called without the bench, so its argument and return address are set by hand.
    c.regs.gpr[3] = k.arg;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { patched_fixture::row(k.name).host(c); }),
              fmt::format("{}: unknown word 0x{:08x} at 0x{:08x}", k.name, k.word, k.site));
  }
}

}  // namespace
}  // namespace korv::game::patched_cpu_stick
