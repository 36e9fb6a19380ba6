// A loaded recording takes memory in proportion to its file, however its
// reads repeat: every allocation of this program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "run/inputs_file.h"
#include "testing/temp_path.h"

namespace {

std::atomic<std::size_t> live_bytes{0};
std::atomic<std::size_t> peak_bytes{0};

// Each block carries its size in front of it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* counted_allocation(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = live_bytes.fetch_add(size) + size;
  std::size_t peak = peak_bytes.load();
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void counted_release(void* pointer) {
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  live_bytes.fetch_sub(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
void operator delete(void* pointer) noexcept { counted_release(pointer); }
void operator delete[](void* pointer) noexcept { counted_release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { counted_release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { counted_release(pointer); }

namespace korv::run {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kRecordingSize = 20 << 20;

// What loading the file took at most, beyond what was in use before.
std::size_t peak_of_loading(const std::string& path, std::uint64_t expected_reads) {
  const std::size_t before = live_bytes.load();
  peak_bytes.store(before);
  const LoadedRecording loaded = load_input_recording(path);
  EXPECT_EQ(loaded.reads.size(), expected_reads);
  return peak_bytes.load() - before;
}

TEST(RecordingMemory, LoadingTakesASmallMultipleOfTheFile) {
  const auto path = korv::testing::temp_path("korv_recording_memory.inputs");
  // Only repeats (one byte per read), and changed reads that alternate (45
  // bytes per read, no two alike in a row).
  Bytes repeats = recording_header(0, 0);
  repeats.resize(kRecordingSize, kSameReadTag);
  Bytes changes = recording_header(0, 0);
  std::uint64_t changed_reads = 0;
  for (std::optional<sdk::Pads> previous; changes.size() + kChangedEntrySize <= kRecordingSize; ++changed_reads) {
    sdk::Pads pads{};
    pads[0].buttons = std::uint16_t(changed_reads & 1);
    append_read_entry(changes, pads, previous);
    previous = pads;
  }
  const struct {
    const char* name;
    const Bytes& bytes;
    std::uint64_t reads;
  } cases[] = {{"repeats", repeats, kRecordingSize - kInputsHeaderSize}, {"changes", changes, changed_reads}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    EXPECT_LE(peak_of_loading(path.string(), c.reads), 3 * c.bytes.size());
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace korv::run
