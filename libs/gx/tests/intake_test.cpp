// The FIFO intake: bursts, counters, signals, the stream trace, copy writes
// back into guest memory and the FIFO-log requests.
#include "gx/intake.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "gx/attributes.h"
#include "gx/burst_host.h"
#include "gx/event_hash.h"
#include "gx_test_support.h"
#include "mem/range_copy.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::gx {
namespace {

using testing::StreamBuilder;

// One intake with its own Cpu, whose memory backs guest reads and writes, plus the signals that
// gp_write_fifo adds burst by burst. Cases drive it with burst or feed and then look at gp,
// signals or guest memory.
struct Intake {
  std::unique_ptr<rt::Cpu> cpu = rt::new_cpu();
  Gp gp;
  std::vector<u32> signals;

  void burst(std::span<const u8> bytes) { gp_write_fifo(gp, *cpu, bytes, signals); }
  // Feeds the stream in 32-byte bursts, as the register side does.
  void feed(const StreamBuilder& s) {
    const std::vector<u8>& b = s.bytes();
    for (std::size_t at = 0; at < b.size(); at += 32) burst(std::span(b).subspan(at, std::min<std::size_t>(32, b.size() - at)));
  }
  // Sets deltas before the handover, so the flag is in place when gp_set_renderer runs. The
  // reference is taken before the move and stays good for as long as gp owns the renderer.
  testing::FakeRenderer& install_renderer(bool deltas = false) {
    auto renderer = std::make_unique<testing::FakeRenderer>();
    renderer->deltas = deltas;
    testing::FakeRenderer& view = *renderer;
    gp_set_renderer(gp, std::move(renderer));
    return view;
  }
  // The write gives a true value on failure, hence ASSERT_FALSE. A failure leaves this helper
  // only; the calling test carries on with the failure recorded.
  void poke(u32 address, std::vector<u8> bytes) { ASSERT_FALSE(rt::try_write_bytes(*cpu, address, bytes)); }
  std::vector<u8> peek(u32 address, u32 n) {
    std::vector<u8> out(n);
    // ASSERT cannot be used in a function that returns a value, so a failed read is recorded and
    // out is still returned.
    EXPECT_FALSE(mem::try_read_bytes(cpu->memory, address, out));
    return out;
  }
};

// Position f32 x, y, z: 12 bytes a vertex.
StreamBuilder float_positions() { return StreamBuilder().cp(kCpVcdLo, 1 << 9).cp(kCpVatA, 1 | 4 << 1); }

TEST(Intake, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(Intake&)> run;
  };
  const Case cases[] = {
      {"a burst ending inside a command reports it with the next burst",
       [](Intake& in) {
         const StreamBuilder s = StreamBuilder().nop().nop().nop().bp(0x47, 1).bp(0x45, 2).bp(0x48, 3);
         // Three NOPs and the first BP write fill 8 bytes, so a cut at 10 leaves 2 bytes of the
         // draw-done command pending.
         in.burst(std::span(s.bytes()).first(10));
         EXPECT_EQ(in.signals, std::vector<u32>{token_signal(1, false)});
         EXPECT_EQ(in.gp.state.pending.size(), 2u);
         in.burst(std::span(s.bytes()).subspan(10));
         EXPECT_EQ(in.signals, (std::vector<u32>{token_signal(1, false), 0, token_signal(3, true)}));
         EXPECT_EQ(in.gp.finishes, 1u);
       }},
      {"a copy to a texture does not advance the XFB copies",
       [](Intake& in) {
         // Bit 14, 0x4000, marks a copy to the XFB. Of these values only 0x004003 has it; 0xFF0000
         // has high bits set and still counts as a texture copy.
         in.feed(StreamBuilder().bp(0x52, 0x000003).bp(0x52, 0x004003).bp(0x52, 0xFF0000));
         EXPECT_EQ(in.gp.xfb_copies, 1u);
       }},
      {"without a stream writer the trace frame never changes; finishes still count and signal",
       [](Intake& in) {
         in.feed(float_positions().draw(0x90, 0, 1, std::vector<u8>(12)).bp(0x45, 2).bp(0x45, 2));
         EXPECT_EQ(in.gp.finishes, 2u);
         EXPECT_EQ(in.gp.draws, 1u);
         EXPECT_EQ(in.signals, (std::vector<u32>{0, 0}));
         EXPECT_EQ(in.gp.frame_index, 0u);
         EXPECT_EQ(in.gp.frame_commands, 0u);
         EXPECT_EQ(in.gp.frame_draws, 0u);
         // kFnvBasis is the hash's starting value, so nothing was folded in, although the draw and
         // finish counters above did move.
         EXPECT_EQ(in.gp.frame_hash, kFnvBasis);
       }},
      {"tokens: (t << 16) | 0x101 through BP 0x48, (t << 16) | 1 through BP 0x47",
       [](Intake& in) {
         in.feed(StreamBuilder().bp(0x48, 0xABCD).bp(0x47, 0x1234));
         EXPECT_EQ(in.signals, (std::vector<u32>{0xABCD0101u, 0x12340001u}));
       }},
      {"a copy write the game has overwritten since keeps the game's bytes",
       [](Intake& in) {
         testing::FakeRenderer& r = in.install_renderer();
         in.poke(0x80001000, {9, 9, 9, 9});
         // The fields are the address, the new bytes and the bytes seen at copy time. Memory holds
         // 9s, which match none of 5, 6, 7, 8, so no byte is replaced.
         r.writes.push_back({0x00001000, {1, 2, 3, 4}, std::vector<u8>{5, 6, 7, 8}});
         in.feed(StreamBuilder().bp(0x52, 0x000003));
         EXPECT_EQ(in.peek(0x80001000, 4), (std::vector<u8>{9, 9, 9, 9}));
       }},
      {"a copy write without copy-time bytes overwrites",
       [](Intake& in) {
         testing::FakeRenderer& r = in.install_renderer();
         in.poke(0x80001000, {9, 9, 9, 9});
         // No copy-time bytes means no comparison. Address 0xC0001000 reaches the same memory as
         // 0x80001000.
         r.writes.push_back({0xC0001000, {1, 2, 3, 4}, std::nullopt});
         in.feed(StreamBuilder().bp(0x52, 0x000003));
         EXPECT_EQ(in.peek(0x80001000, 4), (std::vector<u8>{1, 2, 3, 4}));
       }},
      {"a copy write keeps only the bytes the game changed",
       [](Intake& in) {
         testing::FakeRenderer& r = in.install_renderer();
         // Decided byte by byte: 5, 7 and 8 still match and become 1, 3 and 4, while 0xEE differs
         // from 6 and stays.
         in.poke(0x80001000, {5, 0xEE, 7, 8});
         r.writes.push_back({0x00001000, {1, 2, 3, 4}, std::vector<u8>{5, 6, 7, 8}});
         // Writes that cannot be compared are dropped.
         r.writes.push_back({0x00002000, {1, 2}, std::vector<u8>{0}});
         // Only two of the four bytes fit below 0x01800000. The write is dropped whole, though
         // those two would compare equal to the zeros in memory.
         r.writes.push_back({0x017FFFFE, {1, 2, 3, 4}, std::vector<u8>{0, 0, 0, 0}});
         in.feed(StreamBuilder().bp(0x52, 0x000003));
         EXPECT_EQ(in.peek(0x80001000, 4), (std::vector<u8>{1, 0xEE, 3, 4}));
         EXPECT_EQ(in.peek(0x80002000, 2), (std::vector<u8>{0, 0}));
         EXPECT_EQ(in.peek(0x817FFFFE, 2), (std::vector<u8>{0, 0}));
       }},
      {"reads outside guest memory give zeros",
       [](Intake& in) {
         testing::FakeRenderer& r = in.install_renderer();
         in.poke(0x80000010, {0xAA, 0xBB});
         // Positions by 8-bit index from arrays at 0x10 and past the end of RAM.
         in.feed(StreamBuilder()
                     .cp(kCpVcdLo, 2 << 9)
                     .cp(kCpVatA, 0)
                     .cp(kCpArrayBase, 0x00000010)
                     .cp(kCpArrayStride, 0)
                     .draw(0x90, 0, 1, std::vector<u8>{0})
                     .cp(kCpArrayBase, 0x01FFFFFF)
                     .draw(0x90, 0, 1, std::vector<u8>{0}));
         ASSERT_EQ(r.draws.size(), 2u);
         EXPECT_EQ(r.draws[0].vertices, (std::vector<u8>{0xAA, 0xBB}));
         // 0x01FFFFFF lies past the end of RAM at 0x01800000, so the vertex is filled with zeros
         // and the draw still reaches the renderer.
         EXPECT_EQ(r.draws[1].vertices, (std::vector<u8>{0, 0}));
       }},
      {"a renderer that wants deltas gets every register marked changed",
       [](Intake& in) {
         in.install_renderer(true);
         EXPECT_TRUE(in.gp.state.tracking);
         // Installing the renderer fills the change lists by itself, with no command fed.
         EXPECT_EQ(in.gp.state.changes.borrow()->bp.size(), 256u);
         EXPECT_EQ(in.gp.state.changes.borrow()->xf.size(), 4184u);
       }},
      {"a renderer calling back into the intake is a fatal re-entry",
       [](Intake& in) {
         testing::FakeRenderer& r = in.install_renderer();
         // The memory source handed to the renderer is the intake's own host, so the cast lets the
         // callback start a draw while one is still running.
         r.on_work = [](GxState& state, MemorySource& memory) {
           static_cast<GxHost&>(memory).draw(state, GxDraw{});
         };
         EXPECT_EQ(fatal_text_of([&] { in.feed(float_positions().draw(0x90, 0, 0, {})); }),
                   "a guest-machine member was used again while in use");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Intake in;
    c.run(in);
  }
}

// Feeds one frame twice, then rebuilds the expected trace from a separate DecoderRun, so the text
// is checked against the hashes of the events rather than fixed numbers.
TEST(Intake, StreamTrace) {
  Intake in;
  auto stream = std::make_unique<std::ostringstream>();
  auto detail = std::make_unique<std::ostringstream>();
  std::ostringstream& stream_text = *stream;
  std::ostringstream& detail_text = *detail;
  gp_set_stream(in.gp, std::move(stream), 1, std::move(detail));
  // The second draw's opcode byte 0xA1 already contains its format, 1, in the low bits; the trace
  // splits it back into primitive A0 and vat 1.
  const StreamBuilder frame = float_positions()
                                  .draw(0x90, 0, 1, std::vector<u8>(12, 0))
                                  .draw(0xA1, 1, 0, {})
                                  .bp(0x52, 0x004000)
                                  .bp(0x47, 5)
                                  .bp(0x45, 2);
  in.feed(frame);
  // The second frame starts with BP 0x45, 0x47 and 0x52 already written, yet must hash like the
  // first, so those leftovers may not affect the draw hashes.
  in.feed(frame);

  // Recompute the frame fingerprint and the detail lines from the hashes.
  DecoderRun run(false, true);
  run.feed(frame);
  ASSERT_EQ(run.events.size(), 5u);
  Fnv1a hash;
  std::string details;
  for (const FifoEvent& e : run.events) {
    // The token and the finish carry no hashes and are neither hashed nor listed, which is why the
    // trace says 3 commands.
    if (!e.has_hashes) continue;
    hash.dword(hash_fifo_event(e.hashes));
    const std::string head = e.kind == FifoEventKind::draw
                                 ? fmt::format("DRAW {:02X} vat {} count {}", e.primitive(), e.vertex_format(), e.vertex_count())
                                 : fmt::format("COPY {:06X}", e.copy_value());
    details += fmt::format("{} bp {:016x} cp {:016x} xf {:016x} tev {:016x} vertices {:016x} textures {:016x}\n", head,
                           e.hashes[0], e.hashes[1], e.hashes[2], e.hashes[3], e.hashes[4], e.hashes[5]);
  }
  EXPECT_EQ(stream_text.str(), fmt::format("frame 0 commands 3 draws 2 hash {:016x}\nframe 1 commands 3 draws 2 hash {:016x}\n",
                                           hash.value, hash.value));
  // The expected details cover a single frame, so the detail stream must not list both.
  EXPECT_EQ(detail_text.str(), details);
  EXPECT_EQ(details.substr(0, 25), "DRAW 90 vat 0 count 1 bp ");
  EXPECT_NE(details.find("\nDRAW A0 vat 1 count 0 bp "), std::string::npos);
  EXPECT_NE(details.find("\nCOPY 004000 bp "), std::string::npos);
  EXPECT_EQ(in.gp.frame_index, 2u);
  EXPECT_EQ(in.gp.xfb_copies, 2u);
  EXPECT_EQ(in.gp.draws, 4u);
}

// Where the FIFO log lands; removed afterwards.
struct TempPath {
  std::string path;
  // The random suffix keeps test processes running side by side from sharing a file.
  explicit TempPath(const char* name)
      : path((std::filesystem::temp_directory_path() / fmt::format("korv-gx-{}-{:08x}", name, std::random_device()())).string()) {}
  ~TempPath() { std::filesystem::remove(path); }
  std::string read() const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// Reads little-endian, unlike the guest's streams. Casting to u8 first stops a negative char from
// filling the upper bits, and at() throws on a short file instead of reading past its end.
u32 le32(const std::string& f, std::size_t at) {
  u32 v = 0;
  for (int i = 0; i < 4; ++i) v |= u32(u8(f.at(at + i))) << (8 * i);
  return v;
}

// Requests the log before each case runs; first says how many XFB copies to wait for and count how
// many frames to record.
TEST(Intake, FifoLogEdgeCases) {
  struct Case {
    const char* name;
    u64 first;
    u64 count;
    std::function<void(Intake&, const TempPath&)> run;
  };
  const std::vector<Case> cases = {
      {"first frame 0, count 1: the log holds the first frame, ending at the first copy to the XFB", 0, 1,
       [](Intake& in, const TempPath& file) {
         EXPECT_TRUE(in.gp.log.borrow()->has_value());
         in.poke(0x80003000, {1, 2, 3, 4});
         ::testing::internal::CaptureStderr();
         in.feed(StreamBuilder()
                     .cp(kCpArrayBase + 12, 0x3000)
                     .xf_indexed(0, 0, 1, 0)
                     .bp(0x52, 0x000001)  // a copy to a texture: no frame end
                     .bp(0x52, 0x004000)
                     .bp(0x47, 1));
         EXPECT_EQ(::testing::internal::GetCapturedStderr(), "FIFO log of 1 frames saved to " + file.path + "\n");
         EXPECT_FALSE(in.gp.log_request.has_value());
         EXPECT_FALSE(in.gp.log.borrow()->has_value());
         const std::string f = file.read();
         ASSERT_GE(f.size(), 0x80u);
         EXPECT_EQ(le32(f, 0x44), 1u);                           // one frame
         // 21 bytes: the CP load, the indexed load and two copies. The token comes after the XFB
         // copy and is left out, though it arrives in the same burst.
         EXPECT_EQ(le32(f, 128 + 8), 6u + 5 + 5 + 5);            // its FIFO bytes: up to the XFB copy
         EXPECT_EQ(le32(f, 128 + 28), 1u);                        // one memory update
         // The frame entry stores where its update records begin; a record starts with a stream
         // position, then an address.
         const u64 records = le32(f, 128 + 20);
         EXPECT_EQ(le32(f, records + 0), 6u);                    // read by the indexed load, after the CP load
         EXPECT_EQ(le32(f, records + 4), 0x3000u);
       }},
      {"recording starts at the burst after the requested XFB copy", 2, 1,
       [](Intake& in, const TempPath& file) {
         EXPECT_FALSE(in.gp.log.borrow()->has_value());
         in.feed(StreamBuilder().bp(0x52, 0x004000));
         in.feed(StreamBuilder().bp(0x52, 0x004000));
         EXPECT_TRUE(in.gp.log.borrow()->has_value());
         in.feed(StreamBuilder().bp(0x52, 0x000000).bp(0x47, 1));
         EXPECT_TRUE(in.gp.log.borrow()->has_value());
         ::testing::internal::CaptureStderr();
         in.feed(StreamBuilder().bp(0x52, 0x004000));
         ::testing::internal::GetCapturedStderr();
         // Only the last two feeds count: a texture copy, a token and the closing XFB copy, 3 * 5
         // = 15 bytes.
         EXPECT_EQ(le32(file.read(), 128 + 8), 15u);
       }},
      {"a frame count of 0 writes an empty log at the first burst", 0, 0,
       [](Intake& in, const TempPath& file) {
         ::testing::internal::CaptureStderr();
         in.feed(StreamBuilder().nop());
         EXPECT_EQ(::testing::internal::GetCapturedStderr(), "FIFO log of 0 frames saved to " + file.path + "\n");
         EXPECT_EQ(le32(file.read(), 0x44), 0u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Intake in;
    TempPath file("log");
    gp_set_fifo_log(in.gp, file.path, c.first, c.count);
    c.run(in, file);
  }
}

// A file that cannot be made, and one made whose writes then fail.
TEST(Intake, FifoLogFileErrorIsFatal) {
  const struct {
    const char* path;
    const char* text;
  } cases[] = {
      {"/nonexistent-korv-dir/log.jqf", "/nonexistent-korv-dir/log.jqf: No such file or directory"},
#ifdef __linux__
      {"/dev/full", "/dev/full: No space left on device"},
#endif
  };
  for (const auto& c : cases) {
    Intake in;
    // A count of 0 makes the first burst write the file, so one NOP reaches the error.
    gp_set_fifo_log(in.gp, c.path, 0, 0);
    EXPECT_EQ(fatal_text_of([&] { in.feed(StreamBuilder().nop()); }), c.text);
    EXPECT_TRUE(in.gp.log_request.has_value());  // nothing claims the log was saved
  }
}

// Checks that data the renderer reads by itself during a draw is recorded as a memory update.
TEST(Intake, RecordingTurnsOnHashesAndSeesRendererReads) {
  Intake in;
  testing::FakeRenderer& r = in.install_renderer();
  in.poke(0x80004000, {7, 7, 7});
  r.on_work = [](GxState&, MemorySource& memory) {
    std::vector<u8> bytes(3);
    memory.read_memory(0x80004000, bytes);
  };
  TempPath file("renderer");
  // Five frames are asked for and no XFB copy is sent, so the log stays open and its current frame
  // can be inspected.
  gp_set_fifo_log(in.gp, file.path, 0, 5);
  in.feed(float_positions().draw(0x90, 0, 0, {}));
  auto log = in.gp.log.borrow();
  ASSERT_TRUE(log->has_value());
  // The draw has no vertices, so the one update is the renderer's read. It is stored as 0x4000,
  // without the 0x80000000 part, at position 12, where the draw starts after two 6-byte CP writes.
  ASSERT_EQ((*log)->current.updates.size(), 1u);
  EXPECT_EQ((*log)->current.updates[0].address, 0x4000u);
  EXPECT_EQ((*log)->current.updates[0].position, 12u);
}

}  // namespace
}  // namespace korv::gx
