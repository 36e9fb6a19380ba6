# The trophy display's ring arrangement, written from its steps at its guest
# address, each call placed so that it returns where the guest's call does:
# rings of six more slots each, the scatter of mode 0, the inward slides with
# the inline square root and the sanity report, the bounds, the ordering of
# the positions and of the slot list by their first partitions and the sort
# calls, and the models placed at the next free position. Its callees are
# stand-ins of the test.
        .text
        .globl  _tyDisplay_80318CB4
        .set    BASE, 0x80318CB4

        # Pads with no-ops so that the next instruction, a call, returns to \ret.
        .macro  site ret
        .if     (. - _tyDisplay_80318CB4) > (\ret - 4 - BASE)
        .error  "the code before the call returning to \ret is too long"
        .endif
        .fill   ((\ret - 4 - BASE) - (. - _tyDisplay_80318CB4)) / 4, 4, 0x60000000
        .endm

        # Exchange of the 8-byte entries at \a and \b through frame word \t.
        .macro  exchange a, b, t
        lwz     %r0, 0(\a)
        stw     %r0, \t(%r1)
        lwz     %r0, 4(\a)
        stw     %r0, \t+4(%r1)
        lwz     %r0, 0(\b)
        stw     %r0, 0(\a)
        lwz     %r0, 4(\b)
        stw     %r0, 4(\a)
        lwz     %r0, \t(%r1)
        stw     %r0, 0(\b)
        lwz     %r0, \t+4(%r1)
        stw     %r0, 4(\b)
        .endm

        # The inline square root of \x (> O only) through frame word \f.
        .macro  root x, f
        fcmpo   %cr0, \x, %f25
        ble     9f
        frsqrte %f4, \x
        .rept   3
        fmul    %f5, %f4, %f4
        fmul    %f6, %f26, %f4
        fnmsub  %f5, \x, %f5, %f27
        fmul    %f4, %f6, %f5
        .endr
        fmul    \x, \x, %f4
        frsp    \x, \x
        stfs    \x, \f(%r1)
        lfs     \x, \f(%r1)
9:
        .endm

        # The signed integer \r as a single in \d.
        .macro  to_single d, r
        xoris   %r0, \r, 0x8000
        stw     %r0, 0x94(%r1)
        stw     %r16, 0x90(%r1)
        lfd     \d, 0x90(%r1)
        fsubs   \d, \d, %f31
        .endm

        # The first partition of entries 0..r26 at r10 by the key at +4;
        # \single: the single key, smallest first, else the signed key,
        # largest first. The final index in r29.
        .macro  partition single, tp, tl, tf
        srawi   %r5, %r26, 1
        addze   %r5, %r5
        cmpwi   %r5, 0
        beq     1f
        slwi    %r6, %r5, 3
        add     %r6, %r6, %r10
        exchange %r10, %r6, \tp
1:
        li      %r29, 0
        li      %r6, 1
2:
        cmpw    %r6, %r26
        bgt     3f
        slwi    %r7, %r6, 3
        add     %r7, %r7, %r10
        .if \single
        lfs     %f0, 4(%r7)
        lfs     %f1, 4(%r10)
        fcmpo   %cr0, %f0, %f1
        bge     4f
        .else
        lwz     %r8, 4(%r7)
        lwz     %r9, 4(%r10)
        cmpw    %r8, %r9
        ble     4f
        .endif
        addi    %r29, %r29, 1
        cmpw    %r29, %r6
        beq     4f
        slwi    %r8, %r29, 3
        add     %r8, %r8, %r10
        exchange %r8, %r7, \tl
4:
        addi    %r6, %r6, 1
        b       2b
3:
        cmpwi   %r29, 0
        beq     5f
        slwi    %r8, %r29, 3
        add     %r8, %r8, %r10
        exchange %r10, %r8, \tf
5:
        .endm

        # Mark joint r15 dirty after a translation store.
        .macro  mark ret
        lwz     %r0, 0x14(%r15)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     8f
        cmpwi   %r15, 0
        beq     8f
        lwz     %r0, 0x14(%r15)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     7f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     8f
7:
        mr      %r3, %r15
        site    \ret
        bl      TUL_JObjSetMtxDirtySub
8:
        .endm

_tyDisplay_80318CB4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x170(%r1)
        stfd    %f31, 0x168(%r1)
        stfd    %f30, 0x160(%r1)
        stfd    %f29, 0x158(%r1)
        stfd    %f28, 0x150(%r1)
        stfd    %f27, 0x148(%r1)
        stfd    %f26, 0x140(%r1)
        stfd    %f25, 0x138(%r1)
        stfd    %f24, 0x130(%r1)
        stfd    %f23, 0x128(%r1)
        stfd    %f22, 0x120(%r1)
        stfd    %f21, 0x118(%r1)
        stfd    %f20, 0x110(%r1)
        stfd    %f19, 0x108(%r1)
        stfd    %f18, 0x100(%r1)
        stfd    %f17, 0xF8(%r1)
        stfd    %f16, 0xF0(%r1)
        stfd    %f15, 0xE8(%r1)
        stmw    %r15, 0xA4(%r1)
        mr      %r17, %r3
        lwz     %r25, -0x478C(%r13)
        lwz     %r31, -0x4788(%r13)
        mr      %r3, %r25
        li      %r4, 4836
        site    0x80318D20
        bl      memzero
        # Bounds start, the held constants, the ring state.
        lis     %r3, 0x804E
        lfs     %f0, -0x2070(%r3)
        stfs    %f0, 8(%r25)
        stfs    %f0, 4(%r25)
        lfs     %f0, -0x206C(%r3)
        stfs    %f0, 0x10(%r25)
        stfs    %f0, 0xC(%r25)
        lis     %r16, 0x4330
        lis     %r30, 0x8040
        addi    %r30, %r30, -0xF98
        lis     %r29, 0x8040
        addi    %r29, %r29, -0xFB8
        lfs     %f17, -0x204C(%r3)
        lfs     %f21, -0x2060(%r3)
        lfs     %f22, -0x205C(%r3)
        lfs     %f23, -0x2058(%r3)
        lfs     %f24, -0x2054(%r3)
        lfs     %f25, -0x208C(%r3)
        lfd     %f26, -0x2088(%r3)
        lfd     %f27, -0x2080(%r3)
        lfs     %f28, -0x2078(%r3)
        lfs     %f29, -0x2074(%r3)
        lfd     %f31, -0x2048(%r3)
        lfs     %f30, -0x2050(%r3)
        fctiwz  %f30, %f30
        fmr     %f19, %f25
        li      %r22, 0
        li      %r21, 6
        lfs     %f20, -0x2064(%r3)
        cmpwi   %r17, 0
        beq     1f
        lfs     %f20, -0x2068(%r3)
1:
        li      %r24, 0
        mr      %r26, %r25
        b       r_pos_test
r_slot:
        cmpwi   %r24, 0
        bne     1f
        stfs    %f25, 0x97C(%r26)
        stfs    %f25, 0x980(%r26)
        b       r_bounds
1:
        fmuls   %f15, %f21, %f19
        fmr     %f1, %f15
        site    0x80318DD0
        bl      cosf
        fmuls   %f0, %f20, %f1
        stfs    %f0, 0x97C(%r26)
        fmr     %f1, %f15
        site    0x80318DE0
        bl      sinf
        fmuls   %f0, %f20, %f1
        stfs    %f0, 0x980(%r26)
        cmpwi   %r17, 0
        bne     2f
        site    0x80318DF4
        bl      TUL_Randf
        lfs     %f0, 0x97C(%r26)
        fmadds  %f0, %f22, %f1, %f0
        stfs    %f0, 0x97C(%r26)
        site    0x80318E04
        bl      TUL_Randf
        lfs     %f0, 0x980(%r26)
        fmadds  %f0, %f22, %f1, %f0
        stfs    %f0, 0x980(%r26)
2:
        li      %r3, 3
        site    0x80318E18
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     r_advance
        # The inward slide.
        lfs     %f1, 0x980(%r26)
        lfs     %f2, 0x97C(%r26)
        site    0x80318E2C
        bl      atan2f
        fmr     %f18, %f1
        lfs     %f0, 0x97C(%r26)
        lfs     %f1, 0x980(%r26)
        fmuls   %f2, %f0, %f0
        fmuls   %f3, %f1, %f1
        fadds   %f16, %f2, %f3
        root    %f16, 0x78
        li      %r28, 0
        cmpwi   %r24, 36
        blt     1f
        slwi    %r0, %r20, 1
        subf    %r28, %r0, %r24
        addi    %r28, %r28, 6
1:
        li      %r19, 0
        stfd    %f30, 0x90(%r1)
        lwz     %r15, 0x94(%r1)
r_attempt:
        fmr     %f1, %f18
        site    0x80318EC8
        bl      cosf
        fmuls   %f0, %f16, %f1
        stfs    %f0, 0x97C(%r26)
        fmr     %f1, %f18
        site    0x80318ED8
        bl      sinf
        fdivs   %f0, %f16, %f23
        fctiwz  %f0, %f0
        stfd    %f0, 0x98(%r1)
        fmuls   %f1, %f16, %f1
        stfs    %f1, 0x980(%r26)
        lwz     %r18, 0x9C(%r1)
        li      %r3, 2
        site    0x80318EF8
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     r_scan
        fmuls   %f0, %f16, %f24
        fctiwz  %f0, %f0
        stfd    %f0, 0x98(%r1)
        lwz     %r3, 0x9C(%r1)
        cmpwi   %r3, 2
        blt     r_scan
        stfd    %f0, 0x98(%r1)
        lwz     %r3, 0x9C(%r1)
        site    0x80318F24
        bl      TUL_Randi
        subf    %r18, %r3, %r18
r_scan:
        addi    %r23, %r24, -1
        addi    %r27, %r26, -8
        b       r_scan_test
r_scan_pair:
        lfs     %f0, 0x980(%r26)
        lfs     %f1, 0x980(%r27)
        fsubs   %f2, %f0, %f1
        lfs     %f0, 0x97C(%r26)
        lfs     %f1, 0x97C(%r27)
        fsubs   %f3, %f0, %f1
        fmuls   %f4, %f2, %f2
        fmadds  %f15, %f3, %f3, %f4
        root    %f15, 0x54
        fcmpo   %cr0, %f15, %f28
        bgt     1f
        fcmpo   %cr0, %f15, %f29
        bge     2f
1:
        mr      %r3, %r29
        crclr   6
        site    0x80318FC0
        bl      OSReport
        mr      %r3, %r30
        li      %r4, 198
        addi    %r5, %r13, -0x5BF8
        site    0x80318FD0
        bl      __assert
2:
        fctiwz  %f0, %f15
        stfd    %f0, 0x98(%r1)
        lwz     %r0, 0x9C(%r1)
        cmpw    %r0, %r15
        bgt     3f
        li      %r19, 1
        b       r_scan_end
3:
        addi    %r23, %r23, -1
        addi    %r27, %r27, -8
r_scan_test:
        cmpw    %r23, %r28
        bge     r_scan_pair
r_scan_end:
        cmpwi   %r18, 0
        beq     r_advance
        cmpwi   %r19, 0
        bne     r_advance
        fsubs   %f16, %f16, %f23
        b       r_attempt
r_advance:
        addi    %r22, %r22, 1
        cmpw    %r22, %r21
        bge     1f
        to_single %f0, %r21
        fdivs   %f0, %f17, %f0
        fadds   %f19, %f19, %f0
        b       r_bounds
1:
        lis     %r3, 0x804E
        lfs     %f0, -0x2064(%r3)
        cmpwi   %r17, 0
        beq     2f
        lfs     %f0, -0x2068(%r3)
2:
        fadds   %f20, %f20, %f0
        mr      %r20, %r21
        li      %r22, 0
        addi    %r21, %r21, 6
        cmpwi   %r17, 0
        bne     3f
        li      %r3, 30
        site    0x80319074
        bl      TUL_Randi
        to_single %f19, %r3
        b       r_bounds
3:
        fmr     %f19, %f25
r_bounds:
        lfs     %f0, 0x97C(%r26)
        lfs     %f1, 4(%r25)
        fcmpo   %cr0, %f0, %f1
        bge     4f
        stfs    %f0, 4(%r25)
4:
        lfs     %f0, 0x97C(%r26)
        lfs     %f1, 0xC(%r25)
        fcmpo   %cr0, %f0, %f1
        ble     5f
        stfs    %f0, 0xC(%r25)
5:
        lfs     %f0, 0x980(%r26)
        lfs     %f1, 8(%r25)
        fcmpo   %cr0, %f0, %f1
        bge     6f
        stfs    %f0, 8(%r25)
6:
        lfs     %f0, 0x980(%r26)
        lfs     %f1, 0x10(%r25)
        fcmpo   %cr0, %f0, %f1
        ble     7f
        stfs    %f0, 0x10(%r25)
7:
        addi    %r24, %r24, 1
        addi    %r26, %r26, 8
r_pos_test:
        lwz     %r0, 8(%r31)
        cmpw    %r24, %r0
        blt     r_slot
        # The positions by z.
        cmpwi   %r0, 2
        blt     r_choice
        mr      %r26, %r0
        addi    %r26, %r26, -1
        addi    %r10, %r25, 0x97C
        partition 1, 0x4C, 0x44, 0x38
        addi    %r3, %r25, 0x97C
        li      %r4, 0
        addi    %r5, %r29, -1
        site    0x80319234
        bl      _tyDisplay_8031830C
        addi    %r3, %r25, 0x97C
        addi    %r4, %r29, 1
        mr      %r5, %r26
        site    0x80319244
        bl      _tyDisplay_8031830C
r_choice:
        lwz     %r3, 8(%r31)
        site    0x8031924C
        bl      _tyDisplay_80318B1C
        # The slot list by key over 0..2*(n/3).
        lwz     %r0, 8(%r31)
        cmpwi   %r0, 2
        blt     r_place
        lis     %r4, 0x5555
        ori     %r4, %r4, 0x5556
        mulhw   %r4, %r4, %r0
        srwi    %r5, %r4, 31
        add     %r4, %r4, %r5
        slwi    %r26, %r4, 1
        cmpwi   %r26, 0
        ble     r_place
        addi    %r10, %r25, 0x14
        partition 0, 0x2C, 0x24, 0x18
        addi    %r3, %r25, 0x14
        li      %r4, 0
        addi    %r5, %r29, -1
        site    0x80319388
        bl      _tyDisplay_80318714
        addi    %r3, %r25, 0x14
        addi    %r4, %r29, 1
        mr      %r5, %r26
        site    0x80319398
        bl      _tyDisplay_80318714
r_place:
        li      %r29, 0
        li      %r27, 0
        mr      %r26, %r25
        mr      %r28, %r25
        b       r_place_test
r_model:
        lwz     %r3, 0x14(%r26)
        site    0x803193B8
        bl      _tyDisplay_8031BC54
        stw     %r3, 0x78(%r31)
        lwz     %r3, 0x78(%r31)
        cmpwi   %r3, 0
        beq     r_place_next
        lwz     %r0, 0x28(%r3)
        lwz     %r4, -0x4790(%r13)
        stwx    %r0, %r4, %r27
        lwz     %r4, -0x4790(%r13)
        lfs     %f15, 0x97C(%r28)
        lwzx    %r15, %r4, %r27
        cmpwi   %r15, 0
        bne     1f
        addi    %r3, %r13, -0x5BF4
        li      %r4, 932
        addi    %r5, %r13, -0x5BEC
        site    0x803193F8
        bl      __assert
1:
        stfs    %f15, 0x38(%r15)
        mark    0x80319450
        lwz     %r4, -0x4790(%r13)
        lfs     %f15, 0x980(%r28)
        lwzx    %r15, %r4, %r27
        cmpwi   %r15, 0
        bne     1f
        addi    %r3, %r13, -0x5BF4
        li      %r4, 962
        addi    %r5, %r13, -0x5BEC
        site    0x80319474
        bl      __assert
1:
        stfs    %f15, 0x40(%r15)
        mark    0x803194CC
        addi    %r27, %r27, 4
        addi    %r28, %r28, 8
r_place_next:
        addi    %r29, %r29, 1
        addi    %r26, %r26, 8
r_place_test:
        lwz     %r0, 8(%r31)
        cmpw    %r29, %r0
        blt     r_model
        lmw     %r15, 0xA4(%r1)
        lfd     %f31, 0x168(%r1)
        lfd     %f30, 0x160(%r1)
        lfd     %f29, 0x158(%r1)
        lfd     %f28, 0x150(%r1)
        lfd     %f27, 0x148(%r1)
        lfd     %f26, 0x140(%r1)
        lfd     %f25, 0x138(%r1)
        lfd     %f24, 0x130(%r1)
        lfd     %f23, 0x128(%r1)
        lfd     %f22, 0x120(%r1)
        lfd     %f21, 0x118(%r1)
        lfd     %f20, 0x110(%r1)
        lfd     %f19, 0x108(%r1)
        lfd     %f18, 0x100(%r1)
        lfd     %f17, 0xF8(%r1)
        lfd     %f16, 0xF0(%r1)
        lfd     %f15, 0xE8(%r1)
        lwz     %r0, 0x174(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x170
        blr
