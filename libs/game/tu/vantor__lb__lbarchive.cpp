// The game's front end to the engine's data files: load a file into heap 0
// and parse it, fetch named public symbols into the caller's words, take a
// preloaded archive from the disc cache, free an archive, and re-parse an
// image that was moved in memory.
#include "game/port.h"
#include "game/records/archive.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_lb_lbarchive {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 lbHeap_80015BD0 = 0x80015BD0;
constexpr u32 lbHeap_80015CA8 = 0x80015CA8;
constexpr u32 lbFileGetSize = 0x800163D8;
constexpr u32 lbFile_8001668C = 0x8001668C;
constexpr u32 lbArchive_InitializeDAT = 0x80016A54;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbArchive_80016F80 = 0x80016F80;
constexpr u32 lbArchive_80017040 = 0x80017040;
constexpr u32 lbArchive_800171CC = 0x800171CC;
constexpr u32 lbArchiveRelocate = 0x80017340;
constexpr u32 lbDvd_8001819C = 0x8001819C;
constexpr u32 __va_arg = 0x80322620;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_ArchiveParse = 0x803801E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_ArchiveGetExtern = 0x803803FC;
constexpr u32 TUL_ArchiveLocateExtern = 0x80380434;
constexpr u32 __assert = 0x80388220;
}  // namespace at

constexpr u32 kParseFailed = 0x803BA588;
constexpr u32 kFile = 0x803BA5A4;
constexpr u32 kMissingSymbol = 0x803BA5B0;
constexpr u32 kNotParsed = 0x803BA5C8;
constexpr u32 kSizeMismatch = 0x803BA5F0;
constexpr u32 kShortCondition = 0x804D37C0;
constexpr u32 kNullCondition = 0x804D37C4;
// The guest's -1, compared as an unsigned word.
constexpr u32 kFailed = 0xFFFFFFFF;
constexpr u32 kIntegerClass = 1;
constexpr u32 kMainHeap = 0;

// What happens after the report of a symbol that was not found: go on, or raise an assert as well.
// It is chosen at compile time, which gives the pairs of otherwise equal loaders below.
enum class Missing { report, assert_too };

template <u32 Caller, u32 K, class... Args>
void report(Cpu& cpu, u32 format, Args... args) {
  // OSReport takes variable arguments, and the calling convention has a condition bit that says
  // whether floats were passed in registers. None are here, so it is cleared.
  clear_float_args_flag(cpu);
  call_args<Caller, at::OSReport, K>(cpu, format, args...);
}

template <u32 Caller, u32 K>
u32 next_word(Cpu& cpu, u32 list) {
  // __va_arg answers the address of the next argument and advances the list, so consecutive calls
  // walk through the arguments.
  return rt::read32(cpu, call_args<Caller, at::__va_arg, K>(cpu, list, kIntegerClass));
}

// Pairs of (output word, symbol name) from the first slot on, ended by a 0
// slot; a missing symbol leaves 0 and is reported.
template <u32 Caller, Missing OnMissing>
void fetch_symbols(Cpu& cpu, u32 archive, u32 slot, u32 list) {
  // The first output word is a named argument of the caller; names and further output words then
  // alternate in the list. For (&a, "x", &b, "y", 0) the loop fills a and b and stops at the 0.
  // With a first slot of 0 no name is read.
  while (slot != 0) {
    const u32 name = next_word<Caller, 0>(cpu, list);
    rt::write32(cpu, slot, 0);
    rt::write32(cpu, slot, call_args<Caller, at::TUL_ArchiveGetPublicAddress>(cpu, archive, name));
    if (rt::read32(cpu, slot) == 0) {
      report<Caller, 0>(cpu, kMissingSymbol, name);
      if constexpr (OnMissing == Missing::assert_too) call_args<Caller, at::__assert>(cpu, kFile, 112, kShortCondition);
    }
    slot = next_word<Caller, 1>(cpu, list);
  }
}

// The file into two blocks of heap 0 (image, then record) and parsed; the
// bytes read land in `read_size` of the caller's frame.
template <u32 Caller>
u32 load(Cpu& cpu, u32 name, u32 read_size) {
  // The image block is rounded up to whole 32-byte units, the granularity of disc transfers on
  // this console: 100 bytes take 128, and 96 stay 96. The parse below gets the size that was read,
  // not the rounded one.
  const u32 size = call_args<Caller, at::lbFileGetSize>(cpu, name);
  const u32 image = call_args<Caller, at::lbHeap_80015BD0, 0>(cpu, kMainHeap, (size + 31) & ~31u);
  const u32 archive = call_args<Caller, at::lbHeap_80015BD0, 1>(cpu, kMainHeap, tul_archive::kSize);
  call_args<Caller, at::lbFile_8001668C>(cpu, name, image, read_size);
  call_args<Caller, at::lbArchive_InitializeDAT>(cpu, archive, image, rt::read32(cpu, read_size));
  return archive;
}

void lbArchive_InitializeDAT(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 archive = cpu.regs.gpr[3];
  if (call_args<at::lbArchive_InitializeDAT, at::TUL_ArchiveParse>(cpu, archive, cpu.regs.gpr[4], cpu.regs.gpr[5]) ==
      kFailed) {
    report<at::lbArchive_InitializeDAT, 0>(cpu, kParseFailed);
    call_args<at::lbArchive_InitializeDAT, at::__assert>(cpu, kFile, 73, kShortCondition);
  }
  for (u32 i = 0;; ++i) {
    // Extern names are walked by index until a null name ends them. Each is located with the
    // address 0, so references to other files are not linked to anything here.
    const u32 name = call_args<at::lbArchive_InitializeDAT, at::TUL_ArchiveGetExtern>(cpu, archive, i);
    if (name == 0) break;
    call_args<at::lbArchive_InitializeDAT, at::TUL_ArchiveLocateExtern>(cpu, archive, name, 0);
  }
}

void lbArchive_LoadSections(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  // The argument registers have to be saved before the first call overwrites them, since the list
  // reads its early entries from there.
  rt::va_save_registers(frame);
  const u32 archive = cpu.regs.gpr[3], slot = cpu.regs.gpr[4];
  const u32 list = cpu.regs.gpr[1] + 104;
  // The 2 counts the named integer arguments, archive and slot, so the list starts at the first
  // symbol name. cached_symbols has three named arguments and passes 3.
  rt::guest_va_start(frame, list, 2, 0);
  fetch_symbols<at::lbArchive_LoadSections, Missing::report>(cpu, archive, slot, list);
}

void lbArchive_LoadArchive(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The word at sp + 12 receives the number of bytes read; the caller gets the parsed archive
  // record in r3.
  cpu.regs.gpr[3] = load<at::lbArchive_LoadArchive>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 12);
}

template <u32 Caller, Missing OnMissing>
void load_symbols(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 160);
  rt::va_save_registers(frame);
  const u32 name = cpu.regs.gpr[3], slot = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  rt::guest_va_start(frame, sp + 104, 2, 0);
  // The 12-byte argument list at sp + 104 ends at sp + 116, clear of the read size at sp + 120, so
  // loading the file does not disturb the list that is read afterwards.
  const u32 archive = load<Caller>(cpu, name, sp + 120);
  fetch_symbols<Caller, OnMissing>(cpu, archive, slot, sp + 104);
  cpu.regs.gpr[3] = archive;
}

void lbArchive_LoadSymbols(Cpu& cpu) { load_symbols<at::lbArchive_LoadSymbols, Missing::assert_too>(cpu); }
void lbArchive_80016DBC(Cpu& cpu) { load_symbols<at::lbArchive_80016DBC, Missing::report>(cpu); }

void lbArchive_80016EFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 archive = cpu.regs.gpr[3];
  // Freeing expects a non-null record that has been parsed, because the image is found through its
  // data field.
  if (archive == 0) call_args<at::lbArchive_80016EFC, at::__assert, 0>(cpu, kFile, 252, kNullCondition);
  if ((rt::read32(cpu, archive + tul_archive::flags) & tul_archive::kParsed) == 0)
    call_args<at::lbArchive_80016EFC, at::__assert, 1>(cpu, kFile, 253, kNotParsed);
  // The data field points just past the file header, so stepping back by the header size gives the
  // start of the image block. The image goes first, as its address is read from the record that
  // the next call frees. Both blocks must come from heap 0, where `load` puts them.
  call_args<at::lbArchive_80016EFC, at::lbHeap_80015CA8, 0>(
      cpu, kMainHeap, rt::read32(cpu, archive + tul_archive::data) - tul_archive_header::kSize);
  call_args<at::lbArchive_80016EFC, at::lbHeap_80015CA8, 1>(cpu, kMainHeap, archive);
}

// The preloaded archive when the disc cache holds it (result 1), else loaded
// now (result 0).
template <u32 Caller>
u32 cached_or_loaded(Cpu& cpu, u32 name, u32 read_size, u32& archive) {
  // The flag answered here becomes the caller's result in r3, and the archive itself comes back
  // through the reference.
  archive = call_args<Caller, at::lbDvd_8001819C>(cpu, name);
  if (archive != 0) return 1;
  archive = load<Caller>(cpu, name, read_size);
  return 0;
}

void lbArchive_80016F80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 out = cpu.regs.gpr[3];
  u32 archive = 0;
  const u32 result = cached_or_loaded<at::lbArchive_80016F80>(cpu, cpu.regs.gpr[4], cpu.regs.gpr[1] + 24, archive);
  // The caller may pass 0 when it does not want the archive; r3 still tells whether it was
  // preloaded.
  if (out != 0) rt::write32(cpu, out, archive);
  cpu.regs.gpr[3] = result;
}

template <u32 Caller, Missing OnMissing>
void cached_symbols(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 176);
  rt::va_save_registers(frame);
  const u32 out = cpu.regs.gpr[3], name = cpu.regs.gpr[4], slot = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  rt::guest_va_start(frame, sp + 104, 3, 0);
  u32 archive = 0;
  const u32 result = cached_or_loaded<Caller>(cpu, name, sp + 120, archive);
  // The symbols are looked up on both paths, so a preloaded archive fills the caller's words just
  // like one loaded now.
  fetch_symbols<Caller, OnMissing>(cpu, archive, slot, sp + 104);
  if (out != 0) rt::write32(cpu, out, archive);
  cpu.regs.gpr[3] = result;
}

void lbArchive_80017040(Cpu& cpu) { cached_symbols<at::lbArchive_80017040, Missing::assert_too>(cpu); }
void lbArchive_800171CC(Cpu& cpu) { cached_symbols<at::lbArchive_800171CC, Missing::report>(cpu); }

// The engine's parse again on a moved image, each relocated word shifted by
// the displacement instead of made absolute.
void lbArchiveRelocate(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // r28 to r31 take the top 16 bytes of the 48-byte frame, at offsets 32 to 44. They are restored
  // from the same places at the end.
  for (u32 n = 28; n < 32; ++n) save_gpr(cpu, n, 32 + 4 * (n - 28));
  rt::Regs& r = cpu.regs;
  // The displacement is the new address minus the old one. It is added modulo 2^32, so a move down
  // by 0x100 is passed as 0xFFFFFF00.
  const u32 archive = r.gpr[3], image = r.gpr[4], size = r.gpr[5], displacement = r.gpr[6];
  u32 result = kFailed;
  if (archive != 0) {
    // Clearing the record leaves the pointer of an empty section at 0, because the steps below
    // write a pointer only for a nonzero count.
    call_args<at::lbArchiveRelocate, at::memset>(cpu, archive, 0, tul_archive::kSize);
    // The flag is set before the size check, so after a mismatch the result of -1, not this flag,
    // tells that the setup failed.
    rt::write32(cpu, archive + tul_archive::flags,
                rt::read32(cpu, archive + tul_archive::flags) | tul_archive::kParsed);
    // The header is copied to the start of the record, which is why its fields are read at header
    // offsets from `archive` below.
    call_args<at::lbArchiveRelocate, at::memcpy>(cpu, archive, image, tul_archive_header::kSize);
    const u32 file_size = rt::read32(cpu, archive + tul_archive_header::file_size);
    if (file_size != size) {
      report<at::lbArchiveRelocate, 0>(cpu, kSizeMismatch, file_size, size);
    } else {
      // The sections follow each other without gaps: header, data, relocation table, public table,
      // extern table, strings. With a header of H bytes, 100 bytes of data and 3 relocations, the
      // relocation table starts at H + 100 and the public table at H + 112.
      u32 offset = tul_archive_header::kSize;
      if (const u32 n = rt::read32(cpu, archive + tul_archive_header::data_size); n != 0) {
        rt::write32(cpu, archive + tul_archive::data, image + tul_archive_header::kSize);
        offset = tul_archive_header::kSize + n;
      }
      if (const u32 n = rt::read32(cpu, archive + tul_archive_header::reloc_count); n != 0) {
        rt::write32(cpu, archive + tul_archive::reloc_table, image + offset);
        offset += 4 * n;
      }
      if (const u32 n = rt::read32(cpu, archive + tul_archive_header::public_count); n != 0) {
        rt::write32(cpu, archive + tul_archive::public_table, image + offset);
        offset += tul_archive::kTableEntry * n;
      }
      if (const u32 n = rt::read32(cpu, archive + tul_archive_header::extern_count); n != 0) {
        rt::write32(cpu, archive + tul_archive::extern_table, image + offset);
        offset += tul_archive::kTableEntry * n;
      }
      // Strings have no count of their own; they are whatever is left before the end of the file,
      // and the pointer stays 0 when nothing is.
      if (offset < rt::read32(cpu, archive + tul_archive_header::file_size))
        rt::write32(cpu, archive + tul_archive::strings, image + offset);
      for (u32 i = 0; i < rt::read32(cpu, archive + tul_archive_header::reloc_count); ++i) {
        const u32 table = rt::read32(cpu, archive + tul_archive::reloc_table);
        const u32 data = rt::read32(cpu, archive + tul_archive::data);
        // A table entry is the offset, within the data section, of a word that already holds an
        // absolute address. With a displacement of 0x100, 0x80401000 becomes 0x80401100. The shift
        // adds up, so running this twice for one move would displace the pointers twice.
        const u32 word = data + rt::read32(cpu, table + 4 * i);
        rt::write32(cpu, word, rt::read32(cpu, word) + displacement);
      }
      result = 0;
    }
  }
  r.gpr[3] = result;
  for (u32 n = 28; n < 32; ++n) restore_gpr(cpu, n, 32 + 4 * (n - 28));
}

constexpr Port kPorts[] = {
    {at::lbArchive_InitializeDAT, lbArchive_InitializeDAT, rt::return_kind::none},
    {at::lbArchive_LoadSections, lbArchive_LoadSections, rt::return_kind::none},
    {at::lbArchive_LoadArchive, lbArchive_LoadArchive, rt::return_kind::r3},
    {at::lbArchive_LoadSymbols, lbArchive_LoadSymbols, rt::return_kind::r3},
    {at::lbArchive_80016DBC, lbArchive_80016DBC, rt::return_kind::r3},
    {at::lbArchive_80016EFC, lbArchive_80016EFC, rt::return_kind::none},
    {at::lbArchive_80016F80, lbArchive_80016F80, rt::return_kind::r3},
    {at::lbArchive_80017040, lbArchive_80017040, rt::return_kind::r3},
    {at::lbArchive_800171CC, lbArchive_800171CC, rt::return_kind::r3},
    {at::lbArchiveRelocate, lbArchiveRelocate, rt::return_kind::r3},
};
// The table must stay in ascending order of guest address, so a new entry is placed by its
// address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbarchive
