# The pedestal cameras' stick swing, written from its blocks at their guest
# addresses; its callees are stand-ins of the test.
        .text
        .globl  _tyFigupon_803168DC
        .set    BASE, 0x803168DC

# Pads with nops up to the block at guest address \addr.
        .macro  block addr
        .if     (\addr - BASE) - (. - _tyFigupon_803168DC)
        .fill   ((\addr - BASE) - (. - _tyFigupon_803168DC)) / 4, 4, 0x60000000
        .endif
        .endm

        .set    LO, -6864
        .set    HI, -6940
        .set    MID, -6976
        .set    SPAN, -6892
        .set    GAIN, -6948
        .set    TURN, -6868
        .set    UP, -6860
        .set    DOWN, -6856

_tyFigupon_803168DC:
        mflr    %r0
        lis     %r4, 0x804A
        stw     %r0, 4(%r1)
        li      %r0, 0
        stwu    %r1, -176(%r1)
        stfd    %f31, 168(%r1)
        stfd    %f30, 160(%r1)
        stw     %r31, 156(%r1)
        addi    %r31, %r4, 0x2AA8
        stw     %r30, 152(%r1)
        lwz     %r30, 0x28(%r3)
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x20BC
        lfs     %f1, LO(%r2)
        add     %r5, %r0, %r3
        lfs     %f2, 0x28(%r5)
        lfs     %f0, HI(%r2)
        fcmpo   %cr0, %f1, %f2
        lfs     %f3, 0x2C(%r5)
        bge     rates
        block   0x80316930
        fcmpo   %cr0, %f2, %f0
        bge     rates
        fcmpo   %cr0, %f1, %f3
        bge     rates
        fcmpo   %cr0, %f3, %f0
        bge     rates
        block   0x80316948
        li      %r0, 68
        addi    %r5, %r3, 68
        lfs     %f2, 108(%r3)
        lfs     %f3, 0x2C(%r5)
        fcmpo   %cr0, %f1, %f2
        bge     rates
        block   0x80316964
        fcmpo   %cr0, %f2, %f0
        bge     rates
        fcmpo   %cr0, %f1, %f3
        bge     rates
        fcmpo   %cr0, %f3, %f0
        bge     rates
        block   0x8031697C
        li      %r0, 136
        addi    %r5, %r3, 136
        lfs     %f2, 176(%r3)
        lfs     %f3, 0x2C(%r5)
        fcmpo   %cr0, %f1, %f2
        bge     rates
        block   0x80316998
        fcmpo   %cr0, %f2, %f0
        bge     rates
        fcmpo   %cr0, %f1, %f3
        bge     rates
        fcmpo   %cr0, %f3, %f0
        bge     rates
        block   0x803169B0
        li      %r0, 204
        addi    %r5, %r3, 204
        lfs     %f2, 244(%r3)
        lfs     %f3, 0x2C(%r5)
        fcmpo   %cr0, %f1, %f2
        bge     rates
        block   0x803169CC
        fcmpo   %cr0, %f2, %f0
        bge     rates
        fcmpo   %cr0, %f1, %f3
        bge     rates
        fcmpo   %cr0, %f3, %f0
rates:
        block   0x803169E0
        lfs     %f1, LO(%r2)
        fcmpo   %cr0, %f1, %f2
        bge     x_rate
        lfs     %f0, HI(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     x_rate
        fcmpo   %cr0, %f1, %f3
        bge     x_rate
        fcmpo   %cr0, %f3, %f0
        bge     x_rate
        lfs     %f30, MID(%r2)
        fmr     %f31, %f30
        b       swing
x_rate:
        block   0x80316A14
        lfs     %f0, LO(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     x_out
        lfs     %f0, HI(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     x_out
        lfs     %f31, MID(%r2)
        b       y_rate
x_out:
        block   0x80316A34
        lfs     %f0, MID(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     x_hi
        lfs     %f0, LO(%r2)
        b       x_div
x_hi:
        lfs     %f0, HI(%r2)
x_div:
        fsubs   %f1, %f2, %f0
        lfs     %f0, SPAN(%r2)
        lfs     %f2, GAIN(%r2)
        fdivs   %f0, %f1, %f0
        fmuls   %f31, %f2, %f0
y_rate:
        block   0x80316A60
        lfs     %f0, LO(%r2)
        fcmpo   %cr0, %f0, %f3
        bge     y_out
        lfs     %f0, HI(%r2)
        fcmpo   %cr0, %f3, %f0
        bge     y_out
        lfs     %f30, MID(%r2)
        b       swing
y_out:
        block   0x80316A80
        lfs     %f0, MID(%r2)
        fcmpo   %cr0, %f3, %f0
        bge     y_hi
        lfs     %f0, LO(%r2)
        b       y_div
y_hi:
        lfs     %f0, HI(%r2)
y_div:
        fsubs   %f1, %f3, %f0
        lfs     %f0, SPAN(%r2)
        lfs     %f2, GAIN(%r2)
        fdivs   %f0, %f1, %f0
        fmuls   %f30, %f2, %f0
swing:
        block   0x80316AAC
        mr      %r3, %r30
        lwz     %r4, -18332(%r13)
        bl      TUL_CObjInit
        lis     %r3, 0x803C
        addi    %r6, %r3, -0x7698
        lwz     %r5, 0(%r6)
        mr      %r3, %r30
        lwz     %r0, 4(%r6)
        addi    %r4, %r1, 72
        stw     %r5, 96(%r1)
        stw     %r0, 100(%r1)
        lwz     %r0, 8(%r6)
        stw     %r0, 104(%r1)
        bl      TUL_CObjGetEyeVector
        block   0x80316AE4
        mr      %r3, %r30
        addi    %r4, %r1, 120
        bl      TUL_CObjGetInterest
        addi    %r3, %r1, 96
        addi    %r4, %r1, 72
        addi    %r5, %r1, 84
        bl      PSVECCrossProduct
        addi    %r3, %r1, 84
        bl      lbVector_Normalize
        lfs     %f0, TURN(%r2)
        addi    %r3, %r1, 24
        addi    %r4, %r1, 84
        fmuls   %f1, %f0, %f30
        bl      PSMTXRotAxisRad
        addi    %r3, %r1, 24
        addi    %r4, %r1, 72
        addi    %r5, %r1, 72
        bl      PSMTXMultVec
        lfs     %f0, TURN(%r2)
        addi    %r3, %r1, 24
        addi    %r4, %r1, 96
        fmuls   %f1, %f0, %f31
        bl      PSMTXRotAxisRad
        addi    %r3, %r1, 24
        addi    %r4, %r1, 72
        mr      %r5, %r4
        bl      PSMTXMultVec
        mr      %r3, %r30
        bl      TUL_CObjGetEyeDistance
        addi    %r3, %r1, 72
        mr      %r4, %r3
        bl      PSVECScale
        addi    %r3, %r1, 120
        addi    %r4, %r1, 72
        addi    %r5, %r1, 108
        bl      PSVECSubtract
        mr      %r3, %r30
        addi    %r4, %r1, 108
        bl      TUL_CObjSetEyePosition
        block   0x80316B80
        lwz     %r0, 0(%r31)
        cmplwi  %r0, 0
        beq     done
        lfs     %f0, UP(%r2)
        fcmpo   %cr0, %f30, %f0
        ble     not_up
        lwz     %r3, 4(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 8(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       done
not_up:
        block   0x80316BB4
        lfs     %f0, DOWN(%r2)
        fcmpo   %cr0, %f30, %f0
        bge     done
        lwz     %r3, 8(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 4(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
done:
        block   0x80316BD8
        lwz     %r0, 180(%r1)
        lfd     %f31, 168(%r1)
        lfd     %f30, 160(%r1)
        lwz     %r31, 156(%r1)
        lwz     %r30, 152(%r1)
        addi    %r1, %r1, 176
        mtlr    %r0
        blr
