#pragma once
// Shared pieces of the records unit's port-fixture tests: stand-ins for the
// guest's 64-bit shift and clearing routines, a call with its argument
// registers, and what a call did (its callees, its stores outside the stack).
#include <initializer_list>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::gm_records {

inline constexpr u32 kShl2i = 0x80322D30, kMemzero = 0x8000C160;

// __shl2i as the guest routine computes it: r3:r4 shifted left by r5.
void stub_shl2i(testing::PortFixture& f);
// memzero: r4 zero bytes from r3.
void stub_memzero(testing::PortFixture& f);

// Forgets the calls so far, sets r3, r4, ... from args, calls addr and
// answers r3; the stores go to *log when one is given.
u32 call_with(testing::PortFixture& f, u32 addr, std::initializer_list<u32> args, mem::WriteLog* log = nullptr);

// The callees of the calls recorded, in order.
std::vector<u32> call_targets(const testing::PortFixture& f);

bool on_stack(u32 addr);
// The stores outside the stack, as store_texts gives them, and split into
// single bytes (so that the widths the guest chose do not matter).
std::vector<std::string> guest_store_texts(const mem::WriteLog& log);
std::vector<std::string> guest_byte_stores(const mem::WriteLog& log);

}  // namespace korv::game::gm_records
