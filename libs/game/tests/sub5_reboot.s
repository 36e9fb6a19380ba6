# Run and Callback of the reboot unit as guest code at their real addresses
# (linked at Run, 0x803480F8); Callback is checked in lockstep, Run's two
# calls return to 0x80348110 and 0x80348114.

        .set    BASE, 0x803480F8

        .text
start:
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    ICFlashInvalidate, start + (0x8034490C - BASE)

        .globl  Run, Callback
# r3 the address to go on at.
Run:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      OSDisableInterrupts
        bl      ICFlashInvalidate
        mtlr    %r31
        blr

        .org    0x80348138 - BASE
Callback:
        li      %r0, 1
        lis     %r3, 0x804D
        stw     %r0, 0x7398(%r3)
        blr
