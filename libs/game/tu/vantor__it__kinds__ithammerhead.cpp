// The hammer's loose head: its launch along the hammer's direction, the
// airborne, held and resting states, the lifetime that flickers the model
// out, and its hit reactions.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_ithammerhead {
namespace {

namespace at {
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_802728C8 = 0x802728C8;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80299C48 = 0x80299C48;
constexpr u32 itHammerHead_Logic40_Spawned = 0x80299D4C;
constexpr u32 it_80299D7C = 0x80299D7C;
constexpr u32 itHammerHead_Logic40_PickedUp = 0x80299DD0;
constexpr u32 itHammerhead_UnkMotion1_Anim = 0x80299E1C;
constexpr u32 itHammerhead_UnkMotion1_Phys = 0x80299E24;
constexpr u32 itHammerHead_Logic40_Dropped = 0x80299E28;
constexpr u32 itHammerHead_Logic40_Thrown = 0x80299E48;
constexpr u32 itHammerhead_UnkMotion2_Anim = 0x80299E9C;
constexpr u32 itHammerhead_UnkMotion2_Phys = 0x80299F1C;
constexpr u32 itHammerhead_UnkMotion2_Coll = 0x80299F68;
constexpr u32 it_80299F94 = 0x80299F94;
constexpr u32 it_80299FB4 = 0x80299FB4;
constexpr u32 itHammerhead_UnkMotion3_Anim = 0x8029A000;
constexpr u32 itHammerhead_UnkMotion3_Phys = 0x8029A080;
constexpr u32 itHammerhead_UnkMotion3_Coll = 0x8029A084;
constexpr u32 itHammerHead_Logic40_DmgDealt = 0x8029A0B0;
constexpr u32 itHammerHead_Logic40_Clanked = 0x8029A0B8;
constexpr u32 itHammerHead_Logic40_HitShield = 0x8029A0C0;
constexpr u32 itHammerHead_Logic40_Reflected = 0x8029A0C8;
constexpr u32 itHammerHead_Logic40_DmgReceived = 0x8029A0EC;
constexpr u32 itHammerHead_Logic40_EvtUnk = 0x8029A0F4;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;

// The head's attribute block (kind data +4).
namespace attr {
// Multiplies both parts of the throw direction in it_80299C48. It scales the facing-signed x and
// the y, but not kUpwardPush.
constexpr u32 launch_speed = 0x00;  // f32
constexpr u32 life = 0x04;          // f32, frames
}  // namespace attr

// The item common data's frames of lifetime from which the model flickers.
constexpr u32 kCommonFlickerStart = 0x34;  // u32

constexpr u32 kKind = 40;
// The spawn descriptor is built on the guest stack, 0x1C above the stack pointer. That leaves it
// 136 - 28 = 108 bytes in this frame, so a longer descriptor needs a larger kSpawnFrame.
constexpr u32 kSpawnFrame = 136, kDesc = 0x1C;
constexpr u32 kLifeFrame = 8, kLaunchFrame = 24, kPickUpFrame = 32, kCountdownFrame = 24, kFallFrame = 32,
              kLandFrame = 32;
// State numbers as passed to Item_80268E5C. They must agree with the numbered Anim, Phys and Coll
// entries of kPorts.
constexpr u32 kLaunched = 0, kHeld = 1, kAirborne = 2, kResting = 3;
// Added after the direction is scaled by the speed, so it lifts slow and fast launches by the same
// amount.
constexpr f64 kUpwardPush = 0.5;

// Opens no guest frame of its own, so the caller must have entered one before coming here.
void reset_life(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, item::kind_attrs(cpu, ip) + attr::life)});
}

// Airborne (marked so unless it already is), grabbable, then State.
template <u32 State, u32 Options>
void take_off(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLaunchFrame);
  // Both values are taken before the first call, because guest calls reuse r3 for their own
  // arguments and results.
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A collision mode of 1 means the item is already marked airborne, and the marking call is then
  // skipped.
  if (word(cpu, ip + it::coll_mode) != 1) call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, Options});
}

// Called by the hammer's throw with the owner in r3, the start position in r4, the normalized
// direction in r5 and the side in f1. The direction's x arrives non-negative, so the sign of the
// flight comes from f1 alone.
void it_80299C48(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], direction = r.gpr[5];
  // Read before any call, since f1 is a volatile register that callees may overwrite. The value is
  // needed again after the item exists.
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kKind, start, projectile_spawn::StartZ::zeroed, owner);
  // Head and tail together fill the one descriptor, so both must have run before Item_80268B18
  // reads it.
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // Without an item there is nothing to launch. The hammer lowers its count before calling here,
  // so a failed spawn still uses up its head.
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The launched state is entered first and the facing and velocity are stored after it, so the
  // values written below are the ones that remain.
  call_from<kBody, at::it_80299D7C>(cpu, {gobj});
  store_f32(cpu, ip + it::facing, facing);
  const f64 speed = f32_at(cpu, attrs + attr::launch_speed);
  // With facing -1, direction x 0.6 and speed 2, the x velocity is -1 * (0.6 * 2) = -1.2.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::facing), ppc::fmuls(f32_at(cpu, direction), speed)));
  // The facing plays no part in the vertical speed: direction y 0.8 at speed 2 gives 0.8 * 2 + 0.5
  // = 2.1. The fused multiply-add rounds once, so splitting it into two operations could change
  // the last bit.
  store_f32(cpu, ip + it::vel + 4, ppc::fmadds(f32_at(cpu, direction + 4), speed, kUpwardPush));
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
}

// Sets the lifetime only. The first state is chosen by it_80299C48, which enters it through
// it_80299D7C once the item has been created.
void itHammerHead_Logic40_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLifeFrame);
  reset_life(cpu, cpu.regs.gpr[3]);
}

// Gives the head its full life value again, however little was left. The port for state 1's Anim
// just returns zero, so the countdown does not run while the head is held.
void itHammerHead_Logic40_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPickUpFrame);
  const u32 gobj = cpu.regs.gpr[3];
  reset_life(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 2});
}

// States 2 and 3: the lifetime counts down; in its last frames the model
// flickers.
void itHammerhead_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCountdownFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The timer is lowered before it is tested, so a timer of 1.0 reaches 0.0 and ends the life in
  // this same call.
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  const f64 life = f32_at(cpu, ip + it::life_timer);
  if (fcmp_less_or_equal(cpu.regs, life, 0.0)) {
    // A result of 1 reports that the life is over. The early return also skips the flicker step on
    // that last frame.
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 common = word(cpu, sda_address(cpu, at::it_804D6D28));
  const u32 flicker_start = word(cpu, common + kCommonFlickerStart);
  // Both states' code is the same, so state 2's conversion slot serves.
  const f64 start = ppc::frsp(int_to_float<at::itHammerhead_UnkMotion2_Anim>(cpu, 0, flicker_start, false));
  // The bound is inclusive. With a flicker start of 60, a timer that has just dropped to 61 does
  // nothing, while 60 and everything below it down to the end calls the flicker step.
  if (fcmp_greater_or_equal(cpu.regs, start, life)) call_from<kBody, at::it_802728C8>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void itHammerhead_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFallFrame);
  item_shared::flight_physics_steps(cpu);
}

// Reached from state 2's collision step by way of it_80299F94, which only passes the call on.
void it_80299FB4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLandFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Fall and drift are both cleared before the resting state is entered; the z component is not
  // written here.
  store_f32(cpu, ip + it::vel + 4, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kResting, 1});
}

namespace rk = rt::return_kind;

// Dropping passes on to the thrown handler, so both enter state 2 with options 6. State 2's
// collision step leads to it_80299FB4 and state 3, and state 3's step is given the thrown handler,
// which makes the head airborne again. The life timer runs through both states without being reset
// by these handlers.
constexpr Port kPorts[] = {
    {at::it_80299C48, it_80299C48, rk::none},
    {at::itHammerHead_Logic40_Spawned, itHammerHead_Logic40_Spawned, rk::none},
    {at::it_80299D7C, take_off<kLaunched, 5>, rk::none},
    {at::itHammerHead_Logic40_PickedUp, itHammerHead_Logic40_PickedUp, rk::none},
    {at::itHammerhead_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itHammerhead_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itHammerHead_Logic40_Dropped, item_kind::pass_on<at::itHammerHead_Logic40_Thrown>, rk::none},
    {at::itHammerHead_Logic40_Thrown, take_off<kAirborne, 6>, rk::none},
    {at::itHammerhead_UnkMotion2_Anim, itHammerhead_UnkMotion2_Anim, rk::r3},
    {at::itHammerhead_UnkMotion2_Phys, itHammerhead_UnkMotion2_Phys, rk::none},
    {at::itHammerhead_UnkMotion2_Coll, item_kind::step_then<at::it_8026E15C, at::it_80299F94>, rk::r3},
    {at::it_80299F94, item_kind::pass_on<at::it_80299FB4>, rk::none},
    {at::it_80299FB4, it_80299FB4, rk::none},
    {at::itHammerhead_UnkMotion3_Anim, itHammerhead_UnkMotion2_Anim, rk::r3},
    {at::itHammerhead_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itHammerhead_UnkMotion3_Coll, item_kind::step_then<at::it_8026D62C, at::itHammerHead_Logic40_Thrown>, rk::r3},
    {at::itHammerHead_Logic40_DmgDealt, rt::return_zero_port, rk::r3},
    {at::itHammerHead_Logic40_Clanked, rt::return_zero_port, rk::r3},
    {at::itHammerHead_Logic40_HitShield, rt::return_zero_port, rk::r3},
    {at::itHammerHead_Logic40_Reflected, item_kind::step_then<at::it_80273030>, rk::r3},
    {at::itHammerHead_Logic40_DmgReceived, rt::return_zero_port, rk::r3},
    {at::itHammerHead_Logic40_EvtUnk, item_shared::evt_unk, rk::none},
};
// The entries must stay in ascending address order. One inserted out of place stops the build
// here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithammerhead
