# The olvastra surfacing platform's per-frame process, written from its
# steps at its guest address, with its joint steps inline; its callees are
# stand-ins of the test or the unit's own ports.
        .text
        .globl  grOlvastra_801F499C
        .set    PARAM, -0x4CC0          # grOv_804D69E0 from r13
        .set    JOINT_FILE, -0x6FA8
        .set    JOINT_MESSAGE, -0x6FA0
        .set    UNIT_MESSAGE, -0x6F98

        .macro  dirty j
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     9\@f
        lwz     %r0, 0x14(\j)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     8\@f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     9\@f
8\@:
        mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
9\@:
        .endm

        .macro  joint_assert j, line
        cmpwi   \j, 0
        bne     7\@f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, \line
        addi    %r5, %r13, JOINT_MESSAGE
        bl      __assert
7\@:
        .endm

        .macro  unit_assert line, message
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x3FC4
        li      %r4, \line
        \message
        bl      __assert
        .endm

        # Rotation y of \j from f31.
        .macro  set_rotate_y j
        joint_assert \j, 660
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     6\@f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 661
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x3FE0
        bl      __assert
6\@:
        stfs    %f31, 0x20(\j)
        dirty   \j
        .endm

        # r3 := random(r3, r4) (r26 holds the base).
        .macro  random
        cmpw    %r3, %r4
        beq     5\@f
        blt     4\@f
        mr      %r26, %r4
        subf    %r3, %r4, %r3
        b       3\@f
4\@:
        mr      %r26, %r3
        subf    %r3, %r3, %r4
3\@:
        bl      TUL_Randi
        add     %r3, %r3, %r26
5\@:
        .endm

        # \r := the parameter at \off as an integer.
        .macro  whole r, off
        lwz     %r9, PARAM(%r13)
        lfs     %f0, \off(%r9)
        fctiwz  %f0, %f0
        stfd    %f0, 0x50(%r1)
        lwz     \r, 0x54(%r1)
        .endm

        .macro  joints fn, a, b, c, d
        li      %r3, \a
        bl      \fn
        li      %r3, \b
        bl      \fn
        li      %r3, \c
        bl      \fn
        li      %r3, \d
        bl      \fn
        .endm

        .macro  joints3 fn, a, b, c
        li      %r3, \a
        bl      \fn
        li      %r3, \b
        bl      \fn
        li      %r3, \c
        bl      \fn
        .endm

        .macro  release
        lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 0
        beq     2\@f
        bl      grLib_801C9874
        li      %r0, 0
        stw     %r0, 0xC8(%r30)
2\@:
        .endm

        .macro  splash at, sound
        lis     %r3, 5
        ori     %r3, %r3, \sound
        bl      Ground_801C53EC
        mr      %r3, %r29
        li      %r4, 0
        addi    %r5, %r1, \at
        bl      lb_8000B1CC
        li      %r3, 30001
        li      %r4, 30
        addi    %r5, %r1, \at
        bl      grLib_801C96F8
        stw     %r3, 0xC8(%r30)
        .endm

        .macro  small_splash part
        mr      %r3, %r31
        li      %r4, \part
        bl      Ground_801C3FA4
        cmpwi   %r3, 0
        beq     1\@f
        mr      %r5, %r3
        li      %r3, 30003
        li      %r4, 30
        bl      grLib_801C97DC
1\@:
        .endm

        # Root translation x := param +0x4C + the integer in r3.
        .macro  place
        xoris   %r3, %r3, 0x8000
        lis     %r0, 0x4330
        stw     %r0, 0x58(%r1)
        stw     %r3, 0x5C(%r1)
        lfd     %f1, 0x58(%r1)
        lis     %r12, k_signed@ha
        lfd     %f2, k_signed@l(%r12)
        fsubs   %f1, %f1, %f2
        lwz     %r9, PARAM(%r13)
        lfs     %f0, 0x4C(%r9)
        fadds   %f31, %f0, %f1
        joint_assert %r29, 932
        stfs    %f31, 0x38(%r29)
        dirty   %r29
        .endm

grOlvastra_801F499C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x80(%r1)
        stfd    %f31, 0x78(%r1)
        stmw    %r26, 0x60(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r31
        li      %r4, 2
        bl      Ground_801C3FA4
        mr      %r28, %r3
        mr      %r3, %r31
        li      %r4, 3
        bl      Ground_801C3FA4
        mr      %r27, %r3
        cmpwi   %r29, 0
        bne     root_ok
        unit_assert 529, "addi %r5, %r13, JOINT_MESSAGE"
root_ok:
        cmpwi   %r28, 0
        bne     part_ok
        unit_assert 530, "lis %r5, 0x803E; addi %r5, %r5, 0x3FD4"
part_ok:
        lbz     %r0, 0xC4(%r30)
        cmplwi  %r0, 0
        beq     s_0
        cmplwi  %r0, 1
        beq     s_1
        cmplwi  %r0, 2
        beq     s_2
        cmplwi  %r0, 3
        beq     s_3
        b       height

s_0:
        lha     %r3, 0xC6(%r30)
        cmpwi   %r3, 0
        blt     s_0_out
        subi    %r3, %r3, 1
        sth     %r3, 0xC6(%r30)
        b       height
s_0_out:
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C84A4
        cmpwi   %r3, 0
        beq     height
        li      %r0, 1
        stb     %r0, 0xC4(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 1
        bl      grAnime_801C8138
        li      %r0, 0
        sth     %r0, 0xC6(%r30)
        joints  mpLib_80058044, 2, 3, 4, 1
        b       height

s_1:
        lha     %r3, 0xC6(%r30)
        addi    %r4, %r3, 1
        sth     %r4, 0xC6(%r30)
        cmpwi   %r3, 90
        bne     s_1_end
        splash  0x24, 0x7E42            # 360002
s_1_end:
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     height
        li      %r0, 3
        stb     %r0, 0xC4(%r30)
        lwz     %r9, PARAM(%r13)
        lha     %r3, 0x4A(%r9)
        lha     %r4, 0x48(%r9)
        random
        sth     %r3, 0xC6(%r30)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        bl      grAnime_801C7A04
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        release
        b       height

s_2:
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lha     %r3, 0xC6(%r30)
        addi    %r3, %r3, 1
        sth     %r3, 0xC6(%r30)
        lha     %r26, 0xC6(%r30)
        cmpwi   %r26, 60
        bne     s_2_small
        splash  0x18, 0x7E41            # 360001
s_2_small:
        cmpwi   %r26, 60
        beq     s_2_34
        cmpwi   %r26, 120
        bne     s_2_38t
s_2_34:
        small_splash 34
s_2_38t:
        cmpwi   %r26, 90
        beq     s_2_38
        cmpwi   %r26, 150
        bne     s_2_end
s_2_38:
        small_splash 38
s_2_end:
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     height
        li      %r0, 0
        stb     %r0, 0xC4(%r30)
        lwz     %r9, PARAM(%r13)
        lha     %r3, 0x46(%r9)
        lha     %r4, 0x44(%r9)
        random
        sth     %r3, 0xC6(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        joints  mpLib_80057FDC, 2, 3, 4, 1
        release
        b       height

s_3:
        lha     %r3, 0xC6(%r30)
        subi    %r4, %r3, 1
        sth     %r4, 0xC6(%r30)
        cmpwi   %r3, 0
        bge     height
        li      %r0, 2
        stb     %r0, 0xC4(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 2
        bl      grAnime_801C8138
        li      %r0, 0
        sth     %r0, 0xC6(%r30)
        lbz     %r0, 0xC5(%r30)
        rlwinm  %r0, %r0, 0, 24, 30
        stb     %r0, 0xC5(%r30)
        lbz     %r3, 0xC5(%r30)
        rlwinm  %r3, %r3, 31, 25, 31
        bl      grOlvastra_801F62F8
        rlwinm  %r3, %r3, 1, 24, 30
        lbz     %r0, 0xC5(%r30)
        rlwinm  %r0, %r0, 0, 31, 31
        or      %r0, %r0, %r3
        stb     %r0, 0xC5(%r30)
        lbz     %r0, 0xC5(%r30)
        rlwinm  %r0, %r0, 31, 25, 31
        cmpwi   %r0, 0
        beq     s_3_side0
        cmpwi   %r0, 1
        beq     s_3_side13
        cmpwi   %r0, 3
        beq     s_3_side13
        cmpwi   %r0, 2
        beq     s_3_side2
        b       height
s_3_side0:
        whole   %r3, 0x5C
        whole   %r4, 0x58
        random
        place
        joints3 mpJointListAdd, 2, 3, 4
        li      %r3, 1
        bl      mpLib_80057BC0
        b       height
s_3_side13:
        whole   %r3, 0x64
        whole   %r4, 0x60
        random
        place
        joints3 mpLib_80057BC0, 2, 3, 4
        li      %r3, 1
        bl      mpJointListAdd
        b       height
s_3_side2:
        unit_assert 652, "addi %r5, %r13, UNIT_MESSAGE"

height:
        joint_assert %r28, 1006
        lfs     %f1, 0x3C(%r28)
        lfs     %f0, 0xCC(%r30)
        fcmpu   %cr0, %f1, %f0
        beq     turn
        lwz     %r9, PARAM(%r13)
        lfs     %f0, 0x6C(%r9)
        fmuls   %f31, %f1, %f0
        joint_assert %r28, 947
        stfs    %f31, 0x3C(%r28)
        dirty   %r28
        stfs    %f31, 0xCC(%r30)
turn:
        lbz     %r0, 0xC5(%r30)
        rlwinm  %r0, %r0, 31, 25, 31
        cmpwi   %r0, 0
        beq     t_0
        cmpwi   %r0, 1
        beq     t_1
        cmpwi   %r0, 3
        beq     t_3
        cmpwi   %r0, 2
        beq     t_2
        b       collide
t_0:
        lis     %r9, k_zero@ha
        lfs     %f31, k_zero@l(%r9)
        set_rotate_y %r28
        b       collide
t_1:
        lis     %r9, k_quarter@ha
        lfs     %f31, k_quarter@l(%r9)
        set_rotate_y %r27
        b       collide
t_3:
        lis     %r9, k_quarter@ha
        lfs     %f31, k_quarter@l(%r9)
        fneg    %f31, %f31
        set_rotate_y %r27
        b       collide
t_2:
        unit_assert 692, "addi %r5, %r13, UNIT_MESSAGE"
collide:
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        mr      %r3, %r31
        bl      grOlvastra_801F660C
        li      %r3, 2
        bl      mpLib_80055E24
        lbz     %r0, 0xC4(%r30)
        cmplwi  %r0, 2
        bne     out
        lbz     %r0, 0xC5(%r30)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     out
        mr      %r3, %r31
        bl      grOlvastra_801F63F4
        lbz     %r0, 0xC5(%r30)
        rlwimi  %r0, %r3, 0, 31, 31
        stb     %r0, 0xC5(%r30)
out:
        lmw     %r26, 0x60(%r1)
        lfd     %f31, 0x78(%r1)
        lwz     %r0, 0x84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x80
        blr
        .if     . - grOlvastra_801F499C > 2752
        .error  "the process is longer than the guest's"
        .endif
        .balign 8
k_signed:
        .long   0x43300000, 0x80000000
k_zero:
        .float  0.0
k_quarter:
        .long   0x3FC90FDB              # 1.5707963705062866
