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
