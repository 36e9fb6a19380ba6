// The scope's charged-shot states, and the scope shot itself: on each fire
// frame of the animation the shots of a level are spent and the shot spawned
// at the muzzle, or the empty click plays when no level is left; with the
// interrupt hook that the later scope states share.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_rate_switch.h"
#include "game/shared/scope_variant.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScopeFire {
namespace {

namespace at {
constexpr u32 fn_800D8140 = 0x800D8140;
constexpr u32 fn_800D81D0 = 0x800D81D0;
constexpr u32 fn_800D8268 = 0x800D8268;
constexpr u32 fn_800D82EC = 0x800D82EC;
constexpr u32 fn_800D8378 = 0x800D8378;
constexpr u32 ftCo_ItemScopeFire_Anim = 0x800D83AC;
constexpr u32 ftCo_ItemScopeAirFire_Anim = 0x800D83F4;
constexpr u32 ftCo_ItemScopeFire_IASA = 0x800D843C;
constexpr u32 ftCo_ItemScopeAirFire_IASA = 0x800D8440;
constexpr u32 ftCo_ItemScopeFire_Phys = 0x800D8444;
constexpr u32 ftCo_ItemScopeAirFire_Phys = 0x800D8464;
constexpr u32 ftCo_ItemScopeFire_Coll = 0x800D8484;
constexpr u32 ftCo_ItemScopeAirFire_Coll = 0x800D84AC;
constexpr u32 fn_800D84D4 = 0x800D84D4;
constexpr u32 fn_800D86B8 = 0x800D86B8;

constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCommon_8007E7E4 = 0x8007E7E4;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_800CDE54 = 0x800CDE54;
constexpr u32 ftCo_800CDE74 = 0x800CDE74;
constexpr u32 ftCo_800CDE94 = 0x800CDE94;
constexpr u32 it_80291CCC = 0x80291CCC;
constexpr u32 it_80291FA8 = 0x80291FA8;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace ks = keep_frame_rate_switch;
namespace sv = scope_variant;

// The word at 0x2340 changes meaning with the state: the start states keep their charge there as a
// float, rapid fire its loop count, and the fire states the shot level. Read it only under the
// matching state.
constexpr u32 shot_level = 0x2340;  // s32
constexpr u32 kGroundFire = 160;
constexpr u32 kAirFire = 164;
constexpr u32 kKeepAnimation = 0x0C4C5080;
// Levels run from 0 to 9. A level is compared unsigned, so 0xFFFFFFFF, which the start code treats
// as no level, lies far above this bound and takes the empty-click path.
constexpr u32 kLevels = 10;
constexpr u32 kShotEffect = 1072;
constexpr u32 kClickEffect = 1029;
constexpr u32 kClickSound = 257;
constexpr u32 kVolume = 127;
constexpr u32 kBalance = 64;
constexpr ks::Hooks kHooks{at::fn_800D86B8, at::fn_800D8378};

// Enters a fire state with the level handed over in r4. Both arguments are taken from their
// registers before a call can overwrite them. The level is stored after the state entry and before
// the hooks go in, because fn_800D86B8 reads it back and the word may still hold the float bits of
// the charge.
template <u32 Self, u32 State, bool Air>
void enter_fire(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], level = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::x2210, 0);
  sv::enter<Self, State, Air, 0>(cpu, gobj, fp);
  rt::write32(cpu, fp + shot_level, level);
  ks::install_hooks<kHooks>(cpu, fp);
}

// The interrupt hook of the scope states after the start.
void fn_800D8378(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // The same call fire_anim makes when the animation ends, made here for a state that is cut
  // short. Without a held item it is skipped.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::held_item) != 0)
    call_from<at::fn_800D8378, at::ftCommon_8007E7E4>(cpu, {gobj, 1});
}

template <u32 Self>
void fire_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  call_from<Self, at::ftCommon_8007D92C>(cpu, {gobj});
  call_from<Self, at::ftCommon_8007E7E4>(cpu, {gobj, 1});
}

// Level 0 gives 252, levels 1 to 4 give 255 and levels from 5 give 256. The caller has already
// kept out levels of 10 and more.
u32 shot_sound(u32 level) {
  if (level == 0) return 252;
  return level < 5 ? 255 : 256;
}

// The scope shot of level r4, on a frame whose fire flag is up.
void fn_800D84D4(Cpu& cpu) {
  constexpr u32 self = at::fn_800D84D4;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], level = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 offset = r.gpr[1] + 20, position = r.gpr[1] + 32;
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::held_item) == 0) return;
  if (!flag(cpu, fp, f::script_shot)) return;
  // The flag is taken down before the shot is made, so one raised flag gives one shot or one
  // click, however often the hook runs before the flag is raised again.
  set_flag(cpu, fp, f::script_shot, false);
  // The item call receives the offset buffer, and ftCo_800CDE94 then takes it together with the
  // position buffer, so the two calls cannot change places.
  call_from<self, at::it_80291CCC>(cpu, {rt::read32(cpu, fp + f::held_item), offset});
  call_from<self, at::ftCo_800CDE94>(cpu, {fp, offset, position});
  if (level < kLevels) {
    const u32 item = rt::read32(cpu, fp + f::held_item);
    set_fpr(r, 1, f32_at(cpu, fp + f::facing_dir));
    call_from<self, at::it_80291FA8>(cpu, {item, position, level});
    // Depth is zeroed after the item call has been given the position, so the flattening applies
    // to the effect that follows and not to the shot.
    store_f32(cpu, position + 8, 0.0);
    // On PowerPC the caller of a variadic function tells it through a condition register bit
    // whether float registers carry arguments. None do here, so the bit is cleared before the
    // spawn.
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn, 0>(cpu, {kShotEffect, rt::read32(cpu, fp + f::gobj), position, fp + f::facing_dir});
    call_from<self, at::ft_PlaySFX, 0>(cpu, {fp, shot_sound(level), kVolume, kBalance});
  } else {
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn, 1>(cpu, {kClickEffect, gobj, position});
    call_from<self, at::ft_PlaySFX, 1>(cpu, {fp, kClickSound, kVolume, kBalance});
  }
}

void fn_800D86B8(Cpu& cpu) {
  // Passes the stored level on without a test of its own; fn_800D84D4 decides from the held item
  // and the fire flag whether anything happens.
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 level = rt::read32(cpu, gobj_user_data(cpu, gobj) + shot_level);
  call_from<at::fn_800D86B8, at::fn_800D84D4>(cpu, {gobj, level});
}

// The ground collision row is given the air switch fn_800D82EC and the air row the ground switch
// fn_800D8268, since each leads to the other situation. Both IASA rows are empty, so these
// callbacks let no input cut a shot short.
constexpr game::Port kPorts[] = {
    {at::fn_800D8140, enter_fire<at::fn_800D8140, kGroundFire, false>, rt::return_kind::none},
    {at::fn_800D81D0, enter_fire<at::fn_800D81D0, kAirFire, true>, rt::return_kind::none},
    {at::fn_800D8268, ks::port<at::fn_800D8268, false, kKeepAnimation, kHooks, sv::Of<kGroundFire>>,
     rt::return_kind::none},
    {at::fn_800D82EC, ks::port<at::fn_800D82EC, true, kKeepAnimation, kHooks, sv::Of<kAirFire>>,
     rt::return_kind::none},
    {at::fn_800D8378, fn_800D8378, rt::return_kind::none},
    {at::ftCo_ItemScopeFire_Anim, fire_anim<at::ftCo_ItemScopeFire_Anim>, rt::return_kind::none},
    {at::ftCo_ItemScopeAirFire_Anim, fire_anim<at::ftCo_ItemScopeAirFire_Anim>, rt::return_kind::none},
    {at::ftCo_ItemScopeFire_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ItemScopeAirFire_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ItemScopeFire_Phys, sc::forward<at::ftCo_ItemScopeFire_Phys, at::ftCo_800CDE54>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirFire_Phys, sc::forward<at::ftCo_ItemScopeAirFire_Phys, at::ftCo_800CDE74>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeFire_Coll, sc::forward_with<at::ftCo_ItemScopeFire_Coll, at::ft_800841B8, at::fn_800D82EC>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirFire_Coll,
     sc::forward_with<at::ftCo_ItemScopeAirFire_Coll, at::ft_80082C74, at::fn_800D8268>, rt::return_kind::none},
    {at::fn_800D84D4, fn_800D84D4, rt::return_kind::none},
    {at::fn_800D86B8, fn_800D86B8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScopeFire
