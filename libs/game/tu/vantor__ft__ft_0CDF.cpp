// Ray-gun shooting on the ground and in the air: the normal and spent-gun
// variants, their ground/air switches, and the per-frame hook that fires one
// shot, or the empty-gun effect, each time the action script asks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_rate_switch.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_ft_0CDF {
namespace {

namespace at {
// Takes the ray-gun through entry, ground and air changes, and firing. Both entries ask the held
// gun whether it is spent, choose the state from the answer and install ftCo_800CE1D4 as a hook.
// That hook waits for the script's shot flag, works out the muzzle position and either fires or
// plays the empty effect. The collision ports hand over a switch port that moves to the twin state
// when the ground is lost or found, with the same hooks given to it.
constexpr u32 ftCo_800CDF5C = 0x800CDF5C;
constexpr u32 ftCo_800CE010 = 0x800CE010;
constexpr u32 ftCo_800CE0CC = 0x800CE0CC;
constexpr u32 ftCo_800CE14C = 0x800CE14C;
constexpr u32 ftCo_800CE1D4 = 0x800CE1D4;
constexpr u32 ftCo_LGunShoot_Anim = 0x800CE308;
constexpr u32 ftCo_LGunShootAir_Anim = 0x800CE328;
constexpr u32 ftCo_LGunShoot_IASA = 0x800CE348;
constexpr u32 ftCo_LGunShootAir_IASA = 0x800CE34C;
constexpr u32 ftCo_LGunShoot_Phys = 0x800CE350;
constexpr u32 ftCo_LGunShootAir_Phys = 0x800CE370;
constexpr u32 ftCo_LGunShoot_Coll = 0x800CE390;
constexpr u32 ftCo_LGunShootAir_Coll = 0x800CE3B8;

constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_800CDE18 = 0x800CDE18;
constexpr u32 ftCo_800CDE54 = 0x800CDE54;
constexpr u32 ftCo_800CDE74 = 0x800CDE74;
constexpr u32 ftCo_800CDE94 = 0x800CDE94;
constexpr u32 it_8026B594 = 0x8026B594;
constexpr u32 it_8028E774 = 0x8028E774;
constexpr u32 it_8028E79C = 0x8028E79C;
constexpr u32 it_8028E938 = 0x8028E938;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace ks = keep_frame_rate_switch;

// The four states form two pairs: 148 and 149 for a loaded gun on the ground and in the air, 150
// and 151 for a spent one.
constexpr u32 kGround = 148;
constexpr u32 kAir = 149;
constexpr u32 kSpentGround = 150;
constexpr u32 kSpentAir = 151;
// State-change flags used by the two ground/air switches, not by the entries, which pass 0.
constexpr u32 kKeepAnimation = 0x0C4C5080;
constexpr u32 kShotEffect = 1073;
constexpr u32 kSpentEffect = 1029;
constexpr u32 kShotSoundRight = 0xE4;
constexpr u32 kShotSoundLeft = 0xE5;
constexpr u32 kSpentSound = 0xE6;
constexpr u32 kVolume = 0x7F;
constexpr u32 kBalance = 0x40;
// Shared by the entries and both switches, so a shot can still be fired after the fighter leaves
// or reaches the ground in mid-swing.
constexpr ks::Hooks kHooks{at::ftCo_800CE1D4, 0};

// One body for the ground and the air entry. State and Spent are the two candidate states, and Air
// adds the drift clamp.
template <u32 Self, u32 State, u32 Spent, bool Air>
void enter_shoot(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::x2210, 0);
  // Asked before the state change, since the answer selects the state. Nonzero means spent.
  const bool spent = call_from<Self, at::it_8026B594>(cpu, {rt::read32(cpu, fp + f::held_item)}) != 0;
  sc::change_motion_state<Self>(cpu, gobj, spent ? Spent : State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // Compiled into the air entry only; it takes the fighter record, not the object.
  if constexpr (Air) call_from<Self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  ks::install_hooks<kHooks>(cpu, fp);
  // Read again after the state change and tested for zero before the item is called.
  const u32 item = rt::read32(cpu, fp + f::held_item);
  if (item != 0) call_from<Self, at::it_8028E938>(cpu, {item});
}

// The twin of the current variant: From's twin is To, any other id the spent
// twin.
template <u32 From, u32 To, u32 SpentTo>
struct TwinOf {
  template <u32 Self>
  static u32 of(Cpu& cpu, u32 fp) {
    // Going to the air, 148 becomes 149 and 150 becomes 151; going to the ground, 149 becomes 148
    // and 151 becomes 150. Any unexpected id would also land on the spent twin.
    return rt::read32(cpu, fp + f::motion_state_id) == From ? To : SpentTo;
  }
};

// One shot per request of the action script; a spent gun gives the empty
// effect, tested anew at each shot.
void ftCo_800CE1D4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CE1D4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r.gpr[3];
  // Two vectors of three floats in this port's own guest stack frame, at 0x10 to 0x1B and 0x1C to
  // 0x27, within the 56 bytes reserved. gpr[1] must therefore be read after the frame is entered.
  const u32 offset = r.gpr[1] + 0x10, position = r.gpr[1] + 0x1C;
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::held_item) == 0) return;
  if (!flag(cpu, fp, f::script_shot)) return;
  // Cleared before firing, so one request gives one shot. With no item held the function has
  // already returned and the request stays set.
  set_flag(cpu, fp, f::script_shot, false);
  // Fills the offset relative to the item part; the next call turns it into a world position and
  // leaves the offset as it was.
  call_from<self, at::it_8028E774>(cpu, {rt::read32(cpu, fp + f::held_item), offset});
  call_from<self, at::ftCo_800CDE94>(cpu, {fp, offset, position});
  if (call_from<self, at::it_8026B594>(cpu, {rt::read32(cpu, fp + f::held_item)}) != 0) {
    // efSync_Spawn takes a varying number of arguments, three here and four below. The PowerPC
    // convention for such calls has a flag that tells whether floats are passed in registers, and
    // none are.
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn, 0>(cpu, {kSpentEffect, gobj, position});
    call_from<self, at::ft_PlaySFX, 0>(cpu, {fp, kSpentSound, kVolume, kBalance});
    return;
  }
  const u32 item = rt::read32(cpu, fp + f::held_item);
  // The shot's direction goes in fpr[1], beside the item and position in the general registers.
  set_fpr(r, 1, f32_at(cpu, fp + f::facing_dir));
  call_from<self, at::it_8028E79C>(cpu, {item, position});
  // Flattens the depth only after the shot has been given the full position, so the change affects
  // the effect alone.
  store_f32(cpu, position + 8, 0.0);
  clear_float_args_flag(cpu);
  // The fourth argument is the address of the facing field, not its value.
  call_from<self, at::efSync_Spawn, 1>(cpu, {kShotEffect, gobj, position, fp + f::facing_dir});
  // An exact test: a facing of 1.0 gives sound 0xE4, and any other value, such as -1.0, gives
  // 0xE5.
  const u32 sound = fcmp_equal(r, f32_at(cpu, fp + f::facing_dir), 1.0) ? kShotSoundRight : kShotSoundLeft;
  call_from<self, at::ft_PlaySFX, 1>(cpu, {fp, sound, kVolume, kBalance});
}

// The switches are crossed: the ground Coll port hands on ftCo_800CE14C, which leads to the air
// states, and the air one ftCo_800CE0CC, which leads back. The IASA ports are empty, so these
// states add no interrupts of their own.
constexpr game::Port kPorts[] = {
    {at::ftCo_800CDF5C, enter_shoot<at::ftCo_800CDF5C, kGround, kSpentGround, false>, rt::return_kind::none},
    {at::ftCo_800CE010, enter_shoot<at::ftCo_800CE010, kAir, kSpentAir, true>, rt::return_kind::none},
    {at::ftCo_800CE0CC, ks::port<at::ftCo_800CE0CC, false, kKeepAnimation, kHooks, TwinOf<kAir, kGround, kSpentGround>>,
     rt::return_kind::none},
    {at::ftCo_800CE14C, ks::port<at::ftCo_800CE14C, true, kKeepAnimation, kHooks, TwinOf<kGround, kAir, kSpentAir>>,
     rt::return_kind::none},
    {at::ftCo_800CE1D4, ftCo_800CE1D4, rt::return_kind::none},
    {at::ftCo_LGunShoot_Anim, sc::forward<at::ftCo_LGunShoot_Anim, at::ftCo_800CDE18>, rt::return_kind::none},
    {at::ftCo_LGunShootAir_Anim, sc::forward<at::ftCo_LGunShootAir_Anim, at::ftCo_800CDE18>, rt::return_kind::none},
    {at::ftCo_LGunShoot_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_LGunShootAir_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_LGunShoot_Phys, sc::forward<at::ftCo_LGunShoot_Phys, at::ftCo_800CDE54>, rt::return_kind::none},
    {at::ftCo_LGunShootAir_Phys, sc::forward<at::ftCo_LGunShootAir_Phys, at::ftCo_800CDE74>, rt::return_kind::none},
    {at::ftCo_LGunShoot_Coll, sc::forward_with<at::ftCo_LGunShoot_Coll, at::ft_800841B8, at::ftCo_800CE14C>,
     rt::return_kind::none},
    {at::ftCo_LGunShootAir_Coll, sc::forward_with<at::ftCo_LGunShootAir_Coll, at::ft_80082C74, at::ftCo_800CE0CC>,
     rt::return_kind::none},
};
// A new port must be placed by its address; the build rejects a table out of order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0CDF
