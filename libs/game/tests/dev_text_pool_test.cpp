// The developer text windows' pool and lists: the free list as the pool set-up
// chains it, creation (ids at their bounds, the id check against the draw
// list only, the full-register buffer size, the empty pool's report and
// assertion), the ordered draw list and removal back to the pool.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "dev_text_bench.h"
#include "game/records/dev_text.h"

// Inside the bench's namespace, so that its names win over those of other
// files of a unity batch.
namespace korv::game::dev_text_bench {
namespace {
namespace dev_text_pool {

constexpr u32 kStack = testing::kStackTop;

// The stores of a log outside the guest stack and the cell buffers (which
// the clearing stand-in writes).
std::vector<std::string> off_stack(const mem::WriteLog& log) {
  mem::WriteLog kept;
  // Addresses from 0x81000000 up count as stack, and the range from kBuffer up to kStrings as
  // cells. A test that checks stores to a variable in that range must read the log directly, as
  // this drops them.
  for (const auto& e : log)
    if (e.addr < 0x81000000 && (e.addr < kBuffer || e.addr >= kStrings)) kept.push_back(e);
  return testing::store_texts(kept);
}

// Follows the link at offset 48 from the draw list head. The limit of 40 is above the pool's 32
// records, so a list that loops by mistake ends in a failed comparison and not in a hang.
std::vector<u32> draw_order(TextBench& b) {
  std::vector<u32> out;
  for (u32 w = rt::read32(b.cpu(), kDrawList); w != 0 && out.size() < 40; w = rt::read32(b.cpu(), w + 48))
    out.push_back(w);
  return out;
}

TEST(DevTextPool, TheRecordLayoutIsTheWindowsOwn) {
  // The bench writes records by plain offsets, so this table ties those numbers to the named
  // fields. A field that moves fails here first.
  const std::pair<u32, u32> fields[] = {
      {dev_text::x, 0},         {dev_text::y, 2},          {dev_text::columns, 4},    {dev_text::rows, 5},
      {dev_text::cursor_x, 6},  {dev_text::cursor_y, 7},   {dev_text::scale_x, 8},    {dev_text::scale_y, 12},
      {dev_text::bg_color, 16}, {dev_text::colors, 20},    {dev_text::id, 36},        {dev_text::line_width, 37},
      {dev_text::flags, 38},    {dev_text::cursor_timer_color_slot, 39}, {dev_text::buffer, 40},
      {dev_text::prev, 44},     {dev_text::next, 48},      {dev_text::kSize, kRecordSize}};
  for (const auto& [field, offset] : fields) EXPECT_EQ(field, offset);
  EXPECT_EQ(dev_text::kCursorShown, 0x10);
  EXPECT_EQ(dev_text::kNoWrap, 0x20);
  EXPECT_EQ(dev_text::kBackgroundHidden, 0x40);
  EXPECT_EQ(dev_text::kTextHidden, 0x80);
}

TEST(DevTextPool, InitPoolChainsEveryRecordInOrderAndLeavesTheRestAlone) {
  TextBench b;
  rt::Cpu& c = b.cpu();
  // Fills all 32 records with 0xEE so that a byte the set-up leaves alone can be told from one it
  // sets to zero.
  for (u32 i = 0; i < 32 * kRecordSize; ++i) rt::write8(c, kPool + i, 0xEE);
  // Both heads start as nonzero junk, which shows that the set-up overwrites them without reading
  // the old lists.
  rt::write32(c, kDrawList, 0x80123456);
  rt::write32(c, kPoolHead, 0x80654321);
  mem::WriteLog log;
  b.run(kInitPool, {}, &log);

  std::vector<std::string> expected{fmt::format("{:08X}: 00000000", record(0) + 44)};
  auto word = [](u32 v) { return fmt::format("{:08X}", v); };
  // For k = 0 this expects record 1's back link to name record 0, then record 0's forward link to
  // name record 1. The 31 rounds make 62 stores, and with the one before and the three after, 66
  // in all.
  for (u32 k = 0; k < 31; ++k) {
    expected.push_back(fmt::format("{:08X}: {}", record(k + 1) + 44, word(record(k))));
    expected.push_back(fmt::format("{:08X}: {}", record(k) + 48, word(record(k + 1))));
  }
  expected.push_back(fmt::format("{:08X}: 00000000", record(31) + 48));
  expected.push_back(fmt::format("{:08X}: {}", kPoolHead, word(kPool)));
  expected.push_back(fmt::format("{:08X}: 00000000", kDrawList));
  EXPECT_EQ(testing::store_texts(log), expected);
  // Fields other than the two links keep the fill: the id at 36 and the buffer address at 40 are
  // spot checks.
  EXPECT_EQ(rt::read8(c, record(5) + 36), 0xEE);
  EXPECT_EQ(rt::read32(c, record(5) + 40), 0xEEEEEEEEu);
}

TEST(DevTextPool, CreateTakesTheFirstFreeRecordAndStoresItsFieldsInOrder) {
  TextBench b;
  rt::Cpu& c = b.cpu();
  b.run(kInitPool, {});
  // Twenty bytes cover both colour sources, as kWhite lies 4 bytes after kCyan. The background
  // gets C0 to C3 and the four text colours C4 to D3.
  for (u32 i = 0; i < 20; ++i) rt::write8(c, kCyan + i, u8(0xC0 + i));
  // Starting from 0xFF makes the update of byte 39 visible in two steps: the counter bits are
  // cleared first, leaving 03, then the colour slot, leaving 00. Byte 38 is replaced as a whole by
  // 10.
  rt::write8(c, record(0) + 39, 0xFF);
  rt::write8(c, record(0) + 38, 0xFF);
  // Columns and rows come from the low bytes; the clear's size from the full
  // registers.
  mem::WriteLog log;
  // The oversized clear covers 0x103 * 0x102 * 2 = 133644 bytes, or 0x20A0C. That ends below
  // kStrings, so off_stack drops all of it from the log.
  const u32 w = b.run(kCreate, {0x123456FF, 0xABCDFFF8, 0x00010203, 0x103, 0x102, kBuffer}, &log);
  ASSERT_EQ(w, record(0));

  const std::vector<std::string> outside_stack = off_stack(log);
  auto at = [&](u32 off, const char* bytes) { return fmt::format("{:08X}: {}", w + off, bytes); };
  // The new pool head is stored before any field of the record, and the buffer address comes last.
  const std::vector<std::string> expected{
      fmt::format("{:08X}: {:08X}", kPoolHead, record(1)),
      at(0, "FFF8"), at(2, "0203"), at(4, "03"), at(5, "02"), at(6, "00"), at(7, "00"),
      at(8, "41200000"), at(12, "41800000"),
      at(16, "C0C1C2C3"), at(20, "C4C5C6C7"), at(24, "C8C9CACB"), at(28, "CCCDCECF"),
      at(32, "D0D1D2D3"), at(36, "FF"), at(37, "0A"), at(38, "10"), at(39, "03"), at(39, "00"),
      at(44, "00000000"), at(48, "00000000"),
      fmt::format("{:08X}: 80A00000", w + 40)};
  EXPECT_EQ(outside_stack, expected);

  // The colours pass through the 96-byte frame's temporaries.
  const u32 sp = kStack - 96;
  EXPECT_EQ(rt::read32(c, sp + 52), 0xC0C1C2C3u);
  EXPECT_EQ(rt::read32(c, sp + 8), 0xC0C1C2C3u);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(rt::read32(c, sp + 12 + 4 * k), rt::read32(c, kWhite + 4 * k)) << k;

  const auto clears = b.f.calls_to(kMemzero);
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].arg(3), kBuffer);
  EXPECT_EQ(clears[0].arg(4), 0x103u * 0x102u * 2u);
  // Creation does not show the window.
  EXPECT_EQ(rt::read32(c, kDrawList), 0u);
}

TEST(DevTextPool, AnIdOnTheDrawListRefusesCreationByItsLowByteOnly) {
  struct Case {
    const char* what;
    u8 shown_id;
    u32 r3;
    bool refused;
  };
  const Case cases[] = {
      {"same id", 5, 5, true},
      {"id 0", 0, 0, true},
      {"id 0x7F", 0x7F, 0x7F, true},
      {"0x80 against a sign-extended r3", 0x80, 0xFFFFFF80, true},
      {"0x80 against a clean r3", 0x80, 0x80, true},
      {"0xFF matched by 0x1FF", 0xFF, 0x1FF, true},
      {"high bits differ but the byte does not", 0x12, 0xABCD0012, true},
      {"0x80 is not 0x7F", 0x80, 0x7F, false},
      {"0x00 against 0x101", 0x00, 0x101, false},
  };
  // The cases turn on the low byte alone: 0x1FF matches a shown 0xFF, while 0x101 is id 1 and does
  // not match 0.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TextBench b;
    rt::Cpu& c = b.cpu();
    b.run(kInitPool, {});
    // Two shown windows; the one that matches is the second.
    const u32 first = b.run(kCreate, {k.shown_id == 0x40 ? 0x41u : 0x40u, 0, 0, 1, 1, kBuffer});
    // Nothing is shown yet, so neither of these two creations can be refused for its id.
    const u32 second = b.run(kCreate, {k.shown_id, 0, 0, 1, 1, kBuffer + 0x100});
    b.run(kShow, {0, first});
    b.run(kShow, {0, second});
    const u32 head = rt::read32(c, kPoolHead);
    // Forgets the calls made while setting up, as creating the two windows already called the
    // clearing routine.
    b.f.clear_calls();
    mem::WriteLog log;
    const u32 w = b.run(kCreate, {k.r3, 1, 2, 3, 4, kBuffer + 0x200}, &log);
    if (k.refused) {
      EXPECT_EQ(w, 0u);
      // A refusal leaves no trace: the result is 0, the pool keeps its head, nothing is stored
      // outside the stack and no callee is reached, so the caller's buffer is not cleared either.
      EXPECT_EQ(rt::read32(c, kPoolHead), head);
      EXPECT_EQ(off_stack(log), std::vector<std::string>{});
      EXPECT_TRUE(b.f.calls().empty());
    } else {
      // An accepted window is the record that headed the pool before the call.
      EXPECT_EQ(w, head);
    }
  }
}

TEST(DevTextPool, AWindowCreatedButNotShownDoesNotBlockItsId) {
  TextBench b;
  b.run(kInitPool, {});
  EXPECT_EQ(b.run(kCreate, {9, 0, 0, 2, 2, kBuffer}), record(0));
  // Ids are looked up on the draw list alone, so two unshown windows may carry the same id and
  // take successive records.
  EXPECT_EQ(b.run(kCreate, {9, 0, 0, 2, 2, kBuffer + 0x40}), record(1));
}

TEST(DevTextPool, The33rdWindowReportsAssertsAndReturnsZero) {
  TextBench b;
  rt::Cpu& c = b.cpu();
  b.f.stub(kOSReport);
  // With the assertion stubbed to return, the function runs on to its end and its result for an
  // empty pool can be checked.
  b.f.stub(kAssert);
  b.run(kInitPool, {});
  // One-cell windows need 2 bytes each, so buffers 2 bytes apart do not overlap. Records are
  // handed out in pool order, record 0 first.
  for (u32 k = 0; k < 32; ++k) ASSERT_EQ(b.run(kCreate, {k, 0, 0, 1, 1, kBuffer + 2 * k}), record(k)) << k;
  EXPECT_EQ(rt::read32(c, kPoolHead), 0u);
  b.f.clear_calls();
  // Sets the whole condition register beforehand. Under the PowerPC convention one of its bits
  // tells a variadic callee that floating-point arguments follow, so the report call passes the
  // check below only if the code clears that bit itself.
  c.regs.cr = 0xFFFFFFFF;
  mem::WriteLog log;
  EXPECT_EQ(b.run(kCreate, {40, 0, 0, 1, 1, kBuffer + 0x80}, &log), 0u);
  const auto& calls = b.f.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, kOSReport);
  EXPECT_EQ(calls[0].arg(3), 0x803FDC80u);
  EXPECT_FALSE(calls[0].float_args());
  EXPECT_EQ(calls[1].target, kAssert);
  EXPECT_EQ(calls[1].arg(3), 0x803FDC98u);
  EXPECT_EQ(calls[1].arg(4), 309u);
  EXPECT_EQ(calls[1].arg(5), 0x804D5A00u);
  // Running out stores nothing outside the stack, so the pool head stays zero and later calls meet
  // the same empty pool.
  EXPECT_EQ(off_stack(log), std::vector<std::string>{});
}

TEST(DevTextPool, ShowKeepsTheDrawListInIdOrderEqualIdsInShowingOrder) {
  struct Case {
    const char* what;
    std::vector<u8> ids;           // shown in this order
    std::vector<u32> drawn;        // indices into ids, in draw order
  };
  const Case cases[] = {
      {"5 then 3", {5, 3}, {1, 0}},
      {"5, 3, then another 3", {5, 3, 3}, {1, 2, 0}},
      {"ascending", {1, 2, 3}, {0, 1, 2}},
      {"signed: 0x80 before 0x7F", {0x7F, 0x80}, {1, 0}},
      {"signed: 0xFF (-1) before 0", {0, 0xFF}, {1, 0}},
      {"into the middle", {1, 9, 4}, {0, 2, 1}},
      {"equal to the head goes behind it", {4, 4}, {0, 1}},
  };
  // In the case 5, 3, 3 the first 3 goes before the 5 and the second 3 behind its equal, so the
  // indices are drawn 1, 2, 0. Ids compare as signed bytes, which puts 0x80 (-128) ahead of 0x7F
  // (127).
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TextBench b;
    b.run(kInitPool, {});
    std::vector<u32> windows;
    // All created before any is shown: creation refuses an id already shown.
    for (std::size_t i = 0; i < k.ids.size(); ++i)
      windows.push_back(b.run(kCreate, {0x100u | k.ids[i], 0, 0, 1, 1, kBuffer + 0x10 * u32(i)}));
    // The junk in r3 shows that Show does not use it: the list head is one it supplies itself.
    for (const u32 w : windows) b.run(kShow, {0xDEADBEEF, w});
    std::vector<u32> expected;
    for (u32 i : k.drawn) expected.push_back(windows[i]);
    EXPECT_EQ(draw_order(b), expected);
  }
}

TEST(DevTextPool, AddToListWritesOnlyTheLinksItNames) {
  TextBench b;
  rt::Cpu& c = b.cpu();
  // A head away from kDrawList shows that the insertion works on whichever list it is given.
  const u32 head = 0x80A30000;
  const u32 a = b.window(0, {.id = 2}), z = b.window(1, {.id = 8}), t = b.window(2, {.id = 5});
  rt::write32(c, head, 0);
  mem::WriteLog log;
  // Empty list: the head only.
  b.run(kAddToList, {head, a}, &log);
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{fmt::format("{:08X}: {:08X}", head, a)});
  // 8 is above 2, so z goes to the tail; this leaves the pair that t, with id 5, is then put
  // between.
  b.run(kAddToList, {head, z});
  // Between: t.next = z, a.next = t, t.prev = a; z.prev is not written.
  rt::write32(c, z + 44, 0x11111111);
  // The junk in t's back link shows that the insertion writes that link instead of relying on it
  // being zero.
  rt::write32(c, t + 44, 0x22222222);
  b.run(kAddToList, {head, t}, &log);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].addr, t + 48);
  EXPECT_EQ(log[1].addr, a + 48);
  EXPECT_EQ(log[2].addr, t + 44);
  EXPECT_EQ(rt::read32(c, t + 48), z);
  EXPECT_EQ(rt::read32(c, a + 48), t);
  EXPECT_EQ(rt::read32(c, t + 44), a);
  EXPECT_EQ(rt::read32(c, z + 44), 0x11111111u);
  // In front of the head: next, prev, then the head.
  const u32 front = b.window(3, {.id = 1});
  // The back link starts as junk here too, so the zero expected below must have been stored by the
  // insertion: the first window of a list has no predecessor.
  rt::write32(c, front + 44, 0x33333333);
  b.run(kAddToList, {head, front}, &log);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].addr, front + 48);
  EXPECT_EQ(log[1].addr, front + 44);
  EXPECT_EQ(log[2].addr, head);
  EXPECT_EQ(rt::read32(c, front + 44), 0u);
  EXPECT_EQ(rt::read32(c, head), front);
}

TEST(DevTextPool, ShowHandsTheDrawListHeadAndTheWindowToTheListInsertion) {
  TextBench b;
  // The insertion is stubbed, so the window address is never followed and need not hold a record.
  b.f.stub(kAddToList);
  b.run(kShow, {0x12345678, 0x80A20000});
  const auto calls = b.f.calls_to(kAddToList);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), kDrawList);
  EXPECT_EQ(calls[0].arg(4), 0x80A20000u);
  // Show opens a stack frame of 8 bytes before it calls.
  EXPECT_EQ(calls[0].sp, testing::kStackTop - 8);
  EXPECT_EQ(calls[0].lr, site(kShow, 0));
}

TEST(DevTextPool, RemoveUnlinksThroughTheHandleAndPushesOntoThePool) {
  struct Case {
    const char* what;
    u32 removed;  // 0 head, 1 middle, 2 tail of three listed windows
  };
  for (const Case k : {Case{"the first", 0}, Case{"a middle one", 1}, Case{"the last", 2}}) {
    SCOPED_TRACE(k.what);
    TextBench b;
    rt::Cpu& c = b.cpu();
    // Three windows linked both ways by hand, the pool holding record 10.
    u32 w[3];
    // Ids 0, 1 and 2 are out of the way of id 50, which the creation at the end asks for.
    for (u32 i = 0; i < 3; ++i) w[i] = b.window(i, {.id = u8(i)});
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, w[i] + 44, i > 0 ? w[i - 1] : 0);
      rt::write32(c, w[i] + 48, i < 2 ? w[i + 1] : 0);
    }
    rt::write32(c, kDrawList, w[0]);
    rt::write32(c, kPoolHead, record(10));
    const u32 handle = 0x80A30000;
    // Remove works from a variable that holds the window. For a window with a predecessor that
    // variable is not written, and it goes on naming the removed window.
    rt::write32(c, handle, w[k.removed]);
    const u32 t = w[k.removed];
    const u32 prev = k.removed > 0 ? w[k.removed - 1] : 0, next = k.removed < 2 ? w[k.removed + 1] : 0;
    mem::WriteLog log;
    b.run(kRemove, {handle}, &log);
    std::vector<u32> addrs;
    for (const auto& e : log) addrs.push_back(e.addr);
    // The expected order of stores, for the middle window: w[2]'s back link, w[0]'s forward link,
    // then w[1]'s own forward and back links, and the pool head last. A window without a successor
    // skips the first of these, and one without a predecessor has the handle written in place of
    // the second.
    std::vector<u32> expected;
    if (next) expected.push_back(next + 44);
    expected.push_back(prev ? prev + 48 : handle);
    expected.insert(expected.end(), {t + 48, t + 44, kPoolHead});
    EXPECT_EQ(addrs, expected);
    if (next) {
      EXPECT_EQ(rt::read32(c, next + 44), prev);
    }
    EXPECT_EQ(rt::read32(c, prev ? prev + 48 : handle), next);
    // The removed window goes to the front of the free list, in front of record 10, which was the
    // head until then.
    EXPECT_EQ(rt::read32(c, t + 48), record(10));
    EXPECT_EQ(rt::read32(c, t + 44), 0u);
    EXPECT_EQ(rt::read32(c, kPoolHead), t);
    // The draw list head is the caller's business, not Remove's.
    EXPECT_EQ(rt::read32(c, kDrawList), w[0]);
    // A removed window comes back from the next creation.
    EXPECT_EQ(b.run(kCreate, {50, 0, 0, 1, 1, kBuffer + 0x300}), t);
  }
}

TEST(DevTextPool, SetupStoresItsArgumentsMakesTheCameraObjectPoolAndDrawingObject) {
  // The second pass makes object creation fail, with 0 as its result.
  for (const u32 object : {0x80B00000u, 0u}) {
    SCOPED_TRACE(object ? "object made" : "no object");
    TextBench b;
    rt::Cpu& c = b.cpu();
    b.f.stub(kCreateCObj);
    b.f.stub(kInitPool);
    b.f.stub(kGObjCreate, [object](rt::Cpu& cc) { cc.regs.gpr[3] = object; });
    b.f.stub(kSetupGXLink);
    // Nonzero junk in both variables shows that they are overwritten even when no object is made.
    rt::write32(c, kCObj, 0x80777777);
    rt::write32(c, kGObj, 0x80888888);
    mem::WriteLog log;
    // The arguments differ in their upper and lower parts, so the checks below can tell a full
    // register from a cut one. The camera set-up gets the first four whole, while the object
    // creation gets 0x2222, 0xF4 and 0xF6.
    const u32 r3 = b.run(kSetup, {0x11112222, 0x333333F4, 0x555555F6, 0x777777F8, 0x999999FA, 0xBBBBBBFC}, &log);
    EXPECT_EQ(r3, object);
    std::vector<u32> addrs;
    for (const auto& e : log)
      if (e.addr < 0x81000000) addrs.push_back(e.addr);
    // The first five arguments are stored as whole words in order, then the camera object and last
    // the drawing object. Stores to the stack are left out.
    EXPECT_EQ(addrs, (std::vector<u32>{0x804D6E24, 0x804D6E28, 0x804D6E2C, 0x804D6E30, 0x804D6E34, kCObj, kGObj}));
    EXPECT_EQ(rt::read32(c, 0x804D6E24), 0x11112222u);
    EXPECT_EQ(rt::read32(c, 0x804D6E34), 0x999999FAu);
    EXPECT_EQ(rt::read32(c, kCObj), 0u);
    EXPECT_EQ(rt::read32(c, kGObj), object);
    const auto& calls = b.f.calls();
    // Without an object the drawing link is skipped, as there is nothing to attach it to: three
    // calls and not four.
    ASSERT_EQ(calls.size(), object ? 4u : 3u);
    EXPECT_EQ(calls[0].target, kCreateCObj);
    EXPECT_EQ(calls[0].arg(3), 0x11112222u);
    EXPECT_EQ(calls[0].arg(4), 0x333333F4u);
    EXPECT_EQ(calls[0].arg(5), 0x555555F6u);
    EXPECT_EQ(calls[0].arg(6), 0x777777F8u);
    EXPECT_EQ(calls[0].arg(7), 0xFCu);
    EXPECT_EQ(calls[1].target, kInitPool);
    EXPECT_EQ(calls[2].target, kGObjCreate);
    EXPECT_EQ(calls[2].arg(3), 0x2222u);
    EXPECT_EQ(calls[2].arg(4), 0xF4u);
    EXPECT_EQ(calls[2].arg(5), 0xF6u);
    if (object) {
      EXPECT_EQ(calls[3].target, kSetupGXLink);
      EXPECT_EQ(calls[3].arg(3), object);
      EXPECT_EQ(calls[3].arg(4), kDrawAll);
      EXPECT_EQ(calls[3].arg(5), 0xF8u);
      EXPECT_EQ(calls[3].arg(6), 0xFAu);
    }
    EXPECT_EQ(b.run(kGetGObj, {}), object);
  }
}

TEST(DevTextPool, CreateCObjStopsAtEachFailureAndSetsTheRenderMaskByTheShift) {
  constexpr u32 kFree = kGObjFree;
  constexpr u32 kObject = 0x80B00000, kCamera = 0x80B10000;
  struct Case {
    const char* what;
    u32 object, camera;
    std::vector<u32> callees;
  };
  // The list of callees shows where each path ends. When the camera cannot be loaded, the object
  // already made is freed again, so a failure does not leak it.
  const Case cases[] = {
      {"no object", 0, kCamera, {kGObjCreate}},
      {"no camera", kObject, 0, {kGObjCreate, kLoadDesc, kFree}},
      {"both", kObject, kCamera, {kGObjCreate, kLoadDesc, kAttach, kGXLinkMax, kShl2i}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TextBench b;
    rt::Cpu& c = b.cpu();
    b.f.stub(kGObjCreate, [&](rt::Cpu& cc) { cc.regs.gpr[3] = k.object; });
    b.f.stub(kLoadDesc, [&](rt::Cpu& cc) { cc.regs.gpr[3] = k.camera; });
    b.f.stub(kFree);
    b.f.stub(kAttach);
    b.f.stub(kGXLinkMax);
    // Shifts the 64-bit value held in r3 (high) and r4 (low) left by r5 and returns it in the same
    // pair. The count is masked to 63 because a wider shift is undefined in C++.
    b.f.stub(kShl2i, [](rt::Cpu& cc) {
      const u64 v = ((u64(cc.regs.gpr[3]) << 32) | cc.regs.gpr[4]) << (cc.regs.gpr[5] & 63);
      cc.regs.gpr[3] = u32(v >> 32);
      cc.regs.gpr[4] = u32(v);
    });
    rt::write8(c, 0x804D784B, 0x5C);
    // A known pattern in the object's 64-bit mask shows whether a path wrote it.
    rt::write64(c, kObject + 0x20, 0xAAAAAAAAAAAAAAAAull);
    // A shift of 37 passes the 32-bit boundary: the result is 0x20 in the high word and 0 in the
    // low one, so swapped halves or a 32-bit shift would be caught. The ids carry extra high bits
    // to show the cut to 0x1234, 0xFE and 0xFD.
    b.run(kCreateCObj, {0xABCD1234, 0x1FE, 0x2FD, 37, 0x3FC});
    std::vector<u32> callees;
    for (const auto& call : b.f.calls()) callees.push_back(call.target);
    EXPECT_EQ(callees, k.callees);
    const auto& calls = b.f.calls();
    EXPECT_EQ(calls[0].arg(3), 0x1234u);
    EXPECT_EQ(calls[0].arg(4), 0xFEu);
    EXPECT_EQ(calls[0].arg(5), 0xFDu);
    if (k.object && !k.camera) {
      // The free call must get the object itself and not the failed camera result.
      EXPECT_EQ(calls[2].arg(3), kObject);
    }
    if (k.object && k.camera) {
      EXPECT_EQ(calls[1].arg(3), 0x803FDC48u);
      EXPECT_EQ(calls[2].arg(3), kObject);
      EXPECT_EQ(calls[2].arg(4), 0x5Cu);
      EXPECT_EQ(calls[2].arg(5), kCamera);
      EXPECT_EQ(calls[3].arg(3), kObject);
      EXPECT_EQ(calls[3].arg(4), 0x803910D8u);
      EXPECT_EQ(calls[3].arg(5), 0xFCu);
      // The value to shift is 1 as a 64-bit pair: high word 0 in r3, low word 1 in r4.
      EXPECT_EQ(calls[4].arg(3), 0u);
      EXPECT_EQ(calls[4].arg(4), 1u);
      EXPECT_EQ(calls[4].arg(5), 37u);
      EXPECT_EQ(rt::read64(c, kObject + 0x20), 1ull << 37);
    } else if (k.object) {
      // Freeing the object leaves its mask as it was.
      EXPECT_EQ(rt::read64(c, kObject + 0x20), 0xAAAAAAAAAAAAAAAAull);
    }
  }
}

TEST(DevTextPool, StrLenAndNumToStr) {
  TextBench b;
  // A null address counts as length 0, the same as an empty string.
  EXPECT_EQ(b.run(kStrLen, {0}), 0u);
  EXPECT_EQ(b.run(kStrLen, {b.text("")}), 0u);
  EXPECT_EQ(b.run(kStrLen, {b.text("abc de")}), 6u);
  struct Case {
    i32 n;
    const char* text;
  };
  // The most negative value stays negative after negation; its digits come
  // out as '0' minus each digit.
  const Case cases[] = {{-305, "-305"}, {7, "7"}, {0, "0"}, {10, "10"}, {-9, "-9"}, {-10, "-10"},
                        {2147483647, "2147483647"}, {123456, "123456"}, {i32(0x80000000), "-./,),(-*,("}};
  // For -2147483648 the first digit is '0' - 2, which is '.', then '0' - 1, which is '/', and so
  // on down to '0' - 8, which is '('. The minus sign itself is written as usual.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    const u32 at = 0x80A50000;
    // The longest result has 11 characters and a terminator, so the 16 filled bytes leave room to
    // see that nothing is written past the end.
    for (u32 i = 0; i < 16; ++i) rt::write8(b.cpu(), at + i, 0x77);
    b.run(kNumToStr, {u32(k.n), at});
    std::string out;
    for (u32 i = 0; i < 16 && rt::read8(b.cpu(), at + i); ++i) out += char(rt::read8(b.cpu(), at + i));
    EXPECT_EQ(out, k.text);
    EXPECT_EQ(rt::read8(b.cpu(), at + u32(out.size()) + 1), 0x77) << "only the terminator follows";
  }
}

}  // namespace dev_text_pool
}  // namespace
}  // namespace korv::game::dev_text_bench
