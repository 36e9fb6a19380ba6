# The rest area's figures and its stage item, written from their steps at
# their guest addresses: the row figure, map object 3's on-init, the pedestal
# figure, the frame of a character and the item at a joint; their callees
# are stand-ins of the test.
        .text
        .globl  grHeal_8021F4E8
        .globl  stageGObj3_OnInit
        .globl  grHeal_8021F628
        .globl  grHeal_8021F70C
        .globl  grHeal_8021F79C
        .set    FILE_NAME, 0x803E851C
        .set    NO_FIGURE, 0x804D49E0
        .set    FRAMES, 0x803E83EC
        .set    UNKNOWN, 0x803E8528

# r3 the frame, r4 the parent joint: the figure model, frozen at the frame,
# moves under the parent; the row's figures are shown.
        .macro  figure object, line, show
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r29, 36(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        li      %r3, \object
        bl      grHeal_8021EFEC
        mr.     %r29, %r3
        bne     1f
        lis     %r3, FILE_NAME@ha
        addi    %r3, %r3, FILE_NAME@l
        li      %r4, \line
        lis     %r5, NO_FIGURE@ha
        addi    %r5, %r5, NO_FIGURE@l
        bl      __assert
1:      mr      %r3, %r29
        li      %r4, \object
        li      %r5, 0
        bl      grAnime_801C8138
        lis     %r0, 0x4330
        xoris   %r4, %r30, 0x8000
        stw     %r0, 24(%r1)
        stw     %r4, 28(%r1)
        lis     %r3, bias@ha
        lfd     %f0, bias@l(%r3)
        lfs     %f2, zero@l(%r3)
        lfd     %f1, 24(%r1)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r29
        li      %r4, 0
        li      %r5, 7
        li      %r6, 0
        bl      grAnime_801C7FF8
        lwz     %r3, 0x28(%r29)
        cmplwi  %r3, 0
        beq     2f
        lwz     %r3, 0x10(%r3)
2:      mr      %r30, %r3
        mr      %r4, %r31
        bl      TUL_JObjReparent
        .if     \show
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        .endif
        mr      %r3, %r29
        bl      Ground_801C4A08
        lmw     %r29, 36(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
        .endm

grHeal_8021F4E8:
        figure  4, 440, 1

# r3 map object 3: its flag bit 0x20 cleared, then its animation.
        .org    0xF4
stageGObj3_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x10(%r4)
        li      %r5, 0
        rlwimi  %r0, %r5, 5, 26, 26
        stb     %r0, 0x10(%r4)
        lwz     %r4, 0x14(%r4)
        li      %r5, 0
        bl      grAnime_801C8138
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x140
grHeal_8021F628:
        figure  2, 513, 0

# r3 a character id; r3 = the figure model's frame that shows it.
        .org    0x224
grHeal_8021F70C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        cmpwi   %r3, 19
        bne     look
        li      %r3, 18
look:   lis     %r4, FRAMES@ha
        addi    %r4, %r4, FRAMES@l
        li      %r5, 0
scan:   slwi    %r0, %r5, 2
        lwzx    %r0, %r4, %r0
        cmpwi   %r0, -1
        beq     missing
        cmpw    %r0, %r3
        beq     found
        addi    %r5, %r5, 1
        b       scan
found:  mr      %r3, %r5
        b       out
missing:
        mr      %r4, %r3
        lis     %r3, UNKNOWN@ha
        addi    %r3, %r3, UNKNOWN@l
        crclr   6
        bl      OSReport
        li      %r3, 0
out:    lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r3 the item kind, r4 a joint index of map object 0, r5 the kind's value;
# the request at r1+0x18.
        .org    0x2B4
grHeal_8021F79C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r28, 56(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        mr      %r31, %r5
        li      %r3, 0
        bl      Ground_GetMapGObj
        mr      %r28, %r3
        mr      %r4, %r30
        bl      Ground_801C3FA4
        mr      %r30, %r3
        stw     %r28, 0x18(%r1)
        li      %r0, 0
        stw     %r0, 0x1C(%r1)
        stw     %r29, 0x2C(%r1)
        stw     %r31, 0x30(%r1)
        lbz     %r0, 0x34(%r1)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x34(%r1)
        mr      %r3, %r30
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        addi    %r3, %r1, 0x18
        bl      it_8026BE84
        lmw     %r28, 56(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        .balign 8
bias:   .long   0x43300000, 0x80000000
zero:   .long   0
