# The fighter's model-scale update written from its steps at its guest
# address, with the inline scale setter of its unit; 1.0 is the small-data
# single at 0x804D8250.

        .set    BASE, 0x80067BB4
        .set    ONE, 0x804D8250
        .set    ftCommon_GetModelScale, 0x8007F694
        .set    TUL_JObjSetMtxDirtySub, 0x803732E8
        .set    __assert, 0x80388220

        .include "sub24f_lock.inc"

        .text
.Lstart:
        func    Fighter_UpdateModelScale, 0x80067BB4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        mr      %r3, %r31
        call    ftCommon_GetModelScale
        frsp    %f1, %f1
        lfs     %f0, 0x3C(%r31)
        lfs2    %f2, ONE
        fcmpu   %cr0, %f0, %f2
        beq     1f
        stfs    %f0, 20(%r1)
        b       2f
1:      stfs    %f1, 20(%r1)
2:      stfs    %f1, 24(%r1)
        stfs    %f1, 28(%r1)
        cmplwi  %r30, 0
        bne     3f
        addi    %r3, %r13, 0x804D3A00 - SDA_BASE
        li      %r4, 760
        addi    %r5, %r13, 0x804D3A08 - SDA_BASE
        call    __assert
3:      addi    %r4, %r1, 20
        cmplwi  %r4, 0
        bne     4f
        addi    %r3, %r13, 0x804D3A00 - SDA_BASE
        li      %r4, 761
        lia     %r5, 0x803B7488
        call    __assert
4:      lwz     %r3, 20(%r1)
        lwz     %r0, 24(%r1)
        stw     %r3, 0x2C(%r30)
        stw     %r0, 0x30(%r30)
        lwz     %r0, 28(%r1)
        stw     %r0, 0x34(%r30)
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     5f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     6f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     5f
6:      mr      %r3, %r30
        call    TUL_JObjSetMtxDirtySub
5:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
        traps_to 0x80067C98
