// Loading a fighter kind's files: the preload queue of the data file, the
// costumes and the animation file; the data-file and costume loads that run
// once; the kind's extra load function; the animation file with the run-time
// sources of its match motions and the size reports; the animation buffers of
// match and demo fighters with the demo motion range.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25c_scene.h"

namespace korv::game::sub25c_tests {
namespace {

// Calls the ported loading functions at their guest addresses, with kind 5 in most tests, and
// checks which files they request and what they leave in the tables. Stubs stand in for the
// loaders, the allocator and the report and assertion functions, and the return address tells
// which planted site made a call. The functions share per-kind tables: a filled word there means
// the file is loaded and the load is skipped. The animation functions then turn each motion's
// offset into an address inside the loaded file.
constexpr u32 kKind = 5;
// The strides differ. Costume lists hold an entry pointer and a count byte in 8 bytes per kind,
// animation files and demo pairs hold an address and a motion count in 8, and the costume and
// animation name tables take one word per kind.
constexpr u32 kCostumeLists = 0x803C0EC0, kAnimFiles = 0x803C0FC8, kDataNames = 0x803C1F40, kExtraLoads = 0x803C2048;
constexpr u32 kCostumeNames = 0x803C2360, kAnimNames = 0x803C23E4, kDemoPairs = 0x803C25F4, kEffectFiles = 0x803C26FC;
constexpr u32 kDataList = 0x804598B8, kBufferPool = 0x804590AC;
constexpr u32 kDvd = 0x800178E8, kArchive = 0x80017040, kFile = 0x800168A0, kEffectAsync = 0x8006729C;
constexpr u32 kObjAlloc = 0x8037ABC8, kCopyPreload = 0x800EEC34;
constexpr u32 kBctrl = 0x4E800421;
constexpr u32 kEntries = 0x80480000, kNames = 0x80481000, kMotions = 0x80482000;

// Joins the first n integer arguments, starting at r3, into one line, so a mismatch shows the
// whole call. Eight is the limit, since r10 is the last argument register.
std::string args_of(const testing::StubCall& c, u32 n) {
  std::string s;
  for (u32 i = 0; i < n; ++i) s += fmt::format("{}{:#x}", i ? " " : "", c.arg(3 + i));
  return s;
}

// Checks the order and arguments of the queued files: data file, costumes, effect file, animation
// file, with the unnamed ones left out.
TEST(Sub25cKindLoading, PreloadQueue) {
  struct Case {
    const char* what;
    // Only the low byte counts: 0xFF asks for all costumes, and another value is a costume index
    // that falls back to 0 when it reaches the count.
    u32 r4;
    u32 data_name, anim_name;
    std::vector<u32> costumes;  // costumes queued
    u8 count = 4;
  };
  // 0xABCDEFFF has the low byte 0xFF and so means all. 0xFFFFFF80 leaves 0x80 = 128, which is
  // above the count of 4 and turns into costume 0. With a count of 0, "all" queues nothing while a
  // single index still queues costume 0.
  const std::vector<Case> cases = {
      {"all costumes", 0xABCDEFFF, 0x80490000, 0x80490100, {0, 1, 3}},  // costume 2 has no file name
      {"one costume", 0x00000101, 0x80490000, 0x80490100, {1}},
      {"costume at the count: costume 0", 0x00000004, 0x80490000, 0x80490100, {0}},
      {"costume above the count, high bits ignored", 0xFFFFFF80, 0, 0, {0}},
      {"costume without a name", 2, 0x80490000, 0, {}},
      {"all costumes of a kind without any", 0xFF, 0x80490000, 0x80490100, {}, 0},
      {"one costume of a kind without any: costume 0", 3, 0x80490000, 0x80490100, {0}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdata");
    // The sites are data file, costume, effect file and animation file, so their return addresses
    // are start + 4, 8, 12 and 16.
    engine_smoke::plant_bl_calls(f, 0x800855C8, {kDvd, kDvd, kEffectAsync, kDvd});
    f.stub(kDvd);
    f.stub(kEffectAsync);
    f.set_u8(kCostumeLists + 8 * kKind + 4, k.count);
    f.set_u32(kDataNames + 8 * kKind, k.data_name);
    f.set_u32(kCostumeNames + 4 * kKind, kNames);
    // Name records are 12 bytes per costume; the null name of costume 2 must make the function
    // skip it and go on to 3.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kNames + 12 * i, i == 2 ? 0 : 0x80491000 + i);
    f.set_u8(kEffectFiles + kKind, 0x9E);
    f.set_u32(kAnimNames + 4 * kKind, k.anim_name);
    f.cpu().regs.gpr[3] = kKind;
    f.cpu().regs.gpr[4] = k.r4;
    f.call(0x800855C8);
    std::vector<std::string> expected;
    if (k.data_name)
      expected.push_back(fmt::format("{:#x}: 0x2 {:#x} 0x4 0x4 0x0 0x1 0x4 0x2", 0x800855C8 + 4, k.data_name));
    // Costumes are queued from a single site, so they share the return address start + 8.
    for (const u32 i : k.costumes)
      expected.push_back(fmt::format("{:#x}: 0x2 {:#x} 0x4 0x4 0x0 0x1 0x3 0x1", 0x800855C8 + 8, 0x80491000 + i));
    // The effect request is expected in every case, even when the kind has no data or animation
    // name.
    expected.push_back(fmt::format("{:#x}: 0x9e", 0x800855C8 + 12));
    if (k.anim_name)
      expected.push_back(fmt::format("{:#x}: 0x1 {:#x} 0x5 0x5 0x0 0x0 0x1 0x8", 0x800855C8 + 16, k.anim_name));
    std::vector<std::string> got;
    // The effect call takes one argument and the file calls eight, so the number shown depends on
    // the target.
    for (const auto& c : f.calls()) got.push_back(fmt::format("{:#x}: {}", c.lr, args_of(c, c.target == kDvd ? 8 : 1)));
    EXPECT_EQ(got, expected);
  }
}

// Checks three short functions: a load that is skipped once done, a costume index limited by a
// count, and an optional call through a table.
TEST(Sub25cKindLoading, DataFileCopyingKindAndExtraLoad) {
  {
    SCOPED_TRACE("data file");
    for (const bool loaded : {false, true}) {
      testing::PortFixture f;
      f.register_unit("vantor/ft/ftdata");
      engine_smoke::plant_bl_calls(f, 0x8008572C, {kArchive});
      f.stub(kArchive);
      f.set_u32(kDataList + 4 * kKind, loaded ? kKindData : 0);
      f.set_u32(kDataNames + 8 * kKind, 0x80490000);
      f.set_u32(kDataNames + 8 * kKind + 4, 0x80490040);
      f.cpu().regs.gpr[3] = kKind;
      // With all condition bits set, the check on float_args passes only if the function clears
      // the variadic flag itself.
      f.cpu().regs.cr = 0xFFFFFFFF;
      f.call(0x8008572C);
      ASSERT_EQ(f.calls().size(), loaded ? 0u : 1u);
      // A filled slot must lead to no call at all, so there is nothing more to check.
      if (loaded) continue;
      const auto& c = f.calls()[0];
      // The loader gets the file name, then the slot to fill with the name to look up, then a
      // closing 0. The slot for kind 5 is 0x804598B8 + 20 = 0x804598CC.
      EXPECT_EQ(args_of(c, 5), fmt::format("0x0 0x80490000 {:#x} 0x80490040 0x0", kDataList + 4 * kKind));
      EXPECT_FALSE(c.float_args());
      EXPECT_EQ(c.lr, 0x8008572Cu + 4);
    }
  }
  {
    SCOPED_TRACE("copying kind");
    struct Case {
      u32 r4, costume;
    };
    // Only the low byte of r4 is used: 0x12345603 gives 3 and 0x107 gives 7, which is not below
    // the count of 6 and becomes 0. The value 0xFF passes through as 255 despite the count.
    for (const Case& k : {Case{0x12345603, 3}, Case{0xFF, 255}, Case{0x107, 0}, Case{6, 0}}) {
      testing::PortFixture f;
      f.register_unit("vantor/ft/ftdata");
      engine_smoke::plant_bl_calls(f, 0x8008578C, {kCopyPreload});
      f.stub(kCopyPreload);
      // This is the count byte of kind 4, 0x803C0EC0 + 8 * 4 + 4; it limits the index and is
      // passed on as the third argument.
      f.set_u8(0x803C0EE4, 6);
      f.cpu().regs.gpr[3] = 0xC0FFEE01;
      f.cpu().regs.gpr[4] = k.r4;
      f.call(0x8008578C);
      ASSERT_EQ(f.calls().size(), 1u);
      EXPECT_EQ(args_of(f.calls()[0], 3), fmt::format("0xc0ffee01 {:#x} 0x6", k.costume)) << fmt::format("{:#x}", k.r4);
      EXPECT_EQ(f.calls()[0].lr, 0x8008578Cu + 4);
    }
  }
  {
    SCOPED_TRACE("extra load");
    // A zero entry means the kind has no extra load and nothing is called. The other entry has its
    // low bits set and must still reach 0x80123454.
    for (const u32 p : {0u, 0x80123457u}) {
      testing::PortFixture f;
      f.register_unit("vantor/ft/ftdata");
      f.set_u32(0x800857E0 + 8, kBctrl);
      f.stub(0x80123454);
      f.set_u32(kExtraLoads + 4 * kKind, p);
      f.cpu().regs.gpr[3] = kKind;
      // Gives each remaining argument register its own value, to show that they all reach the
      // extra function unchanged.
      for (u32 r = 4; r <= 10; ++r) f.cpu().regs.gpr[r] = 0x1000 * r;
      f.call(0x800857E0);
      ASSERT_EQ(f.calls().size(), p ? 1u : 0u);
      if (!p) continue;
      EXPECT_EQ(args_of(f.calls()[0], 8), "0x5 0x4000 0x5000 0x6000 0x7000 0x8000 0x9000 0xa000");
      EXPECT_EQ(f.calls()[0].lr, 0x800857E0u + 12);
    }
  }
}

// Runs both costume loaders through the same cases, since they must pick the same arguments and
// leave the costume entry in the same state.
TEST(Sub25cKindLoading, CostumeLoadsOnce) {
  struct Case {
    const char* what;
    u32 joint;     // CostumeEntry +0 before
    u32 material;  // name of the material-animation symbol
  };
  const std::vector<Case> cases = {
      {"with a material animation", 0, 0x80492008},
      {"without a material animation", 0, 0},
      {"already loaded", 0x81000000, 0x80492008},
  };
  for (const u32 function : {0x80085820u, 0x800858E4u}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x} {}", function, k.what));
      testing::PortFixture f;
      f.register_unit("vantor/ft/ftdata");
      // The load with the material-animation pair, then the one without.
      engine_smoke::plant_bl_calls(f, function, {kArchive, kArchive});
      f.stub(kArchive);
      // Costume entries are 24 bytes, so costume 3 starts 72 bytes into the list.
      const u32 e = kEntries + 24 * 3;
      f.set_u32(kCostumeLists + 8 * kKind, kEntries);
      f.set_u32(e + 0x0, k.joint);
      // A pattern that shows whether the function cleared this word or left it to the loader.
      f.set_u32(e + 0x4, 0xEEEEEEEE);
      f.set_u32(kCostumeNames + 4 * kKind, kNames);
      // The name record of costume 3 starts at 12 * 3 = 36 and holds the file name, the joint's
      // name and the material animation's name.
      f.set_u32(kNames + 36, 0x80492000);
      f.set_u32(kNames + 40, 0x80492004);
      f.set_u32(kNames + 44, k.material);
      f.cpu().regs.gpr[3] = kKind;
      f.cpu().regs.gpr[4] = 3;
      f.cpu().regs.cr = 0xFFFFFFFF;
      const auto log = f.call(function);
      if (k.joint) {
        EXPECT_TRUE(f.calls().empty());
        // Beyond making no call, a loaded costume must cause no store below the stack area, so the
        // entry stays as it was.
        EXPECT_TRUE(named_stores(log, {{"memory", 0x80000000, testing::kStackTop - 0x1000 - 0x80000000}}).empty());
        continue;
      }
      ASSERT_EQ(f.calls().size(), 1u);
      const auto& c = f.calls()[0];
      EXPECT_FALSE(c.float_args());
      // The two forms have separate sites: start + 4 for the call with the material pair and start
      // + 8 for the one without.
      EXPECT_EQ(f.calls_to(kArchive).at(0).lr, function + (k.material ? 4 : 8));
      if (k.material) {
        EXPECT_EQ(args_of(c, 7),
                  fmt::format("{:#x} 0x80492000 {:#x} 0x80492004 {:#x} 0x80492008 0x0", e + 0x14, e, e + 4));
        // The stub writes nothing, so the pattern still being there shows that the function leaves
        // this word for the loader to fill.
        EXPECT_EQ(rt::read32(f.cpu(), e + 0x4), 0xEEEEEEEEu);
      } else {
        EXPECT_EQ(args_of(c, 6), fmt::format("{:#x} 0x80492000 {:#x} 0x80492004 0x0 0x0", e + 0x14, e));
        // Without a material name the loader is given no slot for this word, so the function has
        // to clear it or an old value would remain.
        EXPECT_EQ(rt::read32(f.cpu(), e + 0x4), 0u);
      }
    }
  }
}

// Checks that the loaded file's address is added to the offset of each motion that has data, and
// that a missing file or an oversized archive ends in the assertion.
TEST(Sub25cKindLoading, AnimationFileAndMatchMotionSources) {
  struct Case {
    const char* what;
    // When this is not 0 the function must return early. Fixing the sources again is not allowed
    // either.
    u32 loaded;                     // ftData_Table_Unk0 word before
    u32 file;                       // address the loader reports
    std::vector<u32> sizes;         // archive sizes of the motions
    std::vector<std::string> stop;  // report and assert, empty when none
  };
  // The size 0x8000 is still accepted and 0x8001 is reported, so the limit is inclusive. An "@"
  // number is the return address less the function's start, which names the site.
  const std::vector<Case> cases = {
      {"sources fixed, empty motions kept", 0, 0x80600000, {0x100, 0, 0x8000, 1}, {}},
      {"already loaded", 0x80600000, 0, {0x100}, {}},
      {"missing file", 0, 0, {0x100}, {"assert 0x803c2744 0x974 0x804d3abc @8"}},
      {"archive above the buffer",
       0,
       0x80600000,
       {0x100, 0x8001},
       {"report 0x803c278c 0x8001 @12", "assert 0x803c2744 0x9af 0x804d3ab8 @16"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdata");
    engine_smoke::plant_bl_calls(f, 0x80085A14, {kFile, kAssert, kOSReport, kAssert});
    std::vector<std::string> stops;
    // Returns the address through the third argument and a size through the fourth; an address of
    // 0 stands for the missing file.
    f.stub(kFile, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], k.file);
      rt::write32(c, c.regs.gpr[6], 0x12345);
    });
    f.stub(kOSReport, [&](rt::Cpu& c) {
      stops.push_back(fmt::format("report {:#x} {:#x} @{}", c.regs.gpr[3], c.regs.gpr[4], c.regs.lr - 0x80085A14));
    });
    f.stub(kAssert, [&](rt::Cpu& c) {
      stops.push_back(fmt::format("assert {:#x} {:#x} {:#x} @{}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5],
                                  c.regs.lr - 0x80085A14));
      // Leaves the function as a failed assertion would, so nothing after the check runs.
      throw std::runtime_error("assertion");
    });
    f.set_u32(kDataList + 4 * kKind, kKindData);
    f.set_u32(kKindData + 0x0C, kMotions);
    f.set_u32(kAnimFiles + 8 * kKind, k.loaded);
    f.set_u32(kAnimFiles + 8 * kKind + 4, u32(k.sizes.size()));
    f.set_u32(kAnimNames + 4 * kKind, 0x80490100);
    for (u32 i = 0; i < k.sizes.size(); ++i) {
      f.set_u32(kMotions + 24 * i + 0x4, 0x1000 * i + 0x20);
      f.set_u32(kMotions + 24 * i + 0x8, k.sizes[i]);
      // Marks each source so that a motion the function skips can be told from one it fixed.
      f.set_u32(kMotions + 24 * i + 0x14, 0x77777777);
    }
    // This record has a size, so a loop that ran one motion too far would give it a source.
    f.set_u32(kMotions + 24 * k.sizes.size() + 0x8, 0x100);  // past the count: untouched
    f.cpu().regs.gpr[3] = kKind;
    if (!k.stop.empty()) {
      EXPECT_THROW(f.call(0x80085A14), std::runtime_error);
      EXPECT_EQ(stops, k.stop);
      continue;
    }
    f.call(0x80085A14);
    rt::Cpu& cpu = f.cpu();
    ASSERT_EQ(f.calls_to(kFile).size(), k.loaded ? 0u : 1u);
    if (k.loaded) {
      EXPECT_EQ(rt::read32(cpu, kMotions + 0x14), 0x77777777u);
      continue;
    }
    const auto load = f.calls_to(kFile)[0];
    EXPECT_EQ(load.arg(3), 1u);
    EXPECT_EQ(load.arg(4), 0x80490100u);
    // Both outputs lie in the function's own frame, at +0x18 for the address and +0x10 for the
    // size.
    EXPECT_EQ(load.arg(5), load.sp + 0x18);
    EXPECT_EQ(load.arg(6), load.sp + 0x10);
    EXPECT_EQ(load.lr, 0x80085A14u + 4);
    EXPECT_TRUE(stops.empty());
    // Source = file address + motion offset: motion 2 gives 0x80600000 + 0x2020 = 0x80602020,
    // while motion 1 has size 0 and keeps the pattern.
    for (u32 i = 0; i < k.sizes.size(); ++i)
      EXPECT_EQ(rt::read32(cpu, kMotions + 24 * i + 0x14), k.sizes[i] ? k.file + 0x1000 * i + 0x20 : 0x77777777u) << i;
    EXPECT_EQ(rt::read32(cpu, kMotions + 24 * k.sizes.size() + 0x14), 0u);
    // Storing the address is what makes a later call for this kind take the early return.
    EXPECT_EQ(rt::read32(cpu, kAnimFiles + 8 * kKind), k.file);
  }
}

// Checks that a match fighter takes two buffers from the pool, has the kind's animation file
// loaded and then copies the motion count.
TEST(Sub25cKindLoading, MatchFighterBuffers) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftdata");
  engine_smoke::plant_bl_calls(f, 0x80085B10, {kObjAlloc, kObjAlloc, 0x80085A14});
  u32 next = 0x80700000;
  // Hands out a different address per call, so the two buffer fields cannot be swapped unnoticed.
  f.stub(kObjAlloc, [&](rt::Cpu& c) {
    c.regs.gpr[3] = next;
    next += 0x8000;
  });
  // The animation loader is stubbed although it belongs to the same unit, so the count below comes
  // straight from the table.
  f.stub(0x80085A14);
  f.set_u32(kFighter + 0x4, kKind);
  f.set_u32(kAnimFiles + 8 * kKind + 4, 321);
  f.cpu().regs.gpr[3] = kFighter;
  const auto log = f.call(0x80085B10);
  const auto& calls = f.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(args_of(calls[0], 1), "0x804590ac");
  EXPECT_EQ(args_of(calls[1], 1), "0x804590ac");
  EXPECT_EQ(calls[0].lr, 0x80085B10u + 4);
  EXPECT_EQ(calls[1].lr, 0x80085B10u + 8);
  EXPECT_EQ(calls[2].target, 0x80085A14u);
  EXPECT_EQ(args_of(calls[2], 1), "0x5");
  EXPECT_EQ(calls[2].lr, 0x80085B10u + 12);
  // Compares the order of the stores to the fighter, not just their final values.
  EXPECT_EQ(named_stores(log, {{"F", kFighter, 0x23EC}}),
            (std::vector<std::string>{"F+0x59c", "F+0x5a0", "F+0x5a4", "F+0x5a8", "F+0x58c"}));
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(rt::read32(cpu, kFighter + 0x59C), 0x80700000u);
  EXPECT_EQ(rt::read32(cpu, kFighter + 0x5A0), 0x80708000u);
  EXPECT_EQ(rt::read32(cpu, kFighter + 0x58C), 321u);
}

// Checks the demo form: the same buffer fields, then sources fixed only for the motions from first
// to last, and the pending address cleared at the end.
TEST(Sub25cKindLoading, DemoFighterBuffersAndRange) {
  struct Case {
    const char* what;
    u32 pending;
    // Both are passed as 32-bit registers. The loop treats first as signed, while the check of
    // last against the count is unsigned.
    i32 first, last;
    std::vector<u32> sizes;  // demo motion sizes; the count is their number
    std::vector<std::string> stop;
  };
  // In the first case motions 1 and 3 are fixed, 2 is empty, and 0 and 4 lie outside the range.
  // The size 0xB000 passes and 0xB001 is reported. A last of -1 reads as 0xffffffff, which is
  // above any count, so it stops at the report.
  const std::vector<Case> cases = {
      {"range fixed, empty motions skipped", 0x80610000, 1, 3, {0x10, 0x20, 0, 0xB000, 0x40}, {}},
      {"nothing pending: nothing fixed or cleared", 0, 0, 2, {0x10, 0x20, 0x30}, {}},
      {"first above last: only the clear", 0x80610000, 3, 2, {0x10, 0x20, 0x30, 0x40}, {}},
      {"first -1 counts as signed: the entry before the table too", 0x80610000, -1, 1, {0x10, 0x20, 0x30}, {}},
      {"last at the count",
       0x80610000,
       0,
       3,
       {0x10, 0x20, 0x30},
       {"report 0x803c27a8 0x3 @12", "assert 0x803c2744 0x9d2 0x804d3ab8 @16"}},
      {"last -1 counts as unsigned",
       0x80610000,
       0,
       -1,
       {0x10},
       {"report 0x803c27a8 0xffffffff @12", "assert 0x803c2744 0x9d2 0x804d3ab8 @16"}},
      {"archive above the demo buffer",
       0x80610000,
       0,
       1,
       {0x10, 0xB001},
       {"report 0x803c278c 0xb001 @20", "assert 0x803c2744 0x9dc 0x804d3ab8 @24"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdata");
    // Sites 1 and 2 allocate, 3 and 4 report and assert on the range, and 5 and 6 do so on an
    // archive's size; the "@" numbers 12, 16, 20 and 24 follow from this.
    engine_smoke::plant_bl_calls(f, 0x80085B98, {kObjAlloc, kObjAlloc, kOSReport, kAssert, kOSReport, kAssert});
    std::vector<std::string> stops;
    u32 next = 0x80700000;
    f.stub(kObjAlloc, [&](rt::Cpu& c) {
      c.regs.gpr[3] = next;
      next += 0xB000;
    });
    f.stub(kOSReport, [&](rt::Cpu& c) {
      stops.push_back(fmt::format("report {:#x} {:#x} @{}", c.regs.gpr[3], c.regs.gpr[4], c.regs.lr - 0x80085B98));
    });
    f.stub(kAssert, [&](rt::Cpu& c) {
      stops.push_back(fmt::format("assert {:#x} {:#x} {:#x} @{}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5],
                                  c.regs.lr - 0x80085B98));
      throw std::runtime_error("assertion");
    });
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x10C, kKindData);
    // Demo motions hang off +0x14 of the kind's data, where the match motions use +0x0C.
    f.set_u32(kKindData + 0x14, kMotions);
    f.set_u32(kDemoPairs + 8 * kKind, k.pending);
    f.set_u32(kDemoPairs + 8 * kKind + 4, u32(k.sizes.size()));
    // Entry -1, just before the table, for a negative first motion.
    for (i32 i = -1; i < i32(k.sizes.size()); ++i) {
      // For -1 the unsigned product wraps around and gives the record 24 bytes before the table,
      // 0x80481FE8.
      const u32 e = kMotions + 24 * u32(i);
      // Offsets start at 0x8 for entry -1 and grow by 0x100, so each fixed source is distinct.
      f.set_u32(e + 0x4, 0x100 * u32(i + 1) + 0x8);
      // Entry -1 has a size, so it counts as a motion with data when the range reaches it.
      f.set_u32(e + 0x8, i < 0 ? 0x50 : k.sizes[u32(i)]);
      f.set_u32(e + 0x14, 0x77777777);
    }
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = u32(k.first);
    f.cpu().regs.gpr[5] = u32(k.last);
    if (!k.stop.empty()) {
      EXPECT_THROW(f.call(0x80085B98), std::runtime_error);
      EXPECT_EQ(stops, k.stop);
      continue;
    }
    const auto log = f.call(0x80085B98);
    rt::Cpu& cpu = f.cpu();
    EXPECT_TRUE(stops.empty());
    const auto allocs = f.calls_to(kObjAlloc);
    ASSERT_EQ(allocs.size(), 2u);
    EXPECT_EQ(allocs[0].lr, 0x80085B98u + 4);
    EXPECT_EQ(allocs[1].lr, 0x80085B98u + 8);
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x59C), 0x80700000u);
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x5A0), 0x8070B000u);
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x5A4), 0u);
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x5A8), 0u);
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x58C), u32(k.sizes.size()));
    for (i32 i = -1; i < i32(k.sizes.size()); ++i) {
      // A source changes only when data is pending, the motion is in the range and its size is not
      // 0. In the first case motion 3 becomes 0x80610000 + 0x408 = 0x80610408.
      const bool fixed = k.pending && i >= k.first && i <= k.last && (i < 0 || k.sizes[u32(i)]);
      EXPECT_EQ(rt::read32(cpu, kMotions + 24 * u32(i) + 0x14),
                fixed ? k.pending + 0x100 * u32(i + 1) + 0x8 : 0x77777777u)
          << i;
    }
    // The word must be 0 afterwards even when the range was empty. A zero here is also what lets
    // ftDemo_SetArchiveData look up new data for the kind.
    EXPECT_EQ(rt::read32(cpu, kDemoPairs + 8 * kKind), 0u);
    EXPECT_EQ(named_stores(log, {{"F", kFighter, 0x23EC}}),
              (std::vector<std::string>{"F+0x59c", "F+0x5a0", "F+0x5a4", "F+0x5a8", "F+0x58c"}));
  }
}

}  // namespace
}  // namespace korv::game::sub25c_tests
