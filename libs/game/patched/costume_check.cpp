// The match controller's set-up under Common/CostumeBoundCheck/main, whose
// code runs in the epilogue once every player is set up: a costume id out of
// its character's range becomes 0, and a player that looks like an earlier
// one (character, costume and sub-colour) gets the next sub-colour.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/tu/vantor__gm__gmvs/controller_setup.h"

namespace korv::game::patched {

namespace {

namespace vs = tu::u_vantor_gm_gmvs;

namespace at {
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetCostumeId = 0x80033198;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_GetSubColor = 0x80033284;
constexpr u32 Player_SetSubColor = 0x800332F4;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 fn_8016DCC0 = 0x8016DCC0;
}  // namespace at

// 0x214 bytes into the function's 556, so only the last six instructions follow from here.
constexpr u32 kSite = 0x8016DED4;
constexpr u32 kOwnWord = 0x8001001C;  // lwz r0, 0x1C(r1)
// The table below lists 113 words, up to offset 0x1C0; the count includes one more after them.
constexpr u32 kWords = 114;
constexpr u32 kSlots = 6;
// The slot type that both passes skip, for the outer slot as well as for the one compared with it.
constexpr u32 kEmptySlot = 3;

// The case labels in epilogue() are byte offsets into this table, so the two have to change
// together.
constexpr CodeWord kCheckWords[] = {
    {0x0, 0x7C0802A6},   {0x4, 0x90010004},   {0x8, 0x9421FF20},   {0xC, 0xBE8100B0},   {0x10, 0x3BE00000},
    {0x14, 0x7FE3FB78},  {0x18, 0x3D808003},  {0x1C, 0x618C241C},  {0x20, 0x7D8903A6},  {0x24, 0x4E800421},
    {0x28, 0x2C030003},  {0x2C, 0x41820060},  {0x30, 0x7FE3FB78},  {0x34, 0x3D808003},  {0x38, 0x618C3198},
    {0x3C, 0x7D8903A6},  {0x40, 0x4E800421},  {0x44, 0x7C7E1B78},  {0x48, 0x7FE3FB78},  {0x4C, 0x3D808003},
    {0x50, 0x618C2330},  {0x54, 0x7D8903A6},  {0x58, 0x4E800421},  {0x5C, 0x3D808016},  {0x60, 0x618C9238},
    {0x64, 0x7D8903A6},  {0x68, 0x4E800421},  {0x6C, 0x7C1E1800},  {0x70, 0x4180001C},  {0x74, 0x7FE3FB78},
    {0x78, 0x38800000},  {0x7C, 0x3D808003},  {0x80, 0x618C3208},  {0x84, 0x7D8903A6},  {0x88, 0x4E800421},
    {0x8C, 0x3BFF0001},  {0x90, 0x2C1F0006},  {0x94, 0x4180FF80},  {0x98, 0x3BE00000},  {0x9C, 0x7FE3FB78},
    {0xA0, 0x3D808003},  {0xA4, 0x618C241C},  {0xA8, 0x7D8903A6},  {0xAC, 0x4E800421},  {0xB0, 0x2C030003},
    {0xB4, 0x418200EC},  {0xB8, 0x7FE3FB78},  {0xBC, 0x3D808003},  {0xC0, 0x618C2330},  {0xC4, 0x7D8903A6},
    {0xC8, 0x4E800421},  {0xCC, 0x7C7D1B78},  {0xD0, 0x7FE3FB78},  {0xD4, 0x3D808003},  {0xD8, 0x618C3198},
    {0xDC, 0x7D8903A6},  {0xE0, 0x4E800421},  {0xE4, 0x7C7C1B78},  {0xE8, 0x7FE3FB78},  {0xEC, 0x3D808003},
    {0xF0, 0x618C3284},  {0xF4, 0x7D8903A6},  {0xF8, 0x4E800421},  {0xFC, 0x7C7B1B78},  {0x100, 0x3BC00000},
    {0x104, 0x7C1EF800}, {0x108, 0x4182008C}, {0x10C, 0x7FC3F378}, {0x110, 0x3D808003}, {0x114, 0x618C241C},
    {0x118, 0x7D8903A6}, {0x11C, 0x4E800421}, {0x120, 0x2C030003}, {0x124, 0x41820070}, {0x128, 0x7FC3F378},
    {0x12C, 0x3D808003}, {0x130, 0x618C2330}, {0x134, 0x7D8903A6}, {0x138, 0x4E800421}, {0x13C, 0x7C03E800},
    {0x140, 0x40820054}, {0x144, 0x7FC3F378}, {0x148, 0x3D808003}, {0x14C, 0x618C3198}, {0x150, 0x7D8903A6},
    {0x154, 0x4E800421}, {0x158, 0x7C03E000}, {0x15C, 0x40820038}, {0x160, 0x7FC3F378}, {0x164, 0x3D808003},
    {0x168, 0x618C3284}, {0x16C, 0x7D8903A6}, {0x170, 0x4E800421}, {0x174, 0x7C03D800}, {0x178, 0x4082001C},
    {0x17C, 0x7FC3F378}, {0x180, 0x389B0001}, {0x184, 0x3D808003}, {0x188, 0x618C32F4}, {0x18C, 0x7D8903A6},
    {0x190, 0x4E800421}, {0x194, 0x3BDE0001}, {0x198, 0x2C1E0006}, {0x19C, 0x4180FF68}, {0x1A0, 0x3BFF0001},
    {0x1A4, 0x2C1F0006}, {0x1A8, 0x4180FEF4}, {0x1AC, 0xBA8100B0}, {0x1B0, 0x800100E4}, {0x1B4, 0x382100E0},
    {0x1B8, 0x7C0803A6}, {0x1BC, 0x8001001C}, {0x1C0, 0x60000000}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kCheckWords)};
constexpr VariantForm kForm{"fn_8016DCC0", at::fn_8016DCC0, 556, {{{kSite, kWords}}}, 1};

// Turns an offset in kCheckWords into the v.pc value that its block runs under.
constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// The epilogue's first instruction, or the code before it.
void epilogue(Cpu& cpu) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  if (!v.inserted(0, kOwnWord)) {
    r[0] = rt::read32(cpu, r[1] + 0x1C);
    return;
  }
  for (;;) {
    switch (v.pc) {
      case at_code(0x000):
        open_stub_frame(cpu);
        r[31] = 0;
        v.pc = at_code(0x014);
        break;
      // The costume range of slot r31.
      case at_code(0x014):
        r[3] = r[31];
        // The last argument is the offset where the code goes on after the call, and it needs a
        // case of its own below. The result is then in r3.
        v.call_absolute(at::Player_GetPlayerSlotType, 0, 0x028);
        break;
      case at_code(0x028):
        // The compare keeps the guest's condition register as the guest code would leave it; the
        // branch itself is chosen by the C++ test after it, so both must use the same operands.
        ppc::cmpw(cpu.regs, 0, r[3], kEmptySlot);
        v.pc = r[3] == kEmptySlot ? at_code(0x08C) : at_code(0x030);
        break;
      case at_code(0x030):
        r[3] = r[31];
        v.call_absolute(at::Player_GetCostumeId, 0, 0x044);
        break;
      case at_code(0x044):
        // Kept in r30 because the next two calls overwrite r3. The second pass uses r30 again, as
        // its inner slot number.
        r[30] = r[3];
        r[3] = r[31];
        v.call_absolute(at::Player_GetPlayerCharacter, 0, 0x05C);
        break;
      // The character just returned in r3 is passed straight on as the argument.
      case at_code(0x05C): v.call_absolute(at::gm_GetNumCostumesForCKind, 0, 0x06C); break;
      case at_code(0x06C):
        ppc::cmpw(cpu.regs, 0, r[30], r[3]);
        // Valid ids run from 0 to the count less one: with 4 costumes, 3 stays and 4 goes on to be
        // set to 0.
        v.pc = i32(r[30]) < i32(r[3]) ? at_code(0x08C) : at_code(0x074);
        break;
      case at_code(0x074):
        r[3] = r[31];
        r[4] = 0;
        v.call_absolute(at::Player_SetCostumeId, 0, 0x08C);
        break;
      case at_code(0x08C):
        // Empty slots, valid costumes and corrected ones all meet here; after slot 5 the first
        // pass is over.
        r[31] += 1;
        ppc::cmpw(cpu.regs, 0, r[31], kSlots);
        v.pc = i32(r[31]) < i32(kSlots) ? at_code(0x014) : at_code(0x098);
        break;
      case at_code(0x098):
        r[31] = 0;
        v.pc = at_code(0x09C);
        break;
      // Slot r31 against every other: its character, costume and sub-colour
      // are read once.
      case at_code(0x09C):
        r[3] = r[31];
        v.call_absolute(at::Player_GetPlayerSlotType, 0, 0x0B0);
        break;
      case at_code(0x0B0):
        ppc::cmpw(cpu.regs, 0, r[3], kEmptySlot);
        v.pc = r[3] == kEmptySlot ? at_code(0x1A0) : at_code(0x0B8);
        break;
      case at_code(0x0B8):
        r[3] = r[31];
        v.call_absolute(at::Player_GetPlayerCharacter, 0, 0x0CC);
        break;
      case at_code(0x0CC):
        // r29, r28 and r27 hold the character, costume and sub-colour of slot r31 for the whole
        // inner loop. They stay true because that loop skips slot r31 and so never changes it.
        r[29] = r[3];
        r[3] = r[31];
        v.call_absolute(at::Player_GetCostumeId, 0, 0x0E4);
        break;
      case at_code(0x0E4):
        r[28] = r[3];
        r[3] = r[31];
        v.call_absolute(at::Player_GetSubColor, 0, 0x0FC);
        break;
      case at_code(0x0FC):
        r[27] = r[3];
        // The inner loop starts at 0, not after r31, so a lower slot can be moved too. Three
        // players alike but for sub-colours 1, 0 and 0: slot 1 moves slot 2 to 1, then slot 2
        // matches slot 0 and moves it to 2, which leaves 2, 0 and 1.
        r[30] = 0;
        v.pc = at_code(0x104);
        break;
      case at_code(0x104):
        ppc::cmpw(cpu.regs, 0, r[30], r[31]);
        // A slot would match itself on all three values, so it is passed over.
        v.pc = r[30] == r[31] ? at_code(0x194) : at_code(0x10C);
        break;
      case at_code(0x10C):
        r[3] = r[30];
        v.call_absolute(at::Player_GetPlayerSlotType, 0, 0x120);
        break;
      case at_code(0x120):
        ppc::cmpw(cpu.regs, 0, r[3], kEmptySlot);
        v.pc = r[3] == kEmptySlot ? at_code(0x194) : at_code(0x128);
        break;
      case at_code(0x128):
        r[3] = r[30];
        v.call_absolute(at::Player_GetPlayerCharacter, 0, 0x13C);
        break;
      case at_code(0x13C):
        ppc::cmpw(cpu.regs, 0, r[3], r[29]);
        // Character, costume and sub-colour are tested in turn, and the first difference goes on
        // to the next slot without the remaining calls.
        v.pc = r[3] != r[29] ? at_code(0x194) : at_code(0x144);
        break;
      case at_code(0x144):
        r[3] = r[30];
        v.call_absolute(at::Player_GetCostumeId, 0, 0x158);
        break;
      case at_code(0x158):
        ppc::cmpw(cpu.regs, 0, r[3], r[28]);
        v.pc = r[3] != r[28] ? at_code(0x194) : at_code(0x160);
        break;
      case at_code(0x160):
        r[3] = r[30];
        v.call_absolute(at::Player_GetSubColor, 0, 0x174);
        break;
      case at_code(0x174):
        ppc::cmpw(cpu.regs, 0, r[3], r[27]);
        v.pc = r[3] != r[27] ? at_code(0x194) : at_code(0x17C);
        break;
      case at_code(0x17C):
        r[3] = r[30];
        // Slot r30 is the one that changes, to one above the sub-colour of slot r31. With three
        // alike at 0, slot 0 moves both others to 1, then slot 1 moves slot 2 to 2.
        r[4] = r[27] + 1;
        v.call_absolute(at::Player_SetSubColor, 0, 0x194);
        break;
      case at_code(0x194):
        // Reached from every skip and mismatch as well as after a change, so one match doesn't end
        // the search: slot r31 is compared with all the others.
        r[30] += 1;
        ppc::cmpw(cpu.regs, 0, r[30], kSlots);
        v.pc = i32(r[30]) < i32(kSlots) ? at_code(0x104) : at_code(0x1A0);
        break;
      case at_code(0x1A0):
        r[31] += 1;
        ppc::cmpw(cpu.regs, 0, r[31], kSlots);
        v.pc = i32(r[31]) < i32(kSlots) ? at_code(0x09C) : at_code(0x1AC);
        break;
      case at_code(0x1AC):  // the replaced instruction, a no-op, back after the site
        // The frame has to be closed first: 0x1C is an offset from the r1 that the function's own
        // epilogue uses, not from the stub frame's.
        close_stub_frame(cpu);
        r[0] = rt::read32(cpu, r[1] + 0x1C);
        return;
      default: v.no_block();
    }
  }
}

// The shared set-up takes epilogue() as a parameter, so only the code around the patched
// instruction is written here.
void fn_8016DCC0(Cpu& cpu) { vs::set_up_match_controller(cpu, epilogue); }

}  // namespace

namespace rows {
const PatchedFunction fn_8016DCC0{"fn_8016DCC0", kSites, patched::fn_8016DCC0, at::fn_8016DCC0};
}  // namespace rows

}  // namespace korv::game::patched
