// The results panel set-up in lockstep with guest code written from its
// steps, in both floating-point modes: the caption of a quit match, of a
// team match and of each winner without teams (frames above and at 24, a
// fractional and a negative kind frame), the per-slot poses of present and
// empty slots in result kinds 3 and others, the colour frame, the humans'
// total handed to the HUD (or not), and the step left behind.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_results_panel_setup_lockstep();

namespace korv::game::results_panel_setup_lockstep {
namespace {

constexpr u32 kSetup = 0x80178BB4;
constexpr u32 kPool = 0x804DF8E0, kState = 0x8046DBE8, kMatch = 0x80A00000, kGObj = 0x80B00000,
              kJoints = 0x80B10000, kKindFrames = 0x80B70000, kCanceled = 0x80B70100;

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void match_end(rt::Cpu& c) { c.regs.gpr[3] = kMatch; }
void canceled(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kCanceled); }
// The kind's frame: the test's value for the kind, plus a quarter of r5.
void kind_frame(rt::Cpu& c) {
  const f32 v = get(c, kKindFrames + 4 * (c.regs.gpr[3] & 7)) + 0.25f * f32(c.regs.gpr[5]);
  c.regs.fpr[1] = {f64(v), f64(v)};
}
void colour_index(rt::Cpu& c) { c.regs.gpr[3] = 0x700 + 3 * c.regs.gpr[3] + c.regs.gpr[6]; }
void dobj_of(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ? c.regs.gpr[3] + 0x40 : 0; }
using testing::logged_stand_in;

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_results_panel_setup_lockstep());
    b.register_unit("vantor/gm/gmresultplayer");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x80174274, match_end, r3);
    b.register_port(0x801743A4, canceled, r3);
    b.register_port(0x80168B34, kind_frame, f1);
    b.register_port(0x80160854, colour_index, r3);
    b.register_port(0x80371BEC, dobj_of, r3);
    b.register_port(0x80179854, logged_stand_in<10, 0, false>, none);
    b.register_port(0x80175DC8, logged_stand_in<11, 1, false>, none);
    b.register_port(0x80175C5C, logged_stand_in<12, 0, false>, none);
    b.register_port(0x8035EB6C, logged_stand_in<13, 1, false>, none);  // texture animated
    b.register_port(0x8022F3D8, logged_stand_in<14, 3, false>, none);
    b.register_port(0x80371D9C, logged_stand_in<15, 2, false>, none);  // hidden
    b.register_port(0x8036F6B4, logged_stand_in<16, 1, false>, none);  // animations removed
    b.register_port(0x80174FD0, logged_stand_in<17, 2, false>, none);  // texture frame of a joint
    b.register_port(0x80370928, logged_stand_in<18, 1, false>, none);
    b.register_port(0x802FF128, logged_stand_in<19, 4, false>, none);  // the tally
    b.register_port(0x8035E7D4, logged_stand_in<1, 1, true>, none);  // texture frame
    b.register_port(0x8036533C, logged_stand_in<2, 1, true>, none);  // current frame
    b.register_port(0x8036532C, logged_stand_in<3, 1, true>, none);  // end frame
    b.register_port(0x8036530C, logged_stand_in<4, 1, true>, none);  // rate
    b.register_port(0x8000BA44, logged_stand_in<5, 1, true>, none);  // display objects' rate
    b.register_port(0x80364C08, logged_stand_in<6, 5, true>, none);  // each animation
    rt::Cpu& c = b.cpu();
    const f32 pool[] = {0.0f, 1.0f, 30.0f, 29.0f, 184.0f, 120.0f, 149.0f};
    for (u32 i = 0; i < 7; ++i) put(c, kPool + 4 * i, pool[i]);
    rt::write64(c, kPool + 40, 0x4330000080000000ull);
    // The caption joint's chain down to the texture and its state.
    const u32 cj = kJoints + 0x9000;
    rt::write32(c, kState + 0x30, cj);
    rt::write32(c, cj + 0x18, cj + 0x100);
    rt::write32(c, cj + 0x104, cj + 0x200);
    rt::write32(c, cj + 0x208, cj + 0x300);
    rt::write32(c, cj + 0x308, cj + 0x400);
    rt::write32(c, cj + 0x464, cj + 0x500);
    // Panels 0..3 carry joints; the colour joint's chain; the pose model's
    // own state.
    for (u32 s = 0; s < 4; ++s) {
      const u32 p = kState + 0x98 + 216 * s, base = kJoints + 0x1000 * s;
      for (u32 o = 0x90; o <= 0xBC; o += 4) rt::write32(c, p + o, base + 0x10 * o);
      const u32 colour = base + 0x10 * 0x98;
      rt::write32(c, colour + 0x18, base + 0xE00);
      rt::write32(c, base + 0xE08, base + 0xE80);
      rt::write32(c, base + 0xE94, base + 0xF00);
      rt::write32(c, base + 0x10 * 0xAC + 0x7C, base + 0xF80);
    }
    for (u32 s = 4; s < 6; ++s) rt::write8(c, kMatch + 0x58 + 168 * s, 3);
  }
  rt::Cpu& cpu() { return b.cpu(); }
};

struct Case {
  const char* what;
  u32 canceled;
  u8 team_mode, winner_team, result_kind;
  std::array<u8, 4> slot_type, standing;
  std::array<u16, 4> tally;
  std::array<f32, 4> kind_frames;  // by player (kinds 1..4)
};

TEST(ResultsPanelSetupLockstep, CaptionsPosesAndTally) {
  const Case cases[] = {
      {"a quit", 1, 0, 0, 0, {0, 1, 0, 3}, {0, 1, 0, 2}, {5, 6, 7, 8}, {190.0f, 185.5f, 3.0f, 200.0f}},
      {"a team match", 0, 1, 2, 0, {0, 0, 1, 1}, {0, 0, 0, 0}, {100, 0, 9, 9}, {190.0f, 185.5f, 3.0f, 200.0f}},
      {"team 0", 0, 1, 0, 2, {0, 3, 3, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {190.0f, 185.5f, 3.0f, 200.0f}},
      {"several winners: the last one's caption", 0, 0, 0, 0, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 4},
       {190.7f, 181.25f, 3.0f, 24.9f}},
      {"a caption at 24 or less", 0, 0, 0, 1, {1, 0, 1, 1}, {2, 0, 1, 3}, {0, 0, 0, 0},
       {190.7f, 24.0f, 3.0f, 24.9f}},
      {"a negative kind frame", 0, 0, 0, 2, {3, 1, 3, 3}, {0, 0, 0, 0}, {7, 7, 7, 7}, {0.0f, -3.75f, 0.0f, 0.0f}},
      {"result kind 3: poses hidden", 0, 0, 0, 3, {0, 0, 3, 1}, {1, 0, 0, 0}, {0xFFFF, 2, 0, 0},
       {250.0f, 199.0f, 0.0f, 26.0f}},
      {"only computers: no tally", 0, 0, 0, 0, {1, 1, 1, 1}, {1, 1, 1, 1}, {50, 50, 50, 50},
       {190.0f, 185.5f, 3.0f, 200.0f}},
      {"humans with nothing to tally", 0, 0, 0, 0, {0, 0, 3, 3}, {1, 1, 0, 0}, {0, 0, 9, 9},
       {190.0f, 185.5f, 3.0f, 200.0f}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kCanceled, k.canceled);
    rt::write8(c, kMatch + 0x04, u8(k.canceled ? 7 : 2));
    rt::write8(c, kMatch + 0x05, k.result_kind);
    rt::write8(c, kMatch + 0x06, k.team_mode);
    rt::write8(c, kState + 0x05, k.winner_team);
    for (u32 s = 0; s < 4; ++s) {
      const u32 m = kMatch + 0x58 + 168 * s;
      rt::write8(c, m + 0x00, k.slot_type[s]);
      rt::write8(c, m + 0x01, u8(s + 1));
      rt::write8(c, m + 0x02, u8(0xFE + s));
      rt::write8(c, m + 0x03, u8(0x40 * s + 0x1F));
      rt::write8(c, m + 0x05, k.standing[s]);
      rt::write8(c, m + 0x07, u8(3 - s));
      rt::write16(c, m + 0x0E, k.tally[s]);
      put(c, kKindFrames + 4 * (s + 1), k.kind_frames[s]);
    }
    testing::expect_clean_check(bench.b, bench.checked, k.what, kSetup, {kGObj});
    EXPECT_EQ(rt::read8(c, kState + 0x01), 1);
  });
}

}  // namespace
}  // namespace korv::game::results_panel_setup_lockstep
