#pragma once
// The controller adapter through the USB library (WinUSB on Windows).
#include "adapter/adapter_link.h"

struct libusb_context;

namespace korv::adapter {

class LibusbBus final : public AdapterBus {
 public:
  LibusbBus() = default;
  LibusbBus(const LibusbBus&) = delete;
  LibusbBus& operator=(const LibusbBus&) = delete;
  ~LibusbBus() override;

  // The library's session is made at the first look; while it cannot be
  // made, no adapter is found.
  OpenedAdapter open_adapter() override;

 private:
  libusb_context* context_ = nullptr;
};

}  // namespace korv::adapter
