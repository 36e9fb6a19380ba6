// The trophy display's nudge and its entry points for other scenes in
// lockstep against guest code written from their steps: the nudge's single
// store of odd doubles and the window's reprint, in both floating-point modes;
// the matching trophies with their attribute conversions; the group archive
// loads; the pedestal model with its joint marking, frame byte and offsets.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_entry_points_lockstep();

namespace korv::game::ty_display_entry_points_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kNudge = 0x8031BA78, kMatching = 0x8031C354, kLoadGroups = 0x8031C454, kPedestal = 0x8031C5E4;
constexpr u32 kFindEntry = 0x8031B9DC, kAttribute = 0x803060BC, kNotExcluded = 0x80304CC8, kStateBit = 0x803049F4;
constexpr u32 kLoadSymbols = 0x80016C64, kJObjAlloc = 0x8037210C, kPublic = 0x80380358, kLoadJoint = 0x80370E44;
constexpr u32 kTable = 0x80A60000;       // entry t at kTable + 16t; entry 300 the end entry
constexpr u32 kAttributes = 0x80A63000;  // double per trophy
constexpr u32 kFlags = 0x80A64000;       // byte t: bit 0 not excluded, bit 1 state bit
constexpr u32 kOut = 0x80A65000;
constexpr u32 kGroupArchives = 0x804A2DE8, kNames = 0x803B8988;
constexpr u32 kRoot = 0x80A66000, kJoints = 0x80A70000;
constexpr u32 kWindowWord = 0x804D6F24;

// Indexes the table by t and does not search it. Anything from 300 up, such as 400 or 0xFFFFFFFF,
// gets entry 300 at kTable + 0x12C0.
void find_entry(rt::Cpu& c) {
  const u32 t = c.regs.gpr[3];
  lk::stand_in<kFindEntry, 1>(c);
  c.regs.gpr[3] = kTable + 16 * (t < 300 ? t : 300);
}
void attribute(rt::Cpu& c) {
  const u32 t = c.regs.gpr[3];
  lk::stand_in<kAttribute, 2>(c);
  // The remainder keeps an index past the table within the 300 doubles: 400 reads entry 100.
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAttributes + 8 * (t % 300)));
  c.regs.fpr[1] = {v, v};
}
// Bit 2 answers 0x4000 and bit 1 answers 1, so a caller has to test for non-zero; comparing with 1
// or keeping the low byte would miss the state bit.
template <u32 Target, u32 Bit>
void flag(rt::Cpu& c) {
  const u32 t = c.regs.gpr[3];
  lk::stand_in<Target, 1>(c);
  c.regs.gpr[3] = (rt::read8(c, kFlags + t % 300) & Bit) ? (Bit == 2 ? 0x4000 : 1) : 0;
}
// Keeps the name's low 16 bits, which hold both table and group: 0x8070201C gives 0x80E0201C.
// Asking with a name from the wrong table therefore changes the answer.
void load_symbols(rt::Cpu& c) {
  const u32 name = c.regs.gpr[3];
  lk::stand_in<kLoadSymbols, 2>(c);
  c.regs.gpr[3] = 0x80E00000 + (name & 0xFFFF);
}
// Adds only 12 bits of the name, so the sum cannot carry into the archive's bits 16 to 19, from
// which load_joint picks the joint.
void public_address(rt::Cpu& c) {
  const u32 archive = c.regs.gpr[3], name = c.regs.gpr[4];
  lk::stand_in<kPublic, 2>(c);
  c.regs.gpr[3] = archive + (name & 0xFFF);
}
// The joint of an archive: one of sixteen by the archive's bits 16 to 19.
void load_joint(rt::Cpu& c) {
  const u32 description = c.regs.gpr[3];
  lk::stand_in<kLoadJoint, 1>(c);
  c.regs.gpr[3] = kJoints + 0x100 * ((description >> 16) & 0xF);
}
void allocate_root(rt::Cpu& c) {
  lk::stand_in<kJObjAlloc, 0>(c);
  c.regs.gpr[3] = kRoot;
}

// The fields go to the 16-byte guest entry at +0, +4, +5, +8 and +12; set_entry leaves the two
// bytes at +6 untouched.
struct Entry {
  u32 trophy;
  u8 group, frame;
  f32 x, z;
};

struct TyDisplayEntryPointsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyDisplayEntryPointsLockstep() {
    bench.load(guest_code_ty_display_entry_points_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(kFindEntry, find_entry, rk::r3);
    bench.register_port(0x80302BB0, lk::stand_in<0x80302BB0, 1>, rk::none);
    bench.register_port(0x80302A3C, lk::stand_in<0x80302A3C, 3>, rk::none);
    bench.register_port(0x80323CF4, lk::stand_in<0x80323CF4, 2, 0, 2>, rk::none);
    bench.register_port(0x80302BE4, lk::stand_in<0x80302BE4, 2>, rk::none);
    bench.register_port(kAttribute, attribute, rk::f1);
    bench.register_port(kNotExcluded, flag<kNotExcluded, 1>, rk::r3);
    bench.register_port(kStateBit, flag<kStateBit, 2>, rk::r3);
    bench.register_port(0x803124BC, lk::stand_in<0x803124BC, 0>, rk::none);
    bench.register_port(kLoadSymbols, load_symbols, rk::r3);
    bench.register_port(kJObjAlloc, allocate_root, rk::r3);
    bench.register_port(kPublic, public_address, rk::r3);
    bench.register_port(kLoadJoint, load_joint, rk::r3);
    bench.register_port(0x803717A8, lk::stand_in<0x803717A8, 2>, rk::none);
    bench.register_port(0x80306A48, lk::stand_in<0x80306A48, 6>, rk::none);
    bench.register_port(0x8036F6B4, lk::stand_in<0x8036F6B4, 1>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    // Three tables of 43 words, 0xAC bytes each. A value tells its own origin: 0x80701010 is table
    // 1, group 4.
    for (u32 t = 0; t < 3; ++t)
      for (u32 k = 0; k < 43; ++k) rt::write32(cpu(), kNames + 0xAC * t + 4 * k, 0x80700000 + 0x1000 * t + 4 * k);
    // Trophies 0..299: groups cycling over 0..42 with 0x85 and 0x1E mixed
    // in, frames at and above 0x80; the end entry's group 0x2A.
    for (u32 t = 0; t <= 300; ++t) {
      const u8 group = t == 300 ? 0x2A : t % 7 == 0 ? 0x1E : u8(t % 43);
      set_entry(t, {t == 300 || t % 11 == 4 ? 0xFFFFFFFF : t, group, u8(0x80 + t % 0x7F), 0.5f * f32(t) - 3.25f,
                    -1.75f * f32(t)});
      // The first test wins: 13 leaves 3 by five and 1 by six, and gets 2, so it is excluded
      // although its state bit is set.
      rt::write8(cpu(), kFlags + t, u8(t % 5 == 3 ? 2 : t % 6 == 1 ? 1 : 3));
    }
    // Converted toward zero, 2.9, 2.0 and 2.1 all become 2 and -0.5 becomes 0. NaN, -3e9 and
    // -2147483648.9 meet at the least integer, while 3e9 stops at the greatest.
    const f64 odd[] = {2.9, -2.0, std::numeric_limits<f64>::quiet_NaN(), 3e9, -3e9, -0.5, 2.0, 2.1, -2147483648.9};
    for (u32 t = 0; t < 300; ++t) rt::write64(cpu(), kAttributes + 8 * t, std::bit_cast<u64>(odd[t % 9]));
    const u32 flags[] = {0, 0x02000000, 0x40, 0x00800040, 0x00800000, 0x02800040, 0xFDFFFFBF, 0};
    for (u32 k = 0; k < 16; ++k) rt::write32(cpu(), kJoints + 0x100 * k + 0x14, flags[k % 8]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set_entry(u32 t, const Entry& e) {
    const u32 at = kTable + 16 * t;
    rt::write32(cpu(), at, e.trophy);
    rt::write8(cpu(), at + 4, e.group);
    rt::write8(cpu(), at + 5, e.frame);
    rt::write32(cpu(), at + 8, std::bit_cast<u32>(e.x));
    rt::write32(cpu(), at + 12, std::bit_cast<u32>(e.z));
  }
  void spoil_saved() {
    for (u32 r = 24; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    cpu().regs.fpr[31] = {-31.5, 31.25};
    cpu().regs.fpscr = 0;
  }
  // The saved registers are spoiled again before each run, because the run before may have left
  // other values in them.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    spoil_saved();
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(TyDisplayEntryPointsLockstep, NudgeStoresTheSingleAndReprints) {
  struct Case {
    std::string what;
    f64 value;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const Case cases[] = {
      {"1.1", 1.1},
      {"minus zero", -0.0},
      {"a quiet NaN", nan},
      {"a signalling NaN", std::bit_cast<f64>(0x7FF0000000000001ull)},
      {"above the single range", 1e39},
      {"a single denormal", 1e-40},
      {"below the single denormals", 1e-50},
      {"the greatest single", 3.4028235677973366e38},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    for (const u32 window : {0u, 0x80A67000u})
      for (const u32 component : {0u, 2u, 1u, 3u, 0xFFFFFFFFu, 0x80000000u})
        for (const u32 trophy : {5u, 77u, 400u}) {
          // Trophy 5's offsets go back to 3 and 4 each time, since the previous combination may
          // have stored into one of them.
          rt::write32(cpu(), kWindowWord, window);
          set_entry(5, {5, 5, 0x85, 3.0f, 4.0f});
          // The halves have opposite signs, so using the second half in place of the first is
          // noticed.
          cpu().regs.fpr[1] = {c.value, -c.value};
          check(fmt::format("{} {:X} {:X} {}", c.what, window, component, trophy), kNudge, {trophy, component});
        }
  });
}

TEST_F(TyDisplayEntryPointsLockstep, MatchingTrophies) {
  struct Case {
    std::string what;
    u32 t, max, want;
  };
  const Case cases[] = {
      {"want of t", 5, 10, 99},          {"want of a NaN t", 2, 10, 99},  {"want 2", 14, 10, 2},
      {"want 2, one at most", 14, 1, 2}, {"max 0", 14, 0, 2},            {"max negative", 14, 0x80000000, 2},
      {"least integer", 7, 50, 0x80000000}, {"greatest integer", 3, 50, 0x7FFFFFFF}, {"t = -1", 0xFFFFFFFF, 10, 99},
      {"t without an entry", 4, 20, 99},  {"t past the table", 400, 20, 99},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // The marker shows which words were written. The greatest positive max is 50, so 64 words also
    // leave a margin where an extra store would show.
    for (u32 k = 0; k < 64; ++k) rt::write32(cpu(), kOut + 4 * k, 0xEEEEEEEE);
    check(c.what, kMatching, {c.t, kOut, c.max, c.want});
  });
}

TEST_F(TyDisplayEntryPointsLockstep, GroupArchiveLoads) {
  struct Case {
    std::string what;
    u32 t;
    std::vector<u32> loaded;  // groups whose archive word is set at the start
  };
  const Case cases[] = {
      {"nothing loaded", 7, {}},
      {"own group loaded, the parts missing", 7, {0x1E}},
      {"group 41 missing", 8, {8, 42}},
      {"all loaded", 9, {9, 41, 42}},
      {"t = -1", 0xFFFFFFFF, {}},
      {"t without an entry: the end entry's group", 4, {}},
      {"group 0", 43, {41}},
  };
  // Runs once and not in both modes, as the inputs here are integers only.
  for (const Case& c : cases) {
    // Loads of the previous case are wiped first. Trophy 43 then tests group 0, since 43 % 43 is 0
    // and 43 is no multiple of seven.
    for (u32 k = 0; k < 44; ++k) rt::write32(cpu(), kGroupArchives + 4 * k, 0);
    for (const u32 g : c.loaded) rt::write32(cpu(), kGroupArchives + 4 * g, 0x80D00000 + g);
    check(c.what, kLoadGroups, {c.t});
  }
}

TEST_F(TyDisplayEntryPointsLockstep, PedestalModels) {
  struct Case {
    std::string what;
    u32 t;
    bool loaded;
  };
  // Group archives by group: joint k of an archive is by its bits 16 to 19,
  // so each group meets other joint flags.
  const Case cases[] = {{"trophy 5", 5, true},   {"trophy 7 of group 0x1E", 7, true}, {"trophy 16", 16, true},
                        {"trophy 33", 33, true}, {"no archive", 5, false},          {"the end entry", 4, true},
                        {"trophy 42", 42, true}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // The group number lands in the archive's bits 16 and up. Group 0x1E gives 0x80FE0000, hence
    // joint 14, whose flags are 0xFDFFFFBF.
    for (u32 g = 0; g < 44; ++g) rt::write32(cpu(), kGroupArchives + 4 * g, c.loaded ? 0x80E00000 + 0x10000 * g : 0);
    // Groups 41 and 42 are set even when the others are clear, so the "no archive" case depends on
    // the trophy's own group alone. They select joints 3 and 4.
    rt::write32(cpu(), kGroupArchives + 4 * 41, 0x80E30000);
    rt::write32(cpu(), kGroupArchives + 4 * 42, 0x80E40000);
    check(c.what, kPedestal, {c.t});
  });
}

}  // namespace
}  // namespace korv::game::ty_display_entry_points_lockstep_test
