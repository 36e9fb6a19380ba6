// The save manager's request ring: the six posts with their slot words and
// the full-ring rule, the open post's card calls, and the dispatcher that
// runs each request's operation and reports an operation that fails to
// start. By the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

constexpr u32 kName = kData;
constexpr u32 kComment = kData + 0x100;
constexpr u32 kBanner = kData + 0x200;
constexpr u32 kIcons = kData + 0x300;
// What an untouched slot word reads as, because prepare() fills the request ring with 0xDD.
constexpr u32 kSlotJunk = 0xDDDDDDDD;

// Bytes 0x40 to 0x7F, all different and none zero, so a missing, short or shifted copy shows
// against a zeroed descriptor.
std::vector<u8> comment_bytes() {
  std::vector<u8> out(64);
  for (u32 i = 0; i < 64; ++i) out[i] = u8(0x40 + i);
  return out;
}

// A slot is six words: kind, descriptor, three operands at +8, +12 and +16, and the callback at
// +20.
std::vector<u32> slot_words(SaveMachine& m, u32 i) {
  std::vector<u32> out;
  for (u32 w = 0; w < 24; w += 4) out.push_back(m.u32_at(request_at(i) + w));
  return out;
}

// One post call with the slot it should leave behind. `comment` marks the posts that also copy 64
// comment bytes into the descriptor; the comment's address never enters the slot.
struct Post {
  const char* name;
  u32 addr;
  std::vector<u32> args;
  std::vector<u32> slot;  // the words expected, kSlotJunk for those left alone
  bool comment;
};

// The open post is left out because it calls the card library before it fills a slot; SaveOpenPost
// covers it. The status post has no name, so its word +8 stays junk, and the two segment posts
// leave +16 alone in the same way.
std::vector<Post> posts() {
  return {
      {"create",
       guest::tul_803B286C,
       {kDesc, kName, kComment, kBanner, kIcons, kCallback},
       {3, kDesc, kName, kBanner, kIcons, kCallback},
       true},
      {"status",
       guest::tul_803B2928,
       {kDesc, kComment, kBanner, kIcons, kCallback},
       {4, kDesc, kSlotJunk, kBanner, kIcons, kCallback},
       true},
      {"header read",
       guest::tul_803B27F4,
       {kDesc, 0x111, 0x222, 0x333, kCallback},
       {6, kDesc, 0x111, 0x222, 0x333, kCallback},
       false},
      {"segment read",
       guest::tul_803B29D8,
       {kDesc, 4, kBanner, kCallback},
       {1, kDesc, 4, kBanner, kSlotJunk, kCallback},
       false},
      {"segment write",
       guest::tul_803B2A4C,
       {kDesc, 4, kBanner, kCallback},
       {2, kDesc, 4, kBanner, kSlotJunk, kCallback},
       false},
  };
}

// Loads the arguments into r3 upwards by hand, since their number differs between posts: four for
// a segment read, six (r3 to r8) for a create.
u32 call_with(SaveMachine& m, const Post& p) {
  u32 r = 3;
  for (const u32 a : p.args) m.cpu().regs.gpr[r++] = a;
  return m.run(p.addr);
}

void prepare(SaveMachine& m) {
  m.set_desc(8192, 8000);
  // Segment 4 gets a positive size because the segment write post refuses a segment without one.
  m.segment(4, 1, 100);
  m.reset_rings();
  // The order matters: the junk fill would make each slot look taken, so the kind words are zeroed
  // after it. The other five words keep the junk.
  m.fill(kRequests, 768, 0xDD);
  for (u32 i = 0; i < 32; ++i) m.set_u32(request_at(i), 0);
  m.set_bytes(kComment, comment_bytes());
}

TEST(SavePosts, FillTheSlotAtTheWriteIndexAndAdvanceIt) {
  for (const Post& p : posts()) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", p.name, way.name));
      SaveMachine m(way.lockstep);
      prepare(m);
      // Differing indices mean the ring cannot be full, and they show that the slot comes from the
      // write index and not from the read index.
      m.set_u32(kReadIndex, 20);
      m.set_u32(kWriteIndex, 25);
      EXPECT_EQ(call_with(m, p), 0u);
      EXPECT_EQ(slot_words(m, 25), p.slot);
      EXPECT_EQ(m.u32_at(kWriteIndex), 26u);
      EXPECT_EQ(m.u32_at(kReadIndex), 20u);
      if (p.comment) {
        EXPECT_EQ(m.bytes_at(kDesc + desc::comment, 64), comment_bytes());
      }
      if (!way.lockstep) {
        // The kind first, the callback last, then the index.
        std::vector<std::string> stores;
        // Each log line starts with the address in eight hex digits. Only stores to the request
        // ring and to the index and state words are kept, so the comment copy does not disturb the
        // order check.
        for (const std::string& s : m.stores_outside_stack()) {
          const u32 at = u32(std::stoul(s.substr(0, 8), nullptr, 16));
          if ((at >= kRequests && at < kRequests + 768) || (at >= kHead && at <= kState)) stores.push_back(s);
        }
        ASSERT_FALSE(stores.empty());
        // The index store has to come last, as it is what moves the ring on past the finished
        // slot. 0x1A is 26.
        EXPECT_EQ(stores.front(), fmt::format("{:08X}: {:08X}", request_at(25), p.slot[0]));
        EXPECT_EQ(stores[stores.size() - 2], fmt::format("{:08X}: {:08X}", request_at(25) + 20, kCallback));
        EXPECT_EQ(stores.back(), "804D7994: 0000001A");
      }
    }
  }
}

TEST(SavePosts, RefuseAFullRingAndChangeNothingButTheComment) {
  for (const Post& p : posts()) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", p.name, way.name));
      SaveMachine m(way.lockstep);
      prepare(m);
      // Equal indices alone do not mean full; the nonzero kind in slot 9 does.
      m.set_u32(kReadIndex, 9);
      m.set_u32(kWriteIndex, 9);
      m.set_u32(request_at(9), 5);
      EXPECT_EQ(i32(call_with(m, p)), -265);
      EXPECT_EQ(m.u32_at(kWriteIndex), 9u);
      EXPECT_EQ(slot_words(m, 9), (std::vector<u32>{5, kSlotJunk, kSlotJunk, kSlotJunk, kSlotJunk, kSlotJunk}));
      EXPECT_EQ(m.bytes_at(kDesc + desc::comment, 64), p.comment ? comment_bytes() : std::vector<u8>(64, 0))
          << "the comment is copied even when the post fails";
    }
  }
}

TEST(SavePosts, UseTheFreeSlotAtTheReadIndexAndWrapTheWriteIndex) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    // Equal indices over a free slot are an empty ring, so the post goes through. The write index
    // then becomes (31 + 1) % 32 = 0.
    m.set_u32(kReadIndex, 31);
    m.set_u32(kWriteIndex, 31);
    EXPECT_EQ(m.run(guest::tul_803B29D8, {kDesc, 4, kBanner, kCallback}), 0u);
    EXPECT_EQ(m.u32_at(request_at(31)), 1u);
    EXPECT_EQ(m.u32_at(kWriteIndex), 0u);
  }
}

TEST(SavePosts, TheRingHoldsThirtyTwoRequests) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    m.set_u32(kReadIndex, 7);
    m.set_u32(kWriteIndex, 7);
    // Each request carries its number at +8. After 32 posts the write index is back at 7, equal to
    // the read index as it was at the start, and only the taken slot tells full from empty.
    for (u32 i = 0; i < 32; ++i) ASSERT_EQ(m.run(guest::tul_803B27F4, {kDesc, i, 0, 0, kCallback}), 0u) << i;
    EXPECT_EQ(m.u32_at(kWriteIndex), 7u);
    EXPECT_EQ(i32(m.run(guest::tul_803B27F4, {kDesc, 99, 0, 0, kCallback})), -265);
    // Had the refused request overwritten the oldest slot, this would read 99.
    EXPECT_EQ(m.u32_at(request_at(7) + 8), 0u) << "the first request stays";
  }
}

TEST(SavePosts, ASegmentWriteNeedsASegmentWithASize) {
  for (const i32 size : {0, -3, 1}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("size {} ({})", size, way.name));
      SaveMachine m(way.lockstep);
      prepare(m);
      m.segment(6, 1, size);
      // Zero and negative sizes are turned away before the ring is touched, so neither the index
      // nor the slot's kind changes.
      EXPECT_EQ(i32(m.run(guest::tul_803B2A4C, {kDesc, 6, kBanner, kCallback})), size > 0 ? 0 : -257);
      EXPECT_EQ(m.u32_at(kWriteIndex), size > 0 ? 1u : 0u);
      EXPECT_EQ(m.u32_at(request_at(0)), size > 0 ? 2u : 0u);
    }
  }
}

TEST(SaveOpenPost, OpensAndClosesTheFileToLearnItsNumber) {
  // `opens` and `closes` are the stubs' answers in call order. The post repeats a card call while
  // it answers -1, up to ten times, and passes on any other negative result of the open at once. A
  // negative file number ends the post before the close, and the result of the close is never
  // used.
  struct Case {
    const char* what;
    std::vector<i32> opens;
    i32 file_no;
    std::vector<i32> closes;
    bool full;
    i32 result;
    u32 open_calls, close_calls;
  };
  const std::vector<i32> busy(10, -1);
  const Case cases[] = {
      {"opened and closed", {0}, 9, {0}, false, 0, 1, 1},
      {"busy twice, then open", {-1, -1, 0}, 9, {0}, false, 0, 3, 1},
      {"busy ten times", busy, 9, {}, false, -1, 10, 0},
      {"no such file", {-4}, 9, {}, false, -4, 1, 0},
      {"a negative file number", {0}, -3, {}, false, -3, 1, 0},
      {"a close that stays busy is ignored", {0}, 9, busy, false, 0, 1, 10},
      {"a full ring after the open and close", {0}, 9, {0}, true, -265, 1, 1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      prepare(m);
      // CARDOpen is a stub and fills in nothing, so the number the real call would leave in the
      // file record is set beforehand.
      m.set_u32(kDesc + desc::file_no_in_file, u32(c.file_no));
      for (const i32 r : c.opens) m.answer(guest::CARDOpen, {r});
      for (const i32 r : c.closes) m.answer(guest::CARDClose, {r});
      // The kind in slot 0 makes the ring full. That is tested only after the card calls, so this
      // case still expects one open and one close.
      if (c.full) m.set_u32(request_at(0), 6);
      EXPECT_EQ(i32(m.run(guest::tul_803B2550, {kDesc, kName, kCallback})), c.result);
      const std::vector<StubCall> opens = m.calls_to(guest::CARDOpen);
      ASSERT_EQ(opens.size(), c.open_calls);
      EXPECT_EQ(opens[0].arg(3), 1u);
      EXPECT_EQ(opens[0].arg(4), kName);
      EXPECT_EQ(opens[0].arg(5), kDesc + desc::file);
      const std::vector<StubCall> closes = m.calls_to(guest::CARDClose);
      ASSERT_EQ(closes.size(), c.close_calls);
      if (!closes.empty()) {
        EXPECT_EQ(closes[0].arg(3), kDesc + desc::file);
      }
      if (c.result == 0) {
        // Words +12 and +16 are not part of an open request and keep their junk.
        EXPECT_EQ(slot_words(m, 0), (std::vector<u32>{5, kDesc, 9, kSlotJunk, kSlotJunk, kCallback}));
        EXPECT_EQ(m.u32_at(kWriteIndex), 1u);
      } else {
        EXPECT_EQ(m.u32_at(kWriteIndex), 0u);
      }
    }
  }
}

// ---- the dispatcher ----------------------------------------------------------------------------

constexpr u32 kOperations[] = {guest::fn_803ADF90, guest::fn_803AE7F8, guest::fn_803AF3F0, guest::fn_803B0120,
                               guest::fn_803B1F78, guest::fn_803B21E8, guest::fn_803ADE4C, guest::fn_803B26CC};

TEST(SaveDispatch, RunsEachRequestsOperationAndReportsAFailedStart) {
  // `callback_r3` is the first callback argument: the segment number for the two segment kinds, 0
  // for the others. `freed` is false only where the kind is out of range; such a slot keeps its
  // kind although the read index has passed it.
  struct Case {
    const char* what;
    i32 kind;
    i32 segment_kind;  // of segment 2, the request's +8
    i32 op_result;
    u32 op;  // 0: none
    std::vector<u32> op_args;
    i32 result;
    i32 callback_r3;  // -1: no callback
    bool freed;
  };
  // The same word +8 serves as the segment number for kinds 1 and 2 and as a plain operand for the
  // rest, so 2 also turns up as an argument of the create.
  constexpr u32 w8 = 2, w12 = kBanner, w16 = kIcons;
  // Only a negative result is a failed start: the plain write answering 1 is returned without a
  // callback. Segment kinds outside 0 to 3 start no operation, but still report -257 and free
  // their slot.
  const Case cases[] = {
      {"segment read", 1, 0, 0, guest::fn_803ADF90, {kDesc, w8, w12, 1, kCallback}, 0, -1, true},
      {"a segment read that fails", 1, 0, -259, guest::fn_803ADF90, {kDesc, w8, w12, 1, kCallback}, -259, 2, true},
      {"mirrored segment write", 2, 0, 0, guest::fn_803AE7F8, {kDesc, w8, w12, 1, kCallback}, 0, -1, true},
      {"spare-block segment write", 2, 1, 0, guest::fn_803AF3F0, {kDesc, w8, w12, 1, kCallback}, 0, -1, true},
      {"shared-spare segment write", 2, 2, -258, guest::fn_803AF3F0, {kDesc, w8, w12, 1, kCallback}, -258, 2, true},
      {"plain segment write", 2, 3, 1, guest::fn_803B0120, {kDesc, w8, w12, 1, kCallback}, 1, -1, true},
      {"a segment of kind 4", 2, 4, 0, 0, {}, -257, 2, true},
      {"a segment of kind -1", 2, -1, 0, 0, {}, -257, 2, true},
      {"create", 3, 0, 0, guest::fn_803B1F78, {kDesc, w8, w12, w16, kCallback}, 0, -1, true},
      {"a create that fails", 3, 0, -265, guest::fn_803B1F78, {kDesc, w8, w12, w16, kCallback}, -265, 0, true},
      {"status update", 4, 0, -7, guest::fn_803B21E8, {kDesc, w12, w16, kCallback}, -7, 0, true},
      {"open", 5, 0, 0, guest::fn_803ADE4C, {kDesc, w8, kCallback}, 0, -1, true},
      {"header read", 6, 0, -265, guest::fn_803B26CC, {kDesc, w8, w12, w16, kCallback}, -265, 0, true},
      {"a free slot", 0, 0, 0, 0, {}, -257, -1, false},
      {"kind 7", 7, 0, 0, 0, {}, -257, -1, false},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      prepare(m);
      // Each operation is stubbed, not just the expected one, so a wrong choice shows up in the
      // call list instead of running.
      for (const u32 op : kOperations) m.stub(op, [r = c.op_result](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(r); });
      m.stub(kCallback);
      m.segment(2, c.segment_kind, 100);
      // Slot 31 makes the read index wrap. The write index plays no part in the dispatch.
      m.set_u32(kReadIndex, 31);
      m.set_u32(kWriteIndex, 3);
      const u32 q = request_at(31);
      for (const u32 w : {0u, 4u, 8u, 12u, 16u, 20u}) m.set_u32(q + w, 0);
      m.set_u32(q, u32(c.kind));
      m.set_u32(q + 4, kDesc);
      m.set_u32(q + 8, w8);
      m.set_u32(q + 12, w12);
      m.set_u32(q + 16, w16);
      m.set_u32(q + 20, kCallback);
      EXPECT_EQ(i32(m.run(guest::fn_803AA790)), c.result);
      EXPECT_EQ(m.u32_at(kReadIndex), 0u) << "the read index moves on first, and wraps";
      // Collects the operations called, in order, so that an extra or repeated one fails the
      // comparison.
      std::vector<u32> ops;
      for (const StubCall& call : m.calls())
        if (std::find(std::begin(kOperations), std::end(kOperations), call.target) != std::end(kOperations))
          ops.push_back(call.target);
      if (c.op == 0) {
        EXPECT_TRUE(ops.empty());
      } else {
        ASSERT_EQ(ops, std::vector<u32>{c.op});
        const StubCall call = m.calls_to(c.op)[0];
        for (std::size_t i = 0; i < c.op_args.size(); ++i)
          EXPECT_EQ(call.arg(u32(3 + i)), c.op_args[i]) << "r" << 3 + i;
      }
      const std::vector<StubCall> reports = m.calls_to(kCallback);
      if (c.callback_r3 < 0) {
        EXPECT_TRUE(reports.empty());
      } else {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].arg(3), u32(c.callback_r3));
        // The callback receives the same error the dispatcher returns.
        EXPECT_EQ(i32(reports[0].arg(4)), c.result);
      }
      EXPECT_EQ(m.u32_at(q), c.freed ? 0u : u32(c.kind));
    }
  }
}

TEST(SaveDispatch, DropsTheReportOfARequestWithoutCallback) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    // The operation has to fail here, because a successful start makes no report with or without a
    // callback.
    m.stub(guest::fn_803ADF90, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(-259); });
    m.set_u32(kWriteIndex, 1);
    m.set_u32(request_at(0), 1);
    m.set_u32(request_at(0) + 4, kDesc);
    m.set_u32(request_at(0) + 20, 0);
    // The error still reaches the caller, and the slot is freed just as after a report.
    EXPECT_EQ(i32(m.run(guest::fn_803AA790)), -259);
    EXPECT_EQ(m.u32_at(request_at(0)), 0u);
    EXPECT_EQ(m.u32_at(kReadIndex), 1u);
  }
}

}  // namespace
}  // namespace korv::game::save_testing
