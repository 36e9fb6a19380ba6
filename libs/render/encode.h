#pragma once
// The bytes an EFB copy to a texture leaves in guest memory, in the thirteen
// copy formats: encoded on the CPU from an EFB read-back, or re-encoded from
// the texels of a copy that was kept on the GPU.
#include <optional>
#include <span>
#include <vector>

#include "gx/state.h"
#include "render/texture_region.h"

namespace korv::render {

// Copy formats (bit 3 and bits 4-6 of the copy value).
inline constexpr u32 kCopyI4 = 0;
inline constexpr u32 kCopyI8 = 1;
inline constexpr u32 kCopyIA4 = 2;
inline constexpr u32 kCopyIA8 = 3;
inline constexpr u32 kCopyRGB565 = 4;
inline constexpr u32 kCopyRGB5A3 = 5;
inline constexpr u32 kCopyRGBA8 = 6;
inline constexpr u32 kCopyA8 = 7;
inline constexpr u32 kCopyR8 = 8;
inline constexpr u32 kCopyG8 = 9;
inline constexpr u32 kCopyB8 = 10;
inline constexpr u32 kCopyRG8 = 11;
inline constexpr u32 kCopyGB8 = 12;
inline constexpr u32 kCopyFormats = 13;

inline constexpr u32 copy_format_of(u32 copy_value) { return (copy_value & 8) | ((copy_value >> 4) & 7); }

struct CopyBlock {
  u32 wshift;  // log2 of the block width in texels
  u32 hshift;  // log2 of the block height
  u32 bytes;
};

// The block of a copy format; formats from 13 up have none.
std::optional<CopyBlock> copy_block(u32 format);

struct EncodedCopy {
  std::vector<std::vector<u8>> rows;  // block row i belongs at destination + i x stride
  u32 destination = 0;
  u32 stride = 0;
};

// Encodes a copy from the EFB read-back (kEfbBytes; missing pixels read as
// zeros). Nothing for EFB formats above RGBA6 or copy formats above 12.
std::optional<EncodedCopy> encode_copy(const gx::BpRegisters& bp, u32 copy_value, std::span<const u8> efb);

// A copy kept on the GPU: the guest memory it stands for and its format.
struct CopyRecord {
  TextureRegion region;  // destination, stride, bytes per block row, block rows
  u32 format = 0;
  friend bool operator==(const CopyRecord&, const CopyRecord&) = default;
};

// Bytes for guest memory, not yet written there.
struct CopyWrite {
  u32 address = 0;
  std::vector<u8> bytes;
  friend bool operator==(const CopyWrite&, const CopyWrite&) = default;
};

// The bytes the CPU encoder would have written for a copy kept on the GPU,
// from that copy's texels (width x height, four bytes each, red first), one
// write per block row. Only the formats kept on the GPU (I4, RGB5A3) occur;
// another is fatal.
std::vector<CopyWrite> reencode_gpu_copy(const CopyRecord& record, u32 width, u32 height,
                                         std::span<const u8> texels);

}  // namespace korv::render
