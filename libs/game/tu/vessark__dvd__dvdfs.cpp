// The disc's file system: the file-system table (FST) found through the boot
// information, paths walked to FST entries, files opened and read relative
// to their start.
#include "game/port.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vessark_dvd_dvdfs {
namespace {

namespace at {
constexpr u32 __DVDFSInit = 0x80337934;
constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
constexpr u32 DVDFastOpen = 0x80337C60;
constexpr u32 DVDClose = 0x80337CD4;
constexpr u32 DVDReadAsyncPrio = 0x80337CF8;
constexpr u32 cbForReadAsync = 0x80337DB8;
constexpr u32 tolower = 0x80323588;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 DVDReadAbsAsyncPrio = 0x80339888;
constexpr u32 DVDCancel = 0x80339E78;
constexpr u32 BootInfo = 0x804D7278;
constexpr u32 FstStart = 0x804D727C;
constexpr u32 FstStringStart = 0x804D7280;
constexpr u32 MaxEntryNum = 0x804D7284;
constexpr u32 currentDirectory = 0x804D7288;
constexpr u32 __DVDLongFileNameFlag = 0x804D728C;
}  // namespace at

// FstEntry: three words; entry i at FstStart + 12 i.
namespace fst_entry {
constexpr u32 nameWord = 0;        // top byte nonzero: a directory; low 24 bits: the name's offset
constexpr u32 offsetOrParent = 4;  // a file's disc offset, a directory's parent
constexpr u32 lengthOrNext = 8;    // a file's length, one past a directory's last descendant
constexpr u32 kBytes = 12;
}  // namespace fst_entry

// DVDFileHandle: a DVDRequest and the file's place.
namespace file_handle {
constexpr u32 requestState = 12;
constexpr u32 discStart = 48;
constexpr u32 fileLength = 52;
constexpr u32 readCallback = 56;
}  // namespace file_handle

// Guest data: the unit's file-name text and the vozaz messages.
constexpr u32 kFileNameText = 0x804D5B88;
constexpr u32 kShortNameText = 0x80400D80;
constexpr u32 kRangeText = 0x80400E48;
constexpr u32 kBootInformation = 0x80000000;
constexpr u32 kNameMask = 0x00FFFFFF;

u32 global(Cpu& cpu, u32 addr) { return rt::read32(cpu, sda_address(cpu, addr)); }
u32 entry_word(Cpu& cpu, u32 index, u32 field) {
  return word(cpu, global(cpu, at::FstStart) + fst_entry::kBytes * index + field);
}
bool is_directory(u32 name_word) { return (name_word & ~kNameMask) != 0; }
u32 byte(Cpu& cpu, u32 addr) { return u32(i32(i8(rt::read8(cpu, addr)))); }

void __DVDFSInit(Cpu& cpu) {
  rt::write32(cpu, at::BootInfo, kBootInformation);
  rt::write32(cpu, at::FstStart, word(cpu, word(cpu, at::BootInfo) + 0x38));
  if (word(cpu, at::FstStart) == 0) return;
  rt::write32(cpu, at::MaxEntryNum, word(cpu, word(cpu, at::FstStart) + fst_entry::lengthOrNext));
  rt::write32(cpu, at::FstStringStart, word(cpu, at::FstStart) + word(cpu, at::MaxEntryNum) * fst_entry::kBytes);
}

template <u32 K>
u32 lower(Cpu& cpu, u32 c) {
  cpu.regs.gpr[3] = c;
  call_guest_at_bl<at::DVDConvertPathToEntrynum, at::tolower, K>(cpu);
  return cpu.regs.gpr[3];
}

// With the short-name rule: a name of at most 8 bytes, a dot and at most 3
// more, no space. Leaves r28 where the scan stopped.
bool short_name_illegal(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[4] = 0;
  r.gpr[5] = 0;
  for (;; ++r.gpr[28]) {
    const u32 c = byte(cpu, r.gpr[28]);
    if (c == 0 || c == '/') break;
    if (c == '.') {
      if (r.gpr[28] - r.gpr[23] > 8 || r.gpr[5] != 0) {
        r.gpr[4] = 1;
        break;
      }
      r.gpr[24] = r.gpr[28] + 1;
      r.gpr[5] = 1;
    } else if (c == ' ') {
      r.gpr[4] = 1;
    }
  }
  if (r.gpr[5] != 0 && r.gpr[28] - r.gpr[24] > 3) r.gpr[4] = 1;
  return r.gpr[4] != 0;
}

// The FST name of entry r26 against the path component at r23, without
// regard to case through the guest's tolower.
bool names_match(Cpu& cpu, u32 name_word) {
  rt::Regs& r = cpu.regs;
  r.gpr[20] = global(cpu, at::FstStringStart) + (name_word & kNameMask);
  r.gpr[21] = r.gpr[23];
  while (rt::read8(cpu, r.gpr[20]) != 0) {
    r.gpr[22] = lower<0>(cpu, byte(cpu, r.gpr[20]++));
    const u32 b = lower<1>(cpu, byte(cpu, r.gpr[21]++));
    if (b != r.gpr[22]) return false;
  }
  const u32 after = rt::read8(cpu, r.gpr[21]);
  return after == '/' || after == 0;
}

// r3: a path; r3 = its FST index, or -1. Relative paths start at
// currentDirectory; '/' restarts at the root, '.' and '..' as usual.
void DVDConvertPathToEntrynum(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 path = r.gpr[3];
  const SavedFrame frame = enter_saved_frame(cpu, 72, 20, 24);
  r.gpr[3] = 0x80400000;
  r.gpr[31] = kShortNameText;
  r.gpr[25] = path;
  r.gpr[23] = path;
  r.gpr[26] = global(cpu, at::currentDirectory);
  u32 result = 0xFFFFFFFF;
  for (bool walking = true; walking;) {
    const u32 c = byte(cpu, r.gpr[23]);
    r.gpr[0] = c;
    if (c == 0) {
      result = r.gpr[26];
      break;
    }
    if (c == '/') {
      r.gpr[26] = 0;
      ++r.gpr[23];
      continue;
    }
    if (c == '.') {
      const u32 c1 = byte(cpu, r.gpr[23] + 1);
      if (c1 == '.') {
        const u32 c2 = byte(cpu, r.gpr[23] + 2);
        if (c2 == '/') {
          r.gpr[26] = entry_word(cpu, r.gpr[26], fst_entry::offsetOrParent);
          r.gpr[23] += 3;
          continue;
        }
        if (c2 == 0) {
          result = entry_word(cpu, r.gpr[26], fst_entry::offsetOrParent);
          break;
        }
      } else if (c1 == '/') {
        r.gpr[23] += 2;
        continue;
      } else if (c1 == 0) {
        result = r.gpr[26];
        break;
      }
    }

    // One path component.
    r.gpr[28] = r.gpr[23];
    if (global(cpu, at::__DVDLongFileNameFlag) == 0) {
      if (short_name_illegal(cpu)) {
        print_from<at::DVDConvertPathToEntrynum, at::OSVozaz>(cpu, {kFileNameText, 376, r.gpr[31], r.gpr[25]});
      }
    } else {
      while (rt::read8(cpu, r.gpr[28]) != 0 && rt::read8(cpu, r.gpr[28]) != '/') ++r.gpr[28];
    }
    r.gpr[30] = rt::read8(cpu, r.gpr[28]) != 0 ? 1 : 0;
    r.gpr[29] = r.gpr[26] * fst_entry::kBytes;
    r.gpr[27] = r.gpr[28] - r.gpr[23];
    const u32 directory = r.gpr[26];
    r.gpr[26] = directory + 1;
    bool found = false;
    while (r.gpr[26] < entry_word(cpu, directory, fst_entry::lengthOrNext)) {
      const u32 name_word = entry_word(cpu, r.gpr[26], fst_entry::nameWord);
      r.gpr[4] = name_word;
      // A file cannot stand before a '/'.
      if ((is_directory(name_word) || r.gpr[30] == 0) && names_match(cpu, name_word)) {
        found = true;
        break;
      }
      const u32 again = entry_word(cpu, r.gpr[26], fst_entry::nameWord);
      r.gpr[26] = is_directory(again) ? entry_word(cpu, r.gpr[26], fst_entry::lengthOrNext) : r.gpr[26] + 1;
    }
    if (!found) {
      walking = false;
    } else if (r.gpr[30] == 0) {
      result = r.gpr[26];
      walking = false;
    } else {
      r.gpr[23] += r.gpr[27] + 1;
    }
  }
  r.gpr[3] = result;
  leave_saved_frame(cpu, frame);
}

// r3 FST index, r4 handle; r3 = 1 when a file was opened.
void DVDFastOpen(Cpu& cpu) {
  const u32 index = cpu.regs.gpr[3];
  const u32 handle = cpu.regs.gpr[4];
  if (i32(index) < 0 || index >= word(cpu, at::MaxEntryNum) ||
      is_directory(entry_word(cpu, index, fst_entry::nameWord))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write32(cpu, handle + file_handle::discStart, entry_word(cpu, index, fst_entry::offsetOrParent));
  rt::write32(cpu, handle + file_handle::fileLength, entry_word(cpu, index, fst_entry::lengthOrNext));
  rt::write32(cpu, handle + file_handle::readCallback, 0);
  rt::write32(cpu, handle + file_handle::requestState, 0);
  cpu.regs.gpr[3] = 1;
}

void DVDClose(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_guest_at_bl<at::DVDClose, at::DVDCancel>(cpu);
  cpu.regs.gpr[3] = 1;
}

// r3 handle, r4 destination, r5 length, r6 offset in the file, r7 callback,
// r8 priority; r3 = 1. A read may run up to 31 bytes past the file's end.
void DVDReadAsyncPrio(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 56, 26, 32);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[4];
  r.gpr[28] = r.gpr[5];
  r.gpr[29] = r.gpr[6];
  r.gpr[30] = r.gpr[7];
  r.gpr[31] = r.gpr[8];
  const u32 handle = r.gpr[26];
  if (i32(r.gpr[29]) < 0 || r.gpr[29] >= word(cpu, handle + file_handle::fileLength))
    print_from<at::DVDReadAsyncPrio, at::OSVozaz, 0>(cpu, {kFileNameText, 739, kRangeText});
  const u32 end = r.gpr[28] + r.gpr[29];
  r.gpr[4] = end;
  if (i32(end) < 0 || end >= word(cpu, handle + file_handle::fileLength) + 32)
    print_from<at::DVDReadAsyncPrio, at::OSVozaz, 1>(cpu, {kFileNameText, 745, kRangeText});
  rt::write32(cpu, handle + file_handle::readCallback, r.gpr[30]);
  r.gpr[3] = handle;
  r.gpr[4] = r.gpr[27];
  r.gpr[5] = r.gpr[28];
  r.gpr[6] = word(cpu, handle + file_handle::discStart) + r.gpr[29];
  r.gpr[7] = at::cbForReadAsync;
  r.gpr[8] = r.gpr[31];
  call_guest_at_bl<at::DVDReadAsyncPrio, at::DVDReadAbsAsyncPrio>(cpu);
  r.gpr[3] = 1;
  leave_saved_frame(cpu, frame);
}

// The disc read's completion (r3 result, r4 the handle) passed on to the
// file's callback.
void cbForReadAsync(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 handle = cpu.regs.gpr[4];
  if (word(cpu, handle + file_handle::readCallback) == 0) return;
  call_callback(cpu, word(cpu, handle + file_handle::readCallback), cpu.regs.gpr[3], handle);
}

constexpr Port kPorts[] = {
    {at::__DVDFSInit, __DVDFSInit, rt::return_kind::none},
    {at::DVDConvertPathToEntrynum, DVDConvertPathToEntrynum, rt::return_kind::r3},
    {at::DVDFastOpen, DVDFastOpen, rt::return_kind::r3},
    {at::DVDClose, DVDClose, rt::return_kind::r3},
    {at::DVDReadAsyncPrio, DVDReadAsyncPrio, rt::return_kind::r3},
    {at::cbForReadAsync, cbForReadAsync, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_dvd_dvdfs
