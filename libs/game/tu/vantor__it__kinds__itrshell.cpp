// The red shell: spawn and carry events, hit reactions, the resting, falling,
// held, thrown and released states, the two sliding states with their trail
// and wall bounce, and the steering toward the nearest fighter.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itrshell {
namespace {

namespace at {
// Guest addresses used as call targets, as callbacks handed to the collision routines and as keys
// of kPorts. The last one, it_804D6D28, is no function but a data word that holds the pointer to
// the item common data.
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B5E4 = 0x8026B5E4;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D8A4 = 0x8026D8A4;
constexpr u32 it_8026DF34 = 0x8026DF34;
constexpr u32 it_8026E32C = 0x8026E32C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_8027236C = 0x8027236C;
constexpr u32 it_802723FC = 0x802723FC;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272674 = 0x80272674;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_80274CAC = 0x80274CAC;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275174 = 0x80275174;
constexpr u32 it_80275414 = 0x80275414;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276348 = 0x80276348;
constexpr u32 it_80276CB8 = 0x80276CB8;
constexpr u32 it_8028CFE0 = 0x8028CFE0;
constexpr u32 it_8028D090 = 0x8028D090;
constexpr u32 it_8028D100 = 0x8028D100;
constexpr u32 it_8028D26C = 0x8028D26C;
constexpr u32 it_8028D390 = 0x8028D390;
constexpr u32 it_8028D3B8 = 0x8028D3B8;
constexpr u32 fn_8028D4A8 = 0x8028D4A8;
constexpr u32 it_8028D4E4 = 0x8028D4E4;
constexpr u32 it_8028D56C = 0x8028D56C;
constexpr u32 it_3F14_Logic15_Spawned = 0x8028D59C;
constexpr u32 it_8028D62C = 0x8028D62C;
constexpr u32 itRshell_UnkMotion0_Anim = 0x8028D6C0;
constexpr u32 itRshell_UnkMotion0_Phys = 0x8028D6C8;
constexpr u32 itRshell_UnkMotion0_Coll = 0x8028D6CC;
constexpr u32 it_8028D7F0 = 0x8028D7F0;
constexpr u32 itRshell_UnkMotion1_Anim = 0x8028D818;
constexpr u32 itRshell_UnkMotion1_Phys = 0x8028D820;
constexpr u32 itRshell_UnkMotion1_Coll = 0x8028D850;
constexpr u32 itRShell_Logic15_PickedUp = 0x8028D898;
constexpr u32 itRshell_UnkMotion2_Anim = 0x8028D8D4;
constexpr u32 itRshell_UnkMotion2_Phys = 0x8028D8DC;
constexpr u32 it_3F14_Logic15_Thrown = 0x8028D8E0;
constexpr u32 itRshell_UnkMotion3_Anim = 0x8028D940;
constexpr u32 itRshell_UnkMotion3_Phys = 0x8028D998;
constexpr u32 itRshell_UnkMotion3_Coll = 0x8028D9C8;
constexpr u32 it_3F14_Logic15_Dropped = 0x8028D9F4;
constexpr u32 itRshell_UnkMotion4_Anim = 0x8028DA30;
constexpr u32 itRshell_UnkMotion4_Phys = 0x8028DA88;
constexpr u32 itRshell_UnkMotion4_Coll = 0x8028DAB8;
constexpr u32 it_8028DAE4 = 0x8028DAE4;
constexpr u32 itRshell_UnkMotion5_Anim = 0x8028DC5C;
constexpr u32 itRshell_UnkMotion5_Phys = 0x8028DD88;
constexpr u32 itRshell_UnkMotion5_Coll = 0x8028DFE8;
constexpr u32 it_8028E170 = 0x8028E170;
constexpr u32 itRshell_UnkMotion6_Anim = 0x8028E2D4;
constexpr u32 itRshell_UnkMotion6_Phys = 0x8028E370;
constexpr u32 itRshell_UnkMotion6_Coll = 0x8028E3A0;
constexpr u32 it_3F14_Logic15_EnteredAir = 0x8028E3CC;
constexpr u32 itRshell_UnkMotion7_Anim = 0x8028E408;
constexpr u32 itRshell_UnkMotion7_Phys = 0x8028E410;
constexpr u32 itRshell_UnkMotion7_Coll = 0x8028E414;
constexpr u32 it_3F14_Logic15_DmgDealt = 0x8028E540;
constexpr u32 it_3F14_Logic15_DmgReceived = 0x8028E584;
constexpr u32 itRShell_Logic15_Reflected = 0x8028E5C8;
constexpr u32 itRShell_Logic15_Clanked = 0x8028E600;
constexpr u32 it_3F14_Logic15_HitShield = 0x8028E624;
constexpr u32 itRShell_Logic15_ShieldBounced = 0x8028E684;
constexpr u32 it_8028E6C0 = 0x8028E6C0;
constexpr u32 itRShell_Logic15_EvtUnk = 0x8028E718;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;

// The red shell's attribute block (kind data +4).
namespace attr {
// Copied into the record at spawn, so later reads use the copy in var.
constexpr u32 lifetime = 0x00;                // f32
// The x that landing feeds to the speed law in place of the shell's real speed, so a slide begun
// by landing does not depend on how fast the shell fell or flew.
constexpr u32 slide_start_input = 0x04;       // f32
constexpr u32 seek_acceleration = 0x08;       // f32, a magnitude
constexpr u32 maximum_speed = 0x0C;           // f32
// Speeds must be strictly above this: at exactly the threshold after_knock switches the hitboxes
// off.
constexpr u32 hitbox_speed_threshold = 0x10;  // f32
// The three constants give speed = (-k1 * x - k2 * y) * k3, worked out in it_8028D56C.
constexpr u32 slide_law_k1 = 0x14;            // f32
constexpr u32 slide_law_k2 = 0x18;            // f32
constexpr u32 slide_law_k3 = 0x1C;            // f32
// A knock or touch replaces the speed of a shell at rest but is added to that of a sliding one,
// hence a factor for each case.
constexpr u32 knock_factor_at_rest = 0x20;    // f32
constexpr u32 knock_factor_sliding = 0x24;    // f32
constexpr u32 touch_factor_at_rest = 0x28;    // f32
constexpr u32 touch_factor_sliding = 0x2C;    // f32
constexpr u32 spin_rate = 0x38;               // f32
constexpr u32 hit_delay = 0x3C;               // f32
// A search for a fighter is followed by this many frames that reuse its result, so with 30 the
// searches come 31 frames apart.
constexpr u32 seek_interval = 0x40;           // f32
constexpr u32 trail_interval = 0x44;          // f32
constexpr u32 trail_offset = 0x48;            // Vec3
// Has to be at least 1, since spend_hit decrements before it compares with 0.
constexpr u32 hit_count = 0x54;               // s32
}  // namespace attr

// The red shell's variables in the Item record.
namespace var {
// Counted down only by the two slide animations, so time spent resting, held or in a throw does
// not use it up here.
constexpr u32 lifetime = 0xDD4;           // f32
constexpr u32 hit_delay = 0xDD8;          // f32
constexpr u32 trail_timer = 0xDDC;        // f32
// Carries the sign of the chosen side and has to be negated along with velocity x whenever the
// shell turns round.
constexpr u32 seek_acceleration = 0xDE0;  // f32, signed
constexpr u32 seek_delay = 0xDE4;         // f32
// Nonzero lets a falling shell come to rest when it lands; 0 sends itRshell_UnkMotion1_Coll down
// its other path.
constexpr u32 settle_flag = 0xDE8;        // s32
constexpr u32 hits_left = 0xDEC;          // s32
// Becomes 1 with the last hit. The hit callbacks return this word as their answer in r3.
constexpr u32 expired_flag = 0xDF0;       // s32
// Clear until the shell has given its first hit; from the second on, it_8028D3B8 draws a random
// settle flag.
constexpr FlagBit has_hit{0xDF4, 0x80};
}  // namespace var

// The item core's fields this kind reads beyond the common record names.
constexpr u32 kHitboxZeroState = it::hitboxes;
// The three directions are negated or weighted by negative constants before use, so the shell
// moves away from the side they name.
constexpr u32 kHitDirection = it::clank_dir;  // of the last hit given
constexpr u32 kTakenDirection = it::xCCC;     // of the last hit taken
constexpr u32 kTouchDirection = it::xCD0;     // push of the last touch
constexpr FlagBit kHitFlagA{0xDCD, 0x04};
// The bit EnteredAir sets in the flag word: a shell released into the air.
constexpr FlagBit kReleasedIntoAir = it::ground_event_done;

// The item common data's fields read here.
constexpr u32 kCommonSlideTime = 0x30;    // u32
// Only the low four bits of the byte are used, which keeps the bound of the random draw within 0
// to 15.
constexpr u32 kCommonSettleBound = 0x48;  // low four bits

// The states.
constexpr u32 kRest = 0, kFall = 1, kHeld = 2, kThrown = 3, kDropped = 4, kSlide = 5, kAirSlide = 6, kReleased = 7;

constexpr u32 kThrowSound = 0xF2, kTouchSound = 0xF1, kSoundVolume = 0x7F, kSoundPan = 64;
constexpr u32 kTrailEffect = 0x405, kTrailAttachment = 2;
// The unit's copy of the joint header's assert texts, and the line of the
// rotation-add step.
constexpr u32 kJointFile = 0x804D5280, kJointNull = 0x804D5288;
// Goes to the assert call when spin finds no child joint; it has no other use.
constexpr u32 kAddRotationYLine = 1041;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// The pointer is read from guest memory on each call, so no stale copy is kept on the host side.
u32 common_data(Cpu& cpu) { return word(cpu, sda_address(cpu, at::it_804D6D28)); }
u32 state_of(Cpu& cpu, u32 ip) { return word(cpu, ip + it::state); }
// Only the value 1 counts as air. The collision callbacks test the same word for 0 before they
// spin the model.
bool in_air(Cpu& cpu, u32 ip) { return word(cpu, ip + it::coll_mode) == 1; }
f64 vel_x(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::vel); }
void set_vel_x(Cpu& cpu, u32 ip, f64 v) { store_f32(cpu, ip + it::vel, v); }

bool rest_class(u32 state) {
  // Held is in neither class, so a knock or touch on a held shell changes no speed and spends no
  // hit.
  return state == kRest || state == kFall || state == kThrown || state == kDropped || state == kReleased;
}
bool slide_class(u32 state) { return state == kSlide || state == kAirSlide; }

// "Greater than 0" as the guest branches on it: a NaN counts as greater.
bool above_zero(Cpu& cpu, f64 x) { return !fcmp_less_or_equal(cpu.regs, x, 0.0); }
// Zero is not negative, so a still shell or a target straight in line takes the positive side.
bool negative(Cpu& cpu, f64 x) { return fcmp_less(cpu.regs, x, 0.0); }

// Site tells apart two calls to the same target within one function, as itRshell_UnkMotion5_Phys
// does with 0 and 1.
template <u32 Site = rt::kSoleSite>
void call_gobj(Cpu& cpu, u32 target, u32 gobj) {
  call_at_site(cpu, target, Site, {gobj});
}

void play_sound(Cpu& cpu, u32 ip, u32 sound) {
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kSoundVolume, kSoundPan});
}

// The slide speed law through its guest function.
f64 slide_speed_law(Cpu& cpu, u32 gobj, f64 x, f64 y) {
  // The object goes in r3, x and y in the first two float registers, and the answer is read back
  // from f1.
  call_with_floats(cpu, at::it_8028D56C, {gobj}, {x, y});
  return cpu.regs.fpr[1].ps0;
}

// The seek acceleration and velocity x turned round.
void turn_round_values(Cpu& cpu, u32 ip) {
  // Both are negated together so that the push goes on working with the new direction: speed 1.5
  // with push 0.1 becomes -1.5 with -0.1. With the speed alone turned, the old push would drag the
  // shell back toward the wall.
  set_vel_x(cpu, ip, ppc::fneg(vel_x(cpu, ip)));
  store_f32(cpu, ip + var::seek_acceleration, ppc::fneg(f32_at(cpu, ip + var::seek_acceleration)));
}

// The horizontal speed cut to the maximum, its sign kept.
void limit_speed(Cpu& cpu, u32 ip) {
  const f64 m = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::maximum_speed);
  const f64 v = vel_x(cpu, ip);
  if (!fcmp_greater(cpu.regs, ppc::fabs(v), m)) return;
  // The sign is stored first as a speed of 1 and then scaled: with a maximum of 2, a speed of -3
  // becomes -1 and then -2. A speed equal to the maximum is left as it is.
  set_vel_x(cpu, ip, negative(cpu, v) ? -1.0 : 1.0);
  set_vel_x(cpu, ip, ppc::fmuls(vel_x(cpu, ip), m));
}

// The hit-delay countdown; at its end the hit flags are set again unless
// they still are.
void count_hit_delay(Cpu& cpu, u32 gobj, u32 ip) {
  // A delay of 2 goes to 1 and 0 on two calls; the third finds nothing left and looks at the hit
  // flag. The delay then stays at or below 0, so that check is repeated on later frames until an
  // entry reloads it.
  const f64 delay = f32_at(cpu, ip + var::hit_delay);
  if (above_zero(cpu, delay))
    store_f32(cpu, ip + var::hit_delay, ppc::fsubs(delay, 1.0));
  else if (!flag(cpu, ip, kHitFlagA))
    call_gobj(cpu, at::it_80275444, gobj);
}

// The model's spin by the horizontal speed: rotation Y of the root's first
// child, then the matrix marked.
void spin(Cpu& cpu, u32 gobj, u32 ip) {
  call_gobj(cpu, at::it_80276CB8, gobj);
  const u32 joint = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  const f64 s = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::spin_rate);
  const f64 vx = vel_x(cpu, ip);
  // The speed is taken without its sign, so the shell turns the same way round whether it slides
  // left or right.
  const f64 v = negative(cpu, vx) ? ppc::fneg(vx) : vx;
  // The check must come before the first use of the joint, whose rotation is read and written
  // directly below.
  if (joint == 0) call___assert(cpu, kJointFile, kAddRotationYLine, kJointNull);
  const u32 rot_y = joint + tul_jobj::rotate + 4;
  // Adds rate times speed, so a rate of 0.1 at speed 2 turns the joint by 0.2 in a frame, and a
  // still shell adds nothing.
  store_f32(cpu, rot_y, ppc::fadds(f32_at(cpu, rot_y), ppc::fmuls(s, v)));
  // The rotation was written straight into the joint, so its matrix has to be marked or the model
  // would keep its old pose.
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, joint);
}

// Spends one hit; the last sets the expired flag.
void spend_hit(Cpu& cpu, u32 ip) {
  // With a count of 3 the first two calls leave 2 and 1, and the third leaves 0 and sets the flag.
  // The flag is a separate word, so further calls do not take it back.
  set_word(cpu, ip + var::hits_left, word(cpu, ip + var::hits_left) - 1);
  if (word(cpu, ip + var::hits_left) == 0) set_word(cpu, ip + var::expired_flag, 1);
}

// Must run after the reaction, which may have set the flag only just now.
void return_expired(Cpu& cpu, u32 ip) { cpu.regs.gpr[3] = word(cpu, ip + var::expired_flag); }

// Into the slide that fits the ground/air word.
void enter_slide_for_ground(Cpu& cpu, u32 gobj, u32 ip) {
  // The entries are called by address, which keeps each one's own frame and conversion slot.
  if (in_air(cpu, ip))
    call_gobj(cpu, at::it_8028E170, gobj);
  else
    call_gobj(cpu, at::it_8028DAE4, gobj);
}

// The end of a knock or touch: fast enough, the shell slides for a new
// owner; else its hitboxes go off.
void after_knock(Cpu& cpu, u32 gobj, u32 ip, u32 new_owner, bool newly_moving) {
  // new_owner is the address of the routine that assigns the owner, not an owner itself: knocks
  // pass it_8027236C and touches it_802723FC. Ownership is settled before the slide state is
  // entered.
  const f64 threshold = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::hitbox_speed_threshold);
  if (fcmp_greater(cpu.regs, ppc::fabs(vel_x(cpu, ip)), threshold)) {
    call_gobj(cpu, new_owner, gobj);
    // Only for a shell that lay in a rest-class state; one that was already sliding skips this
    // step.
    if (newly_moving) call_gobj(cpu, at::it_802756D0, gobj);
    enter_slide_for_ground(cpu, gobj, ip);
  } else {
    call_gobj(cpu, at::it_802725D4, gobj);
  }
}

// The trail effect every trail interval, its offset vector in the local at
// r1 + `local`.
void trail_step(Cpu& cpu, u32 gobj, u32 ip, u32 local) {
  // The frame that spawns does not count down, so an interval of 4 gives four counting calls and a
  // spawn on the fifth.
  const f64 timer = f32_at(cpu, ip + var::trail_timer);
  if (above_zero(cpu, timer)) {
    store_f32(cpu, ip + var::trail_timer, ppc::fsubs(timer, 1.0));
    return;
  }
  const u32 attrs = item::kind_attrs(cpu, ip);
  // `local` must leave 12 bytes inside the caller's frame, as this helper opens none: 0x18 is used
  // in a frame of 48 bytes and 0x1C in one of 56.
  const u32 offset = cpu.regs.gpr[1] + local;
  // Works on a copy because x is changed next; the attribute block has to keep its original
  // offset.
  copy_words(cpu, offset, attrs + attr::trail_offset, 12);
  // Mirrors x against the facing so that the trail lies behind: an offset of 2 becomes -2 with
  // facing 1 and stays 2 with facing -1.
  store_f32(cpu, offset, ppc::fmuls(f32_at(cpu, offset), ppc::fneg(f32_at(cpu, ip + it::facing))));
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn>(
      cpu, {gobj, ip + it::effect_queue, kTrailAttachment, kTrailEffect, gobj_object(cpu, gobj), offset});
  store_f32(cpu, ip + var::trail_timer, f32_at(cpu, attrs + attr::trail_interval));
}

// What both slide entries share: the setup, the speed limit, the facing and
// the state change (Self: the entry, whose conversion slot is used).
template <u32 Self>
void enter_slide(Cpu& cpu, u32 gobj, u32 ip, u32 state) {
  // Expects velocity x to be set already, since it is limited below. A caller that wants an exact
  // speed writes it after this returns, as it_8028D090 does.
  call_gobj(cpu, at::it_8026B3A8, gobj);
  call_gobj(cpu, at::it_80274C88, gobj);
  const u32 slide_time = word(cpu, common_data(cpu) + kCommonSlideTime);
  // Converted as unsigned, unlike the damage in it_8028D100. Self selects the entry's own
  // conversion slot, which is why the two entries cannot share one instantiation.
  const f64 countdown = ppc::frsp(int_to_float<Self>(cpu, 0, slide_time, false));
  call_with_floats(cpu, at::it_80275158, {gobj}, {countdown});
  set_word(cpu, ip + it::landing_guard, 0);
  const u32 attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + var::hit_delay, f32_at(cpu, attrs + attr::hit_delay));
  // With no delay left, the first physics frame of a ground slide searches for a fighter at once.
  store_f32(cpu, ip + var::seek_delay, 0.0);
  store_f32(cpu, ip + var::trail_timer, f32_at(cpu, attrs + attr::trail_interval));
  call_gobj(cpu, at::it_80275414, gobj);
  // Cuts the speed that the knock or hit left behind before it_80272980 is told of the change.
  limit_speed(cpu, ip);
  call_gobj(cpu, at::it_80272980, gobj);
  // Read before the state change below, which overwrites it.
  const u32 from = state_of(cpu, ip);
  // From rest, fall or released the options are 2; from held, thrown, dropped or either slide they
  // are 0x12, the same with bit 0x10 added.
  const u32 options = (from == kRest || from == kFall || from == kReleased) ? 2 : 0x12;
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, options});
}

// ---- The record, spawn and carry events ----

void it_3F14_Logic15_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + var::lifetime, f32_at(cpu, attrs + attr::lifetime));
  // The item core is given the same lifetime as the copy that the slide callbacks count down.
  call_with_floats(cpu, at::it_80275174, {gobj}, {f32_at(cpu, ip + var::lifetime)});
  set_word(cpu, ip + var::hits_left, word(cpu, attrs + attr::hit_count));
  set_word(cpu, ip + var::expired_flag, 0);
  store_f32(cpu, ip + var::hit_delay, f32_at(cpu, attrs + attr::hit_delay));
  // Makes the first landing after spawn end in the resting state.
  set_word(cpu, ip + var::settle_flag, 1);
  set_flag(cpu, ip, var::has_hit, false);
  store_f32(cpu, ip + var::seek_acceleration, 0.0);
  // The shell starts by falling, and the variables are filled in before that, so the first
  // callbacks of the fall find them valid.
  call_gobj(cpu, at::it_8028D7F0, gobj);
}

void itRShell_Logic15_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // This call comes before the state change; the held state has no motion or hit countdown of its
  // own.
  call_gobj(cpu, at::it_80275474, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 2});
}

void it_3F14_Logic15_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // A throw renews the settle flag, undoing any 0 that an earlier hit may have drawn. A drop does
  // not touch it.
  set_word(cpu, ip + var::settle_flag, 1);
  // Each throw waits the full delay again before count_hit_delay looks at the hit flag.
  store_f32(cpu, ip + var::hit_delay, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::hit_delay));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kThrown, 6});
  play_sound(cpu, ip, kThrowSound);
}

void it_3F14_Logic15_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The same delay as for a throw, but with no sound and the settle flag left as it was.
  store_f32(cpu, ip + var::hit_delay, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::hit_delay));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kDropped, 6});
}

void it_3F14_Logic15_EnteredAir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Set before the state change, so it is in place when the released state begins. That state has
  // an empty physics callback and leaves landing to its collision step.
  set_flag(cpu, item_of(cpu, gobj), kReleasedIntoAir, true);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kReleased, 2});
}

// ---- Hit reactions ----

void it_8028D56C(Cpu& cpu) {
  const u32 attrs = item::kind_attrs(cpu, item_of(cpu, cpu.regs.gpr[3]));
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0;
  const f64 k1 = f32_at(cpu, attrs + attr::slide_law_k1), k2 = f32_at(cpu, attrs + attr::slide_law_k2);
  const f64 k3 = f32_at(cpu, attrs + attr::slide_law_k3);
  // With k1 0.5, k2 1 and k3 0.5, x = 2 and y = 1 give (-1 - 1) * 0.5 = -1, so the result points
  // against its inputs. The fused multiply-add rounds once; splitting it into a product and a sum
  // could change the last bit.
  set_fpr(cpu.regs, 1, ppc::fmuls(ppc::fmadds(x, ppc::fneg(k1), ppc::fmuls(ppc::fneg(k2), y)), k3));
}

// The guest entry for spending a hit, called by the knock and touch reactions on a sliding shell.
void it_8028D390(Cpu& cpu) { spend_hit(cpu, item_of(cpu, cpu.regs.gpr[3])); }

void it_8028D3B8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  spend_hit(cpu, ip);
  // The last hit ends here: no bounce, no new speed and no state change, only the flag for the
  // caller to return.
  if (word(cpu, ip + var::expired_flag) != 0) return;
  call_gobj(cpu, at::it_802756E0, gobj);
  call_gobj(cpu, at::it_80275444, gobj);
  // The rebound follows from the current speed and the direction of the hit given, and replaces
  // velocity x outright.
  set_vel_x(cpu, ip, slide_speed_law(cpu, gobj, vel_x(cpu, ip), f32_at(cpu, ip + kHitDirection)));
  call_gobj(cpu, at::it_80272980, gobj);
  // The first hit only leaves its mark. From the second on the settle flag is drawn at random, and
  // a draw of 0 changes how a later fall treats the ground.
  if (flag(cpu, ip, var::has_hit))
    set_word(cpu, ip + var::settle_flag,
             call_TUL_Randi(cpu, rt::read8(cpu, common_data(cpu) + kCommonSettleBound) & 0xF));
  else
    set_flag(cpu, ip, var::has_hit, true);
  // A shell that already slides keeps its state and takes just the new speed, so its timers are
  // not reloaded.
  if (!slide_class(state_of(cpu, ip))) enter_slide_for_ground(cpu, gobj, ip);
}

void it_8028D100(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 state = state_of(cpu, ip);
  bool newly_moving = false;
  if (rest_class(state) || slide_class(state)) {
    // Each branch converts the damage through its own slot (one shared
    // slot when the code holds one).
    const u32 conversion = rest_class(state) ? 0 : 1;
    // The damage is a signed sum, rounded to single precision before it enters the products below.
    const f64 d = ppc::frsp(int_to_float<at::it_8028D100>(cpu, conversion, word(cpu, ip + it::hit_damage_sum), true));
    const f64 minus_h = ppc::fneg(f32_at(cpu, ip + kTakenDirection));
    if (rest_class(state)) {
      // At rest the old speed is discarded: direction 1, damage 10 and factor 0.05 give -0.5. No
      // hit is spent.
      set_vel_x(cpu, ip, ppc::fmuls(minus_h, ppc::fmuls(d, f32_at(cpu, attrs + attr::knock_factor_at_rest))));
      newly_moving = true;
    } else {
      // Knocking a sliding shell costs it a hit. The expired flag is not tested here; the wrapper
      // returns it once the new speed has been applied.
      call_gobj(cpu, at::it_8028D390, gobj);
      // The same knock is added to the present speed, so a shell at 1.0 pushed by -0.5 slows to
      // 0.5, and a stronger knock reverses it.
      set_vel_x(cpu, ip,
                ppc::fmadds(minus_h, ppc::fmuls(d, f32_at(cpu, attrs + attr::knock_factor_sliding)), vel_x(cpu, ip)));
    }
  }
  // Also reached for a held shell, whose unchanged speed is then the one compared with the
  // threshold.
  after_knock(cpu, gobj, ip, at::it_8027236C, newly_moving);
}

void it_8028D26C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 state = state_of(cpu, ip);
  // A touch has no damage to weigh, so the push depends only on the stored direction and the
  // factor for the state.
  const f64 minus_t = ppc::fneg(f32_at(cpu, ip + kTouchDirection));
  bool newly_moving = false;
  if (rest_class(state)) {
    set_vel_x(cpu, ip, ppc::fmuls(f32_at(cpu, attrs + attr::touch_factor_at_rest), minus_t));
    newly_moving = true;
  } else if (slide_class(state)) {
    // As with a knock, only a sliding shell pays a hit for being touched.
    call_gobj(cpu, at::it_8028D390, gobj);
    set_vel_x(cpu, ip, ppc::fmadds(f32_at(cpu, attrs + attr::touch_factor_sliding), minus_t, vel_x(cpu, ip)));
  }
  after_knock(cpu, gobj, ip, at::it_802723FC, newly_moving);
}

// The logic callbacks that first ask the item core to take the hit.
template <u32 Reaction>
void take_hit_then_return_expired(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_gobj(cpu, at::it_80272940, gobj);
  // Reaction is a guest address: it_8028D3B8 for damage given and it_8028D100 for damage taken. It
  // leaves no result of its own, so the answer is read from the record afterwards.
  call_gobj(cpu, Reaction, gobj);
  return_expired(cpu, ip);
}

void it_3F14_Logic15_HitShield(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 state = state_of(cpu, ip);
  if (state == kThrown || state == kDropped) {
    // In flight the shell bounces off the shield, spends no hit and answers 0; only a sliding
    // shell is treated as having hit and may expire on it.
    call_gobj(cpu, at::itColl_BounceOffVictim, gobj);
  } else if (slide_class(state)) {
    call_gobj(cpu, at::it_8028D3B8, gobj);
    return_expired(cpu, ip);
    return;
  }
  cpu.regs.gpr[3] = 0;
}

// The resting state's callback for a pending hit, installed by it_8028D62C. A hard enough push
// turns the resting shell into a slide, with the toucher's side handled by it_802723FC.
void it_8028E6C0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_gobj(cpu, at::it_80272940, gobj);
  call_gobj(cpu, at::it_8028D26C, gobj);
  play_sound(cpu, ip, kTouchSound);
  return_expired(cpu, ip);
}

// ---- Resting, falling, held, thrown and released ----

void it_8028D62C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_gobj(cpu, at::it_8026B390, gobj);
  call_gobj(cpu, at::it_80275414, gobj);
  call_gobj(cpu, at::it_802756E0, gobj);
  // Clears z, y and x in that order, so no leftover speed counts when the shell is next pushed.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  store_f32(cpu, ip + var::hit_delay, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::hit_delay));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRest, 2});
  call_gobj(cpu, at::it_80274CAC, gobj);
  // Stored after the state change, so that the change cannot overwrite it.
  set_word(cpu, ip + it::hit_pending_cb, at::it_8028E6C0);
}

void itRshell_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The fall entry is handed over as the callback for losing the ground.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_8028D7F0});
  // Tested after the step, because the step may just have started a fall; only a shell still on
  // the ground is spun.
  if (word(cpu, ip + it::coll_mode) == 0) spin(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

void itRshell_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Nonzero takes the landing that ends in rest. With 0, it_8026DF34 takes the step instead and
  // its own result stays in r3 as the answer, so nothing may be written there afterwards.
  if (word(cpu, ip + var::settle_flag) != 0) {
    call_from<kBody, at::it_8026E32C>(cpu, {gobj, at::it_8028D62C});
    cpu.regs.gpr[3] = 0;
  } else {
    call_gobj(cpu, at::it_8026DF34, gobj);
  }
}

// Animation of the thrown and dropped states.
void count_hit_delay_anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  count_hit_delay(cpu, gobj, item_of(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

// Collision of the thrown, dropped and air-slide states: landing starts the
// ground slide.
void air_step_to_landing(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_8026E414>(cpu, {cpu.regs.gpr[3], at::it_8028D090});
  cpu.regs.gpr[3] = 0;
}

void it_8028D090(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Runs before the slide entry and before the facing is read for the speed law below.
  call_from<kBody, at::it_80275D5C>(cpu, {gobj, ip + it::xC0C});
  call_gobj(cpu, at::it_8028DAE4, gobj);
  const f64 input = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::slide_start_input);
  // Written after the slide entry, so limit_speed has already run and this value is not cut to the
  // maximum. Its sign follows from the facing and the start input.
  set_vel_x(cpu, ip, slide_speed_law(cpu, gobj, input, f32_at(cpu, ip + it::facing)));
  call_gobj(cpu, at::it_80272980, gobj);
}

void itRshell_UnkMotion7_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Both outcomes are handed over: the rest entry for reaching the ground and the fall entry for
  // losing it.
  call_from<kBody, at::it_8026E8C4>(cpu, {gobj, at::it_8028D62C, at::it_8028D7F0});
  if (word(cpu, ip + it::coll_mode) == 0) spin(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

// ---- Sliding ----

void it_8028DAE4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // A ground slide starts with no vertical speed. The air entry leaves it alone, as gravity goes
  // on acting there.
  store_f32(cpu, ip + it::vel + 4, 0.0);
  enter_slide<at::it_8028DAE4>(cpu, gobj, ip, kSlide);
}

void it_8028E170(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  enter_slide<at::it_8028E170>(cpu, gobj, item_of(cpu, gobj), kAirSlide);
}

void it_8028CFE0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // The guest entry for the trail; the ground slide's animation callback runs the same step
  // directly, with its own local.
  trail_step(cpu, gobj, item_of(cpu, gobj), 0x18);
}

// One frame of lifetime and hit delay; false when the lifetime had run out.
bool count_slide_frame(Cpu& cpu, u32 gobj, u32 ip) {
  const f64 life = f32_at(cpu, ip + var::lifetime);
  // Tested before the decrement: a lifetime of 1 still gives one full frame and fails on the next.
  // On failure the hit delay is not counted either.
  if (fcmp_less_or_equal(cpu.regs, life, 0.0)) return false;
  store_f32(cpu, ip + var::lifetime, ppc::fsubs(life, 1.0));
  count_hit_delay(cpu, gobj, ip);
  return true;
}

void itRshell_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (!count_slide_frame(cpu, gobj, ip)) {
    // The only 1 that the state animations here return: it reports that the lifetime has run out.
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (state_of(cpu, ip) == kSlide) trail_step(cpu, gobj, ip, 0x1C);
  cpu.regs.gpr[3] = 0;
}

void itRshell_UnkMotion6_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (count_slide_frame(cpu, gobj, ip) && state_of(cpu, ip) == kSlide) call_gobj(cpu, at::it_8028CFE0, gobj);
  // Answers 0 even when the lifetime is used up, so a shell that runs out in the air is reported
  // only once the ground slide's callback sees it.
  cpu.regs.gpr[3] = 0;
}

// Handed to it_8026D8A4 as the callback of the ground step, which is why it needs an address of
// its own.
void fn_8028D4A8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  turn_round_values(cpu, item_of(cpu, gobj));
  call_gobj(cpu, at::it_80272980, gobj);
}

void itRshell_UnkMotion5_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Nonzero means that the shell is still on the ground; the turning callback may already have run
  // inside this step.
  if (call_from<kBody, at::it_8026D8A4>(cpu, {gobj, at::fn_8028D4A8}) != 0) {
    // A second source of a turn, checked apart from the ground step. It gets a local at r1 + 0x20
    // and, unlike the callback, also leads to it_80275444.
    if (call_from<kBody, at::it_80276348>(cpu, {gobj, cpu.regs.gpr[1] + 0x20}) != 0) {
      turn_round_values(cpu, ip);
      call_gobj(cpu, at::it_80272980, gobj);
      call_gobj(cpu, at::it_80275444, gobj);
    }
    if (word(cpu, ip + it::coll_mode) == 0) spin(cpu, gobj, ip);
  } else {
    // This routine takes the item record, so ip goes where call_gobj otherwise passes the object.
    // It runs before the air slide is entered.
    call_gobj(cpu, at::it_802762BC, ip);
    call_gobj(cpu, at::it_8028E170, gobj);
  }
  cpu.regs.gpr[3] = 0;
}

// ---- Seeking and the speed limit ----

void it_8028D4E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  limit_speed(cpu, item_of(cpu, cpu.regs.gpr[3]));
}

void itRshell_UnkMotion5_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const f64 delay = f32_at(cpu, ip + var::seek_delay);
  // Between searches the last push is simply repeated, so the shell keeps its course even if the
  // nearest fighter has changed.
  if (above_zero(cpu, delay)) {
    const f64 acc = f32_at(cpu, ip + var::seek_acceleration);
    set_vel_x(cpu, ip, ppc::fadds(vel_x(cpu, ip), acc));
    // The limit applies only when push and speed have the same sign. A braking shell is left
    // alone: speed 2.5 with push -0.1 becomes 2.4 even if the maximum is 2.
    if (negative(cpu, acc) == negative(cpu, vel_x(cpu, ip))) limit_speed(cpu, ip);
    call_gobj<0>(cpu, at::it_80272980, gobj);
    // Read again from the record after the call above, not taken from the value read at the top.
    store_f32(cpu, ip + var::seek_delay, ppc::fsubs(f32_at(cpu, ip + var::seek_delay), 1.0));
    return;
  }
  // The fighter's position is written into this frame; from 0x3C the 12 bytes end at 0x48, within
  // the 96 opened.
  const u32 target = cpu.regs.gpr[1] + 0x3C;
  // Zero means that no fighter was found: the speed and the old push stay, and the wait below
  // still starts.
  if (call_from<kBody, at::it_8026B5E4>(cpu, {ip + it::pos, target, 0}) != 0) {
    const f64 dx = ppc::fsubs(f32_at(cpu, target), f32_at(cpu, ip + it::pos));
    // Only the side counts, not the distance: a fighter at 10 and a shell at 25 give -15, so -1,
    // and a magnitude of 0.05 becomes a push of -0.05.
    const f64 side = negative(cpu, dx) ? -1.0 : 1.0;
    const f64 acc = ppc::fmuls(f32_at(cpu, attrs + attr::seek_acceleration), side);
    store_f32(cpu, ip + var::seek_acceleration, acc);
    set_vel_x(cpu, ip, ppc::fadds(vel_x(cpu, ip), f32_at(cpu, ip + var::seek_acceleration)));
    if (negative(cpu, vel_x(cpu, ip)) == negative(cpu, f32_at(cpu, ip + var::seek_acceleration)))
      call_gobj(cpu, at::it_8028D4E4, gobj);
    // While the shell slows down to turn, its speed can fall to the threshold or below; then
    // hitbox 0, if its state word is 0, goes to it_80272674. This is looked at only on search
    // frames.
    if (word(cpu, ip + kHitboxZeroState) == 0 &&
        fcmp_greater_or_equal(cpu.regs, f32_at(cpu, attrs + attr::hitbox_speed_threshold), ppc::fabs(vel_x(cpu, ip))))
      call_from<kBody, at::it_80272674>(cpu, {gobj, 0});
    call_gobj<1>(cpu, at::it_80272980, gobj);
  }
  // Reloaded whether or not a fighter was found, so a failed search is not repeated on the next
  // frame.
  store_f32(cpu, ip + var::seek_delay, f32_at(cpu, attrs + attr::seek_interval));
}

namespace rk = rt::return_kind;

// Shows which states share a body: thrown and dropped have the same three callbacks, and the air
// slide shares their gravity and landing step. The third column must match where a body leaves its
// result; the speed law is the one row that answers in f1.
constexpr Port kPorts[] = {
    {at::it_8028CFE0, it_8028CFE0, rk::none},
    {at::it_8028D090, it_8028D090, rk::none},
    {at::it_8028D100, it_8028D100, rk::none},
    {at::it_8028D26C, it_8028D26C, rk::none},
    {at::it_8028D390, it_8028D390, rk::none},
    {at::it_8028D3B8, it_8028D3B8, rk::none},
    {at::fn_8028D4A8, fn_8028D4A8, rk::none},
    {at::it_8028D4E4, it_8028D4E4, rk::none},
    {at::it_8028D56C, it_8028D56C, rk::f1},
    {at::it_3F14_Logic15_Spawned, it_3F14_Logic15_Spawned, rk::none},
    {at::it_8028D62C, it_8028D62C, rk::none},
    {at::itRshell_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itRshell_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itRshell_UnkMotion0_Coll, itRshell_UnkMotion0_Coll, rk::r3},
    {at::it_8028D7F0, item_kind::enter_fall, rk::none},
    {at::itRshell_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itRshell_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itRshell_UnkMotion1_Coll, itRshell_UnkMotion1_Coll, rk::r3},
    {at::itRShell_Logic15_PickedUp, itRShell_Logic15_PickedUp, rk::none},
    {at::itRshell_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itRshell_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::it_3F14_Logic15_Thrown, it_3F14_Logic15_Thrown, rk::none},
    {at::itRshell_UnkMotion3_Anim, count_hit_delay_anim, rk::r3},
    {at::itRshell_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itRshell_UnkMotion3_Coll, air_step_to_landing, rk::r3},
    {at::it_3F14_Logic15_Dropped, it_3F14_Logic15_Dropped, rk::none},
    {at::itRshell_UnkMotion4_Anim, count_hit_delay_anim, rk::r3},
    {at::itRshell_UnkMotion4_Phys, item_kind::gravity, rk::none},
    {at::itRshell_UnkMotion4_Coll, air_step_to_landing, rk::r3},
    {at::it_8028DAE4, it_8028DAE4, rk::none},
    {at::itRshell_UnkMotion5_Anim, itRshell_UnkMotion5_Anim, rk::r3},
    {at::itRshell_UnkMotion5_Phys, itRshell_UnkMotion5_Phys, rk::none},
    {at::itRshell_UnkMotion5_Coll, itRshell_UnkMotion5_Coll, rk::r3},
    {at::it_8028E170, it_8028E170, rk::none},
    {at::itRshell_UnkMotion6_Anim, itRshell_UnkMotion6_Anim, rk::r3},
    {at::itRshell_UnkMotion6_Phys, item_kind::gravity, rk::none},
    {at::itRshell_UnkMotion6_Coll, air_step_to_landing, rk::r3},
    {at::it_3F14_Logic15_EnteredAir, it_3F14_Logic15_EnteredAir, rk::none},
    {at::itRshell_UnkMotion7_Anim, rt::return_zero_port, rk::r3},
    {at::itRshell_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itRshell_UnkMotion7_Coll, itRshell_UnkMotion7_Coll, rk::r3},
    {at::it_3F14_Logic15_DmgDealt, take_hit_then_return_expired<at::it_8028D3B8>, rk::r3},
    {at::it_3F14_Logic15_DmgReceived, take_hit_then_return_expired<at::it_8028D100>, rk::r3},
    {at::itRShell_Logic15_Reflected, item_kind::reflected_renewing_life, rk::r3},
    {at::itRShell_Logic15_Clanked, item_shared::clank, rk::r3},
    {at::it_3F14_Logic15_HitShield, it_3F14_Logic15_HitShield, rk::r3},
    {at::itRShell_Logic15_ShieldBounced, item_kind::shield_bounce_in_flight, rk::r3},
    {at::it_8028E6C0, it_8028E6C0, rk::r3},
    {at::itRShell_Logic15_EvtUnk, item_shared::evt_unk, rk::none},
};
// A new row has to go in at its place by address, or this check stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itrshell
