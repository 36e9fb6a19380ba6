// The six player slots: their reset, the fighters each slot owns, and the
// small accessors through which the match flow, the HUD and the fighter code
// read and change a player's settings, counters and fighters.
#include "game/port.h"
#include "game/records/fighter_spawn_desc.h"
#include "game/records/ft_mapping.h"
#include "game/records/match_stats.h"
#include "game/records/player_slot.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_pl_player {
namespace {

namespace at {
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
// From here to Player_80037054 the addresses are the entry points registered in kPorts, in
// ascending order.
constexpr u32 Player_GetPtrForSlot = 0x80031724;
constexpr u32 Player_80031790 = 0x80031790;
constexpr u32 Player_80031848 = 0x80031848;
constexpr u32 Player_80031900 = 0x80031900;
constexpr u32 Player_800319C4 = 0x800319C4;
constexpr u32 Player_80031AD0 = 0x80031AD0;
constexpr u32 Player_80031CB0 = 0x80031CB0;
constexpr u32 Player_80031D2C = 0x80031D2C;
constexpr u32 Player_80031DA8 = 0x80031DA8;
constexpr u32 Player_80031DC8 = 0x80031DC8;
constexpr u32 Player_80031EBC = 0x80031EBC;
constexpr u32 Player_80031FB0 = 0x80031FB0;
constexpr u32 Player_80032070 = 0x80032070;
constexpr u32 Player_8003219C = 0x8003219C;
constexpr u32 Player_8003221C = 0x8003221C;
constexpr u32 Player_GetPlayerState = 0x800322C0;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_8003248C = 0x8003248C;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_800325C8 = 0x800325C8;
constexpr u32 Player_80032610 = 0x80032610;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_80032828 = 0x80032828;
constexpr u32 Player_800328D4 = 0x800328D4;
constexpr u32 Player_80032A04 = 0x80032A04;
constexpr u32 Player_SetPlayerAndEntityFacingDirection = 0x80032AF8;
constexpr u32 Player_80032BB0 = 0x80032BB0;
constexpr u32 Player_SetScale = 0x80032C38;
constexpr u32 Player_GetSpawnPlatformPos = 0x80032CF0;
constexpr u32 Player_SetSpawnPlatformPos = 0x80032D80;
constexpr u32 Player_GetSomePos = 0x80032E10;
constexpr u32 Player_SetSomePos = 0x80032EA0;
constexpr u32 Player_80032F30 = 0x80032F30;
constexpr u32 Player_80032FA4 = 0x80032FA4;
constexpr u32 Player_GetFacingDirection = 0x80033024;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetFacingDirectionConditional = 0x80033110;
constexpr u32 Player_GetCostumeId = 0x80033198;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_GetSubColor = 0x80033284;
constexpr u32 Player_SetSubColor = 0x800332F4;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_SetTeam = 0x800333E0;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_GetCpuLevel = 0x80033548;
constexpr u32 Player_SetPlayerAndEntityCpuLevel = 0x800335B8;
constexpr u32 Player_GetCpuType = 0x80033670;
constexpr u32 Player_SetPlayerAndEntityCpuType = 0x800336E0;
constexpr u32 Player_GetHandicap = 0x80033798;
constexpr u32 Player_SetHandicap = 0x80033808;
constexpr u32 Player_GetUnk50 = 0x80033884;
constexpr u32 Player_GetAttackRatio = 0x800338F4;
constexpr u32 Player_SetAttackRatio = 0x80033964;
constexpr u32 Player_GetDefenseRatio = 0x800339E0;
constexpr u32 Player_SetDefenseRatio = 0x80033A50;
constexpr u32 Player_GetModelScale = 0x80033ACC;
constexpr u32 Player_SetModelScale = 0x80033B3C;
constexpr u32 Player_80033BB8 = 0x80033BB8;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetP1Stock = 0x80033C4C;
constexpr u32 Player_SetStocks = 0x80033C60;
constexpr u32 Player_LoseStock = 0x80033CE0;
constexpr u32 Player_GetCoins = 0x80033D60;
constexpr u32 Player_SetCoins = 0x80033DD0;
constexpr u32 Player_GetTotalCoins = 0x80033E4C;
constexpr u32 Player_SetTotalCoins = 0x80033EBC;
constexpr u32 Player_GetUnk98 = 0x80033F38;
constexpr u32 Player_SetUnk98 = 0x80033FA8;
constexpr u32 Player_GetUnk9C = 0x80034024;
constexpr u32 Player_SetUnk9C = 0x80034094;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_SwapTransformedStates = 0x80034218;
constexpr u32 Player_GetDamage = 0x800342B4;
constexpr u32 Player_SetHUDDamage = 0x80034330;
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 Player_GetOtherStamina = 0x800344B4;
constexpr u32 Player_SetOtherStamina = 0x80034524;
constexpr u32 Player_GetRemainingHP = 0x800345A4;
constexpr u32 Player_GetMoreFlagsBit2 = 0x80034634;
constexpr u32 Player_SetMoreFlagsBit2 = 0x800346A8;
constexpr u32 Player_GetMoreFlagsBit3 = 0x8003472C;
constexpr u32 Player_SetMoreFlagsBit3 = 0x800347A0;
constexpr u32 Player_SetMoreFlagsBit4 = 0x80034824;
constexpr u32 Player_GetMoreFlagsBit4 = 0x800348A8;
constexpr u32 Player_GetMoreFlagsBit5 = 0x8003491C;
constexpr u32 Player_SetMoreFlagsBit5 = 0x80034990;
constexpr u32 Player_GetMoreFlagsBit6 = 0x80034A14;
constexpr u32 Player_SetMoreFlagsBit6 = 0x80034A88;
constexpr u32 Player_GetFlagsAEBit0 = 0x80034B0C;
constexpr u32 Player_SetFlagsAEBit0 = 0x80034B80;
constexpr u32 Player_GetRemainingHPByIndex = 0x80034C04;
constexpr u32 Player_GetFalls = 0x80034CA4;
constexpr u32 Player_GetFallsByIndex = 0x80034D78;
constexpr u32 Player_SetFalls = 0x80034E04;
constexpr u32 Player_SetFallsByIndex = 0x80034E8C;
constexpr u32 Player_GetKOsByPlayerIndex = 0x80034F24;
constexpr u32 Player_UpdateKOsBySlot = 0x80034FA8;
constexpr u32 Player_GetMatchFrameCount = 0x80035114;
constexpr u32 Player_UpdateMatchFrameCount = 0x80035184;
constexpr u32 Player_GetSelfDestructs = 0x8003521C;
constexpr u32 Player_SetSelfDestructs = 0x8003528C;
constexpr u32 Player_IncSelfDestructs = 0x80035320;
constexpr u32 Player_800353BC = 0x800353BC;
constexpr u32 Player_8003544C = 0x8003544C;
constexpr u32 Player_SetFlagsBit0 = 0x800354E8;
constexpr u32 Player_GetNametagSlotID = 0x8003556C;
constexpr u32 Player_SetNametagSlotID = 0x800355E0;
constexpr u32 Player_GetFlagsBit1 = 0x8003565C;
constexpr u32 Player_SetFlagsBit1 = 0x800356D0;
constexpr u32 Player_UnsetFlagsBit1 = 0x8003574C;
constexpr u32 Player_GetFlagsBit3 = 0x800357C8;
constexpr u32 Player_SetFlagsBit3 = 0x8003583C;
constexpr u32 Player_GetFlagsBit4 = 0x800358C0;
constexpr u32 Player_GetFlagsBit5 = 0x80035934;
constexpr u32 Player_SetFlagsBit5 = 0x800359A8;
constexpr u32 Player_GetFlagsBit6 = 0x80035A2C;
constexpr u32 Player_SetFlagsBit6 = 0x80035AA0;
constexpr u32 Player_GetFlagsBit7 = 0x80035B24;
constexpr u32 Player_SetFlagsBit7 = 0x80035B98;
constexpr u32 Player_GetMoreFlagsBit0 = 0x80035C1C;
constexpr u32 Player_GetMoreFlagsBit1 = 0x80035C90;
constexpr u32 Player_SetMoreFlagsBit1 = 0x80035D04;
constexpr u32 Player_GetUnk4D = 0x80035D88;
constexpr u32 Player_SetUnk4D = 0x80035DF8;
constexpr u32 Player_GetFlagsAEBit1 = 0x80035E74;
constexpr u32 Player_SetFlagsAEBit1 = 0x80035EE8;
constexpr u32 Player_GetUnk4C = 0x80035F6C;
constexpr u32 Player_SetUnk4C = 0x80035FDC;
constexpr u32 Player_80036058 = 0x80036058;
constexpr u32 Player_800360D8 = 0x800360D8;
constexpr u32 Player_SetStructFunc = 0x80036158;
constexpr u32 Player_GetActionStats = 0x800361D4;
constexpr u32 Player_GetStaleMoveTableIndexPtr = 0x80036244;
constexpr u32 Player_GetUnk6A8Ptr = 0x800362B4;
constexpr u32 Player_GetStaleMoveTableIndexPtr2 = 0x80036324;
constexpr u32 Player_80036394 = 0x80036394;
constexpr u32 Player_80036428 = 0x80036428;
constexpr u32 Player_SetUnk45 = 0x800364BC;
constexpr u32 Player_GetUnk45 = 0x80036538;
constexpr u32 Player_UpdateJoystickCountByIndex = 0x800365BC;
constexpr u32 Player_GetJoystickCountByIndex = 0x80036650;
constexpr u32 Player_800366DC = 0x800366DC;
constexpr u32 Player_80036790 = 0x80036790;
constexpr u32 Player_80036844 = 0x80036844;
constexpr u32 Player_800368F8 = 0x800368F8;
constexpr u32 Player_80036978 = 0x80036978;
constexpr u32 Player_InitOrResetPlayer = 0x80036A08;
constexpr u32 Player_80036CF0 = 0x80036CF0;
constexpr u32 Player_80036D24 = 0x80036D24;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036DA4 = 0x80036DA4;
constexpr u32 Player_80036DD8 = 0x80036DD8;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036EA0 = 0x80036EA0;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 Player_80037054 = 0x80037054;
// From here on the functions belong to other units and are called by address.
constexpr u32 plStale_InitAttackInstance = 0x8003715C;
constexpr u32 plAttack_80037590 = 0x80037590;
constexpr u32 pl_8003891C = 0x8003891C;
constexpr u32 pl_80038F10 = 0x80038F10;
constexpr u32 Fighter_FirstInitialize_80067A84 = 0x80067A84;
constexpr u32 Fighter_Create = 0x80068E98;
constexpr u32 ftData_800855C8 = 0x800855C8;
constexpr u32 ftData_8008578C = 0x8008578C;
constexpr u32 ftLib_GetHipJObj = 0x800865F0;
constexpr u32 ftLib_SetPos = 0x80086664;
constexpr u32 ftLib_SetScale = 0x800866A4;
constexpr u32 ftLib_DisableInput = 0x800867E8;
constexpr u32 ftLib_EnableInput = 0x8008688C;
constexpr u32 ftLib_800869F8 = 0x800869F8;
constexpr u32 ftLib_80086A4C = 0x80086A4C;
constexpr u32 ftLib_GetCameraSubjectBonePos = 0x80086B90;
constexpr u32 ftLib_IsCameraSubjectInBounds = 0x80086BB4;
constexpr u32 ftLib_80086F4C = 0x80086F4C;
constexpr u32 ftLib_GetNameTagHeight = 0x80086F80;
constexpr u32 ftLib_IsSleeping = 0x8008701C;
constexpr u32 ftLib_SetPercent = 0x800870F0;
constexpr u32 ftLib_80087140 = 0x80087140;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 ftLib_GetLastAttackerSlot = 0x80087300;
constexpr u32 ftLib_IsRebirth = 0x800873CC;
constexpr u32 ft_80087AC0 = 0x80087AC0;
constexpr u32 ft_80087BAC = 0x80087BAC;
constexpr u32 ft_80087BC0 = 0x80087BC0;
constexpr u32 ft_80087BEC = 0x80087BEC;
constexpr u32 ftDemo_CreateFighter = 0x800BE7E0;
constexpr u32 ftDemo_SetArchiveData = 0x800BEB60;
constexpr u32 ftDemo_SetFacingDirection = 0x800BEC74;
constexpr u32 ftCo_800D4F24 = 0x800D4F24;
constexpr u32 ftCo_800D4FF4 = 0x800D4FF4;
constexpr u32 ftPv_SpecialN_800EED50 = 0x800EED50;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 gm_8016C5C0 = 0x8016C5C0;
constexpr u32 ifStatus_802F69C0 = 0x802F69C0;
constexpr u32 ifStatus_802F6AF8 = 0x802F6AF8;
constexpr u32 ifStatus_802F6C04 = 0x802F6C04;
constexpr u32 ifStatus_802F6D10 = 0x802F6D10;
constexpr u32 ifStatus_802F6E1C = 0x802F6E1C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObjFree = 0x80390228;
// From here on the addresses name guest data: strings handed to callees, the object pool and the
// words reached through sda_address.
constexpr u32 str_PdPmdat_start_of_data = 0x803BCDC0;
constexpr u32 str_plLoadCommonData = 0x803BCDCC;
constexpr u32 bad_slot_format = 0x803BCE44;
constexpr u32 player_source_name = 0x803BCE60;
constexpr u32 Player_AllocData = 0x804587E0;
constexpr u32 bad_slot_condition = 0x804D3940;
constexpr u32 pl_804D6470 = 0x804D6470;
}  // namespace at

namespace ps = player_slot;
namespace fm = ft_mapping;

// Passed to __assert as the source line of the failed check.
constexpr u32 kSlotCheckLine = 102;
// The player object pool: objects of 8 bytes, aligned to 4.
constexpr u32 kPlayerObjectSize = 8;
constexpr u32 kPlayerObjectAlign = 4;
// Minus one as a signed word, returned where there is no fighter or no such kind.
constexpr u32 kNoKindResult = 0xFFFFFFFF;
// Serves two fields: a match_frame_count not yet written, and the KO count at which
// Player_UpdateKOsBySlot stops adding.
constexpr u32 kNotRecorded = 0xFFFFFFFF;
constexpr u32 kDefaultCharacter = 8;
// A slot_type value. The code here treats 0 as human, 1 as computer, 2 as a scene fighter and 3 as
// empty.
constexpr u32 kEmptySlot = 3;
constexpr u32 kSceneFighter = 2;
// A value of the state field, not of slot_type, although it equals kSceneFighter.
constexpr u32 kMatchFightersCreated = 2;
constexpr u8 kDefaultCpuType = 4;
constexpr u8 kDefaultUnk4D = 4;
constexpr u32 kUnk45ForNonHuman = 4;
// The bit pattern of 1.0f, which lets the reset store the float fields with word writes.
constexpr u32 kSingleOne = 0x3F800000;

// The stack slots of the two FighterSpawnDesc this unit builds for Fighter_Create.
constexpr u32 kSpawnDescFirst = 0x24;
// Both descriptors are offsets from the stack pointer inside the 72-byte frame of Player_80031AD0;
// they lie 12 bytes apart and must not overlap.
constexpr u32 kSpawnDescSecond = 0x18;

// DemoFighterDesc, a scene fighter for ftDemo_CreateFighter.
namespace demo_desc {
constexpr u32 kind = 0;   // s32
constexpr u32 slot = 4;   // u8
constexpr u32 mode = 8;   // u32
constexpr u32 bits = 12;  // bit 0: the kind-data set-up to use; bit 1: the partner
}  // namespace demo_desc
// Offset of the scene descriptor from the stack pointer; it has to fit the smaller of the two
// frames that create_scene_fighters is given, 56 bytes.
constexpr u32 kDemoDesc = 0x14;

// The slot check every slot operation makes: a slot of 6 or more (unsigned)
// is reported and asserted, which ends the run. A function that makes it more
// than once names itself and the check's place among them (its K-th report
// and assert).
template <u32 Caller, u32 K>
void report_bad_slot(Cpu& cpu, u32 slot) {
  // The report is a variadic call, and the PowerPC convention uses a condition bit to say whether
  // floats are passed; none are, so it is cleared first.
  clear_float_args_flag(cpu);
  call_args<Caller, at::OSReport, K>(cpu, at::bad_slot_format, slot);
  call_args<Caller, at::__assert, K>(cpu, at::player_source_name, kSlotCheckLine,
                                     sda_address(cpu, at::bad_slot_condition));
}
template <u32 Caller = kBody, u32 K = 0>
u32 checked(Cpu& cpu, u32 slot) {
  // Being unsigned, the test also catches negative slots: -1 arrives as 0xFFFFFFFF. The result is
  // the address of the slot's record, on which nearly every function below builds.
  if (slot >= ps::kCount) report_bad_slot<Caller, K>(cpu, slot);
  return ps::record(slot);
}

// A position is not an entity number: position 0 is the active fighter and 1 the other, and this
// byte says which entry each one uses. With index bytes 1 and 0, position 0 means entities[1].
// Fighters, positions, damage, falls and joystick counts are looked up this way.
u32 index_byte(Cpu& cpu, u32 rec, u32 position) { return rt::read8(cpu, rec + ps::entity_index + position); }
// The fighter GObj at a position (through its index byte), 0 when none.
u32 entity_at(Cpu& cpu, u32 rec, u32 position) {
  return rt::read32(cpu, rec + ps::entities + 4 * index_byte(cpu, rec, position));
}
u32 current_entity(Cpu& cpu, u32 rec) { return entity_at(cpu, rec, 0); }

// Positions 0 then 1, skipping an empty entity; the word is loaded again for the call.
template <class Body>
void for_each_fighter(Cpu& cpu, u32 rec, Body body) {
  for (u32 position = 0; position < 2; ++position) {
    if (entity_at(cpu, rec, position) == 0) continue;
    body(entity_at(cpu, rec, position));
  }
}

// Sign-extended, so a stored 0xFF comes back as -1, the value Player_80031AD0 tests for.
i32 kind_byte(Cpu& cpu, u32 entry, u32 field) { return i32(i8(rt::read8(cpu, entry + field))); }
bool has_kind(Cpu& cpu, u32 entry, u32 field) { return rt::read8(cpu, entry + field) != fm::kNoKind; }
// A character whose second fighter is a partner beside the first.
bool has_partner(Cpu& cpu, u32 entry) {
  // sub_sleeps tells the two sorts of second fighter apart: 0 for a partner that plays beside the
  // first, nonzero for an alternate form that starts asleep.
  return has_kind(cpu, entry, fm::sub_kind) && rt::read8(cpu, entry + fm::sub_sleeps) == 0;
}

// Bits count from the most significant one: n = 0 is 0x80 and n = 7 is 0x01.
u32 bit(Cpu& cpu, u32 rec, u32 byte, u32 n) { return u32(rt::read_bits(cpu, rec, byte, n, 1, false)); }
// Only the low bit of value is stored, so a value of 2 clears the flag.
void set_bit(Cpu& cpu, u32 rec, u32 byte, u32 n, u32 value) { rt::write_bits(cpu, rec, byte, n, 1, value & 1); }

// f1 as a float setter takes it on entry.
f64 float_in(Cpu& cpu) { return float_argument(cpu.regs.fpr[1].ps0); }
template <u32 Target>
void call_with_float(Cpu& cpu, u32 gobj, f64 value) {
  // Loads f1 anew for each call, because the previous callee may have changed it.
  cpu.regs.fpr[1].ps0 = value;
  call_args<kBody, Target>(cpu, gobj);
}

// Accessor shapes shared by the one-field getters and setters.
template <u32 Field>
void word_getter(Cpu& cpu) {
  // In these shapes r3 brings the slot and takes the result, and the template argument is the
  // field's offset in the slot record.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = rt::read32(cpu, checked(cpu, cpu.regs.gpr[3]) + Field);
}
template <u32 Field>
void word_setter(Cpu& cpu) {
  // Read ahead of the slot check, whose report and assert calls load r3 to r5 with their own
  // arguments.
  const u32 value = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::write32(cpu, checked(cpu, cpu.regs.gpr[3]) + Field, value);
}
template <u32 Field>
void byte_getter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Zero-extended, so the result is 0 to 255; signed_byte_getter is the one for fields that can
  // hold negative values.
  cpu.regs.gpr[3] = rt::read8(cpu, checked(cpu, cpu.regs.gpr[3]) + Field);
}
template <u32 Field>
void signed_byte_getter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // A stored 0xFF is returned as -1.
  cpu.regs.gpr[3] = u32(i32(i8(rt::read8(cpu, checked(cpu, cpu.regs.gpr[3]) + Field))));
}
template <u32 Field>
void byte_setter(Cpu& cpu) {
  const u32 value = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Keeps the low 8 bits: a value of 256 is stored as 0.
  rt::write8(cpu, checked(cpu, cpu.regs.gpr[3]) + Field, u8(value));
}
template <u32 Field>
void float_getter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.fpr[1].ps0 = f32_at(cpu, checked(cpu, cpu.regs.gpr[3]) + Field);
}
template <u32 Field>
void float_setter(Cpu& cpu) {
  // The float argument is taken from f1 before the slot check can make calls.
  const f64 value = float_in(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  store_f32(cpu, checked(cpu, cpu.regs.gpr[3]) + Field, value);
}
template <u32 Field>
void vector_out(Cpu& cpu) {
  // The destination address is saved first, for the same reason as the setters' value.
  const u32 dst = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::guest_memmove(cpu, dst, checked(cpu, cpu.regs.gpr[3]) + Field, ps::kVectorSize);
}
template <u32 Field>
void vector_in(Cpu& cpu) {
  const u32 src = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Copies one three-float vector from guest memory into the record.
  rt::guest_memmove(cpu, checked(cpu, cpu.regs.gpr[3]) + Field, src, ps::kVectorSize);
}
template <u32 Byte, u32 Bit, u32 Width = 1>
void bit_getter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Width is 1 for a flag; the two-bit field at bit 6 of more_flags uses 2.
  cpu.regs.gpr[3] = u32(rt::read_bits(cpu, checked(cpu, cpu.regs.gpr[3]), Byte, Bit, Width, false));
}
template <u32 Byte, u32 Bit, u32 Width = 1>
void bit_setter(Cpu& cpu) {
  const u32 value = u8(cpu.regs.gpr[4]);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The value is masked to the field's width and not turned into 0 or 1. For a one-bit flag 3 sets
  // it and 2 clears it; for a two-bit field 5 is stored as 1.
  rt::write_bits(cpu, checked(cpu, cpu.regs.gpr[3]), Byte, Bit, Width, value & ((1u << Width) - 1));
}
template <u32 Byte, u32 Bit, u32 Value>
void bit_store(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The value is fixed by the template, so r4 is ignored.
  set_bit(cpu, checked(cpu, cpu.regs.gpr[3]), Byte, Bit, Value);
}
// The slot's active fighter handed to a fighter-library function unchecked;
// its result stays where the callee leaves it.
template <u32 Target>
void active_fighter_call(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<kBody, Target>(cpu, current_entity(cpu, checked(cpu, slot)));
}
// The same with the active fighter allowed to be missing.
template <u32 Target, u32 NoFighter>
void optional_fighter_call(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Looked up once; a missing fighter yields the caller's NoFighter value and the library function
  // is not called.
  const u32 gobj = current_entity(cpu, checked(cpu, slot));
  if (gobj == 0)
    cpu.regs.gpr[3] = NoFighter;
  else
    call_args<kBody, Target>(cpu, gobj);
}
template <u32 Target>
void each_fighter_call(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], value = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The same r4 value goes to each existing fighter, read before the first call can change the
  // register.
  for_each_fighter(cpu, checked(cpu, slot), [&](u32 gobj) { call_args<kBody, Target>(cpu, gobj, value); });
}
// A call handed on with r3 as it came and its result left in place.
template <u32 Target>
void forward_r3(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, Target>(cpu, cpu.regs.gpr[3]);
}
template <u32 Offset>
void stats_address(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The match statistics lie inside the slot record, and Offset picks the part wanted. The damage
  // log and action statistics code get their blocks through this.
  cpu.regs.gpr[3] = checked(cpu, cpu.regs.gpr[3]) + ps::match_stats + Offset;
}

// The second argument chooses the kind: 0 the first fighter's, 1 the second's, and any other value
// gives -1 without a look at the table.
u32 mapped_kind(Cpu& cpu, u32 character, u32 which) {
  const u32 entry = fm::entry(character);
  if (which == 1) return u32(kind_byte(cpu, entry, fm::sub_kind));
  if (which == 0) return u32(kind_byte(cpu, entry, fm::kind));
  return kNoKindResult;
}

// Input is switched only for the fighters of a human or computer player.
template <u32 Switch>
void switch_input(Cpu& cpu, u32 rec) {
  // Types 2 and 3, scene fighters and empty slots, are left out.
  if (rt::read32(cpu, rec + ps::slot_type) > 1) return;
  for_each_fighter(cpu, rec, [&](u32 gobj) { call_args<kBody, Switch>(cpu, gobj); });
}

void Player_GetPtrForSlot(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = checked(cpu, cpu.regs.gpr[3]);
}

void Player_80031790(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  switch_input<at::ftLib_DisableInput>(cpu, checked(cpu, slot));
}

void Player_80031848(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  switch_input<at::ftLib_EnableInput>(cpu, checked(cpu, slot));
}

// Enables input for the whole field. The loop bound keeps the slot in range, so the records are
// taken without the check.
void Player_80031900(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 slot = 0; slot < ps::kCount; ++slot) switch_input<at::ftLib_EnableInput>(cpu, ps::record(slot));
}

// want nonzero: do both fighters exist; want 0: does neither.
void Player_800319C4(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], want = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  // With exactly one fighter present the answer is 0 for either question. Player_80031FB0 asks
  // with want 0 to learn whether the last fighter is gone.
  for (u32 position = 0; position < 2; ++position) {
    const u32 gobj = entity_at(cpu, rec, position);
    if ((want != 0 && gobj == 0) || (want == 0 && gobj != 0)) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  cpu.regs.gpr[3] = 1;
}

// Fills a spawn descriptor in guest stack memory and returns the fighter that Fighter_Create makes
// from it. K tells the two call sites apart.
template <u32 K>
u32 create_match_fighter(Cpu& cpu, u32 desc, u32 entry, u32 kind_field, u32 slot, u32 second, u32 asleep) {
  // The kind is written as a sign-extended word, although the table holds a byte.
  rt::write32(cpu, desc + fighter_spawn_desc::kind, u32(kind_byte(cpu, entry, kind_field)));
  rt::write8(cpu, desc + fighter_spawn_desc::slot, u8(slot));
  set_flag(cpu, desc, fighter_spawn_desc::is_sub_fighter, second);
  set_flag(cpu, desc, fighter_spawn_desc::skip_entry, asleep);
  rt::write8(cpu, desc + fighter_spawn_desc::spawn_x5, 0xFF);
  return call_args<at::Player_80031AD0, at::Fighter_Create, K>(cpu, desc);
}

// Creates the fighters of a slot from its character: the first kind, then the second if the
// character has one. It sets the slot's state to 2 and finally calls the slot's struct_func, if
// one is set.
void Player_80031AD0(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  u32 rec = checked<at::Player_80031AD0, 0>(cpu, slot);
  const u32 entry = fm::entry(rt::read32(cpu, rec + ps::character));
  // Set before any fighter exists; Player_80031FB0 and Player_80032070 later rely on this bit to
  // know that a second one belongs to the slot.
  if (has_kind(cpu, entry, fm::sub_kind)) set_bit(cpu, rec, ps::flags, ps::kHasSecondFighterBit, 1);
  rec = checked<at::Player_80031AD0, 1>(cpu, slot);
  // Stored straight into entities[0], not through the index bytes, so the first kind owns entry 0
  // whatever position is active.
  rt::write32(cpu, rec + ps::entities, create_match_fighter<0>(cpu, sp + kSpawnDescFirst, entry, fm::kind, slot, 0, 0));
  rt::write32(cpu, rec + ps::state, kMatchFightersCreated);
  if (kind_byte(cpu, entry, fm::sub_kind) != -1) {
    rec = checked<at::Player_80031AD0, 2>(cpu, slot);
    // An alternate form is created asleep, a partner awake.
    const u32 asleep = rt::read8(cpu, entry + fm::sub_sleeps) & 1;
    const u32 gobj = create_match_fighter<1>(cpu, sp + kSpawnDescSecond, entry, fm::sub_kind, slot, 1, asleep);
    rt::write32(cpu, rec + ps::entities + 4, gobj);
    // State was set to 2 above, so a 1 found here was written while the second fighter was being
    // created; that value is kept.
    if (rt::read32(cpu, rec + ps::state) != 1) rt::write32(cpu, rec + ps::state, kMatchFightersCreated);
  }
  // With any other state the callback is skipped.
  if (rt::read32(cpu, rec + ps::state) != kMatchFightersCreated) return;
  const u32 func = rt::read32(cpu, rec + ps::struct_func);
  if (func == 0) return;
  // The callback is a guest function pointer and receives the slot number as its argument.
  cpu.regs.gpr[3] = slot;
  call_pointer_from<at::Player_80031AD0>(cpu, func);
}

// The per-kind data request for both of a character's kinds.
template <u32 Caller, u32 KindData>
void request_kind_data(Cpu& cpu) {
  // The second argument is narrowed to a byte before it is passed on.
  const u32 character = cpu.regs.gpr[3], arg = u8(cpu.regs.gpr[4]);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 entry = fm::entry(character);
  // A kind the character does not have is skipped, so a character without a second fighter causes
  // one request.
  if (has_kind(cpu, entry, fm::kind)) call_args<Caller, KindData, 0>(cpu, kind_byte(cpu, entry, fm::kind), arg);
  if (has_kind(cpu, entry, fm::sub_kind)) call_args<Caller, KindData, 1>(cpu, kind_byte(cpu, entry, fm::sub_kind), arg);
}

// The two entry points differ only in the ftData function they hand the kinds to.
void Player_80031CB0(Cpu& cpu) { request_kind_data<at::Player_80031CB0, at::ftData_800855C8>(cpu); }
void Player_80031D2C(Cpu& cpu) { request_kind_data<at::Player_80031D2C, at::ftData_8008578C>(cpu); }

void Player_80031DA8(Cpu& cpu) { forward_r3<at::ftPv_SpecialN_800EED50>(cpu); }

// Calls func with each kind of every slot that has fighters.
void Player_80031DC8(Cpu& cpu) {
  const u32 func = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 slot = 0; slot < ps::kCount; ++slot) {
    const u32 rec = ps::record(slot);
    // State 0 means the slot has no match fighters, and its character is then not looked up.
    if (rt::read32(cpu, rec + ps::state) == 0) continue;
    const u32 entry = fm::entry(rt::read32(cpu, rec + ps::character));
    set_args(cpu, {u32(kind_byte(cpu, entry, fm::kind)), 0});
    call_pointer_from<at::Player_80031DC8, 0>(cpu, func);
    if (!has_kind(cpu, entry, fm::sub_kind)) continue;
    // The arguments are set again because the first callback may have changed the registers.
    set_args(cpu, {u32(kind_byte(cpu, entry, fm::sub_kind)), 0});
    call_pointer_from<at::Player_80031DC8, 1>(cpu, func);
  }
}

// The entity words stay: freeing a fighter runs its unload, which forgets it.
void Player_80031EBC(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  // Works by position, so the active fighter is freed before the other.
  for (u32 position = 0; position < 2; ++position) {
    const u32 gobj = entity_at(cpu, rec, position);
    if (gobj == 0) continue;
    // Only an awake fighter goes through ftCo_800D4F24 first; a sleeping one is freed directly.
    if (call_args<kBody, at::ftLib_IsSleeping>(cpu, gobj) == 0) call_args<kBody, at::ftCo_800D4F24>(cpu, gobj, 1);
    // The word is read again, since the call above may have altered the record.
    call_args<kBody, at::TUL_GObjFree>(cpu, entity_at(cpu, rec, position));
  }
}

// Forgets the fighter at one position, and returns the slot's state to 0 once no fighter is left.
void Player_80031FB0(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], which = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 rec = checked(cpu, slot);
  rt::write32(cpu, rec + ps::entities + 4 * index_byte(cpu, rec, which), 0);
  // A character with a second fighter keeps its state until both entries are empty: removing the
  // first of two returns here, removing the last falls through. Without the flag the state is
  // cleared at once.
  if (bit(cpu, rec, ps::flags, ps::kHasSecondFighterBit) != 0 &&
      call_args<kBody, at::Player_800319C4>(cpu, slot, 0) == 0)
    return;
  rt::write32(cpu, rec + ps::state, 0);
}

// A nonzero flag concerns the second fighter alone, and only while the active one is in rebirth.
// With flag 0 the active fighter is handled, then a partner that is asleep, and the HUD is told
// afterwards.
void Player_80032070(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], flag = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  if (flag != 0) {
    if (call_args<kBody, at::ftLib_IsRebirth>(cpu, current_entity(cpu, rec)) == 0) return;
    call_args<at::Player_80032070, at::ftCo_800D4FF4, 0>(cpu, entity_at(cpu, rec, 1));
    return;
  }
  call_args<at::Player_80032070, at::ftCo_800D4FF4, 1>(cpu, current_entity(cpu, rec));
  // An alternate form is passed over here because it is meant to sleep while the other form is in
  // use. The tests run left to right, so the sleep query is made only for a slot that has a second
  // fighter.
  if (bit(cpu, rec, ps::flags, ps::kHasSecondFighterBit) != 0 &&
      rt::read8(cpu, fm::entry(rt::read32(cpu, rec + ps::character)) + fm::sub_sleeps) == 0 &&
      call_args<kBody, at::ftLib_IsSleeping>(cpu, entity_at(cpu, rec, 1)) != 0)
    call_args<at::Player_80032070, at::ftCo_800D4FF4, 2>(cpu, entity_at(cpu, rec, 1));
  call_args<kBody, at::ifStatus_802F6E1C>(cpu, slot);
}

// The answer is whatever the library call leaves in r3, for the active fighter.
void Player_8003219C(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<kBody, at::ftLib_IsSleeping>(cpu, current_entity(cpu, checked(cpu, slot)));
}

// In play: the slot's match fighters exist and the current one is awake.
void Player_8003221C(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Asked first because before the fighters are created the active entry can be 0, which must not
  // reach the sleep query.
  if (call_args<kBody, at::Player_GetPlayerState>(cpu, slot) != kMatchFightersCreated) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 asleep = call_args<kBody, at::ftLib_IsSleeping>(cpu, current_entity(cpu, checked(cpu, slot)));
  // Turns the answer around into exactly 1 or 0.
  cpu.regs.gpr[3] = asleep == 0 ? 1 : 0;
}

void Player_GetPlayerState(Cpu& cpu) { word_getter<ps::state>(cpu); }
void Player_GetPlayerCharacter(Cpu& cpu) { word_getter<ps::character>(cpu); }
void Player_SetPlayerCharacter(Cpu& cpu) { word_setter<ps::character>(cpu); }
void Player_GetPlayerSlotType(Cpu& cpu) { word_getter<ps::slot_type>(cpu); }

// The partner of a human or computer player counts as a computer player.
void Player_8003248C(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], which = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 rec = checked(cpu, slot);
  // A scene fighter or an empty slot (types 2 and 3) keeps its own type even when the second
  // fighter is asked about, as does an alternate form.
  if (which == 1 && rt::read8(cpu, fm::entry(rt::read32(cpu, rec + ps::character)) + fm::sub_sleeps) == 0 &&
      rt::read32(cpu, rec + ps::slot_type) <= 1) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = rt::read32(cpu, rec + ps::slot_type);
}

void Player_SetSlottype(Cpu& cpu) { word_setter<ps::slot_type>(cpu); }

// Takes a character number directly; Player_80032610 does the same lookup for the character set in
// a slot.
void Player_800325C8(Cpu& cpu) { cpu.regs.gpr[3] = mapped_kind(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

void Player_80032610(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], which = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = mapped_kind(cpu, rt::read32(cpu, checked(cpu, slot) + ps::character), which);
}

// Twelve bytes per entry, chosen by the index byte, so a stored position follows its fighter
// through a swap.
u32 position_vector(Cpu& cpu, u32 rec, u32 position) {
  return rec + ps::positions + ps::kVectorSize * index_byte(cpu, rec, position);
}

// Copies out the active fighter's stored position; the fighter itself is not asked.
void Player_LoadPlayerCoords(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], dst = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::guest_memmove(cpu, dst, position_vector(cpu, checked(cpu, slot), 0), ps::kVectorSize);
}

// Writes both entries whether or not a fighter exists there, so one created later starts from a
// defined position.
void copy_into_both(Cpu& cpu, u32 rec, u32 src) {
  rt::guest_memmove(cpu, position_vector(cpu, rec, 0), src, ps::kVectorSize);
  rt::guest_memmove(cpu, position_vector(cpu, rec, 1), src, ps::kVectorSize);
}

// Changes the stored positions only; fighters already on the field are not moved.
void Player_80032768(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], src = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  copy_into_both(cpu, checked(cpu, slot), src);
}

// Sets the stored position of one fighter, named by position.
void Player_80032828(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], which = cpu.regs.gpr[4], src = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::guest_memmove(cpu, position_vector(cpu, checked(cpu, slot), which), src, ps::kVectorSize);
}

void Player_800328D4(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], src = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The slot is checked twice on the way, each check numbered for its own report.
  checked<at::Player_800328D4, 0>(cpu, slot);
  const u32 rec = checked<at::Player_800328D4, 1>(cpu, slot);
  copy_into_both(cpu, rec, src);
  // Runs after the copy, so the called function can find the new position in the record.
  for_each_fighter(cpu, rec, [&](u32 gobj) { call_args<kBody, at::ftLib_80087140>(cpu, gobj); });
}

void Player_80032A04(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], src = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  for (u32 position = 0; position < 2; ++position) {
    rt::guest_memmove(cpu, position_vector(cpu, rec, position), src, ps::kVectorSize);
    // Record and fighter are both given the position, the record first. An empty position still
    // has its entry updated.
    if (entity_at(cpu, rec, position) != 0) call_args<kBody, at::ftLib_SetPos>(cpu, entity_at(cpu, rec, position), src);
  }
}

// The slot's facing is stored once per position, with or without a fighter.
void Player_SetPlayerAndEntityFacingDirection(Cpu& cpu) {
  // The direction is also passed to each existing fighter, through f1.
  const u32 slot = cpu.regs.gpr[3];
  const f64 direction = float_in(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  for (u32 position = 0; position < 2; ++position) {
    store_f32(cpu, rec + ps::facing_direction, direction);
    if (entity_at(cpu, rec, position) != 0)
      call_with_float<at::ftDemo_SetFacingDirection>(cpu, entity_at(cpu, rec, position), direction);
  }
}

// The fighter's scale relative to the slot's model scale.
void Player_80032BB0(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 rec = checked(cpu, slot);
  call_args<kBody, at::ftLib_800869F8>(cpu, current_entity(cpu, rec));
  // The library call leaves the fighter's scale in f1, so it has to be taken before f1 is reused
  // for the result.
  const f64 value = cpu.regs.fpr[1].ps0;
  // A fighter at scale 1.5 in a slot with model scale 2 gives 0.75. The model scale must not be 0;
  // the reset sets it to 1.
  const f64 ratio = ppc::fdivs(value, f32_at(cpu, rec + ps::model_scale));
  cpu.regs.fpr[1] = {ratio, ratio};
}

// Stores the model scale and applies it to the existing fighters; Player_SetModelScale changes the
// stored value alone.
void Player_SetScale(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  const f64 scale = float_in(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  store_f32(cpu, rec + ps::model_scale, scale);
  for_each_fighter(cpu, rec, [&](u32 gobj) { call_with_float<at::ftLib_SetScale>(cpu, gobj, scale); });
}

void Player_GetSpawnPlatformPos(Cpu& cpu) { vector_out<ps::spawn_platform_pos>(cpu); }
void Player_SetSpawnPlatformPos(Cpu& cpu) { vector_in<ps::spawn_platform_pos>(cpu); }
void Player_GetSomePos(Cpu& cpu) { vector_out<ps::some_pos>(cpu); }
void Player_SetSomePos(Cpu& cpu) { vector_in<ps::some_pos>(cpu); }

// Read as signed: the reset stores 0xFF, which comes back as -1.
void Player_80032F30(Cpu& cpu) { signed_byte_getter<ps::unk4E>(cpu); }
void Player_80032FA4(Cpu& cpu) { byte_setter<ps::unk4E>(cpu); }

void Player_GetFacingDirection(Cpu& cpu) { float_getter<ps::facing_direction>(cpu); }
// Changes only the slot's value; Player_SetPlayerAndEntityFacingDirection also turns the fighters.
void Player_SetFacingDirection(Cpu& cpu) { float_setter<ps::facing_direction>(cpu); }

void Player_SetFacingDirectionConditional(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], skip = cpu.regs.gpr[4];
  const f64 direction = float_in(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // A nonzero r4 leaves everything as it is, and the slot is then not checked either.
  if (skip != 0) return;
  store_f32(cpu, checked(cpu, slot) + ps::facing_direction, direction);
}

void Player_GetCostumeId(Cpu& cpu) { byte_getter<ps::costume_id>(cpu); }
void Player_SetCostumeId(Cpu& cpu) { byte_setter<ps::costume_id>(cpu); }
void Player_GetSubColor(Cpu& cpu) { byte_getter<ps::subcolor>(cpu); }
void Player_SetSubColor(Cpu& cpu) { byte_setter<ps::subcolor>(cpu); }
void Player_GetTeam(Cpu& cpu) { byte_getter<ps::team>(cpu); }
void Player_SetTeam(Cpu& cpu) { byte_setter<ps::team>(cpu); }
void Player_GetPadPort(Cpu& cpu) { byte_getter<ps::pad_port>(cpu); }
void Player_SetPadPort(Cpu& cpu) { byte_setter<ps::pad_port>(cpu); }
void Player_GetCpuLevel(Cpu& cpu) { byte_getter<ps::cpu_level>(cpu); }

// The slot's CPU setting, and each fighter's CPU control told the new value
// as it came (all 32 bits).
template <u32 Field, u32 FighterSetter>
void cpu_setting(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], value = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  // A value of 300 is stored as 44, while the fighters are passed 300.
  rt::write8(cpu, rec + Field, u8(value));
  for_each_fighter(cpu, rec, [&](u32 gobj) { call_args<kBody, FighterSetter>(cpu, gobj, value); });
}

void Player_SetPlayerAndEntityCpuLevel(Cpu& cpu) { cpu_setting<ps::cpu_level, at::ft_80087BEC>(cpu); }
void Player_GetCpuType(Cpu& cpu) { byte_getter<ps::cpu_type>(cpu); }
void Player_SetPlayerAndEntityCpuType(Cpu& cpu) { cpu_setting<ps::cpu_type, at::ft_80087BC0>(cpu); }
void Player_GetHandicap(Cpu& cpu) { byte_getter<ps::handicap>(cpu); }
void Player_SetHandicap(Cpu& cpu) { byte_setter<ps::handicap>(cpu); }
// Only read here; the reset gives the field 1.0.
void Player_GetUnk50(Cpu& cpu) { float_getter<ps::unk50>(cpu); }
void Player_GetAttackRatio(Cpu& cpu) { float_getter<ps::attack_ratio>(cpu); }
void Player_SetAttackRatio(Cpu& cpu) { float_setter<ps::attack_ratio>(cpu); }
void Player_GetDefenseRatio(Cpu& cpu) { float_getter<ps::defense_ratio>(cpu); }
void Player_SetDefenseRatio(Cpu& cpu) { float_setter<ps::defense_ratio>(cpu); }
void Player_GetModelScale(Cpu& cpu) { float_getter<ps::model_scale>(cpu); }
void Player_SetModelScale(Cpu& cpu) { float_setter<ps::model_scale>(cpu); }

void Player_80033BB8(Cpu& cpu) { forward_r3<at::gm_8016C5C0>(cpu); }

// Signed, so a stored byte of 0xFF reads as -1 and 200 reads as -56.
void Player_GetStocks(Cpu& cpu) { signed_byte_getter<ps::stocks>(cpu); }

// Always slot 0, so there is no argument to check.
void Player_GetP1Stock(Cpu& cpu) { cpu.regs.gpr[3] = u32(i32(i8(rt::read8(cpu, ps::record(0) + ps::stocks)))); }

void Player_SetStocks(Cpu& cpu) { byte_setter<ps::stocks>(cpu); }

// A stock count of 0 or below is left as it is.
void Player_LoseStock(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 at_stocks = checked(cpu, cpu.regs.gpr[3]) + ps::stocks;
  // Compared as signed: a byte from 0x80 up counts as below zero and is not lowered.
  if (i8(rt::read8(cpu, at_stocks)) <= 0) return;
  rt::write8(cpu, at_stocks, u8(rt::read8(cpu, at_stocks) - 1));
}

void Player_GetCoins(Cpu& cpu) { word_getter<ps::coins>(cpu); }
void Player_SetCoins(Cpu& cpu) { word_setter<ps::coins>(cpu); }
void Player_GetTotalCoins(Cpu& cpu) { word_getter<ps::total_coins>(cpu); }
void Player_SetTotalCoins(Cpu& cpu) { word_setter<ps::total_coins>(cpu); }
void Player_GetUnk98(Cpu& cpu) { word_getter<ps::unk98>(cpu); }
void Player_SetUnk98(Cpu& cpu) { word_setter<ps::unk98>(cpu); }
void Player_GetUnk9C(Cpu& cpu) { word_getter<ps::unk9C>(cpu); }
void Player_SetUnk9C(Cpu& cpu) { word_setter<ps::unk9C>(cpu); }

void Player_GetEntity(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Returns 0 when the active position has no fighter.
  cpu.regs.gpr[3] = current_entity(cpu, checked(cpu, cpu.regs.gpr[3]));
}

// The argument is a position, not an entity number, so after a swap position 0 gives the other
// fighter.
void Player_GetEntityAtIndex(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], position = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = entity_at(cpu, checked(cpu, slot), position);
}

// Both index bytes are read before either is written.
void Player_SwapTransformedStates(Cpu& cpu) {
  // Only the index bytes trade places; the fighters and their data stay where they are and are
  // reached through the other position. With bytes 0 and 1, swapping positions 0 and 1 gives 1 and
  // 0, and Player_GetEntity then returns entities[1]. Equal positions change nothing.
  const u32 slot = cpu.regs.gpr[3], i = cpu.regs.gpr[4], j = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 rec = checked(cpu, slot);
  const u8 a = u8(index_byte(cpu, rec, i));
  const u8 b = u8(index_byte(cpu, rec, j));
  rt::write8(cpu, rec + ps::entity_index + i, b);
  rt::write8(cpu, rec + ps::entity_index + j, a);
}

// Two bytes per entry, chosen through the index byte.
u32 damage_entry(Cpu& cpu, u32 rec, u32 position) { return rec + ps::hud_damage + 2 * index_byte(cpu, rec, position); }
i32 signed_half(Cpu& cpu, u32 addr) { return i32(i16(rt::read16(cpu, addr))); }

void Player_GetDamage(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The active fighter's damage as shown to the HUD, read as a signed half.
  cpu.regs.gpr[3] = u32(signed_half(cpu, damage_entry(cpu, checked(cpu, cpu.regs.gpr[3]), 0)));
}

// Each entry named by the index pair, and each live fighter right after its own entry.
void Player_SetHUDDamage(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], damage = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  for (u32 position = 0; position < 2; ++position) {
    // The record keeps the low 16 bits, while the fighter is passed the whole word.
    rt::write16(cpu, damage_entry(cpu, rec, position), u16(damage));
    if (entity_at(cpu, rec, position) == 0) continue;
    call_args<kBody, at::ftLib_SetPercent>(cpu, entity_at(cpu, rec, position), damage);
  }
}

// The slot check as the guest's blocks make it, on the register that holds
// the slot: below 0, then 6 or more, both signed, go to the report and the
// assert, whose return leads on to the pass block.
struct SlotCheckBlocks {
  // Guest addresses of the blocks that make up one check. They serve as program-counter values, so
  // each function that runs the check supplies its own set.
  u32 test_high;
  u32 report;
  u32 assert_call;
  u32 pass;
};

u32 slot_sign_test(rt::Regs& r, u32 slot_reg, const SlotCheckBlocks& blocks) {
  // Performs the comparison on the guest's condition register as well, which has to end up as the
  // guest code would leave it.
  ppc::cmpw(r, 0, r.gpr[slot_reg], 0);
  return i32(r.gpr[slot_reg]) < 0 ? blocks.report : blocks.test_high;
}

// Runs the single block named by pc and returns the address of the next one; the caller loops
// until that is the pass block. The slot is read from a register that calls preserve, so it
// survives the report and the assert.
u32 slot_check_block(Cpu& cpu, u32 pc, u32 slot_reg, const SlotCheckBlocks& blocks, const char* function) {
  rt::Regs& r = cpu.regs;
  if (pc == blocks.test_high) {
    ppc::cmpw(r, 0, r.gpr[slot_reg], ps::kCount);
    return i32(r.gpr[slot_reg]) < i32(ps::kCount) ? blocks.pass : blocks.report;
  }
  if (pc == blocks.report) {
    // Same flag as in report_bad_slot: no floats are passed to the variadic report.
    r.cr &= ~rt::cr_bit(6);
    r.gpr[3] = at::bad_slot_format;
    r.gpr[4] = r.gpr[slot_reg];
    // The return address given to the callee is the block that follows.
    rt::call_guest(cpu, at::OSReport, blocks.assert_call);
    return blocks.assert_call;
  }
  if (pc == blocks.assert_call) {
    r.gpr[3] = at::player_source_name;
    r.gpr[4] = kSlotCheckLine;
    r.gpr[5] = sda_address(cpu, at::bad_slot_condition);
    rt::call_guest(cpu, at::__assert, blocks.pass);
    return blocks.pass;
  }
  // Reached when pc matches none of the blocks handled above.
  no_block(function, pc);
}

// The block addresses inside Player_SetHPByIndex.
constexpr SlotCheckBlocks kHpBlocks{0x80034440, 0x80034448, 0x8003445C, 0x80034470};

// Run on the guest's registers, which it leaves as the guest code does.
void Player_SetHPByIndex(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  // The three registers are saved at 36, 32 and 28 from the stack pointer; the restores at the end
  // must use the same offsets.
  save_gpr(cpu, 31, 36);
  save_gpr(cpu, 30, 32);
  save_gpr(cpu, 29, 28);
  // Argument copies go into r29 to r31 because the check's calls overwrite r3 to r5.
  r.gpr[31] = r.gpr[5];
  r.gpr[30] = r.gpr[4];
  r.gpr[29] = r.gpr[3];
  // For a good slot this takes two steps, the sign test and then the upper bound; a bad one passes
  // through the report and the assert as well.
  for (u32 pc = slot_sign_test(r, 29, kHpBlocks); pc != kHpBlocks.pass;)
    pc = slot_check_block(cpu, pc, 29, kHpBlocks, "Player_SetHPByIndex");
  // Only the record's damage entry is written; no fighter is told, unlike in Player_SetHUDDamage.
  r.gpr[5] = ps::record(r.gpr[29]);
  r.gpr[3] = r.gpr[5] + r.gpr[30];
  // The position is added to the record first, so this reads the index byte that belongs to it.
  const u32 index = rt::read8(cpu, r.gpr[3] + ps::entity_index);
  r.gpr[4] = u32(i32(i16(r.gpr[31])));
  r.gpr[3] = r.gpr[5] + 2 * index;
  rt::write16(cpu, r.gpr[3] + ps::hud_damage, u16(r.gpr[4]));
  // Offset 44 is 4 bytes above this 40-byte frame, where the return address was saved. It goes
  // through r0 into the link register below.
  restore_gpr(cpu, 0, 44);
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
  restore_gpr(cpu, 29, 28);
  // The frame is released after the restores, whose offsets are relative to r1.
  r.gpr[1] += 40;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

template <u32 Field>
void half_getter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = u32(signed_half(cpu, checked(cpu, cpu.regs.gpr[3]) + Field));
}

// Signed half, the amount from which remaining_hp subtracts the damage.
void Player_GetOtherStamina(Cpu& cpu) { half_getter<ps::other_stamina>(cpu); }

void Player_SetOtherStamina(Cpu& cpu) {
  const u32 value = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Keeps the low 16 bits, so values above 32767 read back as negative.
  rt::write16(cpu, checked(cpu, cpu.regs.gpr[3]) + ps::other_stamina, u16(value));
}

// Stamina left after the damage at a position, never below 0.
u32 remaining_hp(Cpu& cpu, u32 rec, u32 position) {
  const i32 stamina = signed_half(cpu, rec + ps::other_stamina);
  const i32 damage = signed_half(cpu, damage_entry(cpu, rec, position));
  // Stamina 150 with damage 60 leaves 90; damage of 150 or more gives 0 and not a negative number.
  return damage < stamina ? u32(stamina - damage) : 0;
}

void Player_GetRemainingHP(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Position 0, the active fighter; Player_GetRemainingHPByIndex takes the position from its
  // caller. Stamina is shared by the slot, damage is kept per fighter.
  cpu.regs.gpr[3] = remaining_hp(cpu, checked(cpu, cpu.regs.gpr[3]), 0);
}

// In the names of these accessors the bit number counts from the top of the byte, so bit 2 is mask
// 0x20.
void Player_GetMoreFlagsBit2(Cpu& cpu) { bit_getter<ps::more_flags, 2>(cpu); }
void Player_SetMoreFlagsBit2(Cpu& cpu) { bit_setter<ps::more_flags, 2>(cpu); }
void Player_GetMoreFlagsBit3(Cpu& cpu) { bit_getter<ps::more_flags, 3>(cpu); }
void Player_SetMoreFlagsBit3(Cpu& cpu) { bit_setter<ps::more_flags, 3>(cpu); }
void Player_SetMoreFlagsBit4(Cpu& cpu) { bit_setter<ps::more_flags, 4>(cpu); }
void Player_GetMoreFlagsBit4(Cpu& cpu) { bit_getter<ps::more_flags, 4>(cpu); }
void Player_GetMoreFlagsBit5(Cpu& cpu) { bit_getter<ps::more_flags, 5>(cpu); }
void Player_SetMoreFlagsBit5(Cpu& cpu) { bit_setter<ps::more_flags, 5>(cpu); }
// A two-bit field covering bits 6 and 7, so it holds 0 to 3 and there is no separate accessor for
// bit 7.
void Player_GetMoreFlagsBit6(Cpu& cpu) { bit_getter<ps::more_flags, 6, 2>(cpu); }
void Player_SetMoreFlagsBit6(Cpu& cpu) { bit_setter<ps::more_flags, 6, 2>(cpu); }
void Player_GetFlagsAEBit0(Cpu& cpu) { bit_getter<ps::flags_ae, 0>(cpu); }
void Player_SetFlagsAEBit0(Cpu& cpu) { bit_setter<ps::flags_ae, 0>(cpu); }

void Player_GetRemainingHPByIndex(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], position = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = remaining_hp(cpu, checked(cpu, slot), position);
}

// Four bytes per entry, following the fighter through its index byte.
u32 falls_entry(Cpu& cpu, u32 rec, u32 position) { return rec + ps::falls + 4 * index_byte(cpu, rec, position); }

// An alternate form's falls count with the first fighter's; a partner's do not.
void Player_GetFalls(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 rec = checked(cpu, cpu.regs.gpr[3]);
  const u32 entry = fm::entry(rt::read32(cpu, rec + ps::character));
  const bool alternate_form = has_kind(cpu, entry, fm::sub_kind) && rt::read8(cpu, entry + fm::sub_sleeps) != 0;
  // For an alternate form with 2 falls at position 0 and 1 at position 1 the result is 3; for a
  // partner it would be 2.
  u32 falls = rt::read32(cpu, falls_entry(cpu, rec, 0));
  if (alternate_form) falls += rt::read32(cpu, falls_entry(cpu, rec, 1));
  cpu.regs.gpr[3] = falls;
}

void Player_GetFallsByIndex(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], position = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = rt::read32(cpu, falls_entry(cpu, checked(cpu, slot), position));
}

void Player_SetFalls(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], value = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Writes the active position's count alone. For a character with an alternate form
  // Player_GetFalls still adds the other entry to it.
  rt::write32(cpu, falls_entry(cpu, checked(cpu, slot), 0), value);
}

void Player_SetFallsByIndex(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], position = cpu.regs.gpr[4], value = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::write32(cpu, falls_entry(cpu, checked(cpu, slot), position), value);
}

void Player_GetKOsByPlayerIndex(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], victim = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // One word per victim slot. The victim number is not checked and must be 0 to 5.
  cpu.regs.gpr[3] = rt::read32(cpu, checked(cpu, slot) + ps::kos + 4 * victim);
}

// A KO that slot scored on victim, counted up to saturation; the HUD hears of
// it in any case.
void Player_UpdateKOsBySlot(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], second = cpu.regs.gpr[4], victim = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 rec = checked<at::Player_UpdateKOsBySlot, 0>(cpu, slot);
  // A KO credited to the slot's second fighter is neither counted nor shown.
  if (second != 0) return;
  const u32 kos = rec + ps::kos + 4 * victim;
  const u32 count = rt::read32(cpu, kos);
  // At the largest 32-bit value the count stands still instead of wrapping to 0.
  if (count != kNotRecorded) rt::write32(cpu, kos, count + 1);
  // Handled before the team comparison, which a self KO would pass as a hit on one's own team. It
  // is still counted in the slot's own entry.
  if (slot == victim) {
    call_args<kBody, at::ifStatus_802F6D10>(cpu, slot);
    return;
  }
  // When gm_8016B168 returns 0 the teams do not matter, and the HUD is given the victim only.
  if (call_args<kBody, at::gm_8016B168>(cpu) == 0) {
    call_args<at::Player_UpdateKOsBySlot, at::ifStatus_802F6AF8, 0>(cpu, victim);
    return;
  }
  const u32 scorer = checked<at::Player_UpdateKOsBySlot, 1>(cpu, slot);
  const u32 victim_rec = checked<at::Player_UpdateKOsBySlot, 2>(cpu, victim);
  // A KO on the scorer's own team goes to a different HUD function, which is also told who scored
  // it.
  if (rt::read8(cpu, scorer + ps::team) == rt::read8(cpu, victim_rec + ps::team))
    call_args<kBody, at::ifStatus_802F69C0>(cpu, victim, slot);
  else
    call_args<at::Player_UpdateKOsBySlot, at::ifStatus_802F6AF8, 1>(cpu, victim);
}

void Player_GetMatchFrameCount(Cpu& cpu) { word_getter<ps::match_frame_count>(cpu); }

// The first recording of a match stands.
void Player_UpdateMatchFrameCount(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], second = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  // The reset stores the not-recorded value, which opens the field for one write; later calls
  // leave it. A call for the second fighter records nothing.
  if (second != 0 || rt::read32(cpu, rec + ps::match_frame_count) != kNotRecorded) return;
  rt::write32(cpu, rec + ps::match_frame_count, call_args<kBody, at::gm_GetFrameCount>(cpu));
}

void Player_GetSelfDestructs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Zero-extended, so the range is 0 to 65535.
  cpu.regs.gpr[3] = rt::read16(cpu, checked(cpu, cpu.regs.gpr[3]) + ps::self_destructs);
}

// Values above the counter's range are ignored before the slot is looked at.
void Player_SetSelfDestructs(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], value = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // 65535 is still accepted; 65536 leaves the old count in place instead of being cut down to 0.
  if (value > 0xFFFF) return;
  rt::write16(cpu, checked(cpu, slot) + ps::self_destructs, u16(value));
}

// A saturated counter neither grows nor notifies.
void Player_IncSelfDestructs(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], second = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = checked(cpu, slot);
  // The slot is checked before this return, so a bad slot is reported for the second fighter too.
  if (second != 0) return;
  const u16 count = rt::read16(cpu, rec + ps::self_destructs);
  // Returning here keeps the count from wrapping to 0.
  if (count == 0xFFFF) return;
  rt::write16(cpu, rec + ps::self_destructs, u16(count + 1));
  call_args<kBody, at::ifStatus_802F6C04>(cpu, slot);
}

// The rumble switch counts only while the slot's match fighters exist.
u32 may_rumble(Cpu& cpu, u32 rec) {
  // Before creation and after both fighters are gone the answer is 0, however the switch is set.
  if (rt::read32(cpu, rec + ps::state) != kMatchFightersCreated) return 0;
  return bit(cpu, rec, ps::flags, ps::kRumbleBit);
}

void Player_800353BC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = may_rumble(cpu, checked(cpu, cpu.regs.gpr[3]));
}

// A slot's second fighter never rumbles.
void Player_8003544C(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], second = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // For the second fighter the slot is neither read nor checked.
  cpu.regs.gpr[3] = second != 0 ? 0 : may_rumble(cpu, checked(cpu, slot));
}

// Like the other bit setters, this one stores the low bit of r4.
void Player_SetFlagsBit0(Cpu& cpu) { bit_setter<ps::flags, 0>(cpu); }

void Player_GetNametagSlotID(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The setter stores a full word but only its low byte comes back: 0x120 reads as 0x20.
  cpu.regs.gpr[3] = rt::read32(cpu, checked(cpu, cpu.regs.gpr[3]) + ps::nametag_slot_id) & 0xFF;
}

void Player_SetNametagSlotID(Cpu& cpu) { word_setter<ps::nametag_slot_id>(cpu); }
void Player_GetFlagsBit1(Cpu& cpu) { bit_getter<ps::flags, 1>(cpu); }
// This flag has one operation to set it and one to clear it, and neither takes a value.
void Player_SetFlagsBit1(Cpu& cpu) { bit_store<ps::flags, 1, 1>(cpu); }
void Player_UnsetFlagsBit1(Cpu& cpu) { bit_store<ps::flags, 1, 0>(cpu); }
void Player_GetFlagsBit3(Cpu& cpu) { bit_getter<ps::flags, 3>(cpu); }
void Player_SetFlagsBit3(Cpu& cpu) { bit_setter<ps::flags, 3>(cpu); }
void Player_GetFlagsBit4(Cpu& cpu) { bit_getter<ps::flags, 4>(cpu); }
void Player_GetFlagsBit5(Cpu& cpu) { bit_getter<ps::flags, 5>(cpu); }
void Player_SetFlagsBit5(Cpu& cpu) { bit_setter<ps::flags, 5>(cpu); }
void Player_GetFlagsBit6(Cpu& cpu) { bit_getter<ps::flags, 6>(cpu); }
void Player_SetFlagsBit6(Cpu& cpu) { bit_setter<ps::flags, 6>(cpu); }
void Player_GetFlagsBit7(Cpu& cpu) { bit_getter<ps::flags, 7>(cpu); }
void Player_SetFlagsBit7(Cpu& cpu) { bit_setter<ps::flags, 7>(cpu); }
void Player_GetMoreFlagsBit0(Cpu& cpu) { bit_getter<ps::more_flags, 0>(cpu); }
void Player_GetMoreFlagsBit1(Cpu& cpu) { bit_getter<ps::more_flags, 1>(cpu); }
void Player_SetMoreFlagsBit1(Cpu& cpu) { bit_setter<ps::more_flags, 1>(cpu); }
void Player_GetUnk4D(Cpu& cpu) { byte_getter<ps::unk4D>(cpu); }
void Player_SetUnk4D(Cpu& cpu) { byte_setter<ps::unk4D>(cpu); }
void Player_GetFlagsAEBit1(Cpu& cpu) { bit_getter<ps::flags_ae, 1>(cpu); }

// The block addresses inside Player_SetFlagsAEBit1.
constexpr SlotCheckBlocks kAeBlocks{0x80035F08, 0x80035F10, 0x80035F24, 0x80035F38};

// Run on the guest's registers: r3 keeps the slot, which the byte-sized
// result hands back.
void Player_SetFlagsAEBit1(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_gpr(cpu, 31, 28);
  r.gpr[31] = r.gpr[4];
  save_gpr(cpu, 30, 24);
  // r30 carries the slot through the check. r3 itself is not changed when the slot is good.
  r.gpr[30] = r.gpr[3];
  for (u32 pc = slot_sign_test(r, 30, kAeBlocks); pc != kAeBlocks.pass;)
    pc = slot_check_block(cpu, pc, 30, kAeBlocks, "Player_SetFlagsAEBit1");
  // The record's address is built here in steps so that r4 and r5 end with the values the guest
  // code leaves.
  r.gpr[5] = r.gpr[30] * ps::kSize;
  r.gpr[4] = ps::kPlayerSlots + r.gpr[5];
  const u32 byte = rt::read8(cpu, r.gpr[4] + ps::flags_ae);
  // 0xBF keeps everything but bit 1, mask 0x40, which comes from the low bit of the value. Byte
  // 0x81 becomes 0xC1 for value 1 and stays 0x81 for value 2.
  r.gpr[0] = (byte & 0xBF) | ((r.gpr[31] << 6) & 0x40);
  rt::write8(cpu, r.gpr[4] + ps::flags_ae, u8(r.gpr[0]));
  // The saved return address lies 4 bytes above the 32-byte frame.
  restore_gpr(cpu, 0, 36);
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  r.gpr[1] += 32;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

void Player_GetUnk4C(Cpu& cpu) { byte_getter<ps::unk4C>(cpu); }
void Player_SetUnk4C(Cpu& cpu) { byte_setter<ps::unk4C>(cpu); }
void Player_80036058(Cpu& cpu) { active_fighter_call<at::ftLib_80086F4C>(cpu); }
void Player_800360D8(Cpu& cpu) { active_fighter_call<at::ftLib_GetNameTagHeight>(cpu); }
// The stored function is the one Player_80031AD0 calls with the slot number once the fighters have
// been created.
void Player_SetStructFunc(Cpu& cpu) { word_setter<ps::struct_func>(cpu); }
void Player_GetActionStats(Cpu& cpu) { stats_address<match_stats::action_stats>(cpu); }
// Also registered as Player_GetStaleMoveTableIndexPtr2: the queue opens the statistics.
void Player_GetStaleMoveTableIndexPtr(Cpu& cpu) { stats_address<0>(cpu); }
// Source of the per-player log that the damage-log functions read and write.
void Player_GetUnk6A8Ptr(Cpu& cpu) { stats_address<match_stats::damage_log>(cpu); }
// Without an active fighter the answer is -1.
void Player_80036394(Cpu& cpu) { optional_fighter_call<at::ftLib_GetKind, kNoKindResult>(cpu); }
// A missing fighter gives kNoPlayer, so the result can be told from a real slot.
void Player_80036428(Cpu& cpu) { optional_fighter_call<at::ftLib_GetLastAttackerSlot, ps::kNoPlayer>(cpu); }
void Player_SetUnk45(Cpu& cpu) { byte_setter<ps::unk45>(cpu); }

void Player_GetUnk45(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 rec = checked(cpu, cpu.regs.gpr[3]);
  // The stored byte counts for a human player only; every other slot type answers 4, whatever was
  // set.
  cpu.regs.gpr[3] = rt::read32(cpu, rec + ps::slot_type) != 0 ? kUnk45ForNonHuman : rt::read8(cpu, rec + ps::unk45);
}

u32 joystick_entry(Cpu& cpu, u32 rec, u32 position) {
  // Chosen through the index byte, so a count stays with its fighter across a swap.
  return rec + ps::joystick_counts + 4 * index_byte(cpu, rec, position);
}

void Player_UpdateJoystickCountByIndex(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], position = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 count = joystick_entry(cpu, checked(cpu, slot), position);
  // A plain 32-bit increment without a ceiling.
  rt::write32(cpu, count, rt::read32(cpu, count) + 1);
}

void Player_GetJoystickCountByIndex(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], position = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = rt::read32(cpu, joystick_entry(cpu, checked(cpu, slot), position));
}

void Player_800366DC(Cpu& cpu) { each_fighter_call<at::ft_80087AC0>(cpu); }

void Player_80036790(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  const f64 value = float_in(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The value is read once from f1 and loaded again for each fighter.
  for_each_fighter(cpu, checked(cpu, slot), [&](u32 gobj) { call_with_float<at::ftLib_80086A4C>(cpu, gobj, value); });
}

void Player_80036844(Cpu& cpu) { each_fighter_call<at::ft_80087BAC>(cpu); }
// Passes the active entry on without testing it, so the slot needs a fighter.
void Player_800368F8(Cpu& cpu) { active_fighter_call<at::ftLib_IsCameraSubjectInBounds>(cpu); }

void Player_80036978(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3], dst = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The callee writes the position to dst; the active entry is passed on without a test, so a
  // fighter must exist.
  call_args<kBody, at::ftLib_GetCameraSubjectBonePos>(cpu, current_entity(cpu, checked(cpu, slot)), dst);
}

// Every top-level field back to an empty position, in the guest's order; the
// facing direction and the statistics stay.
void Player_InitOrResetPlayer(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 rec = checked(cpu, slot);
  const auto w8 = [&](u32 offset, u8 v) { rt::write8(cpu, rec + offset, v); };
  const auto w16 = [&](u32 offset, u16 v) { rt::write16(cpu, rec + offset, v); };
  const auto w32 = [&](u32 offset, u32 v) { rt::write32(cpu, rec + offset, v); };
  // Vectors are cleared from the last component to the first, keeping the guest's order of writes.
  const auto zero_vector = [&](u32 offset) {
    w32(offset + 8, 0);
    w32(offset + 4, 0);
    w32(offset, 0);
  };
  // Clears the entries that the two index bytes name when it runs, so its result depends on
  // whether those bytes have been reset yet.
  const auto per_entity = [&](u32 offset, u32 size) {
    for (u32 position = 0; position < 2; ++position) {
      const u32 at_entry = offset + size * index_byte(cpu, rec, position);
      // Halves and words need different stores: a word write to the 2-byte damage entries would
      // spill into the neighbour.
      if (size == 2)
        w16(at_entry, 0);
      else
        w32(at_entry, 0);
    }
  };
  w32(ps::state, 0);
  w32(ps::character, kDefaultCharacter);
  // Runs on the index bytes as the last use of the slot left them. Both vectors are cleared as
  // long as the bytes are 0 and 1 in either order.
  for (u32 position = 0; position < 2; ++position)
    zero_vector(ps::positions + ps::kVectorSize * index_byte(cpu, rec, position));
  zero_vector(ps::spawn_platform_pos);
  zero_vector(ps::some_pos);
  w8(ps::costume_id, 0);
  w32(ps::slot_type, kEmptySlot);
  // Back to the unswapped pair. From here on position 0 means entry 0 and position 1 entry 1,
  // which the per_entity calls below depend on.
  w8(ps::entity_index, 0);
  w8(ps::other_entity_index, 1);
  for (const u32 offset : {ps::unk45, ps::subcolor, ps::team, ps::pad_port, ps::cpu_level}) w8(offset, 0);
  w8(ps::cpu_type, kDefaultCpuType);
  w8(ps::handicap, 0);
  w8(ps::unk4C, 0);
  w8(ps::unk4D, kDefaultUnk4D);
  // Reads back as -1 through the signed getter.
  w8(ps::unk4E, 0xFF);
  // Scales and ratios start at 1.0, not 0; model_scale is also the divisor in Player_80032BB0.
  for (const u32 offset : {ps::unk50, ps::attack_ratio, ps::defense_ratio, ps::model_scale}) w32(offset, kSingleOne);
  per_entity(ps::hud_damage, 2);
  w16(ps::other_stamina, 0);
  per_entity(ps::falls, 4);
  for (u32 victim = 0; victim < ps::kCount; ++victim) w32(ps::kos + 4 * victim, 0);
  // Lets Player_UpdateMatchFrameCount record once for the coming match.
  w32(ps::match_frame_count, kNotRecorded);
  w16(ps::self_destructs, 0);
  w8(ps::stocks, 0);
  for (const u32 offset : {ps::coins, ps::total_coins, ps::unk98, ps::unk9C}) w32(offset, 0);
  per_entity(ps::joystick_counts, 4);
  set_bit(cpu, rec, ps::flags, 0, 0);
  w32(ps::nametag_slot_id, 0);
  for (u32 n = 1; n < 8; ++n) set_bit(cpu, rec, ps::flags, n, 0);
  for (u32 n = 0; n < 6; ++n) set_bit(cpu, rec, ps::more_flags, n, 0);
  rt::write_bits(cpu, rec, ps::more_flags, 6, 2, 0);
  // Only these two bits of the byte are cleared; its other bits keep their value.
  set_bit(cpu, rec, ps::flags_ae, 0, 0);
  set_bit(cpu, rec, ps::flags_ae, 1, 0);
  // The entries are emptied without freeing anything, so fighters have to be destroyed first, for
  // instance through Player_80031EBC.
  per_entity(ps::entities, 4);
  // A callback has to be set again after each reset and before the fighters are created.
  w32(ps::struct_func, 0);
}

// The slot reset followed by a statistics step for the same slot.
template <u32 Then>
void reset_then(Cpu& cpu) {
  // Kept in a local because the reset call may change r3 before the second call needs the slot.
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<kBody, at::Player_InitOrResetPlayer>(cpu, slot);
  call_args<kBody, Then>(cpu, slot);
}

// The same reset and statistics pair that Player_InitAllPlayers runs for each slot.
void Player_80036CF0(Cpu& cpu) { reset_then<at::pl_8003891C>(cpu); }
void Player_80036D24(Cpu& cpu) { reset_then<at::pl_80038F10>(cpu); }

void Player_InitAllPlayers(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The stale-move and attack counters are shared by the players, so they are restarted once,
  // ahead of the loop over the slots.
  call_args<kBody, at::plStale_InitAttackInstance>(cpu);
  call_args<kBody, at::plAttack_80037590>(cpu);
  for (u32 slot = 0; slot < ps::kCount; ++slot) {
    call_args<kBody, at::Player_InitOrResetPlayer>(cpu, slot);
    call_args<kBody, at::pl_8003891C>(cpu, slot);
  }
}

// One-time set-up of the player object pool and the fighter code; it does not reset any slot.
void Player_80036DA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_ObjAllocInit>(cpu, at::Player_AllocData, kPlayerObjectSize, kPlayerObjectAlign);
  call_args<kBody, at::Fighter_FirstInitialize_80067A84>(cpu);
}

// The player common data: the loader stores the symbol's address into the
// frame's first local word, which holds the data's address.
void Player_80036DD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Eight bytes above the stack pointer lies the frame's first local word, which the loader fills
  // in.
  const u32 symbol = cpu.regs.gpr[1] + 8;
  clear_float_args_flag(cpu);
  // The symbol arguments come in pairs, where to store the address and which name to find; the
  // final 0 ends the list of this variadic call.
  call_args<kBody, at::lbArchive_LoadSymbols>(cpu, at::str_PdPmdat_start_of_data, symbol, at::str_plLoadCommonData, 0);
  // Two reads: the first gives the symbol's address, the second the data address held there. That
  // one is kept in the small data area for later use.
  rt::write32(cpu, sda_address(cpu, at::pl_804D6470), rt::read32(cpu, rt::read32(cpu, symbol)));
}

// An alternate form has no archive data of its own here.
void Player_80036E20(Cpu& cpu) {
  const u32 character = cpu.regs.gpr[3], a = cpu.regs.gpr[4], b = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 entry = fm::entry(character);
  call_args<at::Player_80036E20, at::ftDemo_SetArchiveData, 0>(cpu, kind_byte(cpu, entry, fm::kind), a, b);
  // A character with a partner therefore gets two calls with the same a and b, one per kind.
  if (has_partner(cpu, entry))
    call_args<at::Player_80036E20, at::ftDemo_SetArchiveData, 1>(cpu, kind_byte(cpu, entry, fm::sub_kind), a, b);
}

void Player_80036EA0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = current_entity(cpu, checked(cpu, cpu.regs.gpr[3]));
  // Returns 0 for a slot without an active fighter instead of asking the library.
  if (gobj == 0)
    cpu.regs.gpr[3] = 0;
  else
    call_args<kBody, at::ftLib_GetHipJObj>(cpu, gobj);
}

// Scene fighters: the first fighter and a partner, never an alternate form;
// the slot's state is left alone.
template <u32 Function, u32 Frame, u32 Setup>
void create_scene_fighters(Cpu& cpu) {
  // The descriptor is built once in guest stack memory and changed for the partner, so the order
  // of these writes matters.
  const u32 slot = cpu.regs.gpr[3], mode = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 desc = cpu.regs.gpr[1] + kDemoDesc;
  const u32 rec = checked(cpu, slot);
  const u32 entry = fm::entry(rt::read32(cpu, rec + ps::character));
  rt::write32(cpu, desc + demo_desc::kind, u32(kind_byte(cpu, entry, fm::kind)));
  rt::write8(cpu, desc + demo_desc::slot, u8(slot));
  // Bit 1 is 0 for the first fighter and is set to 1 below for the partner.
  rt::write_bits(cpu, desc, demo_desc::bits, 1, 1, 0);
  rt::write32(cpu, desc + demo_desc::mode, mode);
  // Bit 0 is the only field in which the two entry points differ.
  rt::write_bits(cpu, desc, demo_desc::bits, 0, 1, Setup);
  // Type 2 keeps these fighters out of the input switching, which handles types 0 and 1 only.
  rt::write32(cpu, rec + ps::slot_type, kSceneFighter);
  // Stored straight into entry 0, as for match fighters; the index bytes are not consulted.
  rt::write32(cpu, rec + ps::entities, call_args<Function, at::ftDemo_CreateFighter, 0>(cpu, desc));
  if (!has_partner(cpu, entry)) return;
  // Only the kind and the partner bit are rewritten; slot, mode and bit 0 carry over from the
  // first fighter.
  rt::write32(cpu, desc + demo_desc::kind, u32(kind_byte(cpu, entry, fm::sub_kind)));
  rt::write_bits(cpu, desc, demo_desc::bits, 1, 1, 1);
  rt::write32(cpu, rec + ps::entities + 4, call_args<Function, at::ftDemo_CreateFighter, 1>(cpu, desc));
}

// The two entry points differ in frame size and in the set-up bit passed to the descriptor.
void Player_80036F34(Cpu& cpu) { create_scene_fighters<at::Player_80036F34, 56, 0>(cpu); }
void Player_80037054(Cpu& cpu) { create_scene_fighters<at::Player_80037054, 64, 1>(cpu); }

// Each row names the guest address, the function behind it and the register that holds the result.
// Player_GetStaleMoveTableIndexPtr appears twice because two addresses share it.
constexpr game::Port kPorts[] = {
    {at::Player_GetPtrForSlot, Player_GetPtrForSlot, rt::return_kind::r3},
    {at::Player_80031790, Player_80031790, rt::return_kind::none},
    {at::Player_80031848, Player_80031848, rt::return_kind::none},
    {at::Player_80031900, Player_80031900, rt::return_kind::none},
    {at::Player_800319C4, Player_800319C4, rt::return_kind::r3},
    {at::Player_80031AD0, Player_80031AD0, rt::return_kind::none},
    {at::Player_80031CB0, Player_80031CB0, rt::return_kind::none},
    {at::Player_80031D2C, Player_80031D2C, rt::return_kind::none},
    {at::Player_80031DA8, Player_80031DA8, rt::return_kind::none},
    {at::Player_80031DC8, Player_80031DC8, rt::return_kind::none},
    {at::Player_80031EBC, Player_80031EBC, rt::return_kind::none},
    {at::Player_80031FB0, Player_80031FB0, rt::return_kind::none},
    {at::Player_80032070, Player_80032070, rt::return_kind::none},
    {at::Player_8003219C, Player_8003219C, rt::return_kind::r3},
    {at::Player_8003221C, Player_8003221C, rt::return_kind::r3},
    {at::Player_GetPlayerState, Player_GetPlayerState, rt::return_kind::r3},
    {at::Player_GetPlayerCharacter, Player_GetPlayerCharacter, rt::return_kind::r3},
    {at::Player_SetPlayerCharacter, Player_SetPlayerCharacter, rt::return_kind::none},
    {at::Player_GetPlayerSlotType, Player_GetPlayerSlotType, rt::return_kind::r3},
    {at::Player_8003248C, Player_8003248C, rt::return_kind::r3},
    {at::Player_SetSlottype, Player_SetSlottype, rt::return_kind::none},
    {at::Player_800325C8, Player_800325C8, rt::return_kind::r3_byte},
    {at::Player_80032610, Player_80032610, rt::return_kind::r3_byte},
    {at::Player_LoadPlayerCoords, Player_LoadPlayerCoords, rt::return_kind::none},
    {at::Player_80032768, Player_80032768, rt::return_kind::none},
    {at::Player_80032828, Player_80032828, rt::return_kind::none},
    {at::Player_800328D4, Player_800328D4, rt::return_kind::none},
    {at::Player_80032A04, Player_80032A04, rt::return_kind::none},
    {at::Player_SetPlayerAndEntityFacingDirection, Player_SetPlayerAndEntityFacingDirection, rt::return_kind::none},
    {at::Player_80032BB0, Player_80032BB0, rt::return_kind::f1},
    {at::Player_SetScale, Player_SetScale, rt::return_kind::none},
    {at::Player_GetSpawnPlatformPos, Player_GetSpawnPlatformPos, rt::return_kind::none},
    {at::Player_SetSpawnPlatformPos, Player_SetSpawnPlatformPos, rt::return_kind::none},
    {at::Player_GetSomePos, Player_GetSomePos, rt::return_kind::none},
    {at::Player_SetSomePos, Player_SetSomePos, rt::return_kind::none},
    {at::Player_80032F30, Player_80032F30, rt::return_kind::r3},
    {at::Player_80032FA4, Player_80032FA4, rt::return_kind::none},
    {at::Player_GetFacingDirection, Player_GetFacingDirection, rt::return_kind::f1},
    {at::Player_SetFacingDirection, Player_SetFacingDirection, rt::return_kind::none},
    {at::Player_SetFacingDirectionConditional, Player_SetFacingDirectionConditional, rt::return_kind::none},
    {at::Player_GetCostumeId, Player_GetCostumeId, rt::return_kind::r3},
    {at::Player_SetCostumeId, Player_SetCostumeId, rt::return_kind::none},
    {at::Player_GetSubColor, Player_GetSubColor, rt::return_kind::r3_byte},
    {at::Player_SetSubColor, Player_SetSubColor, rt::return_kind::none},
    {at::Player_GetTeam, Player_GetTeam, rt::return_kind::r3},
    {at::Player_SetTeam, Player_SetTeam, rt::return_kind::none},
    {at::Player_GetPadPort, Player_GetPadPort, rt::return_kind::r3},
    {at::Player_SetPadPort, Player_SetPadPort, rt::return_kind::none},
    {at::Player_GetCpuLevel, Player_GetCpuLevel, rt::return_kind::r3},
    {at::Player_SetPlayerAndEntityCpuLevel, Player_SetPlayerAndEntityCpuLevel, rt::return_kind::none},
    {at::Player_GetCpuType, Player_GetCpuType, rt::return_kind::r3},
    {at::Player_SetPlayerAndEntityCpuType, Player_SetPlayerAndEntityCpuType, rt::return_kind::none},
    {at::Player_GetHandicap, Player_GetHandicap, rt::return_kind::r3},
    {at::Player_SetHandicap, Player_SetHandicap, rt::return_kind::none},
    {at::Player_GetUnk50, Player_GetUnk50, rt::return_kind::f1},
    {at::Player_GetAttackRatio, Player_GetAttackRatio, rt::return_kind::f1},
    {at::Player_SetAttackRatio, Player_SetAttackRatio, rt::return_kind::none},
    {at::Player_GetDefenseRatio, Player_GetDefenseRatio, rt::return_kind::f1},
    {at::Player_SetDefenseRatio, Player_SetDefenseRatio, rt::return_kind::none},
    {at::Player_GetModelScale, Player_GetModelScale, rt::return_kind::f1},
    {at::Player_SetModelScale, Player_SetModelScale, rt::return_kind::none},
    {at::Player_80033BB8, Player_80033BB8, rt::return_kind::r3},
    {at::Player_GetStocks, Player_GetStocks, rt::return_kind::r3},
    {at::Player_GetP1Stock, Player_GetP1Stock, rt::return_kind::r3},
    {at::Player_SetStocks, Player_SetStocks, rt::return_kind::none},
    {at::Player_LoseStock, Player_LoseStock, rt::return_kind::none},
    {at::Player_GetCoins, Player_GetCoins, rt::return_kind::r3},
    {at::Player_SetCoins, Player_SetCoins, rt::return_kind::none},
    {at::Player_GetTotalCoins, Player_GetTotalCoins, rt::return_kind::r3},
    {at::Player_SetTotalCoins, Player_SetTotalCoins, rt::return_kind::none},
    {at::Player_GetUnk98, Player_GetUnk98, rt::return_kind::r3},
    {at::Player_SetUnk98, Player_SetUnk98, rt::return_kind::none},
    {at::Player_GetUnk9C, Player_GetUnk9C, rt::return_kind::r3},
    {at::Player_SetUnk9C, Player_SetUnk9C, rt::return_kind::none},
    {at::Player_GetEntity, Player_GetEntity, rt::return_kind::r3},
    {at::Player_GetEntityAtIndex, Player_GetEntityAtIndex, rt::return_kind::r3},
    {at::Player_SwapTransformedStates, Player_SwapTransformedStates, rt::return_kind::none},
    {at::Player_GetDamage, Player_GetDamage, rt::return_kind::r3},
    {at::Player_SetHUDDamage, Player_SetHUDDamage, rt::return_kind::none},
    {at::Player_SetHPByIndex, Player_SetHPByIndex, rt::return_kind::none},
    {at::Player_GetOtherStamina, Player_GetOtherStamina, rt::return_kind::r3},
    {at::Player_SetOtherStamina, Player_SetOtherStamina, rt::return_kind::none},
    {at::Player_GetRemainingHP, Player_GetRemainingHP, rt::return_kind::r3},
    {at::Player_GetMoreFlagsBit2, Player_GetMoreFlagsBit2, rt::return_kind::r3},
    {at::Player_SetMoreFlagsBit2, Player_SetMoreFlagsBit2, rt::return_kind::none},
    {at::Player_GetMoreFlagsBit3, Player_GetMoreFlagsBit3, rt::return_kind::r3},
    {at::Player_SetMoreFlagsBit3, Player_SetMoreFlagsBit3, rt::return_kind::none},
    {at::Player_SetMoreFlagsBit4, Player_SetMoreFlagsBit4, rt::return_kind::none},
    {at::Player_GetMoreFlagsBit4, Player_GetMoreFlagsBit4, rt::return_kind::r3},
    {at::Player_GetMoreFlagsBit5, Player_GetMoreFlagsBit5, rt::return_kind::r3},
    {at::Player_SetMoreFlagsBit5, Player_SetMoreFlagsBit5, rt::return_kind::none},
    {at::Player_GetMoreFlagsBit6, Player_GetMoreFlagsBit6, rt::return_kind::r3},
    {at::Player_SetMoreFlagsBit6, Player_SetMoreFlagsBit6, rt::return_kind::none},
    {at::Player_GetFlagsAEBit0, Player_GetFlagsAEBit0, rt::return_kind::r3_byte},
    {at::Player_SetFlagsAEBit0, Player_SetFlagsAEBit0, rt::return_kind::none},
    {at::Player_GetRemainingHPByIndex, Player_GetRemainingHPByIndex, rt::return_kind::r3},
    {at::Player_GetFalls, Player_GetFalls, rt::return_kind::r3},
    {at::Player_GetFallsByIndex, Player_GetFallsByIndex, rt::return_kind::r3},
    {at::Player_SetFalls, Player_SetFalls, rt::return_kind::none},
    {at::Player_SetFallsByIndex, Player_SetFallsByIndex, rt::return_kind::none},
    {at::Player_GetKOsByPlayerIndex, Player_GetKOsByPlayerIndex, rt::return_kind::r3},
    {at::Player_UpdateKOsBySlot, Player_UpdateKOsBySlot, rt::return_kind::none},
    {at::Player_GetMatchFrameCount, Player_GetMatchFrameCount, rt::return_kind::r3},
    {at::Player_UpdateMatchFrameCount, Player_UpdateMatchFrameCount, rt::return_kind::none},
    {at::Player_GetSelfDestructs, Player_GetSelfDestructs, rt::return_kind::r3},
    {at::Player_SetSelfDestructs, Player_SetSelfDestructs, rt::return_kind::none},
    {at::Player_IncSelfDestructs, Player_IncSelfDestructs, rt::return_kind::none},
    {at::Player_800353BC, Player_800353BC, rt::return_kind::r3},
    {at::Player_8003544C, Player_8003544C, rt::return_kind::r3},
    {at::Player_SetFlagsBit0, Player_SetFlagsBit0, rt::return_kind::none},
    {at::Player_GetNametagSlotID, Player_GetNametagSlotID, rt::return_kind::r3_byte},
    {at::Player_SetNametagSlotID, Player_SetNametagSlotID, rt::return_kind::none},
    {at::Player_GetFlagsBit1, Player_GetFlagsBit1, rt::return_kind::r3},
    {at::Player_SetFlagsBit1, Player_SetFlagsBit1, rt::return_kind::none},
    {at::Player_UnsetFlagsBit1, Player_UnsetFlagsBit1, rt::return_kind::none},
    {at::Player_GetFlagsBit3, Player_GetFlagsBit3, rt::return_kind::r3},
    {at::Player_SetFlagsBit3, Player_SetFlagsBit3, rt::return_kind::none},
    {at::Player_GetFlagsBit4, Player_GetFlagsBit4, rt::return_kind::r3},
    {at::Player_GetFlagsBit5, Player_GetFlagsBit5, rt::return_kind::r3_byte},
    {at::Player_SetFlagsBit5, Player_SetFlagsBit5, rt::return_kind::none},
    {at::Player_GetFlagsBit6, Player_GetFlagsBit6, rt::return_kind::r3_byte},
    {at::Player_SetFlagsBit6, Player_SetFlagsBit6, rt::return_kind::none},
    {at::Player_GetFlagsBit7, Player_GetFlagsBit7, rt::return_kind::r3_byte},
    {at::Player_SetFlagsBit7, Player_SetFlagsBit7, rt::return_kind::none},
    {at::Player_GetMoreFlagsBit0, Player_GetMoreFlagsBit0, rt::return_kind::r3},
    {at::Player_GetMoreFlagsBit1, Player_GetMoreFlagsBit1, rt::return_kind::r3},
    {at::Player_SetMoreFlagsBit1, Player_SetMoreFlagsBit1, rt::return_kind::none},
    {at::Player_GetUnk4D, Player_GetUnk4D, rt::return_kind::r3},
    {at::Player_SetUnk4D, Player_SetUnk4D, rt::return_kind::none},
    {at::Player_GetFlagsAEBit1, Player_GetFlagsAEBit1, rt::return_kind::r3_byte},
    {at::Player_SetFlagsAEBit1, Player_SetFlagsAEBit1, rt::return_kind::r3_byte},
    {at::Player_GetUnk4C, Player_GetUnk4C, rt::return_kind::r3},
    {at::Player_SetUnk4C, Player_SetUnk4C, rt::return_kind::none},
    {at::Player_80036058, Player_80036058, rt::return_kind::r3},
    {at::Player_800360D8, Player_800360D8, rt::return_kind::f1},
    {at::Player_SetStructFunc, Player_SetStructFunc, rt::return_kind::none},
    {at::Player_GetActionStats, Player_GetActionStats, rt::return_kind::r3},
    {at::Player_GetStaleMoveTableIndexPtr, Player_GetStaleMoveTableIndexPtr, rt::return_kind::r3},
    {at::Player_GetUnk6A8Ptr, Player_GetUnk6A8Ptr, rt::return_kind::r3},
    {at::Player_GetStaleMoveTableIndexPtr2, Player_GetStaleMoveTableIndexPtr, rt::return_kind::r3},
    {at::Player_80036394, Player_80036394, rt::return_kind::r3},
    {at::Player_80036428, Player_80036428, rt::return_kind::r3},
    {at::Player_SetUnk45, Player_SetUnk45, rt::return_kind::none},
    {at::Player_GetUnk45, Player_GetUnk45, rt::return_kind::r3},
    {at::Player_UpdateJoystickCountByIndex, Player_UpdateJoystickCountByIndex, rt::return_kind::none},
    {at::Player_GetJoystickCountByIndex, Player_GetJoystickCountByIndex, rt::return_kind::r3},
    {at::Player_800366DC, Player_800366DC, rt::return_kind::none},
    {at::Player_80036790, Player_80036790, rt::return_kind::none},
    {at::Player_80036844, Player_80036844, rt::return_kind::none},
    {at::Player_800368F8, Player_800368F8, rt::return_kind::r3},
    {at::Player_80036978, Player_80036978, rt::return_kind::none},
    {at::Player_InitOrResetPlayer, Player_InitOrResetPlayer, rt::return_kind::none},
    {at::Player_80036CF0, Player_80036CF0, rt::return_kind::none},
    {at::Player_80036D24, Player_80036D24, rt::return_kind::none},
    {at::Player_InitAllPlayers, Player_InitAllPlayers, rt::return_kind::none},
    {at::Player_80036DA4, Player_80036DA4, rt::return_kind::none},
    {at::Player_80036DD8, Player_80036DD8, rt::return_kind::none},
    {at::Player_80036E20, Player_80036E20, rt::return_kind::none},
    {at::Player_80036EA0, Player_80036EA0, rt::return_kind::r3},
    {at::Player_80036F34, Player_80036F34, rt::return_kind::none},
    {at::Player_80037054, Player_80037054, rt::return_kind::none},
};
// Rows are kept in ascending address order, checked at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_pl_player
