# Where a callee sends the trophy scene's entry back to by rewriting its
# saved LR: it records its arrival and returns to the entry's own caller,
# whose address the callee kept.
        .globl  scene_entry_resume
        .text
scene_entry_resume:
        lis %r4, 0x80B1
        li %r0, 1
        stw %r0, 0x0F00(%r4)
        lwz %r0, 0x0F04(%r4)
        mtlr %r0
        blr
