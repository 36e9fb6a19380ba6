#pragma once
// Guest heaps for the heap tests: the allocator's functions and globals at
// their guest addresses, scenes of heap descriptors and cell lists written
// into guest memory, and checks of what a call left there.
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "game/guest_data.h"
#include "mem/journal.h"
#include "rt/cpu.h"

namespace korv::game::testing {
class PortFixture;
class LockstepBench;
}  // namespace korv::game::testing

namespace korv::game::heap_testing {

// Guest functions.
inline constexpr u32 kDLInsert = 0x80343E44;
inline constexpr u32 kOSAllocFromHeap = 0x80343EF0;
inline constexpr u32 kOSFreeToHeap = 0x80343FEC;
inline constexpr u32 kOSSetCurrentHeap = 0x80344068;
inline constexpr u32 kOSInitAlloc = 0x80344078;
inline constexpr u32 kOSCreateHeap = 0x803440E8;
inline constexpr u32 kOSDestroyHeap = 0x80344154;
inline constexpr u32 kOSCheckHeap = 0x80344168;
inline constexpr u32 kOSCheckHeapEnd = 0x803444C8;
inline constexpr u32 kOSReport = 0x803456A8;

// Guest globals at their fixed addresses.
inline constexpr u32 kCurrHeap = 0x804D5C08;
inline constexpr u32 kHeapArray = 0x804D7360;
inline constexpr u32 kNumHeaps = 0x804D7364;
inline constexpr u32 kArenaStart = 0x804D7368;
inline constexpr u32 kArenaEnd = 0x804D736C;
// HeapArray as the block-dispatched functions reach it (r13 less this);
// NumHeaps, ArenaStart and ArenaEnd follow it word by word.
inline constexpr u32 kHeapArrayBelowR13 = 0x4340;
// An r13 other than the game's, to show who reads it at run time.
inline constexpr u32 kMovedR13 = 0x804E2000;

// Where the guest OSReport stand-in of the lockstep code leaves the format
// address, the line, CR bit 6 (0 or 1) and its call count.
inline constexpr u32 kReportLog = 0x80480F00;

// A cell as a list holds it, and a whole cell header.
struct Span {
  u32 addr;
  u32 size;
};
struct Cell {
  u32 addr;
  u32 prev;
  u32 next;
  u32 size;
};

// The spans linked as one list in the order given (prev 0 at the head, next 0
// at the end).
std::vector<Cell> chain(const std::vector<Span>& spans);

struct Heap {
  u32 size = 0;                 // the descriptor's size word
  std::vector<Cell> free;       // in list order; the head is the descriptor's free word
  std::vector<Cell> allocated;  // in list order
  std::vector<Cell> loose;      // headers in no list, as they must read
};

struct Globals {
  u32 heap_array = 0x80480000;
  u32 num_heaps = 3;
  u32 arena_start = 0x80500000;
  u32 arena_end = 0x80540000;
};

// The heap under test sits in one slot of a three-slot descriptor array; the
// other slots hold decoy heaps that no call may change.
struct Scene {
  Globals globals;
  u32 array = 0x80480000;  // where the descriptors are, whatever HeapArray says
  Heap heap;
  u32 slot = 1;
  u32 r13 = kSdaBase;  // or kMovedR13
};

inline constexpr u32 kSlots = 3;
// Start of the heap under test (cells of the scenes lie from here), and the
// one cell all decoys name.
inline constexpr u32 kBase = 0x80510000;
inline constexpr u32 kDecoyCell = 0x80530000;

u32 descriptor_of(const Scene& scene, u32 slot);

// Writes the scene: its globals below its r13 (and r13 itself); with an r13
// other than the game's, a second set of globals at the fixed addresses
// naming decoys only.
void place_scene(rt::Cpu& cpu, const Scene& scene);
void place_cells(rt::Cpu& cpu, const std::vector<Cell>& cells);

// Expects the heap in the scene's slot to read as `heap` and the decoys as
// placed.
void expect_scene(rt::Cpu& cpu, const Scene& scene, const Heap& heap);
void expect_cells(rt::Cpu& cpu, const std::vector<Cell>& cells);

// The header words of every cell of the heaps, and the descriptor's two link
// words when there is one.
std::set<u32> heap_words(std::optional<u32> descriptor, const std::vector<const Heap*>& heaps);
// Every store of the log fell on one of the words.
void expect_stores_within(const mem::WriteLog& log, const std::set<u32>& words);

// The ways a table of cases runs: by the ports alone or in lockstep with the
// guest code, at the game's r13 or a moved one.
struct Way {
  const char* name;
  bool lockstep;
  u32 r13;
};
inline constexpr Way kWays[] = {{"port", false, kSdaBase},
                                {"port, r13 moved", false, kMovedR13},
                                {"lockstep", true, kSdaBase},
                                {"lockstep, r13 moved", true, kMovedR13}};

struct Report {
  u32 format;
  u32 line;
  bool float_args;  // CR bit 6 as the call found it
};

// A machine for one case: the unit's ports and the guest code at the
// functions' addresses, OSReport a recording stand-in.
class HeapMachine {
 public:
  explicit HeapMachine(bool lockstep);
  ~HeapMachine();
  HeapMachine(const HeapMachine&) = delete;
  HeapMachine& operator=(const HeapMachine&) = delete;

  rt::Cpu& cpu();
  // Calls addr with r3 upward set from args (LR = kReturnAddress) and gives
  // r3. Run by the port alone, the stores are kept (stores()); in lockstep the
  // port must match the guest code bit for bit, and the machine is left as
  // the guest code left it.
  u32 call(u32 addr, std::initializer_list<u32> args);
  // The stores of the last call by the port alone; none in lockstep.
  const std::optional<mem::WriteLog>& stores() const { return stores_; }
  // OSReport calls so far, and the last one's arguments.
  u32 report_count();
  Report last_report();
  // The fixture of a run by the port alone (its stand-in's calls), else null.
  testing::PortFixture* fixture() { return fixture_.get(); }

 private:
  std::unique_ptr<testing::PortFixture> fixture_;
  std::unique_ptr<testing::LockstepBench> bench_;
  std::optional<mem::WriteLog> stores_;
};

}  // namespace korv::game::heap_testing
