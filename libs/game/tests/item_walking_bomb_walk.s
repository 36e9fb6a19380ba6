# The walking bomb's spawn, quarter-turn start and quarter-turn frame at
# their guest addresses, written from their steps around the drift joint's
# inline accessors; constants in a table behind the code. r31 holds the
# GObj, r30 the item, r29 the joint in hand.
        .set    BASE, 0x8027D76C
        .set    FILE_HI, 0x804D
        .set    FILE_LO, 0x51F0
        .set    EXPR_LO, 0x51F8

        .macro  frame size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        stw     %r28, \size-16(%r1)
        stw     %r27, \size-20(%r1)
        stfd    %f31, \size-32(%r1)
        stfd    %f30, \size-40(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r28, consts@ha
        addi    %r28, %r28, consts@l
        .endm

        .macro  unframe size
        lwz     %r0, \size+4(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        lwz     %r28, \size-16(%r1)
        lwz     %r27, \size-20(%r1)
        lfd     %f31, \size-32(%r1)
        lfd     %f30, \size-40(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # __assert(file, line, expression) when r29 is 0.
        .macro  check line
        cmplwi  %r29, 0
        bne     1f
        lis     %r3, FILE_HI
        addi    %r3, %r3, FILE_LO
        li      %r4, \line
        lis     %r5, FILE_HI
        addi    %r5, %r5, EXPR_LO
        bl      __assert
1:
        .endm

        .macro  mark_inline
        lwz     %r0, 0x14(%r29)
        cmplwi  %r29, 0
        beq     2f
        andis.  %r3, %r0, 0x0200
        bne     2f
        andis.  %r3, %r0, 0x0080
        bne     3f
        andi.   %r3, %r0, 0x40
        bne     2f
3:
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm

        .macro  drift_joint
        lwz     %r3, 0xBBC(%r30)
        lwz     %r29, 0x2C(%r3)
        .endm

        # trunc(f) into r0, through the frame's scratch double.
        .macro  trunc freg
        fctiwz  %f0, \freg
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        .endm

        .macro  attrs
        lwz     %r3, 0xC4(%r30)
        lwz     %r27, 4(%r3)
        .endm

        .macro  set_state state, flags
        drift_joint
        check   1006
        lfs     %f31, 0x3C(%r29)
        check   715
        lfs     %f30, 0x1C(%r29)
        mr      %r3, %r31
        li      %r4, \state
        li      %r5, \flags
        bl      Item_80268E5C
        check   947
        stfs    %f31, 0x3C(%r29)
        mark_inline
        check   639
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     4f
        lis     %r3, FILE_HI
        addi    %r3, %r3, FILE_LO
        li      %r4, 640
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x55A8
        bl      __assert
4:
        stfs    %f30, 0x1C(%r29)
        mark_inline
        .endm

        .macro  apply_drift
        drift_joint
        check   1114
        lfs     %f1, 0x3C(%r29)
        lfs     %f2, 0xDF8(%r30)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x3C(%r29)
        mark_inline
        check   1029
        lfs     %f1, 0x1C(%r29)
        lfs     %f2, 0xDFC(%r30)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x1C(%r29)
        mark_inline
        .endm

        .text
        .globl  it_8027D76C, it_8027E978, it_8027EB7C

it_8027D76C:
        # Spawn: the times' sums kept in f1..f3 (the guest reloads them; no
        # difference a caller can see).
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        lwz     %r6, 0x2C(%r3)
        lwz     %r7, 0xC4(%r6)
        lwz     %r4, 4(%r7)
        lis     %r5, consts@ha
        li      %r0, 0
        stw     %r0, 0xDDC(%r6)
        lfs     %f1, 0x10(%r4)
        fctiwz  %f0, %f1
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        stw     %r0, 0xDD4(%r6)
        lfs     %f2, 0x14(%r4)
        fadds   %f1, %f1, %f2
        lfs     %f2, 0x04(%r4)
        fadds   %f3, %f2, %f1
        lfs     %f2, 0x08(%r4)
        fadds   %f1, %f2, %f3
        stfs    %f1, 0xDEC(%r6)
        li      %r0, 0
        stw     %r0, 0xDE0(%r6)
        stw     %r0, 0xDE4(%r6)
        lfs     %f4, 0x38(%r6)
        lfs     %f1, consts@l(%r5)
        fdivs   %f1, %f1, %f3
        fmuls   %f1, %f1, %f4
        stfs    %f1, 0xDF8(%r6)
        lfs     %f1, consts@l+4(%r5)
        fdivs   %f1, %f1, %f3
        fmuls   %f1, %f1, %f4
        stfs    %f1, 0xDFC(%r6)
        lfs     %f1, consts@l+8(%r5)
        stfs    %f1, 0xDE8(%r6)
        bl      it_8027DE18
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x8027E978 - BASE
it_8027E978:
        frame   104
        attrs
        mr      %r3, %r30
        bl      it_802762B0
        lfs     %f1, 0x04(%r27)
        trunc   %f1
        stw     %r0, 0xDD4(%r30)
        lfd     %f1, 16(%r28)
        lfd     %f2, 24(%r28)
        fdiv    %f1, %f1, %f2
        lfs     %f2, 0x2C(%r30)
        fmul    %f1, %f1, %f2
        lwz     %r0, 0xDD4(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f2, 16(%r1)
        lfd     %f3, 32(%r28)
        fsub    %f2, %f2, %f3
        fdiv    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xE04(%r30)
        li      %r0, 1
        stw     %r0, 0xDE4(%r30)
        set_state 3, 2
        unframe 104

        .org    0x8027EB7C - BASE
it_8027EB7C:
        frame   56
        attrs
        lwz     %r29, 0x28(%r31)
        check   1041
        lfs     %f1, 0x20(%r29)
        lfs     %f2, 0xE04(%r30)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x20(%r29)
        mark_inline
        lwz     %r3, 0xDD4(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xDD4(%r30)
        lfs     %f1, 0xDEC(%r30)
        lfs     %f2, 8(%r28)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0xDEC(%r30)
        lwz     %r3, 0xDD4(%r30)
        cmpwi   %r3, 1
        bge     5f
        lbz     %r0, 0xDCB(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xDCB(%r30)
        lfs     %f1, 0x14(%r27)
        trunc   %f1
        stw     %r0, 0xDD4(%r30)
        mr      %r3, %r31
        bl      it_8027EE04
        mr      %r3, %r30
        li      %r4, 0xF0
        li      %r5, 0x7F
        li      %r6, 64
        bl      Item_8026AE84
5:
        apply_drift
        li      %r3, 0
        unframe 56

        .balign 4
consts:
        .long   0xBFCCCCCC              # the drift of the translation
        .long   0xBE860A92              # -pi/12
        .float  1.0
        .long   0
        .double 3.141592653589793
        .double 2.0
        .long   0x43300000, 0x80000000  # s32 to double
