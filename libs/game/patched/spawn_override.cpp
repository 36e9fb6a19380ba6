// The players' placement at match start under a replay's spawn-point
// override, whose code places each of the slots 0 to 4 of a versus match at
// a position it carries for the stage (singles or doubles, by the players'
// order), or at one of the stage's own spawn points on a stage without an
// entry, and turns the player by the side of the start x.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gm__gmvs/placement.h"

namespace korv::game::patched {

namespace {

namespace vs = tu::u_vantor_gm_gmvs;

namespace at {
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 gm_IsCurrently1PMode_inline = 0x8016B41C;
constexpr u32 fn_8016E2BC = 0x8016E2BC;
constexpr u32 Stage_80224E64 = 0x80224E64;
constexpr u32 controller = 0x8046B6A0;
constexpr u32 state_machine = 0x80479D30;
constexpr u32 selected_stage = 0x804D49E8;
// Despite its name this is not handed out as a facing: it is the value the start x is compared
// with.
constexpr u32 unset_facing = 0x804DA2C8;
constexpr u32 facing_left = 0x804DA2D8;
constexpr u32 facing_right = 0x804DA2AC;
}  // namespace at

constexpr u32 kSite = 0x8016E510;
constexpr u32 kOwnWord = 0x881F24D0;  // lbz r0, 0x24D0(r31)
// 304 words are 0x4C0 bytes, so the window spans the two data tables as well as the instructions.
constexpr u32 kWords = 0x130;
constexpr u32 kTeamsFlag = 0x24D0;
constexpr u32 kEmptySlot = 3;
// The first slot number that is left alone; the check is for this value or above.
constexpr u32 kSkippedSlot = 5;
// Keys in the form scene_key returns, not raw words of the state machine.
constexpr u32 kSkippedScenes[] = {0x21C, 0x10F};
// The code's data: the stage table (entries of 0x44 bytes, room for six
// before the end word's place) and the fallback table of four bytes.
constexpr u32 kStageTable = 0x300, kStageTableEnd = 0x498, kEntrySize = 0x44;
// Positions in one set. An entry is a stage number of 4 bytes and two sets of four x, y pairs, 4 +
// 2 * 4 * 8 = 0x44 bytes; six entries fill 0x198 bytes, from 0x300 to 0x498.
constexpr u32 kPositions = 4;
// Both uses share the offset without a clash, because the main part and the placing routine each
// open a frame of their own. The saved registers start at 0xB0, which leaves 0x30 bytes here.
constexpr u32 kOrderList = 0x80;  // in the code's frame, as is the Vec3

// The offsets jump from 0x2FC to 0x49C and from there to 0x4A4: the spans between hold the two
// data tables, which are read from memory at run time and not checked in as words here.
constexpr CodeWord kOverrideWords[] = {
    {0x0, 0x7C0802A6},   {0x4, 0x90010004},   {0x8, 0x9421FF20},   {0xC, 0xBE8100B0},   {0x10, 0x3D808016},
    {0x14, 0x618CB41C},  {0x18, 0x7D8903A6},  {0x1C, 0x4E800421},  {0x20, 0x2C030000},  {0x24, 0x40820480},
    {0x28, 0x2C1C0005},  {0x2C, 0x40800478},  {0x30, 0x3C608048},  {0x34, 0x80639D30},  {0x38, 0x5463443E},
    {0x3C, 0x2C03021C},  {0x40, 0x41820464},  {0x44, 0x3C608048},  {0x48, 0x80639D30},  {0x4C, 0x5463443E},
    {0x50, 0x2C03010F},  {0x54, 0x41820450},  {0x58, 0x887F24D0},  {0x5C, 0x2C030001},  {0x60, 0x41820054},
    {0x64, 0x3B200000},  {0x68, 0x3B400000},  {0x6C, 0x7F43D378},  {0x70, 0x3D808003},  {0x74, 0x618C241C},
    {0x78, 0x7D8903A6},  {0x7C, 0x4E800421},  {0x80, 0x2C030003},  {0x84, 0x41820010},  {0x88, 0x7C1CD000},
    {0x8C, 0x41820014},  {0x90, 0x3B390001},  {0x94, 0x3B5A0001},  {0x98, 0x2C1A0004},  {0x9C, 0x4081FFD0},
    {0xA0, 0x7F83E378},  {0xA4, 0x7F24CB78},  {0xA8, 0x88BF24D0},  {0xAC, 0x48000115},  {0xB0, 0x480003F4},
    {0xB4, 0x3B400000},  {0xB8, 0x3B000000},  {0xBC, 0x3B200000},  {0xC0, 0x7F23CB78},  {0xC4, 0x3D808003},
    {0xC8, 0x618C241C},  {0xCC, 0x7D8903A6},  {0xD0, 0x4E800421},  {0xD4, 0x2C030003},  {0xD8, 0x41820024},
    {0xDC, 0x7F23CB78},  {0xE0, 0x3D808003},  {0xE4, 0x618C3370},  {0xE8, 0x7D8903A6},  {0xEC, 0x4E800421},
    {0xF0, 0x7C03D000},  {0xF4, 0x40820008},  {0xF8, 0x3B180001},  {0xFC, 0x3B390001},  {0x100, 0x2C190004},
    {0x104, 0x4180FFBC}, {0x108, 0x2C180001}, {0x10C, 0x41820398}, {0x110, 0x2C180002}, {0x114, 0x41810390},
    {0x118, 0x3B5A0001}, {0x11C, 0x2C1A0003}, {0x120, 0x4180FF98}, {0x124, 0x3B200000}, {0x128, 0x3B410080},
    {0x12C, 0x3B000000}, {0x130, 0x3AC00000}, {0x134, 0x3AE00000}, {0x138, 0x7EE3BB78}, {0x13C, 0x3D808003},
    {0x140, 0x618C241C}, {0x144, 0x7D8903A6}, {0x148, 0x4E800421}, {0x14C, 0x2C030003}, {0x150, 0x41820028},
    {0x154, 0x7EE3BB78}, {0x158, 0x3D808003}, {0x15C, 0x618C3370}, {0x160, 0x7D8903A6}, {0x164, 0x4E800421},
    {0x168, 0x7C03C800}, {0x16C, 0x4082000C}, {0x170, 0x7EF8D1AE}, {0x174, 0x3B180001}, {0x178, 0x3AF70001},
    {0x17C, 0x2C170004}, {0x180, 0x4180FFB8}, {0x184, 0x3B390001}, {0x188, 0x2C190003}, {0x18C, 0x4180FFA4},
    {0x190, 0x3B200000}, {0x194, 0x7C79D0AE}, {0x198, 0x7C03E000}, {0x19C, 0x41820010}, {0x1A0, 0x3B390001},
    {0x1A4, 0x2C190004}, {0x1A8, 0x4180FFEC}, {0x1AC, 0x7F83E378}, {0x1B0, 0x7F24CB78}, {0x1B4, 0x88BF24D0},
    {0x1B8, 0x48000009}, {0x1BC, 0x480002E8}, {0x1C0, 0x7C0802A6}, {0x1C4, 0x90010004}, {0x1C8, 0x9421FF20},
    {0x1CC, 0xBE8100B0}, {0x1D0, 0x7C7F1B78}, {0x1D4, 0x7C9E2378}, {0x1D8, 0x7CBD2B78}, {0x1DC, 0x48000121},
    {0x1E0, 0x7F8802A6}, {0x1E4, 0x80CD9348}, {0x1E8, 0x38A00000}, {0x1EC, 0x807C0000}, {0x1F0, 0x2C03FFFF},
    {0x1F4, 0x4182005C}, {0x1F8, 0x7C033000}, {0x1FC, 0x4182000C}, {0x200, 0x3B9C0044}, {0x204, 0x4BFFFFE8},
    {0x208, 0x3B9C0004}, {0x20C, 0x1C7D0020}, {0x210, 0x7F9C1A14}, {0x214, 0x1C7E0008}, {0x218, 0x7F9C1A14},
    {0x21C, 0x38810080}, {0x220, 0xC03C0000}, {0x224, 0xD0240000}, {0x228, 0xC03C0004}, {0x22C, 0xD0240004},
    {0x230, 0x38600000}, {0x234, 0x90640008}, {0x238, 0x7FE3FB78}, {0x23C, 0x3D808003}, {0x240, 0x618C2768},
    {0x244, 0x7D8903A6}, {0x248, 0x4E800421}, {0x24C, 0x48000054}, {0x250, 0x2C1D0001}, {0x254, 0x4182000C},
    {0x258, 0x7FC3F378}, {0x25C, 0x48000014}, {0x260, 0x4800023D}, {0x264, 0x7C6802A6}, {0x268, 0x7C63F0AE},
    {0x26C, 0x48000004}, {0x270, 0x38810080}, {0x274, 0x3D808022}, {0x278, 0x618C4E64}, {0x27C, 0x7D8903A6},
    {0x280, 0x4E800421}, {0x284, 0x7FE3FB78}, {0x288, 0x38810080}, {0x28C, 0x3D808003}, {0x290, 0x618C2768},
    {0x294, 0x7D8903A6}, {0x298, 0x4E800421}, {0x29C, 0x48000004}, {0x2A0, 0x7FE3FB78}, {0x2A4, 0x38810080},
    {0x2A8, 0x3D808003}, {0x2AC, 0x618C26CC}, {0x2B0, 0x7D8903A6}, {0x2B4, 0x4E800421}, {0x2B8, 0xC0210080},
    {0x2BC, 0xC002A8E8}, {0x2C0, 0xFC010040}, {0x2C4, 0x4081000C}, {0x2C8, 0xC022A8F8}, {0x2CC, 0x48000008},
    {0x2D0, 0xC022A8CC}, {0x2D4, 0x7FE3FB78}, {0x2D8, 0x3D808003}, {0x2DC, 0x618C3094}, {0x2E0, 0x7D8903A6},
    {0x2E4, 0x4E800421}, {0x2E8, 0xBA8100B0}, {0x2EC, 0x800100E4}, {0x2F0, 0x382100E0}, {0x2F4, 0x7C0803A6},
    {0x2F8, 0x4E800020}, {0x2FC, 0x4E800021}, {0x49C, 0x4E800021}, {0x4A4, 0xBA8100B0}, {0x4A8, 0x800100E4},
    {0x4AC, 0x382100E0}, {0x4B0, 0x7C0803A6}, {0x4B4, 0x881F24D0}, {0x4B8, 0x60000000}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kOverrideWords)};
constexpr VariantForm kForm{"fn_8016E2BC", at::fn_8016E2BC, 772, {{{kSite, kWords}}}, 1};

// A label for v.pc, constant so that it can stand in a case; it is not the address the code has in
// memory.
constexpr u32 at_code(u32 offset) { return window(0) + offset; }

u32 teams_flag(Cpu& cpu) { return rt::read8(cpu, at::controller + kTeamsFlag); }
// The word's last byte goes above its first and the middle two drop out: 0x1C000002 gives 0x21C.
u32 scene_key(Cpu& cpu) { return ppc::rlwinm(rt::read32(cpu, at::state_machine), 8, 16, 31); }

// The load of the teams flag for slot r28, or the override before it.
void override_spawn(Cpu& cpu, u32 slot) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  // Without the inserted code the hook does just the one load. Either way the caller finds the
  // teams flag in r0 afterwards.
  if (!v.inserted(0, kOwnWord)) {
    r[0] = teams_flag(cpu);
    return;
  }
  // The address in memory of an offset in the code, unlike the label from at_code. The table walk
  // needs it because r28 is taken from lr and holds such an address.
  const auto code_at = [&](u32 offset) { return v.real(0, offset); };
  for (;;) {
    switch (v.pc) {
      // The main part: whether to override, and the position index.
      case at_code(0x000):
        // The frame opens before any test, so every way out, including each refusal, has to pass
        // through 0x4A4, where it is closed.
        open_stub_frame(cpu);
        v.call_absolute(at::gm_IsCurrently1PMode_inline, 0, 0x020);
        break;
      case at_code(0x020):  // not in a one-player mode
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] != 0 ? at_code(0x4A4) : at_code(0x028);
        break;
      case at_code(0x028):  // slots 0 to 4
        ppc::cmpw(cpu.regs, 0, slot, kSkippedSlot);
        v.pc = i32(slot) >= i32(kSkippedSlot) ? at_code(0x4A4) : at_code(0x030);
        break;
      case at_code(0x030):  // not in the two scenes without it
        r[3] = scene_key(cpu);
        ppc::cmpw(cpu.regs, 0, r[3], kSkippedScenes[0]);
        v.pc = r[3] == kSkippedScenes[0] ? at_code(0x4A4) : at_code(0x044);
        break;
      case at_code(0x044):
        r[3] = scene_key(cpu);
        ppc::cmpw(cpu.regs, 0, r[3], kSkippedScenes[1]);
        v.pc = r[3] == kSkippedScenes[1] ? at_code(0x4A4) : at_code(0x058);
        break;
      case at_code(0x058):
        // Only a flag of exactly 1 takes the doubles path; any other value is counted as singles.
        r[3] = teams_flag(cpu);
        ppc::cmpw(cpu.regs, 0, r[3], 1);
        v.pc = r[3] == 1 ? at_code(0x0B4) : at_code(0x064);
        break;
      case at_code(0x064):  // singles: the present slots before this one
        // r25 counts and r26 scans. With slots 0 and 2 present, slot 2 gets index 1: slot 0 adds
        // one, slot 1 is empty and adds nothing, and slot 2 ends the scan.
        r[25] = 0;
        r[26] = 0;
        v.pc = at_code(0x06C);
        break;
      case at_code(0x06C):
        r[3] = r[26];
        v.call_absolute(at::Player_GetPlayerSlotType, 0, 0x080);
        break;
      case at_code(0x080):
        // Emptiness is tested before the match, so an empty slot never ends the scan at itself: it
        // gets the number of all present slots among 0 to 4.
        ppc::cmpw(cpu.regs, 0, r[3], kEmptySlot);
        if (r[3] == kEmptySlot) {
          v.pc = at_code(0x094);
          break;
        }
        ppc::cmpw(cpu.regs, 0, slot, r[26]);
        if (slot == r[26]) {
          v.pc = at_code(0x0A0);
          break;
        }
        r[25] += 1;
        v.pc = at_code(0x094);
        break;
      case at_code(0x094):
        r[26] += 1;
        // Five slots are scanned here, where the doubles loops below scan four. The index can
        // therefore reach 4, one past the positions of a set.
        ppc::cmpw(cpu.regs, 0, r[26], 4);
        v.pc = i32(r[26]) <= 4 ? at_code(0x06C) : at_code(0x0A0);
        break;
      case at_code(0x0A0):
        r[3] = slot;
        r[4] = r[25];
        r[5] = teams_flag(cpu);
        // The call's return offset comes before its target: the placing routine at 0x1C0 comes
        // back to 0x0B0.
        v.local_call(0, 0x0B0, 0x1C0);
        break;
      case at_code(0x0B0): v.pc = at_code(0x4A4); break;
      case at_code(0x0B4):  // doubles: every team of none or two players
        // r26 is the team, r25 the slot and r24 the team's players. The check runs over all three
        // teams before anything is placed, so one unfit team turns the override off for every
        // slot.
        r[26] = 0;
        v.pc = at_code(0x0B8);
        break;
      case at_code(0x0B8):
        r[24] = 0;
        r[25] = 0;
        v.pc = at_code(0x0C0);
        break;
      case at_code(0x0C0):
        r[3] = r[25];
        v.call_absolute(at::Player_GetPlayerSlotType, 0, 0x0D4);
        break;
      case at_code(0x0D4):
        ppc::cmpw(cpu.regs, 0, r[3], kEmptySlot);
        if (r[3] == kEmptySlot) {
          v.pc = at_code(0x0FC);
          break;
        }
        r[3] = r[25];
        v.call_absolute(at::Player_GetTeam, 0, 0x0F0);
        break;
      case at_code(0x0F0):
        ppc::cmpw(cpu.regs, 0, r[3], r[26]);
        if (r[3] == r[26]) r[24] += 1;
        v.pc = at_code(0x0FC);
        break;
      case at_code(0x0FC):
        r[25] += 1;
        ppc::cmpw(cpu.regs, 0, r[25], 4);
        if (i32(r[25]) < 4) {
          v.pc = at_code(0x0C0);
          break;
        }
        // Teams 0, 0, 1, 1 in slots 0 to 3 give counts of 2, 2 and 0 and pass. Teams 0, 0, 0, 1
        // give 3 for team 0 and stop there.
        ppc::cmpw(cpu.regs, 0, r[24], 1);
        if (r[24] == 1) {
          v.pc = at_code(0x4A4);
          break;
        }
        ppc::cmpw(cpu.regs, 0, r[24], 2);
        if (i32(r[24]) > 2) {
          v.pc = at_code(0x4A4);
          break;
        }
        r[26] += 1;
        ppc::cmpw(cpu.regs, 0, r[26], 3);
        v.pc = i32(r[26]) < 3 ? at_code(0x0B8) : at_code(0x124);
        break;
      case at_code(0x124):  // the order list: team 0, 1, 2, each by slot
        // r24 is the list's length and is cleared once, outside the team loop, so the teams follow
        // one another. Teams 1, 0, 1, 0 in slots 0 to 3 give the list 1, 3, 0, 2.
        r[25] = 0;
        r[26] = r[1] + kOrderList;
        r[24] = 0;
        v.pc = at_code(0x130);
        break;
      case at_code(0x130):
        r[22] = 0;
        r[23] = 0;
        v.pc = at_code(0x138);
        break;
      case at_code(0x138):
        r[3] = r[23];
        v.call_absolute(at::Player_GetPlayerSlotType, 0, 0x14C);
        break;
      case at_code(0x14C):
        ppc::cmpw(cpu.regs, 0, r[3], kEmptySlot);
        if (r[3] == kEmptySlot) {
          v.pc = at_code(0x178);
          break;
        }
        r[3] = r[23];
        v.call_absolute(at::Player_GetTeam, 0, 0x168);
        break;
      case at_code(0x168):
        ppc::cmpw(cpu.regs, 0, r[3], r[25]);
        if (r[3] == r[25]) {
          // A slot has one team, so it is entered at most once and the list takes no more than
          // four bytes.
          rt::write8(cpu, r[24] + r[26], u8(r[23]));
          r[24] += 1;
        }
        v.pc = at_code(0x178);
        break;
      case at_code(0x178):
        r[23] += 1;
        ppc::cmpw(cpu.regs, 0, r[23], 4);
        if (i32(r[23]) < 4) {
          v.pc = at_code(0x138);
          break;
        }
        r[25] += 1;
        ppc::cmpw(cpu.regs, 0, r[25], 3);
        v.pc = i32(r[25]) < 3 ? at_code(0x130) : at_code(0x190);
        break;
      case at_code(0x190):  // the slot's place in the list, 4 when missing
        // With the list 1, 3, 0, 2, slot 2 is found at index 3. As the check above let through
        // only pairs, partners get neighbouring indexes, 0 and 1 or 2 and 3.
        r[25] = 0;
        v.pc = at_code(0x194);
        break;
      case at_code(0x194):
        r[3] = rt::read8(cpu, r[25] + r[26]);
        ppc::cmpw(cpu.regs, 0, r[3], slot);
        if (r[3] == slot) {
          v.pc = at_code(0x1AC);
          break;
        }
        r[25] += 1;
        ppc::cmpw(cpu.regs, 0, r[25], 4);
        v.pc = i32(r[25]) < 4 ? at_code(0x194) : at_code(0x1AC);
        break;
      case at_code(0x1AC):
        r[3] = slot;
        r[4] = r[25];
        r[5] = teams_flag(cpu);
        v.local_call(0, 0x1BC, 0x1C0);
        break;
      case at_code(0x1BC): v.pc = at_code(0x4A4); break;
      // The placing routine: r3 the slot, r4 the position index, r5 the
      // teams flag.
      case at_code(0x1C0):
        // This second frame saves the return address of the local call before the next call
        // overwrites lr. The arguments move to r31, r30 and r29 because they are needed after
        // calls that may change r3 to r5.
        open_stub_frame(cpu);
        r[31] = r[3];
        r[30] = r[4];
        r[29] = r[5];
        v.local_call(0, 0x1E0, 0x2FC);
        break;
      case at_code(0x2FC):  // hands out the stage table's address
        // The instruction jumps to lr and at the same time sets lr to the address after itself.
        // That address is 0x300, where the table starts, so the caller finds the table in lr.
        if (!v.blrl(0, 0x300)) ran_off("fn_8016E2BC", at_code(0x2FC));
        break;
      case at_code(0x1E0):
        // lr has to be read at once, since the next call replaces it.
        r[28] = cpu.regs.lr;
        r[6] = rt::read32(cpu, at::selected_stage);
        r[5] = 0;
        v.pc = at_code(0x1EC);
        break;
      case at_code(0x1EC):  // the stage's entry; the table ends at its room
        // The bound is tested before the read, so no word past the sixth entry is taken for a
        // stage number. After six steps the distance is 6 * 0x44 = 0x198, which ends the walk; a
        // word of 0xFFFFFFFF ends a shorter table.
        if (r[28] - code_at(kStageTable) >= kStageTableEnd - kStageTable) {
          v.pc = at_code(0x250);
          break;
        }
        r[3] = rt::read32(cpu, r[28]);
        ppc::cmpw(cpu.regs, 0, r[3], 0xFFFFFFFF);
        if (r[3] == 0xFFFFFFFF) {
          v.pc = at_code(0x250);
          break;
        }
        ppc::cmpw(cpu.regs, 0, r[3], r[6]);
        if (r[3] == r[6]) {
          v.pc = at_code(0x208);
          break;
        }
        // v.pc is left as it is, so the same block runs again on the next entry.
        r[28] += kEntrySize;
        break;
      case at_code(0x208):  // a listed stage: the set's pair, z = 0
        if (r[29] > 1 || r[30] >= kPositions) {
          // A position outside the entry's sets: the stage's own point.
          r[3] = r[30];
          v.pc = at_code(0x270);
          break;
        }
        // Past the stage number come 32 bytes for each set and 8 for each position: doubles at
        // position 2 read x at 4 + 32 + 16 = 52 and y at 56. The largest case, doubles at position
        // 3, ends exactly at 0x44.
        r[28] += 4;
        r[3] = r[29] * 32;
        r[28] += r[3];
        r[3] = r[30] * 8;
        r[28] += r[3];
        r[4] = r[1] + kOrderList;
        set_fpr(cpu.regs, 1, f32_at(cpu, r[28]));
        store_f32(cpu, r[4], cpu.regs.fpr[1].ps0);
        set_fpr(cpu.regs, 1, f32_at(cpu, r[28] + 4));
        store_f32(cpu, r[4] + 4, cpu.regs.fpr[1].ps0);
        // An integer zero has the same bits as the float 0.0, so z needs no float load.
        r[3] = 0;
        rt::write32(cpu, r[4] + 8, r[3]);
        r[3] = r[31];
        v.call_absolute(at::Player_80032768, 0, 0x24C);
        break;
      case at_code(0x24C): v.pc = at_code(0x2A0); break;
      case at_code(0x250):  // no entry: the stage's own spawn point
        // Doubles send the position index through the fallback table to get a spawn point number;
        // otherwise the index itself is the number.
        ppc::cmpw(cpu.regs, 0, r[29], 1);
        if (r[29] == 1) {
          v.local_call(0, 0x264, 0x49C);
          break;
        }
        r[3] = r[30];
        v.pc = at_code(0x270);
        break;
      case at_code(0x49C):  // hands out the fallback table's address
        if (!v.blrl(0, 0x4A0)) ran_off("fn_8016E2BC", at_code(0x49C));
        // The same device as at 0x2FC: lr comes back as 0x4A0, the address of the four fallback
        // bytes.
        break;
      case at_code(0x264):
        r[3] = cpu.regs.lr;
        // Index 4, a slot not found in the order list, lies past the four bytes and is used
        // unmapped as the spawn point number.
        r[3] = r[30] < kPositions ? rt::read8(cpu, r[3] + r[30]) : r[30];
        v.pc = at_code(0x270);
        break;
      case at_code(0x270):
        // The stage call gets the point number and the address of the Vec3; the block after it
        // hands that same Vec3 to the player call, so the two must stay in this order.
        r[4] = r[1] + kOrderList;
        v.call_absolute(at::Stage_80224E64, 0, 0x284);
        break;
      case at_code(0x284):
        r[3] = r[31];
        r[4] = r[1] + kOrderList;
        v.call_absolute(at::Player_80032768, 0, 0x29C);
        break;
      case at_code(0x29C): v.pc = at_code(0x2A0); break;
      // Both placements, from the table and from the stage, meet here. The coordinates are loaded
      // back from the player into the same Vec3, so the facing follows what the player holds.
      case at_code(0x2A0):  // the facing by the side of the start x
        r[3] = r[31];
        r[4] = r[1] + kOrderList;
        v.call_absolute(at::Player_LoadPlayerCoords, 0, 0x2B8);
        break;
      case at_code(0x2B8): {
        set_fpr(cpu.regs, 1, f32_at(cpu, r[1] + kOrderList));
        set_fpr(cpu.regs, 0, f32_at(cpu, at::unset_facing));
        // The compare writes condition field 0, the top four bits of cr: 0x80000000 is less and
        // 0x20000000 is equal, hence the mask 0xA0000000. An x equal to the threshold is treated
        // like one below it and gets facing_right.
        ppc::fcmp(cpu.regs, 0, cpu.regs.fpr[1].ps0, cpu.regs.fpr[0].ps0);
        const bool not_above = (cpu.regs.cr & 0xA0000000) != 0;  // lt or eq
        set_fpr(cpu.regs, 1, f32_at(cpu, not_above ? at::facing_right : at::facing_left));
        // The slot goes in r3 while the facing is already in f1, the first float argument.
        r[3] = r[31];
        v.call_absolute(at::Player_SetFacingDirection, 0, 0x2E8);
        break;
      }
      case at_code(0x2E8):
        // Closing the inner frame brings back the lr of the local call, 0x0B0 or 0x1BC. Both
        // blocks lead on to 0x4A4, with the main part's frame still open until then.
        close_stub_frame(cpu);
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      case at_code(0x4A4):  // the replaced load, a no-op, back after the site
        close_stub_frame(cpu);
        // The load has to follow the close, because closing passes the saved return address
        // through r0 and would overwrite the flag.
        r[0] = teams_flag(cpu);
        return;
      default: v.no_block();
    }
  }
}

// The override is handed over as a callback, which runs at the place of the flag load.
void fn_8016E2BC(Cpu& cpu) { vs::place_players(cpu, override_spawn); }

}  // namespace

namespace rows {
// The address is the start of the whole function; the inserted code sits further in, at kSite.
const PatchedFunction fn_8016E2BC{"fn_8016E2BC", kSites, patched::fn_8016E2BC, at::fn_8016E2BC};
}  // namespace rows

}  // namespace korv::game::patched
