// What the CPU player's target searches ask about other fighters: whether
// two are on one side, how far apart they are, whether one is to be ignored
// this frame, and whether one is in a condition the CPU leaves alone.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace f = fighter;
namespace cpu_f = fighter_cpu;

constexpr u32 kFrame = 24;

u32 flag_of(bool b) { return b ? 1 : 0; }

}  // namespace

// A fighter whose state marks it is ignored always (mode 2) or in the second
// half of every 240 frames (mode 1).
void ftCo_800A0F00(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0F00;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_80087A18>(cpu, {gobj}) == 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 mode = call_from<self, at::ft_80087A80>(cpu, {gobj});
  if (mode == 2) {
    r.gpr[3] = 1;
  } else if (mode == 1) {
    r.gpr[3] = flag_of(i32(rt::read32(cpu, fp + cpu_f::frame_count)) % 240 > 120);
  } else {
    r.gpr[3] = 0;
  }
}

// The distance between two fighters' positions.
void ftCo_800A1AB4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3], b = r.gpr[4];
  const f64 dx = ppc::fsubs(f32_at(cpu, a + f::cur_pos), f32_at(cpu, b + f::cur_pos));
  const f64 dy = ppc::fsubs(f32_at(cpu, a + f::cur_pos + 4), f32_at(cpu, b + f::cur_pos + 4));
  r.fpr[1].ps0 = guest_sqrtf(ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
}

void ftCo_800A1C44(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const bool sleeping = flag(cpu, fp, f::is_sleeping);
  if (flag(cpu, fp, f::coll_interactions_off) || rt::read32(cpu, fp + f::x2164) != 0) {
    r.gpr[3] = 1;
  } else if (rt::read32(cpu, fp + f::x2168) == 0 || rt::read32(cpu, fp + f::hammer_head_off) != 0) {
    r.gpr[3] = flag_of(sleeping);
  } else {
    r.gpr[3] = 1;
  }
}

void ftCo_800A1CA8(Cpu& cpu) {
  cpu.regs.gpr[3] = flag_of(rt::read32(cpu, cpu.regs.gpr[3] + f::x2168) != 0);
}

// Fighters of one player slot are always allies; others by their team
// bytes, unless the rules play every fighter for itself.
void ftCo_IsAlly(Cpu& cpu) {
  constexpr u32 self = at::ftCo_IsAlly;
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3], b = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  if (a == 0 || b == 0) {
    r.gpr[3] = 0;
    return;
  }
  if (rt::read8(cpu, a + f::player_slot) == rt::read8(cpu, b + f::player_slot)) {
    r.gpr[3] = 1;
    return;
  }
  const auto same_team = [&] { return flag_of(rt::read8(cpu, a + f::team) == rt::read8(cpu, b + f::team)); };
  if (call_from<self, at::gm_8016B168>(cpu) != 0) {
    r.gpr[3] = same_team();
  } else if (call_from<self, at::gm_8016B14C>(cpu) != 0) {
    r.gpr[3] = 0;
  } else {
    r.gpr[3] = same_team();
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
