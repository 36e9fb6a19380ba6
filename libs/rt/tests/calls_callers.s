# Callers whose guest code holds the calls that call_indirect looks for.
        .text
        .globl callee
callee:
        blr

        .globl other_callee
other_callee:
        blr

        .globl one_call
one_call:                   # one bl to callee, one to another function
        mflr    0
        bl      other_callee
        .globl one_call_site
one_call_site:
        bl      callee
        .globl one_call_return
one_call_return:
        mtlr    0
        blr
        .globl one_call_end
one_call_end:

        .globl two_calls
two_calls:                  # two bl to callee cannot be told apart
        bl      callee
        nop
        bl      callee
        blr
        .globl two_calls_end
two_calls_end:

        .globl branch_only
branch_only:                # a plain branch is no call
        b       callee
        bctrl
        .globl branch_only_pointer_return
branch_only_pointer_return:
        blr
        .globl branch_only_end
branch_only_end:

        .globl two_pointer_calls
two_pointer_calls:          # a blrl and a bctrl cannot be told apart
        blrl
        bl      callee
        bctrl
        blr
        .globl two_pointer_calls_end
two_pointer_calls_end:

        .globl forward_call
forward_call:               # a bl with a positive displacement
        nop
        bl      late_callee
        .globl forward_call_return
forward_call_return:
        blr
        .globl forward_call_end
forward_call_end:

        .globl late_callee
late_callee:
        blr

        .globl saving_callee
saving_callee:              # stores LR into its caller's frame
        mflr    0
        stw     0, 4(1)
        stwu    1, -16(1)
        addi    1, 1, 16
        blr

        .globl calls_saving_callee
calls_saving_callee:
        bl      saving_callee
        .globl calls_saving_callee_return
calls_saving_callee_return:
        blr
        .globl calls_saving_callee_end
calls_saving_callee_end:
