# The walking bomb's pulse and fuse step and its two speed-checked landings
# at their guest addresses, written from their steps around the root and
# drift joints' inline accessors; constants in a table behind the pulse.
# r31 holds the GObj, r30 the item, r29 the joint in hand, r27 the kind
# attributes, r28 the constants.
        .set    BASE, 0x8027D820

        .include "item_walking_bomb_guest.inc"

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
        stw     %r26, 152-44(%r1)
        attrs
        speed_check 0xE0C, 0x20
        speed_check 0xE10, 0x24
        arm_steps
        set_state 5, %r26, mark_call
99:
        lwz     %r26, 152-44(%r1)
        unframe 152

        .org    0x80280974 - BASE
        # Its tail runs a few words past the guest function's size: nothing
        # else is placed there and every call site lies inside.
fn_80280974:
        frame   96, 0
        stw     %r26, 96-44(%r1)
        attrs
        speed_check 0xE0C, 0x20
        speed_check 0xE10, 0x24
        start_walk
        li      %r26, 0x1A
        set_state 2, %r26, mark_call
99:
        lwz     %r26, 96-44(%r1)
        unframe 96
