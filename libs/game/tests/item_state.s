# Item state change and animation primitives at their guest addresses,
# written from their steps. The gaps are filled with blr; the constants the
# steps name lie behind the last function.
        .globl  Item_80268BE0
        .globl  Item_80268D34
        .globl  Item_80268DD4
        .globl  Item_80268E40
        .globl  Item_80268E5C
        .globl  Item_802694CC
        .text
        .set    BASE, 0x80268BE0
        .include "sub24d_guest.inc"

        # f\reg = the single or double constant at \label
        .macro  lfs_at reg, label
        lis     %r12, \label@ha
        lfs     \reg, \label@l(%r12)
        .endm
        .macro  lfd_at reg, label
        lis     %r12, \label@ha
        lfd     \reg, \label@l(%r12)
        .endm

        # __assert(0x804D5148, \line, \expr) when \reg is 0
        .macro  check reg, line, expr
        cmplwi  \reg, 0
        bne     102f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5148
        li      %r4, \line
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        bl      __assert
102:
        .endm

        .macro  mark_dirty j
        cmplwi  \j, 0
        beq     100f
        lwz     %r0, 0x14(\j)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     100f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     101f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     100f
101:    mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
100:
        .endm

        # the scale of joint \j from `scale` of \item through the vector at r1 + \t
        .macro  set_scale j, item, t
        lfs     %f0, 0x38(\item)
        stfs    %f0, \t + 8(%r1)
        stfs    %f0, \t + 4(%r1)
        stfs    %f0, \t(%r1)
        check   \j, 760, 0x804D5150
        addi    %r23, %r1, \t
        check   %r23, 761, 0x803F11D4
        lwz     %r3, \t(%r1)
        lwz     %r0, \t + 4(%r1)
        stw     %r3, 0x2C(\j)
        stw     %r0, 0x30(\j)
        lwz     %r0, \t + 8(%r1)
        stw     %r0, 0x34(\j)
        mark_dirty \j
        .endm

        # the command list of the entry in \entry starts on the item in \item
        .macro  start_cmds item, entry
        lwz     %r0, 0xC(\entry)
        stw     %r0, 0x52C(\item)
        li      %r0, 0
        stw     %r0, 0x530(\item)
        lfs_at  %f0, zero
        stfs    %f0, 0x524(\item)
        .endm

        # r\dst = \src ? the word at \src + \off : 0
        .macro  word_or_zero dst, src, off
        cmplwi  \src, 0
        li      \dst, 0
        beq     103f
        lwz     \dst, \off(\src)
103:
        .endm

        # the steps of Item_80268D34 for the GObj and the entry
        .macro  replace_anims gobj, entry, jobj, item
        lwz     \jobj, 0x28(\gobj)
        lwz     \item, 0x2C(\gobj)
        mr      %r3, \jobj
        bl      TUL_JObjRemoveAnimAll
        lwz     %r0, 0xC8(\item)
        cmplwi  %r0, 0
        beq     104f
        word_or_zero %r3, \jobj, 0x10
        lwz     %r4, 0xC8(\item)
        lwz     %r4, 8(%r4)
        bl      lb_8000B804
104:    mr      %r3, \jobj
        lwz     %r4, 0(\entry)
        lwz     %r5, 4(\entry)
        lwz     %r6, 8(\entry)
        mr      %r7, \item
        bl      Item_80268BE0
        mr      %r3, \jobj
        lfs     %f1, 0x5D0(\item)
        bl      lb_8000BA0C
        mr      %r3, \jobj
        lfs_at  %f1, zero
        bl      TUL_JObjReqAnimAll
        .endm

start:
Item_80268BE0:
        enter   56
        stmw    %r27, 0x24(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        mr      %r30, %r6
        mr      %r31, %r7
        cmplwi  %r27, 0
        beq     9f
        cmplwi  %r28, 0
        beq     5f
        li      %r3, 0
        mr      %r4, %r31
1:      lwz     %r0, 0x374(%r31)
        cmpw    %r3, %r0
        bge     5f
        lwz     %r0, 0xD4 + 4(%r4)
        cmplw   %r0, %r27
        beq     2f
        addi    %r3, %r3, 1
        addi    %r4, %r4, 28
        b       1b
2:      lwz     %r4, 4(%r28)
        cmplwi  %r4, 0
        beq     9f
        word_or_zero %r5, %r29, 4
        word_or_zero %r6, %r30, 4
        lwz     %r3, 8(%r27)
        mr      %r7, %r31
        bl      Item_80268BE0
        b       9f
5:      mr      %r3, %r27
        mr      %r4, %r28
        mr      %r5, %r29
        mr      %r6, %r30
        bl      TUL_JObjAddAnim
        lwz     %r3, 0x10(%r27)
        cmplwi  %r3, 0
        beq     6f
        word_or_zero %r4, %r28, 0
        word_or_zero %r5, %r29, 0
        word_or_zero %r6, %r30, 0
        mr      %r7, %r31
        bl      Item_80268BE0
6:      lwz     %r3, 8(%r27)
        cmplwi  %r3, 0
        beq     9f
        word_or_zero %r4, %r28, 4
        word_or_zero %r5, %r29, 4
        word_or_zero %r6, %r30, 4
        mr      %r7, %r31
        bl      Item_80268BE0
9:      lmw     %r27, 0x24(%r1)
        leave   56

        pad_to  0x80268D34
Item_80268D34:
        enter   40
        stmw    %r28, 0x18(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        replace_anims %r30, %r31, %r29, %r28
        lmw     %r28, 0x18(%r1)
        leave   40

        pad_to  0x80268DD4
Item_80268DD4:
        enter   40
        stmw    %r30, 0x20(%r1)
        stfd    %f1, 0x18(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r31
        lfs     %f1, 0x5D0(%r30)
        bl      lb_8000BA0C
        lfd     %f1, 0x18(%r1)
        frsp    %f1, %f1
        mr      %r3, %r31
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r31
        bl      TUL_JObjAnimAll
        mr      %r3, %r31
        bl      lbGetJObjCurrFrame
        stfs    %f1, 0x5CC(%r30)
        lmw     %r30, 0x20(%r1)
        leave   40

        pad_to  0x80268E40
Item_80268E40:
        lwz     %r0, 0xC(%r4)
        stw     %r0, 0x52C(%r3)
        li      %r0, 0
        stw     %r0, 0x530(%r3)
        stw     %r0, 0x524(%r3)
        blr

        pad_to  0x80268E5C
Item_80268E5C:
        enter   136
        stmw    %r23, 0x64(%r1)
        mr      %r30, %r3
        mr      %r26, %r4
        mr      %r28, %r5
        lwz     %r29, 0x28(%r30)
        lwz     %r31, 0x2C(%r30)
        stw     %r26, 0x24(%r31)
        lbz     %r0, 0xDCA(%r31)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 0xDCA(%r31)
        lwz     %r25, 0x28(%r30)
        addi    %r24, %r31, 0x4C
        check   %r25, 916, 0x804D5150
        check   %r24, 917, 0x803F11D8
        lwz     %r3, 0(%r24)
        lwz     %r0, 4(%r24)
        stw     %r3, 0x38(%r25)
        stw     %r0, 0x3C(%r25)
        lwz     %r0, 8(%r24)
        stw     %r0, 0x40(%r25)
        mark_dirty %r25
        mr      %r3, %r30
        addi    %r4, %r31, 0xBC0
        bl      efAsync_QueueFlush
        lbz     %r0, 0xDC8(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     1f
        mr      %r3, %r30
        bl      it_8026BDCC
        mr      %r3, %r30
        bl      it_80274EF8
1:      rlwinm. %r0, %r28, 0, 28, 28
        beq     2f
        mr      %r3, %r30
        bl      it_80274740
2:      rlwinm. %r0, %r28, 0, 25, 25
        bne     3f
        lwz     %r3, -0x499C(%r13)
        lwz     %r0, 0x570(%r31)
        slwi    %r0, %r0, 3
        add     %r3, %r3, %r0
        lbz     %r0, 5(%r3)
        cmplwi  %r0, 0
        beq     3f
        mr      %r3, %r31
        bl      it_80279BBC
3:      rlwinm. %r0, %r28, 0, 26, 26
        bne     4f
        mr      %r3, %r31
        bl      Item_8026B074
4:      lbz     %r0, 0xDCB(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     5f
        lfd_at  %f1, pi
        lfd_at  %f0, two
        fdiv    %f1, %f1, %f0
        lfs     %f0, 0x2C(%r31)
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        check   %r29, 660, 0x804D5150
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     6f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5148
        li      %r4, 661
        lis     %r5, 0x803F11B0@ha
        addi    %r5, %r5, 0x803F11B0@l
        bl      __assert
6:      stfs    %f0, 0x20(%r29)
        mark_dirty %r29
5:      rlwinm. %r0, %r28, 0, 29, 29
        beq     7f
        lfs     %f0, 0xC44(%r31)
        b       8f
7:      lfs_at  %f0, one
8:      stfs    %f0, 0xC40(%r31)
        rlwinm. %r0, %r28, 0, 27, 27
        bne     9f
        lbz     %r0, 0xDCA(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     9f
        mr      %r3, %r30
        bl      it_802725D4
9:      lfs_at  %f0, zero
        stfs    %f0, 0xCC8(%r31)
        lwz     %r3, 0xBC(%r31)
        slwi    %r0, %r26, 4
        add     %r27, %r3, %r0
        lwz     %r0, 0(%r27)
        stw     %r0, 0x28(%r31)
        stfs    %f0, 0x5CC(%r31)
        lwz     %r0, 0x28(%r31)
        cmpwi   %r0, -1
        bne     10f
        mr      %r3, %r29
        bl      TUL_JObjRemoveAnimAll
        li      %r0, 0
        stw     %r0, 0x52C(%r31)
        b       20f
10:     lwz     %r3, 0xC4(%r31)
        lwz     %r3, 0xC(%r3)
        slwi    %r0, %r0, 4
        add     %r0, %r3, %r0
        stw     %r0, 0xD0(%r31)
        lwz     %r26, 0xD0(%r31)
        rlwinm. %r0, %r28, 0, 30, 30
        beq     15f
        cmplwi  %r26, 0
        beq     15f
        replace_anims %r30, %r26, %r25, %r24
        rlwinm. %r0, %r28, 0, 24, 24
        beq     11f
        lwz     %r25, 0x28(%r30)
        lwz     %r3, 0xCC(%r31)
        lfs     %f0, 0x60(%r3)
        stfs    %f0, 0x38(%r31)
        set_scale %r25, %r31, 0x4C
        lwz     %r3, 0xCC(%r31)
        lwz     %r4, 0x30(%r3)
        lwz     %r0, 0x34(%r3)
        stw     %r4, 0xBCC(%r31)
        stw     %r0, 0xBD0(%r31)
        lwz     %r3, 0xCC(%r31)
        lwz     %r4, 0x38(%r3)
        lwz     %r0, 0x3C(%r3)
        stw     %r4, 0xBD4(%r31)
        stw     %r0, 0xBD8(%r31)
        lwz     %r3, 0xCC(%r31)
        lwz     %r4, 0x20(%r3)
        lwz     %r0, 0x24(%r3)
        stw     %r4, 0xBEC(%r31)
        stw     %r0, 0xBF0(%r31)
        lwz     %r4, 0x28(%r3)
        lwz     %r0, 0x2C(%r3)
        stw     %r4, 0xBF4(%r31)
        stw     %r0, 0xBF8(%r31)
        lwz     %r3, 0xCC(%r31)
        lwz     %r4, 0x20(%r3)
        lwz     %r0, 0x24(%r3)
        stw     %r4, 0xBDC(%r31)
        stw     %r0, 0xBE0(%r31)
        lwz     %r4, 0x28(%r3)
        lwz     %r0, 0x2C(%r3)
        stw     %r4, 0xBE4(%r31)
        stw     %r0, 0xBE8(%r31)
        b       12f
11:     lwz     %r24, 0x2C(%r30)
        lwz     %r25, 0x28(%r30)
        set_scale %r25, %r24, 0x40
12:     start_cmds %r31, %r26
        b       16f
15:     rlwinm. %r0, %r28, 0, 23, 23
        beq     16f
        cmplwi  %r26, 0
        beq     16f
        start_cmds %r31, %r26
16:     mr      %r3, %r29
        bl      TUL_JObjAnimAll
        mr      %r3, %r30
        bl      it_80279BE0
        mr      %r3, %r30
        bl      it_802799E4
20:     lwz     %r0, 4(%r27)
        stw     %r0, 0xD14(%r31)
        lwz     %r0, 8(%r27)
        stw     %r0, 0xD18(%r31)
        lwz     %r0, 0xC(%r27)
        stw     %r0, 0xD1C(%r31)
        li      %r0, 0
        stw     %r0, 0xD20(%r31)
        stw     %r0, 0xD24(%r31)
        stw     %r0, 0xD28(%r31)
        stw     %r0, 0xD2C(%r31)
        stw     %r0, 0xD30(%r31)
        lbz     %r0, 0xDD0(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0xDD0(%r31)
        li      %r0, 0
        stb     %r0, 0xD09(%r31)
        mr      %r3, %r30
        bl      it_802714C0
        lmw     %r23, 0x64(%r1)
        leave   136

        pad_to  0x802694CC
Item_802694CC:
        enter   40
        stmw    %r30, 0x20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x28(%r3)
        mr      %r3, %r31
        bl      TUL_JObjAnimAll
        mr      %r3, %r31
        bl      lbGetJObjCurrFrame
        lwz     %r3, 0x2C(%r30)
        stfs    %f1, 0x5CC(%r3)
        mr      %r3, %r30
        bl      it_802799E4
        lmw     %r30, 0x20(%r1)
        leave   40

        .align  3
pi:     .double 3.141592653589793
two:    .double 2.0
zero:   .float  0.0
one:    .float  1.0
