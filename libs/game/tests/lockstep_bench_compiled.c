/* Guest code compiled from C for the lockstep bench's own tests, at the
   address of a guest function whose frame the guest tables give (40 bytes):
   the compiler opens a frame of its own choosing and hands a local of it to
   a callee. */
void OSSetAlarm(int* alarm);

void hands_on_a_compiled_local(void) {
  int alarm[2];
  OSSetAlarm(alarm);
}
