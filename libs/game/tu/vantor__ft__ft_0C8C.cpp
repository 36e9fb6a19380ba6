// The collapse of a fighter whose player has no HP left: marked on the hit,
// its effects (input reset, colour, sound, flash, the game mode told) run
// once, then the fighter released from holds and kept lying; and the set-up
// and upkeep of a player-slot option.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ft_0C8C {
namespace {

namespace at {
// Carries a collapse from the first check to the lying state, with the fighter's flag bits as the
// link between steps. ftCo_800C8C84 tests whether HP is gone and hands over to fn_800C8E74, which
// raises kCollapsePending and, for a hit with knockback, runs the effects at once. ftCo_800C8D00
// later acts on that mark: it runs the effects if they have not run yet, breaks a hold, picks the
// next state and lowers the mark. ftCo_800C8F6C and ftCo_800C8FC4 stand apart from this path; they
// prepare a shared material and a countdown for a player slot.
constexpr u32 ftCo_800C8C84 = 0x800C8C84;
constexpr u32 ftCo_800C8D00 = 0x800C8D00;
constexpr u32 fn_800C8E40 = 0x800C8E40;
constexpr u32 fn_800C8E74 = 0x800C8E74;
constexpr u32 ftCo_800C8F6C = 0x800C8F6C;
constexpr u32 ftCo_800C8FC4 = 0x800C8FC4;
constexpr u32 ftCo_800C9034 = 0x800C9034;

constexpr u32 lbBgFlash_80021C48 = 0x80021C48;
constexpr u32 Player_GetRemainingHPByIndex = 0x80034C04;
constexpr u32 Player_GetMoreFlagsBit0 = 0x80035C1C;
constexpr u32 Fighter_ResetInputData_80068854 = 0x80068854;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_80080460 = 0x80080460;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_8009750C = 0x8009750C;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ft_800C80A4 = 0x800C80A4;
constexpr u32 ftCo_DownSpot_Enter = 0x800C8B74;
constexpr u32 ftCo_800D4F24 = 0x800D4F24;
constexpr u32 ftCo_800DA698 = 0x800DA698;
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
constexpr u32 ftVt_MS_343_80151484 = 0x80151484;
constexpr u32 ftSr_GrabUnk1_8015ADD0 = 0x8015ADD0;
constexpr u32 gm_80167470 = 0x80167470;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
}  // namespace at

namespace f = fighter;
namespace cd = ft_common_data;

namespace data {
constexpr u32 Fighter_804D6504 = 0x804D6504;  // the joint description
constexpr u32 ft_804D6588 = 0x804D6588;       // the shared material
}  // namespace data

// The fighter's flags of the collapse, by their use here.
constexpr FlagBit kCollapsePending = f::life_flag_s;
// Doubles as the guard that keeps the effects to one run: ftCo_800C8C84 returns 0 and
// ftCo_800C8D00 skips the effects while it is set.
constexpr FlagBit kKeepLying = f::controller_off;
// Must be set before ftCo_800C8C84 asks for the HP at all.
constexpr FlagBit kHpCheck = f::slot_more_flag_bit2;
// Raised only after the sound call has returned; the guard against a second run is kKeepLying, not
// this bit.
constexpr FlagBit kCollapseShown = f::slot_more_flag_bit1_spawn;

constexpr u32 kCollapseColour = 122;
constexpr u32 kCollapseFlash = 14;
constexpr u32 kBossA = 27, kBossB = 28;

// Turns the flag into the 0 or 1 that goes with the player slot, so the HP query and the report
// name the same fighter.
u32 sub_index(Cpu& cpu, u32 fp) { return flag(cpu, fp, f::is_sub_fighter) ? 1 : 0; }
// Follows two guest pointers: the kind data from the fighter record, then the word at +0x4C in it.
// The sound id is read from the result at +0xC.
u32 kind_sounds(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 0x4C); }

// Self is the address of the port making the call, so one body serves both fn_800C8E74 and
// fn_800C8E40.
template <u32 Self>
void play_collapse_sound(Cpu& cpu, u32 fp) {
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, rt::read32(cpu, kind_sounds(cpu, fp) + 0xC), 127, 64});
}

template <u32 Self>
void report_collapse(Cpu& cpu, u32 fp) {
  call_from<Self, at::gm_80167470>(cpu, {rt::read8(cpu, fp + f::player_slot), sub_index(cpu, fp)});
}

// The effects before the sound: marked shown, input reset, colour.
template <u32 Self>
void start_collapse_effects(Cpu& cpu, u32 gobj, u32 fp) {
  // The guard goes up before any call, so a check made during the effects already finds the
  // collapse under way.
  set_flag(cpu, fp, kKeepLying, true);
  call_from<Self, at::Fighter_ResetInputData_80068854>(cpu, {gobj});
  call_from<Self, at::ftCo_800BFFD0>(cpu, {fp, kCollapseColour, 0});
}

template <u32 Self>
void end_collapse_effects(Cpu& cpu, u32 fp) {
  set_flag(cpu, fp, kCollapseShown, true);
  call_from<Self, at::lbBgFlash_80021C48>(cpu, {kCollapseFlash, 0});
}

// The two special kinds go to their own handlers and get neither the pending mark nor the common
// effects, but they are still reported. For other kinds the knockback decides when the effects
// run. With 0.0 only the mark is set and ftCo_800C8D00 does the rest; with 30.0, say, the effects
// and report happen here, and ftCo_800C8D00 then finds kKeepLying set and goes straight to the
// release.
void fn_800C8E74(Cpu& cpu) {
  constexpr u32 self = at::fn_800C8E74;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  if (kind == kBossA) {
    call_from<self, at::ftVt_MS_343_80151484>(cpu, {gobj});
  } else if (kind == kBossB) {
    call_from<self, at::ftSr_GrabUnk1_8015ADD0>(cpu, {gobj});
  } else {
    set_flag(cpu, fp, kCollapsePending, true);
    // This return also skips the report, which ftCo_800C8D00 makes together with the delayed
    // effects; reporting here too would tell the game mode twice.
    if (f32_at(cpu, fp + f::hit_knockback) == 0.0) return;
    kind_sounds(cpu, fp);
    start_collapse_effects<self>(cpu, gobj, fp);
    play_collapse_sound<self>(cpu, fp);
    end_collapse_effects<self>(cpu, fp);
  }
  report_collapse<self>(cpu, fp);
}

// Returns in gpr[3] whether a collapse was started. It needs kHpCheck set, no collapse shown yet
// and a heal timer of 0, since a fighter still healing may yet regain HP.
void ftCo_800C8C84(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C8C84;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Sets the result for the early exit below. The HP query reuses gpr[3] for its argument and
  // result, so the later paths write it again.
  r.gpr[3] = 0;
  if (flag(cpu, fp, kKeepLying) || !flag(cpu, fp, kHpCheck) || rt::read32(cpu, fp + f::heal_timer) != 0) return;
  if (call_from<self, at::Player_GetRemainingHPByIndex>(cpu, {rt::read8(cpu, fp + f::player_slot), sub_index(cpu, fp)}) !=
      0) {
    r.gpr[3] = 0;
    return;
  }
  call_from<self, at::fn_800C8E74>(cpu, {gobj});
  // 1 means fn_800C8E74 was run, whichever branch it took, even when the effects are still to
  // come.
  r.gpr[3] = 1;
}

void ftCo_800C8D00(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C8D00;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!flag(cpu, fp, kCollapsePending)) return;
  // Entered only when the hit itself did not run the effects.
  if (!flag(cpu, fp, kKeepLying)) {
    const u32 sounds = kind_sounds(cpu, fp);
    start_collapse_effects<self>(cpu, gobj, fp);
    call_from<self, at::fn_800C8E40>(cpu, {fp, sounds});
    end_collapse_effects<self>(cpu, fp);
    report_collapse<self>(cpu, fp);
  }
  // The last template argument numbers the call sites of one callee within a port: 0 for the
  // fighter here, 1 for the partner below.
  call_from<self, at::ftCommon_8007DB58, 0>(cpu, {gobj});
  call_from<self, at::ftCo_8009750C>(cpu, {gobj});
  // Read once, after the two calls above, and kept: the calls below use this copy even if they
  // change the field.
  const u32 partner = rt::read32(cpu, fp + f::grab_holder);
  if (partner != 0) {
    // life_flag_a decides who goes through ftCo_CaptureCut_Enter: the partner when it is set,
    // otherwise the fighter, with the partner sent to ftCo_800DA698.
    if (flag(cpu, fp, f::life_flag_a)) {
      call_from<self, at::ftCo_CaptureCut_Enter, 0>(cpu, {partner});
    } else {
      call_from<self, at::ftCo_CaptureCut_Enter, 1>(cpu, {gobj});
      call_from<self, at::ftCo_800DA698>(cpu, {partner, 0});
    }
    call_from<self, at::ftCommon_8007DB58, 1>(cpu, {partner});
  }
  if (rt::read32(cpu, fp + f::ground_or_air) == 1)
    call_from<self, at::ftCo_80090780>(cpu, {gobj});
  else
    call_from<self, at::ftCo_DownSpot_Enter>(cpu, {gobj});
  // Lowered last, so the calls above still see the mark and one mark leads to one release.
  set_flag(cpu, fp, kCollapsePending, false);
}

// The sound step as a port of its own; it needs only the fighter in gpr[3] and looks up the sound
// table itself.
void fn_800C8E40(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  play_collapse_sound<at::fn_800C8E40>(cpu, fp);
}

// Loads the joint, takes the material from its DObj and keeps the pointer in a guest global for
// later use.
void ftCo_800C8F6C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C8F6C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 joint =
      call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, sda_address(cpu, data::Fighter_804D6504))});
  const u32 dobj = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint});
  const u32 material = dobj != 0 ? rt::read32(cpu, dobj + 8) : 0;
  rt::write32(cpu, sda_address(cpu, data::ft_804D6588), material);
  const u32 colour = rt::read32(cpu, material + 0xC);
  // Only the four bytes at +4 of the colour block are replaced, with the value from the common
  // data; a zero pointer skips the copy.
  if (colour != 0) rt::guest_memmove(cpu, colour + 4, ft_common_data_address(cpu) + cd::collapse_colour, 4);
}

// Does nothing unless the slot's flag is on. Both counts and the active bit are stored before the
// two closing calls, which are handed the same record.
void ftCo_800C8FC4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C8FC4;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::Player_GetMoreFlagsBit0>(cpu, {rt::read8(cpu, fp + f::player_slot)}) == 0) return;
  rt::write32(cpu, fp + f::dmg_countdown_b_on, ft_common_word(cpu, cd::slot_option_count_a));
  rt::write32(cpu, fp + f::dmg_countdown_b, ft_common_word(cpu, cd::slot_option_count_b));
  set_flag(cpu, fp, f::dmg_countdown_b_active, true);
  call_from<self, at::ft_800C80A4>(cpu, {fp});
  call_from<self, at::ftCommon_80080460>(cpu, {fp});
}

// Ties each guest address to its native function. Only ftCo_800C8C84 is listed with r3, as it
// alone returns a value.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C8C84, ftCo_800C8C84, rt::return_kind::r3},
    {at::ftCo_800C8D00, ftCo_800C8D00, rt::return_kind::none},
    {at::fn_800C8E40, fn_800C8E40, rt::return_kind::none},
    {at::fn_800C8E74, fn_800C8E74, rt::return_kind::none},
    {at::ftCo_800C8F6C, ftCo_800C8F6C, rt::return_kind::none},
    {at::ftCo_800C8FC4, ftCo_800C8FC4, rt::return_kind::none},
    {at::ftCo_800C9034, state_callbacks::forward_with<at::ftCo_800C9034, at::ftCo_800D4F24, 0>,
     rt::return_kind::none},
};
// The build fails if an entry is out of address order, so place new ones by address and not by
// their position in the source.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0C8C
