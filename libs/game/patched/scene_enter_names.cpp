// The versus scene's OnEnter under the code that shows each player's display
// name from the replay as a tag on the match HUD: a camera of the code's own
// (its render callback, entered by the engine, is the injected block here as
// well), a canvas, and per named player a text and a backdrop model as wide
// as the name. The code reads its positions, scales and colours from its own
// parameter table, calls the C library's string length by the relative call
// in its loaded words, and hands the name to the text formatter as the one
// string of a fixed format of its own words, so that no character of a name
// is read as a directive.
#include <fmt/format.h>

#include "base/payloads.h"
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/tu/vantor__gm__gmvs/scene_enter.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 gm_Scene_Vs_OnEnter = 0x8016E934;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 fn_803A6FEC = 0x803A6FEC;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
}  // namespace at

namespace vs = tu::u_vantor_gm_gmvs;

constexpr u32 self = at::gm_Scene_Vs_OnEnter;
constexpr u32 kSite = 0x8016E9B4;
constexpr u32 kOwnWord = 0x8001001C;  // lwz r0, 0x1C(r1)
constexpr u32 kWords = 308;
constexpr u32 kRenderEntry = 0x40;
constexpr u32 kStringLength = 0x1C4;  // the relative call of the string length
constexpr u32 kParameters = 0x008;    // the table r28 holds
constexpr u32 kNameFormat = 0x464;    // "%.31s": the name's bytes, at most its field's 31
constexpr u32 kNextSlot = 0x4AC;

// The code without its parameter table (+0x08..+0x38), its call of the
// string length (read where it is loaded) and its branch back.
constexpr CodeWord kTagWords[] = {
    {0x0, 0x48000088},   {0x4, 0x4E800021},   {0x3C, 0x4E800021},  {0x40, 0x7C0802A6},  {0x44, 0x90010004},
    {0x48, 0x9421FF20},  {0x4C, 0xBE8100B0},  {0x50, 0x7C7F1B78},  {0x54, 0x886DB6CC},  {0x58, 0x2C030001},
    {0x5C, 0x41820018},  {0x60, 0x7FE3FB78},  {0x64, 0x3D808039},  {0x68, 0x618C10D8},  {0x6C, 0x7D8903A6},
    {0x70, 0x4E800421},  {0x74, 0xBA8100B0},  {0x78, 0x800100E4},  {0x7C, 0x382100E0},  {0x80, 0x7C0803A6},
    {0x84, 0x4E800020},  {0x88, 0x7C0802A6},  {0x8C, 0x90010004},  {0x90, 0x9421FF20},  {0x94, 0xBE8100B0},
    {0x98, 0x3C60804D},  {0x9C, 0x80636D5C},  {0xA0, 0x3C80803F},  {0xA4, 0x608494D0},  {0xA8, 0x60000000},
    {0xAC, 0x3D808038},  {0xB0, 0x618C0358},  {0xB4, 0x7D8903A6},  {0xB8, 0x4E800421},  {0xBC, 0x80630004},
    {0xC0, 0x80630000},  {0xC4, 0x3D808036},  {0xC8, 0x618CA590},  {0xCC, 0x7D8903A6},  {0xD0, 0x4E800421},
    {0xD4, 0x7C7E1B78},  {0xD8, 0x38600013},  {0xDC, 0x38800014},  {0xE0, 0x38A00000},  {0xE4, 0x3D808039},
    {0xE8, 0x618C01F0},  {0xEC, 0x7D8903A6},  {0xF0, 0x4E800421},  {0xF4, 0x7C7D1B78},  {0xF8, 0x888DC1AB},
    {0xFC, 0x7FC5F378},  {0x100, 0x7FA3EB78}, {0x104, 0x3D808039}, {0x108, 0x618C0A70}, {0x10C, 0x7D8903A6},
    {0x110, 0x4E800421}, {0x114, 0x7FA3EB78}, {0x118, 0x4BFFFF25}, {0x11C, 0x7C8802A6}, {0x120, 0x38A00008},
    {0x124, 0x3D808039}, {0x128, 0x618C075C}, {0x12C, 0x7D8903A6}, {0x130, 0x4E800421}, {0x134, 0x38001000},
    {0x138, 0x901D0024}, {0x13C, 0x38600002}, {0x140, 0x7FA4EB78}, {0x144, 0x38A00009}, {0x148, 0x38C0000D},
    {0x14C, 0x38E00000}, {0x150, 0x3900000C}, {0x154, 0x39200050}, {0x158, 0x39400008}, {0x15C, 0x60000000},
    {0x160, 0x3D80803A}, {0x164, 0x618C611C}, {0x168, 0x7D8903A6}, {0x16C, 0x4E800421}, {0x170, 0x7C7F1B78},
    {0x174, 0x4BFFFE91}, {0x178, 0x7F8802A6}, {0x17C, 0x834DAFC0}, {0x180, 0x3A800000}, {0x184, 0x7E83A378},
    {0x188, 0x60000000}, {0x18C, 0x60000000}, {0x190, 0x3D808003}, {0x194, 0x618C241C}, {0x198, 0x7D8903A6},
    {0x19C, 0x4E800421}, {0x1A0, 0x2C030003}, {0x1A4, 0x41820308}, {0x1A8, 0x1F14001F}, {0x1AC, 0x7F18D214},
    {0x1B0, 0x3B180730}, {0x1B4, 0x7F03C378}, {0x1B8, 0x60000000}, {0x1BC, 0x60000000}, {0x1C0, 0x60000000},
    {0x1C8, 0x2C040000}, {0x1CC, 0x418202E0}, {0x1D0, 0x7E83A378}, {0x1D4, 0x3D80802F}, {0x1D8, 0x618C3424},
    {0x1DC, 0x7D8903A6}, {0x1E0, 0x4E800421}, {0x1E4, 0xC0030000}, {0x1E8, 0xD0010070}, {0x1EC, 0x38600002},
    {0x1F0, 0x7FE4FB78}, {0x1F4, 0x3D80803A}, {0x1F8, 0x618C6754}, {0x1FC, 0x7D8903A6}, {0x200, 0x4E800421},
    {0x204, 0x7C7D1B78}, {0x208, 0x38000001}, {0x20C, 0x981D0048}, {0x210, 0x981D004A}, {0x214, 0x981D004C},
    {0x218, 0x981D0049}, {0x21C, 0xC01C0024}, {0x220, 0xD01D0024}, {0x224, 0xD01D0028}, {0x228, 0xC0210070},
    {0x22C, 0xC01C0018}, {0x230, 0xEC01002A}, {0x234, 0xD01D0000}, {0x238, 0xC01C001C}, {0x23C, 0xD01D0004},
    {0x240, 0xC01C0020}, {0x244, 0xD01D0008}, {0x248, 0xC01C0028}, {0x24C, 0xD01D000C}, {0x250, 0xD01D0010},
    {0x254, 0x7F05C378}, {0x258, 0xC03C0030}, {0x25C, 0xFC400890}, {0x260, 0x389C045C}, {0x264, 0x4CC63242},
    {0x268, 0x3D80803A}, {0x26C, 0x618C6B98}, {0x270, 0x7D8903A6}, {0x274, 0x4E800421}, {0x278, 0x7FA3EB78},
    {0x27C, 0x38800000}, {0x280, 0xC03C002C}, {0x284, 0xFC400890}, {0x288, 0x3D80803A}, {0x28C, 0x618C7548},
    {0x290, 0x7D8903A6}, {0x294, 0x4E800421}, {0x298, 0x3860000E}, {0x29C, 0x3880000F}, {0x2A0, 0x38A00000},
    {0x2A4, 0x3D808039}, {0x2A8, 0x618C01F0}, {0x2AC, 0x7D8903A6}, {0x2B0, 0x4E800421}, {0x2B4, 0x7C771B78},
    {0x2B8, 0x3C60804A}, {0x2BC, 0x80631ED0}, {0x2C0, 0x60000000}, {0x2C4, 0x3D808037}, {0x2C8, 0x618C0E44},
    {0x2CC, 0x7D8903A6}, {0x2D0, 0x4E800421}, {0x2D4, 0x7C761B78}, {0x2D8, 0x7EE3BB78}, {0x2DC, 0x888DC1A9},
    {0x2E0, 0x7EC5B378}, {0x2E4, 0x3D808039}, {0x2E8, 0x618C0A70}, {0x2EC, 0x7D8903A6}, {0x2F0, 0x4E800421},
    {0x2F4, 0x7EE3BB78}, {0x2F8, 0x3C808039}, {0x2FC, 0x60841070}, {0x300, 0x38A0000C}, {0x304, 0x38C00000},
    {0x308, 0x3D808039}, {0x30C, 0x618C069C}, {0x310, 0x7D8903A6}, {0x314, 0x4E800421}, {0x318, 0x7E83A378},
    {0x31C, 0x3D80802F}, {0x320, 0x618C3424}, {0x324, 0x7D8903A6}, {0x328, 0x4E800421}, {0x32C, 0xC0230000},
    {0x330, 0xC01C000C}, {0x334, 0xEC01002A}, {0x338, 0xD0160038}, {0x33C, 0xC01C0010}, {0x340, 0xD016003C},
    {0x344, 0xC01C0008}, {0x348, 0xD0160030}, {0x34C, 0x7EC3B378}, {0x350, 0x38810080}, {0x354, 0x38A00001},
    {0x358, 0x38C0FFFF}, {0x35C, 0x3D808001}, {0x360, 0x618C1E24}, {0x364, 0x7D8903A6}, {0x368, 0x4E800421},
    {0x36C, 0x80610080}, {0x370, 0x38000000}, {0x374, 0x90030040}, {0x378, 0x80830018}, {0x37C, 0x80040014},
    {0x380, 0x60000001}, {0x384, 0x90040014}, {0x388, 0x80840004}, {0x38C, 0x80040014}, {0x390, 0x60000001},
    {0x394, 0x90040014}, {0x398, 0x80840004}, {0x39C, 0x80840008}, {0x3A0, 0x8084000C}, {0x3A4, 0xC01C0000},
    {0x3A8, 0xD004000C}, {0x3AC, 0x801C0004}, {0x3B0, 0x90040004}, {0x3B4, 0x3B200000}, {0x3B8, 0x807D005C},
    {0x3BC, 0x38800000}, {0x3C0, 0x60000000}, {0x3C4, 0x3D80803A}, {0x3C8, 0x618C6FEC}, {0x3CC, 0x7D8903A6},
    {0x3D0, 0x4E800421}, {0x3D4, 0x3943000F}, {0x3D8, 0x3D808040}, {0x3DC, 0x618CCB00}, {0x3E0, 0x897D004F},
    {0x3E4, 0x556B103A}, {0x3E8, 0x3D20804D}, {0x3EC, 0x39291124}, {0x3F0, 0x7D69582E}, {0x3F4, 0x816B0004},
    {0x3F8, 0x880A0000}, {0x3FC, 0x2C00000B}, {0x400, 0x4182001C}, {0x404, 0x2C000020}, {0x408, 0x4182001C},
    {0x40C, 0x2C000040}, {0x410, 0x41820034}, {0x414, 0x2C00000F}, {0x418, 0x41820054}, {0x41C, 0x394A0001},
    {0x420, 0x4BFFFFD8}, {0x424, 0x892A0001}, {0x428, 0x5529083C}, {0x42C, 0x7D2C48AE}, {0x430, 0x7D2900D0},
    {0x434, 0x39290014}, {0x438, 0x7F394A14}, {0x43C, 0x394A0002}, {0x440, 0x4BFFFFB8}, {0x444, 0x892A0001},
    {0x448, 0x5529083C}, {0x44C, 0x7D2B48AE}, {0x450, 0x7D2900D0}, {0x454, 0x39290014}, {0x458, 0x7F394A14},
    {0x45C, 0x394A0002}, {0x460, 0x4BFFFF98}, {0x464, 0x252E3331}, {0x468, 0x73000000}, {0x46C, 0x2C19003C},
    {0x470, 0x40800008}, {0x474, 0x3B20003C}, {0x478, 0x2C190090}, {0x47C, 0x40810008}, {0x480, 0x3B200090},
    {0x484, 0x3C004330}, {0x488, 0x90010080}, {0x48C, 0x6F208000}, {0x490, 0x90010084}, {0x494, 0xC8010080},
    {0x498, 0xC82298A8}, {0x49C, 0xEC000828}, {0x4A0, 0xC03C0014}, {0x4A4, 0xEC000072}, {0x4A8, 0xD016002C},
    {0x4AC, 0x3A940001}, {0x4B0, 0x2C140006}, {0x4B4, 0x4180FCD0}, {0x4B8, 0xBA8100B0}, {0x4BC, 0x800100E4},
    {0x4C0, 0x382100E0}, {0x4C4, 0x7C0803A6}, {0x4C8, 0x8001001C},
};

constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kTagWords)};

constexpr VariantForm kEnter{"gm_Scene_Vs_OnEnter", self, 148, {{{kSite, kWords}}}, 1};
constexpr VariantForm kRender{"code_8016E9B4_40__62e7ed03", kSite, 4, {{{kSite, kWords}}}, 1};

// Globals through r13 and fixed addresses the code reads.
constexpr u32 kHudHidden = 0x4934, kCameraKind = 0x3E55, kJObjKind = 0x3E57, kPlayback = 0x5040;
constexpr u32 kHudArchive = 0x804D6D5C, kCameraSymbol = 0x803F94D0, kNameTagJoints = 0x804A1ED0;
constexpr u32 kCommonWidths = 0x8040CB00, kKindCharsets = 0x804D1124;
constexpr u32 kIntBias = 0x6758;  // through r2
constexpr u32 kNames = 0x730, kNameSize = 31, kSlots = 6, kNoPlayer = 3;
constexpr u32 kNarrowest = 60, kWidest = 144;

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// The absolute call of injected word `offset` (its bctrl).
void call(Variant& v, u32 target, u32 offset) { v.call_absolute(target, 0, offset + 4); }

// The loaded code's call of the string length: its target, or a stop
// naming the word when the code holds no relative call there.
u32 string_length_target(Variant& v, const char* name) {
  const u32 at = v.real(0, kStringLength);
  const u32 word = rt::read32(v.cpu(), at);
  if ((word & 0xFC000003) != 0x48000001)
    vozaz(fmt::format("{}: the word 0x{:08x} at 0x{:08x} of the display-name code is no call of the string length",
                      name, word, at));
  return at + (u32(i32(word << 6) >> 6) & ~3u);
}

// One display-name tag character: 20 less the first byte of its entry in
// the width table at `table`.
void char_width(Cpu& cpu, u32 table) {
  auto& r = cpu.regs.gpr;
  r[9] = rt::read8(cpu, r[10] + 1) << 1;
  r[9] = rt::read8(cpu, table + r[9]);
  r[9] = 20 - r[9];
  r[25] += r[9];
  r[10] += 2;
}

Step tag_block(Variant& v, const char* name) {
  Cpu& cpu = v.cpu();
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  switch (v.pc) {
    case at_code(0x000): v.pc = at_code(0x088); return Step::next;
    case at_code(0x004):  // the probes: LR the word after them
      if (!v.blrl(0, 0x008)) v.ran_off_block(at_code(0x004));
      return Step::next;
    case at_code(0x03C):
      if (!v.blrl(0, 0x040)) v.ran_off_block(at_code(0x03C));
      return Step::next;

    // The render callback: the camera drawn unless the HUD is hidden.
    case at_code(0x040):
      enter_frame(cpu, 0xE0);
      save_gprs(cpu, 20, 0xB0);
      r[31] = r[3];
      r[3] = rt::read8(cpu, r[13] - kHudHidden);
      cmpw0(regs, r[3], 1);
      if (r[3] == 1) {
        v.pc = at_code(0x074);
        return Step::next;
      }
      r[3] = r[31];
      call(v, at::TUL_GObj_803910D8, 0x070);
      return Step::next;
    case at_code(0x074):
      restore_gprs(cpu, 20, 0xB0);
      leave_frame(cpu, 0xE0);
      return v.exit_to(regs.lr) ? Step::done : Step::next;

    // The main body: the camera, its canvas and the parameter table.
    case at_code(0x088):
      enter_frame(cpu, 0xE0);
      save_gprs(cpu, 20, 0xB0);
      r[3] = rt::read32(cpu, kHudArchive);
      r[4] = kCameraSymbol;
      call(v, at::TUL_ArchiveGetPublicAddress, 0x0B8);
      return Step::next;
    case at_code(0x0BC):
      r[3] = rt::read32(cpu, rt::read32(cpu, r[3] + 4));
      call(v, at::TUL_CObjLoadDesc, 0x0D0);
      return Step::next;
    case at_code(0x0D4):
      r[30] = r[3];
      r[3] = 19;
      r[4] = 20;
      r[5] = 0;
      call(v, at::GObj_Create, 0x0F0);
      return Step::next;
    case at_code(0x0F4):
      r[29] = r[3];
      r[4] = rt::read8(cpu, r[13] - kCameraKind);
      r[5] = r[30];
      r[3] = r[29];
      call(v, at::TUL_GObjObject_80390A70, 0x110);
      return Step::next;
    case at_code(0x114):
      r[3] = r[29];
      v.local_call(0, 0x11C, 0x03C);
      return Step::next;
    case at_code(0x11C):
      r[4] = regs.lr;
      r[5] = 8;
      call(v, at::GObj_SetupGXLinkMax, 0x130);
      return Step::next;
    case at_code(0x134):
      r[0] = 0x1000;
      rt::write32(cpu, r[29] + 0x24, r[0]);
      r[3] = 2;
      r[4] = r[29];
      r[5] = 9;
      r[6] = 13;
      r[7] = 0;
      r[8] = 12;
      r[9] = 0x50;
      r[10] = 8;
      call(v, at::TUL_SisLib_803A611C, 0x16C);
      return Step::next;
    case at_code(0x170):
      r[31] = r[3];
      v.local_call(0, 0x178, 0x004);
      return Step::next;
    case at_code(0x178):
      r[28] = regs.lr;
      r[26] = rt::read32(cpu, r[13] - kPlayback);
      r[20] = 0;
      v.pc = at_code(0x184);
      return Step::next;

    // A slot's tag: the slot in use and its name not empty.
    case at_code(0x184):
      r[3] = r[20];
      call(v, at::Player_GetPlayerSlotType, 0x19C);
      return Step::next;
    case at_code(0x1A0):
      cmpw0(regs, r[3], kNoPlayer);
      if (r[3] == kNoPlayer) {
        v.pc = at_code(kNextSlot);
        return Step::next;
      }
      r[24] = r[20] * kNameSize + r[26] + kNames;
      r[3] = r[24];
      rt::call_guest(cpu, string_length_target(v, name), v.real(0, kStringLength + 4));
      v.pc = at_code(kStringLength + 4);
      return Step::next;
    case at_code(0x1C8):
      cmpw0(regs, r[4], 0);
      if (r[4] == 0) {
        v.pc = at_code(kNextSlot);
        return Step::next;
      }
      r[3] = r[20];
      call(v, at::ifAll_GetPlayerHUDPosition, 0x1E0);
      return Step::next;
    case at_code(0x1E4):
      lfs(cpu, 0, r[3]);
      stfs(cpu, 0, r[1] + 0x70);
      r[3] = 2;
      r[4] = r[31];
      call(v, at::TUL_SisLib_803A6754, 0x200);
      return Step::next;
    case at_code(0x204):
      r[29] = r[3];
      r[0] = 1;
      for (const u32 flag : {0x48u, 0x4Au, 0x4Cu, 0x49u}) rt::write8(cpu, r[29] + flag, u8(r[0]));
      lfs(cpu, 0, r[28] + 0x24);
      stfs(cpu, 0, r[29] + 0x24);
      stfs(cpu, 0, r[29] + 0x28);
      lfs(cpu, 1, r[1] + 0x70);
      lfs(cpu, 0, r[28] + 0x18);
      set_fpr(regs, 0, ppc::fadds(f[1].ps0, f[0].ps0));
      stfs(cpu, 0, r[29]);
      lfs(cpu, 0, r[28] + 0x1C);
      stfs(cpu, 0, r[29] + 4);
      lfs(cpu, 0, r[28] + 0x20);
      stfs(cpu, 0, r[29] + 8);
      lfs(cpu, 0, r[28] + 0x28);
      stfs(cpu, 0, r[29] + 0xC);
      stfs(cpu, 0, r[29] + 0x10);
      // The name is the one string of the code's fixed format (r3 still
      // holds the text).
      r[5] = r[24];
      lfs(cpu, 1, r[28] + 0x30);
      f[2] = f[1];
      r[4] = r[28] + (kNameFormat - kParameters);
      set_cr(regs, 1, kEq, true);
      call(v, at::TUL_SisLib_803A6B98, 0x274);
      return Step::next;
    case at_code(0x278):
      r[3] = r[29];
      r[4] = 0;
      lfs(cpu, 1, r[28] + 0x2C);
      f[2] = f[1];
      call(v, at::TUL_SisLib_803A7548, 0x294);
      return Step::next;
    case at_code(0x298):
      r[3] = 14;
      r[4] = 15;
      r[5] = 0;
      call(v, at::GObj_Create, 0x2B0);
      return Step::next;
    case at_code(0x2B4):
      r[23] = r[3];
      r[3] = rt::read32(cpu, kNameTagJoints);
      call(v, at::TUL_JObjLoadJoint, 0x2D0);
      return Step::next;
    case at_code(0x2D4):
      r[22] = r[3];
      r[3] = r[23];
      r[4] = rt::read8(cpu, r[13] - kJObjKind);
      r[5] = r[22];
      call(v, at::TUL_GObjObject_80390A70, 0x2F0);
      return Step::next;
    case at_code(0x2F4):
      r[3] = r[23];
      r[4] = at::TUL_GObj_JObjCallback;
      r[5] = 12;
      r[6] = 0;
      call(v, at::GObj_SetupGXLink, 0x314);
      return Step::next;
    case at_code(0x318):
      r[3] = r[20];
      call(v, at::ifAll_GetPlayerHUDPosition, 0x328);
      return Step::next;
    case at_code(0x32C):
      lfs(cpu, 1, r[3]);
      lfs(cpu, 0, r[28] + 0xC);
      set_fpr(regs, 0, ppc::fadds(f[1].ps0, f[0].ps0));
      stfs(cpu, 0, r[22] + 0x38);
      lfs(cpu, 0, r[28] + 0x10);
      stfs(cpu, 0, r[22] + 0x3C);
      lfs(cpu, 0, r[28] + 8);
      stfs(cpu, 0, r[22] + 0x30);
      r[3] = r[22];
      r[4] = r[1] + 0x80;
      r[5] = 1;
      r[6] = u32(-1);
      call(v, at::lb_80011E24, 0x368);
      return Step::next;
    case at_code(0x36C): {
      // Joint 1 at rest depth, its first two shapes flagged, the third's
      // material coloured.
      r[3] = rt::read32(cpu, r[1] + 0x80);
      r[0] = 0;
      rt::write32(cpu, r[3] + 0x40, r[0]);
      r[4] = rt::read32(cpu, r[3] + 0x18);
      for (u32 n = 0; n < 2; ++n) {
        r[0] = rt::read32(cpu, r[4] + 0x14) | 1;
        rt::write32(cpu, r[4] + 0x14, r[0]);
        r[4] = rt::read32(cpu, r[4] + 4);
      }
      r[4] = rt::read32(cpu, rt::read32(cpu, r[4] + 8) + 0xC);
      lfs(cpu, 0, r[28]);
      stfs(cpu, 0, r[4] + 0xC);
      r[0] = rt::read32(cpu, r[28] + 4);
      rt::write32(cpu, r[4] + 4, r[0]);
      r[25] = 0;
      r[3] = rt::read32(cpu, r[29] + 0x5C);
      r[4] = 0;
      call(v, at::fn_803A6FEC, 0x3D0);
      return Step::next;
    }
    case at_code(0x3D4): {
      // The name's width from its encoded characters.
      r[10] = r[3] + 15;
      r[12] = kCommonWidths;
      r[11] = rt::read8(cpu, r[29] + 0x4F) << 2;
      r[9] = kKindCharsets;
      r[11] = rt::read32(cpu, rt::read32(cpu, r[9] + r[11]) + 4);
      for (;;) {
        r[0] = rt::read8(cpu, r[10]);
        cmpw0(regs, r[0], 0x0B);
        if (r[0] == 0x0B) {
          r[10] += 1;
          continue;
        }
        cmpw0(regs, r[0], 0x20);
        if (r[0] == 0x20) {
          char_width(cpu, r[12]);
          continue;
        }
        cmpw0(regs, r[0], 0x40);
        if (r[0] == 0x40) {
          char_width(cpu, r[11]);
          continue;
        }
        cmpw0(regs, r[0], 0x0F);
        if (r[0] == 0x0F) break;
        r[10] += 1;
      }
      cmpw0(regs, r[25], kNarrowest);
      if (i32(r[25]) < i32(kNarrowest)) r[25] = kNarrowest;
      cmpw0(regs, r[25], kWidest);
      if (i32(r[25]) > i32(kWidest)) r[25] = kWidest;
      r[0] = 0x43300000;
      rt::write32(cpu, r[1] + 0x80, r[0]);
      r[0] = r[25] ^ 0x80000000;
      rt::write32(cpu, r[1] + 0x84, r[0]);
      lfd(cpu, 0, r[1] + 0x80);
      lfd(cpu, 1, r[2] - kIntBias);
      set_fpr(regs, 0, ppc::fsubs(f[0].ps0, f[1].ps0));
      lfs(cpu, 1, r[28] + 0x14);
      set_fpr(regs, 0, ppc::fmuls(f[0].ps0, f[1].ps0));
      stfs(cpu, 0, r[22] + 0x2C);
      v.pc = at_code(kNextSlot);
      return Step::next;
    }
    case at_code(kNextSlot):
      r[20] += 1;
      cmpw0(regs, r[20], kSlots);
      if (r[20] < kSlots) {
        v.pc = at_code(0x184);
        return Step::next;
      }
      restore_gprs(cpu, 20, 0xB0);
      leave_frame(cpu, 0xE0);
      r[0] = rt::read32(cpu, r[1] + 0x1C);
      v.pc = kSite + 4;
      return Step::next;
    default: return Step::none;
  }
}

void gm_Scene_Vs_OnEnter(Cpu& cpu) {
  Variant v(cpu, kEnter);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        r[31] = r[3];
        vs::versus_scene_enter_steps(cpu, r[31]);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        r[0] = rt::read32(cpu, r[1] + 0x1C);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        restore_gpr(cpu, 31, 20);
        r[1] += 24;
        cpu.regs.lr = r[0];
        return v.own_return();
      default:
        if (call_over(v, tag_block(v, kEnter.name))) return;
    }
  }
}

// The display-name camera's render callback, entered by the engine.
void code_8016E9B4_40__62e7ed03(Cpu& cpu) {
  run_injected_block(cpu, kRender, kRenderEntry, [](Variant& v) { return tag_block(v, kRender.name); });
}

}  // namespace

namespace rows {
const PatchedFunction gm_Scene_Vs_OnEnter{"gm_Scene_Vs_OnEnter", kSites, patched::gm_Scene_Vs_OnEnter, self};
const InjectedBlock code_8016E9B4_40__62e7ed03{kSites[0], patched::code_8016E9B4_40__62e7ed03, kRenderEntry};
}  // namespace rows

}  // namespace korv::game::patched
