# _TUL_ObjAllocForgetMemory: alloc_datas (r13 - 0x3FC0) = 0.
        .section .t_forget, "ax"
        .globl  _TUL_ObjAllocForgetMemory
_TUL_ObjAllocForgetMemory:
        li      %r0, 0
        stw     %r0, -0x3FC0(%r13)
        blr

# The compiler's out-of-line register restores (r11 = the frame's top):
# reload rN..r31, LR from the caller's frame, and return from the function.
        .section .t_savres, "ax"
        .globl  _restgpr_28_x, _restgpr_29_x, _restgpr_30_x, _restgpr_31_x
_restgpr_28_x:
        lwz     %r28, -16(%r11)
_restgpr_29_x:
        lwz     %r29, -12(%r11)
_restgpr_30_x:
        lwz     %r30, -8(%r11)
_restgpr_31_x:
        lwz     %r0, 4(%r11)
        lwz     %r31, -4(%r11)
        mtlr    %r0
        mr      %r1, %r11
        blr
        .section .note.GNU-stack, "", @progbits
