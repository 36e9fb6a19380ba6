// The reaction script of a CPU fighter joined to a grab partner: walking to
// the nearer floor end and pressing A off it, kind-specific stored scripts,
// the hold script whose chance falls with each use, steering away from a
// near floor end, or a random wiggle of the stick.
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/tu/vantor__ft__ftcpuattack/command_pushes.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 self = at::ftCo_800B683C;
constexpr f64 kIslandDepth = -10.0;
constexpr u32 kLeftEnd = 0x8, kRightEnd = 0x14;  // of the frame: the island's end points

f64 x_of(Cpu& cpu, u32 record) { return f32_at(cpu, record + f::cur_pos); }

// The chance grows by 0.05 a level, so level 4 passes on draws below 0.2 and level 9 on draws
// below 0.45. The factor is rounded to single first, which keeps the product the same as in single
// arithmetic.
template <u32 RandK>
bool level_chance(Cpu& cpu, i32 level) {
  const f64 r = call_for_float<self, at::TUL_Randf, RandK>(cpu);
  return fcmp_less(cpu.regs, r, ppc::fmuls(f64(f32(0.05)), f64(level)));
}

template <u32 K>
void push_stored_script(Cpu& cpu, u32 fp, u32 index) {
  call_from<self, at::ftCo_800B4880, K>(cpu, {fp, index});
}

// Both are absolute horizontal distances, filled in only when island_ends returns an island; test
// its result before reading them.
struct EndDistances {
  f64 right;
  f64 left;
};

// The island below the fighter and its distances to the island's ends; K
// numbers the calls.
template <u32 K>
u32 island_ends(Cpu& cpu, u32 fp, EndDistances& d) {
  // The end points are written into the current guest frame, so this must run after the entry
  // function has entered its frame, which has to be large enough for the slots at 0x8 and 0x14.
  const u32 sp = cpu.regs.gpr[1];
  call_with_singles<self, at::mpIsland_8005AC14, K>(cpu, {fp + f::cur_pos}, {kIslandDepth});
  const u32 island = cpu.regs.gpr[3];
  if (island == 0) return 0;
  call_from<self, at::mpIsland_8005ACE8, K>(cpu, {island, sp + kLeftEnd, sp + kRightEnd});
  const f64 x = x_of(cpu, fp);
  d.right = ppc::fabs(ppc::fsubs(x, f32_at(cpu, sp + kRightEnd)));
  d.left = ppc::fabs(ppc::fsubs(x, f32_at(cpu, sp + kLeftEnd)));
  return island;
}

// Shared scripts of the holding and edge steps, from their own sites.
void steer_out(Cpu& cpu, u32 fp, u32 single, u32 pair, u8 a, u8 b) {
  seq::CallSites sites = pushes_from(single, pair);
  seq::cpu_cmds_stick_x_steps<self>(cpu, sites, fp, a, b);
}

void edge_press(Cpu& cpu, u32 fp, u32 single, u32 pair, u8 a) {
  seq::CallSites sites = pushes_from(single, pair);
  seq::cpu_cmds_a_with_stick_x<self>(cpu, sites, fp, a);
}

void wiggle(Cpu& cpu, u32 fp) {
  rt::Regs& regs = cpu.regs;
  // One draw picks among four stick motions of a quarter each: 0.6 fails the first two tests and
  // takes the third, which uses command 0x91 with 0x50 and then 0x7F. As signed bytes, 0x50 and
  // 0xB0 are 80 and -80.
  const f64 r = call_for_float<self, at::TUL_Randf, 5>(cpu);
  // Three pairs from site 16 lead to 19; each alternative also has three, so they start at 19, 22,
  // 25 and 28, and the shared tail at 31. Adding a pair to one of them shifts the numbers after
  // it.
  push_commands_from<self>(cpu, fp, 2, 16, {two(0x80, 0), two(0x81, 0), two(0x8E, 1)});
  if (fcmp_less(regs, r, 0.25))
    push_commands_from<self>(cpu, fp, 2, 19, {two(0x81, 0x50), two(0x8E, 1), two(0x81, 0x7F)});
  else if (fcmp_less(regs, r, 0.5))
    push_commands_from<self>(cpu, fp, 2, 22, {two(0x81, 0xB0), two(0x8E, 1), two(0x81, 0x81)});
  else if (fcmp_less(regs, r, 0.75))
    push_commands_from<self>(cpu, fp, 2, 25, {two(0x91, 0x50), two(0x8E, 1), two(0x91, 0x7F)});
  else
    push_commands_from<self>(cpu, fp, 2, 28, {two(0x91, 0xB0), two(0x8E, 1), two(0x91, 0x81)});
  push_commands_from<self>(cpu, fp, 2, 31, {two(0x8E, 1), two(0x80, 0), two(0x81, 0), one(0x7F)});
}

// The holding step; `first_script` tells which stored script the hold uses.
void hold(Cpu& cpu, u32 fp, bool first_script) {
  rt::Regs& regs = cpu.regs;
  // When the fighter is not grabbing, control goes to ftCo_800A0C8C and no random number is drawn.
  if (call_from<self, at::ftCo_IsGrabbing>(cpu, {fp}) == 0) {
    call_from<self, at::ftCo_800A0C8C, 1>(cpu, {fp});
    return;
  }
  const i32 uses = i32(word(cpu, fp + c::word_94));
  const f64 r = call_for_float<self, at::TUL_Randf, 4>(cpu);
  // The draw is scaled by one plus the uses so far, so the share of draws that pass falls from a
  // half at 0 uses to a quarter at 1 and an eighth at 3.
  const f64 p = ppc::frsp(ppc::fmul(r, ppc::fadd(1.0, f64(uses))));
  if (fcmp_less(regs, p, 0.5)) {
    push_stored_script<5>(cpu, fp, first_script ? 2 : 17);
    // Only an appended script counts as a use. A count above zero also shuts off the scripts in
    // kind_script.
    set_word(cpu, fp + c::word_94, word(cpu, fp + c::word_94) + 1);
    return;
  }
  EndDistances d{};
  if (island_ends<0>(cpu, fp, d) != 0) {
    // Only the nearer end is considered, and equal distances go to the right-hand test. The stick
    // values point to the side of that end: with 12 to the left end and 80 to the right, 0xB0 and
    // kStickLeft are used.
    if (fcmp_greater(regs, d.right, d.left)) {
      if (fcmp_less(regs, d.left, 30.0)) {
        steer_out(cpu, fp, 0, 0, 0xB0, kStickLeft);
        return;
      }
    } else if (fcmp_less(regs, d.right, 30.0)) {
      steer_out(cpu, fp, 1, 8, 0x50, kStickRight);
      return;
    }
  }
  // Reached with no island below, or with the nearer end 30 or more away.
  wiggle(cpu, fp);
}

void walk_to_edge(Cpu& cpu, u32 fp) {
  rt::Regs& regs = cpu.regs;
  EndDistances d{};
  // With no floor found the distances are not filled in, so the script consists of the end command
  // alone.
  if (island_ends<1>(cpu, fp, d) == 0) {
    push_commands_from<self>(cpu, fp, 3, 34, {one(0x7F)});
    return;
  }
  // Equal distances go to the left end here. Beyond 10 the stick is held fully toward the chosen
  // end; at 10 or less the A press with the stick toward that end takes over.
  if (fcmp_less(regs, d.right, d.left)) {
    if (fcmp_greater(regs, d.right, 10.0))
      push_commands_from<self>(cpu, fp, 4, 34, {two(0x81, 0), two(0x80, kStickRight), one(0x7F)});
    else
      edge_press(cpu, fp, 5, 36, kStickRight);
  } else {
    if (fcmp_greater(regs, d.left, 10.0))
      push_commands_from<self>(cpu, fp, 8, 44, {two(0x81, 0), two(0x80, kStickLeft), one(0x7F)});
    else
      edge_press(cpu, fp, 9, 46, kStickLeft);
  }
}

void kind4_hold(Cpu& cpu, u32 fp) {
  constexpr i32 kCopyingKind = 4;
  const u32 partner = gobj_user_data(cpu, word(cpu, fp + f::grab_holder));
  // The script without a stick push to the left needs a partner that is itself of kind 4; a
  // missing partner record takes the other one.
  if (partner != 0 && i32(word(cpu, partner + f::kind)) == kCopyingKind)
    push_commands_from<self>(cpu, fp, 12, 54,
                        {two(0x81, 0), two(0x80, 0), two(0x8E, 1), one(0x01), two(0x8E, 1), one(0x02), one(0x7F)});
  else
    push_commands_from<self>(cpu, fp, 15, 58,
                        {two(0x80, 0), two(0x81, 0), two(0x8E, 1), two(0x81, kStickLeft), two(0x8E, 1), two(0x81, 0),
                         one(0x7F)});
}

// The kinds' own stored scripts, used only before the hold script was: kind
// 0 at the low levels, the others at the high ones. True when one was appended.
bool kind_script(Cpu& cpu, u32 fp, i32 kind, u32 partner_gobj) {
  const i32 level = i32(word(cpu, fp + c::level));
  const bool used = word(cpu, fp + c::word_94) != 0;
  switch (kind) {
    case 10:
      // The random draw comes last, so it is made only for an unused script at a fitting level.
      // Moving it forward would consume extra random numbers and change later draws.
      if (used || level < 5 || !level_chance<0>(cpu, level)) return false;
      push_stored_script<0>(cpu, fp, 59);
      return true;
    case 0:
      // The level range is reversed for this kind, so the chance tops out at level 4 with 0.2, and
      // at level 0 the bound is 0.
      if (used || level > 4 || !level_chance<1>(cpu, level)) return false;
      push_stored_script<1>(cpu, fp, 53);
      return true;
    case 1:
      if (used || level < 5 || !level_chance<2>(cpu, level)) return false;
      push_stored_script<2>(cpu, fp, 61);
      return true;
    case 2: {
      if (used || level < 5 || !level_chance<3>(cpu, level)) return false;
      const u32 partner = gobj_user_data(cpu, partner_gobj);
      // A partner at exactly 100 percent already takes script 58. The partner object was checked
      // for zero by grab_reaction before this is called.
      if (fcmp_less(cpu.regs, f32_at(cpu, partner + f::percent), 100.0))
        push_stored_script<3>(cpu, fp, 57);
      else
        push_stored_script<4>(cpu, fp, 58);
      return true;
    }
    default:
      return false;
  }
}

void grab_reaction(Cpu& cpu, u32 fp) {
  const u32 partner_gobj = word(cpu, fp + f::grab_holder);
  if (partner_gobj == 0) {
    seq::CallSites sites;
    seq::cpu_drop_target<self>(cpu, sites, fp);
    return;
  }
  const i32 kind = i32(word(cpu, fp + f::kind));
  const i32 state = i32(word(cpu, fp + f::motion_state_id));
  // Motion state numbers are tested together with the kind, since the same number, such as 356,
  // leads to different scripts for kinds 3 and 4.
  if (kind == 3 && state >= 351 && state <= 356) {
    walk_to_edge(cpu, fp);
    return;
  }
  bool first_script = true;
  // These two kinds in state 350 skip kind_script and make hold use stored script 17 instead of 2.
  if ((kind == 5 || kind == 31) && state == 350) {
    first_script = false;
  } else if (kind == 4 && state >= 356 && state <= 382) {
    kind4_hold(cpu, fp);
    // This condition also acts: when it is true a script has already been appended, so hold must
    // not run as well. When it is false nothing was appended.
    return;
  } else if (kind_script(cpu, fp, kind, partner_gobj)) {
    return;
  }
  hold(cpu, fp, first_script);
}

}  // namespace

void ftCo_800B683C(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 176);
  grab_reaction(cpu, fp);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
