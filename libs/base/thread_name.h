#pragma once
// Names the calling thread for debuggers, profilers and crash reports.
namespace korv {

// `name` is ASCII; where the system shortens names (15 characters on
// Linux), the shortened name is set.
void name_this_thread(const char* name);

}  // namespace korv
