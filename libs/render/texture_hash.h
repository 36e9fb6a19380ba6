#pragma once
// Hashes that recognise a texture's guest bytes again.
#include <span>

#include "base/ints.h"

namespace korv::render {

u64 hash_bytes(std::span<const u8> bytes);

// The content hash of the decoded-texture key: the hash of the texture's
// bytes, with the palette's hash rotated in for the palette formats.
// The palette's share of it, joined to the hash of the texture's bytes.
u64 with_palette_hash(u64 texture_hash, u32 format, std::span<const u8> palette);

u64 texture_content_hash(std::span<const u8> texture, u32 format, std::span<const u8> palette);

}  // namespace korv::render
