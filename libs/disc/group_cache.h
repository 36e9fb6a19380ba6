#pragma once
// The most recently decoded groups of a compressed image, so that the many
// small reads a running game makes do not decompress a group each time.
#include <algorithm>
#include <span>
#include <vector>

#include "disc/error.h"

namespace korv::disc {

class GroupCache {
 public:
  // Room for as many groups of `group_size` bytes as fit in a fixed budget,
  // and never fewer than two, so a read that straddles two groups hits.
  explicit GroupCache(u64 group_size);

  // The decoded bytes of group `index` (`size` bytes). On a miss `decode`
  // fills a span of `size` bytes; if it throws, nothing is kept.
  template <class Decode>
  std::span<const u8> get(u64 index, std::size_t size, Decode&& decode) {
    ++clock_;
    for (Slot& slot : slots_) {
      if (slot.valid && slot.index == index) {
        slot.last_use = clock_;
        return {slot.bytes.data(), size};
      }
    }
    Slot& slot = *std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
      return a.last_use < b.last_use;
    });
    slot.valid = false;
    slot.bytes.resize(std::max(slot.bytes.size(), size));
    decode(std::span<u8>(slot.bytes.data(), size));
    ++decoded_;
    slot.index = index;
    slot.last_use = clock_;
    slot.valid = true;
    return {slot.bytes.data(), size};
  }

  u64 decoded() const { return decoded_; }

 private:
  struct Slot {
    u64 index = 0;
    u64 last_use = 0;
    bool valid = false;
    std::vector<u8> bytes;
  };
  std::vector<Slot> slots_;
  u64 clock_ = 0;
  u64 decoded_ = 0;
};

}  // namespace korv::disc
