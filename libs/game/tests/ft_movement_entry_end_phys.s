# The shrinking of the entry at its guest address, written from its steps:
# the remaining fraction of the unsigned count against the growth's length,
# then the leader's object and rise.
        .include "ft_movement_entry_guest.inc"
        .text
        .globl  ftCo_EntryEnd_Phys
ftCo_EntryEnd_Phys:
        open_entry_frame 72
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        bne     1f
        lwz     %r4, -0x514C(%r13)
        lwz     %r5, 0x6BC(%r4)
        lwz     %r6, 0x2340(%r31)
        unsigned_quotient 32
1:      lift_with_object 20
        close_entry_frame 72
