# The guard hitlag nudge as the guest has it, written from its blocks, and
# the playback code that lets a fast raw stick movement nudge too.
        .text
        .globl  ftCo_80093240
ftCo_80093240:                          # 0x80093240
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221A(%r4)
        rlwinm. %r0, %r0, 27, 31, 31
        beqlr
        lwz     %r0, 0xE0(%r4)          # 0x80093250
        cmpwi   %r0, 0
        bnelr
        lfs     %f2, 0x620(%r4)         # 0x8009325C
        lfs     %f0, -0x74A8(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     1f
        fneg    %f1, %f2                # 0x8009326C
        b       2f
1:      fmr     %f1, %f2                # 0x80093274
2:      lwz     %r5, -0x514C(%r13)      # 0x80093278
        lfs     %f0, 0x4B0(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    eq, gt, eq
        bnelr
        lbz     %r3, 0x670(%r4)         # 0x8009328C
        lwz     %r0, 0x4B4(%r5)
        cmpw    %r3, %r0                # 0x80093294: the patch site
        bgelr
        lfs     %f0, 0x4B8(%r5)         # 0x8009329C
        li      %r0, 254
        lfs     %f3, 0x4C0(%r5)
        fmuls   %f2, %f2, %f0
        lfs     %f1, 0x848(%r4)
        lfs     %f0, 0xB0(%r4)
        fmuls   %f2, %f3, %f2
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 0xB0(%r4)
        lfs     %f1, 0x844(%r4)
        lfs     %f0, 0xB4(%r4)
        fneg    %f1, %f1
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 0xB4(%r4)
        stb     %r0, 0x670(%r4)
        blr

        # The injected code, copied where a test places it.
        .globl  history_nudge
history_nudge:
        cmpw    %r3, %r0
        blt     9f
        lbz     %r9, 0x673(%r4)
        lis     %r6, 0x6000
        cmplwi  %r9, 1
        bgt     8f
        lfs     %f12, 0x628(%r4)
        lfs     %f0, 0x4B0(%r5)
        fcmpu   %cr0, %f12, %f0
        bge     8f
        lis     %r8, 0x8007
        lbz     %r10, 0x618(%r4)
        addi    %r8, %r8, -0x52F0
        lwzu    %r9, 0x750(%r8)
        slwi    %r9, %r9, 6
        srawi   %r9, %r9, 6
        addi    %r9, %r9, 4
        add     %r9, %r9, %r8
        mulli   %r8, %r10, 0xC
        mulli   %r10, %r10, 6
        add     %r8, %r9, %r8
        lbz     %r8, 8(%r8)
        add     %r7, %r10, %r8
        addi    %r8, %r8, -2
        clrlwi  %r8, %r8, 0x1E
        slwi    %r7, %r7, 1
        add     %r10, %r10, %r8
        lbzx    %r7, %r9, %r7
        slwi    %r10, %r10, 1
        lbzx    %r9, %r9, %r10
        extsb   %r7, %r7
        extsb   %r9, %r9
        subf    %r9, %r9, %r7
        mullw   %r9, %r9, %r9
        cmpwi   %r9, 0xF04
        ble     8f
        lis     %r6, 0x8000
8:      mtocrf  0x80, %r6
9:      nop
        .long   0
