# The CPU's capsule threat tests, written from their steps: the capsule
# filter, the extended capsule ends, the item test's owner and kind drops,
# its look-ahead by level and its three capsule loops.
        .text
        .globl  ftCo_800BB104
        .globl  ftCo_800BB220
        .set    BASE, 0x800BB104

        # The capsule filter on the capsule at r31 (\attr the skipped
        # attribute); a failed test goes to \skip. r25 or r27 holds the CPU
        # player, given as \cpu.
        .macro  filter cap, attr, cpu, skip
        lwz     %r0, 0(\cap)
        cmpwi   %r0, 0
        beq     \skip
        cmpwi   %r0, 1
        beq     \skip
        lbz     %r0, 0x43(\cap)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     \skip
        lwz     %r0, 0x30(\cap)
        cmpwi   %r0, \attr
        beq     \skip
        mr      %r3, \cpu
        mr      %r4, \cap
        bl      lbColl_8000ACFC
        cmpwi   %r3, 0
        bne     \skip
        .endm

ftCo_800BB104:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 0x70(%r1)
        stfd    %f30, 0x68(%r1)
        stmw    %r27, 0x54(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        fmr     %f30, %f1
        lfs     %f31, -0x6E88(%r2)
        li      %r30, 0
        addi    %r31, %r28, 0x914
.Lf_loop:
        filter  %r31, 8, %r27, .Lf_next
        .irp    k, 0, 4, 8
        lfs     %f0, 0x4C+\k(%r31)
        lfs     %f1, 0x58+\k(%r31)
        fsubs   %f1, %f0, %f1
        fmadds  %f1, %f31, %f1, %f0
        stfs    %f1, 0x28+\k(%r1)
        .endr
        addi    %r3, %r31, 0x4C
        addi    %r4, %r1, 0x28
        mr      %r5, %r29
        mr      %r6, %r29
        addi    %r7, %r1, 0x40
        addi    %r8, %r1, 0x34
        lfs     %f1, 0x1C(%r31)
        fmr     %f2, %f30
        bl      lbColl_80006094
        cmpwi   %r3, 0
        beq     .Lf_next
        li      %r3, 1
        b       .Lf_exit
.Lf_next:
        addi    %r30, %r30, 1
        cmpwi   %r30, 4
        addi    %r31, %r31, 0x138
        blt     .Lf_loop
        li      %r3, 0
.Lf_exit:
        lmw     %r27, 0x54(%r1)
        lfd     %f31, 0x70(%r1)
        lfd     %f30, 0x68(%r1)
        lwz     %r0, 124(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr

        # One capsule loop of the item test: the end E at \e, the scratch
        # vectors at \s1 and \s2; \flagged answers 3 for a capsule with bit
        # 0x80 of its byte +0x42.
        .macro  item_loop e, s1, s2, flagged
        li      %r29, 0
        addi    %r30, %r26, 0x5D4
.Ll\@:  filter  %r30, 11, %r25, .Ln\@
        .irp    k, 0, 4, 8
        lfs     %f0, 0x4C+\k(%r30)
        lfs     %f1, 0x58+\k(%r30)
        fsubs   %f1, %f0, %f1
        fmadds  %f1, %f1, %f30, %f0
        stfs    %f1, \e+\k(%r1)
        .endr
        addi    %r3, %r30, 0x4C
        addi    %r4, %r1, \e
        mr      %r5, %r27
        addi    %r6, %r1, 0xCC
        addi    %r7, %r1, \s1
        addi    %r8, %r1, \s2
        lfs     %f1, 0x1C(%r30)
        fmr     %f2, %f31
        bl      lbColl_80006094
        cmpwi   %r3, 0
        beq     .Ln\@
        li      %r3, 2
        .if     \flagged
        lbz     %r0, 0x42(%r30)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     .Li_exit
        li      %r3, 3
        .endif
        b       .Li_exit
.Ln\@:  addi    %r29, %r29, 1
        cmpwi   %r29, 4
        addi    %r30, %r30, 0x13C
        blt     .Ll\@
        li      %r3, 0
        b       .Li_exit
        .endm

        # n = trunc(spread at r2 + \spread times a draw) + \base, in r28.
        .macro  look_ahead spread, base
        bl      TUL_Randf
        lfs     %f0, \spread(%r2)
        fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0xF0(%r1)
        lwz     %r28, 0xF4(%r1)
        addi    %r28, %r28, \base
        b       .Ln_done
        .endm

        .org    0x800BB220 - BASE
ftCo_800BB220:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -296(%r1)
        stfd    %f31, 0x120(%r1)
        stfd    %f30, 0x118(%r1)
        stmw    %r25, 0xFC(%r1)
        mr      %r25, %r3
        mr      %r26, %r4
        mr      %r27, %r5
        fmr     %f31, %f1
        lwz     %r3, 0x518(%r26)
        lwz     %r0, 0(%r25)
        cmplw   %r3, %r0
        beq     .Lret0
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     .Lkinds
        lwz     %r3, 0x518(%r26)
        lwz     %r4, 0x2C(%r3)
        mr      %r3, %r25
        bl      ftCo_IsAlly
        cmpwi   %r3, 0
        bne     .Lret0
.Lkinds:
        lwz     %r0, 0x10(%r26)
        cmpwi   %r0, 158
        beq     .Lret0
        cmpwi   %r0, 10
        beq     .Lret0
        mr      %r3, %r26
        bl      ftCo_800A5980
        cmpwi   %r3, 0
        bne     .Lret0
        lwz     %r0, 0x1A98(%r25)
        cmpwi   %r0, 3
        bge     1f
        look_ahead -0x6FB8, 10
1:      cmpwi   %r0, 6
        bge     2f
        look_ahead -0x6FB0, 5
2:      cmpwi   %r0, 9
        bge     3f
        look_ahead -0x6FAC, 3
3:      li      %r28, 1
.Ln_done:
        xoris   %r3, %r28, 0x8000
        stw     %r3, 0xEC(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0xE8(%r1)
        lfd     %f0, 0xE8(%r1)
        lfd     %f1, -0x6FD0(%r2)
        fsubs   %f30, %f0, %f1
        .irp    k, 0, 4, 8
        lfs     %f0, 0xC8+\k(%r25)
        lfs     %f1, \k(%r27)
        fmadds  %f0, %f0, %f30, %f1
        stfs    %f0, 0xCC+\k(%r1)
        .endr
        lwz     %r0, 4(%r25)
        cmpwi   %r0, 8
        bne     .Lloop_c
        lwz     %r0, 0x1A98(%r25)
        cmpwi   %r0, 3
        ble     .Lloop_c
        cmpwi   %r28, 21
        bge     .Lloop_b
        item_loop 0x94, 0xAC, 0xB8, 0
.Lloop_b:
        item_loop 0x60, 0x78, 0x84, 1
.Lloop_c:
        item_loop 0x2C, 0x44, 0x50, 0
.Lret0: li      %r3, 0
.Li_exit:
        lmw     %r25, 0xFC(%r1)
        lfd     %f31, 0x120(%r1)
        lfd     %f30, 0x118(%r1)
        lwz     %r0, 300(%r1)
        addi    %r1, %r1, 296
        mtlr    %r0
        blr
