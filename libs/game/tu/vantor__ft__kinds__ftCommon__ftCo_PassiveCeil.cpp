// The tech off a ceiling: the fighter pushes off below the contact, drifts
// with the stick once its script allows and falls when the animation ends.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tech_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_PassiveCeil {
namespace {

namespace at {
constexpr u32 ftCo_800C23A0 = 0x800C23A0;
constexpr u32 ftCo_800C23FC = 0x800C23FC;
constexpr u32 ftCo_PassiveCeil_Anim = 0x800C252C;
constexpr u32 ftCo_PassiveCeil_IASA = 0x800C25AC;
constexpr u32 ftCo_PassiveCeil_Phys = 0x800C25B0;
constexpr u32 ftCo_PassiveCeil_Coll = 0x800C25D0;

constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCo_80090574 = 0x80090574;
constexpr u32 ftCo_800986B0 = 0x800986B0;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftPv_SpecialN_800F1F1C = 0x800F1F1C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Both offsets count from the start of the Fighter, because the collision record is embedded in it
// and not reached through a pointer.
constexpr u32 contact_flags = f::coll_data + coll_data::env_flags;
constexpr u32 ecb_top_y = f::coll_data + coll_data::ecb + coll_data::ecb_point::top + coll_data::ecb_point::y;
constexpr u32 kCeilingContact = 0x4000;
constexpr u32 kCeilingTech = 204;
constexpr u32 kRumble = 12;
constexpr u32 kTechColourAnim = 120;
// Frame locals: the offset handed to the kind's effect, the effect position.
constexpr u32 kOffset = 32;
// Three floats fill bytes 20 to 31 and the offset vector follows at 32 to 43, so the two do not
// overlap and both fit the 64-byte frame of the entry.
constexpr u32 kPosition = 20;

// Returns 1 in r3 when the tech was entered and 0 when not. The tech test runs only if the ceiling
// bit is set, since the condition stops at the first failure.
void ftCo_800C23A0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C23A0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if ((rt::read32(cpu, gobj_user_data(cpu, gobj) + contact_flags) & kCeilingContact) == 0 ||
      call_from<self, at::ftCo_800986B0>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800C23FC>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

void ftCo_800C23FC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C23FC;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Taken from r1 after frame_enter, so that both addresses lie inside this function's own frame;
  // the callees need vectors in guest memory.
  const u32 offset = cpu.regs.gpr[1] + kOffset, position = cpu.regs.gpr[1] + kPosition;
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  rt::write32(cpu, fp + f::x2210, 0);
  store_f32(cpu, offset, 0.0);
  store_f32(cpu, offset + 4, f32_at(cpu, fp + ecb_top_y));
  store_f32(cpu, offset + 8, 0.0);
  call_from<self, at::ftPv_SpecialN_800F1F1C>(cpu, {gobj, offset});
  sc::change_motion_state<self>(cpu, gobj, kCeilingTech, 0);
  // The height comes back from the frame, so a change the kind's effect call made to the vector
  // would count. It is worked out before cur_pos moves, as both the effect and the new position
  // start from it. With the fighter at 50 and the top point at 12, y is 62.
  const f64 y = ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, offset + 4));
  store_f32(cpu, position, f32_at(cpu, fp + f::cur_pos));
  store_f32(cpu, position + 4, y);
  store_f32(cpu, position + 8, f32_at(cpu, fp + f::cur_pos + 8));
  spawn_tech_effect_at<self>(cpu, gobj, position);
  // The effect keeps the contact height while the fighter is moved from it by the stand-off: y of
  // 62 and a stand-off of -15 put the fighter at 47. The call after this one therefore sees the
  // moved position.
  store_f32(cpu, fp + f::cur_pos + 4, ppc::fadds(y, f32_at(cpu, fp + f::ceiling_stand_off)));
  call_from<self, at::ftCo_80090574>(cpu, {gobj});
  play_tech_sounds<self>(cpu, fp);
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kTechColourAnim, 0});
}

void ftCo_PassiveCeil_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_PassiveCeil_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The request is cleared as it is taken, so each one raised by the script sets the speed once.
  if (flag(cpu, fp, f::script_request)) {
    set_flag(cpu, fp, f::script_request, false);
    // This replaces the sideways speed and does not add to it: a stick at 0.5 with a drift of 0.8
    // gives 0.4, and a centred stick gives 0. The vertical speed at +4 is left alone.
    store_f32(cpu, fp + f::self_vel,
              ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::attr_ceiling_tech_drift)));
  }
  // Tested after the request, so a drift asked for on the last frame is still stored before the
  // fall begins.
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

// Coll names the same three guest addresses that the wall tech's Coll uses once its freeze is
// over.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C23A0, ftCo_800C23A0, rt::return_kind::r3},
    {at::ftCo_800C23FC, ftCo_800C23FC, rt::return_kind::none},
    {at::ftCo_PassiveCeil_Anim, ftCo_PassiveCeil_Anim, rt::return_kind::none},
    {at::ftCo_PassiveCeil_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_PassiveCeil_Phys, sc::forward<at::ftCo_PassiveCeil_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_PassiveCeil_Coll,
     sc::forward_with<at::ftCo_PassiveCeil_Coll, c::ft_800831CC, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_PassiveCeil
