# The nearest item of the fixed kind set at its guest address: the walk over
# the item list, the kind filter, the blast-zone margins with a getter call
# per side, and the distance with its inline square root.
        .globl  ftCo_800A648C
        .text
        .set    BASE, 0x800A648C
        .set    LINK_HEAD, 0x804D782C - 0x804DB6A0
        .set    ROOT_ABOVE, 0x804D87D8 - 0x804DF9E0
        .set    HALF, 0x804D8830 - 0x804DF9E0
        .set    THREE, 0x804D88C0 - 0x804DF9E0

        # f2 := the distance of the item in r30 from the fighter in r27; the
        # root goes through the frame word at `slot`
        .macro  distance slot
        lfs     %f1, 0xB4(%r27)
        lfs     %f0, 0x50(%r30)
        lfs     %f2, 0xB0(%r27)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x4C(%r30)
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

ftCo_800A648C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -112(%r1)
        stfd    %f31, 104(%r1)
        stfd    %f30, 96(%r1)
        stfd    %f29, 88(%r1)
        stfd    %f28, 80(%r1)
        stfd    %f27, 72(%r1)
        stfd    %f26, 64(%r1)
        stmw    %r27, 44(%r1)
        mr.     %r27, %r3
        bne     set_up
        li      %r3, 0
        b       epilogue
set_up:
        lwz     %r3, LINK_HEAD(%r13)
        addi    %r31, %r27, 0x1A88
        lfs     %f29, ROOT_ABOVE(%r2)
        li      %r29, 0
        lwz     %r28, 0x24(%r3)
        lfd     %f30, HALF(%r2)
        lfd     %f31, THREE(%r2)
        b       loop_test
object:
        lwz     %r3, 0x2C(%r28)
        lwz     %r0, 0x10(%r3)
        mr      %r30, %r3
        cmpwi   %r0, 43
        blt     high_kinds
        cmpwi   %r0, 47
        bge     high_kinds
        li      %r0, 1
        b       kind_test
high_kinds:
        lwz     %r3, 0x10(%r30)
        cmpwi   %r3, 211
        beq     admitted
        addi    %r0, %r3, -212
        cmplwi  %r0, 1
        ble     admitted
        cmpwi   %r3, 217
        bne     refused
admitted:
        li      %r0, 1
        b       kind_test
refused:
        li      %r0, 0
kind_test:
        cmpwi   %r0, 0
        beq     next
        lfs     %f26, 0x50(%r30)
        lfs     %f27, 0x4C(%r30)
        .org    0x800A6544 - BASE
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1FFC(%r27)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f27, %f0
        blt     outside
        .org    0x800A6558 - BASE
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x574(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f27, %f0
        bgt     outside
        .org    0x800A656C - BASE
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x578(%r31)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f26, %f0
        blt     outside
        .org    0x800A6580 - BASE
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x578(%r31)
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
        cmplwi  %r29, 0
        bne     later
        mr      %r29, %r30
        distance 28
        fmr     %f28, %f2
        b       next
later:
        distance 24
        fcmpu   %cr0, %f28, %f2
        ble     next
        fmr     %f28, %f2
        mr      %r29, %r30
next:
        lwz     %r28, 8(%r28)
loop_test:
        cmplwi  %r28, 0
        bne     object
        mr      %r3, %r29
epilogue:
        lmw     %r27, 44(%r1)
        lwz     %r0, 116(%r1)
        lfd     %f31, 104(%r1)
        lfd     %f30, 96(%r1)
        lfd     %f29, 88(%r1)
        lfd     %f28, 80(%r1)
        lfd     %f27, 72(%r1)
        lfd     %f26, 64(%r1)
        addi    %r1, %r1, 112
        mtlr    %r0
        blr
