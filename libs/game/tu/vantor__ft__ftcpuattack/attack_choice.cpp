// The attack choice against the target: once the reaction countdown has run
// out, the angle and distance to the target decide between a held item's
// use, a kind's own angle test and a weighted draw from the kind's option
// list; the chosen option id is left in the fighter's record.
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/tu/vantor__ft__ftcpuattack/command_pushes.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

// Rounds to single precision and widens again, so comparisons use the value a float constant
// holds. For example, 0.1 becomes about 0.1000000015, and a draw between the two would compare
// differently against the plain double.
constexpr f64 single(f64 x) { return f64(f32(x)); }

constexpr f64 k5Degrees = single(0.08726646192371845);
constexpr f64 k15Degrees = single(0.26179938577115536);
constexpr f64 k40Degrees = single(0.6981316953897476);
constexpr f64 k45Degrees = single(0.7853981573134661);
constexpr f64 k50Degrees = single(0.8726646192371845);
constexpr f64 k60Degrees = single(1.0471975430846214);
constexpr f64 k75Degrees = single(1.3089969288557768);
// Serves as zero in two tests: a weight total too small to divide by, and an item count converted
// to float.
constexpr f64 kNearZero = single(0.00001);

constexpr u32 kFileName = 0x803C6108;
constexpr u32 kAssertText = 0x804D3B70;
constexpr u32 kDrawAssertLine = 650;
// An option entry starts with its id word and holds its float weight at 0x18; an id of 0 ends the
// list.
constexpr u32 kOptionSize = 36;
constexpr u32 kOptionWeight = 0x18;
constexpr u32 kOptionListsByKind = 0xC;  // of the CPU data record
constexpr u32 kItemKind = 0x10;          // of Item
constexpr i32 kHalvedTimerType = 7;

// An id of 0 stands for no choice, which is what attack_decision stores before it tests anything.
void choose(Cpu& cpu, u32 fp, u32 id) { set_word(cpu, fp + c::chosen_attack_script, id); }
u32 airborne(Cpu& cpu, u32 record) { return word(cpu, record + f::ground_or_air); }
f64 x_of(Cpu& cpu, u32 record) { return f32_at(cpu, record + f::cur_pos); }
f64 y_of(Cpu& cpu, u32 record) { return f32_at(cpu, record + f::cur_pos + 4); }

// Draws one number and walks the running weight total, scaled to 0..1, until it reaches the draw.
// With weights 1 and 3 the thresholds are 0.25 and 1.0, so a draw of 0.5 returns the second
// entry's id.
u32 weighted_pick(Cpu& cpu, u32 list) {
  constexpr u32 self = at::ftCo_800B6208;
  // Drawn before the list is examined, so an empty list still uses up one random number; moving
  // the call would shift later draws.
  const f64 r = call_for_float<self, at::TUL_Randf>(cpu);
  u32 n = 0;
  f64 sum = 0.0;
  for (u32 e = list; word(cpu, e) != 0; e += kOptionSize, ++n) sum = ppc::fadds(sum, f32_at(cpu, e + kOptionWeight));
  // An empty list or a total near zero returns 0 here, before the division below.
  if (n == 0 || fcmp_less(cpu.regs, ppc::fabs(sum), kNearZero)) return 0;
  const f64 inv = ppc::frsp(ppc::fdiv(1.0, sum));
  f64 acc = 0.0;
  for (u32 j = 0; j < n; ++j) {
    const u32 e = list + kOptionSize * j;
    acc = ppc::fadds(acc, f32_at(cpu, e + kOptionWeight));
    if (fcmp_less_or_equal(cpu.regs, r, ppc::fmuls(acc, inv))) return word(cpu, e);
  }
  // Reached when no scaled total is at least the draw, which rounding can cause when the draw is
  // very close to 1. If the assert call returns, the result is no option.
  call_from<self, at::__assert>(cpu, {kFileName, kDrawAssertLine, kAssertText});
  return 0;
}

// trunc((10 - L) * (15r + 15) + 10) calls, halved for one behaviour type;
// RandK numbers the caller's draw.
template <u32 Caller, u32 RandK>
void recompute_level_timer(Cpu& cpu, u32 fp) {
  const f64 r = call_for_float<Caller, at::TUL_Randf, RandK>(cpu);
  const i32 level = i32(word(cpu, fp + c::level));
  // At level 9 with a draw of 0.5, a is 22.5 and b is 1 * 22.5 + 10 = 32.5, stored as 32, or 16
  // for the halved type. Higher levels shorten the wait, and level 10 gives 10 whatever the draw.
  const f64 a = ppc::fmadds(15.0, r, 15.0);
  const f64 b = ppc::fmadds(f64(10 - level), a, 10.0);
  set_word(cpu, fp + c::level_timer, u32(ppc::truncate_to_i32(b)));
  if (i32(word(cpu, fp + c::cpu_type)) == kHalvedTimerType)
    set_word(cpu, fp + c::level_timer, u32(i32(word(cpu, fp + c::level_timer)) / 2));
}

// K tells apart several calls to the same function from one caller, so a second use in a caller
// needs its own number.
template <u32 Caller, u32 K>
bool target_ahead(Cpu& cpu, u32 fp) {
  return call_from<Caller, at::ftCo_800A2C08, K>(cpu, {fp}) != 0;
}

// Returns 1 when the decision is settled and 0 to let attack_decision go on to the weighted draw.
// An airborne fighter has one window, between 40 and 50 degrees below level; the tests after that
// block are for the other state.
u32 kind8_angle_test(Cpu& cpu, u32 fp, f64 angle, f64 distance) {
  constexpr u32 self = at::ftCo_800B9790;
  constexpr f64 kReach = 53.0;
  rt::Regs& regs = cpu.regs;
  const u32 tp = word(cpu, fp + c::target_fighter);
  if (airborne(cpu, fp) == 1) {
    if (fcmp_greater(regs, angle, -k50Degrees) && fcmp_less(regs, angle, -k40Degrees) &&
        fcmp_less(regs, distance, kReach) && target_ahead<self, 0>(cpu, fp)) {
      choose(cpu, fp, 27);
      return 1;
    }
    return 0;
  }
  if (fcmp_less(regs, ppc::fabs(angle), k5Degrees) && fcmp_less(regs, distance, kReach) &&
      target_ahead<self, 1>(cpu, fp)) {
    choose(cpu, fp, 27);
    return 1;
  }
  // Past this line the target is higher than the fighter, so the steep angle test concerns a
  // target above.
  if (fcmp_greater_or_equal(regs, y_of(cpu, fp), y_of(cpu, tp))) return 0;
  if (fcmp_greater(regs, angle, k60Degrees)) {
    choose(cpu, fp, 20);
  } else {
    const f64 r = call_for_float<self, at::TUL_Randf>(cpu);
    if (fcmp_less(regs, r, single(0.1))) choose(cpu, fp, 31);
  }
  // Returns 1 even when the draw stored no id, so the caller skips the weighted draw and the
  // stored id stays 0.
  return 1;
}

u32 kind14_angle_test(Cpu& cpu, u32 fp, f64 angle, f64 distance) {
  constexpr u32 self = at::ftCo_800B98C8;
  rt::Regs& regs = cpu.regs;
  const u32 tp = word(cpu, fp + c::target_fighter);
  if (airborne(cpu, fp) == 1) return 0;
  // Asked before the distance is compared, so the guest call happens for far targets too.
  const bool ahead = target_ahead<self, rt::kSoleSite>(cpu, fp);
  if (fcmp_greater(regs, distance, 80.0) || !ahead) return 0;
  if (fcmp_less(regs, ppc::fabs(angle), k5Degrees)) {
    if (airborne(cpu, tp) == 1) return 0;
    if (call_from<self, at::ftCo_800A2170>(cpu, {fp, tp}) == 0) return 0;
    choose(cpu, fp, 27);
    return 1;
  }
  // Angles from 5 up to 45 degrees, and downward ones of 5 degrees or more, end without a choice.
  // Above that come three bands: a target 10 across and 20 up lies at about 63 degrees and gets
  // 50.
  if (!fcmp_greater_or_equal(regs, angle, k45Degrees)) return 0;
  if (fcmp_less(regs, angle, k60Degrees))
    choose(cpu, fp, 49);
  else if (fcmp_less(regs, angle, k75Degrees))
    choose(cpu, fp, 50);
  else
    choose(cpu, fp, 51);
  return 1;
}

// Asks about the item in a fixed order, and the first matching group decides, even when it decides
// on nothing. Changing the order changes the result for an item that answers yes to more than one
// question. ip is the item's record, while the it_ calls take the item object itself.
u32 held_item_choice(Cpu& cpu, u32 fp, u32 ip, f64 angle, f64 distance) {
  constexpr u32 self = at::ftCo_800B9A04;
  rt::Regs& regs = cpu.regs;
  const u32 item = word(cpu, fp + f::held_item);
  const i32 kind = i32(word(cpu, ip + kItemKind));
  if (call_from<self, at::ftCo_800A5908>(cpu, {ip}) != 0 || call_from<self, at::ftCo_800A5A90>(cpu, {fp}) != 0)
    return 0;
  const f64 v = call_for_float<self, at::it_8026B960>(cpu, {item});
  if (fcmp_greater(regs, v, 0.0) && fcmp_less(regs, v, 60.0)) {
    choose(cpu, fp, 2);
    return 1;
  }
  if (call_from<self, at::ftCo_800A59C0>(cpu, {ip}) != 0) {
    const i32 count = i32(call_from<self, at::it_8026B924>(cpu, {item}));
    // The count is a whole number, so this holds for 0 alone; 1 and -1 both fail it.
    if (fcmp_less(regs, ppc::fabs(ppc::frsp(f64(count))), kNearZero)) {
      choose(cpu, fp, 40);
      return 1;
    }
    if (!target_ahead<self, 0>(cpu, fp)) return 0;
    // A nearly level target farther than 30 gets 15 or 2 by item kind; otherwise the id is 42. At
    // 3 degrees and distance 50, kind 22 gives 15, but at distance 20 it gives 42.
    if (fcmp_greater_or_equal(regs, ppc::fabs(angle), k5Degrees) || fcmp_less_or_equal(regs, distance, 30.0))
      choose(cpu, fp, 42);
    else
      choose(cpu, fp, kind == 22 ? 15 : 2);
    return 1;
  }
  if (call_from<self, at::ftCo_800A5A5C>(cpu, {ip}) != 0) {
    choose(cpu, fp, 2);
    return 1;
  }
  if (call_from<self, at::ftCo_800A5A28>(cpu, {ip}) != 0) {
    // The steep angles are settled before the ahead test, so a target almost straight above or
    // below need not be ahead.
    if (fcmp_greater(regs, angle, k75Degrees)) {
      choose(cpu, fp, 13);
      return 1;
    }
    if (fcmp_less(regs, angle, -k75Degrees)) {
      choose(cpu, fp, 14);
      return 1;
    }
    if (!target_ahead<self, 1>(cpu, fp)) return 0;
    if (fcmp_greater_or_equal(regs, ppc::fabs(angle), k15Degrees)) {
      if (kind != 34) return 0;
      choose(cpu, fp, 14);
      return 1;
    }
    choose(cpu, fp, 15);
    return 1;
  }
  if (call_from<self, at::ftCo_800A59E4>(cpu, {ip}) == 0 && fcmp_greater(regs, distance, 30.0) &&
      fcmp_less(regs, ppc::fabs(angle), k15Degrees)) {
    choose(cpu, fp, 42);
    return 1;
  }
  return 0;
}

// Runs from cheap refusals to the final draw, and returns nonzero when the decision is settled.
// The specialised tests are entered through their guest addresses, with the angle in f1 and the
// distance in f2.
u32 attack_decision(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800B9CBC;
  rt::Regs& regs = cpu.regs;
  const u32 tp = word(cpu, fp + c::target_fighter);
  // Cleared first so that an early return leaves no id from a previous decision.
  choose(cpu, fp, 0);
  if (tp == 0 || !flag(cpu, fp, c::target_choice_enabled)) return 0;
  const i32 countdown = i32(word(cpu, fp + c::level_timer));
  // A countdown of 3 makes three calls return 0, and the fourth decides.
  if (countdown >= 1) {
    set_word(cpu, fp + c::level_timer, u32(countdown - 1));
    return 0;
  }
  // Restarted before the remaining tests, so a decision that ends with no attack also waits out a
  // new countdown.
  recompute_level_timer<self, 0>(cpu, fp);
  if (call_from<self, at::ftCo_800A1BA8>(cpu, {fp}) != 0) return 0;
  const f64 distance = call_for_float<self, at::ftCo_800A1AB4>(cpu, {fp, tp});
  // The horizontal part loses its sign, so the angle runs from -90 to 90 degrees and tells height
  // only; which side the target is on is left to target_ahead.
  const f64 dx = ppc::fabs(ppc::fsubs(x_of(cpu, tp), x_of(cpu, fp)));
  const f64 dy = ppc::fsubs(y_of(cpu, tp), y_of(cpu, fp));
  call_with_singles<self, at::lb_8000D008>(cpu, {}, {dy, dx});
  // Must be read before the next guest call, which may overwrite f1.
  const f64 angle = regs.fpr[1].ps0;
  const u32 held = word(cpu, fp + f::held_item);
  // A held item ends the decision here even if it yields no choice; the kind tests and the option
  // list are for empty hands.
  if (held != 0) {
    call_with_singles<self, at::ftCo_800B9A04>(cpu, {fp, gobj_user_data(cpu, held)}, {angle, distance});
    return regs.gpr[3];
  }
  // Drawn before the distance test, so a target that is too close still uses up a number. A draw
  // above 0.75 gives up this attempt. The site number is 1 because the timer's draw has 0.
  const f64 r = call_for_float<self, at::TUL_Randf, 1>(cpu);
  if (fcmp_less(regs, distance, 30.0) || fcmp_greater(regs, r, 0.75)) return 0;
  const i32 kind = i32(word(cpu, fp + f::kind));
  // For kinds 14 and 8 a result of 0 falls through to the shared option list below.
  if (kind == 14) {
    call_with_singles<self, at::ftCo_800B98C8>(cpu, {fp}, {angle, distance});
    if (regs.gpr[3] != 0) return 1;
  } else if (kind == 8) {
    call_with_singles<self, at::ftCo_800B9790>(cpu, {fp}, {angle, distance});
    if (regs.gpr[3] != 0) return 1;
  } else if (kind == 13) {
    if (fcmp_less(regs, angle, -k45Degrees) && airborne(cpu, fp) != 0) {
      choose(cpu, fp, 38);
      return 1;
    }
  }
  const bool ahead = target_ahead<self, rt::kSoleSite>(cpu, fp);
  if (!(fcmp_less(regs, ppc::fabs(angle), k5Degrees) && ahead)) return 0;
  // Follows the global to the data record, then to a table of 4-byte list pointers indexed by
  // kind; kind 8 reads the pointer at byte 32.
  const u32 lists = word(cpu, word(cpu, at::Fighter_804D64FC) + kOptionListsByKind);
  const u32 list = word(cpu, lists + 4 * u32(kind));
  choose(cpu, fp, call_from<self, at::ftCo_800B6208>(cpu, {list}));
  // Read back because the draw may have returned 0, which counts as no attack.
  return word(cpu, fp + c::chosen_attack_script) != 0;
}

}  // namespace

// Guest entry point: takes the list address in r3 and returns the drawn id in r3, replacing the
// argument.
void ftCo_800B6208(Cpu& cpu) {
  const u32 list = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = weighted_pick(cpu, list);
}

// Restarts the countdown on its own for guest callers; it shares the formula with attack_decision
// but has its own draw site.
void ftCo_800B9704(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  recompute_level_timer<at::ftCo_800B9704, rt::kSoleSite>(cpu, fp);
}

void ftCo_800B9790(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const f64 angle = cpu.regs.fpr[1].ps0, distance = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = kind8_angle_test(cpu, fp, angle, distance);
}

void ftCo_800B98C8(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const f64 angle = cpu.regs.fpr[1].ps0, distance = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  cpu.regs.gpr[3] = kind14_angle_test(cpu, fp, angle, distance);
}

// The two pointers arrive in r3 and r4 while the floats count separately from f1, matching the
// order in which attack_decision passes them.
void ftCo_800B9A04(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3], ip = cpu.regs.gpr[4];
  const f64 angle = cpu.regs.fpr[1].ps0, distance = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  cpu.regs.gpr[3] = held_item_choice(cpu, fp, ip, angle, distance);
}

void ftCo_800B9CBC(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  cpu.regs.gpr[3] = attack_decision(cpu, fp);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
