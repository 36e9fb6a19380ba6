# A stand-in callee for the stage tests' guest code, placed at a callee's
# guest address. Call k (the count is the word 0x807F0000) logs, as the 48-byte
# entry at 0x807F0100 + 48k, its own address and what the word 0x807F0800 + 4k
# asks for: the low byte the number of argument registers from r3, bit 0x100
# f1, bit 0x200 CR bit 6. It returns r3 = the word 0x807F0040 + 4k and f1 =
# the single at 0x807F0030.
        .text
        # Local: a global name here would hide the guest function at this
        # address as a callee.
stand_in:
        lis     %r11, 0x807F
        lwz     %r12, 0(%r11)
        mulli   %r9, %r12, 48
        add     %r9, %r9, %r11
        addi    %r9, %r9, 0x100
        lis     %r10, stand_in@ha
        addi    %r10, %r10, stand_in@l
        stw     %r10, 0(%r9)
        slwi    %r10, %r12, 2
        add     %r10, %r10, %r11
        lwz     %r0, 0x800(%r10)
        andi.   %r10, %r0, 0xFF
        cmpwi   %r10, 1
        blt     1f
        stw     %r3, 4(%r9)
        cmpwi   %r10, 2
        blt     1f
        stw     %r4, 8(%r9)
        cmpwi   %r10, 3
        blt     1f
        stw     %r5, 12(%r9)
        cmpwi   %r10, 4
        blt     1f
        stw     %r6, 16(%r9)
        cmpwi   %r10, 5
        blt     1f
        stw     %r7, 20(%r9)
        cmpwi   %r10, 6
        blt     1f
        stw     %r8, 24(%r9)
1:      andi.   %r10, %r0, 0x200
        beq     2f
        mfcr    %r10
        rlwinm  %r10, %r10, 0, 6, 6
        stw     %r10, 32(%r9)
2:      andi.   %r10, %r0, 0x100
        beq     3f
        stfd    %f1, 40(%r9)
3:      slwi    %r10, %r12, 2
        add     %r10, %r10, %r11
        lwz     %r3, 0x40(%r10)
        lfs     %f1, 0x30(%r11)
        addi    %r12, %r12, 1
        stw     %r12, 0(%r11)
        blr
