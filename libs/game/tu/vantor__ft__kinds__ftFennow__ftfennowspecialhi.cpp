// Fennow's up special: one of two states by the facing on the ground or in
// the air, the kind's one-shot effect installed at each start and switch,
// the first hitbox's attack attribute changed when the match rules and the
// stage ask for it, and the aerial version's landing or ledge catch.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/facing_pair_states.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennowspecialhi {
namespace {

namespace at {
constexpr u32 ftFw_SpecialHi_Enter = 0x8013C9C8;
constexpr u32 ftFw_SpecialAirHi_Enter = 0x8013CA98;
constexpr u32 ftFw_SpecialHi_Anim = 0x8013CB68;
constexpr u32 ftFw_SpecialAirHi_Anim = 0x8013CBE4;
constexpr u32 ftFw_SpecialHi_IASA = 0x8013CC60;
constexpr u32 ftFw_SpecialAirHi_IASA = 0x8013CC64;
constexpr u32 ftFw_SpecialHi_Phys = 0x8013CC68;
constexpr u32 ftFw_SpecialAirHi_Phys = 0x8013CC88;
constexpr u32 ftFw_SpecialHi_Coll = 0x8013CCA8;
constexpr u32 ftFw_SpecialAirHi_Coll = 0x8013CCE4;
constexpr u32 ftFw_SpecialHi_8013CD34 = 0x8013CD34;
constexpr u32 ftFw_SpecialHi_8013CDD8 = 0x8013CDD8;
constexpr u32 ftFw_SpecialHi_8013CE7C = 0x8013CE7C;

constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ftFw_Init_8013C94C = 0x8013C94C;
constexpr u32 gm_8016B1D8 = 0x8016B1D8;
constexpr u32 grArdvale_801D4FF8 = 0x801D4FF8;
}  // namespace at

namespace f = fighter;
namespace fpair = facing_pair;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace sm = special_move;

constexpr u32 kGroundLeft = 365, kAirLeft = 366, kGround = 367, kAir = 368;
constexpr u32 kKeepFrame = 0x0C4C508A;
// Set at the start when the first hitbox is to take the stage's attribute.
constexpr u32 stage_attribute = 0x2340;
constexpr u32 hitbox0_attribute = f::hitboxes + 0x30;
constexpr u32 hitbox0_marker_byte = f::hitboxes + 0x43;
constexpr u8 kMarker = 0x20;
constexpr u32 kStageAttribute = 7;

// The start: the state by the facing, the effect step for the next frame,
// and the stage's attribute asked for once.
template <u32 Self, u32 Left, u32 Other>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  fpair::start<Self, Left, Other>(cpu, gobj, fp);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftFw_Init_8013C94C);
  if (call_from<Self, at::gm_8016B1D8>(cpu) == 0) {
    rt::write32(cpu, fp + stage_attribute, 0);
    return;
  }
  const u32 on_stage = call_from<Self, at::grArdvale_801D4FF8>(cpu, {rt::read8(cpu, fp + f::player_slot)});
  rt::write32(cpu, fp + stage_attribute, on_stage != 0 ? 1 : 0);
}

// While asked for, each new first hitbox takes the attribute once (its
// marker bit set), before the end test of the frame.
template <u32 Self, u32 End>
void anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + stage_attribute) != 0 && (rt::read8(cpu, fp + hitbox0_marker_byte) & kMarker) == 0 &&
      rt::read32(cpu, fp + f::hitboxes) != 0) {
    rt::write8(cpu, fp + hitbox0_marker_byte, rt::read8(cpu, fp + hitbox0_marker_byte) | kMarker);
    rt::write32(cpu, fp + hitbox0_attribute, kStageAttribute);
  }
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, End>(cpu, {gobj});
}

void ftFw_SpecialAirHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftFw_SpecialAirHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  sm::land_or_catch_ledge<self>(cpu, gobj, 0, [&] { call_from<self, at::ftFw_SpecialHi_8013CDD8>(cpu, {gobj}); });
}

// The twin at the frame reached, and the effect step again.
template <u32 Self, u32 Situation, u32 Left, u32 Other>
void switch_twin(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  fpair::switch_twin<Self, Situation, Left, Other, kKeepFrame>(cpu, gobj, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftFw_Init_8013C94C);
}

void ftFw_SpecialHi_8013CE7C(Cpu& cpu) { rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::cb_coll_pos, 0); }

constexpr game::Port kPorts[] = {
    {at::ftFw_SpecialHi_Enter, enter<at::ftFw_SpecialHi_Enter, kGroundLeft, kGround>, rk::none},
    {at::ftFw_SpecialAirHi_Enter, enter<at::ftFw_SpecialAirHi_Enter, kAirLeft, kAir>, rk::none},
    {at::ftFw_SpecialHi_Anim, anim<at::ftFw_SpecialHi_Anim, sc::at::ft_8008A2BC>, rk::none},
    {at::ftFw_SpecialAirHi_Anim, anim<at::ftFw_SpecialAirHi_Anim, sc::at::ftCo_Fall_Enter>, rk::none},
    {at::ftFw_SpecialHi_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialAirHi_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialHi_Phys, sc::forward<at::ftFw_SpecialHi_Phys, sc::at::ft_80084F3C>, rk::none},
    {at::ftFw_SpecialAirHi_Phys, sc::air_physics, rk::none},
    {at::ftFw_SpecialHi_Coll, sm::when_false<at::ftFw_SpecialHi_Coll, at::ft_800827A0, at::ftFw_SpecialHi_8013CD34>,
     rk::none},
    {at::ftFw_SpecialAirHi_Coll, ftFw_SpecialAirHi_Coll, rk::none},
    {at::ftFw_SpecialHi_8013CD34, switch_twin<at::ftFw_SpecialHi_8013CD34, at::ftCommon_8007D5D4, kAirLeft, kAir>,
     rk::none},
    {at::ftFw_SpecialHi_8013CDD8, switch_twin<at::ftFw_SpecialHi_8013CDD8, at::ftCommon_8007D7FC, kGroundLeft, kGround>,
     rk::none},
    {at::ftFw_SpecialHi_8013CE7C, ftFw_SpecialHi_8013CE7C, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennowspecialhi
