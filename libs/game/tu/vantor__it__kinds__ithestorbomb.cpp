// The bomb Hestor pulls out: its spawn in the owner's hand, the fuse that
// moves one joint, flashes and explodes it, the held, falling, dropped,
// thrown and rolling states with their impact test, and its hit reactions.
#include <bit>

#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_blast_force.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/saved_registers.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestorbomb {
namespace {

namespace at {
// Guest addresses. Most serve as call targets for the calls below, and those of this unit's own
// functions also key its port table, which must stay in ascending order.
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 ftHt_AttackAir_SetupParts = 0x800EB618;
constexpr u32 Item_80268D34 = 0x80268D34;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_8026BCF4 = 0x8026BCF4;
constexpr u32 it_8026BD0C = 0x8026BD0C;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 it_80272A60 = 0x80272A60;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_80275414 = 0x80275414;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802754A4 = 0x802754A4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_8029D968 = 0x8029D968;
constexpr u32 it_8029D9A4 = 0x8029D9A4;
constexpr u32 it_8029DB5C = 0x8029DB5C;
constexpr u32 it_8029DD58 = 0x8029DD58;
constexpr u32 it_8029DEB0 = 0x8029DEB0;
constexpr u32 itHestorbomb_UnkMotion0_Anim = 0x8029E074;
constexpr u32 itHestorbomb_UnkMotion0_Phys = 0x8029E218;
constexpr u32 fn_8029E21C = 0x8029E21C;
constexpr u32 itHestorbomb_UnkMotion1_Anim = 0x8029E3D8;
constexpr u32 itHestorbomb_UnkMotion1_Phys = 0x8029E574;
constexpr u32 itHestorbomb_UnkMotion1_Coll = 0x8029E5A4;
constexpr u32 it_8029E5D0 = 0x8029E5D0;
constexpr u32 itHestorbomb_UnkMotion2_Anim = 0x8029E920;
constexpr u32 itHestorbomb_UnkMotion2_Phys = 0x8029EAF0;
constexpr u32 itHestorbomb_UnkMotion2_Coll = 0x8029EB3C;
constexpr u32 it_8029EC34 = 0x8029EC34;
constexpr u32 itHestorbomb_UnkMotion3_Anim = 0x8029EF84;
constexpr u32 itHestorbomb_UnkMotion3_Phys = 0x8029F04C;
constexpr u32 itHestorbomb_UnkMotion3_Coll = 0x8029F098;
constexpr u32 it_8029F18C = 0x8029F18C;
constexpr u32 itHestorbomb_UnkMotion4_Anim = 0x8029F3DC;
constexpr u32 itHestorbomb_UnkMotion4_Phys = 0x8029F60C;
constexpr u32 itHestorbomb_UnkMotion4_Coll = 0x8029F670;
constexpr u32 it_8029F69C = 0x8029F69C;
constexpr u32 itHestorbomb_UnkMotion5_Anim = 0x8029F934;
constexpr u32 itHestorbomb_UnkMotion5_Phys = 0x8029F954;
constexpr u32 itHestorbomb_UnkMotion5_Coll = 0x8029F958;
constexpr u32 it_8029F960 = 0x8029F960;
constexpr u32 itHestorBomb_Logic16_DmgReceived = 0x8029FA30;
constexpr u32 itHestorBomb_Logic16_EnteredAir = 0x8029FB24;
constexpr u32 itHestorbomb_UnkMotion6_Anim = 0x8029FB4C;
constexpr u32 itHestorbomb_UnkMotion6_Phys = 0x8029FCE8;
constexpr u32 itHestorbomb_UnkMotion6_Coll = 0x8029FCEC;
constexpr u32 itHestorBomb_Logic16_Reflected = 0x8029FD20;
constexpr u32 itHestorBomb_Logic16_HitShield = 0x8029FD40;
constexpr u32 itHestorBomb_Logic16_ShieldBounced = 0x8029FD64;
constexpr u32 it_8029FD84 = 0x8029FD84;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_Randf = 0x80380528;
// Address of data, not of a function: the explosion copies 12 bytes from here as the velocity a
// held bomb is released with.
constexpr u32 it_803B8640 = 0x803B8640;
}  // namespace at

namespace it = item;

// The bomb's attribute block (kind data +4).
namespace attr {
constexpr u32 fuse_frames = 0x00;      // u32
// Compared with the frames left on the life timer, so it counts back from the end: with a value of
// 60 the flash starts when 60 frames remain.
constexpr u32 flash_frames = 0x0C;     // u32
// Reaching the limit is enough to explode the bomb, and the comparison is signed.
constexpr u32 damage_limit = 0x10;     // s32
constexpr u32 knock_speed_x = 0x14;    // f32
constexpr u32 knock_speed_y = 0x18;    // f32
constexpr u32 rebound_speed_x = 0x1C;  // f32
constexpr u32 rebound_speed_y = 0x20;  // f32
// Each axis is tested by itself, on its absolute speed. A speed equal to the limit does not
// explode the bomb.
constexpr u32 impact_limit_x = 0x24;   // f32
constexpr u32 impact_limit_y = 0x28;   // f32
// Multiplied by the roll direction and then added to the speed, so a negative value slows the roll
// both ways.
constexpr u32 roll_accel = 0x2C;       // f32
// Has a second use in the damage reaction, where it separates a moving bomb from one that counts
// as resting.
constexpr u32 roll_stop_speed = 0x30;  // f32
}  // namespace attr

// The bomb's variables in the Item record.
namespace var {
// The three flags share one byte and differ by mask, so they must be written through set_flag and
// not as a whole byte.
constexpr FlagBit flashing{0xDD4, 0x80};  // the flashing animation is on
constexpr FlagBit rolling{0xDD4, 0x40};   // the ground state was entered
constexpr FlagBit knocked{0xDD4, 0x20};   // a weak hit has knocked it away
constexpr u32 roll_dir = 0xDD8;           // f32, +1 or -1
// Both steps are worked out once at the spawn, already multiplied by the item's scale, and stay
// fixed for the life of the bomb.
constexpr u32 fuse_shift_step = 0xDDC;    // f32, per frame on the fuse joint's translation y
constexpr u32 fuse_turn_step = 0xDE0;     // f32, per frame on its rotation x
// Kept apart from the item's general owner field: the explosion compares the two to tell whether
// the holder is still the fighter who pulled the bomb out.
constexpr u32 owner = 0xDE4;              // GObj of the fighter that pulled it out, 0 once gone
}  // namespace var

constexpr JointHeaderTexts kJointTexts{0x804D5380, 0x804D5388, 0x803F68F8};

// Each number is the N of the state's UnkMotionN callbacks and is passed unchanged to
// Item_80268E5C.
constexpr u32 kHeld = 0, kFall = 1, kDropped = 2, kThrown = 3, kGround = 4, kExploding = 5, kInAir = 6;
// A byte offset: the flashing set is the fourth entry, index 3, of the item's animation table.
constexpr u32 kFlashAnimSet = 3 * item_anim_entry::kSize;
constexpr u32 kKeepAnimation = 0x100, kNewAnimation = 0x2;
constexpr u32 kHidden = 0x10;
// A byte offset as well: entry 3 of a table of 32-bit joint pointers.
constexpr u32 kFuseJointSlot = 0xC;  // of the joint table
constexpr u32 kHeldByFighterFlags = 0xDCA;

// The fuse joint's travel from the spawn to the flash, and the values of the
// explosion's request.
const f64 kFuseShift = f64(std::bit_cast<f32>(0xC0333334u));  // -2.8
// About -pi/20. Both totals are given by their single-precision bits so that the widened value is
// exactly the single one, with no rounding of a decimal constant.
const f64 kFuseTurn = f64(std::bit_cast<f32>(0xBE20D97Cu));   // -0.15707964

// Sizes of guest stack frames, and the offsets from r1 of the scratch areas inside them. A scratch
// area must stay within its frame, so the two have to be changed together.
constexpr u32 kSpawnFrame = 168, kSpawnDesc = 32;
constexpr u32 kExplodeFrame = 120, kReleaseVelocity = 56, kBlastPosition = 68;

u32 state_of(Cpu& cpu, u32 ip) { return word(cpu, ip + it::state); }
u32 fuse_joint(Cpu& cpu, u32 ip) { return word(cpu, word(cpu, ip + it::joint_table) + kFuseJointSlot); }
bool held(Cpu& cpu, u32 ip) { return flag(cpu, ip, it::held); }

// The site number tells apart several calls of one target within the same function, as in the
// explosion's two calls of it_802756D0. A target called once can leave it out.
void call_gobj(Cpu& cpu, u32 target, u32 gobj, u32 site = rt::kSoleSite) { call_at_site(cpu, target, site, {gobj}); }

// The state change that keeps the fuse joint's pose: the flashing animation
// stays on once it is; otherwise the state's own animation comes.
void hestorbomb_change_state(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  // The pose is read into host locals before the state change and written back after it, because
  // entering a state with an animation may move the joint. The joint pointer is also taken before
  // the change and used after it, so this relies on the item keeping the same joint tree.
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 joint = fuse_joint(cpu, ip);
  const f64 ty = jobj_get_translation_y<kBody, 0>(cpu, kJointTexts, joint);
  const f64 rx = jobj_get_rotation_x<kBody, 1>(cpu, kJointTexts, joint);
  // Chooses the bit added to the caller's options. Options 0x4 become 0x104 while flashing and 0x6
  // otherwise; 0x14 becomes 0x114 or 0x16.
  if (flag(cpu, ip, var::flashing))
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, state, options | kKeepAnimation});
  else
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, state, options | kNewAnimation});
  jobj_set_translation_y<kBody, 0, 2>(cpu, kJointTexts, joint, ty);
  jobj_set_rotation_x<kBody, 1, 3>(cpu, kJointTexts, joint, rx);
}

// How a fuse step marks the joint's matrix: the engine header's inline test,
// or the fighter code's dirty-marking function behind the joint's own flag.
enum class FuseMarking { inline_test, guest_function };

// K numbers the call site, since a fuse tick marks the joint twice: once after the translation and
// once after the rotation.
template <FuseMarking Marking, u32 K>
void mark_fuse_joint(Cpu& cpu, u32 joint) {
  if constexpr (Marking == FuseMarking::inline_test) {
    jobj_mark_mtx_dirty_if_clean<kBody, K>(cpu, joint);
  } else {
    // A joint with this flag set is left unmarked, so the call is skipped for it.
    if (!(word(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
      call_from<kBody, at::TUL_JObjSetMtxDirty, K>(cpu, {joint});
  }
}

// The fuse once the timer is known to be live: the flash at its threshold,
// the count-down, and until the flash the fuse joint's creep.
template <u32 Self, FuseMarking Marking>
void hestorbomb_fuse_tick(Cpu& cpu, u32 gobj, u32 ip, u32 attrs) {
  // Precondition: the caller has already dealt with a timer at or below zero. Nothing here
  // explodes the bomb.
  const f64 timer = f32_at(cpu, ip + it::life_timer);
  const f64 flash_at = ppc::frsp(int_to_float<Self>(cpu, 0, word(cpu, attrs + attr::flash_frames), false));
  // The flag makes this a one-time step. Without it the animation would be set up anew on each
  // later tick, since the timer stays below the threshold from then on.
  if (fcmp_less_or_equal(cpu.regs, timer, flash_at) && !flag(cpu, ip, var::flashing)) {
    const u32 root = gobj_object(cpu, gobj);
    set_word(cpu, ip + it::anim_entry, word(cpu, word(cpu, ip + it::item_data) + 0xC) + kFlashAnimSet);
    const u32 set = word(cpu, ip + it::anim_entry);
    // With no animation set the setup call is skipped, yet the flag is still set below, so the
    // creep stops and this block is not tried again.
    if (set != 0) call_from<kBody, at::Item_80268D34>(cpu, {gobj, set});
    call_from<kBody, at::TUL_JObjAnimAll>(cpu, {root});
    // From here on the creep is over, and hestorbomb_change_state keeps the running animation
    // instead of starting the new state's own.
    set_flag(cpu, ip, var::flashing, true);
  }
  // The count-down follows the flash test, so the tick that finds exactly the threshold flashes
  // and does not creep. Counting from 300 with a threshold of 60, the ticks at 300 down to 61
  // creep: 240 steps, which is 300 - 60, the divisor used at the spawn.
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  const u32 rec = gobj_user_data(cpu, gobj);
  if (flag(cpu, rec, var::flashing)) return;
  const f64 shift = f32_at(cpu, rec + var::fuse_shift_step);
  const u32 joint = fuse_joint(cpu, rec);
  // translate + 4 is the y component. The step is negative, so the joint moves down a little each
  // frame until it has covered the whole scaled shift.
  jobj_add_single<kBody, 0>(cpu, kJointTexts, joint, tul_jobj::translate + 4, shift,
                            joint_header_line::add_translation_y);
  mark_fuse_joint<Marking, 0>(cpu, joint);
  const f64 turn = f32_at(cpu, rec + var::fuse_turn_step);
  jobj_add_single<kBody, 1>(cpu, kJointTexts, joint, tul_jobj::rotate, turn, joint_header_line::add_rotation_x);
  mark_fuse_joint<Marking, 1>(cpu, joint);
}

// The end of the animation callbacks of the live states but the thrown one.
template <u32 Self>
void fuse_step(Cpu& cpu, u32 gobj) {
  // Expiry is tested before the tick. A timer of 1 is still ticked down to 0, and the explosion
  // comes on the next call.
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0))
    call_gobj(cpu, at::it_8029F69C, gobj);
  else
    hestorbomb_fuse_tick<Self, FuseMarking::guest_function>(cpu, gobj, ip, attrs);
  // The callback's result. It has to be set here, after the calls, because they overwrite r3.
  cpu.regs.gpr[3] = 0;
}

// Options of the drop and throw entries: 0x10 added when the state is
// entered again.
u32 reentry_options(Cpu& cpu, u32 ip, u32 state) { return state_of(cpu, ip) == state ? 0x14 : 0x4; }

// The landing's direction of roll, also handed to the collision record.
void take_roll_direction(Cpu& cpu, u32 ip) {
  // A speed of zero counts as positive, so a bomb landing straight down gets +1. A speed of -0.8
  // gives -1.0, and the line below turns that into the integer -1 for the collision record.
  store_f32(cpu, ip + var::roll_dir, fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + it::vel), 0.0) ? 1.0 : -1.0);
  const i32 dir = fcmp_equal(cpu.regs, f32_at(cpu, ip + var::roll_dir), -1.0) ? -1 : 1;
  call_from<kBody, at::mpCollSetFacingDir>(cpu, {ip + it::coll, u32(dir)});
  // The rolling physics does nothing until this flag is set.
  set_flag(cpu, ip, var::rolling, true);
}

// Explodes the bomb when the speeds at `velocity` exceed the impact limits;
// 1 when it did.
u32 hestorbomb_impact_check(Cpu& cpu, u32 gobj, u32 ip, u32 velocity) {
  // `velocity` is the guest address of the x speed, with y four bytes on. It may be a saved copy
  // or the item's own field. Callers must stop handling the contact when the result is 1, since
  // the bomb has then already changed state.
  const u32 attrs = item::kind_attrs(cpu, ip);
  const f64 vx = f32_at(cpu, velocity);
  const f64 ax = fcmp_less(cpu.regs, vx, 0.0) ? ppc::fneg(vx) : vx;
  // The limit is strict: with a limit of 2.0, an x speed of -2.5 explodes the bomb and one of
  // exactly -2.0 goes on to the y test.
  if (fcmp_less(cpu.regs, f32_at(cpu, attrs + attr::impact_limit_x), ax)) {
    call_gobj(cpu, at::it_8029F69C, gobj, 0);
    // Returning at once keeps a bomb that exceeds both limits from exploding twice.
    return 1;
  }
  const f64 vy = f32_at(cpu, velocity + 4);
  const f64 ay = fcmp_less(cpu.regs, vy, 0.0) ? ppc::fneg(vy) : vy;
  if (fcmp_less(cpu.regs, f32_at(cpu, attrs + attr::impact_limit_y), ay)) {
    call_gobj(cpu, at::it_8029F69C, gobj, 1);
    return 1;
  }
  return 0;
}

// ---- Removal, state change, fuse and spawn ----

void it_8029D968(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A bomb in a hand is left alone.
  if (held(cpu, ip)) return;
  // The explosion routine does not check for kExploding itself, so the test here keeps it from
  // starting over.
  if (state_of(cpu, ip) != kExploding) call_gobj(cpu, at::it_8029F69C, gobj);
}

// The guest-callable form of the state change, with the GObj in r3, the state in r4 and the
// options in r5. The animation callbacks restart their states through this address.
void it_8029D9A4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  hestorbomb_change_state(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

// The fuse step as a function of its own, called by the thrown state's animation. Unlike fuse_step
// it marks the joint with the inline test and sets no result, so the caller must set r3
// afterwards.
void it_8029DB5C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0)) {
    call_gobj(cpu, at::it_8029F69C, gobj);
    return;
  }
  hestorbomb_fuse_tick<at::it_8029DB5C, FuseMarking::inline_test>(cpu, gobj, ip, attrs);
}

// Takes the owner in r3, the start position in r4, the part to attach to in r5, the kind in r6 and
// the facing in f1. They are copied to locals first because the calls below reuse these registers.
// Returns the new GObj in r3.
void it_8029DD58(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], part = cpu.regs.gpr[5], kind = cpu.regs.gpr[6];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + kSpawnDesc;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::kept, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  // When no item could be created there is no record to fill, and nothing is attached to the
  // owner.
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 fuse = word(cpu, attrs + attr::fuse_frames);
  call_with_floats(cpu, at::it_80275158, {gobj}, {ppc::frsp(int_to_float<at::it_8029DD58>(cpu, 0, fuse, false))});
  // Cleared before any state change can happen, since hestorbomb_change_state reads this flag to
  // choose the animation.
  set_flag(cpu, ip, var::flashing, false);
  set_word(cpu, ip + var::owner, owner);
  set_flag(cpu, ip, var::knocked, false);
  // The number of frames before the flash, used as a divisor below. The subtraction is unsigned,
  // so fuse_frames must be greater than flash_frames.
  const u32 burn = word(cpu, attrs + attr::fuse_frames) - word(cpu, attrs + attr::flash_frames);
  const f64 frames = ppc::frsp(int_to_float<at::it_8029DD58>(cpu, 1, burn, false));
  // With 240 frames and a scale of 1 the step is -2.8 / 240, about -0.0117 per frame. At a scale
  // of 2 it doubles, and the joint's travel grows with the model.
  store_f32(cpu, ip + var::fuse_shift_step, ppc::fmuls(ppc::fdivs(kFuseShift, frames), f32_at(cpu, ip + it::scale)));
  store_f32(cpu, ip + var::fuse_turn_step, ppc::fmuls(ppc::fdivs(kFuseTurn, frames), f32_at(cpu, ip + it::scale)));
  call_gobj(cpu, at::it_8026BD0C, gobj);
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
  // The attaching call has overwritten r3, so the result is put back.
  cpu.regs.gpr[3] = gobj;
}

// ---- The live states ----

void it_8029DEB0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  hestorbomb_change_state(cpu, gobj, kHeld, 0);
  call_gobj(cpu, at::it_8026BCF4, gobj);
}

// The animation has ended (the state is restarted).
bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }

// Goes through the guest address, not straight to hestorbomb_change_state, so the change runs in
// the stack frame of it_8029D9A4.
void restart_state(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  call_from<kBody, at::it_8029D9A4>(cpu, {gobj, state, options});
}

void itHestorbomb_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended(cpu, gobj)) {
    restart_state(cpu, gobj, kHeld, 0);
    // Follows each entry of the held state, here as in it_8029DEB0.
    call_gobj(cpu, at::it_8026BCF4, gobj);
  }
  // The fuse comes after the restart. It may move the bomb to kExploding, and a restart after that
  // would bring it back to the held state. The other live states keep the same order.
  fuse_step<at::itHestorbomb_UnkMotion0_Anim>(cpu, gobj);
}

// Besides being the entry to the fall, this is the follow-up given to the collision steps of
// states 4 and 6 in the port table.
void fn_8029E21C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  hestorbomb_change_state(cpu, cpu.regs.gpr[3], kFall, 0);
}

void itHestorbomb_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended(cpu, gobj)) restart_state(cpu, gobj, kFall, 0);
  fuse_step<at::itHestorbomb_UnkMotion1_Anim>(cpu, gobj);
}

// The drop and throw entries: the hit flags, then the state.
template <u32 State>
void enter_released(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_80275414, gobj);
  call_gobj(cpu, at::it_802754A4, gobj);
  // The options are worked out before the change, so they compare the state being left: 0x14 when
  // it is already State, 0x4 otherwise.
  hestorbomb_change_state(cpu, gobj, State, reentry_options(cpu, ip, State));
}

void itHestorbomb_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended(cpu, gobj)) {
    call_gobj(cpu, at::it_80275414, gobj);
    call_gobj(cpu, at::it_802754A4, gobj);
    // The current state is still the old one here, so a restart from kDropped gets 0x14.
    restart_state(cpu, gobj, kDropped, reentry_options(cpu, gobj_user_data(cpu, gobj), kDropped));
  }
  fuse_step<at::itHestorbomb_UnkMotion2_Anim>(cpu, gobj);
}

// The dropped and thrown bombs' stage contact: the speeds from before the
// step decide between the explosion and, on a floor, the landing.
template <u32 CopyOffset>
void impact_or_land(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 copy = cpu.regs.gpr[1] + CopyOffset;
  // Saves x, y and z before the collision step, which may alter the velocity. Testing the field
  // afterwards could judge the bomb by a speed already changed by the contact.
  rt::guest_memmove(cpu, copy, ip + it::vel, 12);
  const u32 contact = call_from<kBody, at::it_8026DAA8>(cpu, {gobj});
  // One of the low four bits means a contact, and bit 0 is the floor. A contact of 1 at low speed
  // lands the bomb, 1 at high speed explodes it, and 4 at low speed does neither.
  if ((contact & 0xF) != 0) {
    const u32 exploded = hestorbomb_impact_check(cpu, gobj, ip, copy);
    if ((contact & 1) != 0 && exploded == 0) {
      call_from<kBody, at::it_802762B0>(cpu, {ip});
      call_from<kBody, at::it_80275D5C>(cpu, {gobj, ip + it::xC0C});
      // Last, because it takes the roll direction from the velocity as the two calls above have
      // left it.
      call_gobj(cpu, at::it_8029F18C, gobj);
    }
  }
  cpu.regs.gpr[3] = 0;
}

// The thrown state's animation keeps the guest's registers: r28 the GObj,
// r29 the attributes, r30 the record, r28-r31 saved in the frame.
void itHestorbomb_UnkMotion3_Anim(Cpu& cpu) {
  const SavedFrame frame = enter_frame_saving_down(cpu, 48, 28, 32);
  rt::Regs& r = cpu.regs;
  r.gpr[28] = r.gpr[3];
  r.gpr[30] = gobj_user_data(cpu, r.gpr[28]);
  r.gpr[29] = item::kind_attrs(cpu, r.gpr[30]);
  const u32 gobj = r.gpr[28];
  set_args(cpu, {gobj});
  // The last argument is an address inside this callback's own range, different for each call, so
  // every call is identified by its place in the guest function.
  rt::call_guest(cpu, at::it_80272C6C, 0x8029EFB4);
  if (r.gpr[3] == 0) {
    set_args(cpu, {gobj});
    rt::call_guest(cpu, at::it_80275414, 0x8029EFC8);
    set_args(cpu, {gobj});
    rt::call_guest(cpu, at::it_802754A4, 0x8029EFD0);
    // The same choice as reentry_options, written out as two calls because each has its own place
    // address.
    if (state_of(cpu, r.gpr[30]) == kThrown) {
      set_args(cpu, {gobj, kThrown, 0x14});
      rt::call_guest(cpu, at::it_8029D9A4, 0x8029EFEC);
    } else {
      set_args(cpu, {gobj, kThrown, 0x4});
      rt::call_guest(cpu, at::it_8029D9A4, 0x8029F000);
    }
  }
  // The animation is asked about again after a possible restart. If it still reports an end, the
  // throw is over and the bomb goes on to the plain fall.
  set_args(cpu, {gobj});
  rt::call_guest(cpu, at::it_80272C6C, 0x8029F008);
  if (r.gpr[3] == 0) {
    set_args(cpu, {gobj, kFall, 0});
    rt::call_guest(cpu, at::it_8029D9A4, 0x8029F020);
  }
  set_args(cpu, {gobj});
  rt::call_guest(cpu, at::it_8029DB5C, 0x8029F028);
  // it_8029DB5C leaves no defined result, so the callback's 0 is set here, before the saved
  // registers are restored.
  r.gpr[3] = 0;
  leave_saved_frame(cpu, frame);
}

void it_8029F18C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  // The direction is taken from the landing velocity before the state changes.
  take_roll_direction(cpu, gobj_user_data(cpu, gobj));
  hestorbomb_change_state(cpu, gobj, kGround, 0);
}

void itHestorbomb_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended(cpu, gobj)) {
    // Taken anew at each restart, so the stored direction follows the current sign of the speed; a
    // bomb that has stopped gets +1.
    take_roll_direction(cpu, gobj_user_data(cpu, gobj));
    restart_state(cpu, gobj, kGround, 0);
  }
  fuse_step<at::itHestorbomb_UnkMotion4_Anim>(cpu, gobj);
}

// Rolling friction: the speed falls by the roll step against the direction
// of roll until it is below the stopping speed.
void itHestorbomb_UnkMotion4_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (!flag(cpu, ip, var::rolling)) return;
  const f64 vx = f32_at(cpu, ip + it::vel);
  // A stopped bomb must stay stopped: without this test the friction term would set it moving
  // again. With a roll_accel of -0.02, a speed of 0.5 and direction +1 becomes 0.48, and -0.5 with
  // direction -1 becomes -0.48.
  if (!fcmp_equal(cpu.regs, vx, 0.0))
    store_f32(cpu, ip + it::vel,
              ppc::fmadds(f32_at(cpu, attrs + attr::roll_accel), f32_at(cpu, ip + var::roll_dir), vx));
  const f64 now = f32_at(cpu, ip + it::vel);
  const f64 speed = fcmp_less(cpu.regs, now, 0.0) ? ppc::fneg(now) : now;
  // Snapping to zero ends the roll cleanly, including when the last step has carried a small speed
  // past zero. A speed equal to the limit keeps rolling.
  if (fcmp_greater(cpu.regs, f32_at(cpu, attrs + attr::roll_stop_speed), speed)) store_f32(cpu, ip + it::vel, 0.0);
}

// ---- The explosion and the hit reactions ----

void it_8029F69C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kExplodeFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_80275444, gobj);
  // A held bomb is first released from the hand, with the constant velocity, so that the fighter
  // does not keep holding an exploding item.
  if (held(cpu, ip)) {
    const u32 velocity = cpu.regs.gpr[1] + kReleaseVelocity;
    rt::guest_memmove(cpu, velocity, at::it_803B8640, 12);
    call_from<kBody, at::it_8027429C>(cpu, {gobj, velocity});
    call_gobj(cpu, at::it_802756D0, gobj, 0);
    const u32 holder = word(cpu, ip + it::owner);
    // The fighter's parts are set up again when the holder is the one who pulled the bomb out.
    // Another holder is skipped, and so is a cleared owner, since the holder is known to be
    // nonzero here.
    if (holder != 0 && holder == word(cpu, ip + var::owner)) call_gobj(cpu, at::ftHt_AttackAir_SetupParts, holder);
  }
  call_gobj(cpu, at::it_8026B3A8, gobj);
  call_gobj(cpu, at::it_80273454, gobj);
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
  call_gobj(cpu, at::it_8026BD24, gobj);
  call_gobj(cpu, at::it_8027518C, gobj);
  call_gobj(cpu, at::it_802756D0, gobj, 1);
  call_gobj(cpu, at::it_80272A60, gobj);
  // kExploding is what the hit reactions and it_8029D968 test to avoid a second explosion. The
  // blast is started after it, using a scratch position in this frame.
  hestorbomb_change_state(cpu, gobj, kExploding, 0);
  item_blast::start_at_item(cpu, ip, cpu.regs.gpr[1] + kBlastPosition);
}

void it_8029F960(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Set before the tests so that the early return already carries the result 0.
  cpu.regs.gpr[3] = 0;
  if (state_of(cpu, ip) == kExploding) return;
  // Tests the item's own velocity field, not a copy. After an explosion the rebound is skipped, as
  // it would overwrite the velocity of an exploding bomb.
  if (hestorbomb_impact_check(cpu, gobj, ip, ip + it::vel) == 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 rec = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, rec);
  // The facing must be turned before the x speed is derived from it. Facing 1 becomes -1, and a
  // rebound_speed_x of 0.5 then gives -0.5, back the way it came. The y speed is taken without the
  // facing.
  store_f32(cpu, rec + it::facing, ppc::fneg(f32_at(cpu, rec + it::facing)));
  store_f32(cpu, rec + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::rebound_speed_x), f32_at(cpu, rec + it::facing)));
  store_f32(cpu, rec + it::vel + 4, f32_at(cpu, attrs + attr::rebound_speed_y));
  cpu.regs.gpr[3] = 0;
}

void itHestorBomb_Logic16_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (state_of(cpu, ip) != kExploding) {
    // The accumulated damage is compared, so several weak hits can add up to an explosion even
    // after the one knock has been used.
    if (i32(word(cpu, ip + it::hit_damage_sum)) >= i32(word(cpu, attrs + attr::damage_limit))) {
      call_gobj(cpu, at::it_8029F69C, gobj);
    } else if (!flag(cpu, ip, var::knocked)) {
      const f64 knock_x = f32_at(cpu, attrs + attr::knock_speed_x);
      if (fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel), f32_at(cpu, attrs + attr::roll_stop_speed))) {
        // The new facing is written first because the x speed is the knock speed along it.
        store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::xCCC)));
        store_f32(cpu, ip + it::vel, ppc::fmuls(knock_x, f32_at(cpu, ip + it::facing)));
      } else {
        call_from<kBody, at::TUL_Randf>(cpu);
        // Maps the random value from 0..1 to -1..1: 0.75 gives 0.5 and 0.25 gives -0.5, so a
        // resting bomb may go either way and at a varying speed.
        const f64 share = ppc::fmuls(2.0, ppc::fsubs(cpu.regs.fpr[1].ps0, 0.5));
        store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::knock_speed_x), share));
        call_gobj(cpu, at::it_80272980, gobj);
      }
      store_f32(cpu, ip + it::vel + 4,
                ppc::fmuls(f32_at(cpu, attrs + attr::knock_speed_y), f32_at(cpu, ip + it::facing)));
      // Limits the knock to one per bomb, since the flag is cleared at the spawn. Later weak hits
      // leave the velocity alone.
      set_flag(cpu, ip, var::knocked, true);
    }
  }
  cpu.regs.gpr[3] = 0;
}

void itHestorbomb_UnkMotion6_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  // Restarts through Item_80268E5C directly, with a new animation and without the saving and
  // restoring of the fuse joint's pose that hestorbomb_change_state does.
  if (animation_ended(cpu, gobj)) call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kInAir, kNewAnimation});
  fuse_step<at::itHestorbomb_UnkMotion6_Anim>(cpu, gobj);
}

void it_8029FD84(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], gone = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  // Clearing the reference keeps the explosion from treating a later holder as the original owner.
  // The GObj in r4 is then passed on for the item's general references.
  if (word(cpu, ip + var::owner) == gone) set_word(cpu, ip + var::owner, 0);
  call_from<kBody, at::it_8026B894>(cpu, {gobj, gone});
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// The three physics callbacks of states 1 to 3 are the item kinds' common
// gravity steps, registered with them.
constexpr Port kPorts[] = {
    {at::it_8029D968, it_8029D968, rk::none},
    {at::it_8029D9A4, it_8029D9A4, rk::none},
    {at::it_8029DB5C, it_8029DB5C, rk::none},
    {at::it_8029DD58, it_8029DD58, rk::r3},
    {at::it_8029DEB0, it_8029DEB0, rk::none},
    {at::itHestorbomb_UnkMotion0_Anim, itHestorbomb_UnkMotion0_Anim, rk::r3},
    {at::itHestorbomb_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::fn_8029E21C, fn_8029E21C, rk::none},
    {at::itHestorbomb_UnkMotion1_Anim, itHestorbomb_UnkMotion1_Anim, rk::r3},
    {at::itHestorbomb_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itHestorbomb_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_8029F18C>, rk::r3},
    {at::it_8029E5D0, enter_released<kDropped>, rk::none},
    {at::itHestorbomb_UnkMotion2_Anim, itHestorbomb_UnkMotion2_Anim, rk::r3},
    {at::itHestorbomb_UnkMotion2_Phys, item_shared::flight_physics, rk::none},
    {at::itHestorbomb_UnkMotion2_Coll, impact_or_land<24>, rk::r3},
    {at::it_8029EC34, enter_released<kThrown>, rk::none},
    {at::itHestorbomb_UnkMotion3_Anim, itHestorbomb_UnkMotion3_Anim, rk::r3},
    {at::itHestorbomb_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itHestorbomb_UnkMotion3_Coll, impact_or_land<8>, rk::r3},
    {at::it_8029F18C, it_8029F18C, rk::none},
    {at::itHestorbomb_UnkMotion4_Anim, itHestorbomb_UnkMotion4_Anim, rk::r3},
    {at::itHestorbomb_UnkMotion4_Phys, itHestorbomb_UnkMotion4_Phys, rk::none},
    {at::itHestorbomb_UnkMotion4_Coll, ik::step_then<at::it_8026D62C, at::fn_8029E21C>, rk::r3},
    {at::it_8029F69C, it_8029F69C, rk::none},
    {at::itHestorbomb_UnkMotion5_Anim, ik::lifetime_countdown, rk::r3},
    {at::itHestorbomb_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itHestorbomb_UnkMotion5_Coll, rt::return_zero_port, rk::r3},
    {at::it_8029F960, it_8029F960, rk::r3},
    {at::itHestorBomb_Logic16_DmgReceived, itHestorBomb_Logic16_DmgReceived, rk::r3},
    {at::itHestorBomb_Logic16_EnteredAir, ik::enter_state<kInAir, kNewAnimation>, rk::none},
    {at::itHestorbomb_UnkMotion6_Anim, itHestorbomb_UnkMotion6_Anim, rk::r3},
    {at::itHestorbomb_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itHestorbomb_UnkMotion6_Coll, ik::step_then<at::it_8026E8C4, at::it_8029F18C, at::fn_8029E21C>, rk::r3},
    {at::itHestorBomb_Logic16_Reflected, item_shared::reflected, rk::r3},
    {at::itHestorBomb_Logic16_HitShield, item_shared::clank, rk::r3},
    {at::itHestorBomb_Logic16_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::it_8029FD84, it_8029FD84, rk::none},
};
// A new port must be inserted at its place by address; out of order, the build fails here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestorbomb
