# The growth of the entry at its guest address, written from its steps: the
# elapsed fraction of the unsigned counts, the root's y scale moved from the
# common value to the saved one, then the leader's object and rise.
        .include "ft_movement_entry_guest.inc"
        .text
        .globl  ftCo_EntryStart_Phys
ftCo_EntryStart_Phys:
        open_entry_frame 80
        lwz     %r4, -0x514C(%r13)
        lwz     %r5, 0x6BC(%r4)
        lfs     %f3, 0x6C4(%r4)
        lwz     %r6, 0x2340(%r31)
        subf    %r6, %r6, %r5
        unsigned_quotient 40
        lfs     %f0, 0x234C(%r31)
        fsubs   %f0, %f0, %f3
        fmadds  %f0, %f31, %f0, %f3
        stfs    %f0, 0x2358(%r31)
        lwz     %r3, 0x28(%r30)
        addi    %r4, %r31, 0x2354
        joint_write 0x2C, 760
        lift_with_object 24
        close_entry_frame 80
