// Quiralle's neutral special: a reflector that the action script turns on
// and off, an effect attached once per use, and in the air a hover of some
// frames before a gravity of its own; the ground and air states swap in
// place and set the reflector up again.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/reflector_special_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespecialn {
namespace {

namespace at {
constexpr u32 ftQr_SpecialN_8013A830 = 0x8013A830;
constexpr u32 ftQr_SpecialN_8013A8AC = 0x8013A8AC;
constexpr u32 ftQr_SpecialN_Enter = 0x8013A928;
constexpr u32 ftQr_SpecialAirN_Enter = 0x8013A9A4;
constexpr u32 ftQr_SpecialN_Anim = 0x8013AA38;
constexpr u32 ftQr_SpecialAirN_Anim = 0x8013AACC;
constexpr u32 ftQr_SpecialN_IASA = 0x8013AB60;
constexpr u32 ftQr_SpecialAirN_IASA = 0x8013AB64;
constexpr u32 ftQr_SpecialN_Phys = 0x8013AB68;
constexpr u32 ftQr_SpecialAirN_Phys = 0x8013AB9C;
constexpr u32 ftQr_SpecialN_Coll = 0x8013AC10;
constexpr u32 ftQr_SpecialAirN_Coll = 0x8013AC4C;
constexpr u32 ftQr_SpecialN_8013AC88 = 0x8013AC88;
constexpr u32 ftQr_SpecialN_8013AD1C = 0x8013AD1C;
constexpr u32 ftQr_SpecialN_8013ADB0 = 0x8013ADB0;

constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
}  // namespace at

namespace rk = rt::return_kind;
namespace rs = reflector_special;
namespace sc = state_callbacks;

constexpr u32 kGround = 341, kAir = 342;
constexpr u32 kGroundEffect = 1268, kAirEffect = 1269;

struct Reflector {
  static constexpr u32 hover_frames = 0x04;       // s32
  static constexpr u32 air_speed_divisor = 0x08;  // f32
  static constexpr u32 air_gravity = 0x0C;        // f32
  static constexpr u32 reflect_desc = 0x84;       // the reflecting area's description
  static constexpr u32 reflect_callback = at::ftQr_SpecialN_8013ADB0;
};

// The swap keeps the frame and the hover left, sets a reflector that is up
// again, and installs the new state's effect callback (which spawns nothing
// once the effect is attached).
template <u32 Self, bool ToAir, u32 Hook>
void swap(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame_c4c508e(cpu, gobj, fp, kAir);
  else
    ft_enter_ground_keep_frame_c4c508e(cpu, gobj, fp, kGround);
  const u32 fp2 = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp2);
  if (rt::read32(cpu, fp2 + rs::reflector) == rs::kCreated) rs::create_reflector<Reflector, Self>(cpu, gobj, sa);
  rt::write32(cpu, fp2 + fighter::cb_coll_pos, Hook);
}

constexpr Port kPorts[] = {
    {at::ftQr_SpecialN_8013A830, rs::effect_once<at::ftQr_SpecialN_8013A830, kGroundEffect>, rk::none},
    {at::ftQr_SpecialN_8013A8AC, rs::effect_once<at::ftQr_SpecialN_8013A8AC, kAirEffect>, rk::none},
    {at::ftQr_SpecialN_Enter, rs::ground_enter<Reflector, at::ftQr_SpecialN_Enter, kGround, at::ftQr_SpecialN_8013A830>,
     rk::none},
    {at::ftQr_SpecialAirN_Enter, rs::air_enter<Reflector, at::ftQr_SpecialAirN_Enter, kAir, at::ftQr_SpecialN_8013A8AC>,
     rk::none},
    {at::ftQr_SpecialN_Anim, rs::anim<Reflector, at::ftQr_SpecialN_Anim, at::ft_8008A2BC>, rk::none},
    {at::ftQr_SpecialAirN_Anim, rs::anim<Reflector, at::ftQr_SpecialAirN_Anim, at::ftCo_Fall_Enter>, rk::none},
    {at::ftQr_SpecialN_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialN_Phys, sc::forward_each<at::ftQr_SpecialN_Phys, at::ft_80084F3C, at::ftColl_8007AEF8>, rk::none},
    {at::ftQr_SpecialAirN_Phys, rs::air_phys<Reflector, at::ftQr_SpecialAirN_Phys>, rk::none},
    {at::ftQr_SpecialN_Coll,
     special_move::when_ground_lost<at::ftQr_SpecialN_Coll, at::ft_80082708, at::ftQr_SpecialN_8013AC88>, rk::none},
    {at::ftQr_SpecialAirN_Coll, sc::when_true<at::ftQr_SpecialAirN_Coll, at::ft_80081D0C, at::ftQr_SpecialN_8013AD1C>,
     rk::none},
    {at::ftQr_SpecialN_8013AC88, swap<at::ftQr_SpecialN_8013AC88, true, at::ftQr_SpecialN_8013A8AC>, rk::none},
    {at::ftQr_SpecialN_8013AD1C, swap<at::ftQr_SpecialN_8013AD1C, false, at::ftQr_SpecialN_8013A830>, rk::none},
    {at::ftQr_SpecialN_8013ADB0, rt::empty_port, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespecialn
