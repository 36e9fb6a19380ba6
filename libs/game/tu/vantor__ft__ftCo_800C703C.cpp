// The set-up after a flagged collision resolve: the velocity to blend from and
// its two frame counters.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_ft_ftCo_800C703C {
namespace {

namespace at {
constexpr u32 ftCo_800C703C = 0x800C703C;
}  // namespace at

namespace f = fighter;

// ftCommonData
constexpr u32 blend_frames = 0x6CC;  // u32
constexpr u32 blend_from_y = 0x6D0;  // f32

void ftCo_800C703C(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, fp + f::vel_blend_from, rt::read32(cpu, fp + f::self_vel));
  rt::write32(cpu, fp + f::vel_blend_from + 4, ft_common_word(cpu, blend_from_y));
  store_f32(cpu, fp + f::vel_blend_from + 8, 0.0);
  const u32 frames = ft_common_word(cpu, blend_frames);
  rt::write32(cpu, fp + f::vel_blend_left, frames);
  rt::write32(cpu, fp + f::vel_blend_frames, frames);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C703C, ftCo_800C703C, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftCo_800C703C
