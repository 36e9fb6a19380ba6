#pragma once
// The snapshot encoder's output buffer as its byte writers share it: the
// cursor, start and size words every writer tests and advances, and the one
// error exit when the bytes do not fit, a guest longjmp back to the setjmp of
// the encoder's entry.
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game::snapshot_output {

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 __longjmp = 0x80322840;
constexpr u32 tul_804D2648 = 0x804D2648;  // the encoder's state record, its jump buffer first
constexpr u32 tul_804D79A0 = 0x804D79A0;  // cursor: where the next byte goes
constexpr u32 tul_804D79A4 = 0x804D79A4;  // start of the buffer
constexpr u32 tul_804D79A8 = 0x804D79A8;  // size of the buffer in bytes
}  // namespace at

// The bytes do not fit: __longjmp(jump buffer, 1), which does not come back;
// site numbers the caller's calls of it where it holds several.
inline void leave_encoder(rt::Cpu& cpu, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::__longjmp, site, {at::tul_804D2648, 1});
}

// One byte, taken when cursor < start + size (unsigned, wrapping), so the
// buffer's last byte can be filled. The encoder's inline copies read the
// cursor word twice more before they store (ExtraReads).
template <bool ExtraReads>
inline void append_byte(rt::Cpu& cpu, u32 byte, u32 site = rt::kSoleSite) {
  const u32 cursor = rt::read32(cpu, at::tul_804D79A0);
  const u32 start = rt::read32(cpu, at::tul_804D79A4);
  const u32 size = rt::read32(cpu, at::tul_804D79A8);
  if (!(cursor < start + size)) return leave_encoder(cpu, site);
  if constexpr (ExtraReads) {
    rt::read32(cpu, at::tul_804D79A0);
    rt::read32(cpu, at::tul_804D79A0);
  }
  rt::write32(cpu, at::tul_804D79A0, cursor + 1);
  rt::write8(cpu, cursor, u8(byte));
}

// n bytes from source through the guest memcpy, taken only when
// cursor < start + size - n: a run that would end at the buffer's very end
// does not fit. `site` numbers the error call as for append_byte.
template <bool ExtraReads>
inline void append_bytes(rt::Cpu& cpu, u32 source, u32 n, u32 site = rt::kSoleSite) {
  const u32 cursor = rt::read32(cpu, at::tul_804D79A0);
  const u32 start = rt::read32(cpu, at::tul_804D79A4);
  const u32 size = rt::read32(cpu, at::tul_804D79A8);
  if (!(cursor < start + size - n)) return leave_encoder(cpu, site);
  if constexpr (ExtraReads) rt::read32(cpu, at::tul_804D79A0);
  call_args<kBody, at::memcpy>(cpu, cursor, source, n);
  rt::write32(cpu, at::tul_804D79A0, rt::read32(cpu, at::tul_804D79A0) + n);
}

}  // namespace korv::game::snapshot_output
