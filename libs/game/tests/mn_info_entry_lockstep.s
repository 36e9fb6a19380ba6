# The information page's entry as guest code at its guest address, written
# from its steps: the menu ids, the sections loaded by a variadic call with
# its last name and terminator on the stack, the order, the page GObj and
# record, the page title (five floats, its scale) and the input GObj.

        .set    K, -0x200               # r2 + K: the constants, see the test
        .set    SDA, 0x804DB6A0         # r13

        .globl  mnInfo_80252758

# The proc in r3: its 2-bit group field from the low bits of 0x804D783F.
        .macro  set_group
        lbz     %r0, 0x804D783F - SDA(%r13)
        lbz     %r4, 0x0D(%r3)
        rlwimi  %r4, %r0, 4, 26, 27
        stb     %r4, 0x0D(%r3)
        .endm

mnInfo_80252758:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stmw    %r29, 28(%r1)
        li      %r0, 5
        sth     %r0, 0x804D6BC8 - SDA(%r13)
        lis     %r31, 0x804A04F0@ha
        addi    %r31, %r31, 0x804A04F0@l
        lbz     %r0, 0(%r31)
        stb     %r0, 1(%r31)
        li      %r0, 29
        stb     %r0, 0(%r31)
        li      %r0, 0
        sth     %r0, 2(%r31)
        lis     %r9, 0x803EFC6C@ha      # the four names share it
        addi    %r0, %r9, 0x803EFCC0@l
        stw     %r0, 8(%r1)
        li      %r0, 0
        stw     %r0, 12(%r1)
        lwz     %r3, 0x804D6BB8 - SDA(%r13)
        lis     %r4, 0x804A0958@ha
        addi    %r4, %r4, 0x804A0958@l
        addi    %r5, %r9, 0x803EFC6C@l
        addi    %r6, %r4, 4
        addi    %r7, %r9, 0x803EFC84@l
        addi    %r8, %r4, 8
        addi    %r9, %r9, 0x803EFCA0@l
        addi    %r10, %r4, 12
        crclr   6
        bl      lbArchive_LoadSections
        bl      mnInfo_80251AFC
        li      %r3, 6
        li      %r4, 7
        li      %r5, 128
        bl      GObj_Create
        stw     %r3, 0x804D6C78 - SDA(%r13)
        mr      %r30, %r3
        li      %r3, 44
        bl      TUL_MemAlloc
        mr.     %r31, %r3
        bne     1f
        lis     %r3, 0x803EFC3C@ha
        addi    %r3, %r3, 0x803EFC3C@l
        crclr   6
        bl      OSReport
        lis     %r3, 0x803EFC54@ha
        addi    %r3, %r3, 0x803EFC54@l
        li      %r4, 615
        lis     %r5, 0x803EFC60@ha
        addi    %r5, %r5, 0x803EFC60@l
        bl      __assert
1:      mr      %r3, %r31
        bl      mnInfo_80252720
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 0x8037F1B0@ha
        addi    %r5, %r5, 0x8037F1B0@l
        mr      %r6, %r31
        bl      GObj_InitUserData
        mr      %r3, %r30
        lis     %r4, 0x80252548@ha
        addi    %r4, %r4, 0x80252548@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        set_group
        lwz     %r3, 40(%r31)
        cmplwi  %r3, 0
        beq     2f
        bl      TUL_SisLib_803A5CC4
2:      li      %r3, 0
        li      %r4, 1
        lfs     %f1, K(%r2)
        lfs     %f2, K+4(%r2)
        lfs     %f3, K+8(%r2)
        lfs     %f4, K+12(%r2)
        lfs     %f5, K+16(%r2)
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 40(%r31)
        lfs     %f0, K+20(%r2)
        stfs    %f0, 36(%r3)
        stfs    %f0, 40(%r3)
        li      %r4, 163
        bl      TUL_SisLib_803A6368
        li      %r3, 0
        li      %r4, 1
        li      %r5, 128
        bl      GObj_Create
        lis     %r4, 0x80251FE4@ha
        addi    %r4, %r4, 0x80251FE4@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        set_group
        lmw     %r29, 28(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
