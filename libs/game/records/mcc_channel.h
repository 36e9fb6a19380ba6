#pragma once
// An MCC channel (the SDK's multi-channel link with a development host) as
// its users see it: the events reported to a channel's callback, which are
// also the bits of its event mask, and its connection states.
#include "base/ints.h"

namespace korv::game::mcc_channel {

enum : u32 {
  kConnect = 0x001,     // both sides have the channel open
  kDisconnect = 0x002,  // one side closed a connected channel
  kReadNotice = 0x010,  // the other side read the channel
  kWriteNotice = 0x020,
  kReadDone = 0x040,  // this side's read completed
  kWriteDone = 0x080,
  kUserNotice = 0x100,  // a 24-bit value from the other side
};

// The connection byte: which sides have the channel open.
enum : u32 {
  kFree = 0,
  kHostOpen = 0x01,
  kTargetOpen = 0x02,
  kConnected = kHostOpen | kTargetOpen,
};

}  // namespace korv::game::mcc_channel
