# The guest's inline single-precision square root and its inline absolute
# value through a stack slot, as the compiler places them inside their
# callers, wrapped as small functions (f1 = x, r3 = the slot) for the tests
# of the host routines that stand in for them.

# f1 = the root of f1 (above zero): the reciprocal-root estimate, three
# Newton steps, the product with x rounded to single.
        .macro  sqrt_steps
        lis     %r4, .Lconstants@ha
        addi    %r4, %r4, .Lconstants@l
        frsqrte %f2, %f1
        lfd     %f3, 0(%r4)             # 0.5
        lfd     %f4, 8(%r4)             # 3.0
        .rept   3
        fmul    %f5, %f3, %f2           # 0.5·g
        fmul    %f6, %f2, %f2           # g·g
        fnmsub  %f6, %f1, %f6, %f4      # 3 - x·g·g
        fmul    %f2, %f5, %f6
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        .endm

# CR0 from x against +0: the root is taken only above zero (not for NaNs).
        .macro  above_zero
        lis     %r4, .Lconstants@ha
        addi    %r4, %r4, .Lconstants@l
        lfd     %f0, 16(%r4)
        fcmpu   %cr0, %f1, %f0
        .endm

        .text
        .globl  sqrtf_inline, sqrtf_to_slot, fabsf_slot

sqrtf_inline:
        above_zero
        ble     1f
        sqrt_steps
1:      blr

sqrtf_to_slot:
        above_zero
        ble     1f
        sqrt_steps
        stfs    %f1, 0(%r3)
        lfs     %f1, 0(%r3)
1:      blr

fabsf_slot:
        stfs    %f1, 0(%r3)
        lwz     %r0, 0(%r3)
        clrlwi  %r0, %r0, 1
        stw     %r0, 0(%r3)
        lfs     %f1, 0(%r3)
        blr

        .balign 8
.Lconstants:
        .double 0.5, 3.0, 0.0
