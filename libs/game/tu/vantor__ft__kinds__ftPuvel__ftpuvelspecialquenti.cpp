// The copying kind's copy of Quenti's (and Pirrow's) blaster: the blaster
// item drawn at body part 44, a shot on each frame the action script asks
// for one, the firing loop repeated by the special button, the blaster put
// away; the blaster item's queries of its holder, and the three routines
// the copied psychic projectile uses.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/shot_repeat_input.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquenti {
namespace {

namespace at {
// Guest entry addresses of this unit, in ascending order. They key kPorts at the end, name the
// calling routine in the Self template arguments, and two of them are also stored in the fighter
// record as callback addresses.
constexpr u32 ftPv_SpecialNQn_800FDC00 = 0x800FDC00;
constexpr u32 ftPv_SpecialNQn_800FDC70 = 0x800FDC70;
constexpr u32 ftPv_SpecialNQn_OnChangeAction = 0x800FDCE0;
constexpr u32 ftPv_SpecialNQn_800FDD14 = 0x800FDD14;
constexpr u32 ftPv_SpecialNQn_800FDD4C = 0x800FDD4C;
constexpr u32 ftPv_SpecialNQn_800FDDF4 = 0x800FDDF4;
constexpr u32 ftPv_SpecialNQn_800FDEB4 = 0x800FDEB4;
constexpr u32 ftPv_SpecialNQn_800FDEE0 = 0x800FDEE0;
constexpr u32 ftPv_SpecialNQn_800FDF30 = 0x800FDF30;
constexpr u32 ftPv_SpecialNQn_CreateBlasterShot = 0x800FE0E0;
constexpr u32 ftPv_SpecialNQn_800FE100 = 0x800FE100;
constexpr u32 ftPv_SpecialNQn_800FE240 = 0x800FE240;
constexpr u32 ftPv_QnSpecialNStart_Anim = 0x800FE360;
constexpr u32 ftPv_QnSpecialNLoop_Anim = 0x800FE450;
constexpr u32 ftPv_QnSpecialNEnd_Anim = 0x800FE5C8;
constexpr u32 ftPv_QnSpecialAirNStart_Anim = 0x800FE688;
constexpr u32 ftPv_QnSpecialAirNLoop_Anim = 0x800FE778;
constexpr u32 ftPv_QnSpecialAirNEnd_Anim = 0x800FE928;
constexpr u32 ftPv_QnSpecialNStart_IASA = 0x800FEA50;
constexpr u32 ftPv_QnSpecialNLoop_IASA = 0x800FEA78;
constexpr u32 ftPv_QnSpecialNEnd_IASA = 0x800FEAA0;
constexpr u32 ftPv_QnSpecialAirNStart_IASA = 0x800FEAA4;
constexpr u32 ftPv_QnSpecialAirNLoop_IASA = 0x800FEACC;
constexpr u32 ftPv_QnSpecialAirNEnd_IASA = 0x800FEAF4;
constexpr u32 ftPv_QnSpecialNStart_Phys = 0x800FEAF8;
constexpr u32 ftPv_QnSpecialNLoop_Phys = 0x800FEB18;
constexpr u32 ftPv_QnSpecialNEnd_Phys = 0x800FEB38;
constexpr u32 ftPv_QnSpecialAirNStart_Phys = 0x800FEB58;
constexpr u32 ftPv_QnSpecialAirNLoop_Phys = 0x800FEB78;
constexpr u32 ftPv_QnSpecialAirNEnd_Phys = 0x800FEB98;
constexpr u32 ftPv_QnSpecialNStart_Coll = 0x800FEBB8;
constexpr u32 ftPv_QnSpecialNLoop_Coll = 0x800FEBD8;
constexpr u32 ftPv_QnSpecialNEnd_Coll = 0x800FEBF8;
constexpr u32 ftPv_QnSpecialAirNStart_Coll = 0x800FEC18;
constexpr u32 ftPv_QnSpecialAirNLoop_Coll = 0x800FEC38;
constexpr u32 ftPv_QnSpecialAirNEnd_Coll = 0x800FEC58;
constexpr u32 ftPv_SpecialNBk_800FEC78 = 0x800FEC78;
constexpr u32 ftPv_SpecialNBk_800FECBC = 0x800FECBC;
constexpr u32 ftPv_SpecialNBk_800FECE8 = 0x800FECE8;

// Guest routines called by address from the code below. The last two entries are data, not code:
// each is the start of a pair of sound words.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCo_AirCatchHit_Coll = 0x80082B78;
constexpr u32 ft_80083F88 = 0x80083F88;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftCo_80096900 = 0x80096900;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 it_8029C6A4 = 0x8029C6A4;
constexpr u32 it_802AAA50 = 0x802AAA50;
constexpr u32 it_802ADDD0 = 0x802ADDD0;
constexpr u32 it_802AE1D0 = 0x802AE1D0;
constexpr u32 it_802AE538 = 0x802AE538;
constexpr u32 it_802AE608 = 0x802AE608;
constexpr u32 it_802AE8A8 = 0x802AE8A8;
constexpr u32 it_802AEAB4 = 0x802AEAB4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 ftPv_Init_804D3DB8 = 0x804D3DB8;
constexpr u32 ftPv_Init_804D3DC0 = 0x804D3DC0;
}  // namespace at

// The failed draw's report: format, source file, the expression (small
// data, r13 - 0x78D8).
namespace text {
constexpr u32 report = 0x803CB6D8;
constexpr u32 file = 0x803CB6F8;
constexpr u32 expression_from_r13 = 0x78D8;
}  // namespace text

namespace f = fighter;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

constexpr u32 blaster = 0x22DC;     // ptr GObj, the drawn blaster, 0 for none
constexpr u32 projectile = 0x22A8;  // ptr GObj, the copied psychic projectile
// Cleared on entry and whenever a round is repeated; the loop routine repeats only when it reads
// exactly 1.
constexpr u32 repeat = kShotRepeatRequest;
// Handed to it_802ADDD0 on the end frames. It is zeroed on entry and set to 1 on the way into the
// end state, so the end frames start in the mode the loop used until the script changes it.
constexpr u32 blaster_mode = 0x2204;     // script variable 1
// Any nonzero value asks for one shot, and the firing routine clears it before it does anything
// else.
constexpr u32 fire_request = 0x2208;     // script variable 2
constexpr u32 blaster_command = 0x220C;  // script variable 3: 1 draw, 2 put away

// The game's constants in the second small-data area (r2 relative).
constexpr u32 kZeroFromR2 = 0x6590;  // K0
// Both offsets are subtracted from r2, and the value is then read from guest memory at run time.
constexpr u32 kOneFromR2 = 0x6580;   // K1

// The attribute fields of the two kinds served.
struct KindFields {
  // The first five are byte offsets from the fighter's special attributes pointer. The last is a
  // guest address holding two sound words, the second of them for facing -1.0.
  u32 angle, speed, air_end, shot_word, blaster_word, sounds;
};
// Each kind has five consecutive words, Pirrow's 0x24 above Quenti's: the speed is at 0x234 for
// one and 0x258 for the other.
constexpr KindFields kQuentiFields{0x230, 0x234, 0x238, 0x23C, 0x240, at::ftPv_Init_804D3DB8};
constexpr KindFields kPirrowFields{0x254, 0x258, 0x25C, 0x260, 0x264, at::ftPv_Init_804D3DC0};

constexpr u32 kQuenti = 1, kPirrow = 22;
// The six numbers must stay consecutive, because blaster_state_index turns a state into an index
// by subtracting kStart.
constexpr u32 kStart = 423, kLoop = 424, kEnd = 425, kAirStart = 426, kAirLoop = 427, kAirEnd = 428;
// This is 97, so Pirrow's six states run from 520 to 525 in the same order.
constexpr u32 kPirrowOffset = 520 - 423;
constexpr u32 kThrowFirst = 220, kThrowLast = 222;
// One above the highest real index, 8 for the last throw.
constexpr u32 kNoBlasterState = 9;
constexpr u32 kHoldPart = 44;
// The repeat flags are the keep flags (0x12) with 0x02000000 added.
constexpr u32 kChangeKeep = 18, kChangeRepeat = 0x02000012;
// Line numbers handed to the guest's assertion when the draw fails, one for each entry.
constexpr u32 kGroundDrawLine = 429, kAirDrawLine = 465;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kMuzzleZ = 0x40A08312, kGripZ = 0x3C83126F, kHoldY = 0x3FB9999A;  // 5.016, 0.016, 1.45
// Bit patterns of 1.0 and -1.0, the two facing values that the firing routine compares against.
constexpr u32 kOne = 0x3F800000, kMinusOne = 0xBF800000;
constexpr f64 kPi = 3.141592653589793;
// The high half of the copying kind's clean-up routines, as the entries
// build their addresses.
constexpr u32 kCleanUpHigh = 0x800F0000;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 copied(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + puvel::copied_kind); }
// The loop state 424 becomes 521 for Pirrow; every other kind keeps the number as given.
u32 state_for(Cpu& cpu, u32 fp, u32 state) { return copied(cpu, fp) == kPirrow ? state + kPirrowOffset : state; }
u32 held_blaster(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + blaster); }
// Entries of the parts table are 16 bytes long, so part 44 lies 704 bytes in; the joint is the
// entry's first word.
u32 hold_joint(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kHoldPart); }
// A null object gives 0 without being read, so callers need one test for both a missing object and
// missing fighter data.
u32 fighter_or_zero(Cpu& cpu, u32 gobj) { return gobj == 0 ? 0 : gobj_user_data(cpu, gobj); }

// The offset (0, 1.45, z) in the hold joint, written at `offset`.
void hold_offset(Cpu& cpu, u32 offset, u32 z_bits) {
  rt::write32(cpu, offset, 0);
  rt::write32(cpu, offset + 4, kHoldY);
  rt::write32(cpu, offset + 8, z_bits);
}

// A point of the blaster's hold into r4's vector (zero without a fighter).
template <u32 Self, u32 ZBits>
void hold_position(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  // Both the object and its user data pointer are checked before use. Without a fighter the caller
  // still gets a defined vector, all zeros, and not whatever was in its buffer.
  if (gobj == 0 || rt::read32(cpu, gobj + 0x2C) == 0) {
    rt::write32(cpu, out + 8, 0);
    rt::write32(cpu, out + 4, 0);
    rt::write32(cpu, out, 0);
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  // Scratch space in this routine's own guest frame: twelve bytes from r1 + 20 end exactly at the
  // frame's 32 bytes.
  const u32 offset = cpu.regs.gpr[1] + 20;
  hold_offset(cpu, offset, ZBits);
  call_from<Self, at::lb_8000B1CC>(cpu, {hold_joint(cpu, fp), offset, out});
}

// Answers 1 when there is no drawn blaster. A missing holder counts as not having one, so the item
// gets the same answer in both cases.
void ftPv_SpecialNQn_800FDD14(Cpu& cpu) {
  const u32 fp = fighter_or_zero(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = fp == 0 || held_blaster(cpu, fp) == 0 ? 1 : 0;
}

// The state's index among the kind's six states (0-5), the throws 6-8, or
// kNoBlasterState (also for a kind that is neither of the two).
u32 blaster_state_index(Cpu& cpu, u32 fp) {
  const u32 kind = copied(cpu, fp);
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  // The kind is tested before the throws, so a throw made with any other copied kind also gives
  // kNoBlasterState.
  if (kind != kQuenti && kind != kPirrow) return kNoBlasterState;
  // The subtraction is unsigned: a state below the kind's first wraps to a huge number and fails
  // the test for less than 6. Pirrow's 521 gives 521 - 520 = 1, the ground loop.
  const u32 d = state - (kind == kPirrow ? kStart + kPirrowOffset : kStart);
  if (d < 6) return d;
  // The throws have the same numbers for both kinds: 221 gives 221 - 214 = 7.
  if (state >= kThrowFirst && state <= kThrowLast) return state - (kThrowFirst - 6);
  return kNoBlasterState;
}

// A missing holder gives the same 9 as a state that has nothing to do with the blaster, so the
// result is always within 0 to 9.
void ftPv_SpecialNQn_800FDD4C(Cpu& cpu) {
  const u32 fp = fighter_or_zero(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = fp == 0 ? kNoBlasterState : blaster_state_index(cpu, fp);
}

// Answers 1 when the holder is missing or outside the nine blaster states. Inside them the answer
// is a single bit of the fighter's move_info, so the result is 0 or 1 either way.
void ftPv_SpecialNQn_800FDDF4(Cpu& cpu) {
  const u32 fp = fighter_or_zero(cpu, cpu.regs.gpr[3]);
  if (fp == 0 || blaster_state_index(cpu, fp) == kNoBlasterState) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = u32(rt::read_bits(cpu, fp, f::move_info, 14, 1, false));
}

// The item word at Field cleared when set (the item left alone).
template <u32 Field>
void forget(Cpu& cpu) {
  // Used for both the blaster and the copied projectile. Only the fighter's reference goes, and a
  // word that is already zero is not written.
  const u32 fp = fighter_or_zero(cpu, cpu.regs.gpr[3]);
  if (fp != 0 && rt::read32(cpu, fp + Field) != 0) rt::write32(cpu, fp + Field, 0);
}

// The item at Field removed, then the word cleared.
template <u32 Self, u32 Field, u32 Remove, u32 Frame>
void remove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = fighter_or_zero(cpu, cpu.regs.gpr[3]);
  // With the word already zero nothing is called, so a second removal in a row has no effect.
  if (fp == 0 || rt::read32(cpu, fp + Field) == 0) return;
  // The word still names the item while the removal routine runs and is cleared only once that
  // returns.
  call_from<Self, Remove>(cpu, {rt::read32(cpu, fp + Field)});
  rt::write32(cpu, fp + Field, 0);
}

// One shot from the muzzle when the script asks for it, at the kind's
// angle (mirrored in double precision for a facing other than 1.0) and
// speed, with the kind's shot sound for the facing.
void ftPv_SpecialNQn_800FDF30(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNQn_800FDF30;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  if (rt::read32(cpu, fp + fire_request) == 0) return;
  // Cleared before the kind is checked, so a request is used up even when the copied kind is
  // neither of the two. It also keeps one request from firing again when this routine runs a
  // second time in the frame.
  rt::write32(cpu, fp + fire_request, 0);
  // Two vectors side by side in the 64-byte guest frame: the offset at 24 to 35, the resulting
  // point at 36 to 47.
  const u32 offset = sp + 24, point = sp + 36;
  hold_offset(cpu, offset, kMuzzleZ);
  call_from<self, at::lb_8000B1CC>(cpu, {hold_joint(cpu, fp), offset, point});
  // The joint may lie off the plane of play, so the depth is forced to zero and the shot starts at
  // z = 0 whatever the pose.
  rt::write32(cpu, point + 8, 0);
  const u32 kind = copied(cpu, fp);
  if (kind != kPirrow && kind != kQuenti) return;
  const KindFields& k = kind == kPirrow ? kPirrowFields : kQuentiFields;
  const f64 base = f32_at(cpu, attrs + k.angle);
  // Pi minus the angle reverses the horizontal direction and keeps the vertical one: a base of 0.5
  // becomes about 2.64, with the same sine and the opposite cosine. The result is rounded to
  // single precision; an unmirrored angle is passed as read.
  const f64 angle =
      fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), single(kOne)) ? base : ppc::frsp(ppc::fsub(kPi, base));
  // The angle and speed travel in f1 and f2, beside the three integer arguments of the call below.
  set_fpr(cpu.regs, 1, angle);
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + k.speed));
  call_from<self, at::it_8029C6A4>(cpu, {gobj, point, rt::read32(cpu, attrs + k.shot_word)});
  call_from<self, at::it_802AE1D0>(cpu, {held_blaster(cpu, fp)});
  // The sound tests for -1.0 while the angle tests for 1.0. Both are exact comparisons, and the
  // facing is read again here, after the two item calls.
  const bool left = fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), single(kMinusOne));
  // The pair's first word is for every facing but -1.0; the second lies four bytes further on.
  const u32 sound = rt::read32(cpu, sda_address(cpu, k.sounds + (left ? 4 : 0)));
  call_from<self, at::ft_PlaySFX>(cpu, {fp, sound, kSoundVolume, kSoundPan});
}

// The entries, at register level: the start state at the game's start frame
// and rate, the script words cleared, and the blaster drawn at part 44
// with the kind's item word; a blaster that cannot be made is reported
// through the guest's assertion.
template <u32 Self, bool Ground>
void enter(Cpu& cpu, const char* name) {
  namespace cb = call_blocks;
  auto& r = cpu.regs;
  // Saves r27 to r31 from offset 36: five words, 20 bytes, ending at the frame's 56. The blocks
  // below keep the object in r27, the item word in r28, the attributes in r29, the fighter in r30
  // and zero in r31.
  const SavedFrame frame = enter_saved_frame(cpu, 56, 27, 36);
  r.gpr[27] = r.gpr[3];
  r.gpr[30] = rt::read32(cpu, r.gpr[27] + 0x2C);
  // Block by block after its calls (the registers already hold each call's
  // arguments); in the air the state change's block is the entry's own.
  u32 state_block = Self;
  // The ground entry makes one call before the state change, so its state block starts at that
  // call's return address.
  if constexpr (Ground) state_block = cb::after<Self, at::ftCommon_8007D7FC>(cpu);
  u32 pc = Self;
  // Each block is known by the guest address where it resumes. call_then makes the guest call and
  // yields the next such address, which picks the branch on the following pass.
  for (;;) {
    if (Ground && pc == Self) {
      // The ground entry loads the attributes before its first call; the air entry has no such
      // block and loads them with the state change.
      r.gpr[29] = rt::read32(cpu, r.gpr[30] + f::special_attrs);
      r.gpr[3] = r.gpr[30];
      pc = cb::call_then<Self, at::ftCommon_8007D7FC>(cpu, {});
    } else if (pc == state_block) {
      if constexpr (Ground) {
        r.gpr[3] = rt::read32(cpu, r.gpr[27] + 0x2C);
        r.gpr[4] = kStart;
        r.gpr[0] = rt::read32(cpu, r.gpr[3] + puvel::copied_kind);
      } else {
        r.gpr[4] = kAirStart;
        r.gpr[0] = rt::read32(cpu, r.gpr[30] + puvel::copied_kind);
        r.gpr[29] = rt::read32(cpu, r.gpr[30] + f::special_attrs);
      }
      // Only Pirrow alters the state number: 423 becomes 520 on the ground and 426 becomes 523 in
      // the air. The second comparison, made for kinds below 22, changes no argument and serves
      // only to leave the guest's condition field as its own code would.
      ppc::cmpw(r, 0, r.gpr[0], kPirrow);
      if (r.gpr[0] == kPirrow)
        r.gpr[4] += kPirrowOffset;
      else if (i32(r.gpr[0]) < i32(kPirrow))
        ppc::cmpw(r, 0, r.gpr[0], kQuenti);
      // f1 is the start frame and f2 the rate, both read from the game's constants; f3 repeats f1.
      set_fpr(r, 1, single(rt::read32(cpu, r.gpr[2] - kZeroFromR2)));
      r.gpr[3] = r.gpr[27];
      set_fpr(r, 2, single(rt::read32(cpu, r.gpr[2] - kOneFromR2)));
      r.gpr[5] = 0;
      r.gpr[6] = 0;
      r.fpr[3] = r.fpr[1];
      pc = cb::call_then<Self, at::Fighter_ChangeMotionState>(cpu, {});
    } else if (pc == cb::after<Self, at::Fighter_ChangeMotionState>(cpu)) {
      // Zero stays in r31 for the rest of the entry and is used once more, after the next call, to
      // clear the repeat request.
      r.gpr[31] = 0;
      // The script words are cleared after the state change and before ftAnim_8006EBA4. Left over
      // from an earlier move, fire_request would give an unasked shot and blaster_command a stray
      // draw or put-away animation.
      rt::write32(cpu, r.gpr[30] + blaster_command, r.gpr[31]);
      r.gpr[3] = r.gpr[27];
      rt::write32(cpu, r.gpr[30] + fire_request, r.gpr[31]);
      rt::write32(cpu, r.gpr[30] + blaster_mode, r.gpr[31]);
      rt::write32(cpu, r.gpr[30] + f::script_var0, r.gpr[31]);
      pc = cb::call_then<Self, at::ftAnim_8006EBA4>(cpu, {});
    } else if (pc == cb::after<Self, at::ftAnim_8006EBA4>(cpu)) {
      // Only the ground entry stops the fighter, zeroing the ground speed and all three parts of
      // its own velocity. The air entry leaves them alone, so momentum carries into the move.
      if constexpr (Ground) {
        set_fpr(r, 0, single(rt::read32(cpu, r.gpr[2] - kZeroFromR2)));
        for (const u32 field : {f::ground_vel, f::self_vel + 8, f::self_vel + 4, f::self_vel})
          rt::write32(cpu, r.gpr[30] + field, ppc::stfs_bits(r.fpr[0].ps0));
      }
      rt::write32(cpu, r.gpr[30] + repeat, r.gpr[31]);
      // Picks the item word for the blaster. For a kind other than the two, no path gives r28 a
      // value here, which is what check_unset_register marks.
      r.gpr[0] = copied(cpu, r.gpr[30]);
      ppc::cmpw(r, 0, r.gpr[0], kPirrow);
      if (r.gpr[0] == kPirrow) {
        r.gpr[28] = rt::read32(cpu, r.gpr[29] + kPirrowFields.blaster_word);
      } else {
        if (i32(r.gpr[0]) < i32(kPirrow)) ppc::cmpw(r, 0, r.gpr[0], kQuenti);
        if (r.gpr[0] == kQuenti)
          r.gpr[28] = rt::read32(cpu, r.gpr[29] + kQuentiFields.blaster_word);
        else
          rt::check_unset_register(cpu);
      }
      // Arguments of the item's creation: facing in f1, then the holder, the address of its
      // position (not a copy), the body part and the kind's item word.
      set_fpr(r, 1, f32_at(cpu, r.gpr[30] + f::facing_dir));
      r.gpr[3] = r.gpr[27];
      r.gpr[6] = r.gpr[28];
      r.gpr[4] = r.gpr[30] + f::cur_pos;
      r.gpr[5] = kHoldPart;
      pc = cb::call_then<Self, at::it_802AE8A8>(cpu, {});
    } else if (pc == cb::after<Self, at::it_802AE8A8>(cpu)) {
      ppc::cmplw(r, 0, r.gpr[3], 0);
      // Stored before the result is tested, so a failed creation leaves 0, which the queries above
      // read as no blaster.
      rt::write32(cpu, r.gpr[30] + blaster, r.gpr[3]);
      if (r.gpr[3] != 0) {
        // The two clean-up addresses are built from a high half and a negative low half:
        // 0x800F0000 - 6324 is 0x800EE74C, and with 6216 it is 0x800EE7B8. They are stored only
        // once the blaster exists.
        r.gpr[3] = kCleanUpHigh;
        r.gpr[4] = rt::read32(cpu, r.gpr[27] + 0x2C);
        r.gpr[0] = r.gpr[3] - 6324;
        rt::write32(cpu, r.gpr[4] + f::x21E4, r.gpr[0]);
        r.gpr[3] = kCleanUpHigh;
        r.gpr[0] = r.gpr[3] - 6216;
        rt::write32(cpu, r.gpr[4] + f::x21DC, r.gpr[0]);
        break;
      }
      // The PowerPC calling convention tells a variadic routine through a condition bit whether
      // floats are passed; this report passes none.
      clear_float_args_flag(cpu);
      r.gpr[3] = text::report;
      pc = cb::call_then<Self, at::OSReport>(cpu, {});
    } else if (pc == cb::after<Self, at::OSReport>(cpu)) {
      r.gpr[3] = text::file;
      r.gpr[4] = Ground ? kGroundDrawLine : kAirDrawLine;
      r.gpr[5] = r.gpr[13] - text::expression_from_r13;
      pc = cb::call_then<Self, at::__assert>(cpu, {});
    } else if (pc == cb::after<Self, at::__assert>(cpu)) {
      break;
    } else {
      // Reached only if a call hands back an address that starts none of the blocks above.
      no_block(name, pc);
    }
  }
  leave_saved_frame(cpu, frame);
}
void ftPv_SpecialNQn_800FE100(Cpu& cpu) { enter<at::ftPv_SpecialNQn_800FE100, true>(cpu, "ftPv_SpecialNQn_800FE100"); }
void ftPv_SpecialNQn_800FE240(Cpu& cpu) { enter<at::ftPv_SpecialNQn_800FE240, false>(cpu, "ftPv_SpecialNQn_800FE240"); }

// Start and loop frames: the blaster drawn, and its draw animation when
// the script asks for it (K: the first of the frame's mode calls).
template <u32 Self>
void blaster_tick(Cpu& cpu, u32 fp) {
  call_from<Self, at::it_802ADDD0, 0>(cpu, {held_blaster(cpu, fp), 1});
  // With no blaster in hand the command is not consumed and stays set for a later frame.
  if (rt::read32(cpu, fp + blaster_command) != 1 || held_blaster(cpu, fp) == 0) return;
  // Cleared so that one command starts the draw animation once and not on every following frame.
  rt::write32(cpu, fp + blaster_command, 0);
  call_from<Self, at::it_802AE538>(cpu, {held_blaster(cpu, fp)});
}

template <u32 Self, u32 Loop>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  blaster_tick<Self>(cpu, fp);
  // Until the start animation runs out, the tick above is all that happens.
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, state_for(cpu, fp, Loop), kChangeKeep);
  // Installed again after each change of state, so the blaster's clean-up also covers the loop.
  state_hooks::install_copy_clean_up_ko_first(cpu, fp);
  // This callback forwards to the firing routine, which the loop's own animation routine calls as
  // well. Whichever comes first clears the request, so a request still gives one shot.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftPv_SpecialNQn_CreateBlasterShot);
  call_from<Self, at::it_802ADDD0, 1>(cpu, {held_blaster(cpu, fp), 1});
}

// Loops: at the end of the animation another round when the special button
// asked for one, else the end state; a shot requested this frame leaves
// after that, in the new state.
template <u32 Self, u32 Frame, u32 Loop, u32 End, bool Air>
void loop_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  blaster_tick<Self>(cpu, fp);
  if (sc::animation_ended<Self>(cpu, gobj)) {
    u32 bl;
    // The request comes from request_repeat_shot, which kPorts installs for the start and loop
    // states, so a press during the start can already earn a second round.
    if (rt::read32(cpu, fp + repeat) == 1) {
      // Stored before the change, unlike the fields below, so it is in place while the loop state
      // is left and entered again.
      rt::write32(cpu, fp + f::cb_leave_state, at::ftPv_SpecialNQn_OnChangeAction);
      sc::change_motion_state<Self, 0>(cpu, gobj, state_for(cpu, fp, Loop), kChangeRepeat);
      // The air loop installs the clean-ups here as well as after the mode call below; the ground
      // loop does so only there.
      if constexpr (Air) state_hooks::install_copy_clean_up_ko_first(cpu, fp);
      rt::write32(cpu, fp + f::cb_coll_pos, at::ftPv_SpecialNQn_CreateBlasterShot);
      // Every further round needs a new press; left at 1, the loop would never reach the end
      // state.
      rt::write32(cpu, fp + repeat, 0);
      bl = held_blaster(cpu, fp);
    } else {
      sc::change_motion_state<Self, 1>(cpu, gobj, state_for(cpu, fp, End), kChangeKeep);
      if constexpr (Air) state_hooks::install_copy_clean_up_ko_first(cpu, fp);
      bl = held_blaster(cpu, fp);
      // Gives the end frames a defined mode before their script has set one; end_tick passes this
      // word on each frame.
      rt::write32(cpu, fp + blaster_mode, 1);
    }
    call_from<Self, at::it_802ADDD0, 1>(cpu, {bl, 1});
    state_hooks::install_copy_clean_up_ko_first(cpu, gobj_user_data(cpu, gobj));
  }
  // Runs on every frame, whether or not the state has just changed, and returns at once when no
  // shot is requested.
  call_from<Self, at::ftPv_SpecialNQn_800FDF30>(cpu, {gobj});
}

// End frames: the blaster's mode from the script, the item picked up when
// it says 2, the put-away animation when it asks.
template <u32 Self>
void end_tick(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::it_802ADDD0>(cpu, {held_blaster(cpu, fp), rt::read32(cpu, fp + blaster_mode)});
  // The mode is read again after the item call. It is not cleared here, so the pickup is called on
  // each frame that finds it at 2.
  if (rt::read32(cpu, fp + blaster_mode) == 2) call_from<Self, at::ftpickupitem_80094818>(cpu, {gobj, 0});
  if (rt::read32(cpu, fp + blaster_command) != 2 || held_blaster(cpu, fp) == 0) return;
  // As with drawing, one command starts the put-away animation once; without a blaster it is left
  // set.
  rt::write32(cpu, fp + blaster_command, 0);
  call_from<Self, at::it_802AE608>(cpu, {held_blaster(cpu, fp)});
}

// The blaster word cleared (the item left alone), as the forget routine.
void forget_blaster(Cpu& cpu, u32 gobj) {
  const u32 fp = fighter_or_zero(cpu, gobj);
  if (fp != 0 && held_blaster(cpu, fp) != 0) rt::write32(cpu, fp + blaster, 0);
}

// The tick runs first, so the last frame's script commands still reach the blaster. Once the
// animation is over the blaster word is cleared before ft_8008A2BC, so from then on the fighter
// counts as holding none.
void ftPv_QnSpecialNEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_QnSpecialNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  end_tick<self>(cpu, gobj, gobj_user_data(cpu, gobj));
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  forget_blaster(cpu, gobj);
  call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

// The air end, at register level: once the animation has run out the
// plain fall when the kind's air end value equals the game's zero, else
// the special fall with it.
void ftPv_QnSpecialAirNEnd_Anim(Cpu& cpu) {
  namespace cb = call_blocks;
  constexpr u32 self = at::ftPv_QnSpecialAirNEnd_Anim;
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 56);
  // f31 takes the eight bytes at 48 and r29 to r31 the three words from 36, which fills the
  // 56-byte frame to its top.
  save_fpr(cpu, 31, 48);
  save_gpr(cpu, 31, 44);
  save_gpr(cpu, 30, 40);
  save_gpr(cpu, 29, 36);
  r.gpr[29] = r.gpr[3];
  r.gpr[31] = rt::read32(cpu, r.gpr[29] + 0x2C);
  r.gpr[30] = rt::read32(cpu, r.gpr[31] + f::special_attrs);
  end_tick<self>(cpu, r.gpr[29], r.gpr[31]);
  r.gpr[3] = r.gpr[29];
  // No argument list is given: the call takes r3 as set on the line above. The same holds for the
  // two fall calls below.
  call_from<self, at::ftAnim_IsFramesRemaining>(cpu);
  // Block by block after its calls; the blocks after the two falls are the
  // epilogue.
  for (u32 pc = cb::after<self, at::ftAnim_IsFramesRemaining>(cpu); pc != 0;) {
    if (pc == cb::after<self, at::ftAnim_IsFramesRemaining>(cpu)) {
      // Frames remain, so the move goes on: the blaster word is kept and only the epilogue
      // follows.
      if (r.gpr[3] != 0) break;
      forget_blaster(cpu, r.gpr[29]);
      // The value goes to f31, a register kept across calls. A kind other than the two leaves it
      // without one.
      const u32 kind = copied(cpu, r.gpr[31]);
      if (kind == kPirrow)
        set_fpr(r, 31, f32_at(cpu, r.gpr[30] + kPirrowFields.air_end));
      else if (kind == kQuenti)
        set_fpr(r, 31, f32_at(cpu, r.gpr[30] + kQuentiFields.air_end));
      else
        rt::check_unset_register(cpu);
      set_fpr(r, 0, single(rt::read32(cpu, r.gpr[2] - kZeroFromR2)));
      ppc::fcmp(r, 0, r.fpr[0].ps0, r.fpr[31].ps0);
      // Bit 2 of the condition register is the equal bit of field 0. An air end of 0.0 takes the
      // plain fall, 10.0 the special one; a NaN compares as unordered, not equal, and so also
      // takes the special one.
      if ((r.cr & rt::cr_bit(2)) != 0) {
        r.gpr[3] = r.gpr[29];
        call_from<self, at::ftCo_Fall_Enter>(cpu);
        pc = cb::after<self, at::ftCo_Fall_Enter>(cpu);
      } else {
        // The kind's air end value is the second float argument, after the game's one.
        r.fpr[2] = r.fpr[31];
        set_fpr(r, 1, single(rt::read32(cpu, r.gpr[2] - kOneFromR2)));
        r.gpr[3] = r.gpr[29];
        r.gpr[4] = 1;
        r.gpr[5] = 0;
        r.gpr[6] = 1;
        call_from<self, at::ftCo_80096900>(cpu);
        pc = cb::after<self, at::ftCo_80096900>(cpu);
      }
    } else if (pc == cb::after<self, at::ftCo_Fall_Enter>(cpu) || pc == cb::after<self, at::ftCo_80096900>(cpu)) {
      // Zero is no block's address, so it ends the loop and leads to the epilogue.
      pc = 0;
    } else {
      no_block("ftPv_QnSpecialAirNEnd_Anim", pc);
    }
  }
  // Offset 60 is 56 + 4, the return address slot in the caller's frame. It is read before r1 moves
  // back up and reaches the link register through r0.
  restore_gpr(cpu, 0, 60);
  restore_fpr(cpu, 31, 48);
  restore_gpr(cpu, 31, 44);
  restore_gpr(cpu, 30, 40);
  restore_gpr(cpu, 29, 36);
  r.gpr[1] += 56;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// Answers 1 only when the fighter holds a projectile and is in state 436 or 440. A missing holder
// gives 0, where the blaster's own query above gives 1.
void ftPv_SpecialNBk_800FEC78(Cpu& cpu) {
  const u32 fp = fighter_or_zero(cpu, cpu.regs.gpr[3]);
  if (fp == 0 || rt::read32(cpu, fp + projectile) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  cpu.regs.gpr[3] = state == 436 || state == 440 ? 1 : 0;
}

// The end states take no button input, and their IASA entries use this empty routine.
constexpr rt::HostFn kNoOp = rt::empty_port;
// Start, loop and end share one physics and one collision routine on the ground and another pair
// in the air, so four forwards serve twelve entries.
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
constexpr rt::HostFn kAirPhys = sc::forward<kBody, at::ft_80084DB0>;
constexpr rt::HostFn kGroundColl = sc::forward<kBody, at::ft_80083F88>;
constexpr rt::HostFn kAirColl = sc::forward<kBody, at::ftCo_AirCatchHit_Coll>;

// Each row gives a guest address, the host routine run for it and where its result is. Only the
// four queries return anything, in r3; a row that marks this wrongly would misstate the result to
// guest callers.
constexpr Port kPorts[] = {
    {at::ftPv_SpecialNQn_800FDC00, hold_position<at::ftPv_SpecialNQn_800FDC00, kMuzzleZ>, rk::none},
    {at::ftPv_SpecialNQn_800FDC70, hold_position<at::ftPv_SpecialNQn_800FDC70, kGripZ>, rk::none},
    {at::ftPv_SpecialNQn_OnChangeAction, sc::new_attack<kBody, 32>, rk::none},
    {at::ftPv_SpecialNQn_800FDD14, ftPv_SpecialNQn_800FDD14, rk::r3},
    {at::ftPv_SpecialNQn_800FDD4C, ftPv_SpecialNQn_800FDD4C, rk::r3},
    {at::ftPv_SpecialNQn_800FDDF4, ftPv_SpecialNQn_800FDDF4, rk::r3},
    {at::ftPv_SpecialNQn_800FDEB4, forget<blaster>, rk::none},
    {at::ftPv_SpecialNQn_800FDEE0, remove<at::ftPv_SpecialNQn_800FDEE0, blaster, at::it_802AEAB4, 32>, rk::none},
    {at::ftPv_SpecialNQn_800FDF30, ftPv_SpecialNQn_800FDF30, rk::none},
    {at::ftPv_SpecialNQn_CreateBlasterShot,
     sc::forward<at::ftPv_SpecialNQn_CreateBlasterShot, at::ftPv_SpecialNQn_800FDF30>, rk::none},
    {at::ftPv_SpecialNQn_800FE100, ftPv_SpecialNQn_800FE100, rk::none},
    {at::ftPv_SpecialNQn_800FE240, ftPv_SpecialNQn_800FE240, rk::none},
    {at::ftPv_QnSpecialNStart_Anim, start_anim<at::ftPv_QnSpecialNStart_Anim, kLoop>, rk::none},
    {at::ftPv_QnSpecialNLoop_Anim, loop_anim<at::ftPv_QnSpecialNLoop_Anim, 48, kLoop, kEnd, false>, rk::none},
    {at::ftPv_QnSpecialNEnd_Anim, ftPv_QnSpecialNEnd_Anim, rk::none},
    {at::ftPv_QnSpecialAirNStart_Anim, start_anim<at::ftPv_QnSpecialAirNStart_Anim, kAirLoop>, rk::none},
    {at::ftPv_QnSpecialAirNLoop_Anim, loop_anim<at::ftPv_QnSpecialAirNLoop_Anim, 56, kAirLoop, kAirEnd, true>,
     rk::none},
    {at::ftPv_QnSpecialAirNEnd_Anim, ftPv_QnSpecialAirNEnd_Anim, rk::none},
    {at::ftPv_QnSpecialNStart_IASA, request_repeat_shot, rk::none},
    {at::ftPv_QnSpecialNLoop_IASA, request_repeat_shot, rk::none},
    {at::ftPv_QnSpecialNEnd_IASA, kNoOp, rk::none},
    {at::ftPv_QnSpecialAirNStart_IASA, request_repeat_shot, rk::none},
    {at::ftPv_QnSpecialAirNLoop_IASA, request_repeat_shot, rk::none},
    {at::ftPv_QnSpecialAirNEnd_IASA, kNoOp, rk::none},
    {at::ftPv_QnSpecialNStart_Phys, kGroundPhys, rk::none},
    {at::ftPv_QnSpecialNLoop_Phys, kGroundPhys, rk::none},
    {at::ftPv_QnSpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftPv_QnSpecialAirNStart_Phys, kAirPhys, rk::none},
    {at::ftPv_QnSpecialAirNLoop_Phys, kAirPhys, rk::none},
    {at::ftPv_QnSpecialAirNEnd_Phys, kAirPhys, rk::none},
    {at::ftPv_QnSpecialNStart_Coll, kGroundColl, rk::none},
    {at::ftPv_QnSpecialNLoop_Coll, kGroundColl, rk::none},
    {at::ftPv_QnSpecialNEnd_Coll, kGroundColl, rk::none},
    {at::ftPv_QnSpecialAirNStart_Coll, kAirColl, rk::none},
    {at::ftPv_QnSpecialAirNLoop_Coll, kAirColl, rk::none},
    {at::ftPv_QnSpecialAirNEnd_Coll, kAirColl, rk::none},
    {at::ftPv_SpecialNBk_800FEC78, ftPv_SpecialNBk_800FEC78, rk::r3},
    {at::ftPv_SpecialNBk_800FECBC, forget<projectile>, rk::none},
    {at::ftPv_SpecialNBk_800FECE8, remove<at::ftPv_SpecialNBk_800FECE8, projectile, at::it_802AAA50, 24>, rk::none},
};
// Stops the build when a row is out of address order, so a new entry has to go in at its place and
// not at the end.
static_assert(ascending(kPorts));

}  // namespace

// Hands the whole table to the runtime; the routines above have internal linkage and are reached
// from outside only through it.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquenti
