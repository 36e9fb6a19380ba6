# The sound test's set-up and group selection as guest code at their guest
# addresses, written from their steps (the guest compiler's integer-float
# conversions through stack slots), for the lockstep tests of their ports.
# The conversion's magic double is read through r2 from where the tests
# write it; the archive loader is linked by address.

        .set    BASE, 0x802FF7DC
        .set    MAGIC, 0x7000           # 0x4330000080000000
        .set    ENTRIES, 0x803F9FA4
        .set    RECORD, 0x804D6DA8 - 0x804DB6A0
        .set    GROUP, 0x804D6DB0 - 0x804DB6A0
        .set    SOUND, 0x804D6DB4 - 0x804DB6A0

        .globl  un_802FF7DC, un_802FF9DC

# The integer in \reg as a single stored at \off(r31) (r0, f0, f1 scratch).
        .macro  store_single reg, off
        xoris   %r0, \reg, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, MAGIC(%r2)
        lfd     %f0, 16(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, \off(%r31)
        .endm

un_802FF7DC:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        lis     %r3, 0x803FA104@ha
        addi    %r3, %r3, 0x803FA104@l
        addi    %r4, %r13, RECORD
        lis     %r5, 0x803FA110@ha
        addi    %r5, %r5, 0x803FA110@l
        li      %r6, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        lis     %r31, ENTRIES@ha
        addi    %r31, %r31, ENTRIES@l
        lwz     %r3, RECORD(%r13)
        lwz     %r3, 0(%r3)
        store_single %r3, 0x38
        lwz     %r3, RECORD(%r13)
        lwz     %r0, 4(%r3)
        stw     %r0, 0x2C(%r31)
        lwz     %r3, RECORD(%r13)
        lwz     %r0, 8(%r3)
        stw     %r0, 0xCC(%r31)
        lwz     %r3, RECORD(%r13)
        lwz     %r0, 12(%r3)
        stw     %r0, 0xEC(%r31)
        lwz     %r3, RECORD(%r13)
        lwz     %r3, 16(%r3)
        store_single %r3, 0xF8
        lwz     %r3, RECORD(%r13)
        lwz     %r0, 28(%r3)
        stw     %r0, 0x10C(%r31)
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x802FF9DC - BASE
un_802FF9DC:
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        li      %r0, 0
        stw     %r0, SOUND(%r13)
        li      %r5, 0
        b       2f
1:      lwz     %r3, RECORD(%r13)
        lwz     %r3, 24(%r3)
        slwi    %r6, %r5, 2
        lwzx    %r6, %r3, %r6
        lwz     %r7, SOUND(%r13)
        add     %r7, %r7, %r6
        stw     %r7, SOUND(%r13)
        addi    %r5, %r5, 1
2:      lwz     %r0, GROUP(%r13)
        cmpw    %r5, %r0
        blt     1b
        lis     %r31, ENTRIES@ha
        addi    %r31, %r31, ENTRIES@l
        lwz     %r3, SOUND(%r13)
        store_single %r3, 0xF4
        lwz     %r3, RECORD(%r13)
        lwz     %r3, 24(%r3)
        lwz     %r4, GROUP(%r13)
        slwi    %r4, %r4, 2
        lwzx    %r4, %r3, %r4
        lwz     %r3, SOUND(%r13)
        add     %r3, %r3, %r4
        store_single %r3, 0xF8
        li      %r3, 0
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        blr
        .org    0x802FFB58 - BASE
