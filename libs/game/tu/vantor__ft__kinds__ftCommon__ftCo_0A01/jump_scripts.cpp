// The CPU player's fixed command scripts: jumps toward the target point,
// forward or toward the target fighter, a short hop, a stick press down
// after a level-dependent delay and a random button tap. They only fill the
// command buffer; the interpreter plays them later.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/command_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace f = fighter;
namespace cpu_f = fighter_cpu;

constexpr u32 kFrame = 24;

// A jump that would carry the fighter past the top blast zone is replaced by
// a neutral stick and the end of the script; the calls of that path come
// first in the guest code.
template <u32 Self, class Pusher>
bool jump_hits_ceiling(Cpu& cpu, u32 fp, Pusher& push) {
  const f64 top = call_for_float<Self, at::Stage_GetBlastZoneTopOffset>(cpu);
  const f64 peak = ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, fp + cpu_f::jump_height));
  if (!fcmp_less(cpu.regs, top, peak)) {
    push.continue_at(1, 2);
    return false;
  }
  push.push({{cmd::stick_x, 0}, {cmd::stick_y, 0}, {cmd::end}});
  return true;
}

template <u32 Self>
bool flag_word_set(Cpu& cpu, u32 fp) {
  return call_from<Self, at::ftCo_800A1CA8>(cpu, {fp}) != 0;
}

template <class Pusher>
void neutral_stick(Pusher& push) {
  push.push({{cmd::stick_x, 0}, {cmd::stick_y, 0}});
}

// The ceiling test, then, with the flag word set, a neutral stick and the
// full jump's tail: true when either ended the script. Otherwise the calls
// of the script's own way follow those of both paths.
template <u32 Self, class Pusher>
bool jump_ended_early(Cpu& cpu, u32 fp, Pusher& push) {
  if (jump_hits_ceiling<Self>(cpu, fp, push)) return true;
  if (flag_word_set<Self>(cpu, fp)) {
    neutral_stick(push);
    push_full_jump_tail(push);
    return true;
  }
  push.continue_at(5, 8);
  return false;
}

// A full jump with the stick set by `aim` (a command and its argument).
template <class Pusher>
void aimed_full_jump(Pusher& push, u8 aim, u8 amount) {
  push.push({{cmd::release_y}, {cmd::wait, 1}, {aim, amount}, {cmd::press_y}, {cmd::wait, 10}, {cmd::release_y},
             {cmd::wait, 1}, {cmd::end}});
}

// A button let go, pressed for one frame and let go again, then the end.
template <class Pusher>
void tap(Pusher& push, u8 release, u8 press) {
  push.push({{release}, {cmd::wait, 1}, {press}, {cmd::wait, 1}, {release}, {cmd::end}});
}

}  // namespace

void ftCo_800A0148(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0148;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  CommandPusher<self> push(cpu, fp);
  if (jump_ended_early<self>(cpu, fp, push)) return;
  f64 d = ppc::fsubs(f32_at(cpu, fp + cpu_f::target_x), f32_at(cpu, fp + f::cur_pos));
  if (fcmp_less(cpu.regs, d, 0.0)) d = ppc::fneg(d);
  if (fcmp_greater(cpu.regs, d, 30.0)) {
    aimed_full_jump(push, cmd::stick_to_point, 0x7F);
    return;
  }
  push.continue_at(9, 12);
  push.push({{cmd::release_y}, {cmd::stick_x, 0}, {cmd::stick_y, 0}, {cmd::wait, 1}, {cmd::press_y}, {cmd::wait, 10},
             {cmd::release_y}, {cmd::wait, 1}, {cmd::end}});
}

void ftCo_800A0384(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0384;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  CommandPusher<self> push(cpu, fp);
  if (jump_ended_early<self>(cpu, fp, push)) return;
  aimed_full_jump(push, cmd::stick_x_forward, 0x7F);
}

void ftCo_800A0508(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0508;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  CommandPusher<self> push(cpu, fp);
  push.push({{cmd::stick_x, 0}, {cmd::stick_y, 0}, {cmd::press_y}, {cmd::wait, 1}, {cmd::release_y}, {cmd::wait, 30},
             {cmd::stick_x_forward, 0x50}, {cmd::stick_y, 0x7F}, {cmd::press_r}, {cmd::wait, 1}, {cmd::release_r},
             {cmd::stick_y, 0}, {cmd::end}, {cmd::end}});
}

void ftCo_800A05F4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A05F4;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  CommandPusher<self> push(cpu, fp);
  if (jump_hits_ceiling<self>(cpu, fp, push)) return;
  const bool flag = flag_word_set<self>(cpu, fp);
  neutral_stick(push);
  if (flag) {
    push_full_jump_tail(push);
    return;
  }
  push.continue_at(5, 8);
  aimed_full_jump(push, cmd::stick_to_target, 0x7F);
}

void ftCo_800A0798(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0798;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  CommandPusher<self> push(cpu, fp);
  const bool flag = flag_word_set<self>(cpu, fp);
  neutral_stick(push);
  if (flag) {
    push.push({{cmd::wait, 10}, {cmd::release_y}, {cmd::wait, 1}, {cmd::press_y}, {cmd::wait, 1}, {cmd::release_y},
               {cmd::wait, 1}, {cmd::end}});
    return;
  }
  push.continue_at(4, 6);
  push.push({{cmd::release_y}, {cmd::wait, 1}, {cmd::stick_x_to_target, 0x7F}, {cmd::press_y}, {cmd::wait, 1},
             {cmd::release_y}, {cmd::wait, 5}, {cmd::end}});
}

void ftCo_800A08F0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A08F0;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  CommandPusher<self> push(cpu, fp);
  neutral_stick(push);
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  if (state == 41 || state == 39 || state == 40) {
    push.push({{cmd::wait, 1}, {cmd::end}});
    return;
  }
  // The level's delay: one wait call per distinct delay, by level.
  constexpr u8 kDelays[] = {45, 30, 15, 10, 5, 1};
  constexpr u8 kDelayOfLevel[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5};
  const u32 level = rt::read32(cpu, fp + cpu_f::level);
  if (rt::read32(cpu, fp + f::kind) == 11) {
    push.continue_at(1, 3);
    push.push(cmd::wait, 1);
  } else if (level <= 9) {
    const u32 delay = kDelayOfLevel[level];
    push.continue_at(1, 4 + delay);
    push.push(cmd::wait, kDelays[delay]);
  }
  push.continue_at(1, 10);
  push.push({{cmd::stick_y, kStickFullDown}, {cmd::wait, 5}, {cmd::stick_x, 0}, {cmd::stick_y, 0}, {cmd::wait, 1},
             {cmd::end}});
}

void ftCo_800A0AF4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0AF4;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  CommandPusher<self> push(cpu, fp);
  const f64 r = call_for_float<self, at::TUL_Randf>(cpu);
  if (fcmp_less(cpu.regs, r, ppc::single_to_double(0x3F19999A))) {  // 0.6: a short stick up
    push.push({{cmd::stick_x, 0}, {cmd::stick_y, 0x50}, {cmd::wait, 1}, {cmd::stick_y, 0}, {cmd::end}});
  } else if (fcmp_less(cpu.regs, r, ppc::single_to_double(0x3F4CCCCD))) {  // 0.8: an R tap
    push.continue_at(1, 4);
    tap(push, cmd::release_r, cmd::press_r);
  } else if (fcmp_less(cpu.regs, r, ppc::single_to_double(0x3F666666))) {  // 0.9: an A tap
    push.continue_at(5, 6);
    tap(push, cmd::release_a, cmd::press_a);
  } else {  // a Y tap
    push.continue_at(9, 8);
    tap(push, cmd::release_y, cmd::press_y);
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
