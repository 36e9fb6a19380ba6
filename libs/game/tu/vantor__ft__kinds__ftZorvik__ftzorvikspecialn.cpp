// Zorvik's neutral special: one electric projectile thrown forward at the
// script's signal, with the sound of the fighter's kind, on the ground and
// in the air (which ends in the plain or the special fall); ground/air
// switches keep the animation frame. Also the side special's quick-start
// check and its two effects, which the kind keeps here.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "game/shared/switch_keep_frame_coll.h"
#include "game/shared/thunder_jolt_spawn.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvikspecialn {
namespace {

namespace at {
constexpr u32 ftZv_SpecialN_Enter = 0x80124830;
constexpr u32 ftZv_SpecialAirN_Enter = 0x8012489C;
constexpr u32 ftZv_SpecialN_Anim = 0x80124908;
constexpr u32 ftZv_SpecialAirN_Anim = 0x80124A20;
constexpr u32 ftZv_SpecialN_IASA = 0x80124B6C;
constexpr u32 ftZv_SpecialAirN_IASA = 0x80124B70;
constexpr u32 ftZv_SpecialN_Phys = 0x80124B74;
constexpr u32 ftZv_SpecialAirN_Phys = 0x80124B94;
constexpr u32 ftZv_SpecialN_Coll = 0x80124BB4;
constexpr u32 ftZv_SpecialAirN_Coll = 0x80124C20;
constexpr u32 ftZv_SpecialN_SpawnEffect0 = 0x80124C90;
constexpr u32 ftZv_SpecialN_SpawnEffect1 = 0x80124D2C;
constexpr u32 ftZv_SpecialN_80124DC8 = 0x80124DC8;

constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 ft_PlaySFX = 0x80088148;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace se = state_effect;
namespace skf = switch_keep_frame_coll;
namespace rk = rt::return_kind;

constexpr u32 kGround = 341, kAir = 342;
constexpr u32 kKeepFrame = 0x0C4C5082;
constexpr u32 kEnterFrame = 24, kCollFrame = 24;

// Command variables: 0 the throw signal, 1 the move's one throw made.
constexpr u32 throw_signal = 0x2200;
constexpr u32 thrown = 0x2204;

// The special attributes of the throw.
constexpr u32 ground_forward = 0x00, ground_up = 0x04, air_forward = 0x08, air_up = 0x0C;
constexpr u32 landing_lag = 0x10;
constexpr u32 item_kind = 0x14;
constexpr u32 kStart = 0x14;  // the start point in the Anim frames

// The kinds with a throw sound, each with its own call.
constexpr u32 kSecondKind = 23, kFirstKind = 12;
constexpr u32 kSecondSound = 230067, kFirstSound = 240076;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;

// The side special's quick start: its threshold and charge, the charge word
// and the flag it sets for the state change.
constexpr u32 quick_start_frames = 0x1C, quick_start_charge = 0x20;
constexpr u32 charge = 0x2340;
constexpr FlagBit quick_started{0x2072, 0x08};
constexpr u32 kEffectBone = 4;

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kEnterFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  for (const u32 var : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + var, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The first signal of the move throws; every signal of 1 is consumed.
template <u32 Self>
void throw_on_signal(Cpu& cpu, u32 gobj, u32 fp, u32 forward, u32 up) {
  const u32 sa = attributes(cpu, fp);
  if (rt::read32(cpu, fp + throw_signal) != 1) return;
  rt::write32(cpu, fp + throw_signal, 0);
  if (rt::read32(cpu, fp + thrown) != 0) return;
  rt::write32(cpu, fp + thrown, 1);
  thunder_jolt::spawn<Self>(cpu, gobj, fp, cpu.regs.gpr[1] + kStart, f32_at(cpu, sa + forward), f32_at(cpu, sa + up),
                            rt::read32(cpu, sa + item_kind), 0.0);
  const u32 kind = call_from<Self, at::ftLib_GetKind>(cpu, {gobj});
  if (kind == kSecondKind)
    call_from<Self, at::ft_PlaySFX, 0>(cpu, {fp, kSecondSound, kSoundVolume, kSoundPan});
  else if (kind == kFirstKind)
    call_from<Self, at::ft_PlaySFX, 1>(cpu, {fp, kFirstSound, kSoundVolume, kSoundPan});
}

void ftZv_SpecialN_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  throw_on_signal<self>(cpu, gobj, gobj_user_data(cpu, gobj), ground_forward, ground_up);
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

void ftZv_SpecialAirN_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  throw_on_signal<self>(cpu, gobj, fp, air_forward, air_up);
  if (sc::animation_ended<self>(cpu, gobj))
    fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, attributes(cpu, fp) + landing_lag));
}

// Landing (the air step's 1 only) clears the vertical velocity first.
void ftZv_SpecialAirN_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, skf::ft_80081D0C>(cpu, {gobj}) != 1) return;
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<self>(cpu, gobj, kGround, kKeepFrame, f32_at(cpu, fp + f::anim_frame));
}

// The side special's effect Id on the body part it follows, attached once
// per installation of the hook.
template <u32 Self, u32 Id>
void spawn_effect(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  se::accessory_once(cpu, fp, [&] {
    const u32 joint = ft_part_joint<Self>(cpu, fp, kEffectBone);
    se::spawn<Self>(cpu, {Id, gobj, joint});
  });
}

// The side special's entry hook: a charge to start from when the stick was
// pushed within the threshold's frames, else none.
void ftZv_SpecialN_80124DC8(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialN_80124DC8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  rt::write32(cpu, fp + throw_signal, 0);
  const f64 timer = int_to_float<self>(cpu, 0, rt::read8(cpu, fp + f::lstick_x_push_frames_b), false);
  if (fcmp_greater(cpu.regs, f32_at(cpu, sa + quick_start_frames), timer)) {
    rt::write32(cpu, fp + charge, u32(float_to_int<self>(cpu, 0, f32_at(cpu, sa + quick_start_charge))));
    set_flag(cpu, fp, quick_started, true);
  } else {
    rt::write32(cpu, fp + charge, 0);
  }
}

constexpr game::Port kPorts[] = {
    {at::ftZv_SpecialN_Enter, enter<at::ftZv_SpecialN_Enter, kGround>, rk::none},
    {at::ftZv_SpecialAirN_Enter, enter<at::ftZv_SpecialAirN_Enter, kAir>, rk::none},
    {at::ftZv_SpecialN_Anim, ftZv_SpecialN_Anim, rk::none},
    {at::ftZv_SpecialAirN_Anim, ftZv_SpecialAirN_Anim, rk::none},
    {at::ftZv_SpecialN_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialN_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftZv_SpecialAirN_Phys, sc::forward<kBody, c::ft_80084DB0>, rk::none},
    {at::ftZv_SpecialN_Coll,
     skf::leaves_ground<at::ftZv_SpecialN_Coll, kCollFrame, kAir, skf::nothing_then, kKeepFrame>, rk::none},
    {at::ftZv_SpecialAirN_Coll, ftZv_SpecialAirN_Coll, rk::none},
    {at::ftZv_SpecialN_SpawnEffect0, spawn_effect<at::ftZv_SpecialN_SpawnEffect0, 1214>, rk::none},
    {at::ftZv_SpecialN_SpawnEffect1, spawn_effect<at::ftZv_SpecialN_SpawnEffect1, 1215>, rk::none},
    {at::ftZv_SpecialN_80124DC8, ftZv_SpecialN_80124DC8, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvikspecialn
