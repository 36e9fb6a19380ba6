/*
 * Builds the disc images and the bare Sdk that tests run on. An image goes from a byte vector
 * through a temporary file into a DiscImage, which BareSdk hands to a new Sdk before it connects
 * the register window, interrupt handler and console capture to the CPU.
 */
#include "sdk_fixture.h"

#include <atomic>
#include <chrono>
#include <fstream>

#include "mem/memory.h"
#include "sdk/events.h"

namespace korv::sdk::testing {

namespace {
u8 pattern_byte(u64 offset) { return u8(offset * 7 + (offset >> 8) + (offset >> 16) * 3); }
}  // namespace

std::vector<u8> pattern_image(u32 size) {
  std::vector<u8> image(size);
  for (u32 i = 0; i < size; ++i) image[i] = pattern_byte(i);
  mem::store_be32(&image[0x1C], 0xC2339F3D);
  return image;
}

disc::DiscImage open_image(std::span<const u8> image) {
  // Keeps file names apart within one process even if two calls read the same clock value.
  static std::atomic<unsigned> serial{0};
  const auto path = std::filesystem::temp_directory_path() /
                    ("korv_sdk_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" + std::to_string(serial++) + ".iso");
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  }
  auto opened = disc::open_disc_image(path);
  // The image stays readable through the open file where the system allows
  // removing it.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  // A test cannot go on without a disc, and there is no image to return, so the run ends here.
  if (!opened) {
    ADD_FAILURE() << opened.error().text();
    std::abort();
  }
  return std::move(opened).value();
}

disc::DiscImage open_pattern_image(u32 size) { return open_image(pattern_image(size)); }

// The sink holds a reference, so `lines` has to outlive its last use.
void capture_console(Sdk& sdk, std::vector<std::string>& lines) {
  *sdk.console_sink.borrow_mut() = [&lines](std::string_view text) { lines.emplace_back(text); };
}

BareSdk::BareSdk(disc::DiscImage disc) : cpu_box(rt::new_cpu()), cpu(*cpu_box) {
  sdk = insert_sdk(cpu, std::make_unique<Sdk>(std::move(disc)));
  rt::set_mmio(cpu, new_sdk_mmio(sdk));
  rt::set_interrupt_handler(cpu, new_interrupt_handler(sdk));
  capture_console(*sdk, lines);
  cpu.regs.gpr[1] = kStackTop;
}

}  // namespace korv::sdk::testing
