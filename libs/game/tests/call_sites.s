# A caller with two calls to one target and one to another, for the
# return-address resolver.
        .text
        .globl caller, target, other, caller_end
caller:
        mflr    0
        bl      target
        nop
        bl      other
        bl      target
        blr
caller_end:
target:
        blr
other:
        blr
# Calls through pointers and a tail branch, after a call of `other` that
# comes before the first call of `target`.
        .globl dispatcher, dispatcher_end
dispatcher:
        bl      other
        bl      target
        blrl
        bctrl
        b       target
dispatcher_end:
