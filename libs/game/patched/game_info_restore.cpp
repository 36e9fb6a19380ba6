// The game-info restore of a match start under playback: the recorded
// start record, seed, setting and name-tag bytes and display names asked
// of the replay device (again after every retrace until it is ready), the
// replay's own codes fetched and written with a backup of every byte they
// cover, and a per-frame proc that keeps the seed of each fetched frame.
// The two callbacks the code hands the code-list walker and the seed proc
// are injected blocks of their own, entered at their guest addresses.
#include "game/patched/insn.h"
#include "game/patched/match_start_codes.h"
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"

namespace korv::game::patched {

namespace match_start {

const CodeWord kRestoreCode[kRestoreWords - 1] = {
    {0x0, 0x3D808022},   {0x4, 0x618C54B8},   {0x8, 0x7D8903A6},   {0xC, 0x4E800421},   {0x10, 0x7C0802A6},
    {0x14, 0x90010004},  {0x18, 0x9421FF20},  {0x1C, 0xBE8100B0},  {0x20, 0x386007AC},  {0x24, 0x3D808037},
    {0x28, 0x618CF1E4},  {0x2C, 0x7D8903A6},  {0x30, 0x4E800421},  {0x34, 0x7C7C1B78},  {0x38, 0x938DAFC0},
    {0x3C, 0x388007AC},  {0x40, 0x3D808000},  {0x44, 0x618CC160},  {0x48, 0x7D8903A6},  {0x4C, 0x4E800421},
    {0x50, 0x38600221},  {0x54, 0x3D808037},  {0x58, 0x618CF1E4},  {0x5C, 0x7D8903A6},  {0x60, 0x4E800421},
    {0x64, 0x7C7E1B78},  {0x68, 0x93DC0000},  {0x6C, 0x38600040},  {0x70, 0x3D808037},  {0x74, 0x618CF1E4},
    {0x78, 0x7D8903A6},  {0x7C, 0x4E800421},  {0x80, 0x907C0004},  {0x84, 0x38600075},  {0x88, 0x987E0000},
    {0x8C, 0x387C001C},  {0x90, 0x907E0001},  {0x94, 0x38600713},  {0x98, 0x907E0005},  {0x9C, 0x38600000},
    {0xA0, 0x907E0009},  {0xA4, 0x7FC3F378},  {0xA8, 0x3880000D},  {0xAC, 0x38A00001},  {0xB0, 0x3D808000},
    {0xB4, 0x618C55F0},  {0xB8, 0x7D8903A6},  {0xBC, 0x4E800421},  {0xC0, 0x7FC3F378},  {0xC4, 0x38800221},
    {0xC8, 0x38A00000},  {0xCC, 0x3D808000},  {0xD0, 0x618C55F0},  {0xD4, 0x7D8903A6},  {0xD8, 0x4E800421},
    {0xDC, 0x887E0000},  {0xE0, 0x2C030001},  {0xE4, 0x41820024},  {0xE8, 0x3D808034},  {0xEC, 0x618CF314},
    {0xF0, 0x7D8903A6},  {0xF4, 0x4E800421},  {0xF8, 0x4BFFFF8C},  {0xFC, 0x60000000},  {0x100, 0x60000000},
    {0x104, 0x60000000}, {0x108, 0x807E0001}, {0x10C, 0x3C80804D}, {0x110, 0x90645F90}, {0x114, 0x7FE3FB78},
    {0x118, 0x389E0005}, {0x11C, 0x38A00138}, {0x120, 0x3D808000}, {0x124, 0x618C31F4}, {0x128, 0x7D8903A6},
    {0x12C, 0x4E800421}, {0x130, 0x387F0040}, {0x134, 0x3880001C}, {0x138, 0x3D808000}, {0x13C, 0x618CC160},
    {0x140, 0x7D8903A6}, {0x144, 0x4E800421}, {0x148, 0x3A800000}, {0x14C, 0x56831838}, {0x150, 0x7C63F214},
    {0x154, 0x7C82A214}, {0x158, 0x80A3013D}, {0x15C, 0x98A4F22C}, {0x160, 0x80A30141}, {0x164, 0x98A4F230},
    {0x168, 0x3A940001}, {0x16C, 0x2C140004}, {0x170, 0x4180FFDC}, {0x174, 0x3A800000}, {0x178, 0x1EB40024},
    {0x17C, 0x7EB5FA14}, {0x180, 0x3AB50060}, {0x184, 0x88750001}, {0x188, 0x2C030000}, {0x18C, 0x40820078},
    {0x190, 0x8875000A}, {0x194, 0x2C030078}, {0x198, 0x4182006C}, {0x19C, 0x3D808023}, {0x1A0, 0x618C7A04},
    {0x1A4, 0x7D8903A6}, {0x1A8, 0x4E800421}, {0x1AC, 0x8875000A}, {0x1B0, 0x3D808015}, {0x1B4, 0x618CCC9C},
    {0x1B8, 0x7D8903A6}, {0x1BC, 0x4E800421}, {0x1C0, 0x3AC30198}, {0x1C4, 0x56972036}, {0x1C8, 0x7EF7F214},
    {0x1CC, 0x3AF7015D}, {0x1D0, 0x88770000}, {0x1D4, 0x2C030000}, {0x1D8, 0x40820010}, {0x1DC, 0x38600078},
    {0x1E0, 0x9875000A}, {0x1E4, 0x48000020}, {0x1E8, 0x7EC3B378}, {0x1EC, 0x7EE4BB78}, {0x1F0, 0x38A0000C},
    {0x1F4, 0x3D808000}, {0x1F8, 0x618C31F4}, {0x1FC, 0x7D8903A6}, {0x200, 0x4E800421}, {0x204, 0x3A940001},
    {0x208, 0x2C140004}, {0x20C, 0x4180FF6C}, {0x210, 0x887E019D}, {0x214, 0x9862F234}, {0x218, 0x887E019E},
    {0x21C, 0x9862F238}, {0x220, 0x887E019F}, {0x224, 0x9862F23C}, {0x228, 0x887E01A0}, {0x22C, 0x987C072F},
    {0x230, 0x387C0730}, {0x234, 0x389E01A1}, {0x238, 0x38A0007C}, {0x23C, 0x3D808000}, {0x240, 0x618C31F4},
    {0x244, 0x7D8903A6}, {0x248, 0x4E800421}, {0x24C, 0x807E021D}, {0x250, 0x3D808037}, {0x254, 0x618CF1E4},
    {0x258, 0x7D8903A6}, {0x25C, 0x4E800421}, {0x260, 0x7C7D1B78}, {0x264, 0x93BC0008}, {0x268, 0x387DFFF8},
    {0x26C, 0x3C808000}, {0x270, 0x90645600}, {0x274, 0x3860008A}, {0x278, 0x987D0000}, {0x27C, 0x7FA3EB78},
    {0x280, 0x38800001}, {0x284, 0x38A00001}, {0x288, 0x3D808000}, {0x28C, 0x618C55F0}, {0x290, 0x7D8903A6},
    {0x294, 0x4E800421}, {0x298, 0x7FA3EB78}, {0x29C, 0x809E021D}, {0x2A0, 0x38A00000}, {0x2A4, 0x3D808000},
    {0x2A8, 0x618C55F0}, {0x2AC, 0x7D8903A6}, {0x2B0, 0x4E800421}, {0x2B4, 0x38600004}, {0x2B8, 0x907C000C},
    {0x2BC, 0x7FA3EB78}, {0x2C0, 0x48000055}, {0x2C4, 0x7C8802A6}, {0x2C8, 0x3D808000}, {0x2CC, 0x618C55FC},
    {0x2D0, 0x7D8903A6}, {0x2D4, 0x4E800421}, {0x2D8, 0x807C000C}, {0x2DC, 0x3D808037}, {0x2E0, 0x618CF1E4},
    {0x2E4, 0x7D8903A6}, {0x2E8, 0x4E800421}, {0x2EC, 0x907C0010}, {0x2F0, 0x907C0014}, {0x2F4, 0x7FA3EB78},
    {0x2F8, 0x48000041}, {0x2FC, 0x7C8802A6}, {0x300, 0x3D808000}, {0x304, 0x618C55FC}, {0x308, 0x7D8903A6},
    {0x30C, 0x4E800421}, {0x310, 0x4800013C}, {0x314, 0x4E800021}, {0x318, 0x2C050000}, {0x31C, 0x41820018},
    {0x320, 0x80CDAFC0}, {0x324, 0x8066000C}, {0x328, 0x38630008}, {0x32C, 0x7C632A14}, {0x330, 0x9066000C},
    {0x334, 0x4E800020}, {0x338, 0x4E800021}, {0x33C, 0x2C050000}, {0x340, 0x40820008}, {0x344, 0x4E800020},
    {0x348, 0x7C0802A6}, {0x34C, 0x90010004}, {0x350, 0x9421FF20}, {0x354, 0xBE8100B0}, {0x358, 0x7C9E2378},
    {0x35C, 0x7CBB2B78}, {0x360, 0x83BE0000}, {0x364, 0x57BD01FE}, {0x368, 0x67BD8000}, {0x36C, 0x838DAFC0},
    {0x370, 0x835C0014}, {0x374, 0x3B3E0004}, {0x378, 0x2C030006}, {0x37C, 0x4082000C}, {0x380, 0x3B3E0008},
    {0x384, 0x48000048}, {0x388, 0x2C0300C2}, {0x38C, 0x40820040}, {0x390, 0x387E0008}, {0x394, 0x7C7D1850},
    {0x398, 0x546301BA}, {0x39C, 0x64634800}, {0x3A0, 0x907C0018}, {0x3A4, 0x3B3C0018}, {0x3A8, 0x807E0004},
    {0x3AC, 0x54631838}, {0x3B0, 0x7C63F214}, {0x3B4, 0x389D0004}, {0x3B8, 0x7C832050}, {0x3BC, 0x548401BA},
    {0x3C0, 0x64844800}, {0x3C4, 0x3884FFFC}, {0x3C8, 0x90830004}, {0x3CC, 0x93BA0000}, {0x3D0, 0x937A0004},
    {0x3D4, 0x387A0008}, {0x3D8, 0x7FA4EB78}, {0x3DC, 0x7F65DB78}, {0x3E0, 0x3D808000}, {0x3E4, 0x618C31F4},
    {0x3E8, 0x7D8903A6}, {0x3EC, 0x4E800421}, {0x3F0, 0x7C7ADA14}, {0x3F4, 0x38630008}, {0x3F8, 0x907C0014},
    {0x3FC, 0x7FA3EB78}, {0x400, 0x7F24CB78}, {0x404, 0x7F65DB78}, {0x408, 0x3D808000}, {0x40C, 0x618C31F4},
    {0x410, 0x7D8903A6}, {0x414, 0x4E800421}, {0x418, 0x7FA3EB78}, {0x41C, 0x7F64DB78}, {0x420, 0x3D808032},
    {0x424, 0x618C8F50}, {0x428, 0x7D8903A6}, {0x42C, 0x4E800421}, {0x430, 0xBA8100B0}, {0x434, 0x800100E4},
    {0x438, 0x382100E0}, {0x43C, 0x7C0803A6}, {0x440, 0x4E800020}, {0x444, 0x60000000}, {0x448, 0x60000000},
    {0x44C, 0x807C0014}, {0x450, 0x38800000}, {0x454, 0x90830000}, {0x458, 0x7FA3EB78}, {0x45C, 0x809E021D},
    {0x460, 0x3D808032}, {0x464, 0x618C8F50}, {0x468, 0x7D8903A6}, {0x46C, 0x4E800421}, {0x470, 0x38600004},
    {0x474, 0x38800007}, {0x478, 0x38A00000}, {0x47C, 0x3D808039}, {0x480, 0x618C01F0}, {0x484, 0x7D8903A6},
    {0x488, 0x4E800421}, {0x48C, 0x48000021}, {0x490, 0x7C8802A6}, {0x494, 0x38A00000}, {0x498, 0x3D808038},
    {0x49C, 0x618CFD54}, {0x4A0, 0x7D8903A6}, {0x4A4, 0x4E800421}, {0x4A8, 0x4800004C}, {0x4AC, 0x4E800021},
    {0x4B0, 0x7C0802A6}, {0x4B4, 0x90010004}, {0x4B8, 0x9421FF20}, {0x4BC, 0xBE8100B0}, {0x4C0, 0x806DAFC0},
    {0x4C4, 0x80630000}, {0x4C8, 0x88830002}, {0x4CC, 0x2C040000}, {0x4D0, 0x41820010}, {0x4D4, 0x80A30003},
    {0x4D8, 0x3C80804D}, {0x4DC, 0x90A45F90}, {0x4E0, 0xBA8100B0}, {0x4E4, 0x800100E4}, {0x4E8, 0x382100E0},
    {0x4EC, 0x7C0803A6}, {0x4F0, 0x4E800020}, {0x4F4, 0xBA8100B0}, {0x4F8, 0x800100E4}, {0x4FC, 0x382100E0},
    {0x500, 0x7C0803A6},
};

namespace {

// The game-info request and its answer.
constexpr u32 kGameInfoCommand = 0x75, kCodeListCommand = 0x8A, kReady = 1;
constexpr u32 kStateSize = 0x7AC, kAnswerSize = 0x221, kQuerySize = 0x40, kRequestSize = 13;
constexpr u32 kSoundLog = 0x1C, kSoundLogSize = 0x713;
constexpr u32 kRecordSize = 0x138, kCallbacks = 0x40, kCallbacksSize = 0x1C;
constexpr u32 kNameText = 0x198, kNameTagCopy = 12;  // the name record's last 12 bytes
constexpr u32 kFlagByte = 0x72F, kDisplayNames = 0x730, kDisplayNamesSize = 0x7C;
constexpr u32 kCodeListSize = 0x21D;
// The playback state's words.
constexpr u32 kBackupSize = 0xC, kBackupList = 0x10, kBackupCursor = 0x14, kBranchWord = 0x18;
constexpr u32 kSizeCounterEntry = 0x318, kApplierEntry = 0x33C, kSeedProcEntry = 0x4B0;

}  // namespace

Step restore_block(Variant& v, u32 k) {
  Cpu& cpu = v.cpu();
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  const u32 w = window(k);
  const auto call = [&](u32 target, u32 next) { v.call_absolute(target, k, next); };
  const auto go = [&](u32 offset) { v.pc = w + offset; };
  const auto exit = [&] { return v.exit_to(regs.lr) ? Step::done : Step::next; };
  switch (v.pc - w) {
    case 0x000:  // the call the branch replaced
      call(at::db_Setup, 0x010);
      break;
    case 0x010:  // the playback state
      open_stub_frame(cpu);
      r[3] = kStateSize;
      call(at::TUL_MemAlloc, 0x034);
      break;
    case 0x034:
      r[28] = r[3];
      rt::write32(cpu, r[13] - kPlayback, r[28]);
      r[4] = kStateSize;
      call(at::memzero, 0x050);
      break;
    case 0x050:
      r[3] = kAnswerSize;
      call(at::TUL_MemAlloc, 0x064);
      break;
    case 0x064:
      r[30] = r[3];
      rt::write32(cpu, r[28], r[30]);
      r[3] = kQuerySize;
      call(at::TUL_MemAlloc, 0x080);
      break;
    case 0x080:
      rt::write32(cpu, r[28] + 4, r[3]);
      go(0x084);
      break;
    case 0x084:  // the request, naming the frame sound log
      r[3] = kGameInfoCommand;
      rt::write8(cpu, r[30], u8(r[3]));
      r[3] = r[28] + kSoundLog;
      rt::write32(cpu, r[30] + 1, r[3]);
      r[3] = kSoundLogSize;
      rt::write32(cpu, r[30] + 5, r[3]);
      r[3] = 0;
      rt::write32(cpu, r[30] + 9, r[3]);
      r[3] = r[30];
      r[4] = kRequestSize;
      r[5] = 1;
      call(at::exi_transfer, 0x0C0);
      break;
    case 0x0C0:
      r[3] = r[30];
      r[4] = kAnswerSize;
      r[5] = 0;
      call(at::exi_transfer, 0x0DC);
      break;
    case 0x0DC:
      r[3] = rt::read8(cpu, r[30]);
      cmpw0(regs, r[3], kReady);
      go(r[3] == kReady ? 0x108 : 0x0E8);
      break;
    case 0x0E8: call(at::VIWaitForRetrace, 0x0F8); break;
    case 0x0F8: go(0x084); break;
    case 0x108:  // the seed and the start record, without its callbacks
      r[3] = rt::read32(cpu, r[30] + 1);
      r[4] = kSeedHigh;
      rt::write32(cpu, r[4] + kSeedLow, r[3]);
      r[3] = r[31];
      r[4] = r[30] + 5;
      r[5] = kRecordSize;
      call(at::memcpy, 0x130);
      break;
    case 0x130:
      r[3] = r[31] + kCallbacks;
      r[4] = kCallbacksSize;
      call(at::memzero, 0x148);
      break;
    case 0x148:
      r[20] = 0;
      go(0x14C);
      break;
    case 0x14C:  // a player's two setting bytes
      r[3] = (r[20] << 3) + r[30];
      r[4] = r[2] + r[20];
      r[5] = rt::read32(cpu, r[3] + 0x13D);
      rt::write8(cpu, r[4] - kSettings1, u8(r[5]));
      r[5] = rt::read32(cpu, r[3] + 0x141);
      rt::write8(cpu, r[4] - kSettings2, u8(r[5]));
      r[20] += 1;
      cmpw0(regs, r[20], 4);
      go(i32(r[20]) < 4 ? 0x14C : 0x174);
      break;
    case 0x174:
      r[20] = 0;
      go(0x178);
      break;
    case 0x178:  // a human player's recorded name tag
      r[21] = r[20] * 0x24 + r[31] + 0x60;
      r[3] = rt::read8(cpu, r[21] + 1);
      cmpw0(regs, r[3], 0);
      go(r[3] != 0 ? 0x204 : 0x190);
      break;
    case 0x190:
      r[3] = rt::read8(cpu, r[21] + 0xA);
      cmpw0(regs, r[3], kNoNameTag);
      go(r[3] == kNoNameTag ? 0x204 : 0x19C);
      break;
    case 0x19C: call(at::CreateNameAtIndex, 0x1AC); break;
    case 0x1AC:
      r[3] = rt::read8(cpu, r[21] + 0xA);
      call(at::GetPersistentNameData, 0x1C0);
      break;
    case 0x1C0:
      r[22] = r[3] + kNameText;
      r[23] = (r[20] << 4) + r[30] + 0x15D;
      r[3] = rt::read8(cpu, r[23]);
      cmpw0(regs, r[3], 0);
      go(r[3] != 0 ? 0x1E8 : 0x1DC);
      break;
    case 0x1DC:  // an empty tag: none shown
      r[3] = kNoNameTag;
      rt::write8(cpu, r[21] + 0xA, u8(r[3]));
      go(0x204);
      break;
    case 0x1E8:
      r[3] = r[22];
      r[4] = r[23];
      r[5] = kNameTagCopy;
      call(at::memcpy, 0x204);
      break;
    case 0x204:
      r[20] += 1;
      cmpw0(regs, r[20], 4);
      go(i32(r[20]) < 4 ? 0x178 : 0x210);
      break;
    case 0x210:  // the start bytes, the flag and the display names
      r[3] = rt::read8(cpu, r[30] + 0x19D);
      rt::write8(cpu, r[2] - kStartByte1, u8(r[3]));
      r[3] = rt::read8(cpu, r[30] + 0x19E);
      rt::write8(cpu, r[2] - kStartByte2, u8(r[3]));
      r[3] = rt::read8(cpu, r[30] + 0x19F);
      rt::write8(cpu, r[2] - kStartByte3, u8(r[3]));
      r[3] = rt::read8(cpu, r[30] + 0x1A0);
      rt::write8(cpu, r[28] + kFlagByte, u8(r[3]));
      r[3] = r[28] + kDisplayNames;
      r[4] = r[30] + 0x1A1;
      r[5] = kDisplayNamesSize;
      call(at::memcpy, 0x24C);
      break;
    case 0x24C:  // the replay's code list
      r[3] = rt::read32(cpu, r[30] + kCodeListSize);
      call(at::TUL_MemAlloc, 0x260);
      break;
    case 0x260:
      r[29] = r[3];
      rt::write32(cpu, r[28] + 8, r[29]);
      r[3] = r[29] - 8;
      r[4] = kCodeListHeader & 0xFFFF0000;
      rt::write32(cpu, kCodeListHeader, r[3]);
      r[3] = kCodeListCommand;
      rt::write8(cpu, r[29], u8(r[3]));
      r[3] = r[29];
      r[4] = 1;
      r[5] = 1;
      call(at::exi_transfer, 0x298);
      break;
    case 0x298:
      r[3] = r[29];
      r[4] = rt::read32(cpu, r[30] + kCodeListSize);
      r[5] = 0;
      call(at::exi_transfer, 0x2B4);
      break;
    case 0x2B4:  // the backup list sized by a first pass
      r[3] = 4;
      rt::write32(cpu, r[28] + kBackupSize, r[3]);
      r[3] = r[29];
      v.local_call(k, 0x2C4, 0x314);
      break;
    case 0x2C4:
      r[4] = regs.lr;
      call(at::process_code_list, 0x2D8);
      break;
    case 0x2D8:
      r[3] = rt::read32(cpu, r[28] + kBackupSize);
      call(at::TUL_MemAlloc, 0x2EC);
      break;
    case 0x2EC:  // and every code written by a second
      rt::write32(cpu, r[28] + kBackupList, r[3]);
      rt::write32(cpu, r[28] + kBackupCursor, r[3]);
      r[3] = r[29];
      v.local_call(k, 0x2FC, 0x338);
      break;
    case 0x2FC:
      r[4] = regs.lr;
      call(at::process_code_list, 0x310);
      break;
    case 0x310: go(0x44C); break;
    case 0x314:  // hands out the size counter's address
      if (!v.blrl(k, kSizeCounterEntry)) go(kSizeCounterEntry);
      break;

    // The size counter: a backup record's 8 bytes and the bytes a code
    // writes.
    case kSizeCounterEntry:
      cmpw0(regs, r[5], 0);
      go(r[5] == 0 ? 0x334 : 0x320);
      break;
    case 0x320:
      r[6] = rt::read32(cpu, r[13] - kPlayback);
      r[3] = rt::read32(cpu, r[6] + kBackupSize) + 8 + r[5];
      rt::write32(cpu, r[6] + kBackupSize, r[3]);
      go(0x334);
      break;
    case 0x334: return exit();
    case 0x338:  // hands out the applier's address
      if (!v.blrl(k, kApplierEntry)) go(kApplierEntry);
      break;

    // The applier: the bytes a code covers saved to the backup list, then
    // the code written (an insert as a branch to its words, whose last
    // word branches back behind the target).
    case kApplierEntry:
      cmpw0(regs, r[5], 0);
      go(r[5] != 0 ? 0x348 : 0x344);
      break;
    case 0x344: return exit();
    case 0x348:
      open_stub_frame(cpu);
      r[30] = r[4];
      r[27] = r[5];
      r[29] = (rt::read32(cpu, r[30]) & 0x01FFFFFF) | 0x80000000;
      r[28] = rt::read32(cpu, r[13] - kPlayback);
      r[26] = rt::read32(cpu, r[28] + kBackupCursor);
      r[25] = r[30] + 4;  // a word write's value, and any other type's
      cmpw0(regs, r[3], 0x06);
      go(r[3] != 0x06 ? 0x388 : 0x380);
      break;
    case 0x380:  // a string write's bytes
      r[25] = r[30] + 8;
      go(0x3CC);
      break;
    case 0x388:
      cmpw0(regs, r[3], kInsertCode);
      go(r[3] != kInsertCode ? 0x3CC : 0x390);
      break;
    case 0x390:
      r[3] = r[30] + 8 - r[29];
      r[3] = (r[3] & 0x03FFFFFC) | 0x48000000;
      rt::write32(cpu, r[28] + kBranchWord, r[3]);
      r[25] = r[28] + kBranchWord;
      r[3] = (rt::read32(cpu, r[30] + 4) << 3) + r[30];
      r[4] = r[29] + 4 - r[3];
      r[4] = ((r[4] & 0x03FFFFFC) | 0x48000000) - 4;
      rt::write32(cpu, r[3] + 4, r[4]);
      go(0x3CC);
      break;
    case 0x3CC:
      rt::write32(cpu, r[26], r[29]);
      rt::write32(cpu, r[26] + 4, r[27]);
      r[3] = r[26] + 8;
      r[4] = r[29];
      r[5] = r[27];
      call(at::memcpy, 0x3F0);
      break;
    case 0x3F0:
      r[3] = r[26] + r[27] + 8;
      rt::write32(cpu, r[28] + kBackupCursor, r[3]);
      r[3] = r[29];
      r[4] = r[25];
      r[5] = r[27];
      call(at::memcpy, 0x418);
      break;
    case 0x418:
      r[3] = r[29];
      r[4] = r[27];
      call(at::TRK_flush_cache, 0x430);
      break;
    case 0x430: close_stub_frame(cpu); return exit();

    // The main body's end: the backup list closed, the codes' buffer
    // flushed and the seed proc set up.
    case 0x44C:
      r[3] = rt::read32(cpu, r[28] + kBackupCursor);
      r[4] = 0;
      rt::write32(cpu, r[3], r[4]);
      r[3] = r[29];
      r[4] = rt::read32(cpu, r[30] + kCodeListSize);
      call(at::TRK_flush_cache, 0x470);
      break;
    case 0x470:
      r[3] = 4;
      r[4] = 7;
      r[5] = 0;
      call(at::GObj_Create, 0x48C);
      break;
    case 0x48C: v.local_call(k, 0x490, 0x4AC); break;
    case 0x490:
      r[4] = regs.lr;
      r[5] = 0;
      call(at::TUL_GObj_SetupProc, 0x4A8);
      break;
    case 0x4A8: go(0x4F4); break;
    case 0x4AC:  // hands out the seed proc's address
      if (!v.blrl(k, kSeedProcEntry)) go(kSeedProcEntry);
      break;

    // The seed proc: the fetched frame's seed, when it carries one.
    case kSeedProcEntry:
      open_stub_frame(cpu);
      r[3] = rt::read32(cpu, rt::read32(cpu, r[13] - kPlayback));
      r[4] = rt::read8(cpu, r[3] + 2);
      cmpw0(regs, r[4], 0);
      go(r[4] == 0 ? 0x4E0 : 0x4D4);
      break;
    case 0x4D4:
      r[5] = rt::read32(cpu, r[3] + 3);
      r[4] = kSeedHigh;
      rt::write32(cpu, r[4] + kSeedLow, r[5]);
      go(0x4E0);
      break;
    case 0x4E0: close_stub_frame(cpu); return exit();
    case 0x4F4:  // the frame closed, then the branch back
      close_stub_frame(cpu);
      v.pc = kRestoreSite + 4;
      break;
    default: return Step::none;
  }
  return Step::next;
}

}  // namespace match_start

namespace {

using match_start::kRestoreSite;
using match_start::kRestoreWords;

constexpr PatchSite kSite = insert_site(kRestoreSite, kRestoreWords, match_start::kRestoreCode);

constexpr VariantForm kSizeCounter{
    "code_8016E748_318__3396e165", kRestoreSite, 4, {{{kRestoreSite, kRestoreWords}}}, 1};
constexpr VariantForm kApplier{"code_8016E748_33C__3396e165", kRestoreSite, 4, {{{kRestoreSite, kRestoreWords}}}, 1};
constexpr VariantForm kSeedProc{"code_8016E748_4B0__3396e165", kRestoreSite, 4, {{{kRestoreSite, kRestoreWords}}}, 1};

// The code from one of its entries, as the guest code that holds its
// address calls it.
void run_from(Cpu& cpu, const VariantForm& form, u32 entry) {
  run_injected_block(cpu, form, entry, [](Variant& v) { return match_start::restore_block(v, 0); });
}

void code_8016E748_318__3396e165(Cpu& cpu) { run_from(cpu, kSizeCounter, match_start::kSizeCounterEntry); }
void code_8016E748_33C__3396e165(Cpu& cpu) { run_from(cpu, kApplier, match_start::kApplierEntry); }
void code_8016E748_4B0__3396e165(Cpu& cpu) { run_from(cpu, kSeedProc, match_start::kSeedProcEntry); }

}  // namespace

namespace rows {
const InjectedBlock code_8016E748_318__3396e165{kSite, patched::code_8016E748_318__3396e165,
                                                match_start::kSizeCounterEntry};
const InjectedBlock code_8016E748_33C__3396e165{kSite, patched::code_8016E748_33C__3396e165,
                                                match_start::kApplierEntry};
const InjectedBlock code_8016E748_4B0__3396e165{kSite, patched::code_8016E748_4B0__3396e165,
                                                match_start::kSeedProcEntry};
}  // namespace rows

}  // namespace korv::game::patched
