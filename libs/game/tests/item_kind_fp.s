# The four-weight draw, the red shell's speed limit and its slide speed
# law at their guest addresses, written from their steps. The draw keeps a,
# a + b and a + b + c in r30, r31 and r29 across the draw; the limit reads
# its constants 0, -1 and 1 from the words after the code.
        .text
        .globl  it_8028A114, it_8028D4E4, it_8028D56C
        .set    BASE, 0x8028A114

it_8028A114:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r30, %r4
        add     %r31, %r4, %r5
        add     %r29, %r31, %r6
        add     %r3, %r29, %r7
        bl      TUL_Randi
        cmpw    %r3, %r30
        blt     1f
        cmpw    %r3, %r31
        blt     1f
        cmpw    %r3, %r29
        blt     1f
        li      %r3, 0
        b       2f
1:      li      %r3, 1
2:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .org    0x8028D4E4 - BASE
it_8028D4E4:
        stwu    %r1, -24(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f2, 0xC(%r5)
        lfs     %f1, 0x40(%r4)
        fabs    %f0, %f1
        fcmpo   %cr0, %f0, %f2
        ble     9f
        lis     %r6, limit_constants@ha
        addi    %r6, %r6, limit_constants@l
        lfs     %f0, 0(%r6)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, 4(%r6)
        b       2f
1:      lfs     %f0, 8(%r6)
2:      stfs    %f0, 0x40(%r4)
        lfs     %f0, 0x40(%r4)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x40(%r4)
9:      addi    %r1, %r1, 24
        blr
limit_constants:
        .float  0.0, -1.0, 1.0

        .org    0x8028D56C - BASE
it_8028D56C:
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xC4(%r4)
        lwz     %r4, 4(%r4)
        lfs     %f3, 0x18(%r4)
        lfs     %f0, 0x14(%r4)
        fneg    %f3, %f3
        fneg    %f0, %f0
        fmuls   %f2, %f3, %f2
        lfs     %f3, 0x1C(%r4)
        fmadds  %f1, %f1, %f0, %f2
        fmuls   %f1, %f1, %f3
        blr
