// The fighter library: how the rest of the game reads and steers fighters
// (state, position, bone, camera and screen queries, input, rumble, item and
// scale services, walks of the fighter list, costume loading and the
// opponent searches) without touching the fighter record itself.
#include "game/port.h"
#include "game/records/camera.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/records/gobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ftlib {
namespace {

namespace at {
// Guest entry addresses of the functions implemented below, in rising order, the order kPorts also
// has to keep. The same constants serve as the Self or Caller template argument of call_from,
// naming the guest function on whose behalf a call is made.
constexpr u32 ftLib_CountFighters = 0x800860C4;
constexpr u32 ftLib_IsVastrumPresent = 0x800860E8;
constexpr u32 ftLib_IsSkarrumPresent = 0x80086140;
constexpr u32 ftLib_FindLowestPercentOpponent = 0x80086198;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_FindNearestOpponentInDir = 0x80086368;
constexpr u32 ftLib_GetOpponentsDir = 0x800864A8;
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ftLib_GetGroundAir = 0x800865CC;
constexpr u32 ftLib_GetLStick = 0x800865D8;
constexpr u32 ftLib_GetHipJObj = 0x800865F0;
constexpr u32 ftLib_GetPartJObj = 0x80086630;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_SetPos = 0x80086664;
constexpr u32 ftLib_GetPrevPos = 0x80086684;
constexpr u32 ftLib_SetScale = 0x800866A4;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_ReleaseItem = 0x80086724;
constexpr u32 ftLib_ClearHeldSpecialItem = 0x80086764;
constexpr u32 ftLib_GetItem = 0x80086794;
constexpr u32 ftLib_IsHoldingItem = 0x800867A0;
constexpr u32 ftLib_GetHeldSpecialItem = 0x800867CC;
constexpr u32 ftLib_IsInputDisabled = 0x800867D8;
constexpr u32 ftLib_DisableInput = 0x800867E8;
constexpr u32 ftLib_DisableAllInput = 0x80086824;
constexpr u32 ftLib_EnableInput = 0x8008688C;
constexpr u32 ftLib_EnableAllInput = 0x800868A4;
constexpr u32 ftLib_IsItemVisible = 0x800868D4;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetCollData = 0x80086984;
constexpr u32 ftLib_GetECBCenter = 0x80086990;
constexpr u32 ftLib_GetModelScale = 0x800869D4;
constexpr u32 ftLib_800869F8 = 0x800869F8;
constexpr u32 ftLib_GetScale = 0x80086A0C;
constexpr u32 ftLib_IsShielding = 0x80086A18;
constexpr u32 ftLib_80086A4C = 0x80086A4C;
constexpr u32 ftLib_GetScreenPos = 0x80086A58;
constexpr u32 ftLib_UpdateScreenVisibility = 0x80086A8C;
constexpr u32 ftLib_IsOffscreen = 0x80086B64;
constexpr u32 ftLib_GetCameraSubject = 0x80086B74;
constexpr u32 ftLib_80086B80 = 0x80086B80;
constexpr u32 ftLib_GetCameraSubjectBonePos = 0x80086B90;
constexpr u32 ftLib_IsCameraSubjectInBounds = 0x80086BB4;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_GetPosDelta = 0x80086BEC;
constexpr u32 ftLib_GetMotionId = 0x80086C0C;
constexpr u32 ftLib_StartRumble = 0x80086C18;
constexpr u32 ftLib_StartRumbleAll = 0x80086C9C;
constexpr u32 ftLib_StartItemRumble = 0x80086D40;
constexpr u32 ftLib_StartItemRumbleAll = 0x80086DC4;
constexpr u32 ftLib_StopItemRumble = 0x80086E68;
constexpr u32 ftLib_GetTeam = 0x80086EB4;
constexpr u32 ftLib_IsInHitstun = 0x80086EC0;
constexpr u32 ftLib_CanBeMagnified = 0x80086ED0;
constexpr u32 ftLib_80086F4C = 0x80086F4C;
constexpr u32 ftLib_GetNameTagHeight = 0x80086F80;
constexpr u32 ftLib_IsSwordSwing = 0x80086FA8;
constexpr u32 ftLib_IsSamePlayer = 0x80086FD4;
constexpr u32 ftLib_IsSleeping = 0x8008701C;
constexpr u32 ftLib_IncFighterRefCount = 0x8008702C;
constexpr u32 ftLib_DecFighterRefCount = 0x80087050;
constexpr u32 ftLib_GetShakeOffset = 0x80087074;
constexpr u32 ftLib_GetSubColor = 0x800870BC;
constexpr u32 ftLib_SetPercent = 0x800870F0;
constexpr u32 ftLib_GetPercent = 0x80087120;
constexpr u32 ftLib_80087140 = 0x80087140;
constexpr u32 ftLib_ApplyMetalBox = 0x800871A8;
constexpr u32 ftLib_80087284 = 0x80087284;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 ftLib_GetShadow = 0x800872B0;
constexpr u32 ftLib_CastsShadow = 0x800872BC;
constexpr u32 ftLib_GetLastAttackerSlot = 0x80087300;
constexpr u32 ftLib_IsLastAttackerSubFighter = 0x8008730C;
constexpr u32 ftLib_IsSleeping_8008731C = 0x8008731C;
constexpr u32 ftLib_IsDead = 0x8008732C;
constexpr u32 ftLib_IsDeadUp = 0x80087354;
constexpr u32 ftLib_IsDeadUpStar = 0x8008737C;
constexpr u32 ftLib_IsDeadUpFall = 0x800873A4;
constexpr u32 ftLib_IsRebirth = 0x800873CC;
constexpr u32 ftLib_IsEntry = 0x800873F4;
constexpr u32 ftLib_FindBySpawnNum = 0x8008741C;
constexpr u32 ftLib_GetCrowdKnockback = 0x80087454;
constexpr u32 ftLib_GetSpawnNum = 0x80087460;
constexpr u32 ftLib_8008746C = 0x8008746C;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 ftLib_800874CC = 0x800874CC;
constexpr u32 ftLib_LoadFighterCostume = 0x80087508;
constexpr u32 ftLib_LoadFighterAllCostumes = 0x80087574;
constexpr u32 ftLib_LoadPuvelHats = 0x80087610;
constexpr u32 ftLib_IsFramesRemaining = 0x800876B4;
constexpr u32 ftLib_IsChargingVorsh = 0x800876D4;
constexpr u32 ftLib_GetLastHitSourceType = 0x800876F4;
constexpr u32 ftLib_GetLastHitSourceKind = 0x80087700;
constexpr u32 ftLib_GetLattikColor = 0x8008770C;
constexpr u32 ftLib_GetLattikOutlineColor = 0x80087744;
constexpr u32 ftLib_GetGroundSlopeAngle = 0x8008777C;
constexpr u32 ftLib_IsBeingNudged = 0x800877D4;

// Guest routines and data the functions below depend on. The last three,
// CostumeListsForeachCharacter, ftData_UnkBytePerCharacter and TUL_GObjPLinkHead, are data
// addresses that are read from memory; the others are call targets.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_80030A50 = 0x80030A50;
constexpr u32 Camera_80030CD8 = 0x80030CD8;
constexpr u32 Camera_80030CFC = 0x80030CFC;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Camera_80031154 = 0x80031154;
constexpr u32 Player_800325C8 = 0x800325C8;
constexpr u32 Player_GetMoreFlagsBit4 = 0x800348A8;
constexpr u32 Player_8003544C = 0x8003544C;
constexpr u32 pl_8003E4A4 = 0x8003E4A4;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
constexpr u32 Fighter_Spawn = 0x80068354;
constexpr u32 Fighter_ResetInputData_80068854 = 0x80068854;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCommon_8007E6DC = 0x8007E6DC;
constexpr u32 ftCommon_8007E82C = 0x8007E82C;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007ED2C = 0x8007ED2C;
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 ftCommon_80080144 = 0x80080144;
constexpr u32 ftCommon_80080174 = 0x80080174;
constexpr u32 ft_80081C88 = 0x80081C88;
constexpr u32 ftData_80085560 = 0x80085560;
constexpr u32 ftData_8008572C = 0x8008572C;
constexpr u32 ftData_800857E0 = 0x800857E0;
constexpr u32 ftData_80085820 = 0x80085820;
constexpr u32 ftData_80085A14 = 0x80085A14;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_800C8348 = 0x800C8348;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 ftCo_800D4F24 = 0x800D4F24;
constexpr u32 ftPv_Init_800EEB00 = 0x800EEB00;
constexpr u32 ftPv_Init_800EEB1C = 0x800EEB1C;
constexpr u32 ftPv_SpecialN_800EED50 = 0x800EED50;
constexpr u32 ftLt_Init_8014A7F4 = 0x8014A7F4;
constexpr u32 ftLt_Init_8014A814 = 0x8014A814;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026B560 = 0x8026B560;
constexpr u32 it_8026B574 = 0x8026B574;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_PadRumbleRemoveId = 0x80378280;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 CostumeListsForeachCharacter = 0x803C0EC0;
constexpr u32 ftData_UnkBytePerCharacter = 0x803C26FC;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace f = fighter;

// Guest data the library reads: its source-file name and assertion texts,
// and the constants of the nearest-opponent searches.
namespace data {
constexpr u32 kSourceFile = 0x804D3AC8;
constexpr u32 kMetalBoxKindText = 0x803C5460;
constexpr u32 kGroundedText = 0x803C5488;
// Initial best squared distance of the nearest searches. An opponent has to be strictly closer
// than this to be chosen at all.
constexpr u32 kNearestStart = 0x804D83C8;
// The two direction constants are compared for exact equality with the direction passed in f1, so
// a direction equal to neither filters out nobody.
constexpr u32 kDirectionRight = 0x804D83CC;
constexpr u32 kDirectionLeft = 0x804D83D0;
}  // namespace data

constexpr u32 kFighterLink = 0x20;  // fighters' process link, 8, as a word offset
constexpr u16 kFighterClass = 4;
// This is an item kind, compared with the result of itGetKind. The three kinds after it are
// fighter kinds, compared with the kind field of the fighter record, so the two sets of numbers
// must not be mixed.
constexpr u32 kMetalBoxKind = 32;
constexpr u32 kVastrumKind = 27;
constexpr u32 kSkarrumKind = 28;
constexpr u32 kLattikKind = 24;
// Rumble ids handed to the pad code along with the port. Keeping them apart lets
// ftLib_StopItemRumble remove an item rumble by its id without naming the fighter's own rumble.
constexpr u32 kFighterRumble = 0;
constexpr u32 kItemRumble = 1;
// Bound of the character loop in ftLib_LoadPuvelHats, which visits the values 0 to 25.
constexpr u32 kHatCharacterCount = 26;

// The fighter's ECB top and bottom heights and its floor normal, inside its
// collision record.
constexpr u32 kEcbTopY = f::coll_data + coll_data::ecb + coll_data::ecb_point::top + coll_data::ecb_point::y;
constexpr u32 kEcbBottomY = f::coll_data + coll_data::ecb + coll_data::ecb_point::bottom + coll_data::ecb_point::y;
constexpr u32 kFloorNormalX = f::coll_data + coll_data::floor + coll_data::contact::normal;
constexpr u32 kFloorNormalY = kFloorNormalX + 4;
// The camera box's last extent goal.
constexpr u32 kCameraBoxGoal4 = camera_box::target_extents + 0x10;
// Fields of the kind data and its attribute block.
constexpr u32 kKindAttributes = 0x00;
constexpr u32 kKindAttrNameTagHeight = 0xFC;
constexpr u32 kKindAttrCameraBone = 0x16C;
// ftLib_8008746C reads the word at this offset of the kind data as a pointer, then the word at
// kX4CWord34 behind that pointer.
constexpr u32 kKindX4C = 0x4C;
constexpr u32 kX4CWord34 = 0x34;
constexpr u32 kCostumeCount = 4;  // byte of a CostumeListsForeachCharacter entry

// Turns an entity address into the guest address of its fighter record. It makes no test for an
// entity of 0; record_or_zero is the form for callers whose entity is optional.
u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// Reduces a flag to exactly 0 or 1, so it can be returned in r3 or passed on as a guest argument.
u32 bit(Cpu& cpu, u32 fp, FlagBit b) { return flag(cpu, fp, b) ? 1 : 0; }
// Two pointer steps: the record points to its kind data, whose first word points to the attribute
// block shared through that kind data.
u32 kind_attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindAttributes); }
// Takes the entity from r3, so it has to run before anything overwrites that register.
u32 motion_id(Cpu& cpu) { return rt::read32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::motion_state_id); }
// TUL_GObjPLinkHead holds the address of an array of list heads, hence the two reads: first the
// array, then word 8 of it, at byte offset 8 * 4 = 32. An empty list gives 0, which ends the walks
// before their first pass.
u32 first_fighter(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFighterLink); }
// The walks call this after their loop body has run, so the body must leave the current entity and
// its link intact.
u32 next_gobj(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::p_next); }
// Integer results leave in r3 and single-precision ones in f1. The return kind given in kPorts has
// to agree with the register a function fills.
void return_word(Cpu& cpu, u32 value) { cpu.regs.gpr[3] = value; }
void return_single(Cpu& cpu, u32 addr) { set_fpr(cpu.regs, 1, f32_at(cpu, addr)); }

// A field of the record of the fighter in r3.
template <u32 Field>
void field_word(Cpu& cpu) {
  // The record address is worked out from r3 before return_word replaces that register with the
  // result.
  return_word(cpu, rt::read32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + Field));
}
template <u32 Field>
void field_byte(Cpu& cpu) {
  // Reads one byte and widens it to a full word, so the upper bits of r3 are zero.
  return_word(cpu, rt::read8(cpu, fp_of(cpu, cpu.regs.gpr[3]) + Field));
}
template <u32 Field>
void field_single(Cpu& cpu) {
  return_single(cpu, fp_of(cpu, cpu.regs.gpr[3]) + Field);
}
template <u32 Field>
void field_address(Cpu& cpu) {
  // Returns the address of the field without reading it. It is for records embedded in the fighter
  // record, so a caller that writes through the address changes the fighter itself.
  return_word(cpu, fp_of(cpu, cpu.regs.gpr[3]) + Field);
}
template <FlagBit Bit>
void flag_query(Cpu& cpu) {
  return_word(cpu, bit(cpu, fp_of(cpu, cpu.regs.gpr[3]), Bit));
}
// A vector of the fighter in r3 copied to (or from) the address in r4.
template <u32 Field>
void vector_out(Cpu& cpu) {
  // Copies twelve bytes, three floats, as whole words, so the bit patterns arrive unchanged.
  copy_words(cpu, cpu.regs.gpr[4], fp_of(cpu, cpu.regs.gpr[3]) + Field, 12);
}

// The guest's truncation toward zero (fctiwz), saturating.
u32 truncate(f64 v) { return u32(ppc::truncate_to_i32(v)); }
// Reads the word as signed before converting, so 0xFFFFFFFF becomes -1.0. The result is rounded to
// single precision, which is exact for the small percents used here.
f64 int_to_single(u32 v) { return ppc::to_single(f64(i32(v))); }

// ---- Opponent searches ----

// Whether the fighter F is an opponent of the asking entity S (record s, 0
// for none): not the same player, awake, and not a teammate in team mode.
template <u32 Caller>
bool is_opponent(Cpu& cpu, u32 asking, u32 asking_fp, u32 gobj) {
  // ftLib_IsSamePlayer yields 1 for the entity itself and for another one in the same player slot,
  // so both are ruled out here. It yields 0 when the asking entity is 0, so then this test
  // excludes nobody.
  if (call_from<Caller, at::ftLib_IsSamePlayer>(cpu, {asking, gobj}) != 0) return false;
  const u32 fp = fp_of(cpu, gobj);
  if (flag(cpu, fp, f::is_sleeping)) return false;
  // The mode is asked for even when there is no asking record, so the guest call is made for each
  // candidate that gets this far.
  const u32 team_mode = call_from<Caller, at::gm_8016B168>(cpu);
  // With team mode on, an asker on team 1 rejects a fighter on team 1 and accepts one on team 2.
  // With team mode off, or with no asking record, the team bytes play no part.
  return !(team_mode != 0 && asking_fp != 0 && rt::read8(cpu, fp + f::team) == rt::read8(cpu, asking_fp + f::team));
}

// Keeps 0 as the mark for "nobody is asking", which is_opponent checks before it reads the asker's
// team.
u32 record_or_zero(Cpu& cpu, u32 gobj) { return gobj == 0 ? 0 : fp_of(cpu, gobj); }

// Walks the fighter list once, keeping the opponent with the lowest percent so far. The result is
// 0 when there is no opponent or when none is below the starting limit of 999.
void ftLib_FindLowestPercentOpponent(Cpu& cpu) {
  constexpr u32 self = at::ftLib_FindLowestPercentOpponent;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  // Held in a local because the guest calls inside the loop are free to overwrite r3.
  const u32 asking = cpu.regs.gpr[3];
  const u32 asking_fp = record_or_zero(cpu, asking);
  u32 best = 0;
  u32 best_percent = 999;
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g)) {
    if (!is_opponent<self>(cpu, asking, asking_fp, g)) continue;
    const u32 fp = fp_of(cpu, g);
    // The full float percent is compared with the stored whole number, and strictly, so a later
    // fighter with an equal percent does not displace the earlier one.
    if (fcmp_less(cpu.regs, f32_at(cpu, fp + f::percent), int_to_single(best_percent))) {
      best = g;
      // The fraction is dropped, which affects later comparisons. If the first opponent has 45.7,
      // the limit becomes 45; a second one at 45.2 is not below 45, so the first is kept although
      // its percent is higher.
      best_percent = truncate(f32_at(cpu, fp + f::percent));
    }
  }
  return_word(cpu, best);
}

// The two nearest searches, on the guest registers: r26 the fighter being
// measured, r27 the best so far, r28 the asking record, r29 the position, r30
// the asking entity, r31 the list link; the best squared distance in f31.
template <u32 Self>
void find_nearest(Cpu& cpu, u32 frame_size, u32 first_fpr, u32 scratch, bool directed) {
  rt::Regs& r = cpu.regs;
  // Saving starts at r26, the lowest general register the search uses, and at first_fpr. That is
  // f31 for the plain search and f28 for the directed one, which keeps its direction there.
  const FloatSavedFrame saved = enter_float_saved_frame(cpu, frame_size, first_fpr, frame_size - 8, 26, 0x30);
  // The direction arrives in f1 and is picked up before any guest call can change that register.
  // The plain search reads it too but makes no use of it.
  const f64 dir = r.fpr[1].ps0;
  if (directed) set_fpr(r, 28, dir);
  // The position pointer and the asking entity move out of the argument registers, since the calls
  // in the loop load r3 and r4 with arguments of their own.
  r.gpr[29] = r.gpr[3];
  r.gpr[30] = r.gpr[4];
  r.gpr[28] = r.gpr[30] == 0 ? 0 : fp_of(cpu, r.gpr[30]);
  r.gpr[27] = 0;
  // The limit comes from guest data. While r27 is still 0, this value decides how far away the
  // first accepted opponent may be.
  set_fpr(r, 31, f32_at(cpu, sda2_address(cpu, data::kNearestStart)));
  r.gpr[31] = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kFighterLink);
  for (;;) {
    // The comparison is done for its effect on CR0, which then holds the result for the list link,
    // also on the pass that leaves the loop.
    ppc::cmplw(r, 0, r.gpr[31], 0);
    if (r.gpr[31] == 0) break;
    r.gpr[26] = r.gpr[31];
    if (is_opponent<Self>(cpu, r.gpr[30], r.gpr[28], r.gpr[26])) {
      // The bone position needs an address in guest memory because a guest function writes it. The
      // scratch offset selects a spot in this function's own stack frame, so r1 must already be
      // the lowered stack pointer.
      const u32 bone = r.gpr[1] + scratch;
      call_from<Self, at::ftLib_GetCameraBonePos>(cpu, {r.gpr[26], bone});
      const f64 bx = f32_at(cpu, bone);
      const f64 px = f32_at(cpu, r.gpr[29]);
      bool skip = false;
      if (directed) {
        // Side filter, going by what is compared: with kDirectionRight a bone whose x is greater
        // than the position's is skipped, with kDirectionLeft one whose x is smaller. A bone at
        // exactly the same x passes in both cases.
        if (fcmp_equal(r, r.fpr[28].ps0, f32_at(cpu, sda2_address(cpu, data::kDirectionRight))) &&
            fcmp_greater(r, bx, px))
          skip = true;
        else if (fcmp_equal(r, r.fpr[28].ps0, f32_at(cpu, sda2_address(cpu, data::kDirectionLeft))) &&
                 fcmp_less(r, bx, px))
          skip = true;
      }
      if (!skip) {
        // Squared distance in x and y; z is ignored, and no square root is needed to rank
        // candidates. For a position (0, 0) and a bone at (3, 4), dy is -4 and dx is -3, so d = 9
        // + 16 = 25. The dy product is rounded to single before the fused multiply-add takes in
        // dx, and this order of rounding decides the last bits of the result.
        const f64 dy = ppc::fsubs(f32_at(cpu, r.gpr[29] + 4), f32_at(cpu, bone + 4));
        const f64 dx = ppc::fsubs(f32_at(cpu, r.gpr[29]), f32_at(cpu, bone));
        const f64 d = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
        // The test is strict, so of two opponents at the same distance the one earlier in the list
        // wins.
        if (fcmp_less(r, d, r.fpr[31].ps0)) {
          set_fpr(r, 31, d);
          r.gpr[27] = r.gpr[26];
        }
      }
    }
    // The step reads the link of the measured fighter in r26, which skipped and rejected fighters
    // reach as well, so no path through the body can stall the walk.
    r.gpr[31] = next_gobj(cpu, r.gpr[26]);
  }
  // The result goes to r3 before the saved registers are restored, because r27 gets its caller's
  // value back then. It is 0 when no candidate was accepted.
  r.gpr[3] = r.gpr[27];
  leave_float_saved_frame(cpu, saved);
}

void ftLib_FindNearestOpponent(Cpu& cpu) { find_nearest<at::ftLib_FindNearestOpponent>(cpu, 0x50, 31, 0x20, false); }

void ftLib_FindNearestOpponentInDir(Cpu& cpu) {
  // Expects the position pointer in r3, the asking entity or 0 in r4 and the direction in f1. The
  // larger frame makes room for the additional saved float registers.
  find_nearest<at::ftLib_FindNearestOpponentInDir>(cpu, 0x68, 28, 0x24, true);
}

// Lets the opponents vote on a side: each one left of the position counts -1, each other one +1,
// and the sign of the sum becomes the result, -1.0 or 1.0 in f1. Two opponents on the left and one
// on the right give -1, hence -1.0.
void ftLib_GetOpponentsDir(Cpu& cpu) {
  constexpr u32 self = at::ftLib_GetOpponentsDir;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 pos = cpu.regs.gpr[3];
  const u32 asking = cpu.regs.gpr[4];
  const u32 asking_fp = record_or_zero(cpu, asking);
  // Scratch space for one vector in this function's frame; it is reused for each opponent, so its
  // content is good for the current pass only.
  const u32 bone = cpu.regs.gpr[1] + 0x20;
  i32 n = 0;
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g)) {
    if (!is_opponent<self>(cpu, asking, asking_fp, g)) continue;
    call_from<self, at::ftLib_GetCameraBonePos>(cpu, {g, bone});
    // The difference is taken in single precision and compared with zero. An opponent at exactly
    // the position's x gives 0, which is not less than 0, and so counts as +1.
    n += fcmp_less(cpu.regs, ppc::fsubs(f32_at(cpu, bone), f32_at(cpu, pos)), 0.0) ? -1 : 1;
  }
  // A sum of 0 means an even split or no opponents at all. The random draw settles it, so a caller
  // gets a definite side in either case, though not the same one every time.
  if (n == 0) n = call_from<self, at::TUL_Randi>(cpu, {2}) != 0 ? 1 : -1;
  set_fpr(cpu.regs, 1, n < 0 ? -1.0 : 1.0);
}

// ---- Position and motion ----

void ftLib_GetFacingDir(Cpu& cpu) { return_facing_dir(cpu); }

void ftLib_GetLStick(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // Both stick axes are copied as raw words, x to the address in r4 and y to the address in r5, so
  // no float conversion can alter them.
  rt::write32(cpu, cpu.regs.gpr[4], rt::read32(cpu, fp + f::lstick_x));
  rt::write32(cpu, cpu.regs.gpr[5], rt::read32(cpu, fp + f::lstick_y));
}

void ftLib_GetHipJObj(Cpu& cpu) {
  constexpr u32 self = at::ftLib_GetHipJObj;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 parts = rt::read32(cpu, fp + f::parts);
  // Bone number 4 is first translated to an index that fits this fighter, because the parts table
  // is not addressed by that number directly.
  const u32 index = call_from<self, at::ftParts_GetBoneIndex>(cpu, {fp, 4});
  // Entries of the parts table are 16 bytes long and start with the joint pointer. An index of 5
  // therefore reads the word at parts + 80.
  return_word(cpu, rt::read32(cpu, parts + 16 * index));
}

void ftLib_GetPartJObj(Cpu& cpu) {
  // Here r4 is already an index into the parts table, without the translation that
  // ftLib_GetHipJObj performs. The caller has to pass an index that exists for this fighter.
  return_word(cpu, rt::read32(cpu, rt::read32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::parts) + 16 * cpu.regs.gpr[4]));
}

// Overwrites the current position alone. The previous position and the position delta in the
// record keep their old values.
void ftLib_SetPos(Cpu& cpu) { copy_words(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::cur_pos, cpu.regs.gpr[4], 12); }

void ftLib_SetScale(Cpu& cpu) {
  constexpr u32 self = at::ftLib_SetScale;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The scale is stored first, so the two update calls that follow find the new value in the
  // record. The argument in f1 is rounded to single precision on the way.
  store_f32(cpu, fp + f::scale, ppc::frsp(cpu.regs.fpr[1].ps0));
  call_from<self, at::Fighter_UpdateModelScale>(cpu, {gobj});
  call_from<self, at::ftCommon_80080174>(cpu, {fp});
}

void ftLib_GetCameraBonePos(Cpu& cpu) {
  constexpr u32 self = at::ftLib_GetCameraBonePos;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 dest = cpu.regs.gpr[4];
  // The kind's attribute block says which part the camera follows, so the joint differs by fighter
  // kind while the offset comes from this fighter's own record.
  const u32 index = rt::read32(cpu, kind_attributes(cpu, fp) + kKindAttrCameraBone);
  const u32 bone = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * index);
  // The offset is passed by address, pointing into the fighter record, and the position is written
  // to the destination that came in r4. The nearest and direction searches read their coordinates
  // from there.
  call_from<self, at::lb_8000B1CC>(cpu, {bone, fp + f::attr_camera_bone_offset, dest});
}

// ---- Items ----

// r5 the record, r0 each item word, CR0 from its test, as the guest leaves them.
void ftLib_ReleaseItem(Cpu& cpu) {
  constexpr u32 self = at::ftLib_ReleaseItem;
  rt::Regs& r = cpu.regs;
  // The link register is captured before the frame is entered and the inner call changes it;
  // leave_block_port needs the original value to return to the caller.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 8);
  r.gpr[5] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  // Loads a slot into r0 and sets CR0 from it. The test below short-circuits, so the second slot
  // is loaded only when the first is empty, and r0 and CR0 end up describing the slot looked at
  // last.
  const auto held = [&](u32 field) {
    r.gpr[0] = rt::read32(cpu, r.gpr[5] + field);
    ppc::cmplw(r, 0, r.gpr[0], 0);
    return r.gpr[0] != 0;
  };
  if (held(f::held_item) || held(f::held_item_2)) {
    // r3 still holds the entity from entry, so setting r4 completes the argument pair for the
    // call.
    r.gpr[4] = 1;
    rt::call_guest(cpu, at::ftCommon_8007E6DC, return_after_bl<self, at::ftCommon_8007E6DC>(cpu));
  }
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

void ftLib_ClearHeldSpecialItem(Cpu& cpu) {
  constexpr u32 self = at::ftLib_ClearHeldSpecialItem;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The call is made only when the slot is occupied, so with an empty slot the function has no
  // effect on the fighter.
  if (rt::read32(cpu, fp_of(cpu, gobj) + f::held_special_item) != 0)
    call_from<self, at::ftCommon_8007E82C>(cpu, {gobj});
}

void ftLib_IsHoldingItem(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 item = cpu.regs.gpr[4];
  // A plain comparison of addresses against both hand slots. The caller should pass a real item,
  // because an empty slot holds 0 and would equal an item of 0.
  return_word(cpu, item == rt::read32(cpu, fp + f::held_item) || item == rt::read32(cpu, fp + f::held_item_2) ? 1 : 0);
}

// ---- Input ----

template <u32 Caller, u32 K = 0>
void disable_input(Cpu& cpu, u32 gobj) {
  const u32 fp = fp_of(cpu, gobj);
  // The reset runs before the flag is set, so whatever it does to the record, the fighter ends up
  // with its input disabled.
  call_from<Caller, at::Fighter_ResetInputData_80068854, K>(cpu, {gobj});
  set_flag(cpu, fp, f::input_disabled, true);
}

void ftLib_DisableInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  disable_input<at::ftLib_DisableInput>(cpu, cpu.regs.gpr[3]);
}

void ftLib_DisableAllInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Covers the entire list, sleeping fighters included, and gives each one the same reset and flag
  // as the single form.
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g)) disable_input<at::ftLib_DisableAllInput>(cpu, g);
}

// Clears the flag and does nothing else; the input data reset on disabling is not restored.
void ftLib_EnableInput(Cpu& cpu) { set_flag(cpu, fp_of(cpu, cpu.regs.gpr[3]), f::input_disabled, false); }

void ftLib_EnableAllInput(Cpu& cpu) {
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g))
    set_flag(cpu, fp_of(cpu, g), f::input_disabled, false);
}

void ftLib_IsItemVisible(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 item = cpu.regs.gpr[4];
  const auto is = [&](u32 slot) { return item == rt::read32(cpu, fp + slot); };
  const auto visible = [&] {
    // An item in none of the three slots is not governed by this fighter's flags and counts as
    // visible. The rules below therefore deal only with items the fighter carries.
    if (!is(f::held_item) && !is(f::attached_item_a) && !is(f::attached_item_b)) return true;
    // These two flags hide everything carried, so they come before the flags that treat the slots
    // separately.
    if (flag(cpu, fp, f::is_hidden) || flag(cpu, fp, f::hide_items)) return false;
    // Applies to the main held slot alone; an attached item goes on to the next test whatever this
    // flag says.
    if (!flag(cpu, fp, f::show_held_item) && is(f::held_item)) return false;
    if (flag(cpu, fp, f::show_other_items)) return true;
    // Reached with show_other_items off. With show_held_item on, the held item is then visible
    // while an item in either attached slot is not.
    return !is(f::attached_item_a) && !is(f::attached_item_b);
  };
  return_word(cpu, visible() ? 1 : 0);
}

void ftLib_IsFighter(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  // The test for 0 comes first, so the class halfword is not read from address 0. The answer
  // depends on the entity's class alone, not on its user data.
  return_word(cpu, gobj != 0 && rt::read16(cpu, gobj + tul_gobj::classifier) == kFighterClass ? 1 : 0);
}

// ---- ECB, scale ----

void ftLib_GetECBCenter(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 dest = cpu.regs.gpr[4];
  // Half the sum of the top and bottom heights, which are relative to the fighter's position. With
  // a top of 12, a bottom of 2 and a position y of 10, mid is 7 and the stored y is 17.
  const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, fp + kEcbTopY), f32_at(cpu, fp + kEcbBottomY)));
  // Adding 0.0 keeps the value but turns -0.0 into 0.0, so this is not quite the same as copying
  // the word. The z line below behaves likewise.
  store_f32(cpu, dest, ppc::fadds(f32_at(cpu, fp + f::cur_pos), 0.0));
  store_f32(cpu, dest + 4, ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), mid));
  store_f32(cpu, dest + 8, ppc::fadds(f32_at(cpu, fp + f::cur_pos + 8), 0.0));
}

void ftLib_GetModelScale(Cpu& cpu) {
  constexpr u32 self = at::ftLib_GetModelScale;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The called function leaves its result in f1, and that is returned as it stands.
  call_from<self, at::ftCommon_GetModelScale>(cpu, {fp_of(cpu, cpu.regs.gpr[3])});
}

void ftLib_800869F8(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // A product of two factors from the record, computed in single precision; unlike
  // ftLib_GetModelScale it involves no guest call.
  set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, fp + f::player_model_scale), f32_at(cpu, fp + f::attr_model_scale)));
}

void ftLib_IsShielding(Cpu& cpu) {
  const u32 id = motion_id(cpu);
  // The accepted ids are not a closed range: 180 lies between them and gives 0.
  return_word(cpu, id == 178 || id == 179 || id == 181 ? 1 : 0);
}

void ftLib_80086A4C(Cpu& cpu) {
  store_f32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::hitlag_request, ppc::frsp(cpu.regs.fpr[1].ps0));
}

// ---- Screen ----

bool screen_tracked(Cpu& cpu, u32 fp) {
  // Either flag alone is enough to stop tracking. The screen position, the visibility update and
  // the magnifier query all depend on this test.
  return !flag(cpu, fp, f::no_screen_track_kind) && !flag(cpu, fp, f::no_screen_track_state);
}

void ftLib_GetScreenPos(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // For an untracked fighter the destination keeps its old content. Since r3 is 0 in both cases, a
  // caller cannot tell from the result whether the two floats were written.
  if (screen_tracked(cpu, fp)) copy_words(cpu, cpu.regs.gpr[4], fp + f::screen_pos, 8);
  return_word(cpu, 0);
}

void ftLib_UpdateScreenVisibility(Cpu& cpu) {
  constexpr u32 self = at::ftLib_UpdateScreenVisibility;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // Anything that prevents a real test counts as on screen: an untracked fighter, no camera, or a
  // current camera object other than the one belonging to that camera. Only when the camera
  // matches does the call on the camera box decide.
  const auto on_screen = [&] {
    if (!screen_tracked(cpu, fp)) return true;
    const u32 camera = call_from<self, at::Camera_80030A50>(cpu);
    if (camera == 0) return true;
    const u32 cobj = gobj_object(cpu, camera);
    if (cobj != call_from<self, at::TUL_CObjGetCurrent>(cpu)) return true;
    return call_from<self, at::Camera_80030CD8>(cpu, {rt::read32(cpu, fp + f::camera_box), fp + f::screen_pos}) != 0;
  };
  if (on_screen()) {
    // The flag in the record is what ftLib_IsOffscreen reports later, so that query gives the
    // answer of the latest update and tests nothing itself.
    set_flag(cpu, fp, f::offscreen, false);
    return_word(cpu, 1);
    return;
  }
  set_flag(cpu, fp, f::offscreen, true);
  // 15.0 is the float argument of the call below and must be in f1 before it. That second test can
  // still make the function return 1, but the offscreen flag set above stays set.
  set_fpr(cpu.regs, 1, 15.0);
  return_word(cpu, call_from<self, at::Camera_80030CFC>(cpu, {rt::read32(cpu, fp + f::camera_box)}) != 0 ? 1 : 0);
}

// ---- Camera subject ----

u32 camera_box_of(Cpu& cpu) { return rt::read32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::camera_box); }

void ftLib_80086B80(Cpu& cpu) { return_single(cpu, camera_box_of(cpu) + kCameraBoxGoal4); }

void ftLib_GetCameraSubjectBonePos(Cpu& cpu) {
  const u32 box = camera_box_of(cpu);
  // Reads the bone position kept in the camera box, whereas ftLib_GetCameraBonePos computes it
  // from the joint.
  copy_words(cpu, cpu.regs.gpr[4], box + camera_box::bone_pos, 12);
}

void ftLib_IsCameraSubjectInBounds(Cpu& cpu) {
  constexpr u32 self = at::ftLib_IsCameraSubjectInBounds;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Passes the address of the position inside the camera box and leaves the answer of the call in
  // r3 as the result.
  call_from<self, at::Camera_80031154>(cpu, {camera_box_of(cpu) + camera_box::pos});
}

// ---- Rumble ----

// One fighter's rumble: only where its slot's controller may rumble and the
// fighter is awake with its controller on.
template <u32 Caller, u32 K = 0>
void start_rumble(Cpu& cpu, u32 gobj, u32 id, u32 pattern, u32 param) {
  const u32 fp = fp_of(cpu, gobj);
  // Permission is looked up by player slot plus the sub-fighter flag, while the rumble itself goes
  // to the pad port. The two numbers are separate fields and must not be exchanged.
  const u32 allowed = call_from<Caller, at::Player_8003544C, K>(
      cpu, {rt::read8(cpu, fp + f::player_slot), bit(cpu, fp, f::is_sub_fighter)});
  // The permission call has already been made at this point, so it also happens for sleeping
  // fighters and for those whose controller is off.
  if (allowed == 0 || flag(cpu, fp, f::is_sleeping) || flag(cpu, fp, f::controller_off)) return;
  call_from<Caller, at::lb_80014574, K>(cpu, {rt::read8(cpu, fp + f::pad_port), id, pattern, param});
}

template <u32 Self, u32 Id>
void start_one_rumble(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // The entity, pattern and parameter are read from r3 to r5 before start_rumble makes its first
  // guest call.
  start_rumble<Self>(cpu, cpu.regs.gpr[3], Id, cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

template <u32 Self, u32 Id>
void start_all_rumble(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // There is no entity argument here, so the pattern sits in r3 and the parameter in r4, one
  // register lower than in the single form. Both are saved before the loop because its calls reuse
  // these registers.
  const u32 pattern = cpu.regs.gpr[3];
  const u32 param = cpu.regs.gpr[4];
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g)) start_rumble<Self>(cpu, g, Id, pattern, param);
}

void ftLib_StartRumble(Cpu& cpu) { start_one_rumble<at::ftLib_StartRumble, kFighterRumble>(cpu); }
void ftLib_StartRumbleAll(Cpu& cpu) { start_all_rumble<at::ftLib_StartRumbleAll, kFighterRumble>(cpu); }
void ftLib_StartItemRumble(Cpu& cpu) { start_one_rumble<at::ftLib_StartItemRumble, kItemRumble>(cpu); }
void ftLib_StartItemRumbleAll(Cpu& cpu) { start_all_rumble<at::ftLib_StartItemRumbleAll, kItemRumble>(cpu); }

void ftLib_StopItemRumble(Cpu& cpu) {
  constexpr u32 self = at::ftLib_StopItemRumble;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // Makes the same permission check as starting, but does not look at the sleeping or controller
  // flags. A rumble begun earlier can thus be removed after the fighter went to sleep.
  if (call_from<self, at::Player_8003544C>(cpu,
                                           {rt::read8(cpu, fp + f::player_slot), bit(cpu, fp, f::is_sub_fighter)}) != 0)
    call_from<self, at::TUL_PadRumbleRemoveId>(cpu, {rt::read8(cpu, fp + f::pad_port), kItemRumble});
}

// ---- Other state queries ----

void ftLib_CanBeMagnified(Cpu& cpu) {
  constexpr u32 self = at::ftLib_CanBeMagnified;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const auto can = [&] {
    // The record's own flags are checked before the player query, so the guest call is skipped for
    // a hidden fighter or one with the magnifier turned off.
    if (flag(cpu, fp, f::is_hidden) || flag(cpu, fp, f::no_magnifier)) return false;
    if (call_from<self, at::Player_GetMoreFlagsBit4>(cpu, {rt::read8(cpu, fp + f::player_slot)}) != 0) return false;
    return !flag(cpu, fp, f::padrow_kb_decel) && screen_tracked(cpu, fp);
  };
  return_word(cpu, can() ? 1 : 0);
}

void ftLib_80086F4C(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // Either flag forces 0. With both clear, the answer is 1 only while the countdown stands at
  // exactly 1; at 0 or 2 it is 0.
  if (flag(cpu, fp, f::state_flag_b) || flag(cpu, fp, f::state_flag_a)) return return_word(cpu, 0);
  return_word(cpu, rt::read16(cpu, fp + f::state_countdown) == 1 ? 1 : 0);
}

void ftLib_GetNameTagHeight(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // A hidden fighter takes the height from its kind's attribute block, another one from the copy
  // in its own record, so the two can differ if that copy has been changed.
  if (flag(cpu, fp, f::is_hidden))
    return_single(cpu, kind_attributes(cpu, fp) + kKindAttrNameTagHeight);
  else
    return_single(cpu, fp + f::attr_name_tag_height);
}

// Clearing the two low bits accepts the four ids 120 to 123: 123 becomes 120, while 124 stays 124
// and fails.
void ftLib_IsSwordSwing(Cpu& cpu) { return_word(cpu, (motion_id(cpu) & ~3u) == 120 ? 1 : 0); }

void ftLib_IsSamePlayer(Cpu& cpu) {
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  // Must come before the records are read. It also means that 0 is not the same player as
  // anything, not even as another 0, which the opponent searches rely on when nobody is asking.
  if (a == 0 || b == 0) return return_word(cpu, 0);
  if (a == b) return return_word(cpu, 1);
  const u32 fa = fp_of(cpu, a);
  const u32 fb = fp_of(cpu, b);
  // Different entities are matched by slot, so two fighters that share a player slot count as the
  // same player.
  return_word(cpu, rt::read8(cpu, fa + f::player_slot) == rt::read8(cpu, fb + f::player_slot) ? 1 : 0);
}

template <u32 Self, u32 Delta>
void change_ref_count(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // r3 is handed on as it came, not treated as an entity. Delta is the signed step, so the
  // decrement passes a word of all ones, -1.
  call_from<Self, at::ftData_80085560>(cpu, {cpu.regs.gpr[3], Delta});
}
void ftLib_IncFighterRefCount(Cpu& cpu) { change_ref_count<at::ftLib_IncFighterRefCount, 1>(cpu); }
void ftLib_DecFighterRefCount(Cpu& cpu) { change_ref_count<at::ftLib_DecFighterRefCount, u32(-1)>(cpu); }

void ftLib_GetShakeOffset(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 dest = cpu.regs.gpr[4];
  const f64 x = f32_at(cpu, fp + f::shake_offset_x);
  // The y offset is needed here only if x is zero. When both are zero the function returns 0 and
  // leaves the destination alone, so callers must check the result before using the vector.
  if (fcmp_equal(cpu.regs, x, 0.0)) {
    const f64 y = f32_at(cpu, fp + f::shake_offset_y);
    if (fcmp_equal(cpu.regs, y, 0.0)) return return_word(cpu, 0);
  }
  store_f32(cpu, dest, x);
  store_f32(cpu, dest + 4, f32_at(cpu, fp + f::shake_offset_y));
  store_f32(cpu, dest + 8, 0.0);
  return_word(cpu, 1);
}

void ftLib_GetSubColor(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 variant = rt::read8(cpu, fp + f::color_variant);
  // Variant 0 means there is no sub colour; the destination is left as it was and the result is 0.
  if (variant == 0) return return_word(cpu, 0);
  const u32 common = rt::read32(cpu, ft_common_data::p_ftCommonData);
  // The table is indexed by the variant itself, without subtracting 1: variant 2 copies the four
  // bytes at offset 8. Entry 0 is therefore not reached from here.
  copy_words(cpu, cpu.regs.gpr[4], common + ft_common_data::sub_colours + 4 * variant, 4);
  return_word(cpu, 1);
}

void ftLib_SetPercent(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The percent arrives as a signed integer and is stored as a single. Only this field of the
  // record is written, so nothing else learns of the change through this call.
  store_f32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::percent, int_to_single(cpu.regs.gpr[4]));
}

void ftLib_GetPercent(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The fraction is cut off rather than rounded, so 45.9 is reported as 45. A percent set through
  // ftLib_SetPercent reads back as the same number in the normal range.
  return_word(cpu, truncate(f32_at(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::percent)));
}

void ftLib_80087140(Cpu& cpu) {
  constexpr u32 self = at::ftLib_80087140;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // A sleeping fighter is left alone. For the others the four calls run in a fixed sequence, and
  // the record address used by the second was read before any of them.
  if (flag(cpu, fp, f::is_sleeping)) return;
  call_from<self, at::ftCo_800D4F24>(cpu, {gobj, 1});
  call_from<self, at::ftCommon_8007ED2C>(cpu, {fp});
  call_from<self, at::Fighter_Spawn>(cpu, {gobj});
  call_from<self, at::ftCommon_8007D92C>(cpu, {gobj});
}

void ftLib_ApplyMetalBox(Cpu& cpu) {
  constexpr u32 self = at::ftLib_ApplyMetalBox;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = cpu.regs.gpr[4];
  const u32 fp = fp_of(cpu, gobj);
  // The kind check guards the two item queries and everything after them, which assume an item of
  // this kind.
  if (call_from<self, at::itGetKind>(cpu, {item}) != kMetalBoxKind)
    call_from<self, at::__assert>(cpu, {data::kSourceFile, 1117, data::kMetalBoxKindText});
  call_from<self, at::it_8026B574>(cpu, {item});
  // Both item queries return in f1, so the first result has to be truncated and saved before the
  // second call replaces it. The values are fetched in the order b, a but passed on as a, b.
  const u32 b = truncate(cpu.regs.fpr[1].ps0);
  call_from<self, at::it_8026B560>(cpu, {item});
  const u32 a = truncate(cpu.regs.fpr[1].ps0);
  call_from<self, at::ftCo_800C8348>(cpu, {gobj, a, b});
  call_from<self, at::ftCo_800D105C>(cpu, {gobj});
  // f1 is loaded right before the call that takes the scale as a float argument; set any earlier,
  // it could be overwritten by the calls above.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::scale));
  call_from<self, at::ft_80081C88>(cpu, {gobj});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 12, 0});
  call_from<self, at::Camera_RequestQuake>(cpu, {2, fp + f::cur_pos});
  call_from<self, at::ft_PlaySFX>(cpu, {fp, 289, 127, 64});
}

// The comparison is signed, so an id with the top bit set counts as negative and gives 0, unlike
// in the unsigned range tests below.
void ftLib_80087284(Cpu& cpu) { return_word(cpu, i32(motion_id(cpu)) >= 108 ? 1 : 0); }

void ftLib_CastsShadow(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // Each of the three flags is enough on its own to remove the shadow, which means that a
  // sub-fighter gets 0 whatever the other two say.
  const bool casts =
      !flag(cpu, fp, f::hide_shadow) && !flag(cpu, fp, f::damage_immune) && !flag(cpu, fp, f::is_sub_fighter);
  return_word(cpu, casts ? 1 : 0);
}

// The action-state ranges, as unsigned differences.
template <u32 First, u32 Count>
void motion_in_range(Cpu& cpu) {
  // One comparison checks both ends, because an id below First wraps round to a huge number. With
  // First 322 and Count 3, id 324 gives 2 and passes, 325 gives 3 and fails, and 321 wraps to
  // 0xFFFFFFFF and fails.
  return_word(cpu, motion_id(cpu) - First < Count ? 1 : 0);
}
// An even id and the odd one after it.
template <u32 Even>
void motion_pair(Cpu& cpu) {
  // Even must be an even number, or the masked id can never equal it. For 4, the ids 4 and 5 match
  // and 6 does not.
  return_word(cpu, (motion_id(cpu) & ~1u) == Even ? 1 : 0);
}

// The ranges nest: 0 to 10 here, 3 to 10 for DeadUp, and within that 4 and 5 for the star form and
// 6 to 10 for the fall form. Id 3 is in DeadUp but in neither of the two forms.
void ftLib_IsDead(Cpu& cpu) { motion_in_range<0, 11>(cpu); }
void ftLib_IsDeadUp(Cpu& cpu) { motion_in_range<3, 8>(cpu); }
void ftLib_IsDeadUpStar(Cpu& cpu) { motion_pair<4>(cpu); }
void ftLib_IsDeadUpFall(Cpu& cpu) { motion_in_range<6, 5>(cpu); }
void ftLib_IsRebirth(Cpu& cpu) { motion_pair<12>(cpu); }
void ftLib_IsEntry(Cpu& cpu) { motion_in_range<322, 3>(cpu); }

// ---- Fighter list walks ----

void ftLib_CountFighters(Cpu& cpu) {
  // Counts every entity on the list without looking at its record, so sleeping fighters are
  // included.
  u32 n = 0;
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g)) ++n;
  return_word(cpu, n);
}

template <u32 Self, u32 Kind>
void kind_present(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The kind is obtained through a guest call to ftLib_GetKind instead of a direct read of the
  // record. The walk stops at the first match.
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g))
    if (call_from<Self, at::ftLib_GetKind>(cpu, {g}) == Kind) return return_word(cpu, 1);
  return_word(cpu, 0);
}
void ftLib_IsVastrumPresent(Cpu& cpu) { kind_present<at::ftLib_IsVastrumPresent, kVastrumKind>(cpu); }
void ftLib_IsSkarrumPresent(Cpu& cpu) { kind_present<at::ftLib_IsSkarrumPresent, kSkarrumKind>(cpu); }

void ftLib_FindBySpawnNum(Cpu& cpu) {
  const u32 n = cpu.regs.gpr[3];
  // Returns the first entity whose spawn number matches, or 0 when none does.
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g))
    if (rt::read32(cpu, fp_of(cpu, g) + f::spawn_num) == n) return return_word(cpu, g);
  return_word(cpu, 0);
}

void ftLib_8008746C(Cpu& cpu) {
  constexpr u32 self = at::ftLib_8008746C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // A nonzero answer from this check replaces the kind's own value with the fixed number 130001,
  // and the pointer chain below is not followed.
  if (call_from<self, at::ftCommon_80080144>(cpu, {fp}) != 0) return return_word(cpu, 130001);
  return_word(cpu, rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindX4C) + kX4CWord34));
}

void ftLib_800874CC(Cpu& cpu) {
  constexpr u32 self = at::ftLib_800874CC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // All three arguments are read before the call, since the slot and sub-fighter flag take the
  // first two places and push the caller's r4 and r5 to the third and fourth.
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 a = cpu.regs.gpr[4];
  const u32 b = cpu.regs.gpr[5];
  call_from<self, at::pl_8003E4A4>(cpu, {rt::read8(cpu, fp + f::player_slot), bit(cpu, fp, f::is_sub_fighter), a, b});
}

// ---- Costume loading ----

u32 kind_arg(u32 reg) { return u32(i32(i8(reg))); }

template <u32 Caller>
void load_kind_files(Cpu& cpu, u32 kind) {
  // The kind's data is requested first, then the effect file whose number is in the byte table at
  // index kind. The costume calls come after both.
  call_from<Caller, at::ftData_8008572C>(cpu, {kind});
  call_from<Caller, at::efAsync_LoadSync>(cpu, {rt::read8(cpu, at::ftData_UnkBytePerCharacter + kind)});
}

template <u32 Caller>
void finish_kind_load(Cpu& cpu, u32 kind) {
  // Runs after the costumes of the kind have been requested, as the closing half of both loading
  // functions.
  call_from<Caller, at::ftData_80085A14>(cpu, {kind});
  call_from<Caller, at::ftData_800857E0>(cpu, {kind});
}

void ftLib_LoadFighterCostume(Cpu& cpu) {
  constexpr u32 self = at::ftLib_LoadFighterCostume;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Only the low byte of r3 counts, and it is sign-extended: 24 stays 24, but 0xFF becomes -1. As
  // the kind indexes tables, callers have to pass a valid one.
  const u32 kind = kind_arg(cpu.regs.gpr[3]);
  const u32 costume = cpu.regs.gpr[4] & 0xFF;
  load_kind_files<self>(cpu, kind);
  call_from<self, at::ftData_80085820>(cpu, {kind, costume});
  finish_kind_load<self>(cpu, kind);
}

void ftLib_LoadFighterAllCostumes(Cpu& cpu) {
  constexpr u32 self = at::ftLib_LoadFighterAllCostumes;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 kind = kind_arg(cpu.regs.gpr[3]);
  load_kind_files<self>(cpu, kind);
  // The entries are 8 bytes long with the costume count in byte 4, so kind 2 reads its count at
  // offset 20. The count is read again on each pass, and a count of 0 loads no costume.
  for (u32 i = 0; i < rt::read8(cpu, at::CostumeListsForeachCharacter + 8 * kind + kCostumeCount); ++i)
    call_from<self, at::ftData_80085820>(cpu, {kind, i});
  finish_kind_load<self>(cpu, kind);
}

void ftLib_LoadPuvelHats(Cpu& cpu) {
  constexpr u32 self = at::ftLib_LoadPuvelHats;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 hat = cpu.regs.gpr[3] & 0xFF;
  // K does two jobs: it is the second argument of the player lookup and the call index given to
  // call_from. It has to be a template parameter for the latter, which is why the calls below
  // spell out operator().
  const auto load_hat = [&]<u32 K>(u32 character) {
    // The low byte of the lookup's result is sign-extended to form the kind, the same treatment
    // the loading functions give their kind argument.
    const u32 kind = kind_arg(call_from<self, at::Player_800325C8, K>(cpu, {character, K}));
    call_from<self, at::ftPv_SpecialN_800EED50, K>(cpu, {kind, hat});
  };
  for (u32 i = 0; i < kHatCharacterCount; ++i) {
    // A locked character is passed over completely, including the second load further down.
    if (call_from<self, at::gm_IsCKindUnlocked>(cpu, {i}) == 0) continue;
    load_hat.template operator()<0>(i);
    // Clearing the low bit picks out characters 18 and 19, which get a second lookup with K = 1
    // and so a second hat load.
    if ((i & ~1u) == 18) load_hat.template operator()<1>(i);
  }
}

void ftLib_IsFramesRemaining(Cpu& cpu) {
  constexpr u32 self = at::ftLib_IsFramesRemaining;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::ftAnim_IsFramesRemaining>(cpu, {cpu.regs.gpr[3]});
}

void ftLib_IsChargingVorsh(Cpu& cpu) {
  // Tests for phase 2 exactly, so any other phase, earlier or later, gives 0.
  return_word(cpu, rt::read32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::vorsh_charge_phase) == 2 ? 1 : 0);
}

template <u32 Self, u32 Lattik, u32 Other>
void lattik_colour(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 dest = cpu.regs.gpr[4];
  // Fighters of kind 24 use the routine given as Lattik, all others the one given as Other. Both
  // receive the same entity and destination, so the callers need not know which kind they have.
  if (rt::read32(cpu, fp_of(cpu, gobj) + f::kind) == kLattikKind)
    call_from<Self, Lattik>(cpu, {gobj, dest});
  else
    call_from<Self, Other>(cpu, {gobj, dest});
}
void ftLib_GetLattikColor(Cpu& cpu) {
  lattik_colour<at::ftLib_GetLattikColor, at::ftLt_Init_8014A7F4, at::ftPv_Init_800EEB00>(cpu);
}
void ftLib_GetLattikOutlineColor(Cpu& cpu) {
  lattik_colour<at::ftLib_GetLattikOutlineColor, at::ftLt_Init_8014A814, at::ftPv_Init_800EEB1C>(cpu);
}

void ftLib_GetGroundSlopeAngle(Cpu& cpu) {
  constexpr u32 self = at::ftLib_GetGroundSlopeAngle;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // The floor normal is meaningful only on the ground, where ground_or_air is 0; anything else
  // triggers the assertion.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0)
    call_from<self, at::__assert>(cpu, {data::kSourceFile, 1517, data::kGroundedText});
  // The angle is atan2(-x, y) of the floor normal, in radians. A level floor with the normal (0,
  // 1) gives zero, and a normal of (-0.6, 0.8) gives atan2(0.6, 0.8), about 0.64. The arguments
  // travel in f1 and f2, so the call lists none, and its result stays in f1.
  set_fpr(cpu.regs, 1, ppc::fneg(f32_at(cpu, fp + kFloorNormalX)));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + kFloorNormalY));
  call_from<self, at::atan2f>(cpu);
}

void ftLib_IsBeingNudged(Cpu& cpu) {
  const f64 v = f32_at(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::extra_vel_x);
  // Any nonzero extra x velocity counts, whichever way it points.
  return_word(cpu, fcmp_equal(cpu.regs, v, 0.0) ? 0 : 1);
}

namespace rk = rt::return_kind;

// Pairs each guest address with its implementation and the register its result is in. Simple
// accessors have no function of their own: they are template instances named directly in the
// table, and the two sleeping queries share one.
constexpr game::Port kPorts[] = {
    {at::ftLib_CountFighters, ftLib_CountFighters, rk::r3},
    {at::ftLib_IsVastrumPresent, ftLib_IsVastrumPresent, rk::r3},
    {at::ftLib_IsSkarrumPresent, ftLib_IsSkarrumPresent, rk::r3},
    {at::ftLib_FindLowestPercentOpponent, ftLib_FindLowestPercentOpponent, rk::r3},
    {at::ftLib_FindNearestOpponent, ftLib_FindNearestOpponent, rk::r3},
    {at::ftLib_FindNearestOpponentInDir, ftLib_FindNearestOpponentInDir, rk::r3},
    {at::ftLib_GetOpponentsDir, ftLib_GetOpponentsDir, rk::f1},
    {at::ftLib_GetFacingDir, ftLib_GetFacingDir, rk::f1},
    {at::ftLib_GetGroundAir, field_word<f::ground_or_air>, rk::r3},
    {at::ftLib_GetLStick, ftLib_GetLStick, rk::none},
    {at::ftLib_GetHipJObj, ftLib_GetHipJObj, rk::r3},
    {at::ftLib_GetPartJObj, ftLib_GetPartJObj, rk::r3},
    {at::ftLib_GetPos, vector_out<f::cur_pos>, rk::none},
    {at::ftLib_SetPos, ftLib_SetPos, rk::none},
    {at::ftLib_GetPrevPos, vector_out<f::prev_pos>, rk::none},
    {at::ftLib_SetScale, ftLib_SetScale, rk::none},
    {at::ftLib_GetCameraBonePos, ftLib_GetCameraBonePos, rk::none},
    {at::ftLib_ReleaseItem, ftLib_ReleaseItem, rk::none},
    {at::ftLib_ClearHeldSpecialItem, ftLib_ClearHeldSpecialItem, rk::none},
    {at::ftLib_GetItem, field_word<f::held_item>, rk::r3},
    {at::ftLib_IsHoldingItem, ftLib_IsHoldingItem, rk::r3},
    {at::ftLib_GetHeldSpecialItem, field_word<f::held_special_item>, rk::r3},
    {at::ftLib_IsInputDisabled, flag_query<f::input_disabled>, rk::r3},
    {at::ftLib_DisableInput, ftLib_DisableInput, rk::none},
    {at::ftLib_DisableAllInput, ftLib_DisableAllInput, rk::none},
    {at::ftLib_EnableInput, ftLib_EnableInput, rk::none},
    {at::ftLib_EnableAllInput, ftLib_EnableAllInput, rk::none},
    {at::ftLib_IsItemVisible, ftLib_IsItemVisible, rk::r3},
    {at::ftLib_IsFighter, ftLib_IsFighter, rk::r3},
    {at::ftLib_GetCollData, field_address<f::coll_data>, rk::r3},
    {at::ftLib_GetECBCenter, ftLib_GetECBCenter, rk::none},
    {at::ftLib_GetModelScale, ftLib_GetModelScale, rk::f1},
    {at::ftLib_800869F8, ftLib_800869F8, rk::f1},
    {at::ftLib_GetScale, field_single<f::scale>, rk::f1},
    {at::ftLib_IsShielding, ftLib_IsShielding, rk::r3},
    {at::ftLib_80086A4C, ftLib_80086A4C, rk::none},
    {at::ftLib_GetScreenPos, ftLib_GetScreenPos, rk::r3},
    {at::ftLib_UpdateScreenVisibility, ftLib_UpdateScreenVisibility, rk::r3},
    {at::ftLib_IsOffscreen, flag_query<f::offscreen>, rk::r3},
    {at::ftLib_GetCameraSubject, field_word<f::camera_box>, rk::r3},
    {at::ftLib_80086B80, ftLib_80086B80, rk::f1},
    {at::ftLib_GetCameraSubjectBonePos, ftLib_GetCameraSubjectBonePos, rk::none},
    {at::ftLib_IsCameraSubjectInBounds, ftLib_IsCameraSubjectInBounds, rk::r3},
    {at::ftLib_GetPlayerIndex, field_byte<f::player_slot>, rk::r3_byte},
    {at::ftLib_GetPosDelta, vector_out<f::pos_delta>, rk::none},
    {at::ftLib_GetMotionId, field_word<f::motion_state_id>, rk::r3},
    {at::ftLib_StartRumble, ftLib_StartRumble, rk::none},
    {at::ftLib_StartRumbleAll, ftLib_StartRumbleAll, rk::none},
    {at::ftLib_StartItemRumble, ftLib_StartItemRumble, rk::none},
    {at::ftLib_StartItemRumbleAll, ftLib_StartItemRumbleAll, rk::none},
    {at::ftLib_StopItemRumble, ftLib_StopItemRumble, rk::none},
    {at::ftLib_GetTeam, field_byte<f::team>, rk::r3},
    {at::ftLib_IsInHitstun, flag_query<f::in_hitstun>, rk::r3},
    {at::ftLib_CanBeMagnified, ftLib_CanBeMagnified, rk::r3},
    {at::ftLib_80086F4C, ftLib_80086F4C, rk::r3},
    {at::ftLib_GetNameTagHeight, ftLib_GetNameTagHeight, rk::f1},
    {at::ftLib_IsSwordSwing, ftLib_IsSwordSwing, rk::r3},
    {at::ftLib_IsSamePlayer, ftLib_IsSamePlayer, rk::r3},
    {at::ftLib_IsSleeping, flag_query<f::is_sleeping>, rk::r3},
    {at::ftLib_IncFighterRefCount, ftLib_IncFighterRefCount, rk::none},
    {at::ftLib_DecFighterRefCount, ftLib_DecFighterRefCount, rk::none},
    {at::ftLib_GetShakeOffset, ftLib_GetShakeOffset, rk::r3},
    {at::ftLib_GetSubColor, ftLib_GetSubColor, rk::r3},
    {at::ftLib_SetPercent, ftLib_SetPercent, rk::none},
    {at::ftLib_GetPercent, ftLib_GetPercent, rk::r3},
    {at::ftLib_80087140, ftLib_80087140, rk::none},
    {at::ftLib_ApplyMetalBox, ftLib_ApplyMetalBox, rk::none},
    {at::ftLib_80087284, ftLib_80087284, rk::r3},
    {at::ftLib_GetKind, field_word<f::kind>, rk::r3},
    {at::ftLib_GetShadow, field_address<f::shadow>, rk::r3},
    {at::ftLib_CastsShadow, ftLib_CastsShadow, rk::r3},
    {at::ftLib_GetLastAttackerSlot, field_word<f::last_attacker_slot>, rk::r3},
    {at::ftLib_IsLastAttackerSubFighter, flag_query<f::last_attacker_is_sub>, rk::r3},
    {at::ftLib_IsSleeping_8008731C, flag_query<f::is_sleeping>, rk::r3},
    {at::ftLib_IsDead, ftLib_IsDead, rk::r3},
    {at::ftLib_IsDeadUp, ftLib_IsDeadUp, rk::r3},
    {at::ftLib_IsDeadUpStar, ftLib_IsDeadUpStar, rk::r3},
    {at::ftLib_IsDeadUpFall, ftLib_IsDeadUpFall, rk::r3},
    {at::ftLib_IsRebirth, ftLib_IsRebirth, rk::r3},
    {at::ftLib_IsEntry, ftLib_IsEntry, rk::r3},
    {at::ftLib_FindBySpawnNum, ftLib_FindBySpawnNum, rk::r3},
    {at::ftLib_GetCrowdKnockback, field_single<f::crowd_knockback>, rk::f1},
    {at::ftLib_GetSpawnNum, field_word<f::spawn_num>, rk::r3},
    {at::ftLib_8008746C, ftLib_8008746C, rk::r3},
    {at::ftLib_IsSubFighter, flag_query<f::is_sub_fighter>, rk::r3},
    {at::ftLib_800874CC, ftLib_800874CC, rk::none},
    {at::ftLib_LoadFighterCostume, ftLib_LoadFighterCostume, rk::none},
    {at::ftLib_LoadFighterAllCostumes, ftLib_LoadFighterAllCostumes, rk::none},
    {at::ftLib_LoadPuvelHats, ftLib_LoadPuvelHats, rk::none},
    {at::ftLib_IsFramesRemaining, ftLib_IsFramesRemaining, rk::none},
    {at::ftLib_IsChargingVorsh, ftLib_IsChargingVorsh, rk::r3},
    {at::ftLib_GetLastHitSourceType, field_word<f::last_hit_source_type>, rk::r3},
    {at::ftLib_GetLastHitSourceKind, field_word<f::last_hit_source_kind>, rk::r3},
    {at::ftLib_GetLattikColor, ftLib_GetLattikColor, rk::none},
    {at::ftLib_GetLattikOutlineColor, ftLib_GetLattikOutlineColor, rk::none},
    {at::ftLib_GetGroundSlopeAngle, ftLib_GetGroundSlopeAngle, rk::f1},
    {at::ftLib_IsBeingNudged, ftLib_IsBeingNudged, rk::r3},
};
// Checked at compile time: an entry added out of address order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

// The one name visible outside this unit. The functions above become reachable at their guest
// addresses through this call.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftlib
