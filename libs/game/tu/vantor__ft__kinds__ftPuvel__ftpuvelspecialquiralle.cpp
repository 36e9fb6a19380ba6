// The copying kind's copy of Quiralle's neutral special: a reflector that
// the action script turns on and off, an effect spawned once per use, and in
// the air a hover of some frames before a gravity of its own.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquiralle {
namespace {

namespace at {
constexpr u32 fn_80105A34 = 0x80105A34;
constexpr u32 fn_80105AB0 = 0x80105AB0;
constexpr u32 ftPv_SpecialNQr_80105B2C = 0x80105B2C;
constexpr u32 ftPv_SpecialNQr_80105BA8 = 0x80105BA8;
constexpr u32 ftPv_QrSpecialN_Anim = 0x80105C3C;
constexpr u32 ftPv_QrSpecialAirN_Anim = 0x80105CD0;
constexpr u32 ftPv_QrSpecialN_IASA = 0x80105D64;
constexpr u32 ftPv_QrSpecialAirN_IASA = 0x80105D68;
constexpr u32 ftPv_QrSpecialN_Phys = 0x80105D6C;
constexpr u32 ftPv_QrSpecialAirN_Phys = 0x80105DA0;
constexpr u32 ftPv_QrSpecialN_Coll = 0x80105E14;
constexpr u32 ftPv_QrSpecialAirN_Coll = 0x80105E50;
constexpr u32 ftPv_SpecialNVm_80105E8C = 0x80105E8C;
constexpr u32 ftPv_SpecialNVm_80105F3C = 0x80105F3C;

constexpr u32 fn_80105FEC = 0x80105FEC;  // the reflect callback, empty
constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ftColl_CreateReflectHit = 0x8007B23C;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

constexpr u32 kGround = 465, kAir = 466;
constexpr u32 kSwapFlags = 0x0C4C508E;
constexpr u32 kGroundEffect = 1206, kAirEffect = 1207;
constexpr u32 kEffectPart = 0x10;  // part 1's entry in the parts table

constexpr u32 reflector = f::script_var0;  // 1 requested, 2 created, 0 off
constexpr u32 hover_left = 0x2340;         // u32 frames before gravity in the air
constexpr FlagBit reflecting{0x2218, 0x10};
constexpr u32 kRequested = 1, kCreated = 2;

// Special attributes.
constexpr u32 hover_frames = 0x2A8;       // u32
constexpr u32 air_speed_divisor = 0x2AC;  // f32
constexpr u32 air_gravity = 0x2B0;        // f32
constexpr u32 reflect_desc = 0x400;       // the reflector's description

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

template <u32 Self>
void create_reflector(Cpu& cpu, u32 gobj, u32 sa) {
  call_from<Self, at::ftColl_CreateReflectHit>(cpu, {gobj, sa + reflect_desc, at::fn_80105FEC});
}

template <u32 Self, u32 Effect>
void effect_once(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    state_effect::spawn<Self>(cpu, {Effect, gobj, rt::read32(cpu, rt::read32(cpu, fp + f::parts) + kEffectPart)});
  });
}

// The move's words at the entries: the reflector off, the hover full.
void reset_move(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + reflector, 0);
  rt::write32(cpu, fp + hover_left, rt::read32(cpu, ft_special_attrs(cpu, fp) + hover_frames));
}

void ftPv_SpecialNQr_80105B2C(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNQr_80105B2C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<self>(cpu, gobj, kGround, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = fp_of(cpu, gobj);
  reset_move(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80105A34);
}

void ftPv_SpecialNQr_80105BA8(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNQr_80105BA8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  store_f32(cpu, fp + f::self_vel, ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, sa + air_speed_divisor)));
  sc::change_motion_state<self>(cpu, gobj, kAir, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp2 = fp_of(cpu, gobj);
  reset_move(cpu, fp2);
  rt::write32(cpu, fp2 + f::cb_coll_pos, at::fn_80105AB0);
}

// A requested reflector is created once; with the reflector off the
// reflect flag is cleared every frame.
template <u32 Self, u32 Ending>
void anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  if (rt::read32(cpu, fp + reflector) == kRequested) {
    rt::write32(cpu, fp + reflector, kCreated);
    create_reflector<Self>(cpu, gobj, sa);
  }
  if (rt::read32(cpu, fp + reflector) == 0) set_flag(cpu, fp, reflecting, false);
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

void ftPv_QrSpecialAirN_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftPv_QrSpecialAirN_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 left = rt::read32(cpu, fp + hover_left);
  const u32 sa = ft_special_attrs(cpu, fp);
  if (left != 0) {
    rt::write32(cpu, fp + hover_left, left - 1);
  } else {
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  }
  call_from<self, at::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
  call_from<self, at::ftColl_8007AEF8>(cpu, {gobj});
}

// The swap keeps the frame, the effect's hitlag pause and a created
// reflector.
template <u32 Self, bool ToAir>
void swap(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame_c4c508e(cpu, gobj, fp, kAir);
  else
    ft_enter_ground_keep_frame_c4c508e(cpu, gobj, fp, kGround);
  const u32 fp2 = fp_of(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp2);
  if (state_effect::attached(cpu, fp2)) state_effect::pause_in_hitlag(cpu, fp2);
  if (rt::read32(cpu, fp2 + reflector) == kCreated) create_reflector<Self>(cpu, gobj, sa);
}

constexpr Port kPorts[] = {
    {at::fn_80105A34, effect_once<at::fn_80105A34, kGroundEffect>, rk::none},
    {at::fn_80105AB0, effect_once<at::fn_80105AB0, kAirEffect>, rk::none},
    {at::ftPv_SpecialNQr_80105B2C, ftPv_SpecialNQr_80105B2C, rk::none},
    {at::ftPv_SpecialNQr_80105BA8, ftPv_SpecialNQr_80105BA8, rk::none},
    {at::ftPv_QrSpecialN_Anim, anim<at::ftPv_QrSpecialN_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftPv_QrSpecialAirN_Anim, anim<at::ftPv_QrSpecialAirN_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftPv_QrSpecialN_IASA, rt::empty_port, rk::none},
    {at::ftPv_QrSpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftPv_QrSpecialN_Phys, sc::forward_each<at::ftPv_QrSpecialN_Phys, c::ft_80084F3C, at::ftColl_8007AEF8>,
     rk::none},
    {at::ftPv_QrSpecialAirN_Phys, ftPv_QrSpecialAirN_Phys, rk::none},
    {at::ftPv_QrSpecialN_Coll,
     special_move::when_ground_lost<at::ftPv_QrSpecialN_Coll, at::ft_80082708, at::ftPv_SpecialNVm_80105E8C>, rk::none},
    {at::ftPv_QrSpecialAirN_Coll,
     sc::when_true<at::ftPv_QrSpecialAirN_Coll, at::ft_80081D0C, at::ftPv_SpecialNVm_80105F3C>, rk::none},
    {at::ftPv_SpecialNVm_80105E8C, swap<at::ftPv_SpecialNVm_80105E8C, true>, rk::none},
    {at::ftPv_SpecialNVm_80105F3C, swap<at::ftPv_SpecialNVm_80105F3C, false>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquiralle
