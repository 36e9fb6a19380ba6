# The walking bomb's pulse and fuse step and its two speed-checked landings
# at their guest addresses, written from their steps around the root and
# drift joints' inline accessors; constants in a table behind the pulse.
# r31 holds the GObj, r30 the item, r29 the joint in hand, r27 the kind
# attributes, r28 the constants.
        .set    BASE, 0x8027D820
        .set    FILE_HI, 0x804D
        .set    FILE_LO, 0x51F0
        .set    EXPR_LO, 0x51F8

        .macro  frame size, consts=1
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        stw     %r28, \size-16(%r1)
        stw     %r27, \size-20(%r1)
        stw     %r26, \size-44(%r1)
        stfd    %f31, \size-32(%r1)
        stfd    %f30, \size-40(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .if     \consts
        lis     %r28, consts@ha
        addi    %r28, %r28, consts@l
        .endif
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
        addi    %r5, %r3, EXPR_LO - FILE_LO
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


        .macro  mark_call
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     2f
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirty
2:
        .endm

        # The state change keeping the drift joint, marking through the call.
        .macro  set_state_ext state, flags_reg
        drift_joint
        check   1006
        lfs     %f31, 0x3C(%r29)
        check   715
        lfs     %f30, 0x1C(%r29)
        mr      %r3, %r31
        li      %r4, \state
        mr      %r5, \flags_reg
        bl      Item_80268E5C
        check   947
        stfs    %f31, 0x3C(%r29)
        mark_call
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
        mark_call
        .endm

        # f1 = the signed word in r0 as a single.
        .macro  s32_to_single
        xoris   %r0, %r0, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        lfd     %f0, 16(%r28)
        fsubs   %f1, %f1, %f0
        .endm

        .macro  pulse_axis off, line
        lwz     %r0, 0xDD8(%r30)
        s32_to_single
        fmuls   %f2, %f31, %f1
        check   \line
        lfs     %f1, \off(%r29)
        fadds   %f1, %f1, %f2
        stfs    %f1, \off(%r29)
        mark_inline
        .endm

        # Explodes (and returns) when |saved| > the limit; a NaN never does.
        # The guest negates a negative value; the sign of what is compared
        # reaches no caller, so |x| stands in for it.
        .macro  speed_check saved, limit
        lfs     %f1, \saved(%r30)
        fabs    %f1, %f1
        lfs     %f0, \limit(%r27)
        fcmpo   %cr0, %f1, %f0
        ble     7f
        mr      %r3, %r31
        bl      it_80280DC0
        b       99f
7:
        .endm

        .text
        .globl  it_8027D820, fn_8028007C, fn_80280974

it_8027D820:
        frame   64
        attrs
        lwz     %r29, 0x28(%r31)
        lfs     %f31, 0x1C(%r27)
        lwz     %r3, 0xDD4(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xDD4(%r30)
        pulse_axis 0x2C, 1065
        pulse_axis 0x30, 1077
        pulse_axis 0x34, 1089
        lwz     %r3, 0xDD4(%r30)
        cmpwi   %r3, 1
        bge     8f
        lfs     %f1, 0x18(%r27)
        trunc   %f1
        stw     %r0, 0xDD4(%r30)
        lwz     %r3, 0xDD8(%r30)
        neg     %r3, %r3
        stw     %r3, 0xDD8(%r30)
8:
        lfs     %f1, 0xDF0(%r30)
        lfs     %f0, 8(%r28)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xDF0(%r30)
        lfs     %f1, 0xDEC(%r30)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xDEC(%r30)
        lfs     %f1, 0xDF0(%r30)
        lfs     %f0, 0(%r28)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        mr      %r3, %r31
        bl      it_80280DC0
9:
        unframe 64

        .balign 4
consts:
        .float  0.0
        .long   0
        .float  1.0
        .long   0
        .long   0x43300000, 0x80000000  # s32 to double
        .long   0x43300000, 0           # u32 to double

        .org    0x8028007C - BASE
fn_8028007C:
        frame   152
        attrs
        speed_check 0xE0C, 0x20
        speed_check 0xE10, 0x24
        lfs     %f0, 0(%r28)
        stfs    %f0, 0x40(%r30)
        mr      %r3, %r31
        bl      it_8026B390
        li      %r26, 1
        lwz     %r0, 0xDE0(%r30)
        cmpwi   %r0, 0
        bne     10f
        lfs     %f1, 0x18(%r27)
        trunc   %f1
        stw     %r0, 0xDD4(%r30)
        li      %r0, 1
        stw     %r0, 0xDD8(%r30)
        lis     %r3, 0x804D
        lwz     %r3, 0x6D28(%r3)
        lwz     %r0, 0x30(%r3)
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        lfd     %f0, 24(%r28)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xD44(%r30)
        lfs     %f1, 0x08(%r27)
        stfs    %f1, 0xDF0(%r30)
        li      %r0, 1
        stw     %r0, 0xDE0(%r30)
        li      %r26, 2
10:
        set_state_ext 5, %r26
99:
        lwz     %r26, 152-44(%r1)
        unframe 152

        .org    0x80280974 - BASE
        # Its tail runs a few words past the guest function's size: nothing
        # else is placed there and every call site lies inside.
fn_80280974:
        frame   96, 0
        attrs
        speed_check 0xE0C, 0x20
        speed_check 0xE10, 0x24
        mr      %r3, %r31
        bl      it_8026B3A8
        lfs     %f1, 0x0C(%r27)
        lfs     %f2, 0x2C(%r30)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        mr      %r3, %r31
        bl      it_80275444
        li      %r26, 0x1A
        set_state_ext 2, %r26
99:
        lwz     %r26, 96-44(%r1)
        unframe 96
