# Callees of the heap allocation for the lockstep runs, at their guest
# addresses (linked at 0x80014FC8): the block allocator answers a record
# whose second word is an ARAM address, the OS and engine functions answer
# fixed values.

        .set    BASE, 0x80014FC8
        .text
        # The labels stay local: global names here would hide the guest
        # functions at these addresses as callees.

        .org    0x80014FC8 - BASE
block_alloc:
        lis     3, 0x8065
        lis     0, 0x0034
        ori     0, 0, 0x5600
        stw     0, 4(3)
        blr

        .org    0x80347364 - BASE
        li      3, 0xC0
        blr
        .org    0x8034738C - BASE
        blr
        .org    0x80375404 - BASE
        lis     3, 0x8067
        blr
        .org    0x8037540C - BASE
        blr
        .org    0x8037F1E4 - BASE
        addi    3, 3, 0x20
        oris    3, 3, 0x8066
        blr
