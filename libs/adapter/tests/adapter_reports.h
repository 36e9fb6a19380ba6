/*
 * Builds whole adapter reports from per-port blocks whose defaults describe a wired controller at
 * rest, so a test names just the fields it cares about.
 */
#pragma once
// Hand-made adapter reports for the tests.
#include <vector>

#include "adapter/adapter_shared.h"

namespace korv::adapter::testing {

// One port's 9-byte block as the adapter sends it.
struct Block {
  u8 status = 0x10;  // a wired controller
  u8 buttons1 = 0, buttons2 = 0;
  u8 stick_x = 128, stick_y = 128, substick_x = 128, substick_y = 128;
  u8 trigger_l = 0, trigger_r = 0;
};

inline constexpr Block kEmptyPort{0x00, 0, 0, 0, 0, 0, 0, 0, 0};

// Ports left out are empty, so a test with one controller passes one block.
inline Report make_report(const Block& p1, const Block& p2 = kEmptyPort, const Block& p3 = kEmptyPort,
                          const Block& p4 = kEmptyPort) {
  Report r{};
  r[0] = kReportTag;
  const Block* blocks[] = {&p1, &p2, &p3, &p4};
  for (u32 port = 0; port < kAdapterPorts; ++port) {
    const Block& b = *blocks[port];
    // The tag takes byte 0, so the ports start at bytes 1, 10, 19 and 28.
    u8* at = r.data() + 1 + 9 * port;
    const u8 bytes[9] = {b.status,     b.buttons1,   b.buttons2,  b.stick_x,  b.stick_y,
                         b.substick_x, b.substick_y, b.trigger_l, b.trigger_r};
    std::copy(bytes, bytes + 9, at);
  }
  return r;
}

inline std::vector<u8> report_bytes(const Report& r) { return {r.begin(), r.end()}; }

}  // namespace korv::adapter::testing
