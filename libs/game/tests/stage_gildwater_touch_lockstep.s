# The gildwater touch platforms' per-frame states, written from their steps at
# their guest address; their callees are stand-ins of the test.
        .text
        .globl  grGildwater_80200154
        .set    BASE, 0x80200154
        .set    PARAM, -0x4C90          # yakumono_param through r13

        # r4 = platform_joint[r29], sign-extended (kept in r27).
        .macro  platform_joint
        mr      %r4, %r27
        .endm

        # The child of the platform's joint shown (1) or hidden (0).
        .macro  show_child flag
        lwz     %r9, 0xC(%r28)
        lwz     %r3, 0x10(%r9)
        li      %r4, \flag
        bl      grGildwater_80201B60
        .endm

        # An animation call of the platform's joint with r5 = 1, f1 = 0.0.
        .macro  platform_anim target
        mr      %r3, %r31
        platform_joint
        li      %r5, 1
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        bl      \target
        .endm

        .macro  reset
        lha     %r3, 2(%r28)
        bl      mpLib_80057BC0
        show_child 0
        platform_anim grAnime_801C7BA0
        platform_anim grAnime_801C7A94
        lha     %r3, 2(%r28)
        bl      mpLib_80055E9C
        lha     %r3, 2(%r28)
        bl      mpLib_80057424
        li      %r0, 0
        stb     %r0, 0(%r28)
        .endm

        .macro  remainder
        divw    %r5, %r3, %r4
        mullw   %r5, %r5, %r4
        subf.   %r5, %r5, %r3
        .endm

grGildwater_80200154:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r27, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r29, 0
t_loop:
        slwi    %r0, %r29, 4
        add     %r28, %r30, %r0
        addi    %r28, %r28, 0x100
        lis     %r9, grWa_804D4790@ha
        addi    %r9, %r9, grWa_804D4790@l
        slwi    %r0, %r29, 1
        lhax    %r27, %r9, %r0
        lbz     %r0, 0(%r28)
        cmplwi  %r0, 0
        beq     t_reset
        cmplwi  %r0, 2
        beq     t_touched
        cmplwi  %r0, 3
        beq     t_wait
        cmplwi  %r0, 4
        beq     t_flicker
        cmplwi  %r0, 5
        beq     t_held
        b       t_next

t_reset:
        lha     %r3, 2(%r28)
        bl      mpJointListAdd
        show_child 1
        li      %r0, 0
        stw     %r0, 4(%r28)
        li      %r0, 1
        stb     %r0, 0(%r28)
        b       t_next

t_touched:
        lwz     %r0, 8(%r28)
        cmpwi   %r0, 0
        beq     20f
        mr      %r3, %r31
        platform_joint
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     t_next
        li      %r0, 0
        stw     %r0, 4(%r28)
        li      %r0, 5
        stb     %r0, 0(%r28)
        b       t_next
20:     li      %r0, 0
        stw     %r0, 4(%r28)
        platform_anim grAnime_801C7A94
        li      %r0, 3
        stb     %r0, 0(%r28)
        b       t_next

t_wait:
        lwz     %r3, 4(%r28)
        lwz     %r9, PARAM(%r13)
        lwz     %r0, 0xC(%r9)
        cmpw    %r3, %r0
        blt     30f
        li      %r0, 0
        stw     %r0, 4(%r28)
        lbz     %r0, 1(%r28)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 1(%r28)
        li      %r0, 4
        stb     %r0, 0(%r28)
30:     lwz     %r3, 4(%r28)
        addi    %r0, %r3, 1
        stw     %r0, 4(%r28)
        b       t_next

t_flicker:
        lwz     %r3, 4(%r28)
        lwz     %r9, PARAM(%r13)
        lwz     %r4, 0x14(%r9)
        remainder
        bne     41f
        lbz     %r0, 1(%r28)
        rlwinm  %r3, %r0, 25, 31, 31
        xori    %r3, %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 1(%r28)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     40f
        show_child 0
        b       41f
40:     show_child 1
41:     lwz     %r3, 4(%r28)
        lwz     %r9, PARAM(%r13)
        lwz     %r0, 0x10(%r9)
        cmpw    %r3, %r0
        blt     42f
        reset
42:     lwz     %r3, 4(%r28)
        addi    %r0, %r3, 1
        stw     %r0, 4(%r28)
        b       t_next

t_held:
        lwz     %r3, 4(%r28)
        lwz     %r9, PARAM(%r13)
        lwz     %r4, 0x1C(%r9)
        remainder
        bne     50f
        show_child 0
        b       51f
50:     show_child 1
51:     lwz     %r3, 4(%r28)
        lwz     %r9, PARAM(%r13)
        lwz     %r0, 0x18(%r9)
        cmpw    %r3, %r0
        blt     52f
        reset
52:     lwz     %r3, 4(%r28)
        addi    %r0, %r3, 1
        stw     %r0, 4(%r28)

t_next:
        li      %r0, 0
        stw     %r0, 8(%r28)
        addi    %r29, %r29, 1
        cmpwi   %r29, 3
        blt     t_loop
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lmw     %r27, 0x14(%r1)
        lwz     %r0, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        # Constants, in the contact callback's place (not under test).
        .org    0x80200460 - BASE
k_zero:
        .float  0.0
