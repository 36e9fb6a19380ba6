# The in-place dodge entry and its two stick checks as the guest has them,
# written from their blocks, and the replay's platform stick-radius code.
        .text
        .set    CD, -0x514C
        .globl  ftCo_80099794
ftCo_80099794:                          # 0x80099794
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x65C(%r4)
        rlwinm. %r0, %r0, 0, 0, 0
        beq     3f
        lwz     %r5, CD(%r13)           # 0x800997B0
        lfs     %f1, 0x624(%r4)
        lfs     %f0, 0x314(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    eq, lt, eq
        bne     1f
        lbz     %r4, 0x671(%r4)         # 0x800997C8
        lwz     %r0, 0x318(%r5)
        cmpw    %r4, %r0
        bge     1f
        li      %r0, 1
        b       2f
1:      li      %r0, 0                  # 0x800997E0
2:      cmpwi   %r0, 0
        beq     3f
        bl      ftCo_80099894           # 0x800997EC
        li      %r3, 1
        b       4f
3:      li      %r3, 0                  # 0x800997F8
4:      lwz     %r0, 0xC(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .globl  ftCo_8009980C
ftCo_8009980C:                          # 0x8009980C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r5, CD(%r13)
        lwz     %r3, 0x2C(%r3)
        lfs     %f0, 0x314(%r5)
        lfs     %f1, 0x624(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    eq, lt, eq
        bne     1f
        lbz     %r4, 0x671(%r3)         # 0x8009983C
        lwz     %r0, 0x318(%r5)
        cmpw    %r4, %r0
        bge     1f
        li      %r0, 1
        b       2f
1:      li      %r0, 0                  # 0x80099854
2:      cmpwi   %r0, 0
        bne     3f
        bl      ftCo_800DF8E8           # 0x80099860
        cmpwi   %r3, 0
        beq     4f
3:      mr      %r3, %r31               # 0x8009986C
        bl      ftCo_80099894
        li      %r3, 1
        b       5f
4:      li      %r3, 0                  # 0x8009987C
5:      lwz     %r0, 0x1C(%r1)
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr

        .globl  ftCo_80099894
ftCo_80099894:                          # 0x80099894
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        lwz     %r4, 0x2C(%r3)          # 0x800998A4: the patch site
        lwz     %r0, 4(%r4)
        mr      %r31, %r4
        cmpwi   %r0, 14
        beq     1f
        b       2f
1:      bl      ftCo_80099954           # 0x800998BC
        b       3f
2:      bl      ftCo_800998EC           # 0x800998C4
3:      mr      %r3, %r31               # 0x800998C8
        li      %r4, 23
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r0, 0x1C(%r1)
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr

        # The injected code, copied where a test places it; its constants
        # and scratch stand at 0x04 to 0x14.
        .globl  stick_radius
stick_radius:
        bl      8f
        .long   0, 0, 0, 0, 0
9:      fabs    %f1, %f1                # 0x18: the stick value in stick units
        lfs     %f2, 4(%r6)
        lfs     %f3, 8(%r6)
        fmsubs  %f1, %f1, %f2, %f3
        fctiwz  %f1, %f1
        stfd    %f1, 0xC(%r6)
        lwz     %r7, 0x10(%r6)
        addi    %r7, %r7, 2
        blr
8:      lwz     %r4, 0x2C(%r3)          # 0x3C
        mflr    %r6
        lwz     %r5, CD(%r13)
        lfs     %f0, 0x63C(%r4)
        lfs     %f1, 0x314(%r5)
        fcmpo   %cr0, %f0, %f1
        ble     7f
        lbz     %r0, 0x670(%r4)
        lwz     %r7, 0x320(%r5)
        cmpw    %r0, %r7
        blt     7f
        lfs     %f1, 0x624(%r4)
        lfs     %f0, 0(%r6)
        fcmpo   %cr0, %f1, %f0
        ble     7f
        lwz     %r0, 0x83C(%r4)
        cmpwi   %r0, -1
        beq     7f
        lwz     %r0, 0x840(%r4)
        rlwinm. %r0, %r0, 0, 23, 23
        beq     7f
        bl      9b
        mullw   %r0, %r7, %r7
        lfs     %f1, 0x620(%r4)
        bl      9b
        mullw   %r7, %r7, %r7
        add     %r0, %r0, %r7
        cmpwi   %r0, 0x1900
        ble     7f
        lwz     %r7, 0x1C(%r1)
        addi    %r1, %r1, 0x18
        addi    %r7, %r7, 8
        mtlr    %r7
        blr
7:      .long   0                       # 0xC4: the branch back
