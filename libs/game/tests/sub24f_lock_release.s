# The fighter's hitlag release and partner release written from their steps
# at their guest addresses, the lockstep oracle of their ports; 0.0 is the
# small-data single at 0x804D8254.

        .set    BASE, 0x8006CFE0
        .set    ZERO, 0x804D8254

        .include "sub24f_lock.inc"



        # cr0 eq when hitlag_hold of \reg is clear and its hitlag_frames is 0.0
        .macro  releasable reg, skip
        bit     \reg, 0x221A, 27
        bne     \skip
        lfs     %f1, 0x1954(\reg)
        lfs2    %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        bne     \skip
        .endm

        .text
.Lstart:
        func    Fighter_8006CFE0, 0x8006CFE0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bit     %r31, 0x2219, 0           # hitlag_wait_partner
        beq     2f
        releasable %r31, 1f
        bl      Fighter_8006D10C
1:      clear   %r31, 0x2219, 31
2:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        func    Fighter_8006D10C, 0x8006D10C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r12, 0x21D8(%r30)
        cmplwi  %r12, 0
        beq     3f
        mtlr    %r12
        blrl
3:      clear   %r30, 0x2219, 29          # hitlag_active
        lwz     %r29, 0x1A5C(%r30)
        cmplwi  %r29, 0
        beq     9f
        rlwinm. %r0, %r0, 0, 31, 31       # hitlag_wait_partner, of the byte just stored
        bne     9f
        lwz     %r30, 0x2C(%r29)
        bit     %r30, 0x2219, 0
        beq     9f
        releasable %r30, 1f
        lwz     %r12, 0x21D8(%r30)
        cmplwi  %r12, 0
        beq     2f
        mtlr    %r12
        mr      %r3, %r29
        blrl
2:      clear   %r30, 0x2219, 29
        lwz     %r3, 0x1A5C(%r30)
        cmplwi  %r3, 0
        beq     1f
        rlwinm. %r0, %r0, 0, 31, 31
        bne     1f
        bl      Fighter_8006CFE0
1:      clear   %r30, 0x2219, 31
9:      lwz     %r0, 36(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
        traps_to 0x8006D1EC
