// The debug-menu scene's OnEnter under the playback scene code: in the
// playback mode (14) the scene gets, instead of the debug menu, one object
// whose per-frame process waits for the replay device. On its first run the
// process draws "Waiting for game" with its dots and a second line of the
// code's own text frame by frame until the device reports a replay, asks for
// the replay's game information, enters the replay's stage and characters
// into the preload cache, loads them and their sound banks, and ends the
// scene. The process is an injected-code block of its own, since the game
// reaches it only through the process scheduler.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/records/mode_state_machine.h"
#include "game/tu/vantor__gm__gmmovieend/debug_menu_scene.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 stub_800055F0 = 0x800055F0;
constexpr u32 stub_8000569C = 0x8000569C;
constexpr u32 stub_800056A0 = 0x800056A0;
constexpr u32 stub_800056A8 = 0x800056A8;
constexpr u32 lbDvd_80017700 = 0x80017700;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018C2C = 0x80018C2C;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80024F6C = 0x80024F6C;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_Scene_DebugMenu_OnEnter = 0x801A632C;
constexpr u32 grLast_8021B2D8 = 0x8021B2D8;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 GXInvalidateVtxCache = 0x8033C898;
constexpr u32 GXInvalidateTexAll = 0x8033F270;
constexpr u32 VIWaitForRetrace = 0x8034F314;
constexpr u32 TUL_StartRender = 0x80375538;
constexpr u32 TUL_VICopyXFBAsync = 0x803761C0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A74F0 = 0x803A74F0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
constexpr u32 TUL_SisLib_803A84BC = 0x803A84BC;
constexpr u32 preloadCache = 0x80432078;
}  // namespace at

namespace menu = tu::u_vantor_gm_gmmovieend;

constexpr u32 self = at::gm_Scene_DebugMenu_OnEnter;
constexpr u32 kSite = 0x801A6348;
constexpr u32 kOwnWord = 0x807F0000;  // lwz r3, 0(r31)
// 342 words end at byte 0x558, so the code's floats and strings lie inside the range that counts
// as injected code, together with its instructions.
constexpr u32 kWords = 342;
// The word right after the blrl at 0x50, which is how the entry part obtains this address at run
// time. The block's row passes the same offset, so both must change together.
constexpr u32 kProcessEntry = 0x54;
constexpr u32 kPlaybackMode = 14;
constexpr u32 kMenu = 0x801A634C, kEpilogue = 0x801A6368;

// The code's data areas, each behind a blrl: the floats (positions and
// scales), the first line's format, its four dot strings, the second line.
constexpr u32 kTable = 0x4C8, kFormat = 0x4F0, kDots = 0x508, kSecondLine = 0x51C;
constexpr u32 kWaitFrame = 0x180, kAskGameInfo = 0x2A8, kNextPlayer = 0x3CC;
constexpr u32 kHideFlag = 0xDC0;  // below r2
constexpr u32 kSecondLineColour = 0x2ECC40FF;
constexpr u32 kDotFrames = 60;  // frames per dot count, four counts
// The buffer serves both directions: commands go out from its first bytes and the largest reply,
// the game information, fills its whole length.
constexpr u32 kExchangeSize = 0x221;
// Command bytes placed at the start of the buffer. Neither equals 1, the value that answered()
// waits for, so a buffer still holding its command counts as no answer.
constexpr u8 kReplayReady = 0x88, kGameInfo = 0x75;
// The game information (a match start record) and the preload cache.
constexpr u32 kStage = 0x0E, kPlayers = 0x60, kPlayerSize = 0x24, kCostume = 3, kEntries = 6;
// The cache takes 8 bytes per player from kCacheKinds on: a word for the character and a byte for
// the costume at +4.
constexpr u32 kCacheStage = 0x0C, kCacheKinds = 0x14;

// SceneThink_Playback without its data (the floats at +0x4C8, the format at
// +0x4F0, the dots at +0x508, the second line at +0x51C) and its branch back.
constexpr CodeWord kSceneThink[] = {
    {0x0, 0x3C608047},   {0x4, 0x60639D30},   {0x8, 0x88630000},   {0xC, 0x2C03000E},   {0x10, 0x4082053C},
    {0x14, 0x3860000D},  {0x18, 0x3880000E},  {0x1C, 0x38A00000},  {0x20, 0x3D808039},  {0x24, 0x618C01F0},
    {0x28, 0x7D8903A6},  {0x2C, 0x4E800421},  {0x30, 0x48000021},  {0x34, 0x7C8802A6},  {0x38, 0x38A00000},
    {0x3C, 0x3D808038},  {0x40, 0x618CFD54},  {0x44, 0x7D8903A6},  {0x48, 0x4E800421},  {0x4C, 0x480004F0},
    {0x50, 0x4E800021},  {0x54, 0x7C0802A6},  {0x58, 0x90010004},  {0x5C, 0x9421FF20},  {0x60, 0xBE8100B0},
    {0x64, 0x48000461},  {0x68, 0x7FC802A6},  {0x6C, 0x38600000},  {0x70, 0x3880FFFF},  {0x74, 0x3D80803A},
    {0x78, 0x618C6754},  {0x7C, 0x7D8903A6},  {0x80, 0x4E800421},  {0x84, 0x7C7C1B78},  {0x88, 0x38000001},
    {0x8C, 0x981C0049},  {0x90, 0x38000000},  {0x94, 0x981C004A},  {0x98, 0xC01E0008},  {0x9C, 0xD01C0008},
    {0xA0, 0xC01E0010},  {0xA4, 0xD01C0024},  {0xA8, 0xD01C0028},  {0xAC, 0x48000441},  {0xB0, 0x7C8802A6},
    {0xB4, 0x48000451},  {0xB8, 0x7CA802A6},  {0xBC, 0x7F83E378},  {0xC0, 0xC03E0000},  {0xC4, 0xC05E0004},
    {0xC8, 0x3D80803A},  {0xCC, 0x618C6B98},  {0xD0, 0x7D8903A6},  {0xD4, 0x4E800421},  {0xD8, 0x7C641B78},
    {0xDC, 0x7F83E378},  {0xE0, 0xC03E000C},  {0xE4, 0xC05E000C},  {0xE8, 0x3D80803A},  {0xEC, 0x618C7548},
    {0xF0, 0x7D8903A6},  {0xF4, 0x4E800421},  {0xF8, 0x48000421},  {0xFC, 0x7C8802A6},  {0x100, 0x7F83E378},
    {0x104, 0xC03E0014}, {0x108, 0xC05E0018}, {0x10C, 0x3D80803A}, {0x110, 0x618C6B98}, {0x114, 0x7D8903A6},
    {0x118, 0x4E800421}, {0x11C, 0x7C641B78}, {0x120, 0x7F83E378}, {0x124, 0xC03E000C}, {0x128, 0xC05E000C},
    {0x12C, 0x3D80803A}, {0x130, 0x618C7548}, {0x134, 0x7D8903A6}, {0x138, 0x4E800421}, {0x13C, 0x3C002ECC},
    {0x140, 0x600040FF}, {0x144, 0x90010040}, {0x148, 0x7F83E378}, {0x14C, 0x38800001}, {0x150, 0x38A10040},
    {0x154, 0x3D80803A}, {0x158, 0x618C74F0}, {0x15C, 0x7D8903A6}, {0x160, 0x4E800421}, {0x164, 0x38600221},
    {0x168, 0x3D808037}, {0x16C, 0x618CF1E4}, {0x170, 0x7D8903A6}, {0x174, 0x4E800421}, {0x178, 0x7C7D1B78},
    {0x17C, 0x3B600000}, {0x180, 0x3D808033}, {0x184, 0x618CC898}, {0x188, 0x7D8903A6}, {0x18C, 0x4E800421},
    {0x190, 0x3D808033}, {0x194, 0x618CF270}, {0x198, 0x7D8903A6}, {0x19C, 0x4E800421}, {0x1A0, 0x38600000},
    {0x1A4, 0x3D808037}, {0x1A8, 0x618C5538}, {0x1AC, 0x7D8903A6}, {0x1B0, 0x4E800421}, {0x1B4, 0x8002F240},
    {0x1B8, 0x2C000000}, {0x1BC, 0x4082001C}, {0x1C0, 0x38600000}, {0x1C4, 0x7F84E378}, {0x1C8, 0x3D80803A},
    {0x1CC, 0x618C84BC}, {0x1D0, 0x7D8903A6}, {0x1D4, 0x4E800421}, {0x1D8, 0x38600000}, {0x1DC, 0x3D808037},
    {0x1E0, 0x618C61C0}, {0x1E4, 0x7D8903A6}, {0x1E8, 0x4E800421}, {0x1EC, 0x3D808034}, {0x1F0, 0x618CF314},
    {0x1F4, 0x7D8903A6}, {0x1F8, 0x4E800421}, {0x1FC, 0x3B7B0001}, {0x200, 0x2C1B00F0}, {0x204, 0x41800008},
    {0x208, 0x3B600000}, {0x20C, 0x480002E1}, {0x210, 0x7CA802A6}, {0x214, 0x480002F1}, {0x218, 0x7CC802A6},
    {0x21C, 0x3800003C}, {0x220, 0x7C1B0396}, {0x224, 0x5400103A}, {0x228, 0x7CC60214}, {0x22C, 0x7F83E378},
    {0x230, 0x38800000}, {0x234, 0x4CC63182}, {0x238, 0x3D80803A}, {0x23C, 0x618C70A0}, {0x240, 0x7D8903A6},
    {0x244, 0x4E800421}, {0x248, 0x38000088}, {0x24C, 0x981D0000}, {0x250, 0x7FA3EB78}, {0x254, 0x38800001},
    {0x258, 0x38A00001}, {0x25C, 0x3D808000}, {0x260, 0x618C55F0}, {0x264, 0x7D8903A6}, {0x268, 0x4E800421},
    {0x26C, 0x7FA3EB78}, {0x270, 0x38800001}, {0x274, 0x38A00000}, {0x278, 0x3D808000}, {0x27C, 0x618C55F0},
    {0x280, 0x7D8903A6}, {0x284, 0x4E800421}, {0x288, 0x881D0000}, {0x28C, 0x2C000001}, {0x290, 0x4082FEF0},
    {0x294, 0x7F83E378}, {0x298, 0x3D80803A}, {0x29C, 0x618C5CC4}, {0x2A0, 0x7D8903A6}, {0x2A4, 0x4E800421},
    {0x2A8, 0x38000075}, {0x2AC, 0x981D0000}, {0x2B0, 0x38000000}, {0x2B4, 0x901D0001}, {0x2B8, 0x901D0005},
    {0x2BC, 0x901D0009}, {0x2C0, 0x7FA3EB78}, {0x2C4, 0x3880000D}, {0x2C8, 0x38A00001}, {0x2CC, 0x3D808000},
    {0x2D0, 0x618C55F0}, {0x2D4, 0x7D8903A6}, {0x2D8, 0x4E800421}, {0x2DC, 0x7FA3EB78}, {0x2E0, 0x38800221},
    {0x2E4, 0x38A00000}, {0x2E8, 0x3D808000}, {0x2EC, 0x618C55F0}, {0x2F0, 0x7D8903A6}, {0x2F4, 0x4E800421},
    {0x2F8, 0x881D0000}, {0x2FC, 0x2C000001}, {0x300, 0x41820018}, {0x304, 0x3D808034}, {0x308, 0x618CF314},
    {0x30C, 0x7D8903A6}, {0x310, 0x4E800421}, {0x314, 0x4BFFFF94}, {0x318, 0x3A9D0005}, {0x31C, 0x3C608043},
    {0x320, 0x60632078}, {0x324, 0x88140060}, {0x328, 0x90030014}, {0x32C, 0x88140063}, {0x330, 0x98030018},
    {0x334, 0x88140084}, {0x338, 0x9003001C}, {0x33C, 0x88140087}, {0x340, 0x98030020}, {0x344, 0x881400A8},
    {0x348, 0x90030024}, {0x34C, 0x881400AB}, {0x350, 0x98030028}, {0x354, 0x881400CC}, {0x358, 0x9003002C},
    {0x35C, 0x881400CF}, {0x360, 0x98030030}, {0x364, 0xA014000E}, {0x368, 0x9003000C}, {0x36C, 0x3D808001},
    {0x370, 0x618C8254}, {0x374, 0x7D8903A6}, {0x378, 0x4E800421}, {0x37C, 0x386000C7}, {0x380, 0x3D808001},
    {0x384, 0x618C8C2C}, {0x388, 0x7D8903A6}, {0x38C, 0x4E800421}, {0x390, 0x38600004}, {0x394, 0x3D808001},
    {0x398, 0x618C7700}, {0x39C, 0x7D8903A6}, {0x3A0, 0x4E800421}, {0x3A4, 0x3860001C}, {0x3A8, 0x3D808002},
    {0x3AC, 0x618C6F2C}, {0x3B0, 0x7D8903A6}, {0x3B4, 0x4E800421}, {0x3B8, 0x3D808021}, {0x3BC, 0x618CB2D8},
    {0x3C0, 0x7D8903A6}, {0x3C4, 0x4E800421}, {0x3C8, 0x3AA00000}, {0x3CC, 0x2C150006}, {0x3D0, 0x40800064},
    {0x3D4, 0x1ED50024}, {0x3D8, 0x7ED6A214}, {0x3DC, 0x3AD60060}, {0x3E0, 0x3D808000}, {0x3E4, 0x618C569C},
    {0x3E8, 0x7D8903A6}, {0x3EC, 0x4E800421}, {0x3F0, 0x88160000}, {0x3F4, 0x7C000774}, {0x3F8, 0x7C001800},
    {0x3FC, 0x41820030}, {0x400, 0x38600000}, {0x404, 0x88960000}, {0x408, 0x7C840774}, {0x40C, 0x3D808000},
    {0x410, 0x618C56A0}, {0x414, 0x7D8903A6}, {0x418, 0x4E800421}, {0x41C, 0x3D808000}, {0x420, 0x618C56A8},
    {0x424, 0x7D8903A6}, {0x428, 0x4E800421}, {0x42C, 0x3AB50001}, {0x430, 0x4BFFFF9C}, {0x434, 0xA074000E},
    {0x438, 0x3D808022}, {0x43C, 0x618C519C}, {0x440, 0x7D8903A6}, {0x444, 0x4E800421}, {0x448, 0x7C641B78},
    {0x44C, 0x38600001}, {0x450, 0x3D808000}, {0x454, 0x618C56A0}, {0x458, 0x7D8903A6}, {0x45C, 0x4E800421},
    {0x460, 0x3D808000}, {0x464, 0x618C56A8}, {0x468, 0x7D8903A6}, {0x46C, 0x4E800421}, {0x470, 0x3D808002},
    {0x474, 0x618C7168}, {0x478, 0x7D8903A6}, {0x47C, 0x4E800421}, {0x480, 0x8002F240}, {0x484, 0x2C000000},
    {0x488, 0x40820018}, {0x48C, 0x38600001}, {0x490, 0x3D808002}, {0x494, 0x618C4030}, {0x498, 0x7D8903A6},
    {0x49C, 0x4E800421}, {0x4A0, 0x3D808002}, {0x4A4, 0x618C4F6C}, {0x4A8, 0x7D8903A6}, {0x4AC, 0x4E800421},
    {0x4B0, 0x3D80801A}, {0x4B4, 0x618C4B60}, {0x4B8, 0x7D8903A6}, {0x4BC, 0x4E800421}, {0x4C0, 0x48000068},
    {0x4C4, 0x4E800021}, {0x4EC, 0x4E800021}, {0x504, 0x4E800021}, {0x518, 0x4E800021}, {0x528, 0xBA8100B0},
    {0x52C, 0x800100E4}, {0x530, 0x382100E0}, {0x534, 0x7C0803A6}, {0x538, 0x4E800020}, {0x53C, 0x3D80801A},
    {0x540, 0x618C6368}, {0x544, 0x7D8903A6}, {0x548, 0x4E800420}, {0x54C, 0x807F0000}, {0x550, 0x60000000},
};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kSceneThink)};

// The own code covers 0x50 bytes from the entry, which includes kEpilogue at +0x3C. Because of
// that the jump at the end of the entry part stays in this function's loop.
constexpr VariantForm kEnter{"gm_Scene_DebugMenu_OnEnter", self, 80, {{{kSite, kWords}}}, 1};
// Here the own code is the single word at the site, so start equals the site and the first step
// reads the live branch. The insert is the same one that the scene function uses.
constexpr VariantForm kProcess{"code_801A6348_54__cc482dda", kSite, 4, {{{kSite, kWords}}}, 1};

// Pseudo address of a byte offset in the only insert; 0x054 gives 0xE0000054. It is constexpr so
// that the blocks can be case labels.
constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// The absolute call of injected word `offset` (its bctrl).
void call(Variant& v, u32 target, u32 offset) { v.call_absolute(target, 0, offset + 4); }

// One transfer of the exchange buffer (r29) with the replay device:
// `length` bytes, to it (direction 1) or from it (0).
void exchange(Variant& v, u32 length, u32 direction, u32 offset) {
  // The parameter `offset` is that of the bctrl, so execution goes on at offset + 4. The length
  // counts from the buffer's first byte, where a command or a status sits.
  auto& r = v.cpu().regs.gpr;
  r[3] = r[29];
  r[4] = length;
  r[5] = direction;
  call(v, at::stub_800055F0, offset);
}

// The device's status byte: on at `ready` when it is 1, else at `again`.
void answered(Variant& v, u32 again, u32 ready) {
  Cpu& cpu = v.cpu();
  auto& r = cpu.regs.gpr;
  // Reads the byte at which the command was written before sending. This is why both loops write
  // their command again before every new request.
  r[0] = rt::read8(cpu, r[29]);
  cmpw0(cpu.regs, r[0], 1);
  v.pc = r[0] == 1 ? ready : again;
}

// A line of the text (r28) at the table's (r30) scale: its index from the
// call that added it (r3).
void scale_line(Variant& v, u32 offset) {
  Cpu& cpu = v.cpu();
  auto& r = cpu.regs.gpr;
  // The index must be moved out of r3 before r3 takes the text. Both scale arguments come from the
  // same float, so the line is scaled equally in both directions.
  r[4] = r[3];
  r[3] = r[28];
  lfs(cpu, 1, r[30] + 0x0C);
  lfs(cpu, 2, r[30] + 0x0C);
  call(v, at::TUL_SisLib_803A7548, offset);
}

// The hide flag set: no text drawn, no start sound.
bool hidden(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  // The flag's word and the comparison stay in r0 and the condition register, as after the two
  // instructions that both callers stand for.
  r[0] = rt::read32(cpu, r[2] - kHideFlag);
  cmpw0(cpu.regs, r[0], 0);
  return r[0] != 0;
}

// lbz then extsb.
u32 signed_byte(Cpu& cpu, u32 at) { return u32(i32(i8(rt::read8(cpu, at)))); }

// Runs one block and sets pc for the next. A block ends at each call, and the following label is
// the word after that call: a bctrl at 0x02C continues at 0x030. The scene function enters at
// 0x000 and the process at 0x054; the two parts share the data blocks' blrl scheme but have
// separate exits.
Step scene_block(Variant& v) {
  Cpu& cpu = v.cpu();
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  switch (v.pc) {
    // The entry part: in the playback mode the waiting object instead of
    // the debug menu.
    case at_code(0x000):
      // The mode is a single byte. In a mode other than 14 the code does the displaced load at
      // 0x54C and returns to the debug menu.
      r[3] = rt::read8(cpu, mode_state_machine::kStateMachine + mode_state_machine::current_mode);
      cmpw0(regs, r[3], kPlaybackMode);
      v.pc = r[3] != kPlaybackMode ? at_code(0x54C) : at_code(0x014);
      return Step::next;
    case at_code(0x014):
      r[3] = 13;
      r[4] = 14;
      r[5] = 0;
      // The new object comes back in r3 and stays there through the next two blocks, which touch
      // just LR and r4, so it is the first argument of TUL_GObj_SetupProc.
      call(v, at::GObj_Create, 0x02C);
      return Step::next;
    // A bl to the blrl at 0x50, which jumps straight back here. LR first holds the address of
    // 0x034; the blrl uses it as its target and replaces it with the address of 0x054, the
    // process's entry.
    case at_code(0x030): v.local_call(0, 0x034, 0x050); return Step::next;
    case at_code(0x034):
      r[4] = regs.lr;
      // The third argument, with the object in r3 and the process's real address in r4. It must be
      // the real address, since the scheduler will enter the code there and not at a pseudo
      // address.
      r[5] = 0;
      call(v, at::TUL_GObj_SetupProc, 0x048);
      return Step::next;
    case at_code(0x04C): v.pc = at_code(0x53C); return Step::next;
    case at_code(0x050):  // the process's address into LR
      if (!v.blrl(0, kProcessEntry)) v.pc = at_code(kProcessEntry);
      return Step::next;

    // The waiting process: its frame, the data table's address and the text
    // with its two lines.
    case at_code(0x054):
      open_stub_frame(cpu);
      // The target is the blrl in front of the floats. It comes back at 0x068 with LR pointing at
      // them.
      v.local_call(0, 0x068, kTable - 4);
      return Step::next;
    case at_code(0x068):
      // r27 to r30 hold the process's state through the guest calls below, as the calling
      // convention preserves them: r30 the floats, r28 the text, r29 the exchange buffer and r27
      // the frame counter.
      r[30] = regs.lr;
      r[3] = 0;
      r[4] = u32(-1);
      call(v, at::TUL_SisLib_803A6754, 0x080);
      return Step::next;
    case at_code(0x084):
      r[28] = r[3];
      r[0] = 1;
      rt::write8(cpu, r[28] + 0x49, u8(r[0]));
      r[0] = 0;
      rt::write8(cpu, r[28] + 0x4A, u8(r[0]));
      lfs(cpu, 0, r[30] + 0x08);
      stfs(cpu, 0, r[28] + 0x08);
      lfs(cpu, 0, r[30] + 0x10);
      // One float goes to two neighbouring fields, so the text's two values at 0x24 and 0x28 stay
      // equal.
      stfs(cpu, 0, r[28] + 0x24);
      stfs(cpu, 0, r[28] + 0x28);
      v.local_call(0, 0x0B0, kFormat - 4);
      return Step::next;
    case at_code(0x0B0):
      // LR has to be copied before the next local call overwrites it. The format's address waits
      // in r4 while the dots' address is fetched.
      r[4] = regs.lr;
      v.local_call(0, 0x0B8, kDots - 4);
      return Step::next;
    case at_code(0x0B8):
      r[5] = regs.lr;
      r[3] = r[28];
      // f1 and f2 take the line's position from the table. The line's index returns in r3 and goes
      // on to scale_line in the next block.
      lfs(cpu, 1, r[30] + 0x00);
      lfs(cpu, 2, r[30] + 0x04);
      call(v, at::TUL_SisLib_803A6B98, 0x0D4);
      return Step::next;
    case at_code(0x0D8): scale_line(v, 0x0F4); return Step::next;
    case at_code(0x0F8): v.local_call(0, 0x0FC, kSecondLine - 4); return Step::next;
    case at_code(0x0FC):
      r[4] = regs.lr;
      r[3] = r[28];
      lfs(cpu, 1, r[30] + 0x14);
      lfs(cpu, 2, r[30] + 0x18);
      call(v, at::TUL_SisLib_803A6B98, 0x118);
      return Step::next;
    case at_code(0x11C): scale_line(v, 0x138); return Step::next;
    case at_code(0x13C):
      r[0] = kSecondLineColour;
      // The colour is passed by address, so it is put in the process's own frame, at an offset
      // below the registers saved from 0xB0 up.
      rt::write32(cpu, r[1] + 0x40, r[0]);
      r[3] = r[28];
      r[4] = 1;
      r[5] = r[1] + 0x40;
      call(v, at::TUL_SisLib_803A74F0, 0x160);
      return Step::next;
    case at_code(0x164):
      r[3] = kExchangeSize;
      call(v, at::TUL_MemAlloc, 0x174);
      return Step::next;
    case at_code(0x178):
      r[29] = r[3];
      // The dot counter must start at 0, as the division at 0x218 turns it into an index of the
      // dot strings.
      r[27] = 0;
      v.pc = at_code(kWaitFrame);
      return Step::next;

    // A frame of the wait: drawn and shown, the dots advanced, the device
    // asked whether it holds a replay.
    case at_code(kWaitFrame): call(v, at::GXInvalidateVtxCache, 0x18C); return Step::next;
    case at_code(0x190): call(v, at::GXInvalidateTexAll, 0x19C); return Step::next;
    case at_code(0x1A0):
      r[3] = 0;
      call(v, at::TUL_StartRender, 0x1B0);
      return Step::next;
    // With the flag set just the text drawing is left out; the frame is still copied and the
    // retrace awaited.
    case at_code(0x1B4): v.pc = at_code(hidden(cpu) ? 0x1D8 : 0x1C0); return Step::next;
    case at_code(0x1C0):
      r[3] = 0;
      r[4] = r[28];
      call(v, at::TUL_SisLib_803A84BC, 0x1D4);
      return Step::next;
    case at_code(0x1D8):
      r[3] = 0;
      call(v, at::TUL_VICopyXFBAsync, 0x1E8);
      return Step::next;
    // Waiting here keeps the loop to one pass per retrace, so the counter below counts shown
    // frames and the device is asked once a frame.
    case at_code(0x1EC): call(v, at::VIWaitForRetrace, 0x1F8); return Step::next;
    case at_code(0x1FC):
      r[27] += 1;
      // Keeps r27 in 0 to 239 after the wrap at 0x208. Without it the index taken from r27 would
      // run past the fourth dot string.
      cmpw0(regs, r[27], kDotFrames * 4);
      v.pc = at_code(i32(r[27]) < i32(kDotFrames * 4) ? 0x20C : 0x208);
      return Step::next;
    case at_code(0x208):
      r[27] = 0;
      v.pc = at_code(0x20C);
      return Step::next;
    case at_code(0x20C): v.local_call(0, 0x210, kFormat - 4); return Step::next;
    case at_code(0x210):
      r[5] = regs.lr;
      v.local_call(0, 0x218, kDots - 4);
      return Step::next;
    case at_code(0x218):
      r[6] = regs.lr;
      r[0] = kDotFrames;
      // Gives the dot string's index, then its byte offset, as the strings are 4 bytes apart. At
      // frame 130 the quotient is 2 and r6 moves 8 bytes on; at 239 it is 3, the last string.
      r[0] = r[27] / r[0];
      r[0] <<= 2;
      r[6] += r[0];
      r[3] = r[28];
      r[4] = 0;
      // By the PowerPC calling convention a call with variable arguments clears this bit when no
      // floating-point values are passed. The format and the dots are both pointers.
      set_cr(regs, 1, kEq, false);
      call(v, at::TUL_SisLib_803A70A0, 0x244);
      return Step::next;
    case at_code(0x248):
      r[0] = kReplayReady;
      // Written again on each pass, because the reply is received into the same byte. One byte
      // goes out and block 0x26C reads one byte back.
      rt::write8(cpu, r[29], u8(r[0]));
      exchange(v, 1, 1, 0x268);
      return Step::next;
    case at_code(0x26C): exchange(v, 1, 0, 0x284); return Step::next;
    case at_code(0x288): answered(v, at_code(kWaitFrame), at_code(0x294)); return Step::next;
    case at_code(0x294):
      // This is the last use of the text: r28 is not read again before the frame's registers are
      // restored.
      r[3] = r[28];
      call(v, at::TUL_SisLib_803A5CC4, 0x2A4);
      return Step::next;

    // The game information, asked for once a retrace until it comes.
    case at_code(kAskGameInfo):
      r[0] = kGameInfo;
      rt::write8(cpu, r[29], u8(r[0]));
      r[0] = 0;
      // Three zero words at 1, 5 and 9 follow the command byte, which makes 1 + 12 = 13, the
      // length sent below. They must be cleared on each attempt, since a reply may have filled
      // them.
      for (const u32 word : {1u, 5u, 9u}) rt::write32(cpu, r[29] + word, r[0]);
      exchange(v, 13, 1, 0x2D8);
      return Step::next;
    case at_code(0x2DC): exchange(v, kExchangeSize, 0, 0x2F4); return Step::next;
    case at_code(0x2F8): answered(v, at_code(0x304), at_code(0x318)); return Step::next;
    // Not ready yet: one retrace passes before the request is built and sent anew. No text is
    // drawn in this loop.
    case at_code(0x304): call(v, at::VIWaitForRetrace, 0x310); return Step::next;
    case at_code(0x314): v.pc = at_code(kAskGameInfo); return Step::next;

    // The replay's stage and first four characters with their costumes
    // into the preload cache, loaded, and the sound banks requested.
    case at_code(0x318):
      // The game information starts 5 bytes into the reply, behind the status byte and four more.
      // r20 keeps its address for the stage and player reads up to 0x434.
      r[20] = r[29] + 5;
      r[3] = at::preloadCache;
      for (u32 player = 0; player < 4; ++player) {
        // Player 2, for instance, is read at 0x60 + 0x48 = 0xA8 and stored at 0x14 + 0x10 = 0x24;
        // the costume goes from 0xAB to 0x28. The character byte is widened without sign to fill
        // the cache's word.
        r[0] = rt::read8(cpu, r[20] + kPlayers + kPlayerSize * player);
        rt::write32(cpu, r[3] + kCacheKinds + 8 * player, r[0]);
        r[0] = rt::read8(cpu, r[20] + kPlayers + kPlayerSize * player + kCostume);
        rt::write8(cpu, r[3] + kCacheKinds + 4 + 8 * player, u8(r[0]));
      }
      // A halfword in the record but a word in the cache. It has to be stored before the call
      // below, with the players already in place.
      r[0] = rt::read16(cpu, r[20] + kStage);
      rt::write32(cpu, r[3] + kCacheStage, r[0]);
      call(v, at::lbDvd_80018254, 0x378);
      return Step::next;
    case at_code(0x37C):
      r[3] = 0xC7;
      call(v, at::lbDvd_80018C2C, 0x38C);
      return Step::next;
    case at_code(0x390):
      r[3] = 4;
      call(v, at::lbDvd_80017700, 0x3A0);
      return Step::next;
    case at_code(0x3A4):
      r[3] = 0x1C;
      call(v, at::lbAudioAx_80026F2C, 0x3B4);
      return Step::next;
    case at_code(0x3B8): call(v, at::grLast_8021B2D8, 0x3C4); return Step::next;
    case at_code(0x3C8):
      r[21] = 0;
      v.pc = at_code(kNextPlayer);
      return Step::next;
    case at_code(kNextPlayer):
      // Goes over all six player entries of the record, two more than were entered into the cache,
      // so sound banks are considered for those as well.
      cmpw0(regs, r[21], kEntries);
      v.pc = at_code(i32(r[21]) >= i32(kEntries) ? 0x434 : 0x3D4);
      return Step::next;
    case at_code(0x3D4):
      // Entry 5 is at r20 + 0x60 + 0xB4. The address is kept in r22, so it outlasts the call and
      // serves the two byte reads that follow.
      r[22] = r[21] * kPlayerSize + r[20] + kPlayers;
      call(v, at::stub_8000569C, 0x3EC);
      return Step::next;
    case at_code(0x3F0):  // a character: its bank requested
      // r3 is what stub_8000569C returned, and an entry whose character equals it is skipped. The
      // sign extension matters: a byte of 0xFF compares as -1, not as 255.
      r[0] = signed_byte(cpu, r[22]);
      cmpw0(regs, r[0], r[3]);
      v.pc = at_code(r[0] == r[3] ? 0x42C : 0x400);
      return Step::next;
    case at_code(0x400):
      r[3] = 0;
      r[4] = signed_byte(cpu, r[22]);
      call(v, at::stub_800056A0, 0x418);
      return Step::next;
    // No register is loaded between the two calls, so this one receives r3 and r4 as stub_800056A0
    // left them.
    case at_code(0x41C): call(v, at::stub_800056A8, 0x428); return Step::next;
    case at_code(0x42C):
      r[21] += 1;
      v.pc = at_code(kNextPlayer);
      return Step::next;
    case at_code(0x434):
      r[3] = rt::read16(cpu, r[20] + kStage);
      call(v, at::Stage_8022519C, 0x444);
      return Step::next;
    case at_code(0x448):
      // The value returned for the stage becomes the second argument, so it must leave r3 before
      // r3 is set. The first argument is 1 here and 0 for the characters.
      r[4] = r[3];
      r[3] = 1;
      call(v, at::stub_800056A0, 0x45C);
      return Step::next;
    case at_code(0x460): call(v, at::stub_800056A8, 0x46C); return Step::next;
    // Comes after the requests for the characters and the stage, so that both kinds are in when it
    // runs.
    case at_code(0x470): call(v, at::lbAudioAx_80027168, 0x47C); return Step::next;
    case at_code(0x480): v.pc = at_code(hidden(cpu) ? 0x4A0 : 0x48C); return Step::next;
    case at_code(0x48C):
      r[3] = 1;
      call(v, at::lbAudioAx_80024030, 0x49C);
      return Step::next;
    case at_code(0x4A0): call(v, at::lbAudioAx_80024F6C, 0x4AC); return Step::next;
    case at_code(0x4B0): call(v, at::gm_801A4B60, 0x4BC); return Step::next;
    case at_code(0x4C0): v.pc = at_code(0x528); return Step::next;

    // The blrl in front of each data area: LR its address.
    case at_code(kTable - 4):
    case at_code(kFormat - 4):
    case at_code(kDots - 4):
    case at_code(kSecondLine - 4): {
      // Kept because blrl may change pc. The target should be the word after the local call, which
      // lies in this code. If it lies elsewhere, a guest function was called and the next words
      // are data, so the run stops instead of going on into them.
      const u32 block = v.pc;
      if (!v.blrl(0, block - window(0) + 4)) v.ran_off_block(block);
      return Step::next;
    }
    // Closing the frame brings back the LR of the process's caller. exit_to recognises it as the
    // entry return and ends the call.
    case at_code(0x528): close_stub_frame(cpu); return v.exit_to(regs.lr) ? Step::done : Step::next;

    case at_code(0x53C):  // on past the debug menu
      // Resolved by exit_to to the scene function's own code, so pc moves to kEpilogue and the
      // loop goes on. The debug menu is passed over, but the frame is still closed there.
      r[12] = kEpilogue;
      regs.ctr = r[12];
      return v.exit_to(regs.ctr) ? Step::done : Step::next;
    case at_code(0x54C):  // the displaced load, then back to the menu
      // Repeats the site's own load, which the branch replaced. kMenu, the word after the site,
      // expects its value in r3 and r31 unchanged.
      r[3] = rt::read32(cpu, r[31]);
      v.pc = kMenu;
      return Step::next;
    default: return Step::none;
  }
}

// The own blocks are handled here and other pc values go to scene_block, which stops the run
// through call_over when it has no such block. The site is read after the scene's objects are
// made, so these exist in either mode.
void gm_Scene_DebugMenu_OnEnter(Cpu& cpu) {
  Variant v(cpu, kEnter);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        r[31] = r[3];
        menu::debug_scene_objects(cpu);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        r[3] = rt::read32(cpu, r[31]);
        v.pc = kMenu;
        break;
      case kMenu:
        menu::debug_menu(cpu, r[3], r[31]);
        v.pc = kEpilogue;
        break;
      case kEpilogue:
        // The saved LR sits 4 bytes above the frame of 24, at 28. It is loaded before r1 is
        // raised.
        restore_gpr(cpu, 0, 28);
        restore_gpr(cpu, 31, 20);
        r[1] += 24;
        cpu.regs.lr = r[0];
        return v.own_return();
      default:
        if (call_over(v, scene_block(v))) return;
    }
  }
}

// The waiting process, entered by the scheduler.
void code_801A6348_54__cc482dda(Cpu& cpu) { run_injected_block(cpu, kProcess, kProcessEntry, scene_block); }

}  // namespace

namespace rows {
const PatchedFunction gm_Scene_DebugMenu_OnEnter{"gm_Scene_DebugMenu_OnEnter", kSites,
                                                 patched::gm_Scene_DebugMenu_OnEnter, self};
// Refers to the same site entry as the scene function, because the process has no patch site of
// its own and is found through that branch plus the entry offset 0x54.
const InjectedBlock code_801A6348_54__cc482dda{kSites[0], patched::code_801A6348_54__cc482dda, kProcessEntry};
}  // namespace rows

}  // namespace korv::game::patched
