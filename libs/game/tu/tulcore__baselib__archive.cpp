// The engine's data-file reader: parsing a loaded file (length check, table
// pointers, relocation of the data section in place), and finding public
// symbols and resolving extern references by name.
#include "game/port.h"
#include "game/records/archive.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_archive {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 strcmp = 0x803258E8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_ArchiveParse = 0x803801E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_ArchiveGetExtern = 0x803803FC;
constexpr u32 TUL_ArchiveLocateExtern = 0x80380434;
constexpr u32 archive_size_format = 0x804074A8;
}  // namespace at

namespace header = tul_archive_header;
namespace archive = tul_archive;

// The guest blocks of TUL_ArchiveParse.
enum ParseBlock : u32 {
  // Each value is the guest address at which a block begins. A block that follows a call also
  // serves as that call's third argument to call_guest, so the host switch and the guest return
  // address stay in step.
  kParseEntry = 0x803801E4,
  kParseNoRecord = 0x8038020C,
  kParseClear = 0x80380214,
  kParseCopyHeader = 0x80380224,
  kParseCheckSize = 0x80380240,
  kParseReportSize = 0x8038024C,
  kParseSizeFailed = 0x80380260,
  kParseTestData = 0x80380268,
  kParseData = 0x80380278,
  kParseTestRelocs = 0x80380288,
  kParseRelocs = 0x80380294,
  kParseTestPublics = 0x803802A8,
  kParsePublics = 0x803802B4,
  kParseTestExterns = 0x803802C8,
  kParseExterns = 0x803802D4,
  kParseTestStrings = 0x803802E8,
  kParseStrings = 0x803802F4,
  kParseRelocStart = 0x803802FC,
  kParseRelocate = 0x8038030C,
  kParseRelocTest = 0x8038032C,
  kParseDone = 0x80380338,
  kParseExit = 0x8038033C,
};

// The guest blocks of TUL_ArchiveGetPublicAddress.
enum PublicBlock : u32 {
  kPublicEntry = 0x80380358,
  kPublicCompare = 0x80380388,
  kPublicTestMatch = 0x803803A4,
  kPublicFound = 0x803803AC,
  kPublicNext = 0x803803C4,
  kPublicTest = 0x803803CC,
  kPublicNone = 0x803803D8,
  kPublicExit = 0x803803DC,
};

// Takes header:: and archive:: offsets alike, because the parse copies the file header to the
// start of the record.
u32 field(Cpu& cpu, u32 record, u32 offset) { return rt::read32(cpu, record + offset); }

// A test of a count against 0 (cmplwi) choosing the next block.
u32 if_nonzero(rt::Regs& r, u32 value, u32 nonzero, u32 zero) {
  // The compare leaves its result in the guest registers, while the branch itself is chosen from
  // the host value.
  ppc::cmplw(r, 0, value, 0);
  return value != 0 ? nonzero : zero;
}

// Each table follows the one before it; a section whose count is 0 takes no
// bytes and leaves its pointer 0. r30 = record, r31 = image, r29 = length.
void TUL_ArchiveParse(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // offset is the image position where the next table would start, i counts relocations done and j
  // is the byte offset 4 * i in their table.
  u32 offset = 0;
  u32 i = 0;
  u32 j = 0;
  for (u32 pc = kParseEntry;;) {
    switch (pc) {
      case kParseEntry:
        enter_frame(cpu, 40);
        save_gpr(cpu, 31, 36);
        save_gpr(cpu, 30, 32);
        save_gpr(cpu, 29, 28);
        // The three arguments move to registers that survive calls, since memset, memcpy and
        // OSReport take their own arguments in r3 to r5.
        r.gpr[30] = r.gpr[3];
        r.gpr[31] = r.gpr[4];
        r.gpr[29] = r.gpr[5];
        pc = if_nonzero(r, r.gpr[30], kParseClear, kParseNoRecord);
        break;
      // Both failures return -1. After a size mismatch the record already holds the header copy,
      // but no table pointer has been written.
      case kParseNoRecord:
      case kParseSizeFailed:
        r.gpr[3] = 0xFFFFFFFF;
        pc = kParseExit;
        break;
      case kParseClear:
        r.gpr[3] = r.gpr[30];
        r.gpr[4] = 0;
        // Clearing the whole record is what leaves an absent section's pointer at 0, as the later
        // blocks write a pointer just when its section exists.
        r.gpr[5] = archive::kSize;
        rt::call_guest(cpu, at::memset, kParseCopyHeader);
        pc = kParseCopyHeader;
        break;
      case kParseCopyHeader:
        rt::write32(cpu, r.gpr[30] + archive::flags, field(cpu, r.gpr[30], archive::flags) | archive::kParsed);
        r.gpr[3] = r.gpr[30];
        r.gpr[4] = r.gpr[31];
        // From here on sizes and counts come from this copy in the record, not from the image.
        r.gpr[5] = header::kSize;
        rt::call_guest(cpu, at::memcpy, kParseCheckSize);
        pc = kParseCheckSize;
        break;
      case kParseCheckSize: {
        const u32 file_size = field(cpu, r.gpr[30], header::file_size);
        ppc::cmplw(r, 0, file_size, r.gpr[29]);
        // The sizes must be equal. A length rounded up by the loader, say 4128 for a file that
        // states 4096, is reported and refused.
        pc = file_size != r.gpr[29] ? kParseReportSize : kParseTestData;
        break;
      }
      case kParseReportSize:
        r.gpr[3] = at::archive_size_format;
        r.gpr[4] = field(cpu, r.gpr[30], header::file_size);
        r.gpr[5] = r.gpr[29];
        // PowerPC variadic calls use condition bit 6 to tell whether floating-point arguments are
        // in registers; there are none here.
        r.cr &= ~rt::cr_bit(6);
        rt::call_guest(cpu, at::OSReport, kParseSizeFailed);
        pc = kParseSizeFailed;
        break;
      case kParseTestData:
        // With H as the header size, a file with 0x100 data bytes, 3 relocations and 2 publics has
        // data at H, relocations at H + 0x100, publics at H + 0x10C and externs 2 * kTableEntry
        // after that.
        offset = header::kSize;
        pc = if_nonzero(r, field(cpu, r.gpr[30], header::data_size), kParseData, kParseTestRelocs);
        break;
      case kParseData:
        rt::write32(cpu, r.gpr[30] + archive::data, r.gpr[31] + header::kSize);
        offset = field(cpu, r.gpr[30], header::data_size) + header::kSize;
        pc = kParseTestRelocs;
        break;
      case kParseTestRelocs:
        pc = if_nonzero(r, field(cpu, r.gpr[30], header::reloc_count), kParseRelocs, kParseTestPublics);
        break;
      case kParseRelocs:
        rt::write32(cpu, r.gpr[30] + archive::reloc_table, r.gpr[31] + offset);
        offset += field(cpu, r.gpr[30], header::reloc_count) * 4;
        pc = kParseTestPublics;
        break;
      case kParseTestPublics:
        pc = if_nonzero(r, field(cpu, r.gpr[30], header::public_count), kParsePublics, kParseTestExterns);
        break;
      case kParsePublics:
        rt::write32(cpu, r.gpr[30] + archive::public_table, r.gpr[31] + offset);
        // Public and extern entries share one layout: a data offset at 0 and a name offset at 4.
        offset += field(cpu, r.gpr[30], header::public_count) * archive::kTableEntry;
        pc = kParseTestExterns;
        break;
      case kParseTestExterns:
        pc = if_nonzero(r, field(cpu, r.gpr[30], header::extern_count), kParseExterns, kParseTestStrings);
        break;
      case kParseExterns:
        rt::write32(cpu, r.gpr[30] + archive::extern_table, r.gpr[31] + offset);
        offset += field(cpu, r.gpr[30], header::extern_count) * archive::kTableEntry;
        pc = kParseTestStrings;
        break;
      case kParseTestStrings: {
        const u32 file_size = field(cpu, r.gpr[30], header::file_size);
        // Strings have no count of their own. They are taken to be present when bytes remain after
        // the last table; if the tables end exactly at file_size the pointer stays 0.
        ppc::cmplw(r, 0, offset, file_size);
        pc = offset < file_size ? kParseStrings : kParseRelocStart;
        break;
      }
      case kParseStrings:
        rt::write32(cpu, r.gpr[30] + archive::strings, r.gpr[31] + offset);
        pc = kParseRelocStart;
        break;
      case kParseRelocStart:
        rt::write32(cpu, r.gpr[30] + archive::image, r.gpr[31]);
        // The loop is entered through its test, so a count of 0 relocates nothing.
        i = 0;
        j = 0;
        pc = kParseRelocTest;
        break;
      case kParseRelocate: {
        const u32 table = field(cpu, r.gpr[30], archive::reloc_table);
        const u32 data = field(cpu, r.gpr[30], archive::data);
        ++i;
        // An entry is the data offset of a word that itself holds a data offset. With data at
        // 0x80500020, entry 0x10 selects the word at 0x80500030, and a value of 0x40 there becomes
        // 0x80500060. The addition is made in place, so an image may go through this once per
        // load.
        const u32 target = data + rt::read32(cpu, table + j);
        j += 4;
        rt::write32(cpu, target, rt::read32(cpu, target) + data);
        pc = kParseRelocTest;
        break;
      }
      case kParseRelocTest: {
        const u32 count = field(cpu, r.gpr[30], header::reloc_count);
        ppc::cmplw(r, 0, i, count);
        pc = i < count ? kParseRelocate : kParseDone;
        break;
      }
      case kParseDone:
        r.gpr[3] = 0;
        pc = kParseExit;
        break;
      case kParseExit:
        // Offset 44 is the saved link register, in the caller's frame just above these 40 bytes.
        // The other offsets must match the saves in kParseEntry.
        restore_gpr(cpu, 0, 44);
        r.lr = r.gpr[0];
        restore_gpr(cpu, 31, 36);
        restore_gpr(cpu, 30, 32);
        restore_gpr(cpu, 29, 28);
        r.gpr[1] += 40;
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("TUL_ArchiveParse", pc);
    }
  }
}

// The first public entry in table order whose name matches: r30 = index,
// r31 = entry offset, r29 = name, r28 = record.
void TUL_ArchiveGetPublicAddress(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  for (u32 pc = kPublicEntry;;) {
    switch (pc) {
      case kPublicEntry:
        enter_frame(cpu, 32);
        save_gpr(cpu, 31, 28);
        save_gpr(cpu, 30, 24);
        save_gpr(cpu, 29, 20);
        save_gpr(cpu, 28, 16);
        // Index and entry offset advance together, so r31 is r30 * kTableEntry throughout.
        r.gpr[30] = 0;
        r.gpr[31] = 0;
        r.gpr[29] = r.gpr[4];
        r.gpr[28] = r.gpr[3];
        pc = kPublicTest;
        break;
      case kPublicTest: {
        const u32 count = field(cpu, r.gpr[28], header::public_count);
        ppc::cmplw(r, 0, r.gpr[30], count);
        // Testing before the first compare means that a record without publics returns 0 and its
        // table pointer is not followed.
        pc = r.gpr[30] < count ? kPublicCompare : kPublicNone;
        break;
      }
      case kPublicCompare: {
        const u32 table = field(cpu, r.gpr[28], archive::public_table);
        const u32 strings = field(cpu, r.gpr[28], archive::strings);
        // The word at 4 of an entry is the name's offset from the start of the strings.
        r.gpr[3] = strings + rt::read32(cpu, table + r.gpr[31] + 4);
        r.gpr[4] = r.gpr[29];
        rt::call_guest(cpu, at::strcmp, kPublicTestMatch);
        pc = kPublicTestMatch;
        break;
      }
      case kPublicTestMatch:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? kPublicFound : kPublicNext;
        break;
      case kPublicNext:
        r.gpr[30] += 1;
        r.gpr[31] += archive::kTableEntry;
        pc = kPublicTest;
        break;
      case kPublicFound: {
        const u32 table = field(cpu, r.gpr[28], archive::public_table);
        // The first word of the entry is an offset into the data section. With data at 0x80500020
        // and offset 0x80 the result is 0x805000A0.
        r.gpr[3] = field(cpu, r.gpr[28], archive::data) + rt::read32(cpu, table + r.gpr[31]);
        pc = kPublicExit;
        break;
      }
      case kPublicNone:
        r.gpr[3] = 0;
        pc = kPublicExit;
        break;
      case kPublicExit:
        restore_gpr(cpu, 0, 36);
        r.lr = r.gpr[0];
        restore_gpr(cpu, 31, 28);
        restore_gpr(cpu, 30, 24);
        restore_gpr(cpu, 29, 20);
        restore_gpr(cpu, 28, 16);
        r.gpr[1] += 32;
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("TUL_ArchiveGetPublicAddress", pc);
    }
  }
}

// The index is not checked here, so callers must keep n below extern_count.
u32 extern_name(Cpu& cpu, u32 record, u32 n) {
  const u32 strings = field(cpu, record, archive::strings);
  const u32 table = field(cpu, record, archive::extern_table);
  return strings + rt::read32(cpu, table + archive::kTableEntry * n + 4);
}

// r3 = the name of extern n, 0 when there is none.
void TUL_ArchiveGetExtern(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  // The signed test turns away negative indexes before the record is read.
  if (i32(n) < 0 || n >= field(cpu, record, header::extern_count)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = extern_name(cpu, record, n);
}

// Every data word of the first extern of that name gets the address; the
// chain ends at kEndOfChain or at an offset outside the data section.
// TUL_ArchiveLocateExtern has no known code range: its call goes by its guest
// code when that is there and without a known return address otherwise.
void TUL_ArchiveLocateExtern(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  // The arguments are kept in host locals because r3 and r4 are reloaded for each strcmp.
  const u32 record = r.gpr[3];
  const u32 name = r.gpr[4];
  const u32 address = r.gpr[5];
  for (u32 i = 0; i < field(cpu, record, header::extern_count);) {
    const u32 entry_name = extern_name(cpu, record, i);
    r.gpr[3] = name;
    r.gpr[4] = entry_name;
    call_from<kBody, at::strcmp>(cpu);
    // The index advances before the result is tested, so matched keeps the entry that was just
    // compared.
    const u32 matched = i++;
    if (r.gpr[3] != 0) continue;
    const u32 table = field(cpu, record, archive::extern_table);
    // The entry holds the first data offset, and each word reached holds the next. If the entry is
    // 0x10, the word there holds 0x48 and the word at 0x48 holds kEndOfChain, both words receive
    // the address. The links are consumed on the way, so a name is to be resolved once per loaded
    // image.
    for (u32 h = rt::read32(cpu, table + archive::kTableEntry * matched); h != archive::kEndOfChain;) {
      if (h >= field(cpu, record, header::data_size)) break;
      const u32 word = field(cpu, record, archive::data) + h;
      // The link has to be read before the address overwrites it.
      const u32 next = rt::read32(cpu, word);
      rt::write32(cpu, word, address);
      h = next;
    }
    // Later externs with the same name are left unresolved.
    return;
  }
}

// Entries must stay in ascending guest address order, which the assertion below checks at compile
// time.
constexpr Port kPorts[] = {
    {at::TUL_ArchiveParse, TUL_ArchiveParse, rt::return_kind::r3},
    {at::TUL_ArchiveGetPublicAddress, TUL_ArchiveGetPublicAddress, rt::return_kind::r3},
    {at::TUL_ArchiveGetExtern, TUL_ArchiveGetExtern, rt::return_kind::r3},
    {at::TUL_ArchiveLocateExtern, TUL_ArchiveLocateExtern, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_archive
