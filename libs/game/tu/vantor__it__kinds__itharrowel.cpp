// The harrowel creature: released, it falls until it lands, then stands with
// its animation looping and a random sound on a fixed period until its life
// timer runs out; it falls again when the ground goes and stands where it
// lands.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itharrowel {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275288 = 0x80275288;
constexpr u32 it_80276CB8 = 0x80276CB8;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 itHarrowel_Logic29_Spawned = 0x802D6FD0;
constexpr u32 it_802D705C = 0x802D705C;
constexpr u32 it_802D70A4 = 0x802D70A4;
constexpr u32 itHarrowel_UnkMotion0_Anim = 0x802D7120;
constexpr u32 itHarrowel_UnkMotion0_Phys = 0x802D7144;
constexpr u32 itHarrowel_UnkMotion0_Coll = 0x802D7164;
constexpr u32 it_802D718C = 0x802D718C;
constexpr u32 itHarrowel_UnkMotion1_Anim = 0x802D71E8;
constexpr u32 itHarrowel_UnkMotion1_Phys = 0x802D72E4;
constexpr u32 itHarrowel_UnkMotion1_Coll = 0x802D72E8;
constexpr u32 it_802D7328 = 0x802D7328;
constexpr u32 itHarrowel_UnkMotion2_Anim = 0x802D736C;
constexpr u32 itHarrowel_UnkMotion2_Phys = 0x802D7374;
constexpr u32 itHarrowel_UnkMotion2_Coll = 0x802D73A4;
}  // namespace at

namespace it = item;

// The kind's attribute block (kind data +4).
namespace attr {
// Passed on once, at spawning, before the creature enters its first state.
constexpr u32 start_scale = 0x0;   // f32
constexpr u32 life = 0x4;          // f32 frames
// Must be a positive whole number of frames, because the timer loaded from it is lowered in steps
// of 1.0 and compared with exactly 0.0. A period of 2.5 would go from 0.5 to -0.5 and miss it.
constexpr u32 sound_period = 0x8;  // f32 frames
}  // namespace attr

// Cleared at spawning and set on each entry into state 1. it_802D7328 does not itself clear it
// when the creature falls again.
constexpr FlagBit kStanding{0xE34, 0x80};
// Lowered only by state 1's Anim handler, so the period stands still during a later fall in state
// 2.
constexpr u32 kSoundTimer = 0xE38;  // f32
constexpr FlagBit kLandingMark{0xDCE, 0x01};

constexpr u32 kReleaseSound = 0x272F, kStandSounds = 0x2730, kStandSoundCount = 4;
constexpr u32 kVolume = 0x7F, kPan = 0x40;

// Sets up scale, sound, life, flag and timer first and enters state 0 last, through it_802D70A4,
// so the state starts with the item's own fields ready.
void itHarrowel_Logic29_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kReleaseSound, kVolume, kPan});
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  set_flag(cpu, ip, kStanding, false);
  // Starting with a full period keeps the first standing sound from playing at once on landing.
  store_f32(cpu, ip + kSoundTimer, f32_at(cpu, attrs + attr::sound_period));
  call_from<kBody, at::it_802D70A4>(cpu, {gobj});
}

// Shared landing handler for the first fall, state 0, and later falls, state 2. It clears the mark
// before going on to the standing state.
void it_802D705C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  set_flag(cpu, gobj_user_data(cpu, gobj), kLandingMark, false);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802D718C>(cpu, {gobj});
}

// The standing state entered, inside the caller's frame.
void enter_standing(Cpu& cpu, u32 gobj, u32 ip) {
  // State 1 is used for the first entry and also to start the animation over, which is why the
  // steps sit in a helper that opens no frame.
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  set_flag(cpu, ip, kStanding, true);
}

void it_802D718C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter_standing(cpu, gobj, gobj_user_data(cpu, gobj));
}

// Runs one standing frame: animation, then sound, then life. The sound comes before the life test,
// so it can still play on the very frame that ends the creature.
void itHarrowel_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A result of 0 means the animation has run out, and entering the same state again makes it
  // loop.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) enter_standing(cpu, gobj, ip);
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + kSoundTimer), 0.0)) {
    // Reloaded before the decrement below, so the frame that plays counts as the first of the next
    // period. With a period of 3, the sound plays on calls 4, 7 and 10.
    store_f32(cpu, ip + kSoundTimer, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::sound_period));
    call_from<kBody, at::it_80275288>(cpu, {gobj, kStandSoundCount, kStandSounds});
  }
  store_f32(cpu, ip + kSoundTimer, ppc::fsubs(f32_at(cpu, ip + kSoundTimer), 1.0));
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  // r3 is written last because the calls above reuse it. A life timer of 1.0 becomes 0.0 here and
  // gives the result 1.
  cpu.regs.gpr[3] = fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0) ? 1 : 0;
}

void itHarrowel_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The follow-up is passed as a guest address, not a host function, so it_802D7328 must stay
  // registered in kPorts.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802D7328});
  // Runs whether or not the step before it has already moved the creature into its falling state.
  call_from<kBody, at::it_80276CB8>(cpu, {gobj});
  // Neither step's result is used: in this state only the Anim handler can report the end.
  cpu.regs.gpr[3] = 0;
}

void it_802D7328(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 2, 2});
  // Comes after the state change, so it acts on state 2 and not on the state being left.
  call_with_floats(cpu, at::it_80273670, {gobj, 0}, {0.0});
}

namespace rk = rt::return_kind;

// Control runs from state 0 through it_802D705C to state 1, through it_802D7328 to state 2 when
// the floor is lost, and back through it_802D705C. State 2's Anim returns zero, so the life timer
// is not lowered by it during such a fall.
constexpr Port kPorts[] = {
    {at::itHarrowel_Logic29_Spawned, itHarrowel_Logic29_Spawned, rk::none},
    {at::it_802D705C, it_802D705C, rk::none},
    {at::it_802D70A4, creature::airborne_enter_state0_posed_flag_cleared, rk::none},
    {at::itHarrowel_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itHarrowel_UnkMotion0_Phys, creature::falling_step, rk::none},
    {at::itHarrowel_UnkMotion0_Coll, creature::release_landing_step<at::it_802D705C>, rk::r3},
    {at::it_802D718C, it_802D718C, rk::none},
    {at::itHarrowel_UnkMotion1_Anim, itHarrowel_UnkMotion1_Anim, rk::r3},
    {at::itHarrowel_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itHarrowel_UnkMotion1_Coll, itHarrowel_UnkMotion1_Coll, rk::r3},
    {at::it_802D7328, it_802D7328, rk::none},
    {at::itHarrowel_UnkMotion2_Anim, creature::returns_zero, rk::r3},
    {at::itHarrowel_UnkMotion2_Phys, item_kind::gravity, rk::none},
    {at::itHarrowel_UnkMotion2_Coll, item_kind::step_then<at::it_8026E15C, at::it_802D705C>, rk::r3},
};
// Keeps the table sorted by guest address; reordering entries by state number would break the
// build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itharrowel
