// Game files by short name: the full name with the language's extension,
// entry numbers and lengths from the disc's file table, and whole-file reads
// into main memory or ARAM through the engine's transfer queue, waited for or
// completed through the caller's callback.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__lb__lbfile/file_read.h"

namespace korv::game::tu::u_vantor_lb_lbfile {
namespace {

namespace at {
// Guest addresses. They name both the caller and the target of each guest call made below, and
// lbFile_8001615C is also passed as a plain value, the completion callback of the synchronous
// reads.
constexpr u32 lbHeap_80015BD0 = 0x80015BD0;
constexpr u32 lbFile_8001615C = 0x8001615C;
constexpr u32 discIsDone = 0x800161A0;
constexpr u32 lbFile_800161C4 = 0x800161C4;
constexpr u32 lbFileGetFullName = 0x80016204;
constexpr u32 lbFile_8001634C = 0x8001634C;
constexpr u32 lbFileGetSize = 0x800163D8;
constexpr u32 lbFile_800164A4 = 0x800164A4;
constexpr u32 lbFile_80016580 = 0x80016580;
constexpr u32 lbFile_8001668C = 0x8001668C;
constexpr u32 lbFile_80016760 = 0x80016760;
constexpr u32 lbFile_800168A0 = 0x800168A0;
constexpr u32 lbDvd_8001819C = 0x8001819C;
constexpr u32 lb_800195D0 = 0x800195D0;
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 strcpy = 0x80325A50;
constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
constexpr u32 DVDFastOpen = 0x80337C60;
constexpr u32 DVDClose = 0x80337CD4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_DevComRequest = 0x8038F6D4;
constexpr u32 result_17 = 0x80432058;  // the full-name buffer (result$17)
constexpr u32 cancel = 0x804D63C8;     // set when a synchronous request has completed
}  // namespace at

// Guest addresses of the strings handed to OSReport and __assert; the line constants are the
// matching line arguments of __assert.
constexpr u32 kFile = 0x803BA508;
constexpr u32 kStatusCondition = 0x803BA514;
constexpr u32 kStatusLine = 71;
constexpr u32 kLongNameFormat = 0x803BA520;
constexpr u32 kLongNameCondition = 0x804D37A8;
constexpr u32 kLongNameLine = 153;
constexpr u32 kOpenFormat = 0x803BA540;
constexpr u32 kOpenCondition = 0x804D37B8;
constexpr u32 kOpenLine = 216;
constexpr u32 kMissingFormat = 0x803BA558;
constexpr u32 kMissingCondition = 0x803BA574;
// kSizeLine goes with lookups that only need a length, kLoadLine with lookups whose entry is then
// read.
constexpr u32 kSizeLine = 238;
constexpr u32 kLoadLine = 282;
constexpr u32 kUsExtension = 0x804D37B0;
constexpr u32 kOtherExtension = 0x804D37B4;
constexpr u32 kLongestStem = 28;
constexpr u32 kNoEntry = 0xFFFFFFFF;
constexpr u32 kPriorityOne = 1;
constexpr u32 file_info_length = 52;

// Rounds up to a multiple of 32: 0 stays 0, 1 gives 32, 32 stays 32, 33 gives 64. Lengths above
// 0xFFFFFFE0 wrap to 0.
u32 rounded(u32 n) { return (n + 31) & ~31u; }
// 0x21 into main memory, 0x23 into ARAM.
u32 request_type(u32 destination) { return 0x21 | (~destination >> 30); }

// K numbers the calls one Caller makes to the same target, from 0, so a second report in a caller
// needs the next K. The flag is cleared first because OSReport is variadic and no floating-point
// arguments are passed.
template <u32 Caller, u32 K, class... Args>
void report(Cpu& cpu, u32 format, Args... args) {
  clear_float_args_flag(cpu);
  call_args<Caller, at::OSReport, K>(cpu, format, args...);
}

// The length of a file by entry number with interrupts disabled; the file's
// information record lives in the caller's frame.
template <u32 Caller, u32 K = 0>
u32 length_of(Cpu& cpu, u32 entry, u32 record) {
  // The previous level is kept and put back at the end, so a caller that already had interrupts
  // disabled still has them disabled afterwards.
  const u32 level = disable_interrupts_from<Caller>(cpu);
  if (call_args<Caller, at::DVDFastOpen>(cpu, entry, record) == 0) {
    report<Caller, K>(cpu, kOpenFormat, entry);
    call_args<Caller, at::__assert, K>(cpu, kFile, kOpenLine, kOpenCondition);
  }
  // The length is read from the record the open has filled, before the close. The caller's frame
  // must have room for the whole record: with the record at r1 + 12 this word lies at r1 + 64.
  const u32 length = rt::read32(cpu, record + file_info_length);
  call_args<Caller, at::DVDClose>(cpu, record);
  restore_interrupts_from<Caller>(cpu, level);
  return length;
}

// Line is the caller's own line number for the assertion. A path the disc does not know yields
// kNoEntry, which is reported together with the path.
template <u32 Caller, u32 Line, u32 K = 0>
u32 entry_of_path(Cpu& cpu, u32 path) {
  const u32 entry = call_args<Caller, at::DVDConvertPathToEntrynum, K>(cpu, path);
  if (entry == kNoEntry) {
    report<Caller, K>(cpu, kMissingFormat, path, kNoEntry);
    call_args<Caller, at::__assert, K>(cpu, kFile, Line, kMissingCondition);
  }
  return entry;
}

// The path lives in the shared full-name buffer, so it is turned into an entry number before any
// other name can be expanded over it.
template <u32 Caller, u32 Line, u32 K = 0>
u32 entry_of(Cpu& cpu, u32 name) {
  return entry_of_path<Caller, Line, K>(cpu, call_args<Caller, at::lbFileGetFullName, K>(cpu, name));
}

// Spins until lbFile_8001615C has set the flag. The flag has to be cleared before the request is
// queued: cleared later, it could wipe out a completion that had already arrived, and the loop
// would not end.
template <u32 Caller, u32 K = 0>
void wait_for_completion(Cpu& cpu) {
  while (call_from<Caller, at::discIsDone, K>(cpu) == 0) {
  }
}

// The completion callback of the synchronous reads. They share this one flag, which does not tell
// which request finished. A non-zero r6 raises the assertion.
void lbFile_8001615C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[6] != 0) call_args<at::lbFile_8001615C, at::__assert>(cpu, kFile, kStatusLine, kStatusCondition);
  rt::write32(cpu, at::cancel, 1);
}

// The flag is read after the call, so a completion that arrives during it already counts in this
// poll.
void discIsDone(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::discIsDone, at::lb_800195D0>(cpu);
  cpu.regs.gpr[3] = rt::read32(cpu, at::cancel);
}

void lbFile_800161C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // r3 to r8 pass through untouched from the caller: entry, 0, destination, rounded length,
  // request type and priority. Only the callback and its argument are filled in here.
  rt::write32(cpu, at::cancel, 0);
  cpu.regs.gpr[9] = at::lbFile_8001615C;
  cpu.regs.gpr[10] = 0;
  call_guest_at_bl<at::lbFile_800161C4, at::TUL_DevComRequest>(cpu);
  wait_for_completion<at::lbFile_800161C4>(cpu);
}

// Three cases: "Ab.dat" is copied whole, "Ab." gets the extension chosen by lbLang_IsSettingUS,
// and "Ab" gets a dot and the extension chosen by lbLang_IsSavedLanguageUS. The result points to
// one static buffer, which the next call overwrites.
void lbFileGetFullName(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 name = cpu.regs.gpr[3];
  u32 i = 0;
  u8 c;
  while ((c = rt::read8(cpu, name + i)) != 0 && c != '.') {
    // Tested before the store with i as the index: index 28, the 29th character, still passes, and
    // index 29 is reported.
    if (i32(i) > i32(kLongestStem)) {
      report<at::lbFileGetFullName, 0>(cpu, kLongNameFormat, name);
      call_args<at::lbFileGetFullName, at::__assert>(cpu, kFile, kLongNameLine, kLongNameCondition);
    }
    rt::write8(cpu, at::result_17 + i, c);
    ++i;
  }
  // The byte after i is read only when c is a dot, so a name without one is not read past its
  // terminator.
  if (c == '.' && rt::read8(cpu, name + i + 1) != 0) {
    call_args<at::lbFileGetFullName, at::strcpy, 0>(cpu, at::result_17, name);
  } else {
    // For "Ab." this rewrites the dot at the same index; for "Ab" it replaces the position of the
    // terminator, and the extension's copy supplies a new one.
    rt::write8(cpu, at::result_17 + i, '.');
    const u32 us = c == '.' ? call_from<at::lbFileGetFullName, at::lbLang_IsSettingUS>(cpu)
                            : call_from<at::lbFileGetFullName, at::lbLang_IsSavedLanguageUS>(cpu);
    call_args<at::lbFileGetFullName, at::strcpy, 1>(cpu, at::result_17 + i + 1,
                                                    us != 0 ? kUsExtension : kOtherExtension);
  }
  cpu.regs.gpr[3] = at::result_17;
}

void lbFile_8001634C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  cpu.regs.gpr[3] = length_of<at::lbFile_8001634C>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 12);
}

void lbFileGetSize(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 entry = entry_of<at::lbFileGetSize, kSizeLine>(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = length_of<at::lbFileGetSize, 1>(cpu, entry, cpu.regs.gpr[1] + 12);
}

void lbFile_800164A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  rt::Regs& r = cpu.regs;
  // The arguments are taken out of the registers first, because the guest calls that follow reuse
  // them.
  const u32 entry = r.gpr[3], destination = r.gpr[4], size_word = r.gpr[5];
  const u32 priority = r.gpr[6], callback = r.gpr[7], argument = r.gpr[8];
  // The caller gets the exact length, while the request below gets the rounded one. The word is
  // written before the request is queued, so it is already set when the callback runs.
  rt::write32(cpu, size_word, length_of<at::lbFile_800164A4>(cpu, entry, r.gpr[1] + 32));
  const u32 n = rt::read32(cpu, size_word);
  // Returns without waiting. A file of 0x1234 bytes for 0x80400000 is requested as 0x1240 bytes
  // with type 0x21; for destination 0x00010000 the type is 0x23.
  call_args<at::lbFile_800164A4, at::TUL_DevComRequest>(cpu, entry, 0, destination, rounded(n),
                                                        request_type(destination), priority, callback, argument);
}

void lbFile_80016580(Cpu& cpu) {
  // The site answers true, so the read always goes ahead.
  queue_file_read(cpu, [](Cpu&) { return true; });
}

// r27 the destination, r28 the size word, r29 the entry number, r30 the
// path, r31 the unit's text base, as the guest keeps them.
void lbFile_8001668C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  r.gpr[0] = r.lr;
  r.gpr[6] = 0x803C0000;
  // Stored at r1 + 4 before the 48-byte frame is opened, so the exit finds the link register at r1
  // + 52.
  save_gpr(cpu, 0, 4);
  r.gpr[0] = 0;
  open_frame(cpu, 48);
  save_gprs(cpu, 27, 28);
  // 0x803C0000 - 0x5AF8 is 0x803BA508, the address in kFile. The offsets 80 and 108 used below
  // reach kMissingFormat and kMissingCondition from it.
  r.gpr[31] = r.gpr[6] - 0x5AF8;
  r.gpr[27] = r.gpr[4];
  r.gpr[28] = r.gpr[5];
  // r0 still holds the 0 loaded above, so this clears the completion flag ahead of the request.
  rt::write32(cpu, at::cancel, r.gpr[0]);
  call_guest_at_bl<at::lbFile_8001668C, at::lbFileGetFullName>(cpu);
  r.gpr[30] = r.gpr[3];
  call_guest_at_bl<at::lbFile_8001668C, at::DVDConvertPathToEntrynum>(cpu);
  r.gpr[29] = r.gpr[3];
  ppc::cmpw(r, 0, r.gpr[3], kNoEntry);
  if (r.gpr[3] == kNoEntry) {
    clear_float_args_flag(cpu);
    r.gpr[4] = r.gpr[30];
    r.gpr[5] = r.gpr[29];
    r.gpr[3] = r.gpr[31] + 80;
    call_guest_at_bl<at::lbFile_8001668C, at::OSReport>(cpu);
    r.gpr[3] = r.gpr[31];
    r.gpr[4] = kLoadLine;
    r.gpr[5] = r.gpr[31] + 108;
    call_guest_at_bl<at::lbFile_8001668C, at::__assert>(cpu);
  }
  r.gpr[3] = r.gpr[29];
  call_guest_at_bl<at::lbFile_8001668C, at::lbFile_8001634C>(cpu);
  r.gpr[0] = 0x80000000;
  rt::write32(cpu, r.gpr[28], r.gpr[3]);
  ppc::cmplw(r, 0, r.gpr[27], r.gpr[0]);
  // The same choice as request_type, written as an unsigned comparison: below 0x80000000 gives 35
  // (0x23), anything else 33 (0x21).
  r.gpr[7] = r.gpr[27] < r.gpr[0] ? 35 : 33;
  // Rounding in two steps around the other arguments: 100 becomes 131 here and 128 once the low
  // five bits are masked off.
  r.gpr[0] = rt::read32(cpu, r.gpr[28]) + 31;
  r.gpr[5] = r.gpr[27];
  r.gpr[3] = r.gpr[29];
  r.gpr[6] = r.gpr[0] & ~31u;
  r.gpr[4] = 0;
  r.gpr[8] = 1;
  r.gpr[9] = at::lbFile_8001615C;
  r.gpr[10] = 0;
  call_guest_at_bl<at::lbFile_8001668C, at::TUL_DevComRequest>(cpu);
  do {
    call_guest_at_bl<at::lbFile_8001668C, at::discIsDone>(cpu);
    ppc::cmpw(r, 0, r.gpr[3], 0);
  } while (r.gpr[3] == 0);
  // The saved registers are addressed from r1, so they come back before the frame is closed.
  restore_gprs(cpu, 27, 28);
  r.gpr[0] = rt::read32(cpu, r.gpr[1] + 52);
  r.gpr[1] += 48;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// A whole file into a block of the heap, waited for; the caller has cleared
// the completion flag.
template <u32 Caller, u32 K>
void load_into_heap(Cpu& cpu, u32 heap, u32 name, u32 buffer_word, u32 size_word) {
  // The name is looked up twice, first to size the block and then for the read itself, each with
  // its own assertion line and call numbers K and K + 1.
  u32 entry = entry_of<Caller, kSizeLine, K>(cpu, name);
  rt::write32(cpu, size_word, call_args<Caller, at::lbFile_8001634C, K>(cpu, entry));
  u32 n = rt::read32(cpu, size_word);
  // The block is allocated at the rounded length because the transfer is asked for that many
  // bytes; the exact length would leave the tail of the read outside the block.
  rt::write32(cpu, buffer_word, call_args<Caller, at::lbHeap_80015BD0>(cpu, heap, rounded(n)));
  const u32 destination = rt::read32(cpu, buffer_word);
  entry = entry_of<Caller, kLoadLine, K + 1>(cpu, name);
  rt::write32(cpu, size_word, call_args<Caller, at::lbFile_8001634C, K + 1>(cpu, entry));
  n = rt::read32(cpu, size_word);
  call_args<Caller, at::TUL_DevComRequest>(cpu, entry, 0, destination, rounded(n), request_type(destination),
                                           kPriorityOne, at::lbFile_8001615C, 0);
  wait_for_completion<Caller>(cpu);
}

void lbFile_80016760(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 name = r.gpr[3], buffer_word = r.gpr[4], size_word = r.gpr[5];
  rt::write32(cpu, at::cancel, 0);
  load_into_heap<at::lbFile_80016760, 0>(cpu, 0, name, buffer_word, size_word);
}

void lbFile_800168A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 heap = r.gpr[3], name = r.gpr[4], buffer_word = r.gpr[5], size_word = r.gpr[6];
  // A non-zero result is the address of data already held for this name. It is stored in the
  // buffer word either way; on a miss the 0 is replaced by the new block.
  const u32 cached = call_args<at::lbFile_800168A0, at::lbDvd_8001819C>(cpu, name);
  rt::write32(cpu, buffer_word, cached);
  if (cached != 0) {
    // On a hit only the length is still needed: nothing is allocated or queued, and the completion
    // flag stays as it was.
    const u32 entry = entry_of<at::lbFile_800168A0, kSizeLine, 0>(cpu, name);
    rt::write32(cpu, size_word, call_args<at::lbFile_800168A0, at::lbFile_8001634C, 0>(cpu, entry));
    // r3 tells the caller where the data came from: 1 for data already held, 0 for a block newly
    // taken from the heap.
    r.gpr[3] = 1;
    return;
  }
  rt::write32(cpu, at::cancel, 0);
  load_into_heap<at::lbFile_800168A0, 1>(cpu, heap, name, buffer_word, size_word);
  r.gpr[3] = 0;
}

// Ties each guest address to its host function and says whether r3 carries a result. Entries must
// stay in ascending address order, or the assertion below stops the build.
constexpr Port kPorts[] = {
    {at::lbFile_8001615C, lbFile_8001615C, rt::return_kind::none},
    {at::discIsDone, discIsDone, rt::return_kind::r3},
    {at::lbFile_800161C4, lbFile_800161C4, rt::return_kind::none},
    {at::lbFileGetFullName, lbFileGetFullName, rt::return_kind::r3},
    {at::lbFile_8001634C, lbFile_8001634C, rt::return_kind::r3},
    {at::lbFileGetSize, lbFileGetSize, rt::return_kind::r3},
    {at::lbFile_800164A4, lbFile_800164A4, rt::return_kind::none},
    {at::lbFile_80016580, lbFile_80016580, rt::return_kind::none},
    {at::lbFile_8001668C, lbFile_8001668C, rt::return_kind::none},
    {at::lbFile_80016760, lbFile_80016760, rt::return_kind::none},
    {at::lbFile_800168A0, lbFile_800168A0, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

// Shared with the playback variant, whose code reads the file at once. The
// site's own word keeps the full name in r27: r25-r31 are saved as the
// guest's and put back at the exit, on both paths.
void queue_file_read(Cpu& cpu, FullNameSite full_name) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  // Seven registers from offset 100 fill the 128-byte frame exactly to its end. The file record
  // used below starts at offset 28 and has to end before them.
  save_gprs(cpu, 25, 100);
  rt::Regs& r = cpu.regs;
  const u32 name = r.gpr[3], destination = r.gpr[4], size_word = r.gpr[5];
  const u32 callback = r.gpr[6], argument = r.gpr[7];
  const u32 path = call_args<at::lbFile_80016580, at::lbFileGetFullName>(cpu, name);
  // When the site answers false, the lookup, the size word and the request are all skipped, and
  // only the name expansion has taken place.
  if (full_name(cpu)) {
    const u32 entry = entry_of_path<at::lbFile_80016580, kLoadLine>(cpu, path);
    rt::write32(cpu, size_word, length_of<at::lbFile_80016580, 1>(cpu, entry, r.gpr[1] + 28));
    const u32 n = rt::read32(cpu, size_word);
    call_args<at::lbFile_80016580, at::TUL_DevComRequest>(cpu, entry, 0, destination, rounded(n),
                                                          request_type(destination), kPriorityOne, callback, argument);
  }
  restore_gprs(cpu, 25, 100);
}

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbfile
