// The movie gallery's buffer, its movie camera's render callback and the
// building of its model and entries, read against hand-made menu data: the
// arguments and call sites of every call, the proc flag bits, the stores of
// the gallery and entry records, the allocation failures and the states in
// which the camera draws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "planted_call_sites.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::movie_gallery_build_reading_test {
namespace movie_gallery_build_reading {
namespace {

using planted_call_sites::Want;

// Reads the gallery's three routines against expected call lists written out by hand. Stubs hand
// out numbered addresses, so an object, joint, proc or record can be named by its order of
// creation, and planted sites tie each expected call to the place it is made from. A test prepares
// guest memory, runs one routine, then compares the calls, the stack frame, the stores or the
// failure report.
constexpr u32 kBuffer = 0x80258940, kCameraRender = 0x8025896C, kModelProc = 0x802590C4, kEntryProc = 0x802591BC,
              kClear = 0x80259604, kBuild = 0x8025963C;
constexpr u32 kAlloc = 0x8037F1E4, kFreeFn = 0x8037F1B0, kCreate = 0x803901F0, kJLoad = 0x80370E44,
              kAttach = 0x80390A70, kLink = 0x8039069C, kAddAnim = 0x8036FB5C, kJReq = 0x8036F8BC,
              kJAnim = 0x80370928, kReport = 0x803456A8, kAssert = 0x80388220, kUserData = 0x80390B68,
              kProc = 0x8038FD54, kJObjCallback = 0x80391070;
constexpr u32 kSetCurrent = 0x80368458, kEraseColour = 0x80374A88, kErase = 0x803676F8, kEndCurrent = 0x80368608,
              kSpriteDraw = 0x803A54EC;

// The flag byte is the last byte of a big-endian word, which is where the word's low bits are;
// hence the + 3.
constexpr u32 kModelStatic = 0x804D6C88, kRateTable = 0x804D6C8C, kModelDescs = 0x804A0BA0,
              kEntryDescs = 0x804A0BB0, kProcFlagByte = 0x804D783C + 3, kJointKindAt = 0x804D7849;
constexpr u32 kJointKind = 0x9C;

constexpr u32 kData = 0x80A80000;
// The nth address handed out by each stub. Object 0 is the model and objects 1 and 2 are the
// entries, and joints and procs follow the same order. Records number the entries alone, since the
// gallery's own data is at kData.
u32 gobj(u32 n) { return 0x80A00000 + 0x100 * n; }
u32 joint(u32 n) { return 0x80B00000 + 0x400 * n; }
u32 proc(u32 n) { return 0x80D00000 + 0x20 * n; }
u32 record(u32 n) { return 0x80A90000 + 0x100 * n; }

TEST(GalleryBufferReading, TheBufferIsAllocatedOnceAndKeptUntested) {
  for (const u32 result : {0x80F12340u, 0u}) {
    testing::PortFixture f;
    f.register_unit("vantor/mn/mngallery");
    f.stub(kAlloc, [result](rt::Cpu& c) { c.regs.gpr[3] = result; });
    // With this old value in place, a skipped store is noticed even when the allocation answers 0.
    f.set_u32(kRateTable, 0xDEADBEEF);
    plant_calls(f, kBuffer, {kAlloc});
    f.call(kBuffer);
    // An expected call lists the target, the integer arguments from r3, the float arguments and
    // the index of the planted site.
    planted_call_sites::expect_calls(f, kBuffer, {{kAlloc, {2560000}, {}, 0}});
    EXPECT_EQ(rt::read32(f.cpu(), kRateTable), result);
    // The stack pointer seen by the callee is 8 below the top, so the routine opens an 8-byte
    // frame.
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

struct GalleryCameraReading : ::testing::Test {
  testing::PortFixture f;
  u32 current = 1;
  static constexpr u32 kCamGObj = 0x80A30000, kModel = 0x80A00000, kCamera = 0x80C00000;

  GalleryCameraReading() {
    f.register_unit("vantor/mn/mngallery");
    // Reads the member at call time, so assigning current before draw is enough to change the
    // answer.
    f.stub(kSetCurrent, [this](rt::Cpu& c) { c.regs.gpr[3] = current; });
    for (const u32 s : {kEraseColour, kErase, kEndCurrent, kSpriteDraw}) f.stub(s);
    f.set_u32(kModelStatic, kModel);
    f.set_u32(kModel + 0x2C, kData);
    f.set_u32(kCamGObj + 0x28, kCamera);
    plant_calls(f, kCameraRender, {kSetCurrent, kEraseColour, kErase, kEndCurrent, kSpriteDraw});
  }
  void draw(u8 state, u32 pass) {
    f.clear_calls();
    f.set_u8(kData + 0x14, state);
    f.cpu().regs.gpr[3] = kCamGObj;
    f.cpu().regs.gpr[4] = pass;
    f.call(kCameraRender);
  }
};

TEST_F(GalleryCameraReading, OnlyTheMovieStateDrawsAndAFailedCurrentSkipsOnlyTheClear) {
  // 0x83 shares its low bits with state 3, so the whole byte has to be compared. Outside state 3
  // not even the set-current call is made.
  for (const u8 state : {0, 1, 2, 4, 0x83}) {
    draw(state, 1);
    EXPECT_TRUE(f.calls().empty()) << int(state);
  }
  for (const u32 pass : {0u, 2u, 0x80000001u}) {
    // Nonzero only in the top bit; it still has to count as success.
    current = 0x80000000;
    draw(3, pass);
    planted_call_sites::expect_calls(f, kCameraRender,
                                     {{kSetCurrent, {kCamera}, {}, 0},
                                      {kEraseColour, {0, 0, 0, 255}, {}, 1},
                                      {kErase, {kCamera, 1, 0, 0}, {}, 2},
                                      {kEndCurrent, {}, {}, 3},
                                      {kSpriteDraw, {kCamGObj, pass}, {}, 4}});
    planted_call_sites::expect_frame(f, 56);
    // A camera that could not be made current is neither cleared nor ended: sites 1 to 3 are
    // skipped. The sprite draw at site 4 still runs with the same pass.
    current = 0;
    draw(3, pass);
    planted_call_sites::expect_calls(
        f, kCameraRender, {{kSetCurrent, {kCamera}, {}, 0}, {kSpriteDraw, {kCamGObj, pass}, {}, 4}});
  }
}

// The builder's guest code: the model, then the steps of one entry, run for
// both entries.
const std::vector<u32> kEntrySites = {kCreate, kJLoad,  kAttach,   kLink, kAddAnim, kJReq,     kJAnim,
                                      kAlloc,  kReport, kAssert, kUserData, kProc, kEntryProc};
// The model takes sites 0 to 12 and the entry steps 13 to 25. The two lists agree up to the assert
// at index 9; after it the model clears its data first, while the entry ends by calling its own
// proc.
std::vector<u32> build_sites() {
  std::vector<u32> s = {kCreate, kJLoad,  kAttach, kLink,  kAddAnim,  kJReq, kJAnim,
                        kAlloc,  kReport, kAssert, kClear, kUserData, kProc};
  s.insert(s.end(), kEntrySites.begin(), kEntrySites.end());
  return s;
}

struct GalleryBuildReading : ::testing::Test {
  testing::PortFixture f;
  u32 gobjs = 0, joints = 0, procs = 0, records = 0;
  // ~0u is a number the count never reaches here, so by default no allocation fails.
  u32 failing_alloc = ~0u;  // the allocation that answers 0, counted from 0
  u32 allocs = 0;
  std::vector<std::string> asserts;

  GalleryBuildReading() {
    f.register_unit("vantor/mn/mngallery");
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj(gobjs++); });
    f.stub(kJLoad, [this](rt::Cpu& c) { c.regs.gpr[3] = joint(joints++); });
    f.stub(kProc, [this](rt::Cpu& c) { c.regs.gpr[3] = proc(procs++); });
    f.stub(kAlloc, [this](rt::Cpu& c) {
      // Counts failed allocations too. Number 0 is the gallery's 36 bytes, 1 and 2 are the entry
      // records. Since record() advances only on success, entry i gets record(i).
      const u32 n = allocs++;
      c.regs.gpr[3] = n == failing_alloc ? 0 : c.regs.gpr[3] == 36 ? kData : record(records++);
    });
    f.stub(kAssert, [this](rt::Cpu& c) {
      asserts.push_back(fmt::format("{:08X} {} {:08X}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      // Throwing leaves the guest routine at the assert, so the builder does not run on with the
      // null pointer that led there.
      throw std::runtime_error("assert");
    });
    for (const u32 s : {kAttach, kLink, kAddAnim, kJReq, kJAnim, kReport, kUserData, kClear, kEntryProc}) f.stub(s);
    f.set_u8(kJointKindAt, kJointKind);
    // The low two bits of 0xFE are 2, which is why the main test expects 0xEB in the proc bytes.
    f.set_u8(kProcFlagByte, 0xFE);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kModelDescs + 4 * i, 0x80E00000 + 0x10 * i);
      f.set_u32(kEntryDescs + 4 * i, 0x80E10000 + 0x10 * i);
    }
    // Two different old values in the entry slots, so a missing store and a swapped one both show.
    f.set_u32(kData + 0x1C, 0x11111111);
    f.set_u32(kData + 0x20, 0x22222222);
    plant_calls(f, kBuild, build_sites());
  }
  mem::WriteLog run() {
    // The builder changes only two bits of this byte, so it starts from 0xDB on every run and not
    // from the last run's result.
    for (u32 p = 0; p < 3; ++p) f.set_u8(proc(p) + 0x0D, 0xDB);
    return f.call(kBuild);
  }
};

// Sites 0 to 7, ending at the allocation. The report and assert at 8 and 9 are reached only when
// that answers 0, so a good run goes on at site 10.
std::vector<Want> model_calls() {
  const u32 model = gobj(0), j = joint(0);
  return {{kCreate, {6, 7, 128}, {}, 0},
          {kJLoad, {0x80E00000}, {}, 1},
          {kAttach, {model, kJointKind, j}, {}, 2},
          {kLink, {model, kJObjCallback, 4, 128}, {}, 3},
          {kAddAnim, {j, 0x80E00010, 0x80E00020, 0x80E00030}, {}, 4},
          {kJReq, {j}, {0.0}, 5},
          {kJAnim, {j}, {}, 6},
          {kAlloc, {36}, {}, 7}};
}

// Entry i's calls up to its record's allocation.
std::vector<Want> entry_calls(u32 i) {
  // Object and joint 0 belong to the model, so entry i uses number 1 + i.
  const u32 e = gobj(1 + i), j = joint(1 + i);
  // The same for both entries: they run through one set of planted sites, which starts after the
  // model's 13.
  const auto at = [](u32 k) { return 13 + k; };
  return {{kCreate, {6, 7, 128}, {}, at(0)},
          {kJLoad, {0x80E10000}, {}, at(1)},
          {kAttach, {e, kJointKind, j}, {}, at(2)},
          {kLink, {e, kJObjCallback, 4, 128}, {}, at(3)},
          {kAddAnim, {j, 0x80E10010, 0x80E10020, 0x80E10030}, {}, at(4)},
          {kJReq, {j}, {0.0}, at(5)},
          {kJAnim, {j}, {}, at(6)},
          {kAlloc, {8}, {}, at(7)}};
}

std::vector<Want> entry_rest(u32 i) {
  const u32 e = gobj(1 + i);
  const auto at = [](u32 k) { return 13 + k; };
  // Sites 10 to 12, after the skipped report and assert. The entry's proc is installed first and
  // then called once directly with the entry's object.
  return {{kUserData, {e, 0, kFreeFn, record(i)}, {}, at(10)},
          {kProc, {e, kEntryProc, 0}, {}, at(11)},
          {kEntryProc, {e}, {}, at(12)}};
}

TEST_F(GalleryBuildReading, BuildsTheModelItsDataAndBothEntriesInOrder) {
  const mem::WriteLog log = run();
  std::vector<Want> want = model_calls();
  want.push_back({kClear, {kData}, {}, 10});
  want.push_back({kUserData, {gobj(0), 0, kFreeFn, kData}, {}, 11});
  want.push_back({kProc, {gobj(0), kModelProc, 0}, {}, 12});
  // Entry 0 is finished, its proc call included, before the object for entry 1 is created.
  for (u32 i = 0; i < 2; ++i) {
    for (const Want& w : entry_calls(i)) want.push_back(w);
    for (const Want& w : entry_rest(i)) want.push_back(w);
  }
  planted_call_sites::expect_calls(f, kBuild, want);
  planted_call_sites::expect_frame(f, 48);

  // The stores outside the stands-ins' own, in order.
  std::vector<std::string> stores;
  for (const std::string& s : testing::store_texts(log)) {
    // A store reads as eight hex digits of address, a colon and the value, so the first eight
    // characters are enough to filter on.
    const u32 addr = std::stoul(s.substr(0, 8), nullptr, 16);
    // Keeps the model pointer, the gallery data, the two entry records and byte 0x0D of each proc.
    // Procs are 0x20 apart, so proc 1's byte is at 0x2D and 0x2D % 0x20 is 0x0D.
    if (addr == kModelStatic || (addr >= kData && addr < kData + 0x24) || (addr >= record(0) && addr < record(2)) ||
        (addr >= proc(0) + 0x0D && addr < proc(3) && (addr - proc(0)) % 0x20 == 0x0D))
      stores.push_back(s);
  }
  // The order matters as well: each proc byte is stored after the links for its object. The entry
  // objects go to +0x1C and +0x20 of the data, and a record holds the model object and then the
  // entry's index. Two digits stand for a byte store, eight for a word.
  EXPECT_EQ(stores, (std::vector<std::string>{
                        fmt::format("804D6C88: {:08X}", gobj(0)),
                        fmt::format("{:08X}: EB", proc(0) + 0x0D),
                        fmt::format("{:08X}: {:08X}", kData + 0x1C, gobj(1)),
                        fmt::format("{:08X}: {:08X}", record(0), gobj(0)),
                        fmt::format("{:08X}: 00000000", record(0) + 4),
                        fmt::format("{:08X}: EB", proc(1) + 0x0D),
                        fmt::format("{:08X}: {:08X}", kData + 0x20, gobj(2)),
                        fmt::format("{:08X}: {:08X}", record(1), gobj(0)),
                        fmt::format("{:08X}: 00000001", record(1) + 4),
                        fmt::format("{:08X}: EB", proc(2) + 0x0D),
                    }));
}

TEST_F(GalleryBuildReading, TheProcFlagBitsTakeTheLowTwoBitsOfTheFlagByte) {
  // Here proc_byte is the expected result from a start of 0xDB. The flag's low two bits land in
  // bits 0x30: 0x01 gives 0xDB, 0x03 gives 0xFB, and 0x7C, whose low bits are 0, gives 0xCB.
  struct Case {
    u8 flag, proc_byte;
  };
  for (const Case& c : {Case{0x00, 0xCB}, Case{0x01, 0xDB}, Case{0xFE, 0xEB}, Case{0x03, 0xFB}, Case{0x7C, 0xCB}}) {
    f.clear_calls();
    // Without the reset the next run would get proc(3) and later, and the three bytes checked
    // below would not be the ones it changed.
    gobjs = joints = procs = records = allocs = 0;
    f.set_u8(kProcFlagByte, c.flag);
    run();
    for (u32 p = 0; p < 3; ++p) EXPECT_EQ(rt::read8(f.cpu(), proc(p) + 0x0D), c.proc_byte) << int(c.flag) << " " << p;
  }
}

TEST_F(GalleryBuildReading, AFailedAllocationReportsAndAssertsWithItsLine) {
  struct Case {
    u32 failing;
    std::string assert_text;
  };
  // The text is two addresses around a decimal line number. The gallery data asserts with 532;
  // both entry records share one check and so give the same 556.
  for (const Case& c : {Case{0, "803F05A4 532 803F05B0"}, Case{1, "803F05A4 556 803F05BC"},
                        Case{2, "803F05A4 556 803F05BC"}}) {
    SCOPED_TRACE(c.failing);
    f.clear_calls();
    asserts.clear();
    gobjs = joints = procs = records = allocs = 0;
    failing_alloc = c.failing;
    // The exception comes from the assert stub, so it also proves that the assert was reached.
    EXPECT_THROW(run(), std::runtime_error);
    EXPECT_EQ(asserts, (std::vector<std::string>{c.assert_text}));
    const std::vector<testing::StubCall>& calls = f.calls();
    // Guards the indexing below, where size() - 3 would wrap around on a shorter list.
    ASSERT_GE(calls.size(), 3u);
    // The call list ends with allocation, report, assert; the assert is recorded even though its
    // stub throws.
    const testing::StubCall& report = calls[calls.size() - 2];
    EXPECT_EQ(report.target, kReport);
    EXPECT_EQ(report.arg(3), 0x803F058Cu);
    EXPECT_FALSE(report.float_args());
    EXPECT_EQ(calls[calls.size() - 3].target, kAlloc);
    // Each kind of failure from its own sites.
    const u32 base = c.failing == 0 ? 7 : 20;
    // Site n returns at 4 * (n + 1), and base is the failing allocation's site. For the gallery
    // data base is 7, so the report at site 8 returns at 36 and the assert at 40; for an entry
    // base is 13 + 7 = 20, giving 88 and 92.
    EXPECT_EQ(report.lr - kBuild, 4 * (base + 2));
    EXPECT_EQ(calls.back().lr - kBuild, 4 * (base + 3));
  }
}

}  // namespace
}  // namespace movie_gallery_build_reading
}  // namespace korv::game::movie_gallery_build_reading_test
