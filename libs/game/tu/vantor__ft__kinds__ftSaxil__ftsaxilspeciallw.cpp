// Saxil's down special: a projectile item made in front of a skeleton part
// when the action script asks for it, kept in a kind variable so that the
// end of the move, a hit or a KO removes it, and so that the item can say
// when it has gone by itself; grounded and aerial forms that switch at the
// animation frame reached.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_saxil.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxilspeciallw {
namespace {

namespace at {
constexpr u32 ftSx_SpecialLw_ClearDisableGObj = 0x80146198;
constexpr u32 ftSx_SpecialLw_RemoveDisable = 0x801461A8;
constexpr u32 ftSx_SpecialLw_Enter = 0x801461F0;
constexpr u32 ftSx_SpecialAirLw_Enter = 0x80146264;
constexpr u32 ftSx_SpecialLw_Anim = 0x801462DC;
constexpr u32 ftSx_SpecialAirLw_Anim = 0x80146338;
constexpr u32 ftSx_SpecialLw_IASA = 0x80146394;
constexpr u32 ftSx_SpecialAirLw_IASA = 0x80146398;
constexpr u32 ftSx_SpecialLw_Phys = 0x8014639C;
constexpr u32 ftSx_SpecialAirLw_Phys = 0x801463BC;
constexpr u32 ftSx_SpecialLw_GroundToAir = 0x80146410;
constexpr u32 ftSx_SpecialAirLw_AirToGround = 0x801464B0;
constexpr u32 ftSx_SpecialLw_Coll = 0x80146544;
constexpr u32 ftSx_SpecialAirLw_Coll = 0x8014656C;
constexpr u32 ftSx_SpecialLw_CreateDisable = 0x80146594;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ftSx_Init_OnDeath2 = 0x80144EE4;
constexpr u32 ftSx_Init_OnTakeDamage = 0x80144F18;
constexpr u32 itSaxilDisable_Logic67_Destroy = 0x802C49E0;
constexpr u32 itSaxilDisable_Logic67_SpawnSaxilDisable = 0x802C4A40;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sx = ft_saxil;

constexpr u32 kGround = 359, kAir = 360;
// One value serves both directions of the switch between floor and air; the entries pass 0
// instead.
constexpr u32 kSwitchFlags = 0x0C4C5082;
// An index, not a byte offset: the table is stepped in entries of 16 bytes, so this one lies at
// byte 432.
constexpr u32 kShotPart = 27;

u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The KO and interruption clean-ups, while a projectile is out.
void install_clean_ups(Cpu& cpu, u32 gobj) {
  // Called after a spawn and again after each switch between floor and air. Without an item the
  // two callback slots are left as they are, so the clean-ups are not installed for nothing.
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + sx::disable_item) == 0) return;
  rt::write32(cpu, fp + f::x21E4, at::ftSx_Init_OnDeath2);
  rt::write32(cpu, fp + f::x21DC, at::ftSx_Init_OnTakeDamage);
}

template <u32 Self>
void destroy_disable(Cpu& cpu, u32 gobj) {
  // Enters no guest frame of its own, so the caller must have one. The word is cleared after the
  // item is destroyed, which makes a second call return at the test for 0.
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = rt::read32(cpu, fp + sx::disable_item);
  if (item == 0) return;
  call_from<Self, at::itSaxilDisable_Logic67_Destroy>(cpu, {item});
  rt::write32(cpu, gobj_user_data(cpu, gobj) + sx::disable_item, 0);
}

// The item ended by itself: only the word goes.
void ftSx_SpecialLw_ClearDisableGObj(Cpu& cpu) {
  rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + sx::disable_item, 0);
}

// Does nothing when no projectile is out, so a caller need not check first.
void ftSx_SpecialLw_RemoveDisable(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  destroy_disable<at::ftSx_SpecialLw_RemoveDisable>(cpu, gobj);
}

template <u32 Self, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::x2210, 0);
  // A request left from an earlier move would make the projectile on the first run of
  // ftSx_SpecialLw_CreateDisable, so the word is cleared before the callback is installed.
  rt::write32(cpu, fp + f::script_var0, 0);
  // Starts the move with no projectile on record, so that neither the clean-ups nor
  // destroy_disable can act on an old value.
  rt::write32(cpu, fp + sx::disable_item, 0);
  // Only the vertical velocity is stopped; the sideways one carries on into the aerial form.
  if constexpr (Air) store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAir : kGround, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  // Stays installed while the state runs, as the callback does not empty its own slot. It returns
  // at once until the script asks for the projectile.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftSx_SpecialLw_CreateDisable);
}

template <u32 Self, bool Air>
void animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  // The projectile goes before the fighter leaves the state, so one that is still out does not
  // outlast the animation. The aerial form then falls and the grounded one takes the common
  // grounded exit.
  destroy_disable<Self>(cpu, gobj);
  call_from<Self, Air ? sc::at::ftCo_Fall_Enter : sc::at::ft_8008A2BC>(cpu, {gobj});
}

// The common aerial physics with the move's own gravity and fall speed.
void ftSx_SpecialAirLw_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirLw_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + sx::sa::lw_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + sx::sa::lw_fall_max));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  // The first float register held the gravity for the call above, so it has to be loaded again
  // with the slowing for this one.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_air_slowing));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

void ftSx_SpecialLw_GroundToAir(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialLw_GroundToAir;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  // The fighter leaves the edge without vertical speed, and the aerial physics builds the fall
  // from zero.
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<self>(cpu, gobj, kAir, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
  // The spawn callback and the clean-ups are put back after the state change, so a projectile can
  // still be asked for, or one already out removed, in the aerial form.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftSx_SpecialLw_CreateDisable);
  install_clean_ups(cpu, gobj);
  call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
}

void ftSx_SpecialAirLw_AirToGround(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirLw_AirToGround;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  // The animation goes on from the frame reached, so landing does not start the move again. This
  // function leaves the request word and the recorded item alone.
  sc::change_motion_state<self>(cpu, gobj, kGround, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftSx_SpecialLw_CreateDisable);
  install_clean_ups(cpu, gobj);
}

// Once per request of the action script: the projectile ahead of the
// joint of part 27 (the offset follows the facing), with the clean-ups when
// an item was made.
void ftSx_SpecialLw_CreateDisable(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialLw_CreateDisable;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::script_var0) == 0) return;
  const u32 sa = attrs(cpu, fp);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kShotPart);
  // The position is built in this function's guest frame, because both the joint routine and the
  // spawn take its address.
  const u32 pos = cpu.regs.gpr[1] + 16;
  call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, pos});
  // With the joint at x 10 and an offset of 5, facing 1 gives 15 and facing -1 gives 5. The height
  // offset below does not depend on the facing, and z stays that of the joint.
  store_f32(cpu, pos,
            ppc::fmadds(f32_at(cpu, sa + sx::sa::lw_shot_ahead), f32_at(cpu, fp + f::facing_dir), f32_at(cpu, pos)));
  store_f32(cpu, pos + 4, ppc::fadds(f32_at(cpu, pos + 4), f32_at(cpu, sa + sx::sa::lw_shot_up)));
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  // The result is stored before install_clean_ups runs, because that function reads this word to
  // decide. When no item was made the word is 0 and no clean-up is installed.
  rt::write32(cpu, fp + sx::disable_item,
              call_from<self, at::itSaxilDisable_Logic67_SpawnSaxilDisable>(cpu, {gobj, pos}));
  install_clean_ups(cpu, gobj);
  // Answers the request: later runs return at the top until the script sets the word again. It is
  // cleared even when no item was made, so a failed spawn is not tried again on the next frame.
  rt::write32(cpu, fp + f::script_var0, 0);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// The item's own end and the removal by the fighter are separate entries: the first clears only
// the word, the second destroys the item as well.
constexpr Port kPorts[] = {
    {at::ftSx_SpecialLw_ClearDisableGObj, ftSx_SpecialLw_ClearDisableGObj, rk::none},
    {at::ftSx_SpecialLw_RemoveDisable, be::r3<ftSx_SpecialLw_RemoveDisable>, rk::none},
    {at::ftSx_SpecialLw_Enter, be::r3<enter<at::ftSx_SpecialLw_Enter, false>>, rk::none},
    {at::ftSx_SpecialAirLw_Enter, be::r3<enter<at::ftSx_SpecialAirLw_Enter, true>>, rk::none},
    {at::ftSx_SpecialLw_Anim, be::r3<animation<at::ftSx_SpecialLw_Anim, false>>, rk::none},
    {at::ftSx_SpecialAirLw_Anim, be::r3<animation<at::ftSx_SpecialAirLw_Anim, true>>, rk::none},
    {at::ftSx_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialLw_Phys, sc::forward<kBody, sc::at::ft_80084F3C>, rk::none},
    {at::ftSx_SpecialAirLw_Phys, be::r3<ftSx_SpecialAirLw_Phys>, rk::none},
    {at::ftSx_SpecialLw_GroundToAir, be::r3<ftSx_SpecialLw_GroundToAir>, rk::none},
    {at::ftSx_SpecialAirLw_AirToGround, be::r3<ftSx_SpecialAirLw_AirToGround>, rk::none},
    {at::ftSx_SpecialLw_Coll,
     sc::forward_with<at::ftSx_SpecialLw_Coll, at::ft_8008403C, at::ftSx_SpecialLw_GroundToAir>, rk::none},
    {at::ftSx_SpecialAirLw_Coll,
     sc::forward_with<at::ftSx_SpecialAirLw_Coll, at::ft_80082C74, at::ftSx_SpecialAirLw_AirToGround>, rk::none},
    {at::ftSx_SpecialLw_CreateDisable, be::r3<ftSx_SpecialLw_CreateDisable>, rk::none},
};
// Guards the ascending address order of the table at build time, so a new entry must be placed by
// its address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxilspeciallw
