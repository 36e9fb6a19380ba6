# The fog range from the camera at its guest address, written from its steps:
# the side and front reference points, the blend by the viewing direction,
# the inline square roots and the clamped start and end of the stage fog.
        .set    K0, 0x804DACA4
        .set    K1, 0x804DACC4
        .set    K2, 0x804DAD08
        .set    K3, 0x804DAD68
        .set    H, 0x804DAD58
        .set    T, 0x804DAD60

# Square root of \x (refined estimate), result through the frame slot \slot
# into \x. Uses f9-f12.
        .macro  root x, slot
        frsqrte %f9, \x
        lis     %r9, H@ha
        lfd     %f10, H@l(%r9)
        lis     %r9, T@ha
        lfd     %f11, T@l(%r9)
        .rept   3
        fmul    %f12, %f9, %f9
        fmul    %f9, %f10, %f9
        fnmsub  %f12, \x, %f12, %f11
        fmul    %f9, %f9, %f12
        .endr
        fmul    \x, \x, %f9
        frsp    \x, \x
        stfs    \x, \slot(%r1)
        lfs     \x, \slot(%r1)
        .endm

# Copies the Vec3 at \src(\base) to \dst(%r1) word by word.
        .macro  copy3 base, src, dst
        lwz     %r0, \src(\base)
        stw     %r0, \dst(%r1)
        lwz     %r0, \src+4(\base)
        stw     %r0, \dst+4(%r1)
        lwz     %r0, \src+8(\base)
        stw     %r0, \dst+8(%r1)
        .endm

# Scales the Vec3 at \at(%r1) by \by, component by component.
        .macro  scale3 at, by
        .irp    o, 0, 4, 8
        lfs     %f0, \at+\o(%r1)
        fmuls   %f0, %f0, \by
        stfs    %f0, \at+\o(%r1)
        .endr
        .endm

# Distance from the eye (0x20) to the point at \at(%r1), into \out.
        .macro  distance at, out, slot
        lfs     %f0, \at(%r1)
        lfs     %f2, 0x20(%r1)
        fsubs   %f3, %f0, %f2
        lfs     %f0, \at+4(%r1)
        lfs     %f2, 0x24(%r1)
        fsubs   %f4, %f0, %f2
        lfs     %f0, \at+8(%r1)
        lfs     %f2, 0x28(%r1)
        fsubs   %f5, %f0, %f2
        fmuls   %f3, %f3, %f3
        fmuls   %f4, %f4, %f4
        fadds   %f3, %f3, %f4
        fmuls   %f5, %f5, %f5
        fadds   \out, %f5, %f3
        fcmpo   %cr0, \out, %f13
        ble     1f
        root    \out, \slot
1:
        .endm

        .text
        .globl  Ground_801C4FAC
Ground_801C4FAC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stfd    %f31, 0x90(%r1)
        stfd    %f30, 0x88(%r1)
        stw     %r31, 0x84(%r1)
        stw     %r30, 0x80(%r1)
        lis     %r31, 0x8049
        ori     %r31, %r31, 0xE6C8
        mr      %r30, %r3
        lbz     %r0, 0x8C(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     9f
        mr      %r3, %r30
        addi    %r4, %r1, 0x74
        bl      TUL_CObjGetEyeVector
        copy3   %r31, 0x130, 0x68
        copy3   %r31, 0x13C, 0x5C
        lis     %r9, K0@ha
        lfs     %f13, K0@l(%r9)
        lfs     %f1, 0x74(%r1)
        fcmpo   %cr0, %f1, %f13
        bge     1f
        copy3   %r31, 0x148, 0x50
        copy3   %r31, 0x154, 0x44
        b       2f
1:      copy3   %r31, 0x160, 0x50
        copy3   %r31, 0x16C, 0x44
2:      lfs     %f2, 0x7C(%r1)
        fcmpo   %cr0, %f2, %f13
        bge     5f
        fmuls   %f3, %f2, %f2
        fmadds  %f3, %f1, %f1, %f3
        fcmpo   %cr0, %f3, %f13
        ble     3f
        root    %f3, 0x1C
3:      lis     %r9, K1@ha
        lfs     %f4, K1@l(%r9)
        fdivs   %f4, %f4, %f3
        fmr     %f5, %f1
        fcmpo   %cr0, %f1, %f13
        bge     3f
        fneg    %f5, %f1
3:      fmr     %f6, %f2
        fcmpo   %cr0, %f2, %f13
        bge     3f
        fneg    %f6, %f2
3:      fmuls   %f31, %f4, %f5
        fmuls   %f30, %f4, %f6
        scale3  0x50, %f31
        scale3  0x44, %f31
        scale3  0x68, %f30
        scale3  0x5C, %f30
        addi    %r3, %r1, 0x68
        addi    %r4, %r1, 0x50
        addi    %r5, %r1, 0x38
        bl      PSVECAdd
        addi    %r3, %r1, 0x5C
        addi    %r4, %r1, 0x44
        addi    %r5, %r1, 0x2C
        bl      PSVECAdd
        b       6f
5:      lwz     %r0, 0x50(%r1)
        stw     %r0, 0x38(%r1)
        lwz     %r0, 0x54(%r1)
        stw     %r0, 0x3C(%r1)
        lwz     %r0, 0x58(%r1)
        stw     %r0, 0x40(%r1)
        lwz     %r0, 0x44(%r1)
        stw     %r0, 0x2C(%r1)
        lwz     %r0, 0x48(%r1)
        stw     %r0, 0x30(%r1)
        lwz     %r0, 0x4C(%r1)
        stw     %r0, 0x34(%r1)
6:      mr      %r3, %r30
        addi    %r4, %r1, 0x20
        bl      TUL_CObjGetEyePosition
        lwz     %r3, 0x12C(%r31)
        cmpwi   %r3, 0
        beq     9f
        lwz     %r30, 0x28(%r3)
        cmpwi   %r30, 0
        beq     9f
        lis     %r9, K0@ha
        lfs     %f13, K0@l(%r9)
        distance 0x38, %f31, 0x18
        distance 0x2C, %f30, 0x14
        lis     %r9, K2@ha
        lfs     %f0, K2@l(%r9)
        fcmpo   %cr0, %f30, %f0
        bge     7f
        fmr     %f30, %f0
7:      lis     %r9, K3@ha
        lfs     %f0, K3@l(%r9)
        fcmpo   %cr0, %f31, %f0
        bge     7f
        fmr     %f31, %f0
7:      fcmpo   %cr0, %f31, %f30
        ble     8f
        lis     %r9, K1@ha
        lfs     %f0, K1@l(%r9)
        fadds   %f30, %f0, %f31
8:      stfs    %f31, 0x10(%r30)
        stfs    %f30, 0x14(%r30)
9:      lwz     %r0, 0x9C(%r1)
        lfd     %f31, 0x90(%r1)
        lfd     %f30, 0x88(%r1)
        lwz     %r31, 0x84(%r1)
        lwz     %r30, 0x80(%r1)
        addi    %r1, %r1, 152
        mtlr    %r0
        blr
        .fill   (0x801C53EC - 0x801C4FAC - (. - Ground_801C4FAC)) / 4, 4, 0x4E800020
