// The copying kind's copy of the electric projectile neutral special: one
// projectile with its sound per use of the move, at a start point in front
// of the fighter, on the ground and in the air; the air version ends in a
// plain or a special fall; ground/air switches keep the animation frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/copied_ability.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/thunder_jolt_spawn.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialzorvik {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNZv_800F9FD4 = 0x800F9FD4;
constexpr u32 ftPv_SpecialNZv_800FA064 = 0x800FA064;
constexpr u32 ftPv_ZvSpecialN_Anim = 0x800FA0F4;
constexpr u32 ftPv_ZvSpecialAirN_Anim = 0x800FA254;
constexpr u32 ftPv_ZvSpecialN_IASA = 0x800FA418;
constexpr u32 ftPv_ZvSpecialAirN_IASA = 0x800FA41C;
constexpr u32 ftPv_ZvSpecialN_Phys = 0x800FA420;
constexpr u32 ftPv_ZvSpecialAirN_Phys = 0x800FA440;
constexpr u32 ftPv_ZvSpecialN_Coll = 0x800FA460;
constexpr u32 ftPv_ZvSpecialAirN_Coll = 0x800FA4F0;

constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_80096900 = 0x80096900;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
}  // namespace at

// Small-data constants of the unit: the start point's z in the air and the
// landing value of the plain fall; the special fall's drift factor.
constexpr u32 kAirZ = 0x804D93E8;
constexpr u32 kFallDrift = 0x804D93EC;

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace ca = copied_ability;
namespace rk = rt::return_kind;

// Command variables: 0 the fire signal, 1 the move's one shot made.
constexpr u32 fire_signal = 0x2200;
constexpr u32 fired = 0x2204;

// The two attribute sets of the copier, by copied kind.
constexpr u32 kFirstKind = 12, kSecondKind = 23;
constexpr u32 kFirstSet = 0x1C0, kSecondSet = 0x1DC;
constexpr u32 ground_forward = 0x00;
constexpr u32 ground_up = 0x04;
constexpr u32 air_forward = 0x08;
constexpr u32 air_up = 0x0C;
constexpr u32 landing_value = 0x10;
constexpr u32 item_kind = 0x14;

constexpr u32 kFirstSound = 240076, kSecondSound = 230067;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kGround = 429, kAir = 430;
constexpr u32 kSecondGround = 526, kSecondAir = 527;
constexpr u32 kKeepMotion = 0x0C4C5082;
constexpr u32 kEnterFrame = 32;
constexpr u32 kCollFrame = 32;
constexpr u32 kStart = 0x14;  // the start point in the Anim frames

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

template <u32 Self, u32 State, u32 SecondState>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kEnterFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 state = ca::pick(rt::read32(cpu, fp + puvel::copied_kind), kSecondKind, SecondState, State);
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  for (const u32 var : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + var, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The projectile from the start point `forward` ahead (by the facing) and
// `up` above the fighter, both scaled, then its sound. Each copied kind has
// its own shot in the guest code: Site 0 the first kind's, 1 the second's.
template <u32 Self, u32 Site>
void fire(Cpu& cpu, u32 gobj, u32 fp, f64 forward, f64 up, u32 kind, u32 sound, f64 z) {
  thunder_jolt::spawn<Self, Site>(cpu, gobj, fp, cpu.regs.gpr[1] + kStart, forward, up, kind, z);
  call_from<Self, at::ft_PlaySFX, Site>(cpu, {fp, sound, kSoundVolume, kSoundPan});
}

// The attribute set of the copied kind, 0 for a kind without one.
u32 attribute_set(u32 kind) {
  if (kind == kSecondKind) return kSecondSet;
  if (kind == kFirstKind) return kFirstSet;
  return 0;
}
u32 sound_of(u32 kind) { return kind == kSecondKind ? kSecondSound : kFirstSound; }

// The first fire signal of the move fires; later ones are only cleared.
// True when the signal was new, for the caller's shot.
bool take_fire_signal(Cpu& cpu, u32 fp) {
  if (rt::read32(cpu, fp + fire_signal) != 1) return false;
  rt::write32(cpu, fp + fire_signal, 0);
  if (rt::read32(cpu, fp + fired) != 0) return false;
  rt::write32(cpu, fp + fired, 1);
  return true;
}

void ftPv_ZvSpecialN_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_ZvSpecialN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  if (take_fire_signal(cpu, fp)) {
    const u32 kind = rt::read32(cpu, fp + puvel::copied_kind);
    const auto shot = [&]<u32 Site>(u32 set) {
      fire<self, Site>(cpu, gobj, fp, f32_at(cpu, sa + set + ground_forward), f32_at(cpu, sa + set + ground_up),
                       rt::read32(cpu, sa + set + item_kind), sound_of(kind), 0.0);
    };
    if (kind == kFirstKind) shot.operator()<0>(kFirstSet);
    if (kind == kSecondKind) shot.operator()<1>(kSecondSet);
  }
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

// Kept in its guest blocks, on the guest registers: r29 the GObj, r31 the
// fighter, r30 the attributes, f31 the landing value.
void ftPv_ZvSpecialAirN_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_ZvSpecialAirN_Anim;
  constexpr u32 kEntry = self, kClear = 0x800FA288, kMark = 0x800FA29C, kLanding = 0x800FA38C;
  constexpr u32 kFramesLeft = 0x800FA3B4, kEnd = 0x800FA3C4, kExit = 0x800FA3F8;
  constexpr u32 kFrame = 56;
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  bool landing_set = false;
  u32 pc = kEntry;
  for (;;) {
    switch (pc) {
      case kEntry:
        enter_frame(cpu, kFrame);
        save_fpr(cpu, 31, 48);
        save_gpr(cpu, 31, 44);
        save_gpr(cpu, 30, 40);
        save_gpr(cpu, 29, 36);
        r.gpr[29] = r.gpr[3];
        r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
        r.gpr[30] = attributes(cpu, r.gpr[31]);
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + fire_signal);
        ppc::cmplw(r, 0, r.gpr[0], 1);
        pc = r.gpr[0] != 1 ? kLanding : kClear;
        break;
      case kClear:
        r.gpr[0] = 0;
        rt::write32(cpu, r.gpr[31] + fire_signal, 0);
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + fired);
        ppc::cmpw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? kLanding : kMark;
        break;
      case kMark: {
        r.gpr[0] = 1;
        rt::write32(cpu, r.gpr[31] + fired, 1);
        const u32 kind = rt::read32(cpu, r.gpr[31] + puvel::copied_kind);
        r.gpr[0] = kind;
        ppc::cmpw(r, 0, kind, kSecondKind);
        if (kind != kSecondKind) ppc::cmpw(r, 0, kind, kFirstKind);
        const u32 sa = r.gpr[30];
        const auto shot = [&]<u32 Site>(u32 set) {
          fire<self, Site>(cpu, r.gpr[29], r.gpr[31], f32_at(cpu, sa + set + air_forward),
                           f32_at(cpu, sa + set + air_up), rt::read32(cpu, sa + set + item_kind), sound_of(kind),
                           sda2_f32(cpu, kAirZ));
        };
        if (kind == kFirstKind) shot.operator()<0>(kFirstSet);
        if (kind == kSecondKind) shot.operator()<1>(kSecondSet);
        pc = kLanding;
        break;
      }
      case kLanding: {
        const u32 kind = rt::read32(cpu, r.gpr[31] + puvel::copied_kind);
        r.gpr[0] = kind;
        ppc::cmpw(r, 0, kind, kFirstKind);
        if (kind != kFirstKind) ppc::cmpw(r, 0, kind, kSecondKind);
        if (const u32 set = attribute_set(kind); set != 0) {
          set_fpr(r, 31, f32_at(cpu, r.gpr[30] + set + landing_value));
          landing_set = true;
        }
        pc = kFramesLeft;
        break;
      }
      case kFramesLeft: pc = sc::animation_ended<self>(cpu, r.gpr[29]) ? kEnd : kExit; break;
      case kEnd:
        if (!landing_set) rt::check_unset_register(cpu);
        if (fcmp_equal(r, sda2_f32(cpu, kAirZ), r.fpr[31].ps0)) {
          call_from<self, c::ftCo_Fall_Enter>(cpu, {r.gpr[29]});
        } else {
          set_fpr(r, 1, sda2_f32(cpu, kFallDrift));
          r.fpr[2].ps0 = r.fpr[31].ps0;
          call_from<self, at::ftCo_80096900>(cpu, {r.gpr[29], 1, 0, 1});
        }
        pc = kExit;
        break;
      case kExit:
        restore_gpr(cpu, 0, kFrame + 4);
        restore_fpr(cpu, 31, 48);
        restore_gpr(cpu, 31, 44);
        restore_gpr(cpu, 30, 40);
        restore_gpr(cpu, 29, 36);
        r.gpr[1] += kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("ftPv_ZvSpecialAirN_Anim", pc);
    }
  }
}

void ftPv_ZvSpecialN_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftPv_ZvSpecialN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  ca::switch_keep_frame<true>(cpu, gobj, fp, ca::SwitchTarget{kSecondKind, kSecondAir, kAir}, kKeepMotion);
}

// Landing (the air step's 1 only) clears the vertical velocity first.
void ftPv_ZvSpecialAirN_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftPv_ZvSpecialAirN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 1) return;
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  const f64 frame_reached = f32_at(cpu, fp + f::anim_frame);
  const u32 state = ca::pick(rt::read32(cpu, fp + puvel::copied_kind), kSecondKind, kSecondGround, kGround);
  sc::change_motion_state<self>(cpu, gobj, state, kKeepMotion, frame_reached);
}

constexpr game::Port kPorts[] = {
    {at::ftPv_SpecialNZv_800F9FD4, enter<at::ftPv_SpecialNZv_800F9FD4, kGround, kSecondGround>, rk::none},
    {at::ftPv_SpecialNZv_800FA064, enter<at::ftPv_SpecialNZv_800FA064, kAir, kSecondAir>, rk::none},
    {at::ftPv_ZvSpecialN_Anim, ftPv_ZvSpecialN_Anim, rk::none},
    {at::ftPv_ZvSpecialAirN_Anim, ftPv_ZvSpecialAirN_Anim, rk::none},
    {at::ftPv_ZvSpecialN_IASA, rt::empty_port, rk::none},
    {at::ftPv_ZvSpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftPv_ZvSpecialN_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftPv_ZvSpecialAirN_Phys, sc::forward<kBody, c::ft_80084DB0>, rk::none},
    {at::ftPv_ZvSpecialN_Coll, ftPv_ZvSpecialN_Coll, rk::none},
    {at::ftPv_ZvSpecialAirN_Coll, ftPv_ZvSpecialAirN_Coll, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialzorvik
