// Knock-outs: the blast-zone test of every frame and the choice of the KO
// state, the clean-up and the stock, statistics, rumble and voice of a KO,
// the four blast-zone KO states with their flash and coin drop, the star KO
// into the background and the KO against the screen.
#include <type_traits>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/player_colour_table.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ft_0D31 {
namespace {

namespace at {
constexpr u32 ftCo_800D3158 = 0x800D3158;
constexpr u32 ftCo_800D331C = 0x800D331C;
constexpr u32 ftCo_800D34E0 = 0x800D34E0;
constexpr u32 ftCo_800D35FC = 0x800D35FC;
constexpr u32 ftCo_800D3680 = 0x800D3680;
constexpr u32 ftCo_800D38B8 = 0x800D38B8;
constexpr u32 ftCo_DeadLeft_Anim = 0x800D3910;
constexpr u32 ftCo_DeadLeft_Cam = 0x800D394C;
constexpr u32 ftCo_800D3950 = 0x800D3950;
constexpr u32 ftCo_DeadRight_Anim = 0x800D3B88;
constexpr u32 ftCo_DeadRight_Cam = 0x800D3BC4;
constexpr u32 ftCo_800D3BC8 = 0x800D3BC8;
constexpr u32 ftCo_DeadDown_Anim = 0x800D3E00;
constexpr u32 ftCo_DeadDown_Cam = 0x800D3E3C;
constexpr u32 ftCo_800D3E40 = 0x800D3E40;
constexpr u32 ftCo_DeadUp_Anim = 0x800D4078;
constexpr u32 ftCo_DeadUp_Cam = 0x800D40B4;
constexpr u32 ftCo_800D40B8 = 0x800D40B8;
constexpr u32 ftCo_800D41C4 = 0x800D41C4;
constexpr u32 ftCo_DeadUpStar_Anim = 0x800D42E4;
constexpr u32 ftCo_DeadUpStar_Cam = 0x800D4560;
constexpr u32 ftCo_800D4580 = 0x800D4580;
constexpr u32 ftCo_800D4780 = 0x800D4780;
constexpr u32 ftCo_800D47B8 = 0x800D47B8;
constexpr u32 ftCo_800D481C = 0x800D481C;
constexpr u32 ftCo_DeadUpFall_Anim = 0x800D4A08;
constexpr u32 ftCo_DeadUpFall_Phys = 0x800D4CE8;

constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Lerp = 0x8000DDAC;
constexpr u32 Camera_8003010C = 0x8003010C;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_LoseStock = 0x80033CE0;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 Player_GetMoreFlagsBit5 = 0x8003491C;
constexpr u32 Player_GetFallsByIndex = 0x80034D78;
constexpr u32 Player_SetFallsByIndex = 0x80034E8C;
constexpr u32 Player_UpdateKOsBySlot = 0x80034FA8;
constexpr u32 Player_UpdateMatchFrameCount = 0x80035184;
constexpr u32 Player_IncSelfDestructs = 0x80035320;
constexpr u32 Player_GetUnk45 = 0x80036538;
constexpr u32 plStale_ResetStaleMoveTableForPlayer = 0x80037168;
constexpr u32 pl_8003D644 = 0x8003D644;
constexpr u32 pl_8003DF44 = 0x8003DF44;
constexpr u32 pl_8003EA08 = 0x8003EA08;
constexpr u32 pl_8003EA74 = 0x8003EA74;
constexpr u32 pl_8004065C = 0x8004065C;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftAnim_80070FD0 = 0x80070FD0;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftCamera_80076320 = 0x80076320;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCommon_8007F8E8 = 0x8007F8E8;
constexpr u32 ftCommon_8007F9B4 = 0x8007F9B4;
constexpr u32 ftCommon_8007FF74 = 0x8007FF74;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 ft_8008805C = 0x8008805C;
constexpr u32 ft_800880D8 = 0x800880D8;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ft_800889F4 = 0x800889F4;
constexpr u32 ft_80088C5C = 0x80088C5C;
constexpr u32 ftCo_80090AC0 = 0x80090AC0;
constexpr u32 ftCo_800BFD9C = 0x800BFD9C;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800C8540 = 0x800C8540;
constexpr u32 ftCo_800C8A64 = 0x800C8A64;
constexpr u32 fn_800D4DD4 = 0x800D4DD4;
constexpr u32 ftCo_800D4E50 = 0x800D4E50;
constexpr u32 ftCo_800DD100 = 0x800DD100;
constexpr u32 gm_801693BC = 0x801693BC;
constexpr u32 gm_8016B094 = 0x8016B094;
constexpr u32 gm_8016B0E8 = 0x8016B0E8;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;

constexpr u32 Fighter_804D6508 = 0x804D6508;
constexpr u32 Fighter_804D650C = 0x804D650C;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The unit's joint header texts and the rotation the screen KO gives the root.
constexpr JointHeaderTexts kJointTexts{0x804D3CE8, 0x804D3CF0, 0};
constexpr u32 kScreenRotation = 0x803B7500;  // 16 bytes, also the second assertion's text

// The fields from here on are per-state scratch: the fire-item states keep a float shot timer at
// this same offset. Their contents mean something just while a KO state is running.
constexpr u32 ko_timer = 0x2340;       // s32
// The star KO counts through phases 0 to 2 and the screen KO through 0 to 4. The four blast-zone
// KOs use the timer alone and leave this field as it was.
constexpr u32 ko_phase = 0x2344;       // s32
constexpr u32 approach_step = 0x2348;  // f32
constexpr u32 approach_progress = 0x234C;  // f32
constexpr u32 screen_vector = 0x2350;  // 3 x f32
// Collects the fall velocity over frames in which the animation gate holds the picture still,
// until it can be added to screen_vector.
constexpr u32 fall_sum = 0x235C;       // 3 x f32
constexpr u32 frozen_ko = 0x2368;      // s32
// This and the next field are written by ftCo_800D331C before the state changes, and ftCo_800D34E0
// reports them when the KO is counted, which may be many frames later.
constexpr u32 state_at_ko = 0x236C;    // s32
constexpr u32 ko_stat_byte = 0x2370;   // s32
constexpr u32 stat_byte = 0x2073;      // u8
constexpr u32 credited_slot = 0x2180;  // s32, 6 for none
constexpr u32 last_attacker = 0x18C4;  // s32, 6 for none
constexpr u32 grab_partner = 0x1A58;   // ptr GObj
constexpr u32 second_item = 0x1980;    // ptr GObj
constexpr u32 held_sound = 0x2004;
constexpr u32 position_cb = 0x21BC;
constexpr u32 model_scale_value = f::stage_x_scale;  // f32 at +0x3C
constexpr u32 kind_ko_sounds = 0x4C;  // of the kind data
constexpr u32 kNoSlot = 6;
constexpr u32 kFrozenState = 325;

constexpr FlagBit kSubFighter{0x221F, 0x08};
constexpr FlagBit kOutOfPlay{0x221F, 0x10};
constexpr FlagBit kHoldsSound{0x221D, 0x02};
constexpr FlagBit kCreditPartner{0x221B, 0x04};
constexpr FlagBit kFreezeHit{0x2222, 0x10};
constexpr FlagBit kAnimGate{0x2222, 0x02};
constexpr FlagBit kFrozenMark{0x2227, 0x02};
constexpr FlagBit kScreenMark{0x2220, 0x01};
constexpr FlagBit kQuietKo{0x2225, 0x02};
// Any one of these bits turns the blast-zone test off. The last, 0x2219/0x40, is also among the KO
// marks, so a fighter already knocked out is not knocked out again on the next frame.
constexpr FlagBit kSuppressions[] = {{0x222A, 0x40}, {0x2228, 0x04}, {0x2228, 0x20}, {0x2219, 0x20}, {0x2219, 0x40}};
// The first of these is the mark that keeps ftCo_800D3158 from firing again during the KO.
constexpr FlagBit kKoMarks[] = {{0x2219, 0x40}, {0x221E, 0x40}, {0x221E, 0x20}};

// ftCommonData
constexpr u32 top_ko_speed = 0x4F0;
// Used as an address handed to the effect, not read as a value here.
constexpr u32 flash_params = 0x4F4;
constexpr u32 own_rumble = 0x4F8;
constexpr u32 others_rumble = 0x4FC;
constexpr u32 blast_ko_frames = 0x500;
constexpr u32 star_wait = 0x504, star_flight = 0x508, star_end = 0x50C;
constexpr u32 star_depth = 0x510, star_height = 0x514, star_turn = 0x51C;
constexpr u32 screen_chance = 0x520;
constexpr u32 screen_wait = 0x524, screen_approach = 0x528, screen_after_hit = 0x52C;
constexpr u32 screen_fall = 0x530, screen_end = 0x534;
// Each is the offset of a vector of three floats: 0x538 + 12 gives 0x544, and 0x544 + 12 gives
// 0x550, where the next value begins.
constexpr u32 approach_start = 0x538, approach_end = 0x544;
constexpr u32 hit_v_speed = 0x550, fall_gravity = 0x554, fall_terminal = 0x558, hit_depth_speed = 0x55C;
constexpr u32 screen_turn = 0x560;

constexpr u32 kPiBits = 0x40490FDB;

u8 slot_of(Cpu& cpu, u32 fp) { return rt::read8(cpu, fp + f::player_slot); }
// The second index of the player calls, 0 or 1, which goes with the slot to tell the sub fighter
// from the main one.
u32 sub_bit(Cpu& cpu, u32 fp) { return flag(cpu, fp, kSubFighter) ? 1 : 0; }
// Follows three pointers: the fighter's kind data, its KO sound table at 0x4C, then the word at
// the given offset in that table.
u32 ko_sound(Cpu& cpu, u32 fp, u32 offset) {
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_ko_sounds) + offset);
}
// The stage getters return their float in f1, so anything the caller wants to pass in f1 has to be
// set after this call.
template <u32 Self, u32 Target, u32 K = rt::kSoleSite>
f64 stage_edge(Cpu& cpu) {
  call_from<Self, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The KO marks: the looping sound stopped, then the three bits.
template <u32 Self>
void dead_set_marks(Cpu& cpu, u32 fp) {
  // The stored sound is cleared together with the stop, so no stale handle stays in the fighter.
  if (flag(cpu, fp, kHoldsSound)) {
    call_from<Self, at::ft_800880D8>(cpu, {fp});
    rt::write32(cpu, fp + held_sound, 0);
  }
  for (const FlagBit bit : kKoMarks) set_flag(cpu, fp, bit, true);
}

// The rumble of the KO'd fighter's controller and of every other in play.
template <u32 Self>
void ko_rumble(Cpu& cpu, u32 fp) {
  // The fighter's own rumble and that of the others use different kinds, 5 and 6, with separate
  // values from the common data.
  call_from<Self, at::ftCommon_8007EBAC, 0>(cpu, {fp, 5, ft_common_word(cpu, own_rumble)});
  // Walks the GObj list whose head is the pointer at 0x20, index 8 of the link table, following
  // the next pointer at 0x08 until it is null.
  for (u32 g = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + 0x20); g != 0;
       g = rt::read32(cpu, g + 0x08)) {
    const u32 other = gobj_user_data(cpu, g);
    if (other == fp || flag(cpu, other, kOutOfPlay)) continue;
    call_from<Self, at::ftCommon_8007EBAC, 1>(cpu, {other, 6, ft_common_word(cpu, others_rumble)});
  }
}

// The state's countdown; true when it has reached 0.
bool count_down(Cpu& cpu, u32 fp) {
  // A timer at 0 stays there instead of going negative, and the function keeps returning true
  // until set_phase loads a new count. A count of 2 gives false on the first frame and true on the
  // second.
  const u32 left = rt::read32(cpu, fp + ko_timer);
  if (left != 0) rt::write32(cpu, fp + ko_timer, left - 1);
  return rt::read32(cpu, fp + ko_timer) == 0;
}

// Timer and phase are set together, so a phase begins with its own length from the common data.
void set_phase(Cpu& cpu, u32 fp, u32 frames_offset, u32 phase) {
  rt::write32(cpu, fp + ko_timer, ft_common_word(cpu, frames_offset));
  rt::write32(cpu, fp + ko_phase, phase);
}

// Leaves 1 in r3 when a KO was entered. The side edges are tested before top and bottom, so a
// fighter past both the right and the top edge gets the right-side KO. The comparisons are strict:
// standing exactly on an edge is not yet out.
void ftCo_800D3158(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D3158;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 common = ft_common_data_address(cpu);
  // Set first, so that the early return on a suppression bit answers 0.
  r.gpr[3] = 0;
  for (const FlagBit bit : kSuppressions)
    if (flag(cpu, fp, bit)) return;
  const f64 x = f32_at(cpu, fp + f::cur_pos), y = f32_at(cpu, fp + f::cur_pos + 4);
  u32 entry = 0;
  if (fcmp_greater(r, x, stage_edge<self, at::Stage_GetBlastZoneRightOffset>(cpu))) {
    entry = at::ftCo_800D3950;
  } else if (fcmp_less(r, x, stage_edge<self, at::Stage_GetBlastZoneLeftOffset>(cpu))) {
    entry = at::ftCo_800D3680;
  } else {
    // Being above the top edge is not enough. The fighter must also have ground_or_air at 0, carry
    // the freeze-hit bit, or have an upward knock-back above top_ko_speed. One who merely jumps
    // that high falls through to the bottom test and is left alone.
    const bool upward = fcmp_greater(r, y, stage_edge<self, at::Stage_GetBlastZoneTopOffset>(cpu)) &&
                        (rt::read32(cpu, fp + f::ground_or_air) == 0 || flag(cpu, fp, kFreezeHit) ||
                         fcmp_greater(r, f32_at(cpu, fp + f::kb_vel + 4), f32_at(cpu, common + top_ko_speed)));
    if (!upward) {
      if (!fcmp_less(r, y, stage_edge<self, at::Stage_GetBlastZoneBottomOffset>(cpu))) return;
      entry = at::ftCo_800D3BC8;
    } else if (call_from<self, at::Player_GetMoreFlagsBit5>(cpu, {slot_of(cpu, fp)}) != 0) {
      entry = at::ftCo_800D3E40;
    } else {
      // The number is drawn before the camera is asked, so one is used up even when the camera
      // forces the star KO. The screen KO needs n + 1 to be at most screen_chance: with a chance
      // of 10, n from 0 to 9 gives the screen KO, and with 0 the star KO is certain.
      const i32 n = i32(call_from<self, at::TUL_Randi>(cpu, {100}));
      const bool star = call_from<self, at::Camera_8003010C>(cpu) != 0 || i32(rt::read32(cpu, common + screen_chance)) < n + 1;
      const bool frozen = rt::read32(cpu, fp + f::motion_state_id) == kFrozenState;
      entry = star ? (frozen ? at::ftCo_800D41C4 : at::ftCo_800D40B8) : (frozen ? at::ftCo_800D47B8 : at::ftCo_800D4780);
    }
  }
  // The call target is a template argument and must be known at compile time, so the chosen
  // address is turned into a call case by case. The default is the screen KO of a fighter who is
  // not frozen.
  switch (entry) {
    case at::ftCo_800D3950: call_from<self, at::ftCo_800D3950>(cpu, {gobj}); break;
    case at::ftCo_800D3680: call_from<self, at::ftCo_800D3680>(cpu, {gobj}); break;
    case at::ftCo_800D3BC8: call_from<self, at::ftCo_800D3BC8>(cpu, {gobj}); break;
    case at::ftCo_800D3E40: call_from<self, at::ftCo_800D3E40>(cpu, {gobj}); break;
    case at::ftCo_800D41C4: call_from<self, at::ftCo_800D41C4>(cpu, {gobj}); break;
    case at::ftCo_800D40B8: call_from<self, at::ftCo_800D40B8>(cpu, {gobj}); break;
    case at::ftCo_800D47B8: call_from<self, at::ftCo_800D47B8>(cpu, {gobj}); break;
    default: call_from<self, at::ftCo_800D4780>(cpu, {gobj}); break;
  }
  r.gpr[3] = 1;
}

// Clears away what the fighter was involved in. It must run before the KO state is entered,
// because its last step records the state the fighter was in; all the entries call it ahead of
// their state change.
void ftCo_800D331C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D331C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 partner = rt::read32(cpu, fp + grab_partner);
  if (partner != 0) {
    // With the flag set, this fighter's slot is noted in the partner, to be credited when the
    // partner is knocked out in turn. Without it, the partner is credited right now. Sub fighters
    // are left out: they neither receive the note nor give the credit.
    if (flag(cpu, fp, kCreditPartner)) {
      const u32 pfp = gobj_user_data(cpu, partner);
      if (!flag(cpu, pfp, kSubFighter)) rt::write32(cpu, pfp + credited_slot, slot_of(cpu, fp));
    } else if (!flag(cpu, fp, kSubFighter)) {
      const u32 sub = call_from<self, at::ftLib_IsSubFighter>(cpu, {partner});
      const u32 index = call_from<self, at::ftLib_GetPlayerIndex>(cpu, {rt::read32(cpu, fp + grab_partner)});
      call_from<self, at::pl_8004065C, 0>(cpu, {index & 0xFF, sub});
    }
  }
  // Pays out a credit that was noted in this fighter earlier; 6 means there is none.
  if (rt::read32(cpu, fp + credited_slot) != kNoSlot)
    call_from<self, at::pl_8004065C, 1>(cpu, {rt::read32(cpu, fp + credited_slot), 0});
  // Runs an optional callback of the fighter and skips a null one. The site number travels as a
  // type because call_pointer_from needs it at compile time.
  const auto run_hook = [&](u32 offset, auto site) {
    const u32 hook = rt::read32(cpu, fp + offset);
    if (hook == 0) return;
    set_args(cpu, {gobj});
    call_pointer_from<self, decltype(site)::value>(cpu, hook);
  };
  run_hook(f::x21E4, std::integral_constant<u32, 0>{});
  run_hook(f::x21E8, std::integral_constant<u32, 1>{});
  run_hook(f::x21E0, std::integral_constant<u32, 2>{});
  call_from<self, at::ftCo_800DD100>(cpu, {gobj});
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  if (rt::read32(cpu, fp + f::held_item) != 0) {
    call_from<self, at::Item_8026A8EC, 0>(cpu, {rt::read32(cpu, fp + f::held_item)});
    // The field is cleared right after the item is given up, before the two player calls, so
    // nothing later in the KO finds a held item.
    rt::write32(cpu, fp + f::held_item, 0);
    call_from<self, at::pl_8003EA08>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp)});
    call_from<self, at::pl_8003EA74>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp)});
  }
  // Unlike the held item, the attached ones are wrapped in a call before and a call after the
  // removal. The pointer is read after the first of these, so that call must not be moved behind
  // the removal.
  if (rt::read32(cpu, fp + f::attached_item_a) != 0) {
    call_from<self, at::ftCommon_8007F8E8, 0>(cpu, {gobj});
    call_from<self, at::Item_8026A8EC, 1>(cpu, {rt::read32(cpu, fp + f::attached_item_a)});
    call_from<self, at::ftCommon_8007F9B4>(cpu, {gobj});
  }
  if (rt::read32(cpu, fp + second_item) != 0) {
    call_from<self, at::ftCommon_8007F8E8, 1>(cpu, {gobj});
    call_from<self, at::Item_8026A8EC, 2>(cpu, {rt::read32(cpu, fp + second_item)});
    call_from<self, at::ftCommon_8007FF74>(cpu, {gobj});
  }
  if (flag(cpu, fp, FlagBit{0x2223, 0x01})) call_from<self, at::ftCo_800C8540>(cpu, {gobj});
  if (flag(cpu, fp, FlagBit{0x2226, 0x08})) call_from<self, at::ftCo_800C8A64>(cpu, {gobj});
  call_from<self, at::ftCommon_8007DB24>(cpu, {gobj});
  // The last chance to read the old state, since the caller's next steps replace it.
  rt::write32(cpu, fp + state_at_ko, rt::read32(cpu, fp + f::motion_state_id));
  rt::write32(cpu, fp + ko_stat_byte, rt::read8(cpu, fp + stat_byte));
}

// Counts the KO in the player records. It relies on the two values saved by ftCo_800D331C.
// Blast-zone KOs call it on entry, while the star and screen KOs wait until their flight or fall
// is over.
void ftCo_800D34E0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D34E0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 falls = call_from<self, at::Player_GetFallsByIndex>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp)});
  call_from<self, at::Player_SetFallsByIndex>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp), falls + 1});
  call_from<self, at::plStale_ResetStaleMoveTableForPlayer>(cpu, {slot_of(cpu, fp)});
  // Either of the two game queries is enough for a stock to be lost; the second is asked just when
  // the first says no.
  u32 loses = call_from<self, at::gm_8016B094, 0>(cpu);
  if (loses == 0) loses = call_from<self, at::gm_8016B0E8>(cpu);
  // The stock is taken when this GObj is the slot's own entity, so another fighter sharing the
  // slot adds a fall but costs no stock.
  if (loses != 0 && call_from<self, at::Player_GetEntity>(cpu, {slot_of(cpu, fp)}) == gobj)
    call_from<self, at::Player_LoseStock>(cpu, {slot_of(cpu, fp)});
  // Comes after the stock was taken, so the test sees the new number: a player on the last stock
  // is at 0 here and gets the frame count recorded.
  if (call_from<self, at::gm_8016B094, 1>(cpu) != 0 &&
      i32(call_from<self, at::Player_GetStocks>(cpu, {slot_of(cpu, fp)})) < 1)
    call_from<self, at::Player_UpdateMatchFrameCount>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp)});
  // With no last attacker the KO counts as a self-destruct, otherwise as a KO for that slot, so
  // exactly one of the two records changes.
  const u32 attacker = rt::read32(cpu, fp + last_attacker);
  if (attacker == kNoSlot)
    call_from<self, at::Player_IncSelfDestructs>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp)});
  else
    call_from<self, at::Player_UpdateKOsBySlot>(cpu, {attacker, sub_bit(cpu, fp), slot_of(cpu, fp)});
  call_from<self, at::pl_8003D644>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp), rt::read32(cpu, fp + state_at_ko),
                                         rt::read32(cpu, fp + ko_stat_byte)});
  call_from<self, at::Player_SetHPByIndex>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp), 0});
}

// The rumble helper as a port of its own, taking the fighter record in r3.
void ftCo_800D35FC(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  ko_rumble<at::ftCo_800D35FC>(cpu, fp);
}

// Plays the sound through ft_800881D8 in any case; the second call is left out when the quiet bit
// is set.
void ftCo_800D38B8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D38B8;
  const u32 fp = cpu.regs.gpr[3], sound = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<self, at::ft_800881D8>(cpu, {fp, sound, 0x7F, 0x40});
  if (!flag(cpu, fp, kQuietKo)) call_from<self, at::ft_8008805C>(cpu, {fp, sound});
}

// The common start of a blast-zone KO, in the entry's frame.
template <u32 Self>
void dead_enter_common(Cpu& cpu, u32 gobj, u32 state) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // Has to come before the state change below, which would overwrite the state id it records.
  call_from<Self, at::ftCo_800D331C>(cpu, {gobj});
  rt::write32(cpu, fp + ko_timer, ft_common_word(cpu, blast_ko_frames));
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  dead_set_marks<Self>(cpu, fp);
  call_from<Self, at::pl_8003DF44>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp)});
  set_flag(cpu, fp, FlagBit{0x221E, 0x80}, true);
  set_flag(cpu, fp, FlagBit{0x221F, 0x40}, true);
  call_from<Self, at::Camera_RequestQuake>(cpu, {4, fp + f::cur_pos});
  call_from<Self, at::ftCo_800D35FC>(cpu, {fp});
  // Here the KO is counted on the entry frame, after the rumble, while the state itself lasts for
  // blast_ko_frames more.
  call_from<Self, at::ftCo_800D34E0>(cpu, {gobj});
  call_from<Self, at::ft_80088C5C>(cpu, {gobj});
  call_from<Self, at::ftCo_800D38B8, 0>(cpu, {fp, ko_sound(cpu, fp, 0x4)});
  call_from<Self, at::ftCo_800D38B8, 1>(cpu, {fp, ko_sound(cpu, fp, 0x8)});
}

// Clamps the float at a in place and leaves a value within the range unwritten. With a range of
// -200 to 200, 250 becomes 200 and -210 becomes -200.
void clamp_to_range(Cpu& cpu, u32 a, f64 lower, f64 upper) {
  if (fcmp_less(cpu.regs, upper, f32_at(cpu, a))) store_f32(cpu, a, upper);
  if (fcmp_greater(cpu.regs, lower, f32_at(cpu, a))) store_f32(cpu, a, lower);
}

// The rotation goes to the effect by address, so it is stored in the caller's stack slot q first.
// The two packed colours are looked up by the player's index in two tables, and the game query
// picks between effects 1067 and 1068.
template <u32 Self>
void spawn_ko_flash(Cpu& cpu, u32 gobj, u32 fp, u32 p, f64 rotation, u32 q) {
  store_f32(cpu, q, rotation);
  const u32 index = call_from<Self, at::Player_GetUnk45>(cpu, {slot_of(cpu, fp)});
  const u32 a = packed_colour(cpu, at::Fighter_804D650C, index);
  const u32 b = packed_colour(cpu, at::Fighter_804D6508, index);
  const u32 effect = call_from<Self, at::gm_801693BC>(cpu, {slot_of(cpu, fp)}) == 0 ? 1067 : 1068;
  // The effect call takes a varying argument list. Its floats go by pointer here, so the flag that
  // announces float registers is cleared first.
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {effect, gobj, p, q, ft_common_data_address(cpu) + flash_params, a, b});
}

// Pi is built from its single-precision bits, so the angles derived from it match single
// arithmetic and not the longer double value.
f64 pi() { return ppc::single_to_double(kPiBits); }
f64 half_pi() { return ppc::fdivs(pi(), 2.0); }

// A blast-zone KO entry: Across, the crossed edge is a side one (x), else the
// bottom or the top (y).
template <u32 Self, u32 State, u32 Sound, bool Across, u32 Edge, u32 Frame, u32 V>
void blast_zone_ko(Cpu& cpu, f64 rotation, f64 coin_direction) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 sp = cpu.regs.gpr[1];
  // Both slots lie in this function's own guest frame: the 12-byte position at V and the 4-byte
  // rotation at 0x24, which ends before V begins.
  const u32 v = sp + V, q = sp + 0x24;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  dead_enter_common<Self>(cpu, gobj, State);
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, Sound, 0x7F, 0x40});
  call_from<Self, at::ft_8008805C>(cpu, {fp, Sound});
  // Works on a copy, so clamping and moving the point to the edge do not shift the fighter.
  copy_words(cpu, v, fp + f::cur_pos, 12);
  // The coordinate along the crossed edge is held within the stage's limits. A fighter leaving to
  // the left far above the top edge gets the flash at the height of the top edge.
  if constexpr (Across) {
    const f64 top = stage_edge<Self, at::Stage_GetBlastZoneTopOffset>(cpu);
    const f64 bottom = stage_edge<Self, at::Stage_GetBlastZoneBottomOffset>(cpu);
    clamp_to_range(cpu, v + 4, bottom, top);
  } else {
    const f64 right = stage_edge<Self, at::Stage_GetBlastZoneRightOffset>(cpu);
    const f64 left = stage_edge<Self, at::Stage_GetBlastZoneLeftOffset>(cpu);
    clamp_to_range(cpu, v, left, right);
  }
  // The flash is spawned before the next line moves the point, so it uses the fighter's real
  // distance on the crossed axis.
  spawn_ko_flash<Self>(cpu, gobj, fp, v, rotation, q);
  // Puts the point on the crossed edge for the coin drop. With the left edge at -220 and the
  // fighter at -235, x becomes -220.
  store_f32(cpu, v + (Across ? 0 : 4), stage_edge<Self, Edge>(cpu));
  // Set after the edge query, which returns its own result in f1 and would otherwise replace the
  // direction.
  set_fpr(cpu.regs, 1, coin_direction);
  call_from<Self, at::ftCo_800D4E50>(cpu, {fp, v, 1});
}

// Read as angles counted from +x towards +y, the coin directions of the four entries point back
// into the stage: 0 from the left edge, pi from the right, half pi from the bottom and one and a
// half pi from the top.
void ftCo_800D3680(Cpu& cpu) {
  blast_zone_ko<at::ftCo_800D3680, 1, 136, true, at::Stage_GetBlastZoneLeftOffset, 88, 0x2C>(
      cpu, ppc::fneg(half_pi()), 0.0);
}
void ftCo_800D3950(Cpu& cpu) {
  blast_zone_ko<at::ftCo_800D3950, 2, 137, true, at::Stage_GetBlastZoneRightOffset, 88, 0x2C>(cpu, half_pi(), pi());
}
void ftCo_800D3BC8(Cpu& cpu) {
  blast_zone_ko<at::ftCo_800D3BC8, 0, 97, false, at::Stage_GetBlastZoneBottomOffset, 96, 0x30>(cpu, 0.0, half_pi());
}
void ftCo_800D3E40(Cpu& cpu) {
  blast_zone_ko<at::ftCo_800D3E40, 3, 97, false, at::Stage_GetBlastZoneTopOffset, 96, 0x30>(
      cpu, pi(), ppc::fadds(pi(), half_pi()));
}

// Counts down the frames set on entry and calls ftCo_800BFD9C on the frame the count arrives at 0.
// A count of 60 therefore ends the state on its sixtieth frame.
template <u32 Self>
void blast_zone_ko_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + ko_timer, rt::read32(cpu, fp + ko_timer) - 1);
  if (rt::read32(cpu, fp + ko_timer) == 0) call_from<Self, at::ftCo_800BFD9C>(cpu, {gobj});
}

// The frozen fighter's turn of its part-2 joint by the ftCommonData angle at
// `angle`.
template <u32 Self>
void turn_part_two(Cpu& cpu, u32 fp, u32 angle) {
  const u32 bone = call_from<Self, at::ftParts_GetBoneIndex>(cpu, {fp, 2});
  // Entries of the parts table are 16 bytes apart with the joint pointer first, so bone 3 is read
  // at offset 48.
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * bone);
  if (joint == 0) call_from<Self, at::__assert>(cpu, {kJointTexts.file, 1029, kJointTexts.null_joint});
  store_f32(cpu, joint + tul_jobj::rotate, ppc::fadds(f32_at(cpu, joint + tul_jobj::rotate), ft_common_f32(cpu, angle)));
  // The angle was written straight into the joint, so its matrix has to be marked as out of date
  // or the turn would not show.
  jobj_mark_mtx_dirty_if_clean<Self>(cpu, joint);
}

// Enters state 4, or 5 for a frozen fighter. There is no flash, quake or count here: those belong
// to the blast-zone entry or, for the count, to the end of the flight in ftCo_DeadUpStar_Anim.
template <u32 Self, u32 State, bool Frozen>
void star_ko_entry(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frozen ? 56 : 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (Frozen) set_flag(cpu, fp, kFrozenMark, true);
  call_from<Self, at::ftCo_800D331C>(cpu, {gobj});
  set_phase(cpu, fp, star_wait, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  dead_set_marks<Self>(cpu, fp);
  call_from<Self, at::ft_80088C5C>(cpu, {gobj});
  call_from<Self, at::ftCommon_8007EFC0>(cpu, {fp, 1});
  call_from<Self, at::ft_800881D8>(cpu, {fp, ko_sound(cpu, fp, 0xC), 0x7F, 0x40});
  call_from<Self, at::pl_8003DF44>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp)});
  if (Frozen) {
    call_from<Self, at::ftCo_80090AC0>(cpu, {fp});
    call_from<Self, at::ftCommon_8007EBAC>(cpu, {fp, 1, 0});
  }
  // Kept for the later phases, which can no longer tell from the state id that the fighter came
  // from state 325.
  rt::write32(cpu, fp + frozen_ko, Frozen ? 1 : 0);
}

// The star KO's phases: the wait, the flight to the camera's top, and the
// wait after the KO is counted.
void ftCo_DeadUpStar_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DeadUpStar_Anim;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 phase = rt::read32(cpu, fp + ko_phase);
  // Runs before the countdown, so a frozen fighter turns on each frame of the flight including its
  // last.
  if (phase == 1 && rt::read32(cpu, fp + frozen_ko) != 0) turn_part_two<self>(cpu, fp, star_turn);
  if (!count_down(cpu, fp)) return;
  switch (rt::read32(cpu, fp + ko_phase)) {
    case 0: {
      const f64 k = ft_common_f32(cpu, star_height);
      const f64 top = stage_edge<self, at::Stage_GetCamBoundsTopOffset>(cpu);
      // The way still to go is k * top - y, spread evenly over n frames. With k at 1.5, the camera
      // top at 100, y at 90 and n at 60, that is 60 / 60 = 1.0 per frame. Depth is divided by the
      // same n, so n must not be 0.
      const f64 v = ppc::fmsubs(k, top, f32_at(cpu, fp + f::cur_pos + 4));
      const f64 n = ppc::frsp(f64(i32(ft_common_word(cpu, star_flight))));
      store_f32(cpu, fp + f::self_vel + 4, ppc::fdivs(v, n));
      store_f32(cpu, fp + f::self_vel + 8, ppc::fdivs(ft_common_f32(cpu, star_depth), n));
      // Uses the same frame count as the division above, so the flight ends when the height is
      // reached.
      set_phase(cpu, fp, star_flight, 1);
      break;
    }
    case 1:
      call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
      if (rt::read32(cpu, fp + frozen_ko) != 0) call_from<self, at::ftCommon_8007DB24>(cpu, {gobj});
      clear_float_args_flag(cpu);
      call_from<self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 2, 1069, 0, fp + f::cur_pos});
      // These are the single-precision bits of half pi, the coin direction that the bottom KO uses
      // as well.
      set_fpr(r, 1, ppc::single_to_double(0x3FC90FDB));
      call_from<self, at::ftCo_800D4E50>(cpu, {fp, fp + f::cur_pos, 0});
      set_flag(cpu, fp, FlagBit{0x221F, 0x40}, true);
      set_flag(cpu, fp, FlagBit{0x221E, 0x80}, true);
      call_from<self, at::ft_80088C5C>(cpu, {gobj});
      call_from<self, at::ft_PlaySFX>(cpu, {fp, 131, 0x7F, 0x40});
      call_from<self, at::ft_8008805C>(cpu, {fp, 131});
      // The fall and the stock are counted here, at the end of the flight, and not when the star
      // KO began.
      call_from<self, at::ftCo_800D34E0>(cpu, {gobj});
      set_phase(cpu, fp, star_end, 2);
      break;
    case 2:
      call_from<self, at::ftCo_800BFD9C>(cpu, {gobj});
      break;
    default:
      break;
  }
}

// The screen KO's rotation of the root joint, for a fighter of scale 1.0.
template <u32 Self>
void screen_rotation(Cpu& cpu, u32 gobj, u32 fp, u32 local) {
  // The rotation is copied to the caller's stack slot even when the scale test below skips its
  // use.
  copy_words(cpu, local, kScreenRotation, 16);
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + model_scale_value), 1.0))
    set_joint_rotation<Self, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), local, 618, 619, kScreenRotation);
}

// Shared start of both screen KOs, with the state to enter in r4. It leaves the fighter waiting in
// phase 0 and counts nothing yet; that happens in phase 3 of ftCo_DeadUpFall_Anim.
void ftCo_800D4580(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D4580;
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 local = cpu.regs.gpr[1] + 0x28;
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCo_800D331C>(cpu, {gobj});
  set_phase(cpu, fp, screen_wait, 0);
  // The vector gets the start of the approach already now, so it holds a proper value during the
  // wait, before the physics step begins to blend it.
  copy_words(cpu, fp + screen_vector, ft_common_data_address(cpu) + approach_start, 12);
  for (const u32 offset : {8u, 4u, 0u}) store_f32(cpu, fp + fall_sum + offset, 0.0);
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  set_flag(cpu, fp, kScreenMark, true);
  // Follows the state change, here and in ftCo_800D481C alike: both set the screen mark and the
  // root rotation anew after changing the state.
  screen_rotation<self>(cpu, gobj, fp, local);
  dead_set_marks<self>(cpu, fp);
  call_from<self, at::ft_80088C5C>(cpu, {gobj});
  call_from<self, at::ftCommon_8007EFC0>(cpu, {fp, 1});
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, 43, 0});
  call_from<self, at::pl_8003DF44>(cpu, {slot_of(cpu, fp), sub_bit(cpu, fp)});
}

// Enters state 6, or 9 for a frozen fighter, through ftCo_800D4580. The frozen mark is set
// beforehand, so it is already in place during the clean-up and the state change.
template <u32 Self, u32 State, bool Frozen>
void screen_ko_entry(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (Frozen) set_flag(cpu, fp, kFrozenMark, true);
  call_from<Self, at::ftCo_800D4580>(cpu, {gobj, State});
  if (Frozen) {
    call_from<Self, at::ftCo_80090AC0>(cpu, {fp});
    call_from<Self, at::ftCommon_8007EBAC>(cpu, {fp, 1, 0});
  }
  rt::write32(cpu, fp + frozen_ko, Frozen ? 1 : 0);
}

// The moment of the hit on the screen: a second state change, to the state in r4, followed by
// rumble, quake, sound and coins. The marks are set directly, since the held sound was already
// stopped on entry.
void ftCo_800D481C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D481C;
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 local = cpu.regs.gpr[1] + 0x38;
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, state, 0x1800);
  set_flag(cpu, fp, kScreenMark, true);
  screen_rotation<self>(cpu, gobj, fp, local);
  for (const FlagBit bit : kKoMarks) set_flag(cpu, fp, bit, true);
  ko_rumble<self>(cpu, fp);
  call_from<self, at::Camera_RequestQuake>(cpu, {4, fp + f::cur_pos});
  call_from<self, at::ft_800889F4>(cpu, {fp, ko_sound(cpu, fp, 0x20)});
  set_fpr(cpu.regs, 1, ppc::single_to_double(0x3FC90FDB));
  call_from<self, at::ftCo_800D4E50>(cpu, {fp, fp + f::cur_pos, 0});
  // Written after the state change, so that the callback belongs to the new state.
  rt::write32(cpu, fp + position_cb, at::fn_800D4DD4);
}

// Phases: 0 waits, 1 approaches, 2 rests after the hit, 3 falls, 4 waits for the end. The code
// before the countdown runs on each frame of phase 1, the switch just when a phase's time is up.
void ftCo_DeadUpFall_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DeadUpFall_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + ko_phase) == 1) {
    store_f32(cpu, fp + approach_progress,
              ppc::fadds(f32_at(cpu, fp + approach_progress), f32_at(cpu, fp + approach_step)));
    if (rt::read32(cpu, fp + frozen_ko) != 0) turn_part_two<self>(cpu, fp, screen_turn);
  }
  if (!count_down(cpu, fp)) return;
  switch (rt::read32(cpu, fp + ko_phase)) {
    case 0: {
      const u32 n = ft_common_word(cpu, screen_approach);
      // With n at 4 the step is 0.25 and the progress starts there. The next three frames give
      // 0.5, 0.75 and 1.0. The fourth adds once more, but its countdown also reaches 0 and moves
      // to phase 2, where the physics step no longer reads the progress.
      store_f32(cpu, fp + approach_step, ppc::fdivs(1.0, ppc::frsp(f64(i32(n)))));
      store_f32(cpu, fp + approach_progress, f32_at(cpu, fp + approach_step));
      rt::write32(cpu, fp + ko_timer, n);
      rt::write32(cpu, fp + ko_phase, 1);
      break;
    }
    case 1:
      if (rt::read32(cpu, fp + frozen_ko) != 0) {
        call_from<self, at::ftCo_800D481C, 0>(cpu, {gobj, 10});
        call_from<self, at::ftCo_80090AC0>(cpu, {fp});
      } else {
        // The same scale test as in screen_rotation, so state 7 goes with a rotated root and state
        // 8 with an unrotated one. A frozen fighter uses state 10 at any scale.
        const bool unit_scale = fcmp_equal(cpu.regs, f32_at(cpu, fp + model_scale_value), 1.0);
        call_from<self, at::ftCo_800D481C, 1>(cpu, {gobj, unit_scale ? 7u : 8u});
      }
      set_phase(cpu, fp, screen_after_hit, 2);
      break;
    case 2:
      // Starting speeds of the fall, upward or downward in y and in depth in z. They are set as
      // phase 3 begins, and the physics step then applies gravity to them.
      store_f32(cpu, fp + f::self_vel + 4, ft_common_f32(cpu, hit_v_speed));
      store_f32(cpu, fp + f::self_vel + 8, ft_common_f32(cpu, hit_depth_speed));
      set_phase(cpu, fp, screen_fall, 3);
      break;
    case 3:
      call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
      if (rt::read32(cpu, fp + frozen_ko) != 0) call_from<self, at::ftCommon_8007DB24>(cpu, {gobj});
      set_flag(cpu, fp, FlagBit{0x221F, 0x40}, true);
      set_flag(cpu, fp, FlagBit{0x221E, 0x80}, true);
      // The screen KO is counted here, when the fall is over.
      call_from<self, at::ftCo_800D34E0>(cpu, {gobj});
      call_from<self, at::ft_80088C5C>(cpu, {gobj});
      call_from<self, at::ft_PlaySFX>(cpu, {fp, 97, 0x7F, 0x40});
      call_from<self, at::ft_8008805C>(cpu, {fp, 97});
      call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 13, 0});
      call_from<self, at::Camera_RequestQuake>(cpu, {4, fp + f::cur_pos});
      set_phase(cpu, fp, screen_end, 4);
      break;
    case 4:
      call_from<self, at::ftCo_800BFD9C>(cpu, {gobj});
      break;
    default:
      break;
  }
}

// Moves screen_vector in phases 1 and 3 and leaves it alone in the others, so it rests where the
// approach or the fall ended.
void ftCo_DeadUpFall_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DeadUpFall_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 phase = rt::read32(cpu, fp + ko_phase);
  // True when the gate bit is set and the animation query answers 0; the vector then stays put for
  // this frame.
  const auto animation_holds = [&](auto site) {
    return flag(cpu, fp, kAnimGate) && call_from<self, at::ftAnim_80070FD0, decltype(site)::value>(cpu, {fp}) == 0;
  };
  if (phase == 1) {
    // Nothing needs to be saved up on a held frame: the blend is worked out from the total
    // progress, so the next free frame lands on the right point.
    if (animation_holds(std::integral_constant<u32, 0>{})) return;
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + approach_progress));
    const u32 common = ft_common_data_address(cpu);
    call_from<self, at::lbVector_Lerp>(cpu, {common + approach_start, common + approach_end, fp + screen_vector});
  } else if (phase == 3) {
    set_fpr(cpu.regs, 1, ft_common_f32(cpu, fall_gravity));
    set_fpr(cpu.regs, 2, ft_common_f32(cpu, fall_terminal));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
    // The velocity is added up before the gate is tested, so held frames still count. If y moves
    // by -2 on a held frame and -3 on the next free one, the sum is -5 and is applied at once.
    call_from<self, at::lbVector_Add, 0>(cpu, {fp + fall_sum, fp + f::self_vel});
    if (animation_holds(std::integral_constant<u32, 1>{})) return;
    call_from<self, at::lbVector_Add, 1>(cpu, {fp + screen_vector, fp + fall_sum});
    // Emptied after being applied, or the same movement would be added again on the next frame.
    for (const u32 offset : {8u, 4u, 0u}) store_f32(cpu, fp + fall_sum + offset, 0.0);
  }
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800D3158, ftCo_800D3158, rt::return_kind::r3},
    {at::ftCo_800D331C, ftCo_800D331C, rt::return_kind::none},
    {at::ftCo_800D34E0, ftCo_800D34E0, rt::return_kind::none},
    {at::ftCo_800D35FC, ftCo_800D35FC, rt::return_kind::none},
    {at::ftCo_800D3680, ftCo_800D3680, rt::return_kind::none},
    {at::ftCo_800D38B8, ftCo_800D38B8, rt::return_kind::none},
    {at::ftCo_DeadLeft_Anim, blast_zone_ko_anim<at::ftCo_DeadLeft_Anim>, rt::return_kind::none},
    {at::ftCo_DeadLeft_Cam, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800D3950, ftCo_800D3950, rt::return_kind::none},
    {at::ftCo_DeadRight_Anim, blast_zone_ko_anim<at::ftCo_DeadRight_Anim>, rt::return_kind::none},
    {at::ftCo_DeadRight_Cam, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800D3BC8, ftCo_800D3BC8, rt::return_kind::none},
    {at::ftCo_DeadDown_Anim, blast_zone_ko_anim<at::ftCo_DeadDown_Anim>, rt::return_kind::none},
    {at::ftCo_DeadDown_Cam, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800D3E40, ftCo_800D3E40, rt::return_kind::none},
    {at::ftCo_DeadUp_Anim, blast_zone_ko_anim<at::ftCo_DeadUp_Anim>, rt::return_kind::none},
    {at::ftCo_DeadUp_Cam, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800D40B8, star_ko_entry<at::ftCo_800D40B8, 4, false>, rt::return_kind::none},
    {at::ftCo_800D41C4, star_ko_entry<at::ftCo_800D41C4, 5, true>, rt::return_kind::none},
    {at::ftCo_DeadUpStar_Anim, ftCo_DeadUpStar_Anim, rt::return_kind::none},
    {at::ftCo_DeadUpStar_Cam, sc::forward<at::ftCo_DeadUpStar_Cam, at::ftCamera_80076320>, rt::return_kind::none},
    {at::ftCo_800D4580, ftCo_800D4580, rt::return_kind::none},
    {at::ftCo_800D4780, screen_ko_entry<at::ftCo_800D4780, 6, false>, rt::return_kind::none},
    {at::ftCo_800D47B8, screen_ko_entry<at::ftCo_800D47B8, 9, true>, rt::return_kind::none},
    {at::ftCo_800D481C, ftCo_800D481C, rt::return_kind::none},
    {at::ftCo_DeadUpFall_Anim, ftCo_DeadUpFall_Anim, rt::return_kind::none},
    {at::ftCo_DeadUpFall_Phys, ftCo_DeadUpFall_Phys, rt::return_kind::none},
};
// New ports must be placed by address, since the build checks that the table ascends.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0D31
