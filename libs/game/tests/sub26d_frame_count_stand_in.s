# Stand-in of a parasol frame-count query, logged with both arguments under
# the tag the link gives (TAG): the word at 0x80575008.
        .include "sub26d_call_log.inc"
        .text
        # The label stays local: a global name here would hide the guest
        # function at this address as a callee.
frame_count:
        log_call TAG@l, 2
        lis     %r11, 0x8057
        lwz     %r3, 0x5008(%r11)
        blr
