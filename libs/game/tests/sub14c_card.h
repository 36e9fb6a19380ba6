#pragma once
// The memory-card task unit's machine for its tests: the unit over stand-ins
// (a card that answers from a script of results, a save manager whose
// completions run from its per-frame service), the state record's address
// and fields, and the calls of the unit's functions planted as guest code.
#include <deque>
#include <string>

#include "sub14c_services.h"

namespace korv::game::sub14c::card {

inline constexpr u32 S = 0x80432A68;  // CardTaskState
inline constexpr u32 kContext = S + 0xA8;
namespace off {
inline constexpr u32 workArea = 0x000, xferBuffer = 0x004, chan = 0x008, iconInfo = 0x00C, mountFlagAddr = 0x010,
                     statusArgs = 0x014, listArgs = 0x020, makerCode = 0x02C, gameCode = 0x02F, result = 0x034,
                     regionResults = 0x038, mounted = 0x080, memSize = 0x084, sectorSize = 0x088, bytesNotUsed = 0x08C,
                     filesNotUsed = 0x090, fileInfo = 0x094, doneCallback = 0x50C, tasks = 0x510, pending = 0x8AC;
}
inline constexpr u32 slot(u32 i) { return S + off::tasks + 84 * i; }

namespace fn {
inline constexpr u32 convertSdkResult = 0x80019BB8, getNewTask = 0x80019C38, executeNextTask = 0x80019CB0,
                     resetState = 0x80019EF0, onCardComplete = 0x8001A008, saveComplete = 0x8001A0B0,
                     taskMount = 0x8001A184, taskCheck = 0x8001A3A4, setTaskFilename = 0x8001A4CC,
                     taskOpen = 0x8001A594, taskUnk3 = 0x8001A860, taskFormat = 0x8001A8A4, taskDelete = 0x8001A9CC,
                     taskRename = 0x8001AAE4, taskCreate = 0x8001AC04, taskRead = 0x8001ACEC, taskWrite = 0x8001AE38,
                     taskSetStatus = 0x8001AF84, taskReadHeader = 0x8001B068, taskListSnapshots = 0x8001B14C,
                     taskFindFile = 0x8001B614, regionCode = 0x8001B6E0, CompleteNextTask = 0x8001B6F8,
                     CompleteAllTasks = 0x8001B760, Check = 0x8001B7E0, Format = 0x8001B8C8, DeleteSnap = 0x8001B99C,
                     Delete = 0x8001BA44, CreateAsync = 0x8001BB48, Create = 0x8001BC18, Load = 0x8001BD34,
                     SaveAsync = 0x8001BE30, ReadHeaderAsync = 0x8001BF04, ListSnapshots = 0x8001BFD8,
                     Exchange = 0x8001C0F4, FindFile = 0x8001C2D8, ProbeEx = 0x8001C404, FileBlocks = 0x8001C4A8,
                     AllocWorkArea = 0x8001C550, ForgetMemory = 0x8001C5A4, Init = 0x8001C5BC;
}  // namespace fn

// Guest C library functions the unit calls whose addresses the manifest does not name.
inline constexpr u32 kStrncpy = 0x80325A2C;
inline constexpr u32 kStrtoul = 0x80325404;

// A card in slot `chan` and the save manager, as stand-ins: asynchronous
// starts answer `start`, their completions (with `done`) are delivered by the
// save manager's per-frame service, as interrupts between two steps would.
struct CardModel {
  i32 probe = 0;      // CARDProbeEx
  i32 sector = 8192;  // the sector size it reports
  i32 mount = 0;      // CARDMountAsync start
  i32 check = 0;      // CARDCheckAsync start
  i32 free_bytes = 0x40000, free_files = 10;
  bool file = true;   // CARDOpen finds the save file
  u32 blocks = 3;     // tul_803B2674
  i32 save = 0;       // every save-manager start
  i32 save_done = 0;  // every save-manager completion
  i32 card_done = 0;  // every card-library completion
};

struct Card : Services {
  Card();
  u32 f(u32 o) { return r32(S + o); }
  void set(u32 o, u32 v) { w32(S + o, v); }
  // Installs the model's stand-ins and the work area and transfer buffer.
  void model(const CardModel& m);
  // The calls to the card library and save manager so far, by name.
  std::vector<std::string> card_calls() const;

 private:
  struct Completion {
    u32 fn, r3, r4;
  };
  std::deque<Completion> completions_;
};

}  // namespace korv::game::sub14c::card
