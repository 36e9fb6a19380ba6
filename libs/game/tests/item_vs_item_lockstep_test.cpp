// The item-versus-item hit pass in lockstep against guest code written from
// its steps (in two layouts, one on the port's blocks), in both
// floating-point modes: three items on the list with self
// in the middle, over the pair filter (owners, same player, same group),
// the clash candidates, element-11 marks, the victim tables, reach bits, the
// hurt passes with the attacker's direction value, the damage conversion and
// the hit sounds. Geometric tests answer from tag words of the capsules; all
// stand-ins log their arguments, f1 and LR in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_vs_item();
const korv::testing::GuestCode& guest_code_item_vs_item_blocks();

namespace korv::game::item_vs_item_lockstep_test {
namespace {

constexpr u32 kPass = 0x802706D0;
constexpr u32 kLog = 0x80900000;     // count, then target, r3 to r7, f1 (single), LR per call
constexpr u32 kAnswer = 0x80920000;  // same player, gm_8016B168, gm_8016B0D4
constexpr u32 kHeads = 0x80A00000, kCommon = 0x80A01000;
constexpr u32 kFighterA = 0x80B00000, kFighterB = 0x80B00100;
constexpr u32 kTag = 0x104;  // capsule word the geometric stand-ins read (unused by the pass)

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Fixed guest addresses for item i. item(1) is 0x80A41000, its capsule 2 starts at 0x80A4184C and
// its hurt capsule 1 at 0x80A41B10. Four capsules end at +0xAC4, just below the byte at +0xAC8
// that the fixture writes, so a fifth would run over it.
u32 gobj(u32 i) { return 0x80A10000 + 0x100 * i; }
u32 item(u32 i) { return 0x80A40000 + 0x1000 * i; }
u32 capsule(u32 i, u32 k) { return item(i) + 0x5D4 + 0x13C * k; }
u32 hurt(u32 i, u32 k) { return item(i) + 0xACC + 0x44 * k; }

void log_call(rt::Cpu& c, u32 target, u32 args, bool f1) {
  testing::log_guest_call(c, kLog, target, args, f1);
}
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  log_call(c, Target, Args, F1);
}
template <u32 Target, u32 Args, u32 Slot>
void answers(rt::Cpu& c) {
  // Log first: r3 carries both the first argument and the result, so storing the answer earlier
  // would put the answer into the log.
  log_call(c, Target, Args, false);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * Slot);
}
void is_fighter(rt::Cpu& c) {
  log_call(c, 0x80086960, 1, false);
  c.regs.gpr[3] = c.regs.gpr[3] == kFighterA || c.regs.gpr[3] == kFighterB;
}
// Already a victim: the first word of the capsule's first victim entry.
void in_victims(rt::Cpu& c) {
  log_call(c, 0x8000ACFC, 2, false);
  // r3 is the item asked about and r4 the capsule. With that item's address planted at +0x74 the
  // answer is 1, and a capsule whose victim word is 0 matches none of the three items.
  c.regs.gpr[3] = rt::read32(c, c.regs.gpr[4] + 0x74) == c.regs.gpr[3];
}
// Two shapes meet when their tag words share a bit; hurt capsules keep
// theirs at +0x40.
template <u32 Target, u32 Args, u32 Other>
void meets(rt::Cpu& c) {
  log_call(c, Target, Args, true);
  // For example, attack (0x3) and mark (0x6) share bit 0x2 and meet, while attack and weak (0x4)
  // share nothing. Against the hurt tags 0x1 and 0x6, mark misses the first and meets the second.
  c.regs.gpr[3] = (rt::read32(c, c.regs.gpr[3] + kTag) & rt::read32(c, c.regs.gpr[4] + Other)) != 0;
}

// A floating-point mode and the guest code's layout.
struct Run {
  u8 fp_mode;
  const korv::testing::GuestCode& (*code)();
};

struct ItemVsItemLockstep : ::testing::TestWithParam<Run> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemVsItemLockstep() {
    ppc::set_fp_mode(GetParam().fp_mode);
    bench.load(GetParam().code());
    bench.register_unit("vantor/it/itcoll");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80086960, is_fighter, rt::return_kind::r3},
        {0x80086FD4, answers<0x80086FD4, 2, 0>, rt::return_kind::r3},
        {0x8016B168, answers<0x8016B168, 0, 1>, rt::return_kind::r3},
        {0x8016B0D4, answers<0x8016B0D4, 0, 2>, rt::return_kind::r3},
        {0x8000ACFC, in_victims, rt::return_kind::r3},
        {0x80007AFC, meets<0x80007AFC, 2, kTag>, rt::return_kind::r3},
        {0x80008248, meets<0x80008248, 3, 0x40>, rt::return_kind::r3},
        {0x8000805C, meets<0x8000805C, 4, 0x40>, rt::return_kind::r3},
        {0x8026FE68, logged<0x8026FE68, 4>, rt::return_kind::none},
        {0x8026FAC4, logged<0x8026FAC4, 5>, rt::return_kind::none},
        {0x8026F9AC, logged<0x8026F9AC, 5>, rt::return_kind::none},
        {0x8027B408, logged<0x8027B408, 2, true>, rt::return_kind::none},
        {0x800237A8, logged<0x800237A8, 3>, rt::return_kind::none},
        {0x80005BB0, logged<0x80005BB0, 2>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804D782C, kHeads);
    // The list starts at word +0x24 of the block that 0x804D782C points to and runs through +0x08
    // of each object to a zero link.
    rt::write32(c, kHeads + 0x24, gobj(0));
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, gobj(i) + 0x08, i < 2 ? gobj(i + 1) : 0);
      rt::write32(c, gobj(i) + 0x2C, item(i));
      rt::write32(c, item(i) + 0x04, gobj(i));
      // Each item gets its own values, 1.0, 1.25 and 1.5 at +0x38 and -10, 0 and 10 at +0x4C, so
      // that a value taken from the wrong item shows as a different number.
      rt::write32(c, item(i) + 0x38, bits(1.0f + 0.25f * i));
      rt::write32(c, item(i) + 0x4C, bits(10.0f * i - 10.0f));
      rt::write32(c, item(i) + 0x50, bits(2.0f));
      rt::write32(c, item(i) + 0x54, bits(-1.0f));
      rt::write8(c, item(i) + 0xAC8, 2);
      rt::write32(c, hurt(i, 0) + 0x40, 0x1);
      rt::write32(c, hurt(i, 1) + 0x40, 0x6);
    }
    rt::write32(c, 0x804D6D28, kCommon);
    rt::write32(c, kCommon + 0xD4, bits(0.5f));
    rt::write32(c, 0x804DC6C8, bits(0.0f));
    rt::write64(c, 0x804DC6D0, 0x4330000080000000);
    rt::write32(c, 0x804DC6DC, bits(1.0f));
    rt::write32(c, 0x804DC6E0, bits(-1.0f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void expect_clean() { testing::expect_clean_check(bench, checked, "", kPass, {gobj(1)}); }
  struct Capsule {
    u32 state, element, sound;
    u8 f40, f41, f42;
    u32 tag, victim;
    f32 damage;
  };
  // Writes the fields a Capsule names, and of the victim entries just the first word. Other words
  // of the guest capsule keep what they held, so refilling one in a later scene doesn't clear it.
  void set_capsule(u32 i, u32 k, const Capsule& cap) {
    rt::Cpu& c = cpu();
    const u32 a = capsule(i, k);
    rt::write32(c, a, cap.state);
    rt::write32(c, a + 0x0C, bits(cap.damage));
    rt::write32(c, a + 0x30, cap.element);
    rt::write32(c, a + 0x3C, cap.sound);
    rt::write8(c, a + 0x40, cap.f40);
    rt::write8(c, a + 0x41, cap.f41);
    rt::write8(c, a + 0x42, cap.f42);
    rt::write32(c, a + kTag, cap.tag);
    rt::write32(c, a + 0x74, cap.victim);
  }
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Scene {
  u32 owner0, owner1, owner2;
  u8 dcd0, dcd2, dce1, dd0_1;
  u32 same_player, teams_on, team_flag;
  u8 team0, team1, team2;
  u32 situation1, situation2, d0c1, kind1;
  u16 dd4;
  f32 vel0, vel2;
};

TEST_P(ItemVsItemLockstep, ThreeItemsOverFiltersClashesAndHits) {
  // The rows take owners from none through fighters to objects that are not fighters, with teams
  // equal or different. The velocities include 0.0, -0.0 and NaN, on which a comparison with zero
  // and a look at the sign bit can disagree.
  const Scene scenes[] = {
      {kFighterA, 0, kFighterB, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 1, 2, 3, 0, 1, 0, 5, 0, 2.0f, -0.25f},
      {0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 1, 2, 3, 0, 1, 0, 5, 0, 2.0f, -0.25f},  // ownerless
      {0, 0, 0, 0x01, 0x01, 0x00, 0x00, 0, 0, 0, 1, 1, 1, 1, 0, 0, 5, 0, -2.0f, 0.25f},
      {kFighterA, kFighterB, kFighterA, 0x00, 0x00, 0x00, 0x00, 1, 0, 0, 1, 2, 3, 0, 1, 0, 5, 0, 2.0f, 0.0f},
      {kFighterA, kFighterB, kFighterA, 0x00, 0x00, 0x20, 0x00, 1, 1, 0, 4, 4, 4, 0, 1, 0, 5, 0, 2.0f, 0.0f},
      {kFighterA, kFighterB, kFighterA, 0x02, 0x00, 0x60, 0x40, 1, 1, 0, 4, 4, 4, 0, 1, 0, 160, 7, kNaN, 3.0f},
      {kFighterA, kFighterB, kFighterA, 0x03, 0x03, 0x20, 0x00, 0, 1, 1, 4, 4, 4, 1, 1, 2, 160, 8, 0.1f, -0.1f},
      {kFighterA, 0x80B00200, 0x80B00300, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 9, 8, 7, 0, 0, 0, 160, 7, -0.0f, 1e30f},
  };
  const Capsule attack{1, 3, 1, 0xB0, 0x08, 0x01, 0x3, 0, 12.7f};
  const Capsule mark{1, 11, 2, 0x30, 0x00, 0x01, 0x6, 0, 3.0f};
  const Capsule never{1, 8, 0, 0xF0, 0x00, 0x01, 0xFF, 0, 1.0f};
  const Capsule off{0, 3, 0, 0xF0, 0xFF, 0xFF, 0xFF, 0, 1.0f};
  const Capsule cold{1, 4, 2, 0x90, 0x00, 0x00, 0xFF, 0, kNaN};
  rt::Cpu& c = cpu();
  for (const Scene& s : scenes) {
    SCOPED_TRACE(::testing::Message() << s.owner0 << " " << int(s.dcd0) << " " << int(s.dce1) << " "
                                      << s.same_player << " " << s.teams_on << " " << s.kind1 << " " << s.dd4);
    const u32 owners[] = {s.owner0, s.owner1, s.owner2};
    const u8 teams[] = {s.team0, s.team1, s.team2};
    // Puts the per-item words back in case the previous scene's pass changed them. The single-item
    // writes have to follow this loop, since it clears +0xDCE on all three items and item 1 then
    // gets its own value.
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, item(i) + 0x518, owners[i]);
      rt::write8(c, item(i) + 0x20, teams[i]);
      rt::write8(c, item(i) + 0xDCE, 0);
      rt::write32(c, item(i) + 0xCA0, 3);
      rt::write32(c, item(i) + 0xCA4, 12);
      rt::write32(c, item(i) + 0xCF8, 0x5555);
    }
    rt::write8(c, item(0) + 0xDCD, s.dcd0);
    rt::write8(c, item(2) + 0xDCD, s.dcd2);
    rt::write8(c, item(1) + 0xDCE, s.dce1);
    rt::write8(c, item(1) + 0xDD0, s.dd0_1);
    rt::write32(c, item(1) + 0xC0, s.situation1);
    rt::write32(c, item(0) + 0xC0, s.situation2);
    rt::write32(c, item(2) + 0xC0, s.situation2);
    rt::write32(c, item(1) + 0xD0C, s.d0c1);
    rt::write32(c, item(1) + 0x10, s.kind1);
    rt::write16(c, item(1) + 0xDD4, s.dd4);
    rt::write32(c, item(0) + 0x40, bits(s.vel0));
    rt::write32(c, item(2) + 0x40, bits(s.vel2));
    rt::write32(c, kAnswer, s.same_player);
    rt::write32(c, kAnswer + 4, s.teams_on);
    rt::write32(c, kAnswer + 8, s.team_flag);
    // self: an attack capsule, a marking one, one that never clashes, one
    // already holding item 2 as a victim
    set_capsule(1, 0, attack);
    set_capsule(1, 1, mark);
    set_capsule(1, 2, never);
    // Differs from attack in the victim word alone, so a different outcome against item 2 comes
    // from the victim table and not from shape or damage.
    Capsule seen = attack;
    seen.victim = item(2);
    set_capsule(1, 3, seen);
    // the item before self and the one after it
    set_capsule(0, 0, attack);
    set_capsule(0, 1, mark);
    set_capsule(0, 2, cold);
    set_capsule(0, 3, off);
    Capsule knows_self = attack;
    knows_self.victim = item(1);
    set_capsule(2, 0, mark);
    set_capsule(2, 1, attack);
    set_capsule(2, 2, knows_self);
    Capsule weak = attack;
    weak.tag = 0x4;
    weak.damage = 2.7f;
    weak.sound = 2;
    set_capsule(2, 3, weak);
    expect_clean();
  }
}

TEST_P(ItemVsItemLockstep, AnItemAloneMeetsNothing) {
  // Cut the link after self and make self the head, so that the list holds nothing but self.
  rt::write32(cpu(), gobj(1) + 0x08, 0);
  rt::write32(cpu(), 0x80A00000 + 0x24, gobj(1));
  expect_clean();
}

INSTANTIATE_TEST_SUITE_P(FpModesAndLayouts, ItemVsItemLockstep,
                         ::testing::Values(Run{0, guest_code_item_vs_item}, Run{1, guest_code_item_vs_item},
                                           Run{0, guest_code_item_vs_item_blocks},
                                           Run{1, guest_code_item_vs_item_blocks}),
                         [](const ::testing::TestParamInfo<Run>& info) {
                           // A Run tells its layout just by the function pointer, so that is
                           // compared. Names have to be unique within the suite, hence layout plus
                           // mode, for example BlocksMode1.
                           const bool blocks = info.param.code == guest_code_item_vs_item_blocks;
                           return std::string(blocks ? "Blocks" : "Steps") + "Mode" +
                                  std::to_string(info.param.fp_mode);
                         });

}  // namespace
}  // namespace korv::game::item_vs_item_lockstep_test
