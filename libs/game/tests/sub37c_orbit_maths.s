# Free-look slot stepping, orbit zoom and orbit turn as guest code at their
# guest addresses (linked at 0x8002BA00): the slot step at 0x8002BA00, the
# orbit zoom with its inline square root at 0x8002BAA8, the basis at
# 0x8002BC78 and the orbit turn at 0x8002BD88, written from their steps; the
# callees' addresses come from the link (sub37c.guest.cmake), the literals
# from 0x80713F00 (0.0, 0.85, 1.0, -1.0, the doubles 0.5 and 3.0, 0.999,
# -0.999, 10.0), the tuning table from 0x803BCCA0.
        .text
        .globl  Camera_8002BA00, Camera_8002BAA8, Camera_8002BC78, Camera_8002BD88

        .set    kCam, 0x2C68            # game_camera = 0x80450000 + kCam
        .set    kZero, 0x3F00
        .set    kOne, 0x3F08
        .set    kMinusOne, 0x3F0C
        .set    kHalf, 0x3F10
        .set    kThree, 0x3F18
        .set    kPole, 0x3F20
        .set    kMinusPole, 0x3F24
        .set    kTen, 0x3F28

# r3 = slot, r4 = step; r30 = the candidate, r31 = the step.
Camera_8002BA00:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stmw    %r30, 16(%r1)
        mr      %r31, %r4
        cmpwi   %r3, 10
        bne     .Lstep
        cmpwi   %r4, 0
        ble     1f
        li      %r30, 0
        b       .Ltest
1:      bne     2f
        li      %r3, 10
        b       .Lslot_done
2:      li      %r30, 5
        b       .Ltest
.Lstep:
        add     %r30, %r3, %r4
        cmplwi  %r30, 5
        bgt     .Lnone
.Ltest:
        mr      %r3, %r30
        bl      Player_GetEntity
        cmpwi   %r3, 0
        mr      %r3, %r30
        bne     .Lslot_done
        add     %r30, %r30, %r31
        cmplwi  %r30, 5
        bgt     .Lnone
        mr      %r3, %r30
        bl      Player_GetEntity
        cmpwi   %r3, 0
        mr      %r3, %r30
        bne     .Lslot_done
        mr      %r4, %r31
        bl      Camera_8002BA00
        b       .Lslot_done
.Lnone:
        li      %r3, 10
.Lslot_done:
        lmw     %r30, 16(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
end_slot:
        .fill   (168 - (end_slot - Camera_8002BA00)) / 4, 4, 0x4E800020

# Multiplies the single at \at(r1) by \by, stored.
        .macro  mul at, by
        lfs     %f0, \at(%r1)
        fmuls   %f0, %f0, \by
        stfs    %f0, \at(%r1)
        .endm
        .macro  mul3 at, by
        mul     \at, \by
        mul     \at+4, \by
        mul     \at+8, \by
        .endm
# Copies 12 bytes from \from(\fb) to \to(\tb).
        .macro  copy12 fb, from, tb, to
        lwz     %r5, \from(\fb)
        lwz     %r6, \from+4(\fb)
        lwz     %r7, \from+8(\fb)
        stw     %r5, \to(\tb)
        stw     %r6, \to+4(\tb)
        stw     %r7, \to+8(\tb)
        .endm

# f1 = the zoom input (f31, later the distance); r31 = game_camera, r30 the
# literals; V at r1 + 0x18.
Camera_8002BAA8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stmw    %r30, 40(%r1)
        fmr     %f31, %f1
        lis     %r31, 0x8045
        addi    %r31, %r31, kCam
        lis     %r30, 0x8071
        copy12  %r31, 0x320, %r1, 0x18
        lfs     %f2, kMinusOne(%r30)
        mul3    0x18, %f2
        lfs     %f3, 0x18(%r1)
        lfs     %f4, 0x1C(%r1)
        lfs     %f5, 0x20(%r1)
        fmuls   %f3, %f3, %f3
        fmuls   %f4, %f4, %f4
        fadds   %f3, %f3, %f4
        fmuls   %f5, %f5, %f5
        fadds   %f4, %f5, %f3           # q
        lfs     %f0, kZero(%r30)
        fcmpo   %cr0, %f4, %f0
        fmr     %f6, %f4                # L = q unless q > 0
        ble     1f
        frsqrte %f1, %f4
        lfd     %f2, kHalf(%r30)
        lfd     %f3, kThree(%r30)
        .rept   3
        fmul    %f0, %f1, %f1
        fnmsub  %f0, %f4, %f0, %f3
        fmul    %f1, %f2, %f1
        fmul    %f1, %f1, %f0
        .endr
        fmul    %f6, %f4, %f1
        frsp    %f6, %f6
1:      lfs     %f0, kOne(%r30)
        fcmpo   %cr0, %f0, %f6
        ble     2f
        lfs     %f0, kZero(%r30)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        lfs     %f0, kOne(%r30)
        stfs    %f0, 0x20(%r1)
        lfs     %f0, kTen(%r30)
        stfs    %f0, 0x330(%r31)
2:      lis     %r3, 0x803C
        addi    %r3, %r3, -0x3360
        lfs     %f0, 0x9C(%r3)
        lfs     %f1, 0xA0(%r3)
        fmadds  %f0, %f6, %f0, %f1      # k
        lfs     %f1, 0x330(%r31)
        fmadds  %f1, %f31, %f0, %f1
        stfs    %f1, 0x330(%r31)
        lfs     %f0, 0x2F8(%r31)
        lfs     %f1, 0x330(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     3f
        stfs    %f0, 0x330(%r31)
        b       4f
3:      lfs     %f0, 0x2FC(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     4f
        stfs    %f0, 0x330(%r31)
4:      lfs     %f31, 0x330(%r31)
        addi    %r3, %r1, 0x18
        bl      lbVector_Normalize
        mul3    0x18, %f31
        lfs     %f2, kMinusOne(%r30)
        mul3    0x18, %f2
        copy12  %r1, 0x18, %r31, 0x320
        lmw     %r30, 40(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
end_zoom:
        .fill   (464 - (end_zoom - Camera_8002BAA8)) / 4, 4, 0x4E800020

# r3 = F (r31), r4 = U (r30), r5 = R (r29); r28 = the result.
Camera_8002BC78:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r27, 20(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lis     %r27, 0x8071
        lfs     %f1, 4(%r31)
        lfs     %f0, kPole(%r27)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        li      %r28, 1
        lfs     %f0, kOne(%r27)
        b       2f
1:      lfs     %f0, kMinusPole(%r27)
        fcmpo   %cr0, %f0, %f1
        ble     3f
        li      %r28, -1
        lfs     %f0, kMinusOne(%r27)
2:      stfs    %f0, 4(%r31)
        lfs     %f0, kZero(%r27)
        stfs    %f0, 8(%r31)
        stfs    %f0, 0(%r31)
        lis     %r3, 0x8045
        addi    %r3, %r3, kCam
        copy12  %r3, 0x334, %r30, 0
        b       4f
3:      li      %r28, 0
4:      mr      %r3, %r30
        mr      %r4, %r31
        mr      %r5, %r29
        bl      PSVECCrossProduct
        mr      %r3, %r29
        bl      lbVector_Normalize
        mr      %r3, %r31
        mr      %r4, %r29
        mr      %r5, %r30
        bl      PSVECCrossProduct
        mr      %r3, %r30
        bl      lbVector_Normalize
        mr      %r3, %r28
        lmw     %r27, 20(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
end_basis:
        .fill   (272 - (end_basis - Camera_8002BC78)) / 4, 4, 0x4E800020

# f1 = a (f31), f2 = b (f30); f29 = L; r31 = game_camera, r30 the literals;
# P at r1 + 0x10, R at + 0x1C, F at + 0x28, U at + 0x34.
Camera_8002BD88:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 88(%r1)
        stfd    %f30, 80(%r1)
        stfd    %f29, 72(%r1)
        stmw    %r30, 64(%r1)
        fmr     %f31, %f1
        fmr     %f30, %f2
        lis     %r31, 0x8045
        addi    %r31, %r31, kCam
        lis     %r30, 0x8071
        lis     %r3, 0x803B
        addi    %r3, %r3, 0x73D0        # cm_WorldUp
        copy12  %r3, 0, %r1, 0x34
        copy12  %r31, 0x320, %r1, 0x10
        copy12  %r1, 0x10, %r1, 0x28
        lfs     %f2, kMinusOne(%r30)
        mul3    0x28, %f2
        addi    %r3, %r1, 0x28
        bl      lbVector_Normalize
        fmr     %f29, %f1               # L
        lfs     %f0, kOne(%r30)
        fcmpo   %cr0, %f0, %f29
        ble     1f
        lfs     %f0, kZero(%r30)
        stfs    %f0, 0x2C(%r1)
        stfs    %f0, 0x28(%r1)
        lfs     %f0, kOne(%r30)
        stfs    %f0, 0x30(%r1)
        lfs     %f0, kTen(%r30)
        stfs    %f0, 0x330(%r31)
1:      addi    %r3, %r1, 0x28
        addi    %r4, %r1, 0x34
        addi    %r5, %r1, 0x1C
        bl      Camera_8002BC78
        lfs     %f0, kZero(%r30)
        cmpwi   %r3, -1
        bne     2f
        fmr     %f31, %f0
        fcmpo   %cr0, %f0, %f30
        bge     3f
        fmr     %f30, %f0
        b       3f
2:      cmpwi   %r3, 1
        bne     3f
        fmr     %f31, %f0
        fcmpo   %cr0, %f0, %f30
        ble     3f
        fmr     %f30, %f0
3:      addi    %r3, %r1, 0x34
        addi    %r4, %r1, 0x28
        addi    %r5, %r1, 0x1C
        bl      PSVECCrossProduct
        addi    %r3, %r1, 0x1C
        bl      lbVector_Normalize
        addi    %r3, %r1, 0x28
        addi    %r4, %r1, 0x1C
        addi    %r5, %r1, 0x34
        bl      PSVECCrossProduct
        addi    %r3, %r1, 0x34
        bl      lbVector_Normalize
        copy12  %r1, 0x34, %r31, 0x334
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x3360
        lfs     %f0, kZero(%r30)
        fcmpu   %cr0, %f30, %f0
        beq     4f
        lfs     %f1, 0xBC(%r3)
        lfs     %f2, 0xC0(%r3)
        fmadds  %f1, %f29, %f1, %f2
        fmuls   %f1, %f30, %f1
        mul3    0x34, %f1
        addi    %r3, %r1, 0x10
        addi    %r4, %r1, 0x34
        bl      lbVector_Add
4:      lis     %r3, 0x803C
        addi    %r3, %r3, -0x3360
        lfs     %f0, kZero(%r30)
        fcmpu   %cr0, %f31, %f0
        beq     5f
        lfs     %f1, 0xBC(%r3)
        lfs     %f2, 0xC0(%r3)
        fmadds  %f1, %f29, %f1, %f2
        fmuls   %f1, %f31, %f1
        fneg    %f1, %f1
        mul3    0x1C, %f1
        addi    %r3, %r1, 0x10
        addi    %r4, %r1, 0x1C
        bl      lbVector_Add
5:      lfs     %f31, 0x330(%r31)
        addi    %r3, %r1, 0x10
        bl      lbVector_Normalize
        mul3    0x10, %f31
        copy12  %r1, 0x10, %r31, 0x320
        lmw     %r30, 64(%r1)
        lfd     %f29, 72(%r1)
        lfd     %f30, 80(%r1)
        lfd     %f31, 88(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
end_turn:
        .fill   (648 - (end_turn - Camera_8002BD88)) / 4, 4, 0x4E800020
