#pragma once
// The game thread's account of the texture bytes the render thread holds: a
// texture is read and hashed once a frame, and its bytes cross to the render
// thread only when they differ from what was last sent for that address and
// size.
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "base/ints.h"
#include "gx/host.h"

namespace korv::render {

class TextureSends {
 public:
  // The bytes to send of the texture of `size` bytes at `address`; none when
  // this frame has read it already or the render thread holds these bytes.
  std::optional<std::vector<u8>> bytes_to_send(u32 address, u32 size, gx::MemorySource& memory);

  // At each copy to the XFB: the next frame reads every texture again.
  void end_frame() { seen_this_frame_.clear(); }

 private:
  using Key = std::pair<u32, u32>;  // address, bytes
  std::set<Key> seen_this_frame_;
  std::map<Key, u64> sent_;  // the hash of the bytes last sent
};

}  // namespace korv::render
