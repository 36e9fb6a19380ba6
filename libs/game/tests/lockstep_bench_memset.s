# Guest code at a function the guest tables know (memset's address), run
# interpreted by the bench tests: it calls the stand-in `callee` itself.
        .text
start:
        .set    callee, start + (0x80600080 - 0x80003100)
        .globl  memset
memset:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        bl      callee
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
