# The compiler's out-of-line floating-point register save and restore for the
# guest code of the codec tests: r11 is the caller's frame; fN..f31 lie below
# it; the restore ends with LR from its save word and r1 = r11.
        .section .text.savefpr, "ax"
        .globl  _savefpr_14
_savefpr_14:
        stfd    %f14, -144(%r11)
        .globl  _savefpr_15
_savefpr_15:
        stfd    %f15, -136(%r11)
        .globl  _savefpr_16
_savefpr_16:
        stfd    %f16, -128(%r11)
        .globl  _savefpr_17
_savefpr_17:
        stfd    %f17, -120(%r11)
        .globl  _savefpr_18
_savefpr_18:
        stfd    %f18, -112(%r11)
        .globl  _savefpr_19
_savefpr_19:
        stfd    %f19, -104(%r11)
        .globl  _savefpr_20
_savefpr_20:
        stfd    %f20, -96(%r11)
        .globl  _savefpr_21
_savefpr_21:
        stfd    %f21, -88(%r11)
        .globl  _savefpr_22
_savefpr_22:
        stfd    %f22, -80(%r11)
        .globl  _savefpr_23
_savefpr_23:
        stfd    %f23, -72(%r11)
        .globl  _savefpr_24
_savefpr_24:
        stfd    %f24, -64(%r11)
        .globl  _savefpr_25
_savefpr_25:
        stfd    %f25, -56(%r11)
        .globl  _savefpr_26
_savefpr_26:
        stfd    %f26, -48(%r11)
        .globl  _savefpr_27
_savefpr_27:
        stfd    %f27, -40(%r11)
        .globl  _savefpr_28
_savefpr_28:
        stfd    %f28, -32(%r11)
        .globl  _savefpr_29
_savefpr_29:
        stfd    %f29, -24(%r11)
        .globl  _savefpr_30
_savefpr_30:
        stfd    %f30, -16(%r11)
        .globl  _savefpr_31
_savefpr_31:
        stfd    %f31, -8(%r11)
        blr
        .globl  _restfpr_14_x
_restfpr_14_x:
        lfd     %f14, -144(%r11)
        .globl  _restfpr_15_x
_restfpr_15_x:
        lfd     %f15, -136(%r11)
        .globl  _restfpr_16_x
_restfpr_16_x:
        lfd     %f16, -128(%r11)
        .globl  _restfpr_17_x
_restfpr_17_x:
        lfd     %f17, -120(%r11)
        .globl  _restfpr_18_x
_restfpr_18_x:
        lfd     %f18, -112(%r11)
        .globl  _restfpr_19_x
_restfpr_19_x:
        lfd     %f19, -104(%r11)
        .globl  _restfpr_20_x
_restfpr_20_x:
        lfd     %f20, -96(%r11)
        .globl  _restfpr_21_x
_restfpr_21_x:
        lfd     %f21, -88(%r11)
        .globl  _restfpr_22_x
_restfpr_22_x:
        lfd     %f22, -80(%r11)
        .globl  _restfpr_23_x
_restfpr_23_x:
        lfd     %f23, -72(%r11)
        .globl  _restfpr_24_x
_restfpr_24_x:
        lfd     %f24, -64(%r11)
        .globl  _restfpr_25_x
_restfpr_25_x:
        lfd     %f25, -56(%r11)
        .globl  _restfpr_26_x
_restfpr_26_x:
        lfd     %f26, -48(%r11)
        .globl  _restfpr_27_x
_restfpr_27_x:
        lfd     %f27, -40(%r11)
        .globl  _restfpr_28_x
_restfpr_28_x:
        lfd     %f28, -32(%r11)
        .globl  _restfpr_29_x
_restfpr_29_x:
        lfd     %f29, -24(%r11)
        .globl  _restfpr_30_x
_restfpr_30_x:
        lfd     %f30, -16(%r11)
        .globl  _restfpr_31_x
_restfpr_31_x:
        lwz     %r0, 4(%r11)
        lfd     %f31, -8(%r11)
        mtlr    %r0
        mr      %r1, %r11
        blr
        .section .note.GNU-stack, "", @progbits
