# The race-track platforms' load callback, written from its steps at its
# guest address: the contact kind, the weight clamp through the conversion
# slot, the joint's translation copied to the frame, the distance with the
# engine's inline square root, and the weighted sum on the contact's side.
        .text
        .globl  fn_801E8560
        .set    K0, -0x46EC             # 0x804DB2F4, square-root threshold
        .set    K2, -0x46C8             # 0x804DB318, minimum distance
        .set    K1, -0x4680             # 0x804DB360, weight clamp and divisor
        .set    BIAS, -0x4688           # 0x804DB358
        .set    HALF, -0x4678           # 0x804DB368
        .set    THREE, -0x4670          # 0x804DB370

        # f1 := the signed word in \reg as a single, through 0x48(r1).
        .macro  to_single reg
        lis     %r0, 0x4330
        stw     %r0, 0x48(%r1)
        xoris   %r0, \reg, 0x8000
        stw     %r0, 0x4C(%r1)
        lfd     %f1, 0x48(%r1)
        lfd     %f2, BIAS(%r2)
        fsubs   %f1, %f1, %f2
        .endm

        .macro  newton
        fmul    %f7, %f1, %f1
        fmul    %f8, %f2, %f1
        fnmsub  %f7, %f6, %f7, %f3
        fmul    %f1, %f8, %f7
        .endm

fn_801E8560:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stmw    %r27, 0x54(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 29, 28, 31
        cmpwi   %r0, 1
        beq     kind_ok
        cmpwi   %r0, 3
        bne     done
kind_ok:
        to_single %r28
        lfs     %f0, K1(%r2)
        fcmpo   %cr0, %f1, %f0
        bng     weight_kept
        li      %r28, 1000
weight_kept:
        slwi    %r0, %r30, 2
        add     %r3, %r31, %r0
        lwz     %r27, 0xD4(%r3)
        cmplwi  %r27, 0
        bne     joint_ok
        addi    %r3, %r13, -0x6FF8
        li      %r4, 979
        addi    %r5, %r13, -0x6FF0
        bl      __assert
joint_ok:
        lwz     %r3, 0x38(%r27)
        lwz     %r0, 0x3C(%r27)
        stw     %r3, 0x38(%r1)
        stw     %r0, 0x3C(%r1)
        lwz     %r0, 0x40(%r27)
        stw     %r0, 0x40(%r1)
        lfs     %f1, 0x38(%r1)
        lfs     %f0, 4(%r29)
        fsubs   %f4, %f1, %f0
        lfs     %f1, 0x3C(%r1)
        lfs     %f0, 8(%r29)
        fsubs   %f5, %f1, %f0
        fmuls   %f0, %f4, %f4
        fmadds  %f6, %f5, %f5, %f0
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f6, %f0
        bng     no_root
        frsqrte %f1, %f6
        lfd     %f2, HALF(%r2)
        lfd     %f3, THREE(%r2)
        newton
        newton
        newton
        fmul    %f1, %f6, %f1
        frsp    %f1, %f1
        stfs    %f1, 0x20(%r1)
        lfs     %f6, 0x20(%r1)
no_root:
        lfs     %f0, K2(%r2)
        fcmpo   %cr0, %f6, %f0
        bng     done
        li      %r3, 0
find:
        mulli   %r4, %r3, 84
        add     %r4, %r31, %r4
        lbz     %r0, 0xE4(%r4)
        cmplw   %r0, %r30
        beq     found
        addi    %r3, %r3, 1
        cmplwi  %r3, 3
        blt     find
        b       done
found:
        addi    %r4, %r4, 0xE4
        lfs     %f1, 0x38(%r1)
        lfs     %f0, 4(%r29)
        fcmpo   %cr0, %f1, %f0
        addi    %r5, %r4, 0x28
        bnl     side_kept
        addi    %r5, %r4, 0x24
side_kept:
        to_single %r28
        lfs     %f0, K1(%r2)
        fdivs   %f1, %f1, %f0
        lfs     %f2, 0(%r5)
        fmadds  %f2, %f6, %f1, %f2
        stfs    %f2, 0(%r5)
        lwz     %r3, 0x2C(%r4)
        addi    %r3, %r3, 1
        stw     %r3, 0x2C(%r4)
done:
        lmw     %r27, 0x54(%r1)
        lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr
