// The GX part behind the register window: guest stores to the write-gather
// address reach the renderer as decoded draws, raise the pixel-engine
// interrupts, count draws, and feed the stream trace, the FIFO log and the
// BP trace.
#include "sdk/gp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fmt/format.h>

#include "gx/attributes.h"
#include "gx/intake.h"
#include "gx/testing/fake_host.h"
#include "gx/testing/stream_builder.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/dispatch.h"
#include "sdk/events.h"
#include "sdk/hw.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

using korv::testing::fatal_text_of;

const korv::testing::GuestCode& guest_code_gx_stores();

namespace korv::sdk {
namespace {

using gx::testing::FakeRenderer;
using gx::testing::StreamBuilder;

constexpr u32 kGather = 0xCC008000;
constexpr u32 kFifo = 0x00300000;
// The end register holds the address of the last burst, not the one past it: the pointer still
// stands on kFifoEnd for one burst and then wraps to kFifo. Here that is 0x00307FE0, so the ring
// holds 0x8000 / 32 = 1024 bursts.
constexpr u32 kFifoEnd = kFifo + 0x8000 - 32;

// A console whose CP FIFO and PI FIFO are the same ring, linked to the
// write-gather path and read by the GX part, as the guest library sets them.
struct Console {
  // Must stay the first member: cpu and sdk are references into it, and members are initialised in
  // the order they are declared.
  testing::BareSdk bare;
  rt::Cpu& cpu = bare.cpu;
  Sdk& sdk = *bare.sdk;

  // In cp_control, 0x10 links the command processor to the write-gather path and 0x01 lets the GX
  // part read the ring, so the default 0x11 does both. The pointers are set before the control
  // register, so that the ring is in place when reading is switched on.
  explicit Console(u16 cp_control = 0x11) {
    write_reg32(sdk.hw, 0x300C, kFifo);
    write_reg32(sdk.hw, 0x3010, kFifoEnd);
    write_reg32(sdk.hw, 0x3014, kFifo);
    write_cp_reg32(sdk.hw, 0x20, kFifo);
    write_cp_reg32(sdk.hw, 0x24, kFifoEnd);
    write_cp_reg32(sdk.hw, 0x38, kFifo);
    rt::write16(cpu, kHardwareBase + 0x0002, cp_control);
  }
  FakeRenderer& install_renderer() {
    auto renderer = std::make_unique<FakeRenderer>();
    // Taken before the move, as the SDK owns the renderer from then on; the reference must not be
    // used once another renderer is installed or the console is gone.
    FakeRenderer& view = *renderer;
    set_gx_renderer(sdk, std::move(renderer));
    return view;
  }
  // Stores the stream, padded with no-ops to whole bursts, with stores of
  // the given widths in turn.
  void store(const StreamBuilder& s, std::vector<u32> widths = {4}) {
    std::vector<u8> bytes = s.bytes();
    // Only a full 32-byte burst leaves the gather buffer, so an unpadded tail would stay there
    // undecoded. A 51-byte stream grows to (51 + 31) / 32 * 32 = 64 bytes, and the added zeros
    // decode as no-ops.
    bytes.resize((bytes.size() + 31) / 32 * 32, 0);
    std::size_t at = 0;
    // The widths must add up so that the last store ends exactly at the end of the bytes, since
    // the inner loop reads width bytes without a check. The pattern {1, 1, 2, 4} takes 8 bytes a
    // round, four rounds to a burst. Only widths 1, 2 and 4 store anything.
    for (std::size_t n = 0; at < bytes.size(); ++n) {
      const u32 width = widths[n % widths.size()];
      u32 value = 0;
      // Guest stores are big-endian, so the first stream byte goes into the highest byte of the
      // value: 0x61 then 0x45 becomes the halfword 0x6145.
      for (u32 i = 0; i < width; ++i) value = value << 8 | bytes[at + i];
      if (width == 1) rt::write8(cpu, kGather, u8(value));
      if (width == 2) rt::write16(cpu, kGather, u16(value));
      if (width == 4) rt::write32(cpu, kGather, value);
      at += width;
    }
  }
  // Causes count from the most significant bit: cause 0 is 0x80000000 and cause 9 would be
  // 0x00400000.
  bool pending(u32 cause) const { return sdk.pending_interrupts & (0x80000000u >> cause); }
};

// Three f32 positions, 36 bytes of vertex data.
std::vector<u8> triangle_bytes() {
  gx::testing::Bytes b;
  for (int i = 0; i < 9; ++i) b.f32_(float(i) * 0.5f);
  return b.bytes();
}

StreamBuilder triangle() {
  // The two CP writes have to come before the draw, because they set the vertex layout that tells
  // the decoder how many bytes the draw takes: 3 vertices of 12 bytes. The layout stays in force,
  // so later draws in a test can leave these writes out.
  return StreamBuilder().cp(gx::kCpVcdLo, 1 << 9).cp(gx::kCpVatA, 1 | 4 << 1).draw(0x90, 0, 3, triangle_bytes());
}

TEST(Gp, GuestStoresOfEveryWidthReachTheRendererAsDraws) {
  const std::vector<u32> width_cases[] = {{4}, {2}, {1}, {1, 1, 2, 4}};
  for (const auto& widths : width_cases) {
    SCOPED_TRACE(widths.size() == 1 ? fmt::format("width {}", widths[0]) : std::string("mixed widths"));
    Console c;
    FakeRenderer& renderer = c.install_renderer();
    c.store(triangle().bp(0x45, 2), widths);
    // One draw for each pattern shows that the store width leaves no mark on the stream; the
    // vertex bytes compared below would come out in another order if a width were gathered
    // wrongly.
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].primitive, 0x90u);
    EXPECT_EQ(renderer.draws[0].format, 0u);
    EXPECT_EQ(renderer.draws[0].count, 3u);
    EXPECT_EQ(renderer.draws[0].vertices, triangle_bytes());
    EXPECT_EQ(gx_draw_count(c.sdk), 1u);
    EXPECT_EQ(c.sdk.gp.borrow()->finishes, 1u);
    // The GX part knows the ring it reads.
    EXPECT_EQ(c.sdk.gp.borrow()->fifo_base, kFifo);
    EXPECT_EQ(c.sdk.gp.borrow()->fifo_end, kFifoEnd);
  }
}

TEST(Gp, BurstsTheCommandProcessorReadsLaterAreDecodedInOrder) {
  // Linked but not read: the bytes wait in the ring.
  Console c(0x10);
  FakeRenderer& renderer = c.install_renderer();
  const StreamBuilder first = triangle();
  ASSERT_GT(first.bytes().size(), 32u);
  // Between 32 and 64 bytes, the stream fills exactly two bursts and its draw runs across the
  // boundary between them, which the counts below rely on.
  ASSERT_LT(first.bytes().size(), 64u);
  c.store(first);
  c.store(StreamBuilder().bp(0x47, 0x0001));
  // Two bursts for the triangle and one for the token make 3 * 32 = 96 bytes between the read and
  // write pointers.
  EXPECT_EQ(read_cp_reg32(c.sdk.hw, 0x30), 96u);
  EXPECT_EQ(gx_draw_count(c.sdk), 0u);
  // Reading switched on: the next burst makes the GX part read all four.
  rt::write16(c.cpu, kHardwareBase + 0x0002, 0x11);
  // No layout is sent here: the 12 bytes make one vertex only if the triangle's CP writes, still
  // waiting in the ring, are decoded first.
  c.store(StreamBuilder().draw(0x98, 0, 1, std::vector<u8>(12, 0x11)));
  ASSERT_EQ(renderer.draws.size(), 2u);
  EXPECT_EQ(renderer.draws[0].count, 3u);
  EXPECT_EQ(renderer.draws[1].primitive, 0x98u);
  EXPECT_EQ(read_reg16(c.sdk.hw, 0x100E), 0x0001u);
  EXPECT_EQ(read_cp_reg32(c.sdk.hw, 0x38), kFifo + 128);
  EXPECT_EQ(read_cp_reg32(c.sdk.hw, 0x30), 0u);
}

TEST(Gp, AReadPointerOutsideRamFeedsNoOps) {
  // A one-burst ring at the top of RAM whose end lies just past it.
  constexpr u32 kLast = 0x017FFFE0;
  constexpr u32 kPastRam = 0x01800000;
  Console c;
  write_reg32(c.sdk.hw, 0x300C, kLast);
  // As the end is the last burst's address, the pointers step from 0x017FFFE0 to 0x01800000, where
  // there is no RAM, and then back to 0x017FFFE0.
  write_reg32(c.sdk.hw, 0x3010, kPastRam);
  write_reg32(c.sdk.hw, 0x3014, kLast);
  write_cp_reg32(c.sdk.hw, 0x20, kLast);
  write_cp_reg32(c.sdk.hw, 0x24, kPastRam);
  write_cp_reg32(c.sdk.hw, 0x38, kLast);
  FakeRenderer& renderer = c.install_renderer();
  const StreamBuilder one_vertex =
      StreamBuilder().cp(gx::kCpVcdLo, 1 << 9).cp(gx::kCpVatA, 1 | 4 << 1).draw(0x90, 0, 1, std::vector<u8>(12, 0x22));
  // The whole draw must fit in the one burst that lies in RAM, or its tail would be lost with the
  // next one.
  ASSERT_LE(one_vertex.bytes().size(), 32u);
  c.store(one_vertex);
  EXPECT_EQ(read_cp_reg32(c.sdk.hw, 0x38), kPastRam);
  // This burst is lost outside RAM; the GX part reads zeros there, not the
  // previous burst again.
  c.store(StreamBuilder().nop());
  EXPECT_EQ(read_cp_reg32(c.sdk.hw, 0x38), kLast);
  // Decoding the earlier burst a second time would make this 2.
  EXPECT_EQ(renderer.draws.size(), 1u);
  EXPECT_EQ(gx_draw_count(c.sdk), 1u);
}

TEST(Gp, PixelEngineSignalsRaiseTheirInterrupts) {
  struct Case {
    const char* name;
    u16 cp_control;
    u16 pe_control;
    u64 draws;
    u16 token;
    // Bits 0 and 1 enable the token and finish interrupts, and bits 2 and 3 are their status, set
    // only for an enabled one. With 0x2, a finish adds 0x8 and gives 0xA, while the token leaves
    // no status though its register still moves.
    u16 pe_after;
    bool token_raised;
    bool finish_raised;
  };
  const Case cases[] = {
      {"read, both enabled", 0x11, 0x3, 1, 0x1234, 0xF, true, true},
      {"read, finish only", 0x11, 0x2, 1, 0x1234, 0xA, false, true},
      {"read, none enabled", 0x11, 0x0, 1, 0x1234, 0x0, false, false},
      {"linked, not read", 0x10, 0x3, 0, 0, 0x3, false, false},
      {"not linked", 0x00, 0x3, 0, 0, 0x3, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Console c(k.cp_control);
    rt::write16(c.cpu, kHardwareBase + 0x100A, k.pe_control);
    // One stream carries a draw, a token that asks for its interrupt (0x48) and a finish (0x45
    // with value 2), so each row differs only in the two control registers.
    c.store(triangle().bp(0x48, 0x1234).bp(0x45, 2));
    EXPECT_EQ(gx_draw_count(c.sdk), k.draws);
    EXPECT_EQ(read_reg16(c.sdk.hw, 0x100E), k.token);
    EXPECT_EQ(read_reg16(c.sdk.hw, 0x100A), k.pe_after);
    EXPECT_EQ(c.pending(kCausePeToken), k.token_raised);
    EXPECT_EQ(c.pending(kCausePeFinish), k.finish_raised);
  }
  // A token without the interrupt request only moves the token register.
  Console c;
  rt::write16(c.cpu, kHardwareBase + 0x100A, 0x3);
  c.store(StreamBuilder().bp(0x47, 0x0042));
  EXPECT_EQ(read_reg16(c.sdk.hw, 0x100E), 0x0042u);
  EXPECT_FALSE(c.pending(kCausePeToken));
}

TEST(Gp, InterpretedGuestStoresReachTheRenderer) {
  Console c;
  ppc::install_interpreter(c.cpu);
  const auto& code = guest_code_gx_stores();
  // The write returns a fault if there is one, so false means that the code is in guest memory.
  ASSERT_FALSE(rt::try_write_bytes(c.cpu, code.base, code.bytes));
  FakeRenderer& renderer = c.install_renderer();
  std::vector<u8> stream = triangle().bp(0x45, 2).bytes();
  stream.resize((stream.size() + 31) / 32 * 32, 0);
  ASSERT_FALSE(rt::try_write_bytes(c.cpu, testing::kScratch, stream));
  c.cpu.regs.gpr[3] = testing::kScratch;
  // The length goes in as a count of words: two bursts, 64 bytes, give 16.
  c.cpu.regs.gpr[4] = u32(stream.size() / 4);
  rt::interpret(c.cpu, code.symbol("gather_words"));
  ASSERT_EQ(renderer.draws.size(), 1u);
  EXPECT_EQ(renderer.draws[0].vertices, triangle_bytes());
  EXPECT_EQ(gx_draw_count(c.sdk), 1u);
}

TEST(Gp, RendererCopiesLandInGuestMemory) {
  Console c;
  FakeRenderer& renderer = c.install_renderer();
  const std::vector<u8> image = {1, 2, 3, 4, 5, 6, 7, 8};
  // Physical address: the write lands in the cached mirror.
  renderer.writes.push_back({testing::kScratch & 0x1FFFFFF, image, std::nullopt});
  // Bit 14 of the value makes this a copy to the XFB rather than to a texture, and the renderer's
  // queued write has to be in guest memory by the time the store returns.
  c.store(StreamBuilder().bp(0x52, 0x004000));
  EXPECT_EQ(renderer.copies, std::vector<u32>{0x004000});
  EXPECT_EQ(rt::read_guest_bytes(c.cpu, testing::kScratch, 0, 8), image);
  EXPECT_EQ(c.sdk.gp.borrow()->xfb_copies, 1u);
}

TEST(Gp, RendererFinishAndReentry) {
  Console c;
  finish_gx_renderer(c.sdk);  // nothing installed: nothing happens
  FakeRenderer& renderer = c.install_renderer();
  finish_gx_renderer(c.sdk);
  EXPECT_EQ(renderer.finishes, 1u);
  // A renderer reaching back into the GX part while it decodes is a fatal
  // borrow, not a silent re-entry.
  renderer.on_work = [&c](gx::GxState&, gx::MemorySource&) { (void)gx_draw_count(c.sdk); };
  EXPECT_EQ(fatal_text_of([&] { c.store(triangle()); }), "a guest-machine member was used again while in use");
  // The fatal stop unwinds through the decoder and must give the borrow back on the way, or every
  // later use of the GX part would stop too.
  EXPECT_FALSE(c.sdk.gp.in_use());
}

TEST(Gp, StreamTraceClosesAFrameAtEachFinish) {
  Console c;
  auto stream = std::make_unique<std::ostringstream>();
  // The references are taken before the streams are moved into the SDK, and can be read only while
  // it holds them.
  std::ostringstream& text = *stream;
  auto detail = std::make_unique<std::ostringstream>();
  std::ostringstream& detail_text = *detail;
  set_gx_stream(c.sdk, std::move(stream), 1, std::move(detail));
  // Three vertices in frame 0, then one and two in frame 1: the differing counts let the detail
  // checks tell which frame a line came from.
  c.store(triangle().bp(0x45, 2).draw(0x90, 0, 1, std::vector<u8>(12)).draw(0x90, 0, 2, std::vector<u8>(24)).bp(0x45, 2));
  const std::string lines = text.str();
  // rfind with position 0 matches only at the very start, so this is a prefix test.
  EXPECT_EQ(lines.rfind("frame 0 commands 1 draws 1 hash ", 0), 0u) << lines;
  EXPECT_NE(lines.find("\nframe 1 commands 2 draws 2 hash "), std::string::npos) << lines;
  // Only frame 1 is detailed.
  const std::string details = detail_text.str();
  EXPECT_EQ(details.rfind("DRAW 90 vat 0 count 1 bp ", 0), 0u) << details;
  EXPECT_NE(details.find("\nDRAW 90 vat 0 count 2 bp "), std::string::npos) << details;
  EXPECT_EQ(details.find("count 3"), std::string::npos) << details;
}

std::filesystem::path temp_path(const char* name) {
  // The clock's tick count keeps the names of separate calls apart; no file is created here.
  return std::filesystem::temp_directory_path() /
         fmt::format("korv_gp_test_{}_{}", std::chrono::steady_clock::now().time_since_epoch().count(), name);
}

std::vector<u8> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened gives an empty vector, which the caller's size check catches.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Gp, FifoLogIsWrittenWhenArmed) {
  struct Case {
    const char* name;
    u64 first_frame;
    u32 copies_before_file;  // XFB copies stored before the file appears
  };
  // Starting at frame 0, recording begins at once and the first XFB copy closes the only frame.
  // Starting at frame 1, the first copy opens the frame and the second closes it.
  const Case cases[] = {{"from the current state", 0, 1}, {"from the first XFB copy", 1, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto path = temp_path("log.jqf");
    Console c;
    set_fifo_log(c.sdk, path.string(), k.first_frame, 1);
    ::testing::internal::CaptureStderr();
    for (u32 i = 0; i < k.copies_before_file; ++i) {
      EXPECT_FALSE(std::filesystem::exists(path)) << i;
      // A copy to a texture neither starts nor closes a log frame.
      c.store(triangle().bp(0x52, 0x000003).bp(0x52, 0x004003));
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(err, fmt::format("FIFO log of 1 frames saved to {}\n", path.string()));
    const std::vector<u8> bytes = file_bytes(path);
    ASSERT_GE(bytes.size(), 4u);
    // The identifier is stored with its least significant byte first, unlike guest data.
    EXPECT_EQ(u32(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24), gx::kJqfIdentifier);
    // Both the request and the recording are gone after the file is written, so one arming gives
    // one file.
    EXPECT_FALSE(c.sdk.gp.borrow()->log_request.has_value());
    EXPECT_FALSE(c.sdk.gp.borrow()->log.borrow()->has_value());
    std::filesystem::remove(path);
  }
}

TEST(Gp, BpTraceNamesTheWriteAndItsCallers) {
  struct Case {
    const char* name;
    std::vector<u8> traced;
    // A BP write is recognised by its stores: the byte 0x61, then directly a word whose top byte
    // is the register, so 0x45000002 is register 0x45 with value 2.
    std::vector<std::pair<u32, u32>> writes;  // (size, value) at the gather address
    std::string expected;
  };
  const Case cases[] = {
      {"a traced register after the BP byte", {0x45, 0x52}, {{1, 0x61}, {4, 0x45000002}},
       "gx bp frame 0 45000002 from 0x80000050 < 0x80000040 < 0x80000030 < 0x80000020\n"},
      {"a register not traced", {0x52}, {{1, 0x61}, {4, 0x45000002}}, ""},
      {"a word without the BP byte before it", {0x45}, {{1, 0x10}, {4, 0x45000002}}, ""},
      {"the BP byte, then another write", {0x45}, {{1, 0x61}, {2, 0x4500}, {4, 0x45000002}}, ""},
      {"nothing traced", {}, {{1, 0x61}, {4, 0x45000002}}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Console c;
    set_bp_trace(c.sdk, k.traced);
    // The innermost call is last here and is printed first. The trace names four calls at most, so
    // the fifth, 0x80000010, is missing from the expected line.
    c.cpu.fn_stack = {0x80000010, 0x80000020, 0x80000030, 0x80000040, 0x80000050};
    ::testing::internal::CaptureStderr();
    for (const auto& [size, value] : k.writes) {
      if (size == 1) rt::write8(c.cpu, kGather, u8(value));
      if (size == 2) rt::write16(c.cpu, kGather, u16(value));
      if (size == 4) rt::write32(c.cpu, kGather, value);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), k.expected);
    c.cpu.fn_stack.clear();
  }
  // The frame is the GX part's finish count.
  Console c;
  set_bp_trace(c.sdk, {0x45});
  // Both finishes are decoded before the capture starts. The five bytes stored afterwards don't
  // fill a burst, so the write they carry is traced but not yet counted, and the frame stays 2.
  c.store(triangle().bp(0x45, 2).bp(0x45, 2));
  ::testing::internal::CaptureStderr();
  rt::write8(c.cpu, kGather, 0x61);
  rt::write32(c.cpu, kGather, 0x45000002);
  // With an empty call stack, nothing follows "from ".
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "gx bp frame 2 45000002 from \n");
}

}  // namespace
}  // namespace korv::sdk
