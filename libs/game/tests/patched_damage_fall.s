# The damage-fall interrupt check as the guest has it, written from its
# steps (its wiggle timing compare at 0x800908F4), and the replay's
# two-frame wiggle insert.
        .text
        .globl  ftCo_DamageFall_IASA
ftCo_DamageFall_IASA:                   # 0x80090828
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftCo_800C5240
        cmpwi   %r3, 0
        bne     closing
        .irp    check, ftCo_SpecialAir_CheckInput, ftCo_80095328, ftCo_800D7100, ftCo_800C3B10, ftCo_AttackAir_CheckItemThrowInput, ftCo_800D705C, ftCo_800CB870
        mr      %r3, %r30
        .ifc    \check, ftCo_80095328
        li      %r4, 0
        .endif
        bl      \check
        cmpwi   %r3, 0
        bne     end
        .endr
        lwz     %r3, -0x514C(%r13)
        lfs     %f1, 0x620(%r31)
        fabs    %f1, %f1
        lfs     %f0, 0x210(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    eq, gt, eq
        bne     closing
        lwz     %r0, 0x214(%r3)
        lbz     %r3, 0x670(%r31)
        b       site
        .org    0x800908F4 - 0x80090828
site:   cmpw    %r3, %r0                # 0x800908F4: the patch site
        bge     closing
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       end
closing:
        mr      %r3, %r30
        bl      ftCo_800C5DDC
        cmpwi   %r3, 0
        bne     end
        mr      %r3, %r30
        bl      ftCo_800C5CD4
end:    lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  wiggle_timing
wiggle_timing:
        cmpwi   %r3, 1
        bne     2f
        lfs     %f12, 0x628(%r31)
        lis     %r10, 0x6000
        fabs    %f12, %f12
        fcmpu   %cr0, %f12, %f0
        bge     1f
        lis     %r8, 0x8007
        lbz     %r10, 0x618(%r31)
        addi    %r8, %r8, -0x52F0
        lwzu    %r9, 0x750(%r8)
        slwi    %r9, %r9, 6
        srawi   %r9, %r9, 6
        addi    %r9, %r9, 4
        add     %r9, %r9, %r8
        mulli   %r8, %r10, 12
        mulli   %r10, %r10, 6
        add     %r8, %r9, %r8
        lbz     %r8, 8(%r8)
        add     %r7, %r10, %r8
        addi    %r8, %r8, -2
        clrlwi  %r8, %r8, 30
        slwi    %r7, %r7, 1
        add     %r10, %r10, %r8
        lbzx    %r7, %r9, %r7
        slwi    %r10, %r10, 1
        lbzx    %r9, %r9, %r10
        extsb   %r7, %r7
        lis     %r10, 0x6000
        extsb   %r9, %r9
        subf    %r9, %r9, %r7
        mullw   %r9, %r9, %r9
        cmpwi   %r9, 5625
        ble     1f
        lis     %r10, 0x8000
1:      mtocrf  0x80, %r10
2:      nop
        .long   0
