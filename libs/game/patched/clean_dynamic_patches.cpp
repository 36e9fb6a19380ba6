// The versus scene's exit under Playback/Core/CleanDynamicPatches, whose
// code puts back, from the last to the first, every span of guest memory
// that the replay's own codes overwrote at match start, from the code
// backup list of the playback state.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/tu/vantor__gm__gmvs/scene_exit.h"

namespace korv::game::patched {

namespace {

namespace vs = tu::u_vantor_gm_gmvs;

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 gm_Scene_Vs_OnExit = 0x8016E9C8;
constexpr u32 TRK_flush_cache = 0x80328F50;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 playback_state = 0x804D6660;
}  // namespace at

constexpr u32 kSite = 0x8016E9E4;
constexpr u32 kOwnWord = 0x3BC30000;  // addi r30, r3, 0
constexpr u32 kWords = 58;
constexpr u32 kBackupList = 0x10;  // of the playback state
// A backup record: the address overwritten (0 ends the list), the length,
// then the bytes that were there.
constexpr u32 kLength = 4, kSaved = 8;

constexpr CodeWord kCleanWords[] = {
    {0x0, 0x3BC30000},  {0x4, 0x7C0802A6},  {0x8, 0x90010004},  {0xC, 0x9421FF20},  {0x10, 0xBE8100B0},
    {0x14, 0x83CDAFC0}, {0x18, 0x83BE0010}, {0x1C, 0x3B800000}, {0x20, 0x807D0000}, {0x24, 0x2C030000},
    {0x28, 0x41820018}, {0x2C, 0x3B9C0001}, {0x30, 0x807D0004}, {0x34, 0x7FBD1A14}, {0x38, 0x3BBD0008},
    {0x3C, 0x4BFFFFE4}, {0x40, 0x5783103A}, {0x44, 0x3D808037}, {0x48, 0x618CF1E4}, {0x4C, 0x7D8903A6},
    {0x50, 0x4E800421}, {0x54, 0x7C7B1B78}, {0x58, 0x83BE0010}, {0x5C, 0x3B400000}, {0x60, 0x807D0000},
    {0x64, 0x2C030000}, {0x68, 0x4182001C}, {0x6C, 0x7FBBD12E}, {0x70, 0x3B5A0004}, {0x74, 0x807D0004},
    {0x78, 0x7FBD1A14}, {0x7C, 0x3BBD0008}, {0x80, 0x4BFFFFE0}, {0x84, 0x387CFFFF}, {0x88, 0x547A103A},
    {0x8C, 0x2C1A0000}, {0x90, 0x41800044}, {0x94, 0x7FBBD02E}, {0x98, 0x807D0000}, {0x9C, 0x389D0008},
    {0xA0, 0x80BD0004}, {0xA4, 0x3D808000}, {0xA8, 0x618C31F4}, {0xAC, 0x7D8903A6}, {0xB0, 0x4E800421},
    {0xB4, 0x807D0000}, {0xB8, 0x809D0004}, {0xBC, 0x3D808032}, {0xC0, 0x618C8F50}, {0xC4, 0x7D8903A6},
    {0xC8, 0x4E800421}, {0xCC, 0x3B5AFFFC}, {0xD0, 0x4BFFFFBC}, {0xD4, 0xBA8100B0}, {0xD8, 0x800100E4},
    {0xDC, 0x382100E0}, {0xE0, 0x7C0803A6}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kCleanWords)};
constexpr VariantForm kForm{"gm_Scene_Vs_OnExit", at::gm_Scene_Vs_OnExit, 504, {{{kSite, kWords}}}, 1};

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// The next record after the one at r29.
void next_record(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[3] = rt::read32(cpu, r[29] + kLength);
  r[29] = r[29] + r[3] + kSaved;
}

// The instruction after the frame is opened, or the code in its place.
void start(Cpu& cpu) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  if (!v.inserted(0, kOwnWord)) {
    r[30] = r[3];
    return;
  }
  for (;;) {
    switch (v.pc) {
      case at_code(0x00):
        r[30] = r[3];  // the replaced instruction
        open_stub_frame(cpu);
        r[30] = rt::read32(cpu, at::playback_state);
        r[29] = rt::read32(cpu, r[30] + kBackupList);
        r[28] = 0;
        v.pc = at_code(0x20);
        break;
      case at_code(0x20):  // the records counted
        r[3] = rt::read32(cpu, r[29]);
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] == 0 ? at_code(0x40) : at_code(0x2C);
        break;
      case at_code(0x2C):
        r[28] += 1;
        next_record(cpu);
        v.pc = at_code(0x20);
        break;
      case at_code(0x40):
        r[3] = r[28] << 2;
        v.call_absolute(at::TUL_MemAlloc, 0, 0x54);
        break;
      case at_code(0x54):  // their addresses in order
        r[27] = r[3];
        r[29] = rt::read32(cpu, r[30] + kBackupList);
        r[26] = 0;
        v.pc = at_code(0x60);
        break;
      case at_code(0x60):
        r[3] = rt::read32(cpu, r[29]);
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] == 0 ? at_code(0x84) : at_code(0x6C);
        break;
      case at_code(0x6C):
        rt::write32(cpu, r[27] + r[26], r[29]);
        r[26] += 4;
        next_record(cpu);
        v.pc = at_code(0x60);
        break;
      case at_code(0x84):
        r[3] = r[28] - 1;
        r[26] = r[3] << 2;
        v.pc = at_code(0x8C);
        break;
      case at_code(0x8C):  // put back from the last to the first
        ppc::cmpw(cpu.regs, 0, r[26], 0);
        v.pc = i32(r[26]) < 0 ? at_code(0xD4) : at_code(0x94);
        break;
      case at_code(0x94):
        r[29] = rt::read32(cpu, r[27] + r[26]);
        r[3] = rt::read32(cpu, r[29]);
        r[4] = r[29] + kSaved;
        r[5] = rt::read32(cpu, r[29] + kLength);
        v.call_absolute(at::memcpy, 0, 0xB4);
        break;
      case at_code(0xB4):
        r[3] = rt::read32(cpu, r[29]);
        r[4] = rt::read32(cpu, r[29] + kLength);
        v.call_absolute(at::TRK_flush_cache, 0, 0xCC);
        break;
      case at_code(0xCC):
        r[26] -= 4;
        v.pc = at_code(0x8C);
        break;
      case at_code(0xD4):  // back after the site, r30 the exit record again
        close_stub_frame(cpu);
        return;
      default: v.no_block();
    }
  }
}

void gm_Scene_Vs_OnExit(Cpu& cpu) { vs::versus_scene_exit(cpu, start); }

}  // namespace

namespace rows {
const PatchedFunction gm_Scene_Vs_OnExit{"gm_Scene_Vs_OnExit", kSites, patched::gm_Scene_Vs_OnExit,
                                         at::gm_Scene_Vs_OnExit};
}  // namespace rows

}  // namespace korv::game::patched
