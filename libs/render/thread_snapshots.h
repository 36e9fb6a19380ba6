#pragma once
// Guest memory as the render thread sees it: the texture bytes the game
// thread sent, by address and length. The render thread never reads guest
// memory itself.
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "gx/host.h"
#include "base/ints.h"

namespace korv::render {

class MemorySnapshots final : public gx::MemorySource {
 public:
  // Replaces an older entry of the same address and length.
  void store(u32 address, std::vector<u8> bytes);

  // The entry of exactly this address and length; zeros without one.
  void read_memory(u32 address, std::span<u8> out) override;

 private:
  std::map<std::pair<u32, u32>, std::vector<u8>> entries_;
};

}  // namespace korv::render
