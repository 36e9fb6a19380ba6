# The barrel cannon's catch, shot, removal, spawn, lifetime step, animation
# callbacks, drop and catch reaction at their guest addresses, written from
# their steps: the same single and double operations in the same operand
# order, the same guest calls in the same order. The built-in constants are
# read through r2 from words the test writes; callees are linked by address.

        .set    HALF_PI, 0x700          # pi / 2, double
        .set    TWO_PI, 0x708           # 2 pi, double
        .set    MAGIC, 0x710            # 2^52, the bias of the unsigned conversion
        .set    EIGHT, 0x718
        .set    DEGREES, 0x71C          # 180 / pi, single
        .set    ZERO, 0x720
        .set    ONE, 0x724
        .set    MINUS_ONE, 0x728
        .set    TWO, 0x72C
        .set    HALF, 0x730
        .set    DEG75, 0x734
        .set    DEG20, 0x738

        .set    BASE, 0x80295ED4

        .globl  it_80295ED4, it_80295F38, it_3F14_Logic5_Destroyed, it_3F14_Logic5_Spawned, it_802961E8
        .globl  itTarucann_UnkMotion0_Anim, it_3F14_Logic5_Dropped, itTarucann_UnkMotion9_Anim, it_80297790

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, (\size-4)(%r1)
        stw     %r30, (\size-8)(%r1)
        .endm

        .macro  epilogue size
        lwz     %r0, (\size+4)(%r1)
        lwz     %r31, (\size-4)(%r1)
        lwz     %r30, (\size-8)(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # flag bit 3 of Item+0xDCC = (no fighter inside), item in \item
        .macro  empty_mark item
        lwz     %r0, 0xDF4(\item)
        cntlzw  %r0, %r0
        srwi    %r0, %r0, 5
        lbz     %r5, 0xDCC(\item)
        rlwimi  %r5, %r0, 4, 27, 27
        stb     %r5, 0xDCC(\item)
        .endm

it_80295ED4:
        prologue 24
        mr.     %r30, %r3
        beq     9f
        lwz     %r31, 0x2C(%r3)
        cmplwi  %r31, 0
        beq     9f
        lwz     %r0, 0xD00(%r31)
        stw     %r0, 0xDF4(%r31)
        lbz     %r0, 0xDD0(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0xDD0(%r31)
        li      %r4, 1
        bl      it_80274ECC
        mr      %r3, %r30
        bl      it_80297790
9:      epilogue 24

        .org    0x80295F38 - BASE
it_80295F38:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        mr.     %r30, %r3
        beq     9f
        lwz     %r31, 0x2C(%r3)
        lis     %r5, 0x803B8610@ha
        addi    %r5, %r5, 0x803B8610@l
        addi    %r6, %r1, 0x10
        li      %r0, 9
        mtctr   %r0
1:      lwz     %r0, 0(%r5)
        stw     %r0, 0(%r6)
        addi    %r5, %r5, 4
        addi    %r6, %r6, 4
        bdnz    1b
        li      %r0, 1
        stw     %r0, 0x10(%r1)
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lwz     %r0, 0x30(%r4)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 0x34(%r4)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x38(%r4)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 0x3C(%r4)
        stw     %r0, 0x20(%r1)
        lwz     %r0, 0x40(%r4)
        stw     %r0, 0x24(%r1)
        lwz     %r0, 0x44(%r4)
        stw     %r0, 0x28(%r1)
        lfd     %f0, HALF_PI(%r2)
        lfs     %f1, 0xDE0(%r31)
        fadd    %f0, %f0, %f1
        frsp    %f31, %f0
        lfs     %f2, ZERO(%r2)
        lfd     %f3, TWO_PI(%r2)
2:      fcmpo   %cr0, %f31, %f2
        bge     3f
        fadd    %f0, %f31, %f3
        frsp    %f31, %f0
        b       2b
3:      fcmpo   %cr0, %f3, %f31
        bge     4f
        fsub    %f0, %f31, %f3
        frsp    %f31, %f0
        b       3b
4:      lwz     %r0, 0x4C(%r31)
        stw     %r0, 0x34(%r1)
        lwz     %r0, 0x50(%r31)
        stw     %r0, 0x38(%r1)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0x3C(%r1)
        fmr     %f1, %f31
        bl      cosf
        lfs     %f2, EIGHT(%r2)
        lfs     %f0, 0x34(%r1)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0x34(%r1)
        fmr     %f1, %f31
        bl      sinf
        lfs     %f2, EIGHT(%r2)
        lfs     %f0, 0x38(%r1)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0x38(%r1)
        lfs     %f0, DEGREES(%r2)
        fmuls   %f1, %f0, %f31
        lwz     %r3, 0xDF4(%r31)
        addi    %r4, %r1, 0x34
        addi    %r5, %r31, 0x4C
        addi    %r6, %r1, 0x10
        bl      ftCo_800C92E4
        mr      %r3, %r30
        bl      it_802975F4
9:      lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        .org    0x802960E0 - BASE
it_3F14_Logic5_Destroyed:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r4, 0x2C(%r3)
        cmplwi  %r4, 0
        beq     9f
        lwz     %r0, 0xDF4(%r4)
        cmplwi  %r0, 0
        beq     9f
        bl      it_80295F38
9:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x80296120 - BASE
it_3F14_Logic5_Spawned:
        prologue 32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, MINUS_ONE(%r2)
        stfs    %f0, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0xD5C(%r31)
        lbz     %r3, 0xDCE(%r31)
        rlwimi  %r3, %r0, 0, 31, 31
        stb     %r3, 0xDCE(%r31)
        stw     %r0, 0xDAC(%r31)
        stw     %r0, 0xDB0(%r31)
        stw     %r0, 0xDD4(%r31)
        bl      TUL_Randf
        lfs     %f0, DEG20(%r2)
        fmuls   %f1, %f0, %f1
        lfs     %f0, DEG75(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xDDC(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xDE0(%r31)
        stfs    %f0, 0xDE4(%r31)
        stfs    %f0, 0xDE8(%r31)
        lfs     %f1, ONE(%r2)
        stfs    %f1, 0xDEC(%r31)
        stfs    %f0, 0xDF0(%r31)
        li      %r0, 0
        stw     %r0, 0xDF4(%r31)
        stw     %r0, 0xDF8(%r31)
        stfs    %f1, 0xDFC(%r31)
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0x24(%r3)
        mr      %r3, %r30
        bl      it_80275158
        mr      %r3, %r30
        bl      it_80296694
        epilogue 32

        .org    0x802961E8 - BASE
it_802961E8:
        prologue 48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0xD44(%r31)
        lfs     %f1, TWO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        mr      %r3, %r30
        bl      it_8026B3A8
1:      lwz     %r0, 0xDF4(%r31)
        cmplwi  %r0, 0
        beq     2f
        lwz     %r3, 0x28(%r30)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r3, 0
        b       9f
2:      lfs     %f0, 0xD44(%r31)
        lfs     %f1, ONE(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD44(%r31)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     3f
        mr      %r3, %r30
        li      %r4, 1057
        bl      it_802787B4
        li      %r3, 1
        b       9f
3:      lfs     %f1, 0xD44(%r31)
        lwz     %r3, -0x4978(%r13)
        lwz     %r0, 0x34(%r3)
        lis     %r3, 0x4330
        stw     %r0, 0x24(%r1)
        stw     %r3, 0x20(%r1)
        lfd     %f0, 0x20(%r1)
        lfd     %f2, MAGIC(%r2)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     4f
        mr      %r3, %r30
        bl      it_802728C8
        b       5f
4:      lwz     %r3, 0x28(%r30)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
5:      li      %r3, 0
9:      epilogue 48

        .org    0x802964A4 - BASE
itTarucann_UnkMotion0_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        empty_mark %r4
        bl      it_802961E8
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x802968D8 - BASE
it_3F14_Logic5_Dropped:
        prologue 24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_802969D8
        mr      %r3, %r30
        bl      it_80275444
        lwz     %r3, 0x518(%r31)
        bl      ftLib_GetFacingDir
        stfs    %f1, 0x2C(%r31)
        lfs     %f0, HALF(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        epilogue 24

        .org    0x80297674 - BASE
itTarucann_UnkMotion9_Anim:
        prologue 40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        empty_mark %r31
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 2
        beq     2f
        cmpwi   %r0, 1
        beq     1f
        li      %r3, 0
        b       9f
2:      lwz     %r3, 0xDD8(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0xDD8(%r31)
        lwz     %r0, 0xDD8(%r31)
        li      %r3, 0
        cmpwi   %r0, 1
        bge     9f
        li      %r3, 1
        b       9f
1:      li      %r3, 1063
        mr      %r4, %r30
        addi    %r5, %r31, 0x4C
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 251
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        li      %r3, 2
        addi    %r4, %r31, 0x4C
        bl      Camera_RequestQuake
        lwz     %r3, 0x28(%r30)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r30
        bl      it_8026B3A8
        li      %r0, 40
        stw     %r0, 0xDD8(%r31)
        li      %r0, 2
        stw     %r0, 0xDAC(%r31)
        li      %r3, 0
9:      epilogue 40

        .org    0x80297790 - BASE
it_80297790:
        prologue 56
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x28(%r30)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 0x24(%r31)
        subi    %r0, %r3, 3
        cmplwi  %r0, 2
        bgt     9f
        lwz     %r0, 0xDF4(%r31)
        li      %r4, 3
        cmplwi  %r0, 0
        beq     1f
        li      %r4, 6
1:      mr      %r3, %r30
        li      %r5, 0x15
        bl      Item_80268E5C
        mr      %r3, %r30
        bl      it_8026B3A8
        lwz     %r0, 0xDF4(%r31)
        cmplwi  %r0, 0
        bne     2f
        mr      %r3, %r31
        li      %r4, 1
        lis     %r5, 0x80295ED4@ha
        addi    %r5, %r5, 0x80295ED4@l
        lis     %r6, 0x800C9078@ha
        addi    %r6, %r6, 0x800C9078@l
        bl      it_80274F28
2:      mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 297
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lwz     %r0, 0x2C(%r3)
        stw     %r0, 0xDF8(%r31)
        lfs     %f0, 0x4C(%r3)
        stfs    %f0, 0x44(%r31)
        lfs     %f0, 0x48(%r3)
        stfs    %f0, 0xDFC(%r31)
9:      li      %r3, 0
        epilogue 56
