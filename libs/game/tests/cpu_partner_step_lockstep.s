# The CPU partner's regroup check and partner mode, written from their
# steps: the regroup check asks the compatibility check, then tests the
# air, the separation, the states, resets the detour, gates on mode 4 and
# compares the motion and the distance; the partner mode records the
# leader's input, sets the level from its damage, and either keeps or ends
# the step, or runs its own step and takes the step up.
        .text
        .macro  bit offset, reg, shift, mb
        lbz     %r0, \offset(%r31)
        rlwimi  %r0, \reg, \shift, \mb, \mb
        stb     %r0, \offset(%r31)
        .endm
        .macro  squared_sum x, y          # f0 = x*x + (y*y), single
        fmuls   \y, \y, \y
        fmadds  %f0, \x, \x, \y
        .endm
        .macro  six_twenty_five           # f1 = 25.0 x 25.0 in double
        lis     %r9, .Lc25@ha
        lfd     %f1, .Lc25@l(%r9)
        fmul    %f1, %f1, %f1
        .endm
        .globl  ftCo_800B0E98
ftCo_800B0E98:                          # 0x800B0E98
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        bl      ftCo_800B0CA8
        cmpwi   %r3, 0
        beq     .Lno
        lwz     %r0, 0xE0(%r30)
        cmpwi   %r0, 1
        beq     .Lno
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        beq     .Lno
        lbz     %r0, 0x1B83(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     .Lno
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 360
        ble     1f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 367
        blt     .Lno
1:      lwz     %r3, 0x1AA0(%r31)
        lwz     %r0, 0x1AA8(%r31)
        cmpw    %r3, %r0
        beq     2f
        lwz     %r3, 0x1AA0(%r31)
        lwz     %r0, 0x1AA4(%r31)
        cmpw    %r3, %r0
        beq     2f
        li      %r0, 0
        stw     %r0, 0x1AE8(%r31)
2:      lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        bne     3f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 14
        bne     .Lno
        b       4f
3:      li      %r3, 0
        bit     0x1B82, %r3, 5, 26
4:      lfs     %f1, 0xC8(%r31)
        lfs     %f0, 0xC8(%r30)
        lfs     %f3, 0xCC(%r31)
        lfs     %f2, 0xCC(%r30)
        fsubs   %f4, %f1, %f0
        fsubs   %f2, %f3, %f2
        squared_sum %f4, %f2
        lfs     %f1, 0x120(%r31)
        fmuls   %f1, %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bgt     .Lno
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0xB0(%r30)
        lfs     %f3, 0xB4(%r30)
        lfs     %f2, 0xB4(%r31)
        fsubs   %f4, %f1, %f0
        fsubs   %f2, %f3, %f2
        squared_sum %f4, %f2
        six_twenty_five
        fcmpo   %cr0, %f0, %f1
        bge     .Lno
        bun     .Lno
        li      %r3, 1
        b       .Lend
.Lno:   li      %r3, 0
.Lend:  lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    388
        .globl  ftCo_800B101C
ftCo_800B101C:                          # 0x800B101C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r31, %r3
        li      %r29, 1
        bit     0x1B81, %r29, 5, 26
        bit     0x1B81, %r29, 3, 28
        mr      %r3, %r31
        bl      ftCo_800A589C
        mr.     %r30, %r3
        bne     1f
        mr      %r3, %r31
        bl      ftCo_800AEFB8
        b       .Lpend
1:      mr      %r3, %r30
        mr      %r4, %r31
        bl      ftCo_800B0918
        lfs     %f1, 0x1830(%r30)
        lis     %r9, .Lc20@ha
        lfs     %f0, .Lc20@l(%r9)
        fdivs   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x38(%r1)
        lwz     %r0, 0x3C(%r1)
        cmpwi   %r0, 9
        ble     2f
        li      %r0, 9
2:      stw     %r0, 0x1A98(%r31)
        lbz     %r0, 0x1B82(%r31)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     .Lown
        mr      %r3, %r31
        bl      ftCo_800A7AAC
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 360
        ble     3f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 367
        bge     3f
        bit     0x1B83, %r29, 7, 24
        b       .Lendstep
3:      lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0xB0(%r30)
        lfs     %f3, 0xB4(%r30)
        lfs     %f2, 0xB4(%r31)
        fsubs   %f4, %f1, %f0
        fsubs   %f2, %f3, %f2
        squared_sum %f4, %f2
        six_twenty_five
        fcmpo   %cr0, %f0, %f1
        bgt     .Lendstep
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftCo_800B0CA8
        cmpwi   %r3, 0
        bne     .Lground
.Lendstep:
        li      %r3, 0
        bit     0x1B82, %r3, 0, 31
        lwz     %r0, 0x1AA4(%r31)
        stw     %r0, 0x1AA0(%r31)
        li      %r0, 0
        stb     %r0, 0x1A8C(%r31)
        stb     %r0, 0x1A8D(%r31)
        stw     %r0, 0x1A88(%r31)
        stb     %r0, 0x1A90(%r31)
        stb     %r0, 0x1A91(%r31)
        b       .Lground
.Lown:  mr      %r3, %r31
        bl      ftCo_800B0760
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftCo_800B0E98
        cmpwi   %r3, 0
        beq     .Lground
        li      %r0, 0
        stw     %r0, 0x1AA0(%r31)
        bit     0x1B82, %r29, 0, 31
        li      %r3, 0
        bit     0x1B81, %r3, 5, 26
        bit     0x1B81, %r3, 3, 28
.Lground:
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     .Lpend
        li      %r3, 0
        bit     0x1B83, %r3, 7, 24
.Lpend: lwz     %r0, 84(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
        .align  3
.Lc25:  .double 25.0
.Lc20:  .float  20.0
