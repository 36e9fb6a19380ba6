# The touch-line answers of grtpirrow, grtquenti and grtmorvath, written from
# their steps at their guest addresses; their callees are stand-ins of the
# test.
        .text
        .globl  grTPirrow_80220ACC
        .globl  grTQuenti_80220E5C
        .globl  grTMorvath_802249B4
        .set    BASE, 0x80220ACC

# r3 the line: 0 for no line or a line of another joint than \joint, else the
# kind asked and the block's word for it (0 for any other kind).
        .macro  ANSWER joint, param, o1, o2, o4, o8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        cmpwi   %r3, -1
        bne     1f
        li      %r3, 0
        b       9f
1:      bl      mpJointFromLine
        cmpwi   %r3, \joint
        beq     2f
        li      %r3, 0
        b       9f
2:      mr      %r3, %r31
        bl      mpLineGetKind
        lwz     %r4, \param - 0x804DB6A0(%r13)
        .ifnc   \o1, none
        cmpwi   %r3, 1
        beq     11f
        .endif
        cmpwi   %r3, 2
        beq     12f
        cmpwi   %r3, 4
        beq     14f
        cmpwi   %r3, 8
        beq     18f
        li      %r3, 0
        b       9f
        .ifnc   \o1, none
11:     lwz     %r3, \o1(%r4)
        b       9f
        .endif
12:     lwz     %r3, \o2(%r4)
        b       9f
14:     lwz     %r3, \o4(%r4)
        b       9f
18:     lwz     %r3, \o8(%r4)
9:      lwz     %r0, 0x1C(%r1)
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr
        .endm

grTPirrow_80220ACC:
        ANSWER  0, 0x804D6AF8, 0x00, 0x04, 0x08, 0x0C

        .org    0x80220E5C - BASE
grTQuenti_80220E5C:
        ANSWER  1, 0x804D6B00, 0x00, 0x04, 0x08, 0x0C

        .org    0x802249B4 - BASE
grTMorvath_802249B4:
        ANSWER  0, 0x804D6B18, none, 0x00, 0x04, 0x08
