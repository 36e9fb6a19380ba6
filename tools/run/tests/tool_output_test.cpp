// What the developer tools write: whole files, the register texts of their
// lines, and the state trace.
#include <gtest/gtest.h>

#include <bit>

#include <zstd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bare_sdk.h"
#include "rt/access.h"
#include "run/boot_tools.h"
#include "run/register_texts.h"
#include "run/tool_files.h"
#include "run/trace.h"
#include "sdk/events.h"
#include "sdk/guest_symbols.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

namespace korv::run {
namespace {

// Binary mode keeps Windows from translating line ends or stopping at a control byte. A file that
// cannot be opened reads as an empty vector, not as an error.
std::vector<u8> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

std::string file_text(const std::filesystem::path& path) {
  const std::vector<u8> bytes = file_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(ToolFilesTest, AFlushedFileHoldsEachLineAsItIsWritten) {
  const std::filesystem::path path = korv::testing::temp_path("korv_flushed");
  FlushedFile file(path.string());
  file.write_line("one");
  // The file is still open for writing here, so the text can only be seen because the write was
  // flushed at once.
  EXPECT_EQ(file_text(path), "one\n");
  file.write(std::vector<u8>{'t', 'w', 'o'});
  // write adds no line end of its own, unlike write_line.
  EXPECT_EQ(file_text(path), "one\ntwo");
  file.close();
  // Writing after close is allowed and has no effect; the file keeps its earlier text.
  file.write_line("after");
  EXPECT_EQ(file_text(path), "one\ntwo");
  std::filesystem::remove(path);
}

TEST(ToolFilesTest, ACompressedFileHasItsNameOnlyAsAWholeStream) {
  const std::filesystem::path path = korv::testing::temp_path("korv_stream").concat(".zst");
  std::vector<u8> written;
  {
    CompressedFile file(path.string());
    for (u32 i = 0; i < 100'000; ++i) {
      // The three bytes vary at different rates, so lost or swapped records show up: i = 300 gives
      // 44, 1 and 52. All records together make 300,000 bytes.
      const std::vector<u8> record = {u8(i), u8(i >> 8), u8(i * 7)};
      file.write(record);
      written.insert(written.end(), record.begin(), record.end());
    }
    // Until close the data must not be visible under the final name, so a reader never takes a
    // partial stream for a whole one.
    EXPECT_FALSE(std::filesystem::exists(path));
    file.close();
    // A late write is dropped. Had it been kept, the unpacked data would be twice as long as
    // expected.
    file.write(written);
  }
  const std::vector<u8> packed = file_bytes(path);
  // One spare byte lets a stream that is a byte too long show up as a wrong size; anything longer
  // makes ZSTD_decompress return an error.
  std::vector<u8> unpacked(written.size() + 1);
  const std::size_t size = ZSTD_decompress(unpacked.data(), unpacked.size(), packed.data(), packed.size());
  ASSERT_FALSE(ZSTD_isError(size)) << ZSTD_getErrorName(size);
  unpacked.resize(size);
  EXPECT_EQ(unpacked, written);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
  std::filesystem::remove(path);
}

TEST(ToolFilesTest, AFileThatCannotBeMadeStopsWithItsPath) {
  // The parent folder is never created, so opening fails with ENOENT. The expected reason is taken
  // from the platform's own message.
  const std::string path = (korv::testing::temp_path("korv_no_folder") / "file").string();
  const std::string reason = std::generic_category().message(ENOENT);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { FlushedFile file(path); }), path + ": " + reason);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { CompressedFile file(path); }), path + ": " + reason);
}

TEST(RegisterTextsTest, GeneralRegistersInShortHexadecimal) {
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  // Each register gets a value that names it: r1 is 0x1F, r2 is 0x2F, r10 is 0xAF.
  for (u32 r = 0; r < 32; ++r) cpu.regs.gpr[r] = r * 0x10 + 0xF;
  cpu.regs.gpr[4] = 0;
  cpu.regs.gpr[31] = 0xFFFFFFFF;
  // gpr_strings leaves out its upper bound, so 1, 3 gives r1 and r2 only.
  EXPECT_EQ(gpr_strings(cpu, 1, 3), (std::vector<std::string>{"1f", "2f"}));
  EXPECT_TRUE(gpr_strings(cpu, 3, 3).empty());
  EXPECT_TRUE(gpr_strings(cpu, 5, 4).empty());
  std::vector<std::string> texts = {"before"};
  // push_gpr_strings includes its upper bound, so 3 to 10 appends eight texts behind the one
  // already there. Swapping the two functions without adjusting the bound shifts the range by one
  // register.
  push_gpr_strings(cpu, 3, 10, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"before", "3f", "0", "5f", "6f", "7f", "8f", "9f", "af"}));
  push_gpr_strings(cpu, 5, 4, texts);
  EXPECT_EQ(texts.size(), 9u);
  EXPECT_EQ(gpr_strings(cpu, 31, 32), std::vector<std::string>{"ffffffff"});
  EXPECT_EQ(korv::testing::fatal_text_of([&] { gpr_strings(cpu, 30, 33); }), "r32: no such register");
  // With an inclusive bound 32, 32 still asks for r32, whereas an equal pair is an empty range for
  // gpr_strings.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { push_gpr_strings(cpu, 32, 32, texts); }), "r32: no such register");
}

TEST(RegisterTextsTest, FloatingPointRegistersAsTheBitsOfTheirFirstDouble) {
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  cpu.regs.fpr[0] = {-0.0, 1.0};
  cpu.regs.fpr[1] = {1.5, 2.0};
  // A signalling NaN must come out bit for bit; arithmetic on it would set the quiet bit and give
  // 7FF8000000000001.
  cpu.regs.fpr[31] = {std::bit_cast<f64>(u64(0x7FF0000000000001)), 0.0};
  EXPECT_EQ(fpr_strings(cpu, 0, 2), (std::vector<std::string>{"f0=8000000000000000", "f1=3FF8000000000000"}));
  EXPECT_EQ(fpr_strings(cpu, 31, 32), std::vector<std::string>{"f31=7FF0000000000001"});
  EXPECT_TRUE(fpr_strings(cpu, 4, 4).empty());
  EXPECT_EQ(korv::testing::fatal_text_of([&] { fpr_strings(cpu, 31, 33); }), "f32: no such register");
}

TEST(StateTraceTest, OneLinePerFieldWithTheModeAndTheMemoryDigest) {
  const std::filesystem::path path = korv::testing::temp_path("korv_state_trace");
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  const u32 mode = sdk::guest_symbol_address("state_machine");
  start_state_trace(cpu, path.string());
  std::string expected;
  for (u64 field = 1; field <= 3; ++field) {
    // The mode byte differs per field, so field 1 must print as 0x07. The width of 4 in the format
    // counts the 0x prefix.
    rt::write8(cpu, mode, u8(field + 6));
    rt::write32(cpu, 0x80200000, u32(field));
    // The digest is taken after both writes and before the interrupts are serviced, since the
    // trace must see this same memory.
    expected += fmt::format("field {}: mode {:#04x}, ram {:016x}\n", field, field + 6, main_memory_digest(cpu));
    // Moving the time base to the field boundary makes the trace's event due; service_interrupts
    // then runs it and the line is in the file at once.
    cpu.regs.timebase = field * sdk::kFieldTicks;
    sdk::service_interrupts(cpu, *bare.sdk);
    EXPECT_EQ(file_text(path), expected);
  }
  // A changed byte changes the digest; equal memory gives the same one.
  const u64 digest = main_memory_digest(cpu);
  // This is the last byte of the 24 MiB starting at 0x80000000, so the digest has to reach the
  // very end of memory.
  rt::write8(cpu, 0x817FFFFF, 1);
  EXPECT_NE(main_memory_digest(cpu), digest);
  rt::write8(cpu, 0x817FFFFF, 0);
  EXPECT_EQ(main_memory_digest(cpu), digest);

  // Once the tools are finished, passing the fourth field boundary must add no line.
  finish_boot_tools();
  cpu.regs.timebase = 4 * sdk::kFieldTicks;
  sdk::service_interrupts(cpu, *bare.sdk);
  EXPECT_EQ(file_text(path), expected);
  finish_boot_tools();  // nothing is left to finish
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace korv::run
