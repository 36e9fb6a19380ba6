// Decisions of the CPU player that answer the fighter's state near its goal:
// action states 252 and 253 (a release, or an R or A tap at a near target),
// the close-range action (an attack, a D-pad tap, a canned script, a turn,
// the kinds' own B and R taps), and the Y hold at the goal.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/command_scripts.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;
namespace cs = command_scripts;
using cs::cmd::end;
using cs::cmd::wait;

// A decision gives its situation up: the remembered mode back, the script ended.
template <u32 Self, const auto& Scripts, u32 EndIndex>
void give_up(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fc::mode, bh::field(cpu, fp, fc::resume_mode));
  cs::push<Self, Scripts, EndIndex>(cpu, fp);
}

// ftCo_800A3554 with the margin 1.0: the fighter stands at its goal.
template <u32 Self>
bool at_goal(Cpu& cpu, u32 fp) {
  set_fpr(cpu.regs, 1, 1.0);
  return call_from<Self, at::ftCo_800A3554>(cpu, {fp}) != 0;
}

// The level as a single, without a stack slot.
f64 level_single(Cpu& cpu, u32 fp) { return ppc::frsp(f64(bh::sfield(cpu, fp, fc::level))); }

namespace states_252_253 {
// The R tap is the one-frame tap cpu_cmds_0a_8e01_09_8e01_0a_7f of the
// attack units.
constexpr cs::Script kScripts[] = {
    cs::end_only,
    cs::neutral,
    cs::script({{cs::cmd::release_r}, {wait, 1}, {cs::cmd::press_r}, {wait, 1}, {cs::cmd::release_r}, {end}}),
    cs::script({{cs::cmd::release_a}, {wait, 1}, {cs::cmd::press_a}, {wait, 1}, {cs::cmd::release_a}, {end}}),
};
enum : u32 { kGiveUp, kRelease, kRTap, kATap };
}  // namespace states_252_253

namespace close_range {
constexpr cs::Script kBTap = cs::script(
    {{cs::cmd::stick_x, 0}, {cs::cmd::stick_y, 0}, {cs::cmd::press_b}, {wait, 1}, {cs::cmd::release_b}, {end}});
constexpr cs::Script kRTap = cs::script({{cs::cmd::press_r}, {wait, 1}, {cs::cmd::release_r}});
constexpr cs::Script kScripts[] = {
    cs::script({{cs::cmd::stick_x, 0},
                {cs::cmd::stick_y, 0},
                {wait, 1},
                {cs::cmd::press_dpad_up},
                {wait, 1},
                {cs::cmd::release_dpad_up},
                {end}}),
    cs::end_only,
    cs::script({{cs::cmd::stick_x, 0},
                {cs::cmd::stick_y, 0},
                {wait, 1},
                {cs::cmd::stick_x_forward, 0xB0},
                {wait, 1},
                {cs::cmd::stick_y, 0},
                {wait, 0x0A},
                {cs::cmd::stick_x, 0},
                {end}}),
    cs::neutral,
    kBTap, cs::neutral,                                    // kind 3
    kBTap, cs::neutral,                                    // kind 13
    kBTap, kRTap, cs::end_only, cs::neutral,               // kind 16
    kBTap, cs::neutral,                                    // kind 4 as kind 3
    kBTap, cs::neutral,                                    // kind 4 as kind 13
    kBTap, kRTap, cs::neutral,                             // kind 4 as kind 16
    cs::neutral,                                           // any other kind
};
enum : u32 {
  kDpadTap, kGiveUp, kTurnAround, kLowLevel,
  kBTap3, kNeutral3, kBTap13, kNeutral13, kBTap16, kRTap16, kEnd16, kNeutral16,
  kBTap4as3, kNeutral4as3, kBTap4as13, kNeutral4as13, kBTap4as16, kRTap4as16, kNeutral4as16, kNeutralOther,
};
constexpr u32 kCannedScript = 38;
constexpr u32 kNoDpadMode = 28;
}  // namespace close_range

namespace y_hold {
constexpr cs::Script kScripts[] = {
    cs::end_only,
    cs::script({{cs::cmd::stick_x, 0},
                {cs::cmd::stick_y, 0},
                {cs::cmd::release_y},
                {wait, 1},
                {cs::cmd::press_y},
                {wait, cs::kRuntime},
                {cs::cmd::release_y},
                {wait, 5},
                {end}}),
};
enum : u32 { kGiveUp, kHold };
}  // namespace y_hold

}  // namespace

void ftCo_800ACB44(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800ACB44;
  namespace s = states_252_253;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = cpu.regs.gpr[3];
  const i32 state = bh::sfield(cpu, fp, fighter::motion_state_id);
  if (u32(state - 252) > 1) return give_up<self, s::kScripts, s::kGiveUp>(cpu, fp);
  if (state == 252) return cs::push<self, s::kScripts, s::kRelease>(cpu, fp);
  const i32 type = bh::sfield(cpu, fp, fc::cpu_type);
  if (type != 15 && type != 0) {
    const u32 t = call_from<self, at::ftCo_800A4BEC>(cpu, {fp});
    if (t != 0) {
      const f64 dx = ppc::fsubs(f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, t + fighter::cur_pos));
      const f64 dy = ppc::fsubs(f32_at(cpu, fp + fighter::cur_pos + 4), f32_at(cpu, t + fighter::cur_pos + 4));
      set_fpr(cpu.regs, 1, ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
      call_from<self, at::sqrtf__Ff>(cpu);
      const f64 d = cpu.regs.fpr[1].ps0;
      const bool may_answer = flag(cpu, fp, fc::attack_enabled);
      if (fcmp_less(cpu.regs, d, 30.0) && may_answer) {
        call_from<self, at::TUL_Randf>(cpu);
        const f64 r = cpu.regs.fpr[1].ps0;
        const f64 chance = ppc::fmuls(f64(0.1f), level_single(cpu, fp));
        if (fcmp_less(cpu.regs, r, chance))
          cs::push<self, s::kScripts, s::kRTap>(cpu, fp);
        else
          cs::push<self, s::kScripts, s::kATap>(cpu, fp);
        return;
      }
    }
  }
  call_from<self, at::ftCo_800A0AF4>(cpu, {fp});
}

namespace {

// The target counts as ahead when there is none, when it stands within 1.0
// across, or on the facing side.
bool target_ahead(Cpu& cpu, u32 fp) {
  const u32 t = bh::field(cpu, fp, fc::target_fighter);
  if (t == 0) return true;
  const f64 x = ppc::fsubs(f32_at(cpu, t + fighter::cur_pos), f32_at(cpu, fp + fighter::cur_pos));
  if (fcmp_less(cpu.regs, ppc::fabs(x), 1.0)) return true;
  return fcmp_greater_or_equal(cpu.regs, ppc::fmuls(x, f32_at(cpu, fp + fighter::facing_dir)), 0.0);
}

// A count held as a word against the f32 of the kind's data that it
// matches: unequal (a NaN included) unless the single of the count is it.
bool count_differs(Cpu& cpu, u32 fp, u32 count, u32 data_offset) {
  const u32 data = bh::field(cpu, fp, fighter::special_attrs);
  const i32 n = bh::sfield(cpu, fp, count);
  const f64 f = f32_at(cpu, data + data_offset);
  return !fcmp_equal(cpu.regs, f, ppc::frsp(f64(n)));
}

// The B press of the kinds that have one, the R press when their count is
// full, else the neutral stick.
void kind_rule(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800ACD5C;
  namespace c = close_range;
  const auto state = [&] { return bh::sfield(cpu, fp, fighter::motion_state_id); };
  const auto clear = [&](u32 offset) { return bh::field(cpu, fp, offset) == 0; };
  const i32 kind = bh::sfield(cpu, fp, fighter::kind);
  if (kind == 3) {
    if (state() != 370 && clear(fighter::x222C)) return cs::push<self, c::kScripts, c::kBTap3>(cpu, fp);
    return cs::push<self, c::kScripts, c::kNeutral3>(cpu, fp);
  }
  if (kind == 13) {
    if (state() != 344 && clear(0x2230)) return cs::push<self, c::kScripts, c::kBTap13>(cpu, fp);
    return cs::push<self, c::kScripts, c::kNeutral13>(cpu, fp);
  }
  if (kind == 16) {
    if (count_differs(cpu, fp, 0x2234, 0)) {
      if (state() != 342 && clear(0x2234)) return cs::push<self, c::kScripts, c::kBTap16>(cpu, fp);
    } else if (state() == 342 || state() == 343) {
      cs::push<self, c::kScripts, c::kRTap16>(cpu, fp);
      return cs::push<self, c::kScripts, c::kEnd16>(cpu, fp);
    }
    return cs::push<self, c::kScripts, c::kNeutral16>(cpu, fp);
  }
  if (kind == 4) {
    const i32 like = bh::sfield(cpu, fp, fighter::kind_state_variant);
    if (like == 3) {
      if (state() != 456 && clear(0x22E8)) return cs::push<self, c::kScripts, c::kBTap4as3>(cpu, fp);
      return cs::push<self, c::kScripts, c::kNeutral4as3>(cpu, fp);
    }
    if (like == 13) {
      if (state() != 408 && clear(0x22D4)) return cs::push<self, c::kScripts, c::kBTap4as13>(cpu, fp);
      return cs::push<self, c::kScripts, c::kNeutral4as13>(cpu, fp);
    }
    if (like == 16) {
      if (count_differs(cpu, fp, 0x22C8, 0x384)) {
        if (state() != 501 && clear(0x22C8)) return cs::push<self, c::kScripts, c::kBTap4as16>(cpu, fp);
      } else if (state() == 501 || state() == 502) {
        return cs::push<self, c::kScripts, c::kRTap4as16>(cpu, fp);
      }
      return cs::push<self, c::kScripts, c::kNeutral4as16>(cpu, fp);
    }
  }
  cs::push<self, c::kScripts, c::kNeutralOther>(cpu, fp);
}

}  // namespace

void ftCo_800ACD5C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800ACD5C;
  namespace c = close_range;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = cpu.regs.gpr[3];
  if (flag(cpu, fp, fc::may_chase)) {
    const u32 t = bh::field(cpu, fp, fc::target_fighter);
    if (t != 0 && flag(cpu, fp, fc::target_in_reach)) {
      set_flag(cpu, fp, fc::target_in_reach, false);
      call_from<self, at::ftCo_800BA674>(cpu, {fp, t});
      return;
    }
  }
  if (bh::sfield(cpu, fp, bh::reaction_countdown) > 0 &&
      (call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) != c::kNoDpadMode) {
    cs::push<self, c::kScripts, c::kDpadTap>(cpu, fp);
    rt::write32(cpu, fp + bh::reaction_countdown, 0);
    const u32 v = call_from<self, at::gm_8016C75C>(cpu, {bh::field(cpu, fp, fighter::gobj)});
    rt::write32(cpu, fp + bh::watched_word, v);
    return;
  }
  if (bh::sfield(cpu, fp, fc::cpu_type) == 11 && bh::field(cpu, fp, fighter::held_item) == 0) {
    call_from<self, at::ftCo_800B4880, 0>(cpu, {fp, c::kCannedScript});
    return;
  }
  if (!at_goal<self>(cpu, fp)) return give_up<self, c::kScripts, c::kGiveUp>(cpu, fp);
  const i32 kind = bh::sfield(cpu, fp, fighter::kind);
  if ((kind == 19 || bh::sfield(cpu, fp, fighter::kind) == 7) && flag(cpu, fp, fc::canned_script_due)) {
    call_from<self, at::ftCo_800B4880, 1>(cpu, {fp, c::kCannedScript});
    set_flag(cpu, fp, fc::canned_script_due, false);
    return;
  }
  if (!target_ahead(cpu, fp)) return cs::push<self, c::kScripts, c::kTurnAround>(cpu, fp);
  if (bh::sfield(cpu, fp, fc::level) < 5) return cs::push<self, c::kScripts, c::kLowLevel>(cpu, fp);
  kind_rule(cpu, fp);
}

void ftCo_800AD42C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AD42C;
  namespace y = y_hold;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  if (!at_goal<self>(cpu, fp)) return give_up<self, y::kScripts, y::kGiveUp>(cpu, fp);
  const u32 common = rt::read32(cpu, sda_address(cpu, at::p_ftCommonData));
  cs::push<self, y::kScripts, y::kHold>(cpu, fp, rt::read32(cpu, common + 0x74) + 1);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
