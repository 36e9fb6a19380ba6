# The standard two-view camera update as guest code at its guest address
# (linked at 0x8002B3D4), written from its steps; the callees' addresses
# come from the link (sub37b.guest.cmake), constants through r2.
        .text
        .globl  Camera_8002B3D4

        .include "sub37b_framing.inc"

Camera_8002B3D4:
        mflr    %r0
        lis     %r3, 0x8045
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 128(%r1)
        stmw    %r27, 108(%r1)
        addi    %r31, %r3, 11368
        standard_framing 68, 44, 96
        lmw     %r27, 108(%r1)
        lwz     %r0, 140(%r1)
        lfd     %f31, 128(%r1)
        addi    %r1, %r1, 136
        mtlr    %r0
        blr
end:
        .fill   (0x2C0 - (end - Camera_8002B3D4)) / 4, 4, 0x4E800020
