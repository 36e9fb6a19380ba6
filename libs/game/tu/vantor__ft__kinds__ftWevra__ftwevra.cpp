// Wevra's kind hooks, the partner of the climbing pair: the leader's
// attribute layout borrowed at load, the kind variables reset at every
// spawn, the partner's release function, and the two questions the leader's
// up special asks about the partner.
#include "game/port.h"
#include "game/records/climbing_pair.h"
#include "game/records/fighter.h"
#include "game/shared/climbing_pair.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftWevra_ftwevra {
namespace {

namespace at {
constexpr u32 ftWv_Init_OnLoad = 0x80122EDC;
constexpr u32 ftWv_Init_OnDeath = 0x80122F28;
constexpr u32 ftWv_Init_80122FAC = 0x80122FAC;
constexpr u32 ftWv_Init_LoadSpecialAttrs = 0x80122FCC;
constexpr u32 ftWv_Init_8012300C = 0x8012300C;
constexpr u32 ftWv_Init_8012309C = 0x8012309C;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftTk_Init_OnLoadForWevra = 0x8011EEFC;
constexpr u32 ftWv_Init_801232A4 = 0x801232A4;
constexpr u32 ftWv_Init_801238E4 = 0x801238E4;
}  // namespace at

namespace f = fighter;
namespace cp = climbing_pair;
namespace ka = kind_attributes;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// Move classes (the high nibble of +0x2071) 1 to 13 that keep the partner
// from joining, as bits of class - 1: all but 2 and 9.
constexpr u32 kBusyClasses = 0x1EFD;
constexpr u32 kClassCount = 13;
// The partner's flight and landing states of the up special.
constexpr i32 kLaunchedFirst = 362, kLaunchedLast = 366;

void ftWv_Init_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  set_flag(cpu, fp, f::load_flag_i, true);
  call_from<at::ftWv_Init_OnLoad, at::ftTk_Init_OnLoadForWevra>(cpu, {fp});
  rt::write32(cpu, fp + f::x0040,
              rt::read32(cpu, rt::read32(cpu, fp + f::special_attrs) + cp::attr_partner_load_value));
}

void ftWv_Init_OnDeath(Cpu& cpu) {
  constexpr u32 self = at::ftWv_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::x18B0,
              rt::read32(cpu, rt::read32(cpu, fp + f::special_attrs) + cp::attr_partner_death_value));
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, 0});
  cp::reset_kind_variables(cpu, fp);
}

// Asked by the leader's up special: a partner that is awake, out of hitlag
// and in a free move class takes its place on the rope (1); else 0.
void ftWv_Init_8012300C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 move_class = rt::read8(cpu, fp + f::status_nibble_byte) >> 4;
  if (flag(cpu, fp, f::is_sleeping) || flag(cpu, fp, f::hitlag_active) ||
      (move_class - 1 < kClassCount && ((kBusyClasses >> (move_class - 1)) & 1) != 0)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<at::ftWv_Init_8012300C, at::ftWv_Init_801232A4>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// 1 while an awake partner is launched or has landed from the throw.
void ftWv_Init_8012309C(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const i32 state = i32(rt::read32(cpu, fp + f::motion_state_id));
  cpu.regs.gpr[3] = !flag(cpu, fp, f::is_sleeping) && state >= kLaunchedFirst && state <= kLaunchedLast ? 1 : 0;
}

constexpr game::Port kPorts[] = {
    {at::ftWv_Init_OnLoad, ftWv_Init_OnLoad, rk::none},
    {at::ftWv_Init_OnDeath, ftWv_Init_OnDeath, rk::none},
    {at::ftWv_Init_80122FAC, sc::forward<at::ftWv_Init_80122FAC, at::ftWv_Init_801238E4>, rk::none},
    {at::ftWv_Init_LoadSpecialAttrs, ka::reload<cp::kAttrSize>, rk::none},
    {at::ftWv_Init_8012300C, ftWv_Init_8012300C, rk::r3},
    {at::ftWv_Init_8012309C, ftWv_Init_8012309C, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftWevra_ftwevra
