#pragma once
// The most recently decoded groups of a compressed image, so that the many
// small reads a running game makes do not decompress a group each time.
#include <algorithm>
#include <span>
#include <unordered_map>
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
    if (auto hit = where_.find(index); hit != where_.end()) {
      Slot& slot = slots_[hit->second];
      slot.last_use = clock_;
      return {slot.bytes.data(), size};
    }
    std::size_t victim = least_recently_used();
    Slot& slot = slots_[victim];
    if (slot.valid) where_.erase(slot.index);
    slot.valid = false;
    slot.bytes.resize(std::max(slot.bytes.size(), size));
    decode(std::span<u8>(slot.bytes.data(), size));
    ++decoded_;
    slot.index = index;
    slot.last_use = clock_;
    slot.valid = true;
    where_.emplace(index, victim);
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

  std::size_t least_recently_used() const;

  std::vector<Slot> slots_;
  std::unordered_map<u64, std::size_t> where_;  // group index -> slot
  u64 clock_ = 0;
  u64 decoded_ = 0;
};

}  // namespace korv::disc
