# The CPU attack choice against an item, written from its steps: the
# predicted paths of item and fighter at each candidate's frame, the box
# overlap, the allow list or the period, and the weighted draw; its callees
# are stand-ins of the test.
        .text
        .globl  ftCo_800B5AB0

        # fX := S(fX), the inlined square root through the single at \slot.
        .macro  root x, slot
        fcmpo   %cr0, \x, %f31
        ble     .Lroot\@
        frsqrte %f10, \x
        .rept   3
        fmul    %f11, %f10, %f10
        fmul    %f12, %f27, %f10
        fnmsub  %f11, \x, %f11, %f26
        fmul    %f10, %f12, %f11
        .endr
        fmul    %f10, \x, %f10
        frsp    %f10, %f10
        stfs    %f10, \slot(%r1)
        lfs     \x, \slot(%r1)
.Lroot\@:
        .endm

        # \out := the capping time of acceleration \g and numerator \num;
        # a branch to \straight when it is at or below z.
        .macro  cap_time g, num, out, straight
        fcmpo   %cr0, %f29, \g
        bge     .Lfar\@
        fcmpo   %cr0, \g, %f30
        bge     .Lfar\@
        fmr     \out, %f28
        b       .Lgot\@
.Lfar\@:
        fdivs   \out, \num, \g
.Lgot\@:
        fcmpo   %cr0, \out, %f31
        cror    2, 0, 2
        beq     \straight
        .endm

        # Copies the record at r5 into the next candidate slot.
        .macro  append
        mulli   %r11, %r6, 36
        addi    %r11, %r11, 0x34
        add     %r11, %r11, %r1
        .irp    k, 0, 4, 8, 12, 16, 20, 24, 28, 32
        lwz     %r12, \k(%r5)
        stw     %r12, \k(%r11)
        .endr
        addi    %r6, %r6, 1
        .endm

ftCo_800B5AB0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -1344(%r1)
        stfd    %f17, 1224(%r1)
        stfd    %f18, 1232(%r1)
        stfd    %f19, 1240(%r1)
        stfd    %f20, 1248(%r1)
        stfd    %f21, 1256(%r1)
        stfd    %f22, 1264(%r1)
        stfd    %f23, 1272(%r1)
        stfd    %f24, 1280(%r1)
        stfd    %f25, 1288(%r1)
        stfd    %f26, 1296(%r1)
        stfd    %f27, 1304(%r1)
        stfd    %f28, 1312(%r1)
        stfd    %f29, 1320(%r1)
        stfd    %f30, 1328(%r1)
        stfd    %f31, 1336(%r1)
        stmw    %r30, 0x4C0(%r1)
        cmplwi  %r5, 0
        bne     1f
        li      %r3, 0
        b       .Lexit
1:      mr      %r31, %r3
        mr      %r30, %r4
        lfs     %f31, -0x7008(%r2)
        lfs     %f30, -0x6FF0(%r2)
        lfs     %f29, -0x6FEC(%r2)
        lfs     %f28, -0x6FE8(%r2)
        lfd     %f27, -0x7000(%r2)
        lfd     %f26, -0x6FE0(%r2)
        lfd     %f21, -0x6FD0(%r2)
        lfs     %f0, 0x170(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0xB4(%r31)
        fsubs   %f0, %f0, %f1
        fneg    %f25, %f0
        lwz     %r3, 0xCC(%r30)
        lfs     %f0, 0x14(%r3)
        fneg    %f0, %f0
        lfs     %f1, 0x44(%r30)
        fsubs   %f0, %f0, %f1
        fneg    %f24, %f0
        lfs     %f0, 0xC1C(%r30)
        lfs     %f1, 0xC20(%r30)
        fadds   %f23, %f0, %f1
        lfs     %f0, 0xC24(%r30)
        lfs     %f1, 0xC28(%r30)
        fadds   %f0, %f0, %f1
        fmul    %f0, %f27, %f0
        frsp    %f22, %f0
        li      %r6, 0
.Lloop: lwz     %r0, 0(%r5)
        cmpwi   %r0, 0
        beq     .Ldone
        lwz     %r3, 0x20(%r5)
        lwz     %r4, 0x1A98(%r31)
        cmpw    %r3, %r4
        bgt     .Lnext
        lbz     %r4, 0x1B74(%r31)
        li      %r3, 0
        addi    %r7, %r31, 0x1B54
.Lex:   cmpw    %r3, %r4
        bge     .Lexok
        lwz     %r8, 0(%r7)
        cmpw    %r8, %r0
        beq     .Lnext
        addi    %r3, %r3, 1
        addi    %r7, %r7, 4
        b       .Lex
.Lexok: lwz     %r3, 4(%r5)
        xoris   %r3, %r3, 0x8000
        stw     %r3, 0x4BC(%r1)
        lis     %r3, 0x4330
        stw     %r3, 0x4B8(%r1)
        lfd     %f0, 0x4B8(%r1)
        fsubs   %f1, %f0, %f21
        lwz     %r9, 0xC0(%r30)
        lfs     %f2, 0x40(%r30)
        lfs     %f3, 0x4C(%r30)
        fmadds  %f2, %f2, %f1, %f3
        lfs     %f3, 0xC8(%r31)
        lfs     %f4, 0xB0(%r31)
        fmadds  %f3, %f3, %f1, %f4
        fsubs   %f2, %f2, %f3
        # yf in f3
        lfs     %f4, 0xCC(%r31)
        lfs     %f5, 0xB4(%r31)
        cmpwi   %r9, 1
        bne     .Lyst
        lfs     %f6, 0x16C(%r31)
        cap_time %f6, %f25, %f7, .Lyst
        fcmpo   %cr0, %f1, %f7
        bge     .Lyafter
        fmr     %f8, %f1
        root    %f8, 0x2C
        fmuls   %f9, %f6, %f8
        fmuls   %f10, %f4, %f1
        fnmsub  %f9, %f27, %f9, %f10
        fadd    %f3, %f5, %f9
        frsp    %f3, %f3
        b       .Lydone
.Lyafter:
        fmr     %f8, %f7
        root    %f8, 0x28
        fmuls   %f9, %f6, %f8
        fmuls   %f10, %f4, %f1
        fnmsub  %f9, %f27, %f9, %f10
        lfs     %f11, 0x170(%r31)
        fneg    %f11, %f11
        fsubs   %f12, %f1, %f7
        fmuls   %f11, %f11, %f12
        fadd    %f9, %f11, %f9
        fadd    %f3, %f5, %f9
        frsp    %f3, %f3
        b       .Lydone
.Lyst:  fmadds  %f3, %f4, %f1, %f5
.Lydone:
        # dy in f4
        lwz     %r9, 0xC0(%r30)
        lfs     %f4, 0x44(%r30)
        lfs     %f5, 0x50(%r30)
        fmadds  %f6, %f4, %f1, %f5
        cmpwi   %r9, 1
        bne     .Ldst
        lwz     %r10, 0xCC(%r30)
        lfs     %f7, 0x10(%r10)
        cap_time %f7, %f24, %f8, .Ldst
        fcmpo   %cr0, %f1, %f8
        bge     .Ldafter
        fmr     %f9, %f1
        root    %f9, 0x24
        fmuls   %f9, %f7, %f9
        fnmsub  %f9, %f27, %f9, %f6
        fsub    %f4, %f9, %f3
        frsp    %f4, %f4
        b       .Lddone
.Ldafter:
        fmr     %f9, %f8
        root    %f9, 0x20
        fmuls   %f9, %f7, %f9
        fnmsub  %f9, %f27, %f9, %f6
        lfs     %f11, 0x14(%r10)
        fneg    %f11, %f11
        fsubs   %f12, %f1, %f8
        fmuls   %f11, %f11, %f12
        fadd    %f9, %f11, %f9
        fsub    %f4, %f9, %f3
        frsp    %f4, %f4
        b       .Lddone
.Ldst:  fsubs   %f4, %f6, %f3
.Lddone:
        lfs     %f5, 0x2C(%r31)
        lfs     %f6, 0x38(%r31)
        fcmpo   %cr0, %f5, %f31
        ble     .Lmirror
        lfs     %f7, 8(%r5)
        fmuls   %f7, %f7, %f6
        lfs     %f8, 12(%r5)
        fmuls   %f8, %f8, %f6
        b       .Lbox
.Lmirror:
        lfs     %f7, 12(%r5)
        fneg    %f7, %f7
        fmuls   %f7, %f7, %f6
        lfs     %f8, 8(%r5)
        fneg    %f8, %f8
        fmuls   %f8, %f8, %f6
.Lbox:  lfs     %f9, 16(%r5)
        fmuls   %f9, %f9, %f6
        lfs     %f10, 20(%r5)
        fmuls   %f10, %f10, %f6
        fcmpo   %cr0, %f4, %f10
        bge     .Lnext
        fadds   %f11, %f4, %f23
        fcmpo   %cr0, %f9, %f11
        bge     .Lnext
        fadds   %f11, %f2, %f22
        fcmpo   %cr0, %f7, %f11
        bge     .Lnext
        fsubs   %f11, %f2, %f22
        fcmpo   %cr0, %f11, %f8
        bge     .Lnext
        lbz     %r3, 0x1B50(%r31)
        cmplwi  %r3, 0
        beq     .Lperiod
        li      %r3, 0
        addi    %r4, %r31, 0x1B30
.Lal:   lbz     %r8, 0x1B50(%r31)
        cmpw    %r3, %r8
        bge     .Lnext
        lwz     %r8, 0(%r4)
        cmpw    %r8, %r0
        bne     .Lalnext
        append
.Lalnext:
        addi    %r3, %r3, 1
        addi    %r4, %r4, 4
        b       .Lal
.Lperiod:
        lwz     %r3, 0x1B08(%r31)
        lwz     %r4, 0x1C(%r5)
        divw    %r8, %r3, %r4
        mullw   %r8, %r8, %r4
        subf    %r8, %r8, %r3
        cmpwi   %r8, 0
        bne     .Lnext
        append
.Lnext: addi    %r5, %r5, 36
        b       .Lloop
.Ldone: cmpwi   %r6, 0
        bne     1f
        li      %r3, 0
        b       .Lexit
1:      mr      %r30, %r6
        bl      TUL_Randf
        fmr     %f20, %f1
        fmr     %f0, %f31
        li      %r3, 0
        addi    %r4, %r1, 0x34
.Lw:    cmpw    %r3, %r30
        bge     .Lwdone
        lfs     %f2, 0x18(%r4)
        fadds   %f0, %f0, %f2
        addi    %r3, %r3, 1
        addi    %r4, %r4, 36
        b       .Lw
.Lwdone:
        fcmpo   %cr0, %f29, %f0
        bge     .Lweighed
        fcmpo   %cr0, %f0, %f30
        bge     .Lweighed
        li      %r3, 0
        b       .Lexit
.Lweighed:
        lfd     %f2, -0x6FD8(%r2)
        fdiv    %f2, %f2, %f0
        frsp    %f2, %f2
        fmr     %f3, %f31
        li      %r3, 0
        addi    %r4, %r1, 0x34
.Lpick: cmpw    %r3, %r30
        bge     .Lfail
        lfs     %f4, 0x18(%r4)
        fadds   %f3, %f3, %f4
        fmuls   %f5, %f3, %f2
        fcmpo   %cr0, %f5, %f20
        cror    2, 1, 2
        bne     .Lpicknext
        lwz     %r3, 0(%r4)
        b       .Lexit
.Lpicknext:
        addi    %r3, %r3, 1
        addi    %r4, %r4, 36
        b       .Lpick
.Lfail: lis     %r3, 0x803C
        ori     %r3, %r3, 0x6108
        li      %r4, 618
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x3B70
        bl      __assert
.Lexit:
        lfd     %f17, 1224(%r1)
        lfd     %f18, 1232(%r1)
        lfd     %f19, 1240(%r1)
        lfd     %f20, 1248(%r1)
        lfd     %f21, 1256(%r1)
        lfd     %f22, 1264(%r1)
        lfd     %f23, 1272(%r1)
        lfd     %f24, 1280(%r1)
        lfd     %f25, 1288(%r1)
        lfd     %f26, 1296(%r1)
        lfd     %f27, 1304(%r1)
        lfd     %f28, 1312(%r1)
        lfd     %f29, 1320(%r1)
        lfd     %f30, 1328(%r1)
        lfd     %f31, 1336(%r1)
        lmw     %r30, 0x4C0(%r1)
        lwz     %r0, 1348(%r1)
        addi    %r1, %r1, 1344
        mtlr    %r0
        blr
