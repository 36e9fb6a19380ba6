// The in-place dodge entry under the replay's platform stick-radius code,
// in lockstep with the guest code in both floating-point modes: each stick
// check runs checked with the entry checked inside it, so that a refusal
// (the entry returning past the check's "started" instructions) is compared
// on both sides and the check goes on where the refusal jumped.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_dodge_entry();

namespace korv::game::patched_dodge_entry {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kCheck = 0x80099794, kGuardCheck = 0x8009980C, kEntry = 0x80099894, kSite = 0x800998A4;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000;
constexpr u32 kCommon = 0x80490000;
constexpr u32 kAnswers = 0x80494000;
constexpr u32 kCode = 0x80700000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

void cstick_down(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// The dodge states and the rumble leave a mark each.
template <u32 N>
void marks(rt::Cpu& c) {
  rt::write32(c, kAnswers + 4 * N, rt::read32(c, kAnswers + 4 * N) + 1);
}

struct PatchedDodgeEntry : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Bound from bench during construction, so bench has to stay declared above it.
  rt::Cpu& c = bench.cpu();

  PatchedDodgeEntry() {
    bench.load(guest_code_patched_dodge_entry());
    bench.register_port(0x800DF8E8, cstick_down, rt::return_kind::r3);
    bench.register_port(0x80099954, marks<1>, rt::return_kind::none);
    bench.register_port(0x800998EC, marks<2>, rt::return_kind::none);
    bench.register_port(0x8007EBAC, marks<3>, rt::return_kind::none);
    for (const char* name : {"ftCo_80099794", "ftCo_8009980C", "ftCo_80099894"}) {
      const patched::PatchedFunction& row = patched_fixture::row(name);
      bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    }
    rt::write32(c, 0x804D6554, kCommon);
    set_f32(c, kCommon + 0x314, -0.6f);
    rt::write32(c, kCommon + 0x318, 5);
    rt::write32(c, kCommon + 0x320, 3);
    rt::write32(c, kGObj + 0x2C, kFighter);
  }
  void place(bool patched) {
    if (!patched) {
      // This word loads r4 from +0x2C of the object in r3, the field that the constructor points
      // at kFighter.
      rt::write32(c, kSite, 0x8083002C);
      return;
    }
    const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_dodge_entry(), "stick_radius",
                                                             patched_fixture::row("ftCo_80099894"), 0);
    patched_fixture::place_code(c, kSite, code, kCode);
    // These go in after place_code, which fills the block at kCode. A scale of 1 lets the cases
    // give stick values directly in the units that are squared, so 80.3 counts as 80.
    set_f32(c, kCode + 4, -200.0f);  // the stick's lower limit
    set_f32(c, kCode + 8, 1.0f);     // the scale
    set_f32(c, kCode + 12, 2.0f);    // the amount taken off
  }
  u32 marks_of(u32 n) { return rt::read32(c, kAnswers + 4 * n); }
  // The check in lockstep, with the entry it calls checked inside it.
  u32 check(const char* what, u32 addr) {
    for (u32 n = 1; n < 4; ++n) rt::write32(c, kAnswers + 4 * n, 0);
    c.regs.gpr[31] = 0x31313131;
    c.regs.gpr[6] = 0x66666666;
    // Lockstep mode makes the nested call to the entry a comparison of its own. Port mode comes
    // back afterwards, so the setting does not outlast this check.
    rt::set_fn_mode(c, kEntry, rt::fn_mode::lockstep);
    const u32 r3 = testing::expect_clean_check(bench, checked, what, addr, {kGObj});
    rt::set_fn_mode(c, kEntry, rt::fn_mode::port);
    // r31 must survive a call under the PowerPC calling convention, also when the entry refuses
    // and returns to a later point in its caller.
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
    return r3;
  }
};

struct Stick {
  f32 x, y, cstick_y;
  u8 x_counter, y_counter;
  u32 line, line_flags;
  u32 kind;
};
constexpr Stick kOutside{80.3f, -0.7f, 0.0f, 4, 2, 7, 0x101, 3};  // squared sum 6401

struct Case {
  const char* what;
  Stick s;
  u32 buttons;
  bool starts, refused;  // the unpatched check starts the dodge; the code refuses it
};

TEST_F(PatchedDodgeEntry, TheStickChecksAndTheRefusalOffPlatforms) {
  // The stick is taken by value, so each case changes a copy and kOutside stays the common base.
  const auto with = [](Stick s, auto change) {
    change(s);
    return s;
  };
  // A refusal needs every condition at once, and most cases lift one. 48.1 and -64.5 count as 48
  // and 64, giving 2304 + 4096 = 6400, which is still inside; kOutside's 6401 is not. The y
  // counter must be below 5 to start at all. 0x7FFFFFFF and 0xFEFF set all the other bits, proving
  // that only the top button bit and floor bit 0x100 matter. An x of 3e9 saturates the integer
  // conversion, and the squared sum wraps to a small number that passes as inside.
  const Case cases[] = {
      {"outside the circle on a platform", kOutside, 0x80000000, true, true},
      {"the other kind's dodge state", with(kOutside, [](Stick& s) { s.kind = 14; }), 0x80000000, true, true},
      {"a squared sum of 6400", with(kOutside, [](Stick& s) { s.x = 48.1f, s.y = -64.5f; }), 0x80000000, true, false},
      {"no guard button", kOutside, 0x7FFFFFFF, false, false},
      {"the stick not down", with(kOutside, [](Stick& s) { s.y = -0.5f; }), 0x80000000, false, false},
      {"the stick at the threshold", with(kOutside, [](Stick& s) { s.y = -0.6f, s.x = 90.0f; }), 0x80000000, true,
       true},
      {"a NaN stick", with(kOutside, [](Stick& s) { s.y = kNaN; }), 0x80000000, false, false},
      {"the y counter past the window", with(kOutside, [](Stick& s) { s.y_counter = 5; }), 0x80000000, false, false},
      {"the c-stick down", with(kOutside, [](Stick& s) { s.cstick_y = -0.6f; }), 0x80000000, true, false},
      {"a NaN c-stick", with(kOutside, [](Stick& s) { s.cstick_y = kNaN; }), 0x80000000, true, false},
      {"the x counter below its limit", with(kOutside, [](Stick& s) { s.x_counter = 2; }), 0x80000000, true, false},
      {"the stick at the lower limit", with(kOutside, [](Stick& s) { s.y = -200.0f; }), 0x80000000, true, false},
      {"no floor line", with(kOutside, [](Stick& s) { s.line = 0xFFFFFFFF; }), 0x80000000, true, false},
      {"not a platform", with(kOutside, [](Stick& s) { s.line_flags = 0xFEFF; }), 0x80000000, true, false},
      {"a saturated conversion: the square wraps", with(kOutside, [](Stick& s) { s.x = 3e9f; }), 0x80000000, true,
       false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kFighter + 0x65C, k.buttons);
    set_f32(c, kFighter + 0x620, k.s.x);
    set_f32(c, kFighter + 0x624, k.s.y);
    set_f32(c, kFighter + 0x63C, k.s.cstick_y);
    rt::write8(c, kFighter + 0x670, k.s.x_counter);
    rt::write8(c, kFighter + 0x671, k.s.y_counter);
    rt::write32(c, kFighter + 0x83C, k.s.line);
    rt::write32(c, kFighter + 0x840, k.s.line_flags);
    rt::write32(c, kFighter + 4, k.s.kind);
    rt::write32(c, kAnswers, 0);
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      place(patched);
      const bool starts = k.starts && !(patched && k.refused);
      for (const u32 check_at : {kCheck, kGuardCheck}) {
        if (check_at == kGuardCheck && k.buttons != 0x80000000) continue;  // no button test there
        SCOPED_TRACE(check_at == kCheck ? "the check" : "the guard check");
        EXPECT_EQ(this->check(k.what, check_at), starts ? 1u : 0u);
        EXPECT_EQ(marks_of(3), starts ? 1u : 0u);
        // Kind 14 goes to the first dodge state and the kind 3 of the other cases to the second,
        // so the mark also shows which one was entered.
        EXPECT_EQ(marks_of(k.s.kind == 14 ? 1 : 2), starts ? 1u : 0u);
      }
    }
  });
}

TEST_F(PatchedDodgeEntry, TheGuardCheckStartsForTheCStickWithoutARefusal) {
  place(true);
  rt::write32(c, kFighter + 0x65C, 0);
  set_f32(c, kFighter + 0x620, 80.3f);
  set_f32(c, kFighter + 0x624, 0.3f);  // not down: the c-stick decides
  rt::write8(c, kFighter + 0x670, 4);
  rt::write32(c, kFighter + 0x83C, 7);
  rt::write32(c, kFighter + 0x840, 0x100);
  rt::write32(c, kFighter + 4, 3);
  for (const f32 cstick : {-0.9f, 0.9f}) {
    SCOPED_TRACE(cstick);
    set_f32(c, kFighter + 0x63C, cstick);
    rt::write32(c, kAnswers, cstick < 0 ? 1 : 0);
    EXPECT_EQ(check("the c-stick", kGuardCheck), cstick < 0 ? 1u : 0u);
  }
}

TEST_F(PatchedDodgeEntry, AnyOtherWordAtTheSiteStops) {
  const patched::PatchedFunction& row = patched_fixture::row("ftCo_80099894");
  rt::write32(c, kFighter + 4, 3);
  // In turn: the game's load with its offset changed to 0x2D, then the right branch with its link
  // bit set, then with its absolute-address bit set. Each must stop, although it differs from an
  // accepted word by a single bit.
  for (const u32 word :
       {0x8083002Du, patched_fixture::branch(kSite, kCode) | 1, patched_fixture::branch(kSite, kCode) | 2}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftCo_80099894: unknown word 0x{:08x} at 0x800998a4", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_dodge_entry
