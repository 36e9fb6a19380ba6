#pragma once
// Guest alarms as timed events: an armed alarm's event calls its handler in
// emulated time; periodic alarms re-arm before their handler runs.
#include "rt/cpu.h"

namespace korv::sdk {

struct Sdk;

// Arms the OSAlarm at `alarm` to call `handler` at OS time `fire`,
// replacing an earlier arming of the same alarm.
void arm_alarm(rt::Cpu& cpu, Sdk& sdk, korv::u32 alarm, korv::u32 handler, korv::i64 fire);
// The alarm's timed event; a stale token does nothing.
void fire_alarm(rt::Cpu& cpu, korv::u32 alarm, korv::u64 token);

// Replacements of OSSetAlarm, OSSetPeriodicAlarm and OSCancelAlarm.
void hle_os_set_alarm(rt::Cpu& cpu);
void hle_os_set_periodic_alarm(rt::Cpu& cpu);
void hle_os_cancel_alarm(rt::Cpu& cpu);

}  // namespace korv::sdk
