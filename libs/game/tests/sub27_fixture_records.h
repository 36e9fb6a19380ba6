#pragma once
// What the hit-detection tests share: the targets of the stand-ins' calls and
// the stores of a call outside the guest stack, in order.
#include <string>
#include <vector>

#include <bit>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"

namespace korv::game::sub27_tests {

// The stores as "ADDR: BYTES" texts; a run of byte stores to consecutive
// addresses counts as one copy, so a copy reads the same whether it was made
// by bytes or by words.
inline std::vector<std::string> data_stores(const mem::WriteLog& log) {
  mem::WriteLog merged;
  bool run_of_bytes = false;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr >= 0x81000000) continue;
    const bool byte = e.data.size() == 1;
    if (byte && run_of_bytes && merged.back().addr + merged.back().data.size() == e.addr) {
      merged.back().data.push_back(e.data[0]);
      continue;
    }
    merged.push_back(e);
    run_of_bytes = byte;
  }
  return testing::store_texts(merged);
}

// The expected store of a Vec3 at addr, "ADDR: XYZ" as one run.
inline std::string vec3_store(u32 addr, f32 x, f32 y, f32 z) {
  return fmt::format("{:08X}: {:08X}{:08X}{:08X}", addr, std::bit_cast<u32>(x), std::bit_cast<u32>(y),
                     std::bit_cast<u32>(z));
}

// The targets of the recorded stand-in calls, in order.
inline std::vector<u32> call_targets(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

// The stores with every address-contiguous run joined, whatever its store
// widths: for checks of whole copies.
inline std::vector<std::string> runs(const mem::WriteLog& log) {
  mem::WriteLog merged;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr >= 0x81000000) continue;
    if (!merged.empty() && merged.back().addr + merged.back().data.size() == e.addr) {
      merged.back().data.insert(merged.back().data.end(), e.data.begin(), e.data.end());
      continue;
    }
    merged.push_back(e);
  }
  return testing::store_texts(merged);
}

}  // namespace korv::game::sub27_tests
