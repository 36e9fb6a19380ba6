# The parasol's opening check and its physics at their guest addresses,
# written from their steps. 0.0 lies at r2-0x6000, where the tests place it.
        .globl  ftCo_800CEE70
        .globl  ftCo_ItemParasolOpen_Phys
        .text
        .set    BASE, 0x800CEE70
        .set    zero, -0x6000
        .set    cd, -0x514C
        .include "sub24d_guest.inc"

start:
ftCo_800CEE70:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r7, 0x2C(%r3)
        lbz     %r8, 0x2221(%r7)
        rlwinm. %r0, %r8, 30, 31, 31
        bne     4f
        rlwinm. %r0, %r8, 0, 31, 31
        bne     2f
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x624(%r7)
        lfs     %f0, 0x594(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     4f
2:      lfs     %f1, 0x84(%r7)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     4f
        mr      %r3, %r31
        bl      ftGetParasolStatus
        cmpwi   %r3, 6
        bne     4f
        mr      %r3, %r31
        bl      ft_800CEF08
        li      %r3, 1
        b       9f
4:      li      %r3, 0
9:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800CEF08
        pad_to  0x800CF1A0
ftCo_ItemParasolOpen_Phys:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x590(%r3)
        lfs     %f1, 0x16C(%r31)
        lfs     %f2, 0x170(%r31)
        fmuls   %f1, %f1, %f0
        fmuls   %f2, %f2, %f0
        mr      %r3, %r31
        bl      ftCommon_Fall
        lfs     %f1, 0x620(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, 0x620(%r31)
        fneg    %f1, %f0
        b       2f
1:      lfs     %f1, 0x620(%r31)
2:      lwz     %r3, cd(%r13)
        lfs     %f0, 0x258(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     3f
        lfs     %f1, 0x620(%r31)
        lfs     %f0, 0x174(%r31)
        lfs     %f2, 0x58C(%r3)
        fmuls   %f0, %f1, %f0
        fmuls   %f1, %f2, %f0
        lfs     %f3, 0x620(%r31)
        lfs     %f0, 0x17C(%r31)
        lfs     %f4, 0x58C(%r3)
        fmuls   %f0, %f3, %f0
        fmuls   %f2, %f4, %f0
        b       4f
3:      lfs     %f1, zero(%r2)
        fmr     %f2, %f1
4:      lfs     %f3, 0x180(%r31)
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_AccelToVelClamped
        lwz     %r31, 20(%r1)
        leave   24
