# Stand-in of the guest assertion: logs its file and line as tag 9, returns.
        .include "sub26d_call_log.inc"
        .text
        # The label stays local: a global name here would hide the guest
        # function at this address as a callee.
assert_stand_in:
        log_call 9, 2
        blr
