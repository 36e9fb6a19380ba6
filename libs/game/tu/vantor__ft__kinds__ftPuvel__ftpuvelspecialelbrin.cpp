// The copying kind's copy of Elbrin's (or Aurenz's) neutral special: the
// copied kind's accessory on the hand, a start that slows the fighter, a
// charge loop that ends on release or by itself when full, and a release
// whose early form takes its damage from the charge time; the effect comes
// once per use and pauses with the fighter's hitlag. Copied kind 18 takes
// the first form of every state, charge block, effect and colour; any other
// kind the second.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/copy_hat_record.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "game/shared/uniform_scale.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialelbrin {
namespace {

namespace at {
// These addresses do three jobs: they are the keys of kPorts, the Self arguments of the templates,
// and the targets one port uses to call another. They stand in ascending order, which the check
// below kPorts asks of the table too.
constexpr u32 fn_8010B1F4 = 0x8010B1F4;
constexpr u32 fn_8010B2E8 = 0x8010B2E8;
constexpr u32 ftPv_SpecialNEb_8010B2FC = 0x8010B2FC;
constexpr u32 ftPv_SpecialNEb_8010B4A0 = 0x8010B4A0;
constexpr u32 ftPv_EbSpecialNStart_Anim = 0x8010B65C;
constexpr u32 ftPv_EbSpecialAirNStart_Anim = 0x8010B6C4;
constexpr u32 ftPv_EbSpecialNStart_IASA = 0x8010B72C;
constexpr u32 ftPv_EbSpecialAirNStart_IASA = 0x8010B730;
constexpr u32 ftPv_EbSpecialNStart_Phys = 0x8010B734;
constexpr u32 ftPv_EbSpecialAirNStart_Phys = 0x8010B78C;
constexpr u32 ftPv_EbSpecialNStart_Coll = 0x8010B7F0;
constexpr u32 ftPv_EbSpecialAirNStart_Coll = 0x8010B82C;
constexpr u32 ftPv_SpecialNEb_8010B868 = 0x8010B868;
constexpr u32 ftPv_SpecialNEb_8010B8E0 = 0x8010B8E0;
constexpr u32 ftPv_EbSpecialNLoop_Anim = 0x8010B958;
constexpr u32 ftPv_EbSpecialAirNLoop_Anim = 0x8010B9C0;
constexpr u32 ftPv_EbSpecialNLoop_IASA = 0x8010BA28;
constexpr u32 ftPv_EbSpecialAirNLoop_IASA = 0x8010BA60;
constexpr u32 ftPv_EbSpecialNLoop_Phys = 0x8010BA98;
constexpr u32 ftPv_EbSpecialAirNLoop_Phys = 0x8010BAB8;
constexpr u32 ftPv_EbSpecialNLoop_Coll = 0x8010BAD8;
constexpr u32 ftPv_EbSpecialAirNLoop_Coll = 0x8010BB14;
constexpr u32 ftPv_SpecialNEb_8010BB50 = 0x8010BB50;
constexpr u32 ftPv_SpecialNEb_8010BBC8 = 0x8010BBC8;
constexpr u32 ftPv_SpecialNEb_8010BC40 = 0x8010BC40;
constexpr u32 ftPv_SpecialNEb_8010BC90 = 0x8010BC90;
constexpr u32 ftPv_EbSpecialNEnd_Anim = 0x8010BCE0;
constexpr u32 ftPv_EbSpecialAirNEnd_Anim = 0x8010BDD8;
constexpr u32 ftPv_EbSpecialNEnd_IASA = 0x8010BED0;
constexpr u32 ftPv_EbSpecialAirNEnd_IASA = 0x8010BED4;
constexpr u32 ftPv_EbSpecialNEnd_Phys = 0x8010BED8;
constexpr u32 ftPv_EbSpecialAirNEnd_Phys = 0x8010BEF8;
constexpr u32 ftPv_EbSpecialNEnd_Coll = 0x8010BF18;
constexpr u32 ftPv_EbSpecialAirNEnd_Coll = 0x8010BF54;
constexpr u32 ftPv_SpecialNQs_8010BF90 = 0x8010BF90;
constexpr u32 ftPv_SpecialNQs_8010C06C = 0x8010C06C;
constexpr u32 ftPv_SpecialNQs_8010C148 = 0x8010C148;
constexpr u32 ftPv_SpecialNQs_8010C1E8 = 0x8010C1E8;

// Routines this unit calls by address but does not port: none of them has an entry in kPorts.
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// copied_kind is compared with kElbrin alone. kAurenz serves just to look up the other accessory
// record.
constexpr u32 kElbrin = 18, kAurenz = 26;
// The first form's state ids; the second form's are 38 further on.
constexpr u32 kStart = 492, kLoop = 493, kEarly = 494, kFull = 495, kAirStart = 496, kAirLoop = 497, kAirEarly = 498,
              kAirFull = 499;
// The second form therefore runs from 530 (492 + 38) to 537 (499 + 38), in the same order as the
// first. A new state put into one range needs its counterpart at the same distance in the other.
constexpr u32 kSecondForm = 38;
constexpr u32 kStartSwapFlags = 0x0C4C7084, kLoopSwapFlags = 0x0C4C7A86, kReleaseSwapFlags = 0x0C4C708E;
constexpr u32 kLoopFlags = 0x3200, kReleaseFlags = 0x2000;
constexpr u32 kSpecialButton = 0x200;
constexpr u32 kAccessoryBone = 49;
// Used both ways: loop_anim multiplies steps by it to get the frame limit, and release_anim
// divides frames by it to get steps back. Both must use the same number, or the damage would no
// longer match the charge limit.
constexpr u32 kFramesPerStep = 30;

// The charge block of each form in the special attributes.
constexpr u32 kFirstBlock = 0x35C, kSecondBlock = 0x370;
// Five words take 0x14 bytes, which is exactly the distance from kFirstBlock to kSecondBlock. A
// sixth field in this layout would read the second form's first word when used on the first block.
constexpr u32 full_charge_steps = 0x0, early_damage = 0x4, damage_per_step = 0x8, speed_divisor = 0xC,
              start_decel = 0x10;  // s32, s32, s32, f32, f32

constexpr u32 copied_kind = 0x2238;
// An alias of the fighter's script_var0, not a word of its own: any other write to script_var0
// during the move changes which release state is picked and whether the charge sets the damage.
constexpr u32 full_charge = f::script_var0;  // 1 after a full charge, 0 after a release
// Cleared by fn_8010B2E8, raised by one on each run of loop_anim, and still needed after the
// release, when release_anim turns it into damage.
constexpr u32 charge_frames = 0x2340;        // s32
// The four records start at 0x914, 0xA4C, 0xB84 and 0xCBC. The state word is the first of each
// record and is compared for equality with 1, so a hitbox in some other nonzero state is passed
// over.
constexpr u32 kHitboxes = 0x914, kHitboxSize = 0x138, kHitboxCount = 4, kHitboxActive = 1;

// This unit's copy of the joint header.
constexpr JointHeaderTexts kJointTexts{0x804D3E00, 0x804D3E08, 0};
constexpr u32 kVectorText = 0x804D3E0C;
constexpr u32 kSetScaleLine = 760;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// Decided afresh from the fighter record at each call and not stored for the move. If the copied
// kind changed halfway, the state ids, charge block and effect would change form with it.
bool first_form(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + copied_kind) == kElbrin; }
u32 form_state(Cpu& cpu, u32 fp, u32 first) { return first_form(cpu, fp) ? first : first + kSecondForm; }
// For example, damage_per_step is read at 0x364 of the attributes for the first form and at 0x378
// for the second.
u32 charge_block(Cpu& cpu, u32 fp) {
  return ft_special_attrs(cpu, fp) + (first_form(cpu, fp) ? kFirstBlock : kSecondBlock);
}

// --- Effect and entries ---

void fn_8010B1F4(Cpu& cpu) {
  constexpr u32 self = at::fn_8010B1F4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The first integer argument arrives in r3 under the PowerPC calling convention. It is saved
  // before any call, because calls reuse that register.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    // The situation is read when the effect spawns, not when the release began, so a fighter that
    // has left the ground in between gets the air effect.
    const bool grounded = rt::read32(cpu, fp + f::ground_or_air) == 0;
    const u32 id = first_form(cpu, fp) ? (grounded ? 1204 : 1205) : (grounded ? 1208 : 1209);
    // The last argument is the first word of the table that parts points to, hence the two nested
    // reads.
    state_effect::spawn<self>(cpu, {id, gobj, rt::read32(cpu, rt::read32(cpu, fp + f::parts))});
  });
}

// Run by the state change of the entries: the move's words cleared.
void fn_8010B2E8(Cpu& cpu) {
  // enter does not clear these words itself; it installs this function as cb_leave_state. With
  // both at zero, the loop counts from the start and a release before the limit takes the early
  // form.
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, fp + full_charge, 0);
  rt::write32(cpu, fp + charge_frames, 0);
}

// The copied kind's accessory at the model's scale, on the hand bone.
template <u32 Self>
void fit_accessory(Cpu& cpu, u32 gobj) {
  // This helper opens no frame of its own and borrows the one enter opened. The vector takes 12
  // bytes at 0x28, up to 0x34 (52), which fits enter's 72 bytes; a smaller frame there would let
  // this write run over the caller's stack.
  const u32 scale = cpu.regs.gpr[1] + 0x28;
  const u32 fp = fp_of(cpu, gobj);
  // Both records are looked up, and the form then decides which one's word at +0x0C is used as the
  // accessory's description.
  const u32 elbrin = copy_hat::record(cpu, kElbrin), aurenz = copy_hat::record(cpu, kAurenz);
  const u32 desc = rt::read32(cpu, (first_form(cpu, fp) ? elbrin : aurenz) + 0x0C);
  // Comes first because the joint in x20A0 is read after it, once to be scaled and once to be tied
  // to the bone.
  call_from<Self, at::ftCommon_SetAccessory>(cpu, {fp, desc});
  call_from<Self, at::ftCommon_GetModelScale>(cpu, {fp});
  // The scale comes back in f1, so it has to be stored before another call can overwrite that
  // register. A model scale of 1.5 becomes the vector 1.5, 1.5, 1.5.
  store_uniform(cpu, scale, cpu.regs.fpr[1].ps0);
  set_joint_vector3<Self, 0, 0>(cpu, kJointTexts, rt::read32(cpu, fp + f::x20A0), tul_jobj::scale, scale, kSetScaleLine,
                                kSetScaleLine + 1, kVectorText);
  // The bone's joint is found before the argument list of the last call is built, and x20A0 is
  // read again there instead of being kept from above.
  const u32 bone = ft_part_joint<Self>(cpu, fp, kAccessoryBone);
  call_from<Self, at::lb_8000C2F8>(cpu, {rt::read32(cpu, fp + f::x20A0), bone});
}

// Shared by the ground and air entries; Air picks the speed word and the start state. The speed is
// changed first, then the state, and the accessory is fitted last, once the fighter is in the
// start state.
template <u32 Self, bool Air>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = charge_block(cpu, fp);
  // Must be installed before change_motion_state below, since that state change runs it. Set
  // later, the loop would begin with the frame count of the previous use.
  rt::write32(cpu, fp + f::cb_leave_state, at::fn_8010B2E8);
  // On the ground the single ground speed is scaled. In the air it is the first word of self_vel,
  // the horizontal part; the vertical part, 4 bytes on, gets its own treatment below.
  const u32 speed = Air ? fp + f::self_vel : fp + f::ground_vel;
  // A speed of 3.0 with a divisor of 2.0 becomes 1.5. The sign is kept, so with a positive divisor
  // the fighter drifts on the same way, just slower.
  store_f32(cpu, speed, ppc::fdivs(f32_at(cpu, speed), f32_at(cpu, block + speed_divisor)));
  // A rising (or NaN) vertical speed is kept.
  if constexpr (Air)
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) store_f32(cpu, fp + f::self_vel + 4, 0.0);
  // Gives 492 or 530 on the ground and 496 or 534 in the air. The flags are 0 here, unlike those
  // of the loop and the release.
  sc::change_motion_state<Self>(cpu, gobj, form_state(cpu, fp_of(cpu, gobj), Air ? kAirStart : kStart), 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  fit_accessory<Self>(cpu, gobj);
}

// --- Start and loop ---

template <u32 Self, u32 EnterLoop>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Nothing happens until the start animation is over. The start does not look at the button
  // either, so even a short tap plays it to the end and reaches the loop, whose input check then
  // releases.
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  call_from<Self, EnterLoop>(cpu, {gobj});
  // The record is fetched again after the state change, and the colour number, 99 or 100, is
  // applied once the loop state is in place.
  const u32 fp = fp_of(cpu, gobj);
  call_from<Self, at::ftCo_800BFFD0>(cpu, {fp, first_form(cpu, fp) ? 99u : 100u, 0});
}

void ftPv_EbSpecialNStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftPv_EbSpecialNStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The list given to call_from holds integer arguments; a float argument goes into f1 by hand,
  // right before the call that takes it.
  set_fpr(cpu.regs, 1, f32_at(cpu, charge_block(cpu, fp) + start_decel));
  call_from<self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  // Follows the deceleration because it derives the fighter's movement from the ground speed. In
  // the other order the movement would lag one frame behind.
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

void ftPv_EbSpecialAirNStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftPv_EbSpecialAirNStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 block = charge_block(cpu, fp);
  call_from<self, at::ftCommon_FallBasic>(cpu, {fp});
  // f1 is loaded after FallBasic, not before: it is a volatile register in the calling convention,
  // so a value set earlier need not survive that call.
  set_fpr(cpu.regs, 1, f32_at(cpu, block + start_decel));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The swap to the other situation's form of a state at the frame reached.
template <bool ToAir, u32 First, u32 Flags>
void swap(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // First has to name the state of the situation being entered, as in swap<true, kAirLoop>.
  // Neither charge word is written here, so the count continues when the fighter walks off an edge
  // or lands.
  const u32 fp = fp_of(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, form_state(cpu, fp, First), Flags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, form_state(cpu, fp, First), Flags);
}

template <u32 Self, u32 Release>
void loop_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = charge_block(cpu, fp);
  // The count is raised and stored before the test, so the frame that ends the loop is counted
  // too.
  rt::write32(cpu, fp + charge_frames, rt::read32(cpu, fp + charge_frames) + 1);
  const i32 count = i32(rt::read32(cpu, fp + charge_frames));
  const i32 full = i32(rt::read32(cpu, block + full_charge_steps) * kFramesPerStep);
  // The limit itself still passes. With 4 steps the limit is 120: a count of 120 stays in the loop
  // and 121 ends it.
  if (count <= full) return;
  // Has to be written before Release is called, as enter_release picks the early or the full state
  // from this word.
  rt::write32(cpu, fp + full_charge, 1);
  call_from<Self, Release>(cpu, {gobj});
}

template <u32 Self, u32 Release>
void loop_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // A set bit means the button is still held and the loop goes on. The first check that finds it
  // clear ends the charge, however short it was.
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) != 0) return;
  rt::write32(cpu, fp + full_charge, 0);
  call_from<Self, Release>(cpu, {gobj});
}

template <u32 Self, u32 First>
void enter_loop(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Reached from start_anim through its port address. It leaves both charge words as they are, so
  // the loop relies on the entry having cleared them.
  sc::change_motion_state<Self>(cpu, gobj, form_state(cpu, fp_of(cpu, gobj), First), kLoopFlags);
}

// --- Release ---

u32 release_state(Cpu& cpu, u32 fp, u32 early, u32 full) {
  // For example, a full charge in the air gives 499 or 537, and an early release on the ground
  // gives 494 or 532.
  return form_state(cpu, fp, rt::read32(cpu, fp + full_charge) != 0 ? full : early);
}

template <u32 Self, u32 Early, u32 Full>
void enter_release(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<Self>(cpu, gobj, release_state(cpu, fp_of(cpu, gobj), Early, Full), kReleaseFlags, 1.0);
  // Written after the state change, so this value stands whatever the change did to the word. It
  // is what brings fn_8010B1F4, and so the effect, into the release.
  rt::write32(cpu, fp_of(cpu, gobj) + f::cb_coll_pos, at::fn_8010B1F4);
}

// An early release sets the damage of each active hitbox from the charge
// time: the base plus a step's damage per 30 frames (integer arithmetic).
template <u32 Self, u32 Ending>
void release_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = charge_block(cpu, fp);
  // After a full charge this block is skipped and the hitboxes keep the damage they already have.
  // For an early release it runs on every call, so a hitbox that turns active late in the
  // animation also gets its charge damage.
  if (rt::read32(cpu, fp + full_charge) == 0) {
    for (u32 n = 0; n < kHitboxCount; ++n) {
      const u32 hitbox = fp + kHitboxes + n * kHitboxSize;
      if (rt::read32(cpu, hitbox) != kHitboxActive) continue;
      // The division drops the remainder: 59 frames count as one step, 60 as two. An early release
      // leaves the loop with the count at or under the limit, so the steps cannot exceed
      // full_charge_steps.
      const i32 steps = i32(rt::read32(cpu, fp + charge_frames)) / i32(kFramesPerStep);
      // With a base of 5 and 3 per step, 59 frames give 5 + 3 * 1 = 8.
      const u32 damage = rt::read32(cpu, block + early_damage) + rt::read32(cpu, block + damage_per_step) * u32(steps);
      // The damage passes through a single-precision float in f1 and back to an integer. Whole
      // numbers up to 2^24 come through this unchanged.
      set_fpr(cpu.regs, 1, ppc::frsp(int_to_float<Self>(cpu, 0, damage, true)));
      const u32 whole = call_from<Self, at::__cvt_fp2unsigned>(cpu);
      call_from<Self, at::ftColl_8007ABD0>(cpu, {hitbox, whole, gobj});
    }
  }
  // Tested after the damage is set, so the last frame is handled as well. Ending is
  // ftCo_Fall_Enter in the air and ft_8008A2BC on the ground.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

template <bool ToAir, u32 Early, u32 Full>
void release_swap(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // Picked from full_charge again, so an early release stays early and a full one stays full
  // across the change between ground and air.
  const u32 state = release_state(cpu, fp, Early, Full);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, state, kReleaseSwapFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, state, kReleaseSwapFlags);
  // Fetched again after the state change. The start and loop swaps have no such step, because the
  // effect's callback is installed by enter_release, after both of them.
  const u32 fp2 = fp_of(cpu, gobj);
  // An effect already spawned keeps pausing with the fighter.
  if (state_effect::attached(cpu, fp2)) state_effect::pause_in_hitlag(cpu, fp2);
}

// Each row ties a guest address to its C++ body. Where a body takes Self, it must be the address
// of its own row. The Coll rows name the swap to run by address, so a swap needs its own row as
// well.
constexpr Port kPorts[] = {
    {at::fn_8010B1F4, fn_8010B1F4, rk::none},
    {at::fn_8010B2E8, fn_8010B2E8, rk::none},
    {at::ftPv_SpecialNEb_8010B2FC, enter<at::ftPv_SpecialNEb_8010B2FC, false>, rk::none},
    {at::ftPv_SpecialNEb_8010B4A0, enter<at::ftPv_SpecialNEb_8010B4A0, true>, rk::none},
    {at::ftPv_EbSpecialNStart_Anim, start_anim<at::ftPv_EbSpecialNStart_Anim, at::ftPv_SpecialNEb_8010BC40>, rk::none},
    {at::ftPv_EbSpecialAirNStart_Anim, start_anim<at::ftPv_EbSpecialAirNStart_Anim, at::ftPv_SpecialNEb_8010BC90>,
     rk::none},
    {at::ftPv_EbSpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_EbSpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_EbSpecialNStart_Phys, ftPv_EbSpecialNStart_Phys, rk::none},
    {at::ftPv_EbSpecialAirNStart_Phys, ftPv_EbSpecialAirNStart_Phys, rk::none},
    {at::ftPv_EbSpecialNStart_Coll,
     sm::when_ground_lost<at::ftPv_EbSpecialNStart_Coll, at::ft_80082708, at::ftPv_SpecialNEb_8010B868>, rk::none},
    {at::ftPv_EbSpecialAirNStart_Coll,
     sc::when_true<at::ftPv_EbSpecialAirNStart_Coll, at::ft_80081D0C, at::ftPv_SpecialNEb_8010B8E0>, rk::none},
    {at::ftPv_SpecialNEb_8010B868, swap<true, kAirStart, kStartSwapFlags>, rk::none},
    {at::ftPv_SpecialNEb_8010B8E0, swap<false, kStart, kStartSwapFlags>, rk::none},
    {at::ftPv_EbSpecialNLoop_Anim, loop_anim<at::ftPv_EbSpecialNLoop_Anim, at::ftPv_SpecialNQs_8010C148>, rk::none},
    {at::ftPv_EbSpecialAirNLoop_Anim, loop_anim<at::ftPv_EbSpecialAirNLoop_Anim, at::ftPv_SpecialNQs_8010C1E8>,
     rk::none},
    {at::ftPv_EbSpecialNLoop_IASA, loop_iasa<at::ftPv_EbSpecialNLoop_IASA, at::ftPv_SpecialNQs_8010C148>, rk::none},
    {at::ftPv_EbSpecialAirNLoop_IASA, loop_iasa<at::ftPv_EbSpecialAirNLoop_IASA, at::ftPv_SpecialNQs_8010C1E8>,
     rk::none},
    {at::ftPv_EbSpecialNLoop_Phys, sc::forward<at::ftPv_EbSpecialNLoop_Phys, c::ft_80084F3C>, rk::none},
    {at::ftPv_EbSpecialAirNLoop_Phys, sc::air_physics, rk::none},
    {at::ftPv_EbSpecialNLoop_Coll,
     sm::when_ground_lost<at::ftPv_EbSpecialNLoop_Coll, at::ft_80082708, at::ftPv_SpecialNEb_8010BB50>, rk::none},
    {at::ftPv_EbSpecialAirNLoop_Coll,
     sc::when_true<at::ftPv_EbSpecialAirNLoop_Coll, at::ft_80081D0C, at::ftPv_SpecialNEb_8010BBC8>, rk::none},
    {at::ftPv_SpecialNEb_8010BB50, swap<true, kAirLoop, kLoopSwapFlags>, rk::none},
    {at::ftPv_SpecialNEb_8010BBC8, swap<false, kLoop, kLoopSwapFlags>, rk::none},
    {at::ftPv_SpecialNEb_8010BC40, enter_loop<at::ftPv_SpecialNEb_8010BC40, kLoop>, rk::none},
    {at::ftPv_SpecialNEb_8010BC90, enter_loop<at::ftPv_SpecialNEb_8010BC90, kAirLoop>, rk::none},
    {at::ftPv_EbSpecialNEnd_Anim, release_anim<at::ftPv_EbSpecialNEnd_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftPv_EbSpecialAirNEnd_Anim, release_anim<at::ftPv_EbSpecialAirNEnd_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftPv_EbSpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_EbSpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_EbSpecialNEnd_Phys, sc::forward<at::ftPv_EbSpecialNEnd_Phys, c::ft_80084F3C>, rk::none},
    {at::ftPv_EbSpecialAirNEnd_Phys, sc::air_physics, rk::none},
    {at::ftPv_EbSpecialNEnd_Coll,
     sm::when_ground_lost<at::ftPv_EbSpecialNEnd_Coll, at::ft_80082708, at::ftPv_SpecialNQs_8010BF90>, rk::none},
    {at::ftPv_EbSpecialAirNEnd_Coll,
     sc::when_true<at::ftPv_EbSpecialAirNEnd_Coll, at::ft_80081D0C, at::ftPv_SpecialNQs_8010C06C>, rk::none},
    {at::ftPv_SpecialNQs_8010BF90, release_swap<true, kAirEarly, kAirFull>, rk::none},
    {at::ftPv_SpecialNQs_8010C06C, release_swap<false, kEarly, kFull>, rk::none},
    {at::ftPv_SpecialNQs_8010C148, enter_release<at::ftPv_SpecialNQs_8010C148, kEarly, kFull>, rk::none},
    {at::ftPv_SpecialNQs_8010C1E8, enter_release<at::ftPv_SpecialNQs_8010C1E8, kAirEarly, kAirFull>, rk::none},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The one name this unit exposes; the rest sits in the unnamed namespace and is reached through
// the registered addresses.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialelbrin
