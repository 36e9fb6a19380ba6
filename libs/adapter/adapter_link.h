#pragma once
// How the adapter thread reaches the USB device: the bus finds and opens the
// adapter, the link talks to the opened one. The USB library's version lives
// in libusb_link.h; tests put a scripted one in its place.
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/ints.h"

namespace korv::adapter {

inline constexpr u16 kAdapterVendor = 0x057E;
inline constexpr u16 kAdapterProduct = 0x0337;
inline constexpr u8 kOutEndpoint = 0x02;
inline constexpr u8 kInEndpoint = 0x81;
inline constexpr u32 kReadsInFlight = 4;

// One completed read: its bytes, no transfer within the wait, or the error's
// text.
struct LinkRead {
  enum class Kind { data, timed_out, failed };
  Kind kind;
  std::vector<u8> bytes;
  std::string error;
};

// An opened adapter with interface 0 claimed. Closed when destroyed.
class AdapterLink {
 public:
  virtual ~AdapterLink() = default;
  // One transfer to the OUT endpoint with a 100 ms time-out; the error's
  // text on failure.
  virtual std::optional<std::string> write_out(std::span<const u8> bytes) = 0;
  // Finds the IN endpoint and keeps kReadsInFlight transfers of its largest
  // packet in flight.
  virtual std::optional<std::string> start_reading() = 0;
  // Waits up to `wait` for the next completed transfer, which is then sent
  // out again for a later read.
  virtual LinkRead next_read(std::chrono::milliseconds wait) = 0;
};

struct NoAdapter {};
// The first adapter on the bus, opened; none; or the error's text when one
// was found but could not be opened.
using OpenedAdapter = std::variant<NoAdapter, std::string, std::unique_ptr<AdapterLink>>;

class AdapterBus {
 public:
  virtual ~AdapterBus() = default;
  virtual OpenedAdapter open_adapter() = 0;
};

}  // namespace korv::adapter
