/*
 * Keeps the lookups from texture keys and guest addresses to slot indices, GPU copies and content
 * hashes. The tables do not own the slots: replacing or removing an entry leaves the texture where
 * it is. Entries leave by address range when guest memory changes, and through prune once their
 * slot is vacant.
 */
#include "render/texture_cache.h"

#include "gx/hash.h"
#include "base/payloads.h"

namespace korv::render {
namespace {

// The address fills the upper half and the size the lower, so no two pairs collide: 0x1000 and
// 0x20 give 0x100000000020.
constexpr u64 memo_key(u32 address, u32 size) { return u64(address) << 32 | size; }

}  // namespace

namespace detail {
void vacant_bound_slot() { vozaz("bound texture"); }
}  // namespace detail

size_t DecodedKeyHash::operator()(const DecodedKey& k) const {
  u64 h = k.content_hash;
  for (u32 v : {k.address, k.width, k.height, k.format, k.levels, k.palette_format}) h = gx::mix64(h ^ v);
  return size_t(h);
}

std::optional<u32> TextureTables::find_decoded(const DecodedKey& key) const {
  auto it = decoded_.find(key);
  if (it == decoded_.end()) return std::nullopt;
  return it->second;
}

std::optional<u32> TextureTables::insert_decoded(const DecodedKey& key, u32 slot) {
  return detail::replace(decoded_, key, slot);
}

// The pointer leads into the map and holds until that entry is removed; replacing the entry
// changes what it points to.
const GpuCopy* TextureTables::find_gpu_copy(u32 address) const {
  auto it = gpu_copies_.find(address);
  return it == gpu_copies_.end() ? nullptr : &it->second;
}

std::optional<GpuCopy> TextureTables::insert_gpu_copy(u32 address, const GpuCopy& copy) {
  return detail::replace(gpu_copies_, address, copy);
}

std::optional<GpuCopy> TextureTables::remove_gpu_copy(u32 address) {
  auto node = gpu_copies_.extract(address);
  if (node.empty()) return std::nullopt;
  return std::move(node.mapped());
}

void TextureTables::remove_gpu_copies_in(u32 start, u32 end) {
  // With start above end the two bounds would be in reverse order, which erase does not allow.
  if (start >= end) return;
  gpu_copies_.erase(gpu_copies_.lower_bound(start), gpu_copies_.lower_bound(end));
}

std::optional<u64> TextureTables::find_content_hash(u32 address, u32 size) const {
  auto it = content_hashes_.find(memo_key(address, size));
  if (it == content_hashes_.end()) return std::nullopt;
  return it->second;
}

void TextureTables::insert_content_hash(u32 address, u32 size, u64 hash) {
  content_hashes_.insert_or_assign(memo_key(address, size), hash);
}

void TextureTables::clear_content_hashes() { content_hashes_.clear(); }

bool TextureTables::on_memory_path(u32 address) const { return memory_path_.contains(address); }

void TextureTables::add_memory_path(u32 address) { memory_path_.insert(address); }

void TextureTables::forget_range(u32 start, u32 end) {
  remove_gpu_copies_in(start, end);
  if (start < end) memory_path_.erase(memory_path_.lower_bound(start), memory_path_.lower_bound(end));
  // The memo is not ordered by address, so it is emptied whole, even for an empty range. decoded_
  // can stay, since its keys include the content hash.
  content_hashes_.clear();
}

// Must run before a vacated index is reused, or an old entry would lead to the new texture in that
// slot.
void TextureTables::prune(const std::function<bool(u32 slot)>& vacant) {
  std::erase_if(gpu_copies_, [&](const auto& entry) { return vacant(entry.second.slot); });
  std::erase_if(decoded_, [&](const auto& entry) { return vacant(entry.second); });
}

}  // namespace korv::render
