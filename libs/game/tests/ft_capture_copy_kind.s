# The call site of the kind the swallower copies, at its guest address: the
# port finds its return address here. Its tests run the port alone.
        .globl  ftCo_800BD9E0
        .text
ftCo_800BD9E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        bl      ftCo_800BDA50
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
