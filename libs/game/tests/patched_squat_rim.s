# The crouch's stand-up input check as the guest has it, written from its
# steps (the squat threshold's load at 0x800D65EC, the patch site).
        .text
        .globl  ftCo_SquatRv_CheckInput
ftCo_SquatRv_CheckInput:                # 0x800D65D8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, -0x514C(%r13)      # p_ftCommonData
        lwz     %r5, 0x2C(%r3)          # the Fighter
        lfs     %f0, 0x94(%r4)          # 0x800D65EC: the patch site
        lfs     %f1, 0x624(%r5)         # stick Y
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        ble     1f                      # not above (a NaN is not)
        bl      ftCo_SquatRv_Enter      # returns to 0x800D6604
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      lwz     %r0, 0xC(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
