# The walking bomb's stop, standing frame, fall entry, held animation, walk
# start, walking frame and collision, turn-around start and frame, both
# armings, thrown animation and entered-air entry at their guest addresses,
# written from their steps around the drift joint's inline accessors;
# constants in a table behind the code. r31 holds the GObj, r30 the item,
# r29 the joint in hand, r27 the kind attributes, r28 the constants, r25 and
# r26 a state and its flags, r24 the root joint.
        .set    BASE, 0x8027DAC8

        .include "item_walking_bomb_guest.inc"

        # The fall: the turn kept from standing and the quarter turn, the
        # walking time after a fall from the quarter turn, state 1.
        .macro  fall_steps mark
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 3
        beq     20f
        cmpwi   %r0, 0
        bne     21f
20:
        turn_flags
        mr      %r3, %r31
        bl      it_80274740
21:
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 3
        bne     22f
        attrs
        lfs     %f1, 0x14(%r27)
        trunc   %f1
        stw     %r0, 0xDD4(%r30)
22:
        set_state 1, 2, \mark
        .endm

        .macro  arming state
        frame   144
        stw     %r26, 144-44(%r1)
        attrs
        arm_steps
        set_state \state, %r26, mark_inline
        lwz     %r26, 144-44(%r1)
        unframe 144
        .endm

        .text
        .globl  fn_8027DAC8, itFuzzik_UnkMotion0_Anim, it_8027DE18, itFuzzik_UnkMotion8_Anim, it_8027EE04
        .globl  itFuzzik_UnkMotion2_Anim, itFuzzik_UnkMotion2_Coll, it_8027F42C, itFuzzik_UnkMotion4_Anim
        .globl  it_8027F8E0, fn_8027FCA8, itFuzzik_UnkMotion10_Anim, it_3F14_Logic6_EnteredAir

fn_8027DAC8:
        frame   88
        mr      %r3, %r31
        bl      it_8026B390
        lfs     %f0, 0(%r28)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        set_state 0, 2, mark_inline
        unframe 88

        .org    0x8027DC74 - BASE
itFuzzik_UnkMotion0_Anim:
        # A frame of 40 bytes: only the registers the drift needs.
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r28, consts@ha
        addi    %r28, %r28, consts@l
        lwz     %r0, 0xDD4(%r30)
        cmpwi   %r0, 1
        bge     30f
        mr      %r3, %r31
        bl      it_8027E978
        b       31f
30:
        count_down
31:
        apply_drift
        li      %r3, 0
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x8027DE18 - BASE
it_8027DE18:
        frame   96
        fall_steps mark_inline
        unframe 96

        .org    0x8027E3E4 - BASE
itFuzzik_UnkMotion8_Anim:
        frame   136
        stw     %r26, 136-44(%r1)
        stw     %r25, 136-48(%r1)
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     40f
        turn_flags
        lwz     %r0, 0xDE0(%r30)
        cmpwi   %r0, 0
        beq     41f
        lfs     %f1, 8(%r28)
        li      %r26, 1
        li      %r25, 8
        b       42f
41:
        attrs
        lfs     %f1, 0(%r27)
        li      %r26, 2
        li      %r25, 7
42:
        stfs    %f1, 0x5D0(%r30)
        set_state %r25, %r26, mark_call
40:
        lwz     %r0, 0xDE0(%r30)
        cmpwi   %r0, 0
        beq     43f
        mr      %r3, %r31
        bl      it_8027D820
43:
        li      %r3, 0
        lwz     %r26, 136-44(%r1)
        lwz     %r25, 136-48(%r1)
        unframe 136

        .org    0x8027EE04 - BASE
it_8027EE04:
        frame   88
        attrs
        start_walk
        set_state 2, 0x1A, mark_inline
        unframe 88

        .org    0x8027EFD0 - BASE
itFuzzik_UnkMotion2_Anim:
        frame   96
        attrs
        count_down
        lwz     %r3, 0xDD4(%r30)
        cmpwi   %r3, 1
        bge     50f
        mr      %r3, %r31
        bl      it_8027F8E0
50:
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     51f
        start_walk
        set_state 2, 0x1A, mark_call
51:
        apply_drift
        li      %r3, 0
        unframe 96

        .org    0x8027F270 - BASE
itFuzzik_UnkMotion2_Coll:
        frame   104, 0
        mr      %r3, %r31
        lis     %r4, it_8027F42C@h
        ori     %r4, %r4, it_8027F42C@l
        bl      it_8026D8A4
        cmpwi   %r3, 0
        beq     60f
        mr      %r3, %r31
        bl      it_80276308
        cmpwi   %r3, 0
        beq     61f
        mr      %r3, %r31
        bl      it_8027F42C
61:
        mr      %r3, %r31
        bl      it_80276CB8
        b       62f
60:
        fall_steps mark_call
62:
        li      %r3, 0
        unframe 104

        .org    0x8027F42C - BASE
it_8027F42C:
        frame   96
        mr      %r3, %r30
        bl      it_802762B0
        set_state 4, 0x12, mark_inline
        lfs     %f0, 0(%r28)
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0xDF4(%r30)
        unframe 96

        .org    0x8027F5E8 - BASE
itFuzzik_UnkMotion4_Anim:
        frame   96
        attrs
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     70f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        start_walk
        set_state 2, 0x1A, mark_call
70:
        count_down
        lwz     %r3, 0xDD4(%r30)
        cmpwi   %r3, 1
        bge     71f
        lfs     %f0, 0xDF4(%r30)
        stfs    %f0, 0x2C(%r30)
        mr      %r3, %r31
        bl      it_8027F8E0
71:
        apply_drift
        li      %r3, 0
        unframe 96

        .org    0x8027F8E0 - BASE
it_8027F8E0:
        arming  5

        .org    0x8027FCA8 - BASE
fn_8027FCA8:
        arming  6

        .org    0x802806CC - BASE
itFuzzik_UnkMotion10_Anim:
        frame   144
        stw     %r26, 144-44(%r1)
        stw     %r25, 144-48(%r1)
        stw     %r24, 144-52(%r1)
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     90f
        lwz     %r24, 0x28(%r31)
        lwz     %r0, 0xDE0(%r30)
        cmpwi   %r0, 0
        beq     91f
        lfs     %f1, 8(%r28)
        li      %r26, 0x104
        li      %r25, 10
        b       92f
91:
        attrs
        lfs     %f1, 0(%r27)
        li      %r26, 6
        li      %r25, 9
92:
        stfs    %f1, 0x5D0(%r30)
        set_state %r25, %r26, mark_call
        mr      %r3, %r31
        bl      it_80275474
        lfs     %f1, 0xDE8(%r30)
        lfs     %f0, 8(%r28)
        fcmpu   %cr0, %f1, %f0
        beq     90f
        mr      %r3, %r31
        mr      %r4, %r24
        bl      it_80274484
90:
        lwz     %r0, 0xDE0(%r30)
        cmpwi   %r0, 0
        beq     93f
        mr      %r3, %r31
        bl      it_8027D820
93:
        li      %r3, 0
        lwz     %r26, 144-44(%r1)
        lwz     %r25, 144-48(%r1)
        lwz     %r24, 144-52(%r1)
        unframe 144

        .org    0x80280E9C - BASE
it_3F14_Logic6_EnteredAir:
        frame   80
        set_state 12, 2, mark_inline
        unframe 80

        .balign 8
consts:
        .float  0.0
        .long   0
        .float  1.0
        .long   0
        .long   0x43300000, 0x80000000  # s32 to double
        .long   0x43300000, 0           # u32 to double
