// The heap check: the free bytes of a sound heap, and for each broken rule
// the one report (format address and line) of the first rule broken, then -1.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_heap.h"
#include "rt/access.h"

namespace korv::game::heap_testing {
namespace {

// Each case damages a fresh copy of one sound heap, places it in guest memory, calls the check and
// compares the returned value, the reports and the heap afterwards. The table also pins the order
// of the rules: array, handle and descriptor size, then the allocated list, then the free list,
// then the grand total. Every case runs once per entry of kWays, which varies r13 and lockstep
// running. Several formats serve both lists, so the line number is what tells an allocated cell's
// fault from a free cell's. The last test pins the port's own stack frame.
constexpr u32 kFailed = 0xFFFFFFFF;

// A sound heap of four cells, 0x220 bytes: allocated x2 then x0, free x1 then
// x3; 0x140 free bytes.
constexpr u32 x0 = kBase + 0x000;  // allocated, 0x60
constexpr u32 x1 = kBase + 0x060;  // free, 0x80
constexpr u32 x2 = kBase + 0x0E0;  // allocated, 0x40
// The free bytes leave out a 0x20-byte header per free cell: 0x80 + 0x100 = 0x180, less 0x40, is
// 0x140.
constexpr u32 x3 = kBase + 0x120;  // free, 0x100

// The sizes 0x60 + 0x80 + 0x40 + 0x100 add up to exactly 0x220, as the final total (936) demands.
// The free list must ascend by address for the rule on touching cells (925); the allocated list
// need not, and here x2 comes before x0. Each call builds a new scene, so one case's change cannot
// leak into the next.
Scene sound_scene() {
  Scene scene;
  scene.heap = Heap{0x220, chain({{x1, 0x80}, {x3, 0x100}}), chain({{x2, 0x40}, {x0, 0x60}}), {}};
  return scene;
}

// Cells of the sound heap as the lists hold them.
Cell& first_allocated(Scene& s) { return s.heap.allocated[0]; }  // x2
Cell& second_allocated(Scene& s) { return s.heap.allocated[1]; }  // x0
// Index 0 is the head of its list. These references point into the scene, so a change made through
// them counts only if it comes before place_scene.
Cell& first_free(Scene& s) { return s.heap.free[0]; }  // x1
Cell& second_free(Scene& s) { return s.heap.free[1]; }  // x3

struct CheckCase {
  const char* what;
  std::function<void(Scene&)> change;  // of the sound scene
  u32 handle;
  u32 result;
  // 0 means that no report is expected; format is then not compared.
  u32 line = 0;  // the report, when there is one
  u32 format = 0;
};

// The running total spans both lists and may equal the heap size but not pass it. With a heap size
// of 0x40, x2 fills it exactly and x0 overruns it (909). With 0x100, the allocated cells take 0xA0
// and x1 brings the total to 0x120, so the free list reports (929). A free size of -0x20 gives
// 0xA0 + 0x80 - 0x20 = 0x100, which stays under 0x220, so only the final comparison (936) notices
// it.
const std::vector<CheckCase>& check_cases() {
  static const std::vector<CheckCase> cases{
      // Sound heaps.
      {"a sound heap", [](Scene&) {}, 1, 0x140},
      {"every cell allocated",
       [](Scene& s) { s.heap = Heap{0x220, {}, chain({{kBase + 0x100, 0x120}, {x0, 0x100}}), {}}; }, 1, 0},
      {"one free cell", [](Scene& s) { s.heap = Heap{0x220, chain({{x0, 0x220}}), {}, {}}; }, 1, 0x200},
      {"an empty heap of size 0", [](Scene& s) { s.heap = Heap{}; }, 1, 0},
      {"cells at both bounds of the arena",
       [](Scene& s) {
         // The start is inclusive and the end exclusive: x0 may sit on the start, and x3 may
         // finish right at the end, but a cell that begins at the end fails (902, 920).
         s.globals.arena_start = x0;
         s.globals.arena_end = x3 + 0x100;
       },
       1, 0x140},
      {"the arena bounds compare unsigned",
       [](Scene& s) {
         // In a signed comparison 0 would lie above every address with the top bit set, and the
         // sound cells would be refused.
         s.globals.arena_start = 0;
         s.globals.arena_end = 0xFFFFFFE0;
       },
       1, 0x140},
      {"the last slot", [](Scene& s) { s.slot = 2; }, 2, 0x140},
      // The tests in their order.
      {"no descriptor array", [](Scene& s) { s.globals.heap_array = 0; }, 1, kFailed, 893, 0x804017D8},
      {"a negative handle", [](Scene&) {}, 0xFFFFFFFF, kFailed, 894, 0x804017FC},
      {"a handle of NumHeaps", [](Scene&) {}, 3, kFailed, 894, 0x804017FC},
      {"a negative NumHeaps (signed comparison)", [](Scene& s) { s.globals.num_heaps = 0xFFFFFFFE; }, 1, kFailed,
       894, 0x804017FC},
      {"a destroyed heap", [](Scene& s) { s.heap.size = 0xFFFFFFFF; }, 1, kFailed, 897, 0x80401834},
      {"a heap size with the sign bit", [](Scene& s) { s.heap.size = 0x80000000; }, 1, kFailed, 897, 0x80401834},
      {"an allocated head with a prev", [](Scene& s) { first_allocated(s).prev = x0; }, 1, kFailed, 899, 0x8040185C},
      {"an allocated cell at the arena end", [](Scene& s) { s.globals.arena_end = x2; }, 1, kFailed, 902,
       0x804018AC},
      {"the second allocated cell below the arena start", [](Scene& s) { s.globals.arena_start = x0 + 0x20; }, 1,
       kFailed, 902, 0x804018AC},
      {"an allocated cell off a 32-byte boundary", [](Scene& s) { first_allocated(s).addr = x2 + 0x10; }, 1,
       kFailed, 903, 0x804018EC},
      {"an allocated cell whose next points elsewhere back", [](Scene& s) { second_allocated(s).prev = x1; }, 1,
       kFailed, 904, 0x80401924},
      {"an allocated cell of 32 bytes", [](Scene& s) { first_allocated(s).size = 0x20; }, 1, kFailed, 905,
       0x80401970},
      {"an allocated size off a multiple of 32", [](Scene& s) { first_allocated(s).size = 0x50; }, 1, kFailed, 906,
       0x804019A4},
      {"allocated cells larger than the heap", [](Scene& s) { first_allocated(s).size = 0x240; }, 1, kFailed, 909,
       0x804019E4},
      {"the second allocated cell overruns the heap size", [](Scene& s) { s.heap.size = 0x40; }, 1, kFailed, 909,
       0x804019E4},
      {"a negative allocated size passes 905 and 906 and fails the total",
       [](Scene& s) { first_allocated(s).size = 0xFFFFFFE0; }, 1, kFailed, 909, 0x804019E4},
      {"a free head with a prev", [](Scene& s) { first_free(s).prev = x2; }, 1, kFailed, 917, 0x80401A20},
      {"a free cell at the arena end", [](Scene& s) { s.globals.arena_end = x3; }, 1, kFailed, 920, 0x804018AC},
      {"a free cell off a 32-byte boundary", [](Scene& s) { first_free(s).addr = x1 + 0x10; }, 1, kFailed, 921,
       0x804018EC},
      {"a free cell whose next points elsewhere back", [](Scene& s) { second_free(s).prev = x0; }, 1, kFailed, 922,
       0x80401924},
      {"a free cell of 32 bytes", [](Scene& s) { second_free(s).size = 0x20; }, 1, kFailed, 923, 0x80401970},
      {"a free size off a multiple of 32", [](Scene& s) { second_free(s).size = 0x108; }, 1, kFailed, 924,
       0x804019A4},
      {"two free cells that touch", [](Scene& s) { first_free(s).size = 0xC0; }, 1, kFailed, 925, 0x80401A68},
      {"two free cells that overlap", [](Scene& s) { first_free(s).size = 0xE0; }, 1, kFailed, 925, 0x80401A68},
      {"the first free cell overruns the heap size", [](Scene& s) { s.heap.size = 0x100; }, 1, kFailed, 929,
       0x804019E4},
      {"the last free cell overruns the heap size", [](Scene& s) { second_free(s).size = 0x200; }, 1, kFailed, 929,
       0x804019E4},
      {"cells short of the heap size", [](Scene& s) { s.heap.size = 0x240; }, 1, kFailed, 936, 0x80401AC8},
      {"a negative free size passes 923 (unsigned) and shows in the total",
       [](Scene& s) { second_free(s).size = 0xFFFFFFE0; }, 1, kFailed, 936, 0x80401AC8},
      // Two or more rules broken: the first in that order is the one reported.
      {"899 before 902",
       [](Scene& s) {
         // x2 breaks both rules at once: it is a head with a prev, and it begins at the exclusive
         // end.
         first_allocated(s).prev = x0;
         s.globals.arena_end = x2;
       },
       1, kFailed, 899, 0x8040185C},
      {"902 before 903",
       [](Scene& s) {
         // x2 + 0x10 is both past the end and off a 32-byte boundary.
         first_allocated(s).addr = x2 + 0x10;
         s.globals.arena_end = x2;
       },
       1, kFailed, 902, 0x804018AC},
      {"904 before 905",
       [](Scene& s) {
         // The back link is tested from the first cell through its next, so damage to the second
         // cell's prev shows while the first is checked, ahead of that cell's own size.
         second_allocated(s).prev = x1;
         first_allocated(s).size = 0x20;
       },
       1, kFailed, 904, 0x80401924},
      {"905 before 906", [](Scene& s) { first_allocated(s).size = 0x30; }, 1, kFailed, 905, 0x80401970},
      {"906 before 909", [](Scene& s) { first_allocated(s).size = 0x250; }, 1, kFailed, 906, 0x804019A4},
      {"923 before 924", [](Scene& s) { second_free(s).size = 0x28; }, 1, kFailed, 923, 0x80401970},
      {"924 before 925", [](Scene& s) { first_free(s).size = 0xC8; }, 1, kFailed, 924, 0x804019A4},
      {"925 before 929", [](Scene& s) { first_free(s).size = 0x1E0; }, 1, kFailed, 925, 0x80401A68},
      {"the allocated list before the free list",
       [](Scene& s) {
         // These alone would give 906, 917 and 936; only the first may be reported.
         first_allocated(s).size = 0x50;
         first_free(s).prev = x2;
         s.heap.size = 0x240;
       },
       1, kFailed, 906, 0x804019A4},
  };
  return cases;
}

TEST(OSCheckHeap, GivesTheFreeBytesOrReportsTheFirstBrokenRule) {
  for (const CheckCase& c : check_cases()) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      HeapMachine machine(way.lockstep);
      Scene scene = sound_scene();
      scene.r13 = way.r13;
      // The change comes after r13 is set and before the scene is placed, so memory and the
      // comparison below both see the damaged scene.
      c.change(scene);
      place_scene(machine.cpu(), scene);
      // A variadic call on this platform uses this bit to say that float registers hold arguments.
      // The check must clear it before it reports, or float_args below would be true.
      machine.cpu().regs.cr = 0x02000000;  // CR bit 6 as a caller with float arguments left it
      EXPECT_EQ(machine.call(kOSCheckHeap, {c.handle}), c.result);
      // The check only reads: even a broken heap must be left as it was placed.
      expect_scene(machine.cpu(), scene, scene.heap);
      if (c.line == 0) {
        EXPECT_EQ(machine.report_count(), 0u);
      } else {
        EXPECT_EQ(machine.report_count(), 1u);
        const Report report = machine.last_report();
        EXPECT_EQ(fmt::format("line {}, format {:08X}", report.line, report.format),
                  fmt::format("line {}, format {:08X}", c.line, c.format));
        EXPECT_FALSE(report.float_args);
      }
      // The stub calls and stores below are recorded by the fixture, so a way that runs without
      // one ends here.
      if (!machine.fixture()) continue;
      // Reports come from inside the function's 8-byte frame; nothing but the
      // frame is written.
      for (const testing::StubCall& call : machine.fixture()->calls_to(kOSReport)) {
        EXPECT_EQ(call.sp, testing::kStackTop - 8);
        // A return address inside the function shows that the report is an ordinary call from its
        // body.
        EXPECT_GE(call.lr, kOSCheckHeap);
        EXPECT_LT(call.lr, kOSCheckHeapEnd);
      }
      // The two words are the back chain at the bottom of the frame and the saved LR, which goes
      // into the caller's frame at +4.
      expect_stores_within(*machine.stores(), {testing::kStackTop - 8, testing::kStackTop + 4});
    }
  }
}

// Without guest code in memory nothing else stores LR: the port's own
// prologue does, and the back chain, and r1 comes back.
TEST(OSCheckHeap, KeepsItsFrame) {
  testing::PortFixture fixture;
  fixture.register_unit("vessark/os/OSAlloc");
  fixture.stub(kOSReport);
  const Scene scene = sound_scene();
  place_scene(fixture.cpu(), scene);
  fixture.cpu().regs.gpr[3] = 1;
  std::vector<std::string> stores = testing::store_texts(fixture.call(kOSCheckHeap));
  // Sorting leaves the order of the two prologue stores open; only their addresses and values are
  // pinned.
  std::sort(stores.begin(), stores.end());
  EXPECT_EQ(stores, (std::vector<std::string>{"816FFFF8: 81700000", "81700004: 80001800"}));
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 0x140u);
}

}  // namespace
}  // namespace korv::game::heap_testing
