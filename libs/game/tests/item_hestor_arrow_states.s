# The arrow's flight collision, stuck animation and reflection written from
# their steps at their guest addresses, for the lockstep test of the flight
# angle and its limit (with its three angle sites), the stuck wobble (with
# its two random-number sites) and expiry, and the reflection's steps by pi.
# The constants lie in the small data the test fills through r2.
        .set    BASE, 0x802A9138
        .set    ZERO, 0x700             # 0.0, single
        .set    ONE, 0x704              # 1.0, single
        .set    KCONST, 0x708           # degrees to radians, single
        .set    PI, 0x710               # pi, double
        .set    TWO, 0x718              # 2.0, double
        .set    ASSERT_FILE, -0x62F0    # 0x804D53B0 from r13
        .set    NULL_TEXT, -0x62E8      # 0x804D53B8 from r13

        .include "item_kind_guest.inc"

        .macro  fail line, msg_base, msg
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, \line
        addi    %r5, \msg_base, \msg
        bl      __assert
        .endm

# A setter of the joint in r30: the value in f31 at the offset, its checks
# and the first dirty-marking rule.
        .macro  set_rotation offset, null_line, quat_line
        cmplwi  %r30, 0
        bne     1f
        fail    \null_line, %r13, NULL_TEXT
1:      lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0002
        beq     2f
        lis     %r5, 0x803F
        fail    \quat_line, %r5, 0x6AC4
2:      stfs    %f31, \offset(%r30)
        mark
        .endm
        .macro  mark
        cmplwi  %r30, 0
        beq     4f
        lwz     %r0, 0x14(%r30)
        andis.  %r4, %r0, 0x0200
        bne     4f
        andis.  %r4, %r0, 0x0080
        bne     3f
        andi.   %r4, %r0, 0x40
        bne     4f
3:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

        .macro  prologue4 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stfd    %f31, \size-8(%r1)
        stw     %r31, \size-12(%r1)
        stw     %r30, \size-16(%r1)
        stw     %r29, \size-20(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        .endm
        .macro  epilogue4 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lfd     %f31, \size-8(%r1)
        lwz     %r31, \size-12(%r1)
        lwz     %r30, \size-16(%r1)
        lwz     %r29, \size-20(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .globl  coll1
        at      0x802A9138
coll1:
        prologue4 72
        lfs     %f1, 0x50(%r31)
        lfs     %f0, 0xDF0(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f3, 0x2C(%r31)
        lfs     %f4, ONE(%r2)
        fcmpu   %cr0, %f3, %f4
        bne     10f
        lfs     %f2, 0x4C(%r31)
        lfs     %f0, 0xDEC(%r31)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        stfs    %f1, 0xE68(%r31)
        b       11f
10:     lfs     %f2, 0xDEC(%r31)
        lfs     %f0, 0x4C(%r31)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        fneg    %f1, %f1
        stfs    %f1, 0xE68(%r31)
11:     lfs     %f1, 0xE68(%r31)
        lfs     %f0, ZERO(%r2)
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f0
        bge     12f
        fneg    %f2, %f1
12:     lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f3, 0x20(%r4)
        fcmpo   %cr0, %f2, %f3
        ble     14f
        fcmpo   %cr0, %f1, %f0
        bge     13f
        fneg    %f3, %f3
13:     stfs    %f3, 0xE68(%r31)
14:     lfs     %f31, 0xE68(%r31)
        set_rotation 0x24, 681, 682
        mr      %r3, %r29
        addi    %r4, %r31, 0xDEC
        addi    %r5, %r31, 0x4C
        addi    %r6, %r1, 0xC
        addi    %r7, %r31, 0xEB8
        addi    %r8, %r1, 8
        bl      it_8026EA20
        cmpwi   %r3, 0
        beq     15f
        lwz     %r3, 0xEB8(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     15f
        addi    %r3, %r31, 0x378
        lwz     %r4, 0xEB8(%r31)
        bl      mpColl_80043558
        lwz     %r3, 0xEB8(%r31)
        addi    %r4, %r31, 0x4C
        addi    %r5, %r31, 0x40
        bl      mpGetSpeed
        lfs     %f1, 0x10(%r1)
        lfs     %f2, 0xC(%r1)
        bl      atan2f
        stfs    %f1, 0xEC0(%r31)
        stfs    %f1, 0xEBC(%r31)
        mr      %r3, %r29
        bl      it_802A9458
15:     mr      %r3, %r29
        bl      it_802A7E40
        li      %r3, 0
        epilogue4 72

        .globl  anim4
        at      0x802A96E4
anim4:
        prologue4 64
        lwz     %r0, 0xE70(%r31)
        cmplwi  %r0, 6
        bgt     22f
        andi.   %r0, %r0, 1
        bne     21f
        bl      TUL_Randf
        bl      20f
        lfs     %f2, 0xE68(%r31)
        fadds   %f31, %f2, %f0
        b       23f
21:     bl      TUL_Randf
        bl      20f
        lfs     %f2, 0xE68(%r31)
        fsubs   %f31, %f2, %f0
        b       23f
# The wobble of the count: K times (span times the random number plus the offset), in f0.
20:     lwz     %r0, 0xE70(%r31)
        slwi    %r0, %r0, 2
        lis     %r4, 0x803F
        addi    %r4, %r4, 0x6AA4
        lfsx    %f2, %r4, %r0
        lis     %r4, 0x803F
        addi    %r4, %r4, 0x6A84
        lfsx    %f3, %r4, %r0
        lfs     %f4, KCONST(%r2)
        fmadds  %f0, %f2, %f1, %f3
        fmuls   %f0, %f4, %f0
        blr
22:     lfs     %f31, 0xE68(%r31)
23:     set_rotation 0x24, 681, 682
        lwz     %r4, 0xE70(%r31)
        subi    %r4, %r4, 1
        stw     %r4, 0xE70(%r31)
        mr      %r3, %r29
        bl      it_80273130
        cmpwi   %r3, 1
        li      %r3, 0
        bne     25f
        mr      %r3, %r29
        bl      it_802A8330
        lwz     %r0, 0xEC4(%r31)
        cmpwi   %r0, 0
        bne     24f
        mr      %r3, %r29
        li      %r4, 1057
        bl      it_802787B4
        mr      %r3, %r29
        bl      it_802756D0
24:     mr      %r3, %r29
        bl      it_8026BB44
        lbz     %r0, 0xDCF(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0xDCF(%r31)
        lwz     %r4, 0xEC4(%r31)
        addi    %r4, %r4, 1
        stw     %r4, 0xEC4(%r31)
        li      %r3, 0
        cmpwi   %r4, 301
        blt     25f
        li      %r3, 1
25:     epilogue4 64

        .globl  reflected
        at      0x802A9D4C
reflected:
        prologue4 64
        cmplwi  %r29, 0
        beq     31f
        cmplwi  %r31, 0
        beq     31f
        lwz     %r3, 0xE88(%r31)
        cmplwi  %r3, 0
        beq     30f
        bl      TUL_JObjRemoveAll
        li      %r0, 0
        stw     %r0, 0xE88(%r31)
30:     lwz     %r3, 0xE8C(%r31)
        cmplwi  %r3, 0
        beq     31f
        bl      TUL_JObjRemoveAll
        li      %r0, 0
        stw     %r0, 0xE8C(%r31)
31:     lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lfd     %f1, PI(%r2)
        lfd     %f2, TWO(%r2)
        fdiv    %f1, %f1, %f2
        lfs     %f2, 0x2C(%r31)
        fmul    %f1, %f1, %f2
        frsp    %f31, %f1
        set_rotation 0x20, 660, 661
        lfs     %f0, 0x40(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0x44(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r31)
        lfs     %f1, 0x4C(%r31)
        lfs     %f0, 0x40(%r31)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x4C(%r31)
        lfs     %f1, 0x50(%r31)
        lfs     %f0, 0x44(%r31)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x50(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x54(%r31)
        lfd     %f2, PI(%r2)
        lfs     %f1, 0xE68(%r31)
        fadd    %f1, %f2, %f1
        frsp    %f31, %f1
32:     fcmpo   %cr0, %f31, %f2
        ble     33f
        fsub    %f1, %f31, %f2
        frsp    %f31, %f1
        b       32b
33:     fneg    %f3, %f2
34:     fcmpo   %cr0, %f31, %f3
        bge     35f
        fadd    %f1, %f31, %f2
        frsp    %f31, %f1
        b       34b
35:     stfs    %f31, 0xE68(%r31)
        set_rotation 0x24, 681, 682
        cmplwi  %r30, 0
        bne     36f
        fail    916, %r13, NULL_TEXT
36:     lwz     %r0, 0x4C(%r31)
        stw     %r0, 0x38(%r30)
        lwz     %r0, 0x50(%r31)
        stw     %r0, 0x3C(%r30)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0x40(%r30)
        mark
        li      %r3, 0
        epilogue4 64
        .globl  reflected_end
reflected_end:
        .org    0x802AA034 - BASE
