# The shield platform-drop check as the guest has it, written from its
# blocks, and the playback code that passes the stick test on a quick push.
        .text
        .globl  ftCo_8009A080
ftCo_8009A080:                          # 0x8009A080
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stw     %r31, 0x24(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x65C(%r4)
        rlwinm. %r0, %r0, 0, 0, 0
        beq     5f
        lwz     %r5, -0x514C(%r13)      # 0x8009A0A4
        lfs     %f1, 0x624(%r4)
        lfs     %f0, 0x464(%r5)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        cror    eq, lt, eq              # 0x8009A0B8: the patch site
        bne     2f
        lbz     %r3, 0x671(%r4)         # 0x8009A0C0
        lis     %r0, 0x4330
        lfd     %f2, -0x7340(%r2)
        stw     %r3, 0x1C(%r1)
        lfs     %f0, 0x468(%r5)
        stw     %r0, 0x18(%r1)
        lfd     %f1, 0x18(%r1)
        fsubs   %f1, %f1, %f2
        fcmpo   %cr0, %f1, %f0
        bge     2f
        addi    %r3, %r4, 0x6F0         # 0x8009A0E8
        bl      mpColl_IsOnPlatform
        cmpwi   %r3, 0
        beq     2f
        li      %r0, 1
        b       3f
2:      li      %r0, 0                  # 0x8009A100
3:      cmpwi   %r0, 0
        beq     5f
        mr      %r3, %r31
        bl      ftCo_8009A228
        li      %r3, 1
        b       6f
5:      li      %r3, 0                  # 0x8009A11C
6:      lwz     %r0, 0x2C(%r1)
        lwz     %r31, 0x24(%r1)
        addi    %r1, %r1, 0x28
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  quick_push
quick_push:
        cror    eq, lt, eq
        beq     1f
        lis     %r9, 0x8007
        lbz     %r8, 0x618(%r4)
        addi    %r9, %r9, -0x52F0
        lwz     %r10, 0x750(%r9)
        mulli   %r8, %r8, 12
        addi    %r9, %r9, 0x754
        slwi    %r10, %r10, 6
        srawi   %r10, %r10, 6
        add     %r9, %r9, %r10
        add     %r9, %r9, %r8
        lbz     %r9, 9(%r9)
        cmplwi  %r9, 1
        ble     2f
        crset   eq
1:      b       3f
2:      crclr   eq
        nop
3:      .long   0
