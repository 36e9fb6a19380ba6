# A random free spawn point of the stage, at its guest address with its
# blocks where the item code has them: entry 0x8026CB3C, the point test at
# 0x8026CB54 and its no-point exit at 0x8026CB5C, the collision query at
# 0x8026CB64, its test at 0x8026CB74, the answers at 0x8026CB7C and
# 0x8026CB84, the exit at 0x8026CB88. The unit's 0.0 lies at 0x804DC6A0.
        .text
        .globl  it_8026CB3C
        .set    BASE, 0x8026CB3C

        .macro  at addr
        .if     . - it_8026CB3C != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

it_8026CB3C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      Stage_80224FDC
        at      0x8026CB54
        cmpwi   %r3, 0
        bne     query
        at      0x8026CB5C
        li      %r3, 0
        b       exit
query:
        at      0x8026CB64
        lfs     %f0, 0x804DC6A0 - 0x804DF9E0(%r2)
        stfs    %f0, 8(%r31)
        mr      %r3, %r31
        bl      mpColl_8004D024
        at      0x8026CB74
        cmpwi   %r3, 0
        beq     free
        at      0x8026CB7C
        li      %r3, 0
        b       exit
free:
        at      0x8026CB84
        li      %r3, 1
exit:
        at      0x8026CB88
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
