#pragma once
// A Cpu with console services on a header-only disc image, for the parts of
// the run that only need the Sdk's state and event queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "disc/image.h"
#include "rt/cpu.h"
#include "sdk/sdk.h"
#include "testing/temp_path.h"

struct BareSdk {
  BareSdk() {
    const std::filesystem::path image_path = korv::testing::temp_path("korv_run_bare").concat(".iso");
    std::vector<char> image(0x8000, 0);
    const unsigned char magic[] = {0xC2, 0x33, 0x9F, 0x3D};  // at 0x1C on every disc of the console
    for (int i = 0; i < 4; ++i) image[0x1C + i] = static_cast<char>(magic[i]);
    std::ofstream(image_path, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));
    auto disc = korv::disc::open_disc_image(image_path);
    std::filesystem::remove(image_path);
    EXPECT_TRUE(disc.ok());
    sdk = korv::sdk::insert_sdk(*cpu, std::make_unique<korv::sdk::Sdk>(std::move(disc).value()));
  }

  std::vector<korv::sdk::SdkEvent> events() const { return *sdk->event_queue.borrow(); }

  std::unique_ptr<korv::rt::Cpu> cpu = korv::rt::new_cpu();
  std::shared_ptr<korv::sdk::Sdk> sdk;
};
