// Umvari's neutral special: the tongue that catches a fighter or an item,
// the catch states, the swallow that turns a fighter into an egg or lays an
// egg item in place of an item, and the tuning values the caught fighter's
// egg and the tongue's item read.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/ft_umvari.h"
#include "game/shared/body_entries.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/swallow_special_steps.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispecialn {
namespace {

namespace at {
// These constants identify the routines in kPorts and also act as callbacks: the catch and swap
// routines are handed over by address, not by function pointer.
constexpr u32 ftUv_SpecialN_GetBoneIndex = 0x8012CC6C;
constexpr u32 ftUv_SpecialN_SetupItemVel = 0x8012CC94;
constexpr u32 ftUv_SpecialN_GetFacingDir = 0x8012CCC4;
constexpr u32 ftUv_SpecialN_GetDatAttr18 = 0x8012CCD0;
constexpr u32 ftUv_SpecialN_GetDatAttr1C = 0x8012CCE0;
constexpr u32 ftUv_SpecialN_GetDatAttr20 = 0x8012CCF0;
constexpr u32 ftUv_SpecialN_GetDatAttr24 = 0x8012CD00;
constexpr u32 ftUv_SpecialN_GetExtAttr28 = 0x8012CD10;
constexpr u32 ftUv_SpecialN_GetExtAttr2C = 0x8012CD28;
constexpr u32 ftUv_SpecialN_8012CD40 = 0x8012CD40;
constexpr u32 ftUv_SpecialN_GetExtAttr34 = 0x8012CD58;
constexpr u32 ftUv_SpecialN_GetExtAttr38 = 0x8012CD70;
constexpr u32 ftUv_SpecialN_8012CD88 = 0x8012CD88;
constexpr u32 ftUv_SpecialN_8012CDB4 = 0x8012CDB4;
constexpr u32 ftUv_SpecialN_8012CDD4 = 0x8012CDD4;
constexpr u32 ftUv_SpecialN_Enter = 0x8012CDE8;
constexpr u32 ftUv_SpecialAirN_Enter = 0x8012CE64;
constexpr u32 fn_8012CEE0 = 0x8012CEE0;
constexpr u32 fn_8012CF7C = 0x8012CF7C;
constexpr u32 fn_8012D004 = 0x8012D004;
constexpr u32 fn_8012D0A0 = 0x8012D0A0;
constexpr u32 fn_8012D128 = 0x8012D128;
constexpr u32 fn_8012D1AC = 0x8012D1AC;
constexpr u32 fn_8012D230 = 0x8012D230;
constexpr u32 fn_8012D298 = 0x8012D298;
constexpr u32 fn_8012D2F8 = 0x8012D2F8;
constexpr u32 fn_8012D360 = 0x8012D360;
constexpr u32 fn_8012D3C0 = 0x8012D3C0;
constexpr u32 fn_8012D428 = 0x8012D428;
constexpr u32 fn_8012D488 = 0x8012D488;
constexpr u32 fn_8012D4F0 = 0x8012D4F0;
constexpr u32 ftUv_SpecialN1_Anim = 0x8012D550;
constexpr u32 ftUv_SpecialAirN1_0_Anim = 0x8012D58C;
constexpr u32 ftUv_SpecialN1_1_Anim = 0x8012D5C8;
constexpr u32 ftUv_SpecialN1_0_Anim = 0x8012D658;
constexpr u32 ftUv_SpecialAirN1_2_Anim = 0x8012D6D0;
constexpr u32 ftUv_SpecialAirN1_1_Anim = 0x8012D760;
constexpr u32 ftUv_SpecialN2_1_Anim = 0x8012D7D8;
constexpr u32 ftUv_SpecialN2_0_Anim = 0x8012D948;
constexpr u32 ftUv_SpecialAirN2_1_Anim = 0x8012DA04;
constexpr u32 ftUv_SpecialAirN2_0_Anim = 0x8012DB74;
constexpr u32 ftUv_SpecialN1_Phys = 0x8012DC30;
constexpr u32 ftUv_SpecialAirN1_0_Phys = 0x8012DC50;
constexpr u32 ftUv_SpecialN1_1_Phys = 0x8012DC70;
constexpr u32 ftUv_SpecialN1_0_Phys = 0x8012DC90;
constexpr u32 ftUv_SpecialAirN1_2_Phys = 0x8012DCB0;
constexpr u32 ftUv_SpecialAirN1_1_Phys = 0x8012DCD0;
constexpr u32 ftUv_SpecialN2_1_Phys = 0x8012DCF0;
constexpr u32 ftUv_SpecialN2_0_Phys = 0x8012DD10;
constexpr u32 ftUv_SpecialAirN2_1_Phys = 0x8012DD30;
constexpr u32 ftUv_SpecialAirN2_0_Phys = 0x8012DD50;
constexpr u32 ftUv_SpecialN1_Coll = 0x8012DD70;
constexpr u32 ftUv_SpecialAirN1_0_Coll = 0x8012DD98;
constexpr u32 ftUv_SpecialN1_1_Coll = 0x8012DDC0;
constexpr u32 ftUv_SpecialN1_0_Coll = 0x8012DDE8;
constexpr u32 ftUv_SpecialAirN1_2_Coll = 0x8012DE10;
constexpr u32 ftUv_SpecialAirN1_1_Coll = 0x8012DE38;
constexpr u32 ftUv_SpecialN2_1_Coll = 0x8012DE60;
constexpr u32 ftUv_SpecialN2_0_Coll = 0x8012DE88;
constexpr u32 ftUv_SpecialAirN2_1_Coll = 0x8012DEB0;
constexpr u32 ftUv_SpecialAirN2_0_Coll = 0x8012DED8;
constexpr u32 ftUv_SpecialS_8012DF00 = 0x8012DF00;

constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 ftCo_800BBB8C = 0x800BBB8C;
constexpr u32 ftCo_800BBC88 = 0x800BBC88;
constexpr u32 ftCo_800BBED4 = 0x800BBED4;
constexpr u32 ftUv_Init_8012BA8C = 0x8012BA8C;
constexpr u32 it_802F2BFC = 0x802F2BFC;
constexpr u32 it_802F2CE0 = 0x802F2CE0;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace ss = swallow_special;
namespace sa = ft_umvari::sa;
namespace rk = rt::return_kind;

constexpr u32 kUmvariKindData = 0x804598F0;  // gFtDataList entry 14

// The shared swallow helpers take the attribute offsets from this bundle, so the same code can
// work out launch velocity, hit ratio and the laid egg for this kind.
constexpr ss::EggFields kEgg{sa::egg_speed_x, sa::egg_speed_y, sa::egg_attr_24, sa::egg_escape_timer,
                             sa::egg_hit_dividend};

// Values count up from 346, five ground states and then their five air twins in the same order, so
// a twin is always 5 higher: kItemCaught is 348 and kAirItemCaught is 353. Inserting a state would
// shift all that follow, and the up special relies on 348.
enum : u32 {
  kTongue = 346,
  kFighterCaught,
  kItemCaught,
  kSwallowFighter,
  kSwallowItem,
  kAirTongue,
  kAirFighterCaught,
  kAirItemCaught,
  kAirSwallowFighter,
  kAirSwallowItem,
};

constexpr u32 kCatchKind = 4;
// 511 sets the nine lowest bits, which holds off all the catch kinds at once, where arm_catch
// passes the single kind 4.
constexpr u32 kCatchAll = 511;
constexpr u32 kCatchFlags = 0x81092, kSwallowFlags = 0x80012;
// The tongue states use their own word for the swap, which differs from that of the catch and
// swallow states only in bit 0x08.
constexpr u32 kTongueSwitchFlags = 0x0C4C509A, kSwitchFlags = 0x0C4C5092;
constexpr u32 kEggLayItemKind = 87;
constexpr u32 kTongueBone = 52;
constexpr FlagBit caught_mark{0x2222, 0x20};
// The up special keeps its throw mark in the word at this same offset, so the bit has this meaning
// only during the neutral special.
constexpr FlagBit item_on_tongue{0x2340, 0x80};
constexpr u32 kItemCatchRecord = 0x0C;  // of the kind data's item list

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// --- Tuning values ---

u32 ftUv_SpecialN_GetBoneIndex(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The result is whatever index the parts lookup gives for part 52, not 52 itself.
  return call_from<at::ftUv_SpecialN_GetBoneIndex, at::ftParts_GetBoneIndex>(cpu, {fp_of(cpu, gobj), kTongueBone});
}

// r3 holds the object and r4 the place where the helper writes the velocity, so nothing is
// returned in a register.
void ftUv_SpecialN_SetupItemVel(Cpu& cpu) {
  ss::egg_launch_velocity(cpu, fp_of(cpu, cpu.regs.gpr[3]), cpu.regs.gpr[4], kEgg);
}

// Reads one float from the attributes of the fighter passed in r3 and returns it in floating-point
// register 1.
template <u32 Field>
void own_attr(Cpu& cpu) {
  set_fpr(cpu.regs, 1, f32_at(cpu, ft_special_attrs(cpu, fp_of(cpu, cpu.regs.gpr[3])) + Field));
}

// Unlike own_attr, this ignores r3 and reads the kind's own data block. A caller that holds some
// other fighter, such as the one inside the egg, still gets Umvari's value.
template <u32 Field>
void kind_attr(Cpu& cpu) {
  set_fpr(cpu.regs, 1, f32_at(cpu, ss::kind_block(cpu, kUmvariKindData) + Field));
}

// This value is returned as a raw word in r3, which is why it does not go through kind_attr.
void ftUv_SpecialN_GetExtAttr38(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, ss::kind_block(cpu, kUmvariKindData) + sa::egg_attr_38);
}

// Here r3 is not an object but the destination to which the pair of values is written.
void ftUv_SpecialN_8012CD88(Cpu& cpu) {
  ss::store_kind_pair(cpu, kUmvariKindData, sa::egg_escape_vel, cpu.regs.gpr[3]);
}

void ftUv_SpecialN_8012CDB4(Cpu& cpu) { set_fpr(cpu.regs, 1, ss::egg_hit_ratio(cpu, kUmvariKindData, kEgg)); }

// This one starts from the kind data of the fighter passed in r3, follows its item list and
// returns the entry at 0x0C, the fourth word.
void ftUv_SpecialN_8012CDD4(Cpu& cpu) {
  const u32 items =
      rt::read32(cpu, kind_loaders::kind_data(cpu, fp_of(cpu, cpu.regs.gpr[3])) + kind_loaders::kItemDataList);
  cpu.regs.gpr[3] = rt::read32(cpu, items + kItemCatchRecord);
}

// --- Entries, catches and the tongue states ---

template <u32 Self, u32 FighterCaught, u32 ItemCaught>
void arm_catch(Cpu& cpu, u32 fp) {
  // The fighter callback comes before the item callback. Both must belong to the same situation as
  // the current state, since they decide whether the catch state entered is the ground or the air
  // one.
  call_from<Self, at::ftCommon_8007E2D0>(cpu, {fp, kCatchKind, FighterCaught, ItemCaught, at::ftCo_800BBB8C});
}

// The order is script word, state change, animation step, catch. The two callbacks given here are
// the on_catch routines for the same situation as State.
template <u32 Self, u32 State, u32 FighterCaught, u32 ItemCaught>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The catch states take a nonzero word as the signal to swallow, so a value left by an earlier
  // action would start the swallow too soon.
  rt::write32(cpu, fp + f::script_var0, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  arm_catch<Self, FighterCaught, ItemCaught>(cpu, fp);
}

// The tongue has caught: the catch state at the frame reached, the catch
// marked, every catch kind held off, the catch taken.
template <u32 Self, u32 State, bool Item>
void on_catch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The item is told of its catch before the state changes; a caught fighter needs no such call
  // here.
  if constexpr (Item) call_from<Self, at::it_802F2BFC>(cpu, {rt::read32(cpu, fp + ss::caught_item), gobj});
  // The current animation frame is passed as the start frame, so the catch state goes on from
  // where the tongue was instead of starting over.
  sc::change_motion_state<Self>(cpu, gobj, State, kCatchFlags, f32_at(cpu, fp + f::anim_frame));
  set_flag(cpu, fp, caught_mark, true);
  // Written for both kinds of catch: for a fighter it becomes false, so an old mark cannot later
  // be taken for an item on the tongue.
  set_flag(cpu, fp, item_on_tongue, Item);
  // This has to follow the state change, which clears the release callbacks.
  if constexpr (Item) call_from<Self, at::ftUv_SpecialS_8012DF00>(cpu, {gobj});
  // With all kinds held off, the tongue cannot take a second target while it holds the first.
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kCatchAll});
  call_from<Self, at::ftCommon_8007E2FC>(cpu, {gobj});
}

// Picks the ground or air version of the frame-keeping state change at compile time, so the swap
// templates below need a single body.
template <bool ToAir>
void swap_situation(Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags) {
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, state, flags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, state, flags);
}

// The catch is armed again with the callbacks of the new situation. Otherwise a tongue that left
// the ground could still enter the ground catch state in the air.
template <u32 Self, bool ToAir, u32 State, u32 FighterCaught, u32 ItemCaught>
void swap_tongue(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  swap_situation<ToAir>(cpu, gobj, fp, State, kTongueSwitchFlags);
  arm_catch<Self, FighterCaught, ItemCaught>(cpu, fp);
}

// A catch or swallow state into its twin; the item states arm the release
// callbacks again, which the state change cleared.
template <u32 Self, bool ToAir, u32 State, bool Item>
void swap_twin(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // The same frame carries on in the twin state, and the catch is not armed again, because a
  // target is already held.
  swap_situation<ToAir>(cpu, gobj, fp_of(cpu, gobj), State, kSwitchFlags);
  if constexpr (Item) call_from<Self, at::ftUv_SpecialS_8012DF00>(cpu, {gobj});
}

// --- Catch and swallow states ---

// The script's first word, while the catch is still held, starts the
// swallow from its first frame.
template <u32 Self, u32 Held, u32 Next>
void catch_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // If the catch was lost, the script word is left as it is and the state simply goes on; no
  // swallow starts without something to swallow.
  if (rt::read32(cpu, fp + f::script_var0) == 0 || rt::read32(cpu, fp + Held) == 0) return;
  // Both words are cleared before the swallow begins, since swallow_item_anim reads script_var0 as
  // its own signal to lay the egg.
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::script_var1, 0);
  sc::change_motion_state<Self>(cpu, gobj, Next, kSwallowFlags);
  // Held also tells which kind of catch this is: only the item version has release callbacks to
  // restore after the state change.
  if constexpr (Held == ss::caught_item) call_from<Self, at::ftUv_SpecialS_8012DF00>(cpu, {gobj});
  // The hold on further catches is set again for the new state, as on_catch did for the previous
  // one.
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kCatchAll});
}

// The swallow step runs before the end test, so it still gets its turn on the frame where the
// animation ends. Ending is ft_8008A2BC on the ground and ftCo_Fall_Enter in the air.
template <u32 Self, u32 Ending>
void swallow_fighter_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  ss::swallow_fighter<Self, at::ftCo_800BBC88, at::ftCo_800BBED4>(cpu, gobj, fp_of(cpu, gobj));
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

template <u32 Self, u32 Ending>
void swallow_item_anim(Cpu& cpu) {
  // The large frame makes room for the block at 0x80 that lay_egg_item works in: 200 - 128 leaves
  // 72 bytes for it.
  rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The swallowed item is dealt with on each frame before the egg is considered, so the egg takes
  // the place of an item that has been let go first.
  ss::let_go_of_swallowed_item<Self, at::it_802F2CE0>(cpu, fp);
  // Both the script's signal and the item mark are needed, and both are cleared afterwards, so one
  // swallowed item gives one egg even if the script sets its word again.
  if (rt::read32(cpu, fp + f::script_var0) != 0 && flag(cpu, fp, item_on_tongue)) {
    ss::lay_egg_item<Self>(cpu, gobj, fp, cpu.regs.gpr[1] + 0x80, kEgg, kUmvariKindData, kEggLayItemKind);
    set_flag(cpu, fp, item_on_tongue, false);
    rt::write32(cpu, fp + f::script_var0, 0);
  }
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

// The kind's release callback armed for both interruptions.
void ftUv_SpecialS_8012DF00(Cpu& cpu) {
  // No test for an item is made here, unlike the egg version in the up special; the callers use it
  // only on the item paths.
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, fp + f::x21DC, at::ftUv_Init_8012BA8C);
  rt::write32(cpu, fp + f::x21E4, at::ftUv_Init_8012BA8C);
}

// On the ground ft_8008403C receives Swap as its callback, which in the table is the matching swap
// into the air.
template <u32 Self, u32 Swap>
constexpr Port ground_coll{Self, sc::forward_with<Self, at::ft_8008403C, Swap>, rk::none};
// The air version uses ft_80082C74, and its Swap leads back to the ground twin.
template <u32 Self, u32 Swap>
constexpr Port air_coll{Self, sc::forward_with<Self, at::ft_80082C74, Swap>, rk::none};
// The five ground states share one physics routine and the five air states another, so these
// templates leave only the address to fill in.
template <u32 Self>
constexpr Port ground_phys{Self, sc::forward<kBody, c::ft_80084F3C>, rk::none};
template <u32 Self>
constexpr Port air_phys{Self, sc::forward<kBody, at::ft_80084EEC>, rk::none};

namespace be = body_entry;

// The number suffixes do not match between ground and air. In the catch states, N1_1 is the item
// and N1_0 the fighter, while in the air AirN1_2 is the item, AirN1_1 the fighter and AirN1_0 the
// tongue itself. Check the state or Held argument of an entry, not its name. Swaps must be paired
// with their twin in the same way: fn_8012D230 takes the item catch into the air and fn_8012D2F8
// brings it back.
constexpr Port kPorts[] = {
    {at::ftUv_SpecialN_GetBoneIndex, be::r3_to_r3<ftUv_SpecialN_GetBoneIndex>, rk::r3},
    {at::ftUv_SpecialN_SetupItemVel, ftUv_SpecialN_SetupItemVel, rk::none},
    {at::ftUv_SpecialN_GetFacingDir, return_facing_dir, rk::f1},
    {at::ftUv_SpecialN_GetDatAttr18, own_attr<sa::egg_escape_timer>, rk::f1},
    {at::ftUv_SpecialN_GetDatAttr1C, own_attr<sa::egg_attr_1c>, rk::f1},
    {at::ftUv_SpecialN_GetDatAttr20, own_attr<sa::egg_attr_20>, rk::f1},
    {at::ftUv_SpecialN_GetDatAttr24, own_attr<sa::egg_attr_24>, rk::f1},
    {at::ftUv_SpecialN_GetExtAttr28, kind_attr<sa::egg_attr_28>, rk::f1},
    {at::ftUv_SpecialN_GetExtAttr2C, kind_attr<sa::egg_attr_2c>, rk::f1},
    {at::ftUv_SpecialN_8012CD40, kind_attr<sa::egg_attr_30>, rk::f1},
    {at::ftUv_SpecialN_GetExtAttr34, kind_attr<sa::egg_attr_34>, rk::f1},
    {at::ftUv_SpecialN_GetExtAttr38, ftUv_SpecialN_GetExtAttr38, rk::r3},
    {at::ftUv_SpecialN_8012CD88, ftUv_SpecialN_8012CD88, rk::none},
    {at::ftUv_SpecialN_8012CDB4, ftUv_SpecialN_8012CDB4, rk::f1},
    {at::ftUv_SpecialN_8012CDD4, ftUv_SpecialN_8012CDD4, rk::r3},
    {at::ftUv_SpecialN_Enter, enter<at::ftUv_SpecialN_Enter, kTongue, at::fn_8012CF7C, at::fn_8012CEE0>, rk::none},
    {at::ftUv_SpecialAirN_Enter, enter<at::ftUv_SpecialAirN_Enter, kAirTongue, at::fn_8012D0A0, at::fn_8012D004>,
     rk::none},
    {at::fn_8012CEE0, on_catch<at::fn_8012CEE0, kItemCaught, true>, rk::none},
    {at::fn_8012CF7C, on_catch<at::fn_8012CF7C, kFighterCaught, false>, rk::none},
    {at::fn_8012D004, on_catch<at::fn_8012D004, kAirItemCaught, true>, rk::none},
    {at::fn_8012D0A0, on_catch<at::fn_8012D0A0, kAirFighterCaught, false>, rk::none},
    {at::fn_8012D128, swap_tongue<at::fn_8012D128, true, kAirTongue, at::fn_8012D0A0, at::fn_8012D004>, rk::none},
    {at::fn_8012D1AC, swap_tongue<at::fn_8012D1AC, false, kTongue, at::fn_8012CF7C, at::fn_8012CEE0>, rk::none},
    {at::fn_8012D230, swap_twin<at::fn_8012D230, true, kAirItemCaught, true>, rk::none},
    {at::fn_8012D298, swap_twin<at::fn_8012D298, true, kAirFighterCaught, false>, rk::none},
    {at::fn_8012D2F8, swap_twin<at::fn_8012D2F8, false, kItemCaught, true>, rk::none},
    {at::fn_8012D360, swap_twin<at::fn_8012D360, false, kFighterCaught, false>, rk::none},
    {at::fn_8012D3C0, swap_twin<at::fn_8012D3C0, true, kAirSwallowItem, true>, rk::none},
    {at::fn_8012D428, swap_twin<at::fn_8012D428, true, kAirSwallowFighter, false>, rk::none},
    {at::fn_8012D488, swap_twin<at::fn_8012D488, false, kSwallowItem, true>, rk::none},
    {at::fn_8012D4F0, swap_twin<at::fn_8012D4F0, false, kSwallowFighter, false>, rk::none},
    {at::ftUv_SpecialN1_Anim, sc::on_animation_end_framed<kBody, c::ft_8008A2BC, 32>, rk::none},
    {at::ftUv_SpecialAirN1_0_Anim, sc::on_animation_end_framed<kBody, c::ftCo_Fall_Enter, 32>, rk::none},
    {at::ftUv_SpecialN1_1_Anim, catch_anim<at::ftUv_SpecialN1_1_Anim, ss::caught_item, kSwallowItem>, rk::none},
    {at::ftUv_SpecialN1_0_Anim, catch_anim<at::ftUv_SpecialN1_0_Anim, ss::caught_fighter, kSwallowFighter>, rk::none},
    {at::ftUv_SpecialAirN1_2_Anim, catch_anim<at::ftUv_SpecialAirN1_2_Anim, ss::caught_item, kAirSwallowItem>,
     rk::none},
    {at::ftUv_SpecialAirN1_1_Anim, catch_anim<at::ftUv_SpecialAirN1_1_Anim, ss::caught_fighter, kAirSwallowFighter>,
     rk::none},
    {at::ftUv_SpecialN2_1_Anim, swallow_item_anim<at::ftUv_SpecialN2_1_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftUv_SpecialN2_0_Anim, swallow_fighter_anim<at::ftUv_SpecialN2_0_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftUv_SpecialAirN2_1_Anim, swallow_item_anim<at::ftUv_SpecialAirN2_1_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftUv_SpecialAirN2_0_Anim, swallow_fighter_anim<at::ftUv_SpecialAirN2_0_Anim, c::ftCo_Fall_Enter>, rk::none},
    ground_phys<at::ftUv_SpecialN1_Phys>,
    air_phys<at::ftUv_SpecialAirN1_0_Phys>,
    ground_phys<at::ftUv_SpecialN1_1_Phys>,
    ground_phys<at::ftUv_SpecialN1_0_Phys>,
    air_phys<at::ftUv_SpecialAirN1_2_Phys>,
    air_phys<at::ftUv_SpecialAirN1_1_Phys>,
    ground_phys<at::ftUv_SpecialN2_1_Phys>,
    ground_phys<at::ftUv_SpecialN2_0_Phys>,
    air_phys<at::ftUv_SpecialAirN2_1_Phys>,
    air_phys<at::ftUv_SpecialAirN2_0_Phys>,
    ground_coll<at::ftUv_SpecialN1_Coll, at::fn_8012D128>,
    air_coll<at::ftUv_SpecialAirN1_0_Coll, at::fn_8012D1AC>,
    ground_coll<at::ftUv_SpecialN1_1_Coll, at::fn_8012D230>,
    ground_coll<at::ftUv_SpecialN1_0_Coll, at::fn_8012D298>,
    air_coll<at::ftUv_SpecialAirN1_2_Coll, at::fn_8012D2F8>,
    air_coll<at::ftUv_SpecialAirN1_1_Coll, at::fn_8012D360>,
    ground_coll<at::ftUv_SpecialN2_1_Coll, at::fn_8012D3C0>,
    ground_coll<at::ftUv_SpecialN2_0_Coll, at::fn_8012D428>,
    air_coll<at::ftUv_SpecialAirN2_1_Coll, at::fn_8012D488>,
    air_coll<at::ftUv_SpecialAirN2_0_Coll, at::fn_8012D4F0>,
    {at::ftUv_SpecialS_8012DF00, ftUv_SpecialS_8012DF00, rk::none},
};
// Address order is checked at compile time, including the entries that come from the physics and
// collision templates.
static_assert(ascending(kPorts));

}  // namespace

// Until this has run, the addresses above are not registered for this unit, including the catch
// and swap callbacks that are passed on as plain numbers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispecialn
