#pragma once
// The frame request of an engine object whose animation is spread over parts
// it points at (a camera's animation and its two world positions, a world
// position's animation and its constraints): the frame kept in f31 and the
// object in r31 across one call per part, each with r3 = the part's word and
// f1 = the frame, in the guest's frame of 32 bytes.
#include <span>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

struct PartRequest {
  u32 field;                            // the part's word in the object
  u32 target;                           // the request function of the part
  u32 (*return_address)(rt::Cpu& cpu);  // the address after the call's bl
};

// r3 = the object (nothing for 0), f1 = the frame.
void request_parts(rt::Cpu& cpu, std::span<const PartRequest> parts);

}  // namespace korv::game
