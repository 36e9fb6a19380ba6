# The two CPU attack option choosers by predicted hit-box overlap, written
# from their steps at their guest addresses: the output box reset, the reach
# factor, the opponent's reaches by its facing, the fall-time numerators, per
# option the level and exclusion filters, the frame conversion, both
# predicted heights (straight or falling, before or after the fall time, the
# inlined square roots through their slots), the box (with the margin in the
# second), the strict overlap, the allow list or the period, then the
# weighted draw and the stored box. Callees are stand-ins of the test.
        .text
        .globl  ftCo_800B4AB0
        .globl  ftCo_800B52AC

        .set    Kz, -0x7008
        .set    Kh, -0x7000
        .set    Kf, -0x6FF8
        .set    Khi, -0x6FF0
        .set    Klo, -0x6FEC
        .set    Kbig, -0x6FE8
        .set    K3, -0x6FE0
        .set    K1, -0x6FD8
        .set    Kb, -0x6FD0

        # \x := SQRT(\x) through the single at \slot; f0, f8-f10 scratch.
        .macro  root x, slot
        lfs     %f0, Kz(%r2)
        fcmpo   %cr0, \x, %f0
        ble     1f
        frsqrte %f8, \x
        .rept   3
        fmul    %f9, %f8, %f8
        lfd     %f0, Kh(%r2)
        fmul    %f10, %f0, %f8
        lfd     %f0, K3(%r2)
        fnmsub  %f9, \x, %f9, %f0
        fmul    %f8, %f10, %f9
        .endr
        fmul    %f8, \x, %f8
        frsp    %f8, %f8
        stfs    %f8, \slot(%r1)
        lfs     \x, \slot(%r1)
1:
        .endm

        # \out := the fall time of acceleration \g with numerator \num; a
        # branch to \straight when it is at or below Kz.
        .macro  fall_time g, num, out, straight
        lfs     %f0, Khi(%r2)
        fcmpo   %cr0, \g, %f0
        bge     1f
        lfs     %f0, Klo(%r2)
        fcmpo   %cr0, \g, %f0
        ble     1f
        lfs     \out, Kbig(%r2)
        b       2f
1:      fdivs   \out, \num, \g
2:      lfs     %f0, Kz(%r2)
        fcmpo   %cr0, \out, %f0
        cror    2, 0, 2
        beq     \straight
        .endm

        # Copies the option at r5 into the next candidate slot.
        .macro  append cand
        mulli   %r11, %r6, 36
        addi    %r11, %r11, \cand
        add     %r11, %r11, %r1
        .irp    k, 0, 4, 8, 12, 16, 20, 24, 28, 32
        lwz     %r12, \k(%r5)
        stw     %r12, \k(%r11)
        .endr
        addi    %r6, %r6, 1
        .endm

        .macro  chooser name, frame, cand, s1, s2, s3, s4, line, margin, sfx
\name:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        .set    off, \frame - 8
        .irp    r, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15
        stfd    %f\r, off(%r1)
        .set    off, off - 8
        .endr
        .if     \margin
        stfd    %f14, off(%r1)
        .endif
        stw     %r31, 0x4D4(%r1)
        stw     %r30, 0x4D0(%r1)
        stw     %r29, 0x4CC(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        .if     \margin
        fmr     %f14, %f1
        .endif
        lfs     %f0, Kz(%r2)
        stfs    %f0, 0x1B00(%r31)
        stfs    %f0, 0x1AFC(%r31)
        stfs    %f0, 0x1AF8(%r31)
        stfs    %f0, 0x1AF4(%r31)
        lfd     %f1, Kh(%r2)
        lfs     %f2, 0x1FF8(%r31)
        fmadd   %f0, %f1, %f2, %f1
        frsp    %f20, %f0
        cmplwi  %r29, 0
        bne     1f
        li      %r3, 0
        b       .Lexit\sfx
1:      lfs     %f0, 0x2C(%r30)
        lfd     %f1, Kf(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        lfs     %f22, 0x1FE4(%r30)
        lfs     %f21, 0x1FE8(%r30)
        b       3f
2:      lfs     %f22, 0x1FE8(%r30)
        lfs     %f21, 0x1FE4(%r30)
3:      lfs     %f23, 0x1FF0(%r30)
        lfs     %f0, 0x170(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0xB4(%r31)
        fsubs   %f0, %f0, %f1
        fneg    %f25, %f0
        lfs     %f0, 0x170(%r30)
        fneg    %f0, %f0
        lfs     %f1, 0xCC(%r30)
        fsubs   %f0, %f0, %f1
        fneg    %f24, %f0
        lfs     %f15, 0xB0(%r31)
        lfs     %f16, 0xB4(%r31)
        lfs     %f17, 0xC8(%r31)
        lfs     %f18, 0xCC(%r31)
        lfs     %f19, 0x16C(%r31)
        lfs     %f26, 0xB0(%r30)
        lfs     %f27, 0xB4(%r30)
        lfs     %f28, 0xC8(%r30)
        lfs     %f29, 0xCC(%r30)
        lfs     %f30, 0x16C(%r30)
        li      %r6, 0
        mr      %r5, %r29
.Lloop\sfx:
        lwz     %r0, 0(%r5)
        cmpwi   %r0, 0
        beq     .Ldone\sfx
        lwz     %r3, 0x20(%r5)
        lwz     %r4, 0x1A98(%r31)
        cmpw    %r3, %r4
        bgt     .Lnext\sfx
        lbz     %r4, 0x1B74(%r31)
        li      %r3, 0
        addi    %r7, %r31, 0x1B54
.Lex\sfx:
        cmpw    %r3, %r4
        bge     .Lexok\sfx
        lwz     %r8, 0(%r7)
        cmpw    %r8, %r0
        beq     .Lnext\sfx
        addi    %r3, %r3, 1
        addi    %r7, %r7, 4
        b       .Lex\sfx
.Lexok\sfx:
        lwz     %r3, 4(%r5)
        xoris   %r3, %r3, 0x8000
        stw     %r3, 0x4C4(%r1)
        lis     %r3, 0x4330
        stw     %r3, 0x4C0(%r1)
        lfd     %f0, 0x4C0(%r1)
        lfd     %f1, Kb(%r2)
        fsubs   %f13, %f0, %f1
        fmadds  %f0, %f28, %f13, %f26
        fmadds  %f1, %f17, %f13, %f15
        fsubs   %f12, %f0, %f1
        # ys in f11
        lwz     %r9, 0xE0(%r30)
        cmpwi   %r9, 1
        bne     .Lyst\sfx
        fall_time %f19, %f25, %f2, .Lyst\sfx
        fcmpo   %cr0, %f13, %f2
        bge     .Lyafter\sfx
        fmr     %f3, %f13
        root    %f3, \s1
        fmuls   %f4, %f19, %f3
        fmuls   %f5, %f18, %f13
        lfd     %f6, Kh(%r2)
        fnmsub  %f4, %f6, %f4, %f5
        fadd    %f11, %f16, %f4
        frsp    %f11, %f11
        b       .Lydone\sfx
.Lyafter\sfx:
        fmr     %f3, %f2
        root    %f3, \s2
        fmuls   %f4, %f19, %f3
        fmuls   %f5, %f18, %f13
        fsubs   %f7, %f13, %f2
        lfd     %f6, Kh(%r2)
        fnmsub  %f4, %f6, %f4, %f5
        lfs     %f8, 0x170(%r31)
        fneg    %f8, %f8
        fmuls   %f8, %f8, %f7
        fadd    %f4, %f8, %f4
        fadd    %f11, %f16, %f4
        frsp    %f11, %f11
        b       .Lydone\sfx
.Lyst\sfx:
        fmadds  %f11, %f18, %f13, %f16
.Lydone\sfx:
        # dy in f10
        fmadds  %f4, %f29, %f13, %f27
        lwz     %r9, 0xE0(%r30)
        cmpwi   %r9, 1
        bne     .Ldst\sfx
        fall_time %f30, %f24, %f2, .Ldst\sfx
        fcmpo   %cr0, %f13, %f2
        bge     .Ldafter\sfx
        fmr     %f3, %f13
        root    %f3, \s3
        fmuls   %f5, %f30, %f3
        lfd     %f6, Kh(%r2)
        fnmsub  %f5, %f6, %f5, %f4
        fsub    %f10, %f5, %f11
        frsp    %f10, %f10
        b       .Lddone\sfx
.Ldafter\sfx:
        fmr     %f3, %f2
        root    %f3, \s4
        fmuls   %f5, %f30, %f3
        fsubs   %f7, %f13, %f2
        lfd     %f6, Kh(%r2)
        fnmsub  %f5, %f6, %f5, %f4
        lfs     %f8, 0x170(%r30)
        fneg    %f8, %f8
        fmuls   %f8, %f8, %f7
        fadd    %f5, %f8, %f5
        fsub    %f10, %f5, %f11
        frsp    %f10, %f10
        b       .Lddone\sfx
.Ldst\sfx:
        fsubs   %f10, %f4, %f11
.Lddone\sfx:
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, Kz(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     .Lmirror\sfx
        lfs     %f2, 0x38(%r31)
        lfs     %f3, 8(%r5)
        fmuls   %f5, %f3, %f2
        lfs     %f3, 12(%r5)
        .if     \margin
        fmadds  %f6, %f3, %f2, %f14
        .else
        fmuls   %f6, %f3, %f2
        .endif
        b       .Lbox\sfx
.Lmirror\sfx:
        lfs     %f2, 0x38(%r31)
        lfs     %f3, 12(%r5)
        fneg    %f3, %f3
        .if     \margin
        fmsubs  %f5, %f3, %f2, %f14
        .else
        fmuls   %f5, %f3, %f2
        .endif
        lfs     %f3, 8(%r5)
        fneg    %f3, %f3
        fmuls   %f6, %f3, %f2
.Lbox\sfx:
        lfs     %f2, 0x38(%r31)
        fmuls   %f5, %f5, %f20
        fmuls   %f6, %f6, %f20
        lfs     %f3, 20(%r5)
        .if     \margin
        fmadds  %f7, %f3, %f2, %f14
        .else
        fmuls   %f7, %f3, %f2
        .endif
        lfs     %f3, 16(%r5)
        fmuls   %f8, %f3, %f2
        fmuls   %f7, %f7, %f20
        fmuls   %f8, %f8, %f20
        fcmpo   %cr0, %f10, %f7
        bge     .Lnext\sfx
        fadds   %f0, %f10, %f23
        fcmpo   %cr0, %f8, %f0
        bge     .Lnext\sfx
        fadds   %f0, %f12, %f22
        fcmpo   %cr0, %f5, %f0
        bge     .Lnext\sfx
        fsubs   %f0, %f12, %f21
        fcmpo   %cr0, %f0, %f6
        bge     .Lnext\sfx
        lbz     %r3, 0x1B50(%r31)
        cmplwi  %r3, 0
        beq     .Lperiod\sfx
        li      %r3, 0
        addi    %r4, %r31, 0x1B30
.Lal\sfx:
        lbz     %r8, 0x1B50(%r31)
        cmpw    %r3, %r8
        bge     .Lnext\sfx
        lwz     %r8, 0(%r4)
        cmpw    %r8, %r0
        bne     .Lalnext\sfx
        append  \cand
.Lalnext\sfx:
        addi    %r3, %r3, 1
        addi    %r4, %r4, 4
        b       .Lal\sfx
.Lperiod\sfx:
        lwz     %r3, 0x1B08(%r31)
        lwz     %r4, 0x1C(%r5)
        divw    %r8, %r3, %r4
        mullw   %r8, %r8, %r4
        subf    %r8, %r8, %r3
        cmpwi   %r8, 0
        bne     .Lnext\sfx
        append  \cand
.Lnext\sfx:
        addi    %r5, %r5, 36
        b       .Lloop\sfx
.Ldone\sfx:
        cmpwi   %r6, 0
        bne     1f
        li      %r3, 0
        b       .Lexit\sfx
1:      mr      %r29, %r6
        bl      TUL_Randf
        fmr     %f13, %f1
        lfs     %f0, Kz(%r2)
        li      %r3, 0
        addi    %r4, %r1, \cand
.Lw\sfx:
        cmpw    %r3, %r29
        bge     .Lwdone\sfx
        lfs     %f2, 0x18(%r4)
        fadds   %f0, %f0, %f2
        addi    %r3, %r3, 1
        addi    %r4, %r4, 36
        b       .Lw\sfx
.Lwdone\sfx:
        lfs     %f2, Khi(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     .Lweighed\sfx
        lfs     %f2, Klo(%r2)
        fcmpo   %cr0, %f0, %f2
        ble     .Lweighed\sfx
        li      %r3, 0
        b       .Lexit\sfx
.Lweighed\sfx:
        lfd     %f2, K1(%r2)
        fdiv    %f2, %f2, %f0
        frsp    %f2, %f2
        lfs     %f3, Kz(%r2)
        li      %r3, 0
        addi    %r4, %r1, \cand
.Lpick\sfx:
        cmpw    %r3, %r29
        bge     .Lfail\sfx
        lfs     %f4, 0x18(%r4)
        fadds   %f3, %f3, %f4
        fmuls   %f5, %f3, %f2
        fcmpo   %cr0, %f5, %f13
        cror    2, 1, 2
        beq     .Lchosen\sfx
        addi    %r3, %r3, 1
        addi    %r4, %r4, 36
        b       .Lpick\sfx
.Lchosen\sfx:
        .irp    pair, "8,0x1AF4", "16,0x1AF8", "12,0x1AFC", "20,0x1B00"
        store_edge \pair
        .endr
        lwz     %r3, 0(%r4)
        b       .Lexit\sfx
.Lfail\sfx:
        lis     %r3, 0x803C
        ori     %r3, %r3, 0x6108
        li      %r4, \line
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x3B70
        bl      __assert
        li      %r3, 0
.Lexit\sfx:
        .set    off, \frame - 8
        .irp    r, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15
        lfd     %f\r, off(%r1)
        .set    off, off - 8
        .endr
        .if     \margin
        lfd     %f14, off(%r1)
        .endif
        lwz     %r31, 0x4D4(%r1)
        lwz     %r30, 0x4D0(%r1)
        lwz     %r29, 0x4CC(%r1)
        lwz     %r0, \frame + 4(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

        # Fighter +\to := sc * the chosen copy's +\from, sc loaded again.
        .macro  store_edge from, to
        lfs     %f0, 0x38(%r31)
        lfs     %f1, \from(%r4)
        fmuls   %f1, %f0, %f1
        stfs    %f1, \to(%r31)
        .endm

        chooser ftCo_800B4AB0, 0x560, 0x3C, 0x34, 0x30, 0x2C, 0x28, 250, 0, a
        .org    0x7FC
        chooser ftCo_800B52AC, 0x568, 0x40, 0x38, 0x34, 0x30, 0x2C, 453, 1, b
