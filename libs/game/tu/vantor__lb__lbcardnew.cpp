// The game's memory-card layer: requests that fill a queue of at most eleven
// card tasks (mount, check, open, create, read, write, list, find ...), the
// dispatcher that runs them one after the other on the card library and the
// engine's save manager, and the completions that let the queue go on.
#include "game/port.h"
#include "game/records/card_file_status.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"
#include "game/shared/saved_registers.h"
#include "game/shared/unnamed_callee.h"

namespace korv::game::tu::u_vantor_lb_lbcardnew {
namespace {

namespace at {
constexpr u32 convertSdkResult = 0x80019BB8;
constexpr u32 getNewTask = 0x80019C38;
constexpr u32 executeNextTask = 0x80019CB0;
constexpr u32 resetState = 0x80019EF0;
constexpr u32 onCardComplete = 0x8001A008;
constexpr u32 fn_8001A0B0 = 0x8001A0B0;
constexpr u32 taskMount = 0x8001A184;
constexpr u32 taskCheck = 0x8001A3A4;
constexpr u32 setTaskFilename = 0x8001A4CC;
constexpr u32 taskOpen = 0x8001A594;
constexpr u32 taskUnk3 = 0x8001A860;
constexpr u32 taskFormat = 0x8001A8A4;
constexpr u32 taskDelete = 0x8001A9CC;
constexpr u32 taskRename = 0x8001AAE4;
constexpr u32 taskCreate = 0x8001AC04;
constexpr u32 taskRead = 0x8001ACEC;
constexpr u32 taskWrite = 0x8001AE38;
constexpr u32 taskSetStatus = 0x8001AF84;
constexpr u32 taskReadHeader = 0x8001B068;
constexpr u32 taskListSnapshots = 0x8001B14C;
constexpr u32 taskFindFile = 0x8001B614;
constexpr u32 lb_8001B6E0 = 0x8001B6E0;
constexpr u32 lbCardNew_CompleteNextTask = 0x8001B6F8;
constexpr u32 lbCardNew_CompleteAllTasks = 0x8001B760;
constexpr u32 lb_8001B7E0 = 0x8001B7E0;
constexpr u32 lb_8001B8C8 = 0x8001B8C8;
constexpr u32 lbCardNew_DeleteSnap = 0x8001B99C;
constexpr u32 lb_8001BA44 = 0x8001BA44;
constexpr u32 lb_8001BB48 = 0x8001BB48;
constexpr u32 lb_8001BC18 = 0x8001BC18;
constexpr u32 lb_8001BD34 = 0x8001BD34;
constexpr u32 lb_8001BE30 = 0x8001BE30;
constexpr u32 lb_8001BF04 = 0x8001BF04;
constexpr u32 lb_8001BFD8 = 0x8001BFD8;
constexpr u32 lb_8001C0F4 = 0x8001C0F4;
constexpr u32 lb_8001C2D8 = 0x8001C2D8;
constexpr u32 lbCardNew_ProbeEx = 0x8001C404;
constexpr u32 lb_8001C4A8 = 0x8001C4A8;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardNew_ForgetMemory = 0x8001C5A4;
constexpr u32 lbCardNew_Init = 0x8001C5BC;
// Callees.
constexpr u32 memcpy = 0x800031F4;
constexpr u32 strncmp = 0x803258A8;
constexpr u32 strcmp = 0x803258E8;
constexpr u32 DVDGetCurrentDiskID = 0x80339F48;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 CARDFreeBlocks = 0x803532D4;
constexpr u32 CARDCheckAsync = 0x80355F34;
constexpr u32 CARDProbeEx = 0x80355F94;
constexpr u32 CARDMountAsync = 0x80356688;
constexpr u32 CARDUnmount = 0x803568C4;
constexpr u32 CARDFormatAsync = 0x8035710C;
constexpr u32 CARDOpen = 0x80357534;
constexpr u32 CARDClose = 0x803576AC;
constexpr u32 CARDDeleteAsync = 0x803582F0;
constexpr u32 CARDGetStatus = 0x803585F8;
constexpr u32 CARDRenameAsync = 0x80358898;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 tul_803AAA48 = 0x803AAA48;
constexpr u32 tul_803AC3E0 = 0x803AC3E0;
constexpr u32 tul_803B2374 = 0x803B2374;
constexpr u32 tul_803B24E4 = 0x803B24E4;
constexpr u32 tul_803B2550 = 0x803B2550;
constexpr u32 tul_803B2674 = 0x803B2674;
constexpr u32 tul_803B27F4 = 0x803B27F4;
constexpr u32 tul_803B286C = 0x803B286C;
constexpr u32 tul_803B2928 = 0x803B2928;
constexpr u32 tul_803B29D8 = 0x803B29D8;
constexpr u32 tul_803B2A4C = 0x803B2A4C;
constexpr u32 tul_SetCardIconInfo = 0x803B2ADC;
// Data.
constexpr u32 __ctype_map = 0x803B8C30;
constexpr u32 unit_file_name = 0x803BAAE0;  // the unit's source-file name text
constexpr u32 no_free_task_text = 0x803BAAEC;
constexpr u32 no_work_area_text = 0x803BAB40;
constexpr u32 no_xfer_buffer_text = 0x803BAB50;
constexpr u32 state = 0x80432A68;
}  // namespace at

// CardTaskState, the unit's whole state.
namespace st {
// Both buffers come from lbCardNew_AllocWorkArea and outlive the requests: resetState leaves them
// alone.
constexpr u32 work_area = 0x000;
constexpr u32 xfer_buffer = 0x004;
constexpr u32 chan = 0x008;
constexpr u32 icon_info = 0x00C;
// A caller's word that the mount step sets to 0, or 0 for none.
constexpr u32 mount_flag_addr = 0x010;
// These three words and the three of list_args lie next to each other, and resetState clears them
// in one loop of six.
constexpr u32 status_args = 0x014;  // 3 words
constexpr u32 list_args = 0x020;    // 3 words: list buffer, free blocks, free files
constexpr u32 maker_code = 0x02C;
constexpr u32 game_code = 0x02F;
// The unit code of the latest step. It is final only while pending is 0.
constexpr u32 result = 0x034;
// The code as a unit code and the raw save-manager result, 8 bytes a region.
constexpr u32 region_results = 0x038;  // 9 x {code, raw}
// Tells the dispatcher to unmount the card at the end of the request.
constexpr u32 mounted = 0x080;
constexpr u32 mem_size = 0x084;
constexpr u32 sector_size = 0x088;
constexpr u32 bytes_not_used = 0x08C;
constexpr u32 files_not_used = 0x090;
constexpr u32 file_info = 0x094;
constexpr u32 save_context = 0x0A8;
constexpr u32 done_callback = 0x50C;
// Eleven slots of 84 bytes take 924 bytes, 0x39C, and so end exactly at pending.
constexpr u32 tasks = 0x510;
// The number of asynchronous operations started and not yet completed. One card step adds one; a
// region transfer can add up to nine.
constexpr u32 pending = 0x8AC;
}  // namespace st

// CardTask, one of the eleven queue slots.
namespace task {
constexpr u32 kind = 0x00;
// One bit per result code of the previous step; the task runs only if that result's bit is set.
constexpr u32 accept_mask = 0x04;
constexpr u32 arg = 0x08;
constexpr u32 name_ptr = 0x0C;
constexpr u32 name = 0x10;
// The names start 33 bytes apart, and 32 bytes are copied into each.
constexpr u32 name2 = 0x31;
constexpr u32 kBytes = 84;
constexpr u32 kSlots = 11;
}  // namespace task

enum Kind : u32 {
  kMount = 0,
  kCheck = 1,
  kOpen = 2,
  kOpenFixUp = 3,
  kFormat = 4,
  kDelete = 5,
  kRename = 6,
  kCreate = 7,
  kRead = 8,
  kWrite = 9,
  kSetStatus = 10,
  kReadHeader = 11,
  kListSnapshots = 12,
  kFindFile = 13,
  // An empty slot is 14, not 0, so a zeroed queue would read as eleven mounts. resetState has to
  // fill the slots before the first request.
  kFree = 14,
};

// Unit result codes.
enum Code : u32 {
  kSuccess = 0,
  kFilePresent = 1,
  kNoFile = 4,
  kTooFewBytes = 5,
  kNoDirectoryEntry = 6,
  kSpaceOnly = 7,
  kBroken = 9,
  kManagerBusy = 10,
  kBusy = 11,
  kBadSectorSize = 12,
  kOtherError = 13,
  kIoError = 14,
  kNoCard = 15,
  kNothingRun = 16,
};

// Acceptance masks: bit n = runs after result n.
constexpr u32 kFirstTask = 0x10000;
// Bits 0 and 9: a card whose mount reports it as broken still goes on to the check.
constexpr u32 kAfterMount = 0x201;
constexpr u32 kAfterSuccess = 1;
constexpr u32 kAfterAnything = 0xFFFFFFFF;
constexpr u32 kAfterFilePresent = 2;
// Bits 1, 2 and 3. A file that opens with code 3 can still be deleted or renamed, but not read,
// since the read's mask is 3 (bits 0 and 1).
constexpr u32 kAfterOpenOfFile = 0xE;
constexpr u32 kAfterNoFile = 0x10;
constexpr u32 kAfterSuccessOrPresent = 3;
constexpr u32 kAfterSpaceOnly = 0x80;

constexpr u32 kNameBytes = 32;
constexpr u32 kSectorSize = 8192;
constexpr u32 kBlockShift = 13;
constexpr u32 kWorkAreaBytes = 0xA000;
constexpr u32 kRegions = 9;
constexpr u32 kRegionBytes = 12;
constexpr u32 kListEnd = 0xFFFFFFFF;
constexpr u32 kDirectoryEntries = 127;
// The save manager's context: the data words of the regions present.
constexpr u32 kContextRegionData = 0x4C;

constexpr u32 kState = at::state;
constexpr u32 kContext = kState + st::save_context;

u32 field(Cpu& cpu, u32 offset) { return rt::read32(cpu, kState + offset); }
void set_field(Cpu& cpu, u32 offset, u32 value) { rt::write32(cpu, kState + offset, value); }
u32 slot_address(u32 i) { return kState + st::tasks + task::kBytes * i; }
u32 region_code(u32 i) { return st::region_results + 8 * i; }

// The card library's results as unit codes.
u32 card_code(u32 raw) {
  switch (i32(raw)) {
    case 0: return kSuccess;
    case -1:
    case -2:
    case -3: return kNoCard;
    case -4: return kNoFile;
    case -5:
    case -128: return kIoError;
    case -6:
    case -13: return kBroken;
    default: return kOtherError;
  }
}

// The save manager's results as unit codes; others through convertSdkResult.
u32 save_code(Cpu& cpu, u32 raw) {
  const i32 value = i32(raw);
  if (value >= -267 && value <= -264) return kManagerBusy;
  if (value == -263 || value == -262 || value == -257) return 3;
  if (value >= -261 && value <= -258) return 2;
  if (value == 0 || value == 1) return kSuccess;
  return call_args<kBody, at::convertSdkResult>(cpu, raw);
}

void pending_up(Cpu& cpu) { set_field(cpu, st::pending, field(cpu, st::pending) + 1); }
void pending_down(Cpu& cpu) { set_field(cpu, st::pending, field(cpu, st::pending) - 1); }
// A step's answer: 11 as long as anything is pending, even if the result is already an error.
u32 busy_or_result(u32 pending, u32 result) { return pending != 0 ? u32(kBusy) : result; }
u32 busy_or_result(Cpu& cpu) { return busy_or_result(field(cpu, st::pending), field(cpu, st::result)); }

void convertSdkResult(Cpu& cpu) { cpu.regs.gpr[3] = card_code(cpu.regs.gpr[3]); }

// Returns the lowest free slot without claiming it. The caller has to write a kind before asking
// again, or it gets the same slot.
void getNewTask(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  u32 i = 0;
  while (i < task::kSlots && word(cpu, slot_address(i) + task::kind) != kFree) ++i;
  if (i == task::kSlots) call___assert(cpu, at::unit_file_name, 340, at::no_free_task_text);
  cpu.regs.gpr[3] = slot_address(i);
}

void free_all_slots(Cpu& cpu) {
  for (u32 i = 0; i < task::kSlots; ++i) rt::write32(cpu, slot_address(i) + task::kind, kFree);
}

// One task's handler with the arguments its kind takes from the slot.
u32 run_task(Cpu& cpu, u32 slot, u32 kind) {
  const u32 name = slot + task::name;
  // The guest calls the handler through its kind's entry of a code table:
  // the call returns after the dispatcher's first call through a pointer.
  const auto handler = [&](u32 target, std::initializer_list<u32> args = {}) {
    set_args(cpu, args);
    call_pointer_from<kBody, 0>(cpu, target);
    return cpu.regs.gpr[3];
  };
  switch (kind) {
    case kMount: return handler(at::taskMount);
    case kCheck: return handler(at::taskCheck);
    case kOpen: return handler(at::taskOpen, {word(cpu, slot + task::name_ptr), word(cpu, slot + task::arg)});
    case kOpenFixUp: return handler(at::taskUnk3);
    case kFormat: return handler(at::taskFormat);
    case kDelete: return handler(at::taskDelete, {name});
    case kRename: return handler(at::taskRename, {name, slot + task::name2});
    case kCreate: return handler(at::taskCreate, {name});
    case kRead: return handler(at::taskRead, {word(cpu, slot + task::arg)});
    case kWrite: return handler(at::taskWrite, {word(cpu, slot + task::arg)});
    case kSetStatus: return handler(at::taskSetStatus);
    case kReadHeader: return handler(at::taskReadHeader);
    case kListSnapshots: return handler(at::taskListSnapshots);
    default: return handler(at::taskFindFile, {name});
  }
}

// r3 = the previous step's result; r3 = 11 while a step is under way, else the
// request's final result.
void executeNextTask(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 previous = cpu.regs.gpr[3];
  for (;;) {
    u32 i = 0;
    while (i < task::kSlots && word(cpu, slot_address(i) + task::kind) == kFree) ++i;
    if (i == task::kSlots) break;
    const u32 slot = slot_address(i);
    // Follows the PowerPC shift: the low six bits count, and 32 or more gives 0. A C++ shift by 32
    // or more would be undefined.
    const u32 shift = previous & 63;
    const u32 bit = shift < 32 ? 1u << shift : 0;
    if ((word(cpu, slot + task::accept_mask) & bit) == 0) {
      // A refused task ends the whole request with the previous result. Deleting an absent file
      // gives 4, whose bit is not in 0xE, so the delete is dropped and the caller gets 4.
      free_all_slots(cpu);
      break;
    }
    const u32 kind = word(cpu, slot + task::kind);
    if (kind <= kFindFile) previous = run_task(cpu, slot, kind);
    // Only the kind is overwritten. The names stay in the slot, where an operation that is still
    // running may read them.
    rt::write32(cpu, slot + task::kind, kFree);
    if (previous == kBusy) {
      cpu.regs.gpr[3] = previous;
      return;
    }
  }
  if (const u32 callback = field(cpu, st::done_callback); callback != 0) {
    cpu.regs.gpr[3] = previous;
    // The callback gets the final code while the card is still mounted. The callback field and the
    // mount are cleared after it returns, so a request queued from inside it would lose both.
    call_pointer_from<kBody, 1>(cpu, callback);
    set_field(cpu, st::done_callback, 0);
  }
  if (field(cpu, st::mounted) != 0) {
    call_args<kBody, at::CARDUnmount>(cpu, field(cpu, st::chan));
    set_field(cpu, st::mounted, 0);
  }
  cpu.regs.gpr[3] = previous;
}

// r3 slot, r4 icon description, r5 mount flag address, r6 done callback.
void resetState(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  set_field(cpu, st::chan, r.gpr[3]);
  set_field(cpu, st::icon_info, r.gpr[4]);
  set_field(cpu, st::mount_flag_addr, r.gpr[5]);
  // Clears status_args and list_args together. Requests therefore set these words after their
  // constructor, not before.
  for (u32 k = 0; k < 6; ++k) set_field(cpu, st::status_args + 4 * k, 0);
  set_field(cpu, st::result, kNothingRun);
  for (u32 i = 0; i < kRegions; ++i) {
    // Code 16 and raw -1 mean that no transfer has touched the region.
    set_field(cpu, region_code(i), kNothingRun);
    set_field(cpu, region_code(i) + 4, 0xFFFFFFFF);
  }
  set_field(cpu, st::mounted, 0);
  set_field(cpu, st::done_callback, r.gpr[6]);
  free_all_slots(cpu);
}

// r4 is the card library's result. Success leaves the stored result as it is, and a failure is
// stored before pending drops, so a reader that sees 0 pending also sees the failure.
void onCardComplete(Cpu& cpu) {
  if (const u32 raw = cpu.regs.gpr[4]; raw != 0) set_field(cpu, st::result, card_code(raw));
  pending_down(cpu);
}

// r3 region index, r4 save-manager result.
void fn_8001A0B0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 region = cpu.regs.gpr[3];
  const u32 raw = cpu.regs.gpr[4];
  const u32 code = save_code(cpu, raw);
  set_field(cpu, region_code(region), code);
  set_field(cpu, region_code(region) + 4, raw);
  // Only failures are stored. When several regions are under way, a later success therefore does
  // not hide an earlier error.
  if (code != kSuccess) set_field(cpu, st::result, code);
  pending_down(cpu);
}

// After the asynchronous card operation has been started with interrupts
// disabled: its start result, the pending count, and the step's answer read
// before interrupts come back.
u32 finish_card_start(Cpu& cpu, u32 raw, u32 level) {
  set_field(cpu, st::result, card_code(raw));
  if (field(cpu, st::result) == kSuccess) pending_up(cpu);
  const u32 pending = field(cpu, st::pending);
  const u32 result = field(cpu, st::result);
  call_args<kBody, at::OSRestoreInterrupts>(cpu, level);
  return busy_or_result(pending, result);
}

// One asynchronous card operation on the request's slot with onCardComplete
// as its last argument.
template <u32 Operation, class... Args>
u32 card_step(Cpu& cpu, Args... args) {
  set_field(cpu, st::pending, 0);
  const u32 level = call_args<kBody, at::OSDisableInterrupts>(cpu);
  const u32 raw = call_args<kBody, Operation>(cpu, field(cpu, st::chan), args..., at::onCardComplete);
  return finish_card_start(cpu, raw, level);
}

void taskMount(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  set_field(cpu, st::pending, 0);
  // Also stores the card's memory size and sector size; taskOpen later tests the sector size.
  const u32 probe = call_args<kBody, at::CARDProbeEx>(cpu, field(cpu, st::chan), kState + st::mem_size,
                                                       kState + st::sector_size);
  set_field(cpu, st::result, card_code(probe));
  if (field(cpu, st::result) != kSuccess) {
    cpu.regs.gpr[3] = busy_or_result(cpu);
    return;
  }
  // Cleared only after the probe has succeeded, so with no card in the slot the caller's flag
  // keeps its value.
  if (const u32 flag = field(cpu, st::mount_flag_addr); flag != 0) rt::write32(cpu, flag, 0);
  if (field(cpu, st::work_area) == 0) call___assert(cpu, at::unit_file_name, 575, at::no_work_area_text);
  const u32 level = call_args<kBody, at::OSDisableInterrupts>(cpu);
  const u32 raw = call_args<kBody, at::CARDMountAsync>(cpu, field(cpu, st::chan), field(cpu, st::work_area), 0,
                                                        at::onCardComplete);
  set_field(cpu, st::result, card_code(raw));
  // The card library keeps the card mounted after these, so the request must unmount it.
  if (raw == 0 || i32(raw) == -6 || i32(raw) == -13) set_field(cpu, st::mounted, 1);
  if (field(cpu, st::result) == kSuccess) pending_up(cpu);
  const u32 pending = field(cpu, st::pending);
  const u32 result = field(cpu, st::result);
  call_args<kBody, at::OSRestoreInterrupts>(cpu, level);
  cpu.regs.gpr[3] = busy_or_result(pending, result);
}

// Runs after a good mount and after one that reported a broken card.
void taskCheck(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = card_step<at::CARDCheckAsync>(cpu);
}

// Every used entry of a region list (ended by a first word of -1) to the
// save manager's context.
void hand_regions_to_save_manager(Cpu& cpu, u32 list) {
  for (u32 i = 0, entry = list; word(cpu, entry) != kListEnd; ++i, entry += kRegionBytes) {
    const u32 w0 = word(cpu, entry);
    if (w0 != 0) call_args<kBody, at::tul_803AC3E0>(cpu, kContext, i, w0, word(cpu, entry + 4), word(cpu, entry + 8));
  }
}

// r3 file name or 0, r4 region list or 0.
void taskOpen(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 name = cpu.regs.gpr[3];
  const u32 list = cpu.regs.gpr[4];
  set_field(cpu, st::pending, 0);
  // The transfer buffer is one sector of 8192 bytes, and cards with another sector size are
  // refused.
  if (field(cpu, st::sector_size) != kSectorSize) {
    set_field(cpu, st::result, kBadSectorSize);
    cpu.regs.gpr[3] = busy_or_result(cpu);
    return;
  }
  const u32 free = call_args<kBody, at::CARDFreeBlocks>(cpu, field(cpu, st::chan), kState + st::bytes_not_used,
                                                         kState + st::files_not_used);
  set_field(cpu, st::result, card_code(free));
  if (field(cpu, st::result) != kSuccess) {
    cpu.regs.gpr[3] = busy_or_result(cpu);
    return;
  }
  // Without a name only the free space is wanted. Code 7 is the one that the list and find tasks
  // accept.
  if (name == 0) {
    set_field(cpu, st::result, kSpaceOnly);
    cpu.regs.gpr[3] = busy_or_result(cpu);
    return;
  }
  // The card library's open only tests for the file and is closed again at once; the save manager
  // does its own open below.
  const u32 found = call_args<kBody, at::CARDOpen>(cpu, field(cpu, st::chan), name, kState + st::file_info);
  call_args<kBody, at::CARDClose>(cpu, kState + st::file_info);
  if (field(cpu, st::xfer_buffer) == 0) call___assert(cpu, at::unit_file_name, 712, at::no_xfer_buffer_text);
  call_args<kBody, at::tul_803B24E4>(cpu, kContext, field(cpu, st::chan), kSectorSize, field(cpu, st::xfer_buffer));
  if (found == 0) {
    set_field(cpu, st::result, save_code(cpu, call_args<kBody, at::tul_803B2550>(cpu, kContext, name, at::fn_8001A0B0)));
    if (field(cpu, st::result) == kSuccess) pending_up(cpu);
  } else if (list == 0) {
    set_field(cpu, st::result, kNoFile);
  } else if (field(cpu, st::files_not_used) == 0) {
    set_field(cpu, st::result, kNoDirectoryEntry);
  } else {
    // The icon and the regions stay in the context, and a create task that follows uses them.
    call_args<kBody, at::tul_SetCardIconInfo>(cpu, kContext, field(cpu, st::icon_info));
    hand_regions_to_save_manager(cpu, list);
    const u32 blocks = call_args<kBody, at::tul_803B2674>(cpu, kContext);
    // The save manager counts in blocks of 8192 bytes: 3 blocks need 24576, so 16384 free bytes
    // give kTooFewBytes.
    const bool too_few = i32(field(cpu, st::bytes_not_used)) < i32(blocks << kBlockShift);
    set_field(cpu, st::result, too_few ? kTooFewBytes : kNoFile);
  }
  cpu.regs.gpr[3] = busy_or_result(cpu);
}

// Queued after every open. It turns 0 and 2 into 1, so that the later masks can tell "the file is
// there" from the plain success of another step; other results pass through.
void taskUnk3(Cpu& cpu) {
  set_field(cpu, st::pending, 0);
  const u32 result = field(cpu, st::result);
  if (result == 0 || result == 2) set_field(cpu, st::result, kFilePresent);
  cpu.regs.gpr[3] = field(cpu, st::result);
}

void taskFormat(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  set_field(cpu, st::pending, 0);
  // The format task accepts every result, so it also runs after a failed check. If the card is no
  // longer marked as mounted, the earlier result is passed on.
  if (field(cpu, st::mounted) == 0) {
    cpu.regs.gpr[3] = field(cpu, st::result);
    return;
  }
  const u32 level = call_args<kBody, at::OSDisableInterrupts>(cpu);
  const u32 raw = call_args<kBody, at::CARDFormatAsync>(cpu, field(cpu, st::chan), at::onCardComplete);
  cpu.regs.gpr[3] = finish_card_start(cpu, raw, level);
}

void taskDelete(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = card_step<at::CARDDeleteAsync>(cpu, cpu.regs.gpr[3]);
}

void taskRename(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 old_name = cpu.regs.gpr[3];
  const u32 new_name = cpu.regs.gpr[4];
  cpu.regs.gpr[3] = card_step<at::CARDRenameAsync>(cpu, old_name, new_name);
}

// One save-manager operation on the context, fn_8001A0B0 its completion.
template <u32 Operation, class... Args>
u32 save_step(Cpu& cpu, Args... args) {
  const u32 raw = call_args<kBody, Operation>(cpu, kContext, args..., at::fn_8001A0B0);
  set_field(cpu, st::result, save_code(cpu, raw));
  if (field(cpu, st::result) == kSuccess) pending_up(cpu);
  return busy_or_result(cpu);
}

u32 status_arg(Cpu& cpu, u32 k) { return field(cpu, st::status_args + 4 * k); }

// Relies on the context that taskOpen prepared with the icon and regions, and runs only after
// kNoFile.
void taskCreate(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 name = cpu.regs.gpr[3];
  cpu.regs.gpr[3] =
      save_step<at::tul_803B286C>(cpu, name, status_arg(cpu, 0), status_arg(cpu, 1), status_arg(cpu, 2));
}

// Every region the open left in the context, read or written from the data
// address of its list entry; a failing start leaves its code as the result.
template <u32 Operation>
void transfer_regions(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 list = cpu.regs.gpr[3];
  // Starts as success because completions store only failures.
  set_field(cpu, st::result, kSuccess);
  for (u32 i = 0; i < kRegions; ++i) {
    if (word(cpu, kContext + kContextRegionData + 4 * i) == 0) continue;
    const u32 data = word(cpu, list + kRegionBytes * i + 8);
    const u32 raw = call_args<kBody, Operation>(cpu, kContext, i, data, at::fn_8001A0B0);
    const u32 code = save_code(cpu, raw);
    set_field(cpu, region_code(i), code);
    set_field(cpu, region_code(i) + 4, raw);
    // Each started region adds one, so the queue goes on only when the last has completed. A
    // region that fails to start does not stop the others; its code is returned once they are
    // done.
    if (code == kSuccess) pending_up(cpu);
    else set_field(cpu, st::result, code);
  }
  cpu.regs.gpr[3] = busy_or_result(cpu);
}

void taskRead(Cpu& cpu) { transfer_regions<at::tul_803B29D8>(cpu); }
void taskWrite(Cpu& cpu) { transfer_regions<at::tul_803B2A4C>(cpu); }

void taskSetStatus(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = save_step<at::tul_803B2928>(cpu, status_arg(cpu, 0), status_arg(cpu, 1), status_arg(cpu, 2));
}

void taskReadHeader(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = save_step<at::tul_803B27F4>(cpu, status_arg(cpu, 0), status_arg(cpu, 1), status_arg(cpu, 2));
}

// SnapListNode, the sorted working list; SnapListEntry, the caller's list.
namespace node {
constexpr u32 next = 0;
constexpr u32 number = 4;
constexpr u32 entry = 8;
constexpr u32 blocks = 10;
constexpr u32 kBytes = 12;
}  // namespace node
namespace snap_entry {
constexpr u32 number = 0;
constexpr u32 entry = 4;
constexpr u32 blocks = 6;
constexpr u32 kBytes = 8;
}  // namespace snap_entry
constexpr u32 kDigitClass = 0x10;
// Marks an unused entry of the caller's list; real entry numbers go from 0 to 126.
constexpr u32 kPastTheEnd = 0xFFFF;
// The disc identity record.
constexpr u32 disc_game_code = 0;
constexpr u32 disc_maker_code = 4;
// taskListSnapshots' frame.
constexpr u32 kListStatus = 12;
constexpr u32 kListHead = 120;
// Its one unnamed callee: the C library's strtoul.
constexpr u32 kStrtoul = 0;

// Inserts node before the first node whose number is not greater: the list
// stays in descending order, a newer node before older ones of equal number.
void insert_node(Cpu& cpu, u32 head, u32 added) {
  u32 cursor = head;
  for (u32 p = word(cpu, cursor); p != 0; p = word(cpu, cursor)) {
    if (word(cpu, p + node::number) <= word(cpu, added + node::number)) break;
    cursor = p + node::next;
  }
  rt::write32(cpu, added + node::next, word(cpu, cursor));
  rt::write32(cpu, cursor, added);
}

// Lists the files of the running disc whose names begin with a digit, highest number first. It
// works synchronously, so the dispatcher goes on without waiting.
void taskListSnapshots(Cpu& cpu) {
  namespace status = card_file_status;
  const rt::Frame frame = rt::frame_enter(cpu, 184);
  const KeptGprs kept(cpu, 18, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 record = sp + kListStatus;
  const u32 head = sp + kListHead;
  rt::write32(cpu, head, 0);
  const u32 disc = call_args<kBody, at::DVDGetCurrentDiskID>(cpu);
  set_field(cpu, st::pending, 0);
  // The two output addresses are optional; 0 skips them. The values come from the free-space query
  // of the open that ran before.
  if (const u32 blocks_out = field(cpu, st::list_args + 4); blocks_out != 0)
    rt::write32(cpu, blocks_out, u32(i32(field(cpu, st::bytes_not_used)) / i32(kSectorSize)));
  if (const u32 files_out = field(cpu, st::list_args + 8); files_out != 0)
    rt::write32(cpu, files_out, field(cpu, st::files_not_used));
  // Room for every directory entry: 127 nodes of 12 bytes, 1524 bytes, freed at the end.
  const u32 nodes = call_args<kBody, at::TUL_MemAlloc>(cpu, kDirectoryEntries * node::kBytes);
  const UnnamedCallees& library = unnamed_callees<at::taskListSnapshots>(cpu);
  u32 count = 0;
  for (u32 e = 0; e < kDirectoryEntries; ++e) {
    if (call_args<kBody, at::CARDGetStatus>(cpu, field(cpu, st::chan), e, record) != 0) continue;
    constexpr u32 F = at::taskListSnapshots;
    // The codes are fixed-length fields, so they are compared by 2 and 4 bytes and not as whole
    // strings.
    if (call_args<F, at::strncmp, 0>(cpu, record + status::maker_code, disc + disc_maker_code, 2) != 0) continue;
    if (call_args<F, at::strncmp, 1>(cpu, record + status::game_code, disc + disc_game_code, 4) != 0) continue;
    if ((rt::read8(cpu, at::__ctype_map + rt::read8(cpu, record + status::file_name)) & kDigitClass) == 0) continue;
    // Nodes are numbered by matches, not by directory entry, so the used ones lie together at the
    // start of the block.
    const u32 added = nodes + node::kBytes * count;
    // The number is the decimal value at the start of the file name; it is the sort key.
    set_args(cpu, {record + status::file_name, 0, 10});
    call_unnamed(cpu, library, kStrtoul, 0);
    rt::write32(cpu, added + node::number, cpu.regs.gpr[3]);
    rt::write16(cpu, added + node::entry, u16(e));
    rt::write16(cpu, added + node::blocks, u16(word(cpu, record + status::file_bytes) >> kBlockShift));
    insert_node(cpu, head, added);
    ++count;
  }
  // The buffer address and the node are read again for every store, as the guest does.
  constexpr u32 buffer_field = st::list_args;
  u32 cursor = head;
  for (u32 i = 0; i < count; ++i) {
    const u32 at_i = snap_entry::kBytes * i;
    rt::write32(cpu, field(cpu, buffer_field) + at_i + snap_entry::number, word(cpu, word(cpu, cursor) + node::number));
    rt::write16(cpu, field(cpu, buffer_field) + at_i + snap_entry::entry,
                rt::read16(cpu, word(cpu, cursor) + node::entry));
    rt::write16(cpu, field(cpu, buffer_field) + at_i + snap_entry::blocks,
                rt::read16(cpu, word(cpu, cursor) + node::blocks));
    cursor = word(cpu, cursor) + node::next;
  }
  // The caller's buffer has to hold all 127 entries of 8 bytes, 1016 bytes. In the unused ones
  // only the entry number is written.
  for (u32 i = count; i < kDirectoryEntries; ++i)
    rt::write16(cpu, field(cpu, buffer_field) + snap_entry::kBytes * i + snap_entry::entry, kPastTheEnd);
  call_args<kBody, at::TUL_Free>(cpu, nodes);
  set_field(cpu, st::result, kSuccess);
  cpu.regs.gpr[3] = field(cpu, st::result);
}

// r3 file name: found when a readable entry of the request's maker and game
// codes has that name.
void taskFindFile(Cpu& cpu) {
  namespace status = card_file_status;
  const rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 name = cpu.regs.gpr[3];
  const u32 record = cpu.regs.gpr[1] + 12;
  set_field(cpu, st::pending, 0);
  bool found = false;
  // The search stops at the first match. The maker and game codes come from the request, so unlike
  // the list it can look for another game's file.
  for (u32 e = 0; e < kDirectoryEntries && !found; ++e) {
    if (call_args<kBody, at::CARDGetStatus>(cpu, field(cpu, st::chan), e, record) != 0) continue;
    constexpr u32 F = at::taskFindFile;
    if (call_args<F, at::strncmp, 0>(cpu, record + status::maker_code, kState + st::maker_code, 2) != 0) continue;
    if (call_args<F, at::strncmp, 1>(cpu, record + status::game_code, kState + st::game_code, 4) != 0) continue;
    found = call_args<kBody, at::strcmp>(cpu, record + status::file_name, name) == 0;
  }
  // Not found is 13 here, not kNoFile.
  set_field(cpu, st::result, found ? kSuccess : kOtherError);
  cpu.regs.gpr[3] = field(cpu, st::result);
}

// r3 is a region index from 0 to 8. Gives 16 for a region that no transfer has touched since the
// last reset.
void lb_8001B6E0(Cpu& cpu) { cpu.regs.gpr[3] = field(cpu, region_code(cpu.regs.gpr[3])); }

// One step of the queue: the save manager's service, then the dispatcher
// with the step's result once no asynchronous operation is pending; the
// dispatcher called from F's K-th call of it (kBody: its only one).
template <u32 F, u32 K>
u32 complete_next_task(Cpu& cpu) {
  // The service runs before the test, so work that it completes is already seen in this call.
  call_args<kBody, at::tul_803AAA48>(cpu);
  // pending and result are read as a pair. A completion between the two reads could otherwise
  // leave a stale result.
  const u32 level = call_args<kBody, at::OSDisableInterrupts>(cpu);
  const u32 result = field(cpu, st::pending) == 0 ? field(cpu, st::result) : u32(kBusy);
  call_args<kBody, at::OSRestoreInterrupts>(cpu, level);
  if (result == kBusy) return kBusy;
  return call_args<F, at::executeNextTask, K>(cpu, result);
}

// A result other than 11 comes straight back, so a request that ended during its start is not
// polled again. Otherwise it spins until the request ends.
template <u32 F, u32 K>
u32 complete_all_tasks(Cpu& cpu, u32 result) {
  while (result == kBusy) result = complete_next_task<F, K>(cpu);
  return result;
}

void lbCardNew_CompleteNextTask(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = complete_next_task<kBody, 0>(cpu);
}

void lbCardNew_CompleteAllTasks(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = complete_all_tasks<kBody, 0>(cpu, cpu.regs.gpr[3]);
}

// A request of function F being queued. Its calls of getNewTask and of the C
// library's strncpy (its one unnamed callee) are made from their sites in
// F's code in order; the dispatcher is started from its first call of it and
// waited on from the second.
template <u32 F>
class Request {
 public:
  // Clears the queue, then queues the mount and the check with which every request begins. The
  // register values are passed in because the calls here overwrite the guest registers.
  Request(Cpu& cpu, u32 slot, u32 icon, u32 flag, u32 callback) : cpu_(cpu) {
    call_args<kBody, at::resetState>(cpu, slot, icon, flag, callback);
    queue(kMount, kFirstTask);
    queue(kCheck, kAfterMount);
  }

  // tasks_ counts the calls so that each is made from its own place in F. A request has to queue
  // its tasks in the order they are to run.
  u32 queue(u32 kind, u32 mask) {
    call_guest_at_bl_or_last_at<F, at::getNewTask, task::kSlots>(cpu_, tasks_++);
    const u32 slot = cpu_.regs.gpr[3];
    rt::write32(cpu_, slot + task::kind, kind);
    rt::write32(cpu_, slot + task::accept_mask, mask);
    return slot;
  }

  // strncpy fills a shorter name up with zeros; a source of full length is copied without a
  // terminator.
  void copy_name(u32 destination, u32 source, u32 bytes) {
    set_args(cpu_, {destination, source, bytes});
    call_unnamed(cpu_, unnamed_callees<F>(cpu_), 0, copies_++);
  }

  // The request's first open task, then the fix-up that follows every open.
  void first_open(u32 name, u32 list) {
    // setTaskFilename finds its slot by itself, so this open does not advance tasks_ or copies_.
    call_args<kBody, at::setTaskFilename>(cpu_, name, list);
    queue(kOpenFixUp, kAfterAnything);
  }

  // A further open, written by the request itself.
  void open(u32 name) {
    const u32 slot = queue(kOpen, kAfterSuccess);
    if (name != 0) {
      // Points at the slot's own copy, so the caller's name need not outlive the request.
      rt::write32(cpu_, slot + task::name_ptr, slot + task::name);
      copy_name(slot + task::name, name, kNameBytes);
    } else {
      rt::write32(cpu_, slot + task::name_ptr, 0);
    }
    // No region list: if the file is absent, the open answers kNoFile without measuring space.
    rt::write32(cpu_, slot + task::arg, 0);
    queue(kOpenFixUp, kAfterAnything);
  }

  void rename(u32 old_name, u32 new_name) {
    const u32 slot = queue(kRename, kAfterOpenOfFile);
    copy_name(slot + task::name, old_name, kNameBytes);
    copy_name(slot + task::name2, new_name, kNameBytes);
  }

  void with_arg(u32 kind, u32 mask, u32 arg) { rt::write32(cpu_, queue(kind, mask) + task::arg, arg); }

  // offset is status_args or list_args. Call it after the constructor, which has cleared both.
  void set_words(u32 offset, u32 a, u32 b, u32 c) {
    set_field(cpu_, offset, a);
    set_field(cpu_, offset + 4, b);
    set_field(cpu_, offset + 8, c);
  }

  // Enters with code 16, which only the mount accepts. Returns 11 when a step is under way, or the
  // final code if the request has already ended.
  u32 start() { return call_args<F, at::executeNextTask, 0>(cpu_, kNothingRun); }
  u32 run_to_end() { return complete_all_tasks<F, 1>(cpu_, start()); }

 private:
  Cpu& cpu_;
  u32 tasks_ = 0;
  u32 copies_ = 0;
};

// r3 slot, r4 name, r5 region list, r6 icon description, r7 flag address.
void lb_8001B7E0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  // A copy, not a reference: the calls that queue the tasks overwrite the guest registers, and the
  // later arguments are still needed.
  const rt::Regs r = cpu.regs;
  Request<at::lb_8001B7E0> request(cpu, r.gpr[3], r.gpr[6], r.gpr[7], 0);
  request.first_open(r.gpr[4], r.gpr[5]);
  cpu.regs.gpr[3] = request.run_to_end();
}

// Has no open, since a card that needs formatting may have no readable directory.
void lb_8001B8C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  Request<at::lb_8001B8C8> request(cpu, cpu.regs.gpr[3], 0, 0, 0);
  request.queue(kFormat, kAfterAnything);
  cpu.regs.gpr[3] = request.run_to_end();
}

// r3 slot, r4 name, r5 flag address.
template <u32 F>
Request<F> delete_request(Cpu& cpu) {
  const rt::Regs r = cpu.regs;
  Request<F> request(cpu, r.gpr[3], 0, r.gpr[5], 0);
  request.first_open(r.gpr[4], 0);
  const u32 slot = request.queue(kDelete, kAfterOpenOfFile);
  request.copy_name(slot + task::name, r.gpr[4], kNameBytes);
  return request;
}

// Returns after the start; the caller has to poll with lbCardNew_CompleteNextTask. lb_8001BA44
// queues the same tasks and waits.
void lbCardNew_DeleteSnap(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = delete_request<at::lbCardNew_DeleteSnap>(cpu).start();
}

void lb_8001BA44(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  cpu.regs.gpr[3] = delete_request<at::lb_8001BA44>(cpu).run_to_end();
}

// r3 slot, r4 name, r5 region list, r6 icon description, r7..r9 status words,
// r10 flag address.
template <u32 F>
Request<F> create_request(Cpu& cpu) {
  const rt::Regs r = cpu.regs;
  Request<F> request(cpu, r.gpr[3], r.gpr[6], r.gpr[10], 0);
  // The list is given to the open so that it checks the space and prepares the context. Only its
  // kNoFile lets the create run; an existing file ends the request with 1.
  request.first_open(r.gpr[4], r.gpr[5]);
  const u32 slot = request.queue(kCreate, kAfterNoFile);
  // Copies 32 bytes whatever the length of the name, so that many must be readable at the source.
  call_args<kBody, at::memcpy>(cpu, slot + task::name, r.gpr[4], kNameBytes);
  request.set_words(st::status_args, r.gpr[7], r.gpr[8], r.gpr[9]);
  return request;
}

void lb_8001BB48(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  cpu.regs.gpr[3] = create_request<at::lb_8001BB48>(cpu).start();
}

void lb_8001BC18(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  cpu.regs.gpr[3] = create_request<at::lb_8001BC18>(cpu).run_to_end();
}

// r3 slot, r4 name, r5 region list, r6 flag address.
void lb_8001BD34(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const rt::Regs r = cpu.regs;
  Request<at::lb_8001BD34> request(cpu, r.gpr[3], 0, r.gpr[6], 0);
  request.first_open(r.gpr[4], 0);
  // The region list goes to the read as its destinations. An absent file stops the request before
  // it, with code 4.
  request.with_arg(kRead, kAfterSuccessOrPresent, r.gpr[5]);
  cpu.regs.gpr[3] = request.run_to_end();
}

// r3 slot, r4 name, r5 region list, r6..r8 status words, r9 flag address; the
// status step's kind and the region step's kind after it.
template <u32 F>
u32 status_and_regions_request(Cpu& cpu, u32 callback, u32 status_kind, u32 region_kind) {
  const rt::Regs r = cpu.regs;
  Request<F> request(cpu, r.gpr[3], 0, r.gpr[9], callback);
  request.first_open(r.gpr[4], 0);
  // Needs code 1 from the open. Its own success is 0, which the region step accepts along with 1.
  request.queue(status_kind, kAfterFilePresent);
  request.set_words(st::status_args, r.gpr[6], r.gpr[7], r.gpr[8]);
  request.with_arg(region_kind, kAfterSuccessOrPresent, r.gpr[5]);
  return request.start();
}

// The background save: sets the status, then writes the regions. Returns after the start, and the
// callback in r10 gets the final code.
void lb_8001BE30(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  cpu.regs.gpr[3] = status_and_regions_request<at::lb_8001BE30>(cpu, cpu.regs.gpr[10], kSetStatus, kWrite);
}

// The matching load: reads the header, then the regions. It has no callback, so the result comes
// from polling.
void lb_8001BF04(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  cpu.regs.gpr[3] = status_and_regions_request<at::lb_8001BF04>(cpu, 0, kReadHeader, kRead);
}

// r3 slot, r4 list buffer, r5 and r6 the free-block and free-file words.
void lb_8001BFD8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const rt::Regs r = cpu.regs;
  Request<at::lb_8001BFD8> request(cpu, r.gpr[3], 0, 0, 0);
  // An open without a name ends in kSpaceOnly, which the fix-up leaves alone and the list task
  // needs.
  request.first_open(0, 0);
  request.queue(kListSnapshots, kAfterSpaceOnly);
  request.set_words(st::list_args, r.gpr[4], r.gpr[5], r.gpr[6]);
  cpu.regs.gpr[3] = request.run_to_end();
}

// r3 slot, r4 name A, r5 name B, r6 spare name C, r7 flag address: A and B
// exchange their names through C.
void lb_8001C0F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const rt::Regs r = cpu.regs;
  const u32 a = r.gpr[4];
  const u32 b = r.gpr[5];
  const u32 c = r.gpr[6];
  Request<at::lb_8001C0F4> request(cpu, r.gpr[3], 0, r.gpr[7], 0);
  // Two tasks for mount and check and three for each of the three renames fill all eleven slots;
  // one more would fail the assertion in getNewTask. Each rename's success, 0, lets the next open
  // run. The file A becomes C, B becomes A, and C becomes B.
  request.first_open(a, 0);
  request.rename(a, c);
  request.open(b);
  request.rename(b, a);
  request.open(c);
  request.rename(c, b);
  cpu.regs.gpr[3] = request.start();
}

// r3 slot, r4 maker code, r5 game code, r6 name.
void lb_8001C2D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const rt::Regs r = cpu.regs;
  Request<at::lb_8001C2D8> request(cpu, r.gpr[3], 0, 0, 0);
  request.first_open(0, 0);
  const u32 slot = request.queue(kFindFile, kAfterSpaceOnly);
  // Written straight into the state, where taskFindFile compares them; resetState does not clear
  // these two fields.
  request.copy_name(kState + st::maker_code, r.gpr[4], 2);
  request.copy_name(kState + st::game_code, r.gpr[5], 4);
  request.copy_name(slot + task::name, r.gpr[6], kNameBytes);
  cpu.regs.gpr[3] = request.run_to_end();
}

// r3 = slot: its probe as a unit code.
void lbCardNew_ProbeEx(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sp = cpu.regs.gpr[1];
  // The sizes go to two words of the stack frame and are dropped. The request state is not
  // touched.
  cpu.regs.gpr[3] = card_code(call_args<kBody, at::CARDProbeEx>(cpu, cpu.regs.gpr[3], sp + 16, sp + 12));
}

// r3 region list, r4 icon description: the save file's size in card blocks.
void lb_8001C4A8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 list = cpu.regs.gpr[3];
  const u32 icon = cpu.regs.gpr[4];
  // Rebuilds the shared save-manager context, always for slot 0, so it must not be called while a
  // request is using that context.
  call_args<kBody, at::tul_803B24E4>(cpu, kContext, 0, kSectorSize, field(cpu, st::xfer_buffer));
  call_args<kBody, at::tul_SetCardIconInfo>(cpu, kContext, icon);
  hand_regions_to_save_manager(cpu, list);
  cpu.regs.gpr[3] = call_args<kBody, at::tul_803B2674>(cpu, kContext);
}

// r3 name or 0, r4 task argument: the request's first open task.
void setTaskFilename(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 name = cpu.regs.gpr[3];
  const u32 arg = cpu.regs.gpr[4];
  u32 i = 0;
  while (i < task::kSlots && word(cpu, slot_address(i) + task::kind) != kFree) ++i;
  if (i == task::kSlots) call___assert(cpu, at::unit_file_name, 340, at::no_free_task_text);
  const u32 slot = slot_address(i);
  rt::write32(cpu, slot + task::kind, kOpen);
  rt::write32(cpu, slot + task::accept_mask, kAfterSuccess);
  if (name != 0) {
    rt::write32(cpu, slot + task::name_ptr, slot + task::name);
    set_args(cpu, {slot + task::name, name, kNameBytes});
    call_unnamed(cpu, unnamed_callees<at::setTaskFilename>(cpu), 0, 0);
  } else {
    rt::write32(cpu, slot + task::name_ptr, 0);
  }
  rt::write32(cpu, slot + task::arg, arg);
}

void lbCardNew_AllocWorkArea(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  // Tests the work area alone; the two buffers are allocated and forgotten together.
  if (field(cpu, st::work_area) != 0) return;
  constexpr u32 F = at::lbCardNew_AllocWorkArea;
  // 0xA000 bytes are five blocks of 8192, the work area that the card library's mount needs.
  set_field(cpu, st::work_area, call_args<F, at::TUL_MemAlloc, 0>(cpu, kWorkAreaBytes));
  set_field(cpu, st::xfer_buffer, call_args<F, at::TUL_MemAlloc, 1>(cpu, kSectorSize));
}

// Drops the addresses without freeing the memory, so the next lbCardNew_AllocWorkArea allocates
// again. Until then a mount stops at its assertion.
void lbCardNew_ForgetMemory(Cpu& cpu) {
  set_field(cpu, st::xfer_buffer, 0);
  set_field(cpu, st::work_area, 0);
}

void lbCardNew_Init(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::tul_803B2374>(cpu);
  call_args<kBody, at::resetState>(cpu, 0, 0, 0, 0);
  // resetState leaves the count alone, so it is cleared here.
  set_field(cpu, st::pending, 0);
}

// Sorted by guest address and not by the order of definition: setTaskFilename stands between
// taskCheck and taskOpen. Functions that leave an answer in r3 are marked r3.
constexpr Port kPorts[] = {
    {at::convertSdkResult, convertSdkResult, rt::return_kind::r3},
    {at::getNewTask, getNewTask, rt::return_kind::r3},
    {at::executeNextTask, executeNextTask, rt::return_kind::r3},
    {at::resetState, resetState, rt::return_kind::none},
    {at::onCardComplete, onCardComplete, rt::return_kind::none},
    {at::fn_8001A0B0, fn_8001A0B0, rt::return_kind::none},
    {at::taskMount, taskMount, rt::return_kind::r3},
    {at::taskCheck, taskCheck, rt::return_kind::r3},
    {at::setTaskFilename, setTaskFilename, rt::return_kind::none},
    {at::taskOpen, taskOpen, rt::return_kind::r3},
    {at::taskUnk3, taskUnk3, rt::return_kind::r3},
    {at::taskFormat, taskFormat, rt::return_kind::r3},
    {at::taskDelete, taskDelete, rt::return_kind::r3},
    {at::taskRename, taskRename, rt::return_kind::r3},
    {at::taskCreate, taskCreate, rt::return_kind::r3},
    {at::taskRead, taskRead, rt::return_kind::r3},
    {at::taskWrite, taskWrite, rt::return_kind::r3},
    {at::taskSetStatus, taskSetStatus, rt::return_kind::r3},
    {at::taskReadHeader, taskReadHeader, rt::return_kind::r3},
    {at::taskListSnapshots, taskListSnapshots, rt::return_kind::r3},
    {at::taskFindFile, taskFindFile, rt::return_kind::r3},
    {at::lb_8001B6E0, lb_8001B6E0, rt::return_kind::r3},
    {at::lbCardNew_CompleteNextTask, lbCardNew_CompleteNextTask, rt::return_kind::r3},
    {at::lbCardNew_CompleteAllTasks, lbCardNew_CompleteAllTasks, rt::return_kind::r3},
    {at::lb_8001B7E0, lb_8001B7E0, rt::return_kind::r3},
    {at::lb_8001B8C8, lb_8001B8C8, rt::return_kind::r3},
    {at::lbCardNew_DeleteSnap, lbCardNew_DeleteSnap, rt::return_kind::r3},
    {at::lb_8001BA44, lb_8001BA44, rt::return_kind::r3},
    {at::lb_8001BB48, lb_8001BB48, rt::return_kind::r3},
    {at::lb_8001BC18, lb_8001BC18, rt::return_kind::r3},
    {at::lb_8001BD34, lb_8001BD34, rt::return_kind::r3},
    {at::lb_8001BE30, lb_8001BE30, rt::return_kind::r3},
    {at::lb_8001BF04, lb_8001BF04, rt::return_kind::r3},
    {at::lb_8001BFD8, lb_8001BFD8, rt::return_kind::r3},
    {at::lb_8001C0F4, lb_8001C0F4, rt::return_kind::r3},
    {at::lb_8001C2D8, lb_8001C2D8, rt::return_kind::r3},
    {at::lbCardNew_ProbeEx, lbCardNew_ProbeEx, rt::return_kind::r3},
    {at::lb_8001C4A8, lb_8001C4A8, rt::return_kind::r3},
    {at::lbCardNew_AllocWorkArea, lbCardNew_AllocWorkArea, rt::return_kind::none},
    {at::lbCardNew_ForgetMemory, lbCardNew_ForgetMemory, rt::return_kind::none},
    {at::lbCardNew_Init, lbCardNew_Init, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbcardnew
