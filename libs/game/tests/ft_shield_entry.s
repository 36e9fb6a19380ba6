# The guard input tests and the guard-word setters written from their steps
# at their guest addresses.
        .globl  ftCo_80091A2C
        .globl  ftCo_80091A4C
        .globl  ftCo_80091AD8
        .globl  ftCo_80091B90
        .globl  ftCo_80091B9C
        .text
        .set    BASE, 0x80091A2C
        .include "ft_shield_guest.inc"

        # The guard decision for the gobj in r3 (kept until an entry is
        # called); goes to \entered after an entry, falls through otherwise.
        .macro  guard_decision entered
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x668(%r4)
        andi.   %r0, %r0, 0x60
        beq     100f
        lbz     %r0, 0x672(%r4)
        lwz     %r5, CD(%r13)
        lwz     %r5, 0x2A0(%r5)
        cmpw    %r0, %r5
        bge     100f
        bl      ftCo_800939B4
        b       \entered
100:    lwz     %r0, 0x65C(%r4)
        rlwinm. %r0, %r0, 0, 0, 0
        beq     101f
        lfs     %f1, 0x1998(%r4)
        lfs     %f0, C_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     101f
        bl      ftCo_800923B4
        b       \entered
101:
        .endm

start:
ftCo_80091A2C:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x65C(%r4)
        rlwinm  %r3, %r0, 1, 31, 31
        blr

        pad_to  0x80091A4C
ftCo_80091A4C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        guard_decision 1f
        li      %r3, 0
        b       9f
1:      li      %r3, 1
9:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        pad_to  0x80091AD8
ftCo_80091AD8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        guard_decision 1f
        li      %r3, 0
        b       9f
1:      lwz     %r4, 0x2C(%r31)
        stw     %r30, 0x2360(%r4)
        li      %r3, 1
9:      lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        pad_to  0x80091B90
ftCo_80091B90:
        lwz     %r5, 0x2C(%r3)
        stw     %r4, 0x2360(%r5)
        blr

ftCo_80091B9C:
        stwu    %r1, -32(%r1)
        lwz     %r4, CD(%r13)
        lfs     %f0, 0x68(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        lwz     %r4, 0x2C(%r3)
        stw     %r0, 0x2364(%r4)
        addi    %r1, %r1, 32
        blr
