# Prologues for the scan that decides whether a port's guest code stores LR
# into its caller's frame.
        .text
        .globl lr_before_frame
lr_before_frame:            # stores LR at 4(r1) before opening the frame
        mflr    0
        stw     0, 4(1)
        stwu    1, -32(1)
        blr

        .globl lr_after_frame
lr_after_frame:             # stores LR at frame + 4 after opening it
        mflr    0
        stwu    1, -32(1)
        stw     0, 36(1)
        blr

        .globl lr_into_own_frame
lr_into_own_frame:          # saves LR in its own frame, not the caller's
        stwu    1, -32(1)
        mflr    0
        stw     0, 20(1)
        blr

        .globl branch_first
branch_first:               # a return before any store of r0
        mflr    0
        blr
        stw     0, 4(1)

        .globl store_before_mflr
store_before_mflr:          # stw r0 before the mflr is an ordinary store
        stw     0, 4(1)
        mflr    0
        stwu    1, -16(1)
        stw     0, 20(1)
        blr

        .globl no_decision
no_decision:                # 16 words without a decision
        mflr    0
        .rept 15
        addi    3, 3, 1
        .endr
        stw     0, 4(1)
        blr

        .globl conditional_branch
conditional_branch:
        mflr    0
        beq     0, 1f
1:      stw     0, 4(1)
        blr
