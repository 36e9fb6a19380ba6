// The whole-file read under a replay's own stage-file code, which reads the
// file into the buffer of map object 2 at once, makes it an archive and
// records it in a stage-file entry that the map object's record points to;
// the caller's length word and callback are left alone.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/tu/vantor__lb__lbfile/file_read.h"

namespace korv::game::patched {

namespace {

namespace files = tu::u_vantor_lb_lbfile;

namespace at {
constexpr u32 lbHeap_80015BD0 = 0x80015BD0;
constexpr u32 lbFileGetSize = 0x800163D8;
constexpr u32 lbFile_80016580 = 0x80016580;
constexpr u32 lbFile_8001668C = 0x8001668C;
constexpr u32 lbArchive_InitializeDAT = 0x80016A54;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 grDatFiles_801C6228 = 0x801C6228;
constexpr u32 grDatFiles_801C62B4 = 0x801C62B4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
}  // namespace at

constexpr u32 kSite = 0x800165AC;
constexpr u32 kOwnWord = 0x7C7B1B78;  // mr r27, r3
constexpr u32 kWords = 72;
constexpr u32 kExit = 0x80016678;
constexpr u32 kSymbolName = 0x803E0768;
constexpr u32 kMapObject = 2;
constexpr u32 kArchiveSize = 0x44;
// The Ground record of map object 2.
constexpr u32 kGObjUserData = 0x2C;
constexpr u32 kLength = 0xC8, kBuffer = 0xCC, kEntry = 0xD0;

constexpr CodeWord kStageFileWords[] = {
    {0x000, 0x7C0802A6}, {0x004, 0x90010004}, {0x008, 0x9421FF20}, {0x00C, 0xBE8100B0}, {0x010, 0x7C7B1B78},
    {0x014, 0x38600002}, {0x018, 0x3D80801C}, {0x01C, 0x618C2BA4}, {0x020, 0x7D8903A6}, {0x024, 0x4E800421},
    {0x028, 0x8383002C}, {0x02C, 0x7F63DB78}, {0x030, 0x3D808001}, {0x034, 0x618C63D8}, {0x038, 0x7D8903A6},
    {0x03C, 0x4E800421}, {0x040, 0x907C00C8}, {0x044, 0x7F63DB78}, {0x048, 0x809C00CC}, {0x04C, 0x38BC00C8},
    {0x050, 0x3D808001}, {0x054, 0x618C668C}, {0x058, 0x7D8903A6}, {0x05C, 0x4E800421}, {0x060, 0x38600000},
    {0x064, 0x38800044}, {0x068, 0x3D808001}, {0x06C, 0x618C5BD0}, {0x070, 0x7D8903A6}, {0x074, 0x4E800421},
    {0x078, 0x7C7D1B78}, {0x07C, 0x7FA3EB78}, {0x080, 0x809C00CC}, {0x084, 0x80BC00C8}, {0x088, 0x3D808001},
    {0x08C, 0x618C6A54}, {0x090, 0x7D8903A6}, {0x094, 0x4E800421}, {0x098, 0x7FA3EB78}, {0x09C, 0x3C80803E},
    {0x0A0, 0x60840768}, {0x0A4, 0x3D808038}, {0x0A8, 0x618C0358}, {0x0AC, 0x7D8903A6}, {0x0B0, 0x4E800421},
    {0x0B4, 0x7C7F1B78}, {0x0B8, 0x3D80801C}, {0x0BC, 0x618C62B4}, {0x0C0, 0x7D8903A6}, {0x0C4, 0x4E800421},
    {0x0C8, 0x7C7E1B78}, {0x0CC, 0x93BE0000}, {0x0D0, 0x93FE0004}, {0x0D4, 0x38600001}, {0x0D8, 0x907E0008},
    {0x0DC, 0x387E0000}, {0x0E0, 0x907C00D0}, {0x0E4, 0x387E0004}, {0x0E8, 0x3D80801C}, {0x0EC, 0x618C6228},
    {0x0F0, 0x7D8903A6}, {0x0F4, 0x4E800421}, {0x0F8, 0xBA8100B0}, {0x0FC, 0x800100E4}, {0x100, 0x382100E0},
    {0x104, 0x7C0803A6}, {0x108, 0x3D808001}, {0x10C, 0x618C6678}, {0x110, 0x7D8903A6}, {0x114, 0x4E800420}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kStageFileWords)};
constexpr VariantForm kForm{"lbFile_80016580", at::lbFile_80016580, 268, {{{kSite, kWords}}}, 1};

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// The site after the full name (r3): the game's mr r27, r3 goes on to queue
// the read; the code reads the file itself and leaves through the exit.
bool full_name(Cpu& cpu) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  if (!v.inserted(0, kOwnWord)) {
    r[27] = r[3];
    return true;
  }
  for (;;) {
    switch (v.pc) {
      case at_code(0x000):
        open_stub_frame(cpu);
        r[27] = r[3];
        r[3] = kMapObject;
        v.call_absolute(at::Ground_GetMapGObj, 0, 0x028);
        break;
      case at_code(0x028):
        r[28] = rt::read32(cpu, r[3] + kGObjUserData);
        r[3] = r[27];
        v.call_absolute(at::lbFileGetSize, 0, 0x040);
        break;
      case at_code(0x040):  // the whole file into the buffer now
        rt::write32(cpu, r[28] + kLength, r[3]);
        r[3] = r[27];
        r[4] = rt::read32(cpu, r[28] + kBuffer);
        r[5] = r[28] + kLength;
        v.call_absolute(at::lbFile_8001668C, 0, 0x060);
        break;
      case at_code(0x060):
        r[3] = 0;
        r[4] = kArchiveSize;
        v.call_absolute(at::lbHeap_80015BD0, 0, 0x078);
        break;
      case at_code(0x078):
        r[29] = r[3];
        r[3] = r[29];
        r[4] = rt::read32(cpu, r[28] + kBuffer);
        r[5] = rt::read32(cpu, r[28] + kLength);
        v.call_absolute(at::lbArchive_InitializeDAT, 0, 0x098);
        break;
      case at_code(0x098):
        r[3] = r[29];
        r[4] = kSymbolName;
        v.call_absolute(at::TUL_ArchiveGetPublicAddress, 0, 0x0B4);
        break;
      case at_code(0x0B4):
        r[31] = r[3];
        v.call_absolute(at::grDatFiles_801C62B4, 0, 0x0C8);
        break;
      case at_code(0x0C8):  // the stage-file entry
        r[30] = r[3];
        rt::write32(cpu, r[30], r[29]);
        rt::write32(cpu, r[30] + 4, r[31]);
        r[3] = 1;
        rt::write32(cpu, r[30] + 8, r[3]);
        r[3] = r[30];
        rt::write32(cpu, r[28] + kEntry, r[3]);
        r[3] = r[30] + 4;
        v.call_absolute(at::grDatFiles_801C6228, 0, 0x0F8);
        break;
      case at_code(0x0F8):  // to the function's exit
        close_stub_frame(cpu);
        r[12] = kExit;
        cpu.regs.ctr = r[12];
        if (v.exit_to(cpu.regs.ctr)) return false;
        break;
      case kExit: return false;
      default: v.no_block();
    }
  }
}

void lbFile_80016580(Cpu& cpu) { files::queue_file_read(cpu, full_name); }

}  // namespace

namespace rows {
const PatchedFunction lbFile_80016580{"lbFile_80016580", kSites, patched::lbFile_80016580, at::lbFile_80016580};
}  // namespace rows

}  // namespace korv::game::patched
