// The name-tag marker's per-frame placement in lockstep with guest code
// written from its steps, in both floating-point modes: the hiding rules in
// their order (with the name line parked for a named human, and a marker
// without a joint), and the placement over the fighter: the height offset
// and the 2.5 drop in single precision, the flipped screen y, the name line
// 56 above it, the dirty marking by the joint's flags, for values that make
// each single operation show.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_hud_nametag_proc_lockstep();

namespace korv::game::hud_nametag_proc_lockstep {
namespace {

constexpr u32 kPlace = 0x802FCC44;
constexpr u32 kGObj = 0x80940000, kUserData = 0x80950000, kJoint = 0x80960000, kChild = 0x80960100;
constexpr u32 kMatchCameraGObj = 0x80880000, kMatchCamera = 0x80890000, kText = 0x80970000;
constexpr u32 kForced = 0x804D6D70, kTextWord = 0x804D6D78, kLines = 0x804A1EF8;
// What the player stand-ins answer for slot s, at kSlots + 0x40 s.
constexpr u32 kSlots = 0x80BA0000;
constexpr u32 kType = 0x00, kState = 0x04, kStocks = 0x08, kTag = 0x0C, kMarked = 0x10, kShownByMatch = 0x14,
              kHeight = 0x18, kCoords = 0x1C;
constexpr u32 kProjected = 0x80BA1000;  // the screen point the projection gives

u32 slot_field(rt::Cpu& c, u32 field) { return rt::read32(c, kSlots + 0x40 * (c.regs.gpr[3] & 7) + field); }

// The player queries log the slot they are handed (the guest tables do not
// give their arguments) and answer from the slot's table.
template <u32 Tag, u32 Field>
void slot_query(rt::Cpu& c) {
  testing::logged_stand_in<Tag, 1, false>(c);
  c.regs.gpr[3] = slot_field(c, Field);
}
void height(rt::Cpu& c) {
  testing::logged_stand_in<7, 1, false>(c);
  const f64 h = std::bit_cast<f32>(slot_field(c, kHeight));
  c.regs.fpr[1] = {h, h};
}
void coords(rt::Cpu& c) {
  const u32 from = kSlots + 0x40 * (c.regs.gpr[3] & 7) + kCoords;
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, rt::read32(c, from + 4 * k));
}
void match_camera(rt::Cpu& c) { c.regs.gpr[3] = kMatchCameraGObj; }
// Logs its four arguments and the world point it is handed, then gives p.
void world_to_screen(rt::Cpu& c) {
  testing::logged_point_stand_in<8, 4, 4>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kProjected + 4 * k));
}
void nothing(rt::Cpu&) {}

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_hud_nametag_proc_lockstep());
    b.register_unit("vantor/if/ifnametag");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x8003241C, slot_query<1, kType>, r3);                       // Player_GetPlayerSlotType
    b.register_port(0x800322C0, slot_query<2, kState>, r3);                      // Player_GetPlayerState
    b.register_port(0x80033BD8, slot_query<3, kStocks>, r3);                     // Player_GetStocks
    b.register_port(0x8003556C, slot_query<4, kTag>, rt::return_kind::r3_byte);  // Player_GetNametagSlotID
    b.register_port(0x80036058, slot_query<5, kMarked>, r3);                     // Player_80036058
    b.register_port(0x8016B258, slot_query<6, kShownByMatch>, r3);               // gm_8016B258
    b.register_port(0x800360D8, height, rt::return_kind::f1);                    // Player_800360D8
    b.register_port(0x800326CC, coords, none);                                   // Player_LoadPlayerCoords
    b.register_port(0x80030A50, match_camera, r3);                               // Camera_80030A50
    b.register_port(0x8000E210, world_to_screen, r3);                            // lbVector_WorldToScreen
    for (const u32 a : {0x80371D00u, 0x80371F00u, 0x803A746Cu, 0x80388220u, 0x803732E8u})
      b.register_port(a, nothing, none);  // joint flags, the name line, __assert, the dirty marking
    rt::Cpu& c = b.cpu();
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kUserData);
    rt::write32(c, kJoint + 0x10, kChild);
    rt::write32(c, kMatchCameraGObj + 0x28, kMatchCamera);
    rt::write32(c, kTextWord, kText);
    for (u32 s = 0; s < 6; ++s) rt::write32(c, kLines + 4 * s, 0x40 + 3 * s);
  }
  rt::Cpu& cpu() { return b.cpu(); }
  void slot(u32 s, u32 field, u32 v) { rt::write32(cpu(), kSlots + 0x40 * s + field, v); }
  void check(const char* what, u32 s) {
    rt::write8(cpu(), kUserData, u8(s));
    testing::expect_clean_check(b, checked, what, kPlace, {kGObj});
  }
};

struct HideCase {
  const char* what;
  u32 slot, type, state, stocks, tag;
  u8 forced;
  u32 marked, shown_by_match;
  bool joint;
};

TEST(HudNametagProcLockstep, HidingRulesInOrder) {
  const HideCase cases[] = {
      {"absent", 0, 3, 1, 1, 0x41, 1, 1, 1, true},
      {"out of the match, human named: the line parked", 1, 0, 0, 1, 0x41, 1, 1, 1, true},
      {"no stocks though forced", 2, 1, 1, 0, 0x41, 1, 1, 1, true},
      {"unmarked human: no line", 3, 0, 1, 1, 0x78, 0, 0, 0, true},
      {"marked by the player", 4, 1, 1, 1, 0x78, 0, 1, 0, true},
      {"marked by the match", 5, 1, 1, 1, 0x78, 0, 0, 1, true},
      {"named", 0, 1, 1, 1, 0x41, 0, 0, 0, true},
      {"forced", 1, 0, 1, 1, 0x78, 1, 0, 0, true},
      {"hidden without a joint: the flags of 0", 2, 2, 0, 1, 0x41, 0, 0, 0, false},
      {"hidden computer with a tag: no line", 3, 1, 1, 0, 0x41, 0, 0, 0, true},
      {"forced by a byte of 0x80", 4, 1, 1, 1, 0x78, 0x80, 0, 0, true},
      {"whole words tested: shown", 5, 0x100, 0x100, 0x10000, 0x41, 0, 0x1000000, 0, true},
      {"marked by the match's high bit", 0, 1, 1, 1, 0x78, 0, 0, 0x80000000, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const HideCase& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    bench.slot(k.slot, kType, k.type);
    bench.slot(k.slot, kState, k.state);
    bench.slot(k.slot, kStocks, k.stocks);
    bench.slot(k.slot, kTag, k.tag);
    bench.slot(k.slot, kMarked, k.marked);
    bench.slot(k.slot, kShownByMatch, k.shown_by_match);
    rt::write8(c, kForced + k.slot, k.forced);
    if (!k.joint) rt::write32(c, kGObj + 0x28, 0);
    // A shown marker is placed too: the point it goes to.
    for (u32 i = 0; i < 3; ++i) {
      put(c, kSlots + 0x40 * k.slot + kCoords + 4 * i, 1.5f * f32(i) - 0.75f);
      put(c, kProjected + 4 * i, 96.0f - 40.0f * f32(i));
    }
    bench.check(k.what, k.slot);
  });
}

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN(), kInf = std::numeric_limits<f32>::infinity();

struct PlaceCase {
  const char* what;
  u32 slot, type, tag;
  f32 wy, height, px, py;
  u32 flags;
};

TEST(HudNametagProcLockstep, PlacementOverTheFighter) {
  const PlaceCase cases[] = {
      {"named human", 0, 0, 0x41, 10.0f, 7.3f, 320.5f, 111.1f, 0},
      {"unnamed human: no line", 1, 0, 0x78, -3.3f, 0.1f, -12.25f, -400.7f, 0},
      {"computer with a tag: no line", 2, 1, 0x41, 1e-8f, -1e-8f, 0.0f, 56.0f, 0},
      {"tiny sums", 3, 0, 0x42, 1e-38f, -1e-45f, 1e-45f, -1e-45f, 0},
      {"a height that rounds", 4, 0, 0x43, 16777216.0f, 1.0f, 3.4028235e38f, -3.4028235e38f, 0},
      {"2.5 lost in a large y", 5, 0, 0x44, 3.0e7f, 0.33333334f, 0.1f, 56.000004f, 0},
      {"NaN height", 0, 0, 0x45, 2.0f, kNaN, kNaN, kNaN, 0},
      {"infinite y", 1, 0, 0x46, -kInf, 5.0f, kInf, -kInf, 0},
      {"negative zero on screen", 2, 0, 0x47, -2.5f, 0.0f, -0.0f, -0.0f, 0},
      {"joint kept clean: no marking", 3, 0, 0x48, 1.0f, 2.0f, 3.0f, 4.0f, 0x02000040},
      {"joint already dirty: no marking", 4, 0, 0x49, 1.0f, 2.0f, 3.0f, 4.0f, 0x00000040},
      {"dirty and flagged again: marked", 5, 0, 0x4A, 1.0f, 2.0f, 3.0f, 4.0f, 0x00800040},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const PlaceCase& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    bench.slot(k.slot, kType, k.type);
    bench.slot(k.slot, kState, 1);
    bench.slot(k.slot, kStocks, 2);
    bench.slot(k.slot, kTag, k.tag);
    rt::write8(c, kForced + k.slot, 1);  // shown without a name too
    rt::write32(c, kSlots + 0x40 * k.slot + kHeight, std::bit_cast<u32>(k.height));
    put(c, kSlots + 0x40 * k.slot + kCoords, 1.25f);
    put(c, kSlots + 0x40 * k.slot + kCoords + 4, k.wy);
    put(c, kSlots + 0x40 * k.slot + kCoords + 8, -8.5f);
    put(c, kProjected, k.px);
    put(c, kProjected + 4, k.py);
    put(c, kProjected + 8, 0.5f);
    rt::write32(c, kJoint + 0x14, k.flags);
    rt::write32(c, kJoint + 0x38, 0xDEADBEEF);
    rt::write32(c, kJoint + 0x3C, 0xDEADBEEF);
    bench.check(k.what, k.slot);
  });
}

}  // namespace
}  // namespace korv::game::hud_nametag_proc_lockstep
