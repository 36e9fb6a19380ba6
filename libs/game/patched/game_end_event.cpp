// The versus scene's frame under Recording/SendGameEnd, whose code sends the
// replay device the game-end event once a recorded match has ended: how it
// ended, who quit, and the first four players' placements, which it has the
// game's results computation work out on a copy of the controller's
// results.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/tu/vantor__gm__gmvs/scene_frame.h"

namespace korv::game::patched {

namespace {

namespace vs = tu::u_vantor_gm_gmvs;

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 stub_800055F0 = 0x800055F0;
constexpr u32 stub_80005604 = 0x80005604;
constexpr u32 gm_80166378 = 0x80166378;
constexpr u32 gm_Scene_Vs_OnFrame = 0x8016D800;
constexpr u32 controller = 0x8046B6A0;
constexpr u32 results = 0x80479DA4;  // of gmVsVantor_VsExitInfo
constexpr u32 state_machine = 0x80479D30;
constexpr u32 recording = 0x804D6CEC;
constexpr u32 mnCharSel_804D6CBC = 0x804D6CBC;
}  // namespace at

constexpr u32 kSite = 0x8016D884;
constexpr u32 kOwnWord = 0x819F2514;  // lwz r12, 0x2514(r31)
constexpr u32 kWords = 96;
constexpr u32 kPostFrame = 0x2514;
// The controller's fields the code reads.
constexpr u32 kQuitter = 0x01, kEndKind = 0x08, kResults = 0x24C, kTeamMatch = 0x24D0;
constexpr u32 kResultsCopied = 0x2278;
// The results record's fields.
constexpr u32 kResultEndKind = 4, kResultTeamMatch = 6, kPlayers = 0x58, kPlayerSize = 0xA8, kPlacement = 6;
constexpr u32 kNoPlayer = 3;
constexpr u32 kGameEnd = 0x39, kQuitEnd = 7, kEventSize = 7;
constexpr u32 kBoundScene = 0x208, kBoundEnd = 2;

constexpr CodeWord kSendWords[] = {
    {0x0, 0x7C0802A6},   {0x4, 0x90010004},   {0x8, 0x9421FF20},   {0xC, 0xBE8100B0},   {0x10, 0x3D808000},
    {0x14, 0x618C5604},  {0x18, 0x7D8903A6},  {0x1C, 0x4E800421},  {0x20, 0x2C030000},  {0x24, 0x41820144},
    {0x28, 0x3F208046},  {0x2C, 0x6339B6A0},  {0x30, 0x8B590008},  {0x34, 0x2C1A0000},  {0x38, 0x41820130},
    {0x3C, 0x830DB64C},  {0x40, 0x88780004},  {0x44, 0x2C030000},  {0x48, 0x40820120},  {0x4C, 0x3C608048},
    {0x50, 0x80639D30},  {0x54, 0x5463443E},  {0x58, 0x2C030208},  {0x5C, 0x4082001C},  {0x60, 0x2C1A0002},
    {0x64, 0x40820014},  {0x68, 0x806DB61C},  {0x6C, 0x8863000F},  {0x70, 0x2C030000},  {0x74, 0x418200F4},
    {0x78, 0x83B80000},  {0x7C, 0x38600039},  {0x80, 0x987D0000},  {0x84, 0x9B5D0001},  {0x88, 0x2C1A0007},
    {0x8C, 0x4082000C},  {0x90, 0x88790001},  {0x94, 0x48000008},  {0x98, 0x3860FFFF},  {0x9C, 0x987D0002},
    {0xA0, 0x3E808047},  {0xA4, 0x62949DA4},  {0xA8, 0x7E83A378},  {0xAC, 0x3C808046},  {0xB0, 0x6084B8EC},
    {0xB4, 0x38A02278},  {0xB8, 0x3D808000},  {0xBC, 0x618C31F4},  {0xC0, 0x7D8903A6},  {0xC4, 0x4E800421},
    {0xC8, 0x3C608046},  {0xCC, 0x6063B6A0},  {0xD0, 0x888324D0},  {0xD4, 0x98940006},  {0xD8, 0x88830008},
    {0xDC, 0x98940004},  {0xE0, 0x7E83A378},  {0xE4, 0x3D808016},  {0xE8, 0x618C6378},  {0xEC, 0x7D8903A6},
    {0xF0, 0x4E800421},  {0xF4, 0x3AA00000},  {0xF8, 0x7EA3AB78},  {0xFC, 0x48000041},  {0x100, 0x38950003},
    {0x104, 0x7C7D21AE}, {0x108, 0x3AB50001}, {0x10C, 0x2C150003}, {0x110, 0x4081FFE8}, {0x114, 0x7FA3EB78},
    {0x118, 0x38800007}, {0x11C, 0x38A00001}, {0x120, 0x3D808000}, {0x124, 0x618C55F0}, {0x128, 0x7D8903A6},
    {0x12C, 0x4E800421}, {0x130, 0x38600001}, {0x134, 0x98780004}, {0x138, 0x48000030}, {0x13C, 0x3D808047},
    {0x140, 0x618C9DA4}, {0x144, 0x1D6300A8}, {0x148, 0x7D6B6214}, {0x14C, 0x880B0058}, {0x150, 0x2C000003},
    {0x154, 0x4082000C}, {0x158, 0x3860FFFF}, {0x15C, 0x4E800020}, {0x160, 0x886B005E}, {0x164, 0x4E800020},
    {0x168, 0xBA8100B0}, {0x16C, 0x800100E4}, {0x170, 0x382100E0}, {0x174, 0x7C0803A6}, {0x178, 0x819F2514}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kSendWords)};
constexpr VariantForm kForm{"gm_Scene_Vs_OnFrame", at::gm_Scene_Vs_OnFrame, 172, {{{kSite, kWords}}}, 1};

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// The load of the post-frame callback, or the code before it.
u32 post_frame(Cpu& cpu) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  // r31 holds the controller here, as the function keeps it.
  if (!v.inserted(0, kOwnWord)) return r[12] = rt::read32(cpu, at::controller + kPostFrame);
  for (;;) {
    switch (v.pc) {
      case at_code(0x000):
        open_stub_frame(cpu);
        v.call_absolute(at::stub_80005604, 0, 0x020);
        break;
      case at_code(0x020):  // a scene that records
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] == 0 ? at_code(0x168) : at_code(0x028);
        break;
      case at_code(0x028):  // a match that has ended
        r[25] = at::controller;
        r[26] = rt::read8(cpu, r[25] + kEndKind);
        ppc::cmpw(cpu.regs, 0, r[26], 0);
        v.pc = r[26] == 0 ? at_code(0x168) : at_code(0x03C);
        break;
      case at_code(0x03C):  // not sent yet
        r[24] = rt::read32(cpu, at::recording);
        r[3] = rt::read8(cpu, r[24] + 4);
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] != 0 ? at_code(0x168) : at_code(0x04C);
        break;
      case at_code(0x04C):
        r[3] = ppc::rlwinm(rt::read32(cpu, at::state_machine), 8, 16, 31);
        ppc::cmpw(cpu.regs, 0, r[3], kBoundScene);
        if (r[3] != kBoundScene) {
          v.pc = at_code(0x078);
          break;
        }
        ppc::cmpw(cpu.regs, 0, r[26], kBoundEnd);
        v.pc = r[26] != kBoundEnd ? at_code(0x078) : at_code(0x068);
        break;
      case at_code(0x068):  // the character-select record's byte decides
        r[3] = rt::read32(cpu, at::mnCharSel_804D6CBC);
        r[3] = rt::read8(cpu, r[3] + 0xF);
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] == 0 ? at_code(0x168) : at_code(0x078);
        break;
      case at_code(0x078):  // the event at the frame buffer's start
        r[29] = rt::read32(cpu, r[24]);
        r[3] = kGameEnd;
        rt::write8(cpu, r[29], u8(r[3]));
        rt::write8(cpu, r[29] + 1, u8(r[26]));
        ppc::cmpw(cpu.regs, 0, r[26], kQuitEnd);
        r[3] = r[26] == kQuitEnd ? rt::read8(cpu, r[25] + kQuitter) : 0xFFFFFFFF;
        rt::write8(cpu, r[29] + 2, u8(r[3]));
        r[20] = at::results;
        r[3] = r[20];
        r[4] = at::controller + kResults;
        r[5] = kResultsCopied;
        v.call_absolute(at::memcpy, 0, 0x0C8);
        break;
      case at_code(0x0C8):
        r[3] = at::controller;
        r[4] = rt::read8(cpu, r[3] + kTeamMatch);
        rt::write8(cpu, r[20] + kResultTeamMatch, u8(r[4]));
        r[4] = rt::read8(cpu, r[3] + kEndKind);
        rt::write8(cpu, r[20] + kResultEndKind, u8(r[4]));
        r[3] = r[20];
        v.call_absolute(at::gm_80166378, 0, 0x0F4);
        break;
      case at_code(0x0F4):
        r[21] = 0;
        v.pc = at_code(0x0F8);
        break;
      case at_code(0x0F8):  // the placements of players 0 to 3
        r[3] = r[21];
        v.local_call(0, 0x100, 0x13C);
        break;
      case at_code(0x100):
        r[4] = r[21] + 3;
        rt::write8(cpu, r[29] + r[4], u8(r[3]));
        r[21] += 1;
        ppc::cmpw(cpu.regs, 0, r[21], 3);
        v.pc = i32(r[21]) <= 3 ? at_code(0x0F8) : at_code(0x114);
        break;
      case at_code(0x114):
        r[3] = r[29];
        r[4] = kEventSize;
        r[5] = 1;
        v.call_absolute(at::stub_800055F0, 0, 0x130);
        break;
      case at_code(0x130):  // sent once a match
        r[3] = 1;
        rt::write8(cpu, r[24] + 4, u8(r[3]));
        v.pc = at_code(0x168);
        break;
      case at_code(0x13C): {  // a player's placement, -1 without a player
        r[12] = at::results;
        r[11] = r[3] * kPlayerSize + r[12];
        r[0] = rt::read8(cpu, r[11] + kPlayers);
        ppc::cmpw(cpu.regs, 0, r[0], kNoPlayer);
        r[3] = r[0] == kNoPlayer ? 0xFFFFFFFF : rt::read8(cpu, r[11] + kPlayers + kPlacement);
        if (v.exit_to(cpu.regs.lr)) return r[12];
        break;
      }
      case at_code(0x168):  // the replaced instruction, back after the site
        close_stub_frame(cpu);
        return r[12] = rt::read32(cpu, at::controller + kPostFrame);
      default: v.no_block();
    }
  }
}

void gm_Scene_Vs_OnFrame(Cpu& cpu) { vs::versus_scene_frame(cpu, post_frame); }

}  // namespace

namespace rows {
const PatchedFunction gm_Scene_Vs_OnFrame{"gm_Scene_Vs_OnFrame", kSites, patched::gm_Scene_Vs_OnFrame,
                                          at::gm_Scene_Vs_OnFrame};
}  // namespace rows

}  // namespace korv::game::patched
