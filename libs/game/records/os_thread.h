#pragma once
// The guest OS's thread record (784 bytes; it begins with the thread's
// context record) and the two-word thread queue that links threads.
#include "base/ints.h"

namespace korv::game::os_thread {

constexpr u32 state = 0x2C8;       // u16, the states below
constexpr u32 attributes = 0x2CA;  // u16; bit 1: detached
constexpr u32 suspend_count = 0x2CC;
constexpr u32 priority = 0x2D0;  // effective: 0 highest, 31 lowest, 32 a suspended waiter
constexpr u32 base_priority = 0x2D4;
constexpr u32 exit_value = 0x2D8;
constexpr u32 queue = 0x2DC;  // the OSThreadQueue the thread is linked into
constexpr u32 queue_next = 0x2E0;
constexpr u32 queue_prev = 0x2E4;
constexpr u32 join_queue = 0x2E8;  // an OSThreadQueue
constexpr u32 blocking_mutex = 0x2F0;
constexpr u32 held_mutex_head = 0x2F4;
constexpr u32 held_mutex_tail = 0x2F8;
constexpr u32 active_next = 0x2FC;
constexpr u32 active_prev = 0x300;
constexpr u32 stack_top = 0x304;
constexpr u32 stack_bottom = 0x308;
constexpr u32 kBytes = 784;

constexpr u16 kStateReady = 1;
constexpr u16 kStateRunning = 2;
constexpr u16 kStateWaiting = 4;
constexpr u16 kStateEnded = 8;
constexpr u16 kDetached = 0x0001;
constexpr u32 kStackMarker = 0xDEADBABE;

}  // namespace korv::game::os_thread

namespace korv::game::os_thread_queue {

constexpr u32 head = 0;
constexpr u32 tail = 4;
constexpr u32 kBytes = 8;

}  // namespace korv::game::os_thread_queue
