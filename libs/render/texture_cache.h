#pragma once
// The renderer's texture slots and the tables keyed on them: decoded
// textures, copies kept on the GPU, bind groups, the content-hash memo and
// the addresses whose copies go through guest memory. The GPU objects are
// template parameters; this is the bookkeeping around them.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "render/encode.h"
#include "base/ints.h"

namespace korv::render {

namespace detail {
// "bound texture": a vacant slot among the bound ones.
[[noreturn]] void vacant_bound_slot();

// Inserts or replaces; hands back the value replaced.
template <class Map, class Key, class Value>
std::optional<Value> replace(Map& map, const Key& key, Value value) {
  std::optional<Value> old;
  if (auto it = map.find(key); it != map.end()) {
    old = std::exchange(it->second, std::move(value));
  } else {
    map.emplace(key, std::move(value));
  }
  return old;
}
}  // namespace detail

// A slot not used for more frames than this is dropped at a frame end.
inline constexpr u64 kSlotIdleFrames = 120;

template <class Texture>  // a GPU texture with its view
class TextureSlots {
 public:
  struct Slot {
    Texture texture;
    u64 last_use = 0;  // frame counter
    u32 levels = 1;
  };

  // Slot 0, the 1 x 1 texture of zero bytes, is never dropped.
  explicit TextureSlots(Texture empty) { slots_.emplace_back(Slot{std::move(empty), 0, 1}); }

  // Reuses the first vacant slot from index 1 up, else adds one.
  u32 add(Texture texture, u32 levels, u64 frame) {
    u32 index = 1;
    while (index < slots_.size() && slots_[index]) ++index;
    if (index == slots_.size()) slots_.emplace_back();
    slots_[index].emplace(Slot{std::move(texture), frame, levels});
    return index;
  }

  const Slot* find(u32 index) const { return index < slots_.size() && slots_[index] ? &*slots_[index] : nullptr; }
  bool vacant(u32 index) const { return find(index) == nullptr; }

  // False for a vacant slot.
  bool mark_used(u32 index, u64 frame) {
    if (vacant(index)) return false;
    slots_[index]->last_use = frame;
    return true;
  }

  // Drops every slot from 1 up last used more than kSlotIdleFrames before
  // `frame`; true when any was dropped.
  bool evict_idle(u64 frame) {
    bool dropped = false;
    for (size_t i = 1; i < slots_.size(); ++i) {
      if (slots_[i] && slots_[i]->last_use + kSlotIdleFrames < frame) {
        slots_[i].reset();
        dropped = true;
      }
    }
    return dropped;
  }

  u32 size() const { return u32(slots_.size()); }

 private:
  std::vector<std::optional<Slot>> slots_;
};

// The textures of the given slots, in that order; a vacant one is fatal.
template <class Texture>
std::vector<const Texture*> bound_texture_views(std::span<const u32> indices, const TextureSlots<Texture>& slots) {
  std::vector<const Texture*> views;
  views.reserve(indices.size());
  for (u32 index : indices) {
    const auto* slot = slots.find(index);
    if (!slot) detail::vacant_bound_slot();
    views.push_back(&slot->texture);
  }
  return views;
}

struct DecodedKey {
  u64 content_hash = 0;
  u32 address = 0;
  u32 width = 0;
  u32 height = 0;
  u32 format = 0;
  u32 levels = 0;
  u32 palette_format = 0;
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

struct DecodedKeyHash {
  size_t operator()(const DecodedKey& k) const;
};

struct GpuCopy {
  CopyRecord record;
  u32 width = 0;  // texels
  u32 height = 0;
  u32 slot = 0;
  friend bool operator==(const GpuCopy&, const GpuCopy&) = default;
};

// The slot indices bound to texture maps 0-7.
using SlotSet = std::array<u32, 8>;

// The tables that hold slot indices but no GPU objects.
class TextureTables {
 public:
  std::optional<u32> find_decoded(const DecodedKey& key) const;
  // Replaces an entry of the same key and hands back its slot.
  std::optional<u32> insert_decoded(const DecodedKey& key, u32 slot);

  const GpuCopy* find_gpu_copy(u32 address) const;
  std::optional<GpuCopy> insert_gpu_copy(u32 address, const GpuCopy& copy);
  std::optional<GpuCopy> remove_gpu_copy(u32 address);
  // Removes the copies kept on the GPU at addresses in [start, end).
  void remove_gpu_copies_in(u32 start, u32 end);

  std::optional<u64> find_content_hash(u32 address, u32 size) const;
  void insert_content_hash(u32 address, u32 size, u64 hash);
  void clear_content_hashes();

  bool on_memory_path(u32 address) const;
  void add_memory_path(u32 address);

  // Guest memory in [start, end) changed: copies kept on the GPU and
  // memory-path addresses in it go, and the memo is emptied.
  void forget_range(u32 start, u32 end);

  // Removes the entries whose slot is vacant.
  void prune(const std::function<bool(u32 slot)>& vacant);

  size_t decoded_count() const { return decoded_.size(); }
  size_t gpu_copy_count() const { return gpu_copies_.size(); }

 private:
  std::unordered_map<DecodedKey, u32, DecodedKeyHash> decoded_;
  std::map<u32, GpuCopy> gpu_copies_;  // ordered for range removal
  std::unordered_map<u64, u64> content_hashes_;  // (address << 32 | size) -> hash
  std::set<u32> memory_path_;
};

template <class Texture, class BindGroup>
class TextureCache {
 public:
  explicit TextureCache(Texture empty) : slots(std::move(empty)) {}

  TextureSlots<Texture> slots;
  TextureTables tables;
  u64 frame = 0;  // raised at every frame end

  const BindGroup* find_bind_group(const SlotSet& key) const {
    auto it = bind_groups_.find(key);
    return it == bind_groups_.end() ? nullptr : &it->second;
  }

  // Replaces an entry of the same key and hands back its bind group.
  std::optional<BindGroup> insert_bind_group(const SlotSet& key, BindGroup group) {
    return detail::replace(bind_groups_, key, std::move(group));
  }

  size_t bind_group_count() const { return bind_groups_.size(); }

  // A copy to the XFB: a new frame; idle slots go, and with them every
  // entry that names one.
  void end_frame() {
    ++frame;
    tables.clear_content_hashes();
    if (!slots.evict_idle(frame)) return;
    const auto vacant = [this](u32 slot) { return slots.vacant(slot); };
    tables.prune(vacant);
    std::erase_if(bind_groups_, [&](const auto& entry) {
      for (u32 slot : entry.first)
        if (vacant(slot)) return true;
      return false;
    });
  }

 private:
  std::map<SlotSet, BindGroup> bind_groups_;
};

}  // namespace korv::render
