// The charging creature's target choice, aim and charge animation step in
// lockstep against guest code written from their steps, in both
// floating-point modes: fighter lists with the owner's player, flagged
// fighters, team mates in and out of team play, fighters at, above and below
// the creature, equal distances, NaN bones and no owner; the nearest-opponent
// and owner fallbacks; the turn-around with positive, zero and negative
// frame counts and every matrix-dirty flag pattern; count-downs at, above
// and below zero and NaN; facings that flip, stay, or are NaN or -0.0.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_tevrik_aim_lockstep();

namespace korv::game::item_tevrik_aim_lockstep_test {
namespace {

constexpr u32 kChoose = 0x802CDE1C, kAim = 0x802CDF28, kAnim1 = 0x802CE0C4;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kJoints = 0x80A40000, kRoot = 0x80A50000, kHeads = 0x80A60000;
constexpr u32 kOwner = 0x80A70000, kOwnerRecord = 0x80A70800;
constexpr u32 kAnswers = 0x80A80000;  // team play, nearest opponent, animation running
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
// Fighters sit 0x4000 apart with the record 0x1000 into each slot, so fighter(1) is 0x80B04000 and
// its record 0x80B05000. The highest record field written, +0x221F, still lies inside the slot.
u32 fighter(u32 i) { return 0x80B00000 + 0x4000 * i; }
u32 record(u32 i) { return fighter(i) + 0x1000; }

// Target is a template argument so that one body yields a separate host function for each address,
// and the address is handed to the log with the registers. Ints and Floats say how many argument
// registers to log. The switch supplies results and side effects; targets without a case are
// merely logged.
template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  switch (Target) {
    case 0x80086FD4: c.regs.gpr[3] = rt::read32(c, c.regs.gpr[4] + 0x100); break;
    case 0x8016B168: c.regs.gpr[3] = rt::read32(c, kAnswers); break;
    case 0x8008627C: c.regs.gpr[3] = rt::read32(c, kAnswers + 4); break;
    case 0x80272C6C: c.regs.gpr[3] = rt::read32(c, kAnswers + 8); break;
    case 0x800866DC: {  // the bone position kept at the fighter's +0x110
      // The aim can ask for the position of a null target when there is neither an opponent nor an
      // owner, so null reads kAnswers + 0x10 instead of guest address 0x110.
      const u32 from = c.regs.gpr[3] ? c.regs.gpr[3] + 0x110 : kAnswers + 0x10;
      for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, from + i));
      break;
    }
    case 0x8000D4F8:
      for (u32 i = 0; i < 12; i += 4)
        rt::write32(c, c.regs.gpr[5] + i, bits(single(c, c.regs.gpr[3] + i) - single(c, c.regs.gpr[4] + i)));
      break;
    case 0x80022C30: {
      const f64 v = f64(std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
      c.regs.fpr[1] = {v, v};
      break;
    }
    case 0x8000DB00: {  // about the z axis
      const u32 v = c.regs.gpr[3];
      // Both components are read before either is written, since the second write still needs the
      // unrotated x.
      const f32 a = f32(c.regs.fpr[1].ps0), x = single(c, v), y = single(c, v + 4);
      rt::write32(c, v, bits(x * std::cos(a) - y * std::sin(a)));
      rt::write32(c, v + 4, bits(x * std::sin(a) + y * std::cos(a)));
      break;
    }
    case 0x80272980: {  // facing from the sign of velocity x
      const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
      rt::write32(c, item + 0x2C, bits(single(c, item + 0x40) < 0.0f ? -1.0f : 1.0f));
      break;
    }
    default: break;
  }
}

struct Fighter {
  f32 x, y;
  u32 same_player = 0;
  u8 flags = 0;
  u8 team = 0;
};

struct TevrikAimLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TevrikAimLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_tevrik_aim_lockstep());
    bench.register_unit("vantor/it/kinds/ittevrik");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80086FD4, stand_in<0x80086FD4, 2>, rt::return_kind::r3},
        {0x8016B168, stand_in<0x8016B168, 0>, rt::return_kind::r3},
        {0x8008627C, stand_in<0x8008627C, 2>, rt::return_kind::r3},
        {0x80272C6C, stand_in<0x80272C6C, 1>, rt::return_kind::r3},
        {0x800866DC, stand_in<0x800866DC, 2>, rt::return_kind::none},
        {0x8000D4F8, stand_in<0x8000D4F8, 3>, rt::return_kind::r3},
        {0x80022C30, stand_in<0x80022C30, 0, 2>, rt::return_kind::f1},
        {0x8000DB00, stand_in<0x8000DB00, 2, 1>, rt::return_kind::none},
        {0x80272980, stand_in<0x80272980, 1>, rt::return_kind::none},
        {0x80388220, stand_in<0x80388220, 3>, rt::return_kind::none},
        {0x80268E5C, stand_in<0x80268E5C, 3>, rt::return_kind::none},
        {0x8027A160, stand_in<0x8027A160, 2>, rt::return_kind::none},
        {0x803732E8, stand_in<0x803732E8, 1>, rt::return_kind::none},
        {0x802CE400, stand_in<0x802CE400, 1>, rt::return_kind::none},
        {0x802762BC, stand_in<0x802762BC, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // The small-data bases must be in place because guest code forms the addresses of constants
    // and globals from them: 0x804DD3E0 is gpr[2] - 0x2600 and 0x804D782C is gpr[13] - 0x3E74.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    rt::write32(c, 0x804D782C, kHeads);
    set(0x804DD3E0, 10000.0f);
    set(0x804DD3E4, 0.0f);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJoints);
    rt::write32(c, kJoints + 8, 0x80A41000);
    rt::write32(c, kOwner + 0x2C, kOwnerRecord);
    rt::write8(c, kOwnerRecord + 0x61B, 0x82);
    const f32 attrs[] = {0.5f, 2.75f, 12.5f, 1.25f, 4.0f, 0.375f};
    for (u32 i = 0; i < 6; ++i) set(kAttrs + 4 * i, attrs[i]);
    rt::write32(c, kAttrs + 0x18, 10);
    // Read as signed this is -2147483643, which a single cannot hold exactly, so loading it as a
    // count-down has to round.
    rt::write32(c, kAttrs + 0x1C, 0x80000005u);
    rt::write32(c, kAttrs + 0x20, 4);
    // The two halves of a register get different values, and so do the registers among themselves,
    // here and in the next loop. A saved register that is not restored, or is swapped with
    // another, then shows up as a difference.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.75, -f64(n)};
    for (u32 n = 14; n < 32; ++n) c.regs.gpr[n] = 0x22220000u * (n & 7) + n;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void lay(const std::vector<Fighter>& list) {
    // The list is linked in vector order through +8 and ended by zero; an empty vector gives a
    // null head. Fighters left over from a longer list stay in memory but cannot be reached.
    rt::write32(cpu(), kHeads + 0x20, list.empty() ? 0 : fighter(0));
    for (u32 i = 0; i < list.size(); ++i) {
      const Fighter& k = list[i];
      rt::write32(cpu(), fighter(i) + 8, i + 1 < list.size() ? fighter(i + 1) : 0);
      rt::write32(cpu(), fighter(i) + 0x2C, record(i));
      rt::write32(cpu(), fighter(i) + 0x100, k.same_player);
      set(fighter(i) + 0x110, k.x);
      set(fighter(i) + 0x114, k.y);
      set(fighter(i) + 0x118, -3.0f * f32(i));
      rt::write8(cpu(), record(i) + 0x221F, k.flags);
      rt::write8(cpu(), record(i) + 0x61B, k.team);
    }
  }
  // The first log word is zeroed so that a case does not start from what the one before it logged,
  // while checked carries over between the calls of a test.
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), kLog, 0);
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

struct ChoiceCase {
  std::string what;
  std::vector<Fighter> list;
  u32 team_play, nearest;
  bool owned;
};

// The creature stands at (1, 10), and candidates are ranked by squared distance in x and y,
// starting from the limit of 10000. In the nearer-of-two case (30, 20) gives 841 + 100 = 941 and
// (-3, 12) gives 16 + 4 = 20, so the second wins, while (1, 5) is below the creature. (500, 20)
// gives 249101 and is past the limit. Flags of 0xEF still qualify because 0x10 is the bit that
// excludes.
std::vector<ChoiceCase> choice_cases() {
  return {
      {"no fighters", {}, 0, fighter(7), true},
      {"no fighters and no opponent", {}, 1, 0, true},
      {"one fighter above", {{3.0f, 20.0f}}, 0, 0, true},
      {"a fighter at the creature's height", {{3.0f, 10.0f}}, 0, fighter(7), true},
      {"the nearer of two above", {{30.0f, 20.0f}, {-3.0f, 12.0f}, {1.0f, 5.0f}}, 0, 0, true},
      {"equal distances keep the first", {{4.0f, 13.0f}, {-4.0f, 13.0f}}, 0, 0, true},
      {"the owner's player and a flagged fighter are left out",
       {{1.0f, 11.0f, 1}, {1.0f, 11.0f, 0, 0x10}, {2.0f, 30.0f, 0, 0xEF}},
       0,
       0,
       true},
      {"team mates left out in team play", {{1.0f, 11.0f, 0, 0, 0x82}, {2.0f, 14.0f, 0, 0, 0x02}}, 1, 0, true},
      {"team mates stay outside team play", {{1.0f, 11.0f, 0, 0, 0x82}, {2.0f, 14.0f, 0, 0, 0x02}}, 0, 0, true},
      {"no owner: no team test", {{1.0f, 11.0f, 0, 0, 0x82}}, 1, 0, false},
      {"a NaN bone is never chosen", {{kNaN, 20.0f}, {1.0f, kNaN}, {2.0f, 15.0f}}, 0, 0, true},
      {"too far for the first pass", {{500.0f, 20.0f}}, 0, fighter(6), true},
      {"below the creature", {{0.0f, -20.0f}, {1.0f, 9.99999f}}, 0, fighter(5), true},
  };
}

void lay_choice(TevrikAimLockstep& t, const ChoiceCase& k) {
  t.lay(k.list);
  rt::write32(t.cpu(), kAnswers, k.team_play);
  rt::write32(t.cpu(), kAnswers + 4, k.nearest);
  rt::write32(t.cpu(), kItem + 0x518, k.owned ? kOwner : 0);
  t.set(kItem + 0x4C, 1.0f);
  t.set(kItem + 0x50, 10.0f);
  t.set(kItem + 0x54, -2.0f);
  for (u32 i = 0; i < 3; ++i) t.set(kAnswers + 0x10 + 4 * i, 7.0f - f32(i));
}

TEST_P(TevrikAimLockstep, TargetChoiceOverFighterLists) {
  for (const ChoiceCase& k : choice_cases()) {
    lay_choice(*this, k);
    // The owner is an argument here, whereas the aim takes it from the item's +0x518, which is why
    // lay_choice writes the field for both tests.
    check("choice: " + k.what, kChoose, {kItem + 0x4C, k.owned ? kOwner : 0u});
  }
}

TEST_P(TevrikAimLockstep, AimTurnsTheFlightVectorTowardsTheTarget) {
  for (const ChoiceCase& k : choice_cases()) {
    lay_choice(*this, k);
    set(kItem + 0x2C, 1.0f);
    check("aim: " + k.what, kAim, {kGObj});
  }
}

TEST_P(TevrikAimLockstep, ChargeAnimationStep) {
  const struct {
    std::string what;
    u32 running, turn, n, flags, aimed;
    f32 countdown, facing;
  } cases[] = {
      {"running, no turn", 1, 0, 4, 0, 0, 5.0f, 1.0f},
      {"running with the sign bit", 0x80000000u, 0, 4, 0, 0, 5.0f, 1.0f},
      {"a turning step, running with 2", 2, 1, 4, 0, 0, 5.0f, 1.0f},
      {"restart at the animation's end", 0, 0, 4, 0, 0, 5.0f, 1.0f},
      {"a turning step", 1, 1, 4, 0, 0, 5.0f, 1.0f},
      {"the last turning step", 1, 4, 4, 0, 0, 5.0f, 1.0f},
      {"beyond the last step", 1, 5, 4, 0x00800000, 0, 5.0f, 1.0f},
      {"a step of 180 / 7", 1, 2, 7, 0x40, 0, 5.0f, 1.0f},
      {"no frames: a step of zero", 1, 1, 0, 0x00800040, 0, 5.0f, 1.0f},
      {"negative frames turn the other way", 1, 3, 0xFFFFFFFCu, 0x02000000, 0, 5.0f, 1.0f},
      {"a held quaternion", 1, 1, 1, 0x20000, 0, 5.0f, 1.0f},
      {"count-down at zero", 1, 0, 4, 0, 0, 1.0f, 1.0f},
      {"count-down runs out: the aim, facing flips", 1, 0, 4, 0, 0, 0.5f, 1.0f},
      {"the aim keeps the facing", 1, 0, 4, 0, 0, 0.0f, -1.0f},
      {"the aim from a -0.0 facing", 1, 0, 4, 0, 0, 0.0f, -0.0f},
      {"the aim from a NaN facing", 1, 0, 4, 0, 0, 0.0f, kNaN},
      {"count-down runs out after the aim: departure", 1, 2, 4, 0, 1, -7.0f, 1.0f},
      {"a NaN count-down", 1, 0, 4, 0, 0, kNaN, 1.0f},
  };
  // One candidate above the creature at (1, 10): its squared distance is 64 + 900 = 964, under the
  // limit, so the aim cases find it in the list and need no nearest opponent.
  const std::vector<Fighter> list = {{9.0f, 40.0f}};
  for (const auto& k : cases) {
    lay(list);
    rt::write32(cpu(), kAnswers, 0);
    rt::write32(cpu(), kAnswers + 4, 0);
    rt::write32(cpu(), kAnswers + 8, k.running);
    rt::write32(cpu(), kItem + 0x518, kOwner);
    set(kItem + 0x4C, 1.0f);
    set(kItem + 0x50, 10.0f);
    // Turn, aimed flag and count-down select the path: a nonzero turn steps the model round, and a
    // count-down that drops below zero aims when aimed is zero and departs otherwise.
    rt::write32(cpu(), kItem + 0xDB0, k.turn);
    rt::write32(cpu(), kItem + 0xDAC, k.aimed);
    rt::write32(cpu(), kAttrs + 0x20, k.n);
    rt::write32(cpu(), kRoot + 0x14, k.flags);
    set(kRoot + 0x20, 0.3f);
    set(kItem + 0xD44, k.countdown);
    set(kItem + 0x2C, k.facing);
    check("charge: " + k.what, kAnim1, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TevrikAimLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_tevrik_aim_lockstep_test
