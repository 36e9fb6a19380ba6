// The ledge catch: whether a falling fighter takes the ledge it touches, the
// catch state that holds it at the ledge point, and that state's callbacks.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ftcliffcommon {
namespace {

namespace at {
// Guest addresses. Those of the functions ported below serve twice: as their keys in kPorts and as
// the caller identity handed to call_from.
constexpr u32 pl_8003FFDC = 0x8003FFDC;
constexpr u32 pl_80040048 = 0x80040048;
constexpr u32 mpLib_80053DA4_Floor = 0x80053DA4;
constexpr u32 mpLib_80053ECC_Floor = 0x80053ECC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpLib_8005811C = 0x8005811C;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftCamera_UpdateCameraBox = 0x800761C8;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D780 = 0x8007D780;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ftCo_CliffCatch_Anim = 0x80081504;
constexpr u32 ftCo_CliffCatch_IASA = 0x80081540;
constexpr u32 ftCo_CliffCatch_Phys = 0x80081544;
constexpr u32 ftCo_CliffCatch_Coll = 0x800815E4;
constexpr u32 ftCo_Cliff_Cam = 0x80081644;
constexpr u32 ft_800821DC = 0x800821DC;
constexpr u32 ft_80082B1C = 0x80082B1C;
constexpr u32 ft_80082E3C = 0x80082E3C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ftCo_8009A804 = 0x8009A804;
constexpr u32 ftCo_8009EF68 = 0x8009EF68;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
}  // namespace at

namespace f = fighter;

constexpr u32 held_ledge_line = f::held_ledge_line;
// Fighter word that records the line whose catch was refused because another fighter already held
// it.
constexpr u32 denied_ledge_line = f::x213C;
constexpr FlagBit ledge_hang{0x221D, 0x01};
constexpr FlagBit no_ledge_catch{0x2228, 0x20};
constexpr u32 coll_flags = f::coll_data + coll_data::env_flags;
constexpr u32 ledge_line_right = f::coll_data + coll_data::ledge_line_right;
constexpr u32 ledge_line_left = f::coll_data + coll_data::ledge_line_left;
// The animation's translation is a vector of three floats from this origin, so y sits 4 bytes in
// and z 8 bytes in.
constexpr u32 anim_translation_y = f::anim_motion_a_origin + 4;
constexpr u32 anim_translation_z = f::anim_motion_a_origin + 8;
constexpr u32 kLedgeFacingRight = 0x01000000;
// Mask of both ledge bits; a test against it passes when one or both are set.
constexpr u32 kLedgeEither = 0x03000000;
constexpr u32 kAirborne = 1;
// This offset counts from the camera box record, whereas the two flags above count from the
// fighter.
constexpr FlagBit camera_box_ledge{0x0C, 0x80};

// ftCommonData
constexpr u32 catch_stick_down = 0x480;  // f32
constexpr u32 catch_cooldown = 0x498;
constexpr u32 catch_entry_value = 0x5F0;

constexpr u32 kCatchState = 252;
constexpr u32 kCatchSoundSlot = 0x28;  // of the kind's sound-id table
constexpr u32 kSoundTable = 0x4C;      // of the kind data
constexpr u32 kCatchEffect = 1052;
constexpr u32 kCatchSfx = 4;
constexpr u32 kVolume = 127;
constexpr u32 kPan = 64;
constexpr u32 kCatchRumble = 12;
constexpr u32 kCatchTimer = 511;

// Reduces the flag to exactly 0 or 1, the form in which it is passed beside a player slot.
u32 sub_fighter_bit(Cpu& cpu, u32 fp) { return flag(cpu, fp, f::is_sub_fighter) ? 1 : 0; }

// The ledge point: the held line's first vertex facing right, else its second.
template <u32 Self>
void ledge_point(Cpu& cpu, u32 fp, u32 out) {
  // The comparison is strict, so a facing of 0 takes the second vertex, as facing left does.
  const bool right = fcmp_greater(cpu.regs, f32_at(cpu, fp + f::facing_dir), 0.0);
  const u32 line = rt::read32(cpu, fp + held_ledge_line);
  if (right)
    call_from<Self, at::mpLib_80053ECC_Floor>(cpu, {line, out});
  else
    call_from<Self, at::mpLib_80053DA4_Floor>(cpu, {line, out});
}

// Writes the first byte once more after the loop, so a count of 0 still clears one byte.
void clear_frame_bytes(Cpu& cpu, u32 from, u32 count) {
  for (u32 i = 0; i < count; ++i) rt::write8(cpu, from + i, 0);
  rt::write8(cpu, from, 0);
}

// Takes the fighter's object in r3 and leaves 1 there when the catch state was entered, else 0.
// The refusals run from the stick through the collision flags to a ledge already held, and only
// the last of them changes the fighter.
void ftCliffCommon_80081298(Cpu& cpu) {
  constexpr u32 self = at::ftCliffCommon_80081298;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 stick = f32_at(cpu, fp + f::lstick_y);
  // Holding the stick down refuses the ledge, and the limit itself counts as down: with a limit of
  // 0.5, a stick at -0.5 refuses and one at -0.49 goes on.
  if (fcmp_less_or_equal(r, stick, ppc::fneg(ft_common_f32(cpu, catch_stick_down)))) {
    r.gpr[3] = 0;
    return;
  }
  if ((rt::read32(cpu, fp + coll_flags) & kLedgeEither) == 0 || flag(cpu, fp, no_ledge_catch)) {
    r.gpr[3] = 0;
    return;
  }
  // A nonzero result is the object of the fighter that stands in the way; its held line is what
  // gets reported and remembered below.
  const u32 other = call_from<self, at::ft_80082E3C>(cpu, {gobj});
  if (other != 0) {
    const u32 ofp = gobj_user_data(cpu, other);
    const u32 other_slot = rt::read8(cpu, ofp + f::player_slot);
    const u32 other_sub = sub_fighter_bit(cpu, ofp);
    const u32 slot = rt::read8(cpu, fp + f::player_slot);
    const u32 sub = sub_fighter_bit(cpu, fp);
    call_from<self, at::pl_8003FFDC>(cpu, {other_slot, other_sub, slot, sub, rt::read32(cpu, ofp + held_ledge_line)});
    rt::write32(cpu, fp + denied_ledge_line, rt::read32(cpu, ofp + held_ledge_line));
    r.gpr[3] = 0;
    return;
  }
  const u32 slot = rt::read8(cpu, fp + f::player_slot);
  // Called before the catch state is entered, with the slot and sub-fighter bit of the fighter
  // that takes the ledge.
  call_from<self, at::pl_80040048>(cpu, {slot, sub_fighter_bit(cpu, fp)});
  call_from<self, at::ftCliffCommon_80081370>(cpu, {gobj});
  r.gpr[3] = 1;
}

// Turns the fighter toward the ledge, changes its state, picks the held line, then places it at
// once. The order matters: the line is chosen by the new facing, and the placement reads both line
// and facing.
void ftCliffCommon_80081370(Cpu& cpu) {
  constexpr u32 self = at::ftCliffCommon_80081370;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = r.gpr[1];
  const u32 point = sp + 0x1C;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  clear_frame_bytes(cpu, sp + 0x08, 16);
  // The right bit wins when both are set; without it the fighter is to face left.
  const f64 dir = (rt::read32(cpu, fp + coll_flags) & kLedgeFacingRight) != 0 ? 1.0 : -1.0;
  // Flips the sign instead of storing dir, which relies on the facing being 1 or -1: a facing of
  // -1 with the right bit set becomes 1.
  if (!fcmp_equal(r, f32_at(cpu, fp + f::facing_dir), dir))
    store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
  call_from<self, at::ftCommon_8007D780>(cpu, {fp});
  call_from<self, at::ftCommon_8007D5D4, 0>(cpu, {fp});
  // The state change takes its three float arguments in f1 to f3, so they are loaded before the
  // call, whose list carries just the integers.
  set_fpr(r, 1, 0.0);
  set_fpr(r, 2, 1.0);
  set_fpr(r, 3, 0.0);
  call_from<self, at::Fighter_ChangeMotionState>(cpu, {gobj, kCatchState, 0, 0});
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCommon_8007D5D4, 1>(cpu, {fp});
  call_from<self, at::ftCommon_8007EFC0>(cpu, {fp, ft_common_word(cpu, catch_entry_value)});
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  set_flag(cpu, fp, ledge_hang, true);
  const bool right = fcmp_greater(r, f32_at(cpu, fp + f::facing_dir), 0.0);
  // The sides cross over: a fighter facing right hangs on the left ledge line. With flags
  // 0x01000000 the facing is 1, ledge_line_left is held, and ledge_point then asks for that line's
  // first vertex.
  rt::write32(cpu, fp + held_ledge_line, rt::read32(cpu, fp + (right ? ledge_line_left : ledge_line_right)));
  // Runs the state's own physics step now, so that the fighter is moved to the ledge during the
  // catch itself and not at the next physics callback. It reads held_ledge_line, which must
  // therefore be stored first.
  call_from<self, at::ftCo_CliffCatch_Phys>(cpu, {gobj});
  // Two reads deep: the kind data holds the sound table's address, and the table holds the sound
  // id passed on below.
  const u32 sounds = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kSoundTable);
  call_from<self, at::ft_800881D8>(cpu, {fp, rt::read32(cpu, sounds + kCatchSoundSlot), kVolume, kPan});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kCatchTimer});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kCatchRumble, 0});
  // The effect call takes the position by address, so the point is written into this guest frame
  // and not into a host variable.
  ledge_point<self>(cpu, fp, point);
  set_args(cpu, {gobj, gobj_user_data(cpu, gobj) + f::effect_queue, 2, kCatchEffect, 0, point});
  // On PowerPC a variadic callee reads a condition bit to learn whether float registers carry
  // arguments. None do here, so the bit is cleared after the arguments are set and just before the
  // call.
  clear_float_args_flag(cpu);
  call_from<self, at::efAsync_Spawn>(cpu);
  call_from<self, at::ft_PlaySFX>(cpu, {fp, kCatchSfx, kVolume, kPan});
}

// The catch lasts as long as its animation; once no frames remain, ftCo_8009A804 takes over.
void ftCo_CliffCatch_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CliffCatch_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) == 0) call_from<self, at::ftCo_8009A804>(cpu, {gobj});
}

// Pins the fighter to the ledge by recomputing its position from the line's vertex, so it follows
// a line that moves. Also called directly by ftCliffCommon_80081370 on the catch.
void ftCo_CliffCatch_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CliffCatch_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = r.gpr[1];
  const u32 point = sp + 0x10;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The held line is checked before its vertex is read; on a zero result the fighter goes into its
  // fall and the position is left as it was.
  if (call_from<self, at::mpLib_80054ED8>(cpu, {rt::read32(cpu, fp + held_ledge_line)}) == 0) {
    call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  clear_frame_bytes(cpu, sp + 0x08, 4);
  ledge_point<self>(cpu, fp, point);
  // The animation's z offset runs along the facing, so the pose mirrors by side: with z at -6, a
  // ledge at x 60 facing right gives 54, and one at -60 facing left gives -54. The fused
  // multiply-add rounds once; a separate multiply and add could differ in the last bit.
  store_f32(cpu, fp + f::cur_pos,
            ppc::fmadds(f32_at(cpu, fp + anim_translation_z), f32_at(cpu, fp + f::facing_dir), f32_at(cpu, point)));
  // Height has no mirroring, so the offset is added as it is. The third coordinate of the position
  // is not written.
  store_f32(cpu, fp + f::cur_pos + 4, ppc::fadds(f32_at(cpu, point + 4), f32_at(cpu, fp + anim_translation_y)));
}

// The first test ends the callback by itself: when it succeeds, the second is not made and the
// cooldown timer is not started here.
void ftCo_CliffCatch_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CliffCatch_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_800821DC>(cpu, {gobj}) != 0) {
    call_from<self, at::ft_80082B1C>(cpu, {gobj});
    return;
  }
  // A nonzero result loads the timer from the common data, so the cooldown's length is tuned there
  // and not in code.
  if (call_from<self, at::ftCo_8009EF68>(cpu, {gobj}) != 0)
    rt::write32(cpu, fp + f::timer_2064, ft_common_word(cpu, catch_cooldown));
}

void ftCo_Cliff_Cam(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Cliff_Cam;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCamera_UpdateCameraBox>(cpu, {gobj});
  // On the ground the general camera box update is enough; the ledge adjustment below is for the
  // airborne fighter.
  if (rt::read32(cpu, fp + f::ground_or_air) != kAirborne) return;
  // Passes the address of the collision data inside the fighter, along with the held line.
  call_from<self, at::mpLib_8005811C>(cpu, {fp + f::coll_data, rt::read32(cpu, fp + held_ledge_line)});
  set_flag(cpu, rt::read32(cpu, fp + f::camera_box), camera_box_ledge, true);
}

// Maps each guest address to its port and says where the result is found; just the catch test
// leaves one, in r3. The IASA callback has an empty port, so input does nothing through it during
// the catch.
constexpr game::Port kPorts[] = {
    {at::ftCliffCommon_80081298, ftCliffCommon_80081298, rt::return_kind::r3},
    {at::ftCliffCommon_80081370, ftCliffCommon_80081370, rt::return_kind::none},
    {at::ftCo_CliffCatch_Anim, ftCo_CliffCatch_Anim, rt::return_kind::none},
    {at::ftCo_CliffCatch_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CliffCatch_Phys, ftCo_CliffCatch_Phys, rt::return_kind::none},
    {at::ftCo_CliffCatch_Coll, ftCo_CliffCatch_Coll, rt::return_kind::none},
    {at::ftCo_Cliff_Cam, ftCo_Cliff_Cam, rt::return_kind::none},
};
// Entries must stay sorted by guest address; one added out of order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftcliffcommon
