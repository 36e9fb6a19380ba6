# The choice of the item to pick up at its guest address: the walk over the
# item list, the pick-up test, the wanted kind, the blast-zone margins, the
# kind's score against the fighter's least score and the choice's, and the
# distance with its inline square root.
        .globl  ftCo_800A5F4C
        .text
        .set    BASE, 0x800A5F4C
        .set    LINK_HEAD, 0x804D782C - 0x804DB6A0
        .set    ROOT_ABOVE, 0x804D87D8 - 0x804DF9E0
        .set    HALF, 0x804D8830 - 0x804DF9E0
        .set    THREE, 0x804D88C0 - 0x804DF9E0

        # f2 := the distance of the item in r31 from the fighter in r26; the
        # root goes through the frame word at `slot`
        .macro  distance slot
        lfs     %f1, 0xB4(%r26)
        lfs     %f0, 0x50(%r31)
        lfs     %f2, 0xB0(%r26)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x4C(%r31)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f2, %f2, %f2, %f0
        fcmpu   %cr0, %f2, %f29
        ble     9f
        frsqrte %f1, %f2
        fmul    %f0, %f1, %f1
        fmul    %f1, %f30, %f1
        fnmsub  %f0, %f2, %f0, %f31
        fmul    %f1, %f1, %f0
        fmul    %f0, %f1, %f1
        fmul    %f1, %f30, %f1
        fnmsub  %f0, %f2, %f0, %f31
        fmul    %f1, %f1, %f0
        fmul    %f0, %f1, %f1
        fmul    %f1, %f30, %f1
        fnmsub  %f0, %f2, %f0, %f31
        fmul    %f0, %f1, %f0
        fmul    %f0, %f2, %f0
        frsp    %f0, %f0
        stfs    %f0, \slot(%r1)
        lfs     %f2, \slot(%r1)
9:
        .endm

ftCo_800A5F4C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 112(%r1)
        stfd    %f30, 104(%r1)
        stfd    %f29, 96(%r1)
        stfd    %f28, 88(%r1)
        stfd    %f27, 80(%r1)
        stfd    %f26, 72(%r1)
        stmw    %r25, 44(%r1)
        mr.     %r26, %r3
        mr      %r27, %r4
        addi    %r28, %r3, 0x1A88
        bne     set_up
        li      %r3, 0
        b       epilogue
set_up:
        lwz     %r4, LINK_HEAD(%r13)
        lis     %r3, 0x803C
        lfs     %f29, ROOT_ABOVE(%r2)
        addi    %r25, %r3, 0x5A68
        lwz     %r29, 0x24(%r4)
        lfd     %f30, HALF(%r2)
        li      %r30, 0
        lfd     %f31, THREE(%r2)
        b       loop_test
object:
        lwz     %r31, 0x2C(%r29)
        mr      %r3, %r29
        .org    0x800A5FB8 - BASE
        bl      Item_IsGrabbable
        cmpwi   %r3, 0
        beq     next
        cmpwi   %r27, 35
        beq     any_kind
        lwz     %r0, 0x10(%r31)
        cmpw    %r0, %r27
        bne     next
any_kind:
        lfs     %f26, 0x50(%r31)
        lfs     %f27, 0x4C(%r31)
        .org    0x800A5FE0 - BASE
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x574(%r28)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f27, %f0
        blt     outside
        .org    0x800A5FF4 - BASE
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x574(%r28)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f27, %f0
        bgt     outside
        .org    0x800A6008 - BASE
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x578(%r28)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f26, %f0
        blt     outside
        .org    0x800A601C - BASE
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x578(%r28)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f26, %f0
        ble     inside
outside:
        li      %r0, 1
        b       box_test
inside:
        li      %r0, 0
box_test:
        cmpwi   %r0, 0
        bne     next
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 35
        bge     next
        slwi    %r3, %r0, 2
        lwz     %r0, 0x2C(%r28)
        add     %r3, %r25, %r3
        lwz     %r4, 0(%r3)
        cmpw    %r4, %r0
        blt     next
        cmplwi  %r30, 0
        bne     later
        mr      %r30, %r31
        distance 32
        fmr     %f28, %f2
        b       next
later:
        lwz     %r0, 0x10(%r30)
        slwi    %r0, %r0, 2
        add     %r3, %r25, %r0
        lwz     %r0, 0(%r3)
        cmpw    %r4, %r0
        blt     next
        distance 28
        fcmpu   %cr0, %f28, %f2
        ble     next
        fmr     %f28, %f2
        mr      %r30, %r31
next:
        lwz     %r29, 8(%r29)
loop_test:
        cmplwi  %r29, 0
        bne     object
        mr      %r3, %r30
epilogue:
        lmw     %r25, 44(%r1)
        lwz     %r0, 124(%r1)
        lfd     %f31, 112(%r1)
        lfd     %f30, 104(%r1)
        lfd     %f29, 96(%r1)
        lfd     %f28, 88(%r1)
        lfd     %f27, 80(%r1)
        lfd     %f26, 72(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr
