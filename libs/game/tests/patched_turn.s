# The Turn state's interrupt check as the guest has it, written from its
# blocks, and the playback code that commits a turn at once on a fast raw
# stick flick and mirrors it onto the slot's second fighter.
        .text
        .globl  ftCo_Turn_IASA
ftCo_Turn_IASA:                         # 0x800C99F8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2358(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0x668(%r31)        # 0x800C9A20
        lwz     %r0, 0x235C(%r31)
        or      %r0, %r3, %r0
        stw     %r0, 0x668(%r31)
1:      lwz     %r0, 0x2340(%r31)       # 0x800C9A30
        cmpwi   %r0, 0
        bne     2f
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)         # 0x800C9A44: the patch site
2:      .irp    check, ftCo_SpecialS_CheckInput, ftCo_800D68C0, ftCo_Attack100_CheckInput, ftCo_Catch_CheckInput, ftCo_AttackS4_CheckInput, ftCo_AttackHi4_CheckInput, ftCo_AttackLw4_CheckInput, ftCo_AttackS3_CheckInput, ftCo_AttackHi3_CheckInput, ftCo_AttackLw3_CheckInput, ftCo_Attack1_CheckInput
        mr      %r3, %r30
        bl      \check
        cmpwi   %r3, 0
        bne     9f
        .endr
        lwz     %r0, 0x2340(%r31)       # 0x800C9AF8
        cmpwi   %r0, 0
        bne     3f
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
3:      .irp    check, ftCo_80091A4C, ftCo_800DE9D8, ftCo_Jump_CheckInput
        mr      %r3, %r30               # from 0x800C9B10
        bl      \check
        cmpwi   %r3, 0
        bne     9f
        .endr
        mr      %r3, %r30               # 0x800C9B40
        bl      fn_800C9C2C
        lwz     %r0, 0x2358(%r31)       # 0x800C9B48
        cmpwi   %r0, 0
        beq     4f
        lfs     %f1, 0x2348(%r31)
        lfs     %f0, -27484(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     4f
        lfs     %f1, 0x620(%r31)        # 0x800C9B64
        lfs     %f0, 0x2344(%r31)
        lwz     %r3, -0x514C(%r13)
        fmuls   %f1, %f1, %f0
        lfs     %f0, 0x3C(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    eq, gt, eq
        bne     4f
        mr      %r3, %r30               # 0x800C9B84
        li      %r4, 0
        bl      ftCo_Dash_Enter
4:      lwz     %r0, 0x668(%r31)        # 0x800C9B90
        rlwinm. %r0, %r0, 0, 23, 23
        beq     5f
        lwz     %r0, 0x235C(%r31)
        ori     %r0, %r0, 0x100
        stw     %r0, 0x235C(%r31)
5:      lwz     %r0, 0x668(%r31)        # 0x800C9BA8
        rlwinm. %r0, %r0, 0, 22, 22
        beq     6f
        lwz     %r0, 0x235C(%r31)
        ori     %r0, %r0, 0x200
        stw     %r0, 0x235C(%r31)
6:      lwz     %r0, 0x2358(%r31)       # 0x800C9BC0
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2358(%r31)
9:      lwz     %r0, 28(%r1)            # 0x800C9BD4
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  dash_from_turn
dash_from_turn:
        lbz     %r9, 0x221F(%r31)
        stfs    %f0, 0x2C(%r31)
        rlwinm. %r10, %r9, 0, 28, 28
        bne     9f
        lwz     %r9, 0x894(%r31)
        lis     %r10, 0x4000
        cmpw    %r9, %r10
        bne     9f
        lfs     %f12, 0x620(%r31)
        fmuls   %f0, %f0, %f12
        lwz     %r9, -0x514C(%r13)
        lfs     %f12, 0x3C(%r9)
        fcmpu   %cr0, %f0, %f12
        blt     9f
        lbz     %r9, 0x670(%r31)
        cmplwi  %r9, 1
        bgt     9f
        lis     %r8, 0x8007
        lbz     %r7, 0x618(%r31)
        addi    %r8, %r8, -0x4BA0
        lwz     %r9, 0(%r8)
        slwi    %r9, %r9, 6
        srawi   %r9, %r9, 6
        addi    %r9, %r9, 4
        add     %r9, %r9, %r8
        mulli   %r10, %r7, 12
        add     %r10, %r9, %r10
        lbz     %r10, 8(%r10)
        mulli   %r7, %r7, 6
        add     %r4, %r7, %r10
        addi    %r10, %r10, -2
        clrlwi  %r10, %r10, 30
        slwi    %r4, %r4, 1
        add     %r7, %r7, %r10
        lbzx    %r4, %r9, %r4
        slwi    %r7, %r7, 1
        lbzx    %r7, %r9, %r7
        extsb   %r4, %r4
        extsb   %r7, %r7
        subf    %r7, %r7, %r4
        mullw   %r7, %r7, %r7
        cmpwi   %r7, 5625
        ble     9f
        stwu    %r1, -8(%r1)
        li      %r9, 1
        stw     %r9, 0x2340(%r31)
        stw     %r9, 0x2358(%r31)
        li      %r4, 1
        lbz     %r3, 0xC(%r31)
        lis     %r9, 0x8003
        ori     %r9, %r9, 0x418C
        mtctr   %r9
        bctrl
        cmpwi   %r3, 0
        beq     8f
        lwz     %r9, 0x2C(%r3)
        lwz     %r9, 0x1ECC(%r9)
        lwz     %r10, 0x2C(%r31)
        stw     %r10, 0x18(%r9)
        srwi    %r10, %r10, 31
        addi    %r10, %r10, 0x7F
        stb     %r10, 6(%r9)
8:      addi    %r1, %r1, 8
9:      .long   0
