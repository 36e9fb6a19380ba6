// MCC streams: the stream's channel callback, opening and closing a stream
// channel, and the stream write's handshake and chunks, with the MCC calls it
// makes stood in so that each answer can be chosen.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_adapter.h"

namespace korv::game::sub89 {
namespace {

using namespace mcc;
using Calls = std::vector<std::vector<u32>>;
// Expected pointers into a callee's frame are computed down from here, for instance kTop - 48 + 12
// for MCCStreamWrite's channel state, so they hold only while its frame stays 48 bytes.
constexpr u32 kTop = testing::kStackTop;
// MCCWrite is a stub in these tests, so no payload is stored here; only addresses derived from it
// are compared.
constexpr u32 kData = 0x80800000;

// The callback compares the event as a whole value, not as a mask: 0x001 and 0x002 each set the
// sync flag, but their union 0x003 sets nothing.
TEST(callbackEventStream, SetsTheFlagOfEachHandshakeEvent) {
  struct Case {
    u32 event, sync, data;
  };
  const Case cases[] = {{0x001, 1, 0}, {0x002, 1, 0}, {0x100, 1, 0}, {0x010, 0, 1},     {0x020, 0, 1},
                        {0x004, 0, 0}, {0x008, 0, 0}, {0x040, 0, 0}, {0x080, 0, 0},     {0x003, 0, 0},
                        {0x200, 0, 0}, {0x000, 0, 0}, {0x110, 0, 0}, {0x80000000, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("event {:#x}", c.event));
    Adapter a;
    // Zeroing the 24-byte record first means that a flag reading 1 can only have come from the
    // callback.
    a.l.fill(record(11), 24, 0);
    a.l.call(callbackEventStream, {11, c.event, 0xFFFFFFFF});
    EXPECT_EQ(a.l.r32(record(11) + streamSyncFlag), c.sync);
    EXPECT_EQ(a.l.r32(record(11) + streamDataFlag), c.data);
    // The callback leaves the start mark alone; MCCStreamWrite sets it and MCCStreamClose clears
    // it.
    EXPECT_EQ(a.l.r32(record(11) + streamStarted), 0u);
  }
  Adapter wide;
  wide.l.call(callbackEventStream, {20, 0x10, 0});
  EXPECT_EQ(wide.l.r32(record(20) + streamDataFlag), 1u) << "the channel is not range-checked";
}

TEST(MCCStreamOpen, OpensWithTheStreamCallbackAndClearsTheStreamWords) {
  Adapter a;
  a.l.answer(MCCOpen, 1);
  // The fill covers the three stream words, so a cleared word can be told from one that was not
  // touched.
  a.l.fill(record(4) + 12, 12, 0x11);
  // The count 0x105 does not fit a byte and reaches MCCOpen as 5. Stack stores are filtered out,
  // so the list below is the exact set and order of writes to other memory.
  const std::vector<std::string> stores = sub8::off_stack(a.l.stores(MCCStreamOpen, {4, 0x105}));
  EXPECT_EQ(a.l.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(a.l.calls_to(MCCOpen, 3), (Calls{{4, 5, callbackEventStream}})) << "only the low byte of the count";
  EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: 00000000", record(4) + streamStarted),
                                              fmt::format("{:08X}: 00000000", record(4) + streamSyncFlag),
                                              fmt::format("{:08X}: 00000000", record(4) + streamDataFlag)}));
  // When MCCOpen answers 0 the function answers 0 and the start mark keeps its old value, so the
  // clearing depends on a successful open.
  Adapter f;
  f.l.answer(MCCOpen, 0);
  f.l.fill(record(4) + 12, 12, 0x11);
  EXPECT_EQ(f.l.call(MCCStreamOpen, {4, 2}), 0u);
  EXPECT_EQ(f.l.r32(record(4) + streamStarted), 0x11111111u);
}

// MCCOpen is not stubbed here, so the count and the callback are followed through to the channel
// record.
TEST(MCCStreamOpen, OverTheRealOpenOnAnEmptyTable) {
  Adapter a;
  a.session();
  EXPECT_EQ(a.l.call(MCCStreamOpen, {2, 3}), 1u);
  // The first block is 1 because block 0 is reserved in the block map; the 3 after it is the block
  // count that was asked for.
  EXPECT_EQ(a.state(2), (std::vector<u8>{1, 3, 2, 0}));
  EXPECT_EQ(a.l.r32(record(2) + callback), callbackEventStream);
}

TEST(MCCStreamClose, ClearsTheStartMarkAndAnswersWhatMCCCloseAnswers) {
  Adapter a;
  a.l.answer(MCCClose, 0x5A);
  // Clearing this mark makes the next MCCStreamWrite on the channel a first write again, which
  // sends no notification.
  a.l.w32(record(4) + streamStarted, 1);
  EXPECT_EQ(a.l.call(MCCStreamClose, {4}), 0x5Au);
  EXPECT_EQ(a.l.r32(record(4) + streamStarted), 0u);
  EXPECT_EQ(a.l.calls_to(MCCClose, 1), (Calls{{4}}));
}

// The stream write over stood-in MCC calls: the channel's state as
// MCCGetChannelInfo copies it (block count n), the waits' answers in turn.
struct Stream {
  Adapter a;
  // The stub of MCCGetChannelInfo reports this count, and it sets the chunk size: 2 blocks of
  // 0x2000 bytes give chunks of 0x4000.
  u8 blocks = 2;
  std::vector<u32> waits;  // WaitAMinute's answers in turn; 1 when used up
  // One index serves the three places that wait, so answer 0 belongs to the connect, answer 1 to
  // the header and the later ones to the chunks.
  std::size_t waited = 0;
  // Entry 0 answers the header's write and the following entries the chunks; past the end the
  // answer is 1.
  std::vector<u32> write_results;
  std::size_t written = 0;
  // Setting this to 0 makes the MCCGetChannelInfo stub fail with code 14 and leave the output
  // buffer unwritten.
  u32 info_result = 1;
  // The stubs capture this, so a Stream has to stay where it was constructed; the stubs of a copy
  // would still use the first object's counters.
  Stream() {
    a.session();
    a.l.answer(LoadChannelInfo, 1);
    a.l.answer(MCCNotify, 1);
    // The stub answers without touching the flags, so what the tests find in them afterwards was
    // stored by MCCStreamWrite.
    a.l.stub(WaitAMinute, [this](rt::Cpu& c) { c.regs.gpr[3] = waited < waits.size() ? waits[waited++] : 1; });
    a.l.stub(MCCGetChannelInfo, [this](rt::Cpu& c) {
      if (info_result) {
        rt::write8(c, c.regs.gpr[4], 0x21);
        rt::write8(c, c.regs.gpr[4] + 1, blocks);
        rt::write8(c, c.regs.gpr[4] + 2, 3);
        rt::write8(c, c.regs.gpr[4] + 3, 0);
      } else {
        rt::write8(c, gLastError, 14);
      }
      c.regs.gpr[3] = info_result;
    });
    a.l.stub(MCCWrite, [this](rt::Cpu& c) {
      // The code is stored even when the write succeeds, which shows whether MCCStreamWrite puts a
      // code of its own over it.
      rt::write8(c, gLastError, 0x33);
      c.regs.gpr[3] = written < write_results.size() ? write_results[written] : 1;
      ++written;
    });
  }
  u32 write(u32 ch, u32 count) { return a.l.call(MCCStreamWrite, {ch, kData, count}); }
  // The data chunks sent: (source, bytes).
  Calls chunks() const {
    Calls out;
    // The header goes through MCCWrite as well and is told apart by its source address,
    // gStreamWork. A failed chunk write is still listed, because the calls are recorded whatever
    // they answer.
    for (const auto& w : a.l.calls_to(MCCWrite, 5))
      if (w[2] != gStreamWork) out.push_back({w[2], w[3]});
    return out;
  }
};

TEST(MCCStreamWrite, ChecksTheSessionTheChannelAndTheTable) {
  struct Case {
    u32 init, ch, table;
    u8 error;
  };
  // Each case breaks one condition: no session is 1, a channel outside 1 to 15 is 14, and a table
  // that cannot be loaded is 11.
  for (const Case c : {Case{0, 3, 1, 1}, Case{1, 0, 1, 14}, Case{1, 16, 1, 14}, Case{1, 3, 0, 11}}) {
    SCOPED_TRACE(fmt::format("init {} ch {} table {}", c.init, c.ch, c.table));
    Stream s;
    // The constructor has already set up a working session, so these overrides must come after it.
    s.a.l.w32(gMccInitialized, c.init);
    s.a.l.answer(LoadChannelInfo, c.table);
    EXPECT_EQ(s.write(c.ch, 4), 0u);
    EXPECT_EQ(s.a.error(), c.error);
    // A rejected call ends before the handshake and never waits for the host.
    EXPECT_EQ(s.a.l.count(WaitAMinute), 0u);
  }
}

TEST(MCCStreamWrite, RunsTheHandshakeThenSendsWholeChunks) {
  struct Case {
    u32 count;
    u8 blocks;
    Calls chunks;
  };
  // The number of chunks is the count divided by the channel's blocks, rounded up. Five blocks at
  // 2 a chunk take three writes of 0x4000 bytes, 0xC000 in all for 0xA000 asked. A count of 0
  // still sends the header and waits for its acknowledgement.
  const Case cases[] = {
      {0, 2, {}},
      {1, 4, {{kData, 0x8000}}},  // fewer blocks than a chunk: one full chunk
      {4, 2, {{kData, 0x4000}, {kData + 0x4000, 0x4000}}},
      {5, 2, {{kData, 0x4000}, {kData + 0x4000, 0x4000}, {kData + 0x8000, 0x4000}}},  // the last chunk runs past
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} blocks in chunks of {}", c.count, c.blocks));
    Stream s;
    s.blocks = c.blocks;
    const u32 rec = record(6);
    s.a.l.w32(rec + streamStarted, 0);
    // Both flags start at 7, so the zeros checked later prove that the write clears what an
    // earlier handshake left behind.
    s.a.l.w32(rec + streamSyncFlag, 7);
    s.a.l.w32(rec + streamDataFlag, 7);
    s.a.l.w8(gLastError, 0);
    EXPECT_EQ(s.write(6, c.count), 1u);
    EXPECT_EQ(s.a.l.count(MCCNotify), 0u) << "the first write on the stream only marks it started";
    EXPECT_EQ(s.a.l.r32(rec + streamStarted), 1u);
    EXPECT_EQ(s.a.l.r32(rec + streamSyncFlag), 0u);
    EXPECT_EQ(s.a.l.r32(rec + streamDataFlag), 0u);
    // The first word of the header carries the whole block count, not the number of chunks.
    EXPECT_EQ(s.a.l.r32(gStreamWork), c.count);
    // The state is copied to r1+12 of the 48-byte frame, which puts the block count at r1+13.
    EXPECT_EQ(s.a.l.calls_to(MCCGetChannelInfo, 2), (Calls{{6, kTop - 48 + 12}}));
    const Calls writes = s.a.l.calls_to(MCCWrite, 5);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes[0], (std::vector<u32>{6, 0, gStreamWork, 32, 0})) << "the header, synchronous";
    for (std::size_t i = 1; i < writes.size(); ++i) {
      EXPECT_EQ(writes[i][1], 0u) << "each chunk at channel offset 0";
      EXPECT_EQ(writes[i][4], 0u);
    }
    EXPECT_EQ(s.chunks(), c.chunks);
    // One wait on the sync flag comes first, then one on the data flag for the header and one
    // after each chunk: five waits for three chunks. Chunks share channel offset 0, so a chunk has
    // to be acknowledged before the next one overwrites it.
    Calls waits;
    waits.push_back({5, rec + streamSyncFlag, 1});
    for (std::size_t i = 0; i <= c.chunks.size(); ++i) waits.push_back({5, rec + streamDataFlag, 1});
    EXPECT_EQ(s.a.l.calls_to(WaitAMinute, 3), waits);
    // Sites number the places in MCCStreamWrite that make the call. Three chunks give 0, 1, 2, 2,
    // 2, so the chunk waits come from a single place in a loop.
    std::vector<u32> wait_sites{0, 1};
    wait_sites.insert(wait_sites.end(), c.chunks.size(), 2);
    EXPECT_EQ(s.a.l.sites(MCCStreamWrite, WaitAMinute), wait_sites) << "the connect, the header, each chunk";
    std::vector<u32> write_sites{0};
    write_sites.insert(write_sites.end(), c.chunks.size(), 1);
    EXPECT_EQ(s.a.l.sites(MCCStreamWrite, MCCWrite), write_sites) << "the header, then the chunks";
    EXPECT_EQ(s.a.error(), 0x33) << "no 0 of its own: what the last MCC call left";
  }
}

TEST(MCCStreamWrite, NotifiesTheHostBeforeEveryLaterWrite) {
  Stream s;
  EXPECT_EQ(s.write(6, 1), 1u);
  // The log restarts here, so the checks below see only the second write.
  s.a.l.mark();
  EXPECT_EQ(s.write(6, 1), 1u);
  EXPECT_EQ(s.a.l.calls_to(MCCNotify, 2), (Calls{{6, 0}}));
  // The notification precedes the first wait; the three waits are the connect, the header and the
  // single chunk.
  EXPECT_EQ(s.a.l.order({MCCNotify, WaitAMinute}),
            (std::vector<u32>{MCCNotify, WaitAMinute, WaitAMinute, WaitAMinute}));
  Stream failing;
  failing.a.l.answer(MCCNotify, 0);
  // With the mark already set, the first call on this object takes the path that notifies.
  failing.a.l.w32(record(6) + streamStarted, 1);
  EXPECT_EQ(failing.write(6, 1), 1u) << "the notification's result is not used";
}

TEST(MCCStreamWrite, ReadsTheChunkSizeAgainAtEachUse) {
  Stream s;
  s.blocks = 2;
  // This replaces the constructor's stub, so write_results no longer plays a part.
  s.a.l.stub(MCCWrite, [&s](rt::Cpu& c) {
    // The count in the frame drops from 2 to 1 while the first chunk is being written. That chunk
    // went out with 0x4000 bytes, but the source then advances by 0x2000 and the remaining count
    // falls by 1, from 5 to 4, so four chunks of 0x2000 bytes follow.
    if (c.regs.gpr[5] != gStreamWork) rt::write8(c, kTop - 48 + 13, 1);  // the copied count changes under it
    c.regs.gpr[3] = 1;
  });
  EXPECT_EQ(s.write(6, 5), 1u);
  EXPECT_EQ(s.chunks(), (Calls{{kData, 0x4000},
                               {kData + 0x2000, 0x2000},
                               {kData + 0x4000, 0x2000},
                               {kData + 0x6000, 0x2000},
                               {kData + 0x8000, 0x2000}}));
}

TEST(MCCStreamWrite, StopsAtTheFirstFailure) {
  struct Case {
    const char* what;
    std::vector<u32> waits;
    std::vector<u32> writes;
    u32 info;
    u8 error;
    u32 chunks;
  };
  // Six blocks at 2 a chunk would take three chunks, so a count of 2 shows the loop stopping
  // early. The chunk that fails is counted too. A failed wait stores 2, while 14 and 0x33 are the
  // codes the failing MCC calls left.
  const Case cases[] = {
      {"the host does not connect", {0}, {}, 1, 2, 0},
      {"no channel state", {1}, {}, 0, 14, 0},
      {"the header is not written", {1}, {0}, 1, 0x33, 0},
      {"the header is not acknowledged", {1, 0}, {}, 1, 2, 0},
      {"a chunk is not written", {1, 1}, {1, 1, 0}, 1, 0x33, 2},
      {"a chunk is not acknowledged", {1, 1, 1, 0}, {}, 1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stream s;
    s.waits = c.waits;
    s.write_results = c.writes;
    s.info_result = c.info;
    EXPECT_EQ(s.write(6, 6), 0u);
    EXPECT_EQ(s.a.error(), c.error);
    EXPECT_EQ(s.chunks().size(), c.chunks);
    // Because the mark survives the failure, the next write on the channel notifies the host
    // first.
    EXPECT_EQ(s.a.l.r32(record(6) + streamStarted), 1u) << "the start mark stays";
  }
}

}  // namespace
}  // namespace korv::game::sub89
