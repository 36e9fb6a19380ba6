# Stand-in of the guest assertion: logs its file and line as tag 9, returns.
        .include "sub26d_call_log.inc"
        .text
        .globl  assert_stand_in
assert_stand_in:
        log_call 9, 2
        blr
