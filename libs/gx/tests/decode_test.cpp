/*
 * Drives the GX decoder with small hand-built streams and checks what comes out: register state,
 * FIFO events and the ordered text log of calls the fake host received. The streams go through
 * DecoderRun, which keeps its state between feeds, so later feeds see earlier register writes.
 * Further tests cover command lengths, fatal messages and when vertex data is fetched from guest
 * memory.
 */
#include "gx/decode.h"

#include <gtest/gtest.h>

#include "gx/attributes.h"
#include "gx/event_hash.h"
#include "gx_test_support.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::gx {
namespace {

using testing::Bytes;
using testing::StreamBuilder;

struct EdgeCase {
  const char* name;
  std::function<void(DecoderRun&)> run;
};

// Gives each scenario a fresh DecoderRun with no renderer attached and hashes off; a case that
// needs either switches it on itself before feeding.
TEST(Decode, EdgeCases) {
  const EdgeCase cases[] = {
      {"a mask limits the next BP write, the write after it uses all bits",
       [](DecoderRun& r) {
         r.feed(StreamBuilder().bp(0x20, 0xABCDEF).bp(0xFE, 0x00FF00).bp(0x20, 0x123456));
         // Only the masked bits change: 0xABCDEF keeps 0xAB00EF and takes 0x003400 from 0x123456.
         // The mask then falls back to all ones, so the next write stores its full value.
         EXPECT_EQ(r.state.bp[0x20], 0xAB34EFu);
         EXPECT_EQ(r.state.bp[0xFE], 0x00FF00u);
         EXPECT_EQ(r.state.bp_mask, 0xFFFFFFu);
         r.feed(StreamBuilder().bp(0x20, 0x123456));
         EXPECT_EQ(r.state.bp[0x20], 0x123456u);
       }},
      {"BP 0x45 signals draw done only with low byte 2",
       [](DecoderRun& r) {
         // The low byte is compared whole: 0x01 and 0x03 signal nothing, though 0x03 has bit 1
         // set, while 0x000102 counts because the bits above the low byte are ignored.
         r.feed(StreamBuilder().bp(0x45, 0x000001).bp(0x45, 0x000203).bp(0x45, 0x000102));
         ASSERT_EQ(r.events.size(), 1u);
         EXPECT_EQ(r.events[0].kind, FifoEventKind::finish);
       }},
      {"an XF load from 0x1050 of 16 words stores 8 and consumes 69 bytes",
       [](DecoderRun& r) {
         std::vector<u32> words;
         for (u32 i = 1; i <= 16; ++i) words.push_back(i);
         // The BP write after the load guards the length. If the decoder did not consume the words
         // it has no room for, it would read them as commands ahead of this one.
         r.feed(StreamBuilder().xf(0x1050, words).bp(0x47, 7));
         // 0x1050 + 8 is 0x1058, or 4184, the number of XF entries, so words 9 to 16 have nowhere
         // to go.
         for (u32 i = 0; i < 8; ++i) EXPECT_EQ(r.state.xf[0x1050 + i], i + 1);
         ASSERT_EQ(r.commands().size(), 2u);
         // Opcode, header and 16 words make 1 + 4 + 64 = 69 bytes, printed as two hex digits each
         // with 68 spaces between them, hence 69 * 3 - 1.
         EXPECT_EQ(r.commands()[0].size(), std::string("command ").size() + 69 * 3 - 1);
         EXPECT_EQ(r.events.size(), 1u);
         expect_hashes_recomputed(r.state);
       }},
      {"a draw of 0 vertices is 3 bytes and still draws",
       [](DecoderRun& r) {
         r.host.renderer = &r.renderer;
         r.feed(StreamBuilder().cp(kCpVcdLo, 1 << 9).cp(kCpVatA, 9).draw(0x90, 0, 0, {}).bp(0x47, 1));
         ASSERT_EQ(r.renderer.draws.size(), 1u);
         EXPECT_TRUE(r.renderer.draws[0].vertices.empty());
         ASSERT_EQ(r.events.size(), 2u);
         EXPECT_EQ(r.events[0], draw_event(0x90, 0, 0));
         // The last four calls fix the order: the renderer is asked for, the draw runs, the draw
         // is reported, and only then does the following BP write appear.
         const std::vector<std::string> tail(r.host.calls.end() - 4, r.host.calls.end());
         EXPECT_EQ(tail, (std::vector<std::string>{"has_renderer", "draw 90 0 0 ", "command 90 00 00",
                                                   "command 61 47 00 00 01"}));
       }},
      {"a triple-indexed normal reads three indices and three elements",
       [](DecoderRun& r) {
         r.host.renderer = &r.renderer;
         std::vector<u8> elements(0x80);
         // Each byte holds its own offset, so a gathered vertex shows which addresses it was read
         // from.
         for (u32 i = 0; i < elements.size(); ++i) elements[i] = u8(i);
         r.host.memory.write(0x1000, elements);
         // Normal by 8-bit index; s8 normal, binormal, tangent; triple indexing.
         r.feed(StreamBuilder()
                    .cp(kCpVcdLo, 2 << 11)
                    .cp(kCpVatA, 1u << 9 | 1u << 10 | 1u << 31)
                    .cp(kCpArrayBase + 1, 0x1000)
                    .cp(kCpArrayStride + 1, 9)
                    .draw(0x98, 0, 1, std::vector<u8>{2, 5, 7}));
         const std::vector<std::string> reads(r.host.calls.end() - 5, r.host.calls.end() - 2);
         // Each index picks an element at index * 9, and the three vectors sit 3 bytes apart
         // inside it: 2 * 9 = 0x12, 5 * 9 + 3 = 0x30, 7 * 9 + 6 = 0x45.
         EXPECT_EQ(reads, (std::vector<std::string>{"read 0x00001012 3", "read 0x00001030 3", "read 0x00001045 3"}));
         ASSERT_EQ(r.renderer.draws.size(), 1u);
         EXPECT_EQ(r.renderer.draws[0].vertices, (std::vector<u8>{0x12, 0x13, 0x14, 0x30, 0x31, 0x32, 0x45, 0x46, 0x47}));
         EXPECT_EQ(r.commands().back(), "command 98 00 01 02 05 07");
       }},
      {"a command split across two feeds is decoded once, at its last byte",
       [](DecoderRun& r) {
         const StreamBuilder s = StreamBuilder().bp(0x47, 0x001234);
         r.feed(std::span(s.bytes()).first(3));
         EXPECT_TRUE(r.events.empty());
         EXPECT_TRUE(r.host.calls.empty());
         EXPECT_EQ(r.state.pending.size(), 3u);
         r.feed(std::span(s.bytes()).subspan(3));
         EXPECT_EQ(r.events, std::vector<FifoEvent>{token_event(0x1234, false)});
         EXPECT_EQ(r.commands(), std::vector<std::string>{"command 61 47 00 12 34"});
         EXPECT_TRUE(r.state.pending.empty());
       }},
      {"a display list that ends at a command boundary runs without a message; only the call is reported",
       [](DecoderRun& r) {
         const StreamBuilder list = StreamBuilder().bp(0x47, 5).cp(0x30, 0x77);
         r.host.memory.write(0x1000, list.bytes());
         r.feed(StreamBuilder().call_list(0x80001000, u32(list.bytes().size())));
         EXPECT_EQ(r.events, std::vector<FifoEvent>{token_event(5, false)});
         EXPECT_EQ(r.state.cp[0x30], 0x77u);
         // The read goes to 0x00001000 while the report keeps the address as written, 0x80001000.
         // The list is 5 + 6 = 11 bytes, shown as 0B.
         EXPECT_EQ(r.host.calls, (std::vector<std::string>{"read 0x00001000 11", "command 40 80 00 10 00 00 00 00 0B"}));
         EXPECT_EQ(r.state.list_depth, 0u);
       }},
      {"zero bytes after a display list's last command are allowed",
       [](DecoderRun& r) {
         // Five bytes of BP write plus three zeros, which decode as one-byte commands rather than
         // as the start of a cut-off one.
         const std::vector<u8> list = {0x61, 0x47, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00};
         r.host.memory.write(0x1000, list);
         r.feed(StreamBuilder().call_list(0x1000, 8));
         EXPECT_EQ(r.events, std::vector<FifoEvent>{token_event(9, false)});
       }},
      {"tokens carry the low 16 bits; BP 0x48 sets the interrupt flag",
       [](DecoderRun& r) {
         r.feed(StreamBuilder().bp(0x47, 0xAB1234).bp(0x48, 0x005678));
         EXPECT_EQ(r.events, (std::vector<FifoEvent>{token_event(0x1234, false), token_event(0x5678, true)}));
       }},
      {"a copy calls the host first, then reports the stored value with the copy hashes",
       [](DecoderRun& r) {
         r.host.renderer = &r.renderer;
         r.want_hashes = true;
         r.feed(StreamBuilder().bp(0x49, 0x123).bp(0xFE, 0x00FFFF).bp(0x52, 0xFF4003));
         // The mask lets only the low 16 bits through, so the renderer gets the merged register
         // 0x004003, while the command report keeps the raw bytes FF 40 03.
         EXPECT_EQ(r.renderer.copies, std::vector<u32>{0x004003});
         const std::vector<std::string> tail(r.host.calls.end() - 2, r.host.calls.end());
         EXPECT_EQ(tail, (std::vector<std::string>{"copy 0x004003", "command 61 52 FF 40 03"}));
         ASSERT_EQ(r.events.size(), 1u);
         EXPECT_EQ(r.events[0].kind, FifoEventKind::copy);
         EXPECT_EQ(r.events[0].copy_value(), 0x004003u);
         EXPECT_EQ(r.events[0].has_hashes, 1u);
         // Recomputing from the final state works because the copy is the last command, so no
         // register has changed since.
         EXPECT_EQ(r.events[0].hashes, copy_hashes(r.state, 0x004003));
       }},
      {"a palette load copies count x 32 bytes from BP 0x64 << 5 into texture memory",
       [](DecoderRun& r) {
         std::vector<u8> palette(64);
         for (u32 i = 0; i < 64; ++i) palette[i] = u8(0xA0 + i);
         r.host.memory.write(0x2000, palette);
         r.feed(StreamBuilder().bp(0x64, 0x2000 >> 5).bp(0x65, 2 << 10 | 3));
         // BP 0x65 packs the count from bit 10 up and, below it, a destination in 512-byte units:
         // count 2 gives 2 * 32 = 64 bytes at 3 << 9 = 0x600.
         EXPECT_TRUE(std::equal(palette.begin(), palette.end(), r.state.tmem.begin() + (3 << 9)));
         EXPECT_EQ(r.state.tmem[(3 << 9) + 64], 0);
         EXPECT_EQ(r.host.calls[1], "read 0x00002000 64");
         r.feed(StreamBuilder().bp(0x65, 0 << 10 | 5));  // a count of 0 reads nothing
         // One read and two reports from before, plus the report of this write; a second read
         // would make five.
         EXPECT_EQ(r.host.calls.size(), 4u);
       }},
      {"TEV colour writes are kept by kind, half and index, masked to 0x7FF7FF",
       [](DecoderRun& r) {
         r.feed(StreamBuilder().bp(0xE1, 0xFFFFFF).bp(0xE6, 0x7FFFFF));
         // 0xE1 is the second half of index 0 and 0xE6 the first half of index 3. The kind comes
         // from the value's top bit, set in 0xFFFFFF and clear in 0x7FFFFF.
         EXPECT_EQ(r.state.tev_colors[tev_color_slot(1, 1, 0)], 0x7FF7FFu);
         EXPECT_EQ(r.state.tev_colors[tev_color_slot(0, 0, 3)], 0x7FF7FFu);
         u32 set = 0;
         for (u32 v : r.state.tev_colors) set += v != 0;
         EXPECT_EQ(set, 2u);
       }},
      {"indexed XF loads read from arrays 12-15 at base + index x stride",
       [](DecoderRun& r) {
         r.host.memory.write(0x3020, Bytes().u32_(0x11).u32_(0x22).u32_(0x33).bytes());
         r.host.memory.write(0x4008, Bytes().u32_(0x44).bytes());
         r.feed(StreamBuilder()
                    .cp(kCpArrayBase + 12, 0xFC003000)  // bits above 25 are not address bits
                    .cp(kCpArrayStride + 12, 0x310)
                    .cp(kCpArrayBase + 15, 0x4000)
                    .cp(kCpArrayStride + 15, 4)
                    .xf_indexed(0, 0x0020, 3, 2)
                    .xf_indexed(3, 0x0600, 1, 2));
         // Stride 0x310 counts as 0x10, so index 2 lands at 0x3000 + 0x20, where the fixture put
         // the words. The full value would lead to 0x3620 instead.
         EXPECT_EQ(r.state.xf[0x20], 0x11u);
         EXPECT_EQ(r.state.xf[0x21], 0x22u);
         EXPECT_EQ(r.state.xf[0x22], 0x33u);
         EXPECT_EQ(r.state.xf[0x600], 0x44u);
         EXPECT_EQ(r.host.calls[4], "read 0x00003020 12");
       }},
      {"commands inside nested display lists are not reported one by one",
       [](DecoderRun& r) {
         const StreamBuilder inner = StreamBuilder().bp(0x47, 2);
         r.host.memory.write(0x2000, inner.bytes());
         const StreamBuilder outer = StreamBuilder().bp(0x47, 1).call_list(0x2000, 5).bp(0x47, 3);
         r.host.memory.write(0x1000, outer.bytes());
         r.feed(StreamBuilder().call_list(0x1000, u32(outer.bytes().size())));
         // The token order shows that the inner list runs at the point of its call, between the
         // outer list's two tokens.
         EXPECT_EQ(r.events, (std::vector<FifoEvent>{token_event(1, false), token_event(2, false), token_event(3, false)}));
         EXPECT_EQ(r.commands().size(), 1u);
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    DecoderRun run;
    c.run(run);
  }
}

// Feeds each command without its last byte, then that byte. A length too short would report the
// command early and one too long would leave it pending, so both errors are caught.
TEST(Decode, EveryCommandHasItsLength) {
  struct Case {
    std::vector<u8> command;
  };
  // Position f32 x, y, z direct: 12 bytes a vertex.
  const StreamBuilder setup = StreamBuilder().cp(kCpVcdLo, 1 << 9).cp(kCpVatA, 1 | 4 << 1);
  const std::vector<Case> cases = {
      {{0x00}},
      {{0x44}},
      {{0x48}},
      {{0x08, 0x30, 1, 2, 3, 4}},
      {StreamBuilder().xf(0x10, {1}).bytes()},
      {StreamBuilder().xf(0x10, std::vector<u32>(16, 5)).bytes()},
      {{0x20, 0, 0, 0, 0}},
      {{0x28, 0, 0, 0, 0}},
      {{0x30, 0, 0, 0, 0}},
      {{0x38, 0, 0, 0, 0}},
      {{0x40, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{0x61, 0x30, 1, 2, 3}},
      {StreamBuilder().draw(0x80, 0, 2, std::vector<u8>(24, 0)).bytes()},
      {StreamBuilder().draw(0xB8, 0, 1, std::vector<u8>(12, 0)).bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::hex_bytes(c.command));
    DecoderRun whole;
    whole.feed(setup);
    whole.feed(std::span(c.command).first(c.command.size() - 1));
    EXPECT_EQ(whole.commands().size(), 2u) << "decoded before its last byte";
    whole.feed(std::span(c.command).last(1));
    ASSERT_EQ(whole.commands().size(), 3u);
    EXPECT_EQ(whole.commands().back(), "command " + testing::hex_bytes(c.command));
    EXPECT_TRUE(whole.state.pending.empty());
  }
}

TEST(Decode, FatalTexts) {
  struct Case {
    const char* name;
    std::function<void(DecoderRun&)> setup;
    std::vector<u8> stream;
    std::string text;
  };
  std::vector<u8> long_unknown = {0xC5};
  for (u32 i = 1; i < 20; ++i) long_unknown.push_back(u8(i));
  // The byte dump starts at the unknown opcode, not at the start of the stream, and list errors
  // quote the address exactly as the call gave it. 0x1800001 is one byte over 24 MiB. The
  // self-calling list would recurse without end if the depth were not bounded.
  const std::vector<Case> cases = {
      {"unknown command", [](DecoderRun&) {}, {0xC5, 0x00, 0x12}, "unknown GX command 0xC5; next bytes [C5, 00, 12]"},
      {"unknown command, at most 16 bytes shown", [](DecoderRun&) {}, long_unknown,
       "unknown GX command 0xC5; next bytes [C5, 01, 02, 03, 04, 05, 06, 07, 08, 09, 0A, 0B, 0C, 0D, 0E, 0F]"},
      {"unknown command after a known one", [](DecoderRun&) {}, {0x00, 0x01},
       "unknown GX command 0x01; next bytes [01]"},
      {"unknown command inside a display list",
       [](DecoderRun& r) { r.host.memory.write(0x1000, std::vector<u8>{0x00, 0xFF, 0x07}); },
       StreamBuilder().call_list(0x1000, 3).bytes(), "unknown GX command 0xFF; next bytes [FF, 07]"},
      {"display list ending inside a command",
       [](DecoderRun& r) { r.host.memory.write(0x1000, std::vector<u8>{0x61, 0x47, 0x00}); },
       StreamBuilder().call_list(0x80001000, 3).bytes(), "display list at 0x80001000 ends in the middle of a command"},
      {"display list larger than guest memory", [](DecoderRun&) {}, StreamBuilder().call_list(0x1000, 0x1800001).bytes(),
       "display list at 0x00001000 of 25165825 bytes is larger than guest memory"},
      {"display list calling itself",
       [](DecoderRun& r) { r.host.memory.write(0x1000, StreamBuilder().call_list(0x1000, 9).bytes()); },
       StreamBuilder().call_list(0x1000, 9).bytes(), "display list at 0x00001000 nests more than 64 display lists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecoderRun run;
    c.setup(run);
    EXPECT_EQ(fatal_text_of([&] { run.feed(c.stream); }), c.text);
  }
}

// Indexed vertices need their data fetched only for a renderer or a hash. With neither, the
// decoder steps over the 3 * 2 index bytes and still records the draw event.
TEST(Decode, DrawsWithoutRendererOrHashesReadNothing) {
  DecoderRun run;
  run.feed(StreamBuilder()
               .cp(kCpVcdLo, 3 << 9)  // position by 16-bit index
               .cp(kCpVatA, 1 | 4 << 1)
               .draw(0x90, 0, 3, std::vector<u8>{0, 1, 0, 2, 0, 3}));
  for (const std::string& c : run.host.calls) EXPECT_NE(c.rfind("read", 0), 0u) << c;
  EXPECT_EQ(run.events, std::vector<FifoEvent>{draw_event(0x90, 0, 3)});
}

// With hashes wanted, vertices are gathered even with no renderer. Indices 1 and 0 at stride 12
// fetch 0x500C first, then 0x5000, so the second position leads.
TEST(Decode, DrawHashesWithoutRendererGatherTheVertices) {
  DecoderRun run(false, true);
  run.host.memory.write(0x5000, Bytes().f32_(1).f32_(2).f32_(3).f32_(4).f32_(5).f32_(6).bytes());
  run.feed(StreamBuilder()
               .cp(kCpVcdLo, 2 << 9)
               .cp(kCpVatA, 1 | 4 << 1)
               .cp(kCpArrayBase, 0x5000)
               .cp(kCpArrayStride, 12)
               .draw(0xA0, 0, 2, std::vector<u8>{1, 0}));
  ASSERT_EQ(run.events.size(), 1u);
  const std::vector<u8> gathered = Bytes().f32_(4).f32_(5).f32_(6).f32_(1).f32_(2).f32_(3).bytes();
  EXPECT_EQ(run.events[0].hashes, draw_hashes(run.state, 0xA0, gathered, run.host.memory));
  EXPECT_EQ(run.state.scratch, gathered);
}

}  // namespace
}  // namespace korv::gx
