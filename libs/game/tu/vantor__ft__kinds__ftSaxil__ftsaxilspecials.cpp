// Saxil's side special: a catch that turns the caught fighter to Saxil's
// facing and releases it with the move's throw when the action script asks,
// and a reflector the action script switches on and off; the aerial form
// lifts the fighter once per airborne period. Landing and leaving the
// ground keep the frame, the catch and the reflector.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_saxil.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxilspecials {
namespace {

namespace at {
// Two groups of guest addresses: those this unit registers in kPorts, then the routines it calls
// or passes on. ReflectThink and OnReflect are written into the fighter's callback slots and
// SetFlags is passed as an argument, so they need a port although no code here calls them
// directly.
constexpr u32 ftSx_SpecialS_SetFlags = 0x8014665C;
constexpr u32 ftSx_SpecialS_Enter = 0x801466C4;
constexpr u32 ftSx_SpecialAirS_Enter = 0x8014677C;
constexpr u32 ftSx_SpecialS_Anim = 0x80146858;
constexpr u32 ftSx_SpecialAirS_Anim = 0x801468EC;
constexpr u32 ftSx_SpecialS_IASA = 0x80146980;
constexpr u32 ftSx_SpecialAirS_IASA = 0x80146984;
constexpr u32 ftSx_SpecialS_Phys = 0x80146988;
constexpr u32 ftSx_SpecialAirS_Phys = 0x801469BC;
constexpr u32 ftSx_SpecialS_GroundToAir = 0x801469F0;
constexpr u32 ftSx_SpecialAirS_AirToGround = 0x80146AD4;
constexpr u32 ftSx_SpecialS_Coll = 0x80146BB8;
constexpr u32 ftSx_SpecialAirS_Coll = 0x80146BE0;
constexpr u32 ftSx_SpecialS_ReflectThink = 0x80146C08;
constexpr u32 ftSx_SpecialS_OnReflect = 0x80146CC8;

constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ftColl_CreateReflectHit = 0x8007B23C;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_800BCF18 = 0x800BCF18;
constexpr u32 ftCo_800BD000 = 0x800BD000;
constexpr u32 ftCo_800DE2A8 = 0x800DE2A8;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sx = ft_saxil;

constexpr u32 kGround = 351, kAir = 352;
// Passed when the move switches between ground and air, along with the current animation frame. A
// fresh entry passes 0 and no frame.
constexpr u32 kSwitchFlags = 0x0C4C5082;
constexpr u32 kCatchMask = 0x40;
// The nine lowest bits, which include the 0x40 of kCatchMask.
constexpr u32 kAllCatches = 0x1FF;
constexpr u32 caught = 0x1A58;  // GObj of the fighter held by this one, 0 for none
constexpr u32 release_request = f::script_var0;
constexpr u32 reflect_request = f::script_var1;  // 1 on, 2 off
constexpr FlagBit kCatchArmed{0x221E, 0x02};
constexpr FlagBit kCaughtSomeone{0x2222, 0x20};
// The move's own record that the reflector is on. It sits in a different byte from the two reflect
// flags, and rearm_reflector relies on it to know whether they have to be restored.
constexpr FlagBit kReflectOn{0x2340, 0x80};
constexpr FlagBit kReflectA{0x2218, 0x10};
constexpr FlagBit kReflectB{0x2218, 0x08};

// The catch armed while nothing is held; the caught fighter's callback
// depends on the form that armed it.
template <u32 Self, bool Air>
void arm_catch(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // A ground/air switch can happen while a fighter is held. The full mask then goes to the same
  // routine SetFlags uses, and the return keeps a second catch from being armed over the first.
  if (rt::read32(cpu, fp + caught) != 0) {
    call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kAllCatches});
    return;
  }
  // Air is fixed at compile time, so a caller must name the form it has just entered: GroundToAir
  // passes true, AirToGround false.
  call_from<Self, at::ftCommon_8007E2D0>(
      cpu, {fp, kCatchMask, at::ftSx_SpecialS_SetFlags, 0, Air ? at::ftCo_800BD000 : at::ftCo_800BCF18});
}

// The state change cleared the on-reflect slot and the reflect flags.
void rearm_reflector(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // A reflector that was off has to stay off; without this test a ground/air switch would turn it
  // on.
  if (!flag(cpu, fp, kReflectOn)) return;
  set_flag(cpu, fp, kReflectA, true);
  set_flag(cpu, fp, kReflectB, true);
  rt::write32(cpu, fp + f::cb_reflect, at::ftSx_SpecialS_OnReflect);
}

// Runs through the address arm_catch hands over. The two flag changes come after both guest calls,
// so they have the last word on those bits.
void ftSx_SpecialS_SetFlags(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialS_SetFlags;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kAllCatches});
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  set_flag(cpu, fp, kCatchArmed, false);
  set_flag(cpu, fp, kCaughtSomeone, true);
}

// One body for both entries: Self is the address of the entry being run, and Air picks the motion
// state, the lift and the caught fighter's routine. Requests are cleared before the state change;
// the catch and ReflectThink are set up after it, because that change resets callback state.
template <u32 Self, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  rt::write32(cpu, fp + f::x2210, 0);
  // A request left over from an earlier use would otherwise be acted on by the first animation or
  // ReflectThink call.
  rt::write32(cpu, fp + release_request, 0);
  rt::write32(cpu, fp + reflect_request, 0);
  set_flag(cpu, fp, kReflectOn, false);
  if constexpr (Air) {
    // The word is 0 until the first aerial use and 1 afterwards, so a second use in the air keeps
    // the current vertical speed. The lift replaces that speed instead of adding to it, and is
    // copied as a raw word without float conversion.
    if (rt::read32(cpu, fp + sx::air_side_boost) == 0) {
      rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, sa + sx::sa::side_lift));
      rt::write32(cpu, fp + sx::air_side_boost, 1);
    }
  }
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAir : kGround, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  arm_catch<Self, Air>(cpu, gobj);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, at::ftSx_SpecialS_ReflectThink);
}

// The held fighter released on the first frame the action script asks
// while one is held (the request waits otherwise).
template <u32 Self, bool Air>
void animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + release_request) != 0) {
    // Read once before the calls, so both of them get the same fighter even if the caught slot
    // changes in between.
    const u32 victim = rt::read32(cpu, fp + caught);
    if (victim != 0) {
      call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, 0});
      call_from<Self, at::ftCo_800DE2A8>(cpu, {gobj, victim});
      call_from<Self, at::ftCo_80090780>(cpu, {victim});
      // Cleared inside the inner test on purpose. If the script asks on frame 5 and the catch
      // lands on frame 9, the request is still set and the throw follows; clearing it outside
      // would lose it.
      rt::write32(cpu, fp + release_request, 0);
    }
  }
  // Tested after the release, so a request arriving on the last frame still throws before the
  // state is left.
  if (sc::animation_ended<Self>(cpu, gobj))
    call_from<Self, Air ? sc::at::ftCo_Fall_Enter : sc::at::ft_8008A2BC>(cpu, {gobj});
}

// Its address is paired with ft_8008403C in the ftSx_SpecialS_Coll port. Unlike enter, it leaves
// both request words alone, so a pending release or reflector request carries over into the aerial
// form.
void ftSx_SpecialS_GroundToAir(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialS_GroundToAir;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  // Handing over the current frame makes the new state go on where the old one was: a switch at
  // frame 12 continues from 12, not from the start.
  sc::change_motion_state<self>(cpu, gobj, kAir, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
  call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  arm_catch<self, true>(cpu, gobj);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, at::ftSx_SpecialS_ReflectThink);
  rearm_reflector(cpu, gobj);
}

// Mirror of GroundToAir, paired with ft_80082C74 in the aerial collision port. It arms the
// grounded form of the catch.
void ftSx_SpecialAirS_AirToGround(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialAirS_AirToGround;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kGround, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
  arm_catch<self, false>(cpu, gobj);
  const u32 now = gobj_user_data(cpu, gobj);
  rt::write32(cpu, now + f::cb_coll_pos, at::ftSx_SpecialS_ReflectThink);
  // Landing ends the airborne period, so the next aerial use may lift again.
  rt::write32(cpu, now + sx::air_side_boost, 0);
  rearm_reflector(cpu, gobj);
}

// The action script's reflector word: 1 switches the reflect area on, 2
// off; either is consumed.
void ftSx_SpecialS_ReflectThink(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_SpecialS_ReflectThink;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  const u32 request = rt::read32(cpu, fp + reflect_request);
  // Values other than 1 and 2 are left in place. A 2 while the reflector is already off changes no
  // flags but is still consumed.
  if (request == 2) {
    if (flag(cpu, fp, kReflectOn)) {
      set_flag(cpu, fp, kReflectA, false);
      set_flag(cpu, fp, kReflectB, false);
      rt::write32(cpu, fp + f::cb_reflect, 0);
      // Must be cleared along with the other two flags, or the next ground/air switch would bring
      // the reflector back.
      set_flag(cpu, fp, kReflectOn, false);
    }
    rt::write32(cpu, fp + reflect_request, 0);
  } else if (request == 1) {
    // The descriptor is passed as an address inside the special attributes, not as a loaded value.
    call_from<self, at::ftColl_CreateReflectHit>(cpu, {gobj, sa + sx::sa::reflect_desc, at::ftSx_SpecialS_OnReflect});
    set_flag(cpu, fp, kReflectB, true);
    set_flag(cpu, fp, kReflectOn, true);
    rt::write32(cpu, fp + reflect_request, 0);
  }
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Enter and animation appear twice, once for each form. The physics ports forward to two routines
// in turn, and just the first differs between ground and air.
constexpr Port kPorts[] = {
    {at::ftSx_SpecialS_SetFlags, be::r3<ftSx_SpecialS_SetFlags>, rk::none},
    {at::ftSx_SpecialS_Enter, be::r3<enter<at::ftSx_SpecialS_Enter, false>>, rk::none},
    {at::ftSx_SpecialAirS_Enter, be::r3<enter<at::ftSx_SpecialAirS_Enter, true>>, rk::none},
    {at::ftSx_SpecialS_Anim, be::r3<animation<at::ftSx_SpecialS_Anim, false>>, rk::none},
    {at::ftSx_SpecialAirS_Anim, be::r3<animation<at::ftSx_SpecialAirS_Anim, true>>, rk::none},
    {at::ftSx_SpecialS_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialAirS_IASA, rt::empty_port, rk::none},
    {at::ftSx_SpecialS_Phys, sc::forward_each<kBody, sc::at::ft_80084F3C, at::ftColl_8007AEF8>, rk::none},
    {at::ftSx_SpecialAirS_Phys, sc::forward_each<kBody, at::ft_80084EEC, at::ftColl_8007AEF8>, rk::none},
    {at::ftSx_SpecialS_GroundToAir, be::r3<ftSx_SpecialS_GroundToAir>, rk::none},
    {at::ftSx_SpecialAirS_AirToGround, be::r3<ftSx_SpecialAirS_AirToGround>, rk::none},
    {at::ftSx_SpecialS_Coll, sc::forward_with<at::ftSx_SpecialS_Coll, at::ft_8008403C, at::ftSx_SpecialS_GroundToAir>,
     rk::none},
    {at::ftSx_SpecialAirS_Coll,
     sc::forward_with<at::ftSx_SpecialAirS_Coll, at::ft_80082C74, at::ftSx_SpecialAirS_AirToGround>, rk::none},
    {at::ftSx_SpecialS_ReflectThink, be::r3<ftSx_SpecialS_ReflectThink>, rk::none},
    {at::ftSx_SpecialS_OnReflect, rt::empty_port, rk::none},
};
// An entry added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxilspecials
