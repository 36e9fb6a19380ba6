// The lying recovery a fighter that must keep lying plays in place of the
// standing wait, and back to the lying wait at its end.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownSpot {
namespace {

namespace at {
constexpr u32 ftCo_DownSpot_Enter = 0x800C8B74;
constexpr u32 ftCo_DownSpot_Anim = 0x800C8C04;
constexpr u32 ftCo_DownSpot_IASA = 0x800C8C40;
constexpr u32 ftCo_DownSpot_Phys = 0x800C8C44;
constexpr u32 ftCo_DownSpot_Coll = 0x800C8C64;

constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCo_80097E8C = 0x80097E8C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 spot_byte = 0x2344;  // u8, first byte of state variable 1
constexpr u32 kSpot = 190, kSpotOther = 198;
constexpr u32 kEntryWord = 20;  // of the fighter's 24-byte state entry
// The start frame and rate, small-data constants below r2.
constexpr u32 k_zero = 0x6B88;
constexpr u32 k_one = 0x6B84;

// Keeps the gobj in r30 and the Fighter in r31, saved and restored by its
// own prologue and epilogue.
void ftCo_DownSpot_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DownSpot_Enter;
  rt::Regs& r = cpu.regs;
  rt::write32(cpu, r.gpr[1] + 4, r.lr);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // stw r31 before stw r30, as its prologue stores them.
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  r.gpr[30] = gobj;
  r.gpr[31] = fp;
  const u32 entry = call_from<self, c::ftData_80085FD4>(cpu, {fp, kSpot});
  const u32 state = rt::read32(cpu, entry + kEntryWord) != 0 ? kSpot : kSpotOther;
  const f64 zero = f32_at(cpu, r.gpr[2] - k_zero), one = f32_at(cpu, r.gpr[2] - k_one);
  sc::change_motion_state<self>(cpu, gobj, state, 0, zero, one, zero);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, 511});
  rt::write8(cpu, fp + spot_byte, 0);
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
  r.lr = rt::read32(cpu, r.gpr[1] + 28);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_DownSpot_Enter, ftCo_DownSpot_Enter, rt::return_kind::none},
    {at::ftCo_DownSpot_Anim, sc::on_animation_end<at::ftCo_DownSpot_Anim, at::ftCo_80097E8C>, rt::return_kind::none},
    {at::ftCo_DownSpot_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DownSpot_Phys, sc::forward<at::ftCo_DownSpot_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_DownSpot_Coll, sc::forward<at::ftCo_DownSpot_Coll, c::ft_80083F88>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownSpot
