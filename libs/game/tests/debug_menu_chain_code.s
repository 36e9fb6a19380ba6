# The debug-menu engine's event delivery, window width and submenu opening as guest code at
# their guest addresses, written from their steps (calls through a pointer
# for the callbacks, the guest compiler's integer-float conversions through
# stack slots, the single-precision position arithmetic), for the lockstep
# tests of their ports. The conversion's magic double is read through r2
# from where the tests write it.

        .set    MAGIC, -0x1EF8          # 0x4330000080000000
        .set    CURRENT, 0x804D6E44 - 0x804DB6A0
        .set    CURRENT_ENTRY, 0x804D6E48 - 0x804DB6A0
        .set    BASE, 0x80302E00

        .globl  un_80302E00, un_80302EA4, un_80304210

# r3 = entry, r4 = event; r3 = the result of the callback that had it.
un_80302E00:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r4
        lwz     %r12, 4(%r3)
        cmplwi  %r12, 0
        beq     1f
        stw     %r3, CURRENT_ENTRY(%r13)
        mtctr   %r12
        mr      %r3, %r31
        bctrl
        cmpwi   %r3, 0
        bne     3f
1:      lwz     %r4, CURRENT(%r13)
        cmplwi  %r4, 0
        beq     2f
        lwz     %r12, 12(%r4)
        cmplwi  %r12, 0
        beq     2f
        mtctr   %r12
        mr      %r3, %r31
        bctrl
        b       3f
2:      li      %r3, 0
3:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# An s32 in \reg to its exact double in \f, through the slot at \d(r1).
        .macro  to_double reg, d, f
        xoris   %r0, \reg, 0x8000
        stw     %r0, \d+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \d(%r1)
        lfd     \f, \d(%r1)
        fsub    \f, \f, %f13
        .endm

        .org    0x80302EA4 - BASE
# r3 = entry array; r3 = the columns its window needs.
un_80302EA4:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stmw    %r27, 28(%r1)
        mr      %r31, %r3
        li      %r30, 1                 # labels of value entries
        li      %r29, 1                 # labels of the others
        li      %r28, 1                 # values
.Lw_entry:
        lwz     %r0, 0(%r31)
        cmpwi   %r0, 9
        beq     .Lw_done
        lwz     %r3, 8(%r31)
        bl      DevText_StrLen
        addi    %r3, %r3, 1
        lwz     %r0, 0(%r31)
        cmplwi  %r0, 1
        ble     1f
        cmpw    %r30, %r3
        bge     2f
        mr      %r30, %r3
        b       2f
1:      cmpw    %r29, %r3
        bge     2f
        mr      %r29, %r3
2:      lwz     %r0, 0(%r31)
        li      %r4, 0
        cmpwi   %r0, 3
        beq     .Lw_3
        cmpwi   %r0, 4
        beq     .Lw_10
        cmpwi   %r0, 5
        beq     .Lw_2
        cmpwi   %r0, 6
        beq     .Lw_4
        cmpwi   %r0, 7
        beq     .Lw_8
        cmpwi   %r0, 8
        beq     .Lw_3
        b       .Lw_reserved
.Lw_3:  li      %r4, 3
        b       .Lw_reserved
.Lw_10: li      %r4, 10
        b       .Lw_reserved
.Lw_2:  li      %r4, 2
        b       .Lw_reserved
.Lw_4:  li      %r4, 4
        b       .Lw_reserved
.Lw_8:  li      %r4, 8
.Lw_reserved:
        cmpw    %r28, %r4
        bge     1f
        mr      %r28, %r4
1:      lwz     %r0, 0(%r31)
        cmpwi   %r0, 2
        bne     .Lw_next
        li      %r27, 0
.Lw_string:
        lfs     %f0, 24(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        cmpw    %r27, %r0
        bge     .Lw_next
        lwz     %r4, 12(%r31)
        slwi    %r0, %r27, 2
        lwzx    %r3, %r4, %r0
        bl      DevText_StrLen
        cmpw    %r28, %r3
        bge     1f
        mr      %r28, %r3
1:      addi    %r27, %r27, 1
        b       .Lw_string
.Lw_next:
        addi    %r31, %r31, 32
        b       .Lw_entry
.Lw_done:
        add     %r3, %r30, %r28
        cmpw    %r29, %r3
        ble     1f
        mr      %r3, %r29
1:      addi    %r3, %r3, 1
        lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .org    0x80304210 - BASE
# r3 = parent, r4 = entries, r5 passed on, r6/r7 = x/y offsets; r3 = the new menu or 0.
un_80304210:
        stwu    %r1, -104(%r1)
        mflr    %r0
        stw     %r0, 108(%r1)
        stmw    %r26, 80(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        lis     %r3, 0x804A2688@ha
        addi    %r3, %r3, 0x804A2688@l
        bl      TUL_ObjAlloc
        cmplwi  %r3, 0
        bne     1f
        li      %r3, 0
        b       9f
1:      mr      %r26, %r3
        lfd     %f13, MAGIC(%r2)
        lwz     %r5, 4(%r31)
        lbz     %r6, 4(%r5)
        to_double %r6, 8, %f1
        to_double %r28, 16, %f2
        lfs     %f0, 8(%r5)
        fmuls   %f0, %f0, %f1
        fadds   %f0, %f0, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r7, 28(%r1)
        lha     %r6, 0(%r5)
        add     %r7, %r6, %r7
        lbz     %r6, 0(%r31)
        to_double %r6, 32, %f3
        to_double %r27, 40, %f4
        lfs     %f0, 12(%r5)
        fmadds  %f0, %f0, %f3, %f4
        fctiwz  %f0, %f0
        stfd    %f0, 48(%r1)
        lwz     %r8, 52(%r1)
        lha     %r6, 2(%r5)
        add     %r8, %r6, %r8
        lwz     %r3, 16(%r31)
        mr      %r4, %r26
        mr      %r5, %r30
        mr      %r6, %r29
        bl      un_80303FD4
        lbz     %r0, 1(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 1(%r31)
        stw     %r26, 24(%r31)
        stw     %r31, 28(%r26)
        lbz     %r0, 1(%r26)
        ori     %r0, %r0, 0x02
        stb     %r0, 1(%r26)
        mr      %r3, %r26
9:      lmw     %r26, 80(%r1)
        lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr
