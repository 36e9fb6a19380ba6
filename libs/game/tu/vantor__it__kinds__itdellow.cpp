// The creature that lands, stands and lays items for a drawn number of
// cycles before it leaves, and the item it lays besides eggs: a short-lived
// item that rests, falls, is held and runs down its lifetime.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_launch.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itdellow {
namespace {

namespace at {
// Runs a creature and the item it lays as guest functions, which take their arguments from the
// emulated registers, work on records in guest memory and are bound to guest addresses in kPorts.
// Set-up in it_802D5050 draws the number of laying cycles and enters the airborne state. While the
// creature stands, it_802D53AC passes a finished state to it_802D5124, which moves kPhase on and
// re-enters through it_802D533C. That entry installs it_802D52E4, which answers a nonzero
// kLayRequest by having it_802D51C8 lay something. Falling leaves kPhase and kLayCount alone, so
// landing resumes the cycle where it stopped.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026D3CC = 0x8026D3CC;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_80274ED8 = 0x80274ED8;
constexpr u32 it_802754BC = 0x802754BC;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_80279D38 = 0x80279D38;
constexpr u32 it_80288C88 = 0x80288C88;
constexpr u32 it_802D5050 = 0x802D5050;
constexpr u32 it_802D50F0 = 0x802D50F0;
constexpr u32 it_802D5124 = 0x802D5124;
constexpr u32 it_802D51C8 = 0x802D51C8;
constexpr u32 it_802D52E4 = 0x802D52E4;
constexpr u32 it_802D533C = 0x802D533C;
constexpr u32 it_802D53AC = 0x802D53AC;
constexpr u32 it_802D53F0 = 0x802D53F0;
constexpr u32 it_802D53F4 = 0x802D53F4;
constexpr u32 it_802D5420 = 0x802D5420;
constexpr u32 it_802D546C = 0x802D546C;
constexpr u32 itDellow_UnkMotion5_Anim = 0x802D54C4;
constexpr u32 itDellow_UnkMotion5_Phys = 0x802D54CC;
constexpr u32 itDellow_UnkMotion5_Coll = 0x802D54FC;
constexpr u32 itDellow_UnkMotion6_Anim = 0x802D5528;
constexpr u32 itDellow_UnkMotion6_Phys = 0x802D5530;
constexpr u32 it_802D5560 = 0x802D5560;
constexpr u32 it_802D55DC = 0x802D55DC;
constexpr u32 it_802D5600 = 0x802D5600;
constexpr u32 it_802D5620 = 0x802D5620;
constexpr u32 it_802D5648 = 0x802D5648;
constexpr u32 it_802D56F0 = 0x802D56F0;
constexpr u32 it_802D5710 = 0x802D5710;
constexpr u32 itDellow_Logic44_Spawned = 0x802D57D0;
constexpr u32 it_802D582C = 0x802D582C;
constexpr u32 it_802D5884 = 0x802D5884;
constexpr u32 it_802D58BC = 0x802D58BC;
constexpr u32 it_802D58C0 = 0x802D58C0;
constexpr u32 it_802D58EC = 0x802D58EC;
constexpr u32 itDellow_UnkMotion3_Anim = 0x802D5914;
constexpr u32 itDellow_UnkMotion3_Phys = 0x802D594C;
constexpr u32 itDellow_UnkMotion3_Coll = 0x802D597C;
constexpr u32 itDellow_Logic44_PickedUp = 0x802D59A8;
constexpr u32 itDellow_UnkMotion2_Anim = 0x802D59D0;
constexpr u32 itDellow_UnkMotion2_Phys = 0x802D59D8;
constexpr u32 itDellow_Logic44_Dropped = 0x802D59DC;
constexpr u32 itDellow_Logic44_EnteredAir = 0x802D5A04;
constexpr u32 it_802D5A2C = 0x802D5A2C;
constexpr u32 it_802D5A64 = 0x802D5A64;
constexpr u32 it_802D5A68 = 0x802D5A68;
constexpr u32 itDellow_Logic44_EvtUnk = 0x802D5A9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;

// The creature's attribute block (kind data +4).
namespace attr {
// Byte offsets from the address item::kind_attrs returns for the creature's own item; floats are
// read with f32_at and integers with word.
constexpr u32 start_scale = 0x00;      // f32
constexpr u32 lay_spread_x = 0x04;     // f32, largest horizontal launch speed
constexpr u32 lay_speed_y = 0x08;      // f32
constexpr u32 knock_damage = 0x0C;     // f32, damage taken that knocks it away
constexpr u32 lay_count_min = 0x10;    // s32
constexpr u32 lay_count_range = 0x14;  // s32, TUL_Randi argument
constexpr u32 egg_odds = 0x18;         // s32, TUL_Randi argument: 0 lays an egg
}  // namespace attr

// The laid item's attribute block.
namespace laid_attr {
// These offsets start from the same kind_attrs base but suit the laid item: offset 0 is a lifetime
// here and a scale in the creature's block, so the two sets can't be mixed.
constexpr u32 lifetime = 0x00;  // f32
constexpr u32 word = 0x04;      // copied to the item's first kind word
}  // namespace laid_attr

// The creature's variables.
constexpr u32 kPhase = 0xE34;          // s32: the standing state to enter, 2, 3 or 4
// Tested for zero after the decrement, so it has to start at 1 or more; from 0 it would wrap round
// instead of ending the phase.
constexpr u32 kLayCount = 0xE38;       // s32: cycles of phase 3 left
// Filled once at set-up from it_8026D3CC and read at each lay; zero means eggs without a draw.
constexpr u32 kExtraAllowed = 0xE3C;   // u32: whether the laid item may be of kind 205
constexpr u32 kLayRequest = it::xDAC;  // the script's request to lay

// The phase values double as state numbers, because it_802D533C passes kPhase straight to
// Item_80268E5C; renumbering a phase would enter a different state.
constexpr u32 kFirstPhase = 2, kLayingPhase = 3, kLastPhase = 4;
constexpr u32 kLandedState = 1, kFallState = 5, kKnockedState = 6;
constexpr u32 kLaidKind = 205;
constexpr u32 kLayJoint = 32;
constexpr u32 kAppearSound = 10043, kLaySound = 10044, kSoundVolume = 127, kSoundPan = 64;

// Where the functions keep their locals, from r1.
constexpr u32 kLayPos = 0x14, kLayVel = 0x20;
// The descriptor begins 8 bytes into the 104-byte frame of it_802D5710, which leaves 96 bytes for
// it. In it_802D51C8 the position fills 0x14 to 0x1F and the velocity follows directly at 0x20.
constexpr u32 kSpawnDesc = 0x08;

// Gives the guest address of the item record behind a GObj; the kPhase, kLayCount and similar
// offsets are added to this address, not to the GObj.
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Takes the item address rather than the GObj. The call loads its own arguments into the
// registers, so a result still waiting in r3 must be saved first.
void play(Cpu& cpu, u32 ip, u32 sound) {
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kSoundVolume, kSoundPan});
}

// ---- The creature ----

void it_802D5050(Cpu& cpu) {
  // The GObj, item and attribute addresses are copied into locals before the first call, since
  // later calls reuse r3.
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::facing, 0.0);
  set_word(cpu, ip + kPhase, kFirstPhase);
  // The drawn number is added to the minimum: with a minimum of 3 and a draw of 2, phase 3 runs
  // for 5 cycles.
  const u32 extra = call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, attrs + attr::lay_count_range)});
  set_word(cpu, ip + kLayCount, extra + word(cpu, attrs + attr::lay_count_min));
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  // The item mask test takes no argument: r3 stays as the release start left it.
  set_word(cpu, ip + kExtraAllowed, call_from<kBody, at::it_8026D3CC>(cpu));
  play(cpu, ip, kAppearSound);
  // Cleared before the first state is entered, so that no leftover value counts as a request to
  // lay.
  set_word(cpu, ip + kLayRequest, 0);
  call_from<kBody, at::it_802D5560>(cpu, {gobj});
}

// Phase 2 becomes 3; phase 3 uses up a cycle and becomes 4 once none is
// left; phase 4 ends the creature (r3 = 1) without a state change.
void it_802D5124(Cpu& cpu) {
  // With a count of 3, the end of state 2 leads to state 3, whose successive ends leave 2, 1 and
  // 0. State 3 is therefore played three times before state 4, and the end of state 4 returns 1.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 phase = word(cpu, ip + kPhase);
  if (phase == kLastPhase) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (phase == kLayingPhase) {
    set_word(cpu, ip + kLayCount, word(cpu, ip + kLayCount) - 1);
    // The word is read back after the decrement, so the cycle that brings it to 0 is the one that
    // selects the last phase.
    set_word(cpu, ip + kPhase, word(cpu, ip + kLayCount) == 0 ? kLastPhase : kLayingPhase);
  } else if (phase == kFirstPhase) {
    set_word(cpu, ip + kPhase, kLayingPhase);
  }
  // Phase 3 re-enters its own state here while cycles remain, which also clears the request and
  // installs the laying hook again.
  call_from<kBody, at::it_802D533C>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// Lays an egg or, when the set-up allowed it and the draw says so, an item
// of kind 205, from joint 32 with a random horizontal speed.
void it_802D51C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 pos = cpu.regs.gpr[1] + kLayPos, vel = cpu.regs.gpr[1] + kLayVel;
  call_from<kBody, at::TUL_Randf>(cpu);
  // Moves the draw in f1 to a range centred on zero: 0.75 becomes 0.5 and 0.25 becomes -0.5. With
  // a spread of 1.2 these give horizontal speeds of 0.6 and -0.6.
  const f64 centred = ppc::fmuls(2.0, ppc::fsubs(cpu.regs.fpr[1].ps0, 0.5));
  store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, attrs + attr::lay_spread_x), centred));
  store_f32(cpu, vel + 4, f32_at(cpu, attrs + attr::lay_speed_y));
  store_f32(cpu, vel + 8, 0.0);
  // The facing follows the sign of the horizontal speed; a speed of exactly 0 counts as forward.
  const bool backward = !fcmp_greater_or_equal(cpu.regs, f32_at(cpu, vel), 0.0);
  // Table entries are 4-byte guest pointers, so joint 32 is read 128 bytes into the table.
  const u32 joint = word(cpu, word(cpu, ip + it::joint_table) + 4 * kLayJoint);
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, pos});
  // Must follow the joint call, which is given this buffer to fill; clearing z earlier could be
  // overwritten.
  store_f32(cpu, pos + 8, 0.0);
  const f64 dir = backward ? -1.0 : 1.0;
  // The egg maker is the default. The && skips the draw when kind 205 isn't allowed, so in that
  // case no random number is used up. When it is allowed, a draw of 0 keeps the egg and any other
  // draw switches to it_802D5710.
  u32 maker = at::it_80288C88;
  if (word(cpu, ip + kExtraAllowed) != 0 &&
      call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, attrs + attr::egg_odds)}) != 0)
    maker = at::it_802D5710;
  // Loaded after the odds draw, because that call puts its own argument and result in r3. Both
  // makers are called with the same registers: the creature, position and velocity in r3 to r5 and
  // the facing in f1.
  set_args(cpu, {gobj, pos, vel});
  cpu.regs.fpr[1] = {dir, dir};
  call_through_pointer(cpu, maker, 3);
  // No argument is passed, so it_80274ED8 finds the maker's result still in r3; a result of 0
  // means nothing was made and skips the call.
  if (cpu.regs.gpr[3] != 0) call_from<kBody, at::it_80274ED8>(cpu);
}

// Installed as a state hook by it_802D533C. Any nonzero request gives one lay and one sound, and
// clearing the word afterwards keeps the next run from laying again.
void it_802D52E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + kLayRequest) == 0) return;
  call_from<kBody, at::it_802D51C8>(cpu, {gobj});
  play(cpu, ip, kLaySound);
  set_word(cpu, ip + kLayRequest, 0);
}

// The common way into states 2, 3 and 4, used both by it_802D5124 and by the landing step
// it_802D50F0. kPhase must hold the wanted state before the call.
void it_802D533C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, word(cpu, ip + kPhase), 2});
  // A request not yet answered in the previous state is dropped here.
  set_word(cpu, ip + kLayRequest, 0);
  creature::pause_effects_while_frozen(cpu, ip);
  // Written after the state change, so the hook stands whatever Item_80268E5C did to this word.
  set_word(cpu, ip + it::state_hooks, at::it_802D52E4);
}

// A nonzero result from it_80272C6C keeps the current state and returns 0. On zero the phase moves
// on, and the r3 set by it_802D5124, 1 for the end of the creature, passes through as this
// function's result.
void it_802D53AC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    call_from<kBody, at::it_802D5124>(cpu, {gobj});
    return;
  }
  cpu.regs.gpr[3] = 0;
}

// The landing action given to release_landing_step for the airborne start. It enters state 1
// without touching kPhase or installing the laying hook, so the standing cycle begins later,
// through it_802D533C.
void it_802D5420(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kLandedState, 2});
  call_from<kBody, at::it_802756E0>(cpu, {gobj});
  call_from<kBody, at::it_802754D4>(cpu, {gobj});
  call_from<kBody, at::it_802754BC>(cpu, {gobj});
}

// The fall given to it_802D53F4 as its follow-on. The phase and the remaining count are kept, and
// landing from state 5 goes through it_802D50F0 back into the state kPhase names.
void it_802D546C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFallState, 1});
  // A lay requested just before the fall is lost rather than carried over to the landing.
  set_word(cpu, ip + kLayRequest, 0);
  creature::pause_effects_while_frozen(cpu, ip);
}

// Knocked away once the damage taken reaches the attribute; r3 = 0.
void it_802D5648(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The damage total is stored as an integer, so it is converted and rounded to single precision
  // before being compared with the float attribute.
  const f64 damage = ppc::frsp(int_to_float<at::it_802D5648>(cpu, 0, word(cpu, ip + it::damage_total), true));
  // Reaching the limit is enough: with an attribute of 10, a total of 9 leaves the creature alone
  // and 10 knocks it away. The current state isn't checked, so a later call with the limit still
  // met enters state 6 again.
  if (fcmp_greater_or_equal(cpu.regs, damage, f32_at(cpu, attrs + attr::knock_damage))) {
    call_from<kBody, at::it_80279D38>(cpu, {gobj});
    store_f32(cpu, ip + it::facing, 0.0);
    // Unlike its neighbours, this call takes the item address, not the GObj.
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    call_from<kBody, at::it_802756D0>(cpu, {gobj});
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kKnockedState, 2});
    call_with_floats(cpu, at::it_80273670, {gobj, 0}, {0.0});
  }
  cpu.regs.gpr[3] = 0;
}

// ---- The laid item of kind 205 ----

// Creates one (r3 the creature, r4 a position whose z is dropped, r5 a
// velocity, f1 the facing); its GObj or 0.
void it_802D5710(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, 104);
  const rt::Regs& r = cpu.regs;
  // The arguments are copied out first, because r refers to the live registers and the helper
  // calls below may change them.
  const u32 gobj = r.gpr[3], position = r.gpr[4], velocity = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 desc = r.gpr[1] + kSpawnDesc;
  projectile_spawn::fill_kind_and_start(cpu, desc, kLaidKind, position, projectile_spawn::StartZ::zeroed);
  // Has to follow fill_kind_and_start, since it copies the start position just written, with its
  // zeroed z, into the second position field.
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, ppc::frsp(facing));
  // This field is a halfword; a 32-bit store would also overwrite the two bytes after it.
  rt::write16(cpu, desc + d::spawn_arg, 0);
  copy_words(cpu, desc + d::vel, velocity, 12);
  creature::launched_by(cpu, desc, item_of(cpu, gobj), gobj);
  set_word(cpu, desc + d::hit_group, 0);
  // The new GObj, or 0, stays in r3 as this function's result, which it_802D51C8 tests after the
  // call.
  call_from<kBody, at::Item_80268B18>(cpu, {desc});
}

// Its lifetime and kind word first, then the falling state.
void itDellow_Logic44_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + laid_attr::lifetime)});
  set_word(cpu, ip + it::xE34, word(cpu, attrs + laid_attr::word));
  call_from<kBody, at::it_802D58EC>(cpu, {gobj});
}

// The landing follow-on for the laid item, named in kPorts by both itDellow_UnkMotion3_Coll and
// it_802D5A68.
void it_802D582C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  item_kind::land_steps<item_kind::ZeroFrom::z>(cpu, gobj, item_of(cpu, gobj));
}

namespace rk = rt::return_kind;

// Pairs each guest address with its host function and says whether a result is returned in r3.
// Entries are in rising address order, and a new one must go in its sorted place. Shared templates
// take their follow-on steps as guest addresses, as in it_802D53F4, which names it_802D546C.
constexpr Port kPorts[] = {
    {at::it_802D5050, it_802D5050, rk::none},
    {at::it_802D50F0, creature::stop_then<at::it_802D533C, 24>, rk::none},
    {at::it_802D5124, it_802D5124, rk::r3},
    {at::it_802D51C8, it_802D51C8, rk::none},
    {at::it_802D52E4, it_802D52E4, rk::none},
    {at::it_802D533C, it_802D533C, rk::none},
    {at::it_802D53AC, it_802D53AC, rk::r3},
    {at::it_802D53F0, creature::returns_at_once, rk::none},
    {at::it_802D53F4, item_kind::step_then<at::it_8026D62C, at::it_802D546C>, rk::r3},
    {at::it_802D5420, it_802D5420, rk::none},
    {at::it_802D546C, it_802D546C, rk::none},
    {at::itDellow_UnkMotion5_Anim, creature::returns_zero, rk::r3},
    {at::itDellow_UnkMotion5_Phys, item_kind::gravity, rk::none},
    {at::itDellow_UnkMotion5_Coll, item_kind::step_then<at::it_8026E15C, at::it_802D50F0>, rk::r3},
    {at::itDellow_UnkMotion6_Anim, creature::returns_zero, rk::r3},
    {at::itDellow_UnkMotion6_Phys, item_kind::gravity, rk::none},
    {at::it_802D5560, creature::airborne_enter_state0_posed_flag_cleared, rk::none},
    {at::it_802D55DC, creature::grow_in, rk::r3},
    {at::it_802D5600, creature::falling_step, rk::none},
    {at::it_802D5620, creature::release_landing_step<at::it_802D5420>, rk::r3},
    {at::it_802D5648, it_802D5648, rk::r3},
    {at::it_802D56F0, creature::forget_departing, rk::none},
    {at::it_802D5710, it_802D5710, rk::r3},
    {at::itDellow_Logic44_Spawned, itDellow_Logic44_Spawned, rk::none},
    {at::it_802D582C, it_802D582C, rk::none},
    {at::it_802D5884, creature::count_down_then_test, rk::r3},
    {at::it_802D58BC, creature::returns_at_once, rk::none},
    {at::it_802D58C0, item_kind::step_then<at::it_8026D62C, at::it_802D58EC>, rk::r3},
    {at::it_802D58EC, item_kind::enter_fall, rk::none},
    {at::itDellow_UnkMotion3_Anim, creature::count_down_then_test, rk::r3},
    {at::itDellow_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itDellow_UnkMotion3_Coll, item_kind::step_then<at::it_8026E15C, at::it_802D582C>, rk::r3},
    {at::itDellow_Logic44_PickedUp, item_kind::enter_state<2, 2>, rk::none},
    {at::itDellow_UnkMotion2_Anim, creature::returns_zero, rk::r3},
    {at::itDellow_UnkMotion2_Phys, creature::returns_at_once, rk::none},
    {at::itDellow_Logic44_Dropped, creature::enter_state3, rk::none},
    {at::itDellow_Logic44_EnteredAir, item_shared::entered_air, rk::none},
    {at::it_802D5A2C, creature::count_down_then_test, rk::r3},
    {at::it_802D5A64, creature::returns_at_once, rk::none},
    {at::it_802D5A68, item_kind::step_then<at::it_8026E8C4, at::it_802D582C, at::it_802D58EC>, rk::r3},
    {at::itDellow_Logic44_EvtUnk, creature::forget_departing, rk::none},
};
// Stops the build if an entry is out of address order.
static_assert(ascending(kPorts));

}  // namespace

// The one function outside the unnamed namespace; the others are reached through the addresses it
// registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itdellow
