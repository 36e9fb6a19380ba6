// The opponent queue of single-player matches (computer opponents that enter
// one after another as earlier ones fall): its set-up, the random kinds,
// costumes and copy kinds of its entries, the per-frame entry of the next
// opponent, the copy data it needs loaded, and the kind icons the stock
// display shows.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"

namespace korv::game::tu::u_vantor_gm_gm_16A2 {
namespace {

namespace at {
// Runs a queue of computer opponents held in one block of guest memory, and beside it a list of
// kind and costume pairs for icons. The set-up function gm_8016A22C deals a kind, a costume and a
// copy kind to the entries; fn_8016A09C reserves player slots; fn_8016A4C8 then moves entries into
// empty reserved slots, highest index first, until the queue is spent and its opponents are out of
// stocks. It then marks the queue finished and calls the finish hook. State passes through guest
// memory and registers, and kPorts binds the functions to their guest addresses.
constexpr u32 memzero = 0x8000C160;
constexpr u32 Player_80031848 = 0x80031848;
constexpr u32 Player_80031AD0 = 0x80031AD0;
constexpr u32 Player_80031DA8 = 0x80031DA8;
constexpr u32 Player_GetPlayerState = 0x800322C0;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_800325C8 = 0x800325C8;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_GetCostumeId = 0x80033198;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetSubColor = 0x800332F4;
constexpr u32 Player_SetTeam = 0x800333E0;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_SetPlayerAndEntityCpuLevel = 0x800335B8;
constexpr u32 Player_SetPlayerAndEntityCpuType = 0x800336E0;
constexpr u32 Player_SetAttackRatio = 0x80033964;
constexpr u32 Player_SetDefenseRatio = 0x80033A50;
constexpr u32 Player_SetModelScale = 0x80033B3C;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_SetStocks = 0x80033C60;
constexpr u32 Player_SetHUDDamage = 0x80034330;
constexpr u32 Player_SetMoreFlagsBit5 = 0x80034990;
constexpr u32 Player_SetMoreFlagsBit6 = 0x80034A88;
constexpr u32 Player_SetFlagsAEBit0 = 0x80034B80;
constexpr u32 Player_SetFlagsBit0 = 0x800354E8;
constexpr u32 Player_SetNametagSlotID = 0x800355E0;
constexpr u32 Player_GetFlagsBit1 = 0x8003565C;
constexpr u32 Player_SetFlagsBit1 = 0x800356D0;
constexpr u32 Player_UnsetFlagsBit1 = 0x8003574C;
constexpr u32 Player_SetFlagsBit5 = 0x800359A8;
constexpr u32 Player_SetFlagsBit6 = 0x80035AA0;
constexpr u32 Player_SetMoreFlagsBit1 = 0x80035D04;
constexpr u32 Player_SetUnk4D = 0x80035DF8;
constexpr u32 Player_SetFlagsAEBit1 = 0x80035EE8;
constexpr u32 Player_SetStructFunc = 0x80036158;
constexpr u32 Player_80036D24 = 0x80036D24;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_1601_GetUnkData = 0x80169364;
constexpr u32 gm_80169370 = 0x80169370;
constexpr u32 gm_80169384 = 0x80169384;
constexpr u32 gm_80169394 = 0x80169394;
constexpr u32 fn_801693A8 = 0x801693A8;
constexpr u32 gm_801693BC = 0x801693BC;
constexpr u32 fn_80169434 = 0x80169434;
constexpr u32 fn_80169444 = 0x80169444;
constexpr u32 gm_801694A0 = 0x801694A0;
constexpr u32 gm_80169520 = 0x80169520;
constexpr u32 gm_80169530 = 0x80169530;
constexpr u32 gm_80169540 = 0x80169540;
constexpr u32 fn_80169550 = 0x80169550;
constexpr u32 fn_80169574 = 0x80169574;
constexpr u32 fn_801695BC = 0x801695BC;
constexpr u32 fn_801697FC = 0x801697FC;
constexpr u32 fn_8016989C = 0x8016989C;
constexpr u32 fn_80169900 = 0x80169900;
constexpr u32 fn_80169A84 = 0x80169A84;
constexpr u32 fn_80169C54 = 0x80169C54;
constexpr u32 fn_80169F50 = 0x80169F50;
constexpr u32 fn_8016A09C = 0x8016A09C;
constexpr u32 gm_8016A164 = 0x8016A164;
constexpr u32 fn_8016A1E4 = 0x8016A1E4;
constexpr u32 gm_8016A1F8 = 0x8016A1F8;
constexpr u32 gm_8016A21C = 0x8016A21C;
constexpr u32 gm_8016A22C = 0x8016A22C;
constexpr u32 gm_8016A404 = 0x8016A404;
constexpr u32 gm_8016A414 = 0x8016A414;
constexpr u32 gm_8016A424 = 0x8016A424;
constexpr u32 gm_8016A434 = 0x8016A434;
constexpr u32 fn_8016A450 = 0x8016A450;
constexpr u32 fn_8016A46C = 0x8016A46C;
constexpr u32 fn_8016A488 = 0x8016A488;
constexpr u32 fn_8016A4C8 = 0x8016A4C8;
constexpr u32 gm_8016A92C = 0x8016A92C;
constexpr u32 gm_8016A944 = 0x8016A944;
constexpr u32 gm_8016A97C = 0x8016A97C;
constexpr u32 gm_8016A98C = 0x8016A98C;
constexpr u32 gm_8016A998 = 0x8016A998;
constexpr u32 gm_8016A9E8 = 0x8016A9E8;
constexpr u32 gm_8016AC44 = 0x8016AC44;
constexpr u32 gmVs_GetSceneState = 0x8016AE44;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 fn_8016AE60 = 0x8016AE60;
constexpr u32 fn_8016B138 = 0x8016B138;
constexpr u32 fn_8016B738 = 0x8016B738;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 ifStatus_802F6508 = 0x802F6508;
constexpr u32 un_802FD28C = 0x802FD28C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 lbl_8046B488 = 0x8046B488;  // the OpponentQueue
constexpr u32 lbl_8046B668 = 0x8046B668;  // the KindIconList
}  // namespace at

// OpponentQueue (480 bytes).
namespace queue {
// The candidates that fn_80169900 deals from. They sit at offset 0, which is why the set-up can
// pass kQueue itself as the address of this list.
constexpr u32 kinds = 0x000;          // u8[3], 33 none
// The first byte receives the same costume argument as fixed_costume; the other two take the
// arguments from r7 and r8.
constexpr u32 extra = 0x003;          // u8[3]
constexpr u32 cpu_level = 0x006;      // u8
// Entries still waiting, and at the same time one more than the index of the next to enter: at 5,
// fn_8016A4C8 lowers it to 4 and enters entry 4.
constexpr u32 remaining = 0x007;      // u8
constexpr u32 total = 0x008;          // u8
constexpr u32 max_active = 0x009;     // u8
constexpr u32 spawn_base = 0x00A;     // u8
// Mode 0 deals shuffled costumes and mode 1 gives the fixed one; with other values the costumes
// stay at the zeros written by the set-up.
constexpr u32 costume_mode = 0x00B;   // u8
constexpr u32 fixed_costume = 0x00C;  // u8
constexpr u32 kind_mode = 0x00D;      // u8
constexpr u32 copy_mode = 0x00E;      // u8
constexpr u32 slot_flag = 0x00F;      // u8
constexpr FlagBit finished{0x010, 0x80};
constexpr FlagBit active{0x010, 0x40};
constexpr FlagBit flag_20{0x010, 0x20};
constexpr FlagBit flag_10{0x010, 0x10};
constexpr FlagBit flag_08{0x010, 0x08};
constexpr FlagBit flag_04{0x010, 0x04};
constexpr FlagBit flag_02{0x010, 0x02};
constexpr u32 attack_ratio = 0x014;   // f32
constexpr u32 defense_ratio = 0x018;  // f32
constexpr u32 model_scale = 0x01C;    // f32
// This array also marks the length of the queue: entry_kinds and copy_kinds have no end mark and
// are walked until this one shows 254. With the mark included, 130 bytes leave room for 129
// entries.
constexpr u32 costumes = 0x020;       // u8[130], 254 ends, 255 removed
constexpr u32 entry_kinds = 0x0A2;    // u8[130]
constexpr u32 copy_kinds = 0x124;     // u8[130], 255 none
// The entry that last filled each slot, so that fn_80169550 can get from a slot back to its
// costume byte.
constexpr u32 slot_entry = 0x1A6;     // u8[6]
constexpr u32 avoid_kind = 0x1AC;     // u8
constexpr u32 kind_1ad = 0x1AD;       // u8, 33
constexpr u32 avoid_costume = 0x1B2;  // u8
// Called with a value in r3 and expected to answer in r3; an answer of 1 clears this word, so the
// hook is not called again until it is set anew.
constexpr u32 on_finish = 0x1B8;      // guest function or 0
constexpr u32 on_enter = 0x1BC;       // guest function or 0
constexpr u32 copy_pool = 0x1C0;      // u8[27]
// Everything before copy_pool is cleared by the set-up, the two hooks included. The pool is left
// out and is refilled by fn_80169A84 when copy kinds are dealt.
constexpr u32 kClearedSize = 0x1C0;
}  // namespace queue

// KindIconList (56 bytes).
namespace icons {
constexpr u32 icon_kinds = 0x00;     // u8[28]
constexpr u32 icon_costumes = 0x1C;  // u8[28], 254 after the last, 255 removed
// One less than the array size, because the end mark needs a place: the 27th pair goes to index 26
// and its mark to index 27, the last byte.
constexpr u32 kSearched = 27;
}  // namespace icons

constexpr u32 kQueue = at::lbl_8046B488;
constexpr u32 kIcons = at::lbl_8046B668;
constexpr u32 kCostumes = kQueue + queue::costumes;
constexpr u32 kEntryKinds = kQueue + queue::entry_kinds;
constexpr u32 kCopyKinds = kQueue + queue::copy_kinds;
constexpr u32 kPool = kQueue + queue::copy_pool;
constexpr u32 kIconKinds = kIcons + icons::icon_kinds;
constexpr u32 kIconCostumes = kIcons + icons::icon_costumes;

constexpr u8 kEnd = 254, kNone = 255;
constexpr u32 kNoKind = 33;
constexpr u32 kCopyKind = 4;  // the kind that takes on other fighters' moves
constexpr u32 kSlots = 6;
// A slot type, not a slot number: fn_8016A09C reserves slots of this type, and the walks over
// players in a match skip them.
constexpr u32 kNoSlot = 3;
constexpr u32 kQueueTeam = 4;
constexpr u32 kMaxActive = 5;
constexpr u32 kPoolKinds = 26, kPoolDraw = 27, kPoolKept = 16;
constexpr u32 kRulesQueue = 0x54, kRulesIcons = 0x58;      // MatchStartRules words
constexpr u32 kSceneClockRunning = 5, kSceneGoalMode = 7;  // MatchController bytes
constexpr u32 kNoNameTag = 120;
constexpr u32 kCpuType = 23, kCpuTypeDrawn = 24, kCpuTypeFlag08 = 27;
constexpr u32 kSlotStateEmpty = 0, kSlotStateOut = 2;
constexpr u32 kLoneKind1 = 27, kLoneKind2 = 28;
// The bit pattern of 1.0 as a single, for storing through write32.
constexpr u32 kOneSingle = 0x3F800000;

// The guest passes these bytes on as signed values: 5 stays 5, but 255 becomes 0xFFFFFFFF, which
// is -1.
u32 sext8(u32 v) { return u32(i32(i8(u8(v)))); }
u8 q8(Cpu& cpu, u32 field) { return rt::read8(cpu, kQueue + field); }
void set_f1(Cpu& cpu, f64 v) { cpu.regs.fpr[1] = {v, v}; }

void gm_1601_GetUnkData(Cpu& cpu) { cpu.regs.gpr[3] = kQueue; }
// The argument is a byte offset from the start of the block, so 0 to 2 read the candidate kinds.
void gm_80169370(Cpu& cpu) { cpu.regs.gpr[3] = sext8(rt::read8(cpu, kQueue + cpu.regs.gpr[3])); }
void gm_80169384(Cpu& cpu) { cpu.regs.gpr[3] = q8(cpu, queue::remaining); }
void gm_80169394(Cpu& cpu) { cpu.regs.gpr[3] = flag(cpu, kQueue, queue::flag_10) ? 1 : 0; }
void fn_801693A8(Cpu& cpu) { cpu.regs.gpr[3] = flag(cpu, kQueue, queue::flag_20) ? 1 : 0; }

void gm_801693BC(Cpu& cpu) {
  constexpr u32 self = at::gm_801693BC;
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // A reserved slot counts only when the queue was set up with more than one entry. In a queue of
  // one the kind decides: a reserved slot with kind 5 answers 0, with kind 27 it answers 1.
  if (call_from<self, at::Player_GetFlagsBit1>(cpu, {slot}) != 0 && q8(cpu, queue::total) > 1) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 kind = call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot}) & 0xFF;
  cpu.regs.gpr[3] = kind == kLoneKind1 || kind == kLoneKind2 ? 1 : 0;
}

void fn_80169434(Cpu& cpu) { rt::write32(cpu, kQueue + queue::on_finish, cpu.regs.gpr[3]); }

void fn_80169444(Cpu& cpu) {
  constexpr u32 self = at::fn_80169444;
  const u32 value = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 hook = rt::read32(cpu, kQueue + queue::on_finish);
  if (hook == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The guest calls may change r3, so the caller's value is put back just before the hook runs.
  cpu.regs.gpr[3] = value;
  call_pointer_from<self>(cpu, hook);
  // Only the answer 1 disarms the hook and is passed on as 1. With any other answer the hook stays
  // set and the result is 0.
  if (cpu.regs.gpr[3] == 1) {
    rt::write32(cpu, kQueue + queue::on_finish, 0);
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = 0;
}

void gm_801694A0(Cpu& cpu) {
  constexpr u32 self = at::gm_801694A0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 r = q8(cpu, queue::remaining);
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {i}) == kNoSlot) continue;
    if (call_from<self, at::Player_GetFlagsBit1>(cpu, {i}) == 0) continue;
    // Opponents already entered count while their slot is in this state, on top of those still
    // waiting: 3 waiting and 2 such slots give 5.
    if (call_from<self, at::Player_GetPlayerState>(cpu, {i}) == kSlotStateOut) ++r;
  }
  cpu.regs.gpr[3] = r;
}

void gm_80169520(Cpu& cpu) { cpu.regs.gpr[3] = kCostumes; }
void gm_80169530(Cpu& cpu) { cpu.regs.gpr[3] = kEntryKinds; }
void gm_80169540(Cpu& cpu) { cpu.regs.gpr[3] = kCopyKinds; }

void fn_80169550(Cpu& cpu) {
  const u32 e = sext8(rt::read8(cpu, kQueue + queue::slot_entry + cpu.regs.gpr[3]));
  // The mark is 255 and not 254, so walks along the array carry on past this entry, and
  // fn_80169F50 no longer loads anything for it.
  rt::write8(cpu, kCostumes + e, kNone);
}

void fn_80169574(Cpu& cpu) {
  constexpr u32 self = at::fn_80169574;
  const u32 count = cpu.regs.gpr[3], array = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<self, at::memzero>(cpu, {array, count});
  // The array needs count + 1 bytes. For a count of 0 this mark is all that is written, which
  // makes an empty list.
  rt::write8(cpu, array + count, kEnd);
}

// Shuffled costumes of one kind dealt to its entries, avoiding one costume
// when the kind is the avoided one; then neighbours of that kind may swap.
void fn_801695BC(Cpu& cpu) {
  constexpr u32 self = at::fn_801695BC;
  const u32 kind = cpu.regs.gpr[3] & 0xFF, avoided_kind = cpu.regs.gpr[4] & 0xFF, avoided = cpu.regs.gpr[5],
            kinds = cpu.regs.gpr[6], costumes = cpu.regs.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 n = call_from<self, at::gm_GetNumCostumesForCKind>(cpu, {kind}) & 0xFF;
  if (kind == kNoKind) return;
  // Scratch space inside this function's own stack frame. It starts as the costume numbers 0 to n
  // - 1 in order.
  const u32 buffer = cpu.regs.gpr[1] + 0x1C;
  for (u32 i = 0; i < n; ++i) rt::write8(cpu, buffer + i, u8(i));
  // The avoided costume is struck out before the shuffle, while its number is still its position.
  if (avoided_kind == kind) rt::write8(cpu, buffer + sext8(avoided), kNone);
  for (u32 i = 0; i < n; ++i) {
    const u32 j = call_from<self, at::TUL_Randi, 0>(cpu, {n});
    const u8 x = rt::read8(cpu, buffer + j), y = rt::read8(cpu, buffer + i);
    rt::write8(cpu, buffer + j, y);
    rt::write8(cpu, buffer + i, x);
  }
  // Deals the shuffled costumes in turn, wrapping at n and stepping over the struck one. With n =
  // 4 and a buffer of 2, 255, 0, 1, four entries of this kind get 2, 0, 1 and then 2 again. Only
  // one place can hold 255, so with two or more costumes a single step reaches a usable one.
  u32 o = 0;
  for (u32 e = 0; rt::read8(cpu, costumes + e) != kEnd; ++e) {
    if (rt::read8(cpu, kinds + e) != kind) continue;
    if (rt::read8(cpu, buffer + remainder_signed(o, n)) == kNone) ++o;
    rt::write8(cpu, costumes + e, rt::read8(cpu, buffer + remainder_signed(o, n)));
    ++o;
  }
  // Without this pass the costumes would repeat in the same order each round. Both neighbours must
  // be of this kind, so a costume does not move to an entry of another kind. Going upward, one
  // costume can be carried several places along by successive swaps.
  for (u32 v = 1; rt::read8(cpu, costumes + v) != kEnd; ++v) {
    if (rt::read8(cpu, kinds + v) != kind || rt::read8(cpu, kinds + v - 1) != kind) continue;
    if (call_from<self, at::TUL_Randi, 1>(cpu, {2}) == 0) continue;
    const u8 here = rt::read8(cpu, costumes + v), before = rt::read8(cpu, costumes + v - 1);
    rt::write8(cpu, costumes + v, before);
    rt::write8(cpu, costumes + v - 1, here);
  }
}

// One costume for every entry, the next one when it is the avoided costume
// of the avoided kind.
void fn_801697FC(Cpu& cpu) {
  constexpr u32 self = at::fn_801697FC;
  const u32 kind = cpu.regs.gpr[3], avoided_kind = cpu.regs.gpr[5], avoided = cpu.regs.gpr[6],
            costumes = cpu.regs.gpr[7];
  u32 c = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 n = call_from<self, at::gm_GetNumCostumesForCKind>(cpu, {kind & 0xFF});
  if ((kind & 0xFF) == kNoKind) return;
  // Only the low bytes are compared, since the set-up passes these arguments sign-extended.
  if ((kind & 0xFF) == (avoided_kind & 0xFF) && (c & 0xFF) == (avoided & 0xFF)) {
    const u32 x = sext8(c) + 1;
    // The remainder wraps the step past the last costume: with n = 4, costume 1 becomes 2, and
    // costume 3 becomes 4 - 1 * 4 = 0.
    c = x - ppc::divw(x, n & 0xFF) * n;
  }
  // No kinds are passed in, so all entries are overwritten whatever their kind. When the set-up
  // calls this for its three candidates, the last one other than 33 decides the costume.
  for (u32 e = 0; rt::read8(cpu, costumes + e) != kEnd; ++e) rt::write8(cpu, costumes + e, u8(c));
}

void fn_8016989C(Cpu& cpu) {
  constexpr u32 self = at::fn_8016989C;
  const u32 kinds3 = cpu.regs.gpr[3], a = cpu.regs.gpr[4], c = cpu.regs.gpr[5], kinds = cpu.regs.gpr[6],
            costumes = cpu.regs.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  for (u32 i = 0; i < 3; ++i) {
    set_args(cpu, {rt::read8(cpu, kinds3 + i), a & 0xFF, c & 0xFF, kinds, costumes});
    // The return address belongs to the i-th of three separate call sites in the guest code, so
    // the loop index must follow their order.
    rt::call_guest(cpu, at::fn_801695BC, return_after_bl_number<self, at::fn_801695BC, 3>(cpu, i));
  }
}

// The kinds of the entries: all the first candidate (mode 0), a coin toss
// between the first two (mode 1), or runs of the first with an unlocked
// draw of the other two between them (mode 2).
void fn_80169900(Cpu& cpu) {
  constexpr u32 self = at::fn_80169900;
  // The last argument is the costume array, used only for its end mark. That mark must therefore
  // be in place before the kinds are dealt.
  const u32 mode = cpu.regs.gpr[3] & 0xFF, k = cpu.regs.gpr[4], out = cpu.regs.gpr[5], end = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const auto candidate = [&](u32 i) { return rt::read8(cpu, k + i); };
  if (mode == 0) {
    for (u32 e = 0; rt::read8(cpu, end + e) != kEnd; ++e) rt::write8(cpu, out + e, candidate(0));
  } else if (mode == 1) {
    for (u32 e = 0; rt::read8(cpu, end + e) != kEnd; ++e) {
      const u32 toss = call_from<self, at::TUL_Randi, 0>(cpu, {2});
      rt::write8(cpu, out + e, toss != 0 ? candidate(0) : candidate(1));
    }
  } else if (mode == 2) {
    // The first draw comes after 0 to 4 plain entries, later ones after five. Starting from 2,
    // entries 0 and 1 get the first candidate, entry 2 is drawn, 3 to 7 are plain again and 8 is
    // drawn.
    u32 countdown = call_from<self, at::TUL_Randi, 1>(cpu, {5});
    for (u32 e = 0; rt::read8(cpu, end + e) != kEnd; ++e) {
      if (countdown != 0) {
        rt::write8(cpu, out + e, candidate(0));
        --countdown;
        continue;
      }
      const u32 pick = call_from<self, at::TUL_Randi, 2>(cpu, {2}) != 0 ? 1 : 2;
      // An absent candidate is ruled out before the unlock question is asked, so 33 is not passed
      // to the guest function.
      const bool unlocked =
          candidate(pick) != kNoKind && call_from<self, at::gm_IsCKindUnlocked>(cpu, {candidate(pick)}) != 0;
      rt::write8(cpu, out + e, unlocked ? candidate(pick) : candidate(0));
      // The run restarts even when the draw fell back to the first candidate.
      countdown = 5;
    }
  }
}

// Copy kinds: up to sixteen unlocked kinds in shuffled order dealt in turn
// (mode 1), none (mode 0).
void fn_80169A84(Cpu& cpu) {
  constexpr u32 self = at::fn_80169A84;
  const u32 mode = cpu.regs.gpr[3] & 0xFF, out = cpu.regs.gpr[4], end = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  if (mode == 0) {
    // The value 255 makes the loading in fn_80169F50 skip the entry.
    for (u32 e = 0; rt::read8(cpu, end + e) != kEnd; ++e) rt::write8(cpu, out + e, kNone);
    return;
  }
  // Any other mode leaves the array alone, so after the set-up it still holds zeros.
  if (mode != 1) return;
  for (u32 i = 0; i < kPoolKinds; ++i) {
    // Unusable kinds keep a place in the pool as 255, so the shuffle works on a fixed size and the
    // gaps are stepped over when dealing.
    const bool usable = i != kCopyKind && call_from<self, at::gm_IsCKindUnlocked>(cpu, {i}) != 0;
    rt::write8(cpu, kPool + i, usable ? u8(i) : kNone);
  }
  for (u32 j = 0; j < kPoolKinds; ++j) {
    const u32 h = call_from<self, at::TUL_Randi>(cpu, {kPoolDraw});
    const u8 x = rt::read8(cpu, kPool + h), y = rt::read8(cpu, kPool + j);
    rt::write8(cpu, kPool + h, y);
    rt::write8(cpu, kPool + j, x);
  }
  // Counts in shuffled order, so which kinds drop out is random: of 20 unlocked kinds, the last 4
  // met here are struck out.
  u32 kept = 0;
  for (u32 i = 0; i < kPoolKinds; ++i) {
    if (rt::read8(cpu, kPool + i) == kNone) continue;
    if (++kept > kPoolKept) rt::write8(cpu, kPool + i, kNone);
  }
  u32 p = 0;
  for (u32 e = 0; rt::read8(cpu, end + e) != kEnd; ++e) {
    while (rt::read8(cpu, kPool + p) == kNone) p = (p + 1) % kPoolDraw;
    // The entry receives what this call returns for the pool's kind, not the kind itself. Readers
    // of copy_kinds hand the byte on without converting it again.
    const u32 fighter = call_from<self, at::Player_800325C8>(cpu, {sext8(rt::read8(cpu, kPool + p)), 0});
    rt::write8(cpu, out + e, u8(fighter));
    ++p;
  }
}

// Loads every fighter of `character` (both of a two-fighter character) with
// each of the listed costumes; K numbers the two guest sites.
template <u32 K>
void load_fighters(Cpu& cpu, u32 character, u32 list, u32 count) {
  constexpr u32 self = at::fn_80169C54;
  for (u32 s = 0; s < 2; ++s) {
    const u32 fighter = call_from<self, at::Player_800325C8, K>(cpu, {sext8(character), s}) & 0xFF;
    // The check is made on the converted value, so a missing second fighter (255) is passed over
    // and a one-fighter character is loaded once. The copy kind needs no copy data of itself.
    if (fighter == kCopyKind || fighter == kNone) continue;
    for (u32 l = 0; l < count; ++l)
      call_from<self, at::Player_80031DA8, K>(cpu, {sext8(fighter), rt::read32(cpu, list + 4 * l)});
  }
}

void fn_80169C54(Cpu& cpu) {
  constexpr u32 self = at::fn_80169C54;
  const u32 player = cpu.regs.gpr[3] & 0xFF, costume = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // The fields are read through the address this call returns rather than through kQueue.
  const u32 q = call_from<self, at::fn_8016AE60>(cpu);
  const u32 list = cpu.regs.gpr[1] + 0x18;
  // A list of seven words in this stack frame, which bounds the costumes gathered below, the
  // player's own included.
  for (u32 l = 0; l < 7; ++l) rt::write32(cpu, list + 4 * l, 0xFFFFFFFF);
  u32 n = 0;
  // Gathers the costumes that a queued copy kind may wear: the fixed one in any mode but 0,
  // otherwise all it has. One candidate of that kind is enough, hence the break.
  for (u32 i = 0; i < 3; ++i) {
    if (rt::read8(cpu, q + queue::kinds + i) != kCopyKind) continue;
    if (rt::read8(cpu, q + queue::costume_mode) != 0) {
      rt::write32(cpu, list, rt::read8(cpu, q + queue::fixed_costume));
      n = 1;
    } else {
      n = call_from<self, at::gm_GetNumCostumesForCKind>(cpu, {kCopyKind}) & 0xFF;
      for (u32 k = 0; k < n; ++k) rt::write32(cpu, list + 4 * k, k);
    }
    break;
  }
  if (player == kCopyKind) {
    // The player's own costume goes after those of the queue: fixed costume 2 and player costume 4
    // give the list 2, 4 with n = 2.
    rt::write32(cpu, list + 4 * n, sext8(costume));
    ++n;
  }
  // The list is empty when neither the queue candidates nor the player are the copy kind, and then
  // nothing is loaded.
  if (i32(n) <= 0) return;
  // Each other fighter in the match may be copied, so each is loaded with the gathered costumes:
  // first the candidates, then the player unless the player is the copy kind.
  for (u32 k = 0; k < 3; ++k) {
    const u32 ch = rt::read8(cpu, q + queue::kinds + k);
    if (ch != kNoKind && ch != kCopyKind) load_fighters<0>(cpu, ch, list, n);
  }
  if (player != kCopyKind) load_fighters<1>(cpu, player, list, n);
}

void fn_80169F50(Cpu& cpu) {
  constexpr u32 self = at::fn_80169F50;
  const u32 player = cpu.regs.gpr[3] & 0xFF, costume = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  bool queued = false;
  for (u32 i = 0; i < 3 && !queued; ++i) queued = rt::read8(cpu, kQueue + queue::kinds + i) == kCopyKind;
  // Here the copy kinds were dealt in advance, so each entry of the copy kind needs just its own
  // pair: its copy kind with its own costume. Entries marked 255 are passed over.
  if (queued && q8(cpu, queue::copy_mode) != 0) {
    for (u32 j = 0; rt::read8(cpu, kCostumes + j) != kEnd; ++j) {
      const u8 c = rt::read8(cpu, kCostumes + j);
      if (c == kNone || rt::read8(cpu, kEntryKinds + j) != kCopyKind) continue;
      const u8 copy = rt::read8(cpu, kCopyKinds + j);
      if (copy == kNone) continue;
      call_from<self, at::Player_80031DA8, 0>(cpu, {sext8(copy), sext8(c)});
    }
  }
  // When the player is the copy kind, the copy kinds of all remaining entries are loaded whatever
  // the kind of the entry, and in the player's costume.
  if (player == kCopyKind && q8(cpu, queue::copy_mode) != 0) {
    for (u32 j = 0; rt::read8(cpu, kCostumes + j) != kEnd; ++j) {
      if (rt::read8(cpu, kCostumes + j) == kNone) continue;
      const u8 copy = rt::read8(cpu, kCopyKinds + j);
      if (copy == kNone) continue;
      call_from<self, at::Player_80031DA8, 1>(cpu, {sext8(copy), sext8(costume)});
    }
  }
}

// Match start: reserves up to max_active empty slots for the queue.
void fn_8016A09C(Cpu& cpu) {
  constexpr u32 self = at::fn_8016A09C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  call_from<self, at::gmVs_GetSceneState>(cpu);
  set_flag(cpu, kQueue, queue::active, true);
  set_flag(cpu, kQueue, queue::finished, false);
  i32 n = 0;
  for (u32 j = 0; j < kSlots; ++j) {
    // Slots that already have a player are left alone; only unused ones are reserved. With
    // max_active at 2 and slots 0 and 1 taken, slots 2 and 3 are flagged and the loop stops at 4.
    if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {j}) != kNoSlot) continue;
    if (n >= i32(q8(cpu, queue::max_active))) break;
    call_from<self, at::Player_SetFlagsBit1>(cpu, {j});
    ++n;
  }
  // A second walk, so that slots flagged before this call join the queue's team too.
  for (u32 j = 0; j < kSlots; ++j)
    if (call_from<self, at::Player_GetFlagsBit1>(cpu, {j}) != 0)
      call_from<self, at::Player_SetTeam>(cpu, {j, kQueueTeam});
}

void gm_8016A164(Cpu& cpu) {
  constexpr u32 self = at::gm_8016A164;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 scene = call_from<self, at::gmVs_GetSceneState>(cpu);
  rt::write8(cpu, scene + kSceneGoalMode, 0);
  rt::write8(cpu, kQueue + queue::total, 0);
  rt::write8(cpu, kQueue + queue::remaining, 0);
  set_flag(cpu, kQueue, queue::active, false);
  set_flag(cpu, kQueue, queue::finished, false);
  call_from<self, at::fn_8016B138>(cpu);
  // Starts at 1, so slot 0 keeps its player while the other slots are emptied and their
  // reservation is dropped.
  for (u32 i = 1; i < kSlots; ++i) {
    call_from<self, at::Player_SetSlottype>(cpu, {i, kNoSlot});
    call_from<self, at::Player_UnsetFlagsBit1>(cpu, {i});
  }
}

void fn_8016A1E4(Cpu& cpu) { cpu.regs.gpr[3] = flag(cpu, kQueue, queue::finished) ? 1 : 0; }
void gm_8016A1F8(Cpu& cpu) { cpu.regs.gpr[3] = flag(cpu, kQueue, queue::active) ? 1 : 0; }
void gm_8016A21C(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + kRulesQueue, kQueue); }

// The set-up: eight register arguments, nine words of the caller's argument
// area, then the two ratios in f1 and f2.
void gm_8016A22C(Cpu& cpu) {
  constexpr u32 self = at::gm_8016A22C;
  // The caller's stack pointer, taken before frame_enter moves r1. The PowerPC convention puts
  // arguments beyond the eighth from offset 8 on, so word(0) is at sp + 8 and word(8) at sp + 40.
  const u32 sp = cpu.regs.gpr[1];
  const auto word = [&](u32 i) { return rt::read32(cpu, sp + 8 + 4 * i); };
  const u32 k0 = cpu.regs.gpr[3], k1 = cpu.regs.gpr[4], k2 = cpu.regs.gpr[5], costume = cpu.regs.gpr[6],
            x1 = cpu.regs.gpr[7], x2 = cpu.regs.gpr[8], costume_mode = cpu.regs.gpr[9], kind_mode = cpu.regs.gpr[10];
  const f64 attack = cpu.regs.fpr[1].ps0, defense = cpu.regs.fpr[2].ps0;
  const u32 copy_mode = word(0), avoid_kind = word(1), avoid_costume = word(2), level = word(3), length = word(4),
            active_max = word(5), spawn = word(6), flag20 = word(7), active = word(8);
  rt::Frame frame = rt::frame_enter(cpu, 120);
  // Must come before the stores below. It also wipes both hooks, slot_flag and the flag bits, so
  // the functions that set those take effect for this queue only when called after the set-up.
  call_from<self, at::memzero, 0>(cpu, {kQueue, queue::kClearedSize});
  rt::write8(cpu, kQueue + queue::kinds + 0, u8(k0));
  rt::write8(cpu, kQueue + queue::kinds + 1, u8(k1));
  rt::write8(cpu, kQueue + queue::kinds + 2, u8(k2));
  rt::write8(cpu, kQueue + queue::extra + 0, u8(costume));
  rt::write8(cpu, kQueue + queue::extra + 1, u8(x1));
  rt::write8(cpu, kQueue + queue::extra + 2, u8(x2));
  rt::write8(cpu, kQueue + queue::avoid_kind, u8(avoid_kind));
  rt::write8(cpu, kQueue + queue::kind_1ad, u8(kNoKind));
  rt::write8(cpu, kQueue + queue::avoid_costume, u8(avoid_costume));
  rt::write8(cpu, kQueue + queue::cpu_level, u8(level));
  rt::write8(cpu, kQueue + queue::remaining, u8(length));
  rt::write8(cpu, kQueue + queue::total, u8(length));
  // A signed minimum: 8 becomes 5, 3 stays 3.
  rt::write8(cpu, kQueue + queue::max_active, u8(i32(active_max) < i32(kMaxActive) ? active_max : kMaxActive));
  rt::write8(cpu, kQueue + queue::spawn_base, u8(spawn));
  store_f32(cpu, kQueue + queue::attack_ratio, attack);
  store_f32(cpu, kQueue + queue::defense_ratio, defense);
  set_flag(cpu, kQueue, queue::flag_20, (flag20 & 1) != 0);
  set_flag(cpu, kQueue, queue::active, (active & 1) != 0);
  // The default scale; gm_8016A414 can replace it after the set-up.
  rt::write32(cpu, kQueue + queue::model_scale, kOneSingle);
  rt::write8(cpu, kQueue + queue::costume_mode, u8(costume_mode));
  rt::write8(cpu, kQueue + queue::kind_mode, u8(kind_mode));
  rt::write8(cpu, kQueue + queue::copy_mode, u8(copy_mode));
  rt::write8(cpu, kQueue + queue::fixed_costume, u8(costume));
  const u32 n = q8(cpu, queue::remaining);
  call_from<self, at::memzero, 1>(cpu, {kCostumes, n});
  // The dealing functions below stop at this mark, so it has to be written first. A length of 3
  // gives 0, 0, 0, 254.
  rt::write8(cpu, kCostumes + n, kEnd);
  // Kinds are dealt before costumes because fn_801695BC finds the entries of a kind by looking at
  // them.
  call_from<self, at::fn_80169900>(cpu, {q8(cpu, queue::kind_mode), kQueue, kEntryKinds, kCostumes});
  const u32 mode = q8(cpu, queue::costume_mode);
  if (mode == 1) {
    const u32 fixed = q8(cpu, queue::fixed_costume);
    for (u32 i = 0; i < 3; ++i) {
      set_args(cpu,
               {sext8(q8(cpu, queue::kinds + i)), sext8(fixed), sext8(avoid_kind), sext8(avoid_costume), kCostumes});
      rt::call_guest(cpu, at::fn_801697FC, return_after_bl_number<self, at::fn_801697FC, 3>(cpu, i));
    }
  } else if (mode == 0) {
    // One pass per candidate, each filling only the entries of its kind. A candidate of 33 returns
    // without writing.
    for (u32 i = 0; i < 3; ++i) {
      set_args(cpu, {q8(cpu, queue::kinds + i), avoid_kind & 0xFF, avoid_costume & 0xFF, kEntryKinds, kCostumes});
      rt::call_guest(cpu, at::fn_801695BC, return_after_bl_number<self, at::fn_801695BC, 3>(cpu, i));
    }
  }
  call_from<self, at::fn_80169A84>(cpu, {q8(cpu, queue::copy_mode), kCopyKinds, kCostumes});
}

void gm_8016A404(Cpu& cpu) { rt::write32(cpu, kQueue + queue::on_enter, cpu.regs.gpr[3]); }
void gm_8016A414(Cpu& cpu) { store_f32(cpu, kQueue + queue::model_scale, cpu.regs.fpr[1].ps0); }
void gm_8016A424(Cpu& cpu) { rt::write8(cpu, kQueue + queue::slot_flag, u8(cpu.regs.gpr[3])); }

// Used in kPorts for flags 10, 08 and 02. It only sets a bit; clearing is left to the memzero of
// the set-up.
template <FlagBit Bit>
void set_queue_flag(Cpu& cpu) {
  set_flag(cpu, kQueue, Bit, true);
}

void fn_8016A488(Cpu& cpu) {
  constexpr u32 self = at::fn_8016A488;
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 scene = call_from<self, at::gmVs_GetSceneState>(cpu);
  // Attached to each entering opponent through Player_SetStructFunc. The guest call is made only
  // while the scene byte is 1.
  if (rt::read8(cpu, scene + kSceneClockRunning) == 1) call_from<self, at::Player_80031848>(cpu, {slot});
}

// Sub colour 1 when a player outside the queue already wears the costume on
// the same character.
u32 costume_taken(Cpu& cpu, u32 kind, u32 costume) {
  constexpr u32 self = at::fn_8016A4C8;
  for (u32 j = 0; j < kSlots; ++j) {
    if (call_from<self, at::Player_GetPlayerSlotType, 0>(cpu, {j}) == kNoSlot) continue;
    // Opponents of the queue are not compared, so two of them in the same costume do not affect
    // each other. The entering slot is flagged by then and so does not match itself either.
    if (call_from<self, at::Player_GetFlagsBit1, 1>(cpu, {j}) != 0) continue;
    if (call_from<self, at::Player_GetPlayerCharacter, 1>(cpu, {j}) != kind) continue;
    if (call_from<self, at::Player_GetCostumeId>(cpu, {j}) == costume) return 1;
  }
  return 0;
}

template <u32 Target>
void set_player_float(Cpu& cpu, u32 slot, f64 value) {
  // Integer and float arguments travel in separate registers, so the slot goes in r3 and the value
  // in f1, whatever their order in the guest function.
  cpu.regs.gpr[3] = slot;
  set_f1(cpu, value);
  call_guest_at_bl<at::fn_8016A4C8, Target>(cpu);
}

// The next queued opponent into slot i at its entry point.
void enter_opponent(Cpu& cpu, u32 i, u32 e) {
  constexpr u32 self = at::fn_8016A4C8;
  // No frame is entered here: this address lies in the frame of fn_8016A4C8, so the function must
  // be called from there.
  const u32 position = cpu.regs.gpr[1] + 0xDC;
  call_from<self, at::fn_8016B738>(cpu, {1});
  call_from<self, at::Player_80036D24>(cpu, {i});
  rt::write8(cpu, kQueue + queue::slot_entry + i, u8(e));
  call_from<self, at::Player_SetFlagsBit1>(cpu, {i});
  call_from<self, at::Player_SetTeam>(cpu, {i, kQueueTeam});
  // The entry point is numbered from the slot and the base: slot 2 with a base of 3 uses point 4.
  call_from<self, at::Ground_801C2D24>(cpu, {i + q8(cpu, queue::spawn_base) - 1, position});
  call_from<self, at::Stage_GetCamBoundsTopOffset>(cpu);
  // Only the second coordinate is replaced, by the camera's upper bound, so the opponent enters at
  // the top but keeps the horizontal place of its entry point.
  store_f32(cpu, position + 4, cpu.regs.fpr[1].ps0);
  call_from<self, at::Player_80032768>(cpu, {i, position});
  call_from<self, at::Player_SetSlottype>(cpu, {i, 1});
  call_from<self, at::Player_SetPlayerCharacter>(cpu, {i, sext8(rt::read8(cpu, kEntryKinds + e))});
  call_from<self, at::Player_SetStocks>(cpu, {i, 1});
  const u32 c = sext8(rt::read8(cpu, kCostumes + e));
  call_from<self, at::Player_SetCostumeId>(cpu, {i, c});
  const u32 kind = sext8(call_from<self, at::Player_GetPlayerCharacter, 0>(cpu, {i}));
  // Needs the character and costume that were just set.
  call_from<self, at::Player_SetSubColor>(cpu, {i, costume_taken(cpu, kind, c)});
  call_from<self, at::Player_SetMoreFlagsBit6>(cpu, {i, q8(cpu, queue::slot_flag)});
  call_from<self, at::Player_SetMoreFlagsBit1>(cpu, {i, 0});
  const f64 x = f32_at(cpu, position);
  // Faces the entrant towards x = 0: at -30 the direction is 1.0, at 30 or exactly 0 it is -1.0.
  // The negated test also sends a NaN to 1.0, which a plain x < 0 would not.
  set_player_float<at::Player_SetFacingDirection>(cpu, i, !(x >= 0.0) ? 1.0 : -1.0);
  call_from<self, at::Player_SetHUDDamage>(cpu, {i, 0});
  call_from<self, at::Player_SetPadPort>(cpu, {i, i});
  call_from<self, at::Player_SetFlagsBit0>(cpu, {i, 0});
  call_from<self, at::Player_SetNametagSlotID>(cpu, {i, kNoNameTag});
  call_from<self, at::Player_SetPlayerAndEntityCpuLevel>(cpu, {i, q8(cpu, queue::cpu_level)});
  u32 type = kCpuType;
  // The caller has already lowered remaining, so a value of 1 means one more entry waits behind
  // this one; no number is drawn then. In the other cases one in four entrants gets the second
  // type.
  if (q8(cpu, queue::remaining) != 1 && call_from<self, at::TUL_Randi>(cpu, {4}) == 3) type = kCpuTypeDrawn;
  call_from<self, at::Player_SetPlayerAndEntityCpuType, 0>(cpu, {i, type});
  if (flag(cpu, kQueue, queue::flag_08)) {
    call_from<self, at::Player_SetFlagsBit5>(cpu, {i, 1});
    // Comes after the ordinary type so that this one replaces it.
    call_from<self, at::Player_SetPlayerAndEntityCpuType, 1>(cpu, {i, kCpuTypeFlag08});
  }
  call_from<self, at::Player_SetFlagsAEBit0>(cpu, {i, flag(cpu, kQueue, queue::flag_02) ? 1u : 0u});
  call_from<self, at::Player_SetFlagsBit6>(cpu, {i, flag(cpu, kQueue, queue::flag_04) ? 1u : 0u});
  set_player_float<at::Player_SetModelScale>(cpu, i, f32_at(cpu, kQueue + queue::model_scale));
  set_player_float<at::Player_SetAttackRatio>(cpu, i, f32_at(cpu, kQueue + queue::attack_ratio));
  set_player_float<at::Player_SetDefenseRatio>(cpu, i, f32_at(cpu, kQueue + queue::defense_ratio));
  call_from<self, at::Player_SetMoreFlagsBit5>(cpu, {i, q8(cpu, queue::total) > 1 ? 1u : 0u});
  // Only an entrant of the copy kind takes its dealt copy kind along. The same index e is used for
  // its kind, costume and copy kind.
  if (call_from<self, at::Player_GetPlayerCharacter, 2>(cpu, {i}) == kCopyKind && q8(cpu, queue::copy_mode) != 0) {
    call_from<self, at::Player_SetUnk4D>(cpu, {i, sext8(rt::read8(cpu, kCopyKinds + e))});
    call_from<self, at::Player_SetFlagsAEBit1>(cpu, {i, 1});
  }
  // Runs after the settings above and before the last four calls, so it sees them already made. It
  // gets the slot in r3 and the number still waiting in r4, which is 0 for the last entry.
  const u32 hook = rt::read32(cpu, kQueue + queue::on_enter);
  if (hook != 0) {
    set_args(cpu, {i, q8(cpu, queue::remaining)});
    call_pointer_from<self, 0>(cpu, hook);
  }
  call_from<self, at::Player_SetStructFunc>(cpu, {i, at::fn_8016A488});
  call_from<self, at::Player_80031AD0>(cpu, {i});
  call_from<self, at::ifStatus_802F6508>(cpu, {i});
  call_from<self, at::un_802FD28C>(cpu, {i});
}

// Per frame: fills every free reserved slot while entries remain; once the
// queue is spent and no queue opponent has stocks left, it is finished.
void fn_8016A4C8(Cpu& cpu) {
  constexpr u32 self = at::fn_8016A4C8;
  rt::Frame frame = rt::frame_enter(cpu, 280);
  if (!flag(cpu, kQueue, queue::active)) return;
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetFlagsBit1, 0>(cpu, {i}) == 0) continue;
    // A reserved slot takes a new opponent only in this state. Several such slots can be filled in
    // one call.
    if (call_from<self, at::Player_GetPlayerState>(cpu, {i}) != kSlotStateEmpty) continue;
    const u32 left = q8(cpu, queue::remaining);
    if (left == 0) continue;
    // Lowered before the entry is made, because the new value is the index to use: 5 becomes 4 and
    // entry 4 enters, so the last call uses entry 0.
    rt::write8(cpu, kQueue + queue::remaining, u8(left - 1));
    enter_opponent(cpu, i, q8(cpu, queue::remaining));
  }
  // The end is checked only once nothing waits, and one reserved player with stocks left is enough
  // to put it off.
  if (q8(cpu, queue::remaining) != 0) return;
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType, 1>(cpu, {i}) == kNoSlot) continue;
    if (call_from<self, at::Player_GetFlagsBit1, 2>(cpu, {i}) == 0) continue;
    if (call_from<self, at::Player_GetStocks>(cpu, {i}) != 0) return;
  }
  set_flag(cpu, kQueue, queue::finished, true);
  // With active off, later calls return at the top, so the finish hook is called from here once
  // per activation.
  set_flag(cpu, kQueue, queue::active, false);
  const u32 hook = rt::read32(cpu, kQueue + queue::on_finish);
  if (hook == 0) return;
  cpu.regs.gpr[3] = 1;
  call_pointer_from<self, 1>(cpu, hook);
  // The same agreement as in fn_80169444: the hook stays set unless it answers 1.
  if (cpu.regs.gpr[3] == 1) rt::write32(cpu, kQueue + queue::on_finish, 0);
}

void gm_8016A92C(Cpu& cpu) {
  // A mark in the first place makes the list empty; the bytes after it need no clearing. Storing
  // the address in the rules word is what icons_attached later looks for.
  rt::write8(cpu, kIconCostumes, kEnd);
  rt::write32(cpu, cpu.regs.gpr[3] + kRulesIcons, kIcons);
}

bool icons_attached(Cpu& cpu, u32 rules) { return rt::read32(cpu, rules + kRulesIcons) != 0; }

void gm_8016A944(Cpu& cpu) {
  constexpr u32 self = at::gm_8016A944;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = icons_attached(cpu, call_from<self, at::gm_GetStartVantorRules>(cpu)) ? 1 : 0;
}

void gm_8016A97C(Cpu& cpu) { cpu.regs.gpr[3] = kIconCostumes; }
void gm_8016A98C(Cpu& cpu) { cpu.regs.gpr[3] = kIconKinds; }

// The index of the end mark among the first 27 pairs; -1 when full.
i32 icon_count(Cpu& cpu) {
  for (u32 n = 0; n < icons::kSearched; ++n)
    if (rt::read8(cpu, kIconCostumes + n) == kEnd) return i32(n);
  return -1;
}

void gm_8016A998(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3], costume = cpu.regs.gpr[4];
  const i32 n = icon_count(cpu);
  if (n >= 0) {
    // Appends by moving the mark one place on and writing the pair where it stood. With n = 26 the
    // mark lands on index 27, after which icon_count reports the list as full.
    rt::write8(cpu, kIconCostumes + u32(n) + 1, kEnd);
    rt::write8(cpu, kIconCostumes + u32(n), u8(costume));
    rt::write8(cpu, kIconKinds + u32(n), u8(kind));
  }
  // Answers the index of the new pair, or -1 when there was no room.
  cpu.regs.gpr[3] = u32(n);
}

void gm_8016A9E8(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3], costume = cpu.regs.gpr[4];
  const i32 n = icon_count(cpu);
  if (n < 0) {
    cpu.regs.gpr[3] = u32(-1);
    return;
  }
  // Copies from the back so that no byte is overwritten before it has moved; for n = 2 the steps
  // are 3, 2, 1. The first one carries the end mark to n + 1.
  for (u32 m = u32(n) + 1; m >= 1; --m) {
    rt::write8(cpu, kIconCostumes + m, rt::read8(cpu, kIconCostumes + m - 1));
    rt::write8(cpu, kIconKinds + m, rt::read8(cpu, kIconKinds + m - 1));
  }
  rt::write8(cpu, kIconCostumes, u8(costume));
  rt::write8(cpu, kIconKinds, u8(kind));
  // The new length, not an index: inserting into a list of 2 answers 3, where gm_8016A998 would
  // answer 2.
  cpu.regs.gpr[3] = u32(n + 1);
}

// Removes the latest matching pair (marked 255, its place kept).
void gm_8016AC44(Cpu& cpu) {
  constexpr u32 self = at::gm_8016AC44;
  const u32 kind = cpu.regs.gpr[3] & 0xFF, costume = cpu.regs.gpr[4] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const bool attached = icons_attached(cpu, call_from<self, at::gm_GetStartVantorRules>(cpu));
  // Set after the guest call, which leaves its own result in r3.
  cpu.regs.gpr[3] = 0;
  if (!attached) return;
  for (i32 m = icon_count(cpu); m >= 0; --m) {
    if (rt::read8(cpu, kIconCostumes + u32(m)) != costume || rt::read8(cpu, kIconKinds + u32(m)) != kind) continue;
    // Only the costume byte is marked, so the pairs after it keep their indexes and the end mark
    // stays where it is.
    rt::write8(cpu, kIconCostumes + u32(m), kNone);
    cpu.regs.gpr[3] = 1;
    return;
  }
}

constexpr rt::ReturnKind kNoResult = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;
constexpr rt::ReturnKind kR3Byte = rt::return_kind::r3_byte;

// Rows must rise by guest address; a row out of order fails the static_assert below. The third
// column tells which register, if any, carries the result.
constexpr Port kPorts[] = {
    {at::gm_1601_GetUnkData, gm_1601_GetUnkData, kR3},
    {at::gm_80169370, gm_80169370, kR3Byte},
    {at::gm_80169384, gm_80169384, kR3},
    {at::gm_80169394, gm_80169394, kR3},
    {at::fn_801693A8, fn_801693A8, kR3},
    {at::gm_801693BC, gm_801693BC, kR3},
    {at::fn_80169434, fn_80169434, kNoResult},
    {at::fn_80169444, fn_80169444, kR3},
    {at::gm_801694A0, gm_801694A0, kR3},
    {at::gm_80169520, gm_80169520, kR3},
    {at::gm_80169530, gm_80169530, kR3},
    {at::gm_80169540, gm_80169540, kR3},
    {at::fn_80169550, fn_80169550, kNoResult},
    {at::fn_80169574, fn_80169574, kNoResult},
    {at::fn_801695BC, fn_801695BC, kNoResult},
    {at::fn_801697FC, fn_801697FC, kNoResult},
    {at::fn_8016989C, fn_8016989C, kNoResult},
    {at::fn_80169900, fn_80169900, kNoResult},
    {at::fn_80169A84, fn_80169A84, kNoResult},
    {at::fn_80169C54, fn_80169C54, kNoResult},
    {at::fn_80169F50, fn_80169F50, kNoResult},
    {at::fn_8016A09C, fn_8016A09C, kNoResult},
    {at::gm_8016A164, gm_8016A164, kNoResult},
    {at::fn_8016A1E4, fn_8016A1E4, kR3},
    {at::gm_8016A1F8, gm_8016A1F8, kR3},
    {at::gm_8016A21C, gm_8016A21C, kNoResult},
    {at::gm_8016A22C, gm_8016A22C, kNoResult},
    {at::gm_8016A404, gm_8016A404, kNoResult},
    {at::gm_8016A414, gm_8016A414, kNoResult},
    {at::gm_8016A424, gm_8016A424, kNoResult},
    {at::gm_8016A434, set_queue_flag<queue::flag_10>, kNoResult},
    {at::fn_8016A450, set_queue_flag<queue::flag_08>, kNoResult},
    {at::fn_8016A46C, set_queue_flag<queue::flag_02>, kNoResult},
    {at::fn_8016A488, fn_8016A488, kNoResult},
    {at::fn_8016A4C8, fn_8016A4C8, kNoResult},
    {at::gm_8016A92C, gm_8016A92C, kNoResult},
    {at::gm_8016A944, gm_8016A944, kR3},
    {at::gm_8016A97C, gm_8016A97C, kR3},
    {at::gm_8016A98C, gm_8016A98C, kR3},
    {at::gm_8016A998, gm_8016A998, kR3},
    {at::gm_8016A9E8, gm_8016A9E8, kR3},
    {at::gm_8016AC44, gm_8016AC44, kR3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_16A2
