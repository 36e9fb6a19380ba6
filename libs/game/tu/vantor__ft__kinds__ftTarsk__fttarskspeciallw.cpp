// Tarsk's down special: an effect at the body while the script keeps a
// blizzard spawner on, one blizzard sent every so many frames, the body
// leaning with the floor on the ground, and ground and air states that pass
// into each other at the frame reached; with the clean-up the pair's release
// function runs.
#include "game/port.h"
#include "game/records/climbing_pair.h"
#include "game/records/fighter.h"
#include "game/shared/climbing_pair.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/root_part_tilt.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarskspeciallw {
namespace {

namespace at {
constexpr u32 ftTk_SpecialHi_80122898 = 0x80122898;
constexpr u32 ftTk_SpecialLw_Enter = 0x80122904;
constexpr u32 ftTk_SpecialAirLw_Enter = 0x80122988;
constexpr u32 ftTk_SpecialLw_Anim = 0x80122A0C;
constexpr u32 ftTk_SpecialAirLw_Anim = 0x80122A8C;
constexpr u32 ftTk_SpecialLw_IASA = 0x80122B0C;
constexpr u32 ftTk_SpecialAirLw_IASA = 0x80122B10;
constexpr u32 ftTk_SpecialLw_Phys = 0x80122B14;
constexpr u32 ftTk_SpecialAirLw_Phys = 0x80122B34;
constexpr u32 fn_80122B54 = 0x80122B54;
constexpr u32 ftTk_SpecialLw_Coll = 0x80122C18;
constexpr u32 ftTk_SpecialAirLw_Coll = 0x80122D04;
constexpr u32 fn_80122D2C = 0x80122D2C;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ft_80088510 = 0x80088510;
constexpr u32 itDuorasksBlizzard_Spawn = 0x802C2144;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace cp = climbing_pair;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

constexpr u32 kGround = 357, kAir = 358;
// Handed to change_motion_state on both crossings between ground and air, together with the
// animation frame reached, so a crossing at frame 12 goes on at frame 12. The entries pass 0 and
// no frame instead.
constexpr u32 kKeepMove = 0x0C4C5282;
constexpr u32 kStormEffect = 1260;
constexpr u32 kStormOrigin = 26, kEffectBone = 29;
constexpr u32 kLeaderVoice = 130114, kLeaderSound = 130027, kPartnerVoice = 130063, kPartnerSound = 130030;
constexpr u32 kVolume = 127, kPan = 64;
constexpr u32 kStart = 1, kStop = 2;  // the script's command variable 0
// An offset from r1 once frame_enter has made the 64-byte frame: x lies at r1 + 28 and y at r1 +
// 32. The position has to sit in emulated memory because the callees take its address.
constexpr u32 kPositionSlot = 0x1C;   // the blizzard's position, in the hook's frame

constexpr u32 follow_slope = 0x220C;
// State variables.
constexpr u32 storm_countdown = 0x2340;  // s32, frames to the next blizzard
// Says whether blizzards are being sent, while cp::storm_on says whether there is an effect to
// clean up. The script's stop clears this bit alone, so the effect outlives the spawner until
// clean_up runs.
constexpr FlagBit spawner_on{0x2344, 0x80};

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// The body leans with the floor while the script asks (else it stands
// upright); the K-th call of the tilt in Self.
template <u32 Self, u32 K = rt::kSoleSite>
void tilt_step(Cpu& cpu, u32 fp) {
  cp::lean_with_floor<Self, K>(cpu, fp, rt::read32(cpu, fp + follow_slope) != 0);
}

// With the effect running: the effects destroyed, the release hooks taken
// out, the body upright again.
template <u32 Self>
void clean_up(Cpu& cpu, u32 gobj, u32 fp) {
  // The bit makes the clean-up harmless to repeat: a second call, or one before the script has
  // started the storm, returns here without destroying the fighter's other effects.
  if (!flag(cpu, fp, cp::storm_on)) return;
  call_from<Self, at::efLib_DestroyAll>(cpu, {gobj});
  set_flag(cpu, fp, cp::storm_on, false);
  rt::write32(cpu, fp + f::x21E4, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
  tilt_root_part<Self>(cpu, fp);
}

void ftTk_SpecialHi_80122898(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  clean_up<at::ftTk_SpecialHi_80122898>(cpu, gobj, fp_of(cpu, gobj));
}

// One body for both entries; State is 357 on the ground and 358 in the air, and Self names the
// port on whose behalf the calls are made.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // Leftovers from an earlier move would act at once: a command of 1 would start the storm on the
  // first pass of the hook. A countdown of 0 lets the first blizzard out as soon as the spawner is
  // on.
  for (const u32 word : {f::x2210, f::script_var0, follow_slope, storm_countdown}) rt::write32(cpu, fp + word, 0);
  set_flag(cpu, fp, spawner_on, false);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // The hook is stored as an address after the state change, and the two crossings write it again
  // in the same way. Without it the script's commands would go unread.
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80122D2C);
}

// Then is the state that follows: ft_8008A2BC from the ground, ftCo_Fall_Enter from the air. The
// clean-up goes first, so neither begins with the storm's effect running or the body tilted.
template <u32 Self, u32 Then>
void animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  clean_up<Self>(cpu, gobj, fp_of(cpu, gobj));
  call_from<Self, Then>(cpu, {gobj});
}

// Landed: on in the ground state at the frame reached.
void fn_80122B54(Cpu& cpu) {
  // Reached by address: the table hands it to ft_80082C74 as the landing callback of the air
  // state's collision port.
  constexpr u32 self = at::fn_80122B54;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  // The spawner bit and the countdown are not reset here, so a storm under way carries on; with 5
  // frames left at the landing, the count goes on from 5.
  sc::change_motion_state<self>(cpu, gobj, kGround, kKeepMove, f32_at(cpu, fp + f::anim_frame));
  cp::install_leader_release(cpu, fp);
  // Leaning at once spares the body a first ground frame standing upright on a slope.
  tilt_step<self>(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80122D2C);
}

void ftTk_SpecialLw_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialLw_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // A nonzero answer means the floor still holds the fighter, and the lean is then refreshed for
  // the slope now underfoot. Zero falls through to the air state.
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) {
    tilt_step<self, 0>(cpu, fp);
    return;
  }
  // Off the floor there is no slope to follow, so a lean left in place would last into the air.
  // The 1 marks this as the function's second tilt call site, after site 0 above.
  tilt_root_part<self, 1>(cpu, fp);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kAir, kKeepMove, f32_at(cpu, fp + f::anim_frame));
  cp::install_leader_release(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80122D2C);
  call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
}

// Follows the script: 1 starts the effect and the spawner, 2 stops the
// spawner; while on, a blizzard whenever the countdown reaches 0.
void fn_80122D2C(Cpu& cpu) {
  constexpr u32 self = at::fn_80122D2C;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The spawner runs before the script's command is read. A start therefore sends its first
  // blizzard on the next pass, and a stop still lets out one that is due on this pass.
  if (flag(cpu, fp, spawner_on)) {
    if (rt::read32(cpu, fp + storm_countdown) == 0) {
      const u32 position = cpu.regs.gpr[1] + kPositionSlot;
      const u32 sa = ft_special_attrs(cpu, fp);
      call_from<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kStormOrigin), 0, position});
      const f64 facing = f32_at(cpu, fp + f::facing_dir);
      // The x offset is mirrored by the facing: with a joint at 10.0 and an offset of 4.0, facing
      // 1.0 gives 14.0 and facing -1.0 gives 6.0. The y offset below is added as it is.
      store_f32(cpu, position, ppc::fmadds(f32_at(cpu, sa + cp::attr_storm_x), facing, f32_at(cpu, position)));
      store_f32(cpu, position + 4, ppc::fadds(f32_at(cpu, position + 4), f32_at(cpu, sa + cp::attr_storm_y)));
      // Float arguments travel in the floating-point registers, outside the argument list. f1 is
      // set right before the call because the earlier call was free to overwrite it.
      set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
      call_from<self, at::itDuorasksBlizzard_Spawn>(cpu, {gobj, position});
      const i32 interval = float_to_int<self>(cpu, 0, f32_at(cpu, ft_special_attrs(cpu, fp) + cp::attr_storm_interval));
      // The decrement below follows in the same pass, so the interval is the exact distance
      // between blizzards: 20 becomes 19 now and is found at 0 on the 20th pass after this one. It
      // has to convert to at least 1.
      rt::write32(cpu, fp + storm_countdown, u32(interval));
    }
    rt::write32(cpu, fp + storm_countdown, rt::read32(cpu, fp + storm_countdown) - 1);
  }
  const u32 command = rt::read32(cpu, fp + f::script_var0);
  if (command == kStop) {
    set_flag(cpu, fp, spawner_on, false);
    // Commands are used up when obeyed. Left at 2, the word would switch the spawner off again on
    // each later pass.
    rt::write32(cpu, fp + f::script_var0, 0);
    return;
  }
  if (command != kStart) return;
  // Under the PowerPC calling convention a variadic callee looks at a condition bit to learn
  // whether floats were passed in registers. None are here, so the bit is cleared first.
  clear_float_args_flag(cpu);
  call_from<self, at::efSync_Spawn>(cpu, {kStormEffect, gobj, ft_part_entry_joint(cpu, fp, kEffectBone)});
  set_flag(cpu, fp, spawner_on, true);
  // Arms clean_up, which does nothing while this bit is off.
  set_flag(cpu, fp, cp::storm_on, true);
  cp::install_leader_release(cpu, fp);
  rt::write32(cpu, fp + f::script_var0, 0);
  // Leader and partner share the effect and the spawner and differ in their sounds alone. The two
  // arms are separate call sites, hence the indices 0 and 1.
  if (rt::read32(cpu, fp + f::kind) == cp::kLeaderKind) {
    call_from<self, at::ft_800881D8, 0>(cpu, {fp, kLeaderVoice, kVolume, kPan});
    call_from<self, at::ft_80088510, 0>(cpu, {fp, kLeaderSound, kVolume, kPan});
  } else {
    call_from<self, at::ft_800881D8, 1>(cpu, {fp, kPartnerVoice, kVolume, kPan});
    call_from<self, at::ft_80088510, 1>(cpu, {fp, kPartnerSound, kVolume, kPan});
  }
}

// Binds each address to its function. Both IASA entries are empty, so input is not looked at
// during the move, and the air collision entry supplies the landing callback.
constexpr Port kPorts[] = {
    {at::ftTk_SpecialHi_80122898, ftTk_SpecialHi_80122898, rk::none},
    {at::ftTk_SpecialLw_Enter, enter<at::ftTk_SpecialLw_Enter, kGround>, rk::none},
    {at::ftTk_SpecialAirLw_Enter, enter<at::ftTk_SpecialAirLw_Enter, kAir>, rk::none},
    {at::ftTk_SpecialLw_Anim, animation<at::ftTk_SpecialLw_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftTk_SpecialAirLw_Anim, animation<at::ftTk_SpecialAirLw_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftTk_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialLw_Phys, sc::forward<at::ftTk_SpecialLw_Phys, c::ft_80084F3C>, rk::none},
    {at::ftTk_SpecialAirLw_Phys, sc::air_physics, rk::none},
    {at::fn_80122B54, fn_80122B54, rk::none},
    {at::ftTk_SpecialLw_Coll, ftTk_SpecialLw_Coll, rk::none},
    {at::ftTk_SpecialAirLw_Coll, sc::forward_with<at::ftTk_SpecialAirLw_Coll, at::ft_80082C74, at::fn_80122B54>,
     rk::none},
    {at::fn_80122D2C, fn_80122D2C, rk::none},
};
// The table must stay in rising address order; an entry put in out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarskspeciallw
