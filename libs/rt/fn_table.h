#pragma once
// The table of registered host functions (ports), keyed by guest address.
#include <cstdint>
#include <unordered_map>

namespace korv::rt {

struct Cpu;

using HostFn = void (*)(Cpu&);

// The result registers of a guest function, compared by lockstep after r1.
using ReturnKind = std::uint8_t;
namespace return_kind {
inline constexpr ReturnKind r3_r4_f1 = 0;
inline constexpr ReturnKind none = 1;
inline constexpr ReturnKind r3 = 2;
inline constexpr ReturnKind r3_byte = 3;
inline constexpr ReturnKind r3_half = 4;
inline constexpr ReturnKind r3_r4 = 5;
inline constexpr ReturnKind f1 = 6;
}  // namespace return_kind

// How dispatch runs a registered function.
using FnMode = std::uint8_t;
namespace fn_mode {
inline constexpr FnMode port = 0;
inline constexpr FnMode lockstep = 1;
inline constexpr FnMode interpret = 2;
}  // namespace fn_mode

struct FnEntry {
  HostFn host = nullptr;
  ReturnKind kind = return_kind::r3_r4_f1;
  FnMode mode = fn_mode::port;
  bool pinned = false;
};

// Guest addresses are word aligned: a multiplicative hash spreads them.
struct GuestAddressHash {
  std::size_t operator()(std::uint32_t addr) const { return std::size_t(addr * 0x9E3779B1u) ; }
};

using FnTable = std::unordered_map<std::uint32_t, FnEntry, GuestAddressHash>;

}  // namespace korv::rt
