# The follow camera's limits as guest code at its guest address (linked at
# 0x8002C5B4), written from its steps with every block at the address the
# steps give; the callees' addresses come from the link (sub37c.guest.cmake),
# the constants through r2.
        .text
        .globl  Camera_8002C5B4

# Stops the assembly when the next block would not start at its address.
        .macro  block addr
        .if     (. - Camera_8002C5B4) - (\addr - 0x8002C5B4)
        .error  "block out of place"
        .endif
        .endm

# Clamp the single at \off(\base) to the limits at \hi(r26) and \lo(r26),
# the upper limit first; blocks at \b0 (store upper), \b1 (lower test), \b2
# (store lower) and \b3 (next).
        .macro  clamp base, off, hi, lo, b1, b3
        lfs     %f0, \hi(%r26)
        lfs     %f1, \off(\base)
        fcmpo   %cr0, %f1, %f0
        ble     Camera_8002C5B4 - 0x8002C5B4 + \b1
        stfs    %f0, \off(\base)
        b       Camera_8002C5B4 - 0x8002C5B4 + \b3
        block   \b1
        lfs     %f0, \lo(%r26)
        fcmpo   %cr0, %f1, %f0
        bge     Camera_8002C5B4 - 0x8002C5B4 + \b3
        stfs    %f0, \off(\base)
        block   \b3
        .endm

# The inline square root of f4 into the single slot at \slot(r1), loaded
# back into \out.
        .macro  root slot, out
        frsqrte %f1, %f4
        lfd     %f3, -31592(%r2)
        lfd     %f2, -31584(%r2)
        .rept   2
        fmul    %f0, %f1, %f1
        fmul    %f1, %f3, %f1
        fnmsub  %f0, %f4, %f0, %f2
        fmul    %f1, %f1, %f0
        .endr
        fmul    %f0, %f1, %f1
        fmul    %f1, %f3, %f1
        fnmsub  %f0, %f4, %f0, %f2
        fmul    %f0, %f1, %f0
        fmul    %f0, %f4, %f0
        frsp    %f0, %f0
        stfs    %f0, \slot(%r1)
        lfs     \out, \slot(%r1)
        .endm

# Rotate the eye offset about the axis at \axis(r1) when the angle in f1 is
# beyond the limits at \hi(r26) and -\lo(r26).
        .macro  limit_angle hi, lo, axis, b_hi, b_skip, b_lo, b_lo_call, b_next
        lfs     %f0, \hi(%r26)
        fcmpo   %cr0, %f1, %f0
        ble     Camera_8002C5B4 - 0x8002C5B4 + \b_lo
        block   \b_hi
        fsubs   %f1, %f0, %f1
        mr      %r3, %r28
        addi    %r4, %r1, \axis
        bl      lbVector_RotateAboutUnitAxis
        block   \b_skip
        b       Camera_8002C5B4 - 0x8002C5B4 + \b_next
        block   \b_lo
        lfs     %f0, \lo(%r26)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     Camera_8002C5B4 - 0x8002C5B4 + \b_next
        block   \b_lo_call
        fsubs   %f1, %f0, %f1
        mr      %r3, %r28
        addi    %r4, %r1, \axis
        bl      lbVector_RotateAboutUnitAxis
        block   \b_next
        .endm

# r3 = the limits record.
Camera_8002C5B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        stmw    %r26, 72(%r1)
        mr      %r26, %r3
        lwz     %r12, 0x30(%r26)
        lis     %r3, 0x8045
        addi    %r31, %r3, 0x2C68
        cmplwi  %r12, 0
        beq     Camera_8002C5B4 - 0x8002C5B4 + 0x8002C5EC
        block   0x8002C5E0
        mtlr    %r12
        mr      %r3, %r26
        blrl
        block   0x8002C5EC
        addi    %r30, %r31, 0x308
        clamp   %r30, 0, 0xC, 8, 0x8002C608, 0x8002C618
        addi    %r3, %r31, 0x30C
        clamp   %r3, 0, 0, 4, 0x8002C634, 0x8002C644
        addi    %r3, %r31, 0x310
        clamp   %r3, 0, 0x10, 0x14, 0x8002C660, 0x8002C670
        addi    %r29, %r31, 0x314
        lwz     %r5, 0x314(%r31)
        mr      %r4, %r30
        lwz     %r0, 0x318(%r31)
        addi    %r3, %r1, 52
        stw     %r5, 52(%r1)
        stw     %r0, 56(%r1)
        lwz     %r0, 0x31C(%r31)
        stw     %r0, 60(%r1)
        bl      lbVector_Add
        block   0x8002C698
        clamp   %r1, 52, 0xC, 8, 0x8002C6B0, 0x8002C6C0
        clamp   %r1, 56, 0, 4, 0x8002C6D8, 0x8002C6E8
        clamp   %r1, 60, 0x10, 0x14, 0x8002C700, 0x8002C710
        addi    %r3, %r1, 52
        mr      %r4, %r30
        bl      lbVector_Sub
        block   0x8002C71C
        lwz     %r3, 52(%r1)
        addi    %r28, %r31, 0x320
        lwz     %r0, 56(%r1)
        addi    %r27, %r31, 0x324
        addi    %r30, %r31, 0x328
        stw     %r3, 0x314(%r31)
        stw     %r0, 0x318(%r31)
        lwz     %r0, 60(%r1)
        stw     %r0, 0x31C(%r31)
# The full length, discarded.
        lfs     %f1, 0(%r28)
        lfs     %f0, 0(%r27)
        lfs     %f3, 0(%r30)
        fmuls   %f2, %f1, %f1
        fmuls   %f1, %f0, %f0
        lfs     %f0, -31692(%r2)
        fmuls   %f3, %f3, %f3
        fadds   %f1, %f2, %f1
        fadds   %f4, %f3, %f1
        fcmpo   %cr0, %f4, %f0
        ble     Camera_8002C5B4 - 0x8002C5B4 + 0x8002C7B8
        block   0x8002C76C
        root    16, %f0
# The horizontal length.
        block   0x8002C7B8
        lfs     %f0, 0(%r28)
        lfs     %f1, 0(%r30)
        fmuls   %f2, %f0, %f0
        lfs     %f0, -31692(%r2)
        fmuls   %f1, %f1, %f1
        fadds   %f4, %f2, %f1
        fcmpo   %cr0, %f4, %f0
        ble     Camera_8002C5B4 - 0x8002C5B4 + 0x8002C824
        block   0x8002C7D8
        root    24, %f4
        block   0x8002C824
        fmr     %f31, %f4
        mr      %r3, %r28
        addi    %r4, %r31, 0x334
        addi    %r5, %r1, 40
        bl      PSVECCrossProduct
        block   0x8002C838
        addi    %r3, %r1, 40
        bl      lbVector_Normalize
        block   0x8002C840
        addi    %r3, %r1, 40
        mr      %r4, %r28
        addi    %r5, %r1, 28
        bl      PSVECCrossProduct
        block   0x8002C850
        addi    %r3, %r1, 28
        bl      lbVector_Normalize
        block   0x8002C858
        lfs     %f1, 0(%r27)
        fmr     %f2, %f31
        bl      atan2f
        block   0x8002C864
        limit_angle 0x1C, 0x18, 40, 0x8002C870, 0x8002C880, 0x8002C884, 0x8002C894, 0x8002C8A4
        lfs     %f1, 0(%r28)
        lfs     %f2, 0(%r30)
        bl      atan2f
        block   0x8002C8B0
        limit_angle 0x20, 0x24, 28, 0x8002C8BC, 0x8002C8CC, 0x8002C8D0, 0x8002C8E0, 0x8002C8F0
        lmw     %r26, 72(%r1)
        lwz     %r0, 108(%r1)
        lfd     %f31, 96(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
        block   0x8002C908
