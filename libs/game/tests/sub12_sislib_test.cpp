// The text library's arena (initialisation, best-fit allocation, freeing
// with the merge into the head block and its reports), canvases with their
// cameras, creating, resetting and removing texts, and the data slots.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub12_text.h"

namespace korv::game::sub12::text {
namespace {

// Runs the text library on an emulated machine with an arena of its own and checks the block
// lists, the canvases and the texts left in memory. Fixtures build on each other: Library sets up
// the arena, Canvases adds stubs for the object scheduler and the camera, and Texts adds three
// linked texts. The arena has to be initialised before anything else, because canvases, texts,
// stream buffers and stacks are all carved from it. Library functions run for real unless a test
// stubs them, so a text test also exercises the allocator.
struct Library {
  Machine m{{"tulcore/baselib/sislib"}};
  explicit Library(u32 size = 0x4800) {
    // Error reports end in this call. Stubbing it lets the allocator go on after a report, which
    // the report tests rely on.
    m.quiet({g::OSVozaz});
    m.call(InitArena, {size});
  }
  u32 alloc(u32 n) { return m.call(Alloc, {n}); }
  void free(u32 p) { m.call(Free, {p}); }
  // The blocks of a list from its head: (header, data, size).
  std::vector<std::array<u32, 3>> list(u32 head) {
    std::vector<std::array<u32, 3>> out;
    // The walk ends at a next word of 0. The header comes back along with the data address because
    // the tests work with both: the data begins 12 bytes after its header.
    for (u32 b = m.r32(head); b; b = m.r32(b + block_next))
      out.push_back({b, m.r32(b + block_data), m.r32(b + block_size)});
    return out;
  }
};

TEST(TUL_SisLib_803A6048, TakesTheArenaAsOneFreeBlockAndEmptiesTheListsAndSlots) {
  Machine m({"tulcore/baselib/sislib"});
  // The slots are filled with ones so that they are not empty to begin with.
  for (u32 i = 0; i < 5; ++i) m.w32(slot_files + 4 * i, 1), m.w32(slot_data + 4 * i, 1);
  const Strings stores = off_stack(m.stores(InitArena, {0x4800}));
  EXPECT_EQ(m.calls_to(g::TUL_MemAlloc, 1), (Calls{{0x4800}}));
  // The block header takes 12 bytes for next, data and size. An arena of 0x4800 bytes at 81000000
  // therefore starts with data at 8100000C and 0x4800 - 12 = 0x47F4 bytes free. The arena's size
  // is stored before the allocation and the list heads after it.
  Strings expected{"804D7968: 00004800", "804D7974: 00000000", "804D7970: 81000000",
                   "804D796C: 81000000", "81000000: 00000000", "81000004: 8100000C",
                   "81000008: 000047F4", "804D7978: 00000000", "804D797C: 00000000"};
  for (u32 i = 0; i < 5; ++i) {
    expected.push_back(fmt::format("{:08X}: 00000000", slot_files + 4 * i));
    expected.push_back(fmt::format("{:08X}: 00000000", slot_data + 4 * i));
  }
  EXPECT_EQ(stores, expected);
}

// Sizes are rounded up to a multiple of 4. For 5 bytes, 8 are taken: the new head begins at 12 + 8
// = 20, its data at 32, and 0x1000 - 32 bytes remain. The 24 in the formula is one header for the
// used block and one for the new head.
TEST(TUL_SisLib_Alloc, RoundsUpToWordsAndCarvesFromTheFrontOfTheHeadBlock) {
  struct Case {
    u32 n, taken;
  };
  for (const Case& c : {Case{1, 4}, Case{2, 4}, Case{3, 4}, Case{4, 4}, Case{5, 8}, Case{160, 160}}) {
    SCOPED_TRACE(fmt::format("{} bytes", c.n));
    Library t(0x1000);
    EXPECT_EQ(t.alloc(c.n), kArena + 12);
    EXPECT_EQ(t.m.r32(free_head), kArena + 12 + c.taken);
    EXPECT_EQ(t.list(free_head),
              (std::vector<std::array<u32, 3>>{{kArena + 12 + c.taken, kArena + 24 + c.taken, 0x1000 - c.taken - 24}}));
    EXPECT_EQ(t.list(used_head), (std::vector<std::array<u32, 3>>{{kArena, kArena + 12, c.taken}}));
  }
}

// Blocks A (32), B (16), C (16), D (8) carved in turn and A, B, C freed:
// the free list is the head block, then A, B, C.
struct Holes : Library {
  // Data addresses as Alloc returned them; the tests subtract 12 to reach a header.
  u32 a, b, c, d;
  Holes() : Library(0x1000) {
    a = alloc(32);
    b = alloc(16);
    c = alloc(16);
    // D stays in use between C and the head block. Without it C would be the newest block when it
    // is freed and would merge into the head, leaving no third hole.
    d = alloc(8);
    free(a);
    free(b);
    free(c);
  }
};

TEST(TUL_SisLib_Alloc, BestFitTakesTheSmallestLargerBlockAndAnExactFitAtOnce) {
  Holes t;
  EXPECT_EQ(t.list(free_head).size(), 4u);
  // The free sizes are the large head, 32, 16 and 16. For 12 bytes the 16 of B is the smallest
  // that fits, and C does not replace it because it is no smaller.
  EXPECT_EQ(t.alloc(12), t.b) << "the first of the two 16-byte blocks";
  EXPECT_EQ(t.m.r32(t.a - 12 + block_next), t.c - 12) << "unlinked from the middle";
  // A hole is handed out whole: the 4 bytes left over stay with the block and are not split off.
  EXPECT_EQ(t.m.r32(t.b - 12 + block_size), 16u) << "it keeps its whole size";
  EXPECT_EQ(t.list(used_head).back(), (std::array<u32, 3>{t.b - 12, t.b, 16}));
  Holes u;
  EXPECT_EQ(u.alloc(16), u.b) << "an exact fit";
  Holes v;
  // Taking A leaves the two holes of 16 bytes and the head. A request for 20 is too large for the
  // holes, so it is carved from the head's front.
  EXPECT_EQ(v.alloc(32), v.a);
  const u32 head_data = v.m.r32(v.m.r32(free_head) + block_data);
  EXPECT_EQ(v.alloc(20), head_data) << "nothing left above 20 but the head block";
}

// After the first two steps the free list is head, A, C, B. If B had shrunk to 12 bytes when it
// was handed out, the last request for 16 would have to come from A.
TEST(TUL_SisLib_Alloc, ABlockFromTheMiddleNeedsItsFullSizeForAnExactFit) {
  Holes t;
  EXPECT_EQ(t.alloc(12), t.b);
  t.free(t.b);  // back at the end of the free list, still 16 bytes
  EXPECT_EQ(t.alloc(16), t.c) << "C comes first now";
  EXPECT_EQ(t.alloc(16), t.b);
}

TEST(TUL_SisLib_Free, TheNewestBlockMergesIntoTheHeadOthersGoToTheEndOfTheFreeList) {
  // With a = 8 and b = 24 bytes, the headers lie at 81000000 and 81000014 and the head at
  // 81000038, right behind b's data. Freeing b moves the head back to b's header, and the head
  // gains b's 24 bytes and the 12 of the header no longer needed.
  Library t(0x1000);
  const u32 a = t.alloc(8), b = t.alloc(24);
  const u32 head = t.m.r32(free_head), head_size = t.m.r32(head + block_size);
  const Strings stores = off_stack(t.m.stores(Free, {b}));
  EXPECT_EQ(t.m.r32(free_head), b - 12);
  EXPECT_EQ(t.list(free_head), (std::vector<std::array<u32, 3>>{{b - 12, b, 24 + 12 + head_size}}));
  EXPECT_EQ(t.list(used_head), (std::vector<std::array<u32, 3>>{{a - 12, a, 8}}));
  // The first store takes b off the used list, which now ends at a. The next moves the free head,
  // and the other three write the merged block's header.
  EXPECT_EQ(stores, (Strings{"81000000: 00000000", "804D7970: 81000014", "81000014: 00000000", "81000018: 81000020",
                             fmt::format("8100001C: {:08X}", 24 + 12 + head_size)}));
  Library u(0x1000);
  // Here y lies between x and the head, so x cannot merge. It keeps its 8 bytes and joins the end
  // of the free list.
  const u32 x = u.alloc(8), y = u.alloc(8);
  u.free(x);
  EXPECT_EQ(u.list(free_head).back(), (std::array<u32, 3>{x - 12, x, 8}));
  EXPECT_EQ(u.list(used_head), (std::vector<std::array<u32, 3>>{{y - 12, y, 8}}));
}

// The address is looked up among the data addresses of the used list, and nothing is written
// before it is found. This also covers a second free of the same address and a free of 0.
TEST(TUL_SisLib_Free, AnAddressNoUsedBlockHandsOutChangesNothing) {
  Holes t;
  EXPECT_TRUE(off_stack(t.m.stores(Free, {t.a})).empty()) << "already free";
  EXPECT_TRUE(off_stack(t.m.stores(Free, {0x80001234})).empty());
  EXPECT_TRUE(off_stack(t.m.stores(Free, {0})).empty());
}

TEST(TUL_SisLib_Alloc, ReportsAZeroRequestAndGoesOn) {
  Library t(0x1000);
  t.m.quiet({g::OSReport});
  t.alloc(0);
  EXPECT_EQ(t.m.calls_to(g::OSReport, 1), (Calls{{0x8040C4F0}}));
  EXPECT_EQ(t.m.calls_to(g::OSVozaz, 3), (Calls{{kFile, 60, kMessage}}));
  // Each of the three reports has its own pair of calls, the zero request's first.
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Alloc, g::OSReport), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Alloc, g::OSVozaz), (std::vector<u32>{8}));
}

TEST(TUL_SisLib_Alloc, AHeadBlockWithoutRoomForANewHeaderIsReported) {
  Library t(0x100);
  t.m.quiet({g::OSReport});
  // The head has 0x100 - 12 = 0xF4 bytes, and the test asks for all of them. The split then works
  // out 0xF4 - 0xF4 - 12 = -12, which is the FFFFFFF4 checked at the end.
  const u32 head = t.m.r32(free_head), size = t.m.r32(head + block_size);
  EXPECT_EQ(t.alloc(size), head + 12);
  EXPECT_EQ(t.m.calls_to(g::OSReport, 1), (Calls{{0x8040C510}}));
  EXPECT_EQ(t.m.calls_to(g::OSVozaz, 3), (Calls{{kFile, 95, kMessage}}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Alloc, g::OSReport), (std::vector<u32>{20}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Alloc, g::OSVozaz), (std::vector<u32>{24}));
  EXPECT_EQ(t.m.r32(free_head), head + 12 + size);
  EXPECT_EQ(t.m.r32(head + 12 + size + block_size), 0xFFFFFFF4u) << "the split goes on with a negative rest";
}

TEST(TUL_SisLib_Alloc, NoBlockLargeEnoughIsReportedThenReadsThroughANullBlock) {
  Library t(0x100);
  t.m.quiet({g::OSReport});
  EXPECT_EQ(t.m.stop_of(Alloc, {0x200}), "unmapped read of 4 bytes at 0x00000000");
  EXPECT_EQ(t.m.calls_to(g::OSReport, 1), (Calls{{0x8040C510}}));
  EXPECT_EQ(t.m.calls_to(g::OSVozaz, 3), (Calls{{kFile, 86, kMessage}}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Alloc, g::OSReport), (std::vector<u32>{12}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Alloc, g::OSVozaz), (std::vector<u32>{16}));
}

// Canvases and texts over stand-ins of the object scheduler.
constexpr u32 kGObj = 0x80600000, kCamera = 0x80610000;

// Adds what a canvas needs from outside the library. GObjs and cameras are plain memory at known
// addresses, and freeing a GObj is only recorded, so its user-data callback does not run unless a
// test's stub calls it.
struct Canvases : Library {
  Canvases() {
    m.stub(g::GObj_Create, [this](rt::Cpu& c) {
      // The list of calls already holds the current one, hence the - 1: the first GObj lies at
      // kGObj, the second at kGObj + 0x100, and so on.
      c.regs.gpr[3] = kGObj + 0x100 * u32(m.at(g::GObj_Create).size() - 1);
      m.fill(c.regs.gpr[3], 0x40, 0);
    });
    m.answer(0x8036A590, kCamera);  // TUL_CObjLoadDesc
    m.quiet({0x8036A194, g::GObjAttach, g::GObj_SetupGXLinkMax, g::GObj_InitUserData, g::GObj_SetupGXLink,
             g::TUL_GObjFree});
    m.stub(g::shl2i, [](rt::Cpu& c) {
      // The 64-bit value arrives with its high word in r3 and its low word in r4, and goes back
      // the same way. The mask keeps the count below 64, as a larger shift is undefined in C++.
      const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << (c.regs.gpr[5] & 63);
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    m.w8(g::GObjCameraKind, 0x0B);
  }
  // A canvas: id, no-camera flag, class, process link and priority, GX link
  // and priority, camera priority.
  u32 canvas(u32 id, u32 no_camera, u32 cls = 0x12345, u32 p = 0x104, u32 pri = 0x205, u32 link = 0x306,
             u32 gx_pri = 0x407, u32 cam_pri = 0x99) {
    // The default values are wider than the fields that receive them, so the tests see the cut:
    // the process link 0x104 is stored as 04, and the class 0x12345 as 2345.
    return m.call(CreateCanvas, {id, no_camera, cls, p, pri, link, gx_pri, cam_pri});
  }
};

TEST(TUL_SisLib_803A611C, NumbersCanvasesOfOneIdAndGivesEachACameraGObj) {
  Canvases t;
  Machine& m = t.m;
  // The return value is the index among the canvases of the same id, counted from 0. For 0x10003
  // the stored id is also 0003, but the search compares the full word, finds no match and starts
  // again at 0.
  EXPECT_EQ(t.canvas(3, 0), 0u);
  EXPECT_EQ(t.canvas(3, 0, 0x0102, 1, 2, 38, 4, 5), 1u);
  EXPECT_EQ(t.canvas(0x10003, 0), 0u) << "the id is compared as a whole word";
  const u32 first = m.r32(canvases), second = m.r32(first + canvas_next);
  EXPECT_EQ(m.rbytes(first + 8, 8), (std::vector<u8>{0x23, 0x45, 0x00, 0x03, 0x04, 0x05, 0x06, 0x07}));
  EXPECT_EQ(m.rbytes(second + 8, 8), (std::vector<u8>{0x01, 0x02, 0x00, 0x03, 0x01, 0x02, 38, 0x04}));
  EXPECT_EQ(m.r32(second + canvas_gobj), kGObj + 0x100);
  EXPECT_EQ(m.calls_to(g::GObj_Create, 3)[1], (std::vector<u32>{0x0102, 1, 2}));
  EXPECT_EQ(m.calls_to(0x8036A590, 1)[1], (std::vector<u32>{kCameraDesc}));
  const testing::StubCall ortho = m.at(0x8036A194)[1];
  EXPECT_EQ(ortho.arg(3), kCamera);
  EXPECT_EQ((std::vector<f64>{ortho.farg(1), ortho.farg(2), ortho.farg(3), ortho.farg(4)}),
            (std::vector<f64>{0, -480, 0, 640}));
  EXPECT_EQ(m.calls_to(g::GObjAttach, 3)[1], (std::vector<u32>{kGObj + 0x100, 0x0B, kCamera}));
  EXPECT_EQ(m.calls_to(g::GObj_SetupGXLinkMax, 3)[1], (std::vector<u32>{kGObj + 0x100, g::GObjCameraCallback, 5}));
  // A link above 31 checks the 64-bit mask: 1 << 38 is 1 << 6 = 0x40 in the high word and 0 in the
  // low one.
  EXPECT_EQ(m.calls_to(g::shl2i, 3)[1], (std::vector<u32>{0, 1, 38}));
  EXPECT_EQ(m.r32(kGObj + 0x100 + 0x20), 0x40u);
  EXPECT_EQ(m.r32(kGObj + 0x100 + 0x24), 0u) << "1 << 38 as a big-endian doubleword";
  // The kind of the user data is the low byte of the class, 0x0102 giving 02. The GObj is its own
  // data, so ForgetCamera receives the address it has to look for.
  EXPECT_EQ(m.calls_to(g::GObj_InitUserData, 4)[1],
            (std::vector<u32>{kGObj + 0x100, 0x02, ForgetCamera, kGObj + 0x100}));
}

TEST(TUL_SisLib_803A611C, StoresTheFieldsInOrderAndWithoutACameraCallsNoGObjFunction) {
  Canvases t;
  Machine& m = t.m;
  // The free list holds just the head block here, so the next allocation must begin at its data.
  // The address is read before the call to build the expected stores.
  const u32 c = m.r32(m.r32(free_head) + block_data);
  const Strings stores = off_stack(m.stores(CreateCanvas, {0x7777, 1, 0xABCD, 0x1EE, 0x2DD, 0x3CC, 0x4BB, 9}));
  // The stores before the last nine come from the allocation. The canvas is linked into the list
  // first and its fields follow, with next and GObj cleared at the end.
  const Strings tail(stores.end() - 9, stores.end());
  EXPECT_EQ(tail, (Strings{fmt::format("804D797C: {:08X}", c), fmt::format("{:08X}: ABCD", c + 8),
                           fmt::format("{:08X}: EE", c + 0xC), fmt::format("{:08X}: DD", c + 0xD),
                           fmt::format("{:08X}: CC", c + 0xE), fmt::format("{:08X}: BB", c + 0xF),
                           fmt::format("{:08X}: 7777", c + 0xA), fmt::format("{:08X}: 00000000", c),
                           fmt::format("{:08X}: 00000000", c + 4)}));
  EXPECT_TRUE(m.at(g::GObj_Create).empty() && m.at(0x8036A590).empty());
}

TEST(TUL_SisLib_803A611C, ACameraThatCannotBeLoadedFreesTheGObjAndAMissingGObjStopsThere) {
  Canvases t;
  Machine& m = t.m;
  // Without a camera the GObj made for it has no use, so it is freed and the canvas keeps a GObj
  // word of 0. The second part stops a step earlier: with no GObj, no camera is loaded at all.
  m.answer(0x8036A590, 0);
  t.canvas(1, 0);
  const u32 c = m.r32(canvases);
  EXPECT_EQ(m.calls_to(g::TUL_GObjFree, 1), (Calls{{kGObj}}));
  EXPECT_EQ(m.r32(c + canvas_gobj), 0u);
  EXPECT_TRUE(m.at(g::GObjAttach).empty());
  Canvases u;
  u.m.answer(g::GObj_Create, 0);
  u.canvas(1, 0);
  EXPECT_TRUE(u.m.at(0x8036A590).empty());
  EXPECT_EQ(u.m.r32(u.m.r32(canvases) + canvas_gobj), 0u);
}

TEST(fn_803A60EC, ForgetsTheCameraOfTheFirstCanvasThatHasIt) {
  Canvases t;
  Machine& m = t.m;
  t.canvas(1, 0);
  t.canvas(2, 0);
  const u32 first = m.r32(canvases), second = m.r32(first + canvas_next);
  // With the same GObj in both canvases, the test can tell that the search stops at the first
  // match and leaves the second alone.
  m.w32(first + canvas_gobj, kGObj + 0x100);  // both with the second GObj
  EXPECT_EQ(off_stack(m.stores(ForgetCamera, {kGObj + 0x100})), (Strings{fmt::format("{:08X}: 00000000", first + 4)}));
  EXPECT_EQ(m.r32(second + canvas_gobj), kGObj + 0x100);
  EXPECT_TRUE(off_stack(m.stores(ForgetCamera, {0x80699999})).empty());
}

// A text created on canvas (id, index) with f1..f5.
u32 create_text(Machine& m, u32 id, i32 index) {
  // The five floats are 10.5, 20.5, 30.5, 40.5 and 50.5, which single precision holds exactly, so
  // they can be compared by their bits.
  for (u32 n = 1; n <= 5; ++n) m.f(n, 10.0 * n + 0.5);
  return m.call(Create, {id, u32(index)});
}

// Two canvases share the id 4, and index 1 must pick the second. Its values 41 to 44 and the class
// 0155 have to turn up in the GObj calls. Destroy is registered as the callback for the text, so
// freeing the GObj is what frees the text.
TEST(TUL_SisLib_803A5ACC, CreatesTheTextOnTheIndexedCanvasOfItsId) {
  Canvases t;
  Machine& m = t.m;
  t.canvas(4, 1, 0x0120, 0x31, 0x32, 0x33, 0x34);
  t.canvas(4, 1, 0x0155, 0x41, 0x42, 0x43, 0x44);
  const u32 text = m.r32(m.r32(free_head) + block_data);
  m.answer(g::GObj_Create, kGObj);
  EXPECT_EQ(create_text(m, 4, 1), text);
  EXPECT_EQ(m.calls_to(g::GObj_Create, 3), (Calls{{0x0155, 0x41, 0x42}}));
  EXPECT_EQ(m.calls_to(g::GObj_SetupGXLink, 4), (Calls{{kGObj, Render, 0x43, 0x44}}));
  EXPECT_EQ(m.calls_to(g::GObj_InitUserData, 4), (Calls{{kGObj, 0x55, Destroy, text}}));
  EXPECT_EQ(m.r32(texts), text);
  EXPECT_EQ(m.r32(text + gobj), kGObj);
  EXPECT_EQ(m.r8(text + sis_id), 4);
}

TEST(TUL_SisLib_803A5ACC, InitialisesEveryFieldInOrder) {
  Canvases t;
  Machine& m = t.m;
  const u32 first = create_text(m, 0x1207, -1);
  const u32 text = m.r32(m.r32(free_head) + block_data);
  // The filling covers the 160 bytes of a text, so a field left unwritten would not pass for zero.
  m.fill(text, 160, 0xEE);
  // The first float lies just above 1 in double precision and must be rounded to the single
  // 3F800000 when stored.
  for (u32 n = 1; n <= 5; ++n) m.f(n, n == 1 ? 1.0000000001 : 10.0 * n + 0.5);
  Strings stores = off_stack(m.stores(Create, {0x1207, u32(-1)}));
  EXPECT_EQ(m.r32(first + next), text) << "appended after the last text";
  const auto at = [text](u32 off, const char* bytes) { return fmt::format("{:08X}: {}", text + off, bytes); };
  // The list has 40 entries, and everything logged before them belongs to the allocation and the
  // linking. The colour bytes are written from the last to the first, and of the id 0x1207 just
  // the low byte 07 is kept.
  const Strings fields(stores.end() - 40, stores.end());
  EXPECT_EQ(fields, (Strings{at(next, "00000000"),
                             at(gobj, "00000000"),
                             at(pos_x, "3F800000"),
                             at(pos_y, "41A40000"),
                             at(pos_z, "41F40000"),
                             at(box_width, "42220000"),
                             at(box_height, "424A0000"),
                             at(clip_right, "00000000"),
                             at(clip_left, "00000000"),
                             at(clip_bottom, "00000000"),
                             at(clip_top, "00000000"),
                             at(scale_y, "3F800000"),
                             at(scale_x, "3F800000"),
                             at(str_buf, "00000000"),
                             at(stack, "00000000"),
                             at(text_data, "00000000"),
                             at(0x2F, "00"),
                             at(0x2E, "00"),
                             at(0x2D, "00"),
                             at(0x2C, "00"),
                             at(0x33, "FF"),
                             at(0x32, "FF"),
                             at(0x31, "FF"),
                             at(0x30, "FF"),
                             at(base_char_scale_y, "3F800000"),
                             at(base_char_scale_x, "3F800000"),
                             at(base_kerning_y, "00000000"),
                             at(base_kerning_x, "00000000"),
                             at(base_line_delay, "0000"),
                             at(base_char_delay, "0000"),
                             at(base_align, "00"),
                             at(base_fit, "00"),
                             at(base_proportional, "00"),
                             at(stack_size, "0000"),
                             at(stack_used, "0000"),
                             at(clip, "00"),
                             at(hidden, "00"),
                             at(depth_test, "00"),
                             at(draw_callback, "00000000"),
                             at(sis_id, "07")}));
}

TEST(TUL_SisLib_803A5ACC, ANegativeIndexMakesNoGObjAndAMissingCanvasReadsAddress0xA) {
  Canvases t;
  Machine& m = t.m;
  t.canvas(4, 1);
  const u32 text = create_text(m, 4, -1);
  EXPECT_EQ(m.r32(text + gobj), 0u);
  EXPECT_TRUE(m.at(g::GObj_Create).empty() && m.at(g::GObj_InitUserData).empty());
  // The id stands at offset 0xA of a canvas, and the search has reached the null end of the list,
  // so the read goes to 0 + 0xA. For id 4 just index 0 exists; for id 5 there is no canvas at all.
  EXPECT_EQ(m.stop_of(Create, {4, 1}), "unmapped read of 2 bytes at 0x0000000A");
  EXPECT_EQ(m.stop_of(Create, {5, 0}), "unmapped read of 2 bytes at 0x0000000A");
}

// Three texts T0, T1, T2 of canvas ids 1, 2, 1; T1 without a GObj, the
// others with one; T0 a dynamic text with a stream buffer and a stack.
struct Texts : Canvases {
  // T0 is the head of the text list and T2 its tail, so removal can be tried at both ends. The
  // last three are the data addresses of T0's buffer, of the stream it points to, and of its
  // stack.
  u32 t0, t1, t2, buf, stream, stk;
  Texts() {
    t0 = create_text(m, 1, -1);
    t1 = create_text(m, 2, -1);
    t2 = create_text(m, 1, -1);
    // The texts were made with index -1 and so have no GObj. These words are set by hand, which
    // means that no callback is registered for them.
    m.w32(t0 + gobj, kGObj);
    m.w32(t2 + gobj, kGObj + 0x200);
    buf = alloc(16);
    stream = alloc(128);
    stk = alloc(16);
    m.w32(buf + buf_start, stream);
    m.w32(t0 + str_buf, buf);
    m.w32(t0 + stack, stk);
  }
  std::vector<u32> text_list() {
    std::vector<u32> out;
    for (u32 x = m.r32(texts); x; x = m.r32(x + next)) out.push_back(x);
    return out;
  }
  // Looks for a data address among the used blocks; the tests use it to see whether an allocation
  // is still held.
  bool used(u32 data) {
    for (const auto& b : list(used_head))
      if (b[1] == data) return true;
    return false;
  }
};

TEST(TUL_SisLib_803A5A2C, UnlinksTheTextAndFreesItsBuffersItsStackAndItself) {
  Texts t;
  t.m.call(Destroy, {t.t0});
  EXPECT_EQ(t.text_list(), (std::vector<u32>{t.t1, t.t2}));
  for (const u32 p : {t.t0, t.buf, t.stream, t.stk}) EXPECT_FALSE(t.used(p)) << fmt::format("{:#x}", p);
  t.m.call(Destroy, {t.t2});
  EXPECT_EQ(t.text_list(), (std::vector<u32>{t.t1}));
  EXPECT_EQ(t.m.r32(t.t1 + next), 0u);
  EXPECT_TRUE(off_stack(t.m.stores(Destroy, {t.t2})).empty()) << "no longer on the list";
}

TEST(TUL_SisLib_803A5A2C, FreesTheStreamTheBufferTheStackThenTheTextEachFromItsOwnCall) {
  Texts t;
  // With Free stubbed nothing is really released, and the order of the calls can be read. The
  // buffer holds the pointer to the stream, so the stream goes before the buffer, and the text,
  // which holds the others, goes last.
  t.m.quiet({Free});
  t.m.call(Destroy, {t.t0});
  EXPECT_EQ(t.m.calls_to(Free, 1), (Calls{{t.stream}, {t.buf}, {t.stk}, {t.t0}}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Destroy, Free), (std::vector<u32>{4, 8, 12, 16}));
}

TEST(TUL_SisLib_803A5A2C, AStreamBufferWithoutAStreamFreesOnlyTheBuffer) {
  Texts t;
  // The stream block remains in use because Destroy finds it through this word alone and skips the
  // call when the word is 0.
  t.m.w32(t.buf + buf_start, 0);
  t.m.call(Destroy, {t.t0});
  EXPECT_TRUE(t.used(t.stream));
  EXPECT_FALSE(t.used(t.buf));
}

TEST(TUL_SisLib_803A5CC4, FreesTheGObjThenClearsTheFreedTextsGObjWord) {
  Texts t;
  Machine& m = t.m;
  // The stub does what freeing a real GObj leads to: it runs Destroy, the callback that Create
  // registers for a text. T1 has no GObj, so for it Remove must call Destroy directly.
  m.stub(g::TUL_GObjFree, [&m, &t](rt::Cpu&) { sub8::call_from_stub(m.cpu(), Destroy, {t.t0}); });
  m.call(Remove, {t.t0});
  EXPECT_EQ(m.calls_to(g::TUL_GObjFree, 1), (Calls{{kGObj}}));
  EXPECT_EQ(m.r32(t.t0 + gobj), 0u) << "written after the remover freed the block";
  EXPECT_EQ(t.text_list(), (std::vector<u32>{t.t1, t.t2}));
  m.call(Remove, {t.t1});
  EXPECT_EQ(t.text_list(), (std::vector<u32>{t.t2})) << "without a GObj it destroys the text itself";
  EXPECT_TRUE(off_stack(m.stores(Remove, {0x80699999})).empty());
}

TEST(TUL_SisLib_803A5D30, RemovesEveryText) {
  Texts t;
  t.m.call(RemoveAll);
  // T0 and T2 go through their GObjs and T1, without one, through Destroy. As the stubbed function
  // runs no callback, just T1 leaves the list.
  EXPECT_EQ(t.m.calls_to(g::TUL_GObjFree, 1), (Calls{{kGObj}, {kGObj + 0x200}}));
  EXPECT_EQ(t.text_list(), (std::vector<u32>{t.t0, t.t2})) << "the stand-in remover frees nothing";
  EXPECT_EQ(t.m.r32(t.t0 + gobj), 0u);
  EXPECT_EQ(t.m.r32(t.t2 + gobj), 0u);
}

TEST(TUL_SisLib_803A5DA0, RemovesTheTextsAndCanvasesOfAnIdWithThePreviousCanvasQuirk) {
  Texts t;
  Machine& m = t.m;
  t.canvas(7, 1);  // A
  t.canvas(1, 0);  // B, with a camera GObj
  t.canvas(1, 1);  // C
  const u32 a = m.r32(canvases), b = m.r32(a + canvas_next), c = m.r32(b + canvas_next);
  // Read before the call, because B's block is freed by it. B is the first to ask for a GObj, so
  // its camera has the same address as T0's GObj, kGObj; the call site 12 is what shows that the
  // third call is for the canvas.
  const u32 camera_gobj = m.r32(b + canvas_gobj);
  // A recognisable word in place of C's 0 shows where C's next is copied to.
  m.w32(c + canvas_next, 0x80688888);
  m.call(RemoveCanvas, {1});
  EXPECT_EQ(m.calls_to(g::TUL_GObjFree, 1), (Calls{{kGObj}, {kGObj + 0x200}, {camera_gobj}}))
      << "the texts' GObjs, then B's camera";
  EXPECT_EQ(testing::return_offsets(m.fixture(), RemoveCanvas, g::TUL_GObjFree), (std::vector<u32>{4, 4, 12}));
  EXPECT_EQ(m.r32(a + canvas_next), c) << "A still points at C's freed block";
  EXPECT_EQ(m.r32(b + canvas_next), 0x80688888u) << "B's freed block holds C's next";
  EXPECT_FALSE(t.used(b));
  EXPECT_FALSE(t.used(c));
  EXPECT_TRUE(t.used(a));
}

TEST(TUL_SisLib_803A5E70, RemovesEverythingAndEmptiesTheArenaKeepingTheSlots) {
  Texts t;
  Machine& m = t.m;
  t.canvas(7, 0);
  m.w32(slot_files + 8, 0x80670000);
  m.w32(slot_data + 8, 0x80680000);
  m.call(Clear);
  EXPECT_EQ(m.r32(canvases), 0u);
  EXPECT_EQ(m.r32(free_head), kArena);
  EXPECT_EQ(m.r32(used_head), 0u);
  // The arena is back to the single free block it had after InitArena: next 0, data 8100000C and
  // size 47F4. Unlike InitArena, this call leaves the file and data slots alone, so loaded files
  // stay usable.
  EXPECT_EQ(m.rbytes(kArena, 12), (std::vector<u8>{0, 0, 0, 0, 0x81, 0, 0, 0x0C, 0, 0, 0x47, 0xF4}));
  EXPECT_EQ(m.r32(slot_files + 8), 0x80670000u);
  EXPECT_EQ(m.r32(slot_data + 8), 0x80680000u);
  EXPECT_EQ(m.at(g::TUL_GObjFree).size(), 3u) << "two texts' GObjs and the canvas camera";
  EXPECT_EQ(testing::return_offsets(m.fixture(), Clear, g::TUL_GObjFree), (std::vector<u32>{4, 4, 12}));
}

// The slot number doubles as the canvas id, and the canvases of that id are removed even when the
// slot has no file. With a file, both words of the slot are cleared; without one the data word is
// left as it is.
TEST(TUL_SisLib_803A5F50, RemovesTheSlotsCanvasIdThenReleasesItsFile) {
  for (const u32 file : {0x80670000u, 0u}) {
    Canvases t;
    Machine& m = t.m;
    m.quiet({RemoveCanvas, ReleaseFile});
    m.w32(slot_files + 12, file);
    m.w32(slot_data + 12, 0x80680000);
    m.call(ReleaseSlot, {3});
    EXPECT_EQ(m.calls_to(RemoveCanvas, 1), (Calls{{3}}));
    EXPECT_EQ(m.calls_to(ReleaseFile, 1), (file ? Calls{{file}} : Calls{}));
    EXPECT_EQ(m.r32(slot_files + 12), 0u);
    EXPECT_EQ(m.r32(slot_data + 12), file ? 0u : 0x80680000u);
  }
}

TEST(TUL_SisLib_803A5FBC, ClearsThenReleasesEveryLoadedSlotAndReturnsTheArena) {
  Canvases t;
  Machine& m = t.m;
  m.quiet({Clear, ReleaseFile, g::TUL_Free});
  // Slots 1 and 4 are loaded and the others empty. Each data word has its own value, so a slot
  // cleared by mistake can be recognised.
  m.w32(slot_files + 4, 0x80671000);
  m.w32(slot_files + 16, 0x80674000);
  for (u32 i = 0; i < 5; ++i) m.w32(slot_data + 4 * i, 0x80680000 + i);
  m.mark();
  m.call(Shutdown);
  // Clear works inside the arena, so the arena is returned last.
  EXPECT_EQ(m.order({Clear, ReleaseFile, g::TUL_Free}),
            (std::vector<u32>{Clear, ReleaseFile, ReleaseFile, g::TUL_Free}));
  EXPECT_EQ(m.calls_to(ReleaseFile, 1), (Calls{{0x80671000}, {0x80674000}}));
  EXPECT_EQ(m.calls_to(g::TUL_Free, 1), (Calls{{kArena}}));
  EXPECT_EQ(m.r32(slot_data + 4), 0u);
  EXPECT_EQ(m.r32(slot_data + 16), 0u);
  EXPECT_EQ(m.r32(slot_data + 8), 0x80680002u) << "an empty slot keeps its data word";
}

TEST(TUL_SisLib_803A62A0, LoadsTheFileAndFindsItsPublicData) {
  Canvases t;
  Machine& m = t.m;
  m.answer(LoadFile, 0x80670000);
  m.answer(g::TUL_ArchiveGetPublicAddress, 0x80680000);
  // The slot number is an index into two word arrays, so slot 2 is found at offset 8 in both. The
  // two names are passed on as addresses and need no text behind them here.
  m.call(LoadSlot, {2, 0x80690000, 0x80691000});
  EXPECT_EQ(m.calls_to(LoadFile, 1), (Calls{{0x80690000}}));
  EXPECT_EQ(m.calls_to(g::TUL_ArchiveGetPublicAddress, 2), (Calls{{0x80670000, 0x80691000}}));
  EXPECT_EQ(m.r32(slot_files + 8), 0x80670000u);
  EXPECT_EQ(m.r32(slot_data + 8), 0x80680000u);
  EXPECT_TRUE(m.at(g::OSVozaz).empty());
}

TEST(TUL_SisLib_803A62A0, AMissingFileOrSymbolIsReportedWithItsName) {
  Canvases t;
  Machine& m = t.m;
  m.quiet({g::OSReport});
  m.answer(LoadFile, 0);
  m.answer(g::TUL_ArchiveGetPublicAddress, 0);
  m.call(LoadSlot, {2, 0x80690000, 0x80691000});
  // A missing file does not end the call: the archive 0 is still searched for the symbol, so both
  // reports appear, each with the name that was not found.
  EXPECT_EQ(m.calls_to(g::OSReport, 2), (Calls{{0x8040C530, 0x80690000}, {0x8040C54C, 0x80691000}}));
  // On PowerPC a variadic call also tells the callee whether floating-point registers carry
  // arguments. These reports pass just a format and a name, so the answer has to be no.
  for (const auto& call : m.at(g::OSReport)) EXPECT_FALSE(call.float_args());
  EXPECT_EQ(m.calls_to(g::OSVozaz, 3), (Calls{{kFile, 586, kMessage}, {kFile, 591, kMessage}}));
  EXPECT_EQ(m.calls_to(g::TUL_ArchiveGetPublicAddress, 2), (Calls{{0, 0x80691000}})) << "the symbol asked for";
}

TEST(TUL_SisLib_803A6368, PointsTheTextAtItsEntryResetsTheStateAndGivesItAFreshStack) {
  Texts t;
  Machine& m = t.m;
  const u32 x = t.t0;
  m.w8(x + sis_id, 3);
  m.w32(slot_data + 12, 0x80680000);
  // The slot's data is a table of words, so entry 5 lies 20 bytes in, and its content becomes the
  // text's stream.
  m.w32(0x80680000 + 4 * 5, 0x80681234);
  m.bytes(x + base_color, {1, 2, 3, 4});
  // These are the bits of a signalling NaN. The copy to char_scale_x must keep them exactly; a
  // conversion between float and double on the way would usually set the quiet bit and give
  // 7FE00001.
  m.w32(x + base_char_scale_x, 0x7FA00001);
  m.wf(x + base_char_scale_y, 2);
  m.wf(x + base_kerning_x, -12);
  m.wf(x + base_kerning_y, 3);
  m.w16(x + base_char_delay, 9);
  m.w16(x + base_line_delay, 11);
  m.w8(x + base_align, 2);
  m.w8(x + base_proportional, 1);
  m.w8(x + base_fit, 1);
  m.w8(x + reveal_stop, 1);
  m.w16(x + stack_used, 5);
  m.w16(x + stack_size, 32);
  // If the stack were still next to the head, freeing it would merge it there and no hole of 16
  // bytes would remain for the new stack to take.
  t.alloc(8);  // the old stack is no longer the newest block
  const Strings stores = coalesce(off_stack(m.stores(Reset, {x, 5})));
  EXPECT_EQ(m.r32(x + text_data), 0x80681234u);
  const auto at = [x](u32 off, const char* bytes) { return fmt::format("{:08X}: {}", x + off, bytes); };
  // Neighbouring writes are joined in the logged list, so the expected list has to be joined in
  // the same way. The base values are copied to the current ones, while the positions, the reveal
  // state and the used stack start again at 0.
  const Strings fields = coalesce({at(text_data, "80681234"), at(reveal_pos, "00000000"), at(cursor_y, "00000000"),
                                   at(cursor_x, "00000000"), at(color, "01020304"), at(char_scale_x, "7FA00001"),
                                   at(char_scale_y, "40000000"), at(kerning_x, "C1400000"), at(kerning_y, "40400000"),
                                   at(char_delay, "0009"), at(line_delay, "000B"), at(align, "02"),
                                   at(proportional, "01"), at(fit, "01"), at(stack_used, "0000"),
                                   at(reveal_count, "00000000"), at(reveal_wait, "00000000"), at(reveal_stop, "00")});
  ASSERT_GE(stores.size(), fields.size());
  // Just the beginning is compared, since the stores after it come from freeing the old stack,
  // taking the new one and clearing it.
  EXPECT_EQ(Strings(stores.begin(), stores.begin() + fields.size()), fields);
  const u32 fresh = m.r32(x + stack);
  EXPECT_EQ(fresh, t.stk) << "the old stack is freed first, then taken back by the exact fit";
  EXPECT_TRUE(t.used(fresh));
  EXPECT_EQ(m.r16(x + stack_size), 16);
  EXPECT_EQ(m.rbytes(fresh, 16), std::vector<u8>(16, 0));
  EXPECT_EQ(stores.back(), fmt::format("{:08X}: {}", fresh, std::string(32, '0'))) << "zeroed byte by byte";
}

TEST(TUL_SisLib_803A6368, AnEmptySlotKeepsTheStreamAndANullStackIsNotFreed) {
  Texts t;
  Machine& m = t.m;
  const u32 x = t.t1;
  // Slot 4 has held no data since InitArena, so there is no table to look in and the stream set
  // below must survive.
  m.w8(x + sis_id, 4);
  m.w32(x + text_data, 0x80685555);
  const std::size_t used_before = t.list(used_head).size();
  m.call(Reset, {x, 0});
  EXPECT_EQ(m.r32(x + text_data), 0x80685555u);
  // T1 had no stack, so nothing is given back, and the new stack adds exactly one used block.
  EXPECT_EQ(t.list(used_head).size(), used_before + 1);
}

}  // namespace
}  // namespace korv::game::sub12::text
